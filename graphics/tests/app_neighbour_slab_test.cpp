// A raft drawn with its neighbouring foundation (".PP1"), started as main
// starts it: the neighbour is drawn as its outline at its place; the method,
// the result list, the extremes and the dimensions stay the raft's; the raft
// opens without the neighbour's files, saying which is missing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "contour/gui/contour_dialogs.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/method_files.h"
#include "files/codecs/slab_properties_file.h"
#include "graphics/core/choice_lists.h"
#include "graphics/core/graphic_availability.h"
#include "graphics/gui/mdi_graphic.h"
#include "graphics/page/core/page_layout.h"
#include "graphics/page/core/page_settings.h"
#include "graphics/tests/choice_driver.h"
#include "graphics/tests/graphic_program_app.h"
#include "graphics/tests/graphic_window.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/core/interaction.h"
#include "platform/core/text_file.h"
#include "testing/action_click.h"
#include "testing/print_replace.h"

using namespace gtest_support;
using graphics::MDIGraphic;

namespace {

#ifdef VORNASOLVER
const fs::path& calculatedRaft() {
    static const fs::path d = calculatedExample("raft", "RAFT");
    return d;
}

// The calculated raft RAFT with the neighbour NEXT (a copy of the raft's net
// and slab data, 20 m to the east, never calculated) named in its ".PP1".
// withNeighbourFiles false: NEXT is named but none of its files is there.
fs::path raftWithNeighbour(const std::string& name, bool withNeighbourFiles) {
    const fs::path dir = freshDir(name);
    for (const auto& f : fs::directory_iterator(calculatedRaft()))
        if (f.is_regular_file()) fs::copy_file(f.path(), dir / f.path().filename());
    kalfiles::MethodHeaderData h = kalfiles::readMethodHeader((dir / "RAFT.PO1").string());
    h.flags[kalfiles::FlagExternalSlabs] = 1;
    kalfiles::writeMethodHeader((dir / "RAFT.PO1").string(), h);
    {
        std::ofstream f(dir / "RAFT.PP1", std::ios::binary);
        f << "1\r\nNEXT\r\n";
    }
    // the settlement the neighbour causes, as the solver leaves it (one value per node, metres)
    const size_t nk = kalfiles::readFeNet((dir / "RAFT.PL6").string()).nodes.size();
    writeValues(dir / "RAFT.PP3", std::vector<double>(nk, 0.002));
    if (withNeighbourFiles) {
        kalfiles::MethodHeaderData n;
        n.MethodNo = 4;  // no design, no neighbours of its own
        kalfiles::writeMethodHeader((dir / "NEXT.PO1").string(), n);
        fs::copy_file(dir / "RAFT.PL6", dir / "NEXT.PL6");
        const int32_t ne = static_cast<int32_t>(kalfiles::readFeNet((dir / "RAFT.PL6").string()).elements.size());
        kalfiles::SlabPropertiesData p = kalfiles::readSlabProperties((dir / "RAFT.P21").string(), ne);
        p.Xo = 20;
        kalfiles::writeSlabProperties((dir / "NEXT.P21").string(), p);
    }
    return dir;
}

std::vector<float> nodeValues(const fs::path& file) {
    std::vector<float> v;
    plat::TextFileReader in(file.string());
    while (!in.eof()) v.push_back(in.inputSingle());
    return v;
}

class NeighbourSlab : public ::testing::Test {
protected:
    QApplication& qapp = graphicProgramApp();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    ChoiceDriver choices;

    std::unique_ptr<MDIGraphic> window() {
        auto w = shownGraphicWindow();
        graphics::page::plotParameters().DrawExtFoundation = true;
        return w;
    }
};
#endif

}  // namespace

#ifdef VORNASOLVER
// The project keeps the raft's method: the neighbour is the second project,
// marked as a neighbour; the result list offers the raft's design results and
// the settlement Se the neighbour causes.
TEST_F(NeighbourSlab, TheResultListIsTheRafts) {
    ASSERT_FALSE(calculatedRaft().empty());
    const fs::path dir = raftWithNeighbour("neighbour_list", true);
    auto w = window();
    ASSERT_TRUE(w->openProject((dir / "RAFT.PO1").string()));
    const graphics::GraphicProject& p = *w->project();
    ASSERT_EQ(p.list.NProject, 2);
    EXPECT_FALSE(p.list.IsolatedSlab);
    EXPECT_FALSE(p.list.isNeighbour(1));
    EXPECT_TRUE(p.list.isNeighbour(2));
    EXPECT_EQ(p.method.FlagExternalSlabs, 1) << "the raft's header, not the neighbour's";
    ASSERT_TRUE(p.method.AnyConcreteDesign) << "the raft example is designed";
    const graphics::ChoiceList c = graphics::availableChoices(p, 3, 1);
    for (const std::string& t : graphics::reinforcementTitles())
        EXPECT_NE(std::find(c.OptText.begin(), c.OptText.end(), t), c.OptText.end()) << t;
    EXPECT_NE(std::find(c.OptText.begin(), c.OptText.end(), "هبوط نتيجةأساسات مجاورة Se"), c.OptText.end());
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
}

