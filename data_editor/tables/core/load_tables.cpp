// The slab load tables, the column-type tables and the load polygon editor entry.
#include <algorithm>
#include <cmath>

#include "common/core/cls_kalder.h"
#include "data_editor/core/global_data.h"
#include "data_editor/loads/load_model.h"
#include "data_editor/tables/core/data_tables.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_number.h"
#include "program_common/units/bas_units.h"

namespace DataTables {

namespace G = GLOBAL;

namespace {

// The second button is the default, so pressing Enter answers No and keeps the column types.
constexpr int kQuestion = plat::vbYesNo | plat::vbQuestion | plat::vbDefaultButton2 | plat::vbMsgBoxRight |
                          plat::vbMsgBoxRtlReading;
constexpr int kNote = plat::vbInformation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading;

const KalderUnits& units() { return unitSettings(); }
// Stored lengths are multiplied by this for display; the columns use it as their factor.
double L1() { return units().Unit_Length1Factor; }
const std::string& loadsFormat() { return numberFormats().format[0]; }
const std::string& dimFormat() { return numberFormats().format[8]; }

// For numbers that refer to something else, such as a column type; there is no unit factor to set,
// only the limits of the valid numbers.
Column intCol(std::string title, std::string info, double min, double max) {
    Column c;
    c.title = std::move(title), c.info = std::move(info);
    c.form = CellForm::Integer, c.type = InputTypeMode::InputInteger;
    c.min = min, c.max = max;
    return c;
}
// The factor leads from the stored value to the one shown. `formula` reads it back from the
// finished column, so it must be right before the formula step is built.
Column valCol(std::string title, std::string info, double factor, std::string format, double min = -1e38) {
    Column c;
    c.title = std::move(title), c.info = std::move(info);
    c.factor = factor, c.format = std::move(format), c.min = min;
    return c;
}
// Load values and positions as the load file's reader accepts them.
Column loadCol(Column c, const std::string& unit) { return ranged(std::move(c), kalfiles::ranges::kLoadValue, unit); }
// Takes its unit label from the first length unit, so it fits only columns whose factor is L1().
Column positionCol(Column c) {
    return ranged(std::move(c), kalfiles::ranges::kCoordinate, units().Unit_Length1Symb);
}
// Fills only the numeric part of a cell and leaves its text empty; the number is in stored units.
Cell num(double v) { return Cell{v, {}}; }
float S(const Cell& c) { return static_cast<float>(c.value); }
// Rounds instead of cutting off, so a cell holding 2.9999999 still refers to type 3 and not to
// type 2.
int I(const Cell& c) { return static_cast<int>(std::llround(c.value)); }
std::string xyInfo(const char* letter) { return ClsKalder::ResolveString("موضع-|1", {"|1", letter}); }
// Joins the lines with a carriage return between them and none at the end.
std::string help(std::initializer_list<const char*> ls) {
    std::string s;
    for (const char* l : ls) {
        if (!s.empty()) s += "\r";
        s += l;
    }
    return s;
}

// Tells the formula how to treat a column: loads have their own factor and delta, while x and y
// share one factor but have separate deltas.
enum FormulaKind { kLoad = 1, kX = 2, kY = 3 };

// The rectangle that holds the slab's net (metres); false without a net.
struct Extent {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
// Node arrays count from 1, so Nk nodes need at least Nk + 1 entries; with fewer the extent is
// unknown and the callers skip their check. The result is a bounding rectangle: a load in the
// recess of an L-shaped slab counts as lying on it.
bool netExtent(Extent& e) {
    if (G::Nk <= 0 || static_cast<int>(G::XGriD.size()) <= G::Nk || static_cast<int>(G::YGriD.size()) <= G::Nk)
        return false;
    // Starts from node 1 and not from zero, so that a net lying away from the origin does not get
    // the origin added to its extent.
    e = {G::XGriD[1], G::YGriD[1], G::XGriD[1], G::YGriD[1]};
    for (int j = 2; j <= G::Nk; ++j) {
        e.x0 = std::min<double>(e.x0, G::XGriD[j]), e.x1 = std::max<double>(e.x1, G::XGriD[j]);
        e.y0 = std::min<double>(e.y0, G::YGriD[j]), e.y1 = std::max<double>(e.y1, G::YGriD[j]);
    }
    return true;
}

// Loads that lie wholly beside the slab act on nothing: said where they are
// entered (the rows of the table, the file, the slab's extent); they are kept.
void noteLoadsOutside(const std::string& title, const std::vector<int>& rows, const Extent& e) {
    if (rows.empty()) return;
    std::string list;
    // Names at most 20 rows to keep the message readable; with 25 rows the first 20 are listed and
    // an ellipsis follows.
    for (size_t i = 0; i < rows.size() && i < 20; ++i) list += (i ? "، " : "") + std::to_string(rows[i]);
    if (rows.size() > 20) list += "، ...";
    auto at = [](double x, double y) {
        auto f = [](double v) {
            // The extent is held in metres but is told in the unit and format of the table, so the
            // user can compare it with the cells directly.
            std::string t = BasUnits::FormatValue(v * L1(), dimFormat());
            t.erase(0, t.find_first_not_of(' '));
            return t;
        };
        return "(" + f(x) + "، " + f(y) + ")";
    };
    plat::msgBox(title + " في الملف '" + G::DataDir + G::Proda + ".PC1': الأحمال في الصفوف " + list +
                     " تقع كلها خارج البلاطة، التي تمتد من " + at(e.x0, e.y0) + " إلى " + at(e.x1, e.y1) + " " +
                     units().Unit_Length1Symb + "، فلا تؤثر عليها. صحح إحداثياتها.",
                 kNote, title);
}

// The loading formula over the stored values of the mapped columns, in the
// units shown: the table then shows the changed values, and a cell left as
// shown keeps its changed value exactly.
std::function<bool(std::vector<Row>&)> formula(bool withFormula, std::string head, std::string unitText,
                                               const std::vector<Column>& tableColumns,
                                               std::vector<std::pair<int, int>> columns) {
    // An empty function means the table has no step before its dialog.
    if (!withFormula) return {};
    // The factors are copied out because the returned function runs later, when the reference to
    // the table's columns may no longer be valid.
    std::vector<double> factors(tableColumns.size(), 1.0);
    for (size_t c = 0; c < tableColumns.size(); ++c) factors[c] = tableColumns[c].factor;
    return [head, unitText, columns, factors](std::vector<Row>& rows) {
        // These start values change nothing: if no formula dialog is set, the loop below runs with
        // factor 1 and delta 0. The hook, and this function in turn, return true for a cancel.
        float fl = 1, fc = 1, dl = 0, dx = 0, dy = 0;
        if (LoadingFormulaHook && LoadingFormulaHook(fl, fc, dl, dx, dy, head, unitText)) return true;
        // Starts at 1 because row 0 carries no load. The column numbers count the number column as
        // 0, so data starts at column 1.
        for (size_t r = 1; r < rows.size(); ++r)
            for (auto [c, kind] : columns) {
                // Skips a mapped column that a shorter row does not have, instead of reading past
                // its end.
                if (c >= static_cast<int>(rows[r].size())) continue;
                const double f = factors[c];
                const double v = rows[r][c].value * f;
                // Deltas are in the unit shown, so they are added after the conversion. A stored x
                // of 2 with unit factor 100 is 200; with coordinate factor 1.5 and delta 50 it
                // becomes 350 and is stored as 3.5.
                const double w = kind == kLoad ? v * fl + dl : v * fc + (kind == kX ? dx : dy);
                rows[r][c].value = static_cast<float>(w / f);
            }
        return false;
    };
}

// Column types are edited in their own table; here a load only refers to one by number. The order
// of the cells (type, P, x, y) has to agree in the columns, the rows, the formula mapping and the
// store step.
Table pointLoadTable(bool withFormula) {
    auto& L = BasLoad::SlabLoads;
    // Must run before the columns are built, because the number of types is the upper limit of the
    // type column.
    kalfiles::ensureColumnType(L.ColumnTypes);
    Table t;
    t.head = "أحمال مركزة";
    t.help = help({"في هذه القائمة، يتم تحديد الحمل المركز P ", "عند الإحداثيات (x,y).",
                   "إحداثيات الحمل المُعطى تنسب إلى الركن", "الأسفل الأيسر من البلاطة المصاحبة."});
    t.rowHeight = 700, t.numberWidth = 700, t.columnWidth = 1100;
    t.numberTitle = lines({"رقم", "ن", "[ـ]"});
    t.undoAction = 78;
    // All tables of slab loads name the same undo kind, since their lists belong to one set of
    // data; only the action number tells them apart.
    t.undoKinds = {BasLoad::kSlabLoadsKind};
    const std::string u = units().Unit_Length1Symb;
    // The first, blank column stands for the row number. It keeps column indexes equal to cell
    // indexes in the rows below.
    t.columns = {Column{},
                 intCol(lines({"نماذج الأعمدة", "ن", "[ـ]"}), "نماذج الأعمدة", 1,
                        static_cast<double>(L.ColumnTypes.size())),
                 loadCol(valCol(lines({"الحمل", "P", units().Unit_Force1Symb}), "الحمل", units().Unit_Force1Factor,
                                loadsFormat()),
                         units().Unit_Force1Symb),
                 positionCol(valCol(lines({xyInfo("س"), "س", u}), xyInfo("س"), L1(), dimFormat())),
                 positionCol(valCol(lines({xyInfo("ص"), "ص", u}), xyInfo("ص"), L1(), dimFormat()))};
    // One row more than there are loads: row 0 stays blank, and load i of the list stands in row i
    // + 1.
    t.rows.assign(L.PointLoads.size() + 1, Row(5));
    for (size_t i = 0; i < L.PointLoads.size(); ++i) {
        const auto& p = L.PointLoads[i];
        t.rows[i + 1] = {Cell{}, num(p.ColumnTypeNo), num(p.P), num(p.X), num(p.Y)};
    }
    // Needs the finished columns, as their unit factors are taken over at this point.
    t.beforeDialog = formula(withFormula, t.head, units().Unit_Force1Symb, t.columns, {{2, kLoad}, {3, kX}, {4, kY}});
    t.store = [](const std::vector<Row>& rows) {
        // Relies on row 0 being present: a table without loads has one row and gives an empty
        // list, whereas no row at all would make the subtraction wrap around.
        std::vector<kalfiles::PointLoad> out(rows.size() - 1);
        for (size_t r = 1; r < rows.size(); ++r)
            out[r - 1] = {static_cast<int16_t>(I(rows[r][1])), S(rows[r][2]), S(rows[r][3]), S(rows[r][4])};
        // The list is replaced before the position check, so the loads are kept whether or not
        // there is a net to compare them with.
        BasLoad::SlabLoads.PointLoads = std::move(out);
        Extent e;
        if (!netExtent(e)) return;
        std::vector<int> outside;
        for (size_t r = 1; r < rows.size(); ++r) {
            const double x = S(rows[r][3]), y = S(rows[r][4]);
            // A load exactly on the edge still counts as on the slab: with x from 0 to 10, a load
            // at 10 is accepted and one at 10.01 is reported. The row number is the one the user
            // sees in the table.
            if (x < e.x0 || x > e.x1 || y < e.y0 || y > e.y1) outside.push_back(static_cast<int>(r));
        }
        noteLoadsOutside("أحمال مركزة", outside, e);
    };
    return t;
}

// Serves both moment directions; `x` selects the list, the texts and the undo action, while the
// cells have the same layout in both.
Table momentTable(bool x, bool withFormula) {
    auto& list = x ? BasLoad::SlabLoads.MomentsX : BasLoad::SlabLoads.MomentsY;
    Table t;
    t.head = std::string("عزوم") + (x ? " Mx" : " My");
    if (x)
        t.help = help({"في هذه القائمة، يتم تحديد العزم Mx", "عند الإحداثايات (x,y).",
                       "إحداثيات العزم المُعطى Mx تنسب إلى الركن الأسفل", "الأيسر من البلاطة المصاحبة."});
    else
        t.help = help({"في هذه القائمة، يتم تحديد العزم My", "عند الإحداثايات (x,y).",
                       "إحداثيات العزم المُعطى My تنسب إلى الركن", "الأسفل الأيسر من البلاطة المصاحبة."});
    t.rowHeight = 700, t.numberWidth = 700, t.columnWidth = 1100;
    t.numberTitle = lines({"رقم", "ن", "[ـ]"});
    t.undoAction = x ? 79 : 80;
    t.undoKinds = {BasLoad::kSlabLoadsKind};
    const std::string u = units().Unit_Length1Symb;
    t.columns = {Column{},
                 loadCol(valCol(lines({"عزم", x ? "Mx" : "My", BasUnits::GetUnitSymbol(2)}), "عزم",
                                BasUnits::GetUnitFactor(2), loadsFormat()),
                         BasUnits::GetUnitSymbol(2)),
                 positionCol(valCol(lines({xyInfo("س"), "س", u}), xyInfo("س"), L1(), dimFormat())),
                 positionCol(valCol(lines({xyInfo("ص"), "ص", u}), xyInfo("ص"), L1(), dimFormat()))};
    t.rows.assign(list.size() + 1, Row(4));
    for (size_t i = 0; i < list.size(); ++i) t.rows[i + 1] = {Cell{}, num(list[i].M), num(list[i].X), num(list[i].Y)};
    // The columns are one lower than for point loads, because moments have no column type.
    t.beforeDialog = formula(withFormula, t.head, BasUnits::GetUnitSymbol(2), t.columns, {{1, kLoad}, {2, kX}, {3, kY}});
    // Captures the direction, not the local reference, and selects the list again when the table
    // is stored.
    t.store = [x](const std::vector<Row>& rows) {
        std::vector<kalfiles::PointMoment> out(rows.size() - 1);
        for (size_t r = 1; r < rows.size(); ++r) out[r - 1] = {S(rows[r][1]), S(rows[r][2]), S(rows[r][3])};
        (x ? BasLoad::SlabLoads.MomentsX : BasLoad::SlabLoads.MomentsY) = std::move(out);
    };
    return t;
}

// The order x1, y1, x2, y2 is shared by the line and the distributed loads; their rows, formula
// mappings and store steps count on it.
std::vector<Column> cornerColumns() {
    const std::string u = units().Unit_Length1Symb;
    auto c = [&](const char* a, const char* b) {
        return positionCol(valCol(lines({a, b, u}), std::string(a) + " " + b, L1(), dimFormat()));
    };
    return {c("بداية الحمل", "س1"), c("بداية الحمل", "ص1"), c("نهاية الحمل", "س2"), c("نهاية الحمل", "ص2")};
}

// One builder for line loads and line moments, whose records have the same form: a value at each
// end and the two end points. The value runs from the start to the end point, so both values have
// a column.
Table lineTable(bool moments, bool withFormula) {
    auto& list = moments ? BasLoad::SlabLoads.LineMoments : BasLoad::SlabLoads.LineLoads;
    Table t;
    // The unit kind supplies both the symbol in the headings and the factor of the value columns,
    // so the two cannot drift apart.
    const int kind = moments ? 1 : 4;
    if (moments) {
        t.head = ClsKalder::ResolveString("|1عزوم خطية");
        t.help = help({"في هذه القائمة، يتم تحديد العزم الخطي Ml", "من الإحداثايات (x1,y1) إلى (x2,y2).",
                       "إحداثيات العزم الخطى المُعطى Ml تنسب إلى الركن", "الأسفل الأيسر من البلاطة المصاحبة."});
    } else {
        t.head = ClsKalder::ResolveString("أحمال |1خطية");
        t.help = help({"في هذه القائمة، يتم تحديد الحمل الخطي pl", " من الإحداثايات (x1,y1) إلى (x2,y2).",
                       "إحداثيات الحمل الخطى المُعطى pl تنسب إلى ", "الركن الأسفل الأيسر من البلاطة المصاحبة."});
    }
    t.rowHeight = 900, t.numberWidth = 700, t.columnWidth = 1100;
    t.numberTitle = lines({"رقم", "ن", "[ـ]"});
    t.undoAction = moments ? 82 : 81;
    t.undoKinds = {BasLoad::kSlabLoadsKind};
    const std::string loadHead = std::string(moments ? "Ml" : "pl") + "\n" + BasUnits::GetUnitSymbol(kind);
    const double f = BasUnits::GetUnitFactor(kind);
    t.columns = {Column{},
                 loadCol(valCol("قيمة الحمل الإبتدائية\n" + loadHead, "قيمة الحمل الإبتدائية", f, loadsFormat()),
                         BasUnits::GetUnitSymbol(kind)),
                 loadCol(valCol("قيمة الحمل النهائية\n" + loadHead, "قيمة الحمل النهائية", f, loadsFormat()),
                         BasUnits::GetUnitSymbol(kind))};
    for (auto& c : cornerColumns()) t.columns.push_back(c);
    // Seven cells: the row number, two values and four coordinates.
    t.rows.assign(list.size() + 1, Row(7));
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& l = list[i];
        t.rows[i + 1] = {Cell{}, num(l.StartValue), num(l.EndValue), num(l.X1), num(l.Y1), num(l.X2), num(l.Y2)};
    }
    // Both end values are mapped as loads, so each gets the factor and the full delta: 10 and 20
    // with factor 2 and delta 5 become 25 and 45.
    t.beforeDialog = formula(withFormula, t.head, BasUnits::GetUnitSymbol(kind), t.columns,
                             {{1, kLoad}, {2, kLoad}, {3, kX}, {4, kY}, {5, kX}, {6, kY}});
    t.store = [moments](const std::vector<Row>& rows) {
        std::vector<kalfiles::LineLoad> out(rows.size() - 1);
        // The cells are assigned by position: start value, end value, then the corners in the
        // order of cornerColumns.
        for (size_t r = 1; r < rows.size(); ++r)
            out[r - 1] = {S(rows[r][1]), S(rows[r][2]), S(rows[r][3]), S(rows[r][4]), S(rows[r][5]), S(rows[r][6])};
        (moments ? BasLoad::SlabLoads.LineMoments : BasLoad::SlabLoads.LineLoads) = std::move(out);
    };
    return t;
}

// Like the line tables but with a single value, so the corner columns start at 2. The two corners
// are diagonal ones and span a rectangle.
Table distributedTable(bool withFormula) {
    auto& list = BasLoad::SlabLoads.DistLoads;
    Table t;
    t.head = ClsKalder::ResolveString("أحمال |1موزعة");
    t.help = help({"في هذه القائمة، يتم تحديد الحمل الموزع p", "من الإحداثايات القطرية  (x1,y1) إلى (x2,y2).",
                   "إحداثيات الحمل الموزع المُعطى p تنسب إلى الركن الأسفل", "الأيسر من البلاطة المصاحبة."});
    t.rowHeight = 700, t.numberWidth = 700, t.columnWidth = 1100;
    t.numberTitle = lines({"رقم", "ن", "[ـ]"});
    t.undoAction = 84;
    t.undoKinds = {BasLoad::kSlabLoadsKind};
    t.columns = {Column{}, loadCol(valCol(lines({"قيمة الحمل", "p", BasUnits::GetUnitSymbol(0)}), "قيمة الحمل",
                                          BasUnits::GetUnitFactor(0), loadsFormat()),
                                   BasUnits::GetUnitSymbol(0))};
    for (auto& c : cornerColumns()) t.columns.push_back(c);
    t.rows.assign(list.size() + 1, Row(6));
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& l = list[i];
        t.rows[i + 1] = {Cell{}, num(l.P), num(l.X1), num(l.Y1), num(l.X2), num(l.Y2)};
    }
    // Both x columns get the same factor and delta, so the rectangle is scaled from the origin and
    // then moved as a whole: x from 2 to 4 with factor 2 and delta 1 becomes 5 to 9.
    t.beforeDialog = formula(withFormula, t.head, BasUnits::GetUnitSymbol(0), t.columns,
                             {{1, kLoad}, {2, kX}, {3, kY}, {4, kX}, {5, kY}});
    t.store = [](const std::vector<Row>& rows) {
        std::vector<kalfiles::DistLoad> out(rows.size() - 1);
        for (size_t r = 1; r < rows.size(); ++r)
            out[r - 1] = {S(rows[r][1]), S(rows[r][2]), S(rows[r][3]), S(rows[r][4]), S(rows[r][5])};
        // Stored first; the check below only informs the user.
        BasLoad::SlabLoads.DistLoads = std::move(out);
        Extent e;
        if (!netExtent(e)) return;
        std::vector<int> outside;
        for (size_t r = 1; r < rows.size(); ++r) {
            // The corners may be typed in either order, hence the minimum and maximum in the test.
            // On a slab from 0 to 10, a load from 12 to 10 only touches the edge and is reported,
            // while one from 12 to 9 overlaps and is not.
            const double xa = S(rows[r][2]), ya = S(rows[r][3]), xb = S(rows[r][4]), yb = S(rows[r][5]);
            // no overlap with the slab's rectangle (touching counts as beside it)
            if (std::max(xa, xb) <= e.x0 || std::min(xa, xb) >= e.x1 || std::max(ya, yb) <= e.y0 ||
                std::min(ya, yb) >= e.y1)
                outside.push_back(static_cast<int>(r));
        }
        noteLoadsOutside(ClsKalder::ResolveString("أحمال |1موزعة"), outside, e);
    };
    return t;
}

// The column types of one kind of item, seen as parallel lists.
struct ColumnTypeList {
    // The functions read the global data when they are called, not when the list is made, so after
    // `set` this gives the new number.
    std::function<int()> count;
    std::function<std::pair<double, double>(int)> get;  // 1..count
    // Replaces the whole list. The vector counts from 0, and its first entry becomes type 1.
    std::function<void(const std::vector<std::pair<float, float>>&)> set;
    // Position i of the result belongs to item i + 1; the message about moved items is built from
    // this.
    std::function<std::vector<int>()> references;  // the items' type numbers in order
    // Must run after `set`, since it compares the items with the count stored there.
    std::function<void()> moveToFirst;             // items beyond the new count -> 1
    // The question is asked before storing, the items' name opens the message afterwards, and the
    // kind name selects the undo group.
    std::string question, items, kindName;
};

template <typename A>
ColumnTypeList slabColumnTypes(int32_t& n, A& a, A& b) {
    // Covers count, get and set for types held in two arrays; the caller adds the references and
    // texts. The functions keep references to the arguments, so these must outlive the table, as
    // the global data passed here does.
    ColumnTypeList l;
    l.count = [&n] { return n; };
    l.get = [&a, &b](int j) { return std::pair<double, double>(a[j], b[j]); };
    l.set = [&n, &a, &b](const std::vector<std::pair<float, float>>& v) {
        n = static_cast<int32_t>(v.size());
        // One entry more than there are types: the arrays count from 1 and entry 0 is unused.
        a.assign(v.size() + 1, 0);
        b.assign(v.size() + 1, 0);
        for (size_t j = 0; j < v.size(); ++j) a[j + 1] = v[j].first, b[j + 1] = v[j].second;
    };
    return l;
}

}  // namespace

