/*
 * Builds what the main window's pop-up list of further relatives shows, how big it is and where it
 * goes, with no widget touched. BuildPopupList picks one builder by list mode. The builder fills
 * in the heading, the lines (text plus the person each names), the first tab stop, and the list
 * and panel sizes in twips. Only a known mode marks the result built, and that sets the panel 80
 * wider than the list. The caller may then widen the list with WidenToShowWholeLines and place it
 * with PlacePopup against its anchor control. Each builder keeps one PersonReader for its fill and
 * returns the first read failure in unread.
 */
#include "mainwindow/popuplists.h"

#include <algorithm>

#include "database/connect.h"
#include "database/dates.h"
#include "database/names.h"
#include "database/openfamily.h"
#include "database/personfilereader.h"
#include "platform/core/text.h"
#include "windowhelpers/windowhelpers.h"

namespace {

// The markers put in front of a name. SexMarker gives one of them from the recorded sex, and the
// partner and parent lines pick one by role.
const QString kMale = QStringLiteral("\\2\\ ");
const QString kFemale = QStringLiteral("\\1\\ ");

// The person file stays open for one fill; a line whose record cannot be read
// is left out and the fill keeps the first such read for the window to tell.
struct PersonReader {
    explicit PersonReader(const OpenFamily& family) : file(family) {}

    // Any result other than Ok counts as unread, and the caller then adds no line.
    bool read(int n, PersonRecord& out) { return file.read(n, out) == recordfile::Read::Ok; }
    const std::optional<FileFailure>& failed() const { return file.firstFailure(); }

