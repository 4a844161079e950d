#pragma once
// A print to a file that is already there: the first print writes the file
// with no question; then, with the file standing for an earlier print, the
// program asks, No keeping the file byte for byte and Yes replacing it. No
// partial file is left beside it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/interaction.h"
#include "testing/file_bytes.h"

namespace vorna_test {

// The text of a PDF as pdftotext reads it; empty when it cannot.
inline std::string printedText(const std::filesystem::path& pdf) {
    const std::filesystem::path out = pdf.string() + ".txt";
    const std::string cmd = "pdftotext -enc UTF-8 '" + pdf.string() + "' '" + out.string() + "' 2>/dev/null";
    if (std::system(cmd.c_str()) != 0) return {};
    std::string text = readAll(out);
    std::filesystem::remove(out);
    return text;
}

// print(answer) prints once through the program's menu, answering a question
// with answer (0: none is expected), and returns the questions asked.
inline void expectPrintAsksBeforeReplacing(const std::filesystem::path& pdf,
                                           const std::function<std::vector<std::string>(int)>& print) {
    namespace fs = std::filesystem;
    const fs::path part = pdf.string() + ".part";
    fs::remove(pdf);
    std::vector<std::string> asked = print(0);
    EXPECT_TRUE(asked.empty()) << "a new file is written without a question";
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(readAll(pdf).rfind("%PDF", 0), 0u);
    EXPECT_FALSE(fs::exists(part));

    const std::string earlier = "%PDF-1.4\n% an earlier print\n";
    writeAll(pdf, earlier);
    for (const int answer : {plat::vbNo, plat::vbYes}) {
        SCOPED_TRACE(answer == plat::vbNo ? "No" : "Yes");
        asked = print(answer);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_NE(asked[0].find("الملف '" + pdf.string() + "' موجود بالفعل."), std::string::npos) << asked[0];
        EXPECT_NE(asked[0].find("هل تريد استبداله بالطباعة الجديدة؟"), std::string::npos) << asked[0];
        EXPECT_FALSE(fs::exists(part));
        if (answer == plat::vbNo) {
            EXPECT_EQ(readAll(pdf), earlier) << "No keeps the earlier file";
        } else {
            const std::string now = readAll(pdf);
            EXPECT_NE(now, earlier) << "Yes replaces it";
            EXPECT_EQ(now.rfind("%PDF", 0), 0u);
            EXPECT_GT(now.size(), 500u);
        }
    }
}

}  // namespace vorna_test
