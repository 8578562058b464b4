// Every window a user reaches, opened at the display scale the run was
// started with (QT_FONT_DPI; the build runs this program once per scale):
// each caption fits its control in the control's own font, each control lies
// inside its window and each window on the screen.
//
// With TORVAK_WINDOW_GEOMETRY naming a file, every window's controls are
// also written there (window, object name, class and rectangle in pixels),
// so that two builds can be compared control by control.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QBackingStore>
#include <QCheckBox>
#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include "database/messages.h"
#include "database/openfamily.h"
#include "database/recordhelpers.h"
#include "database/settingsfile.h"
#include "database/vars.h"
#include "editing/editing.h"
#include "editing/findpersondialog.h"
#include "editing/marriageeditor.h"
#include "editing/personeditor.h"
#include "editing/personpicker.h"
#include "editing/relativechooser.h"
#include "editing/road.h"
#include "editing/sexquestion.h"
#include "gedcom/gedcomexportwindow.h"
#include "gedcom/gedcomimportwindow.h"
#include "mainwindow/mainwindow.h"
#include "platform/core/dialogservice.h"
#include "platform/core/messagebox.h"
#include "platform/gui/fontsizedialog.h"
#include "platform/gui/listcontrol.h"
#include "platform/gui/panel.h"
#include "platform/gui/qtmessageservice.h"
#include "platform/gui/twips.h"
#include "print/marginsdialog.h"
#include "print/printersetupdialog.h"
#include "print/printpreviewwindow.h"
#include "print/reportchooser.h"
#include "print/reporttable.h"
#include "relations/childotherparentquestion.h"
#include "relations/disconnectdialog.h"
#include "relations/orphanfinder.h"
#include "relations/parentpartnerquestion.h"
#include "relations/positionquestion.h"
#include "relations/rearrangedialog.h"
#include "relations/relationshipchooser.h"
#include "relations/secondparentquestion.h"
#include "relations/unknownpartnerquestion.h"
#include "relations/unrelatednotice.h"
#include "startup/aboutbox.h"
#include "startup/backupwindow.h"
#include "startup/oldversionreminder.h"
#include "startup/optionsdialog.h"
#include "startup/passwordquestion.h"
#include "startup/startmenu.h"
#include "startup/technicalinfowindow.h"
#include "startup/welcomewindow.h"
#include "support/files.h"
#include "support/mainwindow.h"
#include "support/modal.h"
#include "support/testdata.h"
#include "support/testenv.h"
#include "support/userinput.h"
#include "support/waiting.h"
#include "webpages/webpageswindow.h"

namespace windowsfit {

using testfamily::Marriage;
using testfamily::Person;

QString describeText(const QWidget* w) {
    return QStringLiteral("%1 (%2)").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
}
std::string describe(const QWidget* w) {
    return describeText(w).toStdString();
}

// Qt's own parts of a control (a scroll bar, a list's viewport) are the
// control's business, not the window's layout.
bool isQtPart(const QWidget* w) {
    if (w->objectName().startsWith(QLatin1String("qt_"))) return true;
    // A control without a name of its own is part of the named control that
    // holds it (a combo box's list, a menu bar's buttons), or a window's own.
    if (!w->objectName().isEmpty()) return false;
    const QWidget* holder = w->parentWidget();
    return holder && !holder->isWindow() && !holder->objectName().isEmpty() &&
           !qobject_cast<const QFrame*>(holder) && !qobject_cast<const QGroupBox*>(holder);
}

// Inside a scrolled area a control may lie beyond the visible part.
bool isScrolled(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p)) return true;
    return false;
}

// The whole scrolled area of a window cut to the screen, or of a part of a
// window cut to the window (the preview's items panel), when w stands in it:
// there it is reached by scrolling, and is read as in any window.
const QWidget* scrolledControls(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        const auto* area =
            qobject_cast<const QScrollArea*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr);
        if (area && area->widget() == p && window->isAncestorOf(area)) return p;
        if (qobject_cast<const QAbstractScrollArea*>(p)) return nullptr;
    }
    return nullptr;
}

