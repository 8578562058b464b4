// Writes the GEDCOM fuzz target's starting corpus into the folder named on
// the command line: the small files the import's tests use, and the files
// other programs wrote when the corpus folder is there.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

#include "gedcom/samplegedcom.h"
#include "platform/core/text.h"
#include "seeds.h"

namespace {

constexpr qint64 kMaxSeedBytes = 40 * 1024;

}  // namespace

int main(int argc, char** argv) {
    return seeds::run(argc, argv, [](const QString& folder) {
        bool ok = true;
        int n = 0;
        for (const QStringList& records : samplegedcom::kAll) {
            const QString text =
                samplegedcom::wholeFile(records).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
            ok = seeds::write(folder + QStringLiteral("small%1.ged").arg(++n), text::toCp1252(text)) && ok;
        }
        // Inputs that once went wrong: a note over the note limit, a level
        // of 35 digits, names without slashes, and UTF-16 without a
        // byte-order mark in both byte orders.
        auto fileOf = [](const QStringList& records) {
            return samplegedcom::wholeFile(records).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        };
        ok = seeds::write(folder + QStringLiteral("longnote.ged"),
                          text::toCp1252(fileOf(samplegedcom::personsWithNotes(1, 44529)))) &&
             ok;
        const QStringList hugeLevel{QString(35, u'4') + QStringLiteral(" CHAR ANSI"),
                                    "0 @I1@ INDI",
                                    "1 NAME Peter",
                                    "0 @I2@ INDI",
                                    "1 NAME LIVING",
                                    "1 NAME Ann /Lee/"};
        const QString small = fileOf(hugeLevel);
        ok = seeds::write(folder + QStringLiteral("hugelevel.ged"), text::toCp1252(small)) && ok;
        for (const auto order : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
            QStringEncoder encoder(order, QStringConverter::Flag::Stateless);
            const QString name = order == QStringConverter::Utf16LE ? QStringLiteral("utf16le-nobom.ged")
                                                                    : QStringLiteral("utf16be-nobom.ged");
            ok = seeds::write(folder + name, encoder.encode(small)) && ok;
        }
        // A person named as a child of his own family, and two persons each
        // the other's child: links that would make someone his own ancestor.
        const QStringList loops{"0 @I1@ INDI", "1 SEX M",     "1 FAMS @F1@", "1 FAMC @F1@", "0 @I2@ INDI",
                                "1 FAMS @F1@", "0 @I3@ INDI", "0 @I4@ INDI", "0 @F1@ FAM",  "1 HUSB @I1@",
                                "1 WIFE @I2@", "0 @F2@ FAM",  "1 HUSB @I3@", "1 CHIL @I4@", "0 @F3@ FAM",
                                "1 WIFE @I4@", "1 CHIL @I3@"};
        ok = seeds::write(folder + QStringLiteral("loops.ged"), text::toCp1252(fileOf(loops))) && ok;
        // The large files only slow each run down; the small ones have every feature.
        for (const QFileInfo& file : seeds::corpusFiles(QStringLiteral(TORVAK_GEDCOM_CORPUS_DIR), "gedcom")) {
            if (file.size() > kMaxSeedBytes) continue;
            QFile f(file.filePath());
            const QString name = file.fileName();
            if (f.open(QIODevice::ReadOnly)) ok = seeds::write(folder + name, f.readAll()) && ok;
        }
        return ok;
    });
}