    PersonFileReader file;
};

// A positive nameWidth shortens the given and family names to that length (17 for partners, 20 for
// parents); otherwise only the trimmed given names are shown. The text and the person are appended
// together, so each line keeps its own person number, and a record that cannot be read adds
// neither.
void addLine(PopupList& list, PersonReader& file, int person, const QString& marker, int nameWidth) {
    PersonRecord r;
    if (!file.read(person, r)) return;
    const QString name =
        nameWidth > 0 ? ShortenNameToLength(nameWidth, r.GivenNames, r.FamName) : Trim(r.GivenNames);
    list.lines.append({PopupLineText(marker, name, r), person});
}

// Works like addLine without shortening, except that the marker follows the person's own recorded
// sex. It is used for siblings, children and grandchildren.
void addByMarker(PopupList& list, PersonReader& file, int person) {
    PersonRecord r;
    if (!file.read(person, r)) return;
    list.lines.append({PopupLineText(SexMarker(r), Trim(r.GivenNames), r), person});
}

// Gives 0 when there is no text measure. That sends the grandchildren list to its narrow branch
// and makes the great-grandparents list 50 wide.
double headingWidth(const PopupInputs& in, const QString& heading) {
    return in.windowText ? in.windowText->textWidth(heading) : 0;
}

// Also refills the caller's siblingNumbers. The count is ChildCountOfParents clamped to
// 0..MaxKids. The selected person's own line is marked; the size check keeps the mark off the line
// before it when that person's read failed.
void buildSiblings(const OpenFamily& family, PopupList& list, std::array<int, 41>& numbers) {
    LoadSiblingList(family, numbers);
    const int n = std::clamp(ChildCountOfParents(family, family.selected.PerNum), 0, limits::MaxKids);
    list.tab0 = 80;
    list.heading = NumberWord(n) + QStringLiteral(" Siblings...");
    PersonReader file(family);
    for (int k = 0; k < n; ++k) {
        const int before = static_cast<int>(list.lines.size());
        addByMarker(list, file, numbers[k]);
        if (list.lines.size() > before && numbers[k] == family.selected.PerNum)
            list.lines.last().markColour = kSelectedLineColour;
    }
    list.unread = file.failed();
    // Under 10 siblings the list grows by 200 per line: for example, 4 siblings give a list height
    // of 800, a panel height of 1090 and a width of 2000. From 10 on the list stays 2000 high and
    // 2300 wide.
    if (n < 10) {
        list.listHeight = n * 200;
        list.panelHeight = list.listHeight + 290;
        list.listWidth = 2000;
    } else {
        list.listHeight = 2000;
        list.panelHeight = list.listHeight + 270;
        list.listWidth = 2300;
    }
}

// The sizes come from NumPartners before any line is read. For example, 3 partners give a list
// height of 750, a panel height of 3*190+390 = 960 and a width of 2500. If the selected person's
// sex is neither M nor F, the list gets its heading and size but no lines, and so does any entry
// without a valid marriage.
void buildPartners(const OpenFamily& family, PopupList& list, const PopupInputs& in) {
    const int n = std::max<int>(family.selected.NumPartners, 0);
    list.heading = NumberWord(n) + QStringLiteral(" Partners...");
    if (n >= 10) {
        list.listHeight = 2000;
        list.panelHeight = list.listHeight + 270;
        list.listWidth = 2300;
    } else {
        list.listHeight = n * 250;
        list.panelHeight = n * 190 + 390;
        list.listWidth = 2500;
    }
    list.tab0 = 110;
    const QString sex = Trim(family.selected.Sex);
    const bool female = sex == QLatin1String("F");
    const bool male = sex == QLatin1String("M");
    PersonReader file(family);
    for (int k = 1; k <= std::min(n, limits::MaxPartners); ++k) {
        const int m = in.partners[k].marriage;
        if (!family.isMarriageNumber(m) || (!male && !female)) continue;
        // The marker follows the partner's role in the marriage, not the
        // partner's recorded sex.
        if (female)
            addLine(list, file, family.marriages[m].Husband, kMale, 17);
        else
            addLine(list, file, family.marriages[m].Wife, kFemale, 17);
    }
    list.unread = file.failed();
}

// The marriage of the couple the view shows. The selected person goes in as husband when listed as
// one, and as wife otherwise, with the view's couple partner in the other place.
int shownCoupleMarriage(const OpenFamily& family, const PopupInputs& in) {
    const int sel = family.selected.PerNum;
    return IsListedAsHusband(family, sel) ? FindMarriageIndex(family, sel, in.couplePartner)
                                          : FindMarriageIndex(family, in.couplePartner, sel);
}

// The children of the shown couple. Small lists grow by 200 per child, up to 6 on a small screen
// and 8 otherwise. For example, 8 children give 1200 high and 2300 wide on a small screen, and
// 1600 high and 2000 wide otherwise.
void buildChildren(const OpenFamily& family, PopupList& list, const PopupInputs& in) {
    list.tab0 = 80;
    const int m = shownCoupleMarriage(family, in);
    const int n = family.isMarriageNumber(m) ? KidCount(family.marriages[m]) : 0;
    list.heading = NumberWord(n) + QStringLiteral(" Children...");
    PersonReader file(family);
    for (int k = 0; k < n; ++k) addByMarker(list, file, family.marriages[m].Kids[k]);
    list.unread = file.failed();
    if ((n < 7 && in.smallScreen) || (n < 9 && !in.smallScreen)) {
        list.listHeight = n * 200;
        list.listWidth = 2000;
    } else {
        list.listHeight = in.smallScreen ? 1200 : 1800;
        list.listWidth = 2300;
    }
    list.panelHeight = list.listHeight + 280;
}

// Finds child i's marriages by scanning every marriage record for the child as husband (caption
// Son) or as wife (caption Daughter); any other caption gives no lines. Each marriage found adds
// its children, so one list can hold the children of several partners. The heading uses the
// window's grandchildCount, not the lines added, and it is rebuilt for each marriage.
void buildGrandchildren(const OpenFamily& family, PopupList& list, const PopupInputs& in, int i) {
    list.heading.clear();
    const int c = in.childPerson[i];
    const QString role = in.childRole[i];
    const bool son = role == QLatin1String("Son");
    const bool daughter = role == QLatin1String("Daughter");
    const int count = in.grandchildCount;
    PersonReader file(family);
    if (c >= 1 && (son || daughter)) {
        const int last = family.lastMarriageRecord();
        for (int m = 1; m <= last; ++m) {
            const MarriageRecord& r = family.marriages[m];
            if (!((son && r.Husband == c) || (daughter && r.Wife == c))) continue;
            PersonRecord child;
            if (file.read(c, child)) {
                const QString given = Trim(child.GivenNames);
                const bool died = !Trim(child.DOD).isEmpty();
                if (count > 1)
                    list.heading = given + (died ? QStringLiteral(" had ") : QStringLiteral(" has ")) +
                                   NumberWord(count) + QStringLiteral(" Children...");
                else if (count == 1)
                    list.heading = given + (died ? QStringLiteral(" had One Child...")
                                                 : QStringLiteral(" has One Child..."));
            }
            // A heading under 2000 keeps tab 80. A wider one sets the list 50 past the heading and
            // the tab from it: for a heading of 2450 at 15 twips a pixel, the width is 2500 and
            // the tab is CInt(2500/25.5), from 98.04.
            const double w = headingWidth(in, list.heading);
            if (w < 2000) {
                list.tab0 = 80;
                list.listWidth = count < 7 ? 2000 : 2300;
            } else {
                list.listWidth = w + 50;
                list.tab0 = static_cast<int>(CInt(list.listWidth / (in.twipsPerPixelX * 1.7)));
            }
            for (int k = 0; k < KidCount(r); ++k) addByMarker(list, file, r.Kids[k]);
        }
    }
    list.unread = file.failed();
    // The height follows grandchildCount, not the lines read. Under 7 it is 210 per child, and a
    // count of 0 or less gives 0; from 7 on it is fixed by screen size.
    if (count < 7)
        list.listHeight = std::max(count, 0) * 210;
    else
        list.listHeight = in.smallScreen ? 1200 : 1800;
    list.panelHeight = list.listHeight + 280;
}

// Father and mother of person p; a parent who is not recorded gets no line.
void addParents(const OpenFamily& family, PopupList& list, int p) {
    // A p below 1 counts as nobody, so no parent is looked up. The father's line comes before the
    // mother's.
    PersonReader file(family);
    const int father = p >= 1 ? GetFather(family, p) : 0;
    const int mother = p >= 1 ? GetMother(family, p) : 0;
    if (father >= 1) addLine(list, file, father, kMale, 20);
    if (mother >= 1) addLine(list, file, mother, kFemale, 20);
    list.unread = file.failed();
}

// Boxes 0 and 1 count as paternal, 2 and 3 as maternal. The list is sized to the heading plus 50
// and is 400 high.
void buildGreatGrandparents(const OpenFamily& family, PopupList& list, const PopupInputs& in, int i) {
    list.heading = i < 2 ? QStringLiteral("Paternal Great Grand Parents are... ")
                         : QStringLiteral("Maternal Great Grand Parents are... ");
    list.tab0 = 120;
    list.listWidth = headingWidth(in, list.heading) + 50;
    list.listHeight = 400;
    list.panelHeight = list.listHeight + 290;
    addParents(family, list, in.grandparents[size_t(i)]);
}

// The parents of the view's couple partner, in a list with a fixed width of 2800.
void buildPartnersParents(const OpenFamily& family, PopupList& list, const PopupInputs& in) {
    list.heading = QStringLiteral("Partners Parents are... ");
    list.tab0 = 130;
    list.listWidth = 2800;
    list.listHeight = 400;
    list.panelHeight = list.listHeight + 290;
    addParents(family, list, in.couplePartner);
}

}  // namespace

