// The solver started as its main starts it, on a copy of the example raft
// (12 m x 8 m, 0.6 m thick, eight columns 0.4 m x 0.4 m), calculated once and
// then designed by the design step clicked alone for each design code of the
// reinforcement data: every node's reinforcement follows the hand design of
// its own moments (rectangular stress block or cracked elastic section), and
// every column file the code's punching formula over its own perimeter, depth
// and reduced force; the same in SI, SI with cm, ft/in/kip and with every
// number format "0" (the result files are in cm2/m, m and MN whatever is shown).
// The slab floor's supports are checked over the depth from the top covers; a
// working-stress compression cover below the compression zone is refused in units;
// parameters saved in the data editor's dialog reach the solver started anew.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/core/settings_files.h"
#include "data_editor/dialogs/gui/data_dialog_forms.h"
#include "program_common/shell/program_start.h"
#include "solver/app/program_setup.h"
#include "solver/gui/frm_solver.h"
#include "solver/tests/support/example_projects.h"
#include "platform/core/paths.h"
#include "testing/data_editor_settings.h"
#include "testing/program_start.h"
#include "testing/shown_text.h"

namespace fs = std::filesystem;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kH = 0.6;  // raft thickness [m]

std::vector<double> numbers(const fs::path& file) {
    std::ifstream in(file);
    std::vector<double> v;
    for (double x; in >> x;) v.push_back(x);
    return v;
}

void writeText(const fs::path& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
}

// Answers every modal window of a run as it shows: a message box with OK,
// its text kept (with its detail text when asked), any other dialog with Yes.
class RunAnswers {
public:
    enum Kept { TextOnly, WithDetail };
    explicit RunAnswers(Kept kept) {
        QObject::connect(&timer_, &QTimer::timeout, [this, kept] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible()) return;
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                boxes.push_back(kept == WithDetail ? vorna_test::plain(box->text() + "\n" + box->informativeText())
                                                   : box->text().toStdString());
                box->done(QMessageBox::Ok);
            } else if (auto* d = qobject_cast<QDialog*>(w)) {
                for (QPushButton* b : d->findChildren<QPushButton*>())
                    if (b->isVisible() && b->isEnabled() && solvertest::isYes(*b)) {
                        b->click();
                        break;
                    }
            }
        });
        timer_.start(5);
    }
    void stop() { timer_.stop(); }
    std::vector<std::string> boxes;

private:
    QTimer timer_;
};

struct Strip {
    double as1 = 0, as2 = 0;  // tension and compression face [cm2/m]
    bool compression = false;
};

// Stress block of intensity f [MN/m2] over the depth a of a 1 m strip, tension
// steel at fs, limit depth aLim: MEd = f a (d - a/2); As1 = f a / fs; beyond the
// limit a steel couple at fs over d - d' takes the rest.
Strip block(double MEd, double d, double d2, double f, double aLim, double fs) {
    Strip s;
    const double Mlim = f * aLim * (d - aLim / 2);
    if (MEd > Mlim) {
        s.compression = true;
        s.as2 = (MEd - Mlim) / (fs * (d - d2));
        s.as1 = f * aLim / fs + s.as2;
    } else {
        s.as1 = f * (d - std::sqrt(d * d - 2 * MEd / f)) / fs;
    }
    return s;
}

// Working stress, n = 15, fc and fs allowed, M in kN.m/m: the cracked section
// x^2/2 = n As (d - x), M = As fs (d - x/3) below the balanced moment; above it
// x = k d with k = n fc / (n fc + fs) and compression steel at n fc (x - d')/x,
// moments about the compression steel.
Strip working(double M, double d, double d2, double fc, double fs) {
    Strip s;
    const double k = 15 * fc / (15 * fc + fs), x = k * d;
    const double Mc = 1000 * fc / 2 * x * (d - x / 3);
    if (M <= Mc) {
        if (M <= 0.1) return s;
        double lo = 0, hi = d;
        for (int i = 0; i < 200; ++i) {
            const double m = (lo + hi) / 2;
            const double As = m * m / (30 * (d - m));
            (As * fs * 1000 * (d - m / 3) < M ? lo : hi) = m;
        }
        const double xs = (lo + hi) / 2;
        s.as1 = xs * xs / (30 * (d - xs));
    } else {
        s.as2 = (M - Mc) / (1000 * 15 * fc * (x - d2) / x * (d - d2));
        s.as1 = (M + 1000 * fc * x / 2 * (x / 3 - d2)) / (1000 * fs * (d - d2));
    }
    return s;
}

