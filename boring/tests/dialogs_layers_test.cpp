// The boring and layer dialog on its working copy: soil lists and short soil texts,
// the checks at OK with their messages, the editing commands, the insertion of
// borings from another boring file, and the store written back to the ".BAU".
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "boring/core/boring_data_set.h"
#include "boring/dialogs/frm_layers_model.h"
#include "platform/core/interaction.h"

namespace fs = std::filesystem;
using namespace vornaboring;

namespace {

kalfiles::BoringLayer L(float depth, const std::string& soil, int16_t def = 1, float m1 = 10000, float m2 = 20000) {
    return kalfiles::BoringLayer{depth, m1, m2, 18, soil, 30, 5, 0.3f, def};
}

kalfiles::Boring B(const std::string& name, float x, float y, std::vector<kalfiles::BoringLayer> layers) {
    return kalfiles::Boring{name, x, y, std::move(layers)};
}

kalfiles::BoringData threeBorings() {
    kalfiles::BoringData d;
    d.GroundwaterDepth = 1.5f;
    d.SoilPoisson = 0.3f;
    d.SettlementReduction = 1;
    d.SoilModulus = 10000;
    d.SoilFriction = 30;
    d.SoilUnitWeight = 18;
    d.LimitDistance = 100;
    d.Borings = {B("B1", 0, 0, {L(2, "G/ge"), L(5, "S+G,u/or"), L(8, "T/vi")}),
                 B("B2", 10, 0, {L(4, "U/ol")}),
                 B("B3", 20, 5, {L(3, "Mu/gebr"), L(6, "G/ge")})};
    d.BoringKs = {1, 2, 3};
    d.BoringQult = {4, 5, 6};
    return d;
}

std::string bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class LayerDialog : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("boring_layers_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        data_ = threeBorings();
        m_.Load(data_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string soilSymbol(int list) const {
        return m_.SoilSel[list] < 0 ? "" : m_.SoilLists[list][m_.SoilSel[list]].substr(0, m_.SoilLists[list][m_.SoilSel[list]].find(','));
    }
    int entry(int list, const std::string& symbol) const {
        for (size_t i = 0; i < m_.SoilLists[list].size(); ++i)
            if (m_.SoilLists[list][i].rfind(symbol + ",", 0) == 0) return static_cast<int>(i);
        return -1;
    }
    // OK expecting a refusal: the one message shown.
    plat::MessageRequest refusal() {
        const kalfiles::BoringData before = data_;
        EXPECT_FALSE(m_.Ok(data_));
        EXPECT_EQ(data_, before);
        EXPECT_FALSE(m_.InputAccepted);
        EXPECT_EQ(ui_.messages().size(), 1u);
        return ui_.messages().empty() ? plat::MessageRequest{} : ui_.messages().back();
    }

    fs::path dir_;
    plat::ScriptedInteraction ui_;
    plat::ScopedInteraction guard_{ui_};
    kalfiles::BoringData data_;
    FrmLayersModel m_;
};

TEST_F(LayerDialog, LoadShowsBoringOneLayerOneAndCountsAsUnchanged) {
    EXPECT_EQ(m_.fraBoringsCaption, "جسة رقم 1 من 3 جسات:");
    EXPECT_EQ(m_.fraSoilLayersCaption, "طبقة رقم 1 من 3 طبقات:");
    EXPECT_EQ(m_.txtBPN.text(), "B1");
    EXPECT_EQ(m_.txtDepth.text(), "2.00");
    EXPECT_EQ(m_.txtXBP.text(), "0.00");
    EXPECT_EQ(m_.SoilLists[0].size(), 46u);
    EXPECT_EQ(m_.SoilLists[0].back(), "Bl, ميكا");
    EXPECT_EQ(m_.SoilLists[1].size(), 47u);
    EXPECT_EQ(m_.SoilLists[1].back(), "-, بدون رمز");
    EXPECT_EQ(m_.SoilLists[2].size(), 15u);
    EXPECT_EQ(m_.SoilLists[4].size(), 16u);
    EXPECT_EQ(m_.lblEsCcE, "E");
    EXPECT_EQ(m_.lblNue, "Nue");
    EXPECT_EQ(m_.cmbDefinition, 1);
    EXPECT_FALSE(m_.DialogDataChanged);
    EXPECT_TRUE(m_.cmdDeleteLayerEnabled);
    EXPECT_TRUE(m_.cmdDeleteBoringEnabled);
    m_.Cancel();
    EXPECT_FALSE(m_.DialogDataChanged);
}

struct SoilTextCase {
    std::string stored;
    std::array<std::string, 5> lists;
    std::string label;     // LblShortTxt
    std::string storedBack;
};

TEST_F(LayerDialog, ShortSoilTextsOfATableOfLayerDescriptions) {
    const std::vector<SoilTextCase> cases = {
        {"S+G,u/or", {"S", "G", "u", "-", "or"}, "S+G,u", "S+G,u/or"},
        {"G/ge", {"G", "-", "-", "-", "ge"}, "G", "G/ge"},
        {"T,s/-", {"T", "-", "s", "-", "-"}, "T,s", "T,s/-"},
        {"G", {"G", "-", "-", "-", "-"}, "G", "G/-"},            // no colour part
        {"Qq/ge", {"", "-", "-", "-", "ge"}, "Qq", "Qq/ge"},     // unknown main soil: blank, kept
        {"Zv+Mg,fs,y/gü", {"Zv", "Mg", "fs", "y", "gü"}, "Zv+Mg,fs,y", "Zv+Mg,fs,y/gü"},
        {"L\u0650l,h/ol", {"Loel", "-", "h", "-", "ol"}, "Loel,h", "Loel,h/ol"},  // loess loam, second form
        {"U,t,g,s/gr", {"U", "-", "t", "", "gr"}, "U,t,g,s", "U,t,g,s/gr"},  // a part of two symbols: blank, kept
    };
    for (const auto& c : cases) {
        kalfiles::BoringData d;
        d.Borings = {B("B1", 0, 0, {L(1, "G/ge"), L(2, c.stored)})};
        FrmLayersModel m;
        m.Load(d);
        m.SetVSb(2);
        for (int i = 0; i < 5; ++i) {
            const std::string e = m.SoilSel[i] >= 0 ? m.SoilLists[i][m.SoilSel[i]] : std::string();
            EXPECT_EQ(e.substr(0, e.find(',')), c.lists[i]) << c.stored << " list " << i;
        }
        EXPECT_EQ(m.LblShortTxt, c.label) << c.stored;
        // shown and confirmed without an edit: the text as it was read
        EXPECT_EQ(m.ShortSoilText, c.stored) << c.stored;
        EXPECT_FALSE(m.DialogDataChanged) << c.stored;
        kalfiles::BoringData kept = d;
        ASSERT_TRUE(m.Ok(kept));
        EXPECT_EQ(kept.Borings[0].Layers[1].LayerSoilText, c.stored) << c.stored;
        // confirmed in a list by the user: the text the lists give
        FrmLayersModel edited;
        edited.Load(d);
        edited.SetVSb(2);
        edited.SoilListEnter(0);
        EXPECT_EQ(edited.ShortSoilText, c.storedBack) << c.stored;
        ASSERT_TRUE(edited.Ok(d));
        EXPECT_EQ(d.Borings[0].Layers[1].LayerSoilText, c.storedBack) << c.stored;
    }
    // a stored main soil no entry has: a change of the colour keeps it, a main soil chosen replaces it
    kalfiles::BoringData d;
    d.Borings = {B("B1", 0, 0, {L(1, "Qq/ge")})};
    FrmLayersModel m;
    m.Load(d);
    m.SelectSoil(4, static_cast<int>(std::find_if(m.SoilLists[4].begin(), m.SoilLists[4].end(),
                                                  [](const std::string& e) { return e.rfind("or,", 0) == 0; }) -
                                     m.SoilLists[4].begin()));
    EXPECT_EQ(m.ShortSoilText, "Qq/or");
    EXPECT_EQ(m.LblShortTxt, "Qq");
    m.SelectSoil(0, 0);
    const std::string first = m.SoilLists[0][0].substr(0, m.SoilLists[0][0].find(','));
    EXPECT_EQ(m.ShortSoilText.substr(0, first.size() + 1), first + "/") << m.ShortSoilText;
    EXPECT_EQ(m.ShortSoilText.find("Qq"), std::string::npos) << m.ShortSoilText;
}

TEST_F(LayerDialog, TheColourFollowsAChangeOfTheFirstMainSoilOnly) {
    m_.SelectSoil(0, entry(0, "S"));
    EXPECT_EQ(soilSymbol(4), "or");
    m_.SelectSoil(4, entry(4, "gr"));
    m_.SelectSoil(1, entry(1, "G"));
    EXPECT_EQ(soilSymbol(4), "gr");
    EXPECT_EQ(m_.ShortSoilText, "S+G/gr");
    m_.SelectSoil(0, entry(0, "U"));
    EXPECT_EQ(soilSymbol(4), "ol");
    for (const auto& [soil, colour] : std::vector<std::pair<std::string, std::string>>{
             {"A", "-"}, {"X", "-"}, {"Y", "-"}, {"Mg", "vibl"}}) {
        m_.SelectSoil(0, entry(0, soil));
        EXPECT_EQ(soilSymbol(4), colour) << soil;
    }
    // Secondary soil 2 alone goes right before the colour; shown again it is secondary 1.
    m_.SelectSoil(0, entry(0, "T"));
    m_.SelectSoil(1, entry(1, "-"));
    m_.SelectSoil(3, entry(3, "s"));
    EXPECT_EQ(m_.ShortSoilText, "T,s/vi");
    EXPECT_TRUE(m_.DialogDataChanged);
}

TEST_F(LayerDialog, DepthsMustNotDecreaseAndTheRefusalStopsAtThatLayer) {
    m_.SetVSb(2);
    m_.txtDepth.setText("1.5");
    const auto msg = refusal();
    EXPECT_EQ(msg.title, "عمق الطبقة اسفل منسوب سطح الأرض");
    EXPECT_NE(msg.text.find("مدخلات المعطيات لا تقع داخل المدى 2 و "), std::string::npos) << msg.text;
    EXPECT_EQ(m_.BoringNo, 1);
    EXPECT_EQ(m_.LayerNo, 2);
    EXPECT_EQ(m_.HSbValue, 1);
    EXPECT_EQ(m_.VSbValue, 2);
    EXPECT_EQ(m_.FocusField, "txtDepth");
    EXPECT_EQ(m_.fraSoilLayersCaption, "طبقة رقم 2 من 3 طبقات:");
    // Equal depths pass.
    m_.txtDepth.setText("2");
    EXPECT_TRUE(m_.Ok(data_));
}

struct FieldCase {
    int boring, layer;
    int definitionIndex;  // -1: keep
    int field;            // 0..5 txtText1..6, -1 txtDepth
    std::string text;
    std::string title;    // "" = a passing value
    std::string textPart;
};

TEST_F(LayerDialog, EachLayerCheckWithItsMessage) {
    const std::vector<FieldCase> cases = {
        {1, 1, 0, 0, "0", "", "'خواص مرونة التربة Es = 0 ' غير صالح"},  // zero message, own title
        {1, 1, 2, 0, "0", "", ""},                                         // Cc = 0 passes
        {1, 1, -1, 1, "0", "", "'خواص مرونة التربة W = 0 ' غير صالح"},
        {1, 1, -1, 0, "", "", "'خواص مرونة التربة E = 0 ' غير صالح"},  // empty: 0, then the zero message
        {1, 1, -1, 5, "0.5", "", ""},  // as the reader: an incompressible layer
        {1, 1, -1, 5, "0.4999", "", ""},
        {1, 1, -1, 5, "0.51", "Nue", "مدخلات المعطيات لا تقع داخل المدى 0 و 0.5"},
        {1, 1, 2, 5, "1.2", "", ""},                                       // eo has no upper limit
        {1, 1, 0, 5, "7", "", ""},                                         // kind 2: no Poisson check
        {1, 1, -1, 2, "", "", ""},                                         // empty: 0
        {1, 1, -1, 3, "95", "", ""},
        {1, 1, -1, 4, "-1", "تماسك التربة C", "مدخلات المعطيات لا تقع داخل المدى 0 و"},
        {2, 1, -1, 2, "abc", "وحدة الحجوم للتربة Gam", "'abc' ليس قيمة عددية."},
        {3, 2, -1, -1, "-1", "عمق الطبقة اسفل منسوب سطح الأرض", "المدى 3 و"},
    };
    for (const auto& c : cases) {
        FrmLayersModel m;
        kalfiles::BoringData d = threeBorings();
        m.Load(d);
        m.SetHSb(c.boring);
        m.SetVSb(c.layer);
        if (c.definitionIndex >= 0) m.SelectDefinition(c.definitionIndex);
        (c.field < 0 ? m.txtDepth : m.txtText[c.field]).setText(c.text);
        ui_.clear();
        const bool accepted = m.Ok(d);
        if (c.textPart.empty()) {
            EXPECT_TRUE(accepted) << c.text;
            EXPECT_TRUE(ui_.messages().empty()) << c.text;
            continue;
        }
        EXPECT_FALSE(accepted) << c.text;
        ASSERT_EQ(ui_.messages().size(), 1u) << c.text;
        EXPECT_NE(ui_.messages()[0].text.find(c.textPart), std::string::npos) << ui_.messages()[0].text;
        if (!c.title.empty()) {
            EXPECT_EQ(ui_.messages()[0].title, c.title);
        }
        EXPECT_EQ(m.BoringNo, c.boring);
        EXPECT_EQ(m.LayerNo, c.layer);
        EXPECT_EQ(d, threeBorings()) << "refused data reached the data set";
    }
}

// Typed text stays as typed until OK checks it, coordinates included: a
// boring left with letters in x shows them again, and OK refuses them
// before anything is stored.
TEST_F(LayerDialog, TypedLettersStayUntilOkAndOkRefusesThemBeforeStoring) {
    m_.txtText[3].setText("abc");
    m_.txtXBP.setText("xyz");
    m_.SetHSb(2);
    m_.SetHSb(1);
    EXPECT_EQ(m_.txtText[3].text(), "abc");
    EXPECT_EQ(m_.txtXBP.text(), "xyz");
    EXPECT_EQ(refusal().text, "'xyz' ليس قيمة عددية.");
    EXPECT_EQ(m_.FocusField, "txtXBP");
}

TEST_F(LayerDialog, LayerCommands) {
    m_.SetVSb(2);
    m_.CopyLayer();
    ASSERT_EQ(m_.Edit[0].Layers.size(), 4u);
    EXPECT_EQ(m_.Edit[0].Layers[1], m_.Edit[0].Layers[2]);
    EXPECT_EQ(m_.LayerNo, 2);
    EXPECT_EQ(m_.fraSoilLayersCaption, "طبقة رقم 2 من 4 طبقات:");
    m_.SetVSb(4);
    m_.InsertLayer();
    ASSERT_EQ(m_.Edit[0].Layers.size(), 5u);
    EXPECT_EQ(m_.LayerNo, 5);
    EXPECT_EQ(m_.txtDepth.text(), "0.00");
    EXPECT_EQ(m_.txtText[0].text(), "");
    EXPECT_EQ(m_.ShortSoilText, "G/ge");
    EXPECT_EQ(m_.cmbDefinition, 1);
    ui_.expect(plat::vbNo);
    m_.DeleteLayer();
    EXPECT_EQ(m_.Edit[0].Layers.size(), 5u);
    EXPECT_EQ(ui_.messages().back().text, "هل تريد بالتأكيد حذف الطبقة رقم 5 ؟");
    EXPECT_EQ(ui_.messages().back().title, "حذف طبقة");
    m_.SetVSb(1);
    ui_.expect(plat::vbYes);
    m_.DeleteLayer();
    EXPECT_EQ(m_.Edit[0].Layers.size(), 4u);
    EXPECT_EQ(m_.LayerNo, 1);
    EXPECT_EQ(m_.txtDepth.text(), "5.00");  // the former layer 2
    // With one layer left the command is disabled.
    m_.SetHSb(2);
    EXPECT_FALSE(m_.cmdDeleteLayerEnabled);
}

TEST_F(LayerDialog, BoringCommands) {
    m_.SetHSb(2);
    m_.CopyBoring();
    ASSERT_EQ(m_.Edit.size(), 4u);
    EXPECT_EQ(m_.Edit[1], m_.Edit[2]);
    EXPECT_EQ(m_.BoringNo, 3);
    EXPECT_EQ(m_.fraBoringsCaption, "جسة رقم 3 من 4 جسات:");
    m_.SetHSb(1);
    m_.InsertBoring();
    ASSERT_EQ(m_.Edit.size(), 5u);
    EXPECT_EQ(m_.BoringNo, 2);
    EXPECT_EQ(m_.txtBPN.text(), "B2");
    EXPECT_EQ(m_.Edit[2].Name, "B2");  // the old boring 2 keeps its name
    EXPECT_EQ(m_.Edit[1].Layers.size(), 1u);
    m_.SetHSb(1);
    ui_.expect(plat::vbYes);
    m_.DeleteBoring();
    EXPECT_EQ(m_.Edit.size(), 4u);
    EXPECT_EQ(m_.BoringNo, 1);
    EXPECT_EQ(m_.txtBPN.text(), "B2");  // the inserted boring, now first
    EXPECT_EQ(m_.fraSoilLayersCaption, "طبقة رقم 1 من 1 طبقات:");
    m_.New();
    EXPECT_EQ(m_.Edit.size(), 1u);
    EXPECT_EQ(m_.txtBPN.text(), "B1");
    EXPECT_EQ(m_.txtDepth.text(), "10.00");
    EXPECT_FALSE(m_.cmdDeleteBoringEnabled);
    EXPECT_FALSE(m_.cmdDeleteLayerEnabled);
    EXPECT_EQ(m_.HSbMax, 1);
    EXPECT_TRUE(m_.DialogDataChanged);
    m_.Cancel();
    EXPECT_EQ(data_, threeBorings());
}

// Depths and positions shown in the format "0.00": left as shown they keep
// every digit; typed, they are stored as typed.
TEST_F(LayerDialog, UntouchedDepthsAndPositionsKeepTheirValueTypedOnesAsTyped) {
    data_.Borings[0].Layers[0].LayerDepth = 2.345f;
    data_.Borings[0].Layers[0].LayerModulus1 = 12345.678f;
    data_.Borings[0].BoringX = 1.234f;
    {
        FrmLayersModel m;
        m.Load(data_);
        EXPECT_EQ(m.txtDepth.text(), "2.35");
        EXPECT_EQ(m.txtXBP.text(), "1.23");
        m.SetVSb(2);  // the layer left and stored without an edit
        m.SetVSb(1);
        ASSERT_TRUE(m.Ok(data_));
    }
    EXPECT_EQ(data_.Borings[0].Layers[0].LayerDepth, 2.345f);
    EXPECT_EQ(data_.Borings[0].BoringX, 1.234f);
    EXPECT_EQ(data_.Borings[0].Layers[0].LayerModulus1, 12345.678f);
    EXPECT_EQ(data_.BoringKs, (std::vector<float>{1, 2, 3}));  // not part of the working copy
    {
        FrmLayersModel m;
        m.Load(data_);
        m.txtDepth.setText("2.875");
        m.KeyTyped();
        m.txtXBP.setText("12.345");
        m.KeyTyped();
        ASSERT_TRUE(m.Ok(data_));
    }
    EXPECT_EQ(data_.Borings[0].Layers[0].LayerDepth, 2.875f);
    EXPECT_EQ(data_.Borings[0].BoringX, 12.345f);
}

TEST_F(LayerDialog, UnitsOtherThanKiloNewtonAndMetre) {
    DialogUnits u;
    u.LengthFactor = 100;
    u.LengthSymbol = "[cm]";
    u.StressFactor = 0.1;  // kN/m2 -> t/m2-like
    u.StressSymbol = "[t/m2]";
    FrmLayersModel m(u);
    data_.Borings[0].Layers[0].LayerDefinition = 3;
    data_.Borings[0].Layers[0].LayerModulus1 = 0.2f;
    m.Load(data_);
    EXPECT_EQ(m.txtDepth.text(), "200.00");
    EXPECT_EQ(m.txtText[0].text(), "0.2");  // Cc keeps its value whatever the units
    EXPECT_EQ(m.lblUnitModulus1, "[ـ]");
    m.SetVSb(2);
    EXPECT_EQ(m.txtText[0].text(), "1000");
    EXPECT_EQ(m.lblUnitModulus1, "[t/m2]");
    m.txtText[0].setText("2000");
    ASSERT_TRUE(m.Ok(data_));
    EXPECT_FLOAT_EQ(data_.Borings[0].Layers[1].LayerModulus1, 20000);
    EXPECT_FLOAT_EQ(data_.Borings[0].Layers[0].LayerModulus1, 0.2f);
    EXPECT_FLOAT_EQ(data_.Borings[0].Layers[0].LayerDepth, 2);
}

// True when text is the Single of v with the seven digits a Single holds, as
// the page writes it (trailing zeros dropped).
bool isSingleText(const std::string& text, double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(static_cast<float>(v)));
    return std::strtod(buf, nullptr) == std::strtod(text.c_str(), nullptr) && text.size() <= std::string(buf).size();
}

// The moduli, the unit weight and the cohesion show the stored Single in the
// unit shown with the seven digits a Single holds, as the page (no display rounding: E = 1234.5 is not
// "1235", C = 12.345 is not "12.35"), in SI and in kip and foot; OK without
// an edit gives back every stored value exactly, an edited box the number
// typed (in kN and m shown as typed when the dialog opens again).
TEST_F(LayerDialog, ValuesShowTheDigitsOfTheStoredSingleAndAnUneditedOkKeepsEveryValue) {
    struct Units {
        const char* name;
        DialogUnits u;
    };
    DialogUnits kip;
    kip.LengthFactor = 3.2808399;
    kip.LengthSymbol = "[ft]";
    kip.StressFactor = 0.020885434;  // kN/m2 -> kip/ft2
    kip.StressSymbol = "[kip/ft2]";
    kip.WeightFactor = 0.0063658795;  // kN/m3 -> kip/ft3
    kip.WeightSymbol = "[kip/ft3]";
    for (const Units& units : {Units{"kN and m", DialogUnits{}}, Units{"kip and ft", kip}}) {
        SCOPED_TRACE(units.name);
        const DialogUnits& u = units.u;
        kalfiles::BoringData data = threeBorings();
        kalfiles::BoringLayer& first = data.Borings[0].Layers[0];
        first.LayerModulus1 = 1234.5f, first.LayerModulus2 = 3702.75f;
        first.LayerCohesion = 12.345f, first.LayerUnitWeight = 18.75f;
        FrmLayersModel m(u);
        m.Load(data);
        const std::pair<int, double> boxes[] = {{0, first.LayerModulus1 * u.StressFactor},
                                                {1, first.LayerModulus2 * u.StressFactor},
                                                {2, first.LayerUnitWeight * u.WeightFactor},
                                                {4, first.LayerCohesion * u.StressFactor}};
        for (const auto& [box, shown] : boxes)
            EXPECT_TRUE(isSingleText(m.txtText[box].text(), shown)) << box << ": " << m.txtText[box].text();
        if (u.StressFactor == 1) {
            EXPECT_EQ(m.txtText[0].text(), "1234.5");
            EXPECT_EQ(m.txtText[4].text(), "12.345");
            EXPECT_EQ(m.txtText[2].text(), "18.75");
        }
        const kalfiles::BoringData before = data;
        ASSERT_TRUE(m.Ok(data));
        for (size_t b = 0; b < before.Borings.size(); ++b)
            for (size_t k = 0; k < before.Borings[b].Layers.size(); ++k) {
                const kalfiles::BoringLayer& was = before.Borings[b].Layers[k];
                const kalfiles::BoringLayer& now = data.Borings[b].Layers[k];
                EXPECT_EQ(now.LayerModulus1, was.LayerModulus1) << b << " " << k;
                EXPECT_EQ(now.LayerModulus2, was.LayerModulus2) << b << " " << k;
                EXPECT_EQ(now.LayerUnitWeight, was.LayerUnitWeight) << b << " " << k;
                EXPECT_EQ(now.LayerCohesion, was.LayerCohesion) << b << " " << k;
            }

        FrmLayersModel edited(u);
        edited.Load(data);
        edited.txtText[0].setText("300.25");
        edited.txtText[4].setText("7.125");
        ASSERT_TRUE(edited.Ok(data));
        EXPECT_EQ(data.Borings[0].Layers[0].LayerModulus1, static_cast<float>(300.25 / u.StressFactor));
        EXPECT_EQ(data.Borings[0].Layers[0].LayerCohesion, static_cast<float>(7.125 / u.StressFactor));
        EXPECT_EQ(data.Borings[0].Layers[0].LayerModulus2, before.Borings[0].Layers[0].LayerModulus2);
        FrmLayersModel again(u);
        again.Load(data);
        if (u.StressFactor == 1) {
            EXPECT_EQ(again.txtText[0].text(), "300.25") << "shown as typed";
            EXPECT_EQ(again.txtText[4].text(), "7.125");
        }
        EXPECT_TRUE(isSingleText(again.txtText[0].text(), data.Borings[0].Layers[0].LayerModulus1 * u.StressFactor));
    }
}

TEST_F(LayerDialog, InsertFromAnotherFileEditStoreAndReopenGivesTheExpectedFileByteForByte) {
    kalfiles::BoringData other;
    other.Borings = {B("X1", 100, 50, {L(1, "A/-"), L(3, "Loe/ol", 3, 0.2f, 0.05f), L(7, "Z/gü"), L(9, "S/or"),
                                       L(11, "G/ge")}),
                     B("B1", 110, 50, {L(2.5f, "T,u/vi", 2)})};
    other.BoringKs = {9, 9};
    other.BoringQult = {9, 9};
    other.SoilUnitWeight = 17;
    kalfiles::writeBoringFile((dir_ / "OTHER.BAU").string(), other);

    m_.SetHSb(2);
    ASSERT_TRUE(m_.InsertBoringsFromFile((dir_ / "OTHER.BAU").string()));
    ASSERT_EQ(m_.Edit.size(), 5u);
    EXPECT_EQ(m_.Edit[0].Name, "B1");
    EXPECT_EQ(m_.Edit[1].Name, "B2");
    EXPECT_EQ(m_.Edit[2].Name, "X1");
    EXPECT_EQ(m_.Edit[3].Name, "B1");  // titles kept even when equal to existing ones
    EXPECT_EQ(m_.Edit[4].Name, "B3");
    EXPECT_EQ(m_.BoringNo, 3);
    EXPECT_EQ(m_.LayerNo, 1);
    EXPECT_EQ(m_.fraBoringsCaption, "جسة رقم 3 من 5 جسات:");
    EXPECT_EQ(m_.Edit[2].Layers[1].Modulus1, "0.2");  // kind 3 kept as it is
    // Edit the inserted boring's second layer and store.
    m_.SetVSb(2);
    m_.txtText[3].setText("27.5");
    ASSERT_TRUE(m_.Ok(data_));

    auto& s = state();
    s = BoringProgramState{};
    s.Mode = ProgramMode::EditMode;
    s.Data = data_;
    ASSERT_TRUE(BasMain::WriteBoringData(dir_.string() + "/", "P"));

    kalfiles::BoringData expected = threeBorings();
    kalfiles::Boring x1 = other.Borings[0];
    x1.Layers[1].LayerFriction = 27.5f;
    expected.Borings.insert(expected.Borings.begin() + 2, {x1, other.Borings[1]});
    expected.BoringKs = {1, 2, 3, 0, 0};  // tied to the boring number, fitted to the count
    expected.BoringQult = {4, 5, 6, 0, 0};
    kalfiles::writeBoringFile((dir_ / "EXPECTED.BAU").string(), expected);
    EXPECT_EQ(bytes(dir_ / "P.BAU"), bytes(dir_ / "EXPECTED.BAU"));
    EXPECT_EQ(kalfiles::readBoringFile((dir_ / "P.BAU").string()).Data, expected);
    EXPECT_FALSE(fs::exists(dir_ / "P.BAU.tmp"));
    s = BoringProgramState{};
}

TEST_F(LayerDialog, ADamagedFileIsRefusedWithItsNameAndNothingIsInserted) {
    std::ofstream(dir_ / "BAD.BAU", std::ios::binary) << std::string(300, '\x7f');
    const auto before = m_.Edit;
    EXPECT_FALSE(m_.InsertBoringsFromFile((dir_ / "BAD.BAU").string()));
    EXPECT_EQ(m_.Edit, before);
    ASSERT_FALSE(ui_.messages().empty());
    EXPECT_NE(ui_.messages().back().text.find("BAD.BAU"), std::string::npos) << ui_.messages().back().text;
    EXPECT_FALSE(m_.DialogDataChanged);
    ui_.clear();
    EXPECT_FALSE(m_.InsertBoringsFromFile((dir_ / "NONE.BAU").string()));
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_NE(ui_.messages()[0].text.find("غير موجود"), std::string::npos);
}

TEST_F(LayerDialog, AnOlderFileGoesToTheFileManagersVersionCheck) {
    // A data set written, then cut before its end marker: a file of before version 9.
    kalfiles::BoringData other;
    other.Borings = {B("OLD", 0, 0, {L(3, "G/ge")})};
    other.BoringKs = {0};
    other.BoringQult = {0};
    const fs::path p = dir_ / "OLD.BAU";
    kalfiles::writeBoringFile(p.string(), other);
    fs::resize_file(p, fs::file_size(p) - 128);
    const std::string source = bytes(p);
    const auto before = m_.Edit;
    ui_.expect(plat::vbCancel);  // the conversion question: declined
    EXPECT_FALSE(m_.InsertBoringsFromFile(p.string()));
    EXPECT_EQ(m_.Edit, before);
    ASSERT_FALSE(ui_.messages().empty());
    EXPECT_NE(ui_.messages()[0].text.find("إصدار سابق"), std::string::npos);
    // the question names the user's file, not a copy of it
    EXPECT_NE(ui_.messages()[0].text.find("'" + (dir_ / "OLD").string() + "'"), std::string::npos)
        << ui_.messages()[0].text;
    EXPECT_EQ(ui_.messages()[0].text.find("boring-insert"), std::string::npos) << ui_.messages()[0].text;
    EXPECT_EQ(bytes(p), source);
    // accepted: the borings come from a converted copy, the other project's file stays as it was
    ui_.clear();
    ui_.expect(plat::vbOK);
    ASSERT_TRUE(m_.InsertBoringsFromFile(p.string()));
    ASSERT_EQ(m_.Edit.size(), before.size() + 1);
    EXPECT_EQ(m_.Edit[m_.BoringNo - 1].Name, "OLD");
    EXPECT_EQ(bytes(p), source);
    EXPECT_EQ(ClsKalder::Prod, p.string());
    // nothing promises a kept copy: the user's file was never touched
    ASSERT_EQ(ui_.messages().size(), 1u);
    for (const auto& m : ui_.messages()) EXPECT_EQ(m.text.find(".bak"), std::string::npos) << m.text;
    for (const auto& e : fs::directory_iterator(dir_))
        EXPECT_EQ(e.path().filename().string().find(".bak"), std::string::npos) << e.path();
}

TEST_F(LayerDialog, AnOlderFileInABatchRunPromisesNoKeptCopy) {
    kalfiles::BoringData other;
    other.Borings = {B("OLD", 0, 0, {L(3, "G/ge")})};
    other.BoringKs = {0};
    other.BoringQult = {0};
    const fs::path p = dir_ / "OLDB.BAU";
    kalfiles::writeBoringFile(p.string(), other);
    fs::resize_file(p, fs::file_size(p) - 128);
    plat::ScriptedInteraction batch(plat::ScriptedInteraction::Mode::Batch);
    plat::ScopedInteraction scoped(batch);
    batch.expect(plat::vbOK);
    ASSERT_TRUE(m_.InsertBoringsFromFile(p.string()));
    for (const auto& m : batch.messages()) EXPECT_EQ(m.text.find(".bak"), std::string::npos) << m.text;
    for (const auto& e : fs::directory_iterator(dir_))
        EXPECT_EQ(e.path().filename().string().find(".bak"), std::string::npos) << e.path();
}

}  // namespace

