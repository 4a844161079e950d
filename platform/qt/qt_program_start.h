#pragma once
// Start-up of a program's windows: Qt's own texts in Arabic, the user
// interface right to left, an Arabic locale that keeps the user's decimal
// separator and Latin digits, the style that keeps Arabic words joined under
// access keys, and the icon theme of the tool bars. Every program with
// windows calls startGuiProgram() once, right after making its QApplication
// (common/dialogs/gui_start.h adds the common library's hooks to it).
//
// Numbers in files are not touched: the file layers write a point whatever
// the locale.
#include <QLocale>
#include <QProxyStyle>
#include <QString>

class QApplication;
class QFileDialog;

class QLineEdit;

namespace plat {

struct GuiStartOptions {
    bool arabic = true;                      // Qt's texts, direction and locale in Arabic
    QString iconTheme = QStringLiteral("breeze");
    QString translationsFolder;              // empty: Qt's own, then /usr/share/qt6/translations
};

// Does all of the above once; a second call changes nothing.
void startGuiProgram(QApplication& app, const GuiStartOptions& options = {});

// The icon theme of the tool bars (freedesktop names), with the desktop's
// icon folders searched whatever the platform plugin (offscreen included).
void useIconTheme(const QString& name);

// True when Qt's Arabic translations were found and installed.
bool qtTranslationsInstalled();

// The Arabic locale of the user interface for a decimal separator of the
// user's system: Latin digits always, '.' (ar_AE) or ',' (ar_TN).
QLocale arabicUiLocale(const QLocale& system = QLocale::system());

// Qt's own file dialog set up for the programs: not the desktop's (so it is
// translated and right to left like the other windows), the path fields
// and the filters left to right (a path keeps its leading "/" at its
// start, a filter its "(*.po1)" after its name), and large
// enough for its buttons' Arabic texts.
void prepareFileDialog(QFileDialog& dialog);

// True when an access key would sit inside (or next to) an Arabic letter of
// the text, where its underline would split the joined word.
bool mnemonicSplitsArabicWord(const QString& text);

// The style of the programs: the base style with the access-key underline
// left out where it would split an Arabic word (the key itself still works),
// and dialog buttons without icons.
class KalderStyle : public QProxyStyle {
public:
    explicit KalderStyle(QStyle* base = nullptr);
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
    // A combo box's text in the box's own direction (a path field left to
    // right inside a right-to-left dialog), its pieces ordered by plat::displayText.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    // A text box of a right-to-left window reads a number, formula or path
    // left to right ("-10.000", not "10.000-"), Arabic text right to left;
    // the text stays where the box's alignment puts it.
    void polish(QWidget* widget) override;
    using QProxyStyle::polish;
};

// The box's reading direction by its text, as the programs' style keeps it.
void followTextDirection(QLineEdit& box);

}  // namespace plat
