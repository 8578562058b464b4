#pragma once
// The program's version as the start-up, about and technical-information
// windows show it: the release text and the build's own version numbers.

#include <QString>

inline const QString ProgramTitle = QStringLiteral("Torvak Family Tree");
// The release, with its trailing blank.
inline const QString ReleaseText = QStringLiteral("1.63 ");
constexpr int VersionMajor = 1;
constexpr int VersionMinor = 6;
constexpr int VersionRevision = 3039;

// "1.6.3039": major, minor and revision without blanks.
inline QString BuildVersionText() {
    return QString::number(VersionMajor) + u'.' + QString::number(VersionMinor) + u'.' +
           QString::number(VersionRevision);
}
