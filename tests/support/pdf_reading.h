#pragma once

#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

// What a printed PDF file holds, as poppler's tools (poppler-utils) read it.
namespace testpdf {

// Whether pdftotext, pdfinfo and pdfimages are there.
bool haveTools();
// The text of each page (pdftotext ends each page with a form feed); empty when unreadable.
QStringList pageTexts(const QString &path);
// The page count that pdfinfo reads; 0 when the file is missing or not a PDF.
int pageCount(const QString &path);
// The size on paper, in points, of each picture: its pixels over its pixels per inch (pdfimages).
QList<QSizeF> pictureSizes(const QString &path);

} // namespace testpdf