// A scrolled area shows a scroll bar in each direction it holds more than
// it shows.
void checkScrollBars(QWidget* window) {
    for (const QScrollArea* area : window->findChildren<QScrollArea*>()) {
        if (!area->isVisibleTo(window) || !area->widget()) continue;
        const QSize held = area->widget()->size();
        const QSize shown = area->viewport()->size();
        if (held.width() > shown.width()) {
            EXPECT_TRUE(area->horizontalScrollBar()->isVisibleTo(window))
                << describe(area) << " shows " << shown.width() << " px of " << held.width()
                << " across without a scroll bar";
        }
        if (held.height() > shown.height()) {
            EXPECT_TRUE(area->verticalScrollBar()->isVisibleTo(window))
                << describe(area) << " shows " << shown.height() << " px of " << held.height()
                << " down without a scroll bar";
        }
    }
}

// The width and height a caption needs in the control's own font.
QSize captionSize(const QWidget* w, const QString& text) {
    return QFontMetrics(w->font()).size(Qt::TextShowMnemonic, text);
}

// Where a group box draws its title, in its own coordinates.
QRect groupTitleRect(const QGroupBox* group) {
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.textAlignment = group->alignment();
    option.lineWidth = 1;
    return group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
}

// The style's view of a check box or option button with its caption.
QStyleOptionButton captionedOption(const QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return option;
}

// Why the caption of w does not fit its box, or nothing.
QString captionCut(const QWidget* w) {
    const QSize box = w->size();
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty() || label->textFormat() == Qt::RichText || !label->pixmap().isNull())
            return {};
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                          -label->margin());
        if (label->wordWrap()) {
            const int needed = label->heightForWidth(box.width());
            return needed > box.height()
                       ? QStringLiteral("needs %1 px down, has %2").arg(needed).arg(box.height())
                       : QString();
        }
        // Blanks at the ends of a caption show nothing.
        const QSize needed = captionSize(w, label->text().trimmed());
        if (needed.width() > room.width() || QFontMetrics(w->font()).height() > room.height())
            return QStringLiteral("\"%1\" needs %2x%3, has %4x%5")
                .arg(label->text())
                .arg(needed.width())
                .arg(needed.height())
                .arg(room.width())
                .arg(room.height());
        return {};
    }
    if (const auto* button = qobject_cast<const QPushButton*>(w)) {
        if (button->text().isEmpty()) return {};
        // The style's frame and margins around the caption, without the
        // least width some styles give every button.
        QStyleOptionButton option = captionedOption(button);
        option.features = QStyleOptionButton::None;
        const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
        const QSize text = captionSize(w, button->text().trimmed());
        const int needW = text.width() + 2 * frame + 2;
        const int needH = text.height() + 2 * frame;
        if (needW > box.width() || needH > box.height())
            return QStringLiteral("\"%1\" needs %2x%3, has %4x%5")
                .arg(button->text())
                .arg(needW)
                .arg(needH)
                .arg(box.width())
                .arg(box.height());
        return {};
    }
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        const auto* b = static_cast<const QAbstractButton*>(w);
        if (b->text().isEmpty()) return {};
        const QSize needed = b->sizeHint();
        const int textH = QFontMetrics(w->font()).height();
        if (needed.width() > box.width() || textH > box.height())
            return QStringLiteral("\"%1\" needs %2x%3, has %4x%5")
                .arg(b->text())
                .arg(needed.width())
                .arg(textH)
                .arg(box.width())
                .arg(box.height());
        return {};
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
        if (group->title().isEmpty()) return {};
        const QRect label = groupTitleRect(group);
        const int needed = captionSize(w, group->title()).width();
        if (label.left() + needed > box.width())
            return QStringLiteral("\"%1\" needs %2 px from %3, has %4")
                .arg(group->title())
                .arg(needed)
                .arg(label.left())
                .arg(box.width());
        return {};
    }
    if (const auto* panel = qobject_cast<const Panel*>(w)) {
        const QString caption = panel->caption();
        if (caption.isEmpty()) return {};
        const QSize needed = captionSize(w, caption);
        if (needed.width() > box.width() || QFontMetrics(w->font()).height() > box.height())
            return QStringLiteral("\"%1\" needs %2x%3, has %4x%5")
                .arg(caption)
                .arg(needed.width())
                .arg(QFontMetrics(w->font()).height())
                .arg(box.width())
                .arg(box.height());
    }
    return {};
}

