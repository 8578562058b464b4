#pragma once
// The pieces every page of a set shares: file names, the escaping of
// everything that comes from the family or the user, the colours, the
// Generator and body lines, the sign-off block, the credit block and the page
// end.
//
// Pages are published on the web: every text read from the family or typed
// by the user goes in through HtmlText, so that it shows as text and never
// acts as markup. Anchors and the links to them pass through the same
// function, so that they still match.

#include <QString>

#include "webpages/webstate.h"

namespace web {
inline const QString Q = QStringLiteral("\"");
inline const QString LF = QStringLiteral("\n");
inline const QString CRLF = QStringLiteral("\r\n");
// The maker's home page, named by the credit block of every page.
inline const QString MakerHomePage = QStringLiteral("https://www.torvak.example/");
}  // namespace web

// The text with & < > " and every character outside ASCII written as
// character references; any other character stays as it is, so ordinary
// names come out unchanged.
QString HtmlText(const QString& s);

// "tvk" and the page number in five digits, then the extension: tvk00001.htm.
QString FamilyPageFileName(int page, const QString& ext);
QString IndexPageFileName(const QString& name, const QString& ext);

// hex is the hexadecimal text of a colour value &HBBGGRR (upper-case digits,
// no leading zeros); the result is its HTML form RRGGBB.
QString ColourToHtmlHex(const QString& hex);
// The HTML form of a colour value (only its lowest 24 bits count).
QString HtmlColour(int bgr);

// Today in the form "d mmm yyyy".
QString WebDateToday();

// The line that tells the browser the code page the page is written in
// (Windows-1252, as PageFile writes it), first in every page's head.
QString CharsetLine();
QString GeneratorLine();
QString BodyLine(const WebPageState& state);
// endTag is "</a>" on most pages; the family-names page closes the link with "</A>".
QString CreditBlock(const QString& endTag = QStringLiteral("</a>"));
QString PageEnd();

// A web-site address that may become the sign-off's "Go Home" link: one that
// starts with "http://" or "https://" (any letter case).
bool IsSiteAddress(const QString& address);
// An e-mail address that may stand in a mailto link: nothing in it could end
// the attribute or open a tag.
bool IsMailtoAddress(const QString& address);

// Appends the sign-off block (the user's web site, name and e-mail address,
// as the Include boxes say) to state.PageText, closing the centred bold block
// the caller opened before its navigation links.
void AppendSignOff(WebPageState& state);