// Any sex other than a trimmed M or F gives an empty marker, so such a line starts with the name.
QString SexMarker(const PersonRecord& p) {
    const QString sex = Trim(p.Sex);
    if (sex == QLatin1String("M")) return kMale;
    if (sex == QLatin1String("F")) return kFemale;
    return QString();
}

QString YearsText(const PersonRecord& p) {
    return DateYearText(p.DOB) + QLatin1Char('-') + DateYearText(p.DOD);
}

// The tab splits the name from the years; the caller sets the tab stop from tab0.
QString PopupLineText(const QString& marker, const QString& name, const PersonRecord& p) {
    return marker + name + QLatin1Char('\t') + YearsText(p);
}

// All 41 entries are cleared first, so a person with no child family, or a file with no marriages,
// leaves every entry 0. Otherwise the first KidCount entries hold the children in the marriage's
// order.
void LoadSiblingList(const OpenFamily& family, std::array<int, 41>& siblingNumbers) {
    siblingNumbers.fill(0);
    if (family.config.MarriageCount < 1) return;
    const int m = FindChildFamily(family, family.selected.PerNum);
    if (!family.isMarriageNumber(m)) return;
    const MarriageRecord& r = family.marriages[m];
    for (int k = 0; k < KidCount(r); ++k) siblingNumbers[k] = r.Kids[k];
}

