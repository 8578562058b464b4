#pragma once
// The words of a recorded page as a test compares them: every text of the
// page joined by line ends, in the order placed.

#include <QStringList>

#include "platform/print/pagedocument.h"

namespace testpages {

inline QString pageText(const PageDocument& doc, int page) {
    QStringList lines;
    for (const PageText& t : doc.page(page).texts) lines.append(t.text);
    return lines.join(QLatin1Char('\n'));
}

}  // namespace testpages
