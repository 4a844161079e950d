#pragma once
// Data that refer to nodes outside the FE net, and the message about them.
#include <cstdint>
#include <functional>
#include <string>

#include "data_editor/core/out_of_net_case.h"
#include "files/loads/frame_loads.h"

namespace OutOfNet {

// The pending case (a Case): 0 none, 1 beams, 2 springs, 3 element groups, 4 origin
// changed, 5 supports, 6 additional settlements, 7 piles, 8 soil data
// changed, 9 line loads.
inline int32_t OutOfNetCase = NoCase;

const std::string& CaseText(int32_t outOfNetCase);
// Fix opens a table only in the data kind the case belongs to; cases 4 and 8 always offer it.
bool FixAvailable(int32_t outOfNetCase, int32_t dataKind);
// The case of the data of GLOBAL (and the plane-frame loads, when given) that
// refer to a node 0 or above Nk; the last kind found decides, as when drawing.
int32_t FindCase(const kalfiles::FrameLoads* loads = nullptr);

// The table-menu index that Fix opens for a table case.
int32_t TableIndex(int32_t outOfNetCase);

// The message form; without it ShowMessage asks through the interaction interface.
inline std::function<bool(int32_t dataKind, const std::string& dataKindTitle,
                          const std::function<void(int32_t tableIndex)>& openTable)>
    MessageFormHook;

// Shows the message of the pending case (the form, else Yes = Fix, No = Ignore). Fix of a table case calls openTable(tableIndex).
// Returns true for Fix; the case is 0 afterwards.
bool ShowMessage(int32_t dataKind, const std::string& dataKindTitle,
                 const std::function<void(int32_t tableIndex)>& openTable = {});

}  // namespace OutOfNet
