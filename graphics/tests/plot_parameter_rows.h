#pragma once
// The switches and settings of the plot-parameter dialog, each with a picture
// of a calculated example that shows it and what changes on the recorded
// page when it is changed; the dialog worked as a user works it.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "files/codecs/fe_net_file.h"
#include "files/codecs/method_files.h"
#include "graphics/gui/mdi_graphic.h"
#include "graphics/page/core/page_dialogs.h"
#include "graphics/page/core/page_settings.h"
#include "graphics/page/gui/page_windows.h"
#include "graphics/tests/choice_driver.h"
#include "platform/gdi/gdi.h"
#include "testing/action_click.h"

namespace plot_rows {

using gtest_support::ChoiceDriver;

using Lines = std::vector<std::string>;

// A recording as comparable lines: every record's function, numbers and text.
inline Lines recordLines(gdi::HMETAFILE mf) {
    Lines out;
    for (const gdi::MetaCall& c : gdi::EnumMetaFile(mf)) {
        std::string l = gdi::MetaFunctionName(c.function);
        for (int32_t p : c.params) l += " " + std::to_string(p);
        out.push_back(l + " " + c.text);
    }
    return out;
}
inline int countOf(const Lines& lines, const std::string& function) {
    int n = 0;
    for (const std::string& l : lines) n += l.rfind(function + " ", 0) == 0;
    return n;
}
inline std::set<std::string> brushLines(const Lines& lines) {
    std::set<std::string> b;
    for (const std::string& l : lines)
        if (l.rfind("CreateBrush", 0) == 0) b.insert(l);
    return b;
}

inline void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

struct Row {
    const char* what;
    const char* example;
    const char* proda;
    // Draws the picture.
    std::function<void(graphics::MDIGraphic&, ChoiceDriver&)> picture;
    int check;  // the box clicked; 0, -2, -3: the light box x, y, z edited; -1: the contour-label factor edited
    // The page with the setting as shipped, then changed: does it show the change?
    std::function<bool(const Lines&, const Lines&)> changed;
    // A switch set as the user has it before the first page (the setting shown needs it), or none.
    bool graphics::page::PlotParameters::*on = nullptr;
    bool graphics::page::PlotParameters::*off = nullptr;
    bool contour = false;  // contour labels go where the process's label count puts them
    // Changes a copy of the calculated example the picture needs (none: the example as calculated).
    std::function<void(const std::filesystem::path& dir, const std::string& proda)> edit = nullptr;
};

// The inner sides of the net along the column of nodes nearest the middle in
// x marked as reference lines, the file's time kept (the results stay current).
inline void markReferenceLine(const std::filesystem::path& dir, const std::string& proda) {
    const std::filesystem::path file = dir / (proda + ".PL6");
    const auto stamp = std::filesystem::last_write_time(file);
    kalfiles::FeNetData net = kalfiles::readFeNet(file.string());
    if (net.nodes.empty()) return;
    float lo = net.nodes.front().X, hi = lo;
    for (const SinglePoint& p : net.nodes) lo = std::min(lo, p.X), hi = std::max(hi, p.X);
    float at = net.nodes.front().X;
    for (const SinglePoint& p : net.nodes)
        if (std::abs(p.X - (lo + hi) / 2) < std::abs(at - (lo + hi) / 2)) at = p.X;
    for (FElementType& e : net.elements) {
        const int n = e.Type == ElementType::TriangularElement ? 3 : 4;
        for (int j = 1; j <= n; ++j) {
            const SinglePoint& a = net.nodes.at(static_cast<size_t>(e.Node[j]) - 1);
            const SinglePoint& b = net.nodes.at(static_cast<size_t>(e.Node[j == n ? 1 : j + 1]) - 1);
            if ((e.Side[j] & 8) && std::abs(a.X - at) < 1e-4f && std::abs(b.X - at) < 1e-4f) e.Side[j] |= 4;
        }
    }
    kalfiles::writeFeNet(file.string(), net);
    std::filesystem::last_write_time(file, stamp);
}

// What two drawings of a row's picture share: the whole recording; for
// contours the bands and the number of strokes (the labels follow the count
// of labels drawn in the process: one more or less from one drawing to the next).
inline Lines comparable(const Row& r, const Lines& lines) {
    if (!r.contour) return lines;
    Lines out;
    int strokes = 0;
    for (const std::string& l : lines) {
        if (l.rfind("CreateBrush ", 0) == 0 || l.rfind("Polygon ", 0) == 0) out.push_back(l);
        strokes += l.rfind("LineTo ", 0) == 0 || l.rfind("Polyline ", 0) == 0;
    }
    out.push_back("strokes " + std::to_string(strokes));
    return out;
}

// Where two recordings part, for the failure's message.
inline std::string firstDifference(const Lines& a, const Lines& b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    if (i == a.size() && i == b.size()) return "the same";
    return "record " + std::to_string(i) + " of " + std::to_string(a.size()) + "/" + std::to_string(b.size()) + ": '" +
           (i < a.size() ? a[i] : std::string("(end)")) + "' / '" + (i < b.size() ? b[i] : std::string("(end)")) + "'";
}

// The rigid raft beside the slab as its neighbouring foundation (".PP1"),
// the method header saying so, the file times kept.
inline void addNeighbour(const std::filesystem::path& dir, const std::string& proda) {
    namespace fs = std::filesystem;
    const fs::path next = fs::path(VORNA_SOURCE_DIR) / "examples" / "rigid_raft";
    for (const auto& e : fs::directory_iterator(next))
        if (e.is_regular_file()) fs::copy_file(e.path(), dir / e.path().filename(), fs::copy_options::overwrite_existing);
    const fs::path po1 = dir / (proda + ".PO1");
    const auto stamp = fs::last_write_time(po1);
    kalfiles::MethodHeaderData m = kalfiles::readMethodHeader(po1.string());
    m.flags[kalfiles::FlagExternalSlabs] = 1;
    kalfiles::writeMethodHeader(po1.string(), m);
    fs::last_write_time(po1, stamp);
    std::ofstream(dir / (proda + ".PP1"), std::ios::binary) << "1\r\n\"RIGID\"\r\n";
    fs::last_write_time(dir / (proda + ".PP1"), stamp);
}

// The switches a row's picture needs, set in memory as the user has them.
inline void preset(const Row& r) {
    if (r.on) graphics::page::plotParameters().*r.on = true;
    if (r.off) graphics::page::plotParameters().*r.off = false;
}

// Opens the plot-parameter dialog by its menu entry, changes the row's
// setting (or nothing), saves it when asked, confirms; true when it was shown.
inline bool workDialog(graphics::MDIGraphic& w, ChoiceDriver& choices, const Row& r, bool change, bool save) {
    namespace pg = graphics::page;
    bool shown = false;
    choices.onDialog("frmPlotPar", [&](QDialog& d) {
        auto& f = static_cast<pg::FrmPlotPar&>(d);
        shown = true;
        if (change && r.check > 0) f.checks[static_cast<size_t>(r.check)]->click();
        const int light = r.check == 0 ? 0 : r.check == -2 ? 1 : r.check == -3 ? 2 : -1;
        if (change && light >= 0) {
            QLineEdit* box = f.txtLight[static_cast<size_t>(light)];
            box->setText(box->text() == "5" ? "0" : "5");
        }
        if (change && r.check == -1) f.txtWritingFactor->setText(f.txtWritingFactor->text() == "2" ? "20" : "2");
        if (save) f.cmdSave->click();
        f.CmdOK->click();
    });
    vorna_test::clickAction(w, "mnuPlotParameter");
    settle();
    return shown;
}

inline std::vector<Row> rows() {
    namespace pg = graphics::page;
    using graphics::MDIGraphic;
    const auto draw = [](int kind, const char* title) {
        return [kind, title](MDIGraphic& w, ChoiceDriver& c) {
            c.clear();
            if (title) c.answer(title);
            else c.answer(std::vector<std::string>{});
            w.ShowGraphicKind(kind);
            settle();
        };
    };
    const auto punching = [](MDIGraphic& w, ChoiceDriver& c) {
        c.clear();
        c.answer("الإجهاد على الأعمدة");
        vorna_test::clickAction(w, "mnuPunchingShear");
        settle();
    };
    const auto thickness = draw(16, "تخانة البلاطة");
    const auto borings = draw(19, nullptr);
    const auto values = draw(3, "عزوم mx");
    const auto contours = draw(2, "عزوم mx");
    const auto differ = [](const Lines& a, const Lines& b) { return a != b; };
    const auto fewerPolygons = [](const Lines& on, const Lines& off) {
        return countOf(off, "Polygon") > countOf(on, "Polygon");  // one face per element instead of the prism's
    };
    const auto otherBrushes = [](const Lines& a, const Lines& b) { return brushLines(a) != brushLines(b); };
    const auto fewerTexts = [](const Lines& on, const Lines& off) {
        return countOf(off, "TextOut") < countOf(on, "TextOut");
    };
    const auto moreTexts = [](const Lines& before, const Lines& after) {
        return countOf(after, "TextOut") > countOf(before, "TextOut");
    };
    const auto strokes = [](const Lines& l) {
        return countOf(l, "LineTo") + countOf(l, "Polyline") + countOf(l, "Polygon");
    };
    const auto fewerLines = [strokes](const Lines& on, const Lines& off) { return strokes(off) < strokes(on); };
    const auto noFills = [](const Lines& on, const Lines& off) {
        return countOf(off, "Polygon") < countOf(on, "Polygon");
    };
    return {
        {"solids", "raft", "RAFT", thickness, pg::ChkDrawSolidElements, fewerPolygons},
        {"solid borders", "raft", "RAFT", thickness, pg::ChkDrawElementBorder, differ},
        {"solid colours", "raft", "RAFT", thickness, pg::ChkColorSolidElement, otherBrushes},
        {"light position x", "raft", "RAFT", thickness, 0, otherBrushes},
        {"light position y", "raft", "RAFT", thickness, -2, otherBrushes},
        {"light position z", "raft", "RAFT", thickness, -3, otherBrushes},
        {"punching areas coloured", "raft", "RAFT", punching, pg::ChkPunchingShear, otherBrushes},
        {"boring zones coloured", "layered_raft", "LAYERED", borings, pg::chkFarbigPelora, otherBrushes},
        {"boring zone borders", "layered_raft", "LAYERED", borings, pg::chkZeiPelora, fewerLines, nullptr,
         &pg::PlotParameters::ColourBoringAreas},
        {"boring zone marks", "layered_raft", "LAYERED", borings, pg::chkMarkPelora, fewerTexts},
        {"net over the borings", "layered_raft", "LAYERED", borings, pg::chkGrid, fewerLines},
        {"net", "raft", "RAFT", values, pg::chkGrid, fewerLines},
        {"separated elements", "raft", "RAFT", values, pg::ChkSeparatedElements, differ},
        {"sheet frame", "raft", "RAFT", values, pg::chkRand, fewerLines},
        {"slab dimensions", "raft", "RAFT", values, pg::ChkSlabDimension, fewerLines, &pg::PlotParameters::SlabDimension},
        {"scaled axes", "raft", "RAFT", values, pg::chkAchsenkreuz, fewerTexts, &pg::PlotParameters::DrawAxes},
        {"axes symbol", "raft", "RAFT", values, pg::ChkAxisDirection, fewerLines, &pg::PlotParameters::AxisDirection},
        {"contour bands", "raft", "RAFT", contours, pg::chckFarbigeIsolinien, otherBrushes, nullptr, nullptr, true},
        {"contour lines over the bands", "raft", "RAFT", contours, pg::chkLinienZeichnen, fewerLines,
         &pg::PlotParameters::ColourContours, nullptr, true},
        {"contour labels", "raft", "RAFT", contours, -1, moreTexts, nullptr, nullptr, true},
        {"reference lines", "raft", "RAFT", values, pg::ChkReferenceLines, fewerLines, nullptr, nullptr, false,
         markReferenceLine},
        {"neighbouring foundations", "raft", "RAFT", draw(17, "نماذج العناصر"), pg::ChkDrawExtFoundation, fewerLines,
         nullptr, nullptr, false, addNeighbour},
        {"constant contour interval", "raft", "RAFT", contours, pg::chkContourWithConstantInterval, differ, nullptr,
         nullptr, true},
        {"circles coloured", "raft", "RAFT", draw(5, "عزوم mx"), pg::chckFarbigeKreise, otherBrushes},
        {"element groups coloured", "raft", "RAFT", draw(17, "نماذج العناصر"), pg::chkColourElementgrup,
         otherBrushes},
        {"member bands", "plane_frame", "FRAME", draw(17, "شروط حدية"), pg::ChkDrawGirderThickness, noFills},
        {"member bands coloured", "plane_frame", "FRAME", draw(17, "شروط حدية"), pg::ChkColorGirder, otherBrushes},
    };
}

}  // namespace plot_rows
