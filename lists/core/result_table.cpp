/*
 * Turns the result files of one table into a ResultTable in the user's units and supplies the cell
 * text and headings to show it. readResultTable looks up the table's number by its place in
 * resultTableNames(), reads ".PL4" first and then lets a switch on that number choose files and
 * factors. Reading opens the files, announcing each one and offering the stop question. A stop
 * travels up as false through the lambdas, while an exception empties the table on its way out.
 * columnHeadings relies on the same numbers, so reordering the names would break both.
 */
#include "lists/core/result_table.h"

#include <cmath>
#include <initializer_list>

#include "lists/core/table_catalogue.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "program_common/units/bas_units.h"
#include "files/matrix/matrix_files.h"

namespace lists {

void ResultTable::resize(int rows, int columns) {
    RowCount = rows;
    ColumnCount = columns;
    // Row 0 and column 0 get storage too, so numbers that count from 1 index directly: 3 rows by 2
    // columns take 4 * 3 = 12 values. Earlier contents are discarded, not carried over.
    values.assign(static_cast<size_t>(rows + 1) * static_cast<size_t>(columns + 1), 0.0);
}

UnitFactors UnitFactors::fromSettings() {
    const UnitSettings& u = unitSettings();
    return {u.Unit_Length1Factor, u.Unit_Length2Factor, u.Unit_Force1Factor};
}

// L1, L2 and F1 multiply metres and kilonewtons, so a length below the fraction bar divides. With
// L1 = 100 and F1 = 1, a pressure of 200 becomes 200 / 10000 = 0.02. Kind 1, a moment per length,
// is F1 alone because L1 cancels; kind 8 is an area in the second length unit per first length
// unit. Unlisted kinds stay unconverted.
double UnitFactors::kind(int k) const {
    switch (k) {
        case 0: return F1 / (L1 * L1);
        case 1: return F1;
        case 2: return F1 * L1;
        case 3: return F1 / (L1 * L1 * L1);
        case 4: return F1 / L1;
        case 8: return L2 * L2 / L1;
        default: return 1;
    }
}

namespace {

// Numbers count from 1, so 0 is free to mean an unknown name; isGridTable refuses it and
// columnHeadings falls through to its default.
int tableNo(const std::string& name) {
    const auto& names = resultTableNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i) + 1;
    return 0;
}

// Keeps only a reference to the request, which must therefore outlive this object.
class Reading {
public:
    Reading(const ReadRequest& r) : r_(r) {}
    std::string path(const std::string& ext) const { return r_.dataDir + r_.proda + ext; }

    // Opens the file of ext; a missing file is VbError 53 naming it: the
    // solver has not written it, or took it away with a refused solution.
    plat::TextFileReader open(const std::string& ext) const {
        const std::string p = path(ext);
        // Announced before the attempt to open, so a file that turns out to be missing has been
        // announced as well.
        if (r_.reading) r_.reading(p);
        try {
            return plat::TextFileReader(p);
        } catch (const plat::VbError& e) {
            // Only a missing file gets the new wording; other errors pass on unchanged. The path
            // falls back to p so that the new error still names a file.
            if (e.number() != plat::kErrFileNotFound) throw;
            throw plat::VbError(plat::kErrFileNotFound,
                                "لا توجد نتائج محسوبة: الملف '" + r_.proda + ext + "' غير موجود. يجب حساب المشروع من جديد",
                                e.path().empty() ? p : e.path());
        }
    }
    bool stopped() const { return r_.stop && r_.stop(); }

    // rows values of ext into column c.
    bool column(const std::string& ext, ResultTable& t, int c) const {
        // The table must already have its size: RowCount says how many values are taken from the
        // file, and v is used from index 1 like the rows.
        plat::TextFileReader in = open(ext);
        int32_t n = t.RowCount;
        std::vector<double> v;
        matrixfiles::readVector(in, n, v, false);
        for (int i = 1; i <= t.RowCount; ++i) t.at(i, c) = v[static_cast<size_t>(i)];
        return !stopped();
    }

private:
    const ReadRequest& r_;
};

}  // namespace

bool isGridTable(const std::string& name) {
    const int n = tableNo(name);
    // Leaves out 13 and 20 to 22, besides 0 for an unknown name.
    return (n >= 1 && n <= 12) || (n >= 14 && n <= 19) || n == 23 || n == 24;
}

