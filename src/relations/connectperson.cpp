// The connect step: the checks that keep the tree free of loops and double
// roles, the confirming question of each role, and the hand-over to the
// dialog (or the direct change) that carries the connection out.

#include <vector>

#include <QDialog>
#include <QWidget>

#include "database/connect.h"
#include "database/connectrecords.h"
#include "database/filesubs.h"
#include "database/hooks.h"
#include "database/namefit.h"
#include "database/newconct.h"
#include "database/roadguard.h"
#include "database/vars.h"
#include "editing/editing.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "relations/relations.h"
#include "windowhelpers/notices.h"
#include "windowhelpers/roadreport.h"

namespace {

// Title of every refusal box that refuse shows.
const QString kProblem = QStringLiteral("Problem");
const QChar LF = QLatin1Char('\n');

// The two display names are fitted once in ConnectPerson and passed to every check, so every
// message names the two people the same way.
struct Names {
    QString N;  // the chosen person
    QString S;  // the selected person
};

// Fits the person's name to width, 4000 by default; the sibling check's message about an existing
// sibling uses 2000 for both names.
QString fitted(int p, double width = 4000) {
    return PersonNameToFit(width, p, picdummy());
}

// The Sex field is trimmed before the compare, so "M " counts as male. A field that is neither "M"
// nor "F" makes both tests false, which sexChecks reads as a sex that is not set.
bool isSex(const PersonFields& p, const char* sex) {
    return Trim(p.Sex.str()) == QLatin1String(sex);
}

// The pickers usually close before they hand over; the finder's number road
// does not, and no dialog of the connection may open over it. Closing it as
// accepted keeps its own Cancel from running.
void closePicker(QWidget* picker) {
    // A null picker, or one that is already hidden, is left alone, so a second call after a branch
    // has closed it does nothing.
    if (!picker || !picker->isVisible()) return;
    // A QDialog is ended through done with Accepted as its result; any other widget is only
    // hidden.
    if (auto* dialog = qobject_cast<QDialog*>(picker))
        dialog->done(QDialog::Accepted);
    else
        picker->hide();
}

// Shows the text in an OK-only box titled Problem, with the given icon, and always returns false,
// so a check can end with return refuse(...) and stop the road.
bool refuse(const QString& text, int icon) {
    MsgBox(text, mb::OKOnly | icon, kProblem);
    return false;
}

// Yes-No question: any answer other than No counts as yes, so only an explicit No stops the
// connection.
bool confirm(const QString& text, const QString& title) {
    return MsgBox(text, mb::YesNo | mb::Question, title) != mb::No;
}

// Builds "Connect N", the role phrase and "S?" on three lines; each role phrase passed in ends
// with "to ", for example "as a sibling to ".
QString question(const Names& n, const char* role) {
    return QStringLiteral("Connect ") + n.N + NL + QLatin1String(role) + NL + n.S + QLatin1Char('?');
}

// ---- The checks ---------------------------------------------------------------

bool commonChecks(int c, int sel, const Names& n) {
    // Runs for every role, Unrelated included: refuses a person connected to himself or herself,
    // and a chosen person who is already the selected person's mother or father.
    if (c == sel) return refuse(QStringLiteral("You cannot to connect a person to themself"), mb::Critical);
    if (c == GetMother(sel) || c == GetFather(sel))
        return refuse(n.N + NL + QStringLiteral("is a parent of ") + NL + n.S + NL +
                          QStringLiteral("and cannot be connected."),
                      mb::Exclamation);
    return true;
}

// Sibling and Child accept any sex. A mother may not be male and a father may not be female, and a
// parent or partner whose sex is neither "M" nor "F" is refused.
bool sexChecks(const PersonRecord& chosen, const Names& n) {
    const bool male = isSex(chosen, "M");
    const bool female = isSex(chosen, "F");
    if (CurrentRoad.is(RelativeRole::Mother) && male)
        return refuse(
            n.N + QStringLiteral(" is a male and ") + NL + QStringLiteral("cannot be connected as a mother."),
            mb::Exclamation);
    if (CurrentRoad.is(RelativeRole::Father) && female)
        return refuse(n.N + QStringLiteral(" is a female and  ") + NL +
                          QStringLiteral("cannot be connected as a father."),
                      mb::Exclamation);
    // A partner must be of the other sex: a female chosen for a female selected person is refused
    // here, a male for a male one on the next test.
    if (CurrentRoad.is(RelativeRole::Partner) && female && isSex(SelectedRec, "F"))
        return refuse(n.N + QStringLiteral(" is a female and  ") + NL +
                          QStringLiteral("cannot be connected as a partner."),
                      mb::Exclamation);
    if (CurrentRoad.is(RelativeRole::Partner) && male && isSex(SelectedRec, "M"))
        return refuse(n.N + QStringLiteral(" is a male and  ") + NL +
                          QStringLiteral("cannot be connected as a partner."),
                      mb::Exclamation);
    if (CurrentRoad.is(RelativeRole::Partner) && !male && !female)
        return refuse(QStringLiteral("The sex of ") + n.N + NL +
                          QStringLiteral(" is not set and cannot be connected as a partner."),
                      mb::Exclamation);
    if ((CurrentRoad.is(RelativeRole::Father) || CurrentRoad.is(RelativeRole::Mother)) && !male && !female)
        return refuse(QStringLiteral("The sex of ") + n.N + NL +
                          QStringLiteral(" is not set and cannot be connected as a parent."),
                      mb::Exclamation);
    return true;
}

// Three message builders shared by the role checks; role becomes the last word before the full
// stop, as in "as a partner.".
QString descendantText(const Names& n, const char* role) {
    return n.N + LF + QStringLiteral("is a direct descendant of ") + n.S + LF +
           QStringLiteral("and can not be connected as a ") + QLatin1String(role) + QLatin1Char('.');
}
QString ancestorText(const Names& n, const char* role) {
    return n.N + LF + QStringLiteral("is an ancestor of ") + n.S + LF +
           QStringLiteral("and can not be connected as a ") + QLatin1String(role) + QLatin1Char('.');
}
QString partnerText(const Names& n, const char* role) {
    return n.N + LF + QStringLiteral("is already recorded as a partner of ") + LF + n.S + LF +
           QStringLiteral("and cannot be connected as a ") + QLatin1String(role) + QLatin1Char('.');
}

// The descendant test runs only when the chosen person has parents of his or her own. The partner
// test runs only on a connecting road, and the question asks "as a father to " or "as a mother to
// " by the road's role.
bool parentChecks(int c, const Names& n) {
    if (HasParents(c) && IsDescendantOf(c)) return refuse(descendantText(n, "parent"), mb::Critical);
    if (CurrentRoad.connecting() && IsInPartnerList(c)) return refuse(partnerText(n, "parent"), mb::Critical);
    return confirm(question(n, CurrentRoad.is(RelativeRole::Father) ? "as a father to " : "as a mother to "),
                   QStringLiteral("Connect Parents"));
}

// The tests run in a fixed order (sibling, descendant, ancestor, recorded partner), so the first
// one that fails gives the only message shown.
bool partnerChecks(int c, int sel, const Names& n) {
    if (IsInSiblingList(c))
        return refuse(n.N + LF + QStringLiteral("is a sibling ") + n.S + LF +
                          QStringLiteral("and cannot be connected as a partner."),
                      mb::Critical);
    if (IsDescendantOf(c)) return refuse(descendantText(n, "partner"), mb::Critical);
    if (IsAncestorOf(sel, c)) return refuse(ancestorText(n, "partner"), mb::Critical);
    if (IsInPartnerList(c)) return refuse(partnerText(n, "partner"), mb::Critical);
    return confirm(question(n, "as a partner to "), QStringLiteral("Connect a Partner"));
}

// Same pattern as the partner checks: the first failing test refuses, and the confirming question
// comes only after every test has passed.
bool siblingChecks(int c, int sel, const Names& n) {
    if (IsInSiblingList(c))
        return refuse(n.N + LF + QStringLiteral("is already a sibling of ") + n.S + LF +
                          QStringLiteral("and cannot be connected as a sibling."),
                      mb::Critical);
    if (IsInPartnerList(c)) return refuse(partnerText(n, "sibling"), mb::Critical);
    if (IsAncestorOf(sel, c)) return refuse(ancestorText(n, "sibling"), mb::Critical);
    if (IsDescendantOf(c)) return refuse(descendantText(n, "sibling"), mb::Critical);
    // connectSiblingAtPlace moves the one of the two who has no parents into the other's family,
    // so at least one of them must be without parents.
    if (HasParents(sel) && HasParents(c))
        return refuse(
            n.N + LF + QStringLiteral("already has parents and can not be connected as a sibling.") + LF +
                LF + QStringLiteral("Disconnect ") + n.N + LF +
                QStringLiteral("from his or her parents before attempting to connect as a sibling."),
            mb::Critical);
    // Even when only one of them has parents, the chosen person may already stand among the
    // children of the selected person's parents' family; this scan over the first KidCount entries
    // refuses that case.
    const int f = FindParentsFamily(sel);
    if (IsMarriageNumber(f)) {
        const MarriageRecord& r = MarIdx[f];
        for (int k = 0; k < KidCount(r); ++k) {
            if (r.Kids[k] != c) continue;
            return refuse(fitted(c, 2000) + NL + QStringLiteral("is already a sibling of  ") + NL +
                              fitted(sel, 2000) + QStringLiteral("  ") + NL +
                              QStringLiteral("and cannot be connected as a sibling."),
                          mb::Critical);
        }
    }
    return confirm(question(n, "as a sibling to "), QStringLiteral("Connect a Sibling"));
}

// A partner, an ancestor or a descendant cannot become a child, and neither can a person who
// already has parents.
bool childChecks(int c, int sel, const Names& n) {
    if (IsInPartnerList(c))
        return refuse(n.N + LF + QStringLiteral("is recorded as a partner of ") + LF + n.S + LF +
                          QStringLiteral("and cannot be connected as a child."),
                      mb::Critical);
    if (IsAncestorOf(sel, c)) return refuse(ancestorText(n, "child"), mb::Critical);
    if (IsDescendantOf(c)) return refuse(descendantText(n, "child"), mb::Critical);
    if (HasParents(c))
        return refuse(n.N + LF + QStringLiteral("already has parents") + LF +
                          QStringLiteral("and can not be connected as a child."),
                      mb::Critical);
    return confirm(question(n, "as a child to "), QStringLiteral("Connect a Child"));
}

// ---- Carrying the connection out ------------------------------------------------

// The selected person's partnerships in record order, the order in which
// InsertPartnerAt counts the place it is given.
std::vector<int> selectedPartnersInOrder() {
    // Walks marriage records 1 to LastMarriageRecord. A record counts when the selected person
    // holds the side his or her sex gives (husband for "M", otherwise wife) and the other side is
    // set. Example: a male who is husband in record 3 with wife 12 and in record 7 with wife 0
    // gives [12].
    std::vector<int> partners;
    const int sel = SelectedRec.PerNum;
    const bool male = isSex(SelectedRec, "M");
    const int last = LastMarriageRecord();
    for (int k = 1; k <= last; ++k) {
        const MarriageRecord& r = MarIdx[k];
        if (male ? (r.Husband == sel && r.Wife != 0) : (r.Wife == sel && r.Husband != 0))
            partners.push_back(male ? r.Wife : r.Husband);
    }
    return partners;
}

// The selected person takes the place of u, the chosen person's "Unknown"
// partner with whom he or she has no children.
void replaceUnknownPartner(const PersonRecord& chosen, int u) {
    // Stops without a change when no couple record of c and u exists, or when the selected person
    // has no room for another partnership; TellIfRefused shows that refusal.
    const int sel = SelectedRec.PerNum;
    const int c = chosen.PerNum;
    const int m = CoupleRecord(c, u, isSex(chosen, "M"));
    if (!IsMarriageNumber(m) || !TellIfRefused(RoomForPartnership(sel, 0))) return;
    // The marriage keeps its own date and place.
    const MarriageDetailRecord detail = StoredMarriageDetails(m);
    MarriageRecord& r = MarIdx[m];
    (r.Husband == u ? r.Husband : r.Wife) = static_cast<qint16>(sel);
    r.MarNum = static_cast<qint16>(m);
    // The marriage is saved with its stored details and the selected person's partner count is
    // raised; if either step fails, u is not retired.
    if (!TellIfRefused(SaveMarriage(m, r, detail)) || !RaisePartnerCount(sel)) return;
    // Nobody names u any longer: left live, he or she would stand in no family.
    RetireUnknownPerson(u);
}

void connectPartner(int c, QWidget* picker, const Names& n) {
    PersonRecord chosen = StoredPerson(c);
    chosen.PerNum = static_cast<qint16>(c);
    // The dialogs put the couple's sides by this sex.
    chosen.Sex = isSex(SelectedRec, "M") ? QStringLiteral("F") : QStringLiteral("M");
    // The walks of the checks left PartnerList with every record naming the
    // selected person; the "Unknown" partner tests read it as the main
    // window lists it, recorded partners only.
    if (isSex(SelectedRec, "M"))
        ListWivesOfSelected();
    else
        ListHusbandsOfSelected();

    // Neither person has partners: the marriage editor opens at once, with no place to insert at.
    if (chosen.NumPartners == 0 && SelectedRec.NumPartners == 0) {
        CurrentRoad.insertingPartner = false;
        closePicker(picker);
        mainWindow().setBusy(false);
        ShowMarriageEditor(chosen);
        return;
    }
    // When the chosen person has an "Unknown" partner and children with that partner, the question
    // decides. With no children, the selected person takes that partner's place directly and the
    // main window is redrawn.
    const int u = FindUnknownPartner(chosen);
    if (u >= 1) {
        if (ChildrenOfCouple(c, u).count >= 1) {
            closePicker(picker);
            mainWindow().setBusy(false);
            ShowUnknownPartnerQuestion(chosen);
            return;
        }
        replaceUnknownPartner(chosen, u);
        mainWindow().updateMainWindow();
        closePicker(picker);
        mainWindow().setBusy(false);
        return;
    }
    // The selected person has "Unknown" partners of his or her own, so the question decides
    // instead of the position list.
    if (CountUnknownPartners() != 0) {
        CurrentRoad.insertingPartner = false;
        closePicker(picker);
        mainWindow().setBusy(false);
        ShowUnknownPartnerQuestion(chosen);
        return;
    }
    // Only the chosen person has partners, so the new partnership is inserted at place 0 with no
    // position question.
    if (SelectedRec.NumPartners == 0) {
        CurrentRoad.insertingPartner = true;
        CurrentRoad.insertPosition = 0;
        closePicker(picker);
        mainWindow().setBusy(false);
        ShowMarriageEditor(chosen);
        return;
    }
    // One numbered row per partner plus a blank last row; the prompt's range runs to the row
    // count. Example: two partners give rows 1, 2 and a blank row, and the prompt reads "(1 - 3)".
    CurrentRoad.insertingPartner = true;
    const std::vector<int> partners = selectedPartnersInOrder();
    QStringList rows;
    for (int k = 0; k < static_cast<int>(partners.size()); ++k)
        rows.append(ListSequenceRow(k + 1, partners[k]));
    rows.append(QStringLiteral(" "));
    const QString prompt =
        QStringLiteral(
            "Enter the position number in the sequence below where the partner is to be inserted: (1 - ") +
        Str(rows.size()) + QStringLiteral("):");
    const QString caption = QStringLiteral("Add a ") + NewPartnerOrdinal(static_cast<int>(partners.size())) +
                            QStringLiteral("Partner for ") + n.S;
    // The picker closes before the question; busy is cleared only after the question has been
    // shown, unlike the other branches.
    closePicker(picker);
    ShowPositionQuestion(caption, rows, prompt, chosen);
    mainWindow().setBusy(false);
}

void connectSibling(int c, QWidget* picker, const Names& n) {
    const int sel = SelectedRec.PerNum;
    // The rows come from the family of whichever has parents (the chosen person's family if he or
    // she has parents, else the selected person's), the family connectSiblingAtPlace keeps. The
    // prompt is left empty.
    const int family = HasParents(c) ? FindParentsFamily(c) : FindParentsFamily(sel);
    const QStringList rows = ChildSequenceRows(family);
    const QString caption = QStringLiteral("Connect ") + n.N + QStringLiteral(" as a Sibling to ") + n.S;
    closePicker(picker);
    mainWindow().setBusy(false);
    PersonRecord chosen = StoredPerson(c);
    chosen.PerNum = static_cast<qint16>(c);
    ShowPositionQuestion(caption, rows, QString(), chosen);
}

}  // namespace

