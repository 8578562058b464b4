// Writes the profile fuzz target's starting corpus into the folder named on
// the command line: the settings template the program installs, and small
// files in the forms people's editors leave behind.

#include <QFile>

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
        return ok;
    });
}
