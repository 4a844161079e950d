// RTF writer and reader: a document with every feature written and read back
// equal; texts of other writers (code pages, Unicode escapes, list tables);
// left-to-right runs of right-to-left paragraphs kept in their order.
#include <gtest/gtest.h>

#include <cmath>

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>

#include "common/rtf/rtf.h"
#include "platform/core/vb_error.h"

namespace {

struct App {
    App() {
        static int argc = 1;
        static char arg0[] = "rtf_test";
        static char* argv[] = {arg0, nullptr};
        if (!QGuiApplication::instance()) app = new QGuiApplication(argc, argv);
    }
    QGuiApplication* app = nullptr;
};
App& app() {
    static App a;
    return a;
}

QTextCharFormat plain(double size = 11) {
    QTextCharFormat f;
    f.setFontFamilies({"Courier New"});
    f.setFontPointSize(size);
    return f;
}

// One paragraph per feature.
void buildSample(QTextDocument& doc) {
    QTextCursor c(&doc);
    QTextBlockFormat rtl;
    rtl.setLayoutDirection(Qt::RightToLeft);
    rtl.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    rtl.setLeftMargin(36);
    rtl.setRightMargin(18);
    rtl.setTextIndent(-9);
    rtl.setTopMargin(6);
    rtl.setBottomMargin(12);
    rtl.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    c.setBlockFormat(rtl);
    c.insertText(QString::fromUtf8("الحمل "), plain());
    QTextCharFormat bold = plain();
    bold.setFontWeight(QFont::Bold);
    c.insertText(QString::fromUtf8("عريض"), bold);
    QTextCharFormat mixed = plain(14);
    mixed.setFontItalic(true);
    mixed.setFontUnderline(true);
    mixed.setFontStrikeOut(true);
    mixed.setForeground(QColor(200, 10, 30));
    mixed.setBackground(QColor(255, 255, 0));
    c.insertText(" -3500.0 kN {x}\\", mixed);

    QTextBlockFormat centred;
    centred.setLayoutDirection(Qt::LeftToRight);
    centred.setAlignment(Qt::AlignHCenter);
    centred.setLineHeight(200, QTextBlockFormat::ProportionalHeight);
    c.insertBlock(centred);
    QTextCharFormat prot = plain();
    prot.setProperty(rtf::ProtectedProperty, true);
    c.insertText("protected", prot);
    c.insertText(QString::fromUtf8("\tafter tab \u20AC \u4E2D"), plain());

    QTextBlockFormat justified;
    justified.setLayoutDirection(Qt::LeftToRight);
    justified.setAlignment(Qt::AlignJustify);
    c.insertBlock(justified);
    c.insertText("justified", plain());

    QTextBlockFormat item;
    item.setLayoutDirection(Qt::LeftToRight);
    item.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    c.insertBlock(item);
    c.insertText("bullet one", plain());
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    c.createList(bullets);
    c.insertBlock();
    c.insertText("bullet two", plain());

    c.insertBlock(item);
    c.insertText("number one", plain());
    QTextListFormat numbers;
    numbers.setStyle(QTextListFormat::ListDecimal);
    c.createList(numbers);
    c.insertBlock();
    c.insertText("number two", plain());
}

struct BlockSummary {
    QString text;
    Qt::Alignment align;
    Qt::LayoutDirection dir;
    int list;  // 0 none, 1 bullets, 2 numbers
    double li, ri, fi, sb, sa, lh;
    int lhType;
};

Qt::Alignment visual(const QTextBlockFormat& f) {
    Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    const bool rtl = f.layoutDirection() == Qt::RightToLeft;
    if (rtl && !(a & Qt::AlignAbsolute)) {
        if (a & Qt::AlignLeft) return Qt::AlignRight;
        if (a & Qt::AlignRight) return Qt::AlignLeft;
    }
    return a & ~Qt::AlignAbsolute;
}

std::vector<BlockSummary> summary(const QTextDocument& doc) {
    std::vector<BlockSummary> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat f = b.blockFormat();
        int list = 0;
        if (b.textList()) list = b.textList()->format().style() == QTextListFormat::ListDecimal ? 2 : 1;
        out.push_back({b.text(), visual(f), f.layoutDirection(), list, f.leftMargin(), f.rightMargin(),
                       f.textIndent(), f.topMargin(), f.bottomMargin(), f.lineHeight(), f.lineHeightType()});
    }
    return out;
}

