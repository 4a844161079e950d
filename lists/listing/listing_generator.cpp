/*
 * Turns one listing request into finished pages, either kept as a listing or handed page by page
 * to a callback. For each chosen table the generator reads the project files, converts the numbers
 * to the units in force, builds a heading grid with rows of text, and passes both to the page
 * writer, which it holds for the whole run. Data tables and result tables take separate paths that
 * meet again in the shared steps for starting and writing a table. A table is begun before its
 * lines are written and ended after them. A cancel, a refused file conversion or an unreadable
 * result leaves the run as an exception, so callers must expect one.
 */
#include "lists/listing/listing_generator.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "files/codecs/dialog_data_files.h"
#include "files/boring/boring_file.h"
#include "files/codecs/beam_files.h"
#include "files/codecs/boring_zones_file.h"
#include "files/codecs/design_code_parameters_file.h"
#include "files/codecs/reinforcement_data_file.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/slab_properties_file.h"
#include "files/codecs/support_files.h"
#include "files/loads/frame_loads.h"
#include "files/loads/slab_loads.h"
#include "files/readers/cls_data_version.h"
#include "lists/core/list_project.h"
#include "lists/core/result_table.h"
#include "lists/core/shown_table.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "program_common/units/bas_units.h"

namespace lists {

namespace {

using Rows = std::vector<std::vector<std::string>>;
using Table = PageWriter::Table;

// Formats with an empty format string, for values shown on their own or in tables without a
// precision per column. Columns that need one common precision go through ShownPrecision and
// formatCell instead.
std::string plain(double v) { return BasUnits::FormatValue(v, ""); }

// The decimal a single value stands for: its seven significant digits (a
// value converted from it is rounded once, from this decimal).
double singleDigits(float v) {
    // Widening a float directly exposes its binary error: 57.6f becomes about 57.599998 as a
    // double. Printing seven digits gives "57.6", and parsing that gives the double nearest to
    // 57.6, so a later unit factor multiplies the intended decimal. to_chars writes no terminating
    // null, hence the string built from the range before strtod.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 7);
    return r.ec == std::errc() ? std::strtod(std::string(buf, r.ptr).c_str(), nullptr) : static_cast<double>(v);
}
std::string num(long long v) { return std::to_string(v); }
// The tatweel stroke, joined to Latin symbols in labels and put around boring names and some zone
// numerals. It is part of the text and therefore of the measured cell width.
const std::string T = "ـ";

// The error code overload keeps a file system error, such as an unreadable folder, from throwing.
// The file then counts as absent.
bool exists(const std::string& p) {
    std::error_code ec;
    return std::filesystem::exists(p, ec);
}

// One generator serves one run, because run takes the listing out of the page writer at the end.
// It keeps a reference to the request, so the request must outlive it. Each copy of a printed
// listing gets a generator of its own.
class Generator {
public:
    Generator(const ListingRequest& r, const std::function<void(const ListingPage&)>& printPage)
        : r_(r), pw_(setup(r), printPage), u_(unitSettings()), nf_(numberFormats()) {}

    // Tables come out in the order of ChosenTables, and empty names are skipped without a
    // callback. Three document types lead to the input data of the project; every other type is
    // treated as results. Nothing is caught here, so an exception in one table ends the whole
    // listing and the later tables are not reached.
    Listing run() {
        for (const std::string& name : r_.ChosenTables) {
            if (name.empty()) continue;
            if (r_.tableNamed) r_.tableNamed(name);
            if (r_.DocType == ViewData || r_.DocType == PrintData || r_.DocType == DataThroughTextEditor)
                dataTable(name);
            else
                resultTable(name);
        }
        return pw_.takeListing();
    }
    int pageNumber() const { return pw_.pageNumber(); }

private:
    // Static, because it runs in the constructor's initialiser list to build pw_. It works from
    // the request it is given and not from members.
    static PageWriter::Setup setup(const ListingRequest& r) {
        PageWriter::Setup s;
        s.DocType = r.DocType;
        s.LinesPerPage = r.LinesPerPage;
        s.CharsPerLine = r.CharsPerLine;
        s.layout = r.layout;
        // Tests the size before looking at ChosenTables[0], so an empty choice is not indexed.
        // Only a view of exactly one single value table qualifies; the same table viewed together
        // with others keeps the requested margin.
        const bool oneValueView =
            r.DocType == ViewResultType && r.ChosenTables.size() == 1 && isSingleValueTable(r.ChosenTables[0]);
        if (r.DocType == ViewData || oneValueView) s.layout.SideMargin = 1;
        s.PageNumber = r.PageNumber;
        s.PrintFirma = r.PrintFirma;
        s.PrintAuftrag = r.PrintAuftrag;
        s.identity = r.identity;
        // The method, the symmetry and the project name overwrite whatever the caller's identity
        // held, so that the page headings agree with the flags by which the tables are chosen.
        s.identity.MethodNo = r.flags.MethodNo;
        s.identity.ISymtery = r.flags.ISymtery;
        s.identity.Proda = r.proda;
        return s;
    }

    // Besides joining folder, project name and ending, this announces the file through the status
    // and reading callbacks. Code that merely wants to know whether a file exists joins the name
    // itself, as loadSummary and perBoring do, so that a missing file is not reported as being
    // read.
    std::string path(const std::string& ext) const {
        const std::string p = r_.dataDir + r_.proda + ext;
        reading(p);
        return p;
    }
    void reading(const std::string& p) const {
        if (r_.status) r_.status(readingFileText(p));
        if (r_.reading) r_.reading(p);
    }
    // A data file checked for its version first, as every program checks it:
    // an older one is converted where the user agrees; refused, the listing
    // ends (the check has told the user why).
    // A missing file is left to its reader, which names it.
    std::string current(const std::string& ext, int mode, int position) const {
        // The path is formed first, so the file is announced before the version check may ask
        // about it. A true result from the check becomes ListingCancelled, which ends the whole
        // run and not just this table. The mode and position numbers belong to the file kind and
        // must stay with their ending.
        const std::string p = path(ext);
        if (exists(p) && ClsDataVersion::IsOldVersionProblem(p, mode, position)) throw ListingCancelled{};
        return p;
    }
    // An unset callback means the run can't be cancelled here. The polls sit around the headings
    // in tableStart; inside long tables the same callback is passed on to writeTable and to the
    // result reader.
    void poll() const {
        if (r_.cancelled && r_.cancelled()) throw ListingCancelled{};
    }
    // L1 scales coordinates, thicknesses and section sizes; L2 scales concrete covers,
    // displacements and eccentricities. Where a displacement or eccentricity is multiplied by
    // 100.0 as well, that factor comes before L2 and belongs to the conversion.
    double L1() const { return u_.Unit_Length1Factor; }
    double L2() const { return u_.Unit_Length2Factor; }
    static double K(int kind) { return BasUnits::GetUnitFactor(kind); }
    static std::string KS(int kind) { return BasUnits::GetUnitSymbol(kind); }
    const std::string& dimensionFormat() const { return nf_.format[8]; }

    // The table start: page heading, program heading, then the parameter block.
    void tableStart(const std::string& name) {
        // beginTable has to come first, as the page heading belongs to the table being begun.
        // Branches that load their files before calling this leave no heading behind when a reader
        // throws. Those that read later, such as loadSummary and limitDepth, can stop with the
        // heading already written. A caller must finish with endTable.
        pw_.beginTable(name);
        if (r_.status) r_.status(name);
        if (r_.tableBegun) r_.tableBegun(name + (isPrintKind(r_.DocType) ? " يتم طباعته (طباعتها)!" : " يتم إظهاره (إظهارها) في قوائم!"));
        pw_.writePageHeader();
        poll();
        // The program heading is left out when results are viewed, and for the two tables with one
        // value per boring in every kind of output.
        if (r_.DocType != ViewResultType && name != "متوسط معامل رد فعل التربة ksm" &&
            name != "متوسط قدرة تحمل التربة القصوى qb")
            pw_.writeProgramHeading();
        poll();
    }
    // Writes a table; returns the width its first column took. The first
    // column is as wide as its widest cell, so that no heading starts right
    // of the rules, and every other column one blank wider than its widest
    // cell, so that a long number (a fine format, large values in other
    // units) keeps its column. A table wider than the page goes in parts of
    // as many columns as fit, each with the first column, one after the other.
    int write(Table t, int keepFree = 1) {
        // Heading widths are the character count less the lam-alef count, since that pair of
        // letters is drawn as one sign. Row cells are measured below by the plain character count.
        auto cells = [](const std::string& c) { return charCount(c) - lamAlefCount(c); };
        for (int l = 1; l <= t.grid.HeadLines; ++l) {
            t.w1 = std::max(t.w1, cells(t.grid.at(l, 0)));
            for (int c = 1; c <= t.grid.LastColumn; ++c) t.w = std::max(t.w, cells(t.grid.at(l, c)) + 1);
        }
        for (const std::vector<std::string>& row : t.rows) {
            if (!row.empty()) t.w1 = std::max(t.w1, charCount(row[0]));
            for (size_t c = 1; c < row.size(); ++c) t.w = std::max(t.w, charCount(row[c]) + 1);  // the exponent letter keeps its count
        }
        const int columns = t.grid.LastColumn;
        const int usable = pw_.setup().CharsPerLine - pw_.setup().layout.SideMargin;
        // With 95 characters per line, a side margin of 1, w1 = 6 and w = 13, 88 characters remain
        // and 6 columns fit. The outer max keeps at least one column even when the first column
        // fills the page; otherwise the loop below would advance by zero and not end.
        const int fit = std::max(1, (usable - t.w1) / std::max(1, t.w));
        if (columns <= fit) {
            pw_.writeTable(t, keepFree, r_.cancelled);
            return t.w1;
        }
        // For 14 columns and a fit of 6 the parts are columns 1 to 6, 7 to 12 and 13 to 14. The
        // last part is narrower, and its grid gets exactly to - from + 1 columns. All parts keep
        // the widths of the whole table, so they line up under one another.
        for (int from = 1; from <= columns; from += fit) {
            const int to = std::min(columns, from + fit - 1);
            Table part;
            part.w1 = t.w1;
            part.w = t.w;
            part.grid.reset(t.grid.HeadLines, to - from + 1);
            for (int l = 1; l <= t.grid.HeadLines; ++l) {
                part.grid.at(l, 0) = t.grid.at(l, 0);
                for (int c = from; c <= to; ++c) part.grid.at(l, c - from + 1) = t.grid.at(l, c);
            }
            for (const std::vector<std::string>& row : t.rows) {
                std::vector<std::string> cells{row.empty() ? std::string() : row[0]};
                // A row may be shorter than the grid. Its missing cells are filled with empty
                // text, so that later parts keep the same number of cells in each row.
                for (int c = from; c <= to; ++c)
                    cells.push_back(static_cast<size_t>(c) < row.size() ? row[static_cast<size_t>(c)] : std::string());
                part.rows.push_back(std::move(cells));
            }
            if (from > 1) pw_.empty();
            pw_.writeTable(part, keepFree, r_.cancelled);
        }
        // resultTable needs this width, which can be larger than the one it asked for, to place
        // the line with the sum.
        return t.w1;
    }
    // The part number selects among the heading grids that share one table name, such as the
    // groups and the members of the girders. w1 and w are starting widths that write may enlarge.
    static Table table(const std::string& name, int part, int method, bool sizes, int w1, int w) {
        Table t;
        buildColumnHeadings(name, t.grid, part, method, sizes);
        t.w1 = w1;
        t.w = w;
        return t;
    }