namespace {

struct NamedUnits {
    const char* name;
    DialogUnits u;
};

// kN and m; cm with kN (stress kN/cm2, weight kN/cm3); ft with kip; each with
// the shipped and the coarse number format.
std::vector<NamedUnits> unitFamily() {
    DialogUnits cm;
    cm.LengthFactor = 100, cm.LengthSymbol = "[cm]";
    cm.StressFactor = 1e-4, cm.StressSymbol = "[kN/cm2]";
    cm.WeightFactor = 1e-6, cm.WeightSymbol = "[kN/cm3]";
    DialogUnits ft;
    ft.LengthFactor = 3.2808399, ft.LengthSymbol = "[ft]";
    ft.StressFactor = 0.020885434, ft.StressSymbol = "[kip/ft2]";
    ft.WeightFactor = 0.0063658795, ft.WeightSymbol = "[kip/ft3]";
    std::vector<NamedUnits> all;
    for (const auto& [name, u] : {std::pair<const char*, DialogUnits>{"kN m", DialogUnits{}}, {"kN cm", cm}, {"kip ft", ft}}) {
        all.push_back({name, u});
        DialogUnits coarse = u;
        coarse.FormatDim = "0";
        all.push_back({name, coarse});
    }
    return all;
}

KalderTextValue& boxNamed(FrmLayersModel& m, const std::string& name) {
    if (name == "txtDepth") return m.txtDepth;
    if (name == "txtXBP") return m.txtXBP;
    if (name == "txtYBP") return m.txtYBP;
    return m.txtText[static_cast<size_t>(name.back() - '1')];
}

const char* const kBoxes[] = {"txtDepth", "txtXBP", "txtYBP", "txtText1", "txtText2",
                              "txtText3", "txtText4", "txtText5", "txtText6"};

}  // namespace