// The body runs inside RunRoad and does nothing after a failed write or when the current road is
// not connecting.
void ConnectPerson(int person, QWidget* picker) {
    RunRoad([&] {
        // After a failed write the road goes no further.
        if (RoadGuard::failed()) return;
        if (!CurrentRoad.connecting()) return;
        const int c = person;
        const int sel = SelectedRec.PerNum;
        const Names n{fitted(c), fitted(sel)};

        // Each stage runs only when the one before has passed; sexChecks reads the chosen person's
        // record, and the role checks pick up from there.
        bool go = commonChecks(c, sel, n);
        if (go) go = sexChecks(ReadPerson(c), n);
        if (go) {
            if (CurrentRoad.is(RelativeRole::Father) || CurrentRoad.is(RelativeRole::Mother))
                go = parentChecks(c, n);
            else if (CurrentRoad.is(RelativeRole::Partner))
                go = partnerChecks(c, sel, n);
            else if (CurrentRoad.is(RelativeRole::Sibling))
                go = siblingChecks(c, sel, n);
            else if (CurrentRoad.is(RelativeRole::Child))
                go = childChecks(c, sel, n);
            else {
                // Unrelated: nothing more to check or do.
                closePicker(picker);
                return;
            }
        }
        // On any refusal or No the main window is redrawn, busy is cleared and the picker is
        // closed; the road's fields are left as they were.
        if (!go) {
            mainWindow().updateMainWindow();
            mainWindow().setBusy(false);
            closePicker(picker);
            return;
        }

        // Father or Mother: the picker closes first, then the parent-partner question is set as
        // the connect-parent dialog and its prompt is built from the selected and chosen persons.
        if (CurrentRoad.is(RelativeRole::Father) || CurrentRoad.is(RelativeRole::Mother)) {
            closePicker(picker);
            setConnectParentDialog(ShowParentPartnerQuestion);
            BuildOtherParentPrompt(sel, c);
            mainWindow().setBusy(false);
        } else if (CurrentRoad.is(RelativeRole::Partner)) {
            connectPartner(c, picker, n);
        } else if (CurrentRoad.is(RelativeRole::Sibling)) {
            connectSibling(c, picker, n);
        } else if (CurrentRoad.is(RelativeRole::Child)) {
            // Child: the chosen person is remembered as pickedChild, which moveChildToNewCouple
            // later moves into the new couple's family, and the questions about the other parent
            // open.
            CurrentRoad.pickedChild = c;
            mainWindow().setBusy(false);
            closePicker(picker);
            ShowChildOtherParentQuestion(c);
        }
    });
}
