/*
 * Prepares a Qt process once for an Arabic, right-to-left interface and supplies the style that
 * its widgets are then drawn with. startGuiProgram() runs first, on an existing QApplication: it
 * fixes number formatting, looks for Qt's translations, sets locale and direction, then installs
 * KalderStyle and the icon theme. From then on Qt calls the style, which hides access-key
 * underlines inside Arabic words, orders combo box text and, through polish(), makes line edits
 * follow the direction of their text. That last part keeps its state in dynamic properties on each
 * box; the start-up keeps two flags here.
 */
#include "platform/qt/qt_program_start.h"

#include <clocale>
#include "platform/qt/qt_file_dialog_texts.h"

#include "platform/qt/qt_bidi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QIcon>
#include <QLabel>
#include <QLibraryInfo>
#include <QPainter>
#include <QStyleOption>
#include <QTranslator>

namespace plat {

namespace {

bool g_started = false;
bool g_translations = false;

// isLetter() keeps out the digits, punctuation and vowel marks that share these Unicode ranges.
bool isArabicLetter(QChar c) {
    const ushort u = c.unicode();
    return c.isLetter() && ((u >= 0x0600 && u <= 0x06FF) || (u >= 0x0750 && u <= 0x077F) ||
                            (u >= 0xFB50 && u <= 0xFDFF) || (u >= 0xFE70 && u <= 0xFEFF));
}

// The text of the styled control, where the option carries one.
QString optionText(const QStyleOption* option, const QWidget* widget) {
    // Each cast gives null for an option of another type, so the first match wins. The widget is
    // asked last, for hints requested without a usable option; an empty result counts as no split
    // word.
    if (auto* o = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) return o->text;
    if (auto* o = qstyleoption_cast<const QStyleOptionButton*>(option)) return o->text;
    if (auto* o = qstyleoption_cast<const QStyleOptionToolButton*>(option)) return o->text;
    if (auto* o = qstyleoption_cast<const QStyleOptionTab*>(option)) return o->text;
    if (auto* o = qstyleoption_cast<const QStyleOptionGroupBox*>(option)) return o->text;
    if (auto* l = qobject_cast<const QLabel*>(widget)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(widget)) return b->text();
    return {};
}

// Qt's own buttons where its Arabic translation reads as a cut word
// ("ألغِ" for Cancel): the whole word, as the programs' own buttons have it.
class ButtonWords : public QTranslator {
public:
    using QTranslator::QTranslator;
    // No translation file is loaded into this object, so the base class would report it as empty.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* disambiguation = nullptr,
                      int n = -1) const override {
        (void)disambiguation;
        (void)n;
        // A null string means "not translated here" and lets Qt ask the next translator; an empty
        // but non-null one would be taken as the translation.
        if (!context || !source || qstrcmp(context, "QPlatformTheme") != 0) return {};
        if (qstrcmp(source, "Cancel") == 0) return QString::fromUtf8("إلغاء");
        if (qstrcmp(source, "&Cancel") == 0) return QString::fromUtf8("&إلغاء");
        return {};
    }
};

bool loadTranslator(QApplication& app, const QString& folder) {
    auto* tr = new QTranslator(&app);
    if (tr->load(QStringLiteral("qtbase_ar"), folder)) {
        QApplication::installTranslator(tr);
        // installed last, asked first
        QApplication::installTranslator(new ButtonWords(&app));
        return true;
    }
    // The application is its parent and would otherwise keep the failed translator until exit, one
    // for each folder tried.
    delete tr;
    return false;
}

}  // namespace

QLocale arabicUiLocale(const QLocale& system) {
    (void)system;  // numbers take a point whatever the system's separator
    return QLocale(QLocale::Arabic, QLocale::UnitedArabEmirates);
}

