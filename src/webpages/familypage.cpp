/*
 * Builds the HTML of one family web page for a couple and writes it to a file in the output
 * folder. BuildFamilyPage has a FamilyPageBuilder append to the state's PageText in this order: a
 * head with title and keywords, husband and wife sections with dates, parents and other partners,
 * one section per child, then index links and closing pieces. The builder's hiding flag is reset
 * for each page and is set when a living partner or child must not have dates shown; once set, it
 * suppresses the marriage and partner lines that follow. WriteFamilyPage checks for cancellation,
 * builds the page, then writes PageText through a PageFile and reports any failure to the state.
 */
#include "webpages/familypage.h"

#include <array>

#include "database/vars.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "webpages/pagefile.h"
#include "webpages/pagepieces.h"

using namespace web;

namespace {

// The other partnerships listed for one person: never more than this many.
constexpr int MaxListedPartnerships = 26;

// Pairs a partner's person number with the marriage that joins them, so that a link can go to that
// marriage's page.
struct Partnership {
    int partner = 0;
    int marriage = 0;
};

QString NameOf(const PersonRecord& r) {
    return HtmlText(Trim(r.GivenNames) + u' ' + Trim(r.FamName));
}

// A person counts as living whenever no death date is recorded.
bool IsLiving(const PersonRecord& r) {
    return Trim(r.DOD).isEmpty();
}

// The date followed by blanks up to 18 characters, so that "at: " always
// starts in the same column.
QString DateColumn(const QString& date) {
    // The padding counts the trimmed date's characters before HtmlText. "12 Mar 1901" has 11 and
    // gets 7 blanks; a date of 18 or more characters gets none.
    const QString d = Trim(date);
    return HtmlText(d) + QString(std::max<qsizetype>(18 - d.size(), 0), u' ');
}

QString Link(int page, const WebPageState& state, const QString& text) {
    return QStringLiteral("<A HREF=") + Q + FamilyPageFileName(page, state.PageExt) + Q + u'>' + text +
           QStringLiteral("</a>");
}

// A relative's name, linked to a page when there is one.
QString NameWithLink(int page, const WebPageState& state, const QString& name) {
    // A page of 0 or below means there is no page, so the name stays plain text.
    return page > 0 ? Link(page, state, name) : name;
}

class FamilyPageBuilder {
public:
    FamilyPageBuilder(WebPageState& state, const WebFamily& family)
        : s(state), f(family), t(state.PageText) {}

