#include "sections/gui/section_server.h"

#include <QApplication>

#include "common/core/cls_kalder.h"
#include "platform/automation/transport.h"
#include "platform/core/paths.h"
#include "platform/core/vb_error.h"
#include "sections/core/section_project.h"
#include "sections/gui/mdi_section.h"

namespace sections {

namespace {

using plat::automation::Args;
using plat::automation::AutoObject;
using plat::automation::Value;

class ClsSectionExeServer : public plat::automation::DispatchObject {
public:
    explicit ClsSectionExeServer(MDISection& window) {
        property(
            "VORNAGroup", [&window](Args&) { return window.group() ? Value(window.group()) : Value(); },
            [&window](Args& a) {
                window.setGroup(arg(a, a.empty() ? 0 : a.size() - 1).toObject());
                return Value();
            });
        method("MDIHide", [&window](Args&) {
            window.hide();
            return Value();
        });
        method("SetProgFocus", [&window](Args&) {
            window.showNormal();
            window.raise();
            window.activateWindow();
            return Value();
        });
        method("MDIShow", [&window](Args& a) {
            window.StartMode = 1;
            ClsKalder::VORNAProg = VORNAPrograms::VORNASection;
            // The launcher's change flags of this program (flag index 3).
            if (auto g = window.group()) {
                try {
                    if (g->get("Update_NumberFormat", {Value(3)}).toBool()) {
                        try {
                            readNumberFormats(plat::folderOf(plat::settingsFileForRead("NOFORMAT")), window.state.settings);
                        } catch (...) {
                        }
                    }
                    g->let("Update_NumberFormat", {Value(3), Value(false)});
                    g->let("Update_Firma", {Value(3), Value(false)});
                    g->let("Update_mnuUnits", {Value(3), Value(false)});
                } catch (...) {
                }
            }
            window.show();
            const std::string path = a.empty() ? std::string() : arg(a, 0).toString();
            if (!path.empty() && path != window.state.project.CompleteFileName) window.openProject(path);
            return Value();
        });
        method("RestToolBar", [](Args&) { return Value(); });
        // What the page shows: kind, result, curves, points, points with a value.
        property("DrawnSection", [&window](Args&) {
            const SectionProgram& s = window.state;
            return Value(s.Tag + "|" + s.def.ResultCaption + "|" + std::to_string(s.MetafileHandle ? s.samples.SectionCount : 0) +
                         "|" + std::to_string(s.samples.PointCount) + "|" + std::to_string(s.samples.pointsInside()) + "|" +
                         s.project.CompleteFileName);
        }, nullptr);
        method("MDIDrawSection", [&window](Args& a) {
            if (a.size() != 21) throw plat::VbError(450, "MDIDrawSection takes 21 arguments");
            std::vector<float> c;
            for (size_t i = 3; i < 21; ++i) c.push_back(static_cast<float>(arg(a, i).toDouble()));
            window.MDIDrawSection(static_cast<int32_t>(arg(a, 0).toInt()), arg(a, 1).toString(), arg(a, 2).toString(), c);
            return Value();
        });
    }
};

}  // namespace

std::shared_ptr<AutoObject> makeClsSectionExe(MDISection& window) { return std::make_shared<ClsSectionExeServer>(window); }

bool serveSectionAutomation(MDISection& window, const std::string& socketName) {
    return plat::automation::serveAutomation(socketName,
                                             {{"ClsSectionExe", [&window] { return makeClsSectionExe(window); }}});
}

}  // namespace sections
