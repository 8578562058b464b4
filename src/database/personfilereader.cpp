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
    if (!m_file.open(QIODevice::ReadOnly)) m_openError = m_file.errorString();
}

int PersonFileReader::count() const {
    if (!isOpen()) return 0;
    return static_cast<int>(std::min<qint64>(recordfile::recordCount(m_file, PersonRecord::kSize),
                                             std::numeric_limits<int>::max()));
}

recordfile::Read PersonFileReader::read(int n, PersonRecord& out) {
    if (!isOpen()) {
        m_failure = FileFailure{writestep::Read, m_file.fileName(), m_openError, false, {}, {}};
        m_failure.record = n;
        return recordfile::Read::Failed;
    }
    if (n < 1) return recordfile::Read::PastEnd;
    recordfile::RecordRead r = recordfile::readRecord(m_file, n, PersonRecord::kSize);
    if (r.outcome == recordfile::Read::Ok) out = PersonRecord::decode(r.bytes.constData());
    if (r.outcome == recordfile::Read::Failed) m_failure = std::move(r.failure);
    return r.outcome;
}

bool PersonFileReader::readShown(int n, PersonRecord& out) {
    if (read(n, out) != recordfile::Read::Ok) return false;
    if (UCaseFamname) out.FamName = UCase(out.FamName);
    return true;
}
