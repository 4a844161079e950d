/*
 * Holds the values and rules behind five dialogs: neighbouring foundations, reinforcement, design
 * code parameters, temperature and project description. A dialog's constructor loads its data and
 * fills the boxes, which show values in the display unit while the members keep the stored unit.
 * On saving, the input is checked first and the file is written last. The four dialogs with a
 * project file also ask keepUnreadFile and take a journal step before the write; the design code
 * parameters go to a settings file without either. File access runs through guarded(), so a failed
 * read or write ends in a report and a false result. The geometry helpers serve one purpose: to
 * tell the user when a neighbour's net lies on the slab.
 */
#include "data_editor/dialogs/core/design_dialogs.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>

#include "data_editor/core/global_data.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/slab_properties_file.h"
#include "platform/core/interaction.h"
#include "platform/core/long_date.h"
#include "platform/core/paths.h"
#include "platform/core/vb_error.h"

namespace dedialogs {

namespace {
const int kInfo = plat::vbInformation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading;
// The second button, No, is the default, so pressing Enter at once does not delete anything.
const int kQuestion =
    plat::vbYesNo | plat::vbQuestion | plat::vbDefaultButton2 | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading;

// Runs `body` and turns any exception from it into a report and false. What `body` did before the
// exception is not undone, so the readers here fill a local variable and copy it to the members
// only after true.
template <class F>
bool guarded(F&& body) {
    try {
        body();
        return true;
    } catch (...) {
        // Called inside the handler, while the exception is still the current one.
        reportFileError();
        return false;
    }
}

// Compares folders after resolving links and relative parts; an empty name stands for the current
// folder. Appending "" gives both paths a trailing separator, so "data" and "data/" count as the
// same folder.
bool sameFolder(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path pa = fs::weakly_canonical(fs::path(a.empty() ? "." : a), ec);
    const fs::path pb = fs::weakly_canonical(fs::path(b.empty() ? "." : b), ec);
    return pa == pb || pa / "" == pb / "";
}

// Rounds the way the "0.0" format does and returns a float, so that the result can be compared
// with == to the values of the grade tables.
float round1(double x) { return static_cast<float>(roundToFormat(static_cast<float>(x), "0.0")); }
float round0(double x) { return static_cast<float>(roundToFormat(static_cast<float>(x), "0")); }
}  // namespace

namespace {
using Corners = std::vector<std::pair<double, double>>;

// Signed area by the shoelace formula, positive for counter-clockwise corners. The square (0,0),
// (1,0), (1,1), (0,1) adds up to 2 and gives 1; in reverse order it gives -1. An empty polygon
// gives 0, as the loop does not run.
double area(const Corners& c) {
    double a = 0;
    for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) a += c[j].first * c[i].second - c[i].first * c[j].second;
    return a / 2;
}

// An element of a net in the global system, with its box; its corners counter-clockwise.
struct PlacedElement {
    Corners corners;
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};

// The elements of a stored net (".PL6") placed by its slab origin and angle
// (".P21"): x = xl cos b - yl sin b + Xo, y = yl cos b + xl sin b + yo.
// Empty when either file cannot be read.
std::vector<PlacedElement> placedNet(const std::string& base) {
    std::vector<PlacedElement> out;
    try {
        if (!plat::fileExists(base + ".PL6") || !plat::fileExists(base + ".P21")) return out;
        const kalfiles::FeNetData net = kalfiles::readFeNet(base + ".PL6");
        float xo = 0, yo = 0, beta = 0;
        kalfiles::readSlabOrigin(base + ".P21", xo, yo, beta);
        // The file holds the angle in degrees; acos(-1) is pi.
        const double b = beta * std::acos(-1.0) / 180;
        for (const FElementType& e : net.elements) {
            PlacedElement p;
            // Type serves as the number of corners. Node is read from index 1 on, and the second
            // condition keeps k inside the array whatever Type the file holds.
            for (int k = 1; k <= static_cast<int>(e.Type) && k < static_cast<int>(std::size(e.Node)); ++k) {
                const int n = e.Node[k];
                // Node numbers start at 1 while the vector starts at 0. A number outside the net
                // drops that corner only; the element is kept as long as three corners remain.
                if (n < 1 || n > static_cast<int>(net.nodes.size())) continue;
                const double xl = net.nodes[n - 1].X, yl = net.nodes[n - 1].Y;
                // Rotation first, then the shift. With beta = 90, Xo = 10 and yo = 5, the node (2,
                // 0) lands on (10, 7).
                p.corners.push_back({xl * std::cos(b) - yl * std::sin(b) + xo, yl * std::cos(b) + xl * std::sin(b) + yo});
            }
            if (p.corners.size() < 3) continue;
            // clipped() keeps what lies to the left of each side and overlap() compares positive
            // areas, so both need counter-clockwise corners. A clockwise element is turned round
            // here.
            if (area(p.corners) < 0) std::reverse(p.corners.begin(), p.corners.end());
            p.xmin = p.xmax = p.corners[0].first;
            p.ymin = p.ymax = p.corners[0].second;
            for (const auto& [x, y] : p.corners) {
                p.xmin = std::min(p.xmin, x), p.xmax = std::max(p.xmax, x);
                p.ymin = std::min(p.ymin, y), p.ymax = std::max(p.ymax, y);
            }
            out.push_back(std::move(p));
        }
    } catch (...) {
        // A net is used whole or not at all: elements placed before the exception are dropped, and
        // the caller sees an empty net.
        out.clear();  // a neighbour's files are checked where they are used
    }
    return out;
}

// The part of `subject` inside the convex polygon `clip` (counter-clockwise),
// by cutting it with each side in turn.
Corners clipped(Corners subject, const Corners& clip) {
    // Each pass cuts with the line through the side from clip[j] to clip[i]; j starts at the last
    // corner so that the closing side is included. The loop ends early once nothing is left of the
    // subject.
    for (size_t i = 0, j = clip.size() - 1; i < clip.size() && !subject.empty(); j = i++) {
        const auto [ax, ay] = clip[j];
        const auto [bx, by] = clip[i];
        // Cross product: positive to the left of the side, which is the inside of a
        // counter-clockwise polygon, and 0 on the line itself.
        const auto side = [&](const std::pair<double, double>& p) {
            return (bx - ax) * (p.second - ay) - (by - ay) * (p.first - ax);
        };
        Corners out;
        for (size_t k = 0, l = subject.size() - 1; k < subject.size(); l = k++) {
            const auto& p = subject[l];
            const auto& q = subject[k];
            const double sp = side(p), sq = side(q);
            // The edge p-q crosses the line, so the crossing point is added before q to keep the
            // corners in order. One value is >= 0 and the other negative, hence sp - sq cannot be
            // 0. With sp = 3 and sq = -1, t is 0.75, three quarters of the way from p to q.
            if ((sp >= 0) != (sq >= 0)) {
                const double t = sp / (sp - sq);
                out.push_back({p.first + t * (q.first - p.first), p.second + t * (q.second - p.second)});
            }
            if (sq >= 0) out.push_back(q);
        }
        subject = std::move(out);
    }
    return subject;
}

// Whether two elements share more than a side or a corner: the area they
// have in common is more than a millionth of the smaller one.
bool overlap(const PlacedElement& e, const PlacedElement& f) {
    // Quick rejection by the boxes before the costly clipping. The <= lets elements that merely
    // touch along a side count as separate.
    if (e.xmax <= f.xmin || f.xmax <= e.xmin || e.ymax <= f.ymin || f.ymax <= e.ymin) return false;
    const Corners common = clipped(e.corners, f.corners);
    // Rounding in the rotated coordinates can leave a thin sliver along a common side, so the
    // limit is relative to the element size and not 0. For elements of area 4 and 1 the common
    // area must exceed 0.000001.
    return common.size() >= 3 && area(common) > 1e-6 * std::min(area(e.corners), area(f.corners));
}

// Tests each element of one net against each of the other and stops at the first overlap. Nets
// that lie apart cost the full product of the two element counts, mostly in the box test.
bool netsOverlap(const std::vector<PlacedElement>& a, const std::vector<PlacedElement>& b) {
    for (const PlacedElement& e : a)
        for (const PlacedElement& f : b)
            if (overlap(e, f)) return true;
    return false;
}
}  // namespace

