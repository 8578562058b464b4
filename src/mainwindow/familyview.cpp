/*
 * Turns the open family's records into the FamilyView's display state: names, dates, tips, words,
 * colours, line visibility and command or menu flags for the selected person's grandparents,
 * parents, siblings, partner and children. RefreshFamilyView sets up the selected person, the
 * counts and the command visibility, then calls ShowFamily, which fills each area in a fixed
 * order. The v.couple fields (row, marriage, partner) are shared state: ListSelectedPartners and
 * ShowPartner set them, and the child row, the delete and disconnect rules and ShowSiblings'
 * marriage-button flag read them afterwards. ApplyColourScheme only sets colours and can run at
 * any time.
 */
#include "mainwindow/familyview.h"

#include <algorithm>

#include "database/connect.h"
#include "database/messages.h"
#include "database/namefit.h"
#include "database/openfamily.h"
#include "database/recordhelpers.h"
#include "platform/core/helptopics.h"
#include "platform/core/text.h"
#include "windowhelpers/windowhelpers.h"

namespace {

// Marriage flags count as set only when they equal -1, and 0 is unset. The caption tests below
// compare against these two values exactly.
constexpr int kTrue = -1;

void setLines(std::array<LineView, 3>& lines, int c) {
    for (auto& l : lines) l.colour = c;
}

void showLines(std::array<LineView, 3>& lines) {
    for (auto& l : lines) l.visible = true;
}

// Fills a box's name and date lines with person p, fitted to the box, and
// gives back the record shown.
PersonRecord fillBox(const OpenFamily& family, BoxView& box, int p) {
    // The name is fitted to box.width, which takeWidths provides, so a box whose width was never
    // set fits against its default width.
    const PersonRecord shown = PersonToShow(family, p);
    box.name = PersonNameToFit(box.width, shown, nameMeasurer());
    box.dates = DateLine(shown);
    box.person = p;
    return shown;
}

void emptyBox(BoxView& box) {
    box.name.clear();
    box.dates.clear();
    box.person = 0;
}

// The Arrange menu item is off only when all three counts are below 2. For example, an only child
// with one partner and one child in the shown marriage gets it disabled, and any count of 2 or
// more enables it. An invalid marriage number leaves the previous value untouched.
void applyArrangeRule(const OpenFamily& family, FamilyView& v) {
    const int m = v.couple.marriage;
    if (!family.isMarriageNumber(m)) return;
    const SelectedPerson& selected = family.selected;
    v.mnuArrangeFam = !(ChildCountOfParents(family, selected.PerNum) < 2 &&
                        KidCount(family.marriages[m]) < 2 && selected.NumPartners < 2);
}

// ---- Grandparents --------------------------------------------------------

void showMoreParents(FamilyView& v, int i) {
    v.imgMoreParents[i] = true;
}

// Slots 0 and 2 are the grandfathers (see GrandparentsOf), so a side's connecting lines follow its
// grandfather's slot only.
void colourGrandparentSlot(FamilyView& v, int i) {
    if (i == 0) setLines(v.lnePatGrandParent, colour::Black);
    // The mother's side follows her father, as the father's side follows his.
    if (i == 2) setLines(v.lneMatGrandParent, colour::Black);
    v.grParent[i].panelColour = v.grandparentColour;
    v.grParent[i].visible = true;
}

// Both line sets stay visible even when empty, because their colour (set in clearGrandparentSlot)
// shows whether the side is missing.
void clearGrandparent(FamilyView& v, int i) {
    BoxView& b = v.grParent[i];
    b.panelColour = colour::EmptySlot;
    b.enabled = false;
    emptyBox(b);
    showLines(v.lnePatGrandParent);
    showLines(v.lneMatGrandParent);
}

void clearGrandparentSlot(FamilyView& v, int i) {
    if (i == 0) setLines(v.lnePatGrandParent, colour::MissingLine);
    if (i == 2) setLines(v.lneMatGrandParent, colour::MissingLine);
    HideMoreParents(v, i);
    clearGrandparent(v, i);
}

void showGrandparent(const OpenFamily& family, FamilyView& v, int i, int p) {
    BoxView& b = v.grParent[i];
    const PersonRecord shown = fillBox(family, b, p);
    b.visible = true;
    // Grandparent tips keep the stored date fields, padding and all.
    b.tip = TipText(shown, false);
    b.enabled = true;
}

// ---- Parents ---------------------------------------------------------------

void clearParents(FamilyView& v) {
    // The parent boxes stay visible but empty and disabled, and their lines are marked missing.
    // ShowParents then fills in whoever is recorded.
    for (auto& l : v.lneParents) {
        l.colour = colour::MissingLine;
        l.visible = true;
    }
    v.lblParentsMarried.visible = false;
    for (auto& b : v.parent) {
        b.panelColour = colour::EmptySlot;
        b.enabled = false;
        emptyBox(b);
        b.visible = true;
    }
}

void showParent(const OpenFamily& family, FamilyView& v, int i, int p) {
    BoxView& b = v.parent[i];
    b.panelColour = v.parentColour;
    b.tip = TipText(fillBox(family, b, p));
    b.visible = true;
    b.enabled = true;
}

// ---- Siblings ------------------------------------------------------------

void clearSibling(FamilyView& v, int k) {
    v.lneHorSibling[k].visible = false;
    v.lneSibling[k].visible = false;
    emptyBox(v.sibling[k]);
    v.sibling[k].visible = false;
}

void showSibling(const OpenFamily& family, FamilyView& v, int k, int p) {
    BoxView& b = v.sibling[k];
    const QString sex = Trim(fillBox(family, b, p).Sex);
    // Any shown sibling turns entries 4 and 5 of the parent lines black, whatever colour
    // ShowParents gave them.
    v.lneParents[4].colour = v.lneParents[5].colour = colour::Black;
    v.lneHorSibling[k].visible = true;
    v.lneSibling[k].visible = true;
    b.visible = true;
    // The word follows the trimmed Sex field, and anything other than "M" or "F" gets the neutral
    // word.
    b.word = sex == QLatin1String("M")   ? Msg[msg::Brother]
             : sex == QLatin1String("F") ? Msg[msg::Sister]
                                         : Msg[msg::Sibling];
    b.enabled = true;
}

// ---- Children --------------------------------------------------------------

void hideChildSlot(FamilyView& v, int i) {
    // This guard lets ResetChildArea call it with any start index. For n above 3 its loop makes no
    // calls at all.
    if (i < 0 || i > 3) return;
    v.lneHorKids[i] = false;
    v.lneVertChild[i] = false;
    v.child[i].visible = false;
    v.moreKids[i].visible = false;
}

void showChildSlot(FamilyView& v, int i) {
    v.lneVertChild[i] = true;
    v.child[i].visible = true;
    v.lneHorKids[i] = true;
}

void showMoreChildren(FamilyView& v) {
    v.butMoreChildren = true;
}

// The children of p's own partnerships, on the side p's sex puts p.
int ownChildCount(const OpenFamily& family, int p, const QString& sex) {
    int count = 0;
    const bool male = sex == QLatin1String("M");
    const bool female = sex == QLatin1String("F");
    if (!male && !female) return 0;
    const int n = family.lastMarriageRecord();
    for (int k = 1; k <= n; ++k) {
        const MarriageRecord& r = family.marriages[k];
        if ((male && r.Husband == p) || (female && r.Wife == p)) count += KidCount(r);
    }
    return count;
}

void showChild(const OpenFamily& family, FamilyView& v, int i, int p) {
    BoxView& b = v.child[i];
    if (!family.isPersonNumber(p)) {
        // A damaged child slot: show an empty box rather than a stale person.
        emptyBox(b);
        b.word = Msg[msg::Child];
        b.enabled = false;
        v.moreKids[i].visible = false;
        // Clearing the count keeps the previous child's number from showing on this slot.
        v.butMoreKids[i].clear();
        return;
    }
    const PersonRecord shown = fillBox(family, b, p);
    const QString sex = Trim(shown.Sex);
    b.word = sex == QLatin1String("M")   ? Msg[msg::Son]
             : sex == QLatin1String("F") ? Msg[msg::Daughter]
                                         : Msg[msg::Child];
    b.enabled = true;
    b.tip = TipText(shown);
    const int count = ownChildCount(family, p, sex);
    CaptionView& more = v.moreKids[i];
    if (count == 0) {
        more.visible = false;
    } else {
        more.caption =
            count == 1 ? QStringLiteral("One Child") : NumberWord(count) + QStringLiteral(" Children");
        v.butMoreKids[i] = QString::number(count);
        more.visible = true;
    }
}

// ---- Partner ---------------------------------------------------------------

void showMoreSpouses(FamilyView& v) {
    v.butMoreSpouses = true;
}

QString partnerWord(const QString& current, bool notMarried, bool divorced, const QString& sex) {
    const bool male = sex == QLatin1String("M");
    const bool female = sex == QLatin1String("F");
    // The word names the partner as seen from the selected person, so a male selected person gets
    // Wife or ExWife. Divorce is tested first, and not-married gives Partner whatever the sex.
    // With an unknown sex the current word is kept.
    if (divorced) return male ? Msg[msg::ExWife] : female ? Msg[msg::ExHusband] : current;
    if (notMarried) return Msg[msg::Partner];
    return male ? Msg[msg::Wife] : female ? Msg[msg::Husband] : current;
}

double marriageButtonWidth(const FamilyView& v, const QString& caption, bool divorcedRecord) {
    const TextMeasurer& m = v.windowText ? *v.windowText : nameMeasurer();
    // Example: a caption measuring 1000 twips on a normal screen at 15 or more twips per pixel
    // gets a width of 1070. At fewer twips per pixel it gets 1020.
    double factor;
    if (v.smallScreen)
        factor = divorcedRecord ? 1.03 : 1.07;
    else
        factor = v.twipsPerPixelY < 15 ? 1.02 : 1.07;
    return m.textWidth(caption) * factor;
}

// Nobody to show beside the selected person: no partner box, and no children
// row either, whose boxes would otherwise keep the previous couple's children.
void showNoPartner(FamilyView& v) {
    HidePartner(v);
    HideMoreSpouses(v);
    HideChildrenRow(v);
    emptyBox(v.partner);
    v.couple.partner = 0;
    v.couple.marriage = 0;
}

}  // namespace

