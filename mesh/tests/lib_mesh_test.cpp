// The library's classes on caller arrays: generation and every net operation
// through the wait window, cancels at each stage, failures, the error
// handler's messages, the arc routines.
#include <cmath>
#include <cstring>

#include "analysis/services/vorna_class.h"
#include "mesh/lib/cls_arc_lib.h"
#include "mesh/lib/clsmeshgeneration.h"
#include "mesh/tests/mesh_test_support.h"
#include "platform/core/interaction.h"

namespace {

using meshtest::Net;

// The tests run the mesh library on a bundle of caller arrays and check the returned flag, the
// arrays, the messages and the wait window. Counts go with arrays whose entry 0 is unused, so
// items run from 1 to the count. Generation and the net operations return true when the caller's
// net was kept because of an error or refusal, and false when they hand back a net, even one cut
// short by a cancel. Settings and exit state live in objects shared between calls, so the fixture
// sets them before each test and tests that change them midway put them back.
struct CallerData {
    int32_t NBorderPoint = 0;
    std::vector<ArcDataType> BorderSegment;
    int32_t Nk = 0;
    std::vector<float> XGriD, YGriD;
    int32_t NE = 0;
    std::vector<FElementType> FElement;
    int32_t NxElement = 0;
    std::vector<float> XElement;
    int32_t NyElement = 0;
    std::vector<float> YElement;
    int32_t NE_Opening = 0;
    // The count of opening i belongs to OpeningSegment[i]; entry 0 of both is only a filler that
    // keeps the numbering from 1.
    std::vector<int32_t> OpeningNBorderPoint{0};
    std::vector<std::vector<ArcDataType>> OpeningSegment{std::vector<ArcDataType>(1)};
    int32_t NLineBoundary = 0;
    std::vector<SinglePoint> lineBoundary1{SinglePoint{}}, lineBoundary2{SinglePoint{}};
    int32_t NPointBoundary = 0;
    std::vector<SinglePoint> PointBoundary{SinglePoint{}};

    // Passes the bundle's own arrays, so a successful call replaces the net in place. Lengths are
    // given in metres with factor 1.
    bool generate(Clsmeshgeneration& g) {
        return g.FENetGeneration(NBorderPoint, BorderSegment, Nk, XGriD, YGriD, NE, FElement, NxElement, XElement,
                                 NyElement, YElement, NE_Opening, OpeningNBorderPoint, OpeningSegment, NLineBoundary,
                                 lineBoundary1, lineBoundary2, NPointBoundary, PointBoundary, "[m]", 1.0, "0.00");
    }
    Net net() const { return Net{Nk, XGriD, YGriD, NE, FElement}; }
};

// Compares exactly, without tolerance, since it must tell an untouched net from a regenerated one.
// Only the net is compared; the border, openings and boundary lines are not.
bool sameNet(const CallerData& a, const CallerData& b) {
    if (a.Nk != b.Nk || a.NE != b.NE || a.XGriD != b.XGriD || a.YGriD != b.YGriD) return false;
    // Equal sizes are required first, because the loop indexes both arrays with the same i.
    if (a.FElement.size() != b.FElement.size()) return false;
    // The byte comparison covers the whole element, so a change in the side marks counts as well
    // as a change in the nodes.
    for (size_t i = 0; i < a.FElement.size(); ++i)
        if (std::memcmp(&a.FElement[i], &b.FElement[i], sizeof(FElementType)) != 0) return false;
    return true;
}

// The common input: a slab with one opening, one inner line and one inner point, so that
// generation has each kind of constraint to respect.
CallerData slabWithOpening() {
    CallerData d;
    d.BorderSegment = meshtest::rectangle(0, 0, 10, 8);
    d.NBorderPoint = 4;
    d.NE_Opening = 1;
    d.OpeningNBorderPoint = {0, 4};
    // Opening 1 has four segments in entries 1 to 4; the five blank segments before it fill the
    // unused entry 0.
    d.OpeningSegment = {std::vector<ArcDataType>(5), meshtest::rectangle(3, 3, 5, 5)};
    d.NLineBoundary = 1;
    // The arrays already hold their unused entry 0, so push_back puts the first line and the first
    // point at index 1.
    d.lineBoundary1.push_back({6, 1});
    d.lineBoundary2.push_back({9, 6});
    d.NPointBoundary = 1;
    d.PointBoundary.push_back({1.5f, 6.5f});
    // an old net the generation replaces
    d.Nk = 3, d.XGriD = {0, 0, 1, 0}, d.YGriD = {0, 0, 0, 1}, d.NE = 1, d.FElement.resize(2);
    d.FElement[1].Node[1] = 1, d.FElement[1].Node[2] = 2, d.FElement[1].Node[3] = 3;
    return d;
}

class MeshLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        ui_ = std::make_unique<plat::ScriptedInteraction>();
        scope_ = std::make_unique<plat::ScopedInteraction>(*ui_);
        g_.MeshGenerationType(MeshGenerationTypes::Delaunay);
        g_.MinAngle(25);
        g_.CircumRadius(1.0f);
        g_.MinCircumRadius(0.05f);
        vmesh::MeshWork().SmoothMeshFlag = false;
        vmesh::MeshWork().BoundaryFrontPointFlag = false;
        // The exit state is static and a finished run leaves it at EndSolving, so each test starts
        // from a known state.
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
    }
    void TearDown() override {
        // The scope refers to the scripted interaction and is released first, while that object
        // still exists.
        scope_.reset();
        Clsmeshgeneration::GenerationSettingsDialog = nullptr;
    }
    // Supplies a finished net for tests of later operations. It uses the settings in force at the
    // call, so flags must be set before it.
    CallerData generated() {
        CallerData d = slabWithOpening();
        EXPECT_FALSE(d.generate(g_));
        return d;
    }
    std::unique_ptr<plat::ScriptedInteraction> ui_;
    std::unique_ptr<plat::ScopedInteraction> scope_;
    Clsmeshgeneration g_;
};

