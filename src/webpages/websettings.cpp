/*
 * Reads the web-page window's settings into a WebSettings and writes them back. LoadWebSettings
 * tidies what it reads: it gives the site address a scheme, replaces an unusable folder, and
 * clamps and defaults the colours. StoreWebSettings puts every change into one Changes batch, so a
 * single write either takes them all or fails. The reminder pair reads and sets one flag.
 */
#include "webpages/websettings.h"

#include "database/files.h"
#include "database/settingsfile.h"
#include "platform/core/text.h"

namespace {

// A stored colour, read as a number and rounded; what is not a colour
// value reads as 0 (black).
qint64 StoredColour(const settings::TextSetting& setting) {
    const double v = Val(settings::read(setting));
    // The bounds check also rejects NaN, because every comparison with NaN is false. It keeps huge
    // values away from CInt.
    if (!(v > -1e12 && v < 1e12)) return 0;
    return CInt(v);
}

int AsColour(qint64 v) {
    // A value below 0 or above 0xFFFFFF, such as -5 or 0x1000000, becomes 0.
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
    s.email = settings::read(settings::UserEmail);
    s.webSite = WebSiteBoxText(settings::read(settings::UserWebSite));
    s.name = settings::read(settings::UserName);
    s.folder = settings::readFolder(settings::WebPagesSavePath);
    const QString trimmed = Trim(s.folder);
    // Only the test uses the trimmed text. A usable folder is kept untrimmed, and if no documents
    // folder is found, the empty or "Error" value stays.
    if (trimmed.isEmpty() || trimmed == QStringLiteral("Error")) {
        const QString documents = GetMyDocumentsFolder();
        if (!documents.isEmpty()) s.folder = documents + QStringLiteral("/My Family Web Pages");
    }
    s.includeBirthdays = settings::read(settings::WebIncludeBirthdays);
    s.html = settings::read(settings::WebHtmlExtension);

    // The raw numbers are kept until the check below, because it must see them before clamping.
    const qint64 back = StoredColour(settings::WebBackColour);
    const qint64 text = StoredColour(settings::WebTextColour);
    const qint64 link = StoredColour(settings::WebLinkColour);
    const qint64 visited = StoredColour(settings::WebVisitedColour);
    s.backColour = AsColour(back);
    s.normTextColour = AsColour(text);
    s.linkColour = AsColour(link);
    s.visitedColour = AsColour(visited);
    // The default applies only when all four stored values are below 1. A stored 0x1000000 still
    // reads as black but blocks the default.
    if (back < 1 && text < 1 && link < 1 && visited < 1) s.backColour = DefaultBackColour;
    return s;
}

FileResult StoreWebSettings(const WebSettings& s) {
    using namespace settings;
    // One write for them all: the file takes every choice of the run or none.
    Changes changes;
    // The texts are tested trimmed but stored exactly as typed.
    if (!Trim(s.name).isEmpty()) changes.set(UserName, s.name);
    if (!Trim(s.email).isEmpty()) changes.set(UserEmail, s.email);
    const QString site = Trim(s.webSite);
    if (!site.isEmpty() && LCase(site) != QStringLiteral("http://")) changes.set(UserWebSite, s.webSite);
    changes.set(WebPagesSavePath, s.folder);
    changes.set(WebBackColour, QString::number(s.backColour));
    changes.set(WebTextColour, QString::number(s.normTextColour));
    changes.set(WebLinkColour, QString::number(s.linkColour));
    changes.set(WebVisitedColour, QString::number(s.visitedColour));
    changes.set(WebIncludeBirthdays, s.includeBirthdays);
    changes.set(WebHtmlExtension, s.html);
    return changes.write();
}

bool DatesReminderDue() {
    return !settings::read(settings::WebDatesReminderOff);
}

void SuppressDatesReminder() {
    // The write's result is dropped. If the write fails, DatesReminderDue stays true.
    static_cast<void>(settings::write(settings::WebDatesReminderOff, true));
}
