/*
 * PageFile writes one page's text in Windows-1252. When a staged set is given, it opens through
 * that set and commit hands the file to the set; otherwise the file opens and commits on its own.
 * Each step stores the failure reason for errorString. The box builders below share one title and
 * show paths in native form.
 */
#include "webpages/pagefile.h"

#include <QDir>

#include "database/roadguard.h"
#include "database/vars.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"

PageFile::PageFile(const QString& path, filewriter::StagedSet* set) : m_file(path), m_set(set) {}

// Only a failure overwrites m_error, so the last failure's reason stays after later steps succeed.
bool PageFile::succeeded(const FileResult& result) {
    if (!result) m_error = result.failure().reason;
    return result.ok();
}

bool PageFile::open() {
    return succeeded(m_set ? m_set->open(m_file) : m_file.open());
}

// The text is converted to Windows-1252 before it is written, matching the charset declared in
// each page's head.
bool PageFile::write(const QString& text) {
    return succeeded(m_file.write(text::toCp1252(text)));
}

bool PageFile::commit() {
    return succeeded(m_set ? m_set->add(m_file) : m_file.commit());
}

MessageRequest PageFailureMessage(const QString& path, const QString& reason) {
    return {QStringLiteral("Torvak Family Tree could not write the web page") + NL +
                QDir::toNativeSeparators(path) + NL + NL + reason,
            mb::OKOnly | mb::Critical, QStringLiteral("Build Family Web Pages")};
}

MessageRequest PagesNotSavedMessage(const QString& folder, const QString& reason) {
    return {QStringLiteral("Torvak Family Tree could not save the web pages in the folder") + NL +
                QDir::toNativeSeparators(folder) + NL + NL + reason,
            mb::OKOnly | mb::Critical, QStringLiteral("Build Family Web Pages")};
}

MessageRequest FamilyDataFailureMessage(const FileFailure& unread) {
    // Read before the first page: nothing of the folder has changed.
    return {FileFailureSentence(unread) + QStringLiteral(". No web pages have been made."),
            mb::OKOnly | mb::Critical, QStringLiteral("Build Family Web Pages")};
}
