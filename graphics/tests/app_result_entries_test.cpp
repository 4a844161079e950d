// Entries of the graphics program's window on the examples, started as main
// starts it: the description lines of the data pictures, the file name the
// WMF export proposes, the principal-moment entry by method, the zoom-window
// mode and vertical soil planes that meet no grid point of the slab.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <QFileDialog>
#include <QTimer>
#include <QToolBar>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "files/codecs/fe_net_file.h"
#include "files/codecs/dialog_data_files.h"
#include "common/core/cls_kalder.h"
#include "files/boring/boring_file.h"
#include "files/codecs/method_files.h"
#include "files/codecs/pile_files.h"
#include "files/codecs/support_files.h"
#include "graphics/app/graphic_start.h"
#include "graphics/core/choice_lists.h"
#include "common/ui/program_bars.h"
#include "platform/ui/kaltbar.h"
#include "graphics/gui/mdi_graphic.h"
#include "graphics/page/core/page_layout.h"
#include "graphics/tests/choice_driver.h"
#include "graphics/tests/graphic_program_app.h"
#include "graphics/tests/graphic_window.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/core/bidi.h"
#include "platform/core/interaction.h"
#include "platform/gdi/gdi.h"
#include "program_common/units/bas_units.h"
#include "testing/action_click.h"

using namespace gtest_support;
using graphics::MDIGraphic;

namespace {

#ifdef VORNASOLVER
const fs::path& calculated(const std::string& example, const std::string& proda, const std::string& ext = ".PO1") {
    static std::map<std::string, fs::path> dirs;
    fs::path& d = dirs[example];
    if (d.empty()) d = calculatedExample(example, proda, ext);
    return d;
}
#endif

bool holdsText(gdi::HMETAFILE mf, const std::string& part) {
    for (const gdi::MetaCall& c : gdi::EnumMetaFile(mf))
        if (!c.text.empty() && plat::withoutBidiMarks(c.text).find(part) != std::string::npos) return true;
    return false;
}

class ResultEntries : public ::testing::Test {
protected:
    std::unique_ptr<MDIGraphic> window() {
        return shownGraphicWindow();
    }
    QApplication& qapp = graphicProgramApp();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    ChoiceDriver choices;
};

struct Example {
    const char* example;
    const char* proda;
    const char* ext = ".PO1";
};

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Feet and kips: the unit texts differ from the defaults.
struct ImperialUnits {
    ImperialUnits() : saved(unitSettings()) {
        unitSettings() = UnitSettings{"[قدم]", 3.28084, "[بوصة]", 1 / 2.54, "[كيب]", 0.224809, "[كسي]", 0.145038, "[°F]"};
    }
    ~ImperialUnits() { unitSettings() = saved; }
    UnitSettings saved;
};

// The Draw-bar button of a menu key; -1 when the bar has none.
int drawBarButton(MDIGraphic& w, const std::string& key) {
    KalTBar::cToolbar& bar = *w.bars_->commandBar(1);
    for (int b = 0; b < bar.ButtonCount(); ++b)
        if (bar.ButtonKey(b).toStdString() == key) return b;
    return -1;
}

// Chooses the soil in the xz-plane at y in the plane dialog, as a user would.
void chooseXzPlane(ChoiceDriver& choices, float y) {
    choices.onDialog("frmChoosePlane", [y](QDialog& d) {
        auto* xz = d.findChild<QRadioButton*>("optSelectItem(2)");
        ASSERT_NE(xz, nullptr);
        xz->click();
        QLineEdit* at = nullptr;
        for (QLineEdit* e : d.findChildren<QLineEdit*>())
            if (e->isEnabled()) at = e;
        ASSERT_NE(at, nullptr);
        at->setText(QString::number(static_cast<double>(y)));
        d.findChild<QPushButton*>("CmdOK")->click();
    });
}

}  // namespace


