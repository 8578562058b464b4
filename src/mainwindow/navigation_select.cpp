// The selection procedures of the main window, the More buttons and the
// choice in the pop-up list: each makes another person the selected one (or
// shows the next partner or children) and redraws what changed.

#include <QPushButton>
#include <QTimer>

#include "database/connect.h"
#include "database/files.h"
#include "database/messages.h"
#include "database/namefit.h"
#include "database/openfamily.h"
#include "database/recordfile.h"
#include "database/recordhelpers.h"
#include "editing/editing.h"
#include "editing/relativechooser.h"
#include "mainwindow/commandbar.h"
#include "mainwindow/familyview.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/navigation.h"
#include "mainwindow/popuplists.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "platform/gui/busycursor.h"
#include "platform/gui/listcontrol.h"
#include "platform/gui/panel.h"
#include "platform/gui/twips.h"
#include "windowhelpers/roadreport.h"

namespace {

int kidsOf(const OpenFamily& family, int m) {
    return family.isMarriageNumber(m) ? KidCount(family.marriages[m]) : 0;
}

void forgetListedPartners(FamilyView& view) {
    view.partners = PartnerList();
}

// Person n as the family view would select him or her: nobody's number
// selects nobody, and a person who cannot be read is never selected as a
// blank: the command stops there and says why, once.
std::optional<PersonRecord> personToSelect(const OpenFamily& family, int n) {
    if (!family.isPersonNumber(n)) return std::nullopt;
    const PersonRead read = PersonToShowOrFailure(family, n);
    if (!read) {
        ShowFileFailure(read.failure());
        return std::nullopt;
    }
    return read.record();
}

void select(OpenFamily& family, const PersonRecord& person) {
    family.selected = person;
    family.config.CurrentPerson = family.selected.PerNum;
}

// Reads person n and makes it the family's selected person; false, with the
// selection as it was, when nobody was taken.
bool takePerson(OpenFamily& family, int n) {
    const std::optional<PersonRecord> taken = personToSelect(family, n);
    if (taken) select(family, *taken);
    return taken.has_value();
}

void setCentreTexts(const OpenFamily& family, FamilyView& view) {
    view.selectedDates = DateLine(family.selected);
    view.selectedNum = QString::number(family.selected.PerNum);
}

// Each change of the window's view ends with applyView(), which brings its
// widgets up to date.
void showCentre(MainWindow& window) {
    const OpenFamily& family = window.family();
    FamilyView& view = window.view();
    setCentreTexts(family, view);
    ShowSelectedPerson(family, view, view.selectedDates.str());
    window.applyView();
}

void parentsCaption(MainWindow& window) {
    const OpenFamily& family = window.family();
    const int sel = family.selected.PerNum;
    if (GetFather(family, sel) >= 1 && GetMother(family, sel) >= 1) {
        CaptionView& c = window.view().lblParentsMarried;
        c.caption = MarriageStatusText(family, c.caption);
        c.visible = !Trim(c.caption).isEmpty();
        window.applyView();
    }
}

void blank(BoxView& box) {
    box.name.clear();
    box.dates.clear();
}

}  // namespace

void SetActionToolTips(MainWindow& window) {
    SetCommandBarToolTips(window);
}

// ---- Selecting relatives ---------------------------------------------------

void SelectChild(MainWindow& window, int i) {
    OpenFamily& family = window.family();
    FamilyView& view = window.view();
    if (i < 0 || i > 3) return;
    const int n = kidsOf(family, view.couple.marriage);
    // The boxes show the couple's children as a ring from the view's page
    // offset. The child is read first: one who cannot be read leaves the
    // view as it was.
    const std::optional<PersonRecord> child =
        n < 1 ? std::nullopt
              : personToSelect(family, view.children[size_t(((i + view.childPageOffset) % n + n) % n)]);
    if (n >= 1 && !child) return;
    blank(view.child[i]);
    window.applyView();
    view.couple.row = 1;
    forgetListedPartners(view);
    if (!child) return;
    select(family, *child);
    ListSelectedPartners(family, view);
    showCentre(window);
    ShowFamily(family, view);
    window.applyView();
    parentsCaption(window);
}

namespace {

// Pixels between the widest name and the years of the pop-up's lines.
constexpr int kPopupColumnGap = 8;

void selectParent(MainWindow& window, bool mother) {
    OpenFamily& family = window.family();
    FamilyView& view = window.view();
    view.couple.row = 1;
    forgetListedPartners(view);
    const int sel = family.selected.PerNum;
    const int n = mother ? GetMother(family, sel) : GetFather(family, sel);
    if (n < 1 || !takePerson(family, n)) return;
    showCentre(window);
    view.childPageOffset = 0;
    ShowFamily(family, view);
    window.applyView();
    parentsCaption(window);
}

}  // namespace

