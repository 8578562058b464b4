#include "webpages/indexpages.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <QSet>

#include "database/openfamily.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "webpages/pagefile.h"
#include "webpages/pagepieces.h"

using namespace web;

namespace {

bool BytesLess(const QByteArray& a, const QByteArray& b) {
    const qsizetype common = std::min(a.size(), b.size());
    const int c = common == 0 ? 0 : std::memcmp(a.constData(), b.constData(), size_t(common));
    return c != 0 ? c < 0 : a.size() < b.size();
}

// A person's place on "listname": the name part of the sort key (family
// name filled to 20 characters, given names, "|") and the number's text,
// compared as a pair so that a "|" typed in a name cannot pick another
// person. For every other name the order is that of the joined key.
struct ListEntry {
    QByteArray name;
    QByteArray number;
    int person = 0;
    int page = 0;  // the family page the entry links to, 0 for none
};

ListEntry EntryOf(const PersonRecord& r, int p) {
    QString fam = UCase(Trim(r.FamName));
    if (fam.isEmpty()) fam = QStringLiteral("?");
    const QString key = fam.leftJustified(20, u' ') + UCase(Trim(r.GivenNames)) + u'|';
    return {text::toCp1252(key), text::toCp1252(Str(p)), p};
}

// The family name a person is grouped under: "?" for none.
QString GroupName(const PersonRecord& r) {
    const QString fam = Trim(r.FamName);
    return fam.isEmpty() ? QStringLiteral("?") : fam;
}

// Anchors of the groups: "listname" writes them and "famnames" links to
// them, both from the name in capitals, so they always match.
QString AnchorOf(const QString& nameInCapitals) {
    return HtmlText(LCase(Trim(nameInCapitals)));
}

QChar BaseLetter(QChar c) {
    const QString d = QString(c).normalized(QString::NormalizationForm_D);
    return d.isEmpty() ? c : d[0];
}

bool KeptOnFamilyNames(const QString& name) {
    if (name.isEmpty()) return false;
    const QChar first = name[0];
    return (first.unicode() >= 65 && first.unicode() <= 126) || first.isLetter();
}

// Writes each piece as it is made, so that only one person's or one
// family name's text is held at a time.
class PiecewisePage {
public:
    PiecewisePage(WebPageState& state, const QString& path)
        : m_state(state), m_file(path, state.WrittenPages) {}
    bool open() { return m_ok = m_file.open(); }
    // Writes state.PageText and empties it.
    bool flush() {
        if (m_ok) m_ok = m_file.write(m_state.PageText);
        m_state.PageText.clear();
        return m_ok;
    }
    bool close() { return m_ok && (m_ok = m_file.commit()); }
    QString path() const { return m_file.path(); }
    QString errorString() const { return m_file.errorString(); }

private:
    WebPageState& m_state;
    PageFile m_file;
    bool m_ok = false;
};

// A page of the index that could not be written: the page and its folder
// are at fault, not the family data.
void ReportIndexFailure(WebPageState& state, const PiecewisePage& page) {
    state.fail(PageFailureMessage(page.path(), page.errorString()));
}

// The head of "listname", counting the people it lists.
QString ListNameHead(int listed, const WebPageState& state) {
    return QStringLiteral("<HTML>") + LF + QStringLiteral("<HEAD>") + LF + CharsetLine() +
           QStringLiteral("<TITLE>") + QStringLiteral("List of All People</TITLE>") + LF + GeneratorLine() +
           QStringLiteral("<META NAME=") + Q + QStringLiteral("Description") + Q +
           QStringLiteral(" CONTENT=") + Q + QStringLiteral("Torvak Family Tree ") + Q +
           QStringLiteral("> ") + LF + QStringLiteral("</HEAD>") + LF + BodyLine(state) +
           QStringLiteral("<CENTER><B> List of ") + QString::number(listed) +
           QStringLiteral(" People - Prepared on ") + WebDateToday() + QStringLiteral("</B></CENTER><BR>") +
           QStringLiteral("<HR NOSHADE SIZE=3><PRE>");
}

// Writes "listname"; the family names listed, in capitals and in order,
// go into listed. False when the run must stop.
bool WriteListName(WebPageState& state, const WebFamily& family, const QString& folder, QStringList& listed) {
    PiecewisePage page(state, folder + IndexPageFileName(QStringLiteral("listname"), state.PageExt));
    if (!page.open()) {
        ReportIndexFailure(state, page);
        return false;
    }
    state.progress(QStringLiteral("Generating List of Names") + LF + LF + QStringLiteral("Sorting"));
    // Only a person shown on a family page is listed, with a link to it; the
    // count says how many are listed.
    std::vector<ListEntry> entries;
    entries.reserve(size_t(family.personCount()));
    int listedPeople = 0;
    for (int p = 1; p <= family.personCount(); ++p) {
        const PersonRecord r = family.person(p);
        if (r.Deleted != 0) continue;
        entries.push_back(EntryOf(r, p));
        entries.back().page = PersonPage(family, p, r);
        if (entries.back().page != 0) ++listedPeople;
    }
    state.PageText = ListNameHead(listedPeople, state);
    if (!page.flush()) {
        ReportIndexFailure(state, page);
        return false;
    }
    std::sort(entries.begin(), entries.end(), [](const ListEntry& a, const ListEntry& b) {
        if (a.name != b.name) return BytesLess(a.name, b.name);
        return BytesLess(a.number, b.number);
    });

    state.progress(QStringLiteral("Generating List of Names") + LF + LF + QStringLiteral("Writing LISTNAME") +
                   state.PageExt);
    QString previous;
    for (const ListEntry& e : entries) {
        state.pumpEvents();
        if (state.CancelPages != 0) {
            page.close();
            return false;
        }
        const PersonRecord r = family.person(e.person);
        const QString fam = GroupName(r);
        const QString famCaps = UCase(fam);
        if (famCaps != previous) {
            state.PageText +=
                QStringLiteral("<A NAME=") + Q + AnchorOf(famCaps) + Q + QStringLiteral("></a>") + LF;
        }
        const int target = e.page;
        if (target == 0) {
            previous.clear();
        } else {
            state.PageText += QStringLiteral(" <A HREF=") + Q + FamilyPageFileName(target, state.PageExt) +
                              Q + u'>' + HtmlText(famCaps + u' ' + Trim(r.GivenNames)) +
                              QStringLiteral("</a>") + QStringLiteral("  ");
            if (state.IncludeLivingDates || !Trim(r.DOD).isEmpty()) {
                state.PageText += HtmlText(Trim(r.DOB) + QStringLiteral(" - ") + Trim(r.DOD)) + LF;
            } else {
                state.PageText += QStringLiteral("? ??? ????") + QStringLiteral(" - ") + LF;
            }
            previous = famCaps;
            listed.append(famCaps);
        }
        if (!page.flush()) break;
    }

    state.PageText += LF + QStringLiteral("<HR NOSHADE SIZE=3></PRE><CENTER><B>") + LF +
                      QStringLiteral("<A HREF=") + Q +
                      IndexPageFileName(QStringLiteral("famnames"), state.PageExt) + Q +
                      QStringLiteral(">Go To Family Names</a>&nbsp;&nbsp;&nbsp;&nbsp;");
    AppendSignOff(state);
    state.PageText += CreditBlock() + QString(QStringLiteral("<BR>")).repeated(10) + PageEnd();
    if (!page.flush() || !page.close()) {
        ReportIndexFailure(state, page);
        return false;
    }
    return true;
}

void WriteFamNames(WebPageState& state, const QString& folder, const QStringList& listed) {
    state.progress(QStringLiteral("Generating List of Family Names") + LF + LF + QStringLiteral("Sorting"));
    PiecewisePage page(state, folder + IndexPageFileName(QStringLiteral("famnames"), state.PageExt));
    state.PageText = QStringLiteral("<HTML>") + LF + QStringLiteral("<HEAD>") + LF + CharsetLine() +
                     QStringLiteral("<TITLE>") + QStringLiteral("Family Names") + QStringLiteral("</TITLE>") +
                     LF + GeneratorLine() + QStringLiteral("</HEAD>") + LF + BodyLine(state) +
                     QStringLiteral("<CENTER><B>List of All Family Names</B></CENTER>") +
                     QStringLiteral("<HR NOSHADE SIZE=1>") + LF;
    bool written = page.open() && page.flush();

    const QStringList names = FamilyNamesForIndex(listed);
    QString previousHeading;
    for (const QString& name : names) {
        if (!written) break;
        state.pumpEvents();
        if (state.CancelPages != 0) {
            page.close();
            return;
        }
        const QString heading = FamilyNameHeading(name);
        if (heading != previousHeading) {
            state.PageText +=
                QStringLiteral("<br><b><HR>") + HtmlText(heading) + QStringLiteral("<br></b>") + LF;
            previousHeading = heading;
        }
        state.PageText +=
            QStringLiteral("<A HREF=") + Q + IndexPageFileName(QStringLiteral("listname"), state.PageExt) +
            u'#' + AnchorOf(name) + Q + u'>' + HtmlText(Trim(name)) + QStringLiteral("</a>&nbsp;&nbsp;") + LF;
        written = page.flush();
    }

    state.progress(QStringLiteral("Generating List of Names") + LF + LF + QStringLiteral("Writing FAMNAMES") +
                   state.PageExt);
    // The centred bold block opens before the link, so that the sign-off
    // closes it after the link has closed.
    state.PageText += QStringLiteral("<HR NOSHADE SIZE=3>") + QStringLiteral("<CENTER><B><A HREF=") + Q +
                      IndexPageFileName(QStringLiteral("listname"), state.PageExt) + Q +
                      QStringLiteral(">Go To List of All People</a>&nbsp;&nbsp;&nbsp;&nbsp;");
    AppendSignOff(state);
    state.PageText += CreditBlock(QStringLiteral("</A>")) + PageEnd();
    if (!written || !page.flush() || !page.close()) ReportIndexFailure(state, page);
}

}  // namespace

