#pragma once
// Small families as the family-file codec sees them, shared by the tests and
// the fuzzer's seed writer (header only, so the fuzz build needs no test
// framework).

#include <initializer_list>

#include <QString>

#include "database/familyfile.h"

namespace samplefamilies {

inline PersonRecord person(int num, const QString& given, const QString& family, const QString& sex) {
    PersonRecord p;
    p.PerNum = qint16(num);
    p.GivenNames = given;
    p.FamName = family;
    p.Sex = sex;
    p.FirstNote = -1;
    return p;
}

inline MarriageRecord marriage(int num, int husband, int wife, std::initializer_list<int> kids) {
    MarriageRecord m;
    m.MarNum = qint16(num);
    m.Husband = qint16(husband);
    m.Wife = qint16(wife);
    for (int k : kids) m.Kids[size_t(m.NumKids++)] = qint16(k);
    return m;
}

// One parentless child, nothing else.
inline familyfile::Family singleChild() {
    familyfile::Family f;
    f.PersonCount = 1;
    f.MarriageCount = 1;
    f.CurrentPerson = 1;
    f.persons = {person(1, QStringLiteral("Ann"), QString(), QStringLiteral("F"))};
    f.notes = {QString()};
    f.marriages = {marriage(1, 0, 0, {1})};
    f.details = {MarriageDetailRecord()};
    return f;
}

}  // namespace samplefamilies