void ListSelectedPartners(const OpenFamily& family, FamilyView& v) {
    // couple.marriage changes only when a partnership was listed, so the caller must clear it
    // first; ShowFamily does. The fitted partner name set here is replaced by ShowPartner when a
    // partner is shown.
    v.partners = PartnersOfSelected(family);
    if (v.partners.lastListed >= 1) v.couple.marriage = v.partners.lastListed;
    v.couple.partnerName = LastPartnerName(family, v.partners);
}

// ---- Shared texts --------------------------------------------------------

QString DateLine(const PersonFields& p) {
    // Both fields are trimmed, so a person with no dates gets " - ".
    return Trim(p.DOB) + QStringLiteral(" - ") + Trim(p.DOD);
}

FamilyView::FamilyView() {
    // The slots run father's father, father's mother, mother's father, mother's mother, matching
    // GrandparentsOf.
    static const char* const gpWords[] = {"Grand Father", "Grand Mother", "Grand Father", "Grand Mother"};
    for (int i = 0; i < 4; ++i) {
        grParent[i].word = QString::fromLatin1(gpWords[i]);
        grParent[i].enabled = false;
    }
    parent[0].word = QStringLiteral("Father");
    parent[1].word = QStringLiteral("Mother");
    for (auto& p : parent) p.enabled = false;
    selected.word = QStringLiteral("Selected");
    selected.enabled = false;
    partner.word = QStringLiteral("Partner");
    partner.visible = false;
    for (auto& s : sibling) {
        s.word = QStringLiteral("Sibling");
        s.visible = false;
    }
    for (auto& c : child) {
        c.word = QStringLiteral("Child");
        c.visible = false;
    }
    for (auto& l : lineSelToSpouse) l.visible = false;
    for (auto& l : lneHorSibling) l.visible = false;
    for (auto& l : lneSibling) l.visible = false;
    // Every command button starts hidden; Save and Undo also disabled.
    command[cmdSave].enabled = false;
    command[cmdUndo].enabled = false;
    // A fixed 12000 by 9000 layout gives every box a width for name fitting from construction on.
    // takeWidths replaces these widths when another layout is handed over.
    FamilyLayoutInput in;
    in.W = 12000;
    in.H = 9000;
    takeWidths(ComputeFamilyLayout(in));
}