struct Code {
    const char* name;
    float fc, fy;
};

// The parameters a user may change; the rest stay standard.
struct Parameters {
    double gammaACI = 1.6;
    double minTension = 0.0015 * kH * 1e4;  // [cm2/m]
};

// The hand design of one strip by the parameters, with the minimum rules of
// the tension steel and 20 % of it on the other face.
Strip hand(const Code& c, double M, double cTop, double cBottom, const Parameters& p = {}) {
    const double d = M >= 0 ? kH - cBottom : kH - cTop, d2 = M >= 0 ? cTop : cBottom, m = std::fabs(M);
    const std::string code = c.name;
    Strip s;
    if (code == "EC 2") {
        // gamma 1.4 on the moment, 0.85 fck / 1.5 over 0.8 x, x <= 0.45 d up to fck 35, steel at fyk / 1.15.
        s = block(1.4 * m / 1000, d, d2, 0.85 * c.fc / 1.5, 0.8 * (c.fc > 35 ? 0.35 : 0.45) * d, c.fy / 1.15);
    } else if (code == "DIN 1045") {
        // gamma 1.75 on the moment, 0.95 beta_R over 0.8 x, x <= 3.5 / 6.5 d, steel at beta_S.
        s = block(1.75 * m / 1000, d, d2, 0.95 * c.fc, 0.8 * 3.5 / 6.5 * d, c.fy);
    } else if (code == "ACI") {
        // Mu = 1.6 M <= phi 0.85 fc' a (d - a/2), a <= 0.75 beta1 cb, cb = 0.003 d / (0.003 + fy / Es).
        const double beta1 = std::clamp(0.85 - 0.05 * (c.fc - 28) / 7, 0.65, 0.85);
        const double cb = 0.003 / (0.003 + c.fy / 203900.0) * d;
        s = block(p.gammaACI * m / 1000, d, d2, 0.9 * 0.85 * c.fc, 0.75 * beta1 * cb, 0.9 * c.fy);
    } else if (code == "ECP (Limit)") {
        // fcu = stored / 0.8; 0.67 fcu / 1.5 over 0.8 c, c <= 2/3 cb, cb / d = 0.003 / (0.003 + fy / 1.15 / Es).
        const double fcd = c.fc / 0.8 / 1.5, fyd = c.fy / 1.15;
        const double cb = 0.003 / (0.003 + fyd / 200000) * d;
        s = block(1.5 * m / 1000, d, d2, 0.67 * fcd, 0.8 * 2.0 / 3.0 * cb, fyd);
    } else {
        s = working(m, d, d2, c.fc, c.fy);
    }
    s.as1 = std::max(s.as1 * 1e4, p.minTension);
    s.as2 = std::max(s.as2 * 1e4, 0.2 * s.as1);
    return s;
}

struct Family {
    const char* name;
    int length1, length2, force1, force2;
    bool coarse;
};

