#pragma once
// The web-page window's settings in Torvak.Ini: the user's name, e-mail and
// web-site address ([USER]), the folder ([FilePaths] WebPagesSavePath) and
// the colours, living-dates choice, extension and reminder ([WebSite]).

#include <QString>

#include "platform/core/fileresult.h"

struct WebSettings {
    QString name;
    QString email;
    QString webSite;  // as the box shows it
    QString folder;   // as the box shows it
    // Colour values &HBBGGRR.
    int backColour = 0;
    int normTextColour = 0;
    int linkColour = 0;
    int visitedColour = 0;
    bool includeBirthdays = false;
    bool html = false;  // ".html" rather than ".htm"
};

// The background a first use gets: a pale yellow, FFFFE1 on the pages.
constexpr int DefaultBackColour = 14811135;

// The settings as the window shows them when it loads: the web-site address
// with "http://" in front unless it starts with "http://" or "https://", an
// empty or "Error" folder replaced by the documents folder's "My Family Web
// Pages", colours out of range read as black, and the pale yellow background
// when no colour has been chosen yet.
WebSettings LoadWebSettings();

// The web-site box's text for a stored address.
QString WebSiteBoxText(const QString& stored);

// What a finished run stores: the user's texts only when they hold
// something (so an emptied box keeps the stored value), everything else
// always. folder ends with "/". One write of the settings file: all of them,
// or, when the file refuses, none (with why).
[[nodiscard]] FileResult StoreWebSettings(const WebSettings& settings);

// The reminder about living persons' dates is due ([WebSite]
// RemindSuppressDates 0 or missing); No to it stops it for good, unless the
// settings file refuses to keep that, when the reminder simply comes again.
bool DatesReminderDue();
void SuppressDatesReminder();