    // ---------------- data tables ----------------

    void dataTable(const std::string& name) {
        const int method = r_.flags.MethodNo;
        // Plane frames (21) and wall plates (22) keep supports, springs and loads in files of
        // their own, so they are offered the name first. A false answer means the table has no
        // special form, and the general chain below handles it.
        if ((method == 21 || method == 22) && planeDataTable(name, method == 21)) return;
        if (name == kTitlePageName) {
            pw_.writeTitlePage(name);
            pw_.endTable();
        } else if (name == "إحداثيات العقد") {
            const kalfiles::FeNetData net = kalfiles::readFeNet(path(".PL6"));
            Table t = table(name, 0, method, false, 6, 13);
            double largestX = 0, largestY = 0;
            for (const auto& node : net.nodes) {
                // A first pass finds the largest shown magnitude of each coordinate, and the
                // second pass formats with a precision fixed from it. Both passes must apply the
                // same conversion, or the precision would be chosen for other numbers than those
                // printed.
                largestX = BasUnits::ShownPrecision::largerMagnitude(largestX, singleDigits(node.X) * L1());
                largestY = BasUnits::ShownPrecision::largerMagnitude(largestY, singleDigits(node.Y) * L1());
            }
            const BasUnits::ShownPrecision x(dimensionFormat(), largestX), y(dimensionFormat(), largestY);
            for (size_t i = 0; i < net.nodes.size(); ++i)
                t.rows.push_back({num(static_cast<long long>(i) + 1), x.text(singleDigits(net.nodes[i].X) * L1()),
                                  y.text(singleDigits(net.nodes[i].Y) * L1())});
            tableStart(name);
            pw_.line("أبـعـــــــاد");
            pw_.empty();
            pw_.line("عدد العقد Nk" + T + " = " + num(static_cast<long long>(net.nodes.size())));
            pw_.line("عدد العناصر Ne" + T + " = " + num(static_cast<long long>(net.elements.size())));
            pw_.empty(2);
            pw_.line("إحداثيات العقد:");
            write(t);
            pw_.endTable();
        } else if (name == "العقد الواصلة") {
            const kalfiles::FeNetData net = kalfiles::readFeNet(path(".PL6"));
            const int32_t ne = static_cast<int32_t>(net.elements.size());
            // The slab properties reader needs the number of elements, so the net has to be read
            // before it.
            const kalfiles::SlabPropertiesData sp = kalfiles::readSlabProperties(current(".P21", 3, 3), ne);
            // With fewer than two groups the group list of the elements isn't consulted and each
            // element shows group 1. With two or more, at() throws if the list is shorter than the
            // net. A group number of 0 leaves the cell empty.
            const bool grouped = sp.groups.size() >= 2;
            Table t = table(name, 0, method, false, 7, 11);
            for (int32_t e = 0; e < ne; ++e) {
                const FElementType& el = net.elements[static_cast<size_t>(e)];
                std::vector<std::string> row(6);
                row[0] = num(e + 1);
                // The element type doubles as its number of corners. A type of 3 fills cells 1 to
                // 3 and leaves cell 4 empty, so the group still stands in cell 5. The limit of 4
                // keeps the corners from running into the group cell.
                const int corners = static_cast<int>(el.Type);
                for (int k = 1; k <= corners && k <= 4; ++k) row[static_cast<size_t>(k)] = num(el.Node[k]);
                const int g = grouped ? sp.elementGroup.at(static_cast<size_t>(e)) : 1;
                if (g != 0) row[5] = num(g);
                t.rows.push_back(std::move(row));
            }
            tableStart(name);
            pw_.line("العقد الواصلة:");
            write(t);
            pw_.endTable();
        } else if (name == "الكمرات") {
            girders(name);
        } else if (name == "ركائز اليايات") {
            springs(name);
        } else if (name == "معطيات الركائز/ الشروط الحدية") {
            supports(name);
        } else if (name == "معطيات التربة") {
            soil(name);
        } else if (name == "خواص البلاطة/ منسوب التأسيس" || name == kSlabPropertiesOnly) {
            slabProperties(name);
        } else if (name == "معطيات مناطق الجسات") {
            boringZones(name);
        } else if (name == "معطيات الأحمال") {
            loads(name);
        } else if (name == "معطيات التغير في درجة الحرارة") {
            plat::TextFileReader in(path(".PT1"));
            // The two declarators are evaluated from left to right, which is the order of the
            // values in the file. Joining the reads in one expression or as function arguments
            // would lose that guarantee.
            const float dt = in.inputSingle(), alfa = in.inputSingle();
            tableStart(name);
            pw_.line(name);
            pw_.empty(2);
            pw_.line("فرق درجات الحرارة DT = To - Tu");
            pw_.line("بين السطح العلوي (To) والسطح السفلي (Tu) للبلاطة");
            pw_.empty();
            pw_.line("فرق درجات الحرارة DT" + T + " [°C]" + T + "  = " + plain(dt));
            pw_.line("معامل التمدد الحراري AlfaT" + T + "  [1/°C]" + T + "  = " + plain(alfa));
            pw_.endTable();
        } else if (name == "معطيات الأساسات المجاورة") {
            // The names as the data editor writes them: one whole line each.
            const kalfiles::NeighbourList list = kalfiles::readNeighbourList(path(".PP1"));
            // The count shown is the number of names actually read. An empty list still gets its
            // heading and a count of 0, but no table.
            const auto n = static_cast<int32_t>(list.Names.size());
            Table t = table(name, 0, 0, false, 8, 40);
            for (int32_t i = 1; i <= n; ++i) t.rows.push_back({num(i), list.Names[static_cast<size_t>(i - 1)]});
            tableStart(name);
            pw_.line(name);
            pw_.empty(2);
            pw_.line("عدد الأساسات المجاورة    Nex" + T + " = " + num(n));
            pw_.empty();
            if (n > 0) write(t);
            pw_.endTable();
        } else if (name == "معطيات الهبوط الإضافي للتربة") {
            const kalfiles::FeNetData net = kalfiles::readFeNet(path(".PL6"));
            plat::TextFileReader in(path(".PV1"));
            Table t = table(name, 0, 0, false, 6, 11);
            for (size_t i = 0; i < net.nodes.size(); ++i) {
                // The file holds one value per node in node order, so a zero must be read too, or
                // the following values would move to the wrong nodes. Zero rows are then dropped
                // while the node number stays i + 1: values 0, 0.02, 0 give a single row for node
                // 2.
                const float v = static_cast<float>(in.inputSingle() * 100.0);
                if (v != 0) t.rows.push_back({num(static_cast<long long>(i) + 1), plain(v * L2())});
            }
            // Leaving before tableStart means a project without additional settlement gets no page
            // heading for this table.
            if (t.rows.empty()) return;
            tableStart(name);
            pw_.line("هبوط إضافي:");
            write(t);
            pw_.endTable();
        } else if (name == "معطيات التسليح") {
            reinforcement(name);
        }
        // Tables without a section write nothing.
    }

    // ---------------- plane frames and wall plates ----------------

    // The tables whose files a plane frame (".GL1", ".P61", ".P81", ".PCF") or a
    // wall plate (".P21", ".P71", ".P91", ".PCW") has; false for the others.
    bool planeDataTable(const std::string& name, bool frame) {
        // A frame has no slab elements; its connectivity comes from the beam file. girders is
        // given the girder heading grid under the connectivity name, and that difference makes it
        // choose the captions for frame elements.
        if (name == "العقد الواصلة" && frame) {
            girders(name, "الكمرات", "عناصر الإطار:");
        } else if (name == "معطيات الركائز/ الشروط الحدية") {
            planeSupports(name, frame);
        } else if (name == "ركائز اليايات") {
            planeSprings(name, frame);
        } else if (name == "معطيات الأحمال") {
            planeLoads(name, frame);
        } else if (name == "معطيات التربة" || (frame && (name == "خواص البلاطة/ منسوب التأسيس" || name == kSlabPropertiesOnly))) {
            // A frame or a wall rests on its supports: no soil, and a frame no slab.
            const std::string kind = frame ? "الإطار المستوي" : "الحائط المستوي";
            // The name is answered with a warning and still counts as handled. Returning false
            // instead would send dataTable on to read soil or slab files for a structure that
            // doesn't use them.
            if (r_.warn)
                r_.warn("لا يوجد جدول '" + name + "' للمشروع '" + r_.proda + "': " + kind +
                            (name == "معطيات التربة" ? " لا يرتكز على تربة!" : " ليس بلاطة، وخواص عناصره في جدول العقد الواصلة!"),
                        name);
        } else {
            return false;
        }
        return true;
    }

    // Turns a stored support condition into cell text. "F" or "f" becomes the mark for a free
    // movement; anything else is read as a number and scaled. Text without a leading number counts
    // as 0, a fixed support, and strtod ignores what follows a number, so "2x" is read as 2.
    static std::string condition(const std::string& c, double factor) {
        if (c == "F" || c == "f") return "ـFـ";
        char* end = nullptr;
        const double v = std::strtod(c.c_str(), &end);
        return plain((end == c.c_str() ? 0.0 : v) * factor);
    }