void SelectFather(MainWindow& window) {
    selectParent(window, false);
}

void SelectMother(MainWindow& window) {
    selectParent(window, true);
    SetActionToolTips(window);
}

void SelectGrandparent(MainWindow& window, int i) {
    OpenFamily& family = window.family();
    FamilyView& view = window.view();
    if (i < 0 || i > 3) return;
    view.couple.row = 1;
    forgetListedPartners(view);
    const int n = view.grandparents[i];
    if (n == 0 || !takePerson(family, n)) return;
    ListSelectedPartners(family, view);
    showCentre(window);
    ShowFamily(family, view);
    window.applyView();
    parentsCaption(window);
}

void SelectPartner(MainWindow& window) {
    OpenFamily& family = window.family();
    FamilyView& view = window.view();
    const bool listed = family.selected.NumPartners >= 1 && view.couple.marriage >= 1;
    // The partner display leaves the shown partner in the couple shown; the
    // box keeps the same number. A partner who cannot be read leaves the
    // view as it was.
    const std::optional<PersonRecord> partner =
        listed ? personToSelect(family, view.couple.partner) : std::nullopt;
    if (listed && family.isPersonNumber(view.couple.partner) && !partner) return;
    blank(view.partner);
    for (auto& s : view.sibling) blank(s);
    view.partner.visible = true;
    window.applyView();
    forgetListedPartners(view);
    if (view.couple.row < 1) view.couple.row = 1;
    if (!partner) return;
    select(family, *partner);
    setCentreTexts(family, view);
    LoadSelectedSiblingList(window);
    ShowGrandparents(family, view);
    ShowParents(family, view);
    ShowPartnerArea(family, view);
    ShowSiblings(family, view);
    window.applyView();
}

void SelectSibling(MainWindow& window, int i) {
    OpenFamily& family = window.family();
    FamilyView& view = window.view();
    if (i < 0 || i > 1) return;
    int n = view.siblings[i + 1];
    if (n == 0) n = view.siblings[0];
    // A sibling who cannot be read leaves the view as it was.
    const std::optional<PersonRecord> sibling = personToSelect(family, n);
    if (family.isPersonNumber(n) && !sibling) return;
    blank(view.sibling[i]);
    HideMoreChildren(view);
    window.applyView();
    view.couple.row = 1;
    forgetListedPartners(view);
    if (!sibling) return;
    select(family, *sibling);
    ListSelectedPartners(family, view);
    showCentre(window);
    ShowPartnerArea(family, view);
    ResetChildArea(family, view);
    ShowSiblings(family, view);
    window.applyView();
    parentsCaption(window);
}

void EditSelectedPerson(MainWindow& window) {
    BusyCursor busy;
    OpenFamily& family = window.family();
    SetEditorCaption(family, Msg[msg::EditPersonCaption]);
    window.view().selected.visible = true;
    window.butSelectedPer().box->setVisible(true);
    if (family.liveCount() < 1) return;
    ShowPersonInEditor(family);
}

// ---- Pop-up lists ------------------------------------------------------------

void LoadSelectedSiblingList(MainWindow& window) {
    LoadSiblingList(window.family(), window.navigation().siblingNumbers);
}

