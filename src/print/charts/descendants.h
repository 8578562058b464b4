#pragma once
// The descendants chart's build: the walk over partners and children with
// its page handling (descendants.cpp) and the rows it prints for each person
// and partner (descendants_rows.cpp). Only BuildDescendantsChart
// (reportbuilders.h) makes one.

#include <array>
#include <vector>

#include <QList>
#include <QString>

#include "database/records.h"
#include "print/charts/chartrecords.h"

struct ReportContext;

namespace descendants {

// The deepest generation index the chart can print (12 generations).
constexpr int MaxGeneration = 11;

// Generation g's colour for its lines, connectors and key number.
int GenerationColour(int g);

class Chart {
public:
    Chart(ReportContext& ctx, int generations);
    // Builds the whole document; false when it was cancelled and discarded.
    bool build();

    int descendantCount() const { return m_descendantCount; }
    int deepestGeneration() const { return m_deepestGen; }
    const PersonRecord& firstPerson() const { return m_firstPerson; }
    // The document reached its page limit and the walk stopped there; the
    // generation (0 the first person) of the last person printed.
    bool cutShort() const { return m_cutShort; }
    int lastPrintedGeneration() const { return m_lastPrintedGen; }

private:
    // One partner slot of a person: the marriage record naming him or her
    // and the partner in it (0 when not recorded).
    struct PartnerSlot {
        int marriage = 0;
        int partner = 0;
    };
    // A generation whose children are being printed: its person, the
    // partner slot of the couple, and that couple's children.
    struct Frame {
        int person = 0;
        int slot = 0;
        QList<PartnerSlot> partnerSlots;
        QList<int> children;
        int child = 0;  // index in children of the child being printed
    };

    // Where the walk stands: the person, the partner slot last printed (0
    // before the first) and the person's partner slots.
    struct Position {
        int person = 0;
        int slot = 0;
        QList<PartnerSlot> partnerSlots;
    };
    // What the walk does next.
    enum class Step { Person, NextPartner, NextSibling, BackUp, Cancelled, Done };

    // ---- walk (descendants.cpp) ----
    // The indent, the generation lines and the font before the document
    // starts; then the document, the key and the progress panel.
    void prepare();
    void startDocument();
    // Prints every descendant; false when the build was cancelled.
    bool walk();
    // The steps of the walk, each moving the position and naming the next.
    Step printPerson(Position& at);
    Step nextPartner(Position& at);
    Step nextSibling(Position& at);
    Step backUp(Position& at);
    QList<PartnerSlot> partnerSlotsOf(int person) const;
    // The children the walk descends to from slot k of the person: none
    // that already stands above in the walk, so that looped records end.
    QList<int> childrenToWalk(const PartnerSlot& slot, int person) const;
    bool cancelled();
    void closeGenerationLines();
    void restartGenerationLines();

    // ---- rows (descendants_rows.cpp) ----
    void printDescendantEntry(int person, const PersonRecord& rec, bool lastChild);
    void printDescendantMarriage(const PartnerSlot& slot);
    void printDescendantRow(int generation, int kind);
    int countChildren(int person) const;
    QString birthText(const PersonRecord& rec) const;
    QString deathText(const PersonRecord& rec, bool partner) const;
    void measureLinePitch();
    bool wideLayout() const;
    void pageBottomTest();
    void addCellRow(const QString& text);

    ReportContext& m_ctx;
    ChartRecords m_records;
    int m_lastGen = 0;  // G: the deepest generation index printed
    int m_genLevel = 0;
    int m_deepestGen = 0;
    int m_descendantCount = -1;
    std::vector<int> m_genLineTop;
    std::vector<int> m_genChildrenLeft;
    std::array<Frame, MaxGeneration + 1> m_walk;
    double m_xHeight = 0;
    double m_linePitch = 0;
    PersonRecord m_firstPerson;
    bool m_cutShort = false;
    int m_lastPrintedGen = 0;
};

}  // namespace descendants
