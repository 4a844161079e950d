// The beam group table: section choice, the four layouts, the groups in use and
// the section values derived after OK.
#include <algorithm>

#include "common/core/cls_kalder.h"
#include "data_editor/core/global_data.h"
#include "data_editor/core/global_files.h"
#include "data_editor/tables/core/beam_sections.h"
#include "data_editor/tables/core/data_tables.h"
#include "platform/core/interaction.h"
#include "program_common/units/bas_units.h"

namespace DataTables {

namespace G = GLOBAL;
using BeamSections::Layout;

namespace {

// Fields not passed here keep the Column defaults. The factor turns a stored value into the shown
// unit, and run() divides by it when reading a typed value back.
Column col(std::string title, std::string info, double factor, std::string format, double min) {
    Column c;
    c.title = std::move(title), c.info = std::move(info);
    c.factor = factor, c.format = std::move(format), c.min = min;
    return c;
}

// An index outside the vector reads as zero, so a property array shorter than the group count
// still gives a full row.
template <typename T>
T at(const std::vector<T>& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size()) ? v[i] : T{};
}

// Groups count from 1, so each array gets n + 1 slots with slot 0 unused. assign() also wipes the
// old values: whatever must survive has to be copied out before the call.
void resizeGroups(int n) {
    for (auto* v : {&G::EmGirder, &G::GmGirder, &G::GirderInertia, &G::GirderTorsion, &G::GirderWeight,
                    &G::GirderHeight, &G::GirderWidth, &G::GirderArea})
        v->assign(n + 1, 0.0f);
}

}  // namespace

// The default beam group: E 2e7, G 8e6, pb 0, h 0.5, b 0.2.
void SetDefaultBeamGroup() {
    G::NGridGruppe = 1;
    resizeGroups(1);
    G::EmGirder[1] = 2e7f, G::GmGirder[1] = 8e6f, G::GirderWeight[1] = 0;
    G::GirderHeight[1] = 0.5f, G::GirderWidth[1] = 0.2f;
    G::GirderArea[1] = 0.5f * 0.2f;
    // For h 0.5 and b 0.2, I = 0.125 * 0.2 / 12 = 0.00208; with F(2.5) = 0.2494, J = 0.2494 * 0.5
    // * 0.008 = 0.000997.
    G::GirderInertia[1] = static_cast<float>(BeamSections::RectangleInertia(0.5, 0.2));
    G::GirderTorsion[1] = static_cast<float>(BeamSections::TorsionConstant(0.5, 0.2));
}