bool readResultTable(const std::string& name, const ReadRequest& r, ResultTable& t) {
    const int no = tableNo(name);
    // Returns before anything is opened, so t keeps whatever it held.
    if (!isGridTable(name)) return true;
    const Reading rd(r);
    const UnitFactors& u = r.units;
    try {
        int32_t nodes = 0;
        std::vector<double> areas;
        {
            // Opened for every grid table, even those that do not use the node count, so a missing
            // ".PL4" fails them too. Tables 14 to 16 also need the node areas, which withPressure
            // divides by.
            plat::TextFileReader in = rd.open(".PL4");
            if (no >= 14 && no <= 16)
                matrixfiles::readVector(in, nodes, areas, true);
            else
                nodes = matrixfiles::Reader(in).count("nodes");
        }
        if (rd.stopped()) return false;
        // Reads one file per column from the left. columns may exceed the number of files; the
        // surplus columns stay 0 until the caller derives them, as loading does with column 3.
        auto nodeTable = [&](std::initializer_list<const char*> exts, int columns) {
            t.resize(nodes, columns);
            int c = 1;
            for (const char* e : exts)
                if (!rd.column(e, t, c++)) return false;
            return true;
        };
        auto scale = [&](int c, double f) {
            for (int i = 1; i <= t.RowCount; ++i) t.at(i, c) = t.at(i, c) * f;
        };
        auto loading = [&] {  // column 3 = column 1 - column 2
            for (int i = 1; i <= t.RowCount; ++i) t.at(i, 3) = t.at(i, 1) - t.at(i, 2);
        };
        // The second file's values are divided by the node's area to give a pressure: with unit
        // factors of 1, a value of 50 on an area of 2 gives 25. A zero area throws instead of
        // putting an infinity into the table.
        auto withPressure = [&](const char* disp, const char* load) {
            if (!nodeTable({disp, load}, 2)) return false;
            scale(1, u.settlement());
            for (int i = 1; i <= t.RowCount; ++i) {
                const double a = areas.at(static_cast<size_t>(i));
                if (a == 0) throw plat::VbError(plat::kErrDivisionByZero, "مساحة العقدة " + std::to_string(i) + " صفر", rd.path(".PL4"));
                t.at(i, 2) = t.at(i, 2) * u.kind(0) / a;
            }
            return true;
        };
        auto girders = [&](int columns) {
            plat::TextFileReader in = rd.open(".GH1");
            matrixfiles::Reader rr(in);
            const int32_t n = rr.count("girder elements", 7);
            t.resize(n, columns);
            for (int i = 1; i <= n; ++i) {
                t.at(i, 1) = static_cast<double>(rr.integer());
                t.at(i, 2) = static_cast<double>(rr.integer());
                double f[5];
                // The five values are read whichever table is wanted, so that the reader stands at
                // the next element. Table 7 keeps the first, 8 the second and third, 9 the last
                // two.
                rr.values(f, 5);
                // Table 9 holds forces; 7 and 8 hold moments, which need force times length.
                const double k = no == 9 ? u.F1 : u.kind(2);
                if (no == 7) t.at(i, 3) = f[0] * k;
                if (no == 8) t.at(i, 3) = f[1] * k, t.at(i, 4) = f[2] * k;
                if (no == 9) t.at(i, 3) = f[3] * k, t.at(i, 4) = f[4] * k;
            }
            return !rd.stopped();
        };
        auto matrix = [&](const char* ext) {
            plat::TextFileReader in = rd.open(ext);
            Eigen::MatrixXd m;
            // The size comes from the matrix file itself. The callback allows a stop part way
            // through, in which case t has not been resized yet. Values are taken over without a
            // unit factor.
            if (!matrixfiles::readSquare(in, m, [&](int32_t) { return rd.stopped(); })) return false;
            const int n = static_cast<int>(m.rows());
            t.resize(n, n);
            for (int i = 1; i <= n; ++i)
                for (int j = 1; j <= n; ++j) t.at(i, j) = m(i - 1, j - 1);
            return !rd.stopped();
        };
        bool ok = true;
        switch (no) {
            case 1:
                ok = nodeTable({".PH1", ".PH8"}, 3);
                if (ok) scale(1, u.settlement()), scale(2, u.settlement()), loading();
                break;
            case 2:
                // With this method ".PH9" is not opened and the table has a single column; both
                // heading functions recognise the case by that column count.
                if (r.MethodNo == 4) {
                    ok = nodeTable({".PH2"}, 1);
                    if (ok) scale(1, u.kind(0));
                } else {
                    ok = nodeTable({".PH2", ".PH9"}, 3);
                    // loading has to come last: it subtracts the columns as they stand, so an
                    // earlier call would leave column 3 unconverted.
                    if (ok) scale(1, u.kind(0)), scale(2, u.kind(0)), loading();
                }
                break;
            case 3:
                ok = nodeTable({".PH1", ".PH2"}, 2);
                if (ok) scale(1, u.settlement()), scale(2, u.kind(0));
                break;
            case 4:
                ok = nodeTable({".PH1", ".THY", ".THX"}, 3);
                if (ok) scale(1, u.settlement());
                break;
            case 5:
                ok = nodeTable({".PH3", ".PH4", ".PH5"}, 5);
                if (ok) {
                    // Converted before the principal moments are derived, so columns 4 and 5 need
                    // no factor of their own.
                    for (int c = 1; c <= 3; ++c) scale(c, u.kind(1));
                    for (int i = 1; i <= t.RowCount; ++i) {
                        // Principal moments: (mx + my)/2 +- sqrt(((mx - my)/2)^2 + mxy^2).
                        const double mx = t.at(i, 1), my = t.at(i, 2), mxy = t.at(i, 3);
                        // For mx = 6, my = 0, mxy = 4: a = 3 and rr = sqrt(9 + 16) = 5, giving 8
                        // and -2.
                        const double a = (mx + my) / 2, rr = std::sqrt((mx - my) * (mx - my) / 4 + mxy * mxy);
                        t.at(i, 4) = a + rr;
                        t.at(i, 5) = a - rr;
                    }
                }
                break;
            case 6:
                ok = nodeTable({".PH6", ".PH7"}, 2);
                if (ok) scale(1, u.kind(4)), scale(2, u.kind(4));
                break;
            case 7: ok = girders(3); break;
            case 8:
            case 9: ok = girders(4); break;
            case 10:
                ok = nodeTable({".H10", ".H11", ".H12"}, 3);
                if (ok) scale(1, u.F1), scale(2, u.kind(2)), scale(3, u.kind(2));
                break;
            case 11:
                ok = nodeTable({".H13", ".H14", ".H15", ".H16"}, 4);
                if (ok)
                    for (int c = 1; c <= 4; ++c) scale(c, u.kind(8));
                break;
            case 12:
                ok = nodeTable({".PW1"}, 1);
                if (ok) scale(1, u.kind(3));
                break;
            case 14: ok = withPressure(".PT3", ".PT2"); break;
            case 15: ok = withPressure(".PP3", ".PP2"); break;
            case 16: ok = withPressure(".PV1", ".PV2"); break;
            case 17: ok = matrix(".PD1"); break;
            case 18: ok = matrix(".PD2"); break;
            case 19: ok = matrix(".PE1"); break;
            case 23:
                ok = nodeTable({".QUN"}, 1);
                if (ok) scale(1, u.kind(0));
                break;
            case 24: {
                // The column list, then one result file per column: X, Y, P, q, u, D, ratio.
                plat::TextFileReader in = rd.open(".PPU");
                matrixfiles::Reader rr(in);
                const int32_t n = rr.count("columns", 4);
                rr.integer();  // sections
                t.resize(n, 7);
                for (int j = 1; j <= n; ++j) {
                    double pxy[3];
                    rr.values(pxy, 3);
                    // Read only to step over it; without this the next column's values would start
                    // one number too early.
                    rr.integer();
                    // The file gives the load first and then the coordinates, while the table
                    // shows the coordinates first.
                    t.at(j, 1) = pxy[1] * u.L1;
                    t.at(j, 2) = pxy[2] * u.L1;
                    t.at(j, 3) = pxy[0] * u.F1;
                }
                for (int j = 1; j <= n && ok; ++j) {
                    // The column number joins the project name: column 3 of project "deck" is in
                    // "deck3.PPU". A stop ends the loop with the later rows still lacking columns
                    // 4 to 7.
                    plat::TextFileReader col = rd.open(std::to_string(j) + ".PPU");
                    double v[6];  // governing, q, A, u, D, ratio
                    col.inputDoubles(v, 6);
                    t.at(j, 4) = v[1] * u.kind(0);
                    t.at(j, 5) = v[3] * u.L1;
                    t.at(j, 6) = v[4] * u.L1;
                    t.at(j, 7) = v[5];
                    ok = !rd.stopped();
                }
                break;
            }
            default: break;
        }
        return ok && !rd.stopped();
    } catch (...) {
        // A half-filled table must not look like a result, so it is emptied before the same
        // exception goes on.
        t.resize(0, 0);
        throw;
    }
}