    void planeSupports(const std::string& name, bool frame) {
        const kalfiles::SupportFileData s =
            kalfiles::readSupports(path(frame ? ".P61" : ".P71"), frame ? kalfiles::SupportVariant::Frame : kalfiles::SupportVariant::Wall);
        tableStart(name);
        pw_.line(name);
        pw_.empty(2);
        pw_.line("عدد القيود للعقد             Na" + T + "  = " + num(static_cast<long long>(s.supports.size())));
        pw_.empty();
        const std::string what = frame ? "u, v, Theta" : "u, v";
        pw_.line("ازاحة/ دوران حر              " + what + " =  F");
        pw_.line("ازاحة/ دوران ثابت            " + what + " =  0");
        pw_.line("ازاحة/ دوران محدد            " + what + " <> 0");
        Table t = table(name, 0, frame ? 21 : 22, false, 6, 15);
        for (const kalfiles::SupportRecord& r : s.supports) {
            // Both displacements are scaled by the second length unit, and a wall row ends here.
            // The frame's grid has one more column, filled by the rotation below.
            std::vector<std::string> row{num(r.node), condition(r.u, L2()), condition(r.w, L2())};
            // A rotation is shown as stored.
            if (frame) row.push_back(r.theta == "F" || r.theta == "f" ? "ـFـ" : r.theta);
            t.rows.push_back(std::move(row));
        }
        if (!t.rows.empty()) {
            pw_.empty(2);
            pw_.line("قيود عقد:");
            write(t);
        }
        if (frame) {
            // The number of hinges is printed for a frame even when it is 0; the hinge table
            // follows only when there are records. A hinge kind outside 1 to 3 appears as its
            // number, so an unexpected value stays visible in the listing.
            pw_.empty();
            pw_.line("عدد المفاصل       Nh" + T + "  = " + num(static_cast<long long>(s.hinges.size())));
            if (!s.hinges.empty()) {
                Table h = table(name, 1, 21, false, 6, 15);
                for (const kalfiles::HingeRecord& r : s.hinges)
                    h.rows.push_back({num(r.beam), r.kind == 1 ? "بداية العنصر" : r.kind == 2 ? "نهاية العنصر"
                                                   : r.kind == 3 ? "الطرفين" : num(r.kind)});
                pw_.empty();
                pw_.line("مفاصل العناصر:");
                write(h);
            }
        }
        pw_.endTable();
    }

    void planeSprings(const std::string& name, bool frame) {
        const kalfiles::SpringFileData s =
            kalfiles::readSprings(path(frame ? ".P81" : ".P91"), frame ? kalfiles::SupportVariant::Frame : kalfiles::SupportVariant::Wall);
        tableStart(name);
        pw_.line(name);
        pw_.empty(2);
        pw_.line("عدد الركائز اليايات Nas" + T + "  = " + num(static_cast<long long>(s.springs.size())));
        if (!s.springs.empty()) {
            Table t = table(name, 0, frame ? 21 : 22, false, 7, 18);
            for (const kalfiles::SpringRecord& r : s.springs) {
                // Spring constants are forces per length.
                std::vector<std::string> row{num(r.node), plain(r.horizontal * K(4)), plain(r.vertical * K(4))};
                // The rotational spring has its own unit kind, apart from the two translational
                // ones, and exists in the frame's table only. The grid for method 22 has to match
                // the shorter row.
                if (frame) row.push_back(plain(r.rotationX * K(10)));
                t.rows.push_back(std::move(row));
            }
            pw_.empty(2);
            pw_.line("ركائز اليايات:");
            write(t);
        }
        pw_.endTable();
    }

    void planeLoads(const std::string& name, bool frame) {
        // The frame reader returns a new object, while the wall reader fills the one passed to it.
        // Member loads are used for frames only, as the tests on frame further down make sure.
        kalfiles::FrameLoads l;
        if (frame)
            l = kalfiles::readFrameLoads(path(".PCF"));
        else
            kalfiles::readWallLoads(path(".PCW"), l);
        const double F1 = u_.Unit_Force1Factor;
        tableStart(name);
        pw_.line(name);
        pw_.empty(2);
        pw_.line("عدد الأحمال المركزة على العقد Np" + T + "  = " + num(static_cast<long long>(l.NodalLoads.size())));
        if (frame) pw_.line("عدد الأحمال على العناصر       Nm" + T + "  = " + num(static_cast<long long>(l.MemberLoads.size())));
        if (!l.NodalLoads.empty()) {
            Table t = table(name, 0, frame ? 21 : 22, false, 8, 14);
            for (size_t i = 0; i < l.NodalLoads.size(); ++i) {
                const kalfiles::NodalLoad& n = l.NodalLoads[i];
                // The rows carry a running load number as well as the node number, because one
                // node may take several loads. The moment column is added for frames alone.
                std::vector<std::string> row{num(static_cast<long long>(i) + 1), num(n.NodalLoadNode),
                                             plain(n.NodalForceH * F1), plain(n.NodalForceV * F1)};
                if (frame) row.push_back(plain(n.NodalMoment * K(2)));
                t.rows.push_back(std::move(row));
            }
            pw_.empty();
            pw_.line("أحمال مركزة على العقد:");
            write(t);
        }
        if (frame && !l.MemberLoads.empty()) {
            Table t = table(name, 1, 21, false, 8, 14);
            for (size_t i = 0; i < l.MemberLoads.size(); ++i) {
                const kalfiles::MemberLoad& m = l.MemberLoads[i];
                const int k = m.MemberLoadType;
                t.rows.push_back({num(static_cast<long long>(i) + 1), num(m.MemberLoadBeam),
                                  k == 1 ? "وزن ذاتي" : k == 2 ? "حمل جليد" : k == 3 ? "حمل رياح" : num(k),
                                  plain(m.MemberLoadValue * K(4))});
            }
            pw_.startBlock(8);
            pw_.line("أحمال على العناصر:");
            write(t);
        }
        pw_.endTable();
    }