// Asks for the section kind, shows the groups in the matching layout and leaves the writing to the
// store callback, which run() calls only after its checks, the confirmation and the undo record.
// GirderRectangular is switched before the table opens, because the layout is chosen from it.
Outcome beamGroupTable() {
    const bool rectangularBefore = G::GirderRectangular;
    const std::vector<std::string> choices = {"", "قطاع مستطيل", "قطاع عام", "تعيين نموذج عنصر جديد قطاع T/L"};
    std::string chosen = rectangularBefore ? choices[1] : choices[2];
    ClsKalder::HelpTitle = "تعريف القطاع";
    ClsKalder::HelpText =
        "من خلال هذه القائمة، اختار إحدى الإمكانيات الثلاثة لتعريف المقطع العرضي للعناصر الكمرية.";
    auto texts = choices;
    if (ClsKalder::ShowMenuView("تعريف القطاع", texts, chosen, std::string("تعريف القطاع") + ":", {}))
        return Outcome::Cancelled;

    bool newTL = chosen == choices[3];
    float teeJ = 0, teeI = 0, teeH = 0, teeBw = 0;
    if (newTL) {
        // Without a hook, or when the hook returns true, the function ends here with the section
        // kind still unchanged.
        if (!TeeSectionHook || TeeSectionHook(teeJ, teeI, teeH, teeBw)) return Outcome::Cancelled;
        G::GirderRectangular = rectangularBefore;  // the new group takes the table's section kind
    } else {
        G::GirderRectangular = chosen == choices[1];
    }
    // An empty table starts with the default group. A new T/L section then overwrites that group's
    // I, J, h, b and A and clears newTL, so that no second row is added for it.
    if (G::NGridGruppe < 1) {
        SetDefaultBeamGroup();
        if (newTL) {
            G::GirderInertia[1] = teeI, G::GirderTorsion[1] = teeJ, G::GirderHeight[1] = teeH;
            G::GirderWidth[1] = teeBw, G::GirderArea[1] = teeH * teeBw;
            newTL = false;
        }
    }

    const bool frame = G::MethodNo == kMethodPlaneFrame;
    const bool rect = G::GirderRectangular;
    const Layout layout = frame ? (rect ? Layout::FrameRectangular : Layout::FrameGeneral)
                                : (rect ? Layout::SlabRectangular : Layout::SlabGeneral);
    // The groups as stored: a row left as shown keeps all of its group's values.
    struct Stored {
        float E, G, I, J, pb, h, b, A;
    };
    // Entry 0 is a placeholder, so the index equals the group number. The copy is needed because
    // the store callback clears the global arrays before it fills them.
    std::vector<Stored> stored(1);
    for (int g = 1; g <= G::NGridGruppe; ++g)
        stored.push_back({at(G::EmGirder, g), at(G::GmGirder, g), at(G::GirderInertia, g), at(G::GirderTorsion, g),
                          at(G::GirderWeight, g), at(G::GirderHeight, g), at(G::GirderWidth, g),
                          at(G::GirderArea, g)});

    const auto& u = unitSettings();
    const std::string& loads = numberFormats().format[0];
    const std::string& dim = numberFormats().format[8];
    const std::string& stress = numberFormats().format[2];
    const double f0 = BasUnits::GetUnitFactor(0), f4 = BasUnits::GetUnitFactor(4), f5 = BasUnits::GetUnitFactor(5),
                 f6 = BasUnits::GetResultUnitFactor(BasUnits::kResultArea);
    const std::string u0 = BasUnits::GetUnitSymbol(0), u4 = BasUnits::GetUnitSymbol(4),
                      u5 = BasUnits::GetUnitSymbol(5), u6 = BasUnits::GetResultUnitSymbol(BasUnits::kResultArea);
    Table t;
    t.head = std::string("نماذج الكمرات") + " (بنفس الخصائص)";
    t.help = std::string("من خلال هذه القائمة، يتم تحديد معامل المرونة، معامل القص، قطاع الكمرة") +
             " ووزن الكمرة لنماذج الكمرات Ng.";
    t.rowHeight = 900, t.numberWidth = 700, t.columnWidth = 1000;
    t.numberTitle = lines({"المجموعة", "رقم"});
    t.undoAction = 16;
    t.undoKinds = {kBeamsKind};
    // What each column holds: E, G, h, b, I, J, A, pb.
    enum Q { E, Gm, H, B, In, Jt, Ar, Pb };
    // what[c - 1] names the quantity of column c, since columns[0] is a placeholder for the row
    // number. add() extends both lists together; filling and storing the cells rely on that.
    std::vector<Q> what;
    t.columns = {Column{}};
    auto add = [&](Q q, Column c) {
        what.push_back(q);
        t.columns.push_back(std::move(c));
    };
    add(E, col(lines({"معامل المرونة", "للكمرة", "E", u0}), "معامل المرونة للكمرة", f0, stress, 0));
    if (!frame) add(Gm, col(lines({"معامل القص", "للكمرة", "G", u0}), "معامل القص للكمرة", f0, stress, 0));
    if (rect) {
        add(H, col(lines({"ارتفاع", "للكمرة", "h", u.Unit_Length1Symb}), std::string("ارتفاع") + " h",
                   u.Unit_Length1Factor, dim, 0));
        add(B, col(lines({"عرض", "للكمرة", "b", u.Unit_Length1Symb}), std::string("عرض") + " b",
                   u.Unit_Length1Factor, dim, 0));
    } else {
        add(In, col(lines({"عزم القصور", "الذاتي", "I", u5}),
                    frame ? std::string("عزم القصور") + " " + "الذاتي" + " I" : std::string("عزم القصور الذاتي"), f5,
                    "0.000000", 0));
        if (frame)
            add(Ar, col(lines({"مساحة", "للكمرة", "A", u6}), std::string("مساحة") + " " + "للكمرة" + "A", f6, dim, 0));
        else
            add(Jt, col(lines({"لي القصور", "الذاتي", "J", u5}), "لي القصور الذاتي", f5, "0.00000000", 0));
    }
    // The weight may be negative, whereas the other columns have a minimum of 0.
    add(Pb, col(lines({"وزن", "الكمرة", "pb", u4}), "وزن الكمرة", f4, loads, -1e38));

    // A T/L section adds one row after the existing groups. Row 0 and cell 0 stay unused, as run()
    // counts both from 1.
    const int n = G::NGridGruppe + (newTL ? 1 : 0);
    const int cols = static_cast<int>(what.size());
    t.rows.assign(n + 1, Row(cols + 1));
    for (int g = 1; g <= n; ++g) {
        const bool tee = newTL && g == n;
        for (int c = 1; c <= cols; ++c) {
            double v = 0;
            switch (what[c - 1]) {
            case E: v = tee ? 2e7 : at(G::EmGirder, g); break;
            case Gm: v = tee ? 8e6 : at(G::GmGirder, g); break;
            case H: v = tee ? teeH : at(G::GirderHeight, g); break;
            case B: v = tee ? teeBw : at(G::GirderWidth, g); break;
            case In: v = tee ? teeI : at(G::GirderInertia, g); break;
            case Jt: v = tee ? teeJ : at(G::GirderTorsion, g); break;
            case Ar: v = tee ? static_cast<double>(teeH) * teeBw : at(G::GirderArea, g); break;
            case Pb: v = tee ? 0 : at(G::GirderWeight, g); break;
            }
            t.rows[g][c] = Cell{v, {}};
        }
    }
    // ConfirmBeamTypeChange returns true to stop, while run() expects true to go on, hence the
    // negation. The argument is the new group count, without row 0.
    t.confirm = [](const std::vector<Row>& rows) {
        return !GLOBAL::ConfirmBeamTypeChange(static_cast<int32_t>(rows.size()) - 1);
    };
    // Cuts off an added T/L row, which has no stored counterpart: with 3 groups plus the new one,
    // t.rows has 5 entries and stored has 4, so rows 0 to 3 remain.
    const std::vector<Row> shown(t.rows.begin(), t.rows.begin() + std::min<size_t>(t.rows.size(), stored.size()));
    // a new section kind derives every group anew
    const bool sameKind = G::GirderRectangular == rectangularBefore;
    // run() passes back the original Row for a line left as displayed, so an exact comparison with
    // shown finds the unedited groups. Other rows are rebuilt from their cells and Derive().
    t.store = [what, layout, stored, shown, sameKind](const std::vector<Row>& rows) {
        const int n = static_cast<int>(rows.size()) - 1;
        resizeGroups(n);
        // A stored group can be claimed once, so two rows with equal visible values each get a
        // different group's hidden values back.
        std::vector<bool> taken(shown.size(), false);
        for (int g = 1; g <= n; ++g) {
            // After a change of section kind the count is 0, which turns off both searches below.
            const int count = sameKind ? static_cast<int>(shown.size()) : 0;
            // The same position is tried first, then the first unclaimed group; 0 means no match.
            // If row 2 of 3 distinct groups is deleted, the new row 2 equals shown[3] and takes
            // group 3's values.
            int same = g < count && !taken[g] && rows[g] == shown[g] ? g : 0;
            for (int o = 1; !same && o < count; ++o)
                if (!taken[o] && rows[g] == shown[o]) same = o;
            if (same) {
                taken[same] = true;
                const Stored& k = stored[same];
                G::EmGirder[g] = k.E, G::GmGirder[g] = k.G, G::GirderInertia[g] = k.I, G::GirderTorsion[g] = k.J;
                G::GirderWeight[g] = k.pb, G::GirderHeight[g] = k.h, G::GirderWidth[g] = k.b, G::GirderArea[g] = k.A;
                continue;
            }
            // Starts at zero, so a value that the layout neither shows nor derives is stored as 0,
            // as with the area in both slab layouts.
            BeamSections::Section s;
            for (size_t c = 1; c <= what.size(); ++c) {
                const float v = static_cast<float>(rows[g][c].value);
                switch (what[c - 1]) {
                case E: G::EmGirder[g] = v; break;
                case Gm: G::GmGirder[g] = v; break;
                case H: s.h = v; break;
                case B: s.b = v; break;
                case In: s.I = v; break;
                case Jt: s.J = v; break;
                case Ar: s.A = v; break;
                case Pb: G::GirderWeight[g] = v; break;
                }
            }
            BeamSections::Derive(layout, s);
            G::GirderHeight[g] = s.h, G::GirderWidth[g] = s.b, G::GirderInertia[g] = s.I;
            G::GirderTorsion[g] = s.J, G::GirderArea[g] = s.A;
            // The frame layouts show no G: an edited or new row takes the layout's
            // (0 rectangular, 8e6 general); a row left as shown kept its stored values above.
            if (layout == Layout::FrameRectangular) G::GmGirder[g] = 0;
            else if (layout == Layout::FrameGeneral) G::GmGirder[g] = s.G;
        }
        G::NGridGruppe = n;
        // Beams of removed groups take group 1.
        std::vector<int> moved;
        // With n = 0 the limit is still 1, so beams of group 1 are neither touched nor reported.
        for (int i = 1; i <= G::NEGrid && i < static_cast<int>(G::NTy.size()); ++i)
            if (G::NTy[i] > std::max(n, 1)) {
                G::NTy[i] = 1;
                moved.push_back(i);
            }
        if (!moved.empty()) {
            std::string list;
            // The message names at most the first 20 beams; the reassignment above has no such
            // limit.
            for (size_t i = 0; i < moved.size() && i < 20; ++i) list += (i ? "، " : "") + std::to_string(moved[i]);
            plat::msgBox("الكمرات " + list + " " + "أصبحت تشير إلى النموذج 1.",
                         plat::vbInformation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, "نماذج الكمرات");
        }
    };
    const Outcome outcome = run(t);
    // a cancelled table leaves the section kind as it was too
    if (outcome == Outcome::Cancelled) G::GirderRectangular = rectangularBefore;
    return outcome;
}

}  // namespace DataTables
