/*
 * Builds the descendants chart as a depth-first walk with no recursion. Each Step handler moves
 * the Position and names the next step, and m_walk holds one Frame per generation being descended,
 * so backing up can resume at the next partner slot or sibling. Each generation's vertical line
 * keeps its top in m_genLineTop and the children it still has to reach in m_genChildrenLeft.
 * closeGenerationLines draws these lines down to the page bottom before a new page, and the
 * newPageBegun connection made in build restarts them below the key. build must run prepare,
 * connect to that signal, and run startDocument before the walk.
 */
#include "print/charts/descendants.h"

#include <algorithm>

#include <QObject>

#include "database/vars.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "platform/print/pagedocument.h"
#include "print/primitives.h"
#include "print/reportbuilders.h"
#include "print/reportcontext.h"

namespace descendants {

int GenerationColour(int g) {
    // Adding 3 before the second modulo keeps a negative g in 0..2, so g = -1 gets the same colour
    // as g = 2; colours repeat every three generations.
    switch (((g % 3) + 3) % 3) {
        case 0:
            return rgb(255, 0, 0);
        case 1:
            return rgb(0, 0, 255);
        default:
            return rgb(0, 128, 0);
    }
}

Chart::Chart(ReportContext& ctx, int generations)
    : m_ctx(ctx), m_records(ctx.family), m_lastGen(std::clamp(generations, 1, MaxGeneration + 1) - 1) {}

QList<Chart::PartnerSlot> Chart::partnerSlotsOf(int person) const {
    QList<PartnerSlot> partnerSlots;
    for (int m : m_records.marriagesOf(person)) {
        // Marriages beyond limits::MaxPartners are never walked; the order is the marriage table's
        // record order.
        if (partnerSlots.size() == limits::MaxPartners) break;
        partnerSlots.append({m, m_records.partnerIn(m, person)});
    }
    return partnerSlots;
}

QList<int> Chart::childrenToWalk(const PartnerSlot& slot, int person) const {
    QList<int> children = m_records.childrenOf(slot.marriage);
    // A sound family never lists a person among his or her own descendants;
    // a damaged one must not send the walk round that loop.
    const auto onPath = [&](int child) {
        if (child == person) return true;
        // Only frames 0 .. m_genLevel - 1 are checked: the ancestors currently on the walk.
        for (int g = 0; g < m_genLevel; ++g)
            if (m_walk[size_t(g)].person == child) return true;
        return false;
    };
    children.removeIf(onPath);
    return children;
}

bool Chart::cancelled() {
    // Events are processed first so that a cancel clicked during the build is seen.
    m_ctx.host.processEvents();
    return m_ctx.vars.CancelRequested;
}

void Chart::closeGenerationLines() {
    PageDocument& doc = m_ctx.doc;
    const int left = int(CInt(doc.marginLeft()));
    const int bottom = int(CInt(doc.pageHeight() - doc.marginBottom()));
    // Only levels above the current one are drawn, and only those with a started line and children
    // still to print; x uses the same GenIndent step as the connectors.
    for (int i = 0; i < m_genLevel; ++i) {
        if (m_genLineTop[size_t(i)] > 0 && m_genChildrenLeft[size_t(i)] > 0) {
            const int x = left + i * m_ctx.vars.GenIndent;
            doc.setPenWidth(15);
            doc.setPenColour(GenerationColour(i));
            DrawLine(doc, x, m_genLineTop[size_t(i)], x, bottom);
            doc.setPenWidth(0);
        }
    }
    // newPage fires newPageBegun, which calls restartGenerationLines through the connection made
    // in build.
    doc.newPage();
}

void Chart::restartGenerationLines() {
    // Every line that goes on over the break starts again a little below the
    // new page's key, below its second line where it has one: the key is
    // drawn as on the page before, and a heading on every page as much
    // below the margin as it stood there.
    const double drop =
        m_ctx.items.formatOptions[formatoption::HeadingOnEveryPage] ? m_ctx.vars.HeadingDrop : 0;
    const int top = int(CInt(m_ctx.doc.marginTop() + drop)) + 250 + m_ctx.vars.GenerationKeyDepth;
    const int generations = std::min<int>(m_ctx.vars.NumGenerations, int(m_genLineTop.size()));
    // Every level up to NumGenerations gets the new top, open or not; closeGenerationLines still
    // draws only levels with children left, and printDescendantEntry sets a level's top again when
    // it prints.
    for (int i = 0; i < generations; ++i) m_genLineTop[size_t(i)] = top;
}

void Chart::prepare() {
    PageDocument& doc = m_ctx.doc;
    const ReportFont& font = m_ctx.vars.fontOf(ReportType::DescendantsChart);
    m_ctx.host.processEvents();
    // The 9990 threshold matches wideLayout, so the indent equals the narrow column width (500 or
    // 300) that the rows use.
    m_ctx.vars.GenIndent = doc.pageWidth() > 9990 ? 500 : 300;
    m_ctx.vars.GenerationKeyDepth = 0;
    m_ctx.vars.HeadingDrop = 0;
    doc.setPenColour(rgb(0, 0, 0));
    m_genLineTop.assign(size_t(m_lastGen) + 1, 0);
    m_genChildrenLeft.assign(size_t(m_lastGen) + 1, 0);
    // Starting at -1 means the first person's own entry brings the count to 0, so only descendants
    // and not the person themself are counted.
    m_descendantCount = -1;
    doc.setFontName(font.name);
    doc.setFontSize(font.size);
    doc.setFontBold(false);
    doc.setFontItalic(false);
}

void Chart::startDocument() {
    PageDocument& doc = m_ctx.doc;
    const ReportFont& font = m_ctx.vars.fontOf(ReportType::DescendantsChart);
    // The key stays on every page for as long as the walk runs.
    m_ctx.vars.GenerationKeyFlag = 1;
    doc.startDoc();
    // The deepest generation is reset here, once per document.
    m_deepestGen = 0;
    if (doc.preview())
        m_ctx.host.showProgressPanel(QStringLiteral("Preparing Descendant Chart"),
                                     NL + QStringLiteral("Please Wait"));
    doc.setFontItalic(font.italic);
    doc.setFontBold(font.bold);
    m_ctx.host.fitPreviewToViewport();
    doc.setPenColour(GenerationColour(0));
}

Chart::Step Chart::printPerson(Position& at) {
    PersonRecord rec;
    // A person the file cannot supply prints nothing, is not counted, and the walk moves to the
    // next sibling.
    if (!m_records.person(at.person, rec)) return Step::NextSibling;
    if (cancelled()) return Step::Cancelled;
    const Frame* parent = m_genLevel > 0 ? &m_walk[size_t(m_genLevel - 1)] : nullptr;
    // The last child of the parent frame's list is the one that ends the parent's line in
    // printDescendantEntry.
    const bool lastChild = parent && parent->child + 1 >= parent->children.size();
    printDescendantEntry(at.person, rec, lastChild);
    m_lastPrintedGen = m_genLevel;
    // With NumPartners 0 or less, no marriage is walked, even if the table names this person.
    if (rec.NumPartners <= 0) return Step::NextSibling;
    at.partnerSlots = partnerSlotsOf(at.person);
    at.slot = 0;
    return Step::NextPartner;
}

Chart::Step Chart::nextPartner(Position& at) {
    ++at.slot;
    const PartnerSlot current =
        at.slot <= at.partnerSlots.size() ? at.partnerSlots[at.slot - 1] : PartnerSlot{};
    if (m_ctx.items.ticked(otheritem::Partners)) printDescendantMarriage(current);
    if (m_genLevel < m_lastGen && current.marriage > 0) {
        QList<int> children = childrenToWalk(current, at.person);
        if (!children.isEmpty()) {
            // The frame saves this slot, so backUp can resume with the slot after it once the
            // children are done.
            m_walk[size_t(m_genLevel)] = {at.person, at.slot, at.partnerSlots, children, 0};
            ++m_genLevel;
            m_deepestGen = std::max(m_deepestGen, m_genLevel);
            at.person = children.first();
            at.slot = 0;
            return Step::Person;
        }
    }
    // After the first slot the list ends at a slot without a recorded
    // partner.
    return at.slot < at.partnerSlots.size() && at.partnerSlots[at.slot].partner >= 1 ? Step::NextPartner
                                                                                     : Step::NextSibling;
}

Chart::Step Chart::nextSibling(Position& at) {
    // The first person has no siblings, so level 0 goes straight to backing up.
    if (m_genLevel <= 0) return Step::BackUp;
    Frame& f = m_walk[size_t(m_genLevel - 1)];
    if (f.child + 1 >= f.children.size()) return Step::BackUp;
    at.person = f.children[++f.child];
    at.slot = 0;
    return Step::Person;
}

Chart::Step Chart::backUp(Position& at) {
    // Leaving a level clears its line top, so the next page's close draws nothing for it.
    m_genLineTop[size_t(m_genLevel)] = 0;
    // Backing up from level 0 ends the walk.
    if (--m_genLevel < 0) return Step::Done;
    const Frame& f = m_walk[size_t(m_genLevel)];
    at.person = f.person;
    at.slot = f.slot;
    at.partnerSlots = f.partnerSlots;
    if (at.slot < at.partnerSlots.size() && at.partnerSlots[at.slot].partner >= 1) return Step::NextPartner;
    // At level 0 there is no parent list to move along, so an exhausted first person ends the
    // walk.
    return m_genLevel == 0 ? Step::Done : Step::NextSibling;
}

bool Chart::walk() {
    m_genLevel = 0;
    Position at;
    at.person = m_ctx.family.selected.PerNum;
    // m_firstPerson is read here for the status text; if the first person cannot be read, the walk
    // is done at once and the count stays at -1.
    Step step = m_records.person(at.person, m_firstPerson) ? Step::Person : Step::Done;
    while (step != Step::Done) {
        // A full document takes no more pages: going on through the rest of
        // a large family would only draw nothing for a long time.
        if (m_ctx.doc.isFull()) {
            // Stopping at a full document still counts as finished; BuildDescendantsChart then
            // reports the cut.
            m_cutShort = true;
            break;
        }
        switch (step) {
            case Step::Person:
                step = printPerson(at);
                break;
            case Step::NextPartner:
                step = nextPartner(at);
                break;
            case Step::NextSibling:
                step = nextSibling(at);
                break;
            case Step::BackUp:
                step = backUp(at);
                break;
            case Step::Cancelled:
            case Step::Done:
                break;
        }
        if (step == Step::Cancelled) return false;
    }
    return true;
}

bool Chart::build() {
    PageDocument& doc = m_ctx.doc;
    // An unreadable working file stops the build before any document is started.
    if (RefusedUnreadable(m_ctx, m_records.unreadable())) return false;
    prepare();
    // The document's new-page notification restarts the open lines; it
    // lives as long as this build.
    QObject guard;
    // The lambda captures this; because guard is the connection's context object, the connection
    // ends when guard is destroyed at the end of build.
    QObject::connect(&doc, &PageDocument::newPageBegun, &guard, [this] { restartGenerationLines(); });
    startDocument();

    // A cancel during the last step is checked again after the walk; a cancelled document is
    // discarded, not ended.
    if (!walk() || cancelled()) {
        m_ctx.vars.GenerationKeyFlag = 0;
        doc.killDoc();
        return false;
    }
    m_ctx.vars.GenerationKeyFlag = 0;
    doc.endDoc();
    m_ctx.host.updatePageControls();
    doc.setFooter(QString());
    m_ctx.host.hideProgressPanel();
    return true;
}

}  // namespace descendants

