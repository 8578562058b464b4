#pragma once
// Relationship queries over the open family's marriage table, and the two walks (IsAncestorOf,
// IsDescendantOf) that keep the tree free of loops. Each query is handed the family it reads;
// those that speak of the selected person read the family's.
//
// Every query scans records 1 .. lastMarriageRecord() (MarriageCount, kept within the table) in
// ascending number and, in a record, the child slots 0 .. NumKids - 1 in order. "First" means the
// lowest record number, "last" the highest; rows above MarriageCount are never read. Person and
// marriage numbers are ints (0 = none); a result of 0 / false / an empty list means nothing was
// found. The walks end on any data, also on looped records.
//
// A query for a list returns it as a value, which its caller keeps for as long as it shows it
// (so do the family view's GrandparentsOf and the person editor's ChildrenOfSelected). Only the
// family view keeps a partner list (FamilyView::partners, which the partners' pop-up reads); the
// other readers of a person's partnerships compute them where they read them.

#include <array>

#include <QString>

#include "database/names.h"
#include "database/openfamily.h"
#include "database/storedread.h"

struct PersonFields;

// The children of one family in the family's order, zeros after them.
using ChildNumbers = std::array<int, 41>;
// A list of children and how many it holds; overflowed: there were more
// than its 41 places (a damaged file), the list holds the first 41.
struct Children {
    ChildNumbers people{};
    int count = 0;
    bool overflowed = false;
};

// ---- Parents and the family a person is a child in ------------------------

// Husband of the first record listing p as a child.
int GetFather(const OpenFamily& family, int p);
// Wife of the first record listing p as a child.
int GetMother(const OpenFamily& family, int p);
// A father or mother recorded.
bool HasParents(const OpenFamily& family, int p);
// First record listing p as a child.
int FindParentsFamily(const OpenFamily& family, int p);
// Last record listing p as a child.
int FindChildFamily(const OpenFamily& family, int p);
// NumKids of the last record listing p as a child.
int ChildCountOfParents(const OpenFamily& family, int p);
// The children of the last record listing p as a child, p among them.
ChildNumbers SiblingsOf(const OpenFamily& family, int p);
// For the selected person: the last record listing him or her as a child has
// a parent or at least two children.
bool ParentFamilyIsShared(const OpenFamily& family);
// The child that follows p among the children of p's parents (0: none).
int NextChildOf(const OpenFamily& family, int p);

// ---- Couples ----------------------------------------------------------------

// Which side of a couple p is on: the first record naming p decides, the
// husband test of a record coming first. False when p is in no record.
bool IsListedAsHusband(const OpenFamily& family, int p);
// First record with exactly this husband and wife.
int FindMarriageIndex(const OpenFamily& family, int h, int w);
// First record of the couple, p1 on the side IsListedAsHusband(p1) gives.
int FindCoupleMarriage(const OpenFamily& family, int p1, int p2);
// Last record in which p is a partner and the other side is 0.
int FindMarriageWithoutPartner(const OpenFamily& family, int p);
// Records in which p is husband or wife, with or without a partner.
int CountMarriagesOf(const OpenFamily& family, int p);
// Records in which p is husband or wife and the other side is recorded: the
// partnerships that NumPartners counts.
int CountPartnershipsOf(const OpenFamily& family, int p);
// The first record of the selected person and partner, either side (0: none).
int SelectedCoupleRecord(const OpenFamily& family, int partner);
// NumKids of that record.
int ChildCountOfSelectedCouple(const OpenFamily& family, int partner);
// Some record holds both the selected person and partner.
bool FindSelectedCoupleMarriage(const OpenFamily& family, int partner);
// The children of the record FindCoupleMarriage (p1, p2) finds; none when
// there is no such record.
Children ChildrenOfCouple(const OpenFamily& family, int p1, int p2);

// ---- Partner lists ----------------------------------------------------------

// One partnership of a person's partner list.
struct PartnerRow {
    int partner = 0;  // 0: the record names nobody beside the person
    int divorced = 0;
    int notMarried = 0;
    QString marriedDate;  // as stored, trailing blanks included
    int marriage = 0;     // the record

    bool operator==(const PartnerRow&) const = default;
};

// A person's partnerships in record order: row k (1 .. 20) is the k-th
// partnership listed, row 0 and the rows after the last stand for nobody.
// Partnerships beyond the 20 rows cannot be shown and are left out.
struct PartnerList {
    std::array<PartnerRow, limits::MaxPartners + 1> rows{};
    // The record of the last partnership listed (0: none listed).
    int lastListed = 0;
    // The partner in the last record naming the person (0 when that record
    // names nobody beside the person).
    int lastPartner = 0;

    // Row k; a number outside the list reads as nobody.
    const PartnerRow& operator[](int k) const;
    // Row k + 1 holds a partner (k counts partnerships from 0).
    bool hasPartner(int k) const;
};

// Every record naming p as husband or wife, one row each (partner 0
// included), wife side tested first.
PartnerList PartnersOf(const OpenFamily& family, int p);
// For a male / any other selected person: the partnerships with a recorded
// partner, the selected person on the husband / wife side. No person is read:
// a list of numbers is never a window's read of a person.
PartnerList WivesOfSelected(const OpenFamily& family);
PartnerList HusbandsOfSelected(const OpenFamily& family);
// The selected person's partners as the family view lists them: the wives
// of a man ("M"), the husbands of anybody else.
PartnerList PartnersOfSelected(const OpenFamily& family);
// Given and family name of list's lastPartner, as a window only shows it
// (empty for nobody).
QString LastPartnerName(const OpenFamily& family, const PartnerList& list);
// p is the partner of one of the selected person's partnerships 1 ..
// NumPartners (the selected person's count), as PartnersOfSelected lists them.
bool IsInPartnerList(const OpenFamily& family, int p);
// p is among SiblingsOf the selected person (the selected person counts, and
// so does 0 while a slot is empty).
bool IsInSiblingList(const OpenFamily& family, int p);
// Partners among the selected person's partnerships 1 .. NumPartners, as
// PartnersOfSelected lists them, whose family name is "UNKNOWN" in capitals.
// Failed when a partner's record cannot be read: a road that would take an
// "Unknown" partner's place must not take him or her for someone else.
StoredRead<int> CountUnknownPartners(const OpenFamily& family);
// The partner of person (by number, on the side opposite person's sex) in
// person's first record, when that partner is an "Unknown" person; 0
// otherwise. Failed when that partner's record cannot be read.
StoredRead<int> FindUnknownPartner(const OpenFamily& family, const PersonFields& person);

// ---- Names and captions -----------------------------------------------------

// Given and family name in about maxLen characters: the family name stays
// whole, the given names are cut; a family name longer than maxLen alone.
QString ShortenNameToLength(int maxLen, const QString& given, const QString& family);
// Reads p and shortens its name with ShortenNameToLength.
QString PersonShortName(const OpenFamily& family, int maxLen, int p);
// The caption of lblParentsMarried for the selected person's parents, given
// its current caption (returned unchanged when the parents' record has no
// date and is not marked not married). The window hides the label when the
// trimmed caption is empty. The parents' record is the first listing the
// selected person as a child (FindParentsFamily).
QString MarriageStatusText(const OpenFamily& family, const QString& caption);

// ---- Walks --------------------------------------------------------------------

// candidate is reachable from person through father and mother links.
bool IsAncestorOf(const OpenFamily& family, int person, int candidate);
// candidate is a child, grandchild ... of the selected person through any of
// the partnerships.
bool IsDescendantOf(const OpenFamily& family, int candidate);
