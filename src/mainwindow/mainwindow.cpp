#include "mainwindow/mainwindow.h"

#include <cmath>
#include <functional>

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>

#include "database/messages.h"
#include "database/namefit.h"
#include "database/openfamily.h"
#include "database/runfolder.h"
#include "mainwindow/commandbar.h"
#include "mainwindow/filemenu.h"
#include "mainwindow/mainwindow_lifecycle.h"
#include "mainwindow/navigation.h"
#include "platform/gui/colour.h"
#include "platform/gui/panel.h"
#include "platform/gui/twips.h"
#include "windowhelpers/windowhelpers.h"

// Holds the view; its size, which the window's layout gives it after the
// window's own resize, decides the view's.
class FamilyScroller : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    std::function<void()> onResize;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QScrollArea::resizeEvent(event);
        if (onResize) onResize();
    }
};

// The client area of the main window: it draws the connector lines under the
// boxes, buttons and labels that are its children.
class FamilyCanvas : public QWidget {
public:
    FamilyCanvas(const FamilyView& view, const FamilyLayout& layout, QWidget* parent)
        : QWidget(parent), m_view(view), m_layout(layout) {}

    // The command bar and the prompt panel follow the client area.
    std::function<void()> onResize;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (onResize) onResize();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const FamilyView& v = m_view;
        const FamilyLayout& L = m_layout;
        auto line = [&](const TwipLine& l, bool visible, int colour) {
            if (!visible) return;
            p.setPen(QPen(colourFromBgr(colour), 1));
            p.drawLine(twips::toPixels(l.x1), twips::toPixels(l.y1), twips::toPixels(l.x2),
                       twips::toPixels(l.y2));
        };
        auto lineOf = [&](const TwipLine& l, const LineView& s) { line(l, s.visible, s.colour); };
        constexpr int black = colour::Black;

        for (int i = 0; i < 3; ++i) {
            lineOf(L.lnePatGrandParent[i], v.lnePatGrandParent[i]);
            lineOf(L.lneMatGrandParent[i], v.lneMatGrandParent[i]);
            lineOf(L.lineSelToSpouse[i], v.lineSelToSpouse[i]);
        }
        for (int i = 0; i < 4; ++i) line(L.lneMoreParents[i], v.imgMoreParents[i], black);
        line(L.lneParentsOfSpouse, v.imgMoreParents[4], black);
        for (int i = 0; i < 6; ++i) lineOf(L.lneParents[i], v.lneParents[i]);
        for (int i = 0; i < 2; ++i) {
            lineOf(L.lneHorSibling[i], v.lneHorSibling[i]);
            lineOf(L.lneSibling[i], v.lneSibling[i]);
        }
        line(L.lneMoreSiblings, v.butMoreSiblings, black);
        line(L.lneMoreLeft, v.butMoreSpouses, black);
        line(L.lneVertParentsToKids, v.lneVertParentsToKids, black);
        for (int i = 0; i < 4; ++i) {
            line(L.lneHorKids[i], v.lneHorKids[i], black);
            line(L.lneVertChild[i], v.lneVertChild[i], black);
            line(L.lneMoreKids[i], v.moreKids[i].visible, black);
        }
        line(L.lneMoreChildrenRight, v.butMoreChildren, black);
    }

private:
    const FamilyView& m_view;
    const FamilyLayout& m_layout;
};

