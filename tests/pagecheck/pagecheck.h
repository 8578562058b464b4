#pragma once
// The page check: every report of a generated family (generatedfamily.h)
// built on a paper, the way round the report allows, at a size its Font
// dialog offers, with margins from 0 to a quarter of the paper, with every
// item ticked, and its pages read back through the page document's record
// and checked against the page rules (pagerules.h). Run by test_pagecheck
// for a few fixed families and by scripts/pagecheck for any seed, for any
// time.

#include <array>
#include <functional>
#include <map>
#include <memory>

#include <QList>
#include <QString>

#include "pagecheck/generatedfamily.h"
#include "pagecheck/pagerules.h"
#include "print/reporttable.h"

struct OpenFamily;

namespace pagecheck {

// The margins the reports are built with unless a case says others.
inline constexpr std::array<int, 4> kUsualMargins{1440, 1440, 1440, 1440};

struct PageCase {
    ReportType report = ReportType::None;
    int paper = 0;  // a paper code of papersizes.h
    int orientation = 0;
    int size = 0;  // points
    // Left, right, top and bottom, twips, as the settings file may give
    // them: a margin below what a page needs is raised to it as there.
    std::array<int, 4> margins = kUsualMargins;
};

// "AllPeopleList, A5 portrait, 36 pt", and ", margins 0 0 288 5000" where
// they are not the usual ones.
QString describeCase(const PageCase& c);

// Margins for a paper the way round: each side 0, below the least a page
// needs, usual, or large (up to a quarter of the paper's width or height).
std::array<int, 4> drawMargins(Draws& draw, int paper, int orientation);

struct CaseResult {
    PageCase at;
    // The report said the paper or size leaves it no room, and built nothing.
    bool refused = false;
    int pages = 0;
    QList<RuleBreak> breaks;
};

// The papers the check prints on (Envelope B6, A5, A4, Letter), each way
// round the report allows, at the sizes from 8 to 48 points its Font dialog
// offers (of sizes, when given).
QList<PageCase> casesOf(ReportType report, const QList<int>& sizes = {});

// Of those, `papers` papers-and-ways-round drawn at random, each at every
// size, with margins drawn for it (drawMargins).
QList<PageCase> sampleCases(ReportType report, Draws& draw, int papers, const QList<int>& sizes = {});

// Builds and checks the reports of one generated family. The words each
// report prints are read once from a build on a paper wide enough to cut
// nothing.
class FamilyCheck {
public:
    FamilyCheck(OpenFamily& family, const GeneratedFamily& generated);
    ~FamilyCheck();
    CaseResult run(const PageCase& c);

private:
    struct Known;
    const Known& known(ReportType report);
    OpenFamily& m_family;
    const GeneratedFamily& m_generated;
    std::map<ReportType, std::unique_ptr<Known>> m_known;
};

// Refusals where the rules hold: a report refused at a size though it built
// without a break at a larger one on the same paper with the same margins,
// or refused at an ordinary size (8 to 14 points) on A4 or Letter with
// margins no larger than the usual ones.
// Each such refusal is added to the refused case's breaks.
void addRefusalBreaks(QList<CaseResult>& results);

}  // namespace pagecheck
