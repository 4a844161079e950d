// The editor's headless core: files, find and replace, histories, pages.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "text_editor/core/document_io.h"
#include "text_editor/core/find_replace.h"
#include "text_editor/core/page_layout.h"
#include "platform/core/vb_error.h"

using namespace texted;

namespace {

// Exercises the editor's core without a window: files are written to a temporary folder, loaded
// into a QTextDocument and saved again, while searches, histories and page sums run on tables of
// cases. Tests that build a document call app() first, since Qt's text layout and fonts need a
// QGuiApplication. The one instance is made on the first call, shared by the later ones and never
// deleted; argc and argv are static because Qt keeps referring to them.
QGuiApplication& app() {
    static int argc = 1;
    static char arg0[] = "core_text_editor_test";
    static char* argv[] = {arg0, nullptr};
    static QGuiApplication* a = new QGuiApplication(argc, argv);
    return *a;
}

// The bytes go out untranslated, as the file is opened without QIODevice::Text, and are flushed
// when f closes on return. ASSERT_TRUE leaves this helper only, so after a failed open the calling
// test still runs on.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// EXPECT_TRUE instead of ASSERT_TRUE, which cannot be used in a function that returns a value.
// After a failed open the result is an empty array.
QByteArray readBytes(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

}  // namespace

TEST(EditorFiles, KindByContentNotByExtension) {
    app();
    QTemporaryDir dir;
    const QString txt = dir.filePath("notes.txt");
    // The name says plain text but the leading bytes open an RTF group, and the bytes decide; the
    // file below is the reverse case.
    writeBytes(txt, "{\\rtf1\\ansi {\\b bold}}");
    EXPECT_EQ(documentKind(leadingBytes(txt)), RichText);
    const QString rtfName = dir.filePath("plain.rtf");
    writeBytes(rtfName, "just text");
    EXPECT_EQ(documentKind(leadingBytes(rtfName)), PlainText);
    // Goes by the name alone, in either letter case; neither of these files exists.
    EXPECT_EQ(typeByExtension("a/report.RTF"), RichText);
    EXPECT_EQ(typeByExtension("a/report.text"), PlainText);
    try {
        leadingBytes(dir.filePath("missing.txt"));
        // Reached only when nothing was thrown. An exception of another type passes the handler
        // below and fails the test as well.
        FAIL();
    } catch (const plat::VbError& e) {
        EXPECT_EQ(e.number(), plat::kErrFileNotFound);
    }
}

TEST(EditorFiles, RichTextInATxtFileIsSavedAsRichText) {
    app();
    QTemporaryDir dir;
    const QString txt = dir.filePath("notes.txt");
    writeBytes(txt, "{\\rtf1\\ansi {\\b bold} text}");
    QTextDocument doc;
    const DocumentForm form = loadDocument(txt, documentKind(leadingBytes(txt)), doc);
    EXPECT_EQ(form.type, RichText);
    EXPECT_EQ(doc.toPlainText(), "bold text");
    // The form from loading decides what is written, not the .txt in the path.
    saveDocument(txt, form, doc);
    const QByteArray saved = readBytes(txt);
    EXPECT_TRUE(saved.startsWith("{\\rtf1"));  // never plain text with the codes in it
    QTextDocument back;
    loadDocument(txt, RichText, back);
    EXPECT_EQ(back.toPlainText(), "bold text");
    // First fragment of the first block, the word "bold"; " text" has another weight and so forms
    // a fragment of its own.
    EXPECT_EQ(back.begin().begin().fragment().charFormat().fontWeight(), QFont::Bold);
}

TEST(EditorFiles, PlainTextKeepsItsEncoding) {
    app();
    QTemporaryDir dir;
    // One word in three forms: five bytes in Windows-1256, ten in UTF-8, and the same ten after a
    // three-byte mark.
    struct Case {
        QByteArray bytes;
        TextEncoding encoding;
    } cases[] = {
        {QByteArray("\xC7\xE1\xCD\xE3\xE1\r\nline 2"), TextEncoding::Cp1256},
        {QByteArray("\xD8\xA7\xD9\x84\xD8\xAD\xD9\x85\xD9\x84\r\nline 2"), TextEncoding::Utf8},
        {QByteArray("\xEF\xBB\xBF\xD8\xA7\xD9\x84\xD8\xAD\xD9\x85\xD9\x84\r\nline 2"), TextEncoding::Utf8Bom},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath("t.txt");
        writeBytes(path, c.bytes);
        QTextDocument doc;
        const DocumentForm form = loadDocument(path, PlainText, doc);
        EXPECT_EQ(form.encoding, c.encoding);
        // The CR LF has become a block break, which toPlainText gives as "\n", and the byte order
        // mark is not part of the text.
        EXPECT_EQ(doc.toPlainText(), QString::fromUtf8("الحمل\nline 2"));
        saveDocument(path, form, doc);
        EXPECT_EQ(readBytes(path), c.bytes);
    }
    // Windows-1256 text with a character outside the code page becomes UTF-8
    QTextDocument doc;
    doc.setPlainText(QString::fromUtf8("中"));
    const QString path = dir.filePath("u.txt");
    // Written as three UTF-8 bytes with no mark in front, although the form asks for Cp1256.
    saveDocument(path, DocumentForm{PlainText, TextEncoding::Cp1256}, doc);
    EXPECT_EQ(readBytes(path), QByteArray("\xE4\xB8\xAD"));
}

// A plain text saved as it was read is written byte for byte: its line ends,
// its last line with or without an end, its no-break spaces. A line typed
// into it takes the file's line end (the first one, in a mixed file).
TEST(EditorFiles, PlainTextKeepsItsLineEndsAndEveryByte) {
    app();
    QTemporaryDir dir;
    const struct {
        const char* name;
        QByteArray bytes;
        LineEnd lineEnd;
        QByteArray saved;  // when not the bytes read
    } cases[] = {
        {"LF", "one\ntwo\n", LineEnd::Lf, {}},
        {"CR LF", "one\r\ntwo\r\n", LineEnd::CrLf, {}},
        {"CR", "one\rtwo", LineEnd::Cr, {}},
        {"LF without a last end", "one\ntwo", LineEnd::Lf, {}},
        {"no line end", "one", LineEnd::CrLf, {}},
        {"empty", "", LineEnd::CrLf, {}},
        {"mixed: the first end decides", "one\ntwo\r\n", LineEnd::Lf, "one\ntwo\n"},
        {"Windows-1256 with no-break spaces", "\xC7\xE1\xA0\xCD\xE3\xE1\n\t12\xA0m\n", LineEnd::Lf, {}},
        {"UTF-8 with a no-break space", "\xD8\xA7\xC2\xA0\xD9\x84\r\n", LineEnd::CrLf, {}},
    };
    // Indexed by the value of LineEnd, so the order here must follow that enum.
    const char* const ends[] = {"\r\n", "\n", "\r"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath("t.txt");
        writeBytes(path, c.bytes);
        QTextDocument doc;
        const DocumentForm form = loadDocument(path, PlainText, doc);
        // Texts without a line end, "one" and the empty one, report CrLf, which a line typed later
        // then takes.
        EXPECT_EQ(form.lineEnd, c.lineEnd);
        saveDocument(path, form, doc);
        // A null array means "same as read". The test is isNull and not isEmpty, so that an empty
        // file could also be given as an expected result.
        const QByteArray saved = c.saved.isNull() ? c.bytes : c.saved;
        EXPECT_EQ(readBytes(path), saved);
        QTextCursor start(&doc);
        start.insertText("new");
        // Splits the block after "new", so the old text moves down one line: "one\rtwo" is then
        // saved as "new\rone\rtwo", with the form still the one from loading.
        start.insertBlock();
        saveDocument(path, form, doc);
        EXPECT_EQ(readBytes(path), "new" + QByteArray(ends[static_cast<int>(c.lineEnd)]) + saved);
    }
}

TEST(EditorFiles, DamagedRichTextLeavesTheDocument) {
    app();
    QTemporaryDir dir;
    const QString path = dir.filePath("bad.rtf");
    writeBytes(path, "{\\rtf1 never closed");
    QTextDocument doc;
    // Text already in the document shows that a failed load changes nothing: the outer group never
    // closes, and the error must come before the old text is replaced.
    doc.setPlainText("kept");
    try {
        loadDocument(path, RichText, doc);
        FAIL();
    } catch (const plat::VbError& e) {
        EXPECT_EQ(e.number(), plat::kErrDamagedFile);
        EXPECT_EQ(e.path(), path.toStdString());
    }
    EXPECT_EQ(doc.toPlainText(), "kept");
}

TEST(EditorFind, TableOfSearches) {
    app();
    // The expected value is the start of the match, or -1 for none. Without FindForward the search
    // runs backwards: from caret 8 in "one two one" it passes over the word starting at 8 and
    // finds 0. Selection {2, 7} covers only "e two", so nothing is found inside it.
    struct Case {
        const char* text;
        Selection selection;
        const char* what;
        int options;
        bool selectionOnly;
        int expected;
    } cases[] = {
        {"one two One", {0, 0}, "one", FindForward, false, 0},
        {"one two One", {0, 3}, "one", FindForward, false, 8},                    // after the selection
        {"one two One", {0, 3}, "one", FindForward | FindMatchCase, false, -1},   // case
        {"one two One", {0, 3}, "One", FindForward | FindMatchCase, false, 8},
        {"someone one", {0, 0}, "one", FindForward | FindWholeWord, false, 8},    // whole word
        {"one two one", {11, 11}, "one", 0, false, 8},                            // backwards
        {"one two one", {8, 8}, "one", 0, false, 0},
        {"one two one", {2, 7}, "one", FindForward, true, -1},                    // only in the selection
        {"one two one", {0, 11}, "one", FindForward, true, 0},
        {"one", {0, 0}, "", FindForward, false, -1},                              // empty text refused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.what);
        QTextDocument doc;
        doc.setPlainText(c.text);
        Selection found;
        EXPECT_EQ(findText(doc, c.selection, c.what, c.options, c.selectionOnly, found), c.expected);
        // After a miss, found is not looked at. strlen equals the length in characters because the
        // search texts are ASCII.
        if (c.expected >= 0) {
            EXPECT_EQ(found.end - found.start, static_cast<int>(strlen(c.what)));
        }
    }
}

TEST(EditorFind, ReplaceAllTerminatesAndCounts) {
    app();
    struct Case {
        const char* text;
        const char* what;
        const char* with;
        bool selectionOnly;
        Selection selection;
        const char* result;
        int count;
    } cases[] = {
        {"aaa", "a", "ba", false, {}, "bababa", 3},       // replacement contains the search text
        {"aaaa", "aa", "b", false, {}, "bb", 2},
        {"abc", "", "x", false, {}, "abc", 0},            // empty search refused
        {"aaa", "a", "", false, {}, "", 3},
        {"a a a a", "a", "bbb", true, {2, 5}, "a bbb bbb a", 2},  // selection grows with the text
        {"xa xa xa", "xa", "y", true, {3, 8}, "xa y y", 2},
    };
    // With {2, 5} in "a a a a", the first replacement adds two characters and pushes the next "a"
    // from 4 to 6, past the old end; the end must move along or the count would be 1. Replacing
    // "a" by "ba" ends only if the search resumes behind the inserted text.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.what);
        QTextDocument doc;
        doc.setPlainText(c.text);
        Selection sel = c.selection;
        EXPECT_EQ(replaceAll(doc, sel, c.what, c.with, FindForward, c.selectionOnly), c.count);
        EXPECT_EQ(doc.toPlainText(), c.result);
    }
}

