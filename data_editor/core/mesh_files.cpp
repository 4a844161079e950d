/*
 * Carries the mesh-related data of the editor between the shared global arrays and the project's
 * files. A write gathers the globals, which count from 1 with slot 0 unused, into a record
 * counting from 0 and hands it to a codec; a read does the reverse, and replaces the globals only
 * once the codec has returned a whole record. Nearly all of this runs inside RunFileProcedure,
 * whose true result means failure, so NetChanged is cleared and menu entries are ticked only after
 * success. Two path sets remember what earlier reads met, so that a later save does not silently
 * replace content the editor never showed; reading a file before saving it is what fills them.
 */
#include "data_editor/core/mesh_files.h"

#include <algorithm>
#include <map>
#include <set>

#include "common/core/cls_kalder.h"
#include "data_editor/core/global_files.h"
#include "files/codecs/beam_files.h"
#include "files/codecs/pile_files.h"
#include "files/codecs/slab_properties_file.h"
#include "files/codecs/support_files.h"
#include "files/convert/old_project_files.h"
#include "files/readers/cls_data_version.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/vb_error.h"

using namespace GLOBAL;

namespace MeshFiles {

namespace {

// Nothing is put between the parts, so ext brings its own dot. The resulting string is also the
// key in the path sets below, which match it character by character.
std::string editPath(const char* ext) { return EditDataDir + EditProda + ext; }

// Files of an older version that were not converted when they were read: what
// the editor holds is not their content, so they are never written over.
std::set<std::string>& keptOldFiles() {
    // Built on first use and kept until the program ends. The key is the full path, so marks made
    // for one project do not touch another.
    static std::set<std::string> files;
    return files;
}

// The version check of a file read: an older file not converted is kept from writing.
bool oldVersionProblem(const std::string& path, bool problem) {
    // The latest check decides: a file that passes on a later read loses its mark and can be
    // written again.
    if (problem) keptOldFiles().insert(path);
    else keptOldFiles().erase(path);
    // Handed back unchanged so that a read can mark the file and leave early in a single
    // condition.
    return problem;
}

// True (the user told) when path is an older file that was not converted.
bool writeRefused(const std::string& path) {
    // Only a path marked by an earlier read is refused; a file that was never checked in this
    // session passes.
    if (!keptOldFiles().count(path)) return false;
    plat::msgBox("'" + path + "'\r\r" + "هذا الملف من إصدار سابق ولم يتم تحويله، لذلك لم يتم الحفظ فيه!",
                 plat::vbOKOnly | plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading,
                 "حفظ المعطيات");
    // A refused save while the editor is closing changes the tag, so that the closing does not
    // count as completed with the data unsaved. With any other tag value nothing changes.
    if (NetEditorTag == "End Form") NetEditorTag = "Don't End Form";
    return true;
}

// The MethodNo for which WriteElementGroups writes no origin, rotation, level or depth from
// memory.
constexpr int32_t kMethodSlabFloor = 15;

// Kept apart from keptOldFiles because the rule differs: a file in this set may still be
// overwritten when the user agrees, while an old unconverted one is refused without a question.
std::set<std::string>& refusedFiles() {
    static std::set<std::string> files;
    return files;
}

}  // namespace

// To be called with the outcome of each read: false removes an earlier mark, and repeating the
// same outcome changes nothing. Without the false call a file that has become readable would go on
// being treated as refused.
void NoteRefusedFile(const std::string& path, bool refused) {
    if (refused) refusedFiles().insert(path);
    else refusedFiles().erase(path);
}

// Looks the path up without touching the disk, so the answer is as recent as the last
// NoteRefusedFile call for it.
bool RefusedFile(const std::string& path) { return refusedFiles().count(path) != 0; }

// True tells the caller not to write. A path without a mark gives false at once and shows no
// message. A yes from the user does not remove the mark, so the next save asks again unless
// NoteRefusedFile has cleared it.
bool KeepRefusedFile(const std::string& path, bool edited, const std::string& replacement) {
    if (!RefusedFile(path)) return false;
    const bool kept = KeepUnreadFile(path, edited, replacement);
    // Closing is stopped only when there are edits that would be lost. With nothing edited the
    // file is kept too, but the editor may close.
    if (kept && edited && NetEditorTag == kNetEditorClosing) NetEditorTag = kNetEditorStaysOpen;
    return kept;
}

// True means the file is to be left as it is. Unlike KeepRefusedFile it does not look at the set
// or the editor's tag, so the caller must already know that the file could not be read.
bool KeepUnreadFile(const std::string& path, bool edited, const std::string& replacement) {
    if (edited) {
        // what the file holds could not be read: replaced only when the user says so
        const std::string written = replacement.empty() ? std::string("المعطيات المعروضة في المحرر") : replacement;
        // The second button, No, is the default, so pressing Enter by reflex does not overwrite
        // the file.
        const int answer = plat::msgBox(
            "'" + path + "'\r\r" + "لم تتم قراءة هذا الملف لخطأ فيه، ومحتواه لا يظهر في المحرر." + "\r\r" +
                "سيكتب الحفظ بدلا مما يحتويه الملف: " + written + "." + "\r\r" + "هل تريد الكتابة فوق هذا الملف؟",
            plat::vbYesNo | plat::vbQuestion | plat::vbDefaultButton2 | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading,
            "حفظ المعطيات");
        // Anything other than an explicit yes keeps the file.
        return answer != plat::vbYes;
    }
    // With nothing edited a save could only replace unread content with values the user never
    // entered, so there is no question, just a notice.
    plat::msgBox("'" + path + "'\r\r" +
                     "لم تتم قراءة هذا الملف لخطأ فيه ولم يتم تعديل أي معطيات، لذلك لم يتم الحفظ فيه حتى لا تضيع "
                     "معطياته!",
                 plat::vbOKOnly | plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading,
                 "حفظ المعطيات");
    return true;
}

namespace {

// A slab file written for a smaller net is completed for the saved one (the new
// elements in group 1, as the editor reads it), so that every program reads it
// alike. A file its reader refuses stays as it is.
void completeElementGroups(const std::string& base) {
    // WriteFENet passes the same directory and project name that editPath joins, so this path
    // matches the keys in both sets.
    const std::string path = base + ".P21";
    if (!plat::fileExists(path) || RefusedFile(path) || keptOldFiles().count(path)) return;
    try {
        // Starts at NE, so that nothing is rewritten unless the reader reports a smaller count.
        // With NE = 120 and a file made for 100 elements, held becomes 100 and the completed
        // record is written back.
        int32_t held = NE;
        const kalfiles::SlabPropertiesData d = kalfiles::readSlabProperties(path, NE, held);
        if (held >= NE) return;
        // Goes straight to the codec instead of through RunFileProcedure, so a failure here ends
        // in the silent catch and does not spoil a net save that has already succeeded.
        kalfiles::writeSlabProperties(path, d);
    } catch (...) {
        // an older or damaged file: read, told and kept by the element-group editor
    }
}

}  // namespace

// The element groups are completed only after the net files are written. When that fails, the
// function leaves with NetChanged as it was and the slab file untouched.
void WriteFENet() {
    if (WriteFENetFiles(EditDataDir + EditProda)) return;
    completeElementGroups(EditDataDir + EditProda);
    NetChanged = false;
    CheckMenu("mnuNet");
}

// ---------------------------------------------------------------------------
// Slab properties and element groups

void WriteElementGroups() {
    // The first element with a group outside 0..NElementGroup stops the whole save before any file
    // is touched. With 3 groups, an element in group 4 is reported by its number and nothing is
    // written.
    for (int32_t e = 1; e <= NE; ++e) {
        // An element beyond the end of the array counts as group 0 here, which avoids reading past
        // the vector.
        const int32_t group = e < static_cast<int32_t>(ElementGroupNumber.size()) ? ElementGroupNumber[e] : 0;
        // 0 is let through; a negative group would index before the first group
        if (group >= 0 && group <= NElementGroup) continue;
        plat::msgBox("'" + editPath(".P21") + "'\r\r" +
                         "العناصر تحتوي على نماذج غير صحيحة. هل تريد بالتأكيد تغيير نماذج العناصر؟" + "\r\r" +
                         "العنصر " + std::to_string(e) + ": النموذج " + std::to_string(group) + "، وعدد النماذج " +
                         std::to_string(NElementGroup) + ".",
                     plat::vbOKOnly | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, "تعريف نماذج العناصر");
        // The save did not happen, so an editor that is closing has to stay open for the groups to
        // be corrected.
        if (NetEditorTag == kNetEditorClosing) NetEditorTag = kNetEditorStaysOpen;
        return;
    }
    if (writeRefused(editPath(".P21"))) return;
    if (RunFileProcedure(editPath(".P21"), FileOpenMode::PutRandomMode, [] {
            // The record is filled completely before the codec is called. The .at() calls throw on
            // an array that is too short, so such an error is reported before writing starts.
            kalfiles::SlabPropertiesData d;
            d.SlabUnitWeight = SlabUnitWeight;
            // For this method only the unit weight, the groups and the "J" type come from here;
            // origin, rotation, level and depth keep the record's initial values.
            if (MethodNo == kMethodSlabFloor) {
                d.StrTypeOfFoundationDepth = "J";
            } else {
                d.Xo = Xo;
                d.yo = yo;
                d.Beta = Beta;
                d.FoundationLevel = FoundationLevel;
                d.StrTypeOfFoundationDepth = StrTypeOfFoundationDepth;
                // One depth field in the file serves two globals: type "J" stores SngTk, any other
                // type stores SngTf. takeSlabProperties uses the same rule in reverse, so the two
                // must change together.
                d.depth = StrTypeOfFoundationDepth == "J" ? SngTk : SngTf;
            }
            for (int32_t g = 1; g <= NElementGroup; ++g)
                d.groups.push_back({GroupThickness.at(g), GroupElasticModulus.at(g), GroupPoissonRatio.at(g)});
            for (int32_t e = 1; e <= NE; ++e) d.elementGroup.push_back(ElementGroupNumber.at(e));
            kalfiles::writeSlabProperties(ClsKalder::Prod, d);
        }))
        return;
    NetChanged = false;
    CheckMenu("mnuMatrial");
}

namespace {

// The slab data of the editor from what a file holds.
void takeSlabProperties(const kalfiles::SlabPropertiesData& d) {
    // Overwrites the slab globals without checking anything, so callers pass only a record that a
    // reader has returned.
    SlabUnitWeight = d.SlabUnitWeight;
    NElementGroup = static_cast<int32_t>(d.groups.size());
    Xo = d.Xo;
    yo = d.yo;
    Beta = d.Beta;
    FoundationLevel = d.FoundationLevel;
    // Must be set before the next statement, which uses it to choose whether the depth goes to
    // SngTk or SngTf. The global not chosen keeps its old value.
    StrTypeOfFoundationDepth = d.StrTypeOfFoundationDepth;
    (StrTypeOfFoundationDepth == "J" ? SngTk : SngTf) = d.depth;
    // One slot more than there are groups, because index 0 stays unused: 3 groups give 4 slots,
    // filled from 1 to 3.
    for (auto* v : {&GroupThickness, &GroupElasticModulus, &GroupPoissonRatio}) v->assign(NElementGroup + 1, 0.0f);
    for (int32_t g = 1; g <= NElementGroup; ++g) {
        GroupThickness[g] = d.groups[g - 1].thickness;
        GroupElasticModulus[g] = d.groups[g - 1].elasticModulus;
        GroupPoissonRatio[g] = d.groups[g - 1].poissonRatio;
    }
    // The single 0 in front moves the file's first element to index 1, so element e is found at
    // ElementGroupNumber[e].
    ElementGroupNumber.assign(1, 0);
    ElementGroupNumber.insert(ElementGroupNumber.end(), d.elementGroup.begin(), d.elementGroup.end());
}

}  // namespace

void ReadElementGroups() {
    const std::string path = editPath(".P21");
    // An older file that was not converted leaves the globals alone, and the mark set here makes
    // WriteElementGroups refuse to write over it.
    if (oldVersionProblem(path, ClsDataVersion::IsOldVersionProblem(path, FileOpenMode::GetRandomMode, 3))) return;
    // Equal to NE unless the reader finds fewer elements in the file; the message at the end
    // depends on this starting value.
    int32_t held = NE;
    if (RunFileProcedure(path, FileOpenMode::GetRandomMode, [&] {
            // a net that grew since: what the file holds is kept, the new elements get group 1
            takeSlabProperties(kalfiles::readSlabProperties(path, NE, held));
        })) {
        // a value the reader refuses: every other value the file holds stays, the
        // refused ones are the editor's defaults (the file itself is kept from a save)
        if (!plat::fileExists(path)) return;
        // Second attempt after a reported error. The first one threw before takeSlabProperties
        // could finish its work on a valid record, so the globals used as fallback are normally
        // those from before the read.
        try {
            kalfiles::SlabPropertiesData fallback;
            fallback.SlabUnitWeight = SlabUnitWeight;
            fallback.Xo = Xo, fallback.yo = yo, fallback.Beta = Beta;
            fallback.FoundationLevel = FoundationLevel;
            fallback.depth = 0;
            // The three arrays are indexed without a bounds check below, so group 1 is offered as
            // a fallback only when each of them has a slot 1.
            if (NElementGroup >= 1 && GroupThickness.size() > 1 && GroupElasticModulus.size() > 1 &&
                GroupPoissonRatio.size() > 1)
                fallback.groups.push_back({GroupThickness[1], GroupElasticModulus[1], GroupPoissonRatio[1]});
            const auto d = kalfiles::readSlabPropertiesKept(path, NE, fallback);
            // Checked before the globals are replaced: if this throws, the editor keeps the values
            // it had.
            kalfiles::checkSlabProperties(path, d);
            takeSlabProperties(d);
            ElementMarkEnabled = NElementGroup > 1;
        } catch (...) {
            // the layout itself is damaged: the defaults stay
        }
        // Leaves without clearing NetChanged even when the second attempt succeeded, since the
        // file was not read as it stands.
        return;
    }
    NetChanged = false;
    ElementMarkEnabled = NElementGroup > 1;
    // With held = 100 and NE = 120 the message names elements 101 to 120 as the ones given group
    // 1. The file itself is not changed until the user saves.
    if (held < NE)
        plat::msgBox("'" + path + "'\r\r" + "يحتوي الملف على مجموعات " + std::to_string(held) +
                         " عنصرا، وشبكة العناصر بها " + std::to_string(NE) + " عنصرا. تم الاحتفاظ بوزن وحدة الحجوم " +
                         "ومجموعات العناصر وعمق التأسيس، وأعطيت العناصر من " + std::to_string(held + 1) + " إلى " +
                         std::to_string(NE) + " المجموعة 1. احفظ خصائص الأساسات لتثبيت ذلك.",
                     plat::vbOKOnly | plat::vbInformation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading,
                     "خصائص الأساسات");
}

// ---------------------------------------------------------------------------
// Piles and additional settlements

void WritePiles() {
    if (RunFileProcedure(editPath(".PIL"), FileOpenMode::OutputMode, [] {
            kalfiles::PileData d;
            d.SngGP = SngGP;
            d.SngEP = SngEP;
            for (int32_t i = 1; i <= NPile; ++i) d.piles.push_back({PileNode.at(i), PileGroupNumber.at(i)});
            for (int32_t g = 1; g <= NPGTimp; ++g) {
                // The values are matched to the members of PileGroup by position, so this order
                // must follow that type's declaration. The empty braces at the end are the layer
                // list, filled in the loop below.
                kalfiles::PileGroup p{CalculationAccordingTimp.at(g), DTimp.at(g), DfTimp.at(g), QSSUTimp.at(g),
                                      CUUTimp.at(g), SIGTimp.at(g), SIG1Timp.at(g), SIGGRTimp.at(g), PzTimp.at(g),
                                      PileStiffness.at(g), {}};
                // The layer tables are indexed by layer first and group second. Each group writes
                // only its own count: with NzTimp[2] = 3, group 2 supplies rows 1 to 3 of column
                // 2.
                for (int32_t k = 1; k <= NzTimp.at(g); ++k)
                    p.layers.push_back({L1Timp.at(k).at(g), QssTimp.at(k).at(g), CuTimp.at(k).at(g),
                                        TauTimp.at(k).at(g), SkinFrictionInputTimp.at(k).at(g)});
                d.groups.push_back(std::move(p));
            }
            kalfiles::writePiles(ClsKalder::Prod, d);
        }))
        return;
    NetChanged = false;
    CheckMenu("mnuPiles");
}

void ReadPiles() {
    if (RunFileProcedure(editPath(".PIL"), FileOpenMode::InputMode, [] {
            // The whole file is parsed before any global changes, so a file the reader rejects
            // leaves the current piles in place.
            const auto d = kalfiles::readPiles(ClsKalder::Prod);
            SngGP = d.SngGP;
            SngEP = d.SngEP;
            NPile = static_cast<int32_t>(d.piles.size());
            PileNode.assign(NPile + 1, 0);
            PileGroupNumber.assign(NPile + 1, 0);
            for (int32_t i = 1; i <= NPile; ++i) {
                PileNode[i] = d.piles[i - 1].node;
                PileGroupNumber[i] = d.piles[i - 1].group;
            }
            NPGTimp = static_cast<int32_t>(d.groups.size());
            const size_t ng = static_cast<size_t>(NPGTimp) + 1;
            NzTimp.assign(ng, 0);
            CalculationAccordingTimp.assign(ng, 0);
            for (auto* v : {&DTimp, &DfTimp, &QSSUTimp, &CUUTimp, &SIGTimp, &SIG1Timp, &SIGGRTimp, &PileStiffness})
                v->assign(ng, 0.0f);
            PzTimp.assign(ng, std::string());
            // The layer tables are rectangular, so the group with the most layers sets the number
            // of rows. Two groups with 2 and 5 layers give 6 rows of 3 entries, and rows 3 to 5 of
            // the first group stay zero.
            size_t maxLayers = 0;
            for (const auto& g : d.groups) maxLayers = std::max(maxLayers, g.layers.size());
            for (auto* v : {&L1Timp, &QssTimp, &CuTimp, &TauTimp}) v->assign(maxLayers + 1, std::vector<float>(ng, 0.0f));
            SkinFrictionInputTimp.assign(maxLayers + 1, std::vector<int16_t>(ng, 0));
            for (int32_t g = 1; g <= NPGTimp; ++g) {
                const auto& p = d.groups[g - 1];
                NzTimp[g] = static_cast<int32_t>(p.layers.size());
                CalculationAccordingTimp[g] = p.CalculationAccording;
                DTimp[g] = p.D;
                DfTimp[g] = p.Df;
                QSSUTimp[g] = p.QSSU;
                CUUTimp[g] = p.CUU;
                SIGTimp[g] = p.SIG;
                SIG1Timp[g] = p.SIG1;
                SIGGRTimp[g] = p.SIGGR;
                PzTimp[g] = p.Pz;
                PileStiffness[g] = p.PileStiffness;
                for (int32_t k = 1; k <= NzTimp[g]; ++k) {
                    const auto& l = p.layers[k - 1];
                    L1Timp[k][g] = l.L1;
                    QssTimp[k][g] = l.Qss;
                    CuTimp[k][g] = l.Cu;
                    TauTimp[k][g] = l.Tau;
                    SkinFrictionInputTimp[k][g] = l.SkinFrictionInput;
                }
            }
        }))
        return;
    NetChanged = false;
}

// Turns the editor's short list of nodes, in centimetres, into one value in metres for every node
// of the net; nodes not in the list are written as 0.
void WriteAdditionalSettlements() {
    if (RunFileProcedure(editPath(".PV1"), FileOpenMode::OutputMode, [] {
            // The lower bound of 0 keeps a negative Nk from turning into a huge vector size.
            std::vector<float> metres(std::max<int32_t>(Nk, 0), 0.0f);
            for (int32_t i = 1; i <= NAddSettlement; ++i) {
                const int32_t node = AddSettlementNode.at(i);
                // The vector is indexed unchecked below, so a node outside 1..Nk, for instance one
                // left from a larger net, ends the save with an error instead of writing outside
                // it.
                if (node < 1 || node > Nk)
                    throw plat::VbError(plat::kErrSubscriptOutOfRange, plat::vbErrorDescription(plat::kErrSubscriptOutOfRange));
                // 2.5 cm at node 7 becomes 0.025 in metres[6]. If a node is listed twice, the
                // later entry replaces the earlier one.
                metres[node - 1] = AddSettlementValue.at(i) / 100.0f;
            }
            kalfiles::writeNodeValues(ClsKalder::Prod, metres);
        }))
        return;
    NetChanged = false;
    CheckMenu("mnuAdditionalSettlement");
}

void ReadAdditionalSettlements() {
    // Does by hand what RunFileProcedure would do, because an error in reading the values must not
    // reach HandleError here.
    ClsKalder::Prod = editPath(".PV1");
    // When the file is missing, the list in memory stays as it is.
    if (OpenDataFile(ClsKalder::Prod, 1) != 0) return;
    std::vector<float> values;
    try {
        values = kalfiles::readNodeValues(ClsKalder::Prod, Nk);
    } catch (...) {
        values.assign(std::max<int32_t>(Nk, 0), 0.0f);  // errors are ignored once the file is open
    }
    CloseDataFile(1);
    NAddSettlement = 0;
    AddSettlementNode.assign(1, 0);
    AddSettlementValue.assign(1, 0.0f);
    for (int32_t i = 1; i <= static_cast<int32_t>(values.size()); ++i) {
        const float cm = values[i - 1] * 100.0f;
        // Only nodes with a settlement enter the list, so an entry of 0 saved earlier does not
        // come back after a read.
        if (cm == 0.0f) continue;
        AddSettlementNode.push_back(i);
        AddSettlementValue.push_back(cm);
        ++NAddSettlement;
    }
    NetChanged = false;
}

// Replaces only the element count and the two end nodes. The result of RunFileProcedure is not
// used: on a failure the previous list stays, and NetChanged is left alone in either case.
void ReadDerivedBeamList() {
    RunFileProcedure(editPath(".GL2"), FileOpenMode::InputMode, [] {
        const auto d = kalfiles::readBeamElements(ClsKalder::Prod, kalfiles::BeamElementExtent::Elements);
        NM = static_cast<int32_t>(d.elements.size());
        Mp1.assign(NM + 1, 0);
        Mp2.assign(NM + 1, 0);
        for (int32_t m = 1; m <= NM; ++m) {
            Mp1[m] = d.elements[m - 1].node1;
            Mp2[m] = d.elements[m - 1].node2;
        }
    });
}

// ---------------------------------------------------------------------------
// Supports and spring supports

namespace {

using kalfiles::SupportVariant;

// The variant decides which fields count: a slab has w, two rotations and column types, a wall has
// w and u, and a frame has w, u, one rotation and hinges. Reader and writer must agree on this
// split.
void writeSupportFile(const char* ext, SupportVariant variant) {
    if (writeRefused(editPath(ext))) return;
    auto& s = SupportData;
    kalfiles::SupportFileData d;
    // Built outside RunFileProcedure so that a condition that is not a number is reported before
    // the file is opened for output, and so that d is still there for the copy back into memory.
    try {
        for (int32_t i = 1; i <= s.NSupport; ++i) {
            kalfiles::SupportRecord r;
            r.node = s.SupportNode.at(i);
            r.w = s.SupportW.at(i);
            if (variant == SupportVariant::Slab) {
                r.columnType = s.SupportColumnType.at(i);
                r.thetaX = s.SupportThetaX.at(i);
                r.thetaY = s.SupportThetaY.at(i);
            } else {
                r.u = s.SupportU.at(i);
                if (variant == SupportVariant::Frame) r.theta = s.SupportTheta.at(i);
            }
            // Pointers into r let one loop normalise whichever texts the variant uses, in place.
            // They are valid only within this pass of the loop.
            std::vector<std::string*> conditions{&r.w};
            if (variant == SupportVariant::Slab) conditions.insert(conditions.end(), {&r.thetaX, &r.thetaY});
            if (variant != SupportVariant::Slab) conditions.push_back(&r.u);
            if (variant == SupportVariant::Frame) conditions.push_back(&r.theta);
            for (std::string* c : conditions) {
                auto n = kalfiles::normalizeSupportCondition(*c);
                if (!n)
                    throw plat::VbError(plat::kErrTypeMismatch,
                                        "شرط الركيزة \"" + *c + "\" عند العقدة " + std::to_string(r.node) +
                                            " ليس عددا");
                *c = *n;
            }
            // Added only after normalising, since push_back stores a copy of r.
            d.supports.push_back(r);
        }
        if (variant == SupportVariant::Slab)
            for (int32_t k = 1; k <= s.NSupportColumnType; ++k)
                d.columnTypes.push_back({s.SupportColumnA.at(k), s.SupportColumnB.at(k)});
        if (variant == SupportVariant::Frame)
            for (int32_t k = 1; k <= s.NHinge; ++k) d.hinges.push_back({s.HingeBeam.at(k), s.HingeKind.at(k)});
    } catch (...) {
        // RunFileProcedure, which otherwise sets the current path, has not run yet at this point.
        ClsKalder::Prod = editPath(ext);
        HandleError();
        return;
    }
    if (RunFileProcedure(editPath(ext), FileOpenMode::OutputMode,
                         [&] { kalfiles::writeSupports(ClsKalder::Prod, variant, d); }))
        return;
    // The normalised conditions stay in memory.
    for (int32_t i = 1; i <= s.NSupport; ++i) {
        // Reached only after a successful write, so after a failed save the user still finds the
        // conditions as they were typed.
        const auto& r = d.supports[i - 1];
        s.SupportW[i] = r.w;
        if (variant == SupportVariant::Slab) {
            s.SupportThetaX[i] = r.thetaX;
            s.SupportThetaY[i] = r.thetaY;
        } else {
            s.SupportU[i] = r.u;
            if (variant == SupportVariant::Frame) s.SupportTheta[i] = r.theta;
        }
    }
    NetChanged = false;
    CheckMenu("mnuBoundaryCondition");
}

void readSupportFile(const char* ext, SupportVariant variant, bool versionCheck) {
    const std::string path = editPath(ext);
    // When the check finds an unconverted older file, the supports in memory stay and the path is
    // marked, so writeSupportFile will refuse it.
    if (versionCheck &&
        oldVersionProblem(path, ClsDataVersion::IsOldVersionProblem(path, FileOpenMode::InputMode, 1)))
        return;
    if (RunFileProcedure(path, FileOpenMode::InputMode, [&] {
            const auto d = kalfiles::readSupports(path, variant);
            auto& s = SupportData;
            const int32_t n = static_cast<int32_t>(d.supports.size());
            s.NSupport = n;
            s.SupportNode.assign(n + 1, 0);
            s.SupportW.assign(n + 1, std::string());
            // Only the arrays of this variant are resized; those belonging to the other variants
            // keep their previous content.
            if (variant == SupportVariant::Slab) {
                s.SupportColumnType.assign(n + 1, 0);
                s.SupportThetaX.assign(n + 1, std::string());
                s.SupportThetaY.assign(n + 1, std::string());
            } else {
                s.SupportU.assign(n + 1, std::string());
                if (variant == SupportVariant::Frame) s.SupportTheta.assign(n + 1, std::string());
            }
            for (int32_t i = 1; i <= n; ++i) {
                const auto& r = d.supports[i - 1];
                s.SupportNode[i] = r.node;
                s.SupportW[i] = r.w;
                if (variant == SupportVariant::Slab) {
                    s.SupportColumnType[i] = r.columnType;
                    s.SupportThetaX[i] = r.thetaX;
                    s.SupportThetaY[i] = r.thetaY;
                } else {
                    s.SupportU[i] = r.u;
                    if (variant == SupportVariant::Frame) s.SupportTheta[i] = r.theta;
                }
            }
            if (variant == SupportVariant::Slab) {
                s.NSupportColumnType = static_cast<int32_t>(d.columnTypes.size());
                s.SupportColumnA.assign(s.NSupportColumnType + 1, 0.0f);
                s.SupportColumnB.assign(s.NSupportColumnType + 1, 0.0f);
                for (int32_t k = 1; k <= s.NSupportColumnType; ++k) {
                    s.SupportColumnA[k] = d.columnTypes[k - 1].a;
                    s.SupportColumnB[k] = d.columnTypes[k - 1].b;
                }
            }
            if (variant == SupportVariant::Frame) {
                s.NHinge = static_cast<int32_t>(d.hinges.size());
                s.HingeBeam.assign(s.NHinge + 1, 0);
                s.HingeKind.assign(s.NHinge + 1, 0);
                for (int32_t k = 1; k <= s.NHinge; ++k) {
                    s.HingeBeam[k] = d.hinges[k - 1].beam;
                    s.HingeKind[k] = d.hinges[k - 1].kind;
                }
            }
        }))
        return;
    NetChanged = false;
}

// Spring values are plain numbers that need no normalising or copying back, so the record is built
// inside the procedure and a short array is reported from there.
void writeSpringFile(const char* ext, SupportVariant variant) {
    if (writeRefused(editPath(ext))) return;
    if (RunFileProcedure(editPath(ext), FileOpenMode::OutputMode, [&] {
            const auto& s = SpringSupportData;
            kalfiles::SpringFileData d;
            for (int32_t i = 1; i <= s.NSpring; ++i) {
                kalfiles::SpringRecord r;
                r.node = s.SpringNode.at(i);
                r.vertical = s.SpringVertical.at(i);
                if (variant == SupportVariant::Slab) {
                    r.columnType = s.SpringColumnType.at(i);
                    r.rotationX = s.SpringRotationX.at(i);
                    r.rotationY = s.SpringRotationY.at(i);
                } else {
                    r.horizontal = s.SpringHorizontal.at(i);
                    // A frame has a single rotation, which travels in rotationX; readSpringFile
                    // relies on the same choice.
                    if (variant == SupportVariant::Frame) r.rotationX = s.SpringRotationX.at(i);
                }
                d.springs.push_back(r);
            }
            if (variant == SupportVariant::Slab)
                for (int32_t k = 1; k <= s.NSpringColumnType; ++k)
                    d.columnTypes.push_back({s.SpringColumnA.at(k), s.SpringColumnB.at(k)});
            kalfiles::writeSprings(ClsKalder::Prod, variant, d);
        }))
        return;
    NetChanged = false;
    CheckMenu("MnuSpringSupport");
}

// With versionCheck set, any result other than Ready counts as an old-version problem: the springs
// in memory stay, and writeSpringFile refuses the path until a later check passes.
void readSpringFile(const char* ext, SupportVariant variant, bool versionCheck) {
    const std::string path = editPath(ext);
    // the springs of a slab through the check every program runs on them
    if (versionCheck &&
        oldVersionProblem(path, kalfiles::convert::CheckSpringSupportsFile(path) !=
                                    kalfiles::convert::DataFileCheck::Ready))
        return;
    if (RunFileProcedure(path, FileOpenMode::InputMode, [&] {
            const auto d = kalfiles::readSprings(path, variant);
            auto& s = SpringSupportData;
            const int32_t n = static_cast<int32_t>(d.springs.size());
            s.NSpring = n;
            s.SpringNode.assign(n + 1, 0);
            s.SpringVertical.assign(n + 1, 0.0f);
            if (variant == SupportVariant::Slab) {
                s.SpringColumnType.assign(n + 1, 0);
                s.SpringRotationX.assign(n + 1, 0.0f);
                s.SpringRotationY.assign(n + 1, 0.0f);
            } else {
                s.SpringHorizontal.assign(n + 1, 0.0f);
                if (variant == SupportVariant::Frame) s.SpringRotationX.assign(n + 1, 0.0f);
            }
            for (int32_t i = 1; i <= n; ++i) {
                const auto& r = d.springs[i - 1];
                s.SpringNode[i] = r.node;
                s.SpringVertical[i] = r.vertical;
                if (variant == SupportVariant::Slab) {
                    s.SpringColumnType[i] = r.columnType;
                    s.SpringRotationX[i] = r.rotationX;
                    s.SpringRotationY[i] = r.rotationY;
                } else {
                    s.SpringHorizontal[i] = r.horizontal;
                    if (variant == SupportVariant::Frame) s.SpringRotationX[i] = r.rotationX;
                }
            }
            if (variant == SupportVariant::Slab) {
                s.NSpringColumnType = static_cast<int32_t>(d.columnTypes.size());
                s.SpringColumnA.assign(s.NSpringColumnType + 1, 0.0f);
                s.SpringColumnB.assign(s.NSpringColumnType + 1, 0.0f);
                for (int32_t k = 1; k <= s.NSpringColumnType; ++k) {
                    s.SpringColumnA[k] = d.columnTypes[k - 1].a;
                    s.SpringColumnB[k] = d.columnTypes[k - 1].b;
                }
            }
        }))
        return;
    NetChanged = false;
}

}  // namespace

// Each pair below must use the same extension and variant for writing and reading. Only the slab
// files are read with the version check, so only they can be marked as old and refused; the frame
// and wall files never enter that set.
void WriteSupports() { writeSupportFile(".P31", SupportVariant::Slab); }
void ReadSupports() { readSupportFile(".P31", SupportVariant::Slab, true); }
void WriteFrameSupports() { writeSupportFile(".P61", SupportVariant::Frame); }
void ReadFrameSupports() { readSupportFile(".P61", SupportVariant::Frame, false); }
void WriteWallSupports() { writeSupportFile(".P71", SupportVariant::Wall); }
void ReadWallSupports() { readSupportFile(".P71", SupportVariant::Wall, false); }

void WriteSpringSupports() { writeSpringFile(".P35", SupportVariant::Slab); }
void ReadSpringSupports() { readSpringFile(".P35", SupportVariant::Slab, true); }
void WriteFrameSprings() { writeSpringFile(".P81", SupportVariant::Frame); }
void ReadFrameSprings() { readSpringFile(".P81", SupportVariant::Frame, false); }
void WriteWallSprings() { writeSpringFile(".P91", SupportVariant::Wall); }
void ReadWallSprings() { readSpringFile(".P91", SupportVariant::Wall, false); }

}  // namespace MeshFiles