namespace {

MainWindow* g_mainWindow = nullptr;

// The view's text font: the dialogs' font, which the boxes were designed with.
QFont smallFont(bool underline = false) {
    QFont f = DialogFont();
    f.setUnderline(underline);
    return f;
}

QFont windowFont() {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(8.25);
    return f;
}

void place(QWidget* w, const TwipRect& r) {
    twips::setGeometry(w, r.left, r.top, r.width, r.height);
}

// The small picture above a box whose person has recorded parents.
QPixmap moreParentsPicture() {
    QPixmap pm(49, 10);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(4, 2, 44, 2);
    p.drawLine(4, 2, 4, 9);
    p.drawLine(44, 2, 44, 9);
    p.drawLine(24, 2, 24, 9);
    return pm;
}

QLabel* makeLabel(QWidget* parent, const QString& objectName) {
    auto* l = new QLabel(parent);
    l->setObjectName(objectName);
    l->setFont(smallFont());
    l->setTextFormat(Qt::PlainText);
    Panel::forwardMouse(l);
    return l;
}

QPushButton* makeButton(QWidget* parent, const QString& objectName, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    b->setFont(smallFont());
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

}  // namespace

MainWindow::MainWindow() : m_nameMeasurer(smallFont()), m_windowText(windowFont()) {
    setObjectName(QStringLiteral("frmFamtree"));
    setFont(windowFont());
    auto* scroller = new FamilyScroller(this);
    scroller->onResize = [this] { fitToSize(); };
    m_scroller = scroller;
    m_scroller->setObjectName(QStringLiteral("familyScroller"));
    m_scroller->setFrameShape(QFrame::NoFrame);
    // The view's controls take the focus, never the area that scrolls them.
    m_scroller->setFocusPolicy(Qt::NoFocus);
    m_canvas = new FamilyCanvas(m_view, m_layout, m_scroller);
    m_canvas->setObjectName(QStringLiteral("FamilyView"));
    m_canvas->setAutoFillBackground(true);
    m_scroller->setWidget(m_canvas);
    setCentralWidget(m_scroller);
    m_canvas->onResize = [this] { placePanels(); };

    // Element 0 of each loaded array, and the single elements, exist from the start.
    for (int i = 0; i < 4; ++i)
        m_grParent[i] =
            makePersonBox(QStringLiteral("butGrParent%1").arg(i), QStringLiteral("lblGPName%1").arg(i),
                          QStringLiteral("lblGPDate%1").arg(i));
    for (int i = 0; i < 2; ++i)
        m_parent[i] =
            makePersonBox(QStringLiteral("butParent%1").arg(i), QStringLiteral("lblParentName%1").arg(i),
                          QStringLiteral("lblParentDate%1").arg(i));
    m_selected = makePersonBox(QStringLiteral("butSelectedPer"), QStringLiteral("lblSelectedName"),
                               QStringLiteral("lblSelectedDate"));
    m_lblSelectedNum = makeLabel(m_selected.box, QStringLiteral("lblSelectedNum"));
    m_lblSelectedNum->setAlignment(Qt::AlignRight | Qt::AlignTop);
    m_partner = makePersonBox(QStringLiteral("butPartner"), QStringLiteral("lblPartner0"),
                              QStringLiteral("lblPartner1"));
    for (int i = 0; i < 2; ++i)
        m_sibling[i] =
            makePersonBox(QStringLiteral("butSibling%1").arg(i), QStringLiteral("lblSiblingName%1").arg(i),
                          QStringLiteral("lblSiblingDate%1").arg(i));
    // The sibling name lines keep this left whatever the window size.
    for (auto& s : m_sibling) twips::setLeft(s.name, design::SiblingNameLeft);
    for (int i = 0; i < 4; ++i)
        m_child[i] =
            makePersonBox(QStringLiteral("butChild%1").arg(i), QStringLiteral("lblChildName%1").arg(i),
                          QStringLiteral("lblChildDate%1").arg(i));

    m_lblParentsMarried = makeLabel(m_canvas, QStringLiteral("lblParentsMarried"));
    m_lblParentsMarried->setAlignment(Qt::AlignCenter);
    m_lblParentsMarried->hide();
    m_butPartnersMarried = makeButton(m_canvas, QStringLiteral("butPartnersMarried"), QString());
    m_butPartnersMarried->hide();
    m_butMoreSpouses = makeButton(m_canvas, QStringLiteral("butMoreSpouses"), QStringLiteral("<< &More"));
    m_butMoreSiblings = makeButton(m_canvas, QStringLiteral("butMoreSiblings"), QStringLiteral("M&ore >>"));
    m_butMoreChildren = makeButton(m_canvas, QStringLiteral("butMoreChildren"), QStringLiteral("Mo&re >>"));
    for (QPushButton* b : {m_butMoreSpouses, m_butMoreSiblings, m_butMoreChildren}) b->hide();

    m_butMoreKids[0] = makeButton(m_canvas, QStringLiteral("butMoreKids0"), QString());
    m_butMoreKids[0]->hide();
    m_moreKids[0] = new Panel(m_canvas);
    m_moreKids[0]->setObjectName(QStringLiteral("KRWMoreKids0"));
    m_moreKids[0]->setFont(smallFont());
    m_moreKids[0]->setPanelColour(0xE0E0E0);
    m_moreKids[0]->hide();
    m_imgMoreParents[0] = new QLabel(m_canvas);
    m_imgMoreParents[0]->setObjectName(QStringLiteral("imgMoreParents0"));
    m_imgMoreParents[0]->setPixmap(moreParentsPicture());
    m_imgMoreParents[0]->setScaledContents(true);
    m_imgMoreParents[0]->hide();

    m_buttonBar = new Panel(m_canvas);
    m_buttonBar->setObjectName(QStringLiteral("KRWButtonBar"));
    m_buttonBar->setAutoPress(false);
    static const char* const commandNames[] = {"butAddPerson",  "butEditMarr", "butSelect", "butConnect",
                                               "butDisconnect", "butDelete",   "butSave",   "butPrint",
                                               "butUndo",       "butQuit"};
    for (int b = 0; b < CommandButtonCount; ++b) {
        m_command[b] = makeButton(m_buttonBar, QString::fromLatin1(commandNames[b]), QString());
        twips::setGeometry(m_command[b], 0, design::CommandTop, kCommandDesignWidth[b],
                           design::CommandHeight);
        m_command[b]->hide();
    }
    m_command[cmdSave]->setText(QStringLiteral("Save"));
    m_command[cmdUndo]->setText(QStringLiteral("&Undo"));
    m_command[cmdUndo]->setFont(windowFont());

    m_promptPanel = new Panel(m_canvas);
    m_promptPanel->setObjectName(QStringLiteral("KRWPanel2"));
    m_promptPanel->setAutoPress(false);
    m_promptLine = makeLabel(m_promptPanel, QStringLiteral("Label10"));
    m_personCount = makeLabel(m_promptPanel, QStringLiteral("Label11"));
    m_personCount->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_promptLine->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    for (auto* lines : {&m_view.lnePatGrandParent, &m_view.lneMatGrandParent})
        for (auto& l : *lines) l.colour = colour::MissingLine;
    for (auto& l : m_view.lneParents) l.colour = colour::MissingLine;

    installMainWindowHooks(this);
    setHintLine(this);
    setNameMeasurer(&m_nameMeasurer);
    m_view.windowText = &m_windowText;
    m_view.twipsPerPixelY = twips::perPixelY();
    twips::resize(this, 12000, 9000);
    buildFileMenu();
    applyView();
    // After the first view, which would enable the items that wait for a
    // selected person.
    buildCommandMenus();
    m_navigation = AttachNavigation(*this);
    AttachCommandBar(*this);
}

MainWindow::~MainWindow() {
    if (m_focusWhileDisabled) m_focusWhileDisabled->forget();
    if (&mainWindow() == this) installMainWindowHooks(nullptr);
    if (hintLine() == this) setHintLine(nullptr);
    setNameMeasurer(nullptr);
    if (g_mainWindow == this) g_mainWindow = nullptr;
}

PersonBoxWidgets MainWindow::makePersonBox(const QString& box, const QString& name, const QString& date) {
    PersonBoxWidgets w;
    w.box = new Panel(m_canvas);
    w.box->setObjectName(box);
    w.box->setFont(smallFont(true));
    w.box->setCaptionAlignment(Qt::AlignTop | Qt::AlignHCenter);
    w.name = makeLabel(w.box, name);
    w.date = makeLabel(w.box, date);
    return w;
}

void MainWindow::createRepeatedControls() {
    if (m_arraysLoaded) return;
    m_arraysLoaded = true;
    // Created hidden, like element 0 of their arrays: the layout places them
    // and the drawing shows them.
    for (int i = 1; i <= 4; ++i) {
        m_imgMoreParents[i] = new QLabel(m_canvas);
        m_imgMoreParents[i]->setObjectName(QStringLiteral("imgMoreParents%1").arg(i));
        m_imgMoreParents[i]->setPixmap(m_imgMoreParents[0]->pixmap());
        m_imgMoreParents[i]->setScaledContents(true);
        m_imgMoreParents[i]->hide();
    }
    for (int i = 1; i <= 3; ++i) {
        m_butMoreKids[i] = makeButton(m_canvas, QStringLiteral("butMoreKids%1").arg(i), QString());
        m_butMoreKids[i]->hide();
        m_moreKids[i] = new Panel(m_canvas);
        m_moreKids[i]->setObjectName(QStringLiteral("KRWMoreKids%1").arg(i));
        m_moreKids[i]->setFont(m_moreKids[0]->font());
        m_moreKids[i]->setPanelColour(m_moreKids[0]->panelColour());
        m_moreKids[i]->hide();
    }
    for (int i = 0; i < 4; ++i)
        twips::setGeometry(m_butMoreKids[i], design::MoreKidsButtonLeft, design::MoreKidsButtonTop, 495, 255);
    fitToSize();
}

void MainWindow::adjustForScreen() {
    const double sw = screen::widthTwips();
    const double sh = screen::heightTwips();
    twips::move(
        this, static_cast<int>(std::lround(sw)) / 2 - static_cast<int>(std::lround(twips::width(this))) / 2,
        static_cast<int>(std::lround(sh)) / 2 - static_cast<int>(std::lround(twips::height(this))) / 2);
    const ScreenAdaptation a = AdaptToScreen(sw);
    m_screenScale = a.screenScale;
    if (a.smallScreen) m_view.smallScreen = true;
    if (m_screenAdapted) return;  // the buttons are narrowed once per window
    m_screenAdapted = true;
    for (int b = 0; b < CommandButtonCount; ++b)
        if (b != cmdUndo) ShrinkControl(m_command[b]);
    for (QWidget* c : {static_cast<QWidget*>(m_lblParentsMarried),
                       static_cast<QWidget*>(m_butPartnersMarried), static_cast<QWidget*>(m_butMoreChildren),
                       static_cast<QWidget*>(m_butMoreSiblings), static_cast<QWidget*>(m_butMoreSpouses)})
        SetSmallFont(c);
    for (int b = 0; b < CommandButtonCount; ++b)
        if (b != cmdUndo) SetSmallFont(m_command[b]);
    QFont measuring = m_nameMeasurer.font();
    measuring.setBold(false);
    measuring.setPointSizeF(8.25);
    m_nameMeasurer.setFont(measuring);
    // Packed from the left without gaps; Exit at the screen's right edge
    // until the first layout pass.
    twips::setLeft(m_command[cmdAddPerson], 50);
    for (int b = cmdEditMarr; b <= cmdUndo; ++b)
        twips::setLeft(m_command[b], twips::left(m_command[b - 1]) + twips::width(m_command[b - 1]));
    twips::setLeft(m_command[cmdQuit], sw - twips::width(m_command[cmdQuit]));
}

void MainWindow::setCaptions() {
    m_command[cmdAddPerson]->setText(Msg[msg::AddPersonButton]);
    m_command[cmdEditMarr]->setText(Msg[msg::EditMarriageButton]);
    m_command[cmdSelect]->setText(Msg[msg::SelectButton]);
    m_command[cmdConnect]->setText(Msg[msg::ConnectButton]);
    m_command[cmdDisconnect]->setText(Msg[msg::DisconnectButton]);
    m_command[cmdDelete]->setText(Msg[msg::DeletePersonButton]);
    m_command[cmdPrint]->setText(Msg[msg::PrintButton]);
    m_command[cmdQuit]->setText(Msg[msg::ExitToWindowsButton]);
    m_butMoreChildren->setText(Msg[msg::MoreChildrenButton]);
    m_butMoreSiblings->setText(Msg[msg::MoreSiblingsButton]);
    m_butMoreSpouses->setText(Msg[msg::MoreSpousesButton]);
    twips::setLeft(m_promptLine, 40);
}

void MainWindow::prepareView(int colourScheme) {
    createRepeatedControls();
    ApplyColourScheme(m_view, colourScheme);
    applyView();
    adjustForScreen();
    coverScreen();
    setCaptions();
    fitToSize();
}

QWidget* MainWindow::familyView() const {
    return m_canvas;
}

QSizeF MainWindow::leastSize() const {
    // Text takes as many twips at every display setting as at 100%, so the
    // least size is the same at every setting: as high as the rows need to
    // keep apart, as wide as the prompt line's hint at rest needs beside the
    // person count.
    const QLabel* prompt = m_promptLine;
    const double hintWidth =
        twips::fromPixels(prompt->fontMetrics().horizontalAdvance(Msg[msg::FamilyViewHint]) +
                          prompt->contentsMargins().left() + prompt->contentsMargins().right());
    return {PromptPanelWidthFor(hintWidth, twips::width(m_personCount)),
            LeastLayoutHeight(design::PartnersMarriedHeight)};
}

QSize MainWindow::chromeSize() const {
    // What the window keeps around the view's scroller (the menu bar), once
    // it has laid the scroller out; before, the menu bar as it asks.
    if (m_scroller->isVisible()) return size() - m_scroller->size();
    const QWidget* menu = menuWidget();
    return QSize(0, menu && !menu->isHidden() ? menu->sizeHint().height() : 0);
}

QSize MainWindow::viewSize() const {
    // As a dialog cut to the screen: in a direction the window is smaller
    // than the view's least size the view keeps that size and scrolls; a
    // scroll bar takes room from the other direction, which may cut that too.
    const QSize chrome = chromeSize();
    const QSize room = size() - chrome;
    const QSizeF leastTwips = leastSize();
    const QSize least =
        QSize(twips::toPixels(leastTwips.width()), twips::toPixels(leastTwips.height())) - chrome;
    const int bar = m_scroller->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroller);
    const ScrollDirections cut = DirectionsToScroll(least, room, bar);
    return QSize(cut.across ? least.width() : room.width() - (cut.down ? bar : 0),
                 cut.down ? least.height() : room.height() - (cut.across ? bar : 0));
}

