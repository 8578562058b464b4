#pragma once
// Writing a page file of a set, through the program's one writer: a page is
// written beside the file of its name and moved over it, so that a failed
// write leaves whatever file of that name was there before. Within a run the
// pages wait, written and checked, in the run's set (WebPageState's
// WrittenPages) and are synced and moved into place together when the run
// ends; a page written outside a run is moved into place at once. Text goes
// out in Windows-1252. The boxes name what failed; the run adds what the
// folder holds after it (WritePageSet).

#include <QString>

#include "platform/core/filewriter.h"
#include "platform/core/messagebox.h"

class PageFile {
public:
    // set: where the written page waits to be moved into place with the
    // others; none: commit moves it into place itself.
    explicit PageFile(const QString& path, filewriter::StagedSet* set = nullptr);
    bool open();
    bool write(const QString& text);
    // Hands the written page to the set, or moves it into place.
    bool commit();
    QString path() const { return m_file.target(); }
    // Why the last step failed, in the system's words.
    QString errorString() const { return m_error; }

private:
    bool succeeded(const FileResult& result);

    filewriter::StagedFile m_file;
    filewriter::StagedSet* m_set;
    QString m_error;
};

// The box that says a page could not be written (OK, critical icon).
MessageRequest PageFailureMessage(const QString& path, const QString& reason);
// The box that says the pages of a run could not be saved in folder.
MessageRequest PagesNotSavedMessage(const QString& folder, const QString& reason);
// The box that says which of the family's files could not be read for the
// pages, where and why.
MessageRequest FamilyDataFailureMessage(const FileFailure& unread);
