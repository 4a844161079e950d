// The find and replace dialog: texts, options, histories; its commands come
// back to the owner as signals.
#pragma once

#include <QDialog>

#include "text_editor/core/find_replace.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace texted {

class frmFindReplace : public QDialog {
    Q_OBJECT
public:
    explicit frmFindReplace(QWidget* owner);

    int mode() const { return mode_; }
    // Expects 0 for find only or 1 for find and replace; the replace widgets show for 1 alone.
    void setMode(int eMode);
    int MaxHistorySize() const { return find_.maxSize(); }
    // Both histories get the same limit, so MaxHistorySize can answer from find_ for the two of
    // them.
    void setMaxHistorySize(int size) { find_.setMaxSize(size); replace_.setMaxSize(size); }
    int FindHistoryCount() const { return find_.count(); }
    // The index runs from 1 to FindHistoryCount().
    QString FindHistory(int index) const { return find_.item(index); }
    void AddFindHistory(const QString& text);
    void AddReplaceHistory(const QString& text);
    void setFindWhat(const QString& text);
    void setReplaceWith(const QString& text);
    // These follow the check boxes. Writing one directly leaves its box unticked or ticked as
    // before, so change them through setOptions.
    bool MatchCase = false, WholeWord = false, SelectionOnly = false;
    void setOptions(bool matchCase, bool wholeWord, bool selectionOnly);

    QLabel* lblFindWhat = nullptr;
    QComboBox* cboFindWhat = nullptr;
    QLabel* lblReplace = nullptr;
    QComboBox* cboReplaceWith = nullptr;
    QCheckBox* chkOption[3] = {};
    QPushButton* cmdFindNext = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdReplace = nullptr;
    QPushButton* cmdReplaceAll = nullptr;

signals:
    // eOptions joins whole word and match case only; the limit to the selection travels apart, in
    // bSelection.
    void DoFind(const QString& sWhat, int eOptions, bool bFindNext, bool bSelection);
    void DoReplace(const QString& sWhat, const QString& sWith, int eOptions, bool bFindNext, bool bSelection,
                   bool bReplaceAll);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Rebuilds one drop-down list from its history without losing the text being typed.
    void refill(QComboBox* box, const TextHistory& history);
    int optionsWord() const { return findOptionsWord(WholeWord, MatchCase); }
    int mode_ = 0;
    TextHistory find_{5}, replace_{5};
};

}  // namespace texted