bool mnemonicSplitsArabicWord(const QString& text) {
    // Stops one short of the end, so text[i + 1] is valid and a trailing "&" is ignored.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        // "&&" is a literal ampersand, not an access key; both characters are skipped so that the
        // second is not read as a key marker.
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        // "&إلغاء" gives true because of the letter after the mark; "إلغاء (&C)" gives false, as
        // the mark stands between "(" and "C".
        const bool before = i > 0 && isArabicLetter(text[i - 1]);
        if (before || isArabicLetter(text[i + 1])) return true;
    }
    return false;
}

KalderStyle::KalderStyle(QStyle* base) : QProxyStyle(base) {}

int KalderStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                           QStyleHintReturn* returnData) const {
    // Covers controls that ask the style whether to underline; drawItemText() covers text that
    // arrives with the flag already set.
    if (hint == SH_UnderlineShortcut && mnemonicSplitsArabicWord(optionText(option, widget))) return 0;
    // Plain text buttons in dialogs, as the programs' own buttons are (an icon
    // beside a right-to-left label pushes the label out of the button).
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void KalderStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                               const QString& text, QPalette::ColorRole textRole) const {
    // The flag is exchanged, not just cleared: with neither flag set, the "&" itself would be
    // painted.
    if ((flags & Qt::TextShowMnemonic) && mnemonicSplitsArabicWord(text))
        flags = (flags & ~Qt::TextShowMnemonic) | Qt::TextHideMnemonic;
    QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
}

void KalderStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
    const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    if (element != CE_ComboBoxLabel || !box || !painter) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The option is const and belongs to the caller, so the reordered text goes into a copy.
    QStyleOptionComboBox shown = *box;
    shown.currentText = displayText(box->currentText);
    // The painter is used for further drawing after this call, so its direction is put back below.
    const Qt::LayoutDirection before = painter->layoutDirection();
    painter->setLayoutDirection(box->direction);
    QProxyStyle::drawControl(element, &shown, painter, widget);
    painter->setLayoutDirection(before);
}

namespace {

// The first property holds the direction a box had when first seen and also marks it as handled;
// the second holds the alignment last set by applyTextDirection().
const char* const kHomeDirection = "kalderHomeDirection";
const char* const kShownAlignment = "kalderShownAlignment";

// The alignment as it shows in a right-to-left box, made absolute.
Qt::Alignment absoluteInRightToLeft(Qt::Alignment a) {
    // Qt mirrors left and right in a right-to-left widget unless AlignAbsolute is set. The default
    // AlignLeft | AlignVCenter shows at the right there and becomes AlignRight | AlignVCenter |
    // AlignAbsolute, so the text stays put when the box's direction is switched later.
    if (a & Qt::AlignAbsolute) return a;
    const Qt::Alignment vertical = a & Qt::AlignVertical_Mask;
    const Qt::Alignment horizontal = a & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignRight) return vertical | Qt::AlignLeft | Qt::AlignAbsolute;
    if (horizontal & (Qt::AlignHCenter | Qt::AlignJustify)) return a;
    return vertical | Qt::AlignRight | Qt::AlignAbsolute;  // leading (or none): the right edge
}

void applyTextDirection(QLineEdit& box) {
    if (box.property(kHomeDirection).toInt() != Qt::RightToLeft) return;
    // an alignment the program set since is taken as a right-to-left one
    if (box.alignment() != Qt::Alignment(box.property(kShownAlignment).toInt())) {
        const Qt::Alignment shown = absoluteInRightToLeft(box.alignment());
        box.setProperty(kShownAlignment, static_cast<int>(shown));
        box.setAlignment(shown);
    }
    const QString text = box.text();
    bool digit = false;
    // Without a digit the box stays right to left whatever lineDirection() says, so an empty box
    // or a plain Latin word does not switch it.
    for (const QChar c : text) digit = digit || c.isDigit();
    const Qt::LayoutDirection wanted =
        digit && lineDirection(text) == Qt::LeftToRight ? Qt::LeftToRight : Qt::RightToLeft;
    if (box.layoutDirection() != wanted) box.setLayoutDirection(wanted);
}

}  // namespace