void ShowPopupList(MainWindow& w) {
    const OpenFamily& family = w.family();
    MainWindowNavigation& nav = w.navigation();
    ListControl* list = nav.popupList();
    Panel* panel = nav.popupPanel();
    list->clear();
    nav.linePersons.clear();
    list->setLeft(40);

    PopupInputs in;
    for (int i = 0; i < 4; ++i) {
        in.childPerson[i] = w.view().child[i].person;
        in.childRole[i] = w.butChild(i).box->caption();
    }
    in.grandchildCount = nav.grandchildCount;
    in.grandparents = w.view().grandparents;
    in.windowText = w.view().windowText;
    in.twipsPerPixelX = twips::perPixelX();
    in.smallScreen = w.view().smallScreen;
    in.partners = w.view().partners;
    in.couplePartner = w.view().couple.partner;
    const int mode = nav.listMode;
    const PopupList built = BuildPopupList(family, mode, in, nav.siblingNumbers);
    if (!built.built) return;

    list->setTabPosition(0, built.tab0);
    panel->setCaption(built.heading);
    for (const PopupLine& line : built.lines) {
        const int k = list->addLine(line.text);
        if (line.markColour >= 0) list->setMarkColour(k, line.markColour);
        nav.linePersons.append(line.person);
    }
    if (built.unread) TellShownReadFailure(*built.unread);
    // A name as wide as the tab stop would push its years right of the others'.
    list->keepFirstTabClearOfLines(kPopupColumnGap);

    PopupPlacement at;
    const FamilyLayout& L = w.currentLayout();
    auto rectOf = [](const QWidget* c) {
        const QRectF g = twips::geometry(c);
        return TwipRect{g.left(), g.top(), g.width(), g.height()};
    };
    if (mode == listmode::Siblings)
        at.anchor = rectOf(w.butMoreSiblings());
    else if (mode == listmode::Partners)
        at.anchor = rectOf(w.butMoreSpouses());
    else if (mode == listmode::Children)
        at.anchor = rectOf(w.butMoreChildren());
    else if (mode >= listmode::Grandchildren && mode < listmode::Grandchildren + 4)
        at.anchor = rectOf(w.moreKidsPanel(mode - listmode::Grandchildren));
    else if (mode >= listmode::GreatGrandparents && mode < listmode::GreatGrandparents + 4) {
        const int i = mode - listmode::GreatGrandparents;
        at.anchor = rectOf(w.butGrParent(i).box);
        at.stubX2 = L.lneMoreParents[i].x2;
    } else {
        at.anchor = rectOf(w.butPartner().box);
        at.stubX2 = L.lneParentsOfSpouse.x2;
    }
    at.windowWidth = twips::width(w.familyView());
    at.clientHeight = twips::height(w.familyView());
    at.promptPanelHeight = twips::height(w.promptPanel());
    // The height decides whether a scroll bar takes part of the width.
    list->setHeight(built.listHeight);
    PopupList shown = built;
    WidenToShowWholeLines(shown, list->widthForWholeLines(), at.windowWidth);
    const TwipRect r = PlacePopup(mode, shown, at);

    list->setWidth(shown.listWidth);
    panel->setTwipsGeometry(r.left, r.top, r.width, r.height);
    panel->raise();
    panel->setVisible(true);
}

void ShowPendingPopupList(MainWindow& window) {
    ShowPopupList(window);
    window.navigation().hoverTimer()->stop();
}

// ---- Choosing from the pop-up ----------------------------------------------

void ChoosePopupListLine(MainWindow& window, int index) {
    OpenFamily& family = window.family();
    FamilyView& view = window.view();
    MainWindowNavigation& nav = window.navigation();
    if (index < 0 || index >= nav.linePersons.size()) return;
    const int p = nav.linePersons[index];
    const int mode = nav.listMode;
    if (p < 1) return;

    // A person who cannot be read now is not chosen: the list closes and
    // the command says why.
    if (const std::optional<PersonRecord> chosen = personToSelect(family, p)) {
        select(family, *chosen);
        ListSelectedPartners(family, view);
        view.selectedDates = DateLine(family.selected);
        view.selectedNum = QString::number(family.selected.PerNum);
        ShowSelectedPerson(family, view, view.selectedDates.str());
        ShowPartnerArea(family, view);
        ResetChildArea(family, view);
        ShowSiblings(family, view);
        ShowParents(family, view);
        // A sibling has the same grandparents.
        if (mode != listmode::Siblings) ShowGrandparents(family, view);
        window.applyView();
        parentsCaption(window);
    }
    nav.popupList()->clear();
    nav.linePersons.clear();
    nav.hidePopup();
}

// ---- More buttons ------------------------------------------------------------

void ShowNextChildren(MainWindow& window) {
    const OpenFamily& family = window.family();
    FamilyView& view = window.view();
    int& offset = view.childPageOffset;
    ++offset;
    if (offset > kidsOf(family, view.couple.marriage) - 1) offset = 0;
    ShowChildren(family, view, offset);
    window.applyView();
}

void ShowNextSibling(MainWindow& window) {
    OpenFamily& family = window.family();
    FamilyView& view = window.view();
    int n = view.siblings[1];
    if (n == 0) n = view.siblings[0];
    if (!takePerson(family, n)) return;
    ListSelectedPartners(family, view);
    setCentreTexts(family, view);
    ShowSelectedPerson(family, view, view.selectedDates.str());
    ShowPartnerArea(family, view);
    ResetChildArea(family, view);
    ShowSiblings(family, view);
    window.applyView();
}

void ChooseGrandchild(MainWindow& window, int i) {
    OpenFamily& family = window.family();
    const FamilyView& view = window.view();
    if (i < 0 || i > 3) return;
    const int c = view.child[i].person;
    if (!family.isPersonNumber(c)) return;
    ShowChildsChildren(family, c, &window);
}

void ShowNextPartner(MainWindow& window) {
    const OpenFamily& family = window.family();
    FamilyView& view = window.view();
    int& row = view.couple.row;
    row = row + 1;
    if (row > family.selected.NumPartners) row = 1;
    ShowPartner(family, view);
    window.applyView();
}