// Only box widths are taken from the layout; positions and other fields are left unchanged.
void FamilyView::takeWidths(const FamilyLayout& layout) {
    for (int i = 0; i < 4; ++i) grParent[i].width = layout.grParent[i].box.width;
    for (int i = 0; i < 2; ++i) parent[i].width = layout.parent[i].box.width;
    selected.width = layout.selected.box.width;
    partner.width = layout.partner.box.width;
    for (int i = 0; i < 2; ++i) sibling[i].width = layout.sibling[i].box.width;
    for (int i = 0; i < 4; ++i) child[i].width = layout.child[i].box.width;
}

// ---- Redraw entry points ---------------------------------------------------

void RefreshFamilyView(OpenFamily& family, FamilyView& v) {
    v.selectedDates = QString();
    v.promptPanelVisible = family.config.EnblPrompts == 1;
    if (family.config.PersonCount >= 1) {
        v.prompt = Msg[msg::FamilyViewHint];
        v.helpContext = helptopic::FamilyView;
    } else {
        // An empty family always gets the on-screen prompts; the panel
        // follows on the next redraw.
        v.helpContext = helptopic::EmptyFamily;
        family.config.EnblPrompts = 1;
        v.prompt.clear();
    }
    const int live = family.liveCount();
    if (live > 0) {
        for (int b : {cmdAddPerson, cmdEditMarr, cmdSelect, cmdConnect, cmdDisconnect, cmdDelete, cmdSave,
                      cmdPrint, cmdQuit})
            v.command[b].visible = true;
        v.mnuEditMarr = v.mnuPrint = v.mnuEditPerson = v.mnuSelect = true;
    }
    // The selected record is replaced only when CurrentPerson can be found; otherwise the previous
    // selection stays.
    if (live > 0 && family.config.CurrentPerson > 0) {
        if (const std::optional<PersonRecord> current = FindPersonToShow(family, family.config.CurrentPerson))
            family.selected = *current;
        // Shown only: the record keeps its empty birth date.
        if (Trim(family.selected.DOB).isEmpty()) family.selected.DOB = QStringLiteral("? ??? ????");
        v.selectedDates = DateLine(family.selected);
        ListSelectedPartners(family, v);
        for (int b : {cmdEditMarr, cmdSelect, cmdConnect, cmdDisconnect, cmdPrint})
            v.command[b].visible = true;
        v.selected.enabled = true;
    }
    // Connect, Disconnect and Select need at least two live people, so they are disabled for
    // exactly one person and for none.
    if (live == 1) {
        for (int b : {cmdDisconnect, cmdConnect, cmdSelect}) v.command[b].enabled = false;
        v.countText = Msg[msg::OnePersonRecorded];
    } else if (live >= 2) {
        for (int b : {cmdDisconnect, cmdConnect, cmdSelect}) v.command[b].enabled = true;
        v.countText = QString::number(live) + QLatin1Char(' ') + Msg[msg::PeopleRecorded];
    } else {
        for (int b : {cmdDisconnect, cmdConnect, cmdSelect}) v.command[b].enabled = false;
        v.countText = Msg[msg::NoPersonsRecorded];
        v.selected.enabled = false;
    }
    if (family.selected.PerNum < 1) {
        v.selected.name.clear();
        v.selectedNum.clear();
    } else {
        v.selectedNum = QString::number(family.selected.PerNum);
        ShowSelectedPerson(family, v, v.selectedDates.str());
    }
    // ShowFamily writes the selected number again even when nobody is selected. The next line
    // turns the resulting "0" back into a blank.
    ShowFamily(family, v);
    if (v.selectedNum == QLatin1String("0")) v.selectedNum.clear();
}