#ifdef VORNASOLVER
// Every data picture of the data menus (plan and isometric) on the examples
// that have it: the description line of the recorded page names what is
// drawn with its unit: the loads as "الأحمال" with the force unit, the
// springs with the unit of their constants, the column types with the data
// they come from; the line is written on the page.
TEST_F(ResultEntries, EveryDataPictureCarriesItsDescription) {
    ImperialUnits units;
    const UnitSettings& u = unitSettings();
    const std::map<std::string, std::string> described = {
        {"نظام التحميل", "الأحمال " + u.Unit_Force1Symb},
        {"ركائز يايات", "ركائز يايات " + BasUnits::GetResultUnitSymbol(BasUnits::kResultForcePerLength)},
        {"شروط حدية", "شروط حدية"},
        {"مواقع الخوازيق ونماذجها", "مواقع الخوازيق ونماذجها"},
        {"محاور س/ص", "محاور س/ص " + u.Unit_Length1Symb},
        {"تخانة البلاطة", "تخانة البلاطة " + u.Unit_Length1Symb},
        {"نماذج العناصر", "نماذج العناصر"},
        {"ترقيم الشبكة", "ترقيم الشبكة"},
        {"نظام كمري", "نظام كمري"},
    };
    std::map<std::string, int> seen;
    for (const Example& ex : {Example{"raft", "RAFT"}, Example{"plane_frame", "FRAME"}, Example{"wall_plate", "WALL"},
                              Example{"piled_raft", "PILED"}, Example{"slab_floor", "FLOOR"},
                              Example{"sprung_raft", "SPRUNG"}, Example{"slab_system", "SYSTEM", ".PO2"}}) {
        SCOPED_TRACE(ex.example);
        const fs::path& dir = calculated(ex.example, ex.proda, ex.ext);
        ASSERT_FALSE(dir.empty());
        auto w = window();
        ASSERT_TRUE(w->openProject((dir / (std::string(ex.proda) + ex.ext)).string()));
        const std::vector<std::string> single = graphics::columnTypeChoices(w->project()->method, w->project()->data);
        for (int kind : {17, 16}) {
            choices.clear();
            choices.cancelNext();
            vorna_test::clickAction(*w, "mnuDrawGraphic(" + std::to_string(kind) + ")");
            const std::vector<std::string> offered = choices.offered;
            ASSERT_FALSE(offered.empty());
            if (std::string(ex.proda) == "FRAME" || std::string(ex.proda) == "WALL") {
                EXPECT_EQ(std::find(offered.begin(), offered.end(), "نماذج الأعمدة"), offered.end())
                    << "no columns on a plane frame or a wall plate";
            }
            for (const std::string& title : offered) {
                SCOPED_TRACE(std::to_string(kind) + " " + title);
                std::vector<std::string> sources{std::string()};
                if (title == "نماذج الأعمدة") {
                    // the data the column types come from, as the dialog offers them
                    choices.clear();
                    choices.answer(title);
                    choices.cancelNext();
                    vorna_test::clickAction(*w, "mnuDrawGraphic(" + std::to_string(kind) + ")");
                    sources = choices.caption == "نماذج الأعمدة" ? choices.offered : single;
                    ASSERT_FALSE(sources.empty());
                }
                for (const std::string& source : sources) {
                    choices.clear();
                    choices.answer(title);
                    if (!source.empty()) choices.answer(source);
                    else choices.answer(std::vector<std::string>{});
                    vorna_test::clickAction(*w, "mnuDrawGraphic(" + std::to_string(kind) + ")");
                    settle();
                    ASSERT_EQ(w->state.ResultTitle, title);
                    ASSERT_EQ(w->state.GraphicType, kind);
                    ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
                    const std::string line = trimmed(graphics::page::lastDrawnPage().content.TitelU1);
                    std::string expected;
                    if (!source.empty()) {
                        expected = title + " (" + source + ")";
                    } else if (described.count(title)) {
                        expected = described.at(title);
                    } else {
                        ADD_FAILURE() << "a data picture without an expected description";
                    }
                    EXPECT_EQ(line, expected);
                    EXPECT_TRUE(holdsText(w->view.MetafileHandle, line)) << "written on the page: " << line;
                    ++seen[title];
                }
            }
        }
    }
    for (const auto& [title, line] : described)
        if (title != "نظام كمري") {
            EXPECT_GT(seen[title], 0) << title << " was drawn";
        }
    EXPECT_GE(seen["نماذج الأعمدة"], 6);
}