void BuildDescendantsChart(ReportContext& ctx, int generations) {
    PreviewVars& vars = ctx.vars;
    // The key numbers the generations asked for, never more than the chart
    // can print.
    vars.NumGenerations = std::min(generations, descendants::MaxGeneration + 1);
    // The chart gets the raw count and clamps it itself to 1 .. MaxGeneration + 1.
    descendants::Chart chart(ctx, generations);
    const bool finished = chart.build();
    // A first person the file does not hold gives a chart without rows.
    vars.DescendantCount = std::max(0, chart.descendantCount());
    vars.DeepestGeneration = chart.deepestGeneration();
    // The generation is shown counting from 1: a walk stopped while printing a grandchild reports
    // generation 3.
    if (finished && chart.cutShort())
        ctx.host.showMessage({QStringLiteral("The chart has reached the limit of ") +
                                  QString::number(ctx.doc.pageLimit()) +
                                  QStringLiteral(" pages and was cut short after generation ") +
                                  QString::number(chart.lastPrintedGeneration() + 1) + QLatin1Char('.'),
                              mb::OKOnly | mb::Information, QStringLiteral("Descendants Chart")});
    if (finished) {
        const PersonRecord& first = chart.firstPerson();
        ctx.host.setStatusLabel(
            0, Trim(first.GivenNames) + QLatin1Char(' ') + Trim(first.FamName) + QStringLiteral(" has ") +
                   QString::number(vars.DescendantCount) + QStringLiteral(" recorded descendants in ") +
                   QString::number(vars.DeepestGeneration + 1) + QStringLiteral(" generations"));
    }
}