void ShowFamily(const OpenFamily& family, FamilyView& v) {
    // Cleared so that a partnership of the previously selected person cannot survive when the new
    // one has none listed; ListSelectedPartners then sets it only from the new list.
    v.couple.marriage = 0;
    v.selected.visible = true;
    v.siblings = SiblingsOf(family, family.selected.PerNum);
    ShowGrandparents(family, v);
    ShowParents(family, v);
    // The partner area must come before ShowSiblings, which reads partner.visible, and before
    // ResetChildArea, which reads couple.partner.
    ShowPartnerArea(family, v);
    ShowSiblings(family, v);
    ResetChildArea(family, v);
    applyArrangeRule(family, v);

    const int sel = family.selected.PerNum;
    v.command[cmdEditMarr].enabled = v.partner.visible;
    v.mnuEditMarr = v.partner.visible;

    // A partner, parent or child of anybody cannot be deleted: the records
    // that name the person would keep a deleted person.
    const bool shared = ParentFamilyIsShared(family);
    const bool withShownPartner = FindSelectedCoupleMarriage(family, v.couple.partner);
    // Example: a person with no marriages, no shown partner and a parents' family that is not
    // shared is deletable. One recorded marriage is enough to disable both the button and the menu
    // item.
    const bool deletable = !shared && !withShownPartner && CountMarriagesOf(family, sel) == 0;
    v.command[cmdDelete].enabled = deletable;
    v.mnuDeletePerson = deletable;
    const int live = family.liveCount();
    if (live < 1) v.mnuDeletePerson = false;

    // These lines decide the Disconnect menu item. The block below sets the button from the shown
    // partner and the shared parents alone, and can still turn the menu item off.
    if (UCase(Trim(family.selected.FamName)) == Msg[msg::UnknownFamilyNameUpper] && !shared &&
        ChildCountOfSelectedCouple(family, v.couple.partner) >= 1) {
        v.command[cmdDisconnect].enabled = false;
        v.mnuDisconnect = false;
    } else if (live >= 2) {
        v.command[cmdDisconnect].enabled = true;
        v.mnuDisconnect = true;
    }
    if (!withShownPartner && !shared) {
        v.command[cmdDisconnect].enabled = false;
        v.mnuDisconnect = false;
    } else {
        v.command[cmdDisconnect].enabled = true;
    }
    v.selectedNum = QString::number(sel);
}