struct RunSummary {
    QString text;
    bool bold, italic, underline, strike, prot;
    double size;
    QRgb fg, bg;
    QString family;
};

std::vector<RunSummary> runs(const QTextDocument& doc) {
    std::vector<RunSummary> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const QStringList fam = f.fontFamilies().toStringList();
            out.push_back({it.fragment().text(), f.fontWeight() >= QFont::Bold, f.fontItalic(), f.fontUnderline(),
                           f.fontStrikeOut(), f.boolProperty(rtf::ProtectedProperty), f.fontPointSize(),
                           f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().rgb() : 0u,
                           f.hasProperty(QTextFormat::BackgroundBrush) ? f.background().color().rgb() : 0u,
                           fam.isEmpty() ? QString() : fam.front()});
        }
    }
    return out;
}

}  // namespace

TEST(RtfRoundTrip, EveryFeatureComesBackEqual) {
    app();
    QTextDocument doc;
    buildSample(doc);
    const QByteArray text = rtf::write(doc);
    // 7-bit output with the Arabic code page declared
    for (char ch : text) ASSERT_GE(static_cast<unsigned char>(ch), 0u) << "byte";
    for (unsigned char ch : text) ASSERT_LT(ch, 0x80) << text.constData();
    EXPECT_TRUE(text.startsWith("{\\rtf1\\ansi\\ansicpg1256"));
    EXPECT_TRUE(text.contains("\\fcharset178"));

    QTextDocument back;
    rtf::read(text, back);
    const auto a = summary(doc);
    const auto b = summary(back);
    ASSERT_EQ(a.size(), b.size()) << text.constData();
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(a[i].text.toStdString());
        EXPECT_EQ(a[i].text, b[i].text);
        EXPECT_EQ(a[i].align, b[i].align);
        EXPECT_EQ(a[i].dir, b[i].dir);
        EXPECT_EQ(a[i].list, b[i].list);
        EXPECT_DOUBLE_EQ(a[i].li, b[i].li);
        EXPECT_DOUBLE_EQ(a[i].ri, b[i].ri);
        EXPECT_DOUBLE_EQ(a[i].fi, b[i].fi);
        EXPECT_DOUBLE_EQ(a[i].sb, b[i].sb);
        EXPECT_DOUBLE_EQ(a[i].sa, b[i].sa);
        EXPECT_EQ(a[i].lhType, b[i].lhType);
        EXPECT_NEAR(a[i].lh, b[i].lh, 0.5);
    }
    const auto ra = runs(doc);
    const auto rb = runs(back);
    ASSERT_EQ(ra.size(), rb.size());
    for (size_t i = 0; i < ra.size(); ++i) {
        SCOPED_TRACE(ra[i].text.toStdString());
        EXPECT_EQ(ra[i].text, rb[i].text);
        EXPECT_EQ(ra[i].bold, rb[i].bold);
        EXPECT_EQ(ra[i].italic, rb[i].italic);
        EXPECT_EQ(ra[i].underline, rb[i].underline);
        EXPECT_EQ(ra[i].strike, rb[i].strike);
        EXPECT_EQ(ra[i].prot, rb[i].prot);
        EXPECT_DOUBLE_EQ(ra[i].size, rb[i].size);
        EXPECT_EQ(ra[i].fg, rb[i].fg);
        EXPECT_EQ(ra[i].bg, rb[i].bg);
        EXPECT_EQ(ra[i].family, rb[i].family);
    }
}