    void reinforcement(const std::string& name) {
        // The parameters the solver designed with: the user's file, else the
        // shipped default, read by the one reader of every program.
        const std::string rft = plat::settingsFileForRead("RFT");
        // The parameter reader takes no path, so the file it uses is announced here from the
        // settings lookup, and only if it exists.
        if (exists(rft)) reading(rft);
        const kalfiles::DesignCodeParameters c = kalfiles::loadDesignCodeParameters();
        const kalfiles::ReinforcementData d = kalfiles::readReinforcementData(path(".P23"));
        auto G = [](double v) { return BasUnits::FormatValue(v, "0"); };
        const std::string& code = d.DesignCode;
        const float fck = d.Fck, fyk = d.Fyk;
        // Returns the grade name whose strength equals v exactly, else the text in other. Exact
        // comparison works because the listed strengths, such as 3.5 or 17.5, have exact float
        // values. The fallback text is built by the caller in any case, whether or not it is
        // needed.
        auto pick = [](float v, std::initializer_list<std::pair<float, const char*>> t, const std::string& other) {
            for (const auto& [k, n] : t)
                if (v == k) return std::string(n);
            return other;
        };
        // Both names stay empty for a design code that none of the branches knows; the listing
        // then prints the labels with nothing behind them.
        std::string concrete, steel;
        // A strength outside the list gets a computed name: 32 gives "C 32/40", since 1.25 * 32 =
        // 40. The steel name is just the rounded strength.
        if (code == "EC 2") {
            concrete = pick(fck, {{12, "C 12/15"}, {16, "C 16/20"}, {20, "C 20/25"}, {25, "C 25/30"}, {30, "C 30/37"},
                                  {35, "C 35/45"}, {40, "C 40/50"}, {45, "C 45/55"}, {50, "C 50/60"}},
                            "C " + G(fck) + "/" + G(1.25 * fck));
            steel = "BSt " + G(fyk);
        } else if (code == "DIN 1045") {
            // The fallback reverses the factor 0.7 between strength and grade: 14 / 0.7 = 20 gives
            // "B 20".
            concrete = pick(fck, {{3.5f, "B 5"}, {7, "B 10"}, {10.5f, "B 15"}, {17.5f, "B 25"}, {23, "B 35"}, {27, "B 45"},
                                  {30, "B 55"}},
                            "B " + G(fck / 0.7));
            steel = "BSt " + G(fyk);
        } else if (code == "ACI") {
            concrete = "C " + G(fck);
            steel = "S " + G(fyk);
        } else if (code == "ECP (Limit)") {
            // Fallback names follow the same pattern as the listed ones. Concrete of 28 gives 12.5
            // * 28 = 350, hence "C 350", and steel of 300 gives "S 30/45" from 300 / 10 and 1.5 *
            // 300 / 10.
            concrete = pick(fck, {{12, "C 150"}, {14, "C 175"}, {16, "C 200"}, {18, "C 225"}, {20, "C 250"}, {22, "C 275"},
                                  {25, "C 300"}},
                            "C " + G(12.5 * fck));
            steel = pick(fyk, {{240, "S 24/35"}, {280, "S 28/45"}, {360, "S 36/52"}, {400, "S 40/60"}},
                         "S " + G(fyk / 10.0) + "/" + G(1.5 * fyk / 10.0));
        } else if (code == "ECP (Working)") {
            // Here the stored values are working stresses, so the fallback scales them up to a
            // grade: concrete of 12 gives 26.25 * 12 = 315, "C 315", and steel of 300 gives 54 and
            // 81, "S 54/81".
            concrete = pick(fck, {{6.5f, "C 150"}, {7, "C 175"}, {8, "C 200"}, {9, "C 225"}, {9.5f, "C 250"}, {10, "C 275"},
                                  {10.5f, "C 300"}},
                            "C " + G(26.25 * fck));
            steel = pick(fyk, {{140, "S 24/35"}, {160, "S 28/45"}, {200, "S 36/52"}, {220, "S 40/60"}},
                         "S " + G(1.8 * fyk / 10.0) + "/" + G(1.8 * 1.5 * fyk / 10.0));
        }
        std::string cLabel = "اجهاد الضغط المميز للاسطوانة", cSym, sLabel = "اجهاد خضوع الشد المميز     ", sSym;
        // The assignments in these lines are joined by commas, so the condition governs all of
        // them. Splitting them at the commas without braces would apply the later ones to every
        // design code.
        if (code == "EC 2") cSym = " fck ", sSym = " fyk ";
        if (code == "DIN 1045") cLabel = "مقاومة الضغط ", cSym = " كR ", sSym = " كS ";
        if (code == "ACI" || code == "ECP (Limit)") cSym = " f'c  ", sSym = " fy   ";
        if (code == "ECP (Working)") cLabel = "مقاومة الضغط ", cSym = " fc  ", sLabel = "مقاومة الشد ", sSym = " fs  ";
        const std::string U = KS(8);
        const double F = K(8);
        std::string tension, compression;
        const std::string& mt = c.MinAsTOption;
        // The option texts are compared to the letter, including the two blanks before "[%]".
        // Exactly one of them can match; with no match the minimum stays empty. Areas per length
        // are scaled by F, percentages are left as they are.
        if (mt == "roh_t  [%]") tension = plain(c.RohT) + "%Ac";
        if (mt == "As_t [cm2/m]") tension = plain(F * c.AsT) + " " + U;
        if (mt == "max (1) and (2)") tension = "max. من " + plain(c.RohT) + "%Ac إلى " + plain(F * c.AsT) + " " + U;
        const std::string& mc = c.MinAsCOption;
        if (mc == "roh_c1  [%]") compression = plain(c.RohC1) + "%Ac";
        if (mc == "roh_c2  [%]") compression = plain(c.RohC2) + "%As_t";
        if (mc == "As_c [cm2/m]") compression = plain(F * c.AsC) + " " + U;
        // This text too must stay as written, with its repeated "(2)", because it is compared with
        // the option and is not shown.
        if (mc == "max (1), (2) and (2)")
            compression = "max. من " + plain(c.RohC1) + "%Ac, " + plain(c.RohC2) + "%As_t إلى " + plain(F * c.AsC) + " " + U;
        tableStart(name);
        pw_.line("معطيات التسليح (التصميم لعزوم الانحناء)");
        pw_.empty();
        pw_.line("مواصفات التصميم: " + (code == "ECP (Limit)" ? std::string("ECP-Limit")
                                      : code == "ECP (Working)" ? std::string("ECP-Working") : code));
        pw_.line("رتبة الخرسانة: " + concrete);
        pw_.line("رتبة حديد التسليح: " + steel);
        pw_.empty();
        // Strengths are stresses: in the strength unit over the length unit squared.
        pw_.line(cLabel + cSym + KS(9) + " = " + plain(fck * K(9)));
        pw_.line(sLabel + sSym + KS(9) + " = " + plain(fyk * K(9)));
        pw_.empty();
        pw_.line("الغطاء الخرساني + 1\\2 قطر حديد التسليح:");
        const std::string& l2 = u_.Unit_Length2Symb;
        pw_.line("علوي اتجاه-س      d1x " + l2 + " = " + plain(d.D1x * L2()));
        pw_.line("        سفلي      d2x " + l2 + " = " + plain(d.D2x * L2()));
        pw_.line("علوي اتجاه-ص      d1y " + l2 + " = " + plain(d.D1y * L2()));
        pw_.line("        سفلي      d2y " + l2 + " = " + plain(d.D2y * L2()));
        pw_.empty();
        const std::string safety = "معامل الأمان الجزئي للقوى الداخلية      ";
        const std::string safetyC = "معامل الأمان الجزئي لمقاومة الخرسانة    ";
        const std::string safetyS = "معامل الأمان الجزئي لمقاومة صلب التسليح ";
        const std::string reduce = "معامل خفض الحمل الاعتباري   ", block = "معامل ايجاد عمق مكعب الضغط ",
                          limit = "حدود عمق منطقة الضغط ";
        // Writes the heading of the design constants, with the subheading for partial safety
        // factors only where the code has such a group. DIN 1045 passes false because it lists one
        // overall factor.
        auto head = [&](bool partial) {
            pw_.line("ثوابت مواصفات التصميم:");
            pw_.empty();
            if (partial) pw_.line("معاملات الأمان الجزئية:");
        };
        if (code == "EC 2") {
            head(true);
            pw_.line(safety + "Gamma" + T + "   = " + plain(c.GammaEC2));
            pw_.line(safetyC + "Gamma_c" + T + " = " + plain(c.Gamma_cEC2));
            pw_.line(safetyS + "Gamma_s" + T + " = " + plain(c.Gamma_sEC2));
            pw_.empty();
            pw_.line("معاملات:");
            pw_.line(reduce + "Alfa" + T + "    = " + plain(c.AlfaEC2));
            pw_.line(block + "Alfa_R" + T + "  = " + plain(c.AlfaREC2));
            // When the limit is taken by the code, its stored number isn't what governs, so the
            // line is left out. The other ByCode flags below work in the same way.
            if (!c.XiByCode) pw_.line(limit + "Xi_lim" + T + "  = " + plain(c.Xi));
            pw_.empty();
        } else if (code == "DIN 1045") {
            head(false);
            pw_.line("معامل الأمان                                   Gamma   = " + plain(c.Gamma_DIN1045));
            pw_.line(reduce + "Alfa_R  = " + plain(c.Alfa_DIN1045));
            if (!c.ChiByCode) pw_.line(limit + "Chi  = " + plain(c.Chi));
            pw_.empty();
        } else if (code == "ACI") {
            head(true);
            pw_.line(safety + "Gamma   = " + plain(c.GammaACI));
            pw_.line("معامل خفض المقاومة Phi     = " + plain(c.Phi));
            pw_.empty();
            pw_.line("معاملات:");
            pw_.line(reduce + "Alfa    = " + plain(c.AlfaACI));
            if (!c.Beta1ByCode) pw_.line(block + "Beta1   = " + plain(c.Beta1ACI));
            if (!c.RmaxByCodeACI) pw_.line(limit + "Rmax    = " + plain(c.RmaxACI));
            // The working stress code has no branch of its own: after the strengths and covers its
            // listing goes straight to the minimum reinforcement.
            pw_.empty();
        } else if (code == "ECP (Limit)") {
            head(true);
            pw_.line(safety + "Gamma   = " + plain(c.GammaECP));
            pw_.line(safetyC + "Gamma_c = " + plain(c.Gamma_cECP));
            pw_.line(safetyS + "Gamma_s = " + plain(c.Gamma_sECP));
            pw_.empty();
            pw_.line("معاملات:");
            pw_.line(reduce + "Alfa    = " + plain(c.AlfaECP));
            pw_.line(block + "Alfa_R  = " + plain(c.Beta1ECP));
            if (!c.RmaxByCodeECP) pw_.line(limit + "Beta    = " + plain(c.RmaxECP));
            pw_.empty();
        }
        pw_.line("أدنى تسليح:");
        pw_.line("أدنى تسليح شد Min As_t = " + tension);
        pw_.line("أدنى تسليح ضغط Min As_c = " + compression);
        pw_.endTable();
    }

    // Shared by springs, slab supports and loads, whose records name the two column sides
    // differently; the callers reduce them to pairs first. The grid is filled by hand with a
    // caption line, a symbol line and a unit line.
    void columnTypesTable(const std::vector<std::pair<float, float>>& types) {
        pw_.empty();
        pw_.line("نماذج الأعمدة (بنفس الخصائص والأبعاد):");
        Table t;
        t.grid.reset(3, 2);
        t.grid.at(1, 0) = "نموذج رقم";
        t.grid.at(2, 0) = "ن";
        t.grid.at(3, 0) = "[ـ]";
        t.grid.at(1, 1) = t.grid.at(1, 2) = "بعد العمود";
        t.grid.at(2, 1) = "a" + T;
        t.grid.at(2, 2) = "b" + T;
        t.grid.at(3, 1) = t.grid.at(3, 2) = u_.Unit_Length1Symb;
        t.w1 = 8;
        t.w = 15;
        // Rows are numbered from 1 in list order, for the column type numbers in the tables that
        // follow.
        for (size_t k = 0; k < types.size(); ++k)
            t.rows.push_back({num(static_cast<long long>(k) + 1), plain(types[k].first * L1()), plain(types[k].second * L1())});
        write(t);
    }

    // heading: the table whose column headings are used; members: the caption of the member list.
    void girders(const std::string& name, const std::string& heading = "الكمرات", const std::string& members = "كمرات:") {
        const kalfiles::BeamFileData b = kalfiles::readBeams(current(".GL1", 1, 1));
        tableStart(name);
        pw_.empty(2);
        pw_.line(heading == name ? "نماذج الكمرات (بنفس الخصائص والأبعاد):" : "نماذج العناصر (بنفس الخصائص والأبعاد):");
        // The rectangular flag must choose both the headings and the values. With it set, the
        // third and fourth value columns are height and width in length units; without it they are
        // the moments of inertia and torsion in unit kind 5. Passing a different flag to table
        // would put the wrong captions over the numbers.
        Table t = table(heading, 0, r_.flags.MethodNo, b.rectangular, 6, 17);
        for (size_t g = 0; g < b.groups.size(); ++g) {
            const kalfiles::BeamGroupRecord& r = b.groups[g];
            t.rows.push_back({num(static_cast<long long>(g) + 1), plain(r.Em * K(0)), plain(r.Gm * K(0)),
                              b.rectangular ? plain(r.Height * L1()) : plain(r.Inertia * K(5)),
                              b.rectangular ? plain(r.Width * L1()) : plain(r.Torsion * K(5)), plain(r.Weight * K(4))});
        }
        write(t);
        pw_.startBlock(10);
        if (!b.beams.empty()) {
            pw_.line(members);
            // The member list uses part 1 of the same heading name. Its last cell is the number of
            // the group listed above, and the members are numbered by their place in the file.
            Table e = table(heading, 1, 0, false, 6, 17);
            for (size_t i = 0; i < b.beams.size(); ++i)
                e.rows.push_back({num(static_cast<long long>(i) + 1), num(b.beams[i].nodeStart), num(b.beams[i].nodeEnd),
                                  num(b.beams[i].type)});
            write(e);
            pw_.startBlock(9);
        }
        pw_.endTable();
    }

    void springs(const std::string& name) {
        const kalfiles::SpringFileData s = kalfiles::readSprings(current(".P35", 1, 1), kalfiles::SupportVariant::Slab);
        tableStart(name);
        pw_.line("ركائز اليايات");
        pw_.empty(2);
        pw_.line("عدد الركائز اليايات Nas" + T + "  = " + num(static_cast<long long>(s.springs.size())));
        // Without springs the listing ends after the count, and the column types are then left out
        // as well.
        if (!s.springs.empty()) {
            std::vector<std::pair<float, float>> types;
            for (const auto& c : s.columnTypes) types.emplace_back(c.a, c.b);
            columnTypesTable(types);
            pw_.empty();
            Table t = table(name, 0, 0, false, 7, 18);
            for (const kalfiles::SpringRecord& r : s.springs)
                t.rows.push_back({num(r.node), num(r.columnType), plain(r.vertical * K(4)), plain(r.rotationX * K(10)),
                                  plain(r.rotationY * K(10))});
            pw_.empty(2);
            pw_.line("ركائز اليايات:");
            write(t);
        }
        pw_.endTable();
    }