// The springs picture names the units of the constants it draws: of the
// vertical springs, of the rotational ones, or both, in the chosen units.
TEST_F(ResultEntries, TheSpringsPictureNamesTheUnitsOfItsConstants) {
    ImperialUnits units;
    const std::string kz = BasUnits::GetResultUnitSymbol(BasUnits::kResultForcePerLength);
    const std::string kt = BasUnits::GetResultUnitSymbol(BasUnits::kResultMomentPerRadian);
    ASSERT_NE(kz, kt);
    struct Case {
        const char* name;
        bool vertical, rotational;
        std::string line;
    };
    const Case cases[] = {{"vertical", true, false, "ركائز يايات " + kz},
                          {"both", true, true, "ركائز يايات " + kz + ", " + kt},
                          {"rotational", false, true, "ركائز يايات " + kt}};
    const fs::path& calc = calculated("sprung_raft", "SPRUNG");
    ASSERT_FALSE(calc.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = freshDir(std::string("springs_") + c.name);
        fs::copy(calc, dir, fs::copy_options::recursive);
        const std::string p35 = (dir / "SPRUNG.P35").string();
        kalfiles::SpringFileData springs = kalfiles::readSprings(p35, kalfiles::SupportVariant::Slab);
        ASSERT_FALSE(springs.springs.empty());
        for (kalfiles::SpringRecord& r : springs.springs) {
            if (!c.vertical) r.vertical = 0;
            if (c.rotational) r.rotationX = r.rotationY = 2000;
        }
        kalfiles::writeSprings(p35, kalfiles::SupportVariant::Slab, springs);
        auto w = window();
        ASSERT_TRUE(w->openProject((dir / "SPRUNG.PO1").string()));
        for (int kind : {17, 16}) {
            choices.clear();
            choices.answer("ركائز يايات");
            vorna_test::clickAction(*w, "mnuDrawGraphic(" + std::to_string(kind) + ")");
            settle();
            ASSERT_EQ(w->state.ResultTitle, "ركائز يايات");
            ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
            EXPECT_EQ(trimmed(graphics::page::lastDrawnPage().content.TitelU1), c.line) << kind;
        }
    }
}

// The boring positions and the pile positions count what they show under
// their title: the borings of the soil file, and the pile types of a slab
// drawn alone; both lines written on the page, in every unit.
TEST_F(ResultEntries, TheBoringAndPilePagesCountWhatTheyShow) {
    struct Case {
        Example ex;
        const char* menu;
        const char* title;  // empty: the kind has no choice
    };
    const Case cases[] = {{{"layered_raft", "LAYERED"}, "mnuDrawGraphic(19)", ""},
                          {{"sprung_raft", "SPRUNG"}, "mnuDrawGraphic(19)", ""},
                          {{"piled_raft", "PILED"}, "mnuDrawGraphic(17)", "مواقع الخوازيق ونماذجها"},
                          {{"piled_raft", "PILED"}, "mnuDrawGraphic(16)", "مواقع الخوازيق ونماذجها"}};
    const UnitSettings saved = unitSettings();
    const UnitSettings families[] = {
        ClsKalder::DefaultUnits(), UnitSettings{"[سم]", 100, "[سم]", 1, "[كن]", 1, "[كن/سم2]", 1e-4, "[°C]"},
        UnitSettings{"[قدم]", 3.28084, "[بوصة]", 1 / 2.54, "[كيب]", 0.224809, "[كسي]", 0.145038, "[°F]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ex.example) + " " + c.menu);
        const fs::path& dir = calculated(c.ex.example, c.ex.proda);
        ASSERT_FALSE(dir.empty());
        const std::string file = (dir / c.ex.proda).string();
        std::string u1, u2;
        if (*c.title) {
            u1 = c.title;
            u2 = "No. of pile groups = " + std::to_string(kalfiles::readPiles(file + ".PIL").groups.size());
        } else {
            u1 = "مواقع الجسات";
            u2 = "عدد الجسات = " + std::to_string(kalfiles::readBoringFile(file + ".BAU").Data.Borings.size());
        }
        for (const UnitSettings& units : families) {
            SCOPED_TRACE(units.Unit_Length1Symb);
            unitSettings() = units;
            auto w = window();
            ASSERT_TRUE(w->openProject(file + ".PO1"));
            choices.clear();
            if (*c.title) choices.answer(c.title);
            vorna_test::clickAction(*w, c.menu);
            settle();
            ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
            const auto& page = graphics::page::lastDrawnPage().content;
            EXPECT_EQ(trimmed(page.TitelU1), u1);
            EXPECT_EQ(page.TitelU2, u2);
            EXPECT_TRUE(holdsText(w->view.MetafileHandle, u1));
            EXPECT_TRUE(holdsText(w->view.MetafileHandle, u2));
        }
    }
    unitSettings() = saved;
}

namespace {

// Answers the next save dialog: notes the folder and name it proposes and
// saves under that name.
struct SaveDialogAnswer {
    SaveDialogAnswer() {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible() || d->property("answered").toBool()) return;
            d->setProperty("answered", true);
            ++shown;
            folder = d->directory().absolutePath().toStdString();
            for (QLineEdit* e : d->findChildren<QLineEdit*>())
                if (e->objectName() == "fileNameEdit") name = e->text().toStdString();
            static_cast<QDialog*>(d)->accept();
        });
        timer.start(5);
    }
    QTimer timer;
    int shown = 0;
    std::string folder, name;
};

}  // namespace