FamilyLayoutInput MainWindow::layoutInput() const {
    FamilyLayoutInput in;
    // The window's size, or the size it would need to show the whole view
    // where that is scrolled.
    const QSize window = m_canvas->size() + chromeSize();
    in.W = twips::fromPixels(window.width());
    in.H = twips::fromPixels(window.height());
    in.S = m_screenScale;
    in.butQuitWidth = twips::width(m_command[cmdQuit]);
    in.parentsMarriedWidth = twips::width(m_lblParentsMarried);
    in.parentsMarriedHeight = design::ParentsMarriedHeight;
    in.partnersMarriedWidth = twips::width(m_butPartnersMarried);
    in.countWidth = twips::width(m_personCount);
    in.promptWidth = twips::width(m_canvas);
    return in;
}

void MainWindow::fitToSize() {
    const QSize view = viewSize();
    if (m_canvas->size() != view) m_canvas->resize(view);
    m_layout = ComputeFamilyLayout(layoutInput());
    const FamilyLayout& L = m_layout;
    auto placeBox = [](const PersonBoxWidgets& w, const PersonBoxGeometry& g) {
        place(w.box, g.box);
        if (g.nameLeftSet)
            place(w.name, g.name);
        else
            twips::setGeometry(w.name, twips::left(w.name), g.name.top, g.name.width, g.name.height);
        place(w.date, g.date);
    };
    for (int i = 0; i < 4; ++i) placeBox(m_grParent[i], L.grParent[i]);
    for (int i = 0; i < 2; ++i) placeBox(m_parent[i], L.parent[i]);
    placeBox(m_selected, L.selected);
    place(m_lblSelectedNum, L.lblSelectedNum);
    placeBox(m_partner, L.partner);
    for (int i = 0; i < 2; ++i) placeBox(m_sibling[i], L.sibling[i]);
    for (int i = 0; i < 4; ++i) {
        placeBox(m_child[i], L.child[i]);
        if (m_moreKids[i]) place(m_moreKids[i], L.moreKids[i]);
    }
    for (int i = 0; i < 5; ++i)
        if (m_imgMoreParents[i]) place(m_imgMoreParents[i], L.imgMoreParents[i]);
    place(m_lblParentsMarried, L.lblParentsMarried);
    place(m_butPartnersMarried, L.butPartnersMarried);
    place(m_butMoreSpouses, L.butMoreSpouses);
    place(m_butMoreSiblings, L.butMoreSiblings);
    place(m_butMoreChildren, L.butMoreChildren);
    twips::setLeft(m_command[cmdQuit], L.butQuitLeft);

    placePanels();
    place(m_personCount, L.personCount);
    place(m_promptLine, L.promptLine);

    m_view.takeWidths(L);
    m_canvas->update();
}