    void supports(const std::string& name) {
        const kalfiles::SupportFileData s = kalfiles::readSupports(current(".P31", 1, 1), kalfiles::SupportVariant::Slab);
        tableStart(name);
        pw_.line("معطيات الركائز/ الشروط الحدية");
        pw_.empty(2);
        pw_.line("عدد القيود للعقد             Na" + T + "  = " + num(static_cast<long long>(s.supports.size())));
        pw_.empty();
        pw_.line("ازاحة(هبوط)/ دوران حر        w, Theta =  F");
        pw_.line("ازاحة(هبوط)/ دوران ثابت      w, Theta =  0");
        pw_.line("ازاحة(هبوط)/ دوران محدد      w, Theta <> 0");
        if (!s.supports.empty()) {
            std::vector<std::pair<float, float>> types;
            for (const auto& c : s.columnTypes) types.emplace_back(c.a, c.b);
            columnTypesTable(types);
            pw_.empty();
            Table t = table(name, 0, 0, false, 6, 15);
            // "f" is free as "F" is (the solver and the data editor read it so)
            auto free = [](const std::string& c) { return c == "F" || c == "f"; };
            auto mark = [&](const std::string& c) { return free(c) ? std::string("ـFـ") : c; };
            for (const kalfiles::SupportRecord& r : s.supports) {
                // A node free in all three directions carries no condition and gets no row. The
                // count Na printed above still includes it, so it can be larger than the number of
                // rows.
                if (free(r.w) && free(r.thetaY) && free(r.thetaX)) continue;
                std::string w = r.w;
                // Only the displacement is converted to the shown unit; the two rotations are
                // passed through as stored. Text without a number counts as 0 here too. A free
                // entry skips the conversion and gets its mark when the row is built.
                if (!free(w)) {
                    char* end = nullptr;
                    const double v = std::strtod(w.c_str(), &end);
                    w = plain((end == w.c_str() ? 0.0 : v) * L2());
                }
                t.rows.push_back({num(r.node), num(r.columnType), mark(w), mark(r.thetaY), mark(r.thetaX)});
            }
            if (!t.rows.empty()) {
                pw_.empty(2);
                pw_.line("قيود عقد:");
                write(t);
            }
        }
        pw_.endTable();
    }

    void soil(const std::string& name) {
        // The whole boring file is read before the heading starts. Which of its values are shown
        // depends on the calculation method, since each group of methods uses a different soil
        // model.
        const kalfiles::BoringData b = kalfiles::readBoringFile(path(".BAU")).Data;
        const int m = r_.flags.MethodNo;
        tableStart(name);
        pw_.line("المـعطيـــــات الـرئيسيــــــة للتــربـــــــة");
        pw_.empty();
        pw_.line("عمق المياة الجوفية اسفل سطح الأرض GW     " + u_.Unit_Length1Symb + " = " + plain(b.GroundwaterDepth * L1()));
        // This list decides twice: whether the Poisson ratio and reduction factor are shown, and
        // whether the layers of each boring follow. Methods outside it, other than 2, 3 and 8,
        // show just the groundwater depth.
        const bool layered = m == 1 || m == 5 || m == 6 || m == 7 || m == 9 || m == 13;
        // Poisson's ratio and the reduction factor: the layered methods and the half-space methods 2 and 8.
        if (layered || m == 2 || m == 8) {
            pw_.line("نسبة بواسون للتربة Nue" + T + "    [ـ] = " + plain(b.SoilPoisson));
            pw_.line("معامل خفض الهبوط Alfa" + T + "   [ـ] = " + plain(b.SettlementReduction));
        }
        if (m == 2 || m == 8) pw_.line("معامل الإنضغاط Es " + KS(0) + "= " + plain(b.SoilModulus * K(0)));
        if (m == 3) {
            pw_.empty(2);
            pw_.line("معـــــامل رد فعــــــل التــربـــــــة");
            pw_.empty();
            Table t = table(name, 0, m, false, 10, 15);
            for (size_t i = 0; i < b.Borings.size(); ++i) {
                const kalfiles::Boring& br = b.Borings[i];
                // The lists of subgrade moduli and bearing capacities may be shorter than the list
                // of borings. A boring without an entry shows 0 instead of reading past the end.
                const float ks = i < b.BoringKs.size() ? b.BoringKs[i] : 0.0f;
                const float qul = i < b.BoringQult.size() ? b.BoringQult[i] : 0.0f;
                t.rows.push_back({num(static_cast<long long>(i) + 1), T + br.BoringName + T, plain(br.BoringX * L1()),
                                  plain(br.BoringY * L1()), plain(ks * K(3)), plain(qul * K(0))});
            }
            write(t);
        } else if (layered) {
            pw_.empty(2);
            pw_.line("طبـقـــــــات الجســـــــــة");
            pw_.empty();
            // Each boring gets its own caption lines and its own table, because the number of
            // layers differs. Layers are numbered from 1 within their boring, and a boring without
            // layers still shows its caption.
            for (size_t i = 0; i < b.Borings.size(); ++i) {
                const kalfiles::Boring& br = b.Borings[i];
                pw_.startBlock(14);
                pw_.line("جسة رقم: " + num(static_cast<long long>(i) + 1));
                pw_.line("اسم الجسة: " + br.BoringName);
                pw_.line("موقع الجسة في نظام الإحداثيات العامة " + u_.Unit_Length1Symb + ": Xb" + T + " = " +
                         plain(br.BoringX * L1()) + ", Yb" + T + "= " + plain(br.BoringY * L1()));
                Table t = table(name, 0, m, false, 7, 12);
                for (size_t k = 0; k < br.Layers.size(); ++k) {
                    const kalfiles::BoringLayer& l = br.Layers[k];
                    t.rows.push_back({num(static_cast<long long>(k) + 1), plain(l.LayerDepth * L1()),
                                      plain(l.LayerModulus1 * K(0)), plain(l.LayerModulus2 * K(0)),
                                      plain(l.LayerUnitWeight * K(3)), textBeforeSlash(l.LayerSoilText) + T});
                }
                write(t);
            }
        }
        pw_.endTable();
    }

    void slabProperties(const std::string& name) {
        const kalfiles::FeNetData net = kalfiles::readFeNet(path(".PL6"));
        const kalfiles::SlabPropertiesData sp =
            kalfiles::readSlabProperties(current(".P21", 3, 3), static_cast<int32_t>(net.elements.size()));
        // A slab floor and a wall plate have no foundation depth.
        const bool floor = r_.flags.MethodNo == 15 || r_.flags.MethodNo == 22;
        tableStart(name);
        // The title follows the calculation method and not the table name asked for, so that a
        // floor or wall isn't given the title that mentions a foundation level.
        pw_.line(floor ? kSlabPropertiesOnly : "خواص البلاطة/ منسوب التأسيس");
        pw_.empty(2);
        pw_.line("وزن وحدة الحجوم لمادة البلاطة GB" + T + "  " + KS(3) + " = " + plain(sp.SlabUnitWeight * K(3)));
        pw_.empty();
        pw_.line("نماذج العناصر (بنفس التخانة والمادة):");
        Table t = table(name, 0, 0, false, 6, 19);
        for (size_t g = 0; g < sp.groups.size(); ++g) {
            const kalfiles::ElementGroupValues& v = sp.groups[g];
            t.rows.push_back({num(static_cast<long long>(g) + 1), plain(v.elasticModulus * K(0)), plain(v.poissonRatio),
                              plain(v.thickness * L1())});
        }
        write(t);
        pw_.startBlock(10);
        if (!floor) {
            // The flag only decides what the one stored depth means and which symbol goes with it.
            // Anything other than "J" is taken as the second kind. The fixed blanks keep both
            // lines the same shape.
            if (sp.StrTypeOfFoundationDepth == "J")
                pw_.line("عمق الأساس اسفل سطح الأرض              " + std::string("  Tk") + T + spaces(11) +
                         u_.Unit_Length1Symb + " = " + plain(sp.depth * L1()));
            else
                pw_.line("عمق التأسيس اسفل سطح الأرض             " + std::string("  Tf") + T + spaces(11) +
                         u_.Unit_Length1Symb + " = " + plain(sp.depth * L1()));
            pw_.empty(2);
        }
        pw_.endTable();
    }

