// The windows' start-up: Qt's standard buttons in Arabic and right to left,
// numbers with their signs and units in order inside right-to-left labels,
// and access keys that do not split Arabic words.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QStatusBar>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QGlyphRun>
#include <QTextLayout>

#include <algorithm>
#include <vector>

#include "platform/core/bidi.h"
#include "platform/core/interaction.h"
#include "platform/qt/qt_interaction.h"
#include "platform/qt/qt_program_start.h"

namespace {

// Checks what the start-up code leaves behind in the running application: translations, layout
// direction, default locale and style, together with how labels and access keys then behave. The
// tests call app() first, which builds the QApplication once, passes it through
// plat::startGuiProgram and hands the same object to later callers, so the tests share its global
// state. visualOrder() turns a label's text into the order a reader sees on screen, which lets the
// direction tests compare plain strings. hasArabic() does the same service for captions whose
// exact wording belongs to Qt's translation files.
QApplication& app() {
    // Static because QApplication keeps a reference to argc and the argv pointers for as long as
    // it lives.
    static int argc = 1;
    static char name[] = "qt_program_start_test";
    static char* argv[] = {name, nullptr};
    // The initialiser runs on the first call only, so start-up is applied once per process. The
    // object is not deleted here and stays valid for later tests.
    static QApplication* a = [] {
        auto* created = new QApplication(argc, argv);
        plat::startGuiProgram(*created);
        return created;
    }();
    return *a;
}

// One character in U+0600 to U+06FF is enough, so a caption mixed with "&" or Latin text still
// counts. Empty text gives false.
bool hasArabic(const QString& s) {
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.unicode() >= 0x0600 && c.unicode() <= 0x06FF; });
}