void MainWindow::placePanels() {
    // The command bar spans the client area's top and the prompt panel its
    // bottom; their contents are placed by the layout pass. Both take the
    // client area's width even where it is narrower than their design (large
    // fonts on a small screen), so that the person count at the prompt
    // line's right end stays in the window.
    const double clientW = twips::width(m_canvas);
    const double clientH = twips::height(m_canvas);
    twips::setGeometry(m_buttonBar, 0, 0, clientW, design::ButtonBarHeight);
    twips::setGeometry(m_promptPanel, 0, std::max(0.0, clientH - design::PromptPanelHeight), clientW,
                       design::PromptPanelHeight);
}

void MainWindow::coverScreen() {
    // The title bar and frame count: a window whose inner area took the
    // screen's size would put its bottom edge, and the prompt line, below
    // the screen.
    const QRectF area = screen::availableAreaTwips();
    twips::setGeometry(this, area.left(), area.top(), area.width(), area.height());
    // Until the window manager has framed the window its frame is unknown
    // and the inner area took the whole of the free area.
    m_frameAwaited = frameGeometry() == geometry();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (m_frameAwaited && frameGeometry() != geometry()) coverScreen();
    fitToSize();
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // The window manager frames a window by moving it into its frame.
    if (m_frameAwaited && frameGeometry() != geometry()) coverScreen();
}

