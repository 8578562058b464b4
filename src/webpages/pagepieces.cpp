/*
 * Builds the HTML pieces each page of a set is put together from. These are escaped text, the
 * family-page and index file names, BGR colour values turned into HTML's RRGGBB, the head's META
 * lines, the body line with the chosen colours, the credit block, the sign-off and the page end.
 * The functions keep no state of their own. BodyLine and AppendSignOff read the colours, addresses
 * and Include choices the window puts in WebPageState, and AppendSignOff appends straight to its
 * PageText.
 */
#include "webpages/pagepieces.h"

#include "database/dates.h"
#include "platform/core/clock.h"
#include "platform/core/text.h"

using namespace web;

QString HtmlText(const QString& s) {
    QString out;
    out.reserve(s.size());
    // Walks by UTF-16 unit so that a surrogate pair can be read as one letter. For example "é"
    // becomes "&#233;", and U+1F600, stored as the pair D83D DE00, becomes the single "&#128512;".
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        switch (c.unicode()) {
            case u'&':
                out += QStringLiteral("&amp;");
                break;
            case u'<':
                out += QStringLiteral("&lt;");
                break;
            case u'>':
                out += QStringLiteral("&gt;");
                break;
            case u'"':
                out += QStringLiteral("&quot;");
                break;
            default:
                // A character outside ASCII goes in as its character
                // reference: every browser reads it alike, and a character
                // the page's code page lacks still shows.
                // A letter beyond the first 65,536 is one reference, not
                // one for each half of its UTF-16 pair, which no browser
                // reads as a letter; a half without its other half is none.
                if (c.unicode() < 128) {
                    out += c;
                } else if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
                    out += QStringLiteral("&#") + QString::number(QChar::surrogateToUcs4(c, s[i + 1])) + u';';
                    ++i;
                } else {
                    // A lone surrogate is written as &#65533;, and any other non-ASCII unit as its
                    // own number.
                    out +=
                        QStringLiteral("&#") + QString::number(c.isSurrogate() ? 0xFFFD : c.unicode()) + u';';
                }
        }
    }
    return out;
}

QString FamilyPageFileName(int page, const QString& ext) {
    // arg pads to five digits but never cuts. Page 12 with ".htm" gives "tvk00012.htm", and page
    // 123456 gives "tvk123456.htm".
    return QStringLiteral("tvk") + QStringLiteral("%1").arg(page, 5, 10, QLatin1Char('0')) + ext;
}

QString IndexPageFileName(const QString& name, const QString& ext) {
    return name + ext;
}

QString ColourToHtmlHex(const QString& hex) {
    // Short text is padded with zeros and only the last six digits are kept; then the first and
    // last byte pairs swap. "FF" becomes "0000FF", then "FF0000", and "123456" becomes "563412".
    QString bgr = hex.rightJustified(6, u'0');
    bgr = bgr.right(6).toUpper();
    return bgr.mid(4, 2) + bgr.mid(2, 2) + bgr.mid(0, 2);
}

QString HtmlColour(int bgr) {
    // The mask drops every bit above the 24 colour bits, so even a negative value gives at most
    // six digits.
    return ColourToHtmlHex(QString::number(bgr & 0xFFFFFF, 16).toUpper());
}

QString WebDateToday() {
    const QDate d = sysclock::today();
    return QString::number(d.day()) + u' ' + MonthAbbreviation(d.month()) + u' ' + QString::number(d.year());
}

QString CharsetLine() {
    return QStringLiteral("<META HTTP-EQUIV=") + Q + QStringLiteral("Content-Type") + Q +
           QStringLiteral(" CONTENT=") + Q + QStringLiteral("text/html; charset=windows-1252") + Q +
           QStringLiteral(">") + LF;
}

QString GeneratorLine() {
    return QStringLiteral("<META NAME=") + Q + QStringLiteral("Generator") + Q + QStringLiteral(" CONTENT=") +
           Q + QStringLiteral("Torvak Family Tree ") + QStringLiteral("1.63 ") + Q + QStringLiteral("> ") +
           LF;
}

