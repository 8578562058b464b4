#pragma once
// Writing a page file of a set. A page is written to a private temporary
// file and moved into place, so that a failed write leaves whatever file of
// that name was there before. Text goes out in Windows-1252.

#include <QSaveFile>
#include <QString>

#include "platform/core/messagebox.h"

class PageFile {
public:
    explicit PageFile(const QString& path);
    bool open();
    bool write(const QString& text);
    // Moves the written file into place.
    bool commit();
    QString path() const { return m_path; }
    QString errorString() const { return m_file.errorString(); }

private:
    QString m_path;
    QSaveFile m_file;
};

// The box that says a page could not be written (OK, critical icon).
MessageRequest PageFailureMessage(const QString& path, const QString& reason);
// The box that says the family's records could not be read for the pages.
MessageRequest FamilyDataFailureMessage();