// Returns the neighbours whose nets lie on the project's net, in the order given. Names are
// appended to dataDir as they are, so it must end with a separator. A net that cannot be read is
// passed over, so an empty result does not prove that nothing overlaps.
std::vector<std::string> overlappingNeighbours(const std::string& dataDir, const std::string& project,
                                               const std::vector<std::string>& neighbours) {
    std::vector<std::string> out;
    const std::vector<PlacedElement> slab = placedNet(dataDir + project);
    if (slab.empty()) return out;
    for (const std::string& name : neighbours) {
        if (!isPlainProjectName(name)) continue;
        const std::vector<PlacedElement> other = placedNet(dataDir + name);
        if (!other.empty() && netsOverlap(slab, other))
            out.push_back(name);
    }
    return out;
}

// A project name is joined to the data folder as plain text, so a separator or a colon in it would
// lead to another folder. Dots inside a name are fine: "a..b" passes, ".." does not.
bool isPlainProjectName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos;
}

// ---------------------------------------------------------------------------

NeighbourDialog::NeighbourDialog() {
    // The argument is true when the menu item is not ticked, so that no file is expected, or when
    // the file was read. The other dialogs follow the same pattern.
    noteUnread(!menuChecked(kNeighbourMenu) || read());
    // Taken after the reading, as write() compares with it to tell whether the user changed the
    // list.
    shown_ = names;
}

bool NeighbourDialog::read() {
    const std::string path = user.path(".PP1");
    if (!fileThere(path)) return false;
    kalfiles::NeighbourList list;
    if (!guarded([&] { list = kalfiles::readNeighbourList(path); })) return false;
    names = list.Names;
    // Rows count from 1. The last name becomes the current row, and an empty list gives 0.
    currentRow = static_cast<int>(names.size());
    return true;
}

// Accepts only a project of the current data folder, because the list stores bare names without a
// path.
bool NeighbourDialog::insert(const std::string& po1Path) {
    const FileTarget t = targetOfPath(po1Path);
    if (!sameFolder(t.dir, GLOBAL::DataDir) || !isPlainProjectName(t.name)) {
        plat::msgBox("المشروع '" + po1Path + "' ليس في مجلد المعطيات '" + GLOBAL::DataDir + "'.", kInfo,
                     ClsKalder::ResolveString("الأساسات المجاو|1رة"));
        return false;
    }
    // The new name goes in front of the current row and becomes the current row itself. With A, B,
    // C and row 3 the list becomes A, B, new, C and the row stays 3. Row 0, the empty list,
    // inserts at the start and gives row 1. The min() calls keep a row beyond the end inside the
    // list.
    const size_t at = currentRow < 1 ? 0 : static_cast<size_t>(currentRow - 1);
    names.insert(names.begin() + static_cast<std::ptrdiff_t>(std::min(at, names.size())), t.name);
    currentRow = static_cast<int>(std::min(at, names.size() - 1)) + 1;
    return true;
}

