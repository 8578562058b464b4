#include "database/personfilereader.h"

#include <algorithm>
#include <limits>

#include "database/names.h"
#include "database/vars.h"
#include "platform/core/text.h"

PersonFileReader::PersonFileReader(const OpenFamily& family) {
    open(family.fileToRead(files::Person));
}

void PersonFileReader::open(const QString& path) {
    if (path.isEmpty()) return;
    m_file.setFileName(path);
    m_file.open(QIODevice::ReadOnly);
}

int PersonFileReader::count() const {
    if (!isOpen()) return 0;
    return static_cast<int>(std::min<qint64>(recordfile::recordCount(m_file, PersonRecord::kSize),
                                             std::numeric_limits<int>::max()));
}

recordfile::Read PersonFileReader::read(int n, PersonRecord& out) {
    if (!isOpen()) return recordfile::Read::Failed;
    if (n < 1) return recordfile::Read::PastEnd;
    QByteArray bytes;
    const recordfile::Read r = recordfile::read(m_file, n, PersonRecord::kSize, bytes);
    if (r == recordfile::Read::Ok) out = PersonRecord::decode(bytes.constData());
    return r;
}

bool PersonFileReader::readShown(int n, PersonRecord& out) {
    if (read(n, out) != recordfile::Read::Ok) return false;
    if (UCaseFamname) out.FamName = UCase(out.FamName);
    return true;
}
