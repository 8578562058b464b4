// Writes the date fuzz target's starting corpus into the folder named on the
// command line: the value of every DATE line of the GEDCOM files other
// programs wrote (the corpus folder, when it is there), each once, and a few
// dates that once went wrong.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "gedcom/gedcharset.h"
#include "gedcom/gedlines.h"
#include "seeds.h"

// Hands the folder to seeds::run, which exits 2 on a wrong command line and 1 when any seed is not
// written.
int main(int argc, char** argv) {
    return seeds::run(argc, argv, [](const QString& folder) {
        // A set, so a date given here and also found in a corpus file, or found in several files,
        // becomes one seed; its order is unspecified, so which dateN file holds which date may
        // change between runs.
        QSet<QString> dates{"1850 to",
                            "1850 -",
                            "BET 1850 AND",
                            "FROM 1850 TO",
                            "3-5 MAR 1850",
                            "1\u20133 July 1035",
                            "15 Nov 1090 (?)",
                            "(?) 15 Nov 1037",
                            "@#DFRENCH R@ 1",
                            "MAR 3, 1850",
                            "abt. 56 (or 171?)",
                            "3-5 1850",
                            "INT 1 1850",
                            "3 -- 5 MAR 1850",
                            "TO 32 DEC 1997",
                            "18 to 26 BC",
                            "1450 and 1456",
                            "1700/01",
                            "ABT 1700/01",
                            "MAR 1700/01",
                            "BEF 1850/51",
                            "11 FEB 1731/32",
                            "1 JAN 1700/01",
                            "1030 or 36",
                            "935/950",
                            "3-5 99",
                            "(or 1700/ 2",
                            "(or 1850a or 51)",
                            "44 BC/43 BC",
                            "44 B.C./43 B.C.",
                            "1183 or 1185 BC",
                            "10 or 12 BC",
                            "15 MAR 44 or 16 MAR 44 BC",
                            "1183 or ABT 1185 BC",
                            "INT JUN 1895 (? Jun 1895)",
                            "INT 1893 (12 ??? 1893)",
                            "(? Jul ?\?\?\?)",
                            "INT 1893 (? Jun 1894)"};
        // With no corpus folder this list is empty after a one-line note, and only the dates above
        // are written.
        for (const QFileInfo& file :
             seeds::corpusFiles(QStringLiteral(TORVAK_GEDCOM_CORPUS_DIR), "geddates")) {
            QFile f(file.filePath());
            // An unreadable corpus file is skipped without failing the run: ok tracks only the
            // seed writes.
            if (!f.open(QIODevice::ReadOnly)) continue;
            // Decoded and split as the GEDCOM reader does, so each value is the text the import
            // would see on a DATE line.
            const QStringList lines = gedlines::SplitLines(gedcharset::DecodeGedcom(f.readAll()));
            for (const QString& line : lines) {
                const gedlines::GedLine l = gedlines::ParseLine(gedlines::RightTrimmed(line));
                if (l.is(u"DATE")) dates.insert(l.value().toString());
            }
        }
        bool ok = true;
        int n = 0;
        // The write comes before && ok, so one failed seed does not stop the rest; each is UTF-8,
        // as the date target reads its input.
        for (const QString& date : dates)
            ok = seeds::write(folder + QStringLiteral("date%1").arg(++n), date.toUtf8()) && ok;
        return ok;
    });
}
