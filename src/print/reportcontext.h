#pragma once
// What every report builder works with, without any window: the page
// document it draws into, the values of the preview's items panel, the
// preview's variables that the frame, the page start and the builders share,
// and the few things only the preview window can do for a builder (its
// progress panel, the page controls, letting pending events run).
//
// The preview window owns one ReportContext for as long as it is open and
// implements ReportHost; tests give builders a context of their own with a
// recording host, so that a report's pages are built and checked without
// showing anything.
//
// Which report is built is a ReportType; reporttable.h describes each. The
// family a report is built from is handed in with the context: the preview
// gets it from its opener, tests and benchmarks bring their own.

#include <array>
#include <optional>
#include <utility>

#include <QList>
#include <QString>

#include "database/showncouple.h"
#include "platform/core/fileresult.h"
#include "platform/core/messagebox.h"
#include "print/reporttable.h"

class PageDocument;
struct OpenFamily;

// The items panel's values: check boxes hold 1 when ticked, 0 when not;
// option buttons true when chosen. Builders read them as they draw. Each
// array is indexed by the item's number (reporttable.h names them).
struct ReportItems {
    // The data-sheet items: the "Sex" box, the data sheet's hidden sex and
    // date-of-birth items and the hidden current partner ticked at the start.
    std::array<int, sheetitem::Count> sheetItems{0, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    // The items of the other reports: "Name" ticked at the start.
    std::array<int, otheritem::Count> otherItems{1};
    // "Every page" and "Comma separated" chosen at the start.
    std::array<bool, formatoption::Count> formatOptions{true, false, false, false, false, true};
    std::array<bool, sortoption::Count> sortOptions{};
    std::array<QString, firstpagebox::Count> firstPageNumbers{QStringLiteral("1"), QStringLiteral("1")};
    // The descendants chart's generations box and the family-name box.
    QString generations = QStringLiteral("12");
    QString familyName;

    bool ticked(sheetitem::SheetItem item) const {
        return item >= 0 && item < sheetitem::Count && sheetItems[item] == 1;
    }
    bool ticked(otheritem::OtherItem item) const {
        return item >= 0 && item < otheritem::Count && otherItems[item] == 1;
    }
    bool operator==(const ReportItems&) const = default;
};

// A report's font: one per report.
struct ReportFont {
    QString name;
    int size = 0;  // points
    bool bold = false;
    bool italic = false;
    bool operator==(const ReportFont&) const = default;
};

// Makes font the document's font: name, size, bold and italic.
void UseReportFont(PageDocument& doc, const ReportFont& font);

// The size, in points, a report prints in with this font: the font's own,
// or the report's size for a font without one (sizeWithoutOne), which the
// status line and the Font dialog show too.
int PrintedFontSize(ReportType report, const ReportFont& font);

// The preview window's variables shared with the builders and the page
// start, with their values at load.
struct PreviewVars {
    ReportType report = ReportType::None;
    int PageCount = 1;
    int FirstPageNumber = 1;
    // Generations asked for the descendants chart (1..12).
    int NumGenerations = 0;
    // Indent per generation of the descendants chart: 500 on pages wider
    // than 9990 twips, else 300.
    int GenIndent = 0;
    // 1 while the descendants chart's first page starts: the page start
    // then draws the generation key.
    int GenerationKeyFlag = 0;
    // How far below its first line the generation key's last line stands:
    // more than 0 where " <- Gens." goes on to a second line of a narrow
    // page. The key is the same on every page of a build.
    int GenerationKeyDepth = 0;
    // How far below the top margin the heading of the page last begun drew
    // its rule (0 where none was drawn or it stood at the margin): the
    // charts' bodies begin below it.
    double HeadingDrop = 0;
    int DescendantCount = 0;
    int DeepestGeneration = 0;
    // The family name report 5 lists.
    QString FamNameToList;
    // The family-names list as text for Print to File; a work string of
    // other builders too.
    QString ListText;
    // The descendants chart's row cells; the family names leave their Print
    // to File text in GenCells[0] (the same text as ListText).
    std::array<QString, 12> GenCells;
    // The mouse rests on the progress panel's Cancel.
    bool PointerOnCancel = false;
    // The build under way is to stop: set by the progress panel's Cancel and
    // by a close request while a builder runs, and by a builder that gives
    // up (a record the files do not hold); the builders look at it between
    // steps. Cleared before each build, when a builder has discarded its
    // pages for it, and when the window goes.
    bool CancelRequested = false;
    // The build under way was refused for its paper and font size (no room
    // for a line of the report, or a paper the report cannot use): the
    // builder told the user and discarded its pages. Cleared before each
    // build.
    bool RefusedForPaperOrSize = false;
    // The user has been told of a refusal already: the build that puts back
    // the last one that made pages refuses, if it must, without saying it a
    // second time.
    bool RefusalSaid = false;
    // The data sheet's font sizes, each with the page width in whole twips,
    // that the user went on with when it asked about a large font, and
    // those it built in: it does not ask about them again (at Print, or as
    // when the preview goes back to one after a larger size was refused).
    QList<std::pair<int, int>> DataSheetSizesBuilt;
    // The screen's width in twips, which some reports' zoom follows (0: wide).
    int ScreenWidthTwips = 0;
    // The screen is narrower than the 12000-twip design width: the preview
    // measures it with ScreenWidthTwips and starts at a smaller zoom.
    bool SmallScreen = false;
    // The couple the main window showed as the preview opened: the family
    // data form's couple, whose partner the titles name. The form drops the
    // partner of a person without partnerships.
    ShownCouple couple;
    // Each report's font; None has one of its own that no report uses.
    ReportFont& fontOf(ReportType type) { return m_fonts[fontIndex(type)]; }
    const ReportFont& fontOf(ReportType type) const { return m_fonts[fontIndex(type)]; }

