#include "analysis/splash/analysis_gui_start.h"

#include "analysis/splash/frm_splash.h"

void startAnalysisGui(QApplication& app, const plat::GuiStartOptions& options) {
    startCommonGui(app, options);
    installSplashWindow();
}