// Declared ahead because ShowLoadTable calls it before its definition.
Outcome loadPolygonEditor(bool withFormula);

// Entry 6 is missing on purpose of the split in ShowLoadTable: load polygons are not edited in a
// table.
std::optional<Table> loadTable(int entry, bool withFormula) {
    switch (entry) {
    case 1: return pointLoadTable(withFormula);
    case 2: return momentTable(true, withFormula);
    case 3: return momentTable(false, withFormula);
    case 4: return lineTable(false, withFormula);
    case 5: return lineTable(true, withFormula);
    case 7: return distributedTable(withFormula);
    default: return std::nullopt;
    }
}

Outcome ShowLoadTable(int entry, bool withFormula) {
    // Handled before the table lookup, which would return nothing for this entry and end as a
    // cancel.
    if (entry == 6) return loadPolygonEditor(withFormula);
    auto t = loadTable(entry, withFormula);
    if (!t) return Outcome::Cancelled;
    return run(*t);
}

// Builds one table for the column types of supports, springs or point loads. The branches only
// fill a ColumnTypeList; everything after them works through its functions and does not know which
// data is edited.
std::optional<Table> columnTypeTable(int dataKind) {
    ColumnTypeList l;
    std::string kindName;
    const auto kind = static_cast<MeshDataType>(dataKind);
    if (kind == MeshDataType::EditBoundary) {
        auto& d = G::SupportData;
        if (d.NSupportColumnType <= 0) {
            // Without a type the items would have nothing to refer to, so a first one of 0.5 by
            // 0.5 is created. This goes into the global data at once, before the table is opened.
            // The arrays get two entries because entry 0 is unused.
            d.NSupportColumnType = 1;
            d.SupportColumnA.assign(2, 0), d.SupportColumnB.assign(2, 0);
            d.SupportColumnA[1] = d.SupportColumnB[1] = 0.5f;
        }
        l = slabColumnTypes(d.NSupportColumnType, d.SupportColumnA, d.SupportColumnB);
        l.references = [] {
            auto& d = G::SupportData;
            // Takes entries 1 to NSupport, with both ends limited to the array size: three
            // supports in an array of four give three numbers, and an empty array gives none.
            return std::vector<int>(d.SupportColumnType.begin() + std::min<size_t>(1, d.SupportColumnType.size()),
                                    d.SupportColumnType.begin() +
                                        std::min<size_t>(d.NSupport + 1, d.SupportColumnType.size()));
        };
        l.moveToFirst = [] {
            auto& d = G::SupportData;
            for (int i = 1; i <= d.NSupport; ++i)
                if (d.SupportColumnType[i] > d.NSupportColumnType) d.SupportColumnType[i] = 1;
        };
        l.question = "الشروط الحدية تحتوي على نماذج غير صحيحة. هل تريد بالتأكيد تغيير نماذج الأعمدة؟";
        l.items = "الركائز";
        l.kindName = kSupportsKind;
    } else if (kind == MeshDataType::SpringSupport) {
        auto& d = G::SpringSupportData;
        if (d.NSpringColumnType <= 0) {
            d.NSpringColumnType = 1;
            d.SpringColumnA.assign(2, 0), d.SpringColumnB.assign(2, 0);
            d.SpringColumnA[1] = d.SpringColumnB[1] = 0.5f;
        }
        l = slabColumnTypes(d.NSpringColumnType, d.SpringColumnA, d.SpringColumnB);
        l.references = [] {
            auto& d = G::SpringSupportData;
            std::vector<int> r;
            // Stops at the end of the array if it is shorter than the number of springs says.
            for (int i = 1; i <= d.NSpring && i < static_cast<int>(d.SpringColumnType.size()); ++i)
                r.push_back(d.SpringColumnType[i]);
            return r;
        };
        l.moveToFirst = [] {
            auto& d = G::SpringSupportData;
            for (int i = 1; i <= d.NSpring; ++i)
                if (d.SpringColumnType[i] > d.NSpringColumnType) d.SpringColumnType[i] = 1;
        };
        l.question = "ركائز اليايات تحتوي على نماذج غير صحيحة. هل تريد بالتأكيد تغيير نماذج الأعمدة؟";
        l.items = "ركائز اليايات";
        l.kindName = kSpringsKind;
    } else if (kind == MeshDataType::Loads) {
        auto& L = BasLoad::SlabLoads;
        kalfiles::ensureColumnType(L.ColumnTypes);
        l.count = [] { return static_cast<int>(BasLoad::SlabLoads.ColumnTypes.size()); };
        l.get = [](int j) {
            // The load types are a plain list counting from 0, unlike the arrays of supports and
            // springs, so type j is entry j - 1.
            const auto& c = BasLoad::SlabLoads.ColumnTypes[j - 1];
            return std::pair<double, double>(c.A, c.B);
        };
        l.set = [](const std::vector<std::pair<float, float>>& v) {
            auto& c = BasLoad::SlabLoads.ColumnTypes;
            c.assign(v.size(), {});
            for (size_t j = 0; j < v.size(); ++j) c[j] = {v[j].first, v[j].second};
        };
        l.references = [] {
            std::vector<int> r;
            for (const auto& p : BasLoad::SlabLoads.PointLoads) r.push_back(p.ColumnTypeNo);
            return r;
        };
        l.moveToFirst = [] {
            const auto n = static_cast<int>(BasLoad::SlabLoads.ColumnTypes.size());
            for (auto& p : BasLoad::SlabLoads.PointLoads)
                if (p.ColumnTypeNo > n) p.ColumnTypeNo = 1;
        };
        l.question = "الأحمال تحتوي على نماذج غير صحيحة. هل تريد بالتأكيد تغيير نماذج الأعمدة؟";
        l.items = "الأحمال المركزة";
        l.kindName = BasLoad::kSlabLoadsKind;
    } else {
        // Data kinds without column types have no such table.
        return std::nullopt;
    }

    Table t;
    t.head = "نماذج الأعمدة";
    t.help = "من خلال هذه القائمة، يتم تعريف نماذج الأعمدة.";
    t.rowHeight = 700, t.numberWidth = 700, t.columnWidth = 1100;
    t.numberTitle = lines({"المجموعة", "رقم"});
    t.undoAction = 87;
    // The undo group is that of the items owning the types, because storing can change both the
    // types and the items' type numbers.
    t.undoKinds = {l.kindName};
    const std::string u = units().Unit_Length1Symb;
    t.columns = {Column{},
                 ranged(valCol(lines({"بعد العمود", "a", u}), std::string("بعد العمود") + " a", L1(), dimFormat(), 0),
                        kalfiles::ranges::kColumnSide, u),
                 ranged(valCol(lines({"بعد العمود", "b", u}), std::string("بعد العمود") + " b", L1(), dimFormat(), 0),
                        kalfiles::ranges::kColumnSide, u)};
    const int n = l.count();
    t.rows.assign(n + 1, Row(3));
    for (int j = 1; j <= n; ++j) {
        auto [a, b] = l.get(j);
        t.rows[j] = {Cell{}, num(a), num(b)};
    }
    // Asks once, at the first item whose type would vanish: with the table cut from three types to
    // two, an item of type 3 brings up the question. Without such an item the change goes through
    // silently.
    t.confirm = [l](const std::vector<Row>& rows) {
        const int n = static_cast<int>(rows.size()) - 1;
        for (int r : l.references())
            if (r > n) return plat::msgBox(l.question, kQuestion, "نماذج الأعمدة") == plat::vbYes;
        return true;
    };
    t.store = [l](const std::vector<Row>& rows) {
        std::vector<std::pair<float, float>> v;
        for (size_t j = 1; j < rows.size(); ++j) v.emplace_back(S(rows[j][1]), S(rows[j][2]));
        // A list is never left empty: the items need a type 1.
        if (v.empty()) v.emplace_back(0.5f, 0.5f);
        // The items concerned are collected before anything is changed. After moveToFirst they all
        // refer to type 1 and could no longer be told from items that had it before.
        std::vector<int> moved;
        const auto refs = l.references();
        for (size_t i = 0; i < refs.size(); ++i)
            if (refs[i] > static_cast<int>(v.size())) moved.push_back(static_cast<int>(i) + 1);
        // The new list has to be in place first, because moveToFirst takes the limit from it.
        l.set(v);
        l.moveToFirst();
        if (!moved.empty()) {
            std::string list;
            for (size_t i = 0; i < moved.size() && i < 20; ++i) list += (i ? "، " : "") + std::to_string(moved[i]);
            // Shown after storing, as a notice of which items changed their type; it offers no
            // choice any more.
            plat::msgBox(l.items + " " + list + " " + "أصبحت تشير إلى النموذج 1.", kNote, "نماذج الأعمدة");
        }
    };
    return t;
}

