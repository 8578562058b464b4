/*
 * Turns a generated page's bytes into what the tests inspect. parsePage decodes them as
 * Windows-1252 and re-encodes them as UTF-8 for gumbo. It walks the tree once, filling a
 * ParsedPage with tags, attributes, links, anchor names, text, title and declared charset. A
 * second gumbo parse, with a doctype put in front, is used only to count errors. strictProblems
 * does not use gumbo: it scans the decoded text with regular expressions and a stack of open
 * element names.
 */
#include "webpages/htmlparse.h"

#include <gumbo.h>

#include <QRegularExpression>
#include <QSet>

#include "platform/core/text.h"

namespace webtest {

namespace {

// Depth-first and recursive. Text and whitespace nodes add to the text, and to the title when
// below a TITLE element, since inTitle passes down to every descendant. Comments and other node
// kinds add nothing.
void walk(const GumboNode* node, ParsedPage& page, bool inTitle) {
    if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE) {
        const QString t = QString::fromUtf8(node->v.text.text);
        page.text += t;
        if (inTitle) page.title += t;
        return;
    }
    if (node->type != GUMBO_NODE_ELEMENT) return;
    const GumboElement& e = node->v.element;
    const QString tag = QString::fromUtf8(gumbo_normalized_tagname(e.tag));
    // gumbo's normalized name is empty for a tag it does not know, so such tags are listed as
    // "?unknown".
    page.tags.append(tag.isEmpty() ? QStringLiteral("?unknown") : tag);
    for (unsigned i = 0; i < e.attributes.length; ++i) {
        const auto* a = static_cast<const GumboAttribute*>(e.attributes.data[i]);
        const QString name = QString::fromUtf8(a->name).toLower();
        const QString value = QString::fromUtf8(a->value);
        page.attributes.append({name, value});
        if (name == u"href") page.hrefs.append(value);
        if (name == u"name" && e.tag == GUMBO_TAG_A) page.anchorNames.append(value);
        if (e.tag == GUMBO_TAG_META && name == u"charset") page.charset = value.toLower();
    }
    if (e.tag == GUMBO_TAG_META) {
        const GumboAttribute* equiv = gumbo_get_attribute(&e.attributes, "http-equiv");
        const GumboAttribute* content = gumbo_get_attribute(&e.attributes, "content");
        if (equiv && content && QString::fromUtf8(equiv->value).toLower() == u"content-type") {
            const QString c = QString::fromUtf8(content->value).toLower();
            const qsizetype at = c.indexOf(QStringLiteral("charset="));
            // The 8 skips "charset=". For example, content "text/html; charset=Windows-1252" gives
            // "windows-1252". This runs after the attribute loop, so it overrides a charset
            // attribute on the same META.
            if (at >= 0) page.charset = c.mid(at + 8).section(u';', 0, 0).trimmed();
        }
    }
    for (unsigned i = 0; i < e.children.length; ++i) {
        walk(static_cast<const GumboNode*>(e.children.data[i]), page, inTitle || e.tag == GUMBO_TAG_TITLE);
    }
}

}  // namespace

ParsedPage parsePage(const QByteArray& bytes) {
    const QByteArray utf8 = text::fromCp1252(bytes).toUtf8();
    GumboOutput* out = gumbo_parse_with_options(&kGumboDefaultOptions, utf8.constData(), size_t(utf8.size()));
    ParsedPage page;
    walk(out->document, page, false);
    // The document node itself is not an element: walk its children.
    if (out->document->type == GUMBO_NODE_DOCUMENT) {
        const GumboDocument& d = out->document->v.document;
        for (unsigned i = 0; i < d.children.length; ++i) {
            walk(static_cast<const GumboNode*>(d.children.data[i]), page, false);
        }
    }
    gumbo_destroy_output(&kGumboDefaultOptions, out);

    // Only the error count of this second parse is kept. Its tree is destroyed unread, and every
    // other field comes from the first parse.
    const QByteArray document = "<!DOCTYPE html>" + utf8;
    GumboOutput* strict =
        gumbo_parse_with_options(&kGumboDefaultOptions, document.constData(), size_t(document.size()));
    page.parseErrors = int(strict->errors.length);
    gumbo_destroy_output(&kGumboDefaultOptions, strict);
    return page;
}

QStringList strictProblems(const QByteArray& bytes) {
    static const QSet<QString> voidElements{"br",   "hr",   "meta", "img", "input",
                                            "link", "area", "base", "col", "wbr"};
    // A start or end tag: its name, then attributes bare, quoted or unquoted.
    static const QRegularExpression tagShape(QStringLiteral(
        R"(^<(/?)([A-Za-z][A-Za-z0-9]*)((?:\s+[A-Za-z-]+(?:=(?:"[^"<]*"|'[^'<]*'|[^\s"'=<>`]+))?)*)\s*>)"));
    static const QRegularExpression reference(QStringLiteral("^&(?:[A-Za-z]+|#[0-9]+|#x[0-9A-Fa-f]+);"));
    const QString html = text::fromCp1252(bytes);
    QStringList problems;
    QStringList open;
    for (qsizetype i = 0; i < html.size(); ++i) {
        const auto where = [i] { return QStringLiteral("at %1: ").arg(i); };
        if (html[i] == u'&') {
            // A reference must fit in the 12 characters from the '&'. A longer one, or one missing
            // its ';', counts as a bare &; "&#251;" matches.
            if (!reference.match(html.mid(i, 12)).hasMatch())
                problems << where() + QStringLiteral("a bare &");
            continue;
        }
        if (html[i] != u'<') continue;
        const QRegularExpressionMatch m = tagShape.match(QStringView(html).sliced(i));
        if (!m.hasMatch()) {
            // After a '<' that starts no tag, scanning goes on at the next character, so the text
            // behind it is still checked.
            problems << where() + QStringLiteral("not a tag: ") + html.mid(i, 30);
            continue;
        }
        const QString name = m.captured(2).toLower();
        // The minus one is needed because the loop's ++i then steps past the closing '>'.
        i += m.capturedLength() - 1;
        if (m.captured(1).isEmpty()) {
            // Void elements are never pushed, so they can never be reported as left open.
            if (!voidElements.contains(name)) open.append(name);
        } else if (voidElements.contains(name)) {
            problems << where() + QStringLiteral("</") + name +
                            QStringLiteral("> of an element without an end");
        } else if (open.isEmpty() || open.last() != name) {
            problems << where() + QStringLiteral("</") + name + QStringLiteral("> while <") +
                            (open.isEmpty() ? QString() : open.last()) + QStringLiteral("> is open");
            // After a mismatch, the nearest open element of that name is dropped, if there is one.
            // Elements opened after it stay on the stack and are reported again at the end if
            // never closed.
            const qsizetype at = open.lastIndexOf(name);
            if (at >= 0) open.remove(at);
        } else {
            open.removeLast();
        }
    }
    for (const QString& name : open)
        problems << QStringLiteral("<") + name + QStringLiteral("> never closed");
    return problems;
}

}  // namespace webtest
