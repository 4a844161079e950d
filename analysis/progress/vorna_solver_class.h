// Layout of the solver's progress windows, the computation time, small-number
// texts, and the iteration-parameter and no-convergence dialogs.
//
// A progress window is any widget with the children PrB, LblStufe, lbltime,
// LblInfText, LblFlashing, cmdOK and CmdHelp (found by object name, case
// ignored); FrmSolverProgress is one ready to use.
#pragma once

#include <QDialog>

#include <cstdint>
#include <string>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStatusBar;

class VORNASolverClass {
public:
    // The end of a step: computation time, OK button, exit state 4.
    static void ComputationTime(QWidget* FrmShow, float StartTime);
    // The layout of a running step (widened for a long information text).
    static void FirstStepSetting(QWidget* FrmShow, const std::string& LblInfTextCaption);
    // Z >= 1: its general text; otherwise eleven decimals.
    static void FormatSmallNo(float Z, std::string& ZTxt);
    static void FormLoadSetting(QWidget* FrmShow, const std::string& FrmCaption,
                                const std::string& LblInfTextCaption);
    // hh:mm:ss from StartTime (seconds since midnight) to now.
    static std::string GetElapsedTime(float StartTime);
    static std::string GetElapsedTime(float StartTime, float Now);
    // OptStart 5 (by accuracy, Accuracy in metres), 6 (by cycles, INr) or 0 (cancelled).
    static void ShowIterPara(float& Accuracy, int16_t& INr, int16_t& OptStart, const std::string& StrUnit_LengthSymb,
                             double DblUnit_LengthFactor);
    // The values in the user's length unit (the exact products of the metres and
    // the unit's factor), each followed by LengthSymb when one is given.
    static void ShowNoConvMessage(int16_t Iter, double Accuracy, double Delta, double DeltaOld,
                                  const std::string& LengthSymb = {});
    // A step without progress bar: only the please-wait text.
    static void StartCalculation(QWidget* FrmShow);

    // The seconds-since-midnight clock the solver reads at the start of a step.
    static float SecondsSinceMidnight();
};

// A progress window of the solver with the controls the class lays out. Its
// cmdOK cancels the running step and closes the window once the step ended.
class FrmSolverProgress : public QDialog {
    Q_OBJECT
public:
    explicit FrmSolverProgress(QWidget* parent = nullptr);

    QProgressBar* PrB = nullptr;
    QLabel* LblStufe = nullptr;
    QLabel* lbltime = nullptr;
    QLabel* LblInfText = nullptr;
    QLabel* LblFlashing = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* CmdHelp = nullptr;
    QStatusBar* StatusBar1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
};

class FrmIterPara : public QDialog {
    Q_OBJECT
public:
    explicit FrmIterPara(QWidget* parent = nullptr);

    QLabel* LblKon2 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QLineEdit* txtAccuracy = nullptr;
    QLineEdit* txtINr = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* CmdHelp = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool closing_ = false;
};

class FrmNoConv : public QDialog {
    Q_OBJECT
public:
    explicit FrmNoConv(QWidget* parent = nullptr);

    QLabel* LblKon2 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* CmdHelp = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool closing_ = false;
};