// Every box of the dialog refuses a text that is no value before anything is
// stored: the message names the text or the range, the box has the focus,
// the data set keeps every value (y = 4 stays 4, never 0), and the old value
// typed back is taken again; in every unit and number format.
TEST_F(LayerDialog, EveryBoxRefusesABadEntryBeforeStoringAndKeepsTheOldValue) {
    const char* const bad[] = {"abc", "12a", "1,5", "1e400", "-"};
    for (const NamedUnits& units : unitFamily()) {
        for (const char* box : kBoxes) {
            for (const char* entry : bad) {
                SCOPED_TRACE(std::string(units.name) + " " + units.u.FormatDim + " " + box + " '" + entry + "'");
                kalfiles::BoringData d = threeBorings();
                d.Borings[1].BoringY = 4;
                const kalfiles::BoringData before = d;
                FrmLayersModel m(units.u);
                m.Load(d);
                m.SetHSb(2);
                KalderTextValue& field = boxNamed(m, box);
                const std::string old = field.text();
                field.setText(entry);
                ui_.clear();
                EXPECT_FALSE(m.Ok(d));
                EXPECT_EQ(d, before);
                ASSERT_EQ(ui_.messages().size(), 1u);
                const std::string& text = ui_.messages()[0].text;
                EXPECT_TRUE(text.find("ليس قيمة عددية") != std::string::npos ||
                            text.find("لا تقع داخل المدى") != std::string::npos)
                    << text;
                EXPECT_EQ(m.FocusField, box);
                EXPECT_EQ(m.BoringNo, 2);
                // the old text typed back: taken, every value as it was
                boxNamed(m, box).setText(old);
                ui_.clear();
                EXPECT_TRUE(m.Ok(d));
                EXPECT_TRUE(ui_.messages().empty()) << (ui_.messages().empty() ? "" : ui_.messages()[0].text);
                EXPECT_EQ(d, before);
            }
        }
    }
}