bool NeighbourDialog::deleteRow() {
    if (names.empty() || currentRow < 1) return false;
    if (plat::msgBox("هل تريد بالتأكيد حذف الأساس المجاور رقم " + std::to_string(currentRow) + "؟", kQuestion,
                     "حذف أساس مجاور") != plat::vbYes)
        return false;
    // currentRow must not exceed the number of names here; insert() and read() keep it so.
    names.erase(names.begin() + (currentRow - 1));
    // The row moves up to the name before the deleted one. After deleting row 1 it stays 1, now
    // the former second name, unless the list has become empty.
    if (currentRow > 1) --currentRow;
    if (names.empty()) currentRow = 0;
    return true;
}

void NeighbourDialog::newList() {
    names.clear();
    currentRow = 0;
}

bool NeighbourDialog::write() {
    const std::string title = ClsKalder::ResolveString("الأساسات المجاو|1رة");
    if (names.empty()) {
        ClsKalder::HelpText = "أسماء ملفات الأساسات المجاورة مطلوبة";
        plat::msgBox("'" + user.path(".PP1") + "'\r\r" + ClsKalder::HelpText, kInfo, title);
        return false;
    }
    // The whole list is checked before anything is written. The first bad name becomes the current
    // row, so the user is taken to it.
    for (size_t k = 0; k < names.size(); ++k)
        if (!isPlainProjectName(names[k])) {
            currentRow = static_cast<int>(k) + 1;
            plat::msgBox("اسم الأساس المجاور '" + names[k] + "' يجب أن يكون اسم مشروع في مجلد المعطيات.", kInfo, title);
            return false;
        }
    // When keepUnreadFile returns true, nothing is written, and the dialog reports success only if
    // the user had changed nothing.
    if (keepUnreadFile(names == shown_)) return names == shown_;
    // The journal step must come before the write, since afterwards the file already holds the new
    // contents. If it fails, the file is not touched.
    if (!journal({"PP1"})) return false;
    if (!guarded([&] { kalfiles::writeNeighbourList(user.path(".PP1"), kalfiles::NeighbourList{names}); }))
        return false;
    // stored as given; a neighbour lying on the slab is told (its origin or the slab's may be wrong)
    const std::vector<std::string> over = overlappingNeighbours(GLOBAL::DataDir, GLOBAL::Proda, names);
    if (!over.empty()) {
        std::string list;
        for (const std::string& n : over) list += (list.empty() ? "'" : "، '") + n + "'";
        plat::msgBox("'" + user.path(".PP1") + "'\r\r" + "الأساس المجاور " + list +
                         " يتداخل مع البلاطة '" + GLOBAL::Proda +
                         "'. راجع إحداثي نقطة الأصل للبلاطة وللأساس المجاور.",
                     plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, title);
    }
    // The overlap message is only a hint: the file is already stored, so the result is true with
    // or without it.
    return true;
}

// ---------------------------------------------------------------------------

ReinforcementDialog::ReinforcementDialog() {
    // Starting covers for a project without a readable ".P23". They have to be set before read(),
    // which replaces them with the stored ones.
    if (GLOBAL::MethodNo == 15) {
        D1x = D2x = 1.5f;
        D1y = D2y = 2.0f;
    }
    if (menuChecked(kRftMenu) && read()) return;
    noteUnread(!menuChecked(kRftMenu));
    showValues();
}

bool ReinforcementDialog::read() {
    const std::string path = user.path(".P23");
    if (!fileThere(path)) return false;
    kalfiles::ReinforcementData d;
    if (!guarded([&] { d = kalfiles::readReinforcementData(path); })) return false;
    Fck = d.Fck;
    Fyk = d.Fyk;
    D1x = d.D1x;
    D2x = d.D2x;
    D1y = d.D1y;
    D2y = d.D2y;
    DesignCode = d.DesignCode;
    showValues();
    return true;
}

void ReinforcementDialog::showValues() {
    // selectGradesFromValues() below sets PreviousCode to DesignCode, so the later chooseCode()
    // finds both equal and converts nothing. Without that, values just loaded could be converted
    // as if the user had changed the code.
    PreviousCode.clear();
    const double lf = length2Factor();
    for (auto [box, cover] : {std::pair{&Txtd1x, D1x}, {&Txtd2x, D2x}, {&Txtd1y, D1y}, {&Txtd2y, D2y}})
        box->show(cover, lf, formatValue(cover * lf, "0.0"));
    selectGradesFromValues();
    // A code text that is not among the five leaves -1; chooseCode() is then skipped and
    // DesignCode keeps its text.
    codeIndex = -1;
    for (int k = 0; k < 5; ++k)
        if (DesignCode == kalfiles::kDesignCodes[k]) codeIndex = k;
    if (codeIndex >= 0) chooseCode(codeIndex);
}