    void build(int page) {
        t.clear();
        hiding = false;
        // Pages are numbered from 1 while CoupleList is indexed from 0; value() gives 0 for a page
        // outside the list instead of failing.
        const int m = s.CoupleList.value(page - 1);
        const int h = f.marriage(m).Husband;
        const int w = f.marriage(m).Wife;
        const PersonRecord husband = f.person(h);
        const PersonRecord wife = f.person(w);
        const QString kwWifeMother = motherKeyword(w);
        const QString kwHusbandMother = motherKeyword(h);
        // One living partner is enough to hide the marriage line and the wife's other partners,
        // unless living dates are included.
        if (!s.IncludeLivingDates && (IsLiving(husband) || IsLiving(wife))) hiding = true;
        s.progress(QStringLiteral("Generating Family Web") + LF + QStringLiteral("Page No. ") +
                   QString::number(page));

        const QString husbandName = NameOf(husband);
        const QString wifeName = NameOf(wife);
        t += QStringLiteral("<HTML>") + LF;
        t += QStringLiteral("<HEAD>") + LF + CharsetLine() + QStringLiteral("<TITLE>") + husbandName + u'/' +
             wifeName + QStringLiteral("</TITLE>") + LF;
        t += GeneratorLine();
        t += QStringLiteral("<META NAME=") + Q + QStringLiteral("Keywords") + Q +
             QStringLiteral(" CONTENT=") + Q + QStringLiteral("Torvak Family Tree") +
             coupleKeyword(husband, wife) + kwWifeMother + kwHusbandMother + Q + QStringLiteral("> ") + LF;
        t += QStringLiteral("</HEAD>") + LF;
        t += BodyLine(s);
        t += QStringLiteral("<CENTER><B>Family of ") + husbandName + QStringLiteral(" and ") + wifeName +
             QStringLiteral("</B></CENTER>") + LF;
        t += QStringLiteral("<PRE>") + LF;

        t += QStringLiteral("<HR NOSHADE SIZE=3>Husband: <B>") + husbandName + QStringLiteral("</B>") + LF;
        bornAndDied(husband);
        if (!hiding) {
            const MarriageDetailRecord d = f.detail(m);
            t += QStringLiteral("Married: ") + DateColumn(d.MarriedDate) + QStringLiteral("at: ") +
                 HtmlText(Trim(d.MarriedAt).left(100)) + LF;
        }
        parents(h);
        // The husband's other partners show even while hiding; only the wife's list is held back.
        t += QStringLiteral("  Other Partners: ") +
             partnerLinks(otherWives(h, w, husband.NumPartners), QStringLiteral("   ")) + LF;

        t += QStringLiteral("<HR NOSHADE SIZE=3>Wife: <B>") + wifeName + QStringLiteral("</B>") + LF;
        bornAndDied(wife);
        parents(w);
        if (!hiding) {
            t += QStringLiteral("  Other Partners: ") +
                 partnerLinks(otherHusbands(w, h, wife.NumPartners), QStringLiteral("      ")) + LF;
        }

        t += QStringLiteral("<HR NOSHADE SIZE=3> <B>CHILDREN </B>") + LF;
        const MarriageRecord& couple = f.marriage(m);
        // Kids is read only up to KidCount. A child may set hiding, which also drops the partner
        // lists of every child after it.
        for (int i = 0; i < KidCount(couple); ++i) child(couple.Kids[size_t(i)]);

        t += QStringLiteral("<HR NOSHADE SIZE=3></PRE><CENTER><B>");
        t += QStringLiteral("<A HREF=") + Q + IndexPageFileName(QStringLiteral("famnames"), s.PageExt) + Q +
             QStringLiteral(">Go To Family Names</a>&nbsp;&nbsp;&nbsp;&nbsp;");
        t += QStringLiteral("<A HREF=") + Q + IndexPageFileName(QStringLiteral("listname"), s.PageExt) + Q +
             QStringLiteral(">Go To List of all Names</a>&nbsp;&nbsp;&nbsp;&nbsp;");
        AppendSignOff(s);
        t += CreditBlock();
        t += PageEnd();
    }

private:
    // Gives ", " and the mother's family name, or nothing when no mother is recorded.
    QString motherKeyword(int p) const {
        const int mother = f.mother(p);
        if (!f.isPerson(mother)) return {};
        return QStringLiteral(", ") + HtmlText(Trim(f.person(mother).FamName));
    }

    static QString coupleKeyword(const PersonRecord& husband, const PersonRecord& wife) {
        const QString his = HtmlText(Trim(husband.FamName));
        const QString hers = HtmlText(Trim(wife.FamName));
        QString kw;
        if (!hers.isEmpty()) kw += QStringLiteral(", ") + hers;
        if (!his.isEmpty()) kw += QStringLiteral(", ") + his;
        return kw;
    }

    void bornAndDied(const PersonRecord& r) {
        // With living dates excluded, a living person's birth shows a fixed placeholder 18
        // characters wide, the same width as DateColumn, so "at: " stays aligned.
        if (s.IncludeLivingDates || !IsLiving(r)) {
            t += QStringLiteral("<HR NOSHADE SIZE=1>   Born: ") + DateColumn(r.DOB);
        } else {
            t += QStringLiteral("<HR NOSHADE SIZE=1>   Born: ? ??? ????        ");
        }
        t += QStringLiteral("at: ") + HtmlText(Trim(r.BirthPlace)) + LF;
        // The death line always shows; for a living person the date is empty, and DateColumn pads
        // it to 18 blanks.
        t += QStringLiteral("   Died: ") + DateColumn(r.DOD) + QStringLiteral("at: ") +
             HtmlText(Trim(r.DeathPlace)) + LF;
    }

    // The father's and mother's lines of a partner, linked to their couple's
    // page. Nothing when no father is recorded.
    void parents(int p) {
        const int father = f.father(p);
        const int mother = f.mother(p);
        if (!f.isPerson(father)) return;
        // Both parent lines link to the page of the father and mother as a couple, or to nothing
        // when that couple has no page.
        const int page = f.pageOfCouple(father, mother);
        t += QStringLiteral(" Father: ") + NameWithLink(page, s, parentName(father)) + LF;
        if (f.isPerson(mother))
            t += QStringLiteral(" Mother: ") + NameWithLink(page, s, parentName(mother)) + LF;
    }

    QString parentName(int p) const {
        const PersonRecord r = f.person(p);
        // A parent's family name follows the global UCaseFamname setting, unlike NameOf, which the
        // other names use.
        const QString family = UCaseFamname ? UCase(Trim(r.FamName)) : Trim(r.FamName);
        return HtmlText(Trim(r.GivenNames) + u' ' + family);
    }

