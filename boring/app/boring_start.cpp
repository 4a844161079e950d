/*
 * Brings the boring program from its command line to a window with a project in it.
 * boringProgram() packs the steps as callbacks for the common start road: makeWindow sets the run
 * mode, builds the window and calls StartProgram, and startByUser then queues the script if there
 * is one. StartProgram fills the shared shell() and state() objects in a fixed order, settings
 * before toolbars and project last, since opening a project uses the mode, units and drawing
 * values. A scripted run replaces the interaction before the window exists, so that questions
 * during the start-up reach the script's interaction too.
 */
#include "boring_start.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTimer>
#include <fstream>
#include <memory>

#include "boring/core/boring_settings.h"
#include "boring/core/boring_shell.h"
#include "boring/dialogs/frm_layers_model.h"
#include "boring/gui/mdi_graphic.h"
#include "boring/gui/frm_layers.h"
#include "boring_lib/core/pelora_class.h"
#include "boring_lib/splash/frm_pelora_splash.h"
#include "platform/core/hook_registry.h"
#include "platform/qt/qt_interaction.h"
#include "common/core/cls_kalder.h"
#include "common/dialogs/cls_show_dialog.h"
#include "common/drawing/setting_class.h"
#include "common/ui/kalder_ui.h"
#include "platform/core/interaction.h"
#include "program_common/units/bas_units.h"

