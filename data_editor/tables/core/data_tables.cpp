/*
 * Turns the project data held in the GLOBAL and BasLoad variables into editable tables and writes
 * the accepted rows back. A menu pick or a text key reaches MnutableClick, which sends some
 * entries to dialogs of their own and otherwise lets MakeTable pick a builder and hands its table
 * to run. A builder copies the current data into rows and attaches checks, questions and the
 * write-back as lambdas, which read the globals again when they are called. Rows and most project
 * arrays count from 1 with slot 0 unused, so a write-back builds new arrays of n + 1 entries
 * before it replaces the count and the arrays.
 */
#include "data_editor/tables/core/data_tables.h"
#include "data_editor/tables/core/input_data.h"
#include "platform/core/hook_registry.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "common/core/cls_kalder.h"
#include "data_editor/core/global_data.h"
#include "data_editor/loads/load_model.h"
#include "data_editor/tables/core/beam_sections.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/support_files.h"
#include "mesh/lib/clsmeshgeneration.h"
#include "platform/core/interaction.h"
#include "program_common/units/bas_units.h"

namespace DataTables {

namespace G = GLOBAL;

namespace {

// The second button is preselected, which is No in a Yes/No box, so pressing Enter without reading
// the question changes nothing. The last two flags lay the box out for right-to-left text.
constexpr int kQuestion = plat::vbYesNo | plat::vbQuestion | plat::vbDefaultButton2 | plat::vbMsgBoxRight |
                          plat::vbMsgBoxRtlReading;
constexpr int kNote = plat::vbInformation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading;

const KalderUnits& units() { return unitSettings(); }
// The factors are fetched from unitSettings() on each call instead of being kept here, so a table
// takes the units in force at the moment it is built.
double L1() { return units().Unit_Length1Factor; }
double L2() { return units().Unit_Length2Factor; }
double F1() { return units().Unit_Force1Factor; }
const std::string& loadsFormat() { return numberFormats().format[0]; }
const std::string& settlementFormat() { return numberFormats().format[1]; }
const std::string& dimFormat() { return numberFormats().format[8]; }
const std::string& stiffnessFormat() { return numberFormats().format[6]; }
std::string resolve(const std::string& s) { return ClsKalder::ResolveString(s); }
// Spring constants: a force per length (kz, kh, kv, a pile's kz), a moment per radian (ktx, kty, kt).
std::string springUnit() { return BasUnits::GetResultUnitSymbol(BasUnits::kResultForcePerLength); }
double springFactor() { return BasUnits::GetResultUnitFactor(BasUnits::kResultForcePerLength); }
std::string rotationSpringUnit() { return BasUnits::GetResultUnitSymbol(BasUnits::kResultMomentPerRadian); }
double rotationSpringFactor() { return BasUnits::GetResultUnitFactor(BasUnits::kResultMomentPerRadian); }
// Passes the axis letter as the replacement for the "|1" placeholder, so one caption pattern
// serves both coordinate columns.
std::string xy(const std::string& s, const char* letter) { return ClsKalder::ResolveString(s, {"|1", letter}); }

// The limits are copied into the column when the table is built. Callers pass a count such as
// G::Nk as the maximum, so a node column of a net with 40 nodes takes 1 to 40, whatever happens to
// the count later.
Column intCol(std::string title, std::string info, double min, double max) {
    Column c;
    c.title = std::move(title);
    c.info = std::move(info);
    c.form = CellForm::Integer;
    c.type = InputTypeMode::InputInteger;
    c.min = min;
    c.max = max;
    return c;
}
// Form and input type keep the defaults of Column, a Single number shown through the factor. An
// empty format shows the plain text of the stored Single, and the default limits leave the entry
// practically unbounded.
Column valCol(std::string title, std::string info, double factor, std::string format = {}, double min = -1e38,
              double max = 1e38) {
    Column c;
    c.title = std::move(title);
    c.info = std::move(info);
    c.factor = factor;
    c.format = std::move(format);
    c.min = min;
    c.max = max;
    return c;
}
// A spring constant: a stiffness, as its reader accepts it.
Column springCol(std::string title, std::string info, double factor, const std::string& unit, std::string format) {
    // The range is that of the stored value, so it does not depend on the display factor; the unit
    // goes along for the refusal message.
    return ranged(valCol(std::move(title), std::move(info), factor, std::move(format)), kalfiles::ranges::kSpring, unit);
}
// The input type is Variant because the cell must take the letter F as well as a number. The
// factor applies to the numeric case.
Column condCol(std::string title, std::string info, double factor) {
    Column c;
    c.title = std::move(title);
    c.info = std::move(info);
    c.form = CellForm::Condition;
    c.type = InputTypeMode::InputVariant;
    c.factor = factor;
    return c;
}
// The text is stored just as typed and no factor is set, so whatever has to be checked in it needs
// a check of the table itself, as supportTable has for its rotations.
Column textCol(std::string title, std::string info) {
    Column c;
    c.title = std::move(title);
    c.info = std::move(info);
    c.form = CellForm::Text;
    c.type = InputTypeMode::InputVariant;
    return c;
}

Cell num(double v) { return Cell{v, {}}; }
Cell txt(const std::string& s) { return Cell{0, s}; }
// Rounds to the nearest whole number instead of cutting off, so a node number that arrives as
// 2.9999999 still names node 3 and not node 2.
int I(const Cell& c) { return static_cast<int>(std::llround(c.value)); }
// Narrows to the precision the project arrays hold. A float widened into a Cell and narrowed again
// comes back unchanged, which lets nodeTable compare coordinates with == to find the ones that
// were edited.
float S(const Cell& c) { return static_cast<float>(c.value); }

// Reads an array that may be shorter than its counter says: a missing entry comes back as a
// default value (0 or an empty text) instead of being read out of bounds. A negative int index
// turns into a huge size_t and takes the same way out. The result is a copy, so it cannot be used
// to write.
template <typename T>
T at(const std::vector<T>& v, size_t i) {
    return i < v.size() ? v[i] : T{};
}

// One row and one cell more than asked for, since index 0 is unused in both directions: n = 3 and
// cols = 2 give 4 rows of 3 cells. With n = 0 the dummy row is still there, so the rows.size() - 1
// that the write-backs use as row count gives 0 and does not wrap round.
std::vector<Row> makeRows(int n, int cols) { return std::vector<Row>(static_cast<size_t>(n) + 1, Row(cols + 1)); }

// A list of numbers for the messages: "3، 7، 12" (at most 20, then "...").
std::string numberList(const std::vector<int>& items) {
    std::string s;
    for (size_t i = 0; i < items.size(); ++i) {
        // Reached when 20 numbers have been written and one more exists. A list of exactly 20 ends
        // without dots, a list of 21 shows the first 20 and the dots.
        if (i == 20) {
            s += "، ...";
            break;
        }
        if (i) s += "، ";
        s += std::to_string(items[i]);
    }
    return s;
}

// Anything but Yes counts as a refusal, so closing the box has the same effect as No.
bool ask(const std::string& text, const std::string& title) {
    return plat::msgBox(text, kQuestion, title) == plat::vbYes;
}

// Items whose type or group number lies above `count`, in order (1-based numbers).
template <typename V>
std::vector<int> beyond(const V& numbers, int n, int count, int first = 1) {
    // `first` is the array index of the first item, while the result counts items from 1: index 5
    // is item 5 with first = 1 and item 6 with first = 0. Entries missing from a short array read
    // as 0 and so do not count as lying above a count of 0 or more.
    std::vector<int> out;
    for (int i = first; i < first + n; ++i)
        if (static_cast<int>(at(numbers, static_cast<size_t>(i))) > count) out.push_back(i - first + 1);
    return out;
}

// Moves the items that name a removed type to type 1 and says so.
template <typename V>
void moveToFirst(V& numbers, int n, int count, int first, const std::string& what, const std::string& title) {
    // Unlike beyond, this writes through numbers[i] directly, so the caller must make sure the
    // array reaches index first + n - 1. Callers pass at least 1 as count, so that items already
    // on type 1 are not reported as moved when no type is left.
    std::vector<int> moved;
    for (int i = first; i < first + n; ++i)
        if (static_cast<int>(numbers[static_cast<size_t>(i)]) > count) {
            // With count = 2 and the items on types 1, 3, 2, 4, items 2 and 4 are set to type 1
            // and the message lists "2، 4". The old type is not kept; getting it back is the job
            // of the undo slot.
            numbers[static_cast<size_t>(i)] = 1;
            moved.push_back(i - first + 1);
        }
    if (!moved.empty())
        plat::msgBox(what + " " + numberList(moved) + " " + "أصبحت تشير إلى النموذج 1.", kNote, title);
}

// Scans the start and end nodes of the NM members. The frame tables call it while writing back and
// leave out rows whose node belongs to no member, so the member arrays must be up to date before
// such a table is stored.
bool isBeamElementNode(int node) {
    for (int i = 1; i <= G::NM; ++i)
        if (at(G::Mp1, i) == node || at(G::Mp2, i) == node) return true;
    return false;
}

// Makes sure that at least type 1 exists, with 0.5 for both dimensions, because the count becomes
// the upper limit of the type column and a limit of 0 would leave that column without a valid
// entry. It therefore has to run before the columns are built. The two-element arrays hold the
// unused slot 0 and type 1.
template <typename T>
void ensureColumnTypes(int32_t& count, std::vector<T>& a, std::vector<T>& b) {
    if (count > 0) return;
    count = 1;
    a.assign(2, 0);
    b.assign(2, 0);
    a[1] = b[1] = 0.5f;
}

std::string numberHead() { return lines({"رقم", "ن"}); }
std::string numberHead3() { return lines({"رقم", "ن", "[ـ]"}); }
std::string nodeHead() { return lines({"العقدة", "رقم"}); }

// ---------------------------------------------------------------------------
// FE net

kalfiles::FeNetData netOf(const std::vector<float>& x, const std::vector<float>& y, int nk,
                          const std::vector<FElementType>& els, int ne) {
    // Changes from 1-based arrays to the 0-based lists of the file structure: node i lands at
    // nodes[i - 1], element e at elements[e - 1]. The corner numbers inside an element are left as
    // they are, counting from 1, so indices reported for this net need + 1 but corners do not.
    kalfiles::FeNetData net;
    for (int i = 1; i <= nk; ++i) net.nodes.push_back({at(x, i), at(y, i)});
    for (int e = 1; e <= ne; ++e) net.elements.push_back(at(els, e));
    return net;
}

// The first shape of the edited net that its file's reader refuses (a folded
// element, two nodes at one place...), unless the net held it before the edit
// (then the tables are where it is mended). Corners beyond the nodes are the
// tables' other checks.
std::optional<kalfiles::NetFault> newNetFault(const kalfiles::FeNetData& edited) {
    // A net without nodes or without elements has no shape to check, so it passes.
    if (edited.nodes.empty() || edited.elements.empty()) return std::nullopt;
    // The numeric value of Type serves as the number of corners, so the fourth corner of a
    // triangle is not looked at. One corner outside 1..nodes.size() ends the check without a
    // fault, and findNetFault is not asked about such a net.
    for (const auto& el : edited.elements)
        for (int k = 1; k <= static_cast<int>(el.Type); ++k)
            if (el.Node[k] < 1 || el.Node[k] > static_cast<int32_t>(edited.nodes.size())) return std::nullopt;
    auto fault = kalfiles::findNetFault(edited);
    if (!fault) return std::nullopt;
    // Asks whether the stored net has any fault at all, not whether it has the same one. A net
    // that was already refused can thus be repaired over several edits. The second search is
    // reached only when the edited net has a fault.
    if (kalfiles::findNetFault(netOf(G::XGriD, G::YGriD, G::Nk, G::FElement, G::NE))) return std::nullopt;
    return fault;
}

// The number of rows is the number of nodes, so the user adds or removes nodes by adding or
// removing rows. Removing rows can leave elements naming nodes that no longer exist and moving a
// node can fold an element; the two checks below cover these cases, and both work with the stored
// elements.
Table nodeTable() {
    Table t;
    t.head = "إحداثيات العقد";
    t.help = "من خلال هذه القائمة، يتم تعريف إحداثيات العقد.";
    t.rowHeight = 800, t.numberWidth = 700, t.columnWidth = 1100;
    t.numberTitle = lines({"العقدة", "رقم", "ن"});
    t.undoAction = 2;
    t.undoKinds = {kNetKind};
    const std::string u = units().Unit_Length1Symb;
    t.columns = {Column{}, valCol(lines({xy("الإحداثي-|1", "س"), u}), xy("الإحداثي-|1", "س"), L1(), dimFormat()),
                 valCol(lines({xy("الإحداثي-|1", "ص"), u}), xy("الإحداثي-|1", "ص"), L1(), dimFormat())};
    t.rows = makeRows(G::Nk, 2);
    // The leading Cell{} fills the unused index 0, so that column 1 is x and column 2 is y. The
    // values go in unscaled; the length factor is set on the columns.
    for (int i = 1; i <= G::Nk; ++i) t.rows[i] = {Cell{}, num(at(G::XGriD, i)), num(at(G::YGriD, i))};
    // Elements must not name nodes beyond the last one.
    t.refuse = [](const std::vector<Row>& rows) -> std::string {
        const int n = static_cast<int>(rows.size()) - 1;
        std::vector<int> bad;
        // The loop is bounded by the counter and by the real length of the array, since elements
        // are read here without at().
        for (int e = 1; e <= G::NE && e < static_cast<int>(G::FElement.size()); ++e) {
            const auto& el = G::FElement[e];
            // Compares the corners with the new node count. If 10 nodes are cut to 9, an element
            // with corner 10 is listed; the break keeps it from being listed twice when several of
            // its corners are gone. The fourth corner of a triangle is 0 as elementTable stores
            // it, and 0 does not exceed n.
            for (int k = 1; k <= 4; ++k)
                if (el.Node[k] > n) {
                    bad.push_back(e);
                    break;
                }
        }
        if (bad.empty()) return {};
        return "العناصر " + numberList(bad) + " تحتوي على عقد بعد آخر عقدة (" + std::to_string(n) +
               "). احذف هذه العناصر أولاً أو غيّر عقدها.";
    };
    // Rows removed that elements still name: refused while the table is open, at
    // its last row, the other edits kept. A node moved so that an element folds:
    // refused at that node's cell.
    t.refuseAt = [info = std::vector<std::string>{t.columns[1].info, t.columns[2].info}, beyond = t.refuse](
                     const std::vector<Row>& rows) -> std::optional<Table::CellRefusal> {
        // The lambda lives on in the returned table, so it carries its own copies of the column
        // names and of the refuse check. Inside it `beyond` is that copied check, not the function
        // of the same name above.
        const int n = static_cast<int>(rows.size()) - 1;
        // Missing nodes are reported before shapes, because newNetFault lets a net with missing
        // corners pass. max(n, 1) gives a row to point at even when the table was emptied.
        if (const std::string why = beyond(rows); !why.empty()) return Table::CellRefusal{std::max(n, 1), 1, why};
        // The edited values are narrowed to float first, so the comparison with the stored
        // coordinates below is between equals and a value that was not touched does not look
        // moved.
        std::vector<float> x(n + 1, 0), y(n + 1, 0);
        for (int i = 1; i <= n; ++i) x[i] = S(rows[i][1]), y[i] = S(rows[i][2]);
        const auto fault = newNetFault(netOf(x, y, n, G::FElement, G::NE));
        if (!fault) return std::nullopt;
        // An added node has no stored coordinates; at() gives 0 for them, so a new row counts as
        // moved as soon as one of its coordinates is not 0. The test node <= n comes first and
        // guards the index into x and y.
        auto moved = [&](int node) { return node <= n && (x[node] != at(G::XGriD, node) || y[node] != at(G::YGriD, node)); };
        std::vector<int> candidates;
        // The fault numbers elements and nodes from 0, and a negative number means none is named;
        // hence the + 1 here and below. Its corners become the candidates for the cell to blame.
        if (fault->element >= 0) {
            const FElementType el = at(G::FElement, static_cast<size_t>(fault->element) + 1);
            for (int k = 1; k <= static_cast<int>(el.Type); ++k) candidates.push_back(el.Node[k]);
        }
        if (fault->node >= 0) candidates.push_back(fault->node + 1);
        // Picks the row in three steps: the first candidate as a fallback, then the first
        // candidate that was moved, then, if no candidate was moved, the first moved node of the
        // net. For an element with corners 2, 3, 7 where just node 7 was changed, the message
        // points at row 7.
        int row = candidates.empty() ? 1 : candidates.front();
        for (int node : candidates)
            if (moved(node)) {
                row = node;
                break;
            }
        // The loop condition ends the search as soon as `row` is a moved node, so a row already
        // found above is left alone.
        for (int i = 1; i <= n && !moved(row); ++i)
            if (moved(i)) row = i;
        // Points at y if x is unchanged, otherwise at x. A node stored at (2, 3) and edited to (2,
        // 5) is refused in column 2; one with both coordinates changed in column 1.
        const int col = row <= n && x[row] == at(G::XGriD, row) ? 2 : 1;
        return Table::CellRefusal{row, col,
                                  info[col - 1] + "، الصف " + std::to_string(row) + " (العقدة " + std::to_string(row) +
                                      "): " + fault->text + ". " + "لا تقبل شبكة العناصر المحددة هذا الموضع."};
    };
    t.store = [](const std::vector<Row>& rows) {
        const int n = static_cast<int>(rows.size()) - 1;
        std::vector<float> x(n + 1, 0), y(n + 1, 0);
        for (int i = 1; i <= n; ++i) x[i] = S(rows[i][1]), y[i] = S(rows[i][2]);
        // Count and coordinates change together at the end, since other tables take the count as
        // the limit of their node columns and read the arrays up to it.
        G::Nk = n;
        G::XGriD = std::move(x);
        G::YGriD = std::move(y);
    };
    return t;
}

// One row per element with its three or four corners. The element type has no column of its own:
// it follows from the fourth corner, where 0 means a triangle, and is derived anew in the shape
// check and in the write-back.
Table elementTable() {
    Table t;
    t.head = "العقد الواصلة";
    t.help = "من خلال هذه القائمة، يتم تعريف إحداثيات العقد الواصلة.";
    t.rowHeight = 800, t.numberWidth = 700, t.columnWidth = 1100;
    t.numberTitle = lines({"عنصر", "رقم", "ن"});
    t.undoAction = 3;
    t.undoKinds = {kNetKind};
    t.columns.resize(5);
    for (int k = 1; k <= 4; ++k) {
        // The same text is heading and message name, so a message from the cell check names the
        // column as the user sees it.
        const std::string h = std::to_string(k) + "." + "العقدة";
        // Corners 1 to 3 name a node; the fourth may stay empty (a triangle).
        t.columns[k] = intCol(h, h, k == 4 ? 0 : 1, G::Nk);
    }
    // Shows the missing corner of a triangle as an empty cell, though the stored number is 0.
    t.columns[4].zeroBlank = true;
    t.rows = makeRows(G::NE, 4);
    for (int e = 1; e <= G::NE; ++e) {
        const FElementType el = at(G::FElement, e);
        // Whatever a triangle holds in its fourth corner is shown as 0, so the table cannot turn
        // it into a quadrilateral by itself.
        const int n = el.Type == ElementType::QuadrilateralElement ? 4 : 3;
        for (int k = 1; k <= 4; ++k) t.rows[e][k] = num(k <= n ? el.Node[k] : 0);
    }
    t.refuse = [](const std::vector<Row>& rows) -> std::string {
        std::vector<int> bad;
        for (size_t e = 1; e < rows.size(); ++e) {
            // With the fourth corner at 0, three corners are compared, which keeps the 0 out of
            // the comparison. The row 5, 6, 5, 0 gives n = 3 and is listed because corners 1 and 3
            // are equal.
            const int n = I(rows[e][4]) ? 4 : 3;
            bool twice = false;
            for (int a = 1; a <= n; ++a)
                for (int b = a + 1; b <= n; ++b) twice = twice || I(rows[e][a]) == I(rows[e][b]);
            if (twice) bad.push_back(static_cast<int>(e));
        }
        if (bad.empty()) return {};
        return "العناصر " + numberList(bad) + " تحتوي على نفس العقدة أكثر من مرة.";
    };
    // Corners that fold an element: refused at that element's row.
    t.refuseAt = [](const std::vector<Row>& rows) -> std::optional<Table::CellRefusal> {
        const int n = static_cast<int>(rows.size()) - 1;
        std::vector<FElementType> els(n + 1);
        for (int e = 1; e <= n; ++e) {
            for (int k = 1; k <= 4; ++k) els[e].Node[k] = I(rows[e][k]);
            // Type must be set before the check, because newNetFault uses it to decide how many
            // corners to look at.
            els[e].Type = els[e].Node[4] ? ElementType::QuadrilateralElement : ElementType::TriangularElement;
        }
        // The reverse of the check in nodeTable: here the elements are the edited ones and the
        // coordinates are the stored ones.
        const auto fault = newNetFault(netOf(G::XGriD, G::YGriD, G::Nk, els, n));
        if (!fault) return std::nullopt;
        // The fault counts elements from 0. A fault that names no element is shown at row 1.
        const int row = fault->element >= 0 ? fault->element + 1 : 1;
        int col = 1;
        const FElementType old = at(G::FElement, static_cast<size_t>(row));
        // Runs from corner 4 down to 1, so the last assignment leaves the lowest changed corner:
        // if corners 2 and 4 differ from the stored element, col ends as 2. An added row is
        // compared with an empty element. When nothing differs, col stays 1.
        for (int k = 4; k >= 1; --k)
            if (row <= n && els[row].Node[k] != old.Node[k]) col = k;
        const std::string head = std::to_string(col) + "." + "العقدة";
        return Table::CellRefusal{row, col,
                                  head + "، الصف " + std::to_string(row) + " (العنصر " + std::to_string(row) +
                                      "): " + fault->text + ". " + "لا تقبل شبكة العناصر المحددة هذه العقد."};
    };
    t.store = [](const std::vector<Row>& rows) {
        const int n = static_cast<int>(rows.size()) - 1;
        std::vector<FElementType> els(n + 1);
        for (int e = 1; e <= n; ++e) {
            for (int k = 1; k <= 4; ++k) els[e].Node[k] = I(rows[e][k]);
            els[e].Type = els[e].Node[4] ? ElementType::QuadrilateralElement : ElementType::TriangularElement;
        }
        // Works on the new elements while they are still in the local array, so it has to stand
        // before the move that hands els over to the project data.
        Clsmeshgeneration().GetFENetGrid2(els);
        G::NE = n;
        G::FElement = std::move(els);
    };
    return t;
}

// The frame shared by the reference point and line tables of the mesh input.
Table referenceTable(const char* head, const std::string& help, int undoAction) {
    // Callers add columns, rows and write-back. The undo slot covers the mesh input data and not
    // the net, because editing a reference changes no node or element by itself.
    Table t;
    t.head = head;
    t.help = help;
    t.rowHeight = 700, t.numberWidth = 700, t.columnWidth = 1000;
    t.numberTitle = numberHead3();
    t.undoAction = undoAction;
    t.undoKinds = {kMeshInputKind};
    return t;
}

// The points are kept in a list counting from 0, unlike the node arrays, so building the rows
// shifts the index up by one and writing back shifts it down again.
Table referencePointTable() {
    Table t = referenceTable(
        "نقط مرجعية",
        std::string("النقط المرجعية مرشد مفيد في رسم شبكة العناصر المحددة وتحديد المواقع الحدية.") + "\r" +
            "هذه النقط يتم ربطها بشبكة العناصر المحددة ة عند توليدها كل مرة." + "\r" +
            "لتحديد نقطة مرجعية، حدد إحداثيات تلك النقطة." + "\r" +
            "لتحديد نقطة مرجعية بالفارة، انقر النقطة بزر الفارة الشمال.",
        7);
    const std::string u = units().Unit_Length1Symb;
    t.columns = {Column{}, valCol(lines({xy("موضع-|1", "س"), "س", u}), xy("موضع-|1", "س"), L1(), dimFormat()),
                 valCol(lines({xy("موضع-|1", "ص"), "ص", u}), xy("موضع-|1", "ص"), L1(), dimFormat())};
    const auto& pts = G::MeshInput.points;
    t.rows = makeRows(static_cast<int>(pts.size()), 2);
    for (size_t i = 0; i < pts.size(); ++i) t.rows[i + 1] = {Cell{}, num(pts[i].X), num(pts[i].Y)};
    t.store = [](const std::vector<Row>& rows) {
        // The unused row 0 is part of rows, so the subtraction cannot go below zero; a table
        // emptied by the user gives an empty list.
        std::vector<SinglePoint> pts(rows.size() - 1);
        for (size_t i = 1; i < rows.size(); ++i) pts[i - 1] = SinglePoint{S(rows[i][1]), S(rows[i][2])};
        G::MeshInput.points = std::move(pts);
    };
    return t;
}

Table referenceLineTable() {
    Table t = referenceTable(
        "خطوط مرجعية",
        std::string("الخطوط المرجعية مرشد مفيد في رسم شبكة العناصر المحددة وتحديد المواقع الحدية.") + "\r" +
            "هذه الخطوط يتم ربطها بشبكة العناصر المحددة ة عند توليدها كل مرة." + "\r" +
            "لتحديد خط مرجعي، حدد إحداثيات نقط هذا الخط." + "\r" +
            "لتحديد خط مرجعي بالفارة، انقر إحداثيات نقط هذا الخط بزر الفارة الشمال.",
        6);
    const std::string u = units().Unit_Length1Symb;
    // Puts caption, coordinate name and unit on separate heading lines, and joins the first two
    // with a space as the name in messages.
    auto c = [&](const char* a, const char* b) {
        return valCol(lines({a, b, u}), std::string(a) + " " + b, L1(), dimFormat());
    };
    t.columns = {Column{}, c("بداية المرجع", "س1"), c("بداية المرجع", "ص1"), c("نهاية المرجع", "س2"),
                 c("نهاية المرجع", "ص2")};
    const auto& ls = G::MeshInput.lines;
    t.rows = makeRows(static_cast<int>(ls.size()), 4);
    // A line takes one row: x and y of its start, then x and y of its end. The write-back reads
    // columns 1 to 4 in the same order, so both must be changed together.
    for (size_t i = 0; i < ls.size(); ++i)
        t.rows[i + 1] = {Cell{}, num(ls[i].start.X), num(ls[i].start.Y), num(ls[i].end.X), num(ls[i].end.Y)};
    t.store = [](const std::vector<Row>& rows) {
        std::vector<kalfiles::MeshLine> ls(rows.size() - 1);
        for (size_t i = 1; i < rows.size(); ++i)
            ls[i - 1] = kalfiles::MeshLine{SinglePoint{S(rows[i][1]), S(rows[i][2])},
                                           SinglePoint{S(rows[i][3]), S(rows[i][4])}};
        G::MeshInput.lines = std::move(ls);
    };
    return t;
}

// ---------------------------------------------------------------------------
// Supports, springs, settlements

const std::string kSupportHelp = std::string("في هذه القائمة، يتم تحديد نقط الركائز.") + "\r" + "\r" +
                                 "مدخلات الأحرف:" + "\r" + "'0' يعني ركيزة جاسئة،" + "\r" + "'F'" +
                                 " يعني ركيزة حره،" + "\r" + "'0<أو>0' يعني ركيزة مرنة.";

// The supports of the slab: a node, a column type, one displacement and two rotations kept as
// text, since a condition can be F as well as a number. SupportData also serves frameSupportTable;
// this table writes W, ThetaX and ThetaY and leaves U and Theta as they are.
Table supportTable() {
    auto& d = G::SupportData;
    // Has to come before the columns, which take NSupportColumnType as the limit of the type
    // column.
    ensureColumnTypes(d.NSupportColumnType, d.SupportColumnA, d.SupportColumnB);
    Table t;
    t.head = "قيود العقد";
    t.help = kSupportHelp;
    t.rowHeight = 700, t.numberWidth = 700, t.columnWidth = 1100;
    t.numberTitle = numberHead();
    t.undoAction = 26;
    t.undoKinds = {kSupportsKind};
    t.columns = {Column{},
                 intCol(nodeHead(), "رقم العقدة", 1, G::Nk),
                 intCol(lines({"نماذج الأعمدة", "ن", "[ـ]"}), "نماذج الأعمدة", 1, d.NSupportColumnType),
                 condCol(lines({"ازاحة", "w", units().Unit_Length2Symb}), std::string("ازاحة") + " (w)", L2()),
                 textCol(lines({"دوران", "Theta x", "[ـ]"}), std::string("دوران") + " Theta x"),
                 textCol(lines({"دوران", "Theta y", "[ـ]"}), std::string("دوران") + " Theta y")};
    t.rows = makeRows(d.NSupport, 5);
    for (int i = 1; i <= d.NSupport; ++i)
        t.rows[i] = {Cell{}, num(at(d.SupportNode, i)), num(at(d.SupportColumnType, i)), txt(at(d.SupportW, i)),
                     txt(at(d.SupportThetaX, i)), txt(at(d.SupportThetaY, i))};
    // A prescribed value its reader refuses: refused at its cell by the same check.
    t.refuseAt = [columns = t.columns](const std::vector<Row>& rows) -> std::optional<Table::CellRefusal> {
        // Ties a column to the range its stored value must keep and to the factor and unit in
        // which the message shows that range.
        struct Quantity {
            int col;
            const kalfiles::ValueRange& range;
            double factor;
            std::string unit;
        };
        const std::string length = units().Unit_Length2Symb;
        // The displacement is shown in the second length unit, the rotations in radians with
        // factor 1. The column numbers must follow the order of t.columns.
        const Quantity quantities[] = {{3, kalfiles::ranges::kPrescribedDisplacement, L2(), length},
                                       {4, kalfiles::ranges::kPrescribedRotation, 1, "راديان"},
                                       {5, kalfiles::ranges::kPrescribedRotation, 1, "راديان"}};
        // Goes row by row and within a row from column 3 to 5, and stops at the first cell that
        // fails, so the user is led to one cell at a time.
        for (int r = 1; r < static_cast<int>(rows.size()); ++r)
            for (const Quantity& q : quantities) {
                const Cell& cell = rows[r][static_cast<size_t>(q.col)];
                // Checks the condition text as stored, not as shown; the display factor comes in
                // just for the message, where cell and limits are both converted.
                if (kalfiles::supportConditionHolds(cell.text, q.range)) continue;
                const Column& c = columns[static_cast<size_t>(q.col)];
                return Table::CellRefusal{r, q.col,
                                          "'" + shownText(c, cell) + "' " + c.info + "، الصف " + std::to_string(r) +
                                              ": القيمة يجب أن تكون " + q.range.text(q.factor, q.unit)};
            }
        return std::nullopt;
    };
    t.store = [](const std::vector<Row>& rows) {
        auto& d = G::SupportData;
        const int n = static_cast<int>(rows.size()) - 1;
        std::vector<int32_t> node(n + 1), type(n + 1);
        std::vector<std::string> w(n + 1), tx(n + 1), ty(n + 1);
        for (int i = 1; i <= n; ++i) {
            node[i] = I(rows[i][1]), type[i] = I(rows[i][2]);
            w[i] = rows[i][3].text, tx[i] = rows[i][4].text, ty[i] = rows[i][5].text;
        }
        // The count is set together with the arrays, whose n + 1 entries include the unused slot
        // 0, so an emptied table leaves NSupport = 0 and arrays of one entry.
        d.NSupport = n;
        d.SupportNode = std::move(node), d.SupportColumnType = std::move(type);
        d.SupportW = std::move(w), d.SupportThetaX = std::move(tx), d.SupportThetaY = std::move(ty);
    };
    return t;
}

// The springs under the slab, with one vertical and two rotational constants. The vertical one is
// a force per length and the rotations are moments per radian, so the columns need two different
// factors and units.
Table springTable() {
    auto& d = G::SpringSupportData;
    ensureColumnTypes(d.NSpringColumnType, d.SpringColumnA, d.SpringColumnB);
    Table t;
    t.head = resolve("ركائ|1ز يايات");
    t.help = std::string("في هذه النافذة، يتم وصف الركائز المرنة") + " من خلال تعريف جساءة اليايات.";
    t.rowHeight = 900, t.numberWidth = 700, t.columnWidth = 1300;
    t.numberTitle = numberHead();
    t.undoAction = 23;
    t.undoKinds = {kSpringsKind};
    const double f4 = springFactor(), f9 = rotationSpringFactor();
    t.columns = {Column{},
                 intCol(nodeHead(), "رقم العقدة", 1, G::Nk),
                 intCol(lines({"نماذج الأعمدة", "ن", "[ـ]"}), "نماذج الأعمدة", 1, d.NSpringColumnType),
                 springCol(lines({"ياي رأسي", " kz", springUnit()}), std::string("ياي رأسي") + " kz", f4,
                           springUnit(), stiffnessFormat()),
                 springCol(lines({"ياي دوران", " ktx", rotationSpringUnit()}), std::string("ياي دوران") + " ktx", f9,
                           rotationSpringUnit(), stiffnessFormat()),
                 springCol(lines({"ياي دوران", " kty", rotationSpringUnit()}), std::string("ياي دوران") + " kty", f9,
                           rotationSpringUnit(), stiffnessFormat())};
    t.rows = makeRows(d.NSpring, 5);
    for (int i = 1; i <= d.NSpring; ++i)
        t.rows[i] = {Cell{}, num(at(d.SpringNode, i)), num(at(d.SpringColumnType, i)), num(at(d.SpringVertical, i)),
                     num(at(d.SpringRotationX, i)), num(at(d.SpringRotationY, i))};
    t.store = [](const std::vector<Row>& rows) {
        auto& d = G::SpringSupportData;
        const int n = static_cast<int>(rows.size()) - 1;
        std::vector<int32_t> node(n + 1), type(n + 1);
        // kh is not filled from the table, which has no horizontal spring. It replaces
        // SpringHorizontal with n + 1 zeros, so that array keeps the same length as the others
        // after rows were added or removed.
        std::vector<float> kz(n + 1), kx(n + 1), ky(n + 1), kh(n + 1);
        for (int i = 1; i <= n; ++i) {
            node[i] = I(rows[i][1]), type[i] = I(rows[i][2]);
            kz[i] = S(rows[i][3]), kx[i] = S(rows[i][4]), ky[i] = S(rows[i][5]);
        }
        d.NSpring = n;
        d.SpringNode = std::move(node), d.SpringColumnType = std::move(type);
        d.SpringVertical = std::move(kz), d.SpringRotationX = std::move(kx), d.SpringRotationY = std::move(ky);
        d.SpringHorizontal = std::move(kh);
    };
    return t;
}

// The same node may stand in several rows as far as this table is concerned: it sets no check for
// repeated nodes, and the write-back keeps the rows in the order entered.
Table settlementTable() {
    Table t;
    t.head = resolve("|1هبوط إضافي");
    t.help = "من خلال هذه القائمة، يتم تحديد الهبوط الإضافي Ss عند العقدة i. ";
    t.rowHeight = 900, t.numberWidth = 700, t.columnWidth = 1500;
    t.numberTitle = numberHead();
    t.undoAction = 49;
    t.undoKinds = {kSettlementsKind};
    t.columns = {Column{}, intCol(nodeHead(), "رقم العقدة", 1, G::Nk),
                 valCol(lines({"هبوط تربة إضافي", " Ss", units().Unit_Length2Symb}),
                        std::string("هبوط تربة إضافي") + " Ss", L2(), settlementFormat())};
    t.rows = makeRows(G::NAddSettlement, 2);
    for (int i = 1; i <= G::NAddSettlement; ++i)
        t.rows[i] = {Cell{}, num(at(G::AddSettlementNode, i)), num(at(G::AddSettlementValue, i))};
    t.store = [](const std::vector<Row>& rows) {
        const int n = static_cast<int>(rows.size()) - 1;
        std::vector<int32_t> node(n + 1);
        std::vector<float> ss(n + 1);
        for (int i = 1; i <= n; ++i) node[i] = I(rows[i][1]), ss[i] = S(rows[i][2]);
        G::NAddSettlement = n;
        G::AddSettlementNode = std::move(node);
        G::AddSettlementValue = std::move(ss);
    };
    return t;
}

// ---------------------------------------------------------------------------
// Element groups

Table elementGroupTable() {
    // Removing rows removes groups that elements may still refer to. The table asks before it
    // accepts that, and the write-back then moves these elements to group 1.
    Table t;
    t.head = "تعريف نماذج العناصر (بنفس التخانة ومادة البلاطة)";
    t.help = std::string("من خلال هذه القائمة، يتم تحديد معامل المرونة للبلاطة، نسبة بواسون للبلاطة") +
             " وتخانة البلاطة لنماذج العناصر Ng.";
    t.rowHeight = 700, t.numberWidth = 900, t.columnWidth = 1500;
    t.numberTitle = lines({"المجموعة", "رقم"});
    t.undoAction = 60;
    t.undoKinds = {kElementGroupsKind};
    t.columns = {Column{},
                 // every value as its plain Single text: a format would round them
                 ranged(valCol(lines({"معامل المرونة", "للبلاطة", BasUnits::GetUnitSymbol(0)}),
                               "معامل المرونة للبلاطة", BasUnits::GetUnitFactor(0), {}, 0, 1e38),
                        kalfiles::ranges::kSlabModulus, BasUnits::GetUnitSymbol(0)),
                 ranged(valCol(lines({"نسبة بواسون", "للبلاطة", "[ـ]"}), "نسبة بواسون للبلاطة", 1, {}, 0, 0.5),
                        kalfiles::ranges::kPoisson, {}),
                 ranged(valCol(lines({"تخانة البلاطة", "d", units().Unit_Length1Symb}), "تخانة البلاطة", L1(), {},
                               0, 1e38),
                        kalfiles::ranges::kThickness, units().Unit_Length1Symb)};
    t.rows = makeRows(G::NElementGroup, 3);
    for (int g = 1; g <= G::NElementGroup; ++g)
        t.rows[g] = {Cell{}, num(at(G::GroupElasticModulus, g)), num(at(G::GroupPoissonRatio, g)),
                     num(at(G::GroupThickness, g))};
    t.confirm = [](const std::vector<Row>& rows) {
        const int n = static_cast<int>(rows.size()) - 1;
        // No question when the remaining groups cover the elements. With groups cut from 4 to 3
        // and element 12 in group 4, beyond returns {12} and the user has to agree; any answer but
        // Yes leaves the project data unchanged.
        if (beyond(G::ElementGroupNumber, G::NE, n).empty()) return true;
        return ask("العناصر تحتوي على نماذج غير صحيحة. هل تريد بالتأكيد تغيير نماذج العناصر؟",
                   "تعريف نماذج العناصر");
    };
    t.store = [](const std::vector<Row>& rows) {
        const int n = static_cast<int>(rows.size()) - 1;
        std::vector<float> e(n + 1), nu(n + 1), d(n + 1);
        for (int g = 1; g <= n; ++g) e[g] = S(rows[g][1]), nu[g] = S(rows[g][2]), d[g] = S(rows[g][3]);
        G::NElementGroup = n;
        G::GroupElasticModulus = std::move(e), G::GroupPoissonRatio = std::move(nu), G::GroupThickness = std::move(d);
        // moveToFirst indexes the array directly, so the array must first reach element NE.
        // Entries added here start in group 1.
        if (static_cast<int>(G::ElementGroupNumber.size()) < G::NE + 1) G::ElementGroupNumber.resize(G::NE + 1, 1);
        moveToFirst(G::ElementGroupNumber, G::NE, std::max(n, 1), 1, "العناصر", "تعريف نماذج العناصر");
        // Set anew on each write-back: the marking is on when there is more than one group to tell
        // apart and goes off again when the table is cut to one.
        G::ElementMarkEnabled = n > 1;
    };
    return t;
}

// The row number is the element number, so the meaning of a row depends on its position. Fewer
// rows than elements are accepted, more are refused.
Table groupOfElementTable() {
    Table t;
    t.head = resolve("|1مناطق النماذج");
    t.help = std::string("من خلال هذه القائمة، يتم تحديد نماذج العناصر،") +
             " بالإضافة إلى صف العقد وعمود العقد اللذان يحدان نماذج العناصر.";
    t.rowHeight = 1250, t.numberWidth = 700, t.columnWidth = 1000;
    t.numberTitle = lines({"عنصر", "رقم"});
    t.undoAction = 61;
    t.undoKinds = {kElementGroupsKind};
    t.columns = {Column{}, intCol(lines({"المجموعة", "رقم"}), "رقم المجموعة", 1, G::NElementGroup)};
    t.rows = makeRows(G::NE, 1);
    for (int e = 1; e <= G::NE; ++e) t.rows[e][1] = num(at(G::ElementGroupNumber, e));
    // One row per element: more rows than elements are refused before anything changes.
    t.refuse = [](const std::vector<Row>& rows) -> std::string {
        // The write-back relies on this limit: it sizes its array by the number of elements and
        // writes one entry per row.
        const int n = static_cast<int>(rows.size()) - 1;
        if (n <= G::NE) return {};
        return "الجدول يحتوي على " + std::to_string(n) + " صفاً، وعدد العناصر " + std::to_string(G::NE) +
               ". احذف الصفوف الزائدة.";
    };
    t.store = [](const std::vector<Row>& rows) {
        const int n = static_cast<int>(rows.size()) - 1;
        // Starts with group 1 for each element and then overwrites those that have a row. With 5
        // elements and 3 rows left, elements 4 and 5 go to group 1.
        std::vector<int16_t> g(G::NE + 1, 1);
        g[0] = 0;
        for (int e = 1; e <= n; ++e) g[e] = static_cast<int16_t>(I(rows[e][1]));
        G::ElementGroupNumber = std::move(g);
    };
    return t;
}

// ---------------------------------------------------------------------------
// Beams

Table beamTable() {
    // A beam is given by its start node, its end node and its group. The limits come from the
    // present number of nodes and beam groups, so these have to be defined before beams can be
    // entered.
    Table t;
    t.head = resolve("ال|1كمرات");
    t.help = std::string("تعرف الكمرات الممثلة بعناصر كمرية في الاتجاه القطري") + " من خلال العقد التي" +
             " تبدأ وتنتهي بهم الكمرة.";
    t.rowHeight = 700, t.numberWidth = 700, t.columnWidth = 1200;
    t.numberTitle = numberHead();
    t.undoAction = 15;
    t.undoKinds = {kBeamsKind};
    t.columns = {Column{}, intCol(lines({"بداية من", "العقدة", "رقم"}), "رقم العقدة", 1, G::Nk),
                 intCol(lines({"نهاية إلى", "العقدة", "رقم"}), "رقم العقدة", 1, G::Nk),
                 intCol(lines({"المجموعة", "رقم"}), "رقم المجموعة", 1, G::NGridGruppe)};
    t.rows = makeRows(G::NEGrid, 3);
    for (int i = 1; i <= G::NEGrid; ++i)
        t.rows[i] = {Cell{}, num(at(G::NodeStart, i)), num(at(G::NodeEnd, i)), num(at(G::NTy, i))};
    t.store = [](const std::vector<Row>& rows) {
        const int n = static_cast<int>(rows.size()) - 1;
        std::vector<int32_t> a(n + 1), b(n + 1), g(n + 1);
        for (int i = 1; i <= n; ++i) a[i] = I(rows[i][1]), b[i] = I(rows[i][2]), g[i] = I(rows[i][3]);
        G::NEGrid = n;
        G::NodeStart = std::move(a), G::NodeEnd = std::move(b), G::NTy = std::move(g);
    };
    return t;
}

// ---------------------------------------------------------------------------
// Boring zones

Table zoneTable(int entry) {
    // One builder for the three kinds of boring zones, chosen by entry: 0 takes three borings, 1
    // takes two borings and a corner number from 1 to 4, and the remaining case takes a node and a
    // boring. Each branch has its own count, arrays and undo code, but they share one data kind in
    // the undo slot.
    auto& z = G::BoringZones;
    Table t;
    t.rowHeight = 450, t.numberWidth = 700, t.columnWidth = entry == 2 ? 900 : 1000;
    t.undoKinds = {kBoringZonesKind};
    const std::string boring = "الجسة";
    if (entry == 0) {
        t.head = "منطقة النوع I";
        t.help = std::string("من خلال هذه القائمة، يتم تحديد منطقة النوع I.") + "\r" + "كل منطقة محددة بثلاث جسات.";
        t.numberTitle = lines({"نوع", "رقم"});
        t.undoAction = 73;
        t.columns = {Column{}, intCol(lines({boring, "I"}), "", 1, z.NB), intCol(lines({boring, "II"}), "", 1, z.NB),
                     intCol(lines({boring, "III"}), "", 1, z.NB)};
        t.rows = makeRows(z.TriangleCount, 3);
        for (int i = 1; i <= z.TriangleCount; ++i)
            t.rows[i] = {Cell{}, num(at(z.TriangleBoring1, i)), num(at(z.TriangleBoring2, i)),
                         num(at(z.TriangleBoring3, i))};
        t.store = [](const std::vector<Row>& rows) {
            auto& z = G::BoringZones;
            const int n = static_cast<int>(rows.size()) - 1;
            // The local arrays have the element type of the project arrays, because a vector can
            // be moved just into one of the same type; hence the casts from int.
            std::vector<int16_t> a(n + 1), b(n + 1), c(n + 1);
            for (int i = 1; i <= n; ++i)
                a[i] = static_cast<int16_t>(I(rows[i][1])), b[i] = static_cast<int16_t>(I(rows[i][2])),
                c[i] = static_cast<int16_t>(I(rows[i][3]));
            z.TriangleCount = n;
            z.TriangleBoring1 = std::move(a), z.TriangleBoring2 = std::move(b), z.TriangleBoring3 = std::move(c);
            // Comes last, when the count and the three arrays agree, so the hook works on the new
            // zones. Without a hook the zones are simply stored.
            if (DefineBoringZonesHook) DefineBoringZonesHook();
        };
    } else if (entry == 1) {
        t.head = "منطقة النوع II";
        t.help = std::string("من خلال هذه القائمة، يتم تحديد منطقة النوع II.") + "\r" +
                 "كل منطقة محددة بجانب ( أو ركن) أو أكثر من البلاطة وجستين." + "\r" + "\r" +
                 "ركن رقم 1 : أسفل يسار،    ركن رقم 2 : أسفل يمين" + "\r" +
                 "ركن رقم 3 : أعلى يسار،    ركن رقم 4 : أعلى يمين";
        t.numberTitle = lines({"منطقة", "رقم"});
        t.undoAction = 74;
        t.columns = {Column{}, intCol(lines({boring, "I"}), "", 1, z.NB), intCol(lines({boring, "II"}), "", 1, z.NB),
                     intCol(lines({"ركن", "رقم"}), "ركن رقم", 1, 4)};
        t.rows = makeRows(z.LinearCount, 3);
        for (int i = 1; i <= z.LinearCount; ++i)
            t.rows[i] = {Cell{}, num(at(z.LinearBoring1, i)), num(at(z.LinearBoring2, i)), num(at(z.LinearSide, i))};
        t.store = [](const std::vector<Row>& rows) {
            auto& z = G::BoringZones;
            const int n = static_cast<int>(rows.size()) - 1;
            std::vector<int16_t> a(n + 1), b(n + 1), c(n + 1);
            for (int i = 1; i <= n; ++i)
                a[i] = static_cast<int16_t>(I(rows[i][1])), b[i] = static_cast<int16_t>(I(rows[i][2])),
                c[i] = static_cast<int16_t>(I(rows[i][3]));
            z.LinearCount = n;
            z.LinearBoring1 = std::move(a), z.LinearBoring2 = std::move(b), z.LinearSide = std::move(c);
            // As for the first kind, the hook runs after the new data are in place, so the zones
            // derived from them follow the edit.
            if (DefineBoringZonesHook) DefineBoringZonesHook();
        };
    } else {
        t.head = "منطقة النوع III";
        t.help = std::string("من خلال هذه القائمة، يتم تحديد منطقة النوع III.") + "\r" +
                 "حدد رقم الجسة للعقد التي خارج نطاق منطقة النوع I أو II.";
        t.numberTitle = lines({"رقم", " I"});
        t.undoAction = 75;
        t.columns = {Column{}, intCol(nodeHead(), "رقم العقدة", 1, G::Nk), intCol(lines({boring, "رقم"}), "", 1, z.NB)};
        t.rows = makeRows(z.ConstantNodeCount, 2);
        for (int i = 1; i <= z.ConstantNodeCount; ++i)
            t.rows[i] = {Cell{}, num(at(z.ConstantNode, i)), num(at(z.ConstantBoring, i))};
        t.store = [](const std::vector<Row>& rows) {
            auto& z = G::BoringZones;
            const int n = static_cast<int>(rows.size()) - 1;
            // Uses 32 bits where the other two kinds use 16, as the arrays of this kind are
            // declared that way.
            std::vector<int32_t> a(n + 1), b(n + 1);
            for (int i = 1; i <= n; ++i) a[i] = I(rows[i][1]), b[i] = I(rows[i][2]);
            z.ConstantNodeCount = n;
            z.ConstantNode = std::move(a), z.ConstantBoring = std::move(b);
            if (DefineBoringZonesHook) DefineBoringZonesHook();
        };
    }
    return t;
}

// ---------------------------------------------------------------------------
// Piles

std::string secondPile(int row, int node, int other) {
    // Shared by the check in the open dialog and by the refusal before the write-back, so both
    // give the same message. `row` is the row being refused, `other` the row that holds the node
    // already.
    return "رقم العقدة، الصف " + std::to_string(row) + ": العقدة " + std::to_string(node) + " عليها خازوق الصف " +
           std::to_string(other) + " أيضا، وللعقدة خازوق واحد.";
}

// A node may carry one pile. The rule is held twice: through `repeated` on the node column while
// the dialog is open and through refuse on the complete rows before anything is recorded.
Table pileTable() {
    Table t;
    t.head = resolve("|1مواقع الخوازيق ونماذجها");
    t.help = "من خلال هذه القائمة، يتم تحديد الخازوق عند العقدة i. ";
    t.rowHeight = 500, t.numberWidth = 700, t.columnWidth = 1500;
    t.numberTitle = numberHead();
    t.undoAction = 52;
    t.undoKinds = {kPilesKind};
    t.columns = {Column{}, intCol(nodeHead(), "رقم العقدة", 1, G::Nk),
                 intCol(lines({"المجموعة", "رقم"}), "رقم المجموعة", 1, G::NPGTimp)};
    t.columns[1].repeated = [](int row, int node, int other) { return secondPile(row, node, other); };
    t.rows = makeRows(G::NPile, 2);
    for (int i = 1; i <= G::NPile; ++i) t.rows[i] = {Cell{}, num(at(G::PileNode, i)), num(at(G::PileGroupNumber, i))};
    // A node carries one pile, as the pile file holds it.
    t.refuse = [](const std::vector<Row>& rows) -> std::string {
        // Maps a node to the first row that names it. emplace does not overwrite, so a failed
        // insert returns the earlier entry: with nodes 4, 9, 4, row 3 fails and the message names
        // row 1. The local `at` hides the helper function of that name inside the loop.
        std::map<int, size_t> rowOfNode;
        for (size_t i = 1; i < rows.size(); ++i) {
            const auto [at, added] = rowOfNode.emplace(I(rows[i][1]), i);
            if (!added) return secondPile(static_cast<int>(i), I(rows[i][1]), static_cast<int>(at->second));
        }
        return {};
    };
    t.store = [](const std::vector<Row>& rows) {
        const int n = static_cast<int>(rows.size()) - 1;
        std::vector<int32_t> a(n + 1), b(n + 1);
        for (int i = 1; i <= n; ++i) a[i] = I(rows[i][1]), b[i] = I(rows[i][2]);
        G::NPile = n;
        G::PileNode = std::move(a), G::PileGroupNumber = std::move(b);
    };
    return t;
}

// Fills the entries oldN + 1 to n with the value of type 1: oldN = 2 and n = 4 set v[3] and v[4]
// to v[1]. The array is lengthened when needed but not cut, and with n <= oldN no value is
// changed.
template <typename T>
void growCopyFirst(std::vector<T>& v, int oldN, int n) {
    if (static_cast<int>(v.size()) < n + 1) v.resize(n + 1);
    for (int i = oldN + 1; i <= n; ++i) v[i] = v.size() > 1 ? v[1] : T{};
}

// New pile types start as copies of type 1 (name, foot, tip values and layers).
void extendPileTypes(int oldN, int n) {
    // Fewer types need no work here: the values of removed types stay in the arrays beyond the new
    // count. The caller must pass the count from before the change, as the copies start right
    // after it.
    if (n <= oldN) return;
    growCopyFirst(G::DfTimp, oldN, n), growCopyFirst(G::CUUTimp, oldN, n), growCopyFirst(G::QSSUTimp, oldN, n);
    growCopyFirst(G::SIGTimp, oldN, n), growCopyFirst(G::SIG1Timp, oldN, n), growCopyFirst(G::SIGGRTimp, oldN, n);
    growCopyFirst(G::CalculationAccordingTimp, oldN, n), growCopyFirst(G::NzTimp, oldN, n);
    growCopyFirst(G::PzTimp, oldN, n);
    // In these arrays the outer index is not the pile type; the type is the index inside each row,
    // so each row is lengthened on its own.
    for (auto* layers : {&G::L1Timp, &G::QssTimp, &G::CuTimp, &G::TauTimp})
        for (auto& row : *layers) growCopyFirst(row, oldN, n);
    // Handled apart from the four above because the loop over a list of pointers needs arrays of
    // one common type.
    for (auto& row : G::SkinFrictionInputTimp) growCopyFirst(row, oldN, n);
}

// Shows the diameters and, if asked for, the stiffness of the pile types. Other values of a type
// are not in the table but must exist for it, so added types get theirs from type 1 on the
// write-back.
Table pileTypeTable(bool withStiffness) {
    Table t;
    t.head = resolve("|1نماذج الخوازيق");
    t.help = std::string(withStiffness ? "من خلال هذه القائمة، يتم تحديد جساءة الخازوق وقطر الخازوق"
                                       : "من خلال هذه القائمة، يتم تحديد أقطار الخوازيق") +
             "\r" + "لنماذج الخوازيق Npg.";
    t.rowHeight = 700, t.numberWidth = 900, t.columnWidth = 1500;
    t.numberTitle = lines({"المجموعة", "رقم"});
    t.undoAction = 53;
    t.undoKinds = {kPilesKind};
    const int cols = withStiffness ? 2 : 1;
    // diameters of 0 to 100 in the unit shown: within what the pile file's reader takes;
    // the values shown as plain numbers, as stored
    t.columns = {Column{}, valCol(lines({"قطر الخازوق", "D", units().Unit_Length1Symb}),
                                  std::string("قطر الخازوق") + " D", L1(), {}, 0, 100)};
    if (withStiffness)
        t.columns.push_back(valCol(lines({"جساءة الخازوق", " kz", springUnit()}),
                                   std::string("جساءة الخازوق") + " kz", springFactor(), {}));
    t.rows = makeRows(G::NPGTimp, cols);
    for (int g = 1; g <= G::NPGTimp; ++g) {
        t.rows[g][1] = num(at(G::DTimp, g));
        if (withStiffness) t.rows[g][2] = num(at(G::PileStiffness, g));
    }
    t.confirm = [](const std::vector<Row>& rows) {
        const int n = static_cast<int>(rows.size()) - 1;
        // Asks when piles would be left on a type beyond the last row; agreeing means that the
        // write-back moves them to type 1.
        if (beyond(G::PileGroupNumber, G::NPile, n).empty()) return true;
        return ask("الخوازيق تحتوي على نماذج غير صحيحة. هل تريد بالتأكيد تغيير نماذج الخوازيق؟",
                   resolve("|1نماذج الخوازيق"));
    };
    t.store = [withStiffness](const std::vector<Row>& rows) {
        const int n = static_cast<int>(rows.size()) - 1;
        // Must be read before NPGTimp is overwritten below, since both the copying of type 1 and
        // the stiffness of new types start from the old count.
        const int oldN = G::NPGTimp;
        extendPileTypes(oldN, n);
        // Works on a copy. With the stiffness column the values come from the rows, n + 1 in
        // number; without it the stored values stay and added types take the stiffness of type 1.
        std::vector<float> kz = G::PileStiffness;
        if (withStiffness) {
            kz.assign(n + 1, 0);
            for (int g = 1; g <= n; ++g) kz[g] = S(rows[g][2]);
        } else {
            growCopyFirst(kz, oldN, n);
        }
        std::vector<float> d(n + 1);
        for (int g = 1; g <= n; ++g) d[g] = S(rows[g][1]);
        G::NPGTimp = n;
        G::DTimp = std::move(d);
        G::PileStiffness = std::move(kz);
        // Runs after the new types are in place. max(n, 1) keeps type 1 as a valid target even for
        // an emptied table, so piles on type 1 are not reported as moved.
        moveToFirst(G::PileGroupNumber, G::NPile, std::max(n, 1), 1, "الخوازيق", resolve("|1نماذج الخوازيق"));
    };
    return t;
}

// ---------------------------------------------------------------------------
// Plane frames and wall plates

Table frameSupportTable(bool frame) {
    // Serves plane frames and wall plates: a frame has the rotation as a fourth column and filters
    // its rows on the write-back, a wall has neither. The two differ in undo code and data kind
    // but keep their rows in the same SupportData.
    auto& d = G::SupportData;
    Table t;
    t.head = "قيود العقد";
    t.help = kSupportHelp;
    t.rowHeight = 700, t.numberWidth = 700, t.columnWidth = 1100;
    t.numberTitle = numberHead();
    t.undoAction = frame ? 27 : 29;
    t.undoKinds = {frame ? kFrameSupportsKind : kWallSupportsKind};
    const std::string u2 = units().Unit_Length2Symb;
    t.columns = {Column{}, intCol(nodeHead(), "رقم العقدة", 1, G::Nk),
                 condCol(lines({"ازاحة", "u", u2}), std::string("ازاحة") + " (u)", L2()),
                 condCol(lines({"ازاحة", "w", u2}), std::string("ازاحة") + " (w)", L2())};
    if (frame) t.columns.push_back(textCol(lines({"دوران", "Theta", "[ـ]"}), std::string("دوران") + " Theta"));
    const int cols = frame ? 4 : 3;
    t.rows = makeRows(d.NSupport, cols);
    for (int i = 1; i <= d.NSupport; ++i) {
        t.rows[i][1] = num(at(d.SupportNode, i));
        t.rows[i][2] = txt(at(d.SupportU, i));
        t.rows[i][3] = txt(at(d.SupportW, i));
        if (frame) t.rows[i][4] = txt(at(d.SupportTheta, i));
    }
    t.store = [frame](const std::vector<Row>& rows) {
        auto& d = G::SupportData;
        // The arrays start with the unused slot 0 and grow by push_back, because skipped rows make
        // the final number unknown until the loop is done.
        std::vector<int32_t> node{0};
        std::vector<std::string> u{""}, w{""}, th{""};
        for (size_t r = 1; r < rows.size(); ++r) {
            const int n = I(rows[r][1]);
            // The rows after a skipped one move up: nodes 3, 8, 5 with no member at node 8 give
            // the list 0, 3, 5 and a count of 2.
            if (frame && !isBeamElementNode(n)) continue;  // no member ends at the node
            node.push_back(n);
            u.push_back(rows[r][2].text);
            w.push_back(rows[r][3].text);
            th.push_back(frame ? rows[r][4].text : at(d.SupportTheta, node.size() - 1));
        }
        // Counts what was kept, not the rows of the table.
        d.NSupport = static_cast<int32_t>(node.size()) - 1;
        d.SupportNode = std::move(node), d.SupportU = std::move(u), d.SupportW = std::move(w);
        // The wall table has no rotation column, so the rotations already stored are left
        // untouched.
        if (frame) d.SupportTheta = std::move(th);
    };
    return t;
}

// A row names a beam element and where it is hinged: 1 at end I, 2 at end J, 3 at both. The limit
// 1 to 3 of the second column keeps other codes out.
Table hingeTable() {
    auto& d = G::SupportData;
    Table t;
    t.head = "المفصلات";
    t.help = std::string("في هذه القائمة، يتم تحديد العناصر الكمرية المفصلية.") + "\r" + "أنواع المفصلات" + ":" +
             "\r" + "1- " + "I     مفصلة" + "\r" + "2- " + "J     مفصلة" + "\r" + "3- " + "I و J مفصلة" + "\r";
    t.rowHeight = 900, t.numberWidth = 700, t.columnWidth = 1300;
    t.numberTitle = numberHead();
    t.undoAction = 28;
    t.undoKinds = {kFrameSupportsKind};
    t.columns = {Column{}, intCol(lines({"عنصر", "رقم"}), "رقم العنصر", 1, G::NEGrid),
                 intCol(lines({"أنواع المفصلات", "1، 2، أو 3"}), "أنواع المفصلات", 1, 3)};
    t.rows = makeRows(d.NHinge, 2);
    for (int i = 1; i <= d.NHinge; ++i) t.rows[i] = {Cell{}, num(at(d.HingeBeam, i)), num(at(d.HingeKind, i))};
    t.store = [](const std::vector<Row>& rows) {
        auto& d = G::SupportData;
        const int n = static_cast<int>(rows.size()) - 1;
        std::vector<int32_t> e(n + 1);
        std::vector<int16_t> k(n + 1);
        for (int i = 1; i <= n; ++i) e[i] = I(rows[i][1]), k[i] = static_cast<int16_t>(I(rows[i][2]));
        d.NHinge = n;
        d.HingeBeam = std::move(e), d.HingeKind = std::move(k);
    };
    return t;
}

// Like frameSupportTable, one builder for frames and walls, where the frame adds a rotation and
// filters its rows. It shares SpringSupportData with springTable but, unlike that table, shows the
// horizontal constant.
Table frameSpringTable(bool frame) {
    auto& d = G::SpringSupportData;
    Table t;
    t.head = resolve("ركائ|1ز يايات");
    t.help = std::string("في هذه النافذة، يتم وصف الركائز المرنة") + " من خلال تعريف جساءة اليايات.";
    t.rowHeight = 900, t.numberWidth = 700, t.columnWidth = 1300;
    t.numberTitle = numberHead();
    t.undoAction = frame ? 24 : 25;
    t.undoKinds = {frame ? kFrameSpringsKind : kWallSpringsKind};
    const double f4 = springFactor();
    // the constants shown as plain numbers, as stored
    t.columns = {Column{}, intCol(nodeHead(), "رقم العقدة", 1, G::Nk),
                 springCol(lines({"ياي أفقي", " kh", springUnit()}), std::string("ياي أفقي") + " kh", f4,
                           springUnit(), {}),
                 springCol(lines({"ياي رأسي", " kv", springUnit()}), std::string("ياي رأسي") + " kv", f4,
                           springUnit(), {})};
    if (frame)
        t.columns.push_back(springCol(lines({"ياي دوران", " kt", rotationSpringUnit()}),
                                      std::string("ياي دوران") + " kt", rotationSpringFactor(), rotationSpringUnit(),
                                      {}));
    t.rows = makeRows(d.NSpring, frame ? 4 : 3);
    for (int i = 1; i <= d.NSpring; ++i) {
        t.rows[i][1] = num(at(d.SpringNode, i));
        t.rows[i][2] = num(at(d.SpringHorizontal, i));
        t.rows[i][3] = num(at(d.SpringVertical, i));
        // The single rotation of a plane frame is kept in SpringRotationX, the array that
        // springTable uses for ktx.
        if (frame) t.rows[i][4] = num(at(d.SpringRotationX, i));
    }
    t.store = [frame](const std::vector<Row>& rows) {
        auto& d = G::SpringSupportData;
        std::vector<int32_t> node{0};
        std::vector<float> kh{0}, kv{0}, kt{0};
        for (size_t r = 1; r < rows.size(); ++r) {
            const int n = I(rows[r][1]);
            // Leaves out springs at nodes where no member ends, so fewer springs may be stored
            // than rows were entered.
            if (frame && !isBeamElementNode(n)) continue;
            node.push_back(n), kh.push_back(S(rows[r][2])), kv.push_back(S(rows[r][3]));
            kt.push_back(frame ? S(rows[r][4]) : at(d.SpringRotationX, node.size() - 1));
        }
        d.NSpring = static_cast<int32_t>(node.size()) - 1;
        d.SpringNode = std::move(node), d.SpringHorizontal = std::move(kh), d.SpringVertical = std::move(kv);
        // A wall shows no rotation, so its array is not replaced but brought to the new length of
        // NSpring + 1; entries that fit keep their values and added ones are 0.
        if (frame) d.SpringRotationX = std::move(kt);
        else d.SpringRotationX.resize(d.NSpring + 1);
    };
    return t;
}

// The loads lie in a list counting from 0, so row i + 1 shows load i. The vertical force stands
// before the horizontal one, in the columns as in the write-back.
Table frameNodalLoadTable(bool frame) {
    auto& L = BasLoad::FrameLoads;
    Table t;
    t.head = resolve("|1أحمال عقدية");
    t.help = frame ? "في هذه القائمة، يتم تحديد الحمل الخارجية Pv, Ph, M." : "في هذه القائمة، يتم تحديد الحمل الخارجية Pv, Ph.";
    t.rowHeight = 900, t.numberWidth = 700, t.columnWidth = 1300;
    t.numberTitle = numberHead();
    t.undoAction = frame ? 40 : 42;
    t.undoKinds = {frame ? BasLoad::kFrameLoadsKind : BasLoad::kWallLoadsKind};
    const std::string f = units().Unit_Force1Symb;
    t.columns = {Column{}, intCol(nodeHead(), "رقم العقدة", 1, G::Nk),
                 valCol(lines({"الحمل", " Pv", f}), std::string("الحمل") + " Pv", F1(), loadsFormat()),
                 valCol(lines({"الحمل", " Ph", f}), std::string("الحمل") + " Ph", F1(), loadsFormat())};
    if (frame)
        t.columns.push_back(valCol(lines({"عزم", " M", BasUnits::GetUnitSymbol(2)}), std::string("عزم") + " M",
                                   BasUnits::GetUnitFactor(2), loadsFormat()));
    t.rows = makeRows(static_cast<int>(L.NodalLoads.size()), frame ? 4 : 3);
    for (size_t i = 0; i < L.NodalLoads.size(); ++i) {
        const auto& n = L.NodalLoads[i];
        t.rows[i + 1][1] = num(n.NodalLoadNode), t.rows[i + 1][2] = num(n.NodalForceV);
        t.rows[i + 1][3] = num(n.NodalForceH);
        if (frame) t.rows[i + 1][4] = num(n.NodalMoment);
    }
    t.store = [frame](const std::vector<Row>& rows) {
        auto& L = BasLoad::FrameLoads;
        std::vector<kalfiles::NodalLoad> out;
        for (size_t r = 1; r < rows.size(); ++r) {
            const int n = I(rows[r][1]);
            if (frame && !isBeamElementNode(n)) continue;
            kalfiles::NodalLoad l;
            l.NodalLoadNode = static_cast<int16_t>(n), l.NodalForceV = S(rows[r][2]), l.NodalForceH = S(rows[r][3]);
            // A wall has no moment column, so a load takes the moment stored at its position in
            // the old list, and 0 beyond its end. The old list is read here during the loop and
            // therefore must not be replaced until the loop is over.
            l.NodalMoment = frame ? S(rows[r][4]) : (out.size() < L.NodalLoads.size() ? L.NodalLoads[out.size()].NodalMoment : 0);
            out.push_back(l);
        }
        L.NodalLoads = std::move(out);
    };
    return t;
}

// A row gives a beam element, a load value and a load kind from 1 to 3. Rows are stored one to
// one, without the node filter of the nodal loads, because the first column already names an
// element.
Table memberLoadTable() {
    auto& L = BasLoad::FrameLoads;
    Table t;
    t.head = "حمل العناصر";
    t.help = std::string("في هذه القائمة، يتم تحديد الأحمال الخطية الخارجية.") + "\r" + "نوع الحمل" + ":" + "\r" +
             "1- " + "الوزن الذاتي" + "\r" + "2- " + "حمل الجليد" + "\r" + "3- " + "حمل الرياح" + "\r";
    t.rowHeight = 900, t.numberWidth = 700, t.columnWidth = 1300;
    t.numberTitle = numberHead();
    t.undoAction = 41;
    t.undoKinds = {BasLoad::kFrameLoadsKind};
    t.columns = {Column{}, intCol(lines({"عنصر", "رقم"}), "رقم العنصر", 1, G::NEGrid),
                 valCol(lines({"الحمل", " Pd", BasUnits::GetUnitSymbol(4)}), std::string("الحمل") + " Pd",
                        BasUnits::GetUnitFactor(4), loadsFormat()),
                 intCol(lines({"نوع الحمل", "1، 2، أو 3"}), "نوع الحمل", 1, 3)};
    t.rows = makeRows(static_cast<int>(L.MemberLoads.size()), 3);
    for (size_t i = 0; i < L.MemberLoads.size(); ++i)
        t.rows[i + 1] = {Cell{}, num(L.MemberLoads[i].MemberLoadBeam), num(L.MemberLoads[i].MemberLoadValue),
                         num(L.MemberLoads[i].MemberLoadType)};
    t.store = [](const std::vector<Row>& rows) {
        std::vector<kalfiles::MemberLoad> out(rows.size() - 1);
        for (size_t r = 1; r < rows.size(); ++r) {
            out[r - 1].MemberLoadBeam = static_cast<int16_t>(I(rows[r][1]));
            out[r - 1].MemberLoadValue = S(rows[r][2]);
            out[r - 1].MemberLoadType = static_cast<int16_t>(I(rows[r][3]));
        }
        BasLoad::FrameLoads.MemberLoads = std::move(out);
    };
    return t;
}

}  // namespace

// The slab load tables, the column-type tables and the beam group table are in
// load_tables.cpp and beam_group_table.cpp.
std::optional<Table> loadTable(int entry, bool withFormula);
std::optional<Table> columnTypeTable(int dataKind);
Outcome beamGroupTable();
Outcome loadPolygonEditor(bool withFormula);

// Builds the table from the data as they are now, so a table should be made afresh for each
// opening and not kept. The entry is the position in the menu of its data kind, which is why the
// net starts at 2. nullopt means that no grid belongs to the pair, as for the dialogs that
// MnutableClick handles itself.
std::optional<Table> MakeTable(int dataKind, int entry) {
    switch (static_cast<MeshDataType>(dataKind)) {
    case MeshDataType::FENet:
        if (entry == 2) return referencePointTable();
        if (entry == 3) return referenceLineTable();
        if (entry == 4) return nodeTable();
        if (entry == 5) return elementTable();
        return std::nullopt;
    case MeshDataType::EditBoundary:
        if (entry == 0) return columnTypeTable(dataKind);
        if (entry == 1) return supportTable();
        return std::nullopt;
    case MeshDataType::Material:
        if (entry == 0) return elementGroupTable();
        if (entry == 1) return groupOfElementTable();
        return std::nullopt;
    case MeshDataType::Loads:
        if (entry == 0) return columnTypeTable(dataKind);
        // Entry 6 is the polygon editor, which is not a grid; MnutableClick opens it before it
        // comes here.
        if (entry >= 1 && entry <= 7 && entry != 6) return loadTable(entry, false);
        return std::nullopt;
    case MeshDataType::BeamElement:
        if (entry == 1) return beamTable();
        return std::nullopt;
    case MeshDataType::Boring:
        if (entry >= 0 && entry <= 2) return zoneTable(entry);
        return std::nullopt;
    case MeshDataType::SpringSupport:
        if (entry == 0) return columnTypeTable(dataKind);
        if (entry == 1) return springTable();
        return std::nullopt;
    // This kind has a single table, so the entry is not looked at. The same holds for the wall
    // supports, both kinds of frame and wall springs and the wall loads.
    case MeshDataType::AddtionalSettlement:
        return settlementTable();
    case MeshDataType::EditPiles:
        // The type table is used for methods 3 and 4, with the stiffness column for method 3. For
        // other methods the pile types are edited in the dialog behind PileGroupsHook.
        if (entry == 0 && (G::MethodNo == 3 || G::MethodNo == 4)) return pileTypeTable(G::MethodNo == 3);
        if (entry == 1) return pileTable();
        return std::nullopt;
    case MeshDataType::EditFrameSupports:
        if (entry == 0) return frameSupportTable(true);
        if (entry == 1) return hingeTable();
        return std::nullopt;
    case MeshDataType::EditWallSupports:
        return frameSupportTable(false);
    case MeshDataType::SpringSupportFrame:
        return frameSpringTable(true);
    case MeshDataType::SpringSupportWall:
        return frameSpringTable(false);
    case MeshDataType::LoadPlaneFrame:
        if (entry == 0) return frameNodalLoadTable(true);
        if (entry == 1) return memberLoadTable();
        return std::nullopt;
    case MeshDataType::LoadWallPlate:
        return frameNodalLoadTable(false);
    default:
        return std::nullopt;
    }
}

// The undo slot of a dialog's step under its own action code.
static bool recordAs(int32_t code, const std::vector<std::string>& kinds) {
    // Without a journal the step goes ahead, it just cannot be undone.
    if (!RecordUndoHook) return true;
    // The hook receives the data kinds and no action code, so the code is put where the hook can
    // read it during the call and is set back to 0 right after.
    UndoActionInRun = code;
    const bool recorded = RecordUndoHook(kinds);
    UndoActionInRun = 0;
    return recorded;
}

// The entries with a dialog of their own must be tested first, because MakeTable knows no grid for
// them and the pick would end as cancelled.
Outcome MnutableClick(int dataKind, int entry) {
    const auto kind = static_cast<MeshDataType>(dataKind);
    if (kind == MeshDataType::BeamElement && entry == 0) return beamGroupTable();
    if (kind == MeshDataType::Loads && entry == 6) return loadPolygonEditor(false);
    if (kind == MeshDataType::EditPiles && entry == 2) {
        // Tested before recording, so a missing dialog leaves no slot behind in the journal.
        if (!PileMaterialHook) return Outcome::Cancelled;
        // These dialogs change the project data themselves, so the slot has to be taken before the
        // dialog opens. If the journal refuses, the dialog does not open.
        if (!recordAs(54, {kPilesKind})) return Outcome::Cancelled;
        // True from the hook means cancelled. The slot taken above is then rolled back, which
        // drops it and restores the data it holds.
        if (PileMaterialHook()) {
            if (RollBackUndoHook) RollBackUndoHook();
            return Outcome::Cancelled;
        }
        if (DataChangedHook) DataChangedHook();
        return Outcome::Stored;
    }
    if (kind == MeshDataType::EditPiles && entry == 0 && G::MethodNo != 3 && G::MethodNo != 4) {
        if (!PileGroupsHook) return Outcome::Cancelled;
        // The highest type number in use, which the dialog receives: piles on types 1, 3, 2 give
        // 3, and a project without piles gives -1.
        int32_t maxUsed = -1;
        for (int i = 1; i <= G::NPile; ++i) maxUsed = std::max(maxUsed, at(G::PileGroupNumber, i));
        // Kept from before the dialog, which can change NPGTimp; the copying of the stiffness
        // below needs to know where the added types begin.
        const int oldN = G::NPGTimp;
        if (!recordAs(53, {kPilesKind})) return Outcome::Cancelled;
        if (PileGroupsHook(maxUsed)) {
            if (RollBackUndoHook) RollBackUndoHook();
            return Outcome::Cancelled;
        }
        // Types added in the dialog get the stiffness of type 1: going from 2 to 4 types sets
        // entries 3 and 4. It comes before the data-changed call, so listeners find an entry for
        // each type.
        growCopyFirst(G::PileStiffness, oldN, G::NPGTimp);
        moveToFirst(G::PileGroupNumber, G::NPile, std::max(G::NPGTimp, 1), 1, "الخوازيق",
                    resolve("|1نماذج الخوازيق"));
        if (DataChangedHook) DataChangedHook();
        return Outcome::Stored;
    }
    auto t = MakeTable(dataKind, entry);
    if (!t) return Outcome::Cancelled;
    return run(*t);
}

// Translates a text key into the pair that MnutableClick expects. The comparison is exact,
// including upper and lower case. On an unknown key it returns false and leaves both outputs as
// the caller set them.
bool KeyToEntry(const std::string& key, int& dataKind, int& entry) {
    struct K {
        const char* key;
        MeshDataType kind;
        int entry;
    };
    // Built once and searched from the top, so keys must be unique. An entry number here must
    // match the one tested in MakeTable or MnutableClick; a pair that fits neither makes the key
    // end as cancelled.
    static const K keys[] = {
        {"referencePoints", MeshDataType::FENet, 2},  {"referenceLines", MeshDataType::FENet, 3},
        {"nodes", MeshDataType::FENet, 4},            {"elements", MeshDataType::FENet, 5},
        {"supportColumnTypes", MeshDataType::EditBoundary, 0}, {"supports", MeshDataType::EditBoundary, 1},
        {"elementGroups", MeshDataType::Material, 0}, {"groupOfElement", MeshDataType::Material, 1},
        {"loadColumnTypes", MeshDataType::Loads, 0},  {"pointLoads", MeshDataType::Loads, 1},
        {"momentsX", MeshDataType::Loads, 2},         {"momentsY", MeshDataType::Loads, 3},
        {"lineLoads", MeshDataType::Loads, 4},        {"lineMoments", MeshDataType::Loads, 5},
        {"loadPolygons", MeshDataType::Loads, 6},     {"distributedLoads", MeshDataType::Loads, 7},
        {"beamGroups", MeshDataType::BeamElement, 0}, {"beams", MeshDataType::BeamElement, 1},
        {"zonesI", MeshDataType::Boring, 0},          {"zonesII", MeshDataType::Boring, 1},
        {"zonesIII", MeshDataType::Boring, 2},        {"springColumnTypes", MeshDataType::SpringSupport, 0},
        {"springs", MeshDataType::SpringSupport, 1},  {"settlements", MeshDataType::AddtionalSettlement, 0},
        {"pileTypes", MeshDataType::EditPiles, 0},    {"piles", MeshDataType::EditPiles, 1},
        {"pileMaterial", MeshDataType::EditPiles, 2}, {"frameSupports", MeshDataType::EditFrameSupports, 0},
        {"hinges", MeshDataType::EditFrameSupports, 1}, {"wallSupports", MeshDataType::EditWallSupports, 0},
        {"frameSprings", MeshDataType::SpringSupportFrame, 0}, {"wallSprings", MeshDataType::SpringSupportWall, 0},
        {"frameNodalLoads", MeshDataType::LoadPlaneFrame, 0}, {"frameMemberLoads", MeshDataType::LoadPlaneFrame, 1},
        {"wallNodalLoads", MeshDataType::LoadWallPlate, 0},
    };
    for (const auto& k : keys)
        if (key == k.key) {
            dataKind = static_cast<int>(k.kind);
            entry = k.entry;
            return true;
        }
    return false;
}

Outcome ShowTableByKey(const std::string& key) {
    int kind = 0, entry = 0;
    // An unknown key gives the same result as a dialog the user cancelled, so a caller that needs
    // to tell them apart has to ask KeyToEntry first.
    if (!KeyToEntry(key, kind, entry)) return Outcome::Cancelled;
    return MnutableClick(kind, entry);
}

}  // namespace DataTables

namespace DataTables {

// Hands the registry each hook variable with its full name and the name of the library that owns
// it. The names are plain strings that the compiler does not compare with the variables, so
// renaming a hook means changing both, and a new hook needs a line of its own here.
void declareTableHooks() {
    plat::HookRegistry& r = plat::hookRegistry();
    const std::string lib = "vornadata_tables";
    r.declareHook("DataTables::RecordUndoHook", lib, RecordUndoHook);
    r.declareHook("DataTables::RollBackUndoHook", lib, RollBackUndoHook);
    r.declareHook("DataTables::DataChangedHook", lib, DataChangedHook);
    r.declareHook("DataTables::DefineBoringZonesHook", lib, DefineBoringZonesHook);
    r.declareHook("DataTables::LoadingFormulaHook", lib, LoadingFormulaHook);
    r.declareHook("DataTables::TeeSectionHook", lib, TeeSectionHook);
    r.declareHook("DataTables::PileMaterialHook", lib, PileMaterialHook);
    r.declareHook("DataTables::PileGroupsHook", lib, PileGroupsHook);
    r.declareHook("InputData::ShowInputDataHook", lib, InputData::ShowInputDataHook);
}

}  // namespace DataTables
