#include "print/charts/recordreader.h"

#include "database/names.h"
#include "database/recordfile.h"
#include "database/vars.h"

ReportRecordReader::ReportRecordReader() : m_details(DataPath + files::MarriageDetail) {
    if (!DataPath.isEmpty()) m_details.open(QIODevice::ReadOnly);
}

bool ReportRecordReader::person(int n, PersonRecord& out) {
    return m_persons.read(n, out) == recordfile::Read::Ok;
}

bool ReportRecordReader::marriageDetail(int n, MarriageDetailRecord& out) {
    QByteArray bytes;
    if (n < 1 || !m_details.isOpen() ||
        recordfile::read(m_details, n, MarriageDetailRecord::kSize, bytes) != recordfile::Read::Ok)
        return false;
    out = MarriageDetailRecord::decode(bytes.constData());
    return true;
}
