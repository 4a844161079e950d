/*
 * Turns the caller's pile arrays into an editable list of pile groups and back, and computes the
 * load-settlement curve of a group. The constructor turns the 1-based arrays into boxes that hold
 * an internal value together with its text in display units, and the insert, copy and delete
 * commands work on that list alone. checkAndStore is the one way back: it checks the boxes, builds
 * new arrays and replaces stored_ only when everything passed. The question about missing pile
 * groups, the curve and the hand-back in GetPileGroups all read stored_, so they need a successful
 * check first to see the edits.
 */
#include "data_dialogs/core/pile_groups.h"

#include <algorithm>
#include <filesystem>
#include <tuple>

#include "analysis/soil/piles_class.h"
#include "data_dialogs/core/small_dialogs.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_number.h"

namespace datalib {

namespace {

// Upper limit given with every refusedBox call here, so in practice the lower limit is what
// decides. It lies below the largest float, about 3.4e38.
constexpr double kMax = 1e38;

// Strips blanks only, not tabs or line ends. Text of blanks alone must leave early, because substr
// with npos as its start would throw.
std::string trim(const std::string& s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The caller's Format takes precedence; without one the runtime's format is used with the value
// treated as a Single. Padding blanks that a format may produce are cut off.
std::string formatted(double v, const std::string& format, const PileUnits& u) {
    return trim(u.Format ? u.Format(v, format) : plat::vbFormat(v, format, plat::VbNumKind::Single));
}
std::string dimText(double v, const PileUnits& u) { return formatted(v, u.FormatDim, u); }

// An index outside the vector yields 0 or an empty string instead of reading out of bounds, so the
// constructor accepts arrays shorter than NPG or Nz promise.
template <typename T>
T cell(const std::vector<T>& a, int i) {
    return i >= 0 && i < static_cast<int>(a.size()) ? a[i] : T{};
}
// The outer index is the layer and the inner one the group. Both are checked, so rows of different
// length are allowed.
template <typename T>
T cell2(const std::vector<std::vector<T>>& a, int l, int g) {
    return l >= 0 && l < static_cast<int>(a.size()) ? cell(a[l], g) : T{};
}

// InputType on a box of the working copy; true when refused.
bool refused(PileBox& box, double min, const std::string& description) {
    return refusedBox(box, kMax, min, description);
}
// The same for a length, then its value as stored against the range the pile file's reader accepts.
bool refusedLength(PileBox& box, double min, const std::string& description, const std::string& where,
                   const PileUnits& u) {
    // The range check runs only when the plain limit check has passed. The prefix naming the pile
    // type and layer goes to the range check alone.
    return refused(box, min, description) ||
           refusedRange(box, kalfiles::ranges::kPileLength, where + description, u.Length1Symb);
}

// A stress as stored against the range the pile file's reader accepts, whether
// or not the mode uses it: every box is stored.
bool refusedStress(const PileBox& box, const std::string& description, const std::string& where,
                   const PileUnits& u) {
    return refusedRange(box, kalfiles::ranges::kPileStress, where + description, u.MNm2Symb);
}

// The box keeps the metres and gets the converted text beside them: with a factor of 100, 0.9 m is
// stored as 0.9 and its text is made from 90.
PileBox lengthBox(double metres, const PileUnits& u) {
    return PileBox::of(metres, u.Length1Factor, dimText(metres * u.Length1Factor, u));
}
// Without a stress format the value gets its plain text, as a rounding format could hide digits of
// a small stress.
PileBox stressBox(double value, const PileUnits& u) {
    if (u.FormatStress.empty()) return PileBox::plain(value, u.MNm2Factor);
    return PileBox::of(value, u.MNm2Factor, formatted(value * u.MNm2Factor, u.FormatStress, u));
}

// The code written back: the one read while it still says what the editor shows.
int keptCode(int read, bool fromTables, bool (*reads)(int)) {
    // Keeps a code other than 1 or 2 alive as long as the user leaves the mode alone. After a
    // switch of mode the old code no longer fits, and 1 is written for tables or 2 for given
    // values.
    return reads(read) == fromTables ? read : (fromTables ? 1 : 2);
}

}  // namespace

// The boxes must be built with the member units_, since the parameter units has already been moved
// from. stored_ starts as a copy of the input, so it is valid before any check.
PileGroupsEditor::PileGroupsEditor(const PileGroupArrays& in, PileUnits units, std::string t1, std::string t2,
                                   std::string project, int maxPileGroupExist)
    : units_(std::move(units)), titelUe1_(std::move(t1)), titelUe2_(std::move(t2)),
      projectData_(std::move(project)), maxPileGroupExist_(maxPileGroupExist), stored_(in) {
    for (int g = 1; g <= in.NPG; ++g) {
        PileGroupEdit e;
        e.CalculationCode = cell(in.CalculationAccording, g);
        e.CalculationAccording = vorna::soil::baseResistanceFromTables(e.CalculationCode) ? DIN4014 : Given;
        e.Pz = cell(in.Pz, g);
        e.D = lengthBox(cell(in.D, g), units_);
        e.Df = lengthBox(cell(in.Df, g), units_);
        e.QSSU = stressBox(cell(in.QSSU, g), units_);
        e.CUU = stressBox(cell(in.CUU, g), units_);
        e.SIG = stressBox(cell(in.SIG, g), units_);
        e.SIG1 = stressBox(cell(in.SIG1, g), units_);
        e.SIGGR = stressBox(cell(in.SIGGR, g), units_);
        // the option the solver reads the tables with
        e.soilOption = vorna::soil::baseFromCohesion(cell(in.CUU, g)) ? 1 : 0;
        // A missing or zero layer count still gives one layer, whose absent cells read as 0. The
        // editor relies on every group having at least one layer.
        const int nz = std::max(cell(in.Nz, g), 1);
        for (int l = 1; l <= nz; ++l) {
            PileLayerEdit le;
            le.SkinFrictionCode = cell2(in.SkinFrictionInput, l, g);
            le.SkinFrictionInput = vorna::soil::skinFrictionFromTables(le.SkinFrictionCode) ? 1 : 2;
            le.L1 = lengthBox(cell2(in.L1, l, g), units_);
            le.Tau = stressBox(cell2(in.Tau, l, g), units_);
            le.Qss = stressBox(cell2(in.Qss, l, g), units_);
            le.Cu = stressBox(cell2(in.Cu, l, g), units_);
            // Layers are tested by their cone resistance, the pile tip above by its cohesion,
            // hence the swapped results. In both places 0 means cone and 1 means cohesion.
            le.soilOption = vorna::soil::skinFromCone(cell2(in.Qss, l, g)) ? 0 : 1;
            e.layers.push_back(le);
        }
        groups.push_back(std::move(e));
    }
    // The editor needs at least one group to show. stored_ keeps the empty input until a check
    // succeeds.
    if (groups.empty()) newGroups();
}

PileGroupEdit PileGroupsEditor::defaultGroup(const PileUnits& u) {
    PileGroupEdit g;
    g.Pz = "P1";
    // the defaults are metres and MN/m2, shown in the editor's units
    g.D = lengthBox(0.9, u);
    g.Df = lengthBox(0.9, u);
    g.QSSU = stressBox(17.5, u);
    for (PileBox* b : {&g.CUU, &g.SIG, &g.SIG1, &g.SIGGR}) *b = stressBox(0, u);
    g.soilOption = 0;
    // The three arrays run in parallel, one entry per layer. The first layer has only a cohesion
    // of 0.1, the other two only cone resistances of 7 and 11.
    const double L1[] = {3, 2.6, 2.4}, Qss[] = {0, 7, 11}, Cu[] = {0.1, 0, 0};
    for (int l = 0; l < 3; ++l) {
        PileLayerEdit le;
        le.L1 = lengthBox(L1[l], u);
        le.Qss = stressBox(Qss[l], u);
        le.Cu = stressBox(Cu[l], u);
        le.Tau = stressBox(0, u);
        // Selects the soil value that is filled: the first layer with Qss 0 gets option 1, the
        // layers with 7 and 11 get option 0.
        le.soilOption = Qss[l] != 0 ? 0 : 1;
        g.layers.push_back(le);
    }
    return g;
}

// The thickness text is a bare "0" whatever the length format says, while the stresses go through
// stressBox and follow the stress format.
PileLayerEdit PileGroupsEditor::emptyLayer() const {
    PileLayerEdit l;
    l.soilOption = 1;
    l.L1 = PileBox::of(0, units_.Length1Factor, "0");
    for (PileBox* b : {&l.Tau, &l.Qss, &l.Cu}) *b = stressBox(0, units_);
    return l;
}

// The number is used only for the name. The diameters of 0 lie below the minimum of 0.1 in
// checkAndStore, so the user has to fill them in before the group can be stored.
PileGroupEdit PileGroupsEditor::emptyGroup(int number) const {
    PileGroupEdit g;
    g.Pz = "P" + std::to_string(number);
    for (PileBox* b : {&g.D, &g.Df}) *b = PileBox::of(0, units_.Length1Factor, "0");
    for (PileBox* b : {&g.QSSU, &g.CUU, &g.SIG, &g.SIG1, &g.SIGGR}) *b = PileBox::of(0, units_.MNm2Factor, "0");
    g.soilOption = 1;
    g.layers.push_back(emptyLayer());
    return g;
}

void PileGroupsEditor::newGroups() { groups = {defaultGroup(units_)}; }

void PileGroupsEditor::addGroup() { groups.push_back(emptyGroup(static_cast<int>(groups.size()) + 1)); }

// Position 0 inserts at the front and positions past the end append. With three groups and current
// 1, the new group is named "P2", lands at index 1 and 2 is returned; the groups behind it move up
// but keep their names.
int PileGroupsEditor::insertGroup(int current) {
    current = std::clamp(current, 0, static_cast<int>(groups.size()));
    groups.insert(groups.begin() + current, emptyGroup(current + 1));
    return current + 1;
}

// A number out of range is returned unchanged and nothing is inserted, whereas insertGroup clamps
// it. The copy keeps the name and the codes as read.
int PileGroupsEditor::copyGroup(int current) {
    if (current < 1 || current > static_cast<int>(groups.size())) return current;
    const PileGroupEdit copy = groups[current - 1];
    groups.insert(groups.begin() + current, copy);
    return current + 1;
}

// The group must exist, but the layer position is clamped, so 0 puts the new layer on top of the
// list.
int PileGroupsEditor::insertLayer(int g, int current) {
    if (g < 1 || g > static_cast<int>(groups.size())) return current;
    auto& layers = groups[g - 1].layers;
    current = std::clamp(current, 0, static_cast<int>(layers.size()));
    layers.insert(layers.begin() + current, emptyLayer());
    return current + 1;
}

int PileGroupsEditor::copyLayer(int g, int current) {
    if (g < 1 || g > static_cast<int>(groups.size())) return current;
    auto& layers = groups[g - 1].layers;
    if (current < 1 || current > static_cast<int>(layers.size())) return current;
    const PileLayerEdit copy = layers[current - 1];
    layers.insert(layers.begin() + current, copy);
    return current + 1;
}

// The last remaining group and numbers out of range are ignored silently. The groups behind the
// deleted one move down by one number but keep their names.
void PileGroupsEditor::deleteGroup(int g) {
    if (groups.size() > 1 && g >= 1 && g <= static_cast<int>(groups.size())) groups.erase(groups.begin() + (g - 1));
}

void PileGroupsEditor::addLayer(int g) {
    if (g >= 1 && g <= static_cast<int>(groups.size())) groups[g - 1].layers.push_back(emptyLayer());
}

// Keeping the last layer means the layer count written to Nz never falls below 1.
void PileGroupsEditor::deleteLayer(int g, int l) {
    if (g < 1 || g > static_cast<int>(groups.size())) return;
    auto& layers = groups[g - 1].layers;
    if (layers.size() > 1 && l >= 1 && l <= static_cast<int>(layers.size())) layers.erase(layers.begin() + (l - 1));
}

// Stops at the first refused box and leaves stored_ as it was. failure may be null and is written
// only on a refusal, so its content means nothing after a success.
bool PileGroupsEditor::checkAndStore(PileCheckFailure* failure) {
    auto fail = [&](int g, int l, const char* box) {
        if (failure) *failure = {g, l, box};
        return false;
    };
    for (int g = 1; g <= static_cast<int>(groups.size()); ++g) {
        PileGroupEdit& e = groups[g - 1];
        const std::string type = "نوع الخازوق " + std::to_string(g) + ": ";
        if (refusedLength(e.D, 0.1, "قطر الخازوق", type, units_)) return fail(g, 0, "txtD");
        if (refusedLength(e.Df, 0.1, "قطر كعب الخازوق", type, units_)) return fail(g, 0, "txtDf");
        // Only the boxes the chosen mode uses are held to the lower limit of 0: one soil value
        // under the tip for the tables, or the three given resistances.
        if (e.CalculationAccording == DIN4014) {
            if (e.soilOption == 0 && refused(e.QSSU, 0, "qs")) return fail(g, 0, "txtQssu");
            if (e.soilOption == 1 && refused(e.CUU, 0, "Cu")) return fail(g, 0, "txtCuu");
        } else {
            if (refused(e.SIG, 0, "مقاومة ارتكاز الخازوق (s/Df = 0.02)")) return fail(g, 0, "txtSig");
            if (refused(e.SIG1, 0, "مقاومة ارتكاز الخازوق (s/Df = 0.03)")) return fail(g, 0, "txtSig1");
            if (refused(e.SIGGR, 0, "مقاومة ارتكاز الخازوق (s/Df = 0.10)")) return fail(g, 0, "txtSigGr");
        }
        // All five stresses are range-checked, including those of the mode not chosen, because all
        // five are written to the arrays below.
        const std::tuple<PileBox*, const char*, const char*> stresses[] = {
            {&e.QSSU, "qs", "txtQssu"},
            {&e.CUU, "Cu", "txtCuu"},
            {&e.SIG, "مقاومة ارتكاز الخازوق (s/Df = 0.02)", "txtSig"},
            {&e.SIG1, "مقاومة ارتكاز الخازوق (s/Df = 0.03)", "txtSig1"},
            {&e.SIGGR, "مقاومة ارتكاز الخازوق (s/Df = 0.10)", "txtSigGr"}};
        for (const auto& [box, name, control] : stresses)
            if (refusedStress(*box, name, type, units_)) return fail(g, 0, control);
        for (int l = 1; l <= static_cast<int>(e.layers.size()); ++l) {
            PileLayerEdit& le = e.layers[l - 1];
            if (refusedLength(le.L1, 0, "سمك الطبقة", type + "الطبقة " + std::to_string(l) + ": ", units_))
                return fail(g, l, "txtL1");
            // As for the tip, the tables need just the soil value selected by soilOption, and the
            // other mode needs only the given skin friction.
            if (le.SkinFrictionInput == 1) {
                if (le.soilOption == 0 && refused(le.Qss, 0, "مقاومة التربة من اختبار المخروط"))
                    return fail(g, l, "txtQss");
                if (le.soilOption == 1 && refused(le.Cu, 0, "التماسك الغير محصور")) return fail(g, l, "txtCu");
            } else if (refused(le.Tau, 0, "جهد الاحتكاك على جذع الخازوق")) {
                return fail(g, l, "txtTau");
            }
            const std::string layer = type + "الطبقة " + std::to_string(l) + ": ";
            const std::tuple<PileBox*, const char*, const char*> values[] = {
                {&le.Qss, "مقاومة التربة من اختبار المخروط", "txtQss"},
                {&le.Cu, "التماسك الغير محصور", "txtCu"},
                {&le.Tau, "جهد الاحتكاك على جذع الخازوق", "txtTau"}};
            for (const auto& [box, name, control] : values)
                if (refusedStress(*box, name, layer, units_)) return fail(g, l, control);
        }
    }
    // Write back in internal units. A box left as shown hands back its stored
    // value, also where the mode does not use it; of the two soil values of a
    // table mode the one not chosen becomes 0 only where the solver would read it.
    PileGroupArrays out;
    out.NPG = static_cast<int>(groups.size());
    size_t maxNz = 0;
    // The layer arrays are rectangular and sized for the group with the most layers. Groups with 3
    // and 1 layers give 4 rows of 3 columns, with row 0 and column 0 unused; rows 2 and 3 of the
    // second group stay 0.
    for (const auto& e : groups) maxNz = std::max(maxNz, e.layers.size());
    const size_t n = static_cast<size_t>(out.NPG) + 1;
    out.Nz.assign(n, 0);
    out.CalculationAccording.assign(n, 0);
    out.Pz.assign(n, {});
    for (auto* v : {&out.D, &out.Df, &out.QSSU, &out.CUU, &out.SIG, &out.SIG1, &out.SIGGR}) v->assign(n, 0.0f);
    for (auto* v : {&out.L1, &out.Tau, &out.Qss, &out.Cu}) v->assign(maxNz + 1, std::vector<float>(n, 0.0f));
    out.SkinFrictionInput.assign(maxNz + 1, std::vector<int>(n, 0));
    auto V = [](const PileBox& b) { return static_cast<float>(b.value()); };
    for (int g = 1; g <= out.NPG; ++g) {
        const PileGroupEdit& e = groups[g - 1];
        out.Nz[g] = static_cast<int>(e.layers.size());
        out.CalculationAccording[g] =
            keptCode(e.CalculationCode, e.CalculationAccording == DIN4014, vorna::soil::baseResistanceFromTables);
        out.Pz[g] = e.Pz;
        out.D[g] = V(e.D);
        out.Df[g] = V(e.Df);
        out.QSSU[g] = V(e.QSSU);
        out.CUU[g] = V(e.CUU);
        out.SIG[g] = V(e.SIG);
        out.SIG1[g] = V(e.SIG1);
        out.SIGGR[g] = V(e.SIGGR);
        // The arrays carry no field for soilOption; the choice is read back from the cohesion. If
        // that reading contradicts the user, the value not chosen is cleared: with cone selected
        // and a leftover cohesion that would win, CUU becomes 0. When both agree, the unused value
        // is kept.
        if (e.CalculationAccording == DIN4014 && vorna::soil::baseFromCohesion(out.CUU[g]) != (e.soilOption == 1))
            (e.soilOption == 1 ? out.QSSU[g] : out.CUU[g]) = 0.0f;
        for (int l = 1; l <= out.Nz[g]; ++l) {
            const PileLayerEdit& le = e.layers[l - 1];
            out.SkinFrictionInput[l][g] =
                keptCode(le.SkinFrictionCode, le.SkinFrictionInput == 1, vorna::soil::skinFrictionFromTables);
            out.L1[l][g] = V(le.L1);
            out.Tau[l][g] = V(le.Tau);
            out.Qss[l][g] = V(le.Qss);
            out.Cu[l][g] = V(le.Cu);
            // The same rule for the skin, but decided by the cone resistance: with cohesion
            // selected, a leftover Qss that would still be read as cone is set to 0.
            if (le.SkinFrictionInput == 1 && vorna::soil::skinFromCone(out.Qss[l][g]) != (le.soilOption == 0))
                (le.soilOption == 0 ? out.Cu[l][g] : out.Qss[l][g]) = 0.0f;
        }
    }
    // Replaced in one step at the very end, so stored_ never holds a half-built result.
    stored_ = std::move(out);
    return true;
}

// Compares the stored group count with the highest group number the piles use, so checkAndStore
// has to run first. With piles using group 4 and only 3 groups left, the question appears; the
// default limit of -1 never raises it. The preselected button is No.
bool PileGroupsEditor::confirmPileReferences() const {
    if (stored_.NPG >= maxPileGroupExist_) return false;
    const int answer = plat::msgBox(
        "بعض الخوازيق تحتوي على نموذج خازوق غير صحيح. هل تريد بالتأكيد تغيير نماذج الخوازيق؟",
        plat::vbYesNo | plat::vbQuestion | plat::vbDefaultButton2 | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading,
        ClsKalder::ResolveString("|1تعريف نماذج الخوازيق"));
    return answer != plat::vbYes;
}

// The question is asked only after a successful check. Answering No leaves the new data in
// stored_, but the dialog stays open and the caller's arrays are not touched yet.
bool PileGroupsEditor::ok(PileCheckFailure* failure) {
    return checkAndStore(failure) && !confirmPileReferences();
}

// Asking for a curve also stores the whole working copy, so a refused box in another group
// prevents it too. g is compared with the count just stored.
std::optional<PileCurve> PileGroupsEditor::curve(int g, PileCheckFailure* failure) {
    if (!checkAndStore(failure)) return std::nullopt;
    if (g < 1 || g > stored_.NPG) return std::nullopt;
    const PileGroupArrays& a = stored_;
    const int nz = a.Nz[g];
    // Column g of the [layer][group] arrays is copied into vectors of one value per layer; index 0
    // stays unused, as in the arrays.
    std::vector<double> L1(nz + 1), Qss(nz + 1), Cu(nz + 1), Tau(nz + 1);
    std::vector<int> sfi(nz + 1);
    for (int l = 1; l <= nz; ++l) {
        L1[l] = a.L1[l][g];
        Qss[l] = a.Qss[l][g];
        Cu[l] = a.Cu[l][g];
        Tau[l] = a.Tau[l][g];
        sfi[l] = a.SkinFrictionInput[l][g];
    }
    double SZV = 0, SIG = a.SIG[g], SIG1 = a.SIG1[g], SIGGR = a.SIGGR[g], SV = 0, QSP = 0, QMA = 0, SUMTAU1 = 0,
           QZV = 0;
    std::vector<double> Qp(6, 0.0), Sp(6, 0.0), QSD(5, 0.0);
    vorna::soil::Piles_class piles;
    piles.SinglePile(a.CalculationAccording[g], a.D[g], a.Df[g], 0.0, SZV, a.QSSU[g], a.CUU[g], nz, SIG, SIG1, SIGGR,
                     L1, Qss, Cu, Tau, sfi, SV, QSP, QMA, SUMTAU1, Qp, Sp, QZV, QSD);

    const PileUnits& u = units_;
    // Rounds to single precision while keeping the type double, so the table shows values of the
    // same precision as the float arrays.
    auto sng = [](double v) { return static_cast<double>(static_cast<float>(v)); };
    PileCurve c;
    c.table.assign(6, std::vector<double>(6, 0.0));
    // Table row k takes curve point k-1 of the results. Skin friction is 0 in the first row and
    // the full sum from the second on; the allowed load, Qp[5], is repeated in every row and so
    // draws a horizontal line.
    for (int k = 1; k <= 5; ++k) {
        c.table[k][1] = sng(Sp[k - 1] * u.Length2Factor);
        // resistances and loads in MN, shown in the force unit
        c.table[k][2] = k == 1 ? 0.0 : sng(SUMTAU1 * u.ForceFactor);
        c.table[k][3] = sng(QSD[k - 1] * u.ForceFactor);
        c.table[k][4] = sng(Qp[k - 1] * u.ForceFactor);
        c.table[k][5] = sng(Qp[5] * u.ForceFactor);
    }
    DrawChartRequest& r = c.chart;
    r.NSeries = 4;
    r.NoCol = 5;
    r.NoRow = 6;
    r.Ncons = 5;
    r.X_Title = "الهبوط s " + u.Length2Symb;
    r.Y_Title = "الحمل Q " + u.ForceSymb;
    // Entry 0 is a placeholder: the four series start at 1 and follow table columns 2 to 5, with
    // column 1 as the settlement axis.
    r.LegendTite = {"", "مقاومة الاحتكاك Qr", "مقاومة الارتكاز Qs", "مقاومة الخازوق Q", "حمل الخازوق المسموح Qzul"};
    r.StrTableTitle = "جدول 1";
    r.CellTxt = c.table;
    r.ColTitle.assign(7, std::vector<std::string>(6));
    const char* titles[5][5] = {{"خازوق", "هبوط الارتكاز", "", "ـs", ""},
                                {"خازوق", "الاحتكاك", "مقاومة", "ـQr", ""},
                                {"ارنكاز", "مقاومة", "", "ـQs", ""},
                                {"خازوق", "مقاومة", "", "ـQ", ""},
                                {"المسموح", "حمل الخازوق", "", "ـQzul", ""}};
    // Four title lines come from the 0-based text table, the fifth is the unit: length for the
    // settlement column, force for the others.
    for (int col = 1; col <= 5; ++col) {
        for (int line = 1; line <= 4; ++line) r.ColTitle[line][col] = titles[col - 1][line - 1];
        r.ColTitle[5][col] = col == 1 ? u.Length2Symb : u.ForceSymb;
    }
    r.Y_AxesDownwardFlag = false;
    r.LineType = {"", "Solid line", "Solid line", "Solid line", "LinesNoMarkers"};
    // The axis limits are simply the settlements of the first and last row; nothing searches for
    // the extremes.
    r.MinX = c.table[1][1];
    r.MaxX = c.table[5][1];
    r.MinY = 0;
    r.ProjectData = projectData_;
    r.TitelUe1 = titelUe1_;
    r.TitelUe2 = titelUe2_;
    r.TitelU1 = "منحنى الحمل-الهبوط للخوازبق طبقاَ للمواصفات الألمانية DIN 4014";
    r.TitelU2 = "وصف نموذج الخوازيق: " + a.Pz[g];
    r.Firma1 = firma1;
    r.Firma2 = firma2;
    return c;
}

// Returns false also when the user declines to replace a workbook or an exception is caught.
// writtenPath is set only after the chart was written.
bool PileGroupsEditor::sendCurveToChart(int g, std::string* writtenPath) {
    try {
        auto c = curve(g);
        if (!c) return false;
        // The office lines are read after curve has copied the old ones into the request, so they
        // have to be put into the chart again.
        ClsKalder::ReadFirma(firma1, firma2);
        c->chart.Firma1 = firma1;
        c->chart.Firma2 = firma2;
        std::string path;
        if (units_.ProjectBase.empty()) {
            path = ClsDrawChart::DrawChart(c->chart);
        } else {
            // Beside the project, like its other exports; a workbook there is replaced when the user agrees.
            path = units_.ProjectBase + "_pile" + std::to_string(g) + ".xlsx";
            // With an error code, a failed lookup counts as "no such file" instead of throwing,
            // and the question is skipped.
            std::error_code ec;
            if (std::filesystem::exists(path, ec) &&
                plat::msgBox("الملف '" + path + "' موجود بالفعل.\r\nهل تريد استبداله بمنحنى نموذج الخوازيق " +
                                 std::to_string(g) + "؟",
                             plat::vbYesNo | plat::vbQuestion | plat::vbDefaultButton2 | plat::vbMsgBoxRight |
                                 plat::vbMsgBoxRtlReading,
                             "تعريف نماذج الخوازيق") != plat::vbYes)
                return false;
            ClsDrawChart::DrawChart(c->chart, path);
        }
        if (writtenPath) *writtenPath = path;
        return true;
    } catch (const std::exception& e) {
        // Catches exceptions from the computation as well as from the export, so the caller sees
        // just false.
        ClsKalder::KalderErrorHandling(e);
        return false;
    }
}

// Note the reversed result: false means the arrays were replaced. An empty run counts as
// cancelled. run should return true only after ok has succeeded, because what is handed back is
// the last stored state, not the working copy.
bool GetPileGroups(PileGroupArrays& arrays, const PileUnits& units, const std::string& t1, const std::string& t2,
                   const std::string& project, int maxPileGroupExist,
                   const std::function<bool(PileGroupsEditor&)>& run) {
    PileGroupsEditor editor(arrays, units, t1, t2, project, maxPileGroupExist);
    if (!run || !run(editor)) return true;
    arrays = editor.stored();
    return false;
}

}  // namespace datalib
