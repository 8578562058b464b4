// Writes the GEDCOM fuzz target's starting corpus into the folder named on
// the command line: the small files the import's tests use, and the files
// other programs wrote when the corpus folder is there.

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
        const QDir corpus(QStringLiteral(TORVAK_GEDCOM_CORPUS_DIR));
        // The large files only slow each run down; the small ones have every feature.
        for (const QFileInfo& file : corpus.entryInfoList({"*.ged", "*.GED"}, QDir::Files)) {
            if (file.size() > kMaxSeedBytes) continue;
            QFile f(file.filePath());
            const QString name = file.fileName();
            if (f.open(QIODevice::ReadOnly)) ok = seeds::write(folder + name, f.readAll()) && ok;
        }
        return ok;
    });
}