void MainWindow::applyBox(const PersonBoxWidgets& w, const BoxView& v) {
    w.box->setVisible(v.visible);
    w.box->setPanelEnabled(v.enabled);
    w.box->setPanelColour(v.panelColour);
    w.box->setEdgeColour(v.edgeColour);
    w.box->setCaption(v.word);
    w.name->setText(v.name);
    w.date->setText(v.dates);
    QPalette pal = w.name->palette();
    pal.setColor(QPalette::WindowText, colourFromBgr(v.textColour));
    w.name->setPalette(pal);
    w.date->setPalette(pal);
}

void MainWindow::applyView() {
    const FamilyView& v = m_view;
    for (int i = 0; i < 4; ++i) applyBox(m_grParent[i], v.grParent[i]);
    for (int i = 0; i < 2; ++i) applyBox(m_parent[i], v.parent[i]);
    applyBox(m_selected, v.selected);
    m_lblSelectedNum->setText(v.selectedNum);
    m_lblSelectedNum->setPalette(m_selected.name->palette());
    applyBox(m_partner, v.partner);
    for (int i = 0; i < 2; ++i) applyBox(m_sibling[i], v.sibling[i]);
    for (int i = 0; i < 4; ++i) {
        applyBox(m_child[i], v.child[i]);
        if (m_moreKids[i]) {
            m_moreKids[i]->setCaption(v.moreKids[i].caption);
            m_moreKids[i]->setVisible(v.moreKids[i].visible);
        }
        if (m_butMoreKids[i]) m_butMoreKids[i]->setText(v.butMoreKids[i]);
    }
    for (int i = 0; i < 5; ++i)
        if (m_imgMoreParents[i]) m_imgMoreParents[i]->setVisible(v.imgMoreParents[i]);

    // The parents' marriage line sizes itself to its text and sits centred
    // on the line down from the parents' bar.
    m_lblParentsMarried->setText(v.lblParentsMarried.caption);
    const double pmWidth = m_nameMeasurer.textWidth(v.lblParentsMarried.caption) + 30;
    twips::setGeometry(m_lblParentsMarried, m_layout.lneParents[3].x1 - pmWidth / 2,
                       m_layout.lblParentsMarried.top, pmWidth, design::ParentsMarriedHeight);
    m_lblParentsMarried->setVisible(v.lblParentsMarried.visible);

    m_butPartnersMarried->setText(v.butPartnersMarried.caption);
    const double c = (m_layout.lineSelToSpouse[1].x1 + m_layout.lineSelToSpouse[1].x2) / 2;
    twips::setGeometry(m_butPartnersMarried, c - v.partnersMarriedWidth / 2, m_layout.butPartnersMarried.top,
                       v.partnersMarriedWidth, design::PartnersMarriedHeight);
    m_butPartnersMarried->setVisible(v.butPartnersMarried.visible);
    m_butMoreSpouses->setVisible(v.butMoreSpouses);
    m_butMoreSiblings->setVisible(v.butMoreSiblings);
    m_butMoreChildren->setVisible(v.butMoreChildren);

    for (int b = 0; b < CommandButtonCount; ++b) {
        m_command[b]->setVisible(v.command[b].visible);
        m_command[b]->setEnabled(v.command[b].enabled);
    }

    m_promptPanel->setVisible(v.promptPanelVisible);
    m_promptLine->setText(v.prompt);
    // The count text sizes itself; its place waits for the next layout pass.
    m_personCount->setText(v.countText);
    twips::setWidth(m_personCount, std::max(design::CountWidth, m_nameMeasurer.textWidth(v.countText) + 30));
    applyMenuStates();
    m_canvas->update();
}