// The range of each quantity is the reader's, in the unit shown: both ends
// (with the digits of a Single) are taken, and what is taken the reader of
// the boring file reads back; a value just beyond either end is refused
// with the range message. Poisson's ratio 0.5 is refused, as the reader does.
TEST_F(LayerDialog, EachQuantityTakesTheReadersRangeInTheUnitShown) {
    namespace soil = kalfiles::soil;
    struct Quantity {
        const char* box;
        kalfiles::SoilRange range;
        int factorKind;  // 0 none, 1 length, 2 stress, 3 weight
    };
    const Quantity quantities[] = {{"txtDepth", soil::LayerDepth, 1},  {"txtText1", soil::Modulus, 2},
                                   {"txtText2", soil::Modulus, 2},     {"txtText3", soil::UnitWeight, 3},
                                   {"txtText4", soil::Friction, 0},         {"txtText5", soil::Cohesion, 2},
                                   {"txtText6", soil::Poisson, 0}};
    for (const NamedUnits& units : unitFamily()) {
        const DialogUnits& u = units.u;
        for (const Quantity& q : quantities) {
            const double factor = q.factorKind == 1 ? u.LengthFactor
                                  : q.factorKind == 2 ? u.StressFactor
                                  : q.factorKind == 3 ? u.WeightFactor
                                                      : 1.0;
            const auto [lo, hi] = ShownLimits(q.range, factor);
            const double step = std::max(std::fabs(hi), 1.0) * 1e-3;
            struct Typed {
                double value;
                bool taken;
            };
            std::vector<Typed> typed = {{lo, true},
                                        {hi, !q.range.highOpen},
                                        {lo - step, false},
                                        {hi + step, false}};
            if (q.range.highOpen) typed.push_back({hi - step, true});
            for (const Typed& t : typed) {
                char text[40];
                std::snprintf(text, sizeof text, "%.9G", t.value);
                SCOPED_TRACE(std::string(units.name) + " " + u.FormatDim + " " + q.box + " " + text);
                kalfiles::BoringData d = threeBorings();
                // one layer, so that any depth of the range is the layer's own
                d.Borings.resize(1);
                d.Borings[0].Layers.resize(1);
                FrmLayersModel m(u);
                m.Load(d);
                boxNamed(m, q.box).setText(text);
                ui_.clear();
                const bool accepted = m.Ok(d);
                const bool zeroModulus = t.value == 0 && std::string(q.box).rfind("txtText", 0) == 0 &&
                                         (q.box[7] == '1' || q.box[7] == '2');
                if (!t.taken) {
                    EXPECT_FALSE(accepted);
                    ASSERT_EQ(ui_.messages().size(), 1u);
                    EXPECT_NE(ui_.messages()[0].text.find("لا تقع داخل المدى"), std::string::npos)
                        << ui_.messages()[0].text;
                    continue;
                }
                if (zeroModulus) {  // 0 is no modulus: its own message
                    EXPECT_FALSE(accepted);
                    continue;
                }
                ASSERT_TRUE(accepted) << (ui_.messages().empty() ? "" : ui_.messages()[0].text);
                const fs::path file = dir_ / "RANGE.BAU";
                kalfiles::writeBoringFile(file.string(), d);
                EXPECT_NO_THROW(kalfiles::readBoringFile(file.string()));
            }
        }
    }
}

