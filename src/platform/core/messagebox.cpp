/*
 * Every box goes through MsgBox to the installed MessageService, or else to a fallback that
 * answers with the style's default button. The scripted service uses the same defaultAnswer for
 * boxes it has no queued answer for. MsgBox counts the boxes being shown while the service runs.
 */
#include "platform/core/messagebox.h"
#include "platform/core/messagetitle.h"

#include <QStringList>

namespace mb {
int defaultAnswer(int style) {
    // One row for each button set, in the mb order, and one column for each default button. A row
    // with fewer than three buttons repeats its last answer.
    static const int kAnswers[6][3] = {
        {OK, OK, OK},      {OK, Cancel, Cancel}, {Abort, Retry, Ignore},
        {Yes, No, Cancel}, {Yes, No, No},        {Retry, Cancel, Cancel},
    };
    // A button set or default index outside the table falls back to OKOnly or to the first button.
    // For YesNo | DefaultButton2 (4 | 256) this reads row 4, column 1: No.
    const int buttons = buttonsOf(style) <= RetryCancel ? buttonsOf(style) : OKOnly;
    const int index = defaultIndexOf(style) <= 2 ? defaultIndexOf(style) : 0;
    return kAnswers[buttons][index];
}
}  // namespace mb

namespace {
class DefaultAnswerService : public MessageService {
public:
    int show(const MessageRequest& request) override { return mb::defaultAnswer(request.style); }
};

MessageService* g_messageService = nullptr;
}  // namespace

MessageService& messageService() {
    static DefaultAnswerService fallback;
    return g_messageService ? *g_messageService : fallback;
}

void setMessageService(MessageService* service) {
    g_messageService = service;
}

namespace {
QString& defaultTitle() {
    static QString title;
    return title;
}
}  // namespace

void setDefaultMessageTitle(const QString& title) {
    defaultTitle() = title;
}

const QString& defaultMessageTitle() {
    return defaultTitle();
}

namespace {
int g_boxesOpen = 0;
}  // namespace

int MessageBoxesOpen() {
    return g_boxesOpen;
}

int MsgBox(const QString& text, int style, const QString& title, int helpContext) {
    return MsgBox(MessageRequest{text, style, title, helpContext});
}

int MsgBox(const MessageRequest& request) {
    // The count stays raised for the whole of show, including any nested box shown meanwhile.
    ++g_boxesOpen;
    const int answer = messageService().show(request);
    --g_boxesOpen;
    return answer;
}

int ScriptedMessageService::show(const MessageRequest& request) {
    m_requests.append(request);
    if (m_answers.isEmpty()) {
        ++m_unanswered;
        if (m_report)
            m_report(QStringLiteral("A message box nobody scripted was shown: \"%1\" (title \"%2\")")
                         .arg(request.text, request.title));
        // The unscripted box was still recorded in m_requests above.
        return mb::defaultAnswer(request.style);
    }
    return m_answers.takeFirst();
}

void ScriptedMessageService::finish() {
    if (m_report && !m_answers.isEmpty()) {
        QStringList answers;
        for (int answer : m_answers) answers.append(QString::number(answer));
        m_report(QStringLiteral("Scripted message answers left unused (answer codes): %1")
                     .arg(answers.join(QStringLiteral(", "))));
    }
    m_answers.clear();
}

void ScriptedMessageService::clear() {
    m_answers.clear();
    m_requests.clear();
    m_unanswered = 0;
}