namespace {
std::string withAlef(const std::string& s) {
    std::string out;
    for (char c : s) {
        // Working byte by byte is fine for UTF-8, where 'E' cannot occur inside a longer
        // character. "1.5E+10" becomes "1.5أ+10"; shownNumber in shown_table.cpp turns it back.
        if (c == 'E')
            out += "أ";
        else
            out += c;
    }
    return out;
}
}  // namespace

std::string formatCell(double value, const std::string& format) {
    return withAlef(BasUnits::FormatComputed(value, format));
}

std::string formatCell(double value, const BasUnits::ShownPrecision& precision) {
    return withAlef(precision.text(value));
}

std::vector<std::string> columnHeadings(const std::string& name, int columnCount) {
    const UnitSettings& u = unitSettings();
    auto bracket = [](const std::string& symbol) {
        // A symbol that already starts with a bracket is kept: "[cm]" stays, "cm" becomes "[cm]".
        return !symbol.empty() && symbol.front() == '[' ? symbol : "[" + symbol + "]";
    };
    const std::string len = bracket(u.Unit_Length2Symb);
    const std::string p = BasUnits::GetUnitSymbol(0), m1 = BasUnits::GetUnitSymbol(1),
                      m2 = BasUnits::GetUnitSymbol(2), ks = BasUnits::GetUnitSymbol(3),
                      q4 = BasUnits::GetUnitSymbol(4), as = BasUnits::GetUnitSymbol(8);
    const std::string f = bracket(u.Unit_Force1Symb), l1 = bracket(u.Unit_Length1Symb);
    const std::string node = "رقم العقدة", element = "رقم العنصر";
    switch (tableNo(name)) {
        case 1: return {node, "s " + len, "su " + len, "se " + len};
        case 2:
            if (columnCount == 1) return {node, "q " + p};
            return {node, "q " + p, "qu " + p, "qe " + p};
        case 3: return {node, "s " + len, "q " + p};
        case 4: return {node, "s " + len, "θy [rad]", "θx [rad]"};
        case 5: return {node, "mx " + m1, "my " + m1, "mxy " + m1, "mh1 " + m1, "mh2 " + m1};
        case 6: return {node, "Qx " + q4, "Qy " + q4};
        case 7: return {element, "عقدة البداية", "عقدة النهاية", "Mt " + m2};
        case 8: return {element, "عقدة البداية", "عقدة النهاية", "Mb,a " + m2, "Mb,e " + m2};
        case 9: return {element, "عقدة البداية", "عقدة النهاية", "Qs,a " + f, "Qs,e " + f};
        case 10: return {node, "V " + f, "My " + m2, "Mx " + m2};
        case 11: return {node, "As,topx " + as, "As,botx " + as, "As,topy " + as, "As,boty " + as};
        case 12: return {node, "ks " + ks};
        case 14: return {node, "St " + len, "qt " + p};
        case 15: return {node, "Se " + len, "qn " + p};
        case 16: return {node, "Ss " + len, "qs " + p};
        case 23: return {node, "qul " + p};
        case 24: return {"رقم العمود", "x " + l1, "y " + l1, "P " + f, "q " + p, "u " + l1, "d " + l1, "النسبة"};
        default: break;
    }
    // Matrices end up here and get their column numbers: 3 columns give the row heading followed
    // by 1, 2, 3.
    std::vector<std::string> h{"رقم"};
    for (int j = 1; j <= columnCount; ++j) h.push_back(std::to_string(j));
    return h;
}

}  // namespace lists