void ShowSelectedPerson(const OpenFamily& family, FamilyView& v, const QString& dates) {
    const PersonRecord selected = PersonToShow(family, family.selected.PerNum);
    v.selected.name = PersonNameToFit(v.selected.width, selected, nameMeasurer());
    v.selected.person = family.selected.PerNum;
    // The untrimmed tip is kept in selectedTip while the box gets the trimmed one.
    v.selectedTip = TipText(selected);
    v.selected.tip = Trim(v.selectedTip);
    v.selected.dates = dates;
    v.selected.enabled = true;
}

// ---- Partner and children ------------------------------------------------

void HidePartner(FamilyView& v) {
    v.partner.visible = false;
    v.butPartnersMarried.visible = false;
    for (auto& l : v.lineSelToSpouse) l.visible = false;
    // Slot 4 of the more-parents markers belongs to the partner box, so it goes together with the
    // partner.
    v.imgMoreParents[4] = false;
}

void HideMoreSpouses(FamilyView& v) {
    v.butMoreSpouses = false;
}

void HideMoreChildren(FamilyView& v) {
    v.butMoreChildren = false;
}

void ShowPartnerArea(const OpenFamily& family, FamilyView& v) {
    // A person with one partner keeps the partner box but loses the more-spouses button; the
    // partner is shown only when a listed partnership was found.
    if (family.selected.NumPartners < 1) HidePartner(v);
    if (family.selected.NumPartners < 2) HideMoreSpouses(v);
    ListSelectedPartners(family, v);
    if (v.couple.marriage > 0 && family.selected.NumPartners > 0)
        ShowPartner(family, v);
    else
        showNoPartner(v);
}