// `index` is the position in the grade table counted from 1, and 0 means a free value. An index
// outside the table is stored as the choice but leaves Fck as it is.
void ReinforcementDialog::chooseConcrete(int index) {
    concreteChoice = index;
    const auto grades = kalfiles::concreteGrades(DesignCode);
    if (index >= 1 && index <= static_cast<int>(grades.size())) Fck = grades[static_cast<size_t>(index - 1)].value;
    txtFck.show(Fck, unitFactor(8), formatValue(Fck * unitFactor(8), "0.0"));
}

void ReinforcementDialog::chooseSteel(int index) {
    steelChoice = index;
    const auto grades = kalfiles::steelGrades(DesignCode);
    if (index >= 1 && index <= static_cast<int>(grades.size())) Fyk = grades[static_cast<size_t>(index - 1)].value;
    txtFyk.show(Fyk, unitFactor(8), formatValue(Fyk * unitFactor(8), "0"));
}

// Finds the grades that match the held strengths and shows both. The comparison uses rounded
// values, so a strength that differs only by rounding still finds its grade and then takes the
// exact table value. Without a match the choice is 0 and the held value stays unrounded. For an
// unknown code the choices are left alone.
void ReinforcementDialog::selectGradesFromValues() {
    const float r = round1(Fck), s = round0(Fyk);
    if (kalfiles::isDesignCode(DesignCode)) {
        const auto c = kalfiles::concreteGrades(DesignCode), st = kalfiles::steelGrades(DesignCode);
        int ci = 0, si = 0;
        for (size_t k = 0; k < c.size(); ++k)
            if (c[k].value == r) ci = static_cast<int>(k) + 1;
        for (size_t k = 0; k < st.size(); ++k)
            if (st[k].value == s) si = static_cast<int>(k) + 1;
        concreteChoice = ci;
        steelChoice = si;
        if (ci > 0) Fck = c[static_cast<size_t>(ci - 1)].value;
        if (si > 0) Fyk = st[static_cast<size_t>(si - 1)].value;
    }
    // shown as the grades read them, handed back as held
    txtFyk.show(Fyk, unitFactor(8), formatValue(s * unitFactor(8), "0"));
    txtFck.show(Fck, unitFactor(8), formatValue(r * unitFactor(8), "0.0"));
    // Marks the shown strengths as belonging to this code; the next convert() starts from here.
    PreviousCode = DesignCode;
}

void ReinforcementDialog::chooseCode(int index) {
    // a strength typed in its box is the one the new code converts; refused, the code stays
    if (txtFck.edited() && !takeFreeConcrete()) return;
    if (txtFyk.edited() && !takeFreeSteel()) return;
    if (index >= 0 && index < 5) DesignCode = kalfiles::kDesignCodes[index];
    codeIndex = index;
    // convert() reads the choices as positions in the table of the old code, so it must run before
    // selectGradesFromValues(), which sets them for the new one.
    convert(PreviousCode, DesignCode);
    selectGradesFromValues();
}

// Converts Fck and Fyk from code P to code N. A chosen grade goes to its counterpart by position
// in a list, a free value by a factor. Pairs without a branch, such as ACI to EC 2, keep both
// strengths, and the caller then looks them up in the new table.
void ReinforcementDialog::convert(const std::string& P, const std::string& N) {
    if (P.empty() || P == N) return;
    const int c = concreteChoice, s = steelChoice;
    // Choice 1 takes the first value of the list; choice 0, a free value, and a choice beyond the
    // list take `otherwise`. The lists must therefore follow the order of the old code's grade
    // table.
    auto pick = [](int choice, std::initializer_list<double> values, double otherwise) {
        if (choice >= 1 && choice <= static_cast<int>(values.size())) return *(values.begin() + (choice - 1));
        return otherwise;
    };
    // These three codes are treated alike in conversions to and from DIN 1045.
    const bool toGroup = N == "ACI" || N == "EC 2" || N == "ECP (Limit)";
    const bool fromGroup = P == "ACI" || P == "EC 2" || P == "ECP (Limit)";
    // Looks at the strength itself, not at the chosen position. The four listed grades have fixed
    // partners that the factor would miss: 200 becomes 360, while 200 * 1.75 is 350. Another value
    // such as 180 becomes 315.
    auto fykWorkingToLimit = [&](double f) -> float {
        if (f == 140) return 240;
        if (f == 160) return 280;
        if (f == 200) return 360;
        if (f == 220) return 400;
        return round0(f * 1.75);
    };
    auto fykLimitToWorking = [&](double f) -> float {
        if (f == 240) return 140;
        if (f == 280) return 160;
        if (f == 360) return 200;
        if (f == 400) return 220;
        return round0(f / 1.75);
    };
    if (P == "DIN 1045" && toGroup) {
        // The listed values are what the formula gives for the grades: a free 17.5 yields 17.5 *
        // 0.97 / 0.7 = 24.25, the fourth entry, and both end as 24.25 * 0.8 = 19.4.
        const double x = pick(c, {4.85, 9.7, 14.55, 24.25, 33.95, 43.65, 53.35}, Fck * 0.97 / 0.7);
        Fck = round1(static_cast<float>(x) * 0.8);
        Fyk = static_cast<float>(pick(s, {220, 420, 500}, round0(Fyk)));
    } else if (fromGroup && N == "DIN 1045") {
        const double x = pick(c, {15, 20, 25, 30, 37, 45, 50, 55, 60}, Fck * 1.25);
        // The fourth grade gives 30 / 0.97 * 0.7 = 21.65, rounded to 21.6. A free value is first
        // raised by 1.25, the inverse of the 0.8 in the branch above.
        Fck = round1(static_cast<float>(x / 0.97) * 0.7);
        Fyk = static_cast<float>(pick(s, {220, 420, 500, 550, 600}, round0(Fyk)));
    } else if (P == "ACI" && N == "ECP (Working)") {
        // Here the list holds the strengths before the division: the fourth concrete grade gives
        // 25 / 2.1 = 11.9 and the fourth steel grade 420 / 1.75 = 240.
        Fck = round1(pick(c, {7, 14, 21, 25, 28, 35, 42}, Fck) / 2.1);
        Fyk = round0(pick(s, {240, 280, 350, 420}, Fyk) / 1.75);
    } else if (P == "ECP (Limit)" && N == "ECP (Working)") {
        Fck = static_cast<float>(pick(c, {6.5, 7, 8, 9, 9.5, 10, 10.5}, round1(Fck / 2.1)));
        Fyk = static_cast<float>(pick(s, {140, 160, 200, 220}, round0(Fyk / 1.75)));
    } else if (P == "ECP (Working)" && (N == "ECP (Limit)" || N == "ACI")) {
        // The lists hold finished results, so a grade and the same number typed freely can differ:
        // the third steel grade gives 360, a free 200 gives 350.
        Fck = static_cast<float>(pick(c, {12, 14, 16, 18, 20, 22, 25}, round1(Fck * 2.1)));
        Fyk = static_cast<float>(pick(s, {240, 280, 360, 400}, round0(Fyk * 1.75)));
    } else if (P == "ECP (Working)" && N == "DIN 1045") {
        // Concrete is converted by the factor alone, even for a chosen grade: 10 becomes 18.9.
        Fck = round1(Fck * 1.89);
        Fyk = fykWorkingToLimit(Fyk);
    } else if (P == "DIN 1045" && N == "ECP (Working)") {
        Fck = round1(Fck / 1.89);
        Fyk = fykLimitToWorking(Fyk);
    } else if (P == "ECP (Working)" && N == "EC 2") {
        Fck = round1(Fck * 2.1);
        Fyk = fykWorkingToLimit(Fyk);
    } else if (P == "EC 2" && N == "ECP (Working)") {
        Fck = round1(Fck / 2.1);
        Fyk = fykLimitToWorking(Fyk);
    }
}

