#pragma once
// Node-bound data, beams, hinges, member loads, element groups and boring
// zones carried over to a changed FE net by the positions of their old nodes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "analysis/services/vorna_enums.h"
#include "files/loads/frame_loads.h"

namespace NetChange {

// The net as it was when the net editor opened (arrays from index 1).
struct OldNet {
    int32_t Nk = 0, NE = 0;
    std::vector<float> X, Y;
    std::vector<FElementType> FElement;
};
OldNet CurrentNet();
// Reads base + ".PL6"; false when it cannot be read (reported).
bool ReadOldNet(const std::string& base, OldNet& old);

// The net differs from the old one: other counts or element corners, or a node
// moved by more than 0.001 in x or y.
bool NetDiffers(const OldNet& old);

// The node of the current net at an old position: the first node within 0.001
// in x and y, else the nearest one (the lower number on equal distances).
int32_t GetNewNodeNumber(float xOld, float yOld);


// What was dropped, per kind (for the message).
struct Dropped {
    int32_t supports = 0, springs = 0, settlements = 0, piles = 0, beams = 0, nodalLoads = 0, hinges = 0,
            memberLoads = 0;
    int32_t total() const {
        return supports + springs + settlements + piles + beams + nodalLoads + hinges + memberLoads;
    }
};

// Each carries its list of GLOBAL to the current net (the old net gives the old places).
void CarrySupports(const OldNet& old, Dropped& d);
void CarrySprings(const OldNet& old, Dropped& d);
void CarrySettlements(const OldNet& old, Dropped& d);
void CarryPiles(const OldNet& old, Dropped& d);
// Beams: returns the new number of every old beam (0: dropped), indices 1..old NEGrid.
std::vector<int32_t> CarryBeams(const OldNet& old, Dropped& d);
// Hinges (GLOBAL::SupportData) and member loads follow their beams.
void RenumberHinges(const std::vector<int32_t>& beamMap, Dropped& d);
void RenumberMemberLoads(const std::vector<int32_t>& beamMap, kalfiles::FrameLoads& loads, Dropped& d);
void CarryNodalLoads(const OldNet& old, kalfiles::FrameLoads& loads, Dropped& d);
// Element groups: the group of the old element under the centre of every new
// element (else of the old element with the nearest centre). oldGroups 1..old NE.
// `cancelled` is asked before every element; false when it said so (the groups
// are then incomplete and must not be written).
bool CarryElementGroups(const OldNet& old, const std::vector<int16_t>& oldGroups,
                        const std::function<bool()>& cancelled = {});

// Boring zones before the stored arrangement is read for a changed net: every
// per-node array sized for n nodes, every node "Constant" on boring 1 in the
// single-boring list, no zone drawn by hand, the per-boring arrays empty and
// the method by symmetry.
void ResetBoringZonesForNodes(int32_t n);
// Boring zones read for the old net (per-node arrays and the single-boring list
// in old node numbers) put on the current net: the per-node arrays grow to
// max(Nk, old Nk) keeping their contents; a node that kept its number and its
// place (within 0.001) keeps its stored assignment by number; a node whose
// number now names another place, or a number the old net did not have, takes
// the single boring of the nearest old node that had one (the lower number on
// equal distances; boring 1 when none had). The zones drawn by hand stay.
void PlaceStoredBoringZones(const OldNet& old);
// PlaceStoredBoringZones, then the zones defined on the new net. False when the
// definition did not complete.
bool CarryBoringZones(const OldNet& old);

// The message that lists what was dropped; nothing when nothing was.
void ShowDroppedMessage(const Dropped& d);

// Deleting beam `beam` (1..NEGrid) renumbers the hinges and member loads of
// later beams; those of the deleted beam go.
void RemoveBeam(int32_t beam, kalfiles::FrameLoads* loads);
// Moves beam `beam` to the end of the list (its hinges and loads follow).
void MoveBeamToEnd(int32_t beam, kalfiles::FrameLoads* loads);

// Before each data kind is corrected after a net change: the launcher is told
// that the project files change (once per corrected kind).
inline std::function<void()> KindCorrectionHook;
// The caption of a data item of the main window's menu as the list offers it
// (empty: the item's own name).
inline std::function<std::string(const std::string& menuKey)> DataMenuCaptionHook;

// The whole correction when the net editor of the FE net closes: reads the
// old net (GLOBAL::OldNetFileBase(), else one an older version left in
// ProgrDir), offers the data kinds whose menus are checked, carries the
// chosen ones over and writes their files. True when the user cancelled the
// list (the editor stays open).
bool CorrectDataAfterNetChange();

}  // namespace NetChange