TEST(EditorFind, HistoryOrder) {
    auto make = [](std::initializer_list<const char*> most_recent_first) {
        TextHistory h(5);
        std::vector<const char*> v(most_recent_first);
        // Added from the oldest to the newest, because each new text goes to the front.
        for (auto it = v.rbegin(); it != v.rend(); ++it) h.add(*it);
        return h;
    };
    auto list = [](const TextHistory& h) {
        QStringList out;
        for (int i = 1; i <= h.count(); ++i) out << h.item(i);
        return out.join(",");
    };
    TextHistory h = make({"a", "b", "c"});
    EXPECT_EQ(list(h), "a,b,c");
    // A text already listed changes places with the first one: "a,b,c" becomes "c,b,a", not
    // "c,a,b". A new text moves the others down.
    h.add("c");
    EXPECT_EQ(list(h), "c,b,a");
    h.add("d");
    EXPECT_EQ(list(h), "d,c,b,a");
    TextHistory full = make({"e", "d", "c", "b", "a"});
    full.add("b");
    EXPECT_EQ(list(full), "b,d,c,e,a");
    TextHistory full2 = make({"e", "d", "c", "b", "a"});
    // With five entries held, a new one pushes out the last, here "a".
    full2.add("f");
    EXPECT_EQ(list(full2), "f,e,d,c,b");
    full2.add("F");
    EXPECT_EQ(full2.item(1), "F");
    // Items count from 1, so both 0 and one past the fifth are refused.
    EXPECT_THROW(full2.item(6), plat::VbError);
    EXPECT_THROW(full2.item(0), plat::VbError);
}

