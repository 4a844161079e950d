// The control window mirrored right to left: captions at the right, then the
// unit, then the value; nothing overlaps and negative sums keep their sign
// where the reader expects it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGlyphRun>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextLayout>

#include <algorithm>

#include "analysis/services/vorna_class.h"
#include "solver/core/solver_state.h"
#include "solver/results/control_step.h"
#include "solver/results_gui/frm_control.h"

namespace {

// The characters of a label from left to right as Qt draws them.
QString visualOrder(const QLabel& label) {
    const QString text = label.text();
    QTextLayout layout(text, label.font());
    QTextOption option;
    // A leading minus has no direction of its own: in a right-to-left paragraph it moves to the
    // right of the digits, so "-3500.0" would be drawn as "3500.0-". Laying out with the label's
    // own direction lets the result show that.
    option.setTextDirection(label.layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    // Wide enough that the text stays on one line; with a wrap, x alone would no longer give the
    // reading order.
    layout.createLine().setLineWidth(10000);
    layout.endLayout();
    std::vector<std::pair<qreal, QChar>> placed;
    for (int i = 0; i < text.size(); ++i) {
        // Stands for "no glyph found"; a character that keeps it is left out of the result, as are
        // spaces, so expected strings carry no spaces.
        qreal x = 1e9;
        for (const QGlyphRun& run : layout.glyphRuns(i, 1))
            for (const QPointF& p : run.positions()) x = std::min(x, p.x());
        if (x < 1e9 && text[i] != QLatin1Char(' ')) placed.emplace_back(x, text[i]);
    }
    // Stable, so characters drawn at the same x keep their order in the text.
    std::stable_sort(placed.begin(), placed.end(), [](auto& a, auto& b) { return a.first < b.first; });
    QString out;
    for (auto& p : placed) out += p.second;
    return out;
}

class ControlMirror : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // QApplication keeps references to argc and argv, so both must live as long as it does;
        // hence static.
        static int argc = 1;
        static char name[] = "results_control_mirror_test";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
    // These settings are global and outlive a test, so each test starts from fresh defaults and
    // sets IsolatedSlab itself before it builds the window.
    void SetUp() override {
        solverProject() = SolverProjectState{};
        slabOptions() = SlabOptions{};
        slabOptions().MethodNo = 4;
        slabOptions().ISymtery = 1;
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
    }
    // A raft whose moment sums about x are negative.
    static std::function<void(StepContext&)> step(int n) {
        // n is captured by value because the returned function runs after step() has ended.
        return [n](StepContext& ctx) {
            BasControl::ControlSums& s = BasControl::lastControlSums();
            s.resize(n);
            // The lists count from 1. Every slab gets the same sums, and loads differ slightly
            // from contact (-3500 against -3499.8), so swapped labels would show.
            for (int i = 1; i <= n; ++i) {
                s.TotalLoad[i] = 12000;
                s.TotalContactForce[i] = 11999.5;
                s.MxLoads[i] = -3500;
                s.MxContact[i] = -3499.8;
                s.MyLoads[i] = 250;
                s.MyContact[i] = 250;
            }
            ctx.computationTime(std::chrono::steady_clock::now());
        };
    }
    static void runShown(frmControl& w) {
        w.show();
        // The wait also ends when the window closes itself, so the tests assert visibility before
        // they trust any geometry.
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.windowTitle() == "اختبار الحل" || !w.isVisible(); }));
    }
};

TEST_F(ControlMirror, RowsReadFromTheRightAndNegativeSumsKeepTheirSign) {
    solverProject().IsolatedSlab = true;
    frmControl w(21, "x", step(1));
    runShown(w);
    // The stored text is checked first, so a failure on the next line points to drawing order and
    // not to the value.
    ASSERT_EQ(w.label("LblMXP")->text(), "-3500.0");
    EXPECT_EQ(visualOrder(*w.label("LblMXP")), "-3500.0");
    EXPECT_EQ(visualOrder(*w.label("LblMXQ")), "-3499.8");
    const QRect window = w.rect();
    const char* rows[][3] = {{"LblTKontVL1", "LblTKontVL3", "LblVP"}, {"LblTKontVL2", "LblTKontVL4", "LblVQ"},
                             {"LblTKontMx1", "LblTKontMx3", "LblMXP"}, {"LblTKontMx2", "LblTKontMx4", "LblMXQ"},
                             {"LblTKontMy1", "LblTKontMy3", "LblMYP"}, {"LblTKontMy2", "LblTKontMy4", "LblMYQ"}};
    for (const auto& row : rows) {
        QLabel* caption = w.label(row[0]);
        QLabel* unit = w.label(row[1]);
        QLabel* value = w.label(row[2]);
        ASSERT_TRUE(caption && unit && value);
        ASSERT_TRUE(caption->isVisible() && unit->isVisible() && value->isVisible()) << row[0];
        // Caption right, unit in the middle, value left; no two overlap.
        EXPECT_GT(caption->geometry().left(), unit->geometry().right()) << row[0];
        // QRect::right() is left + width - 1, so the strict comparison lets neighbours touch but
        // not share a pixel column.
        EXPECT_GT(unit->geometry().left(), value->geometry().right()) << row[1];
        for (QLabel* l : {caption, unit, value}) {
            EXPECT_TRUE(window.contains(l->geometry())) << l->objectName().toStdString();
            // A label narrower than its size hint would cut its text.
            EXPECT_GE(l->width(), l->sizeHint().width()) << "cut: " << l->objectName().toStdString();
        }
        EXPECT_EQ(caption->y(), value->y());
    }
    // The headings start at the right edge, as the captions do.
    EXPECT_EQ(w.label("LblHKontVL")->geometry().right(), w.label("LblTKontVL1")->geometry().right());
    EXPECT_GT(w.okButton()->x(), w.helpButton()->x()) << "the buttons mirrored as well";
    w.okButton()->click();
}

TEST_F(ControlMirror, SlabChoiceSitsInTheBoxOfTheValueColumn) {
    solverProject().IsolatedSlab = false;
    frmControl w(21, "x", step(2));
    runShown(w);
    QLabel* slab = w.label("LblSlabNo");
    ASSERT_TRUE(slab->isVisible());
    const QRect values = w.label("LblVP")->geometry();
    // Two pixels leave room for the integer rounding of both centres.
    EXPECT_LE(std::abs(slab->geometry().center().x() - values.center().x()), 2);
    EXPECT_TRUE(w.rect().contains(w.scrollBar()->geometry()));
    EXPECT_LT(w.scrollBar()->geometry().right(), w.label("LblTKontVL3")->geometry().left());
    // Both slabs have equal sums, so the moment must still read -3500.0 and only the slab's
    // caption shows the change.
    w.scrollBar()->setValue(2);
    EXPECT_EQ(visualOrder(*w.label("LblMXP")), "-3500.0");
    EXPECT_EQ(slab->text().toStdString(), "بلاطة 2");
    w.okButton()->click();
}

}  // namespace