// The WMF export of every kind of picture proposes, in the save dialog, the
// project's folder and its name followed by the symbol of the result drawn
// ("As,topx" written "Astopx"); data pictures add nothing, the borings "B".
// Saved under the proposed name, the file is written there.
TEST_F(ResultEntries, TheSaveDialogProposesTheResultSymbolForEveryKind) {
    struct Case {
        const char* key;
        const char* title;   // the choice in the list; empty when none is offered
        const char* suffix;
    };
    struct ExampleCases {
        Example ex;
        std::vector<Case> cases;
    };
    const ExampleCases table[] = {
        {{"raft", "RAFT"},
         {{"mnuDrawGraphic(3)", "عزوم mx", "mx"},
          {"mnuDrawGraphic(2)", "تسليح علوي في الاتجاه-س As,topx", "Astopx"},
          {"mnuDrawGraphic(4)", "ضغوط التلامس q", "q"},
          {"mnuDrawGraphic(5)", "قوى القص Qy", "Qy"},
          {"mnuDrawGraphic(1)", "تسليح سفلي في الاتجاه-ص As,boty", "Asboty"},
          {"mnuDrawGraphic(8)", "", "hm"},
          {"mnuDrawGraphic(7)", "", "w"},
          {"mnuPunchingShear", "إجهاد القص الثاقب", "Qp"},
          {"mnuPunchingShear", "نسبة إجهاد القص الثاقب", "Rpa"},
          {"mnuDrawGraphic(17)", "نظام التحميل", ""},
          {"mnuDrawGraphic(16)", "تخانة البلاطة", ""}}},
        {{"plane_frame", "FRAME"},
         {{"MnuDrawBeam(1)", "عزوم الانحناء-كمرات Mb", "Mb"},
          {"MnuDrawBeam(2)", "القوى العمودية-كمرات N", "N"},
          {"mnuDrawGraphic(9)", "ردود الأفعال Rh", "Rh"},
          {"mnuDrawGraphic(11)", "", "Delta"}}},
        {{"wall_plate", "WALL"}, {{"mnuDrawGraphic(13)", "", "Sigma"}, {"mnuDrawGraphic(3)", "ازاحات رأسية w", "w"}}},
        {{"sprung_raft", "SPRUNG"},
         {{"mnuDrawGraphic(3)", "هبوط s", "s"},
          {"mnuDrawGraphic(19)", "", "B"},
          {"mnuDrawGraphic(17)", "ركائز يايات", ""}}},
    };
    for (const ExampleCases& t : table) {
        SCOPED_TRACE(t.ex.example);
        const fs::path& dir = calculated(t.ex.example, t.ex.proda, t.ex.ext);
        ASSERT_FALSE(dir.empty());
        auto w = window();
        ASSERT_TRUE(w->openProject((dir / (std::string(t.ex.proda) + t.ex.ext)).string()));
        for (const Case& c : t.cases) {
            SCOPED_TRACE(std::string(c.key) + " " + c.title);
            choices.clear();
            if (*c.title) choices.answer(c.title);
            choices.answer(std::vector<std::string>{});
            vorna_test::clickAction(*w, c.key);
            settle();
            ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
            if (*c.title) {
                ASSERT_EQ(w->state.ResultTitle, c.title);
            }
            ASSERT_TRUE(w->itemEnabled("MnuWMFFile"));
            const std::string name = std::string(t.ex.proda) + c.suffix;
            fs::remove(dir / (name + ".WMF"));
            SaveDialogAnswer save;
            vorna_test::clickAction(*w, "MnuWMFFile");
            settle();
            ASSERT_EQ(save.shown, 1) << "the save dialog";
            EXPECT_EQ(fs::weakly_canonical(save.folder), fs::weakly_canonical(dir)) << "the project's folder";
            EXPECT_EQ(save.name, name) << "the proposed name";
            EXPECT_TRUE(fs::exists(dir / (name + ".WMF"))) << "saved under the proposed name";
        }
    }
}

