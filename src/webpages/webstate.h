#pragma once
// What the web-page window shares with the page writers while it is open: the
// couples that get a page, the stop flag, the extension, the user's texts and
// choices as the window's boxes hold them, the page colours and the text of
// the page being built. The window owns one and fills it before a run; the
// writers read it and never touch a widget, so tests drive them directly.

#include <functional>
#include <optional>

#include <QList>
#include <QString>

#include "platform/core/filewriter.h"
#include "platform/core/messagebox.h"

struct WebPageState {
    // Marriage numbers of the couples with both partners, in record order,
    // then one entry 0: family page k belongs to entry k - 1.
    QList<int> CoupleList;
    // Non-zero when the run must stop: Cancel was pressed, or a writer failed.
    int CancelPages = 0;
    // A writer could not write its file: the box that says so, which the
    // window shows. The run stops as after a cancel but leaves the window open.
    std::optional<MessageRequest> FileFailure;
    QString PageExt = QStringLiteral(".htm");
    QString SaveFolder;
    // The user's texts as typed, copied at the start of a run.
    QString UserName;
    QString UserEmail;
    QString UserWebSite;
    // The window's three Include boxes: name, e-mail, web site.
    bool IncludeName = false;
    bool IncludeEmail = false;
    bool IncludeWebSite = false;
    // The living-dates box: birth and marriage dates of living persons appear.
    bool IncludeLivingDates = false;
    // Six upper-case hexadecimal digits RRGGBB, without "#".
    QString BackColourHex = QStringLiteral("FFFFE1");
    QString TextColourHex = QStringLiteral("000000");
    QString LinkColourHex = QStringLiteral("000000");
    QString VisitedColourHex = QStringLiteral("000000");
    // The piece of page being built.
    QString PageText;
    // The pages of the run written so far, which WritePageSet syncs and
    // moves into place together when the run ends; none: each page is moved
    // into place as soon as it is written.
    filewriter::StagedSet* WrittenPages = nullptr;

    // The window's progress line; may be empty.
    std::function<void(const QString&)> showProgress;
    // Lets pending window events run, where a click on Cancel is noticed;
    // may be empty.
    std::function<void()> doEvents;
    // Puts a question to the user while the run waits for the answer; empty:
    // the question's default answer.
    std::function<int(const MessageRequest&)> ask;

    void progress(const QString& text) const;
    void pumpEvents() const;
    int askUser(const MessageRequest& question) const;
    // Records why the run stops and stops it.
    void fail(const MessageRequest& why);
};