TEST_F(MeshLibrary, GenerationFillsTheCallerArrays) {
    // The second pass adds smoothing and boundary directing to the generation, and the same
    // guarantees must hold with and without them.
    for (bool smooth : {false, true}) {
        vmesh::MeshWork().SmoothMeshFlag = smooth;
        vmesh::MeshWork().BoundaryFrontPointFlag = smooth;
        CallerData d = generated();
        EXPECT_GT(d.NE, 50);
        // The arrays are cut to the count plus the unused entry 0, with no spare room left over.
        EXPECT_EQ(d.XGriD.size(), static_cast<size_t>(d.Nk) + 1);
        EXPECT_EQ(d.FElement.size(), static_cast<size_t>(d.NE) + 1);
        EXPECT_EQ(meshtest::conformityFaults(d.net()), "");
        EXPECT_TRUE(ui_->messages().empty());
        EXPECT_EQ(VORNAClass::Exitcontrol.state(), SolvingState::EndSolving);
        EXPECT_FALSE(ui_->waitOpen());
        // the work net is released after the copy-out
        EXPECT_EQ(vmesh::MeshWork().Nk, 0);
    }
}

// Every operation runs under the common wait window: its own title, and
// "من فضلك انتظر!" under each message line.
TEST_F(MeshLibrary, OperationsShowTheWaitWindowWithTitleAndPleaseWait) {
    // The operation cases work on this one net in turn, each starting from the result of the one
    // before. Only the generation case has its own data.
    CallerData d = generated();
    struct Case {
        const char* title;
        std::function<bool()> run;
    };
    const float x = 7.3f, y = 2.9f;
    const Case cases[] = {
        {"توليد لشبكة العناصر المحددة", [&] { CallerData n = slabWithOpening(); return n.generate(g_); }},
        {"تنعيم الشبكة", [&] { return g_.Smoother(d.Nk, d.XGriD, d.YGriD, d.NE, d.FElement); }},
        {"توجيه العناصر الحدية", [&] { return g_.BoundaryFrontPoint(d.Nk, d.XGriD, d.YGriD, d.NE, d.FElement); }},
        {"إضافة عقدة إلى الشبكة", [&] { return g_.InsertNodeWithElement(x, y, d.Nk, d.XGriD, d.YGriD, d.NE, d.FElement); }},
        {"تدقيق الشبكة",
         [&] { return g_.RefineMesh(6, 1, 9, 4, d.Nk, d.XGriD, d.YGriD, d.NE, d.FElement, "[m]", 1.0, "0.00"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The order matters: the old scope must end before its interaction is replaced, and the
        // new scope needs the new one. A fresh interaction makes the first title the one of this
        // case.
        scope_.reset();
        ui_ = std::make_unique<plat::ScriptedInteraction>();
        scope_ = std::make_unique<plat::ScopedInteraction>(*ui_);
        EXPECT_FALSE(c.run());
        ASSERT_FALSE(ui_->waitTitles().empty());
        EXPECT_EQ(ui_->waitTitles().front(), c.title);
        ASSERT_FALSE(ui_->statusLog().empty());
        for (const std::string& t : ui_->statusLog())
            EXPECT_NE(t.find("من فضلك انتظر!"), std::string::npos) << t;
        EXPECT_GT(ui_->statusLog().size(), 1u) << "a message line under the title";
        EXPECT_FALSE(ui_->waitOpen());
    }
}

// Runs `op` with a cancel after 0, 1, 2, 4, ... polls until it completes;
// every cancelled run must leave the caller's data as they were.
template <typename Op>
void cancelAtEachStage(plat::ScriptedInteraction& ui, const CallerData& start, Op op, const char* name) {
    // The uncancelled result serves as the yardstick for the runs below. This works only if the
    // operation gives the same net each time from the same start.
    CallerData full = start;
    ASSERT_FALSE(op(full)) << name;
    int cancelled = 0;
    // The poll counts run 0, 1, 2, 4, 8 and so on, which reaches early and late stages alike in
    // few runs, however long the operation is.
    for (int polls = 0;; polls = polls ? polls * 2 : 1) {
        CallerData d = start;
        ui.cancelWaitAfter(polls);
        const bool failed = op(d);
        // The cancel is switched off again before anything else runs, so it can't reach into the
        // next operation.
        ui.cancelWaitAfter(-1);
        // a cancel is not a failure: what the operation made comes back as a valid net
        EXPECT_FALSE(failed) << name << " cancelled after " << polls << " polls";
        // A result equal to the full one means that the cancel came too late to change anything,
        // and no larger count needs trying.
        if (sameNet(d, full)) break;
        ++cancelled;
        EXPECT_EQ(meshtest::conformityFaults(d.net()), "") << name << " cancelled after " << polls << " polls";
        // Ends the loop with a failure if the result never becomes the full one.
        ASSERT_LT(polls, 1 << 24) << name;
    }
    // At least three runs must have been cut short, or the stages would hardly have been tested.
    EXPECT_GT(cancelled, 2) << name;
    EXPECT_TRUE(ui.messages().empty()) << name;
}

TEST_F(MeshLibrary, CancelAtEachStageHandsBackAValidNet) {
    cancelAtEachStage(*ui_, slabWithOpening(), [&](CallerData& d) { return d.generate(g_); }, "generation");
    vmesh::MeshWork().SmoothMeshFlag = true;
    vmesh::MeshWork().BoundaryFrontPointFlag = true;
    cancelAtEachStage(*ui_, slabWithOpening(), [&](CallerData& d) { return d.generate(g_); }, "generation, smoothing, directing");
    // Switched off before the common net is made, so that the smoothing and directing cases below
    // start from a net without either.
    vmesh::MeshWork().SmoothMeshFlag = false;
    vmesh::MeshWork().BoundaryFrontPointFlag = false;
    const CallerData net = generated();
    cancelAtEachStage(*ui_, net, [&](CallerData& d) { return g_.Smoother(d.Nk, d.XGriD, d.YGriD, d.NE, d.FElement); }, "smoothing");
    cancelAtEachStage(*ui_, net, [&](CallerData& d) { return g_.BoundaryFrontPoint(d.Nk, d.XGriD, d.YGriD, d.NE, d.FElement); },
                      "directing");
    cancelAtEachStage(*ui_, net, [&](CallerData& d) {
        // The list is built anew in each run because the removal empties it down to its unused
        // entry 0.
        std::vector<int32_t> list{0, 12, 30};
        return g_.RemoveChoosenNode(d.Nk, d.XGriD, d.YGriD, list, d.NE, d.FElement);
    }, "node removal");
    cancelAtEachStage(*ui_, net, [&](CallerData& d) {
        const float x = 7.3f, y = 2.9f;
        return g_.InsertNodeWithElement(x, y, d.Nk, d.XGriD, d.YGriD, d.NE, d.FElement);
    }, "node insertion");
    cancelAtEachStage(*ui_, net, [&](CallerData& d) {
        // A size goal below the 1.0 of the net gives the refinement work to do. It is restored
        // before returning so that the next run starts with the same settings.
        g_.CircumRadius(0.5f);
        const bool r = g_.RefineMesh(6, 1, 9, 4, d.Nk, d.XGriD, d.YGriD, d.NE, d.FElement, "[m]", 1.0, "0.00");
        g_.CircumRadius(1.0f);
        return r;
    }, "window refinement");
}

TEST_F(MeshLibrary, OperationsKeepTheNetConforming) {
    CallerData d = generated();
    const int32_t nk = d.Nk;
    const float x = 7.3f, y = 2.9f;
    EXPECT_FALSE(g_.InsertNodeWithElement(x, y, d.Nk, d.XGriD, d.YGriD, d.NE, d.FElement));
    // The point lies inside the slab, and the insertion adds exactly one node.
    EXPECT_EQ(d.Nk, nk + 1);
    EXPECT_EQ(meshtest::conformityFaults(d.net()), "");
    // Entry 0 is not a node number; the nodes to remove are 12 and 30. Afterwards only that entry
    // is left.
    std::vector<int32_t> list{-1, 12, 30};
    EXPECT_FALSE(g_.RemoveChoosenNode(d.Nk, d.XGriD, d.YGriD, list, d.NE, d.FElement));
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(meshtest::conformityFaults(d.net()), "");
    g_.CircumRadius(0.5f);
    // The window corners are given in falling order, 9 to 6 and 4 to 1. The library sorts them, so
    // the minimum x is 6 and the maximum y is 4.
    EXPECT_FALSE(g_.RefineMesh(9, 4, 6, 1, d.Nk, d.XGriD, d.YGriD, d.NE, d.FElement, "[m]", 1.0, "0.00"));
    EXPECT_EQ(vmesh::MeshWork().XRefineMin, 6);
    EXPECT_EQ(vmesh::MeshWork().YRefineMax, 4);
    EXPECT_EQ(meshtest::conformityFaults(d.net()), "");
    EXPECT_FALSE(g_.Smoother(d.Nk, d.XGriD, d.YGriD, d.NE, d.FElement));
    EXPECT_FALSE(g_.BoundaryFrontPoint(d.Nk, d.XGriD, d.YGriD, d.NE, d.FElement));
    EXPECT_EQ(meshtest::conformityFaults(d.net()), "");
    EXPECT_TRUE(ui_->messages().empty());
    // the insertion core raised the lower limits
    g_.MinAngle(2);
    g_.MinCircumRadius(0);
    EXPECT_FALSE(g_.InsertNodeWithElement(1.2f, 1.3f, d.Nk, d.XGriD, d.YGriD, d.NE, d.FElement));
    // The settings themselves are changed: the angle 2 comes back as 5 and the radius 0 as 0.0001.
    EXPECT_EQ(g_.MinAngle(), 5.0f);
    EXPECT_EQ(g_.MinCircumRadius(), 0.0001f);
}

// Errors inside the generation (open, bow-tied, collinear or NaN border, bad
// settings) are reported once and end it with True, the caller's arrays as
// they were; so are bad arguments refused before it runs. Fewer than three
// border segments give an empty net without message.
TEST_F(MeshLibrary, FailedGenerationReportsAndKeepsTheCallerNet) {
    struct Case {
        const char* name;
        CallerData data;
        const char* message;
        // Doubles as the case's setting: zero or more is the circumradius, and a negative value is
        // a minimum angle with its sign turned. So -40 means an angle of 40 with a circumradius of
        // 1.
        float h = 1.0f;
        bool refusedBeforeTheRun = false;
    };
    std::vector<Case> cases;
    CallerData open = slabWithOpening();
    // The last side should return to (0, 0) and stops at (0, 1), which leaves a gap of 1.
    open.BorderSegment[4].Pt2 = {0, 1};
    cases.push_back({"open border", open, "غير مغلقة"});
    CallerData bowTie = slabWithOpening();  // (0,0) (10,0) (0,8) (10,8): two sides cross
    bowTie.NE_Opening = 0, bowTie.OpeningNBorderPoint = {0};
    // The last two corners change places while the border stays closed. Side 2 from (10,0) to
    // (0,8) and side 4 from (10,8) to (0,0) then cross at (5, 4).
    bowTie.BorderSegment[2].Pt2 = {0, 8}, bowTie.BorderSegment[3].Pt1 = {0, 8};
    bowTie.BorderSegment[3].Pt2 = {10, 8}, bowTie.BorderSegment[4].Pt1 = {10, 8};
    cases.push_back({"bow-tied border", bowTie, "متقاطعة"});
    CallerData collinear = slabWithOpening();  // every corner on the line y = 0
    collinear.NE_Opening = 0, collinear.OpeningNBorderPoint = {0};
    collinear.NLineBoundary = 0, collinear.lineBoundary1.resize(1), collinear.lineBoundary2.resize(1);
    collinear.NPointBoundary = 0, collinear.PointBoundary.resize(1);
    for (ArcDataType& s : collinear.BorderSegment) s.Pt1.Y = 0, s.Pt2.Y = 0;
    cases.push_back({"collinear border", collinear, "لا تحيط بمساحة"});
    CallerData nan = slabWithOpening();
    // Sides 2 and 3 meet at this corner, so both get the bad coordinate.
    nan.BorderSegment[2].Pt2.X = std::nanf(""), nan.BorderSegment[3].Pt1.X = std::nanf("");
    cases.push_back({"NaN corner", nan, ""});
    cases.push_back({"CircumRadius 0", slabWithOpening(), "", 0.0f});
    cases.push_back({"minimum angle out of reach", slabWithOpening(), "34", -40.0f});
    cases.push_back({"size far below the slab", slabWithOpening(), "صغير جداً", 0.001f});
    CallerData badOpening = slabWithOpening();
    // The opening's array ends at index 4, so a count of 9 would lead a reader past its end.
    badOpening.OpeningNBorderPoint = {0, 9};  // more segments than the opening holds
    cases.push_back({"opening count", badOpening, "الفتحات", 1.0f, true});
    for (Case& c : cases) {
        ui_->clear();
        g_.CircumRadius(c.h < 0 ? 1.0f : c.h);
        g_.MinAngle(c.h < 0 ? -c.h : 25.0f);
        // Copied before the call, as the call receives the arrays themselves. A NaN in the border
        // doesn't upset the later comparison, which looks at the net only.
        const CallerData before = c.data;
        // The call goes through MeshNetCall, whose result names the outcome as NetKept instead of
        // a bare true.
        EXPECT_TRUE(MeshNetCall{g_}.Generate(c.data.NBorderPoint, c.data.BorderSegment, c.data.Nk, c.data.XGriD,
                                             c.data.YGriD, c.data.NE, c.data.FElement, c.data.NxElement,
                                             c.data.XElement, c.data.NyElement, c.data.YElement, c.data.NE_Opening,
                                             c.data.OpeningNBorderPoint, c.data.OpeningSegment,
                                             c.data.NLineBoundary, c.data.lineBoundary1, c.data.lineBoundary2,
                                             c.data.NPointBoundary, c.data.PointBoundary, "[m]", 1.0,
                                             "0.00") == MeshNetResult::NetKept)
            << c.name;
        EXPECT_TRUE(sameNet(c.data, before)) << c.name;
        (void)c.refusedBeforeTheRun;
        ASSERT_EQ(ui_->messages().size(), 1u) << c.name;
        EXPECT_NE(ui_->messages()[0].text.find(c.message), std::string::npos) << c.name << ": " << ui_->messages()[0].text;
        EXPECT_FALSE(ui_->waitOpen());
        // The usual settings are put back so that the checks after the loop don't inherit those of
        // the last case.
        g_.CircumRadius(1.0f);
        g_.MinAngle(25.0f);
    }
    ui_->clear();
    CallerData two = slabWithOpening();
    // Three entries are the unused one and two sides, too few to enclose an area. This is no
    // error: the old net is replaced by an empty one whose arrays keep only entry 0.
    two.BorderSegment.resize(3);
    EXPECT_FALSE(two.generate(g_));
    EXPECT_EQ(two.Nk, 0);
    EXPECT_EQ(two.NE, 0);
    EXPECT_EQ(two.XGriD.size(), 1u);
    EXPECT_EQ(two.FElement.size(), 1u);
    EXPECT_TRUE(ui_->messages().empty());
    // a settings dialog closed with Cancel generates nothing
    Clsmeshgeneration::GenerationSettingsDialog = [] { return false; };
    CallerData d = slabWithOpening();
    const CallerData before = d;
    // Cancel in the settings dialog returns true with the old net kept, unlike a cancel in the
    // wait window, which returns false.
    EXPECT_TRUE(d.generate(g_));
    EXPECT_TRUE(sameNet(d, before));
}

// A border's closure is judged against its own size: closed squares of every
// size from 0.1 mm to 1 km generate, an open one of the same size does not.
TEST_F(MeshLibrary, ClosureToleranceFollowsTheBorderSize) {
    for (float side : {0.0001f, 0.001f, 0.01f, 1.0f, 1000.0f}) {
        ui_->clear();
        g_.CircumRadius(side <= 1 ? 1.0f : side / 4);  // the default size goal on the small ones
        // The lower size limit shrinks with the square, from 25 m at a side of 1000 m to 0.0000025
        // m at 0.0001 m. A fixed limit would not suit both ends of the range.
        g_.MinCircumRadius(side / 40);
        CallerData closed = slabWithOpening();
        closed.BorderSegment = meshtest::rectangle(0, 0, side, side);
        closed.NE_Opening = 0, closed.OpeningNBorderPoint = {0};
        closed.NLineBoundary = 0, closed.lineBoundary1.resize(1), closed.lineBoundary2.resize(1);
        closed.NPointBoundary = 0, closed.PointBoundary.resize(1);
        // The copy is taken before the generation, which changes the arrays of the closed square.
        CallerData open = closed;
        EXPECT_FALSE(closed.generate(g_)) << side;
        EXPECT_TRUE(ui_->messages().empty()) << side << ": " << (ui_->messages().empty() ? "" : ui_->messages()[0].text);
        // A square can't be covered by fewer than two triangles, and on the smallest ones the size
        // goal asks for no more.
        EXPECT_GE(closed.NE, 2) << side;
        EXPECT_EQ(meshtest::conformityFaults(closed.net()), "") << side;
        // The gap is 100 m on the largest square and 0.00001 m on the smallest. A fixed tolerance
        // that bridged rounding on the large one could swallow the gap of the small one.
        open.BorderSegment[4].Pt2 = {0, side / 10};  // a tenth of the side short of the start
        EXPECT_TRUE(open.generate(g_)) << side;
        ASSERT_EQ(ui_->messages().size(), 1u) << side;
        EXPECT_NE(ui_->messages()[0].text.find("غير مغلقة"), std::string::npos) << side;
    }
}

// RefineMesh over the whole slab of a coarse net, through the library as the
// net editor calls it: about the nodes and the angles of a net generated at
// the refinement's size (the size goal asks for an equilateral triangle of
// circumradius R on 1.3 R^2; a quality net at 30 degrees stays near it).
TEST_F(MeshLibrary, RefinedWindowIsLikeAFreshNetOfTheSameSize) {
    g_.MinAngle(30);
    g_.CircumRadius(0.3f);
    CallerData fresh = slabWithOpening();
    ASSERT_FALSE(fresh.generate(g_));
    // Five times the radius means about 25 times the area per triangle: 1.3 x 1.5^2 = 2.9 against
    // 1.3 x 0.3^2 = 0.12. The refinement therefore has to make nearly all the nodes itself.
    g_.CircumRadius(1.5f);
    CallerData d = slabWithOpening();
    ASSERT_FALSE(d.generate(g_));
    const int32_t coarse = d.Nk;
    g_.CircumRadius(0.3f);
    MeshNetCall call{g_};
    // The window reaches one metre past the 10 x 8 slab on each side, so no element is left
    // outside it.
    ASSERT_EQ(call.Refine(-1.0f, -1.0f, 11.0f, 9.0f, d.Nk, d.XGriD, d.YGriD, d.NE, d.FElement, "[m]", 1.0, "0.00"),
              MeshNetResult::NewNet);
    EXPECT_EQ(meshtest::conformityFaults(d.net()), "");
    // The node counts can't match exactly, as the refined net grows from existing nodes. The band
    // of 0.7 to 1.4 still rules out a net left coarse or refined far too much.
    EXPECT_GT(d.Nk, 0.7 * fresh.Nk) << d.Nk << " nodes, fresh " << fresh.Nk << ", coarse " << coarse;
    EXPECT_LT(d.Nk, 1.4 * fresh.Nk) << d.Nk << " nodes, fresh " << fresh.Nk << ", coarse " << coarse;
    // Starts above any triangle's smallest angle, so the first element always replaces it.
    double smallest = 180;
    for (int i = 1; i <= d.NE; ++i) smallest = std::min(smallest, meshtest::smallestAngleDeg(d.net(), d.FElement[i]));
    EXPECT_GT(smallest, 27.0);
    EXPECT_TRUE(ui_->messages().empty());
}

TEST_F(MeshLibrary, MalformedNetIsRefused) {
    CallerData d = generated();
    // The node number lies beyond the last node, so using it would read outside the coordinate
    // arrays. The operation has to notice this before it changes the net.
    d.FElement[3].Node[2] = d.Nk + 7;
    const CallerData before = d;
    ui_->clear();
    EXPECT_TRUE(g_.Smoother(d.Nk, d.XGriD, d.YGriD, d.NE, d.FElement));
    EXPECT_TRUE(sameNet(d, before));
    EXPECT_EQ(ui_->messages().size(), 1u);
}

TEST_F(MeshLibrary, ZeroLengthSideIsReportedOncePerRun) {
    // The flag that limits the message to one per run is shared work state and is reset here,
    // since an earlier run may have set it.
    vmesh::MeshWork().ZeroSideReported = false;
    double c1, c2, c3;
    int32_t k;
    // The arguments are the three x values, then the three y values: corners 1 and 2 are both (0,
    // 0) and corner 3 is (1, 1). Five calls must give one message.
    for (int i = 0; i < 5; ++i) vmesh::BasDelaunay::GetTriangleAngles(0, 0, 1, 0, 0, 1, c1, c2, c3, k);
    EXPECT_EQ(ui_->messages().size(), 1u);
    // The results are cosines, so an angle of 0 at corner 3 appears as 1.
    EXPECT_EQ(c3, 1.0);  // the side 1-2 has length zero: the angle at corner 3 is 0
    EXPECT_EQ(c1, 0.0);
}

TEST_F(MeshLibrary, StaleExitStateDoesNotStopTheSideClassification) {
    CallerData d = generated();
    // The side marks are wiped so that the counts below can come only from the classification
    // called next.
    for (auto& e : d.FElement)
        for (int32_t& s : e.Side) s = 0;
    VORNAClass::Exitcontrol = SolvingState::ExitWithoutSaving;
    g_.GetFENetGrid2(d.FElement);
    int inner = 0, repeated = 0;
    // A side shared by two triangles is met twice, once marked with bit 8 and once with bit 32, so
    // both counts must agree.
    for (int i = 1; i <= d.NE; ++i)
        for (int j = 1; j <= 3; ++j) inner += (d.FElement[i].Side[j] & 8) != 0, repeated += (d.FElement[i].Side[j] & 32) != 0;
    EXPECT_EQ(inner, repeated);
    // Each triangle has three sides, and each is inner, repeated or outer. Two triangles forming a
    // square show it: 1 + 1 + 4 = 6 = 3 x 2.
    EXPECT_EQ(inner + repeated + static_cast<int>(meshtest::outerSides(d.net()).size()), 3 * d.NE);
}

TEST(ArcLibrary, DirectionAnglesAndArcPoints) {
    // The slanted values follow from the library's rounded factor of 0.0174532 radians per degree:
    // 0.785398 / 0.0174532 = 45.00024, and 360 - 45.00024 = 314.99976. A segment of zero length
    // gives 270.
    const std::pair<SinglePoint, float> angles[] = {{{1, 0}, 0.0f}, {{0, 1}, 90.0f}, {{-1, 0}, 180.0f}, {{0, -1}, 270.0f},
                                                    {{0, 0}, 270.0f}, {{1, 1}, 45.00024f}, {{-1, -1}, 225.00024f},
                                                    {{1, -1}, 314.99976f}};
    Clsmeshgeneration g;
    // The tolerance is tight enough to tell 45.00024 from 45, so a more exact factor in the
    // library would fail here.
    for (const auto& [end, angle] : angles) EXPECT_NEAR(g.SegmentAngle({0, 0}, end), angle, 2e-5) << end.X << "," << end.Y;
    ClsArcLib arcs;
    ArcDataType quarter;
    // With ReverseDirection set the arc runs counter-clockwise, from 0 to 90 degrees.
    quarter.Pt1 = {1, 0}, quarter.Pt2 = {0, 1}, quarter.ArcType = true, quarter.Center = {0, 0}, quarter.ReverseDirection = true;
    std::vector<SinglePoint> pts;
    arcs.ExplodeArcToSegments(pts, quarter, 0.5f);
    // The end point at 90 degrees is not in the list; a caller has to add Pt2 itself.
    ASSERT_EQ(pts.size(), 4u);  // entries 1..3 at 0, 30 and 60 degrees
    EXPECT_NEAR(pts[2].X, std::cos(30 * 0.0174532), 1e-6);
    EXPECT_NEAR(pts[3].Y, std::sin(60 * 0.0174532), 1e-6);
    quarter.ReverseDirection = false;  // the three-quarter arc through 270 degrees
    arcs.ExplodeArcToSegments(pts, quarter, 0.5f);
    // The same end points the other way round span 270 degrees: nine steps of 30, again without
    // the end point, plus the unused entry 0. The first step goes to -30 degrees, where y is -0.5.
    ASSERT_EQ(pts.size(), 10u);
    EXPECT_NEAR(pts[2].Y, -0.5, 1e-4);
    // a tangent arc continuing (0,0)->(1,0) to (2,1): centre about (1, 1), counter-clockwise
    SinglePoint centre;
    bool ccw = false;
    // The centre lies straight above (1, 0), because the arc leaves along the x axis. Equal
    // distance to (2, 1) requires 1 + (1 - r)^2 = r^2, so r = 1.
    arcs.GetArcData({0, 0}, {1, 0}, {2, 1}, centre, ccw);
    EXPECT_NEAR(centre.X, 1.0, 1e-3);
    EXPECT_NEAR(centre.Y, 1.0, 1e-3);
    EXPECT_TRUE(ccw);
    // centres from a radius: R = 2 below the chord, -2 above, 0.5 at the midpoint
    const std::pair<float, SinglePoint> radii[] = {{1, {1, 0}}, {-1, {1, 0}}, {2, {1, -1.732f}}, {-2, {1, 1.732f}}, {0.5f, {1, 0}}};
    // The chord is 2 long, so the centre lies sqrt(R^2 - 1) from its midpoint: 1.732 for R = 2 and
    // 0 for R = 1. A radius of 0.5 can't span the chord, and the midpoint is used. The sign of R
    // picks the side.
    for (const auto& [r, c] : radii) {
        ArcDataType a;
        a.Pt1 = {0, 0}, a.Pt2 = {2, 0};
        arcs.CalculateArcCenter(a, r);
        EXPECT_NEAR(a.Center.X, c.X, 1e-3) << r;
        EXPECT_NEAR(a.Center.Y, c.Y, 1e-3) << r;
    }
    // the middle point of a half circle lies on the side the arc runs to
    ArcDataType half;
    half.Pt1 = {1, 0}, half.Pt2 = {-1, 0}, half.Center = {0, 0}, half.ArcType = true, half.ReverseDirection = true;
    SinglePoint mid;
    // The arc runs counter-clockwise from 0 to 180 degrees, so its middle is at 90 degrees, the
    // point (0, 1).
    arcs.GetPointAtArc(half, mid);
    EXPECT_NEAR(mid.X, 0, 1e-4);
    EXPECT_NEAR(mid.Y, 1, 1e-4);
    // The quarter was last used as the three-quarter arc, so its direction is set back. Its middle
    // is then at 45 degrees, with both coordinates 0.7071.
    quarter.ReverseDirection = true;
    arcs.GetPointAtArc(quarter, mid);
    EXPECT_NEAR(mid.X, std::sqrt(0.5), 1e-4);
    EXPECT_NEAR(mid.Y, std::sqrt(0.5), 1e-4);
}

}  // namespace