std::vector<std::string> ReinforcementDialog::concreteCaptions() const {
    std::vector<std::string> out;
    for (const auto& g : kalfiles::concreteGrades(DesignCode)) out.push_back(g.caption);
    return out;
}
std::vector<std::string> ReinforcementDialog::steelCaptions() const {
    std::vector<std::string> out;
    for (const auto& g : kalfiles::steelGrades(DesignCode)) out.push_back(g.caption);
    return out;
}
std::string ReinforcementDialog::steelSymbol() const {
    if (DesignCode == "DIN 1045") return "كR";
    if (DesignCode == "ACI" || DesignCode == "ECP (Limit)") return "fy";
    if (DesignCode == "ECP (Working)") return "fs";
    // Reached for EC 2 and for a code text that is not one of the five.
    return "fyk";
}
std::string ReinforcementDialog::concreteSymbol() const {
    if (DesignCode == "DIN 1045") return "كS";
    if (DesignCode == "ACI" || DesignCode == "ECP (Limit)") return "f'c";
    if (DesignCode == "ECP (Working)") return "fc";
    return "fck";
}
std::string ReinforcementDialog::steelDescription() const {
    return DesignCode == "ECP (Working)" ? "مقاومة الشد" : "اجهاد خضوع الشد المميز";
}
std::string ReinforcementDialog::concreteDescription() const {
    return DesignCode == "DIN 1045" || DesignCode == "ECP (Working)" ? "مقاومة الضغط" : "اجهاد الضغط المميز للاسطوانة";
}

// Takes the typed strength over as a free value. Choice 0 makes convert() use its factors and
// write() read the box. The failed box goes to a local string, so failedBox keeps its value; on
// refusal Fck and the choice stay as they are.
bool ReinforcementDialog::takeFreeConcrete() {
    std::string failed;
    if (!accept(txtFck, 1e38, 0, "رتبة الخرسانة", failed)) return false;
    Fck = static_cast<float>(txtFck.valueIn(unitFactor(8)));
    concreteChoice = 0;
    return true;
}
bool ReinforcementDialog::takeFreeSteel() {
    std::string failed;
    if (!accept(txtFyk, 1e38, 0, "رتبة حديد التسليح", failed)) return false;
    Fyk = static_cast<float>(txtFyk.valueIn(unitFactor(8)));
    steelChoice = 0;
    return true;
}

// The step buttons change the box text only; Fck follows when takeFreeConcrete() or write() reads
// the box. Setting the choice to 0 matters, because write() would otherwise store the grade chosen
// before.
void ReinforcementDialog::fckUp() {
    txtFck.setText(plainText(boxValue(txtFck) + 10.0f));
    concreteChoice = 0;
}
bool ReinforcementDialog::fckDown() {
    const float v = boxValue(txtFck);
    // Stops where a step would go below 0: 15 goes to 5, and the next press returns false and
    // leaves the box alone.
    if (v < 10) return false;
    txtFck.setText(plainText(v - 10.0f));
    concreteChoice = 0;
    return true;
}
void ReinforcementDialog::fykUp() {
    // The step is 10 in the stored unit, cut to a whole number of the displayed one. A factor of
    // 1.45 would give a step of 14.
    txtFyk.setText(plainText(boxValue(txtFyk) + static_cast<float>(std::floor(10 * unitFactor(8)))));
    steelChoice = 0;
}
bool ReinforcementDialog::fykDown() {
    const float v = boxValue(txtFyk);
    if (v < 10 * unitFactor(8)) return false;
    txtFyk.setText(plainText(v - static_cast<float>(std::floor(10 * unitFactor(8)))));
    steelChoice = 0;
    return true;
}
void ReinforcementDialog::coverUp(Box& box) { box.setText(plainText(boxValue(box) + 1.0f)); }
bool ReinforcementDialog::coverDown(Box& box) {
    const float v = boxValue(box);
    // Written as a negation so that a box value that is not a number also stops here.
    if (!(v > 0)) return false;
    box.setText(plainText(v - 1.0f));
    return true;
}