// The visible characters of a label's text from left to right, as Qt lays
// them out in the label's direction and font.
QString visualOrder(const QLabel& label) {
    const QString text = label.text();
    QTextLayout layout(text, label.font());
    QTextOption option;
    // A bare QTextLayout knows nothing of the label, so direction has to be handed over just like
    // the font; otherwise the order measured would not be the label's.
    option.setTextDirection(label.layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Wide enough to keep the short test texts on one line. Positions from two lines could not be
    // compared by x alone.
    line.setLineWidth(10000);
    layout.endLayout();
    struct Placed {
        qreal x;
        QChar c;
    };
    std::vector<Placed> placed;
    for (int i = 0; i < text.size(); ++i) {
        // Direction marks are invisible and spaces are dropped, which is why the expected strings
        // below read "-3500.0kN" without a gap.
        if (text[i].category() == QChar::Other_Format || text[i] == QLatin1Char(' ')) continue;
        // The glyphs of the character where the layout put them.
        const QList<QGlyphRun> runs = layout.glyphRuns(i, 1);
        // A start value far beyond the line width of 10000. If it is still there after the loop,
        // the character had no glyph of its own and is left out.
        qreal x = 1e9;
        for (const QGlyphRun& run : runs)
            for (const QPointF& p : run.positions()) x = std::min(x, p.x());
        if (x < 1e9) placed.push_back({x, text[i]});
    }
    // Stable, so characters reported at the same x keep their order in the text.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& l, const Placed& r) { return l.x < r.x; });
    QString out;
    for (const Placed& p : placed) out += p.c;
    return out;
}

TEST(QtProgramStart, StandardButtonsAreArabicAndRightToLeft) {
    app();
    // Asserted first: without Qt's Arabic catalogue the caption checks below would fail for a
    // reason that has nothing to do with the program.
    ASSERT_TRUE(plat::qtTranslationsInstalled()) << "qt6-translations-l10n (qtbase_ar.qm) is missing";
    EXPECT_EQ(QApplication::layoutDirection(), Qt::RightToLeft);
    plat::MessageRequest r{"خروج من البرنامج!", "إنهاء البرنامج", plat::vbOKCancel | plat::vbQuestion};
    auto box = plat::QtInteraction::createMessageBox(r, true);
    for (auto b : {QMessageBox::Ok, QMessageBox::Cancel}) {
        // An assertion rather than an expectation, because the next line dereferences the button.
        ASSERT_NE(box->button(b), nullptr);
        EXPECT_TRUE(hasArabic(box->button(b)->text())) << box->button(b)->text().toStdString();
    }
    EXPECT_EQ(box->layoutDirection(), Qt::RightToLeft);
    EXPECT_FALSE(box->iconPixmap().isNull()) << "the question icon";
    // Built directly, without QtInteraction, to show that the translation holds for the whole
    // application and not just for boxes made by createMessageBox().
    QMessageBox yesNo(QMessageBox::Question, "t", "x", QMessageBox::Yes | QMessageBox::No);
    EXPECT_TRUE(hasArabic(yesNo.button(QMessageBox::Yes)->text()));
}

TEST(QtProgramStart, LocaleKeepsLatinDigitsAndThePointUnderEveryLocale) {
    app();
    // A default-constructed QLocale is the application's default, so this reads what start-up has
    // set.
    EXPECT_EQ(QLocale().language(), QLocale::Arabic);
    EXPECT_EQ(QLocale().zeroDigit(), QStringLiteral("0"));
    // German writes a decimal comma and Egyptian Arabic has its own digits, so these inputs show
    // that the source locale's habits are replaced.
    EXPECT_EQ(plat::arabicUiLocale(QLocale(QLocale::German)).decimalPoint(), QStringLiteral("."));
    EXPECT_EQ(plat::arabicUiLocale(QLocale(QLocale::English)).decimalPoint(), QStringLiteral("."));
    EXPECT_EQ(plat::arabicUiLocale(QLocale(QLocale::Arabic, QLocale::Egypt)).zeroDigit(), QStringLiteral("0"));
}

TEST(QtProgramStart, SignedNumberWithUnitKeepsItsOrderInARightToLeftLabel) {
    app();
    QLabel label;
    label.setLayoutDirection(Qt::RightToLeft);
    // Without isolation the sign goes behind the digits: the fault.
    label.setText(QString::fromUtf8("الحمل -3500.0 kN"));
    // The counter-check: it proves that visualOrder() can tell the wrong order from the right one,
    // so the passing case below means something.
    EXPECT_FALSE(visualOrder(label).startsWith("-3500.0kN")) << visualOrder(label).toStdString();
    label.setText(QString::fromStdString(plat::isolateLtrRuns("الحمل -3500.0 kN")));
    const QString shown = visualOrder(label);
    // The line reads from the right, so the number that comes last in the text stands leftmost and
    // opens the string. The hex dump makes invisible direction marks visible in a failure message.
    EXPECT_TRUE(shown.startsWith("-3500.0kN")) << shown.toUtf8().toHex().toStdString() << " " << shown.toStdString();
    // The word's first letter is its rightmost one, hence the last character of the visual string.
    EXPECT_TRUE(shown.endsWith(QString::fromUtf8("الحمل").front())) << "the Arabic word stays at the right";
    // A path keeps its leading separator at its start.
    label.setText(QString::fromStdString(plat::isolateLtrRuns("ملف '/data/P.PO1' غير موجود!")));
    EXPECT_TRUE(visualOrder(label).contains("'/data/P.PO1'")) << visualOrder(label).toStdString();
}

TEST(QtProgramStart, AccessKeysDoNotSplitArabicWords) {
    app();
    EXPECT_TRUE(plat::mnemonicSplitsArabicWord(QString::fromUtf8("إن&هاء")));
    EXPECT_TRUE(plat::mnemonicSplitsArabicWord(QString::fromUtf8("&ملف")));
    EXPECT_FALSE(plat::mnemonicSplitsArabicWord("&File"));
    // A doubled "&&" is a literal ampersand and no access key, so there is nothing to split.
    EXPECT_FALSE(plat::mnemonicSplitsArabicWord(QString::fromUtf8("ملف && نص")));
    const QStyle* style = QApplication::style();
    // The hint checks below mean something only if start-up has installed this style.
    ASSERT_NE(dynamic_cast<const plat::KalderStyle*>(style), nullptr);
    QStyleOptionButton arabic;
    arabic.text = QString::fromUtf8("&إلغاء الأمر");
    // The style decides per widget from the text in the option; 0 means that no underline is
    // drawn.
    EXPECT_EQ(style->styleHint(QStyle::SH_UnderlineShortcut, &arabic), 0);
    QStyleOptionButton latin;
    latin.text = "&Cancel";
    // Compared with a plain proxy style instead of a fixed number, since the usual answer depends
    // on the platform's style.
    EXPECT_EQ(style->styleHint(QStyle::SH_UnderlineShortcut, &latin),
              QProxyStyle().styleHint(QStyle::SH_UnderlineShortcut, &latin));
    // The key still works: the shortcut of the button is there.
    QPushButton button(QString::fromUtf8("إن&هاء"));
    EXPECT_FALSE(button.shortcut().isEmpty());
    QMenu menu;
    EXPECT_EQ(menu.layoutDirection(), Qt::RightToLeft);
}

}  // namespace