void ShowPartner(const OpenFamily& family, FamilyView& v) {
    const int numPartners = family.selected.NumPartners;
    v.butPartnersMarried.caption.clear();
    // A row outside 1 to numPartners falls back to the first row.
    if (v.couple.row > numPartners || v.couple.row < 1) v.couple.row = 1;
    if (numPartners < 1) {
        showNoPartner(v);
        return;
    }
    int index = std::min(v.couple.row, limits::MaxPartners);
    // The count of partnerships can name a row the lists skipped, and a
    // choice from the pop-up keeps the rows of the person selected before
    // when the new one has none listed; the first listed partnership stands
    // in, and only a partnership of the selected person is ever shown.
    const bool male = Trim(family.selected.Sex) == QLatin1String("M");
    auto ofSelected = [&family, male](int m) {
        return family.isMarriageNumber(m) &&
               (male ? family.marriages[m].Husband : family.marriages[m].Wife) == family.selected.PerNum;
    };
    if (!ofSelected(v.partners[index].marriage)) index = 1;
    if (!ofSelected(v.partners[index].marriage)) {
        showNoPartner(v);
        return;
    }
    v.couple.row = index;
    v.couple.marriage = v.partners[index].marriage;
    const MarriageRecord& r = family.marriages[v.couple.marriage];
    v.couple.partner = male ? r.Wife : r.Husband;
    if (!family.isPersonNumber(v.couple.partner)) {
        showNoPartner(v);
        return;
    }
    v.butPartnersMarried.visible = false;

    v.partner.visible = true;
    for (auto& l : v.lineSelToSpouse) l.visible = true;
    // The partner's own more-parents marker appears when the partner has a recorded father.
    v.imgMoreParents[4] = GetFather(family, v.couple.partner) != 0;
    if (numPartners >= 2) showMoreSpouses(v);

    const QString date = FixedWidth(v.partners[index].marriedDate, 12);
    const bool hasDate = !Trim(date).isEmpty();
    bool notMarried = false;
    bool divorced = false;
    QString caption;
    // Example: a marriage with a date and neither flag set gives "Married <date>"; with Divorced
    // -1 the divorced caption below replaces it and the word becomes ExWife or ExHusband. A
    // marriage with no date and no flags gets an empty caption, so the button stays hidden.
    if (hasDate && r.Divorced == 0 && r.NotMarried == 0) {
        caption = QStringLiteral("  ") + Msg[msg::MarriedButton] + QLatin1Char(' ') + date + QLatin1Char(' ');
    } else if (r.NotMarried == kTrue && r.Divorced == 0) {
        caption = QLatin1Char(' ') + Msg[msg::NotMarriedButton] + QLatin1Char(' ');
        notMarried = true;
    }
    if (hasDate && r.Divorced == kTrue && r.NotMarried == 0) {
        caption =
            QLatin1Char(' ') + Msg[msg::MarriedButton] + QLatin1Char(' ') + date + Msg[msg::DivorcedSuffix];
        divorced = true;
    }
    v.butPartnersMarried.caption = caption;
    v.partnersMarriedWidth = marriageButtonWidth(v, caption, r.Divorced == kTrue);
    v.butPartnersMarried.visible = !caption.isEmpty();

    // A newly shown partnership always starts its children from the first child.
    v.childPageOffset = 0;
    const PersonRecord partner = PersonToShow(family, v.couple.partner);
    v.couple.partnerName = PersonNameToFit(v.partner.width, partner, nameMeasurer());
    v.partnerDates = DateLine(partner);
    v.partner.word = partnerWord(v.partner.word, notMarried, divorced, Trim(family.selected.Sex));
    v.partner.name = v.couple.partnerName;
    v.partner.dates = v.partnerDates;
    v.partner.person = v.couple.partner;
    v.partner.enabled = true;

    // The selected box is filled again after the partner, and the child row is reset and refilled
    // for the new couple in that order.
    ShowSelectedPerson(family, v, v.selectedDates.str());
    ResetChildArea(family, v);
    ShowChildren(family, v, v.childPageOffset);
    applyArrangeRule(family, v);
}