// Does by hand the steps around an edit, since the polygon editor does not go through `run`:
// record the undo state, edit, then either roll back or announce the change.
Outcome loadPolygonEditor(bool withFormula) {
    // Checked first, so that no undo state is recorded when there is no editor to open.
    if (!BasLoad::LoadPolygonEditorHook) return Outcome::Cancelled;
    if (RecordUndoHook) {
        // The action number is set only for the duration of the recording and cleared before the
        // result is tested, so a failed recording does not leave it behind either.
        UndoActionInRun = 83;
        const bool recorded = RecordUndoHook({BasLoad::kSlabLoadsKind});
        UndoActionInRun = 0;
        if (!recorded) return Outcome::Cancelled;
    }
    // The editor takes its start state from these globals, so they must be set before the hook is
    // called.
    BasLoad::EditPolygonNo = 0;
    BasLoad::DistLoadWithFormula = withFormula ? 1 : 0;
    ClsKalder::chooseControl = false;
    // This hook returns false for a cancel, the reverse of LoadingFormulaHook.
    if (!BasLoad::LoadPolygonEditorHook()) {
        if (RollBackUndoHook) RollBackUndoHook();
        return Outcome::Cancelled;
    }
    // Reached only after a confirmed edit; a cancelled one leaves above without announcing a
    // change.
    if (DataChangedHook) DataChangedHook();
    return Outcome::Stored;
}

}  // namespace DataTables