    // Each report's font as its row starts it.
    PreviewVars() {
        for (const ReportDescription& r : AllReports()) {
            if (r.startFontName) fontOf(r.type).name = QString::fromLatin1(r.startFontName);
            fontOf(r.type).size = r.startFontSize;
        }
    }

private:
    static std::size_t fontIndex(ReportType type) {
        const int n = ReportNumber(type);
        return n >= 1 && n <= ReportCount ? std::size_t(n) : 0;
    }
    std::array<ReportFont, ReportCount + 1> m_fonts;
};

// What only the preview window can do for a builder. Every call is allowed
// with no window: the test host records them.
class ReportHost {
public:
    virtual ~ReportHost() = default;
    // The progress panel with a title and a message; hidden again.
    virtual void showProgressPanel(const QString& title, const QString& message) = 0;
    virtual void hideProgressPanel() = 0;
    // The progress panel's message only (the page start writes the page).
    virtual void setProgressMessage(const QString& message) = 0;
    // Fits the print control into the view port.
    virtual void fitPreviewToViewport() = 0;
    // After a build: the page buttons, the go-to box and the page label.
    virtual void updatePageControls() = 0;
    // The status line label k (0..6).
    virtual void setStatusLabel(int k, const QString& text) = 0;
    // Lets pending window events run once (the progress panel's Cancel).
    virtual void processEvents() = 0;
    // The hourglass on the window, or the normal pointer.
    virtual void setBusy(bool busy) = 0;
    // Asks about a printer failure (OK retries, Cancel stops); true for OK.
    virtual bool printerErrorPrompt() = 0;
    // The items panel in place of the button bar, so that the user can
    // change what the report asks for (a family name nobody bears).
    virtual void showItemsPanel() = 0;
    // Shows the box a builder has for the user and returns the answer: a
    // question the build waits on, or why it ended.
    virtual int showMessage(const MessageRequest& message) = 0;
};

// A host that does nothing, for builders run without a window.
class SilentReportHost : public ReportHost {
public:
    void showProgressPanel(const QString&, const QString&) override {}
    void hideProgressPanel() override {}
    void setProgressMessage(const QString&) override {}
    void fitPreviewToViewport() override {}
    void updatePageControls() override {}
    void setStatusLabel(int, const QString&) override {}
    void processEvents() override {}
    void setBusy(bool) override {}
    bool printerErrorPrompt() override { return false; }
    void showItemsPanel() override {}
    int showMessage(const MessageRequest& message) override { return mb::defaultAnswer(message.style); }
};

struct ReportContext {
    ReportContext(OpenFamily& family, PageDocument& doc, ReportItems& items, PreviewVars& vars,
                  ReportHost& host)
        : family(family), doc(doc), items(items), vars(vars), host(host) {}

    // The family the report is built from. Not const: a marriage row whose
    // divorced and not-married flags are both set has both cleared in the
    // family's table when a report prints its status.
    OpenFamily& family;
    PageDocument& doc;
    ReportItems& items;
    PreviewVars& vars;
    ReportHost& host;
};

// The last step of a build: after a Cancel (CancelRequested, which is cleared) the
// pages are discarded, else the document ends and the page controls follow
// it; the progress panel goes either way.
void EndReportBuild(ReportContext& ctx);
// A report whose records could not be read (unreadable: the file, the
// record and the reason) is not built with them left out or blank: the
// build is refused with the read's message and its pages discarded. True
// when it was refused.
bool RefusedUnreadable(ReportContext& ctx, const std::optional<FileFailure>& unreadable);

// The leading number of a box's text ("12 gens" reads 12, "x" reads 0),
// rounded half to even and kept within 16 bits.
int LeadingNumber(const QString& text);
