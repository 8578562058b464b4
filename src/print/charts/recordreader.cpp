#include "print/charts/recordreader.h"

#include "database/names.h"
#include "database/recordfile.h"
#include "database/vars.h"

ReportRecordReader::ReportRecordReader()
    : m_persons(DataPath + files::Person), m_details(DataPath + files::MarriageDetail) {
    m_persons.open(QIODevice::ReadOnly);
    m_details.open(QIODevice::ReadOnly);
}

bool ReportRecordReader::person(int n, PersonRecord& out) {
    QByteArray bytes;
    if (n < 1 || !m_persons.isOpen() ||
        recordfile::read(m_persons, n, PersonRecord::kSize, bytes) != recordfile::Read::Ok)
        return false;
    out = PersonRecord::decode(bytes.constData());
    return true;
}

bool ReportRecordReader::marriageDetail(int n, MarriageDetailRecord& out) {
    QByteArray bytes;
    if (n < 1 || !m_details.isOpen() ||
        recordfile::read(m_details, n, MarriageDetailRecord::kSize, bytes) != recordfile::Read::Ok)
        return false;
    out = MarriageDetailRecord::decode(bytes.constData());
    return true;
}
