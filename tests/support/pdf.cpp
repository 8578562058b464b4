/*
 * Runs the poppler command-line tools as child processes and parses their text output with regular
 * expressions. pageCount reads the Pages line that pdfinfo prints. pageSize and words both parse
 * the -bbox output that pdftotext gives for a single page. pageImage has pdftoppm write one PNG
 * into a temporary folder and then loads it. A failed tool gives an empty string, which the
 * callers turn into -1, an empty size, an empty list or a null image.
 */
#include "support/pdf.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace testpdf {

namespace {

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // A process that is still running after 60 seconds, crashes or exits with a non-zero code
    // gives an empty string, never partial output.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// pdftotext writes boxes as attributes of <page> and <word> elements.
double attribute(const QString& element, const QString& name) {
    // Matches name="number" with a sign and decimals, so xMin="72.000" gives 72; a missing
    // attribute gives 0.
    const QRegularExpression re(name + QStringLiteral("=\"([-0-9.]+)\""));
    const QRegularExpressionMatch m = re.match(element);
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

QString bboxHtml(const QString& path, int page) {
    return run(QStringLiteral("pdftotext"),
               {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                QString::number(page), path, QStringLiteral("-")});
}

}  // namespace

int pageCount(const QString& path) {
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    // MultilineOption lets ^ match at the start of each line, so a line reading "Pages:   3" among
    // the others yields 3.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QSizeF pageSize(const QString& path, int page) {
    const QString html = bboxHtml(path, page);
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("<page [^>]*>")).match(html);
    if (!m.hasMatch()) return QSizeF();
    return QSizeF(attribute(m.captured(0), QStringLiteral("width")),
                  attribute(m.captured(0), QStringLiteral("height")));
}

QList<Word> words(const QString& path, int page) {
    QList<Word> out;
    const QString html = bboxHtml(path, page);
    // The word text is taken as it stands between the tags; entities in it are not decoded.
    const QRegularExpression re(QStringLiteral("<word ([^>]*)>([^<]*)</word>"));
    for (const QRegularExpressionMatch& m : re.globalMatch(html)) {
        const QString a = m.captured(1);
        const double x0 = attribute(a, QStringLiteral("xMin"));
        const double y0 = attribute(a, QStringLiteral("yMin"));
        const double x1 = attribute(a, QStringLiteral("xMax"));
        const double y1 = attribute(a, QStringLiteral("yMax"));
        out.append(Word{m.captured(2), QRectF(QPointF(x0, y0), QPointF(x1, y1))});
    }
    return out;
}

QImage pageImage(const QString& path, int page, int dpi) {
    QTemporaryDir dir;
    if (!dir.isValid()) return QImage();
    const QString stem = dir.filePath(QStringLiteral("page"));
    // -singlefile makes pdftoppm write stem.png with no page-number suffix, which is the name
    // loaded below; if the tool fails, that file is missing and the image is null.
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                     QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                     QString::number(page), QStringLiteral("-singlefile"), path, stem});
    return QImage(stem + QStringLiteral(".png"));
}

}  // namespace testpdf
