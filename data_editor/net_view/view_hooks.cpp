#include "data_editor/net_view/net_view.h"
#include "platform/core/hook_registry.h"

namespace Graphik {

void declareNetViewHooks() {
    plat::HookRegistry& r = plat::hookRegistry();
    const std::string lib = "vornadata_netview";
    r.declareHook("Graphik::DataMenuEnabledHook", lib, DataMenuEnabledHook);
    r.declareHook("Graphik::ReadLayerHook", lib, ReadLayerHook);
    r.declareHook("Graphik::DrawSlabLoadsHook", lib, DrawSlabLoadsHook);
    r.declareHook("Graphik::DrawBoringZonesHook", lib, DrawBoringZonesHook);
    r.declareHook("Graphik::AddLoadsToExtentsHook", lib, AddLoadsToExtentsHook);
    // the open net editor window sets these two; with none open nothing is to be told
    r.declareHook("Graphik::RecordingEndedHook", lib, RecordingEndedHook, true);
    r.declareHook("Graphik::MenuCheckHook", lib, MenuCheckHook, true);
    r.declareHook("Graphik::InputDataDialogHook", lib, InputDataDialogHook);
}

}  // namespace Graphik