// Where a control draws its caption, in its own coordinates; empty when it
// draws none.
QRect drawnText(const QWidget* w) {
    const QFontMetrics fm(w->font());
    const auto within = [w](const QRect& text) { return text & w->rect(); };
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().trimmed().isEmpty() || label->textFormat() == Qt::RichText ||
            !label->pixmap().isNull())
            return {};
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                          -label->margin());
        const int flags =
            int(label->alignment()) | Qt::TextShowMnemonic | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
        return within(fm.boundingRect(room, flags, label->text()));
    }
    if (const auto* button = qobject_cast<const QPushButton*>(w)) {
        if (button->text().trimmed().isEmpty()) return {};
        return within(fm.boundingRect(w->rect(), Qt::AlignCenter | Qt::TextShowMnemonic, button->text()));
    }
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        const auto* b = static_cast<const QAbstractButton*>(w);
        if (b->text().trimmed().isEmpty()) return {};
        const QStyleOptionButton option = captionedOption(b);
        const bool check = qobject_cast<const QCheckBox*>(w);
        const QRect contents = w->style()->subElementRect(
            check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, w);
        return within(
            fm.boundingRect(contents, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, b->text()));
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
        if (group->title().isEmpty()) return {};
        return within(groupTitleRect(group));
    }
    if (const auto* panel = qobject_cast<const Panel*>(w)) {
        if (panel->caption().trimmed().isEmpty()) return {};
        return within(fm.boundingRect(panel->captionRect(),
                                      int(panel->captionAlignment()) | Qt::TextSingleLine, panel->caption()));
    }
    return {};
}

// What of a control hides what lies under it, in its own coordinates: a
// label shows nothing but its text, a check box or option button its box
// and text; any other control its whole box.
QRect drawnPart(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        const bool opaque = label->autoFillBackground() || label->frameShape() != QFrame::NoFrame ||
                            !label->pixmap().isNull();
        return opaque ? w->rect() : drawnText(w);
    }
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        const QStyleOptionButton option = captionedOption(static_cast<const QAbstractButton*>(w));
        const bool check = qobject_cast<const QCheckBox*>(w);
        return w->style()->subElementRect(
                   check ? QStyle::SE_CheckBoxClickRect : QStyle::SE_RadioButtonClickRect, &option, w) &
               w->rect();
    }
    return w->rect();
}

// A control that other controls stand on: a panel, a frame or group box,
// or a plain holder of controls.
bool isBackground(const QWidget* w) {
    if (qobject_cast<const Panel*>(w) || qobject_cast<const QGroupBox*>(w)) return true;
    if (const auto* frame = qobject_cast<const QFrame*>(w))
        return !qobject_cast<const QLabel*>(w) && !qobject_cast<const QAbstractScrollArea*>(w) &&
               frame->frameShape() != QFrame::HLine && frame->frameShape() != QFrame::VLine;
    return w->metaObject() == &QWidget::staticMetaObject;
}

// Whether b is drawn before a (a then stands in front of it): of the two
// controls' lines of holders, the ones that share a parent are stacked in
// that parent's order of children.
bool stackedBelow(const QWidget* b, const QWidget* a) {
    const QWidget* sa = a;
    while (sa->parentWidget() && !sa->parentWidget()->isAncestorOf(b)) sa = sa->parentWidget();
    const QWidget* parent = sa->parentWidget();
    if (!parent) return false;
    const QWidget* sb = b;
    while (sb->parentWidget() && sb->parentWidget() != parent) sb = sb->parentWidget();
    const QObjectList& order = parent->children();
    return order.indexOf(sb) < order.indexOf(sa);
}