double ReinforcementDialog::coverMax() const {
    // 50 cm in the display unit; cut to whole units only where that keeps it above 0.
    const double max = 50 * length2Factor();
    // With a factor of 0.01 the limit is 0.5; cutting it to 0 would leave no room for a cover.
    // With a factor of 0.3937 the limit of 19.685 is cut to 19.
    return max >= 1 ? std::floor(max) : max;
}

bool ReinforcementDialog::write() {
    const double cmax = coverMax();
    const std::string top = "غطاء الخرسانة العلوي في اتجاة-|1", bottom = "غطاء الخرسانة السفلي في اتجاة-|1";
    // The chain stops at the first box that is refused, and nothing has been changed by then.
    if (!accept(Txtd1x, cmax, 0, ClsKalder::ResolveString(top, {"|1", "س"}), failedBox) ||
        !accept(Txtd2x, cmax, 0, ClsKalder::ResolveString(bottom, {"|1", "س"}), failedBox) ||
        !accept(Txtd1y, cmax, 0, ClsKalder::ResolveString(top, {"|1", "ص"}), failedBox) ||
        !accept(Txtd2y, cmax, 0, ClsKalder::ResolveString(bottom, {"|1", "ص"}), failedBox) ||
        !accept(txtFyk, 1e38, 0, "رتبة حديد التسليح", failedBox) || !accept(txtFck, 1e38, 0, "رتبة الخرسانة", failedBox))
        return false;
    kalfiles::ReinforcementData d;
    // A chosen grade is taken from the member, because the box shows only its rounded text. Only a
    // free value is read back from the box.
    d.Fyk = steelChoice == 0 ? static_cast<float>(txtFyk.valueIn(unitFactor(8))) : Fyk;
    d.Fck = concreteChoice == 0 ? static_cast<float>(txtFck.valueIn(unitFactor(8))) : Fck;
    const double lf = length2Factor();
    d.D1x = static_cast<float>(Txtd1x.valueIn(lf));
    d.D2x = static_cast<float>(Txtd2x.valueIn(lf));
    d.D1y = static_cast<float>(Txtd1y.valueIn(lf));
    d.D2y = static_cast<float>(Txtd2y.valueIn(lf));
    d.DesignCode = codeIndex >= 0 && codeIndex < 5 ? kalfiles::kDesignCodes[codeIndex] : DesignCode;
    const bool unchanged = d == kalfiles::ReinforcementData{Fck, Fyk, D1x, D2x, D1y, D2y, DesignCode};
    if (keepUnreadFile(unchanged)) return unchanged;
    if (!journal({"P23"})) return false;
    if (!guarded([&] { kalfiles::writeReinforcementData(user.path(".P23"), d); })) return false;
    // The members follow only once the file is written, so a failed write does not alter them.
    Fck = d.Fck;
    Fyk = d.Fyk;
    D1x = d.D1x;
    D2x = d.D2x;
    D1y = d.D1y;
    D2y = d.D2y;
    DesignCode = d.DesignCode;
    return true;
}

// ---------------------------------------------------------------------------

// Read from the user's settings folder or the shipped defaults, written to the user's folder.
std::string DesignParametersDialog::path() { return plat::settingsFileForWrite("RFT"); }