TEST(EditorPages, GeometryAndRanges) {
    // A4 at 600 dpi: 4960 x 7016 pixels = 11904 x 16838 twips
    const std::vector<float> margin = {0, 2.5f, 2.0f, 1.5f, 1.0f};
    // Centimetres, with the left side in entry 1 and the right in entry 2.
    const std::vector<float> minMargin = {0, 0.5f, 0.5f, 0.4f, 0.4f};
    const PageGeometry g = pageGeometry(4960, 7016, 600, 600, margin, minMargin);
    EXPECT_EQ(g.width, 11904);
    EXPECT_EQ(g.height, 16838);
    // Measured from the printable area, so the unprintable strip is taken off. The two terms are
    // rounded separately; rounding their sum could differ by a twip.
    EXPECT_EQ(g.originX, roundEven(-0.5 * kTwipsPerCm) + roundEven(2.5 * kTwipsPerCm));
    EXPECT_EQ(g.drawWidth, roundEven(11904 - 2.0 * kTwipsPerCm - 2.5 * kTwipsPerCm));
    // a left margin smaller than the unprintable strip never gives a negative origin
    const PageGeometry narrow = pageGeometry(4960, 7016, 600, 600, {0, 0.2f, 0, 0, 0}, minMargin);
    // 0.2 cm less the 0.5 cm strip would be negative, and is held at 0.
    EXPECT_EQ(narrow.originX, 0);

    struct Case {
        int start, end, count, first, last;
    } cases[] = {{0, 0, 3, 1, 3}, {5, 0, 3, 3, 3}, {2, 9, 3, 2, 3}, {3, 2, 3, 3, 2}};
    // A 0 stands for the first or last page, and numbers past the count become the last page: {5,
    // 0, 3} gives 3 to 3. A start after the end, {3, 2}, is neither swapped nor refused.
    for (const Case& c : cases) {
        const PageRange r = pageRange(c.start, c.end, c.count);
        EXPECT_EQ(r.start, c.first);
        EXPECT_EQ(r.end, c.last);
    }
    // Halves go to the even neighbour, so 2.5 gives 2 where std::round would give 3.
    EXPECT_EQ(roundEven(2.5), 2);
    EXPECT_EQ(roundEven(3.5), 4);
}
