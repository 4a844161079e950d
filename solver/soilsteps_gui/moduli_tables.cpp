/*
 * Shows a moduli table of the subgrade step in the common grid dialog and carries the typed values
 * back as text. installModuliTables registers showTable as the step's editor. showTable passes
 * layout, texts and row count largely through ClsKalder's static members, so they must be set
 * before ShowGridInput runs. When that call returns true, showTable returns true as well and
 * t.Cells keeps its old texts.
 */
#include "solver/soilsteps_gui/moduli_tables.h"

#include "common/core/cls_kalder.h"
#include "common/core/kalder_enums.h"
#include "common/dialogs/frm_grid_input.h"
#include "solver/soilsteps/subgrade_table.h"

#include <algorithm>

namespace soilsteps_gui {

namespace {

// One value column of Singles, laid out as the step asks.
bool showTable(soilsteps::ModuliTable& t) {
    ClsKalder kalder;
    kalder.FixedRowHeightGrid = t.RowHeight;
    kalder.FixedColWidthGrid = t.TitleWidth;
    kalder.ColWidthGrid = t.ColumnWidth;
    // Cells[0] is not shown: five cells give rows 1 to 4.
    const int rows = static_cast<int>(t.Cells.size()) - 1;
    ClsKalder::HelpTitle = t.HelpTitle;
    ClsKalder::HelpText = t.HelpText;
    ClsKalder::HeadGrid = t.HeadGrid;
    ClsKalder::NoRowGrid = rows;
    ClsKalder::NoColGrid = 1;
    std::vector<std::string> titles = {t.TitleGrid0, t.TitleGrid1};
    std::vector<int> types = {0, static_cast<int>(InputTypeMode::InputSingle)};
    // the range the step's readers accept, in the unit shown
    const double factor = t.Factor > 0 ? t.Factor : 1;
    // Limits are scaled to the shown unit: a high of 5000 with factor 0.5 becomes 2500. The cap of
    // 1e38 stays below the largest Single.
    std::vector<double> maxima = {0, std::min(1e38, t.Range.high * factor)}, minima = {0, t.Range.low * factor};
    std::vector<std::string> help = {"", t.ColumnHelp};
    std::vector<std::vector<KalderVariant>> grid(static_cast<size_t>(rows) + 1, std::vector<KalderVariant>(2));
    for (int k = 1; k <= rows; ++k) grid[static_cast<size_t>(k)][1] = t.Cells[static_cast<size_t>(k)];
    // a typed value judged as it will be stored (a Single in kN/m3)
    struct CellCheck {
        explicit CellCheck(decltype(ClsKalder::GridCellCheck) f) { ClsKalder::GridCellCheck = std::move(f); }
        // The static check holds references to t and factor, so it must be cleared on either
        // return.
        ~CellCheck() { ClsKalder::GridCellCheck = nullptr; }
    } check([&t, factor](int r, int, const std::string& raw) -> std::string {
        const char point = ClsKalder::DecimalSystem() == SystemType::SystemComma ? ',' : '.';
        const auto v = BasGlobal::ParseLocaleNumber(raw, point);
        // Text that does not parse gets no message here. With factor 0.1, a typed 50 is judged as
        // 500.
        if (!v || t.Range.holds(static_cast<float>(*v / factor))) return {};
        return "'" + raw + "' " + t.ColumnHelp + "، الصف " + std::to_string(r) +
               ": القيمة يجب أن تكون " + t.Range.text(factor, t.Unit);
    });
    if (KalderGrid::ShowGridInput(kalder, titles, grid, types, maxima, minima, help)) {
        if (ClsKalder::DefaultPointerHook) ClsKalder::DefaultPointerHook();
        return true;
    }
    const int returned = ClsKalder::NoRowGrid;
    t.Cells.assign(static_cast<size_t>(returned) + 1, std::string());
    // Rows beyond the grid passed in stay empty strings.
    for (int k = 1; k <= returned && k < static_cast<int>(grid.size()); ++k)
        t.Cells[static_cast<size_t>(k)] = BasGlobal::VariantText(grid[static_cast<size_t>(k)][1]);
    return false;
}

}  // namespace

void installModuliTables() { soilsteps::setModuliTableEditor(showTable); }

}  // namespace soilsteps_gui
