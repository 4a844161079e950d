#include "analysis/splash/analysis_gui_start.h"

#include "analysis/services/vorna_class.h"
#include "analysis/splash/frm_project_check.h"
#include "analysis/splash/frm_splash.h"
#include "platform/core/hook_registry.h"

void declareAnalysisHooks() {
    plat::HookRegistry& r = plat::hookRegistry();
    const std::string lib = "vornalibqe9";
    r.declareHook("VORNAClass::ShowSplashHook", lib, VORNAClass::ShowSplashHook);
    r.declareHook("VORNAClass::EndSplashHook", lib, VORNAClass::EndSplashHook);
    r.declareHook("VORNAClass::ProjectCheckDialogHook", lib, VORNAClass::ProjectCheckDialogHook);
    // Without these the pointer stays as it is and help shows the help text.
    r.declareHook("VORNAClass::HourglassPointerHook", lib, VORNAClass::HourglassPointerHook, true);
    r.declareHook("FrmProjectCheck::HelpHook", lib, FrmProjectCheck::HelpHook, true);
}

void startAnalysisGui(QApplication& app, const plat::GuiStartOptions& options) {
    startCommonGui(app, options);
    declareAnalysisHooks();
    installSplashWindow();
    installProjectCheckDialog();
}
