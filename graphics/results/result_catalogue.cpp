/*
 * Looks up a result by its display title and turns the project's result files into one value per
 * node for drawing. The table built once by resultCatalogue is the single source for both jobs:
 * ReadResultValues takes the file, source and derivation from the entry, SetResultSymbolAndUnit
 * the symbol and unit. Reading goes through Reader, which picks a project file, a level file or an
 * interpolated vertical section, and a missing file comes back as a Missing exception that
 * ReadResultValues turns into an outcome. Both entry points share the ResultContext, so the net,
 * the plane and the title must be set before they are called. Node arrays are 1-based, with slot 0
 * unused.
 */
#include "graphics/results/result_catalogue.h"

#include <cmath>

#include "graphics/core/data_file.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "program_common/units/bas_units.h"

namespace gres {

namespace {

using E = CatalogueEntry;
using S = ResultSource;
using D = Derivation;
using K = Components;
using U = UnitGroup;

// times100 marks files whose values are multiplied by 100 after reading. The rule decides what an
// absent file means and whether a sum of the values is formed.
E single(std::string t, std::string ext, bool x100, std::string sym, U u, FileRule rule = FileRule::Plain) {
    E e;
    e.title = std::move(t);
    e.source = S::SingleFile;
    e.ext = std::move(ext);
    e.times100 = x100;
    e.symbol = std::move(sym);
    e.unit = u;
    e.rule = rule;
    return e;
}
// Differs from single only in the source, which sends the extension through Reader::levelFile
// instead of straight to the project file.
E level(std::string t, std::string ext, bool x100, std::string sym, U u) {
    E e = single(std::move(t), std::move(ext), x100, std::move(sym), u);
    e.source = S::LevelFile;
    return e;
}
// The extension stays empty and times100 false: ReadResultValues chooses the files and the scaling
// of a derived result from its components.
E derived(std::string t, K comps, D d, std::string sym, U u) {
    E e;
    e.title = std::move(t);
    e.source = S::Derived;
    e.components = comps;
    e.derivation = d;
    e.symbol = std::move(sym);
    e.unit = u;
    return e;
}
// Carries a title, symbol and unit only. ReadResultValues leaves zeros for such an entry and opens
// no file.
E girder(std::string t, std::string sym, U u) {
    E e;
    e.title = std::move(t);
    e.source = S::Girder;
    e.symbol = std::move(sym);
    e.unit = u;
    return e;
}

// The titles are lookup keys compared byte for byte, so changing a letter or a space here also
// changes what findResult accepts. Several titles may share one file: V and Rh both read ".H10"
// and differ in title and symbol.
std::vector<E> build() {
    const std::string mom = "عزوم", shear = "قوى القص", react = "ردود الأفعال", hm = "عزوم رئيسية";
    return {
        single("هبوط s", ".PH1", true, "s", U::Displacement),
        single("ازاحات w", ".PH1", true, "s", U::Displacement),
        single("ازاحات رأسية w", ".PH1", true, "s", U::Displacement),
        single("ازاحات أفقية u", ".U_x", true, "u", U::Displacement),
        single("ضغوط التلامس q", ".PH2", false, "q", U::Stress),
        single(mom + " mx", ".PH3", false, "mx", U::Moment),
        single(mom + " my", ".PH4", false, "my", U::Moment),
        single(mom + " mxy", ".PH5", false, "mxy", U::Moment),
        single(shear + " Qx", ".PH6", false, "Qx", U::Shear),
        single(shear + " Qy", ".PH7", false, "Qy", U::Shear),
        single(react + " V", ".H10", false, "V", U::ReactionForce, FileRule::Reaction),
        single(react + " My", ".H11", false, "My", U::ReactionMoment, FileRule::Reaction),
        single(react + " Mx", ".H12", false, "Mx", U::ReactionMoment, FileRule::Reaction),
        single(react + " Rh", ".H10", false, "Rh", U::ReactionForce, FileRule::Reaction),
        single(react + " Rv", ".H11", false, "Rv", U::ReactionForce, FileRule::Reaction),
        single(react + " M", ".H12", false, "M", U::ReactionMoment, FileRule::Reaction),
        single(reinforcementTitle(true, false), ".H13", false, "As,topx", U::Reinforcement),
        single(reinforcementTitle(false, false), ".H14", false, "As,botx", U::Reinforcement),
        single(reinforcementTitle(true, true), ".H15", false, "As,topy", U::Reinforcement),
        single(reinforcementTitle(false, true), ".H16", false, "As,boty", U::Reinforcement),
        single("ازاحات نتيجة التغير في درجة الحرارة St", ".PT3", true, "St", U::Displacement, FileRule::LaterProject),
        single("هبوط نتيجةأساسات مجاورة Se", ".PP3", true, "Se", U::Displacement, FileRule::LaterProject),
        single("هبوط تربة إضافي Ss", ".PV1", true, "Ss", U::Displacement, FileRule::LaterProject),
        single("قدرة تحمل التربة القصوى qul", ".QUN", false, "qul", U::Stress),
        single("معامل رد فعل التربة ks", ".PW1", false, "ks", U::Subgrade),
        level("الإزاحات في اتجاه س u", ".U_x", true, "u", U::Displacement),
        level("الإزاحات في اتجاه ص v", ".V_y", true, "v", U::Displacement),
        level("الإزاحات في اتجاه ع w", ".W_z", true, "w", U::Displacement),
        level("الإجهادات في اتجاه س Sigma_x", ".S_X", false, "Sigma_x", U::Stress),
        level("الإجهادات في اتجاه ص Sigma_y", ".S_Y", false, "Sigma_y", U::Stress),
        level("الإجهادات في اتجاه ع Sigma_z", ".S_Z", false, "Sigma_z", U::Stress),
        level("إجهادات القص في اتجاه س-ص Tau_xy", ".TXY", false, "Tau_xy", U::Stress),
        level("إجهادات القص في اتجاه س-ع Tau_xz", ".TXZ", false, "Tau_xz", U::Stress),
        level("إجهادات القص في اتجاه ص-ع Tau_yz", ".TYZ", false, "Tau_yz", U::Stress),
        level("الانفعالات في اتجاه س Epsilon_x", ".VAX", false, "Epsilon_x", U::Strain),
        level("الانفعالات في اتجاه ص Epsilon_y", ".VAY", false, "Epsilon_y", U::Strain),
        level("الانفعالات في اتجاه ع Epsilon_z", ".VAZ", false, "Epsilon_z", U::Strain),
        level("انفعالات القص في اتجاه س-ص Gamma_xy", ".VXY", false, "Gamma_xy", U::Strain),
        level("انفعالات القص في اتجاه س-ع Gamma_xz", ".VXZ", false, "Gamma_xz", U::Strain),
        level("انفعالات القص في اتجاه ص-ع Gamma_yz", ".VYZ", false, "Gamma_yz", U::Strain),
        derived(hm + " hm1", K::Moments, D::PrincipalMax, "hm1", U::Moment),
        derived(hm + " hm2", K::Moments, D::PrincipalMin, "hm2", U::Moment),
        derived(hm + " hm", K::Moments, D::PrincipalBoth, "hm", U::Moment),
        derived("الإجهادات الرئيسية في التربة Sigma", K::StressPlane, D::PrincipalBoth, "Sigma", U::Stress),
        derived("الإجهادات الرئيسية في الحائط Sigma", K::StressPlane, D::PrincipalBoth, "Sigma", U::Stress),
        derived("الانفعالات الرئيسية في التربة Epsilon", K::StrainPlane, D::PrincipalBoth, "Epsilon", U::Strain),
        derived("الانفعالات الرئيسية في الحائط Epsilon", K::StrainPlane, D::PrincipalBoth, "Epsilon", U::Strain),
        derived("التشوه في التربة Delta", K::SoilDisplacement, D::Resultant, "Delta", U::Displacement),
        derived("التشوه في الإطار Delta", K::FrameDisplacement, D::Resultant, "Delta", U::Displacement),
        derived("التشوه في الحائط Delta", K::FrameDisplacement, D::Resultant, "Delta", U::Displacement),
        derived("إجهادات القص القصوى max_Tau", K::StressPlane, D::MaxShear, "max_Tau", U::Stress),
        derived("الإجهادات القصوى max_Sigma", K::StressPlane, D::PrincipalMax, "max_Sigma", U::Stress),
        derived("الإجهادات الدنيا min_Sigma", K::StressPlane, D::PrincipalMin, "min_Sigma", U::Stress),
        derived("الإجهادات المتوسطة p", K::NormalStresses, D::Mean, "p", U::Stress),
        derived("الإجهادات الانحرافية q", K::StressPlane, D::Deviatoric, "q", U::Stress),
        derived("انفعالات القص القصوى max_Gamma", K::StrainPlane, D::MaxShearStrain, "max_Gamma", U::Strain),
        derived("الانفعالات القصوى max_Epsilon", K::StrainPlane, D::PrincipalMax, "max_Epsilon", U::Strain),
        derived("الانفعالات الدنيا min_Epsilon", K::StrainPlane, D::PrincipalMin, "min_Epsilon", U::Strain),
        derived("الانفعالات الحجمية Epsilon_p", K::NormalStrains, D::Volumetric, "Epsilon_p", U::Strain),
        derived("الانفعالات الانحرافية Epsilon_q", K::StrainPlane, D::DeviatoricStrain, "Epsilon_q", U::Strain),
        girder("القوى العمودية-كمرات N", "N", U::GirderForce),
        girder("عزوم اللي-كمرات Mt", "Mt", U::GirderMoment),
        girder("عزوم الانحناء-كمرات Mb", "Mb", U::GirderMoment),
        girder("قوى القص-كمرات Qs", "Qs", U::GirderForce),
    };
}

// The three files of a plane's components (Table of plane components).
std::array<std::string, 3> planeFiles(const ResultContext& c, bool strain) {
    // A wall has its results in its own plane, so it takes the x-y set whatever plane is chosen.
    // The order returned is first normal, second normal, shear, and principalValues depends on it:
    // plane 3 gives the x and z normals with the xz shear.
    const int p = c.method.MethodNo == kMethodWallPlate ? 2 : c.graphic.ChosenPlane;
    if (!strain) {
        if (p == 3) return {".S_X", ".S_Z", ".TXZ"};
        if (p == 4) return {".S_Y", ".S_Z", ".TYZ"};
        return {".S_X", ".S_Y", ".TXY"};
    }
    // Same order as for the stresses; the third file holds the engineering shear strain, which
    // principalValues halves.
    if (p == 3) return {".VAX", ".VAZ", ".VXZ"};
    if (p == 4) return {".VAY", ".VAZ", ".VYZ"};
    return {".VAX", ".VAY", ".VXY"};
}

// Thrown by Reader for an absent file and caught in ReadResultValues, so one absent component
// abandons the whole result however deep the reading was.
struct Missing {
    std::string path;
};

// Keeps a reference to the context, so it must not outlive it. It changes nothing there: values
// are handed back and the caller stores them.
class Reader {
public:
    explicit Reader(ResultContext& c) : c_(c) {}