// The principal-moment entry of the Draw menu and its bar button follow the
// method: offered for the slabs of the plate methods, not for a plane frame,
// a wall, a rigid or a flexible slab, even when a moment file lies beside
// them; a plate method without its moment file has it disabled, saying which
// file is missing in its tip.
TEST_F(ResultEntries, ThePrincipalMomentEntryFollowsTheMethod) {
    struct Case {
        Example ex;
        bool enabled;
    };
    const Case cases[] = {{{"raft", "RAFT"}, true},           {{"slab_floor", "FLOOR"}, true},
                          {{"sprung_raft", "SPRUNG"}, true},  {{"slab_system", "SYSTEM", ".PO2"}, true},
                          {{"plane_frame", "FRAME"}, false},  {{"wall_plate", "WALL"}, false},
                          {{"rigid_raft", "RIGID"}, false},   {{"flexible_tank", "TANK"}, false}};
    const std::string key = "mnuDrawGraphic(8)";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ex.example);
        const fs::path& calc = calculated(c.ex.example, c.ex.proda, c.ex.ext);
        ASSERT_FALSE(calc.empty());
        const fs::path dir = freshDir(std::string("entry8_") + c.ex.example);
        fs::copy(calc, dir, fs::copy_options::recursive);
        auto open = [&] {
            auto w = window();
            EXPECT_TRUE(w->openProject((dir / (std::string(c.ex.proda) + c.ex.ext)).string()));
            return w;
        };
        auto check = [&](MDIGraphic& w, bool enabled) {
            EXPECT_EQ(w.itemEnabled(key), enabled) << "the Draw menu's entry";
            KalTBar::cToolbar& bar = *w.bars_->commandBar(1);
            ASSERT_GE(drawBarButton(w, key), 0) << "the Draw bar's button";
            QWidget* button = bar.hWnd()->widgetForAction(w.m_cMenu->entryAction(w.m_cMenu->MenuItemIndex(QString::fromStdString(key))));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->isEnabled(), enabled) << "the Draw bar's button";
        };
        {
            auto w = open();
            check(*w, c.enabled);
            if (c.enabled) {
                choices.clear();
                vorna_test::clickAction(*w, key);
                settle();
                EXPECT_EQ(w->state.GraphicType, 8);
                EXPECT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
            }
        }
        // a moment file of the first slab's size beside each slab of the project
        const graphics::GraphicProject p = *open()->project();
        for (int32_t i = 1; i <= p.list.NProject; ++i) {
            const fs::path ph3 = p.path(i, ".PH3");
            if (c.enabled) {
                ASSERT_TRUE(fs::exists(ph3));
                fs::rename(ph3, ph3.string() + ".kept");
            } else if (!fs::exists(ph3)) {
                writeValues(ph3, std::vector<double>(static_cast<size_t>(p.nets.at(1).NK), 1.0));
                writeValues(p.path(i, ".PH4"), std::vector<double>(static_cast<size_t>(p.nets.at(1).NK), 1.0));
                writeValues(p.path(i, ".PH5"), std::vector<double>(static_cast<size_t>(p.nets.at(1).NK), 0.5));
            }
        }
        auto w = open();
        check(*w, false);
        EXPECT_FALSE(vorna_test::actionOffered(*w, key)) << "a click reaches no command";
        // the entry and its bar button (one action) say why under the pointer
        const QAction* entry = w->m_cMenu->entryAction(w->m_cMenu->MenuItemIndex(QString::fromStdString(key)));
        ASSERT_NE(entry, nullptr);
        const std::string why = entry->toolTip().toStdString();
        EXPECT_FALSE(why.empty()) << "the entry says why";
        if (c.enabled) {
            EXPECT_NE(why.find(".PH3"), std::string::npos) << why;
        }
        EXPECT_EQ(w->ControlInitGraphic, 0) << "nothing drawn";
    }
}
#endif

