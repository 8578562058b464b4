// Writes the profile fuzz target's starting corpus into the folder named on
// the command line: the settings template the program installs, and small
// files in the forms people's editors leave behind: their encodings (UTF-16
// either way round and UTF-8, each with its mark) and line ends (CR LF, LF,
// CR alone, a mix).

#include <QFile>
#include <QStringEncoder>

#include "seeds.h"

int main(int argc, char** argv) {
    return seeds::run(argc, argv, [](const QString& folder) {
        bool ok = true;
        QFile templateFile(QStringLiteral(TORVAK_SETTINGS_TEMPLATE));
        if (templateFile.open(QIODevice::ReadOnly))
            ok = seeds::write(folder + QStringLiteral("template.ini"), templateFile.readAll()) && ok;
        const QByteArray small[] = {
            "[Configure]\r\nUCaseFamname=1\r\n",
            "\xEF\xBB\xBF[FilePaths]\nCurrentFile=\"C:\\Families\\Lee.tvk\"\n",
            "[USER]\rName=Ann\r[Web]\r\nSupportEmail = 'a@b.c'\r\n",
            "; a comment\r\n[Fuzz Section]\r\nFuzzKey=1\r\n[Fuzz Section]\r\nFuzzKey=2",
            "[Configure]\r\nUCaseFamname=-32769\r\nUCaseFamname=7\r\n[]\r\n=x\r\n",
        };
        int n = 0;
        for (const QByteArray& bytes : small)
            ok = seeds::write(folder + QStringLiteral("small%1.ini").arg(++n), bytes) && ok;
        const QString text = QStringLiteral(
            "[USER]\r\nName=M\u00fcller\r\n[FilePaths]\rCurrentFile=/home/\u0414/Lee.tvk\n[Fuzz "
            "Section]\nFuzzKey=1");
        const struct {
            const char* name;
            QStringEncoder::Encoding encoding;
        } marked[] = {{"utf16le", QStringEncoder::Utf16LE},
                      {"utf16be", QStringEncoder::Utf16BE},
                      {"utf8bom", QStringEncoder::Utf8}};
        for (const auto& m : marked) {
            QStringEncoder encoder(m.encoding, QStringEncoder::Flag::WriteBom);
            const QByteArray bytes = encoder.encode(text);
            ok = seeds::write(folder + QLatin1String(m.name) + QStringLiteral(".ini"), bytes) && ok;
        }
        QString crOnly = text;
        crOnly.replace(QStringLiteral("\r\n"), QStringLiteral("\r")).replace(u'\n', u'\r');
        ok = seeds::write(folder + QStringLiteral("utf8cr.ini"), crOnly.toUtf8()) && ok;
        return ok;
    });
}