QString rectText(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Every caption's drawn text keeps clear of every other control's text and
// of what it draws, so that no caption runs into another control and none
// is hidden by one. A control holding the caption (its parent, or a panel
// or frame drawn behind it that takes in the whole text) may hold its text;
// only its own caption counts then. Controls are compared within their
// holder: the window, or the scrolled controls of a window cut to the screen.
void checkCaptionsClear(QWidget* window, const QList<std::pair<QWidget*, const QWidget*>>& controls) {
    // Each control's text, what it draws and its place in its holder, found
    // once: measuring a text costs more than all the comparisons.
    struct Drawn {
        QRect text, part;  // in the holder's coordinates
    };
    std::vector<Drawn> drawn;
    drawn.reserve(size_t(controls.size()));
    for (const auto& [c, holder] : controls) {
        const QPoint origin = c->mapTo(holder, QPoint(0, 0));
        const QRect text = drawnText(c), part = drawnPart(c);
        drawn.push_back({text.isEmpty() ? QRect() : text.translated(origin),
                         part.isEmpty() ? QRect() : part.translated(origin)});
    }
    std::set<std::pair<const QWidget*, const QWidget*>> told;
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const auto& [a, holder] = controls[i];
        const QRect& text = drawn[size_t(i)].text;
        if (text.isEmpty()) continue;
        for (qsizetype j = 0; j < controls.size(); ++j) {
            const auto& [b, holderB] = controls[j];
            if (b == a || holderB != holder) continue;
            const QRect boxB(b->mapTo(holder, QPoint(0, 0)), b->size());
            const bool holdsA =
                b->isAncestorOf(a) || (isBackground(b) && boxB.contains(text) && stackedBelow(b, a));
            const QRect& part = holdsA ? drawn[size_t(j)].text : drawn[size_t(j)].part;
            if (part.isEmpty()) continue;
            if (!text.intersects(part)) continue;
            // Two captions that meet are told once.
            if (!told.insert(std::minmax(a, b)).second) continue;
            ADD_FAILURE() << describe(a) << ": its text at " << rectText(text).toStdString() << " runs into "
                          << (holdsA || drawn[size_t(j)].part == drawn[size_t(j)].text ? "the text of " : "")
                          << describe(b) << " at " << rectText(part).toStdString() << " in "
                          << describe(window);
        }
    }
}

void dump(const QString& what, QWidget* window) {
    const QString path = qEnvironmentVariable("TORVAK_WINDOW_GEOMETRY");
    if (path.isEmpty()) return;
    QFile file(path);
    if (!file.open(QIODevice::Append | QIODevice::Text)) return;
    QTextStream out(&file);
    const auto rect = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    out << what << " | " << describeText(window) << " | " << rect(window->frameGeometry()) << " | "
        << rect(window->geometry()) << "\n";
    for (QWidget* c : window->findChildren<QWidget*>()) {
        if (!c->isVisibleTo(window)) continue;
        out << what << " | " << describeText(c) << " | "
            << rect(QRect(c->mapTo(window, QPoint(0, 0)), c->size())) << "\n";
    }
}

// Checks the window as it is shown now; what names it in the failures.
void checkWindow(const QString& what, QWidget* window) {
    SCOPED_TRACE(what.toStdString());
    ASSERT_NE(window, nullptr);
    QCoreApplication::processEvents();
    dump(what, window);
    const QRect screen = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(screen.contains(frame))
        << describe(window) << " at " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
        << frame.height() << " is off the screen " << screen.width() << "x" << screen.height();
    QList<std::pair<QWidget*, const QWidget*>> controls;
    for (QWidget* c : window->findChildren<QWidget*>()) {
        if (!c->isVisibleTo(window) || isQtPart(c)) continue;
        const QWidget* holder = scrolledControls(c, window);
        if (!holder && isScrolled(c, window)) continue;
        if (!holder) holder = window;
        controls.append({c, holder});
        const QRect inside = holder->rect();
        const QRect r(c->mapTo(holder, QPoint(0, 0)), c->size());
        EXPECT_TRUE(inside.contains(r))
            << describe(c) << " at " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height()
            << " lies outside its window " << inside.width() << "x" << inside.height();
        const QString cut = captionCut(c);
        EXPECT_TRUE(cut.isEmpty()) << describe(c) << ": " << cut.toStdString();
    }
    checkCaptionsClear(window, controls);
    checkScrollBars(window);
}

// A window made and shown by the test, checked and closed.
template <class W>
void checkShown(const QString& what, W& window) {
    window.show();
    checkWindow(what, &window);
    window.hide();
}

// The main window over John's family, his wife, children and grandchildren.
class WindowsFit : public testwindow::MainWindowFixture {
protected:
    void SetUp() override {
        InitMessages();
        QList<Person> persons = testwindow::johnAndHisElders();
        persons.append({8, "Harold Arthur", "SMITH", "M", "3 Mar 1980", ""});
        persons.append({9, "Jane", "DOE", "F", "1982", ""});
        persons.append({10, "Amy", "SMITH", "F", "2005", ""});
        persons.append({11, "Ben", "SMITH", "M", "2008", ""});
        testfamily::write(family(), persons,
                          {{1, 1, 2, {8}, false, false, "1 May 1975"},
                           {2, 3, 4, {1, 7}},
                           {3, 5, 6, {3}},
                           {4, 8, 9, {10, 11}},
                           {5, 0, 0, {2, 4, 5, 6, 9}}});
        openWindow();
        select(1);
    }
    void TearDown() override {
        testmodal::closeModalWindows();
        MainWindowFixture::TearDown();
    }