QString BodyLine(const WebPageState& state) {
    // The colour texts go through HtmlText like every other attribute value, although the window
    // fills them from HtmlColour's digits.
    return QStringLiteral("<BODY BGCOLOR=") + Q + u'#' + HtmlText(state.BackColourHex) + Q +
           QStringLiteral(" TEXT=") + Q + u'#' + HtmlText(state.TextColourHex) + Q +
           QStringLiteral(" LINK=") + Q + u'#' + HtmlText(state.LinkColourHex) + Q +
           QStringLiteral(" VLINK=") + Q + u'#' + HtmlText(state.VisitedColourHex) + Q + u'>' + LF;
}

QString CreditBlock(const QString& endTag) {
    // Opens the maker's link and leaves endTag to close it, so the caller picks the letter case of
    // the closing tag.
    return QStringLiteral("<PRE><HR NOSHADE SIZE=3>Web pages prepared on ") + WebDateToday() +
           QStringLiteral(" using Torvak Family Tree ") + LF + QStringLiteral("version ") +
           QStringLiteral("1.63 ") + QStringLiteral("from <A HREF=") + Q + MakerHomePage + Q +
           QStringLiteral(">Torvak Solutions") + endTag + QStringLiteral("</PRE>") + LF;
}

QString PageEnd() {
    return QStringLiteral("</BODY>") + LF + QStringLiteral("</HTML>") + LF;
}

bool IsSiteAddress(const QString& address) {
    const QString a = LCase(Trim(address));
    return a.startsWith(QStringLiteral("http://")) || a.startsWith(QStringLiteral("https://"));
}

bool IsMailtoAddress(const QString& address) {
    // A quote, an angle bracket or any control character below 32 refuses the address. An empty
    // address passes.
    for (const QChar c : address) {
        if (c == u'"' || c == u'<' || c == u'>' || c.unicode() < 32) return false;
    }
    return true;
}

namespace {

// The e-mail part of the sign-off: a mailto link, or the address as text
// when it could not stand in the link's attribute.
QString EmailPiece(const QString& email) {
    // Both the shown text and the href are escaped, so "a&b@x" shows as typed, and the browser
    // reads "a&amp;b" in the link back as "a&b".
    const QString shown = QStringLiteral(" EMail: ") + HtmlText(email);
    if (!IsMailtoAddress(email)) return shown;
    return QStringLiteral("<A HREF=") + Q + QStringLiteral("mailto:") + HtmlText(email) + Q + u'>' + shown +
           QStringLiteral("</A>");
}

}  // namespace

void AppendSignOff(WebPageState& state) {
    QString& t = state.PageText;
    // Only a ticked Include box with an http or https address gives the link. Otherwise the
    // caller's block is closed with a line break in place of the link.
    if (state.IncludeWebSite && IsSiteAddress(state.UserWebSite)) {
        t += QStringLiteral("<A HREF=") + Q + HtmlText(state.UserWebSite) + Q +
             QStringLiteral(">Go Home</a></B></CENTER>") + CRLF;
    } else {
        t += QStringLiteral("<BR>") + QStringLiteral("</B>") + QStringLiteral("</CENTER>");
    }
    t += CRLF;
    // Covers the four cases of the two Include boxes: name only, e-mail only, both, and neither,
    // which adds nothing more.
    if (state.IncludeName && !state.IncludeEmail) {
        if (!state.UserName.isEmpty()) {
            t += QStringLiteral("<BR><B><CENTER> Prepared by: ") + HtmlText(state.UserName) +
                 QStringLiteral("</CENTER></B>") + CRLF;
        }
    } else if (!state.IncludeName && state.IncludeEmail) {
        if (!state.UserEmail.isEmpty()) {
            t += QStringLiteral("<BR><B><CENTER>") + EmailPiece(state.UserEmail) +
                 QStringLiteral("</CENTER></B>") + CRLF;
        }
    } else if (state.IncludeName && state.IncludeEmail) {
        // With both ticked the line is opened even when the name is empty, and a name is followed
        // by three non-breaking spaces before the e-mail part.
        t += QStringLiteral("<BR><B><CENTER>");
        if (!state.UserName.isEmpty()) {
            t += QStringLiteral("Prepared by: ") + HtmlText(state.UserName) +
                 QStringLiteral("&nbsp;&nbsp;&nbsp;");
        }
        t += EmailPiece(state.UserEmail) + QStringLiteral("</CENTER></B>") + CRLF;
    }
}