// New gives one boring with one layer 10 m deep in every unit.
TEST_F(LayerDialog, NewGivesALayerTenMetresDeepInEveryUnit) {
    for (const NamedUnits& units : unitFamily()) {
        SCOPED_TRACE(std::string(units.name) + " " + units.u.FormatDim);
        kalfiles::BoringData d = threeBorings();
        FrmLayersModel m(units.u);
        m.Load(d);
        m.New();
        EXPECT_EQ(m.txtDepth.text(), FormattedLength(10, units.u));
        const DialogUnits& u = units.u;
        const double shown[] = {10000 * u.StressFactor, 20000 * u.StressFactor, 18 * u.WeightFactor, 30,
                                5 * u.StressFactor,     0.3};
        for (int i = 0; i < 6; ++i) m.txtText[i].setText(BasMain::PlainNumber(static_cast<float>(shown[i])));
        ASSERT_TRUE(m.Ok(d)) << (ui_.messages().empty() ? "" : ui_.messages()[0].text);
        ASSERT_EQ(d.Borings.size(), 1u);
        EXPECT_FLOAT_EQ(d.Borings[0].Layers[0].LayerDepth, 10.0f);
    }
}

// In kip and foot a stored Single shows the digits a Single holds, as the
// page writes it: E typed as 25.78 reopens as "25.78", Gam 0.115 as "0.115",
// an untouched W of 120000 kN/m2 as "2506.252"; OK without an edit keeps
// every value exactly.
TEST_F(LayerDialog, InKipAndFootTypedValuesReopenAsTypedAndStoredOnesAsThePageShowsThem) {
    DialogUnits ft;
    ft.LengthFactor = 3.2808399, ft.LengthSymbol = "[ft]";
    ft.StressFactor = 0.020885434, ft.StressSymbol = "[kip/ft2]";
    ft.WeightFactor = 0.0063658795, ft.WeightSymbol = "[kip/ft3]";
    kalfiles::BoringData d = threeBorings();
    d.Borings[0].Layers[0].LayerModulus2 = 120000;
    FrmLayersModel m(ft);
    m.Load(d);
    EXPECT_EQ(m.txtText[1].text(), BasMain::PlainNumber(static_cast<float>(120000 * ft.StressFactor)));
    EXPECT_EQ(m.txtText[1].text(), "2506.252");
    m.txtText[0].setText("25.78");
    m.txtText[2].setText("0.115");
    ASSERT_TRUE(m.Ok(d));
    FrmLayersModel again(ft);
    again.Load(d);
    EXPECT_EQ(again.txtText[0].text(), "25.78");
    EXPECT_EQ(again.txtText[2].text(), "0.115");
    EXPECT_EQ(again.txtText[1].text(), "2506.252");
    const kalfiles::BoringData before = d;
    ASSERT_TRUE(again.Ok(d));
    EXPECT_EQ(d, before);
}