    // Partnerships with a recorded partner, in record order, until the
    // person's count of partnerships is reached.
    template <class Pick>
    QList<Partnership> collect(const QList<int>& marriages, int numPartners, Pick pick) const {
        QList<Partnership> table;
        for (const int m : marriages) {
            const int partner = pick(f.marriage(m));
            if (!f.isPerson(partner)) continue;
            table.append({partner, m});
            // The check runs after appending, so the list stops at NumPartners or at 26 entries. A
            // NumPartners of 0 or less still keeps the first partner found. Marriages skipped by
            // pick are not counted.
            if (table.size() >= numPartners || table.size() >= MaxListedPartnerships) break;
        }
        return table;
    }

    QList<Partnership> otherWives(int h, int w, int numPartners) const {
        return collect(f.marriagesAsHusband(h), numPartners,
                       [w](const MarriageRecord& r) { return r.Wife != w ? int(r.Wife) : 0; });
    }

    QList<Partnership> otherHusbands(int w, int h, int numPartners) const {
        return collect(f.marriagesAsWife(w), numPartners,
                       [h](const MarriageRecord& r) { return r.Husband != h ? int(r.Husband) : 0; });
    }

    QString partnerLinks(const QList<Partnership>& table, const QString& gap) const {
        QString links;
        for (const Partnership& e : table) {
            // Each partner links to the page of that particular marriage, and the gap follows
            // every name, the last one included.
            links += NameWithLink(f.pageOfMarriage(e.marriage), s, NameOf(f.person(e.partner))) + gap;
        }
        return links;
    }

    void child(int kid) {
        if (!f.isPerson(kid)) return;
        const PersonRecord r = f.person(kid);
        const QString sex = r.Sex;
        int page = 0;
        // Only a child with partnerships and a sex of exactly "M" or "F" gets a link, to its first
        // page as husband or as wife.
        if (r.NumPartners > 0) {
            if (sex == QLatin1String("M")) page = f.firstPageAsHusband(kid);
            if (sex == QLatin1String("F")) page = f.firstPageAsWife(kid);
        }
        t += QStringLiteral("<HR NOSHADE SIZE=1> Name: <B>") + NameWithLink(page, s, NameOf(r)) +
             QStringLiteral("</B>") + LF;
        bornAndDied(r);
        // The check comes after bornAndDied, so a living child's own lines still print; only its
        // partners, and those of later children, are left out.
        if (!s.IncludeLivingDates && IsLiving(r)) hiding = true;
        if (hiding) return;
        QList<Partnership> table;
        if (sex == QLatin1String("M")) {
            table = collect(f.marriagesAsHusband(kid), r.NumPartners,
                            [](const MarriageRecord& m) { return int(m.Wife); });
        } else if (sex == QLatin1String("F")) {
            table = collect(f.marriagesAsWife(kid), r.NumPartners,
                            [](const MarriageRecord& m) { return int(m.Husband); });
        }
        t += QStringLiteral("Partners: ") + partnerLinks(table, QStringLiteral("  ")) + LF;
    }

    WebPageState& s;
    const WebFamily& f;
    QString& t;
    // Set when the partners' or a child's living dates must not show: the
    // marriage line and the partner lines after it are left out.
    bool hiding = false;
};

}  // namespace

void BuildFamilyPage(WebPageState& state, const WebFamily& family, int page) {
    FamilyPageBuilder(state, family).build(page);
}

void WriteFamilyPage(WebPageState& state, const WebFamily& family, int page, const QString& folder) {
    // Events are pumped first, so that a cancel request made while earlier pages were built shows
    // up in CancelPages.
    state.pumpEvents();
    if (state.CancelPages != 0) {
        const int answer =
            state.askUser({QStringLiteral("Torvak Family Tree has generated ") + QString::number(page + 1) +
                               QStringLiteral(" web pages. ") + CRLF + QStringLiteral("  ") + CRLF +
                               QStringLiteral(" Do you wish to cancel this operation?"),
                           mb::YesNo | mb::Question, QStringLiteral("Build Family Web Pages")});
        // Yes returns before this page is built or written; No clears the request and carries on.
        if (answer == mb::Yes) return;
        state.CancelPages = 0;
    }
    BuildFamilyPage(state, family, page);
    PageFile file(folder + FamilyPageFileName(page, state.PageExt), state.WrittenPages);
    // The calls short-circuit in order: a failed open skips write and commit, a failed write skips
    // commit, and any failure reports the file's path and error text.
    if (!file.open() || !file.write(state.PageText) || !file.commit())
        state.fail(PageFailureMessage(file.path(), file.errorString()));
}
