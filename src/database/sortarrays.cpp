#include "database/sortarrays.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/core/text.h"

namespace {

bool bytesLess(const QByteArray& a, const QByteArray& b) {
    const qsizetype common = std::min(a.size(), b.size());
    const int c = common == 0 ? 0 : std::memcmp(a.constData(), b.constData(), static_cast<size_t>(common));
    return c != 0 ? c < 0 : a.size() < b.size();
}

}  // namespace

void SortStringArray(QStringList& list) {
    QuickSortStrings(list, 0, static_cast<int>(list.size()) - 1);
}

void QuickSortStrings(QStringList& list, int lo, int hi) {
    lo = std::max(lo, 0);
    hi = std::min(hi, static_cast<int>(list.size()) - 1);
    if (hi <= lo) return;

    // Each text is converted once; the library's introsort keeps long runs of
    // equal texts (a family name shared by thousands) at n log n without
    // deep recursion, where a plain quicksort splits them off one by one.
    struct Entry {
        QByteArray key;
        QString text;
    };
    std::vector<Entry> entries;
    entries.reserve(static_cast<size_t>(hi - lo + 1));
    for (int i = lo; i <= hi; ++i) entries.push_back({text::toCp1252(list[i]), std::move(list[i])});
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return bytesLess(a.key, b.key); });
    for (int i = lo; i <= hi; ++i) list[i] = std::move(entries[static_cast<size_t>(i - lo)].text);
}
