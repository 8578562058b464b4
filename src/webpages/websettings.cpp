#include "webpages/websettings.h"

#include "database/files.h"
#include "database/tvkini.h"
#include "platform/core/text.h"

namespace {

const QString WebSite = QStringLiteral("WebSite");
const QString User = QStringLiteral("USER");
const QString FilePaths = QStringLiteral("FilePaths");

// A stored colour, read as a number and rounded; what is not a colour
// value reads as 0 (black).
qint64 StoredColour(const QString& key) {
    const double v = Val(GetIniString(WebSite, key));
    if (!(v > -1e12 && v < 1e12)) return 0;
    return CInt(v);
}

int AsColour(qint64 v) {
    return v >= 0 && v <= 0xFFFFFF ? int(v) : 0;
}

}  // namespace

QString WebSiteBoxText(const QString& stored) {
    const QString lower = LCase(stored);
    if (lower.startsWith(QStringLiteral("http://")) || lower.startsWith(QStringLiteral("https://")))
        return stored;
    return QStringLiteral("http://") + stored;
}

WebSettings LoadWebSettings() {
    WebSettings s;
    s.email = GetIniString(User, QStringLiteral("Email"));
    s.webSite = WebSiteBoxText(GetIniString(User, QStringLiteral("WebSite")));
    s.name = GetIniString(User, QStringLiteral("Name"));
    s.folder = GetIniFolder(FilePaths, QStringLiteral("WebPagesSavePath"));
    const QString trimmed = Trim(s.folder);
    if (trimmed.isEmpty() || trimmed == QStringLiteral("Error")) {
        const QString documents = GetMyDocumentsFolder();
        if (!documents.isEmpty()) s.folder = documents + QStringLiteral("/My Family Web Pages");
    }
    s.includeBirthdays = GetIniInt(WebSite, QStringLiteral("IncludeBirthdays")) != 0;
    s.html = GetIniInt(WebSite, QStringLiteral("HTMLMode")) != 0;

    const qint64 back = StoredColour(QStringLiteral("BackColour"));
    const qint64 text = StoredColour(QStringLiteral("NormTextColour"));
    const qint64 link = StoredColour(QStringLiteral("LinkColour"));
    const qint64 visited = StoredColour(QStringLiteral("VisitedColour"));
    s.backColour = AsColour(back);
    s.normTextColour = AsColour(text);
    s.linkColour = AsColour(link);
    s.visitedColour = AsColour(visited);
    if (back < 1 && text < 1 && link < 1 && visited < 1) s.backColour = DefaultBackColour;
    return s;
}

void StoreWebSettings(const WebSettings& s) {
    if (!Trim(s.name).isEmpty()) WriteIniString(User, QStringLiteral("Name"), s.name);
    if (!Trim(s.email).isEmpty()) WriteIniString(User, QStringLiteral("Email"), s.email);
    const QString site = Trim(s.webSite);
    if (!site.isEmpty() && LCase(site) != QStringLiteral("http://")) {
        WriteIniString(User, QStringLiteral("WebSite"), s.webSite);
    }
    WriteIniString(FilePaths, QStringLiteral("WebPagesSavePath"), s.folder);
    WriteIniString(WebSite, QStringLiteral("BackColour"), QString::number(s.backColour));
    WriteIniString(WebSite, QStringLiteral("NormTextColour"), QString::number(s.normTextColour));
    WriteIniString(WebSite, QStringLiteral("LinkColour"), QString::number(s.linkColour));
    WriteIniString(WebSite, QStringLiteral("VisitedColour"), QString::number(s.visitedColour));
    WriteIniString(WebSite, QStringLiteral("IncludeBirthdays"),
                   s.includeBirthdays ? QStringLiteral("1") : QStringLiteral("0"));
    WriteIniString(WebSite, QStringLiteral("HTMLMode"), s.html ? QStringLiteral("1") : QStringLiteral("0"));
}

bool DatesReminderDue() {
    return GetIniInt(WebSite, QStringLiteral("RemindSuppressDates")) == 0;
}

void SuppressDatesReminder() {
    WriteIniString(WebSite, QStringLiteral("RemindSuppressDates"), QStringLiteral("1"));
}
