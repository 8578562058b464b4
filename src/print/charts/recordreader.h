#pragma once
// The working files a report reads in a loop, each opened once for the
// whole build: the person file and the marriage-detail file. A record
// number outside the file reads nothing and says so, so that a damaged
// family never makes a report read past its files.

#include <QFile>

#include "database/personfilereader.h"
#include "database/records.h"

class ReportRecordReader {
public:
    // Opens "torvak.Per" and "torvak.mce" in the working folder.
    ReportRecordReader();

    // Person n into out; false (out untouched) when there is no record n.
    bool person(int n, PersonRecord& out);
    // Marriage detail n into out; false (out untouched) when there is none.
    bool marriageDetail(int n, MarriageDetailRecord& out);

private:
    PersonFileReader m_persons;
    QFile m_details;
};