DesignParametersDialog::DesignParametersDialog() {
    using P = kalfiles::DesignCodeParameters;
    const std::string safety = "معامل الأمان الجزئي للقوى الداخلية", steel = "معامل الأمان الجزئي لمقاومة صلب التسليح",
                      concrete = "معامل الأمان الجزئي لمقاومة الخرسانة", alfa = "معامل خفض الحمل الاعتباري",
                      block = "معامل ايجاد عمق مكعب الضغط", user = "نسبة عمق محور التعادل طبقا لتعريف المستخدم";
    // Each line ties a box to its parameter by a member pointer, with its tab, its limits and the
    // title for messages. show() and save() both walk this table, so a parameter added here is
    // shown, checked and stored without further code. `area` marks reinforcement areas, which are
    // converted to the display unit.
    auto add = [&](const char* name, float P::*m, int tab, double min, double max, const std::string& title,
                   bool area = false) { fields.push_back(Field{Box("", name), m, tab, min, max, title, area}); };
    add("txtGammaEC2", &P::GammaEC2, 0, 0.1, 1e38, safety);
    add("txtGamma_sEC2", &P::Gamma_sEC2, 0, 0.1, 1e38, steel);
    add("txtGamma_cEC2", &P::Gamma_cEC2, 0, 0.1, 1e38, concrete);
    add("txtAlfaEC2", &P::AlfaEC2, 0, 0.1, 1, alfa);
    add("txtAlfaREC2", &P::AlfaREC2, 0, 0.1, 1, block);
    add("txtXi", &P::Xi, 0, 0.1, 1, user);
    add("txtGamma_DIN1045", &P::Gamma_DIN1045, 1, 0.1, 1e38, "معامل الأمان");
    add("txtAlfa_DIN1045", &P::Alfa_DIN1045, 1, 0.1, 1, alfa);
    add("txtChi", &P::Chi, 1, 0.1, 1, user);
    add("txtGammaACI", &P::GammaACI, 2, 0.1, 1e38, safety);
    add("txtPhi", &P::Phi, 2, 0.1, 1e38, "معامل خفض المقاومة");
    add("txtRmaxACI", &P::RmaxACI, 2, 0.1, 1, user);
    add("txtAlfaACI", &P::AlfaACI, 2, 0.1, 1, alfa);
    add("txtBeta1ACI", &P::Beta1ACI, 2, 0.1, 1, "معامل ايجاد عمق مكعب الضغط طبقا لتعريف المستخدم");
    add("txtGammaECP", &P::GammaECP, 3, 0.1, 1e38, safety);
    add("txtGamma_sECP", &P::Gamma_sECP, 3, 0.1, 1e38, steel);
    add("txtGamma_cECP", &P::Gamma_cECP, 3, 0.1, 1e38, concrete);
    add("txtRmaxECP", &P::RmaxECP, 3, 0.1, 1, user);
    add("txtAlfaECP", &P::AlfaECP, 3, 0.1, 1, alfa);
    add("txtBeta1ECP", &P::Beta1ECP, 3, 0.1, 1, block);
    add("txtRohT", &P::RohT, 4, 0, 100, "(1)أدنى تسليح شد min As_t = roh_t * Ac");
    add("txtAsT", &P::AsT, 4, 0, 100, "(2)أدنى تسليح شد min As_t " + unitText(7), true);
    add("txtRohC1", &P::RohC1, 4, 0, 100, "(1)أدنى تسليح ضغط min As_c = roh_c1 * Ac");
    add("txtRohC2", &P::RohC2, 4, 0, 100, "(2)أدنى تسليح ضغط min As_c = roh_c2 * As_t");
    add("txtAsC", &P::AsC, 4, 0, 100, "أدنى تسليح ضغط min As_c " + unitText(7), true);
    // The one reader of every program: missing or damaged (reported), the standard values.
    p = kalfiles::loadDesignCodeParameters();
    // Must follow the filling of `fields`: show() ends in updateEnabled(), which looks up ten of
    // the boxes by name.
    show();
}

// The pointer leads into `fields` and holds only until that vector grows. An unknown name gives
// nullptr, which updateEnabled() does not test for, so the names there have to match those added
// in the constructor.
DesignParametersDialog::Field* DesignParametersDialog::field(const std::string& name) {
    for (Field& f : fields)
        if (f.box.name() == name) return &f;
    return nullptr;
}

// Changes only the dialog; the settings file keeps its values until save().
void DesignParametersDialog::setStandardParameters() {
    p = kalfiles::DesignCodeParameters{};
    show();
}

void DesignParametersDialog::show() {
    for (Field& f : fields) {
        const double factor = f.area ? unitFactor(7) : 1;
        const float v = p.*f.member;
        f.box.show(v, factor, f.area ? formatValue(v * factor, rftFormat()) : plainText(v));
    }
    flags[0] = p.XiByCode;
    flags[1] = p.ChiByCode;
    flags[2] = p.Beta1ByCode;
    flags[3] = p.RmaxByCodeACI;
    flags[4] = p.RmaxByCodeECP;
    // A rule text that matches none of the known ones falls back to the first option.
    asTOption = 0;
    for (int k = 0; k < 3; ++k)
        if (p.MinAsTOption == kalfiles::kMinTensionRules[k]) asTOption = k;
    asCOption = 0;
    for (int k = 0; k < 4; ++k)
        if (p.MinAsCOption == kalfiles::kMinCompressionRules[k]) asCOption = k;
    updateEnabled();
}

// Has to run after each change of a flag or option, because save() skips disabled boxes. Option 2
// of the tension rules disables both of their boxes, option 3 of the compression rules all three
// of theirs.
void DesignParametersDialog::updateEnabled() {
    field("txtXi")->box.enabled = !flags[0];
    field("txtChi")->box.enabled = !flags[1];
    field("txtBeta1ACI")->box.enabled = !flags[2];
    field("txtRmaxACI")->box.enabled = !flags[3];
    field("txtRmaxECP")->box.enabled = !flags[4];
    field("txtRohT")->box.enabled = asTOption == 0;
    field("txtAsT")->box.enabled = asTOption == 1;
    field("txtRohC1")->box.enabled = asCOption == 0;
    field("txtRohC2")->box.enabled = asCOption == 1;
    field("txtAsC")->box.enabled = asCOption == 2;
}