    ShownCouple couple() const {
        ShownCouple shown;
        shown.partner = 2;
        return shown;
    }
    PersonRecord stored(int p) { return PersonToShow(family(), p); }
};

// The main window covers the screen's free area; its view scrolls only
// where that is smaller than the view's least size.
TEST_F(WindowsFit, TheMainWindow) {
    w->show();
    checkWindow(QStringLiteral("main window"), w);
    const QSizeF least = w->leastSize();
    const auto* scroller = qobject_cast<const QAbstractScrollArea*>(w->centralWidget());
    ASSERT_NE(scroller, nullptr);
    const QSize view = w->familyView()->size();
    const QSize shown = scroller->viewport()->size();
    EXPECT_EQ(view.width() > shown.width(), twips::width(w) < least.width())
        << "view " << view.width() << " wide, shown " << shown.width();
    EXPECT_EQ(view.height() > shown.height(), twips::height(w) < least.height())
        << "view " << view.height() << " high, shown " << shown.height();
}

TEST_F(WindowsFit, TheEditors) {
    testmodal::ModalScript script;
    script.on<PersonEditor>([](PersonEditor* e) {
        checkWindow(QStringLiteral("person editor"), e);
        e->close();
    });
    script.run([this] {
        SetEditorCaption(family(), Msg[msg::EditPersonCaption]);
        ShowPersonInEditor(family());
    });

    MarriageEditor marriage(family());
    checkShown(QStringLiteral("marriage editor"), marriage);
}

// The picker as its openers show it, in view, edit and connect mode, and
// after a press on each column header that changes what the search box
// searches, with its captions over the search box.
TEST_F(WindowsFit, ThePickerInEachModeAndSearch) {
    const struct {
        const char* mode;
        PickerPurpose purpose;
        RelativeRole role;
    } modes[] = {{"view", PickerPurpose::EditOrView, RelativeRole::None},
                 {"edit", PickerPurpose::Edit, RelativeRole::None},
                 {"connect a partner", PickerPurpose::EditOrView, RelativeRole::Partner},
                 {"connect a child", PickerPurpose::EditOrView, RelativeRole::Child}};
    for (const auto& m : modes) {
        const QString what = QStringLiteral("person picker, %1 mode").arg(QLatin1String(m.mode));
        PersonPicker picker(family());
        picker.setStartingPerson(1);
        picker.setPurpose(m.purpose);
        picker.setConnectRole(m.role);
        picker.prepare();
        ASSERT_TRUE(picker.isVisible()) << what.toStdString();
        checkWindow(what, &picker);
        for (int column : {1, 3, 0}) {
            testinput::click(picker.columnHeader(column));
            checkWindow(what + QStringLiteral(", searching \"%1\"").arg(picker.searchCaption()->text()),
                        &picker);
        }
        picker.close();
    }
}

TEST_F(WindowsFit, ThePickersAndTheFinder) {
    FindPersonDialog finder(family());
    checkShown(QStringLiteral("finder"), finder);
    for (SelectOtherList list :
         {SelectOtherList::Parents, SelectOtherList::Children, SelectOtherList::Partners}) {
        RelativeChooser chooser(family(), list);
        checkShown(QStringLiteral("relative chooser %1").arg(int(list)), chooser);
    }
    SexQuestion sex(family());
    checkShown(QStringLiteral("sex question"), sex);
}