// The zoom-window entry is checked while its mode is on. Escape, or another
// command (a new graphic, zoom out, the whole page), ends the mode and
// clears the check mark: a rectangle drawn afterwards zooms nothing.
TEST_F(ResultEntries, LeavingTheZoomWindowModeClearsItsCheckMark) {
#ifndef VORNASOLVER
    GTEST_SKIP() << "no solver";
#else
    const fs::path& dir = calculated("raft", "RAFT");
    ASSERT_FALSE(dir.empty());
    auto w = window();
    ASSERT_TRUE(w->openProject((dir / "RAFT.PO1").string()));
    QWidget* area = w->frmGraphiK;
    auto drag = [&] {
        QTest::mousePress(area, Qt::LeftButton, {}, QPoint(area->width() / 4, area->height() / 4));
        QTest::mouseMove(area, QPoint(area->width() / 2, area->height() / 2));
        QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(area->width() / 2, area->height() / 2));
        settle();
    };
    struct Case {
        const char* how;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"Escape in the graphic", [&] { QTest::keyClick(area, Qt::Key_Escape); }},
        {"Escape in the main window", [&] { QTest::keyClick(w.get(), Qt::Key_Escape); }},
        {"a new graphic",
         [&] {
             choices.clear();
             choices.answer("عزوم my");
             vorna_test::clickAction(*w, "mnuDrawGraphic(3)");
         }},
        {"zoom out", [&] { vorna_test::clickAction(*w, "MnuZoomAus"); }},
        {"the whole page", [&] { vorna_test::clickAction(*w, "mnuRedraw"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        choices.clear();
        choices.answer("عزوم mx");
        vorna_test::clickAction(*w, "mnuDrawGraphic(3)");
        settle();
        ASSERT_EQ(w->ControlInitGraphic, 1);
        vorna_test::clickAction(*w, "MnuZoomWindow");
        ASSERT_TRUE(w->itemChecked("MnuZoomWindow")) << "checked while the mode is on";
        c.leave();
        settle();
        EXPECT_FALSE(w->itemChecked("MnuZoomWindow")) << "the check mark stays after the mode ended";
        EXPECT_NE(w->frmGraphiK->Tag, "ZoomWindow") << "the mode goes on";
        const int32_t width = w->view.ViewWidth;
        drag();
        EXPECT_EQ(w->view.ViewWidth, width) << "a rectangle after leaving the mode zoomed";
        EXPECT_FALSE(w->itemChecked("MnuZoomWindow"));
    }
#endif
}

#ifdef VORNASOLVER
namespace {

// The layered raft with soil results on a soil net of two layers, calculated
// by the solver; then the elements between y = 3 m and y = 5 m taken out of
// its net: a slab of two parts with a gap across its whole length, its
// nodes and results kept.
fs::path layeredRaftWithAGap() {
    static fs::path dir;
    if (!dir.empty()) return dir;
    const fs::path d = freshDir("calc_layered_gap");
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / "layered_raft", d);
    kalfiles::MethodHeaderData m = kalfiles::readMethodHeader((d / "LAYERED.PO1").string());
    m.flags[kalfiles::FlagSoilDisplacements] = m.flags[kalfiles::FlagSoilStresses] =
        m.flags[kalfiles::FlagSoilStrains] = 1;
    kalfiles::writeMethodHeader((d / "LAYERED.PO1").string(), m);
    kalfiles::writeSoilNet((d / "LAYERED.DSS").string(), kalfiles::SoilNetData{{1, 2}});
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen VORNA_SETTINGS_DIR='" +
                            (d / "settings").string() + "' '" VORNASOLVER "' --calculate-all '" +
                            (d / "LAYERED.PO1").string() + "' >'" + (d / "run.log").string() + "' 2>&1";
    if (std::system(cmd.c_str()) != 0) return {};
    const std::string pl6 = (d / "LAYERED.PL6").string();
    kalfiles::FeNetData net = kalfiles::readFeNet(pl6);
    std::vector<FElementType> kept;
    for (const FElementType& e : net.elements) {
        const int corners = e.Type == ElementType::QuadrilateralElement ? 4 : 3;
        bool inGap = true;
        for (int k = 1; k <= corners; ++k) {
            const float y = net.nodes[static_cast<size_t>(e.Node[k] - 1)].Y;
            if (y < 3 - 1e-4f || y > 5 + 1e-4f) inGap = false;
        }
        if (!inGap) kept.push_back(e);
    }
    if (kept.size() == net.elements.size()) return {};
    net.elements = kept;
    kalfiles::writeFeNet(pl6, net);
    dir = d;
    return dir;
}

}  // namespace