    void boringZones(const std::string& name) {
        const kalfiles::FeNetData net = kalfiles::readFeNet(path(".PL6"));
        const kalfiles::BoringData b = kalfiles::readBoringFile(path(".BAU")).Data;
        // The zone file is interpreted by the number of nodes and borings, so the net and the
        // borings have to be read before it. The path is kept because the errors below name this
        // file.
        const int64_t nk = static_cast<int64_t>(net.nodes.size());
        const int64_t nb = static_cast<int64_t>(b.Borings.size());
        const std::string p41 = path(".P41");
        const kalfiles::BoringZonesData z =
            kalfiles::readBoringZones(p41, static_cast<int32_t>(nk), static_cast<int32_t>(nb));
        const int method = z.ZoneMethod;
        tableStart(name);
        pw_.line("معطيات مناطق الجسات");
        pw_.empty(2);
        pw_.line("طرق تحديد مناطق الجسات:");
        pw_.empty();
        if (method == 1) pw_.line("طريقة الاستكمال بين الجسات");
        if (method == 2) pw_.line("طريقة تقسيم المساحات");
        if (method == 3) pw_.line("تقسيم-يدوي للجسات مع العقد ");
        pw_.empty();
        // For an unknown method there are no zone lists to show. The table is still closed with
        // endTable before returning, since its heading has already been written.
        if (method < 1 || method > 3) {
            pw_.endTable();
            return;
        }
        // Builds the error and leaves the throw to the caller, which keeps the throwing visible at
        // each range check. It always names the zone file, where the bad number came from.
        auto damaged = [&](const std::string& what) {
            return plat::VbError(plat::kErrDamagedFile, what, p41);
        };
        // Maps the zone method to a heading part: 1 to part 0, 2 to part 1 and 3 to part 2. The
        // row layout built below must match: three cells for method 2 and five for the others.
        Table t = table(name, method == 2 ? 1 : method == 3 ? 2 : 0, 0, false, 6, 15);
        for (int64_t i = 0; i < nk; ++i) {
            const size_t n = static_cast<size_t>(i);
            std::vector<std::string> row{num(i + 1)};
            if (method == 2) {
                // The three zone lists are accessed with at(), so a list shorter than the net
                // throws instead of giving a wrong node.
                const int bn = z.SubareaNo.at(n);
                // Numbers run from 0 to nb, 0 meaning that the node has no boring. The check
                // protects the index bn - 1 below, and 0 is shown with an empty name.
                if (bn < 0 || bn > nb) throw damaged("الجسة " + num(bn) + " للعقدة " + num(i + 1) + " غير موجودة");
                row.push_back(num(bn));
                row.push_back(bn == 0 ? std::string() : b.Borings[static_cast<size_t>(bn - 1)].BoringName);
            } else {
                const int k = method == 1 ? z.InterpolationZone.at(n) : z.HandZone.at(n);
                const std::string& type = method == 1 ? z.InterpolationZoneType.at(n) : z.HandZoneType.at(n);
                const bool strokes = method == 1;
                auto zoneCell = [&](const char* roman) { return strokes ? T + roman + T : std::string(roman); };
                // Type names are compared at a fixed width of eight characters. "Constant" and
                // "Triangle" fill it, while "Linear" needs its two trailing blanks; trimming them
                // would send such nodes to the empty case at the end.
                if (type == "Constant") {
                    row.insert(row.end(), {zoneCell("III"), num(k), "-", "-"});
                } else if (type == "Linear  ") {
                    if (method == 1) {
                        // Interpolation strips join neighbouring borings in a ring. With 5
                        // borings, zone 2 lies between 2 and 3, and zone 5 lies between 5 and 1.
                        row.insert(row.end(), {zoneCell("II"), num(k), num(k == nb ? 1 : k + 1), "-"});
                    } else {
                        // A zone set by hand is an index from 1 into the list of strips, which
                        // names the two borings itself. The check comes before the access, so a
                        // number out of range is reported as a damaged file.
                        if (k < 1 || static_cast<size_t>(k) > z.Linears.size()) throw damaged("strip " + num(k));
                        const kalfiles::LinearZone& l = z.Linears[static_cast<size_t>(k - 1)];
                        row.insert(row.end(), {zoneCell("II"), num(l.boring1), num(l.boring2), "-"});
                    }
                } else if (type == "Triangle") {
                    if (method == 1) {
                        // Interpolation triangles fan out from boring 1: zone 1 uses borings 1, 2
                        // and 3, and zone 3 uses 1, 4 and 5. No list is consulted for them.
                        row.insert(row.end(), {zoneCell("I"), "1", num(k + 1), num(k + 2)});
                    } else {
                        if (k < 1 || static_cast<size_t>(k) > z.Triangles.size()) throw damaged("triangle " + num(k));
                        const kalfiles::TriangleZone& tr = z.Triangles[static_cast<size_t>(k - 1)];
                        row.insert(row.end(), {zoneCell("I"), num(tr.boring1), num(tr.boring2), num(tr.boring3)});
                    }
                } else {
                    // An unknown zone type leaves the node number followed by four empty cells, so
                    // the row keeps the shape of its neighbours and the node remains in the list.
                    row.resize(5);
                }
            }
            t.rows.push_back(std::move(row));
        }
        write(t);
        pw_.endTable();
    }

    void loads(const std::string& name) {
        const kalfiles::SlabLoads l = kalfiles::readSlabLoads(current(".PC1", 3, 9));
        tableStart(name);
        pw_.line("الاحمــــــــــال");
        auto idx = [](size_t i) { return num(static_cast<long long>(i) + 1); };
        // Column types matter only to point loads and are therefore shown only with them.
        if (!l.PointLoads.empty()) {
            std::vector<std::pair<float, float>> types;
            for (const auto& c : l.ColumnTypes) types.emplace_back(c.A, c.B);
            columnTypesTable(types);
            pw_.empty();
            pw_.line("أحمال مركزة:");
            // The part number picks the headings and isn't the order of output: 0 point loads, 1
            // and 2 the moments, 3 line loads, 4 rectangles, 5 line moments and 6 polygons. A
            // number changed here must agree with buildColumnHeadings.
            Table t = table(name, 0, 0, false, 8, 15);
            for (size_t i = 0; i < l.PointLoads.size(); ++i) {
                const auto& p = l.PointLoads[i];
                t.rows.push_back({idx(i), num(p.ColumnTypeNo), plain(p.P * u_.Unit_Force1Factor), plain(p.X * L1()),
                                  plain(p.Y * L1())});
            }
            write(t);
        }
        // Both moment directions share this form and differ in part and caption. An empty list
        // returns before anything is written, so it leaves neither a caption nor a gap.
        auto moments = [&](const std::vector<kalfiles::PointMoment>& ms, int part, const char* caption) {
            if (ms.empty()) return;
            pw_.startBlock(10);
            pw_.line(std::string("عزوم") + caption);
            Table t = table(name, part, 0, false, 6, 15);
            for (size_t i = 0; i < ms.size(); ++i)
                t.rows.push_back({idx(i), plain(ms[i].M * K(2)), plain(ms[i].X * L1()), plain(ms[i].Y * L1())});
            write(t);
        };
        moments(l.MomentsX, 1, " Mx:");
        moments(l.MomentsY, 2, " My:");
        // Line loads and line moments have the same record, so the factor f carries the difference
        // in units. It applies to the start and end values, while the end points take the length
        // factor.
        auto lines = [&](const std::vector<kalfiles::LineLoad>& ls, int part, const char* caption, double f, int block) {
            if (ls.empty()) return;
            pw_.startBlock(block);
            pw_.line(caption);
            Table t = table(name, part, 0, false, 8, 14);
            for (size_t i = 0; i < ls.size(); ++i) {
                const auto& x = ls[i];
                t.rows.push_back({idx(i), plain(x.StartValue * f), plain(x.EndValue * f), plain(x.X1 * L1()),
                                  plain(x.Y1 * L1()), plain(x.X2 * L1()), plain(x.Y2 * L1())});
            }
            write(t);
        };
        lines(l.LineLoads, 3, "أحمال خطية:", K(4), 11);
        lines(l.LineMoments, 5, "عزوم خطية:", K(1), 10);
        if (!l.LoadPolygons.empty()) {
            pw_.startBlock(10);
            pw_.line("أحمال موزعة (مضلع):");
            for (size_t k = 0; k < l.LoadPolygons.size(); ++k) {
                // The first polygon stays in the block opened for the caption; only the later ones
                // open their own. The point numbers start again at 1 for each polygon.
                if (k > 0) pw_.startBlock(10);
                pw_.line("حمل رقم (" + idx(k) + "):");
                Table t = table(name, 6, 0, false, 8, 14);
                const auto& pts = l.LoadPolygons[k].Points;
                for (size_t c = 0; c < pts.size(); ++c)
                    t.rows.push_back({idx(c), plain(pts[c].Value * K(0)), plain(pts[c].X * L1()), plain(pts[c].Y * L1())});
                write(t);
            }
        }
        if (!l.DistLoads.empty()) {
            pw_.startBlock(10);
            pw_.line("أحمال موزعة (مستطيل):");
            Table t = table(name, 4, 0, false, 8, 14);
            for (size_t i = 0; i < l.DistLoads.size(); ++i) {
                const auto& d = l.DistLoads[i];
                t.rows.push_back({idx(i), plain(d.P * K(0)), plain(d.X1 * L1()), plain(d.Y1 * L1()), plain(d.X2 * L1()),
                                  plain(d.Y2 * L1())});
            }
            write(t);
        }
        // The summary follows even when the project has no loads, as it also reports whether
        // column loads are distributed.
        loadSummary(l.BlnDistributingColumnLoad);
        pw_.endTable();
    }