bool DesignParametersDialog::save() {
    // Cleared first, so that each early return below leaves it false; it is set again only after
    // the file is written.
    GLOBAL::SaveSucceeded = false;
    failedBox.clear();
    // Works on a copy: a refused box or a failed write leaves p unchanged, and a parameter whose
    // box is disabled keeps the value it had.
    kalfiles::DesignCodeParameters q = p;
    q.XiByCode = flags[0];
    q.ChiByCode = flags[1];
    q.Beta1ByCode = flags[2];
    q.RmaxByCodeACI = flags[3];
    q.RmaxByCodeECP = flags[4];
    // The options index the rule tables directly and must stay within 0 to 2 here and 0 to 3 in
    // the next line.
    q.MinAsTOption = kalfiles::kMinTensionRules[asTOption];
    q.MinAsCOption = kalfiles::kMinCompressionRules[asCOption];
    for (Field& f : fields) {
        if (!f.box.enabled) continue;
        // Set before the check, so that a refused box lies on the tab in front.
        currentTab = f.tab;
        // an area's limits are in cm2/m, checked in the unit shown; an area left
        // as shown is judged by its value
        const double max = f.area ? f.max * unitFactor(7) : f.max;
        // The text of an area is rounded for display and could fall just outside a converted limit
        // although the value itself is allowed, hence the test against the unconverted limits.
        const bool keptArea = f.area && !f.box.edited() && f.box.value() >= f.min && f.box.value() <= f.max;
        if (!keptArea && !accept(f.box, max, f.min, f.title, failedBox)) return false;
        q.*f.member = static_cast<float>(f.box.valueIn(f.area ? unitFactor(7) : 1));
    }
    if (!guarded([&] { kalfiles::writeDesignCodeParameters(path(), q); })) return false;
    p = q;
    GLOBAL::SaveSucceeded = true;
    closed = true;
    return true;
}

// ---------------------------------------------------------------------------

double temperatureDifferenceFactor() {
    const std::string s = temperatureSymbol();
    return s == "[°F]" || s == "[°R]" ? 9.0 / 5.0 : 1.0;
}

TemperatureDialog::TemperatureDialog() {
    // Fills the boxes with the starting values, which remain if no file is read; read() fills them
    // again after success.
    show();
    noteUnread(!menuChecked(kTemperatureMenu) || read());
}

std::string TemperatureDialog::alphaUnit() const {
    const std::string s = temperatureSymbol();
    // Turns "[°F]" into "[1/°F]" by dropping the first bracket. The test for an empty symbol is
    // needed because substr(1) throws on an empty string.
    return "[1/" + (s.empty() ? std::string() : s.substr(1));
}

void TemperatureDialog::show() {
    const double k = temperatureDifferenceFactor();
    txtDT.show(Td, k, plainText(static_cast<float>(Td * k)));
    // The coefficient is per degree, so it takes the inverse factor and its product with the
    // difference does not depend on the unit: 10 * 0.00001 in Celsius equals 18 * 0.0000055556 in
    // Fahrenheit.
    txtAlfaT.show(AlfaT, 1 / k, plainText(static_cast<float>(AlfaT / k)));
}

bool TemperatureDialog::read() {
    const std::string path = user.path(".PT1");
    if (!fileThere(path)) return false;
    kalfiles::TemperatureData d;
    if (!guarded([&] { d = kalfiles::readTemperature(path); })) return false;
    Td = d.Td;
    AlfaT = d.AlfaT;
    show();
    return true;
}

bool TemperatureDialog::write() {
    // Negative values are allowed, as the difference can have either sign.
    if (!accept(txtDT, 1e38, -1e38, "فرق درجات الحرارة", failedBox)) return false;
    if (!accept(txtAlfaT, 1e38, -1e38, "معامل التمدد الحراري لمادة البلاطة", failedBox)) return false;
    const double k = temperatureDifferenceFactor();
    kalfiles::TemperatureData d;
    d.Td = static_cast<float>(txtDT.valueIn(k));
    d.AlfaT = static_cast<float>(txtAlfaT.valueIn(1 / k));
    const bool unchanged = d.Td == Td && d.AlfaT == AlfaT;
    if (keepUnreadFile(unchanged)) return unchanged;
    if (!journal({"PT1"})) return false;
    if (!guarded([&] { kalfiles::writeTemperature(user.path(".PT1"), d); })) return false;
    Td = d.Td;
    AlfaT = d.AlfaT;
    return true;
}

// ---------------------------------------------------------------------------

// The long date of the programs' locale, whatever the C locale of the process.
std::string DescriptionDialog::today() { return plat::todayLongDate(); }

DescriptionDialog::DescriptionDialog() {
    // Today's date is only the starting text; a stored description replaces it in read().
    txtDatum.setText(today());
    noteUnread(!menuChecked(kDescriptionMenu) || read());
    // Taken from the boxes after reading, so today's date in a new description counts as shown and
    // not as a change by the user.
    shown_ = {txtAuftr.text(), txtDatum.text(), txtProj.text()};
}

bool DescriptionDialog::read() {
    const std::string path = user.path(".AUF");
    if (!fileThere(path)) return false;
    kalfiles::ProjectDescription d;
    if (!guarded([&] { d = kalfiles::readProjectDescription(path); })) return false;
    txtAuftr.setText(d.Title);
    txtDatum.setText(d.Date);
    txtProj.setText(d.Project);
    return true;
}

bool DescriptionDialog::write() {
    // Filled by position, so the order must stay title, date, project, as in shown_. The texts are
    // stored without a check, empty ones too.
    const kalfiles::ProjectDescription d{txtAuftr.text(), txtDatum.text(), txtProj.text()};
    const bool unchanged = d == shown_;
    if (keepUnreadFile(unchanged)) return unchanged;
    if (!journal({"AUF"})) return false;
    return guarded([&] { kalfiles::writeProjectDescription(user.path(".AUF"), d); });
}

}  // namespace dedialogs