void MainWindow::enableSave() {
    // Save is offered exactly while the family holds changes no file has; a
    // run that dies now leaves its folder marked for the next start.
    // The mark keeps what the family file was when this run last opened or
    // saved it, so that the family taken back asks before replacing a file
    // changed since.
    runfolder::MarkUnsaved(family());
    m_view.command[cmdSave].enabled = true;
    m_command[cmdSave]->setEnabled(true);
    SetMenuItemEnabled(*this, QStringLiteral("mnuSave"), true);
}

bool MainWindow::promptsOn() const {
    return family().config.EnblPrompts == 1;
}

void MainWindow::setPrompt(const QString& text) {
    m_view.prompt = text;
    m_promptLine->setText(text);
}

void MainWindow::setPersonCountText(const QString& text) {
    m_view.countText = text;
    m_personCount->setText(text);
    twips::setWidth(m_personCount, std::max(design::CountWidth, m_nameMeasurer.textWidth(text) + 30));
}

void MainWindow::setWindowEnabled(bool enabled) {
    if (!enabled && isEnabled() && !m_focusWhileDisabled)
        m_focusWhileDisabled = std::make_unique<FocusReturn>(this);
    setEnabled(enabled);
    if (!enabled) return;
    m_focusWhileDisabled.reset();
    ResumeActivation();
}

void MainWindow::updateMainWindow() {
    RefreshFamilyView(m_family, m_view);
    applyView();
    setBusy(false);
}

void MainWindow::processEvents() {
    QCoreApplication::processEvents();
}

void MainWindow::setBusy(bool busy) {
    if (busy == m_busy) return;
    m_busy = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

MainWindow& theMainWindow() {
    if (!g_mainWindow) g_mainWindow = new MainWindow;
    return *g_mainWindow;
}

MainWindow* loadedMainWindow() {
    return g_mainWindow;
}

void destroyMainWindow() {
    delete g_mainWindow;
    g_mainWindow = nullptr;
}
