// How the family names keep their texts apart: a name wider than its column is cut short, and a
// column too narrow for every name's first letters gives way to fewer columns.

#include "print/charts/familynames.h"

#include <algorithm>

#include <QSet>

#include "database/vars.h"
#include "platform/core/text.h"
#include "platform/print/pagedocument.h"
#include "print/charts/recordreader.h"
#include "print/pagestart.h"
#include "print/reportbuilders.h"
#include "print/reportcontext.h"
#include "print/textfit.h"

namespace {

// Names are listed when they start with a letter (any alphabet) or with one
// of the characters from "A" to "~"; digits and punctuation before "A" are not.
bool listable(const QString& name) {
    if (name.isEmpty()) return false;
    const QChar first = name.front();
    return first.isLetter() || (first.unicode() >= 65 && first.unicode() <= 126);
}

QString shown(const QString& name) {
    return UCaseFamname ? UCase(name) : name;
}

// The letters of a name a column keeps at least when the name is cut short.
constexpr int FamilyNameLettersKept = 4;

// How many of the chosen number of columns the page has room for in the
// document's current font: fewer where a column could not hold the first
// FamilyNameLettersKept letters of every name and "..", at least one.
int columnsThatFit(const PageDocument& doc, const QStringList& names, int columns) {
    const double printable = doc.pageWidth() - doc.marginLeft() - doc.marginRight();
    const double blank = doc.textWidth(QStringLiteral(" "));
    double widest = 0;
    for (const QString& name : names)
        widest =
            std::max(widest, doc.textWidth(shown(name).left(FamilyNameLettersKept) + QStringLiteral("..")));
    while (columns > 1 && int(printable / columns) - blank < widest) --columns;
    return columns;
}

}  // namespace

QStringList CollectFamilyNames(const OpenFamily& family, ReportRecordReader& files) {
    QStringList names;
    QSet<QString> seen;
    for (int p = 1; p <= family.config.PersonCount; ++p) {
        PersonRecord rec;
        if (!files.person(p, rec) || rec.Deleted != 0) continue;
        const QString name = Trim(rec.FamName.str());
        if (!listable(name)) continue;
        const QString key = name.toCaseFolded();
        if (seen.contains(key)) continue;
        seen.insert(key);
        names.append(name);
    }
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

QString FamilyNamesCommaText(const QStringList& names) {
    QStringList out;
    for (const QString& n : names) out.append(shown(n));
    return out.join(QStringLiteral(", "));
}

QString FamilyNamesColumnText(const QStringList& names) {
    QString text;
    for (qsizetype i = 0; i < names.size(); ++i) {
        text += shown(names[i]) + QLatin1Char('\t');
        if (i % 3 == 2 || i == names.size() - 1) text += NL;
    }
    return text;
}

void BuildFamilyNamesList(ReportContext& ctx) {
    PageDocument& doc = ctx.doc;
    ctx.host.setBusy(true);
    doc.setFontItalic(false);
    if (doc.preview())
        ctx.host.showProgressPanel(QStringLiteral("Preparing Pages"), NL + QStringLiteral("Please Wait"));
    ctx.host.processEvents();

    QStringList names;
    {
        ReportRecordReader files(ctx.family);
        if (RefusedUnreadable(ctx, files.unreadable())) return;
        names = CollectFamilyNames(ctx.family, files);
    }
    ctx.host.processEvents();

    UseReportFont(doc, ctx.vars.fontOf(ReportType::FamilyNamesList));
    ctx.host.fitPreviewToViewport();

    const bool toFile = ctx.items.ticked(otheritem::PrintToFile);
    if (ctx.items.formatOptions[formatoption::CommaSeparated]) {
        const QString text = FamilyNamesCommaText(names);
        if (toFile) {
            ctx.vars.GenCells[0] = text;
            ctx.vars.ListText = text;
        } else {
            doc.startDoc();
            if (!RoomBelowTheHeading(ctx, ctx.vars.fontOf(ReportType::FamilyNamesList).size)) return;
            doc.setSpacing(100);
            doc.setCurrentX(doc.marginLeft());
            doc.printText(text);
            doc.endDoc();
        }
    } else if (toFile) {
        // "4 Columns" is not offered while Print to File is ticked.
        if (ctx.items.formatOptions[formatoption::ThreeColumns]) {
            ctx.vars.GenCells[0] = FamilyNamesColumnText(names);
            ctx.vars.ListText = ctx.vars.GenCells[0];
        }
    } else if (ctx.items.formatOptions[formatoption::ThreeColumns] ||
               ctx.items.formatOptions[formatoption::FourColumns]) {
        doc.setCurrentX(doc.marginLeft());
        doc.setCurrentY(doc.currentY() + 500);
        doc.setCurrentX(doc.marginLeft());
        doc.startDoc();
        if (!RoomBelowTheHeading(ctx, ctx.vars.fontOf(ReportType::FamilyNamesList).size)) return;
        const double left = doc.marginLeft();
        const int columns =
            columnsThatFit(doc, names, ctx.items.formatOptions[formatoption::FourColumns] ? 4 : 3);
        const int columnWidth = int((doc.pageWidth() - left - doc.marginRight()) / columns);
        // A name wider than its column is cut short, a blank short of the next.
        const double room = columnWidth - doc.textWidth(QStringLiteral(" "));
        for (qsizetype row = 0; row < names.size(); row += columns) {
            for (int k = 1; k <= columns; ++k) {
                const qsizetype i = row + k - 1;
                if (i < names.size()) doc.printText(OneLineThatFits(doc, shown(names[i]), room));
                doc.setCurrentX(left + double(k) * columnWidth);
            }
        }
        doc.endDoc();
    }

    ctx.host.processEvents();
    ctx.host.updatePageControls();
    ctx.host.hideProgressPanel();
    ctx.host.setBusy(false);
}
