#pragma once
// Reads back PDF files the program wrote, through the poppler tools
// (pdfinfo, pdftotext, pdftoppm) that scripts/setup installs: what a reader
// of the file would see, not what the program meant to write.

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace testpdf {

struct Word {
    QString text;
    QRectF box;  // in points (1/72 inch) from the page's top-left corner
};

// The number of pages; -1 when the file cannot be read as a PDF.
int pageCount(const QString& path);
// The size of a page (1-based) in points.
QSizeF pageSize(const QString& path, int page);
// The words of a page with their boxes.
QList<Word> words(const QString& path, int page);
// A page rendered at a resolution in dots per inch; null when it fails.
QImage pageImage(const QString& path, int page, int dpi);

}  // namespace testpdf