    // The load balance the solver's load step left in ".PC7" and ".PC8".
    void loadSummary(bool distributed) {
        const bool found = exists(r_.dataDir + r_.proda + ".PC7");
        // Single values: taken at their own digits, so that a unit factor
        // adds none (57.6 m3 is 57600000 cm3, not 57600002.29).
        double v7[10] = {}, v8[5] = {};
        // Both files belong to one solver step, but only the first is tested; if the second is
        // missing, its reader has to report it. Without the first, the arrays stay zero and aren't
        // shown, since the function returns after the line on load distribution.
        if (found) {
            plat::TextFileReader a(path(".PC7"));
            // All ten values are read although two of them, v7[0] and v7[4], aren't used below:
            // the file is sequential, and skipping one would shift the rest.
            for (double& x : v7) x = singleDigits(a.inputSingle());
            plat::TextFileReader b(path(".PC8"));
            for (double& x : v8) x = singleDigits(b.inputSingle());
        }
        const double P = v7[1], sMx = v7[2], sMy = v7[3], Pw = v7[5], Pe = v7[6], Ix = v7[7], Iy = v7[8], Ixy = v7[9];
        // The applied load isn't stored; it follows from P = Pe + Pa - Pw. With P = 1000, Pe = 300
        // and Pw = 50 it is 750, and 300 + 750 - 50 gives 1000 again.
        const double Pa = P - Pe + Pw;
        const double Qo = v8[0], A = v8[3], V = v8[4];
        pw_.startBlock(found ? 28 : 4);
        pw_.line("معطيات الأحمال:");
        pw_.empty();
        pw_.line(std::string("توزيع أحمال الأعمدة") + (distributed ? ": (نعم)" : ": (لا)"));
        if (!found) return;
        // Fills a label with blanks to n characters, so the symbols and equals signs stand below
        // one another. The differing widths passed for the labels are part of that alignment.
        auto pad = [](const std::string& label, int n) { return label + spaces(n - charCount(label)); };
        auto q = [&](const std::string& label, int n, const std::string& sym, const std::string& spacer,
                     const std::string& unit, const std::string& eq, const std::string& value) {
            pw_.line(pad(label, n) + sym + spacer + unit + eq + value);
        };
        const double F1 = u_.Unit_Force1Factor;
        const std::string& f1 = u_.Unit_Force1Symb;
        // The forces in the plain form, without a number format; the
        // pressures, moments and eccentricities each one precision, beside
        // the scale of the slab (total load, its size) that makes a round-off
        // sum show as zero.
        using BasUnits::ShownPrecision;
        auto force = [&](double v) { return BasUnits::FormatShown(v * F1, std::string()); };
        // The root of the area serves as a typical length. For A = 100 it is 10, so a total load
        // of 5000 gives a moment scale of 50000, and a sum of 0.001 left by rounding is judged
        // against that. The max keeps a negative area from giving NaN.
        const double size = std::sqrt(std::max(A, 0.0));
        const ShownPrecision pressures =
            ShownPrecision::of(nf_.format[2], std::array<double, 2>{A > 0 ? Pw / A * K(0) : 0.0, Qo * K(0)});
        const ShownPrecision moments =
            ShownPrecision::of(nf_.format[3], std::array<double, 3>{sMx * K(2), sMy * K(2), P * size * K(2)});
        // The guards on P avoid dividing by zero, and the size term still gives the precision a
        // scale. The values must be formed as they are where they are printed below.
        const ShownPrecision eccentricities =
            ShownPrecision::of(dimensionFormat(), std::array<double, 3>{P != 0 ? 100.0 * L2() * sMy / P : 0.0,
                                                                        P != 0 ? 100.0 * L2() * sMx / P : 0.0,
                                                                        100.0 * L2() * size});
        const std::string& dim = dimensionFormat();
        const int m = r_.flags.MethodNo;
        const std::string totalSym = "P" + spaces(37) + "P =  Pe + Pa - Pw";
        // A grillage has neither a contact area nor ground water, so its summary ends after the
        // three forces. The caller still closes the table.
        if (m == 16) {
            q("وزن الشبكة كمرية", 42, "Pe ", "   ", f1, "    = ", force(Pe));
            q("الأحمال على الشبكة كمرية", 43, "Pa ", "   ", f1, "    = ", force(Pa));
            q("الأحمال الكلية", 16, totalSym, "    ", f1, "    = ", force(P));
            return;
        }
        q("وزن البلاطة", 43, "Pe ", "   ", f1, "    = ", force(Pe));
        q("الأحمال على البلاطة", 44, "Pa ", "   ", f1, "    = ", force(Pa));
        // A slab floor skips water and contact pressure but, unlike the grillage, goes on to the
        // eccentricities and the section values.
        if (m == 15) {
            q("الأحمال الكلية", 16, totalSym, "    ", f1, "    = ", force(P));
        } else {
            q("قوى المياه الأرضية", 43, "Pw ", "   ", f1, "    = ", force(Pw));
            q("الأحمال الكلية", 16, totalSym, "    ", f1, "    = ", force(P));
            if (A > 0)
                q("ضغط المياه الأرضية على البلاطة", 44, "Qw ", "   ", KS(0), " = ",
                  pressures.text(Pw / A * K(0)));
            q("متوسط ضغط التلامس", 43, "Qo ", "   ", KS(0), " = ", pressures.text(Qo * K(0)));
            pw_.empty();
            q("مجموع Mx من الأحمال", 43, "Mx ", "   ", KS(2), "  = ", moments.text(sMx * K(2)));
            q("مجموع My من الأحمال", 43, "My ", "   ", KS(2), "  = ", moments.text(sMy * K(2)));
        }
        if (P != 0) {
            // The moment My gives the eccentricity in x, and Mx the one in y. With sMy = 500 and P
            // = 1000 the quotient is 0.5, and the factor 100 makes it 50 before the unit factor is
            // applied.
            const double ex = 100.0 * L2() * sMy / P, ey = 100.0 * L2() * sMx / P;
            pw_.empty();
            q("انحراف الأحمال في اتجاه-س", 43, "ex ", "   ", u_.Unit_Length2Symb, "    = ", eccentricities.text(ex));
            q("انحراف الأحمال في اتجاه-ص", 43, "ey ", "   ", u_.Unit_Length2Symb, "    = ", eccentricities.text(ey));
        }
        pw_.empty();
        q("عزم مساحة البلاطة حول محور-س", 43, "Ix ", "   ", KS(5), "    = ", BasUnits::FormatShown(Ix * K(5), dim));
        q("عزم مساحة البلاطة حول محور-ص", 43, "Iy ", "   ", KS(5), "    = ", BasUnits::FormatShown(Iy * K(5), dim));
        q("مضروب العزوم", 41, "Ixy", "    ", KS(5), "    = ", BasUnits::FormatShown(Ixy * K(5), dim));
        q("مساحة البلاطة", 43, "A  ", "  ", KS(7), "    = ", BasUnits::FormatShown(A * K(7), dim));
        q("حجم البلاطة", 43, "V  ", "  ", KS(6), "    = ", BasUnits::FormatShown(V * K(6), dim));
    }

    // ---------------- result tables ----------------

    void titleLine(const std::string& name) {
        pw_.line((name == "العمق الفعال zg" ? std::string("تحديد العمق الفعال") : name) + ":");
        pw_.empty();
    }

    void resultTable(const std::string& name) {
        // Three tables have their own file layout and leave here. The rest share one path: read a
        // grid of values, choose the rows, fix the precisions, then write.
        if (name == "الازاحة عند مركز البلاطة") return centreDisplacement(name);
        if (name == "متوسط قدرة تحمل التربة القصوى qb" || name == "متوسط معامل رد فعل التربة ksm") return perBoring(name);
        if (name == "العمق الفعال zg") return limitDepth(name);
        // The soil matrices are for viewing only.
        const int no = [&] {
            // The place in the list of names, counted from 1, is the table number; 0 stands for an
            // unknown name. The range test below relies on this order, so inserting a name earlier
            // in the list would shift which tables are excluded.
            const auto& n = resultTableNames();
            for (size_t i = 0; i < n.size(); ++i)
                if (n[i] == name) return static_cast<int>(i) + 1;
            return 0;
        }();
        if (no == 0 || (no >= 17 && no <= 19) || !isGridTable(name)) return;
        ReadRequest rq;
        rq.dataDir = r_.dataDir;
        rq.proda = r_.proda;
        rq.MethodNo = r_.flags.MethodNo;
        rq.units = UnitFactors::fromSettings();
        rq.stop = r_.cancelled;
        rq.reading = [this](const std::string& p) { reading(p); };
        ResultTable values;
        // The reader gets the cancel callback as its stop condition. A false result is passed on
        // as a cancelled listing, which ends the run before any heading of this table is written.
        if (!readResultTable(name, rq, values)) throw ListingCancelled{};
        const TableFormats f = getTableFormats(name, nf_);
        Table t;
        // Tables without a catalogue grid get a single heading line. The first entry of h is the
        // key column, so the last column index is its size less one.
        if (!buildColumnHeadings(name, t.grid, 0, r_.flags.MethodNo)) {
            const std::vector<std::string> h = columnHeadings(name, values.ColumnCount);
            t.grid.reset(1, static_cast<int>(h.size()) - 1);
            for (size_t c = 0; c < h.size(); ++c) t.grid.at(1, static_cast<int>(c)) = h[c];
        }
        t.w1 = 6;
        t.w = (name == "عزوم" || name == "قوى القص") ? 14 : 15;
        const bool reactions = name == "ردود الأفعال";
        // A half or quarter net: the reactions on its symmetry axes are those of the part computed.
        const std::vector<int> axes = reactions ? symmetryAxesOfNodes(values.RowCount) : std::vector<int>{};
        int marked[3] = {0, 0, 0};
        double sum = 0;
        std::vector<int> kept;
        for (int r = 1; r <= values.RowCount; ++r) {
            // Only nodes with a reaction in one of the three columns are listed. The exact
            // comparison with 0 fits nodes without a support, and the kept row numbers remain the
            // node numbers. The sum is taken over the first column alone.
            if (reactions && values.at(r, 1) == 0 && values.at(r, 2) == 0 && values.at(r, 3) == 0) continue;
            kept.push_back(r);
            if (reactions) sum += values.at(r, 1);
        }
        // One precision per column, the sum under the first one included.
        const std::vector<BasUnits::ShownPrecision> precision =
            columnPrecisions(name, values, f, &kept, reactions ? std::vector<double>{sum} : std::vector<double>{});
        for (int r : kept) {
            // The value is 0, 1 or 2 axes and serves both as index into marked and as number of
            // stars: node 12 on both axes is shown as "12**". For other tables and whole nets the
            // axis list is empty and each row counts as 0.
            const int onAxes = axes.empty() ? 0 : axes[static_cast<size_t>(r)];
            ++marked[onAxes];
            std::vector<std::string> row{num(r) + std::string(static_cast<size_t>(onAxes), '*')};
            for (int c = 1; c <= values.ColumnCount; ++c)
                row.push_back(formatCell(values.at(r, c), precision[static_cast<size_t>(c)]));
            t.rows.push_back(std::move(row));
        }
        // This test comes before tableStart, so a project without reactions yields a warning and
        // no empty page heading.
        if (reactions && t.rows.empty()) {
            if (r_.warn) r_.warn("ردود الأفعل غير موجودة!", name);
            return;
        }
        tableStart(name);
        titleLine(name);
        const int w1 = write(t, 2);
        if (reactions && sum != 0) {
            // The sum takes the precision of column 1, which was chosen with the sum included, so
            // it has the same decimals as the values above it.
            const std::string cell = formatCell(sum, precision[1]);
            const std::string label = "المجموع";
            // The blanks add up to a line of SideMargin + w1 + t.w characters. With margin 1, w1 =
            // 6, t.w = 15, the label of 7 and a number of 8, that is 1 + 7 + 6 + 8 = 22. The + 1
            // and the - 1 move the label without moving the number.
            pw_.raw(spaces(pw_.setup().layout.SideMargin + w1 - charCount(label) + 1) + label +
                    spaces(t.w - charCount(cell) - 1) + cell);
        }
        // The explanations appear only for the marks actually used, with one blank line before
        // them however many follow.
        if (marked[1] > 0 || marked[2] > 0) pw_.empty();
        if (marked[1] > 0)
            pw_.line("* على محور التماثل: رد فعل نصف النظام، وللنظام الكامل ضعفه");
        if (marked[2] > 0)
            pw_.line("** على محوري التماثل: رد فعل ربع النظام، وللنظام الكامل أربعة أضعافه");
        pw_.endTable();
    }

    // For every node (from 1) the number of symmetry axes it lies on: the cut
    // y = ymax of a net symmetric about the x-axis, x = xmax about the y-axis,
    // within a millimetre, as the solver puts its symmetry conditions; empty
    // for a whole net.
    std::vector<int> symmetryAxesOfNodes(int nodes) {
        const int sym = r_.flags.ISymtery;
        // Codes 2 and 5 mean symmetry about x, 3 and 6 about y, and 4 both. Any other code is a
        // whole net, and the empty result also saves reading the net file.
        const bool aboutX = sym == 2 || sym == 4 || sym == 5, aboutY = sym == 3 || sym == 4 || sym == 6;
        if (!aboutX && !aboutY) return {};
        const kalfiles::FeNetData net = kalfiles::readFeNet(path(".PL6"));
        if (net.nodes.empty()) return {};
        double xmax = net.nodes[0].X, ymax = net.nodes[0].Y;
        for (const auto& n : net.nodes) xmax = std::max(xmax, double(n.X)), ymax = std::max(ymax, double(n.Y));
        // Index 0 is unused so that the result can be indexed by node number. It has one place per
        // row of the result table, even if the net file holds fewer nodes.
        std::vector<int> on(static_cast<size_t>(nodes) + 1, 0);
        for (size_t i = 0; i < net.nodes.size() && i < static_cast<size_t>(nodes); ++i) {
            const auto& n = net.nodes[i];
            // Adds two truth values to get 0, 1 or 2. With ymax = 5, a node at y = 4.9995 is off
            // by 0.0005 and counts as on the axis. An exact comparison could miss nodes because of
            // rounded coordinates.
            on[i + 1] = (aboutX && std::fabs(n.Y - ymax) < 0.001) + (aboutY && std::fabs(n.X - xmax) < 0.001);
        }
        return on;
    }