// An unknown mode returns a list with built false and no lines, which ShowPopupList takes as
// nothing to show.
PopupList BuildPopupList(const OpenFamily& family, int listMode, const PopupInputs& in,
                         std::array<int, 41>& siblingNumbers) {
    PopupList list;
    if (listMode == listmode::Siblings)
        buildSiblings(family, list, siblingNumbers);
    else if (listMode == listmode::Partners)
        buildPartners(family, list, in);
    else if (listMode == listmode::Children)
        buildChildren(family, list, in);
    else if (listMode >= listmode::Grandchildren && listMode < listmode::Grandchildren + 4)
        buildGrandchildren(family, list, in, listMode - listmode::Grandchildren);
    else if (listMode >= listmode::GreatGrandparents && listMode < listmode::GreatGrandparents + 4)
        buildGreatGrandparents(family, list, in, listMode - listmode::GreatGrandparents);
    else if (listMode == listmode::PartnersParents)
        buildPartnersParents(family, list, in);
    else
        return list;
    list.built = true;
    list.panelWidth = list.listWidth + 80;
    return list;
}

// Widens the list to show whole lines, but never narrows it. The width is capped at the window
// width less 300 for margins and 80 for the panel. For example, with a list of 2000, whole lines
// needing 3500 and a window of 5000, widest is 4620, the list becomes 3500 and the panel 3580. The
// max keeps the clamp's bounds in order when the window leaves less room than the list.
void WidenToShowWholeLines(PopupList& list, double wholeLinesWidth, double windowWidth) {
    constexpr double kPanelBeyondList = 80;
    constexpr double kWindowMargins = 2 * 150;
    const double widest = std::max(list.listWidth, windowWidth - kWindowMargins - kPanelBeyondList);
    list.listWidth = std::clamp(wholeLinesWidth, list.listWidth, widest);
    list.panelWidth = list.listWidth + kPanelBeyondList;
}

// Siblings and children hang below the anchor with their right edges aligned. Partners hang below
// it with their left edges aligned. Great-grandparents and the partner's parents sit above it,
// centred on the end of the stub line.
TwipRect PlacePopup(int listMode, const PopupList& list, const PopupPlacement& at) {
    TwipRect r;
    r.width = list.panelWidth;
    r.height = list.panelHeight;
    const TwipRect& a = at.anchor;
    // A left edge below 0 moves to 50. With rightEdge set, a panel that runs past the window's
    // width moves back so that 150 is left on the right.
    auto keepInside = [&](bool rightEdge) {
        if (r.left < 0) r.left = 50;
        if (rightEdge && r.left + r.width > at.windowWidth) r.left = at.windowWidth - r.width - 150;
    };
    if (listMode == listmode::Siblings || listMode == listmode::Children) {
        r.left = a.left + a.width - r.width;
        r.top = a.top + a.height;
    } else if (listMode == listmode::Partners) {
        r.left = a.left;
        r.top = a.top + a.height;
    } else if (listMode >= listmode::Grandchildren && listMode < listmode::Grandchildren + 4) {
        // The grandchildren list is first centred on the indicator and set at the bottom of the
        // client area, above the prompt panel. For example, a client height of 6000, a panel
        // height of 1000 and a prompt of 400 give a top of 4600; an indicator ending above 4600
        // moves the top to 20 below the indicator's top.
        r.left = a.left + a.width / 2 - r.width / 2;
        keepInside(true);
        r.top = at.clientHeight - r.height - at.promptPanelHeight;
        // Down from the indicator when the pop-up fits there.
        if (a.top + a.height < r.top) r.top = a.top + 20;
    } else if (listMode >= listmode::GreatGrandparents && listMode < listmode::GreatGrandparents + 4) {
        r.top = a.top - r.height;
        r.left = at.stubX2 - r.width / 2;
        keepInside(true);
    } else if (listMode == listmode::PartnersParents) {
        r.top = a.top - r.height;
        r.left = at.stubX2 - r.width / 2;
        keepInside(false);
    }
    return r;
}