    // NK Single values of path into v[1..NK]; a missing file throws Missing.
    void nodeValues(const std::string& path, std::vector<float>& v, int32_t nk) {
        // Checked before v is touched, so a missing file leaves the caller's vector as it was.
        if (!plat::fileExists(path)) throw Missing{path};
        const graphics::Graphik::DataFile open(path, FileOpenMode::InputMode);
        plat::TextFileReader in(path);
        // One extra slot keeps the index equal to the node number.
        v.assign(static_cast<size_t>(nk) + 1, 0.0f);
        for (int32_t i = 1; i <= nk; ++i) v[static_cast<size_t>(i)] = in.inputSingle();
    }
    std::string projectFile(const std::string& ext) const { return c_.project.base() + ext; }

    // One component through the level-file rule.
    std::vector<float> levelFile(const std::string& ext) {
        // Three cases: a wall reads the plain project file, the horizontal plane reads the file of
        // one level, and a vertical plane is assembled from the files of all levels.
        std::vector<float> v;
        const int32_t nk = c_.net.NK;
        if (c_.method.MethodNo == kMethodWallPlate) {
            nodeValues(projectFile(ext), v, nk);
        } else if (c_.graphic.ChosenPlane == 2) {
            // The level number stands between the base name and the extension, so level 3 with
            // ".S_Z" reads the base name followed by "3.S_Z".
            nodeValues(c_.project.base() + std::to_string(c_.graphic.PlaneLevel) + ext, v, nk);
        } else {
            // Nodes that the loops below do not reach keep the value 0.
            std::vector<float> temp(static_cast<size_t>(nk) + 1, 0.0f);
            // Runs on across the levels and must follow the numbering of the vertical grid: level
            // by level, and along the line within a level. With 6 points of which one has no
            // element, level 0 fills nodes 1 to 5 and level 1 nodes 6 to 10.
            int32_t j = 0;
            // Both ends count: NZSoilNet = 4 reads five files, 0 to 4, and the absence of any one
            // of them refuses the result.
            for (int k = 0; k <= c_.project.NZSoilNet; ++k) {
                std::vector<float> slab;
                // Level files are numbered by the slab net, so NKSlab values are read here, not
                // the NK of the vertical grid.
                nodeValues(c_.project.base() + std::to_string(k) + ext, slab, c_.net.NKSlab);
                for (int col = 1; col <= c_.plane.NPoints; ++col) {
                    const FElementType& el = c_.plane.ColumnElement[static_cast<size_t>(col)];
                    // A point of the line without an element under it takes no node number, so it
                    // must be skipped before j is raised; otherwise all later values would shift
                    // by one node.
                    if (static_cast<int>(el.Type) <= 0) continue;
                    ++j;
                    // Keeps temp and XGriD within their bounds. Only the current level ends here.
                    if (j > nk) break;
                    const bool xz = c_.graphic.ChosenPlane == 3;
                    // XGriD holds the position along the line in both vertical planes: it is x in
                    // plane 3 and y in plane 4. The other coordinate is the fixed position of the
                    // plane.
                    const float x = xz ? c_.net.XGriD[static_cast<size_t>(j)] : c_.graphic.PlaneX;
                    const float y = xz ? c_.graphic.PlaneY : c_.net.XGriD[static_cast<size_t>(j)];
                    temp[static_cast<size_t>(j)] = interpolate(el, x, y, slab);
                }
            }
            v = std::move(temp);
        }
        return v;
    }

private:
    // Weights each corner by 1 / distance. Distances 1, 2, 2 with values 10, 20, 30 give (10 + 10
    // + 15) / (1 + 0.5 + 0.5) = 17.5. The corners are slab nodes, so their coordinates come from
    // the slab arrays and not from XGriD.
    float interpolate(const FElementType& el, float X, float Y, const std::vector<float>& values) const {
        const int t = static_cast<int>(el.Type);
        double sw = 0, sv = 0;
        for (int k = 1; k <= t; ++k) {
            const size_t m = static_cast<size_t>(el.Node[k]);
            const double r = std::hypot(X - c_.net.XGriDSlab[m], Y - c_.net.YGriDSlab[m]);
            // On a corner the weight would be a division by zero, so the corner's own value is
            // returned.
            if (r < 1e-8) return values[m];
            sw += 1 / r;
            sv += values[m] / r;
        }
        // The sum is 0 only when the element has no corners, a case levelFile already skips.
        return sw == 0 ? 0.0f : static_cast<float>(sv / sw);
    }
    ResultContext& c_;
};

// Starts at 1 because slot 0 holds no node.
void times100(std::vector<float>& v) {
    for (size_t i = 1; i < v.size(); ++i) v[i] = static_cast<float>(v[i] * 100.0);
}

}  // namespace

// Builds the lookup key itself; build() uses it for the catalogue, so a caller that asks here for
// a title gets exactly the text stored there.
std::string reinforcementTitle(bool top, bool y) {
    const std::string t = top ? "تسليح علوي في الاتجاه-" : "تسليح سفلي في الاتجاه-";
    const std::string sym = top ? (y ? "As,topy" : "As,topx") : (y ? "As,boty" : "As,botx");
    return t + (y ? "ص" : "س") + " " + sym;
}

// Built on the first call and not changed afterwards, so the pointers given out by findResult stay
// valid while the program runs.
const std::vector<CatalogueEntry>& resultCatalogue() {
    static const std::vector<CatalogueEntry> entries = build();
    return entries;
}

// Linear search; were a title entered twice, the first entry would win.
const CatalogueEntry* findResult(const std::string& title) {
    for (const auto& e : resultCatalogue())
        if (e.title == title) return &e;
    return nullptr;
}

bool isReactionTitle(const std::string& title) {
    const CatalogueEntry* e = findResult(title);
    return e && e->rule == FileRule::Reaction;
}

// True for results that fill Values with two blocks of NK values, see PrincipalBoth in
// ReadResultValues.
bool isTwoValuedTitle(const std::string& title) {
    const CatalogueEntry* e = findResult(title);
    return e && e->derivation == Derivation::PrincipalBoth;
}

// Example for stresses: A = 3, B = 1, C = 1 gives m = 2, r = 1.414, so v1 = 3.414, v2 = 0.586 and
// phi = -22.5. With A and B exchanged the values stay the same and phi becomes 22.5 + 90 = 112.5.
Principal principalValues(float A, float B, float C, bool strain) {
    Principal p;
    const float m = (A + B) / 2.0f, h = (A - B) / 2.0f;
    const float s = strain ? C / 2.0f : C;
    // Squared in double to keep precision. As r is not negative, v1 is never below v2.
    const float r = static_cast<float>(std::sqrt(static_cast<double>(h) * h + static_cast<double>(s) * s));
    p.v1 = m + r;
    p.v2 = m - r;
    const float d = A - B;
    // Equal normal values would divide by zero in atan, so the direction is set from the sign of
    // the shear alone.
    if (d == 0) {
        p.phi = C >= 0 ? -45.0 : 45.0;
    } else {
        p.phi = std::atan(-2.0 * s / d) / 2 / 0.0174532;
        // atan gives the direction of the smaller value when A < B
        if (d < 0) p.phi += 90;
    }
    return p;
}

// Turns the 1-based number into a 0-based index; a number outside the table gives "0.0".
std::string numberFormat(int n) {
    if (n >= 1 && n <= NumberFormats::kCount) return numberFormats().format[static_cast<size_t>(n - 1)];
    return "0.0";
}

ReadOutcome ReadResultValues(ResultContext& c) {
    ResultValues& rv = c.result;
    const int32_t nk = c.net.NK;
    // Zeros come first, so each early return below leaves a full array of NK + 1 values and not
    // those of an earlier result.
    rv.Values.assign(static_cast<size_t>(nk) + 1, 0.0f);
    ReadOutcome out;
    const CatalogueEntry* e = findResult(c.graphic.ResultTitle);
    if (!e || e->source == ResultSource::Girder) return out;
    Reader rd(c);
    try {
        if (e->source == ResultSource::SingleFile) {
            const std::string path = rd.projectFile(e->ext);
            // Returns zeros with ok still true. For a first project, or a Plain file, the test
            // falls through and nodeValues throws instead.
            if (e->rule != FileRule::Plain && c.project.CurrentProject > 1 && !plat::fileExists(path)) return out;
            rd.nodeValues(path, rv.Values, nk);
            if (e->times100) times100(rv.Values);
            if (e->rule == FileRule::Reaction) {
                // Only nonzero values count as reactions. The sum is formed from the values as
                // read, before any unit factor.
                float sum = 0;
                int count = 0;
                for (int32_t i = 1; i <= nk; ++i)
                    if (rv.Values[static_cast<size_t>(i)] != 0) {
                        ++count;
                        sum += rv.Values[static_cast<size_t>(i)];
                    }
                rv.ReactionSum = sum;
                // A file full of zeros is reported to the user but is not a refusal: ok stays true
                // and Values keeps its zeros.
                if (count == 0) {
                    out.message = "ردود أفعال الركائز " + e->symbol + " غير متاحة!" +
                                  "\r(كل قيم الملف '" + path + "' أصفار)";
                    plat::msgBox(out.message, plat::vbCritical | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading,
                                 e->title);
                }
            }
            return out;
        }
        if (e->source == ResultSource::LevelFile) {
            rv.Values = rd.levelFile(e->ext);
            if (e->times100) times100(rv.Values);
            return out;
        }
        // derived results: components first, then the value per node
        std::array<std::string, 3> files{};
        // project selects the plain project file for each component instead of the level-file
        // rule, so moments and frame displacements do not depend on the chosen plane.
        bool project = false, x100 = false;
        int ncomp = 3;
        switch (e->components) {
            case Components::Moments: files = {".PH3", ".PH4", ".PH5"}, project = true; break;
            case Components::StressPlane: files = planeFiles(c, false); break;
            case Components::StrainPlane: files = planeFiles(c, true); break;
            // All three normal directions are read in every plane, since the mean and the
            // volumetric value need the full sum.
            case Components::NormalStresses: files = {".S_X", ".S_Y", ".S_Z"}; break;
            case Components::NormalStrains: files = {".VAX", ".VAY", ".VAZ"}; break;
            case Components::SoilDisplacement: {
                const int p = c.graphic.ChosenPlane;
                files = p == 3 ? std::array<std::string, 3>{".U_X", ".W_Z", ""}
                        : p == 4 ? std::array<std::string, 3>{".V_Y", ".W_Z", ""}
                                 : std::array<std::string, 3>{".U_X", ".V_Y", ""};
                ncomp = 2, x100 = true;
                break;
            }
            case Components::FrameDisplacement: files = {".U_X", ".PH1", ""}, ncomp = 2, x100 = true, project = true; break;
            case Components::None: return out;
        }
        // Slot k receives files[k], so Component3 is the shear for a plane set but the z value for
        // a set of normals.
        std::vector<float>* comp[3] = {&rv.Component1, &rv.Component2, &rv.Component3};
        for (int k = 0; k < ncomp; ++k) {
            std::vector<float> v;
            if (project) rd.nodeValues(rd.projectFile(files[static_cast<size_t>(k)]), v, nk);
            else v = rd.levelFile(files[static_cast<size_t>(k)]);
            if (x100) times100(v);
            *comp[k] = std::move(v);
        }
        // A wall's ".PH1" holds its deflection downward; the drawing's second axis points up.
        if (e->components == Components::FrameDisplacement && c.method.MethodNo == kMethodWallPlate)
            for (float& w : rv.Component2) w = -w;
        // With two components the third would still hold values of an earlier result.
        if (ncomp == 2) rv.Component3.clear();
        const bool strain = e->components == Components::StrainPlane || e->components == Components::NormalStrains;
        rv.ShearIsStrain = strain;
        // The soil files hold compression-positive normal stresses (and strains) and
        // shear with the opposite, tension-positive sign; the principal direction
        // takes the shear with the slabs' sign, which is the file's as it stands
        // in a horizontal plane. A vertical plane is drawn with depth downward,
        // its vertical axis up, which turns the shear's sign; so does the wall.
        rv.ShearToDrawing = 1;
        // The factor is only stored here; the values computed below use the shear as read.
        if ((e->components == Components::StressPlane || e->components == Components::StrainPlane) &&
            (c.method.MethodNo == kMethodWallPlate || c.graphic.ChosenPlane == 3 || c.graphic.ChosenPlane == 4))
            rv.ShearToDrawing = -1;
        const bool both = e->derivation == Derivation::PrincipalBoth;
        // v1 of node i lies at i and v2 at NK + i: with 100 nodes, node 7 uses slots 7 and 107.
        if (both) rv.Values.assign(2 * static_cast<size_t>(nk) + 1, 0.0f);
        std::vector<float> s1, s2;
        // These need the plane's principal values and also the three normals. The first are saved
        // in s1 and s2 before the component arrays are overwritten with the normals, so the order
        // of the two steps must stay.
        if (e->derivation == Derivation::Deviatoric || e->derivation == Derivation::DeviatoricStrain) {
            s1.assign(static_cast<size_t>(nk) + 1, 0.0f);
            s2 = s1;
            for (int32_t i = 1; i <= nk; ++i) {
                const Principal p = principalValues(rv.Component1[i], rv.Component2[i], rv.Component3[i], strain);
                s1[i] = p.v1, s2[i] = p.v2;
            }
            const std::array<std::string, 3> normal =
                strain ? std::array<std::string, 3>{".VAX", ".VAY", ".VAZ"} : std::array<std::string, 3>{".S_X", ".S_Y", ".S_Z"};
            for (int k = 0; k < 3; ++k) *comp[k] = rd.levelFile(normal[static_cast<size_t>(k)]);
        }
        for (int32_t i = 1; i <= nk; ++i) {
            const float A = rv.Component1[i], B = rv.Component2[i], C = ncomp == 3 ? rv.Component3[i] : 0.0f;
            // For the two deviatoric derivations A, B and C are now the three normals; their cases
            // use s1 and s2 and ignore p.
            const Principal p = principalValues(A, B, C, strain);
            float v = 0;
            switch (e->derivation) {
                case Derivation::PrincipalMax: v = p.v1; break;
                case Derivation::PrincipalMin: v = p.v2; break;
                // Stores both values itself and continues, which skips the single assignment at
                // the end of the loop.
                case Derivation::PrincipalBoth:
                    rv.Values[static_cast<size_t>(i)] = p.v1;
                    rv.Values[static_cast<size_t>(nk + i)] = p.v2;
                    continue;
                // Half the difference: 30 and 10 give 10. For strains the full difference is
                // taken, 20, because the result is an engineering shear strain.
                case Derivation::MaxShear: v = (p.v1 - p.v2) / 2.0f; break;
                case Derivation::Mean: v = (A + B + C) / 3.0f; break;
                case Derivation::Volumetric: v = A + B + C; break;
                case Derivation::MaxShearStrain: v = p.v1 - p.v2; break;
                case Derivation::Resultant: v = static_cast<float>(std::hypot(A, B)); break;
                case Derivation::Deviatoric: {
                    // The sum of the normals does not change with rotation, so taking off the two
                    // plane values leaves the normal across the plane. Sum 45 with s1 = 30 and s2
                    // = 10 gives s3 = 5, then d = 400 + 25 + 625 = 1050 and q = sqrt(525) = 22.9.
                    const float s3 = A + B + C - s1[i] - s2[i];
                    const double d = std::pow(s1[i] - s2[i], 2) + std::pow(s2[i] - s3, 2) + std::pow(s3 - s1[i], 2);
                    v = static_cast<float>(std::sqrt(static_cast<float>(d) / 2.0));
                    break;
                }
                case Derivation::DeviatoricStrain: {
                    // Third strain found as for the stresses, but the factor differs: d = 1050
                    // gives sqrt(2100) / 3 = 15.3.
                    const float e3 = A + B + C - s1[i] - s2[i];
                    const double d = std::pow(s1[i] - s2[i], 2) + std::pow(s2[i] - e3, 2) + std::pow(e3 - s1[i], 2);
                    v = static_cast<float>(std::sqrt(2.0 * static_cast<float>(d)) / 3);
                    break;
                }
                case Derivation::None: break;
            }
            rv.Values[static_cast<size_t>(i)] = v;
        }
        // Two-valued and resultant results keep their components beside Values; for the others
        // they were only intermediate values.
        const bool keep = both || e->derivation == Derivation::Resultant;
        if (!keep) rv.Component1.clear(), rv.Component2.clear(), rv.Component3.clear();
    } catch (const Missing& m) {
        // No result from a partial set of files: nothing of an earlier result
        // or of another component stands in for the missing one.
        rv.Values.assign(static_cast<size_t>(nk) + 1, 0.0f);
        // Components read before the failure are dropped too, so no half-filled set remains.
        rv.Component1.clear(), rv.Component2.clear(), rv.Component3.clear();
        out.ok = false;
        out.missingFile = m.path;
        out.message = "ملف '" + m.path + "' غير موجود!";
    }
    return out;
}

// Works from the title, the graphic type and the method alone; no result values need to have been
// read.
void SetResultSymbolAndUnit(ResultContext& c) {
    GraphicState& g = c.graphic;
    // Returns before any unit is set: text, factor and number format keep what they held.
    if (g.GraphicType == 19) {
        g.ResultSymbol = "B";
        return;
    }
    const CatalogueEntry* e = findResult(g.ResultTitle);
    const UnitSettings& u = unitSettings();
    // Two titles outside the catalogue are lengths and get a length unit. Any other unknown title
    // gets an empty unit and factor 1, while its number format is left as it was.
    if (!e) {
        g.ResultSymbol.clear();
        if (g.ResultTitle == "محاور س/ص" || g.ResultTitle == "تخانة البلاطة") {
            g.UnitText = u.Unit_Length1Symb, g.NumberFormat = numberFormat(9), g.UnitFactor = u.Unit_Length1Factor;
        } else {
            g.UnitText.clear(), g.UnitFactor = 1;
        }
        return;
    }
    g.ResultSymbol = e->symbol;
    // The catalogue gives "s" for every title that reads this file; the letter shown depends on
    // the method, or on a deformation graphic, so it is replaced here.
    if (e->ext == ".PH1" && e->source == ResultSource::SingleFile) {
        const int m = c.method.MethodNo;
        const bool w = m == kMethodConventional || m == kMethodSlabFloor || m == kMethodGridbeams ||
                       m == kMethodPlaneFrame || m == kMethodWallPlate || g.GraphicType == Deformation;
        g.ResultSymbol = w ? "w" : "s";
    }
    // k selects the unit symbol and its factor together, so the two cannot drift apart; fmt is the
    // 1-based number for numberFormat.
    auto kind = [&](int k, int fmt) {
        g.UnitText = BasUnits::GetResultUnitSymbol(k), g.UnitFactor = BasUnits::GetResultUnitFactor(k), g.NumberFormat = numberFormat(fmt);
    };
    // Displacement values were multiplied by 100 on reading, so the factor chosen for them applies
    // to the scaled numbers. Strains have no unit and keep factor 1.
    switch (e->unit) {
        case U::Displacement:
            g.UnitText = u.Unit_Length2Symb, g.UnitFactor = u.Unit_Length2Factor, g.NumberFormat = numberFormat(2);
            break;
        case U::Stress: kind(BasUnits::kResultForcePerArea, 3); break;
        case U::Moment: kind(BasUnits::kResultMomentPerLength, 4); break;
        case U::GirderMoment: kind(BasUnits::kResultMoment, 4); break;
        case U::Shear: kind(BasUnits::kResultForcePerLength, 5); break;
        case U::GirderForce:
            g.UnitText = u.Unit_Force1Symb, g.UnitFactor = u.Unit_Force1Factor, g.NumberFormat = numberFormat(5);
            break;
        case U::ReactionForce:
            g.UnitText = u.Unit_Force1Symb, g.UnitFactor = u.Unit_Force1Factor, g.NumberFormat = numberFormat(6);
            break;
        case U::ReactionMoment: kind(BasUnits::kResultMoment, 6); break;
        case U::Reinforcement: kind(BasUnits::kResultReinforcement, 8); break;
        case U::Subgrade: kind(BasUnits::kResultForcePerVolume, 7); break;
        case U::Strain: g.UnitText = "[-]", g.UnitFactor = 1, g.NumberFormat = numberFormat(10); break;
    }
}

}  // namespace gres