void ResetChildArea(const OpenFamily& family, FamilyView& v) {
    const int n = ChildCountOfSelectedCouple(family, v.couple.partner);
    // Only the slots from n upward are hidden; for example, with two children slots 2 and 3 are
    // hidden. No children hides the whole row with its line and its more-children button.
    for (int i = std::max(n, 0); i <= 3; ++i) hideChildSlot(v, i);
    if (n < 1) HideChildrenRow(v);
}

void HideChildrenRow(FamilyView& v) {
    for (int i = 0; i < 4; ++i) hideChildSlot(v, i);
    HideMoreChildren(v);
    v.lneVertParentsToKids = false;
}

void ShowChildren(const OpenFamily& family, FamilyView& v, int offset) {
    const int m = v.couple.marriage;
    const int n = family.isMarriageNumber(m) ? KidCount(family.marriages[m]) : 0;
    if (n < 1) {
        HideChildrenRow(v);
        return;
    }
    v.lneVertParentsToKids = true;
    if (n > 4)
        showMoreChildren(v);
    else
        HideMoreChildren(v);
    v.children.fill(0);
    for (int k = 0; k < n; ++k) v.children[size_t(k)] = family.marriages[m].Kids[k];
    const int shown = std::min(n, 4);
    // The offset wraps in both directions. For example, with six children and an offset of -1 the
    // start is 5, so slots show children 5, 0, 1 and 2.
    const int start = ((offset % n) + n) % n;
    for (int k = 0; k < shown; ++k) {
        showChild(family, v, k, v.children[size_t((start + k) % n)]);
        showChildSlot(v, k);
    }
    for (int k = shown; k < 4; ++k) hideChildSlot(v, k);
}

// ---- Grandparents, parents and siblings ------------------------------------

std::array<int, 4> GrandparentsOf(const OpenFamily& family, int p) {
    // A missing parent leaves that side's two slots at 0, which ShowGrandparents shows as empty
    // slots.
    std::array<int, 4> grandparents{};
    const int father = GetFather(family, p);
    if (father >= 1) {
        grandparents[0] = GetFather(family, father);
        grandparents[1] = GetMother(family, father);
    }
    const int mother = GetMother(family, p);
    if (mother >= 1) {
        grandparents[2] = GetFather(family, mother);
        grandparents[3] = GetMother(family, mother);
    }
    return grandparents;
}

void ShowGrandparents(const OpenFamily& family, FamilyView& v) {
    v.grandparents = GrandparentsOf(family, family.selected.PerNum);
    // Every slot is shown, an empty one as an empty panel with missing-colour lines.
    for (auto& b : v.grParent) b.visible = true;
    for (int i = 0; i < 4; ++i) {
        const int p = v.grandparents[i];
        if (family.isPersonNumber(p)) {
            colourGrandparentSlot(v, i);
            showGrandparent(family, v, i, p);
            if (GetFather(family, p) >= 1)
                showMoreParents(v, i);
            else
                HideMoreParents(v, i);
        } else {
            clearGrandparentSlot(v, i);
        }
    }
    showLines(v.lnePatGrandParent);
    showLines(v.lneMatGrandParent);
}

void HideMoreParents(FamilyView& v, int i) {
    if (i >= 0 && i < 4) v.imgMoreParents[i] = false;
}

