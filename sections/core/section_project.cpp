/*
 * Opens a computed project, works out the axes and drawing scale of its sections, and tells which
 * results it can offer for drawing. openSectionProject is the centre: it reads the header, net and
 * result files into a local project and hands that to the SectionProgram once the reading has
 * succeeded. combineProjects and removeCombinedProject run it on copies of the program, so that
 * several projects can share the net of the first. Number formats have to be loaded before a
 * project is opened, because the section end points are rounded with them. ClsKalder::Prod and the
 * drawing factor of VORNAGraphicClass are shared by the whole process, so the last project opened
 * determines both. The settings functions read and write small text files whose value order must
 * agree on both sides.
 */
#include "analysis/drawing/vorna_graphic_class.h"
#include "sections/core/section_project.h"

#include <algorithm>
#include <cmath>

#include "common/core/cls_kalder.h"
#include "common/core/user_error_detail.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/method_files.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/random_file.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "program_common/units/bas_units.h"

namespace sections {

namespace {

// Rounds a value by writing it with the display format and reading the text back, so the stored
// number equals the one shown. With a format of two decimals 12.3456 becomes 12.35. Text that
// cannot be converted back to a number leaves the value unrounded.
float formatted(float v, const std::string& fmt) {
    try {
        return static_cast<float>(std::stod(BasUnits::FormatValue(v, fmt)));
    } catch (...) {
        return v;
    }
}

// True when the node vector file holds a value other than 0 (up to nk values).
bool holdsNonZero(const std::string& path, int32_t nk) {
    // A missing file counts as holding nothing, so callers need no check of their own. Reading
    // stops at the first value other than 0, at nk values or at the end of the file, whichever
    // comes first.
    if (!plat::fileExists(path)) return false;
    plat::TextFileReader f(path);
    for (int32_t i = 1; i <= nk && !f.eof(); ++i)
        if (f.inputSingle() != 0.0f) return true;
    return false;
}

}  // namespace

// Fills the line and font tables with their defaults. Line items are counted from 1, while the
// fonts are indexed from 0.
SectionSettings::SectionSettings() {
    // Section lines: grid thin grey, border and title block black, axes black,
    // section position red, the sections in the palette's strong colours.
    const int32_t colours[] = {0, 8, 0, 0, 0, 12, 12, 9, 2, 13, 4, 1, 3, 5, 6, 10, 11, 14, 0, 8};
    for (int i = 1; i <= 19; ++i) {
        lines[static_cast<size_t>(i)].colour = colours[i];
        lines[static_cast<size_t>(i)].thickness = i >= 6 ? 0.35f : (i == 1 ? 0.13f : 0.25f);
    }
    lines[1].style = 3;  // dotted grid
    for (int i = 20; i <= 22; ++i) lines[static_cast<size_t>(i)] = LineSetting{8, 1, 0.13f};
    // The common font defaults: every item 3, the title 4 italic, the title block 4 bold.
    for (FontItem& f : fonts) f = FontItem{"Simplified Arabic Fixed", 3.0f, 0, 400, false, false, false};
    // These changes must follow the loop above, which overwrites every font item as a whole.
    fonts[2].size = 4.0f;
    fonts[2].italic = true;
    fonts[3].size = 4.0f;
    fonts[3].weight = 700;
}

// Packs a palette entry with red in the lowest byte, then green, then blue. Index 12 is {255, 0,
// 0} and gives 255; index 1 is {0, 0, 128} and gives 128 << 16 = 8388608. An index outside 0 to 15
// falls back to entry 0, black.
uint32_t paletteColour(int32_t index) {
    static const uint8_t rgb[16][3] = {{0, 0, 0},     {0, 0, 128},   {0, 128, 0},   {0, 128, 128},
                                       {128, 0, 0},   {128, 0, 128}, {128, 128, 0}, {192, 192, 192},
                                       {128, 128, 128}, {0, 0, 255}, {0, 255, 0},   {0, 255, 255},
                                       {255, 0, 0},   {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};
    const auto& c = rgb[index >= 0 && index < 16 ? index : 0];
    return static_cast<uint32_t>(c[0] | (c[1] << 8) | (c[2] << 16));
}

// Counts the set marks over sections and points, both numbered from 1. The section loop also stops
// at the size of Inside, so an array not yet filled gives 0. The point loop has no such limit:
// every row visited must hold at least PointCount + 1 entries.
int32_t SectionSamples::pointsInside() const {
    int32_t n = 0;
    for (int32_t i = 1; i <= SectionCount && i < static_cast<int32_t>(Inside.size()); ++i)
        for (int32_t j = 1; j <= PointCount; ++j) n += Inside[static_cast<size_t>(i)][static_cast<size_t>(j)] ? 1 : 0;
    return n;
}

// The text serves as a key as well as a label: kindOf recognises a kind by building these captions
// again and comparing. A change of wording here therefore also changes which stored captions are
// recognised. None gives an empty string, which kindOf maps back to None.
std::string kindCaption(SectionKind kind, const std::string& direction) {
    switch (kind) {
        case SectionKind::Single: return ClsKalder::ResolveString("قطاع في اتجاه-|1", {"|1", direction});
        case SectionKind::Overlay: return ClsKalder::ResolveString("تراكب في اتجاه-|1", {"|1", direction});
        case SectionKind::MaxMin: return ClsKalder::ResolveString("أقصى/ أدنى قيم في اتجاه-|1", {"|1", direction});
        case SectionKind::Line: return ClsKalder::ResolveString("قطاع |1اعتباطي");
        case SectionKind::None: break;
    }
    return {};
}

SectionKind kindOf(const std::string& caption) {
    if (caption.empty()) return SectionKind::None;
    if (caption == kindCaption(SectionKind::Line, "")) return SectionKind::Line;
    // The direction is part of the caption, so each kind is compared once for x and once for y.
    for (const std::string& d : {kDirX, kDirY}) {
        if (caption == kindCaption(SectionKind::Single, d)) return SectionKind::Single;
        if (caption == kindCaption(SectionKind::MaxMin, d)) return SectionKind::MaxMin;
        if (caption == kindCaption(SectionKind::Overlay, d)) return SectionKind::Overlay;
    }
    return SectionKind::Overlay;  // any other caption is a family
}

// Gives the axis interval for a span, with each limit belonging to the finer step: a span of 10
// gives 1, 10.5 gives 2, 50 gives 5 and anything above that gives 10.
float intervalForSpan(float span) {
    if (span <= 10) return 1;
    if (span <= 30) return 2;
    if (span <= 50) return 5;
    return 10;
}

// Builds the two title lines for a calculation method. Both are cleared first, so a method number
// absent from the table leaves them empty. Methods without a number text, such as 15 or 21, fill
// just the second line.
void methodLines(int32_t m, int32_t nBoring, std::string& TitelUe1, std::string& TitelUe2) {
    TitelUe1.clear();
    TitelUe2.clear();
    const std::string layered = "نموذج تربة طبقي", half = "نموذج تربة نصف فراغي";
    // The number shown for methods 3 and 9 depends on the borings: exactly one gives (2), any
    // other count gives (3), including the 0 that stands when the boring file is absent or
    // unreadable.
    const std::string by3 = nBoring == 1 ? " (2)" : " (3)";
    struct Row {
        int32_t m;
        std::string number, soil, line2;
    };
    const Row rows[] = {
        {1, " (7)", layered, "معامل الأنضغاط (حذف)"},
        {2, " (5)", half, "مرن متجانس وممتد لانهائيا"},
        {3, by3, "", "معامل رد فعل التربة محدد بواسطة المستخدم"},
        {4, " (1)", "", "ضغط التلامس الخطي (الطريقة التقليدية)"},
        {5, " (6)", layered, "معامل الأنضغاط (تكرار)"},
        {6, " (4)", layered, "تحسين معامل رد فعل التربة بالتكرار"},
        {7, " (8)", layered, "بلاطة جاسئة"},
        {8, " (2)", half, "معامل رد فعل التربة تم حسابه من نموذج تربة نصف فراغي"},
        {9, by3, layered, "معامل رد فعل التربة تم حسابه من طبقات التربة"},
        {13, " (9)", layered, "أساس طيع"},
        {15, "", "", "تحليل بلاطة سقف"},
        {16, "", "", "تحليل شبكة كمرية"},
        {17, " (6)", half, "معامل الأنضغاط (تكرار)"},
        {18, " (4)", half, "تحسين معامل رد فعل التربة بالتكرار"},
        {19, " (8)", half, "بلاطة جاسئة"},
        {20, " (9)", half, "أساس طيع"},
        {21, "", "", "تحليل إطار مستوى"},
        {22, "", "", "تحليل إجهادات مستوى"},
    };
    for (const Row& r : rows) {
        if (r.m != m) continue;
        // The soil model is added in brackets when the row names one. Method 3 with one boring
        // gets the method word and (2) alone, while method 9 also gets the layered soil text.
        if (!r.number.empty()) TitelUe1 = "طريقة" + r.number + (r.soil.empty() ? "" : " (" + r.soil + ")");
        TitelUe2 = r.line2;
    }
}

// Reads a project into the local p and assigns it to s after the last file has been read, so an
// exception while reading leaves s as it was. ClsKalder::Prod is different: it is set to the file
// about to be read and keeps that value when the read throws.
void openSectionProject(SectionProgram& s, const std::string& path, bool sayMissing) {
    std::string upper = path;
    // The extension is compared in upper case, so "raft.po1" is accepted too, while p keeps the
    // path as it was given. The cast to unsigned char is needed because toupper is undefined for
    // negative character values, which non-ASCII names can produce.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    if (upper.size() < 4 || upper.substr(upper.size() - 4) != ".PO1")
        throw plat::VbError(plat::kErrBadFileNameOrNumber, "لا يمكن فتح هذا الملف في برنامج القطاعات: " + path);
    SectionProject p;
    p.CompleteFileName = path;
    p.DataDir = plat::folderOf(path);
    const std::string name = plat::fileNameOf(path);
    // Removes the four characters of the extension; the check above guarantees that they are
    // there.
    p.Proda = name.substr(0, name.size() - 4);
    ClsKalder::Prod = path;
    const kalfiles::MethodHeaderData h = kalfiles::readMethodHeader(path);
    p.ISymtery = h.ISymtery;
    p.MethodNo = h.MethodNo;
    for (int i = 0; i < 13; ++i) p.Flags[i] = h.flags[static_cast<size_t>(i)];
    // Flags in header order: external slabs, temperature, additional settlement,
    // concrete design, springs, supports, girders, limit depth, nonlinear soil,
    // soil displacements, stresses, strains, piled raft.
    p.BlnExternalSlabs = p.Flags[0] == 1;
    p.BlnTemperatureChange = p.Flags[1] == 1;
    p.BlnAdditionalSettlement = p.Flags[2] == 1;
    p.BlnConcreteDesign = p.Flags[3] == 1;
    p.BlnSupportsBoundaryConditions = p.Flags[5] == 1;
    p.BlnNonlinearSoil = p.Flags[8] == 1;
    p.BlnPiledRaft = p.Flags[12] == 1;
    const std::string bau = p.base() + ".BAU";
    if (plat::fileExists(bau)) {
        // A boring file that cannot be read does not stop the opening. The count falls back to 0,
        // which affects the method number in the title.
        try {
            plat::RandomFile f(plat::resolvePath(bau), plat::RandomFile::Mode::Read);
            p.NBoring = f.getInteger(4);
        } catch (...) {
            p.NBoring = 0;
        }
    }
    // Must come after the boring count has been read, since the title of methods 3 and 9 depends
    // on it.
    methodLines(p.MethodNo, p.NBoring, p.TitelUe1, p.TitelUe2);
    ClsKalder::Prod = p.base() + ".PL6";
    const kalfiles::FeNetData net = kalfiles::readFeNet(plat::resolvePath(p.base() + ".PL6"));
    SectionNet& n = p.net;
    n.NK = static_cast<int32_t>(net.nodes.size());
    n.NE = static_cast<int32_t>(net.elements.size());
    // The net file's lists start at 0, but nodes and elements are numbered from 1 here. Each array
    // gets a filler at index 0, so node 1 comes from net.nodes[0] and the arrays are one longer
    // than NK or NE.
    n.XGriD.assign(static_cast<size_t>(n.NK) + 1, 0.0f);
    n.YGriD.assign(static_cast<size_t>(n.NK) + 1, 0.0f);
    for (int32_t i = 1; i <= n.NK; ++i) {
        n.XGriD[static_cast<size_t>(i)] = net.nodes[static_cast<size_t>(i - 1)].X;
        n.YGriD[static_cast<size_t>(i)] = net.nodes[static_cast<size_t>(i - 1)].Y;
    }
    n.FElement.assign(1, FElementType{});
    n.FElement.insert(n.FElement.end(), net.elements.begin(), net.elements.end());
    // The extents start from node 1 and not from 0; otherwise a net lying wholly at positive
    // coordinates would seem to reach the origin. A net without nodes skips this step, as XGriD[1]
    // would not exist.
    if (n.NK > 0) {
        n.NetXmin = n.NetXmax = n.XGriD[1];
        n.NetYmin = n.NetYmax = n.YGriD[1];
        for (int32_t i = 2; i <= n.NK; ++i) {
            n.NetXmin = std::min(n.NetXmin, n.XGriD[static_cast<size_t>(i)]);
            n.NetXmax = std::max(n.NetXmax, n.XGriD[static_cast<size_t>(i)]);
            n.NetYmin = std::min(n.NetYmin, n.YGriD[static_cast<size_t>(i)]);
            n.NetYmax = std::max(n.NetYmax, n.YGriD[static_cast<size_t>(i)]);
        }
    }
    // A missing file is said (titled with its kind) unless the project check listed it.
    auto missing = [&](const std::string& file) {
        BasGlobal::DescribeFileKind(file);
        return BasGlobal::FileMissing(file, !sayMissing);
    };
    // Job description; a missing file leaves empty lines.
    const std::string auf = p.base() + ".AUF";
    if (!missing(auf)) {
        ClsKalder::Prod = auf;
        plat::TextFileReader f(auf);
        if (!f.eof()) p.Auftr = f.lineInput();
        if (!f.eof()) p.Datum = f.lineInput();
        if (!f.eof()) p.Proj = f.lineInput();
    }
    // Support reactions: only with supports, when the solver fixed more than
    // one degree of freedom (the count on line 1 of ".P33"); each reaction
    // file holding a value other than 0 offers its result. A missing file is
    // said and ends the search.
    const std::string p33 = p.base() + ".P33";
    // The order of the two conditions matters: a project without supports never asks for the file,
    // so its absence is not reported.
    if (p.BlnSupportsBoundaryConditions && !missing(p33)) {
        ClsKalder::Prod = p33;
        int32_t count = 0;
        // An unreadable count is treated as 0, so the reaction files are not searched and the
        // project still opens.
        try {
            plat::TextFileReader f(p33);
            if (!f.eof()) count = static_cast<int32_t>(f.inputSingle());
        } catch (...) {
            count = 0;
        }
        if (count > 1) {
            // The targets run in the order of the files, V, My, Mx, which is not the order in
            // which resultOptions lists them. Keep both arrays in step when changing either.
            bool* found[] = {&p.BlnReactionsV, &p.BlnReactionsMy, &p.BlnReactionsMx};
            const char* files[] = {".H10", ".H11", ".H12"};
            for (int k = 0; k < 3; ++k) {
                const std::string h = p.base() + files[k];
                if (missing(h)) break;
                *found[k] = holdsNonZero(h, n.NK);
            }
        }
    }

    // Everything read: the program takes the project.
    s.project = p;
    s.net = p.net;
    s.SectionDrawState = 0;
    // The list of combined projects starts afresh with this project as its entry 1.
    // combineProjects and removeCombinedProject put their own list back after calling this
    // function.
    s.cases = LoadingCaseList{};
    s.cases.ProjectCount = 1;
    s.cases.ProjectFile.push_back(p.base());
    s.cases.Description.push_back(p.Proj);
    const std::string& fmt = s.settings.FmtDimension;
    // The section end points take the rounded extents, while the page below takes the exact ones.
    // The dimension format in force at this moment is used, so a later change of format does not
    // move the points.
    const float x1 = formatted(n.NetXmin, fmt), y1 = formatted(n.NetYmin, fmt);
    const float x2 = formatted(n.NetXmax, fmt), y2 = formatted(n.NetYmax, fmt);
    SectionDefinition& d = s.def;
    // Each kind of section has its own pair of end points, and all start as the diagonal from the
    // lowest to the highest corner of the net.
    d.Xpt1 = d.Xpt_x1 = d.Xpt_y1 = d.Xpt_L1 = x1;
    d.Ypt1 = d.Ypt_x1 = d.Ypt_y1 = d.Ypt_L1 = y1;
    d.Xpt2 = d.Xpt_x2 = d.Xpt_y2 = d.Xpt_L2 = x2;
    d.Ypt2 = d.Ypt_x2 = d.Ypt_y2 = d.Ypt_L2 = y2;
    SectionPage& e = s.page;
    e.Xmin = n.NetXmin, e.Xmax = n.NetXmax, e.Ymin = n.NetYmin, e.Ymax = n.NetYmax;
    // A span below 1 is widened to 1 by moving the upper limit, so a net lying on a single line
    // still has an axis of some length. The larger span D is then at least 1 and the scale is
    // never worked out from 0.
    if (std::fabs(e.Xmax - e.Xmin) < 1) e.Xmax = e.Xmin + 1;
    if (std::fabs(e.Ymax - e.Ymin) < 1) e.Ymax = e.Ymin + 1;
    s.DxInt = intervalForSpan(e.Xmax - e.Xmin);
    s.DyInt = intervalForSpan(e.Ymax - e.Ymin);
    // Automatic scale: the paper width less the boxes beside the diagram; the
    // decisive axis is the one of the larger span.
    const LegendSettings& l = s.settings.legend;
    float H = s.settings.PaperWidth;
    const float V = s.settings.PaperHeight;
    // The title block narrows the diagram only when the height left beside it is less than the
    // ordinate axis; then the wider of the two boxes counts. Otherwise just the symbols box is
    // deducted, if shown. Legend sizes are multiplied by 10 to match the paper sizes: with a title
    // block 8 wide and symbols 5 wide, H loses 80.
    if (l.ShowTitleBlock && V - 10 * l.TitleBlockHeight < s.settings.OrdinateAxis)
        H -= 10 * ((l.ShowSymbols && l.SymbolsWidth > l.TitleBlockWidth) ? l.SymbolsWidth : l.TitleBlockWidth);
    else if (l.ShowSymbols)
        H -= 10 * l.SymbolsWidth;
    // Keeps a usable width when the boxes take up nearly the whole paper; a zero or negative H
    // would break the division below.
    if (H < 50) H = 50;
    const float D = std::max(e.Ymax - e.Ymin, e.Xmax - e.Xmin);
    const double K = D * 1000.0 / H;
    // Adds 30 percent of room and rounds down to a multiple of 5. With D = 20 and H = 180, K is
    // 111.1, 1.3 K is 144.4 and S becomes 140, a DrawingScale of 0.14. A small net can round down
    // to 0, so 5 is the minimum; it also keeps the division by DrawingScale valid.
    double S = std::floor(1.3 * K / 5) * 5;
    if (S < 5) S = 5;
    s.DrawingScale = static_cast<float>(S / 1000);
    VORNAGraphicClass::AdjustmentFactor(0.05f / s.DrawingScale);  // the page's device units follow the scale
    s.ScaleFromUser = false;
}

// Joins position and direction into the symbol at the end of the caption: top reinforcement in y
// gives "As,topy", bottom in x gives "As,botx".
std::string reinforcementCaption(bool top, bool yDirection) {
    return ClsKalder::ResolveString(top ? "تسليح علوي في الاتجاه-|1 |2" : "تسليح سفلي في الاتجاه-|1 |2",
                                    {"|1", yDirection ? kDirY : kDirX, "|2",
                                     std::string(top ? "As,top" : "As,bot") + (yDirection ? "y" : "x")});
}

// Maps a result code to its caption. The method matters for code 0 alone, where the same result is
// called displacement, vertical displacement or settlement. A code without a caption gives an
// empty string.
std::string captionForCode(int32_t code, int32_t m) {
    const std::string mom = "عزوم", shear = "قوى القص", react = "ردود الأفعال", hm = "عزوم رئيسية";
    switch (code) {
        case 0:
            if (m == 4 || m == 15 || m == 16) return "ازاحات w";
            if (m == 21 || m == 22) return "ازاحات رأسية w";
            return "هبوط s";
        case 1: return "ضغوط التلامس q";
        case 2: return mom + " mx";
        case 3: return mom + " my";
        case 4: return mom + " mxy";
        case 5: return shear + " Qx";
        case 6: return shear + " Qy";
        case 7: return react + " V";
        case 8: return react + " Mx";
        case 9: return react + " My";
        case 10: return reinforcementCaption(true, false);
        case 11: return reinforcementCaption(true, true);
        case 12: return reinforcementCaption(false, false);
        case 13: return reinforcementCaption(false, true);
        case 14: return "معامل رد فعل التربة ks";
        case 15: return "ازاحات نتيجة التغير في درجة الحرارة St";
        case 16: return "هبوط نتيجةاساسات مجاورة Se";
        case 17: return "هبوط تربة اضافي Ss";
        case 18: return "قدرة تحمل التربة القصوى qul";
        case 19: return hm + " hm1";
        case 20: return hm + " hm2";
        case 21: return "ازاحات أفقية u";
        case 22: return react + " Rv";
        case 23: return react + " Rh";
        case 24: return react + " M";
        default: return {};
    }
}

std::vector<std::string> planeResultFiles(const std::string& caption);  // section_values.cpp

// Lists the captions of the results the open project can offer, in display order. The method
// selects the basic set and the project's flags add the rest. Method 0 gives an empty list.
std::vector<std::string> resultOptions(const SectionProgram& s) {
    const SectionProject& p = s.project;
    const int32_t m = p.MethodNo;
    std::vector<std::string> out;
    if (m == 0) return out;
    auto add = [&](int code) { out.push_back(captionForCode(code, m)); };
    auto reactions = [&] {
        if (p.BlnReactionsV) add(7);
        if (p.BlnReactionsMx) add(8);
        if (p.BlnReactionsMy) add(9);
    };
    auto design = [&] {
        if (p.BlnConcreteDesign)
            for (int c = 10; c <= 13; ++c) add(c);
    };
    // This group offers no moments, shear forces, reactions or reinforcement: just settlements,
    // contact pressures and the subgrade modulus, plus what the flags add.
    if (m == 7 || m == 19 || m == 13 || m == 20) {
        add(0), add(1), add(14);
        if (p.BlnExternalSlabs) add(16);
        if (p.BlnAdditionalSettlement) add(17);
        if (p.BlnNonlinearSoil) add(18);
    } else if (m == 15) {
        add(0);
        for (int c = 2; c <= 6; ++c) add(c);
        reactions();
        design();
        add(19), add(20);
    } else if (m == 21 || m == 22) {
        // Offered only when the solver's file of the result can be read.
        std::vector<std::string> all = {captionForCode(0, m), captionForCode(21, m), captionForCode(23, m),
                                        captionForCode(22, m)};
        if (m == 21) all.push_back(captionForCode(24, m));
        if (m == 22)
            for (const char* t : {"الإجهادات في اتجاه س Sigma_x", "الإجهادات في اتجاه ص Sigma_y",
                                  "إجهادات القص في اتجاه س-ص Tau_xy", "إجهادات القص القصوى max_Tau",
                                  "الإجهادات القصوى max_Sigma", "الإجهادات الدنيا min_Sigma",
                                  "الانفعالات في اتجاه س Epsilon_x", "الانفعالات في اتجاه ص Epsilon_y",
                                  "انفعالات القص في اتجاه س-ص Gamma_xy", "انفعالات القص القصوى max_Gamma",
                                  "الانفعالات القصوى max_Epsilon", "الانفعالات الدنيا min_Epsilon"})
                all.push_back(t);
        // For methods 21 and 22 the files decide, not the flags. A caption is offered when it has
        // at least one file name and all its files exist.
        for (const std::string& c : all) {
            const std::vector<std::string> files = planeResultFiles(c);
            bool ok = !files.empty();
            for (const std::string& f : files) ok = ok && plat::fileExists(p.base() + f);
            // Reactions only where a node holds one.
            if (ok && c.rfind("ردود الأفعال", 0) == 0) ok = holdsNonZero(p.base() + files[0], p.net.NK);
            if (ok) out.push_back(c);
        }
    } else if (m == 16) {
        add(0);
        reactions();
    } else {
        add(0);
        // A piled raft under method 4 is the one case in this branch without contact pressures.
        // The branch also takes every method number not named above.
        if (!(m == 4 && p.BlnPiledRaft)) add(1);
        for (int c = 2; c <= 6; ++c) add(c);
        reactions();
        design();
        add(14);
        if (p.BlnTemperatureChange) add(15);
        if (p.BlnExternalSlabs) add(16);
        if (p.BlnAdditionalSettlement) add(17);
        if (p.BlnNonlinearSoil) add(18);
        add(19), add(20);
    }
    return out;
}

namespace {
// Why a project could not be read, in the user's words, naming its file.
std::string failureText(const std::exception& e) {
    if (const auto* v = dynamic_cast<const plat::VbError*>(&e)) {
        std::string t = ClsKalderText::UserErrorDetail(*v);
        if (!v->path().empty() && t.find(v->path()) == std::string::npos) t += ": '" + v->path() + "'";
        return t;
    }
    return ClsKalderText::IsUserText(e.what()) ? std::string(e.what()) : std::string("خطأ غير متوقع في قراءة المشروع");
}
}  // namespace

// Opens each path on a fresh copy of s and collects those that succeed. A project that fails is
// noted in failures and the others go on. The first one that opens supplies the net, page and
// section lines; from the rest just the file base and description are taken. s is replaced near
// the end, and only if at least one project opened.
CombineOutcome combineProjects(SectionProgram& s, const std::vector<std::string>& paths,
                               const std::vector<std::string>& descriptions) {
    CombineOutcome out;
    SectionProgram work = s;
    LoadingCaseList list;
    bool first = true;
    for (size_t k = 0; k < paths.size(); ++k) {
        const std::string& path = paths[k];
        try {
            SectionProgram one = s;
            openSectionProject(one, path);
            if (first) {
                work = one;
                first = false;
            }
            list.ProjectFile.push_back(one.project.base());
            // Descriptions belong to the position in paths, not to the count of projects opened.
            // With A, B, C and a failing B, C becomes entry 2 but still takes descriptions[2].
            // Without a given text the project's own description is used, which openSectionProject
            // stored as entry 1.
            list.Description.push_back(k < descriptions.size() ? descriptions[k] : one.cases.Description[1]);
            ++list.ProjectCount;
        } catch (const std::exception& e) {
            out.failures.push_back(path + ": " + failureText(e));
        }
    }
    if (list.ProjectCount == 0) {  // nothing opened: the program keeps its project
        VORNAGraphicClass::AdjustmentFactor(0.05f / s.DrawingScale);
        return out;
    }
    // work still holds the one-entry list of the first project and needs the full list here.
    work.cases = list;
    work.Tag = s.Tag;
    work.def.ResultCaption = s.def.ResultCaption;
    // The same first project keeps its section lines and scale.
    if (work.project.base() == s.project.base()) {
        work.def = s.def;
        work.DrawingScale = s.DrawingScale;
        work.ScaleFromUser = s.ScaleFromUser;
    }
    // Each project read set the page units by its own scale: those of the first.
    VORNAGraphicClass::AdjustmentFactor(0.05f / work.DrawingScale);
    s = work;
    out.count = list.ProjectCount;
    return out;
}

// Takes project i, counted from 1, out of the list; a number outside the list does nothing. Entry
// 0 of both vectors is a filler, which is why begin() + i is the right element. Removing the last
// remaining project leaves the net and project data in place.
void removeCombinedProject(SectionProgram& s, int32_t i) {
    LoadingCaseList& l = s.cases;
    if (i < 1 || i > l.ProjectCount) return;
    l.ProjectFile.erase(l.ProjectFile.begin() + i);
    l.Description.erase(l.Description.begin() + i);
    --l.ProjectCount;
    // After the erase the former second project is entry 1, so its net has to be read again.
    // Opening it reduces the list to that single project, so the shortened list is put back
    // afterwards. Section lines and scale are then those of the new first project.
    if (i == 1 && l.ProjectCount >= 1) {
        // The net of the sections is that of the first project.
        SectionProgram one = s;
        openSectionProject(one, l.ProjectFile[1] + ".PO1");
        one.cases = l;
        one.Tag = s.Tag;
        one.def.ResultCaption = s.def.ResultCaption;
        s = one;
    }
}

namespace {
// A settings file that cannot be read whole: said, naming the file; every
// value of it takes its default.
void reportDamagedSettings(const std::string& path) {
    plat::msgBox("تعذرت قراءة ملف الإعدادات '" + path + "': الملف تالف، وتم استخدام القيم الافتراضية لكل قيمه.",
                 plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, "VORNA-قطاعات");
}
}  // namespace

// Reads nine values in the order in which writeLegendSettings writes them. The folder must end
// with its separator, because the file name is appended directly. A missing file gives the
// defaults without a message.
LegendSettings readLegendSettings(const std::string& folder) {
    LegendSettings l;
    const std::string path = folder + "LEGENDE.SEC";
    if (!plat::fileExists(path)) return l;
    try {
        plat::TextFileReader f(path);
        // The values go into a second object, so a read that fails halfway does not mix file
        // values with defaults: l is still untouched when it is returned.
        LegendSettings r;
        r.TitleBlockHeight = f.inputSingle();
        r.TitleBlockWidth = f.inputSingle();
        r.SymbolsHeight = f.inputSingle();
        r.SymbolsWidth = f.inputSingle();
        r.ShowTitleBlock = f.inputBoolean();
        r.ShowSymbols = f.inputBoolean();
        r.SectionPositionHeight = f.inputSingle();
        r.SectionPositionWidth = f.inputSingle();
        r.ShowSectionPosition = f.inputBoolean();
        return r;
    } catch (...) {
        reportDamagedSettings(path);
        return l;  // a damaged file gives the defaults
    }
}

// Writes one value per line, without names. The position alone identifies a value, so a new
// setting must be added at the same place here and in readLegendSettings.
void writeLegendSettings(const std::string& folder, const LegendSettings& l) {
    plat::TextFileWriter f(folder + "LEGENDE.SEC");
    f.writeSingle(l.TitleBlockHeight).endLine().writeSingle(l.TitleBlockWidth).endLine();
    f.writeSingle(l.SymbolsHeight).endLine().writeSingle(l.SymbolsWidth).endLine();
    f.writeBoolean(l.ShowTitleBlock).endLine().writeBoolean(l.ShowSymbols).endLine();
    f.writeSingle(l.SectionPositionHeight).endLine().writeSingle(l.SectionPositionWidth).endLine();
    f.writeBoolean(l.ShowSectionPosition).endLine();
    f.commit();
}

// Works like readLegendSettings: no file gives the defaults silently, a failed read gives them
// with a message, and the order must match writePlotParameters.
PlotParameters readPlotParameters(const std::string& folder) {
    const std::string path = folder + "PLOTPAR.SEC";
    if (!plat::fileExists(path)) return {};
    try {
        plat::TextFileReader f(path);
        PlotParameters p;
        p.DrawGrid = f.inputBoolean();
        p.SheetWithBorder = f.inputBoolean();
        p.DrawMarkers = f.inputBoolean();
        p.LabelLines = f.inputBoolean();
        return p;
    } catch (...) {
        reportDamagedSettings(path);
        return {};
    }
}

void writePlotParameters(const std::string& folder, const PlotParameters& p) {
    plat::TextFileWriter f(folder + "PLOTPAR.SEC");
    f.writeBoolean(p.DrawGrid).endLine().writeBoolean(p.SheetWithBorder).endLine();
    f.writeBoolean(p.DrawMarkers).endLine().writeBoolean(p.LabelLines).endLine();
    f.commit();
}

// Copies the formats the sections use into the settings. Formats already applied stay as they are:
// end points rounded by openSectionProject do not follow a new dimension format until a project is
// opened again.
void takeNumberFormats(const kalder::NumberFormatSet& nf, SectionSettings& s) {
    using F = kalder::NumberFormatSet;
    s.FmtSettlement = nf[F::Settlements], s.FmtContactPressure = nf[F::ContactPressures];
    s.FmtMoment = nf[F::Moments], s.FmtShearForce = nf[F::ShearForces];
    s.FmtReaction = nf[F::Reactions], s.FmtSubgradeModulus = nf[F::SubgradeModuli];
    s.FmtReinforcement = nf[F::Reinforcement], s.FmtDimension = nf[F::Dimensions];
    s.FmtStrain = nf[F::Strains];
}

// Loads the stored formats; call it before openSectionProject, which rounds with FmtDimension.
void readNumberFormats(SectionSettings& s) { takeNumberFormats(kalder::loadNumberFormats(), s); }

}  // namespace sections
