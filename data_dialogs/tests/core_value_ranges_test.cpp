// The unit-weight, foundation-depth, pile-material and pile-group dialogs
// against the ranges their readers accept: beyond each end refused with one
// message that names the item and tells the range in the unit shown; at the
// ends (and just inside where the unit has no exact end) accepted, and what
// they accept is stored in the project file and read back by its reader.
// In metres, centimetres and feet, kN/m3 and kip/ft3.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data_dialogs/core/pile_groups.h"
#include "data_dialogs/core/small_dialogs.h"
#include "files/codecs/pile_files.h"
#include "files/codecs/slab_properties_file.h"
#include "files/codecs/value_ranges.h"
#include "platform/core/interaction.h"

namespace fs = std::filesystem;
using namespace datalib;

namespace {

struct Unit {
    const char* name;
    double factor;  // file's unit -> unit shown
    const char* symbol;
};
const Unit kLengths[] = {{"m", 1, "[m]"}, {"cm", 100, "[cm]"}, {"ft", 1 / 0.3048, "[ft]"}};
const Unit kWeights[] = {{"kN/m3", 1, "[kN/m3]"}, {"kip/ft3", 0.0063658801, "[kip/ft3]"}};

std::string text(double v) {
    char b[40];
    std::snprintf(b, sizeof b, "%.9g", v);
    return b;
}

// A value shown in the unit and whether the dialog must take it.
struct Typed {
    std::string text;
    bool accepted;
};

// Beyond each end (refused), at each closed end (taken where the unit shows the
// end exactly, else just inside), an open end itself refused.
std::vector<Typed> rowsOf(const kalfiles::ValueRange& r, double f) {
    // an end shown exactly in the unit and stored exactly as a Single
    const auto exact = [f](double end) { return (f == 1 || f == 100) && double(float(end)) == end; };
    const bool low = exact(r.low), high = exact(r.high);
    const double span = r.high - r.low;
    std::vector<Typed> t;
    t.push_back({text((r.low - 0.01 * span - 1) * f), false});
    t.push_back({text((r.high + 0.01 * span + 1) * f), false});
    t.push_back({text((low ? r.low : r.low + 1e-4 * span) * f), !r.lowOpen || !low});
    t.push_back({text((high ? r.high : r.high - 1e-4 * span) * f), !r.highOpen || !high});
    return t;
}

class Ranges : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("value_ranges_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // One refusal message naming the item, with the range in the unit shown.
    // Below a box's own lower bound of 0 its input check answers first: the item only.
    void expectRefusal(const std::string& item, const kalfiles::ValueRange& r, const Unit& u, bool withRange = true) {
        ASSERT_EQ(ui_.messages().size(), 1u);
        const std::string m = ui_.messages()[0].text + " " + ui_.messages()[0].title;
        EXPECT_NE(m.find(item), std::string::npos) << m;
        if (withRange) EXPECT_NE(m.find(r.text(u.factor, u.symbol)), std::string::npos) << m;
    }
    // The slab file with this unit weight and depth, read back by its reader.
    bool slabFileReads(float unitWeight, float depth) {
        kalfiles::SlabPropertiesData d;
        d.SlabUnitWeight = unitWeight;
        d.StrTypeOfFoundationDepth = "N";
        d.depth = depth;
        d.groups = {{0.6f, 3.3e7f, 0.2f}};
        d.elementGroup = {1};
        const std::string p = (dir_ / "R.P21").string();
        kalfiles::writeSlabProperties(p, d);
        try {
            const auto back = kalfiles::readSlabProperties(p, 1);
            return back.SlabUnitWeight == unitWeight && back.depth == depth;
        } catch (...) {
            return false;
        }
    }
    bool pileFileReads(float gp, float ep, float layer) {
        kalfiles::PileData d;
        d.SngGP = gp;
        d.SngEP = ep;
        kalfiles::PileGroup g{};
        g.CalculationAccording = 2;
        g.D = g.Df = 0.5f;
        g.Pz = "P1";
        g.layers.push_back({layer, 0, 0, 0, 2});
        d.groups.push_back(g);
        d.piles.push_back({1, 1});
        const std::string p = (dir_ / "R.PIL").string();
        kalfiles::writePiles(p, d);
        try {
            const auto back = kalfiles::readPiles(p);
            return back.SngGP == gp && back.SngEP == ep && back.groups.at(0).layers.at(0).L1 == layer;
        } catch (...) {
            return false;
        }
    }
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope_{ui_};
    fs::path dir_;
};

TEST_F(Ranges, UnitWeightOfSlabAndPileMaterial) {
    const auto& r = kalfiles::ranges::kUnitWeight;
    for (const Unit& u : kWeights)
        for (const Typed& t : rowsOf(r, u.factor)) {
            SCOPED_TRACE(std::string(u.name) + " " + t.text);
            ui_.clear();
            float gb = 25;
            const bool cancelled = GetUnitWeight("وزن وحدة الحجوم لمادة الأساس", gb, u.factor, [&](UnitWeightDialog& d) {
                d.unit = u.symbol;
                d.gb.text = t.text;
                return d.confirm();
            });
            EXPECT_EQ(!cancelled, t.accepted);
            if (t.accepted) EXPECT_TRUE(slabFileReads(gb, 1)) << gb;
            else ASSERT_NO_FATAL_FAILURE(expectRefusal("وزن وحدة الحجوم لمادة الأساس", r, u));

            ui_.clear();
            float gp = 25, ep = 3e7f;
            const bool pileCancelled = GetPileMaterial(gp, ep, u.factor, 1, [&](PileMaterialDialog& d) {
                d.gpUnit = u.symbol;
                d.gp.text = t.text;
                return d.confirm();
            });
            EXPECT_EQ(!pileCancelled, t.accepted);
            if (t.accepted) EXPECT_TRUE(pileFileReads(gp, ep, 5)) << gp;
            else
                ASSERT_NO_FATAL_FAILURE(expectRefusal("وحدة الحجوم لخرسانة الخازوق", r, u, t.text.front() != '-'));
        }
}

TEST_F(Ranges, FoundationDepthBothCases) {
    const auto& r = kalfiles::ranges::kDepth;
    for (const Unit& u : kLengths)
        for (bool varying : {false, true})
            for (const Typed& t : rowsOf(r, u.factor)) {
                // the constant depth is below the ground: its low end is 0
                const bool below = !varying && t.text.front() == '-';
                SCOPED_TRACE(std::string(u.name) + (varying ? " Tk " : " Tf ") + t.text);
                ui_.clear();
                float tk = 0, tf = 1;
                std::string flag = varying ? "J" : "N";
                const bool cancelled = GetFoundationDepth(2, tk, tf, flag, u.factor, "0.00", [&](FoundationDepthDialog& d) {
                    d.unit = u.symbol;
                    (varying ? d.tk : d.tf).text = t.text;
                    return d.confirm();
                });
                EXPECT_EQ(!cancelled, t.accepted && !below);
                if (!cancelled) EXPECT_TRUE(slabFileReads(25, varying ? tk : tf));
                else if (!below)
                    // the constant depth's range as applied: from 0, never a negative end told
                    ASSERT_NO_FATAL_FAILURE(expectRefusal(varying ? "عمق سطح الأساس اسفل سطح الأرض"
                                                                  : "عمق التأسيس اسفل سطح الأرض",
                                                          varying ? r : kalfiles::ValueRange{0, r.high}, u));
            }
}

TEST_F(Ranges, PileModulusAndLayerThickness) {
    for (const Typed& t : rowsOf(kalfiles::ranges::kPileModulus, 1)) {
        SCOPED_TRACE("Ep " + t.text);
        ui_.clear();
        float gp = 25, ep = 3e7f;
        const bool cancelled = GetPileMaterial(gp, ep, 1, 1, [&](PileMaterialDialog& d) {
            d.epUnit = "[kN/m2]";
            d.ep.text = t.text;
            return d.confirm();
        });
        EXPECT_EQ(!cancelled, t.accepted);
        if (t.accepted) EXPECT_TRUE(pileFileReads(gp, ep, 5));
    }
    const auto& r = kalfiles::ranges::kPileLength;
    for (const Unit& u : kLengths)
        for (const Typed& t : rowsOf(r, u.factor)) {
            if (t.text.front() == '-') continue;  // below 0: the box's own check
            SCOPED_TRACE(std::string(u.name) + " layer " + t.text);
            ui_.clear();
            PileGroupArrays a;
            a.NPG = 1;
            a.Nz = {0, 1};
            a.CalculationAccording = {0, 2};
            a.Pz = {"", "P1"};
            a.D = a.Df = {0, 0.5f};
            a.QSSU = a.CUU = a.SIG = a.SIG1 = a.SIGGR = {0, 0};
            a.L1 = a.Tau = a.Qss = a.Cu = {{0, 0}, {0, 5}};
            a.SkinFrictionInput = {{0, 0}, {0, 2}};
            PileUnits pu;
            pu.Length1Factor = u.factor;
            pu.Length1Symb = u.symbol;
            const bool cancelled = GetPileGroups(a, pu, "", "", "", -1, [&](PileGroupsEditor& e) {
                e.groups[0].layers[0].L1.text = t.text;
                return e.ok();
            });
            EXPECT_EQ(!cancelled, t.accepted);
            if (t.accepted) EXPECT_TRUE(pileFileReads(25, 3e7f, a.L1[1][1]));
            else ASSERT_NO_FATAL_FAILURE(expectRefusal("نوع الخازوق 1: الطبقة 1: سمك الطبقة", r, u));
        }
}

}  // namespace

// Range messages write large and small ends as the system's input check does
// ("1E+38"): one form in every message.
TEST(RangeText, LargeAndSmallEndsInTheSystemsForm) {
    EXPECT_EQ(kalfiles::ranges::kLoadValue.text(), "من -1E+12 إلى 1E+12");
    EXPECT_EQ(kalfiles::ranges::kPileModulus.text(1, "[kN/m2]"), "أكبر من 0 إلى 1E+12 [kN/m2]");
    EXPECT_EQ((kalfiles::ValueRange{1e-5, 1}.text()), "من 1E-05 إلى 1");
    EXPECT_EQ((kalfiles::ValueRange{0, 1e38}.text()), "من 0 إلى 1E+38");
    EXPECT_EQ(kalfiles::ranges::kDepth.text(1 / 0.3048), "من -32808.3 إلى 32808.3");
}