// The relative chooser's columns stand each in its place: a long name is
// cut at its column and never pushes the dates on, so that every line's
// Died date is shown whole inside the list, without a scroll bar.
TEST_F(WindowsFit, TheChildrenListShowsEveryDateWhole) {
    const struct {
        int person;
        const char* family;
        const char* given;
        const char* born;
        const char* died;
    } children[] = {
        {10, "WETHERINGTON-SMYTHES", "Maximilian Augustus Bartholomew", "28 SEP 1920", "19 FEB 1998"},
        {11, "SMITH", "Jo", "30 NOV 1922", "28 MAY 2003"}};
    for (const auto& c : children)
        ASSERT_TRUE(testfamily::changePerson(family(), c.person, [&c](PersonRecord& r) {
            r.FamName = QString::fromLatin1(c.family);
            r.GivenNames = QString::fromLatin1(c.given);
            r.DOB = QString::fromLatin1(c.born);
            r.DOD = QString::fromLatin1(c.died);
        }));
    select(8);
    RelativeChooser chooser(family(), SelectOtherList::Children);
    checkShown(QStringLiteral("the children's list"), chooser);
    const ListControl* list = chooser.relativeList();
    ASSERT_EQ(list->count(), 2);
    for (int i = 0; i < list->count(); ++i) {
        const QString line = list->lineText(i);
        EXPECT_TRUE(line.endsWith(QStringLiteral("\t") + QString::fromLatin1(children[i].died)))
            << line.toStdString();
        EXPECT_TRUE(line.contains(QStringLiteral("\t") + QString::fromLatin1(children[i].born) +
                                  QStringLiteral("\t")))
            << line.toStdString();
        EXPECT_LE(list->lineWidth(i), list->viewport()->width()) << line.toStdString();
    }
}

TEST_F(WindowsFit, TheRelationshipDialogsAndQuestions) {
    RelationshipChooser chooser(family());
    checkShown(QStringLiteral("relationship chooser"), chooser);
    DisconnectDialog disconnect(family());
    checkShown(QStringLiteral("disconnect"), disconnect);
    RearrangeDialog rearrange(family());
    checkShown(QStringLiteral("rearrange"), rearrange);
    OrphanFinder orphans(family());
    checkShown(QStringLiteral("orphans"), orphans);
    ParentPartnerQuestion parentPartner(family(), stored(3));
    checkShown(QStringLiteral("parent's partner question"), parentPartner);
    PositionQuestion position;
    checkShown(QStringLiteral("position question"), position);
    SecondParentQuestion secondParent(family(), 0);
    checkShown(QStringLiteral("second parent question"), secondParent);
    ChildOtherParentQuestion otherParent(family(), ChildAdded);
    checkShown(QStringLiteral("child's other parent question"), otherParent);
    UnknownPartnerQuestion unknownPartner(family(), stored(2));
    checkShown(QStringLiteral("unknown partner question"), unknownPartner);
    UnrelatedNotice unrelated(family(), stored(9), 0);
    checkShown(QStringLiteral("unrelated notice"), unrelated);
}

TEST_F(WindowsFit, TheStartUpAndSupportWindows) {
    OptionsDialog options(family());
    checkShown(QStringLiteral("options"), options);
    BackupWindow backup(family());
    checkShown(QStringLiteral("backup"), backup);
    TechnicalInfoWindow technical(family());
    checkShown(QStringLiteral("technical information"), technical);
    AboutBox about;
    checkShown(QStringLiteral("about"), about);
    StartMenu start(family());
    checkShown(QStringLiteral("start menu"), start);
    WelcomeWindow welcome;
    checkShown(QStringLiteral("welcome"), welcome);
    OldVersionReminder reminder;
    checkShown(QStringLiteral("old version reminder"), reminder);
    PasswordQuestion password([](const QString&) { return true; });
    checkShown(QStringLiteral("password"), password);
}

// Any setting but 96 dots per inch is "Large Fonts", also a scale of 1.5 or
// 2, whose window pixels are still 15 twips; the resolution is the screen's
// own.
TEST_F(WindowsFit, TheTechnicalInformationNamesTheFontSetting) {
    const int dpi = qEnvironmentVariableIntValue("QT_FONT_DPI");
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR");
    const bool smallFonts = (dpi == 0 || dpi == 96) && (scale.isEmpty() || scale.toDouble() == 1);
    const QString text = TechnicalInformation(MachineFacts(family()));
    EXPECT_TRUE(
        text.contains(smallFonts ? QStringLiteral("using Small Fonts") : QStringLiteral("using Large Fonts")))
        << text.toStdString();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize pixels = screen->geometry().size() * screen->devicePixelRatio();
    EXPECT_TRUE(
        text.contains(QStringLiteral("Screen Resolution = %1x%2 ").arg(pixels.width()).arg(pixels.height())))
        << text.toStdString();
}

