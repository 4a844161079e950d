#pragma once
// Dialogs of the drawing settings. Each edits a working copy; the caller's
// values change only after OK (SettingClass). Controls are public so that
// callers and tests can drive them.
#include <QDialog>
#include <QString>

#include <array>
#include <functional>

#include "common/drawing/setting_class.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

// The frame all five share: item list, OK, Save, Cancel and Help.
class SettingDialogBase : public QDialog {
public:
    SettingDialogBase(SettingWorkingCopy& copy, const QString& caption, QWidget* parent = nullptr);

    QComboBox* CboItem = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdSave = nullptr;
    QPushButton* CmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;
    int32_t CurrentItem = 0;
    // OK, or a font Save not followed by Cancel.
    bool applied() const { return ok_ || savedAppliesOnClose_; }

    // Colour dialog of the fill and font dialogs (cancelled: false); tests replace it.
    static inline std::function<bool(QWidget* owner, int32_t& color)> ColorDialogHook;

protected:
    // Finishes the pending input (OK and Save); false keeps the dialog open.
    virtual bool finishInput() { return true; }
    virtual void showItem() {}
    virtual QString helpTopic() const = 0;
    void fillItems();
    void chooseItem(int comboIndex);
    // Value of a box by the common conversion (non-numbers give 0).
    static float boxValue(const QLineEdit* box);
    // Validation as a real number between 0 and 1E+38; true when accepted.
    static bool validateBox(QLineEdit* box, const QString& title);
    // A stored Single as the runtime shows it: seven significant digits (0.9, not 0.899999976158142).
    static QString numberText(float v);
    static QString fixed2(double v);

    // Leaving the box (or choosing another item) validates a typed value and
    // stores it in slot(CurrentItem); Enter stores it without the check.
    void storeWhenLeft(QLineEdit* box, const QString& title, std::function<float&(int32_t)> slot);
    // Enter in that box only moves the focus: the default button does not take it.
    void keyPressEvent(QKeyEvent* event) override;

    SettingWorkingCopy& w_;
    bool ok_ = false;
    bool savedAppliesOnClose_ = false;

private:
    void onOk();
    void onSave();
    // The typed value of the box left; false when it was refused.
    bool takeLeftBox();
    QLineEdit* leftBox_ = nullptr;
    QString leftTitle_;
    QString enterText_;  // the text Enter stored without the check
    bool justRefused_ = false;
    bool enterTaken_ = false;  // the box's Enter has moved the focus
    std::function<float&(int32_t)> leftSlot_;
};

class frmSetLine : public SettingDialogBase {
public:
    explicit frmSetLine(SettingWorkingCopy& copy, QWidget* parent = nullptr);
    std::array<QToolButton*, 15> ShpLine{};
    std::array<QToolButton*, 5> LinLineWidth{};
    QLabel* PicLineColor = nullptr;
    QLabel* LinStyle = nullptr;
    QLineEdit* TxtLinewidth = nullptr;
    QToolButton* UpDnUp = nullptr;
    QToolButton* UpDnDown = nullptr;

protected:
    bool finishInput() override;
    void showItem() override;
    QString helpTopic() const override;
};

class frmPaintColors : public SettingDialogBase {
public:
    explicit frmPaintColors(SettingWorkingCopy& copy, QWidget* parent = nullptr);
    QLabel* PicPaintColor = nullptr;
    QPushButton* CmdSet = nullptr;

protected:
    void showItem() override;
    QString helpTopic() const override;
};

class frmMaxOrdinate : public SettingDialogBase {
public:
    explicit frmMaxOrdinate(SettingWorkingCopy& copy, QWidget* parent = nullptr);
    QLineEdit* txtOrdinate = nullptr;
    QToolButton* UpDnUp = nullptr;
    QToolButton* UpDnDown = nullptr;
    QLabel* LbLOrdinate = nullptr;

protected:
    bool finishInput() override;
    void showItem() override;
    QString helpTopic() const override;
};

class frmflags : public SettingDialogBase {
public:
    explicit frmflags(SettingWorkingCopy& copy, QWidget* parent = nullptr);
    QListWidget* LstGroup = nullptr;
    QCheckBox* ChkSelectAll = nullptr;

protected:
    bool finishInput() override;
    QString helpTopic() const override;

private:
    bool guard_ = false;
};

class frmFont : public SettingDialogBase {
public:
    explicit frmFont(SettingWorkingCopy& copy, QWidget* parent = nullptr);
    QLineEdit* txtFont = nullptr;
    QToolButton* UpDnUp = nullptr;
    QToolButton* UpDnDown = nullptr;
    QLabel* LblAbc = nullptr;
    QLabel* lblFontName = nullptr;
    QPushButton* cmdFontName = nullptr;
    QPushButton* cmdDefaultFont = nullptr;

    // Font choice of the font-name button: face, angle, weight, styles and
    // colour in and out; false when cancelled. Tests replace it.
    struct FontChoice {
        std::string face;
        int32_t escapement = 0, weight = 400, color = 0;
        bool italic = false, underline = false, strikeOut = false;
    };
    static inline std::function<bool(QWidget* owner, FontChoice& choice)> FontDialogHook;

protected:
    bool finishInput() override;
    void showItem() override;
    QString helpTopic() const override;
};
