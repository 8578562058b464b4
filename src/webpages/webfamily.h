#pragma once
// The family as the page writers read it: the person and marriage-detail
// records of the working files, read once for the whole run, and the
// lookups the pages make over the marriage table (parents, partnerships,
// the page of a couple, of a partner or of a child), indexed once so that a
// large family is written in one pass.
//
// Every person and marriage number comes from the family's files: a number
// outside the family reads as a blank record and has no page, and number 0
// (no partner, no parent) is never read.

#include <optional>
#include <vector>

#include <QByteArray>
#include <QList>
#include <QString>

#include "database/openfamily.h"
#include "database/records.h"
#include "platform/core/fileresult.h"

// The couples that get a page: the rows 1 .. MarriageCount of the family's
// marriage table with both a husband and a wife, in record order, then one
// entry 0.
QList<int> BuildCoupleList(const OpenFamily& family);

class WebFamily {
public:
    // The pages of family, which must outlive this.
    explicit WebFamily(const OpenFamily& family) : m_family(family) {}

    // Reads the working files of the family's folder and indexes its
    // marriage table for couples. False when a file could not be read;
    // unread() then says which, where and why.
    bool open(const QList<int>& coupleList);
    const std::optional<FileFailure>& unread() const { return m_unread; }

    const OpenFamily& openFamily() const { return m_family; }
    // Row m of the family's marriage table.
    const MarriageRecord& marriage(int m) const { return m_family.marriages[m]; }

    bool isPerson(int p) const { return p >= 1 && p <= m_personCount; }
    int personCount() const { return m_personCount; }
    // The stored record; a blank one for a number outside the family. Each
    // record is decoded once, as the file is read: the pages ask for most
    // persons several times.
    const PersonRecord& person(int p) const;
    MarriageDetailRecord detail(int m) const;

    // The husband and wife of the first record listing p as a child (0: none).
    int father(int p) const;
    int mother(int p) const;
    // Page numbers from 1; 0 when there is none.
    int pageOfMarriage(int m) const;
    // The first couple with exactly this husband and wife.
    int pageOfCouple(int husband, int wife) const;
    // The first couple in which p is the husband / the wife / among the children.
    int firstPageAsHusband(int p) const;
    int firstPageAsWife(int p) const;
    int firstPageAsChild(int p) const;
    // Marriage records naming p as husband / as wife, in record order.
    const QList<int>& marriagesAsHusband(int p) const;
    const QList<int>& marriagesAsWife(int p) const;

private:
    int at(const std::vector<int>& v, int p) const;

    const OpenFamily& m_family;
    std::optional<FileFailure> m_unread;
    int m_personCount = 0;
    int m_marriageCount = 0;
    std::vector<PersonRecord> m_people;  // person p at p - 1
    QByteArray m_details;
    std::vector<int> m_parentsFamily;
    std::vector<int> m_pageOfMarriage;
    std::vector<int> m_pageAsHusband;
    std::vector<int> m_pageAsWife;
    std::vector<int> m_pageAsChild;
    std::vector<QList<int>> m_asHusband;
    std::vector<QList<int>> m_asWife;
};