    void centreDisplacement(const std::string& name) {
        plat::TextFileReader in(path(".PS1"));
        // Read from left to right in the order of the file: the displacement, then the slopes
        // about which the two angles are given. The slopes become angles in radians through atan.
        const float w = in.inputSingle(), ax = in.inputSingle(), ay = in.inputSingle();
        const TableFormats f = getTableFormats(resultTableNames()[0], nf_);  // the settlement format
        tableStart(name);
        titleLine(name);
        pw_.line("الازاحة عند مركز البلاطة      w_o            " + u_.Unit_Length2Symb + " = " +
                 BasUnits::FormatShown(singleDigits(w) * 100.0 * L2(), f.main));
        pw_.line("زاوية التشوه      Theta_o x  [دائري] = " + formatCell(std::atan(ax), "0000E+00"));
        pw_.line("زاوية التشوه      Theta_o y  [دائري] = " + formatCell(std::atan(ay), "0000E+00"));
        pw_.empty(2);
        pw_.endTable();
    }

    void perBoring(const std::string& name) {
        const bool qb = name == "متوسط قدرة تحمل التربة القصوى qb";
        const kalfiles::BoringData b = kalfiles::readBoringFile(path(".BAU")).Data;
        // Joined without path(), so that the existence test doesn't announce the file. It is
        // announced below once it is really opened.
        const std::string file = r_.dataDir + r_.proda + (qb ? ".QUB" : ".PW2");
        std::vector<double> v;
        const bool present = exists(file);
        if (present) {
            plat::TextFileReader in(path(qb ? ".QUB" : ".PW2"));
            // One value per boring, in the order of the boring file. On the path that reaches the
            // table, v is therefore as long as the list of borings, and v[i] needs no check.
            for (size_t i = 0; i < b.Borings.size(); ++i) v.push_back(in.inputSingle());
        }
        tableStart(name);
        titleLine(name);
        if (!present) {
            // No values: the table says so rather than listing zeros.
            pw_.line("الملف غير موجود: " + std::filesystem::path(file).filename().string());
            pw_.line("لم يتم حساب القيم بعد!");
            pw_.endTable();
            return;
        }
        Table t = table(name, 0, 0, false, 10, 15);
        for (size_t i = 0; i < b.Borings.size(); ++i) {
            const kalfiles::Boring& br = b.Borings[i];
            // The unit kind follows the table: kind 0 for the bearing capacity, a stress, and kind
            // 3 for the subgrade modulus, a force per volume.
            t.rows.push_back({num(static_cast<long long>(i) + 1), T + br.BoringName + T, plain(br.BoringX * L1()),
                              plain(br.BoringY * L1()), plain(v[i] * K(qb ? 0 : 3))});
        }
        write(t);
        pw_.endTable();
    }

    void limitDepth(const std::string& name) {
        const kalfiles::BoringData b = kalfiles::readBoringFile(path(".BAU")).Data;
        const size_t nb = b.Borings.size();
        plat::TextFileReader in(path(".LDH"));
        const float dz = in.inputSingle(), cs = in.inputSingle();
        std::vector<std::string> used(nb);
        // The file holds one line per boring, then the line naming the stress point, then its
        // coordinates. The number of borings must therefore come from the boring file first, and
        // all lines are read before any boring is skipped.
        for (size_t k = 0; k < nb; ++k) used[k] = in.lineInput();
        const std::string point = in.lineInput();
        const float px = in.inputSingle(), py = in.inputSingle();
        const TableFormats f = getTableFormats(name, nf_);
        tableStart(name);
        titleLine(name);
        for (size_t k = 0; k < nb; ++k) {
            if (used[k] != "J") continue;
            // Each used boring has its own file with its number placed between project name and
            // ending: boring 2 of a project "P" is read from "P2.LD1". Borings without the mark
            // "J" have no file opened for them.
            plat::TextFileReader ld(path(num(static_cast<long long>(k) + 1) + ".LD1"));
            const int32_t layer = ld.inputLong();
            const float zg = ld.inputSingle();
            const int32_t m = ld.inputLong();
            // The step count is checked before the loop, so a damaged number can't make it read
            // and store a huge number of steps. A count of 0 passes and gives an empty table.
            if (m < 0 || m > 1000000) throw plat::VbError(plat::kErrDamagedFile, "عدد خطوات العمق " + num(m) + " غير صالح", ld.path());
            Table t = table(name, 0, 0, false, 6, 12);
            // Depth, four stresses and the ratio of each step; one precision per column.
            std::vector<std::array<double, 6>> steps;
            // There are m + 1 records, because the loop includes both ends. The record of step 0
            // is read in full before it is dropped, or the next reads would start in the wrong
            // place.
            for (int32_t i = 0; i <= m; ++i) {
                const float z = ld.inputSingle();
                double s[4];
                ld.inputDoubles(s, 4);
                const float ratio = ld.inputSingle();
                if (i == 0) continue;  // the base itself is not listed
                steps.push_back({singleDigits(z) * L1(), s[0] * K(0), s[1] * K(0), s[2] * K(0), s[3] * K(0),
                                 singleDigits(ratio)});
            }
            std::array<BasUnits::ShownPrecision, 6> precision;
            for (size_t c = 0; c < 6; ++c) {
                double largest = 0;
                for (const auto& step : steps) largest = BasUnits::ShownPrecision::largerMagnitude(largest, step[c]);
                // The depth takes the second format of the table, the ratio two fixed decimals,
                // and the four stresses the main format. Each column's precision comes from its
                // own largest value.
                precision[c] = BasUnits::ShownPrecision(c == 0 ? f.second : c == 5 ? "0.00" : f.main, largest);
            }
            for (size_t i = 0; i < steps.size(); ++i) {
                std::vector<std::string> row{num(static_cast<long long>(i) + 1)};
                for (size_t c = 0; c < 6; ++c) row.push_back(formatCell(steps[i][c], precision[c]));
                t.rows.push_back(std::move(row));
            }
            const float last = ld.inputSingle();
            // The closing text may be missing, so the end of the file is tested first. An empty
            // text means the limit depth was found within the layers.
            const std::string below = ld.eof() ? std::string() : ld.lineInput();
            pw_.startBlock(15);
            pw_.line("تحديد العمق الفعال للجسة رقم " + num(static_cast<long long>(k) + 1) + ":");
            pw_.line("سمك الشريحة المضافة للعمق تكراريا Dz " + u_.Unit_Length1Symb + " = " + plain(dz * L1()));
            pw_.line("النسبة القياسية للعمق الفعال     Cs" + T + " [ـ] = " + plain(cs));
            pw_.line("حساب الإجهاد اعتمادا على:");
            if (point == "CharacteristicPoint") pw_.line("الإجهاد اسفل النقطة المميزة");
            if (point == "SlabCenter") pw_.line("الإجهاد اسفل مركز البلاطة");
            if (point == "CertainPoint") {
                pw_.line("الإجهاد اسفل النقطة:");
                pw_.line("س " + u_.Unit_Length1Symb + " = " + BasUnits::FormatShown(singleDigits(px) * L1(), dimensionFormat()));
                pw_.line("ص " + u_.Unit_Length1Symb + " = " + BasUnits::FormatShown(singleDigits(py) * L1(), dimensionFormat()));
            }
            pw_.empty();
            // When the limit depth lies below the last layer, the depth shown is the one stored
            // after the steps and not zg. The layer number would mean nothing then and is replaced
            // by a remark.
            const bool under = below == "unter";
            pw_.line("العمق الفعال اسفل سطح الأرض  ZG  " + u_.Unit_Length1Symb + " = " +
                     BasUnits::FormatShown(singleDigits(under ? last : zg) * L1(), dimensionFormat()));
            if (under)
                pw_.line("العمق الفعال يقع اسفل الطبقة الاخيرة");
            else
                pw_.line("يقع في الطبقة رقم      U" + T + " [ـ] = " + num(layer));
            pw_.empty();
            pw_.line("الإجهاد في التربة مع العمق:");
            write(t);
        }
        pw_.endTable();
    }

    // The members are initialised in this order. Settings and formats are held by reference and
    // looked up when a value is shown, so they must not change while a listing is being built.
    const ListingRequest& r_;
    PageWriter pw_;
    const UnitSettings& u_;
    const NumberFormats& nf_;
};

}  // namespace

// Without a real page callback the caller works with the returned listing. The generator lives
// only for this call, and exceptions from the run pass through to the caller.
Listing buildListing(const ListingRequest& r, const std::function<void(const ListingPage&)>& printPage) {
    Generator g(r, printPage);
    return g.run();
}

int printListing(const ListingRequest& r, int copies, ListingPrinter& printer) {
    // Counts the pages handed to the printer over all copies, whatever the printer does with them.
    // For a copy count of zero or less the loop doesn't run, and the result is 0.
    int pages = 0;
    // The whole listing once per copy; each copy numbers its pages from the chosen start.
    for (int copy = 1; copy <= copies; ++copy) {
        // A new generator for each copy restarts the page numbers, but it also reads the files
        // again and repeats the callbacks. The lambda captures the copy number by reference, which
        // holds because the generator ends with the iteration. A cancel during a later copy leaves
        // the earlier pages already handed over.
        Generator g(r, [&](const ListingPage& p) {
            printer.printPage(p, copy);
            ++pages;
        });
        g.run();
    }
    return pages;
}

void readProjectDescription(const std::string& dataDir, const std::string& proda, ListingIdentity& id) {
    // The three fields are emptied first, so a missing file can't leave the description of a
    // previously opened project on the pages. The rest of the identity isn't touched.
    id.Auftr.clear();
    id.Datum.clear();
    id.Proj.clear();
    const std::string p = dataDir + proda + ".AUF";
    if (!exists(p)) return;
    plat::TextFileReader in(p);
    // The end of the file is tested before each field, so a short file fills the first fields and
    // leaves the others empty instead of failing. The order of the reads is the order of the
    // fields in the file.
    if (!in.eof()) id.Auftr = in.inputString();
    if (!in.eof()) id.Datum = in.inputString();
    if (!in.eof()) id.Proj = in.inputString();
}

}  // namespace lists
