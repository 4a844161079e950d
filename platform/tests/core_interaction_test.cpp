/*
 * Checks how a message box style is split into buttons, icon and default button, and how a
 * scripted object answers questions in place of a user. Each scripted test installs its object
 * through a guard, then calls msgBox or interaction() as program code would, and reads the
 * object's logs. The object is declared before the guard, so it still exists when the guard is
 * destroyed.
 */
#include <gtest/gtest.h>

#include "platform/core/interaction.h"

using namespace plat;

namespace {

TEST(MessageRequest, StyleParts) {
    struct Case {
        int style;
        int defaultResult;
    };
    const Case cases[] = {
        {vbOKOnly, vbOK},
        {vbOKCancel + vbDefaultButton2, vbCancel},
        {vbYesNo + vbQuestion, vbYes},
        {vbYesNo + vbDefaultButton2, vbNo},
        {vbYesNoCancel + vbDefaultButton3, vbCancel},
        {vbAbortRetryIgnore + vbDefaultButton2, vbRetry},
        {vbRetryCancel + vbCritical, vbRetry},
        {vbYesNo + vbDefaultButton3, vbYes},  // no third button: the first one
    };
    for (const auto& c : cases) {
        MessageRequest r;
        r.style = c.style;
        // The default button is picked by position: in Yes/No, vbDefaultButton2 gives vbNo, while
        // in Abort/Retry/Ignore it gives vbRetry.
        EXPECT_EQ(r.defaultResult(), c.defaultResult) << c.style;
    }
    MessageRequest r;
    r.style = vbYesNoCancel + vbExclamation + vbDefaultButton2 + vbMsgBoxRight + vbMsgBoxRtlReading;
    EXPECT_EQ(r.buttons(), vbYesNoCancel);
    EXPECT_EQ(r.icon(), vbExclamation);
    // Counted from zero, so vbDefaultButton2 gives 1.
    EXPECT_EQ(r.defaultButtonIndex(), 1);
    EXPECT_TRUE(r.rightToLeft());
    EXPECT_EQ(messageButtonResults(vbYesNoCancel), (std::vector<int>{vbYes, vbNo, vbCancel}));
}

TEST(ScriptedInteraction, QueuedAnswersInOrder) {
    ScriptedInteraction s;
    ScopedInteraction guard(s);
    s.expect(vbNo);
    s.expect(vbCancel);
    EXPECT_EQ(msgBox("هل تريد الحفظ؟", vbYesNo + vbQuestion, "Save"), vbNo);
    // The queued vbCancel stays in place for the next real question.
    EXPECT_EQ(msgBox("Plain note"), vbOK);  // takes no answer
    EXPECT_EQ(msgBox("Again?", vbYesNoCancel), vbCancel);
    EXPECT_EQ(s.pendingAnswers(), 0u);
    ASSERT_EQ(s.messages().size(), 3u);
    EXPECT_EQ(s.messages()[0].title, "Save");
    EXPECT_EQ(s.messages()[0].icon(), vbQuestion);
}

TEST(ScriptedInteraction, UnexpectedQuestionFailsInTestMode) {
    ScriptedInteraction s;
    ScopedInteraction guard(s);
    // Nothing is queued, so the question throws instead of picking a button.
    EXPECT_THROW(msgBox("Delete?", vbYesNo), ScriptedInteraction::UnexpectedQuestion);
    s.expect(vbRetry);  // not a button of a Yes/No question
    EXPECT_THROW(msgBox("Delete?", vbYesNo), ScriptedInteraction::UnexpectedQuestion);
}

TEST(ScriptedInteraction, BatchModeTakesTheDefaultButton) {
    ScriptedInteraction s(ScriptedInteraction::Mode::Batch);
    ScopedInteraction guard(s);
    // Capture has to start before the questions, because batch mode writes each one to stderr.
    testing::internal::CaptureStderr();
    EXPECT_EQ(msgBox("Overwrite?", vbYesNo + vbDefaultButton2, "Data"), vbNo);
    EXPECT_EQ(msgBox("Continue?", vbOKCancel), vbOK);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Data: Overwrite?"), std::string::npos);
    EXPECT_NE(err.find("Continue?"), std::string::npos);
}

TEST(ScriptedInteraction, StatusAndWaitWindow) {
    ScriptedInteraction s;
    ScopedInteraction guard(s);
    Interaction& ui = interaction();
    ui.setStatusText("Reading slab.PL6");
    ui.setStatusText("");
    EXPECT_EQ(s.status(), "");
    // Clearing the status is logged as an empty entry, so the log has two.
    EXPECT_EQ(s.statusLog(), (std::vector<std::string>{"Reading slab.PL6", ""}));
    // Two polls answer no and the third answers yes: the loop leaves at i = 3, after progress 1, 2
    // and 3 were logged.
    s.cancelWaitAfter(2);
    ui.beginWait("Solver", "Assembling", 10);
    EXPECT_TRUE(s.waitOpen());
    int polls = 0;
    for (int i = 1; i <= 10; ++i) {
        ui.setWaitProgress(i);
        ++polls;
        if (ui.waitCancelled()) break;
    }
    ui.endWait();
    EXPECT_FALSE(s.waitOpen());
    EXPECT_EQ(polls, 3);
    EXPECT_EQ(s.progressLog(), (std::vector<int>{1, 2, 3}));
}

TEST(ScriptedInteraction, GlobalDefaultIsRestored) {
    // Kept as a reference so that the addresses can be compared: the same object must be back, not
    // just an equal one.
    Interaction& def = interaction();
    {
        ScriptedInteraction s;
        ScopedInteraction guard(s);
        EXPECT_EQ(&interaction(), &s);
    }
    EXPECT_EQ(&interaction(), &def);
    // Null selects the default object again, so interaction() still has something to return.
    setInteraction(nullptr);
    EXPECT_EQ(&interaction(), &def);
}

}  // namespace
