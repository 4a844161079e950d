/*
 * Puts one section window behind an automation object, so that property reads and method calls
 * arriving on the socket become calls on that MDISection. The class starts from the program
 * actions built for the window, replaces those that differ for sections and adds one property and
 * one method of its own. The factory wraps it in a shared pointer, and the serving function
 * registers that factory under the name ClsSectionExe. Window and object are tied by reference, so
 * the window must outlive both the object and the serving.
 */
#include "sections/gui/section_server.h"

#include <QApplication>

#include "common/core/cls_kalder.h"
#include "common/ui/program_server.h"
#include "platform/automation/transport.h"
#include "platform/core/paths.h"
#include "platform/core/vb_error.h"
#include "sections/core/section_project.h"
#include "sections/gui/mdi_section.h"
#include "sections/gui/section_start.h"

namespace sections {

namespace {

using plat::automation::Args;
using plat::automation::AutoObject;
using plat::automation::Value;

// The launcher's receiver slot of the section program in its change flags.
constexpr int kFlagSlot = 3;

class ClsSectionExeServer : public kalder::ProgramServer {
public:
    explicit ClsSectionExeServer(MDISection& window) : ProgramServer(actionsOf(window)) {
        // What the page shows: kind, result, curves, points, points with a value.
        property("DrawnSection", [&window](Args&) {
            const SectionProgram& s = window.state;
            // Without a metafile the curve count reads 0 whatever the samples hold; the two point
            // counts still come from the samples.
            return Value(s.Tag + "|" + s.def.ResultCaption + "|" + std::to_string(s.MetafileHandle ? s.samples.SectionCount : 0) +
                         "|" + std::to_string(s.samples.PointCount) + "|" + std::to_string(s.samples.pointsInside()) + "|" +
                         s.project.CompleteFileName);
        }, nullptr);
        method("MDIDrawSection", [&window](Args& a) {
            // Arguments 0 to 2 are an integer and two strings, 3 to 20 the 18 numbers narrowed to
            // float; any other count ends here, before the window is touched.
            if (a.size() != 21) throw plat::VbError(450, "MDIDrawSection takes 21 arguments");
            std::vector<float> c;
            for (size_t i = 3; i < 21; ++i) c.push_back(static_cast<float>(arg(a, i).toDouble()));
            window.MDIDrawSection(static_cast<int32_t>(arg(a, 0).toInt()), arg(a, 1).toString(), arg(a, 2).toString(), c);
            return Value();
        });
    }

private:
    // Static because it runs while the base class is still being constructed: it may use the
    // window but no member of the object.
    static Actions actionsOf(MDISection& window) {
        Actions a = windowActions(window, kFlagSlot, VORNAPrograms::VORNASection);
        // With true the office name is read even when no Firma file is found, unlike at start-up.
        a.rereads.firma = [&window] { readSectionFirma(window, true); };
        a.rereads.numberFormats = [&window] { readSectionNumberFormats(window); };
        a.rereads.units = [] { readSectionUnits(); };
        a.open = [&window](const std::string& path) { window.openProject(path); };
        a.resetBars = [&window] { window.resetBars(); };
        return a;
    }
};

}  // namespace

std::shared_ptr<AutoObject> makeClsSectionExe(MDISection& window) { return std::make_shared<ClsSectionExeServer>(window); }

bool serveSectionAutomation(MDISection& window, const std::string& socketName) {
    return plat::automation::serveAutomation(socketName,
                                             {{"ClsSectionExe", [&window] { return makeClsSectionExe(window); }}});
}

}  // namespace sections
