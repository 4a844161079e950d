// The text editor's main window with its document windows, menus, tool bars
// in a cool bar, status bar, and its start-up procedures.
#pragma once

#include <QMainWindow>
#include <QMdiSubWindow>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/core/cls_inerface_setting.h"
#include "common/ui/command_table.h"
#include "common_older/coolbar/cls_inerface_setting_older.h"
#include "text_editor/gui/editor_state.h"
#include "text_editor/gui/rich_edit_control.h"

class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;
class QTimer;

namespace texted {

class frmFindReplace;

// A document window: one text in its rich-text control.
class RichEditor : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit RichEditor(MDIEditor* main);
    ~RichEditor() override;

    RichEditControl* CtlREditor = nullptr;
    QString Tag;  // the document's path or the untitled mark with its number
    // A hand-over's Save asks where to save, starting in this folder.
    bool HandOver = false;
    QString HandOverFolder;

    void ChangeTbar();
    void SetViewMode();
    void CtlREditor_SelectionChange(int lMin, int lMax, int eSelType);
    // Prints pages nStartPage..nEndPage (0: first / last) as one job; false
    // when the job could not start (nothing printed).
    // Prints the pages nStartPage to nEndPage (0: all), copies times over in one job.
    bool PrintDocDC(const PrinterDevice& printer, int nStartPage = 0, int nEndPage = 0, int copies = 1);
    // The caption without the modified mark.
    QString baseCaption() const;
    // Where the document goes as a PDF: its name in its folder; a hand-over
    // its caption in the folder it named; an untitled one in the data folder.
    QString proposedPdf() const;

    static QString modifiedMark();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    MDIEditor* main_;
};

class MDIEditor : public QMainWindow {
    Q_OBJECT
public:
    MDIEditor();
    ~MDIEditor() override;

    // Documents and files.
    RichEditor* LoadNewDoc();
    bool LoadDoc(const QString& sFile);
    bool SaveDoc();
    bool SaveDocument(RichEditor* window);
    void SaveDocAs();
    bool SaveHandOver(RichEditor* window);
    bool KeepFormatting(RichEditor* window);
    void ExitProgram();
    // The end when the automation client lets go: the caller is told, the
    // process ends; nothing is asked or saved. Once only.
    void EndAtOnce();
    void MnuEnabled();
    RichEditor* activeDocument() const;
    std::vector<RichEditor*> documents() const;  // the last opened first

    // Menu commands by index as the menus number them.
    void mnuFile_Click(int index);
    void mnuEdit_Click(int index);
    void mnuFormat_Click(int index);
    void MnuStatusBar_Click();
    void MnuVeiwToolBar_Click(int index);
    void mnu_TBStyle_Click();
    void MnuWindowArrange_Click(int index);
    void MnuRecentFile_Click(int index);
    void mnuFileExit_Click();
    void tbrNav_ButtonClick(QAction* button);
    // The commands of the menus by key (tests call them as the menu would).
    void runCommand(const std::string& key);
    const CommandTable& commands() const { return commands_; }
    static std::string buttonCommand(const QString& button);
    void FormatButtonClick(QAction* button);
    void PrintDocument();
    void PageSetup();
    // Find and replace requests of the dialog.
    void fFindReplace_DoFind(const QString& sWhat, int eOptions, bool bFindNext, bool bSelection);
    void fFindReplace_DoReplace(const QString& sWhat, const QString& sWith, int eOptions, bool bFindNext,
                                bool bSelection, bool bReplaceAll);
    void FindNextAgain();

    // Start-up pieces.
    void ReadToolbarVisibility();
    void CreateToolbars();
    void ResetToolbars(bool check);
    void RestoreToolbars();
    void CreateToolbarButtons(bool WithoutText);
    void UpdateToolbarButtons();
    void SetStatusText(const QString& text);
    void RefreshPrinterInfo();
    // A hand-over (a text another program wrote to the temporary folder) gets
    // caption instead of its file name, and its Save asks where to save,
    // starting in folder.
    void OpenDocumentFromCommand(const QString& path, const QString& caption = {}, const QString& folder = {});

    // Controls (named as the menus and bars name them).
    QMdiArea* mdiArea = nullptr;
    QMenu* mnuFileTOP = nullptr;
    std::array<QAction*, 9> mnuFile{};
    std::array<QAction*, 5> MnuRecentFile{};
    QAction* mnuFileExit = nullptr;
    QMenu* mnuEditTOP = nullptr;
    std::array<QAction*, 13> mnuEdit{};
    QMenu* MnuVeiw = nullptr;
    QAction* MnuStatusBar = nullptr;
    QMenu* mnu_Toolbar = nullptr;
    std::array<QAction*, 5> MnuVeiwToolBar{};
    QAction* mnu_TBStyle = nullptr;
    QMenu* mnuFormatTOP = nullptr;
    std::array<QAction*, 6> mnuFormat{};
    QMenu* mnuWindow = nullptr;
    std::array<QAction*, 4> MnuWindowArrange{};
    QMenu* mnuHelp = nullptr;
    QAction* mnuHelpContents = nullptr;
    QAction* mnuShortDescription = nullptr;
    QAction* mnuNewVersion = nullptr;
    QAction* mnuAbout = nullptr;
    QAction* MnuLanguage = nullptr;
    std::array<QToolBar*, 5> tbrNav{};
    older::CoolBar CoolBar{this};
    QLabel* statusText = nullptr;
    QLabel* statusDate = nullptr;
    QLabel* statusTime = nullptr;
    frmFindReplace* fFindReplace = nullptr;
    QString MainTag;  // close handshake between the windows
    RecentMenu recentMenu{};

    static QString UndoKindName(int kind);

protected:
    void closeEvent(QCloseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void registerCommands();
    void bindCommand(QAction* action, const std::string& key);
    CommandTable commands_;
    void buildMenus();
    void refreshRecentMenu();
    std::vector<QToolBar*> bars() const { return {tbrNav.begin(), tbrNav.end()}; }
    std::vector<QAction*> viewBarItems() const { return {MnuVeiwToolBar.begin(), MnuVeiwToolBar.end()}; }
    QTimer* clock_ = nullptr;
    older::ClsInerfaceSetting setting_;
    ClsInerfaceSetting recent_;
    QString lastFind_;
    int lastFindOptions_ = 1;
    bool exiting_ = false;
};

// The program's start-up in either mode; returns the main window.
MDIEditor* startEditor(int startMode, const QString& commandLine);

}  // namespace texted