TEST(RtfReader, CodePagesAndUnicodeEscapes) {
    app();
    struct Case {
        const char* rtf;
        const char* text;
    } cases[] = {
        // \'hh in an Arabic font (charset 178) is Windows-1256
        {"{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fnil\\fcharset178 Arial;}}\\f0 \\'c7\\'e1\\'cd\\'e3\\'e1}",
         "الحمل"},
        // the document code page applies to fonts without a character set
        {"{\\rtf1\\ansi\\ansicpg1256{\\fonttbl{\\f0\\fnil Arial;}}\\f0 \\'c7}", "ا"},
        // Windows-1252 where no Arabic is declared
        {"{\\rtf1\\ansi{\\fonttbl{\\f0\\froman\\fcharset0 Times;}}\\f0 caf\\'e9 \\'80}", "café €"},
        // \u with its fallback skipped, also a fallback hex escape; negative values
        {"{\\rtf1\\ansi\\uc1 \\u1575\\'c7\\u1604?x \\u-1792?}", "الx \xEF\xA4\x80"},
        // \uc2 skips two fallback characters
        {"{\\rtf1\\ansi\\uc2 \\u20013??y}", "中y"},
        // escaped braces and backslash, optional destinations skipped
        {"{\\rtf1\\ansi{\\*\\generator x;}{\\info{\\title t}}a\\{b\\}c\\\\d}", "a{b}c\\d"},
        // right-to-left runs take the associated bold (the text is kept either way)
        {"{\\rtf1\\ansi{\\rtlch\\ab \\u1593?}{\\ltrch\\ab x}}", "عx"},
        // fields keep their result
        {"{\\rtf1\\ansi{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}} end}", "link end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rtf);
        QTextDocument doc;
        rtf::read(QByteArray(c.rtf), doc);
        EXPECT_EQ(doc.toPlainText(), QString::fromUtf8(c.text));
    }
}

TEST(RtfReader, ListTablesAndParagraphs) {
    app();
    // as word processors write lists: a list table, overrides and \ls
    const char* text =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}"
        "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 ?;}}\\listid7}"
        "{\\list\\listtemplateid2{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}\\listid8}}"
        "{\\*\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}"
        "{\\listoverride\\listid8\\listoverridecount0\\ls2}}"
        "\\pard\\ls1{\\listtext \\u8226 ?\\tab}one\\par"
        "\\pard\\ls2{\\listtext 1.\\tab}two\\par"
        "\\pard\\rtlpar\\qr three\\par}";
    QTextDocument doc;
    rtf::read(QByteArray(text), doc);
    QTextBlock b = doc.begin();
    ASSERT_TRUE(b.isValid());
    EXPECT_EQ(b.text(), "one");
    ASSERT_NE(b.textList(), nullptr);
    EXPECT_EQ(b.textList()->format().style(), QTextListFormat::ListDisc);
    b = b.next();
    EXPECT_EQ(b.text(), "two");
    ASSERT_NE(b.textList(), nullptr);
    EXPECT_EQ(b.textList()->format().style(), QTextListFormat::ListDecimal);
    b = b.next();
    EXPECT_EQ(b.text(), "three");
    EXPECT_EQ(b.textList(), nullptr);
    EXPECT_EQ(b.blockFormat().layoutDirection(), Qt::RightToLeft);
    EXPECT_FALSE(b.next().isValid());
}

TEST(RtfReader, DamagedTextIsRefusedAndTheDocumentKept) {
    app();
    const char* bad[] = {"plain text", "{\\rtf1 never closed", "{\\rtf1 \\'zz}", "{\\rtf1 \\'4"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        QTextDocument doc;
        doc.setPlainText("kept");
        try {
            rtf::read(QByteArray(text), doc);
            ADD_FAILURE() << "no error";
        } catch (const plat::VbError& e) {
            EXPECT_EQ(e.number(), plat::kErrDamagedFile);
        }
        EXPECT_EQ(doc.toPlainText(), "kept");
    }
    EXPECT_TRUE(rtf::isRtf("{\\rtf1\\ansi"));
    EXPECT_FALSE(rtf::isRtf("{\\rt"));
}

