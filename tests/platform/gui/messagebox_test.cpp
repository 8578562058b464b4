/*
 * Checks the Qt message service: how line ends turn into breaks, and which buttons, default button
 * and Escape button each style flag gives. It also checks the answer code each button returns, the
 * title used when none is asked for, and that Help opens the help context while the box stays up.
 * Boxes are answered by ModalScript handlers, each of which runs on a box once it is shown.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/core/helpservice.h"
#include "platform/core/messagetitle.h"
#include "platform/gui/qtmessageservice.h"
#include "support/modal.h"
#include "support/testenv.h"

namespace {

// Line-end pairs are read two characters at a time: CR LF and LF CR each count as one break, so CR
// LF LF CR is two breaks, while a lone CR, or each of two CRs in a row, gives one break.
TEST(LineBreaks, EveryKindOfLineEndBecomesOneBreak) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"a\r\nb", "a\nb"},
        {"a\n\rb", "a\nb"},
        {"a\rb", "a\nb"},
        {"a\nb", "a\nb"},
        {"a\r\n\r\nb", "a\n\nb"},
        {"a\n\r\n\rb", "a\n\nb"},
        {"a\r\rb", "a\n\nb"},
        {"a\r\n\n\rb", "a\n\nb"},
        {"\r\n", "\n"},
        {"plain", "plain"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(normaliseLineBreaks(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

// Runs one message box on screen; each of acts sees the box once it is up,
// in turn, and the last must close it.
int showWith(const MessageRequest& request, const QList<std::function<void(QMessageBox*)>>& acts) {
    // Each act is registered for the next message box to appear, in order; done() equal to the
    // number of acts shows that every act ran.
    testmodal::ModalScript script;
    for (const auto& act : acts) script.on<QMessageBox>(act);
    int answer = 0;
    script.run([&] { answer = QtMessageService().show(request); });
    EXPECT_EQ(script.done(), acts.size());
    return answer;
}

int showWith(const MessageRequest& request, std::function<void(QMessageBox*)> act) {
    return showWith(request, QList<std::function<void(QMessageBox*)>>{std::move(act)});
}

TEST(QtMessageBox, ShowsLfCrAsTwoLinesAndReturnsTheButtonsAnswer) {
    QString shownText;
    QString shownTitle;
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    QAbstractButton* defaultButton = nullptr;
    QMessageBox::StandardButton defaultKind = QMessageBox::NoButton;
    // LF CR in the text is one break, and DefaultButton2 of Yes, No, Cancel makes No the default.
    const int answer = showWith(
        MessageRequest{QStringLiteral("Save changes?\n\rYour family has changed."),
                       mb::YesNoCancel | mb::Question | mb::DefaultButton2, QStringLiteral("Save File")},
        [&](QMessageBox* box) {
            shownText = box->text();
            shownTitle = box->windowTitle();
            shownIcon = box->icon();
            defaultButton = box->defaultButton();
            defaultKind = box->standardButton(defaultButton);
            box->button(QMessageBox::Cancel)->click();
        });
    EXPECT_EQ(answer, mb::Cancel);
    EXPECT_EQ(shownText, QStringLiteral("Save changes?\nYour family has changed."));
    EXPECT_EQ(shownText.split(QLatin1Char('\n')).size(), 2);
    EXPECT_EQ(shownTitle, QStringLiteral("Save File"));
    EXPECT_EQ(shownIcon, QMessageBox::Question);
    EXPECT_EQ(defaultKind, QMessageBox::No);
}

// Each standard button maps to its mb code; with Exclamation added, the answer is still the
// button's code.
TEST(QtMessageBox, ButtonSetsAnswerWithTheirCodes) {
    struct Case {
        int buttons;
        QMessageBox::StandardButton press;
        int answer;
    };
    const Case cases[] = {
        {mb::OKOnly, QMessageBox::Ok, mb::OK},
        {mb::OKCancel, QMessageBox::Ok, mb::OK},
        {mb::AbortRetryIgnore, QMessageBox::Ignore, mb::Ignore},
        {mb::YesNo, QMessageBox::No, mb::No},
        {mb::RetryCancel, QMessageBox::Retry, mb::Retry},
    };
    for (const Case& c : cases) {
        const int answer = showWith(MessageRequest{QStringLiteral("x"), c.buttons | mb::Exclamation},
                                    [&](QMessageBox* box) { box->button(c.press)->click(); });
        EXPECT_EQ(answer, c.answer) << c.buttons;
    }
}

// configure returns each button with its answer code in order, so the default and Escape buttons
// can be matched back to codes without showing the box. DefaultButton3 on a two-button set falls
// on No, and for Yes/No the Escape button is not checked.
TEST(QtMessageBox, ConfigureGivesEachButtonSetItsButtonsDefaultAndEscape) {
    struct Case {
        int style;
        QList<int> answers;
        int defaultAnswer;
        int escapeAnswer;  // 0: Esc does nothing
    };
    const Case cases[] = {
        {mb::OKOnly, {mb::OK}, mb::OK, mb::OK},
        {mb::OKCancel | mb::DefaultButton2, {mb::OK, mb::Cancel}, mb::Cancel, mb::Cancel},
        {mb::YesNoCancel | mb::DefaultButton3, {mb::Yes, mb::No, mb::Cancel}, mb::Cancel, mb::Cancel},
        {mb::YesNo | mb::DefaultButton3, {mb::Yes, mb::No}, mb::No, 0},
        {mb::RetryCancel, {mb::Retry, mb::Cancel}, mb::Retry, mb::Cancel},
    };
    for (const Case& c : cases) {
        QMessageBox box;
        const auto buttons = QtMessageService::configure(box, MessageRequest{QStringLiteral("x"), c.style});
        QList<int> answers;
        int defaultAnswer = 0;
        int escapeAnswer = 0;
        for (const auto& [button, code] : buttons) {
            answers.append(code);
            if (button == box.defaultButton()) defaultAnswer = code;
            if (button == box.escapeButton()) escapeAnswer = code;
        }
        EXPECT_EQ(answers, c.answers) << c.style;
        EXPECT_EQ(defaultAnswer, c.defaultAnswer) << c.style;
        if (c.escapeAnswer) {
            EXPECT_EQ(escapeAnswer, c.escapeAnswer) << c.style;
        }
        // The text is set as plain text for every style.
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
    }
}

// The default title is process-wide, so it is set back to empty at the end to keep it from
// reaching other tests.
TEST(QtMessageBox, ABoxWithoutATitleShowsTheProgramsTitle) {
    setDefaultMessageTitle(QStringLiteral("Torvak Family Tree"));
    const struct {
        QString asked;
        QString shown;
    } cases[] = {
        {QString(), QStringLiteral("Torvak Family Tree")},
        {QStringLiteral("Problem"), QStringLiteral("Problem")},
    };
    for (const auto& c : cases) {
        QMessageBox box;
        QtMessageService::configure(box, MessageRequest{QStringLiteral("x"), mb::OKOnly, c.asked});
        EXPECT_EQ(box.windowTitle(), c.shown);
    }
    setDefaultMessageTitle(QString());
}

// Pressing Help records context 207 with the help service and the box comes up again, so the
// second act answers Yes; shown stays 1 because the first act ran only once.
TEST(QtMessageBox, HelpButtonOpensTheContextAndKeepsTheBoxUp) {
    int shown = 0;
    const int answer =
        showWith(MessageRequest{QStringLiteral("x"), mb::YesNo, QStringLiteral("Problem"), 207},
                 {[&](QMessageBox* box) {
                      ++shown;
                      box->button(QMessageBox::Help)->click();
                  },
                  // The box comes up again; answer it then.
                  [](QMessageBox* again) { again->button(QMessageBox::Yes)->click(); }});
    EXPECT_EQ(answer, mb::Yes);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(testenv::help().contexts(), (QList<int>{207}));
}

}  // namespace