void followTextDirection(QLineEdit& box) {
    // A style can polish the same widget again. The property then shows that the signal is already
    // connected, and a second connection is avoided.
    if (box.property(kHomeDirection).isValid()) {
        applyTextDirection(box);
        return;
    }
    // Recorded before any switch: a box showing "-10.000" is left to right for the moment, and
    // reading its direction on a later call would mistake that for its home direction.
    box.setProperty(kHomeDirection, static_cast<int>(box.layoutDirection()));
    if (box.layoutDirection() != Qt::RightToLeft) return;
    // No real alignment equals -1, so the first applyTextDirection() converts the box's own
    // alignment.
    box.setProperty(kShownAlignment, -1);
    // The box is also the context object, so the connection ends with it and the captured
    // reference cannot outlive it.
    QObject::connect(&box, &QLineEdit::textChanged, &box, [&box] { applyTextDirection(box); });
    applyTextDirection(box);
}

void KalderStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    if (auto* box = qobject_cast<QLineEdit*>(widget)) followTextDirection(*box);
}

void startGuiProgram(QApplication& app, const GuiStartOptions& options) {
    if (g_started) return;
    g_started = true;
    // The application took the environment's locale; number texts of the C
    // library (printf, strtod) keep the point.
    std::setlocale(LC_NUMERIC, "C");
    if (options.arabic) {
        QStringList folders;
        if (!options.translationsFolder.isEmpty()) folders << options.translationsFolder;
        folders << QLibraryInfo::path(QLibraryInfo::TranslationsPath) << QStringLiteral("/usr/share/qt6/translations");
        // The first folder that loads wins. When none does, Qt's texts stay untranslated, but
        // locale and direction are still set below.
        for (const QString& f : folders)
            if (loadTranslator(app, f)) {
                g_translations = true;
                break;
            }
        QLocale::setDefault(arabicUiLocale());
        QApplication::setLayoutDirection(Qt::RightToLeft);
    }
    QApplication::setStyle(new KalderStyle);
    if (!options.iconTheme.isEmpty()) useIconTheme(options.iconTheme);
}

void useIconTheme(const QString& name) {
    QStringList paths = QIcon::themeSearchPaths();
    QStringList dataDirs = qEnvironmentVariable("XDG_DATA_DIRS").split(':', Qt::SkipEmptyParts);
    if (dataDirs.isEmpty()) dataDirs << QStringLiteral("/usr/local/share") << QStringLiteral("/usr/share");
    for (const QString& d : dataDirs) {
        const QString icons = QDir(d).filePath(QStringLiteral("icons"));
        // Added behind the existing paths, so those are searched first; the contains() test keeps
        // repeated calls from adding a folder twice.
        if (!paths.contains(icons) && QDir(icons).exists()) paths << icons;
    }
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(name);
    QIcon::setFallbackThemeName(QStringLiteral("hicolor"));
}

void prepareFileDialog(QFileDialog& dialog) {
    // Must come before the findChild() calls: the named fields exist only in Qt's own dialog, not
    // in the desktop's.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    useArabicFileTexts(dialog);
    dialog.setLayoutDirection(QGuiApplication::layoutDirection());
    // These are Qt's internal object names; one that is not found is skipped. Set after the
    // dialog's direction, so that the fields keep their own.
    for (const char* name : {"lookInCombo", "fileNameEdit", "fileTypeCombo"})
        if (auto* w = dialog.findChild<QWidget*>(name)) w->setLayoutDirection(Qt::LeftToRight);
    // Only ever enlarges: 600 x 500 becomes 760 x 500.
    dialog.resize(dialog.size().expandedTo(QSize(760, 480)));
}

bool qtTranslationsInstalled() { return g_translations; }

}  // namespace plat