void ShowParents(const OpenFamily& family, FamilyView& v) {
    clearParents(v);
    const int sel = family.selected.PerNum;
    const int father = GetFather(family, sel);
    const int mother = GetMother(family, sel);
    if (family.isPersonNumber(father)) showParent(family, v, 0, father);
    if (family.isPersonNumber(mother)) {
        // The parent lines turn black only when the mother is shown; a father alone leaves them in
        // the missing colour.
        for (auto& l : v.lneParents) l.colour = colour::Black;
        showParent(family, v, 1, mother);
    }
    v.lblParentsMarried.caption.clear();
    // The marriage caption is asked for whenever both parent numbers are at least 1, and is shown
    // only when it is not blank.
    if (father >= 1 && mother >= 1) {
        v.lblParentsMarried.caption = MarriageStatusText(family, v.lblParentsMarried.caption);
        v.lblParentsMarried.visible = !Trim(v.lblParentsMarried.caption).isEmpty();
    }
}

void ShowSiblings(const OpenFamily& family, FamilyView& v) {
    v.siblings = SiblingsOf(family, family.selected.PerNum);
    const int sel = family.selected.PerNum;
    const int f = FindParentsFamily(family, sel);
    int n =
        family.config.MarriageCount >= 1 && family.isMarriageNumber(f) ? KidCount(family.marriages[f]) : 0;
    // Ordering starts from the selected person's slot; a family record that
    // does not list the person (damaged files) shows no siblings.
    int pos = -1;
    // The sibling list includes the selected person, so n counts the selected person as well.
    for (int k = 0; k < n; ++k)
        if (v.siblings[k] == sel) {
            pos = k;
            break;
        }
    if (pos < 0) n = 0;
    if (n >= 1) {
        v.selectedDates = DateLine(family.selected);
        // The list is rotated to start after the selected person. For example, [A, B, S, C, D]
        // with S selected becomes [S, C, D, A, B], so the two sibling boxes show C and D, and the
        // five children turn on the more-siblings button.
        std::array<int, 41> order{};
        int slot = 1;
        for (int k = pos + 1; k < n; ++k) order[slot++] = v.siblings[k];
        for (int k = 0; k < pos; ++k) order[slot++] = v.siblings[k];
        order[0] = sel;
        v.siblings = order;
    }
    for (int k = 0; k < 2; ++k) {
        if (n > k + 1 && family.isPersonNumber(v.siblings[k + 1]))
            showSibling(family, v, k, v.siblings[k + 1]);
        else
            clearSibling(v, k);
    }
    // More than three children means more siblings than the two boxes can show.
    v.butMoreSiblings = n > 3;
    v.command[cmdEditMarr].enabled = v.partner.visible;
    v.mnuEditMarr = v.partner.visible;
}

// ---- Colour scheme ---------------------------------------------------------

void ApplyColourScheme(FamilyView& v, int scheme) {
    // Scheme 256 picks the strong colours, and any other value picks the pale ones.
    const bool strong = scheme == 256;
    v.grandparentColour = strong ? 0x80FFFF : 0xC0FFFF;
    v.parentColour = strong ? 0x00FF00 : 0xC0FFC0;
    v.partner.panelColour = strong ? 0xFF0000 : 0xFECDD7;
    v.partner.edgeColour = strong ? colour::White : colour::Black;
    for (auto& s : v.sibling) s.panelColour = strong ? 0xFFFF80 : 0xFFFFC0;
    v.selected.panelColour = strong ? 0x0040C0 : 0xC0C0FF;
    v.selected.edgeColour = strong ? colour::White : colour::Black;
    v.selected.textColour = v.partner.textColour = strong ? colour::White : colour::Black;
    for (auto& c : v.child) c.panelColour = strong ? 0x00FFFF : 0xECFEC9;
    // Empty slots keep their empty-slot colour. Parent panels are recoloured together, and only
    // when the father's panel is not empty.
    for (auto& g : v.grParent)
        if (g.panelColour != colour::EmptySlot) g.panelColour = v.grandparentColour;
    if (v.parent[0].panelColour != colour::EmptySlot)
        for (auto& p : v.parent) p.panelColour = v.parentColour;
}
