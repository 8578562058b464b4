#include "webpages/pagefile.h"

#include <QDir>

#include "database/vars.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"

PageFile::PageFile(const QString& path) : m_path(path), m_file(path) {}

bool PageFile::open() {
    return m_file.open(QIODevice::WriteOnly);
}

bool PageFile::write(const QString& text) {
    const QByteArray bytes = text::toCp1252(text);
    return m_file.write(bytes) == bytes.size();
}

bool PageFile::commit() {
    return m_file.commit();
}

MessageRequest PageFailureMessage(const QString& path, const QString& reason) {
    return {QStringLiteral("Torvak Family Tree could not write the web page") + NL +
                QDir::toNativeSeparators(path) + NL + NL + reason + NL + NL +
                QStringLiteral("No further pages have been made."),
            mb::OKOnly | mb::Critical, QStringLiteral("Build Family Web Pages")};
}

MessageRequest FamilyDataFailureMessage() {
    return {QStringLiteral("An error has occured.") + QStringLiteral("\r\n") +
                QStringLiteral("Torvak Family Tree cannot generate ") + QStringLiteral("\r\n") +
                QStringLiteral("web pages with this family data."),
            mb::OKOnly | mb::Exclamation, QStringLiteral("Torvak Family Tree")};
}
