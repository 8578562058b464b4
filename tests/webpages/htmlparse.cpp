#include "webpages/htmlparse.h"

#include <gumbo.h>

#include "platform/core/text.h"

namespace webtest {

namespace {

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
    page.tags.append(tag.isEmpty() ? QStringLiteral("?unknown") : tag);
    for (unsigned i = 0; i < e.attributes.length; ++i) {
        const auto* a = static_cast<const GumboAttribute*>(e.attributes.data[i]);
        const QString name = QString::fromUtf8(a->name).toLower();
        const QString value = QString::fromUtf8(a->value);
        page.attributes.append({name, value});
        if (name == u"href") page.hrefs.append(value);
        if (name == u"name" && e.tag == GUMBO_TAG_A) page.anchorNames.append(value);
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
    return page;
}

}  // namespace webtest