TEST(SolverDesignCodes, NodesAndColumnsOfTheRaftFollowTheHandDesignOfEveryCodeInEveryUnit) {
    const fs::path dir = fs::path(VORNA_TEST_CONFIG) / ("solver_design_codes_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "store");
    ::setenv("VORNA_SETTINGS_DIR", (dir / "store").c_str(), 1);
    QApplication& app = vorna_test::testApplication("vornasolverqe9");
    const std::string userBefore = plat::userSettingsFolder();
    const Family families[] = {
        {"si", 0, 3, 0, 0, false},
        {"si_cm", 3, 3, 0, 0, false},
        {"ft_in_kip", vorna_test::kFootEntry, vorna_test::kInchEntry, vorna_test::kKipEntry, vorna_test::kKipEntry,
         false},
        {"si_formats_0", 0, 3, 0, 0, true},
    };
    // C 30/37 / BSt 500, B 25 / BSt 420, fc' 28 / fy 420, C 250 stored as 20 / 360, allowed 9.5 / 200.
    const Code codes[] = {{"EC 2", 30, 500},      {"DIN 1045", 17.5f, 420},   {"ACI", 28, 420},
                          {"ECP (Limit)", 20, 360}, {"ECP (Working)", 9.5f, 200}};
    // Covers: top x 5, bottom x 4, top y 7, bottom y 6 cm.
    const double c1x = 0.05, c2x = 0.04, c1y = 0.07, c2y = 0.06;
    for (const Family& u : families) {
        SCOPED_TRACE(u.name);
        const fs::path settings = dir / u.name / "settings";
        fs::create_directories(settings);
        plat::setUserSettingsFolder(settings.string() + "/");
        vorna_test::setAllUnitsInDataEditor(u.length1, u.length2, u.force1, u.force2);
        if (u.coarse) {
            std::vector<std::pair<int, std::string>> zeros;
            for (int e = 0; e < vorna_test::kNumberFormatEntries; ++e) zeros.emplace_back(e, "0");
            ASSERT_TRUE(vorna_test::setNumberFormatsInDataEditor(zeros));
        }
        const fs::path folder = solvertest::copyOf(fs::path(VORNA_SOURCE_DIR) / "examples" / "raft", dir / u.name / "raft");
        const fs::path base = folder / "RAFT";
        RunAnswers answer(RunAnswers::TextOnly);
        std::vector<std::string>& boxes = answer.boxes;
        auto started = progshell::startProgram(app, solver::solverProgram(), {});
        ASSERT_FALSE(started.exitCode);
        ASSERT_TRUE(started.window);
        frmSolver& window = *started.window->window;
        window.setAskOnClose(false);
        window.openProjectFile((folder / "RAFT.PO1").string());
        bool calculated = false;
        for (const Code& c : codes) {
            SCOPED_TRACE(c.name);
            writeText(base.string() + ".P23", std::to_string(c.fc) + "\r\n" + std::to_string(c.fy) +
                                                  "\r\n5\r\n4\r\n7\r\n6\r\n" + c.name + "\r\n");
            boxes.clear();
            vorna_test::clickMenuItem(window, calculated ? "MnuBerechnung(24)" : "MnuBerechnung(29)");
            calculated = true;

            const std::vector<double> mx = numbers(base.string() + ".PH3"), my = numbers(base.string() + ".PH4");
            std::vector<std::vector<double>> as;
            for (const char* ext : {".H13", ".H14", ".H15", ".H16"}) as.push_back(numbers(base.string() + ext));
            ASSERT_EQ(mx.size(), 25u * 17u);
            for (const auto& a : as) ASSERT_EQ(a.size(), mx.size());
            int compressed = 0;
            bool anyAboveMinimum = false;
            for (size_t i = 0; i < mx.size(); ++i) {
                const Strip x = hand(c, mx[i], c1x, c2x), y = hand(c, my[i], c1y, c2y);
                const double expected[] = {mx[i] < 0 ? x.as1 : x.as2, mx[i] < 0 ? x.as2 : x.as1,
                                           my[i] < 0 ? y.as1 : y.as2, my[i] < 0 ? y.as2 : y.as1};
                // Singles of the files and of the design: within 2e-6 of the hand value.
                for (int k = 0; k < 4; ++k)
                    EXPECT_NEAR(as[k][i], expected[k], 2e-6 * expected[k] + 1e-6) << "node " << i + 1 << ", file " << k;
                anyAboveMinimum = anyAboveMinimum || x.as1 > 0.0015 * kH * 1e4 + 0.01;
                if (std::string(c.name) != "ECP (Working)" && (x.compression || y.compression)) ++compressed;
            }
            EXPECT_TRUE(anyAboveMinimum) << "the moments of the raft reach beyond the minimum";
            // The only message: the nodes needing compression steel, when there are any.
            std::vector<std::string> expectedBoxes;
            if (compressed > 0) expectedBoxes.push_back("يتطلب حديد تسليح ضغط عند " + std::to_string(compressed) + " عقدة");
            EXPECT_EQ(boxes, expectedBoxes);

            // Columns of the point loads, each force P in kN from the column list.
            const std::vector<double> list = numbers(base.string() + ".PPU");
            ASSERT_EQ(list.size(), 2u + 8 * 4 + 2);
            for (int j = 1; j <= 8; ++j) {
                SCOPED_TRACE("column " + std::to_string(j));
                const std::vector<double> f = numbers(base.string() + std::to_string(j) + ".PPU");
                ASSERT_GT(f.size(), 6u);
                const double P = list[2 + 4 * (j - 1)], q = f[1], A = f[2], uu = f[3], D = f[4];
                const double V = (P - q * A) / 1000;
                // Under a column load: the depth from the bottom covers.
                EXPECT_NEAR(D, kH - (4 + 6) / 200.0, 1e-6);
                const std::string code = c.name;
                double governing = 0, ratio = 0;
                if (code == "ACI") {
                    // A square inner column: 0.33 sqrt(fc') (beta 1) or 0.083 (40 d / b0 + 2) sqrt(fc'); phi 0.75.
                    EXPECT_NEAR(uu, 4 * (0.4 + D), 1e-5);
                    const double vc = std::min(0.33, 0.083 * (40 * D / uu + 2)) * std::sqrt(28.0);
                    governing = 0.75 * vc * uu * D;
                    ratio = governing / (1.6 * V);
                } else if (code == "ECP (Limit)") {
                    // qcup = min(0.316 sqrt(fcu / 1.5), 0.8 (4 d / b0 + 0.2) sqrt(fcu / 1.5), 1.7).
                    EXPECT_NEAR(uu, 4 * (0.4 + D), 1e-5);
                    const double s = std::sqrt(20 / 0.8 / 1.5);
                    governing = 1.5 * V / (uu * D);
                    ratio = std::min({0.316 * s, 0.8 * (4 * D / uu + 0.2) * s, 1.7}) / governing;
                } else if (code == "ECP (Working)") {
                    EXPECT_NEAR(uu, 4 * (0.4 + D), 1e-5);
                    governing = V / (uu * D);
                    ratio = 0.9 / governing;  // fc 9.5: qcp 0.9
                } else if (code == "EC 2") {
                    // The rounded square at 1.5 d: 4 a + a circle of 1.5 d as 16 chords; an inner
                    // column, beta 1.15; vRd1 = tauRd k (1.2 + 40 rho) d, C 30/37: tauRd 0.28, with
                    // the bottom steel between 20 % of the minimum 0.15 % of h (the compression
                    // face's share, where the perimeter reaches a hogging moment; the floor
                    // 0.5 % is for slabs under 0.5 m) and the cap 1.5 %.
                    const double r = 1.5 * D;
                    EXPECT_NEAR(uu, 4 * 0.4 + 32 * r * std::sin(kPi / 16), 1e-3);
                    governing = 1.4 * 1.15 * V / uu;
                    const double k = std::max(1.6 - D, 1.0);
                    const double vRd = f[5] * f[0];
                    const double rhoLo = std::sqrt((1.8e-4 / (kH - 0.04) * 100) * (1.8e-4 / (kH - 0.06) * 100));
                    EXPECT_GE(vRd, 0.28 * k * (1.2 + 40 * rhoLo / 100) * D * (1 - 1e-5));
                    EXPECT_LE(vRd, 0.28 * k * (1.2 + 40 * 1.5 / 100) * D * (1 + 1e-5));
                    ratio = f[5];
                } else {
                    // A circle of diameter 1.13 sqrt(a b) + d as 16 chords (its radius 0.501 m
                    // passes 1 mm beyond the element sides at 0.5 m, where the sub-net takes
                    // points within 1 mm as one); tau1 of the steel between 20 % of the
                    // minimum 0.15 % of h (as under EC 2) and the 1.5 % cap.
                    const double R = (1.13 * 0.4 + D) / 2;
                    EXPECT_NEAR(uu, 32 * R * std::sin(kPi / 16), 1e-3);
                    governing = f[0];
                    const double lo = 1.3 * 1.3 * std::sqrt(0.2 * 0.0015 * kH / D * 100) * 0.50;
                    EXPECT_GE(governing, lo * (1 - 1e-6));
                    EXPECT_LE(governing, 1.3 * 1.3 * std::sqrt(1.5) * 0.50 * (1 + 1e-6));
                    ratio = governing / (V / (uu * D));
                }
                EXPECT_NEAR(f[0], governing, 1e-5 * governing);
                EXPECT_NEAR(f[5], ratio, 1e-5 * ratio);
            }
        }
        answer.stop();
        started.window.reset();
    }
    plat::setUserSettingsFolder(userBefore);
    fs::remove_all(dir);
}


// Over its edge supports a slab floor is in tension at the top: the effective
// depth of each support's punching check is measured from the top covers
// (2.5 and 3.5 cm, the bottom ones 1.5 and 2 cm), and the EC 2 perimeter of a
// corner support is a quarter of 4 a + the circle of 1.5 d as 16 chords.
TEST(SolverDesignCodes, TheSupportsOfTheSlabFloorAreCheckedOverTheDepthFromTheTopCoversInEveryUnit) {
    const fs::path dir = fs::path(VORNA_TEST_CONFIG) / ("solver_design_covers_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "store");
    ::setenv("VORNA_SETTINGS_DIR", (dir / "store").c_str(), 1);
    QApplication& app = vorna_test::testApplication("vornasolverqe9");
    const std::string userBefore = plat::userSettingsFolder();
    const Family families[] = {
        {"si", 0, 3, 0, 0, false},
        {"si_cm", 3, 3, 0, 0, false},
        {"ft_in_kip", vorna_test::kFootEntry, vorna_test::kInchEntry, vorna_test::kKipEntry, vorna_test::kKipEntry,
         false},
        {"si_formats_0", 0, 3, 0, 0, true},
    };
    const double D = 0.18 - (2.5 + 3.5) / 200, r = 1.5 * D;
    const double u = (4 * 0.3 + 16 * 2 * r * std::sin(kPi / 16)) / 4;
    for (const Family& f : families) {
        SCOPED_TRACE(f.name);
        const fs::path settings = dir / f.name / "settings";
        fs::create_directories(settings);
        plat::setUserSettingsFolder(settings.string() + "/");
        vorna_test::setAllUnitsInDataEditor(f.length1, f.length2, f.force1, f.force2);
        if (f.coarse) {
            std::vector<std::pair<int, std::string>> zeros;
            for (int e = 0; e < vorna_test::kNumberFormatEntries; ++e) zeros.emplace_back(e, "0");
            ASSERT_TRUE(vorna_test::setNumberFormatsInDataEditor(zeros));
        }
        const fs::path folder =
            solvertest::copyOf(fs::path(VORNA_SOURCE_DIR) / "examples" / "slab_floor", dir / f.name / "slab_floor");
        const fs::path base = folder / "FLOOR";
        writeText(base.string() + ".P23", "25\r\n500\r\n2.5\r\n1.5\r\n3.5\r\n2\r\nEC 2\r\n");
        RunAnswers answer(RunAnswers::TextOnly);
        std::vector<std::string>& boxes = answer.boxes;
        auto started = progshell::startProgram(app, solver::solverProgram(), {});
        ASSERT_FALSE(started.exitCode);
        ASSERT_TRUE(started.window);
        frmSolver& window = *started.window->window;
        window.setAskOnClose(false);
        window.openProjectFile((folder / "FLOOR.PO1").string());
        vorna_test::clickMenuItem(window, "MnuBerechnung(29)");
        answer.stop();
        for (const std::string& b : boxes) ADD_FAILURE() << b;
        const std::vector<double> list = numbers(base.string() + ".PPU");
        ASSERT_GE(list.size(), 2u);
        ASSERT_EQ(list[0], 80);
        for (int j = 1; j <= 80; ++j) {
            const std::vector<double> c = numbers(base.string() + std::to_string(j) + ".PPU");
            ASSERT_GT(c.size(), 6u) << j;
            EXPECT_NEAR(c[4], D, 1e-6) << "support " << j;
            EXPECT_GT(c[5], 0) << "support " << j;
        }
        EXPECT_NEAR(numbers(base.string() + "1.PPU")[3], u, 1e-5);
        started.window.reset();
    }
    plat::setUserSettingsFolder(userBefore);
    fs::remove_all(dir);
}


void typeInto(QLineEdit* e, const QString& text) {
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->isEnabled());
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
}

// Design-code parameters saved in the data editor's dialog (ACI load factor
// 1.7; the minimum tension steel as a fixed 12 cm2/m, typed in the area unit
// shown) reach the design of the solver started afterwards: every node of the
// raft follows the hand design by those parameters, in every unit.
TEST(SolverDesignCodes, ParametersSavedInTheDataEditorsDialogReachTheDesignAfterARestartInEveryUnit) {
    const fs::path dir = fs::path(VORNA_TEST_CONFIG) / ("solver_design_parameters_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "store");
    ::setenv("VORNA_SETTINGS_DIR", (dir / "store").c_str(), 1);
    QApplication& app = vorna_test::testApplication("vornasolverqe9");
    const std::string userBefore = plat::userSettingsFolder();
    struct Case {
        Family family;
        const char* typed;  // 12 cm2/m in the unit shown
        double perCm2m;     // that unit per cm2/m
    };
    // 1 cm2/m = 0.01 cm2/cm = 0.155 in2 / 3.2808 ft.
    const double inch2PerFoot = (1 / 2.54) * (1 / 2.54) * 0.3048;
    const Case cases[] = {
        {{"si", 0, 3, 0, 0, false}, "12", 1},
        {{"si_cm", 3, 3, 0, 0, false}, "0.12", 0.01},
        {{"ft_in_kip", vorna_test::kFootEntry, vorna_test::kInchEntry, vorna_test::kKipEntry, vorna_test::kKipEntry,
          false},
         "0.567", inch2PerFoot},
        {{"si_formats_0", 0, 3, 0, 0, true}, "12", 1},
    };
    const Code aci{"ACI", 28, 420};
    for (const Case& k : cases) {
        const Family& f = k.family;
        SCOPED_TRACE(f.name);
        const fs::path settings = dir / f.name / "settings";
        fs::create_directories(settings);
        plat::setUserSettingsFolder(settings.string() + "/");
        vorna_test::setAllUnitsInDataEditor(f.length1, f.length2, f.force1, f.force2);
        if (f.coarse) {
            std::vector<std::pair<int, std::string>> zeros;
            for (int e = 0; e < vorna_test::kNumberFormatEntries; ++e) zeros.emplace_back(e, "0");
            ASSERT_TRUE(vorna_test::setNumberFormatsInDataEditor(zeros));
        }
        {
            // The units and number formats the data editor reads at its start.
            unitSettings() = ClsKalder::ReadUnits();
            numberFormats() = kalder::loadNumberFormats();
            dedialogs::DesignParametersForm d;
            d.asT[1]->click();
            typeInto(d.edit("txtAsT"), k.typed);
            typeInto(d.edit("txtGammaACI"), "1.7");
            d.button("cmdSave")->click();
        }
        unitSettings() = ClsKalder::DefaultUnits();
        numberFormats() = NumberFormats::defaults();
        Parameters p;
        p.gammaACI = 1.7;
        p.minTension = std::stod(k.typed) / k.perCm2m;

        const fs::path folder = solvertest::copyOf(fs::path(VORNA_SOURCE_DIR) / "examples" / "raft", dir / f.name / "raft");
        const fs::path base = folder / "RAFT";
        writeText(base.string() + ".P23", "28\r\n420\r\n5\r\n4\r\n7\r\n6\r\nACI\r\n");
        RunAnswers answer(RunAnswers::TextOnly);
        std::vector<std::string>& boxes = answer.boxes;
        auto started = progshell::startProgram(app, solver::solverProgram(), {});
        ASSERT_FALSE(started.exitCode);
        ASSERT_TRUE(started.window);
        frmSolver& window = *started.window->window;
        window.setAskOnClose(false);
        window.openProjectFile((folder / "RAFT.PO1").string());
        vorna_test::clickMenuItem(window, "MnuBerechnung(29)");
        answer.stop();
        const std::vector<double> mx = numbers(base.string() + ".PH3"), my = numbers(base.string() + ".PH4");
        std::vector<std::vector<double>> as;
        for (const char* ext : {".H13", ".H14", ".H15", ".H16"}) as.push_back(numbers(base.string() + ext));
        ASSERT_EQ(mx.size(), 25u * 17u);
        for (const auto& a : as) ASSERT_EQ(a.size(), mx.size());
        int compressed = 0, atMinimum = 0, aboveMinimum = 0;
        for (size_t i = 0; i < mx.size(); ++i) {
            const Strip x = hand(aci, mx[i], 0.05, 0.04, p), y = hand(aci, my[i], 0.07, 0.06, p);
            const double expected[] = {mx[i] < 0 ? x.as1 : x.as2, mx[i] < 0 ? x.as2 : x.as1,
                                       my[i] < 0 ? y.as1 : y.as2, my[i] < 0 ? y.as2 : y.as1};
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(as[c][i], expected[c], 2e-5 * expected[c] + 1e-6) << "node " << i + 1 << ", file " << c;
            (x.as1 > p.minTension * 1.001 ? aboveMinimum : atMinimum) += 1;
            if (x.compression || y.compression) ++compressed;
        }
        EXPECT_GT(atMinimum, 0);
        EXPECT_GT(aboveMinimum, 0);
        std::vector<std::string> expectedBoxes;
        if (compressed > 0) expectedBoxes.push_back("يتطلب حديد تسليح ضغط عند " + std::to_string(compressed) + " عقدة");
        EXPECT_EQ(boxes, expectedBoxes);
        started.window.reset();
    }
    plat::setUserSettingsFolder(userBefore);
    fs::remove_all(dir);
}


// Working stress with fc 2 and fs 200 MN/m2 (k = 15 / 115): at 8 cm the top
// cover of the compression steel lies below the compression zone k d of the
// sagging sections (d = 0.56 m: 7.30 cm). The refusal names the reinforcement
// data file and both depths in the unit and format shown; nothing is designed.
TEST(SolverDesignCodes, ACompressionCoverBelowTheWorkingStressZoneIsRefusedInTheUnitsShown) {
    const fs::path dir = fs::path(VORNA_TEST_CONFIG) / ("solver_design_zone_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "store");
    ::setenv("VORNA_SETTINGS_DIR", (dir / "store").c_str(), 1);
    QApplication& app = vorna_test::testApplication("vornasolverqe9");
    const std::string userBefore = plat::userSettingsFolder();
    struct Case {
        Family family;
        const char* says;
    };
    const Case cases[] = {
        {{"si", 0, 3, 0, 0, false}, "غطاء حديد الضغط 8.00 [سم] لا يقع داخل منطقة الضغط التي عمقها 7.30 [سم]"},
        {{"ft_in_kip", vorna_test::kFootEntry, vorna_test::kInchEntry, vorna_test::kKipEntry, vorna_test::kKipEntry,
          false},
         "غطاء حديد الضغط 3.15 [بوصة] لا يقع داخل منطقة الضغط التي عمقها 2.88 [بوصة]"},
        {{"si_formats_0", 0, 3, 0, 0, true}, "غطاء حديد الضغط 8 [سم] لا يقع داخل منطقة الضغط التي عمقها 7 [سم]"},
    };
    for (const Case& k : cases) {
        const Family& f = k.family;
        SCOPED_TRACE(f.name);
        const fs::path settings = dir / f.name / "settings";
        fs::create_directories(settings);
        plat::setUserSettingsFolder(settings.string() + "/");
        vorna_test::setAllUnitsInDataEditor(f.length1, f.length2, f.force1, f.force2);
        if (f.coarse) {
            std::vector<std::pair<int, std::string>> zeros;
            for (int e = 0; e < vorna_test::kNumberFormatEntries; ++e) zeros.emplace_back(e, "0");
            ASSERT_TRUE(vorna_test::setNumberFormatsInDataEditor(zeros));
        }
        const fs::path folder = solvertest::copyOf(fs::path(VORNA_SOURCE_DIR) / "examples" / "raft", dir / f.name / "raft");
        const fs::path base = folder / "RAFT";
        writeText(base.string() + ".P23", "2\r\n200\r\n8\r\n4\r\n8\r\n6\r\nECP (Working)\r\n");
        RunAnswers answer(RunAnswers::WithDetail);
        std::vector<std::string>& boxes = answer.boxes;
        auto started = progshell::startProgram(app, solver::solverProgram(), {});
        ASSERT_FALSE(started.exitCode);
        ASSERT_TRUE(started.window);
        frmSolver& window = *started.window->window;
        window.setAskOnClose(false);
        window.openProjectFile((folder / "RAFT.PO1").string());
        vorna_test::clickMenuItem(window, "MnuBerechnung(29)");
        answer.stop();
        bool said = false;
        for (const std::string& b : boxes)
            said = said || (b.find(k.says) != std::string::npos && b.find("RAFT.P23") != std::string::npos);
        EXPECT_TRUE(said) << (boxes.empty() ? std::string("no message") : boxes.back());
        for (const char* ext : {".H13", ".H14", ".H15", ".H16"}) EXPECT_FALSE(fs::exists(base.string() + ext)) << ext;
        started.window.reset();
    }
    plat::setUserSettingsFolder(userBefore);
    fs::remove_all(dir);
}

}  // namespace