TEST(RtfReader, DeepNestingAndHugeParametersAreBounded) {
    app();
    // 10 MB of braces: refused at the nesting limit, not read into memory level by level
    QByteArray braces = "{\\rtf1 ";
    braces += QByteArray(10 * 1024 * 1024, '{');
    QTextDocument doc;
    doc.setPlainText("kept");
    EXPECT_THROW(rtf::read(braces, doc), plat::VbError);
    EXPECT_EQ(doc.toPlainText(), "kept");
    // nesting a writer might make is read
    const QByteArray deep = "{\\rtf1 " + QByteArray(500, '{') + "deep" + QByteArray(500, '}') + "}";
    rtf::read(deep, doc);
    EXPECT_EQ(doc.toPlainText(), "deep");
    // parameters at and past the 32-bit range (negating -2147483648 overflowed)
    rtf::read("{\\rtf1 \\sl-2147483648\\slmult0 \\fs99999999999999999999 \\li-2147483648 \\fi2147483647 \\uc2147483647 x\\par}",
              doc);
    EXPECT_EQ(doc.toPlainText(), "x");
    EXPECT_GT(doc.begin().blockFormat().lineHeight(), 0);
}

// A text written by another word processor, when LibreOffice is installed.
TEST(RtfReader, ReadsWhatLibreOfficeWrites) {
    app();
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    QTemporaryDir dir;
    const QString html = dir.filePath("in.html");
    QFile f(html);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><head><meta charset=\"utf-8\"></head><body><p dir=\"rtl\" align=\"right\"><b>عريض</b> نص</p>"
            "<p><i>plain</i></p></body></html>");
    f.close();
    QProcess p;
    p.start(soffice, {"--headless", "--infilter=HTML (StarWriter)", "--convert-to", "rtf", "--outdir", dir.path(), html});
    ASSERT_TRUE(p.waitForFinished(120000));
    QFile out(dir.filePath("in.rtf"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    QTextDocument doc;
    rtf::read(out.readAll(), doc);
    const QTextBlock first = doc.begin();
    EXPECT_TRUE(first.text().contains(QString::fromUtf8("عريض")));
    EXPECT_EQ(first.blockFormat().layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(first.begin().fragment().charFormat().fontWeight(), QFont::Bold);
    const QTextBlock second = first.next();
    EXPECT_EQ(second.text(), "plain");
    EXPECT_EQ(second.begin().fragment().charFormat().fontWeight(), QFont::Normal);
}

namespace {

// The characters of run (a part of text) as a right-to-left paragraph of
// text shows them: true when they stand from left to right in their order.
bool readsLeftToRight(const QString& text, const QString& run) {
    QTextLayout layout(text, QFont("DejaVu Sans Mono"));
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    // The run's characters in the text, marks skipped.
    QString plain;
    std::vector<int> pos;
    for (int i = 0; i < text.size(); ++i)
        if (text[i].category() != QChar::Other_Format) plain += text[i], pos.push_back(i);
    const int from = static_cast<int>(plain.indexOf(run));
    if (from < 0) return false;
    double last = -1e12;
    for (int k = 0; k < run.size(); ++k) {
        if (run[k] == ' ') continue;
        const int p = pos[static_cast<size_t>(from + k)];
        const double a = line.cursorToX(p, QTextLine::Leading), b = line.cursorToX(p, QTextLine::Trailing);
        if (std::fabs(a - b) < 0.1) continue;
        if (std::min(a, b) < last - 0.1) return false;
        last = std::max(a, b);
    }
    return true;
}

}  // namespace

// Left-to-right runs (\ltrch) of a right-to-left paragraph, as a word
// processor or the list program's export writes them, read in their order:
// a formula with its tatweel, a number in exponent form, a signed number.
// A paragraph with marks of its own and a run of Arabic words stay as they
// are.
TEST(RtfReader, LeftToRightRunsKeepTheirDirection) {
    app();
    const struct {
        const char* rtf;
        const char* run;
    } cases[] = {
        {"{\\rtf1\\ansi\\pard\\rtlpar{\\rtlch \\u1593?\\u1583?\\u1583? }{\\ltrch Nk\\u1600?= 425}\\par}", "Nk\u0640= 425"},
        {"{\\rtf1\\ansi\\pard\\rtlpar{\\rtlch \\u1593?\\u1602?\\u1583?\\u1577? }{\\ltrch -3765\\u1571?-07}\\par}", "-3765\u0623-07"},
        {"{\\rtf1\\ansi\\pard\\rtlpar{\\rtlch \\u1593?\\u1586?\\u1605? }{\\ltrch -2.1}{\\rtlch  \\u1603?\\u1606?}\\par}", "-2.1"},
        {"{\\rtf1\\ansi\\pard\\rtlpar{\\rtlch\\fcs1 \\ltrch\\fcs0 3.3\\u1571?+07}\\par}", "3.3\u0623+07"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rtf);
        QTextDocument doc;
        rtf::read(QByteArray(c.rtf), doc);
        const QString text = doc.begin().text();
        EXPECT_TRUE(readsLeftToRight(text, QString::fromUtf8(c.run))) << text.toStdString();
        // Written again and read back: the same text, the run once more a run of its own.
        const QByteArray again = rtf::write(doc);
        QTextDocument back;
        rtf::read(again, back);
        EXPECT_EQ(back.begin().text(), text);
        EXPECT_TRUE(again.contains("{\\ltrch")) << again.constData();
    }
    // Without the direction kept the runs read otherwise: the check can fail.
    EXPECT_FALSE(readsLeftToRight(QString::fromUtf8("عدد -3765\u0623-07"), QString::fromUtf8("-3765\u0623-07")));
    // Arabic words in a left-to-right run, and a paragraph with its own marks, are kept as they came.
    QTextDocument doc;
    rtf::read("{\\rtf1\\ansi\\pard\\rtlpar{\\rtlch\\fcs1 \\ltrch\\fcs0 \\u1593?\\u1583?\\u1583? 5}\\par}", doc);
    EXPECT_EQ(doc.begin().text(), QString::fromUtf8("عدد 5"));
    rtf::read("{\\rtf1\\ansi\\pard\\rtlpar{\\rtlch \\u8207?\\u1593? }{\\ltrch \\u8206?-2.1}{\\rtlch \\u8207?}\\par}", doc);
    EXPECT_EQ(doc.begin().text(), QString::fromUtf8("\u200Fع \u200E-2.1\u200F"));
    // A left-to-right paragraph is left alone.
    rtf::read("{\\rtf1\\ansi\\pard\\ltrpar{\\ltrch -2.1}\\par}", doc);
    EXPECT_EQ(doc.begin().text(), "-2.1");
}

// Empty lines at the end of a text are lines of it: written and read back,
// the document has its blocks; a word processor's closing \par adds none.
TEST(RtfReader, EmptyLastLinesAreKept) {
    app();
    for (const char* text : {"a\n\n", "a\n", "\n", "a\nb"}) {
        SCOPED_TRACE(text);
        QTextDocument doc;
        doc.setPlainText(QString::fromUtf8(text));
        QTextDocument back;
        rtf::read(rtf::write(doc), back);
        EXPECT_EQ(back.blockCount(), doc.blockCount());
        EXPECT_EQ(back.toPlainText(), doc.toPlainText());
    }
    QTextDocument doc;
    rtf::read("{\\rtf1\\ansi\\pard one\\par\\pard two\\par}", doc);
    EXPECT_EQ(doc.toPlainText(), "one\ntwo");
}
