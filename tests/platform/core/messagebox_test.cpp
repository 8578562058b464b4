/*
 * Tests MsgBox against the test environment's message script, which hands out queued answers in
 * order and records each request's title and buttons. A box with no queued answer adds a nonfatal
 * failure naming its text and title, and still returns its default button; answers left queued
 * fail checkScriptsUsed.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/core/messagebox.h"
#include "support/testenv.h"

namespace {

TEST(ScriptedMessages, AnswersInOrderAndKeepsWhatWasAsked) {
    testenv::messages().setNextAnswers({mb::No, mb::Cancel});
    EXPECT_EQ(MsgBox(QStringLiteral("Save changes?"), mb::YesNoCancel, QStringLiteral("Exit")), mb::No);
    EXPECT_EQ(MsgBox(QStringLiteral("Go on?"), mb::OKCancel), mb::Cancel);
    ASSERT_EQ(testenv::messages().requests().size(), 2);
    EXPECT_EQ(testenv::messages().requests()[0].title, QStringLiteral("Exit"));
    EXPECT_EQ(testenv::messages().requests()[1].buttons(), mb::OKCancel);
    EXPECT_EQ(testenv::messages().unanswered(), 0);
}

TEST(ScriptedMessages, ABoxNobodyScriptedFailsTheTestWithItsText) {
    // Static because the statement given to EXPECT_NONFATAL_FAILURE cannot refer to non-static
    // locals.
    static int answer = 0;
    EXPECT_NONFATAL_FAILURE(
        answer = MsgBox(QStringLiteral("The family file is damaged."), mb::YesNo + mb::DefaultButton2,
                        QStringLiteral("Open")),
        "A message box nobody scripted was shown: \"The family file is damaged.\" (title \"Open\")");
    // It still gets its default answer, so the code under test goes on.
    EXPECT_EQ(answer, mb::No);
    EXPECT_EQ(testenv::messages().unanswered(), 1);
}

TEST(ScriptedMessages, AnswersLeftUnusedFailTheTest) {
    testenv::messages().setNextAnswers({mb::Yes, mb::Retry});
    EXPECT_EQ(MsgBox(QStringLiteral("Delete?"), mb::YesNo), mb::Yes);
    // Retry is the one answer not taken, so it is listed by its code.
    EXPECT_NONFATAL_FAILURE(testenv::checkScriptsUsed(),
                            "Scripted message answers left unused (answer codes): 4");
    // The check also empties the queue, so leftovers do not reach the next box.
    EXPECT_EQ(testenv::messages().pendingAnswers(), 0);
}

TEST(ScriptedMessages, WithoutAServiceEveryBoxGetsItsDefaultAnswer) {
    // With no service, each box returns the button its DefaultButton flag picks.
    setMessageService(nullptr);
    EXPECT_EQ(MsgBox(QStringLiteral("Sure?"), mb::YesNo + mb::DefaultButton2), mb::No);
    EXPECT_EQ(MsgBox(QStringLiteral("Stop?"), mb::AbortRetryIgnore + mb::DefaultButton3), mb::Ignore);
}

}  // namespace
