#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

// What a printed PDF file holds, as poppler's tools (poppler-utils) read it.
namespace testpdf {

// Whether pdftotext, pdfinfo, pdfimages and pdftocairo are there.
bool haveTools();
// The text of each page (pdftotext ends each page with a form feed); empty when unreadable.
QStringList pageTexts(const QString &path);
// The page count that pdfinfo reads; 0 when the file is missing or not a PDF.
int pageCount(const QString &path);
// The size of the first page, in points (pdfinfo); empty when unreadable.
QSizeF pageSize(const QString &path);
// A picture as printed: the page it is on, counted from 1, and where it stands on that page, in
// points from the paper's top-left corner, to a hundredth of a point (pdftocairo's SVG).
struct Picture
{
    int page = 0;
    QRectF box;
};
QList<Picture> pictures(const QString &path);
// The size on paper, in points, of each picture.
QList<QSizeF> pictureSizes(const QString &path);
// The lines that pdfimages -list prints: its header, the header's rule, then a line for each picture
// (its page, number, type, width and height in pixels, and more); empty when unreadable.
QStringList imageListing(const QString &path);

// A word and where it stands: its page, counted from 1, and its box in points from the paper's
// top-left corner (pdftotext -bbox).
struct Word
{
    QString text;
    int page = 0;
    QRectF box;
};
QList<Word> words(const QString &path);

} // namespace testpdf