namespace vornaboring {

namespace {

// The arrays get their sizes and neutral values before the readers are handed them, and entry 1 of
// the font arrays is indexed further down. After an exception the fields keep what had been set up
// to then; the start-up continues.
void readDrawingSettings(ShellState& sh) {
    try {
        SettingClass settings;
        sh.PaintColor.assign(7, 0);
        sh.LineColor.assign(10, 0);
        sh.LineStyle.assign(10, 0);
        sh.LineThickness.assign(10, 0);
        sh.OrdinateSettings.assign(7, 0);
        sh.DisplayValueFlags.assign(10, true);
        sh.FontFace.assign(5, "");
        sh.FontSize.assign(5, 0);
        sh.FontEscapement.assign(5, 0);
        sh.FontWeight.assign(5, 0);
        sh.FontColor.assign(5, 0);
        sh.FontItalic.assign(5, false);
        sh.FontUnderline.assign(5, false);
        sh.FontStrikeOut.assign(5, false);
        settings.ReadPaintSetting(sh.PaintColor);
        settings.ReadLineSetting(sh.LineColor, sh.LineStyle, sh.LineThickness);
        settings.ReadDisplayVal(sh.DisplayValueFlags);
        settings.ReadOrdinateSetting(sh.OrdinateSettings);
        settings.ReadFontSetting(sh.FontFace, sh.FontSize, sh.FontEscapement, sh.FontWeight, sh.FontItalic,
                                 sh.FontUnderline, sh.FontStrikeOut, sh.FontColor);
        ClsShowDialog dialogs;
        dialogs.SetFontData(sh.FontFace[1], sh.FontEscapement[1], sh.FontWeight[1], sh.FontItalic[1],
                            sh.FontUnderline[1], sh.FontStrikeOut[1], sh.FontColor[1]);
    } catch (...) {
        PELORAClass::PELORAErrorHandling();
    }
}

// The number format is read in both modes, the default soil file only outside view mode. Its value
// carries no extension, because MakeNewDataSet appends ".BAU" itself. An error falls back to
// "0.00" and an empty soil file name.
void readPreferences(ShellState& sh) {
    auto& s = state();
    try {
        sh.FormatDim = ClsKalder::GetPrivateSettingText(kProgramTitle, "Prefernces", "FormatDim", "0.00");
        if (s.Mode == ProgramMode::ViewMode) return;
        s.DefaultSoilFile =
            ClsKalder::GetPrivateSettingText(kProgramTitle, "Prefernces", "DefaultSoilFile", sh.ProgrDir + "Default");
    } catch (...) {
        PELORAClass::PELORAErrorHandling();
        sh.FormatDim = "0.00";
        s.DefaultSoilFile.clear();
    }
}

}  // namespace

void declareBoringProgramHooks() {
    plat::HookRegistry& r = plat::hookRegistry();
    const std::string program = "vornaboringqe9";
    BoringProgramState& s = state();
    // The two unit functions are called without a test, so they must hold a callable at all times.
    // The other state hooks here may be empty: their callers in the data set code test them first.
    r.declareHook("BoringProgramState::Units.UnitFactor", program, s.Units.UnitFactor, true);
    r.declareHook("BoringProgramState::Units.UnitSymbol", program, s.Units.UnitSymbol, true);
    r.declareHook("BoringProgramState::TodayText", program, s.TodayText, true);
    r.declareHook("BoringProgramState::ReportError", program, s.ReportError, true);
    // only a view-mode start installs these: an edit-mode project is never packed
    r.declareHook("BoringProgramState::OpenProjectCheck", program, s.OpenProjectCheck, true);
    r.declareHook("BoringProgramState::RepackProject", program, s.RepackProject, true);
    r.declareHook("FrmLayers::ChooseFileHook", program, FrmLayers::ChooseFileHook, true);
}

progshell::ProgramDescription<MDIGraphic> boringProgram() {
    progshell::ProgramDescription<MDIGraphic> d;
    d.title = kProgramTitle;
    d.declareHooks = {installPeloraSplash, declareBoringProgramHooks};
    d.makeWindow = [](const progshell::ProgramArguments& args) {
        auto* ui = dynamic_cast<plat::QtInteraction*>(&plat::interaction());  // the road's, before a script's
        const StartArguments a = ParseStartArguments(args.words);
        ClsKalder::VORNAProg = VORNAPrograms::VORNAPELORA;
        // The mode has to be in the shared state before the window is built and StartProgram runs,
        // because StartProgram takes it from there and not from its own parsed arguments.
        state().Mode = a.Mode;
        // A variable that is set but empty counts as no script, here and in startByUser. An
        // edit-mode start, a start from the graphics and a scripted run all go without the splash.
        const bool scripted = !qEnvironmentVariable("VORNA_BORING_SCRIPT").isEmpty();
        if (a.Mode != ProgramMode::EditMode && !a.FromGraphics && !scripted && progshell::splashWanted(args))
            PELORAClass::ShowSplash(kProgramTitle);
        if (scripted) InstallScriptInteraction();
        auto window = std::make_unique<MDIGraphic>();
        // ui is null when the installed interaction isn't the Qt one; the window then stays
        // unconnected to it.
        if (ui) {
            ui->setParentWidget(window.get());
            ui->setStatusBar(window->StBGraphic);
        }
        window->show();  // in the state and place its window restored
        // without a window manager the window shown last lies on top: the splash goes over it again
        if (FrmPeloraSplash* splash = currentPeloraSplash()) splash->raise();
        StartProgram(*window, args.words);
        return window;
    };
    d.startByUser = [](MDIGraphic& window, const progshell::ProgramArguments&) {
        const QString script = qEnvironmentVariable("VORNA_BORING_SCRIPT");
        if (!script.isEmpty()) {
            MDIGraphic* w = &window;
            // The zero timer runs the script from the event loop, after the start road has
            // returned. With the window as context object, the call is dropped if the window is
            // destroyed first.
            QTimer::singleShot(0, w, [w, script] { RunScript(*w, script.toStdString()); });
        }
        return !window.exited();
    };
    return d;
}

std::unique_ptr<MDIGraphic> StartBoringProgram(QApplication& app, const std::vector<std::string>& args) {
    progshell::ProgramArguments a;
    a.words = args;
    // The window is moved out of the start result, so the caller owns it.
    return std::move(progshell::startProgram(app, boringProgram(), a).window);
}

void StartProgram(MDIGraphic& window, const std::vector<std::string>& args) {
    const StartArguments a = ParseStartArguments(args);
    ShellState& sh = shell();
    auto& s = state();
    try {
        sh.FromGraphics = a.FromGraphics;
        std::string dataDir;
        ClsKalder::DataDirectory(sh.ProgrDir, dataDir, s.CompressFlag);
        sh.DataDir = dataDir;
        // The window is already visible, so it is disabled to keep the user from commands that
        // would meet half-read settings. Both the normal path and the catch block enable it again.
        window.setEnabled(false);
        window.SetMenusForMode();
        ClsKalderUi::GetHelpFileName("vorna");
        readPreferences(sh);
        if (s.Mode != ProgramMode::EditMode) ClsKalder::ReadFirma(sh.Firma1, sh.Firma2);
        BasStart::ReadUnits();
        // These replace the built-in unit functions and must be in place before a project is
        // opened, because the layer texts are built with them during reading.
        s.Units.UnitFactor = [](int kind) { return BasUnits::GetResultUnitFactor(kind); };
        s.Units.UnitSymbol = [](int kind) { return BasUnits::GetResultUnitSymbol(kind); };
        readDrawingSettings(sh);
        sh.Legend = ReadLegendSettings(SettingsFolderForRead("LEGENDE.BOR", sh.ProgrDir), s.Mode);
        // Reading with ViewMode keeps the file's values as they are, and Plot then gets the form
        // for the actual mode. If the file has DrawFoundation on, an edit-mode start holds true in
        // PlotOnFile and false in Plot.
        sh.PlotOnFile = ReadPlotParameters(SettingsFolderForRead("PLOTPAR.BOR", sh.ProgrDir), ProgramMode::ViewMode);
        sh.Plot = PlotParametersForMode(sh.PlotOnFile, s.Mode);
        window.CreateToolbars();
        window.ReadToolbarVisibility();
        ClsShowDialog dialogs;
        dialogs.CreatePrinterDevice(sh.Printer, kProgramTitle, sh.MinMargin, sh.Margin);
        window.setEnabled(true);
        if (s.Mode != ProgramMode::EditMode) {
            InstallViewModeProjectHooks();
            window.FillRecentFiles();
            if (!a.FromGraphics) PELORAClass::EndSplash();
        }
        // Without a file the start ends here, with the window enabled and its settings complete.
        if (a.Empty) return;
        if (a.FirstTime) {
            // The named file is a target that isn't read: a new data set is made, the name is
            // split into folder and project, replacing the DataDir set above, and the data is
            // marked as changed because it has not been saved there.
            sh.CompleteFileName = a.File;
            window.mnuNew_Click();
            ClsShowDialog::SeparateFileAndDir(sh.CompleteFileName, sh.DataDir, sh.Proda);
            window.graphicWindow()->setWindowTitle(QString::fromStdString(sh.Proda));
            PELORAClass::DataIsChanged = true;
            return;
        }
        window.OpenProjectFromCommand(a.File);
    } catch (...) {
        // Whatever step failed, the window ends up usable and the splash closed; an exception
        // doesn't leave this function from the start-up steps.
        PELORAClass::PELORAErrorHandling();
        window.setEnabled(true);
        PELORAClass::EndSplash();
    }
}

namespace {
// This static owns the interaction for the rest of the process, because plat::setInteraction
// receives only a raw pointer.
std::unique_ptr<plat::ScriptedInteraction>& scriptedInteraction() {
    static std::unique_ptr<plat::ScriptedInteraction> s;
    return s;
}
}  // namespace

void InstallScriptInteraction() {
    auto& scripted = scriptedInteraction();
    // A second call keeps the existing object. makeWindow and RunScript both install it, and
    // answers queued in between would be lost with a new one.
    if (!scripted) scripted = std::make_unique<plat::ScriptedInteraction>(plat::ScriptedInteraction::Mode::Batch);
    plat::setInteraction(scripted.get());
}

void RunScript(MDIGraphic& window, const std::string& scriptPath) {
    InstallScriptInteraction();
    auto& scripted = scriptedInteraction();
    std::ifstream in(scriptPath);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The line is split at its first blank only, so a path may contain blanks. "answer 6"
        // gives the command "answer" and the rest "6"; a line without a blank has an empty rest.
        // Empty lines and unknown commands do nothing.
        const size_t blank = line.find(' ');
        const std::string command = line.substr(0, blank);
        const std::string rest = blank == std::string::npos ? std::string() : line.substr(blank + 1);
        if (command == "answer") {
            // An answer has to stand before the command that asks the question. The rest must
            // begin with a number, as std::stoi throws otherwise.
            scripted->expect(std::stoi(rest));
        } else if (command == "insert") {
            auto& s = state();
            FrmLayersModel m(window.dialogUnits());
            m.Load(s.Data);
            // The position is set to the number of loaded borings, that is, behind the last one.
            // Ok is called only if the insertion succeeded, so a failed insertion confirms nothing
            // into the data set.
            m.SetHSb(static_cast<int>(m.Edit.size()));
            if (m.InsertBoringsFromFile(rest) && m.Ok(s.Data)) {
                PELORAClass::DataIsChanged = true;
                // The texts must match the borings in number and order before the window draws
                // them.
                BasMain::BuildAllLayerTexts();
                window.RedrawAfterDialog();
            }
        } else if (command == "key") {
            window.runCommand(rest);
        } else if (command == "shot") {
            // Pending layout and paint events are handled first, so that the picture shows the
            // result of the preceding commands.
            QApplication::processEvents();
            window.grab().save(QString::fromStdString(rest));
        }
        // A command may have ended the window; the remaining lines would then act on a window that
        // is finished.
        if (window.exited()) return;
    }
}

}  // namespace vornaboring
