/*
 * Builds each report of a generated family the way the preview does, then reads its pages back
 * against the page rules. casesOf lists the papers, orientations and sizes; sampleCases draws some
 * of them with margins from drawMargins; describeCase names one case in a line. FamilyCheck::run
 * first asks known for the words and whole texts the report prints, gathered once per report from
 * a wide A3 build and cached in m_known, then builds the case and hands its pages, with a
 * PageReading, to checkPages. addRefusalBreaks runs on a batch of results, because it judges each
 * refusal against the other cases in the same list.
 */
#include "pagecheck/pagecheck.h"

#include <algorithm>

#include <QObject>

#include "database/messages.h"
#include "platform/core/text.h"
#include "platform/print/papersizes.h"
#include "print/previewrules.h"
#include "print/reportsettings.h"
#include "print/reportsupport.h"
#include "support/family.h"

namespace pagecheck {

namespace {

// Paper codes as papersizes.h numbers them; A3 serves only the wide build in known, and no case
// prints on it.
constexpr int A3 = 8;
constexpr int A5 = 11;
constexpr int EnvelopeB6 = 35;

struct PaperName {
    int code;
    const char* name;
};
// casesOf yields papers in this order; describeCase falls back to the bare code for a paper not
// listed here.
constexpr PaperName kPapers[] = {
    {EnvelopeB6, "B6"}, {A5, "A5"}, {paper::A4, "A4"}, {paper::Letter, "Letter"}};
// A size asked of casesOf but absent here is never built, since casesOf walks only this list.
constexpr int kSizes[] = {8, 9, 10, 12, 14, 18, 24, 36, 48};

// Drops "Print " and then every space, so a section such as "Print Time Line" becomes "TimeLine".
QString reportName(ReportType report) {
    return QString::fromLatin1(DescribeReport(report).section).remove(QStringLiteral("Print ")).remove(' ');
}

// A report built as the preview builds it, every item ticked, the user going
// on where the report asks whether to; frameTexts gets how many texts each
// page's start drew.
struct Build {
    // The whole build happens here: paper and orientation go on the document before the margins,
    // and the pageStart handler is connected before RunReportBuilder, which runs last. Answering
    // Yes makes the report go on wherever it asks. A report whose rule is TenOnly keeps its own
    // size.
    Build(OpenFamily& family, const GeneratedFamily& generated, const PageCase& c)
        : r(family, ReportNumber(c.report)) {
        PageDocument& doc = r.doc;
        doc.setPaperSize(c.paper);
        doc.setOrientation(c.orientation);
        r.vars.couple = generated.couple;
        r.vars.FamNameToList = generated.familyName;
        r.items.familyName = generated.familyName;
        TakeMargins(doc,
                    {double(c.margins[0]), double(c.margins[1]), double(c.margins[2]), double(c.margins[3])});
        testreport::tickEverything(r.ctx, c.size);
        ReportFont& font = r.vars.fontOf(c.report);
        font.name = QStringLiteral("Arial");
        if (DescribeReport(c.report).fontSize != FontSizeRule::TenOnly) font.size = c.size;
        r.vars.NumGenerations = LeadingNumber(r.items.generations);
        r.host.answers = {mb::Yes};
        QObject::connect(&doc, &PageDocument::pageStart, &doc, [this] {
            // Counts the texts the page holds as it starts, which are the ones its start drew;
            // known and checkPages use this count to tell frame texts from body texts.
            frameTexts[r.doc.pageCount()] = r.doc.page(r.doc.pageCount()).texts.size();
        });
        doc.setPreview(true);
        built = RunReportBuilder(r.ctx);
    }
    testreport::Report r;
    std::map<int, qsizetype> frameTexts;
    bool built = false;
};

}  // namespace

// A case of AllPeopleList on A5, orientation 0, 36 points and usual margins reads "AllPeopleList,
// A5 portrait, 36 pt"; margins are appended only when any side differs from kUsualMargins.
QString describeCase(const PageCase& c) {
    QString paperName = QString::number(c.paper);
    for (const PaperName& p : kPapers)
        if (p.code == c.paper) paperName = QString::fromLatin1(p.name);
    QString text = QStringLiteral("%1, %2 %3, %4 pt")
                       .arg(reportName(c.report), paperName,
                            c.orientation ? QStringLiteral("landscape") : QStringLiteral("portrait"))
                       .arg(c.size);
    if (c.margins != kUsualMargins)
        text += QStringLiteral(", margins %1 %2 %3 %4")
                    .arg(c.margins[0])
                    .arg(c.margins[1])
                    .arg(c.margins[2])
                    .arg(c.margins[3]);
    return text;
}

// Left and right are measured against the page width, top and bottom against its height. Whenever
// a quarter of the page is below 1441, std::max leaves 1441 as the only large margin. Kind 0 takes
// one draw and the other kinds take two, so each side's kind shifts every later draw of the seed.
std::array<int, 4> drawMargins(Draws& draw, int paper, int orientation) {
    PageDocument page;
    page.setPaperSize(paper);
    page.setOrientation(orientation);
    std::array<int, 4> margins{};
    for (size_t side = 0; side < margins.size(); ++side) {
        const double across = side < 2 ? page.pageWidth() : page.pageHeight();
        // Each kind as often: none, one the settings file may hold but no
        // page takes, the usual ones, and large ones.
        switch (draw.between(0, 3)) {
            case 0:
                margins[side] = 0;
                break;
            case 1:
                margins[side] = draw.between(1, int(LeastMargin) - 1);
                break;
            case 2:
                margins[side] = draw.between(int(LeastMargin), 1440);
                break;
            default:
                margins[side] = draw.between(1441, std::max(1441, int(across / 4)));
        }
    }
    return margins;
}

// Landscape-only reports start at orientation 1. An empty sizes list means every allowed size in
// kSizes. With sizes {8, 10, 24, 48}, a report that allows 8 to 48 either way round gives 4 papers
// × 2 × 4 = 32 cases.
QList<PageCase> casesOf(ReportType report, const QList<int>& sizes) {
    const ReportDescription& description = DescribeReport(report);
    const FontSizeRange allowed = FontSizesAllowed(description.fontSize);
    QList<PageCase> cases;
    for (const PaperName& p : kPapers)
        for (int orientation = description.landscapeOnly ? 1 : 0; orientation <= 1; ++orientation)
            for (int size : kSizes)
                if (size >= allowed.smallest && size <= allowed.largest &&
                    (sizes.isEmpty() || sizes.contains(size)))
                    cases.append({report, p.code, orientation, size});
    return cases;
}

// The distinct paper-orientation pairs keep the order in which they first appear. Each round
// removes the pair it draws, so no pair repeats, and asking for more papers than there are pairs
// stops once the list is empty. All sizes of one pair share one margin set, which lets
// addRefusalBreaks compare those sizes.
QList<PageCase> sampleCases(ReportType report, Draws& draw, int papers, const QList<int>& sizes) {
    const QList<PageCase> all = casesOf(report, sizes);
    QList<std::pair<int, int>> sides;
    for (const PageCase& c : all)
        if (!sides.contains(std::pair(c.paper, c.orientation))) sides.append({c.paper, c.orientation});
    QList<PageCase> cases;
    for (int n = 0; n < papers && !sides.isEmpty(); ++n) {
        const std::pair<int, int> side = sides.takeAt(draw.between(0, int(sides.size()) - 1));
        const std::array<int, 4> margins = drawMargins(draw, side.first, side.second);
        for (PageCase c : all)
            if (c.paper == side.first && c.orientation == side.second) {
                c.margins = margins;
                cases.append(c);
            }
    }
    return cases;
}

// words holds every word of the family and of the wide build; printedCut holds printed words
// ending "..". The last two lists hold the wide build's trimmed texts, split by whether a page's
// start drew them.
struct FamilyCheck::Known {
    QSet<QString> words;
    QSet<QString> printedCut;
    QStringList wholeFrameTexts;
    QStringList wholeTexts;
};

FamilyCheck::FamilyCheck(OpenFamily& family, const GeneratedFamily& generated)
    : m_family(family), m_generated(generated) {}

FamilyCheck::~FamilyCheck() = default;

// Each report is built once, on A3 landscape at its smallest allowed size but never below 8, with
// the usual margins, and cached. A page that never started reads a frame count of 0 through
// operator[], so all its texts count as whole texts.
const FamilyCheck::Known& FamilyCheck::known(ReportType report) {
    auto found = m_known.find(report);
    if (found != m_known.end()) return *found->second;
    const FontSizeRange allowed = FontSizesAllowed(DescribeReport(report).fontSize);
    const PageCase wide{report, A3, 1, std::max(8, allowed.smallest)};
    Build b(m_family, m_generated, wide);
    QStringList texts = m_generated.texts;
    auto k = std::make_unique<Known>();
    for (int page = 1; page <= b.r.doc.pageCount(); ++page) {
        const DocumentPage& p = b.r.doc.page(page);
        for (qsizetype i = 0; i < p.texts.size(); ++i) {
            const QString text = p.texts[i].text.trimmed();
            texts.append(text);
            (i < b.frameTexts[page] ? k->wholeFrameTexts : k->wholeTexts).append(text);
            for (const QString& word : text.split(QLatin1Char(' ')))
                if (word.endsWith(QStringLiteral(".."))) k->printedCut.insert(word);
        }
        // The header and footer bands, split at '|', feed only the words.
        for (const QString& band : {p.header, p.footer}) texts.append(band.split(QLatin1Char('|')));
    }
    k->words = wordsOf(texts);
    k->wholeFrameTexts.removeDuplicates();
    k->wholeTexts.removeDuplicates();
    // The returned reference stays valid as the map grows, since the Known lives behind its
    // unique_ptr.
    return *(m_known[report] = std::move(k));
}

// A failed build breaks a rule at once. No pages with a message is a refusal that only
// addRefusalBreaks may turn into a break. No pages and no message breaks a rule at once.
CaseResult FamilyCheck::run(const PageCase& c) {
    const Known& k = known(c.report);
    Build b(m_family, m_generated, c);
    CaseResult result;
    result.at = c;
    const PageDocument& doc = b.r.doc;
    result.pages = doc.pageCount();
    if (!b.built) {
        result.breaks.append({Rule::Refused, 0, QStringLiteral("the report did not build")});
        return result;
    }
    if (doc.pageCount() == 0) {
        result.refused = true;
        if (b.r.host.messages.isEmpty())
            result.breaks.append({Rule::Refused, 0, QStringLiteral("no page, and no word why")});
        return result;
    }

    PageReading reading;
    reading.frameTexts = b.frameTexts;
    reading.words = k.words;
    reading.printedCut = k.printedCut;
    reading.wholeFrameTexts = k.wholeFrameTexts;
    // The pedigree fits each text to its generation's column, a fifth of
    // the page whatever stands beside it: its texts are not held to the
    // room beside them.
    if (c.report != ReportType::PedigreeChart) reading.wholeTexts = k.wholeTexts;
    for (const GeneratedFamily::Named& p : m_generated.persons)
        reading.names.append({p.givenNames.section(QLatin1Char(' '), 0, 0), p.familyName});
    reading.namesFittedToOneLine =
        c.report == ReportType::PedigreeChart || c.report == ReportType::FamilyNamesList ||
        c.report == ReportType::FamilyDataForm || c.report == ReportType::DescendantsChart;
    reading.pagesOpenWithADate = c.report == ReportType::TimeLine;
    reading.cutsNoWord = c.report == ReportType::TimeLine;
    reading.headings = {Msg[msg::ChildrenHeading], Msg[msg::PartnersHeading], QStringLiteral("Marriage:")};
    // Matches Build's Arial at the case's size; only All People's entries are bold.
    PageFont font{QStringLiteral("Arial"), double(c.size), false, false};
    if (c.report == ReportType::AllPeopleList || c.report == ReportType::FamilyNameList) {
        font.bold = c.report == ReportType::AllPeopleList;
        for (const GeneratedFamily::Named& p : m_generated.persons)
            if (c.report == ReportType::AllPeopleList || p.familyName == m_generated.familyName)
                reading.entries.append(
                    {QStringLiteral("#%1, %2, %3").arg(p.number).arg(p.familyName, p.givenNames), font});
    }
    const ReportItems& items = b.r.items;
    // The first page number comes from the other items' box when their page numbers are ticked,
    // otherwise from the sheet box for sheet reports, and is left unset otherwise.
    if (items.ticked(otheritem::PageNumbers))
        reading.firstPageNumber = LeadingNumber(items.firstPageNumbers[firstpagebox::OtherItems]);
    else if (DescribeReport(c.report).items == ItemSet::Sheet && items.ticked(sheetitem::PageNumbers))
        reading.firstPageNumber = LeadingNumber(items.firstPageNumbers[firstpagebox::SheetItems]);
    // The lists print every person once (the family-name list those of
    // its name), the family-names list every family name.
    for (const GeneratedFamily::Named& p : m_generated.persons) {
        if (c.report == ReportType::AllPeopleList ||
            (c.report == ReportType::FamilyNameList && p.familyName == m_generated.familyName))
            reading.numberedOnce.append(QStringLiteral("#%1,").arg(p.number));
        if (c.report == ReportType::FamilyNamesList && !reading.textsOnce.contains(p.familyName))
            reading.textsOnce.append(p.familyName);
    }
    if (c.report == ReportType::PersonDataSheet) {
        // Person 1 is the selected person; each entry is added only when its trimmed field is not
        // empty.
        const PersonRecord selected = testfamily::personOnDisk(m_family, 1);
        if (!Trim(selected.BirthPlace.str()).isEmpty())
            reading.entries.append({Msg[msg::BornAt] + Trim(selected.BirthPlace.str()), font});
        if (!Trim(selected.Occupation.str()).isEmpty())
            reading.entries.append({QStringLiteral("Occupation: ") + Trim(selected.Occupation.str()), font});
    }
    result.breaks = checkPages(doc, reading);
    return result;
}

// A4 at 12 points with every margin at or below 1440, 0 included, counts as refused at an ordinary
// size. B6 refused at 36 but built without a break at 48 with the same margins gets the second
// break. Only cases that were not refused and have no breaks serve as proof.
void addRefusalBreaks(QList<CaseResult>& results) {
    for (CaseResult& refused : results) {
        if (!refused.refused) continue;
        const PageCase& at = refused.at;
        const bool usualMargins =
            std::all_of(at.margins.begin(), at.margins.end(), [](int m) { return m <= kUsualMargins[0]; });
        if (at.size <= 14 && (at.paper == paper::A4 || at.paper == paper::Letter) && usualMargins) {
            refused.breaks.append({Rule::Refused, 0, QStringLiteral("refused at an ordinary size")});
            continue;
        }
        for (const CaseResult& other : results) {
            const PageCase& o = other.at;
            if (o.report == at.report && o.paper == at.paper && o.orientation == at.orientation &&
                o.margins == at.margins && o.size > at.size && !other.refused && other.breaks.isEmpty()) {
                refused.breaks.append(
                    {Rule::Refused, 0,
                     QStringLiteral("refused though it builds at %1 pt without a break").arg(o.size)});
                // One larger size is enough, so each refusal gets at most one break.
                break;
            }
        }
    }
}

}  // namespace pagecheck
