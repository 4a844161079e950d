// The project file named on the command line.
#include <cctype>
#include <filesystem>
#include <system_error>

#include "analysis/services/vorna_class.h"
#include "platform/core/paths.h"

namespace {

std::string trimBlanks(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

std::string lowerAscii(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool existingFile(const std::string& path) {
    try {
        const std::string real = plat::findFileCaseInsensitive(path);
        if (real.empty()) return false;
        std::error_code ec;
        return std::filesystem::is_regular_file(real, ec);
    } catch (...) {
        return false;
    }
}

}  // namespace

bool VORNAClass::VORNAFile(const std::string& StrCommand, std::string& CompleteFileName, std::string& DataDir,
                           std::string& Proda, std::string& Extension) {
    std::string s = trimBlanks(StrCommand);
    // "Open with" hands the path over in quotes.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = trimBlanks(s.substr(1, s.size() - 2));
    if (s.size() < 5) return true;
    const std::string tail = lowerAscii(s.substr(s.size() - 4));
    if (tail != ".po1" && tail != ".po2") return true;
    if (!existingFile(s)) return true;

    const size_t sep = s.find_last_of("\\/");
    const std::string name = sep == std::string::npos ? s : s.substr(sep + 1);
    if (name.size() <= 4) return true;  // nothing but the extension
    Extension = tail == ".po1" ? "PO1" : "PO2";
    CompleteFileName = s;
    DataDir = sep == std::string::npos ? std::string() : s.substr(0, sep + 1);
    Proda = name.substr(0, name.size() - 4);
    return false;
}