// The contour levels of the contact pressure start at the raft's smallest
// pressure (no neighbour's 0); the neighbour's outline lies on the page east
// of the raft.
TEST_F(NeighbourSlab, TheContourRangeIsTheRafts) {
    ASSERT_FALSE(calculatedRaft().empty());
    const fs::path dir = raftWithNeighbour("neighbour_contour", true);
    const std::vector<float> q = nodeValues(dir / "RAFT.PH2");
    ASSERT_FALSE(q.empty());
    const float qmin = *std::min_element(q.begin(), q.end());
    ASSERT_GT(qmin, 0.f) << "the raft presses everywhere";
    auto w = window();
    ASSERT_TRUE(w->openProject((dir / "RAFT.PO1").string()));
    std::string shownMin, minLine;
    choices.onDialog("frmContour", [&](QDialog& d) {
        auto* f = dynamic_cast<frmContour*>(&d);
        ASSERT_NE(f, nullptr);
        shownMin = f->TxtCmin->text().toStdString();
        minLine = f->lblResultTitelNode2->text().toStdString() + " " + f->lblResultTitel2->text().toStdString();
        f->CmdOK->click();
    });
    choices.clear();
    choices.answer("ضغوط التلامس q");
    w->ShowGraphicKind(2);
    settle();
    ASSERT_EQ(w->state.GraphicType, 2);
    ASSERT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
    ASSERT_FALSE(shownMin.empty()) << "the level dialog was shown";
    // the smallest value as the dialog writes it, and the lowest level at or below it
    char raftMin[32];
    std::snprintf(raftMin, sizeof raftMin, "= \u2066%.1f ", qmin);
    EXPECT_NE(minLine.find(raftMin), std::string::npos) << "not the neighbour's 0: " << minLine;
    const double cmin = std::stod(shownMin);
    EXPECT_GT(cmin, 0.5 * qmin) << shownMin;
    EXPECT_LT(cmin, 1.5 * qmin) << shownMin;
    // the page holds both slabs: the raft 12 m wide from 0, the neighbour from 20 m
    EXPECT_GE(w->view.PageXmax, 20.f + 11.f) << "the neighbour's outline is measured";
}

// The raft with a neighbour prints its reinforcement: the drawing is offered,
// drawn and printed to a PDF through the print command.
TEST_F(NeighbourSlab, TheReinforcementIsDrawnAndPrinted) {
    ASSERT_FALSE(calculatedRaft().empty());
    const fs::path dir = raftWithNeighbour("neighbour_print", true);
    auto w = window();
    ASSERT_TRUE(w->openProject((dir / "RAFT.PO1").string()));
    const std::string title = graphics::reinforcementTitles()[2];
    choices.clear();
    choices.answer(title);
    w->ShowGraphicKind(3);
    settle();
    ASSERT_EQ(w->state.ResultTitle, title) << w->statusText().toStdString();
    ASSERT_EQ(w->ControlInitGraphic, 1);
    const fs::path pdf = dir / "reinforcement.pdf";
    choices.onDialog("", [&](QDialog& d) {
        if (auto* file = d.findChild<QLineEdit*>("filename")) file->setText(QString::fromStdString(pdf.string()));
        d.accept();
    });
    vorna_test::clickAction(*w, "mnuPrintGraphic");
    settle();
    ASSERT_TRUE(fs::exists(pdf)) << w->statusText().toStdString();
    const std::string text = vorna_test::printedText(pdf);
    EXPECT_NE(text.find("As,botx"), std::string::npos) << text;
}

// Without the neighbour's files the raft opens alone, and one message names
// the neighbour and its missing net.
TEST_F(NeighbourSlab, TheRaftOpensWithoutTheNeighboursFiles) {
    ASSERT_FALSE(calculatedRaft().empty());
    const fs::path dir = raftWithNeighbour("neighbour_missing", false);
    auto w = window();
    ASSERT_TRUE(w->openProject((dir / "RAFT.PO1").string()));
    const graphics::GraphicProject& p = *w->project();
    EXPECT_EQ(p.list.NProject, 1);
    EXPECT_TRUE(p.nets.at(1).NetLoaded);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(ui.messages()[0].text.find("NEXT"), std::string::npos) << ui.messages()[0].text;
    EXPECT_NE(ui.messages()[0].text.find("NEXT.PL6"), std::string::npos) << ui.messages()[0].text;
    choices.clear();
    choices.answer("ضغوط التلامس q");
    w->ShowGraphicKind(3);
    settle();
    EXPECT_EQ(w->ControlInitGraphic, 1) << w->statusText().toStdString();
    // a damaged net of the neighbour is left out the same way
    {
        std::ofstream f(dir / "NEXT.PL6", std::ios::binary);
        f << "not a net\r\n";
    }
    const size_t before = ui.messages().size();
    ASSERT_TRUE(w->openProject((dir / "RAFT.PO1").string()));
    EXPECT_EQ(w->project()->list.NProject, 1);
    ASSERT_EQ(ui.messages().size(), before + 1);
    EXPECT_NE(ui.messages().back().text.find("NEXT.PL6"), std::string::npos) << ui.messages().back().text;
}
#endif