// A vertical soil plane inside the slab's bounds that meets no element of
// the slab (it runs along the gap between the slab's two parts) is refused
// with an Arabic message that says why and names the net file; the picture
// shown before stays.
TEST_F(ResultEntries, AVerticalPlaneThroughAGapOfTheSlabIsRefused) {
    const fs::path dir = layeredRaftWithAGap();
    ASSERT_FALSE(dir.empty());
    auto w = window();
    ASSERT_TRUE(w->openProject((dir / "LAYERED.PO1").string()));
    const graphics::SlabNet& net = w->project()->nets.at(1);
    for (const float at : {4.0f, 3.75f}) {
        SCOPED_TRACE(at);
        ASSERT_GT(at, net.Ymin);
        ASSERT_LT(at, net.Ymax);
        // a plane through one part of the slab is drawn first
        choices.clear();
        chooseXzPlane(choices, 1.5f);
        vorna_test::clickAction(*w, "mnuDrawGraphic(12)");
        settle();
        ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
        const gdi::HMETAFILE shown = w->view.MetafileHandle;
        const float keptY = w->state.PlaneY;
        const size_t before = ui.messages().size();
        choices.clear();
        chooseXzPlane(choices, at);
        vorna_test::clickAction(*w, "mnuDrawGraphic(12)");
        settle();
        std::string said = w->statusText().toStdString();
        for (size_t i = before; i < ui.messages().size(); ++i) said += "\n" + ui.messages()[i].text;
        ASSERT_GT(ui.messages().size(), before) << "refused without a word: " << said;
        EXPECT_EQ(ui.messages().size(), before + 1) << said;
        const std::string& text = ui.messages().back().text;
        EXPECT_NE(text.find("لا يقطع أي عنصر من عناصر البلاطة"), std::string::npos) << text;
        EXPECT_NE(text.find("فتحة"), std::string::npos) << "says why: " << text;
        EXPECT_NE(text.find("LAYERED.PL6"), std::string::npos) << text;
        EXPECT_EQ(text.find("أقصى قيمة"), std::string::npos) << text;
        EXPECT_EQ(w->view.MetafileHandle, shown) << "the picture shown before stays";
        EXPECT_EQ(w->ControlInitGraphic, 1);
        EXPECT_EQ(w->state.PlaneY, keptY) << "the plane of the picture shown";
    }
}
#endif