TEST_F(WindowsFit, TheReportChooserAndEveryReportsPreview) {
    ReportChooser chooser(family());
    checkShown(QStringLiteral("report chooser"), chooser);
    for (int report = 1; report <= ReportCount; ++report) {
        PrintPreviewWindow preview(family(), ReportTypeOf(report));
        preview.vars().couple = couple();
        preview.load();
        const QString what = QStringLiteral("print preview %1").arg(report);
        preview.show();
        checkWindow(what, &preview);
        // The button bar's row keeps clear of Exit at its right end.
        const QWidget* zoomOut = preview.findChild<QWidget*>(QStringLiteral("butZoom0"));
        const QWidget* exit = preview.findChild<QWidget*>(QStringLiteral("butCancel"));
        ASSERT_TRUE(zoomOut && exit);
        EXPECT_LT(zoomOut->geometry().right(), exit->geometry().left()) << "Zoom Out runs under Exit";
        // Fewer than 15 twips per pixel ("Large Fonts") take the compact
        // status line, whose first label stands 10 twips from the left.
        if (twips::perPixelY() < 15) {
            EXPECT_EQ(twips::left(preview.findChild<QWidget*>(QStringLiteral("Label30"))), 10);
        }
        // The items panel, opened over a built preview (the reports that
        // wait for their items show it at once, above).
        auto* setItems = preview.findChild<QPushButton*>(QStringLiteral("butSetItems"));
        ASSERT_NE(setItems, nullptr);
        if (setItems->isVisible() && setItems->isEnabled()) {
            testinput::click(setItems);
            ASSERT_TRUE(preview.findChild<QWidget*>(QStringLiteral("frmSetItems"))->isVisible());
            checkWindow(what + QStringLiteral(", items panel"), &preview);
        }
        preview.hide();
        if (report == 1) {
            MarginsDialog margins(preview);
            checkShown(QStringLiteral("margins"), margins);
            PrinterSetupDialog printer(preview);
            checkShown(QStringLiteral("printer setup"), printer);
        }
        preview.close();
    }
}

// What a window hands to the screen, once it has been exposed and has
// painted what the exposure asked for: the image its backing store holds,
// in the screen's own pixels.
QImage shownImage(QWidget* window) {
    if (!QTest::qWaitForWindowExposed(window)) return {};
    QCoreApplication::sendPostedEvents();
    QBackingStore* store = window->backingStore();
    QPaintDevice* surface = store ? store->paintDevice() : nullptr;
    if (!surface || surface->devType() != QInternal::Image) return {};
    return static_cast<const QImage*>(surface)->copy();
}

bool oneColour(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0)) return false;
    return true;
}

void expectDrawn(const QString& what, QWidget* dialog) {
    const QImage image = shownImage(dialog);
    ASSERT_FALSE(image.isNull()) << what.toStdString() << " was never shown";
    EXPECT_FALSE(oneColour(image)) << what.toStdString() << " shows nothing but one colour";
}

// The dialogs opened over the print preview, from its items panel, are
// drawn at every display scale: each one's image on the screen holds more
// than one colour.
TEST_F(WindowsFit, TheDialogsOverThePreviewAreDrawn) {
    PrintPreviewWindow preview(family(), ReportTypeOf(3));
    preview.vars().couple = couple();
    preview.load();
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    testinput::click(preview.findChild<QPushButton*>(QStringLiteral("butSetItems")));

    testmodal::ModalScript script;
    script.on<PrinterSetupDialog>([](PrinterSetupDialog* d) {
        expectDrawn(QStringLiteral("printer setup"), d);
        d->close();
    });
    script.on<MarginsDialog>([](MarginsDialog* d) {
        expectDrawn(QStringLiteral("margins"), d);
        d->close();
    });
    script.run([&preview] {
        testinput::click(preview.findChild<QPushButton*>(QStringLiteral("Command10")));
        testinput::click(preview.findChild<QPushButton*>(QStringLiteral("Command18")));
    });

    FontDialogRequest request;
    request.title = QStringLiteral("Font");
    request.name = QStringLiteral("Arial");
    request.size = 8;
    FontSizeDialog font(request, &preview);
    font.show();
    expectDrawn(QStringLiteral("font"), &font);
    font.close();
    preview.close();
}

TEST_F(WindowsFit, TheFontDialog) {
    FontDialogRequest request;
    request.title = QStringLiteral("Font");
    request.name = QStringLiteral("Arial");
    request.size = 10;
    request.minSize = 6;
    request.maxSize = 24;
    FontSizeDialog dialog(request);
    checkShown(QStringLiteral("font dialog"), dialog);
}