// An empty box is a 0, as the common input check makes it: the box then reads
// 0 and the value stored is 0 (a sand without cohesion needs no typed 0); an
// empty modulus is refused as a modulus of 0, except for compression indexes.
// Every box, every definition kind, in every unit and number format.
TEST_F(LayerDialog, AnEmptyBoxIsTakenAsZero) {
    for (const NamedUnits& units : unitFamily()) {
        for (int definitionIndex : {0, 1, 2}) {
            for (const char* box : kBoxes) {
                SCOPED_TRACE(std::string(units.name) + " " + units.u.FormatDim + " kind " +
                             std::to_string(definitionIndex + 1) + " " + box);
                kalfiles::BoringData d = threeBorings();
                FrmLayersModel m(units.u);
                m.Load(d);
                m.SetHSb(2);  // one layer, at depth 4
                m.SelectDefinition(definitionIndex);
                const std::string name = box;
                const bool modulus = name == "txtText1" || name == "txtText2";
                const bool hiddenPoisson = name == "txtText6" && !m.txtText6Visible;
                boxNamed(m, box).setText("");
                ui_.clear();
                const bool accepted = m.Ok(d);
                if (modulus && definitionIndex != 2) {
                    EXPECT_FALSE(accepted);
                    ASSERT_EQ(ui_.messages().size(), 1u);
                    EXPECT_NE(ui_.messages()[0].text.find(" = 0 ' غير صالح"), std::string::npos)
                        << ui_.messages()[0].text;
                    EXPECT_EQ(m.FocusField, box);
                    EXPECT_EQ(boxNamed(m, box).text(), "0");
                    continue;
                }
                EXPECT_TRUE(accepted);
                EXPECT_TRUE(ui_.messages().empty()) << (ui_.messages().empty() ? "" : ui_.messages()[0].text);
                if (hiddenPoisson) continue;
                const kalfiles::BoringLayer& l = d.Borings[1].Layers[0];
                const kalfiles::Boring& b = d.Borings[1];
                const float value = name == "txtDepth" ? l.LayerDepth
                                    : name == "txtXBP" ? b.BoringX
                                    : name == "txtYBP" ? b.BoringY
                                    : name == "txtText1" ? l.LayerModulus1
                                    : name == "txtText2" ? l.LayerModulus2
                                    : name == "txtText3" ? l.LayerUnitWeight
                                    : name == "txtText4" ? l.LayerFriction
                                    : name == "txtText5" ? l.LayerCohesion
                                                         : l.LayerPoisson;
                EXPECT_EQ(value, 0.0f);
            }
        }
    }
}
