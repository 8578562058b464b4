#pragma once
// The program's one way to show a message box. The style combines one button
// set, one icon and one default button, as the program's texts name them;
// the answer is one of the answer codes below. A box asked for without a
// title shows core/messagetitle.h's default title, which Main sets to the
// program's title.
//
// The Qt side, gui/qtmessageservice.h, shows the text as plain text, never
// markup; src/main.cpp installs it, and tests install the scripted double.
// The common dialogs (core/dialogservice.h) and help by context number
// (core/helpservice.h) are services built the same way, with Qt sides in
// gui/qtdialogservice.h and gui/qthelpservice.h; core/helptopics.h names every
// help topic (helptopic::FamilyView and the rest), so no window writes a bare
// number. gui/qtdialogservice.h widens a file dialog placed at the program's
// narrow size about its centre once shown, until its detail view's columns
// show their entries whole. A font request that limits the sizes gets
// gui/fontsizedialog.h instead of QFontDialog, which cannot hide sizes; both
// open on FontDialogStartFont, so that OK after changing only the size
// answers the family that prints ("Arial" is Liberation Sans).

#include <functional>

#include <QList>
#include <QString>

namespace mb {
// Button sets.
constexpr int OKOnly = 0;
constexpr int OKCancel = 1;
constexpr int AbortRetryIgnore = 2;
constexpr int YesNoCancel = 3;
constexpr int YesNo = 4;
constexpr int RetryCancel = 5;
// Icons.
constexpr int Critical = 16;
constexpr int Question = 32;
constexpr int Exclamation = 48;
constexpr int Information = 64;
// Default button.
constexpr int DefaultButton1 = 0;
constexpr int DefaultButton2 = 256;
constexpr int DefaultButton3 = 512;
// Answers.
constexpr int OK = 1;
constexpr int Cancel = 2;
constexpr int Abort = 3;
constexpr int Retry = 4;
constexpr int Ignore = 5;
constexpr int Yes = 6;
constexpr int No = 7;

inline int buttonsOf(int style) {
    return style & 0x0F;
}
inline int iconOf(int style) {
    return style & 0xF0;
}
inline int defaultIndexOf(int style) {
    return (style & 0xF00) >> 8;
}
// The answer code of the style's default button.
int defaultAnswer(int style);
}  // namespace mb

struct MessageRequest {
    QString text;
    int style = mb::OKOnly;
    QString title;
    int helpContext = 0;

    int buttons() const { return mb::buttonsOf(style); }
    int icon() const { return mb::iconOf(style); }
};

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual int show(const MessageRequest& request) = 0;
};

// The service in use; until one is installed, every box answers with its
// default button, so code run without a window never blocks.
MessageService& messageService();
void setMessageService(MessageService* service);

int MsgBox(const QString& text, int style = mb::OKOnly, const QString& title = QString(),
           int helpContext = 0);
// A box the record layer described and handed back, shown as it stands.
int MsgBox(const MessageRequest& request);
// Boxes of MsgBox being shown now: a key or click then answers one of them
// and starts no new command of the user (platform/gui/useraction.h).
int MessageBoxesOpen();

// Answers boxes from a queue and keeps every request, for tests and for
// running without a display. An unqueued box gets its default answer and is
// counted as unanswered. Made strict, it reports every unqueued box, and at
// finish() every answer left in the queue, to the reporter it was given.
class ScriptedMessageService : public MessageService {
public:
    using Reporter = std::function<void(const QString& problem)>;

    int show(const MessageRequest& request) override;

    // An empty reporter ends strictness.
    void setStrict(Reporter report) { m_report = std::move(report); }
    // Reports the answers nobody asked for and drops them.
    void finish();

    void setNextAnswers(const QList<int>& answers) { m_answers = answers; }
    void addAnswer(int answer) { m_answers.append(answer); }
    const QList<MessageRequest>& requests() const { return m_requests; }
    int unanswered() const { return m_unanswered; }
    int pendingAnswers() const { return static_cast<int>(m_answers.size()); }
    void clear();

private:
    QList<int> m_answers;
    QList<MessageRequest> m_requests;
    int m_unanswered = 0;
    Reporter m_report;
};