TEST_F(WindowsFit, TheGedcomAndWebPageWindows) {
    GedcomExportWindow exportWindow(family());
    checkShown(QStringLiteral("GEDCOM export"), exportWindow);
    GedcomImportWindow importWindow(family(),
                                    testdata::fixtures() + QStringLiteral("gedcom/export_sample.ged"));
    SetConversionEventsForTests(false);
    checkShown(QStringLiteral("GEDCOM import"), importWindow);
    SetConversionEventsForTests(true);
    WebPagesWindow web(family());
    testenv::messages().setNextAnswers({mb::No});  // the reminder about living persons' dates
    checkShown(QStringLiteral("web pages"), web);
}

// The report of what an import had to cut lies where the source
// information stood: nothing of what it covers shows through it at any
// scale, so that hiding the controls under it changes none of its pixels.
TEST_F(WindowsFit, NothingShowsThroughTheImportReport) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("cut.ged"));
    const QStringList lines{"0 HEAD",
                            "1 SOUR TEST",
                            "1 CHAR ANSI",
                            "1 GEDC",
                            "2 VERS 5.5",
                            "0 @I1@ INDI",
                            "1 NAME " + QString(40, u'g') + " /Smith/",
                            "0 TRLR"};
    ASSERT_TRUE(testfiles::writeBytes(path, (lines.join(QStringLiteral("\r\n")) + "\r\n").toLatin1()));
    GedcomImportWindow window(family(), path);
    ASSERT_TRUE(window.load());
    SetConversionEventsForTests(false);
    window.show();
    testwait::until([&window] { return window.converted(); }, "the conversion");
    SetConversionEventsForTests(true);
    QWidget* report = window.errorsFrame();
    ASSERT_TRUE(report->isVisible());
    const QWidget* text = window.txtErrors()->viewport();
    // The band between the box's left edge and its text, beside the lines.
    const QPoint edge = report->mapTo(&window, QPoint(0, 0));
    const QPoint inner = text->mapTo(&window, QPoint(0, 0));
    const QRect band(edge.x(), inner.y(), inner.x() - edge.x(), text->height());
    const QImage shown = shownImage(&window);
    ASSERT_FALSE(shown.isNull());
    for (QWidget* other : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (other != report && !other->isWindow() && other->geometry().intersects(report->geometry()))
            other->hide();
    const QImage alone = shownImage(&window);
    ASSERT_FALSE(alone.isNull());
    const qreal ratio = shown.devicePixelRatio();
    const QRect inPixels =
        QRectF(QPointF(band.topLeft()) * ratio, QSizeF(band.size()) * ratio).toAlignedRect() & shown.rect() &
        alone.rect();
    int differ = 0;
    for (int y = inPixels.top(); y <= inPixels.bottom(); ++y)
        for (int x = inPixels.left(); x <= inPixels.right(); ++x)
            if (shown.pixel(x, y) != alone.pixel(x, y)) ++differ;
    EXPECT_EQ(differ, 0) << "pixels between the report box's edge and its text, at "
                         << rectText(inPixels).toStdString() << ", show what lies under the box";
    window.close();
}

// A line of a message that its box must break again ends a sentence: where
// the text went on in its next line, the box's last piece of the line would
// stand alone, a few words on a line of their own.
TEST_F(WindowsFit, TheWebPagesReminderReadsInWholeLines) {
    testenv::messages().setNextAnswers({mb::No});
    {
        WebPagesWindow web(family());
        web.show();
        QCoreApplication::processEvents();
    }
    const QList<MessageRequest> asked = testenv::messages().requests();
    ASSERT_EQ(asked.size(), 1);
    QMessageBox box;
    QtMessageService::configure(box, asked.first());
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    const QFontMetrics metrics(label->font());
    const QRect room(0, 0, label->contentsRect().width(), 100000);
    const QStringList lines = label->text().split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.isEmpty()) continue;
        const bool broken = metrics.boundingRect(room, Qt::TextWordWrap, line).height() > metrics.height();
        const bool paragraphEnds = i + 1 == lines.size() || lines.at(i + 1).isEmpty() ||
                                   line.endsWith(u'.') || line.endsWith(u'?') || line.endsWith(u'!');
        EXPECT_TRUE(!broken || paragraphEnds) << "\"" << line.toStdString() << "\" is broken again in a box "
                                              << room.width() << " px wide and goes on in the next line";
    }
    box.close();
}

}  // namespace windowsfit