int PersonPage(const WebFamily& family, int p, const PersonRecord& person) {
    if (person.NumPartners == 0) return family.firstPageAsChild(p);
    const int asHusband = family.firstPageAsHusband(p);
    const int asWife = family.firstPageAsWife(p);
    if (asHusband == 0) return asWife;
    if (asWife == 0) return asHusband;
    return std::min(asHusband, asWife);
}

QString FamilyNameHeading(const QString& name) {
    const QString t = Trim(name);
    if (t.isEmpty()) return {};
    return UCase(QString(BaseLetter(t[0])));
}

QStringList FamilyNamesForIndex(const QStringList& listed) {
    QStringList names;
    QSet<QString> taken;
    for (const QString& name : listed) {
        if (!KeptOnFamilyNames(name)) continue;
        const QString folded = UCase(name);
        if (taken.contains(folded)) continue;
        taken.insert(folded);
        names.append(name);
    }
    struct Keyed {
        QChar base;
        QByteArray bytes;
        QString name;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(names.size()));
    for (const QString& n : names)
        keyed.push_back({UCase(QString(BaseLetter(n[0])))[0], text::toCp1252(UCase(n)), n});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.base != b.base) return a.base < b.base;
        return BytesLess(a.bytes, b.bytes);
    });
    names.clear();
    for (const Keyed& k : keyed) names.append(k.name);
    return names;
}

void WriteIndexPages(WebPageState& state, const WebFamily& family, const QString& folder) {
    state.progress(QStringLiteral("Generating List of Names"));
    QStringList listed;
    if (!WriteListName(state, family, folder, listed)) return;
    WriteFamNames(state, folder, listed);
}
