#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <gtest/gtest.h>

// A long notebook as students write them, to print: hundreds of numbered paragraphs of one to three
// printed lines, and pictures of any size between and inside them.
namespace longnotes {

// The mark that paragraph `number` (from 1) holds: "par0001end", part of no other paragraph's mark.
QString mark(int number);
// Paragraph `number`: Greek sentences around its mark, one to three printed lines long.
QString paragraph(int number);
// A picture like a photograph (colour gradients, no flat areas) of the given pixels.
QImage photo(const QSize &size);
// The JPEG file of a photo of the given pixels, as a camera writes it.
QByteArray photoJpeg(const QSize &size);

// A picture in rich text, as a word processor writes one: before paragraph `paragraph` (from 1) on
// a line of its own, or inside it after its first words.
struct RtfPicture
{
    int paragraph;
    QSize pixels;
    bool inLine = false;
};
// Rich text (RTF) of paragraphs 1 to `count`, Greek in Unicode escapes, with the pictures given as
// JPEG (\jpegblip) at their pixel size.
QByteArray rtf(int count, const QList<RtfPicture> &pictures);

// Whether the text holds the marks of paragraphs 1 to `count`, each exactly once, in order.
::testing::AssertionResult holdsEveryParagraphOnceInOrder(const QString &text, int count);

// Whether a printed copy (PDF) holds the notebook whole: paragraphs 1 to `count` each exactly once
// and in order; the number of pictures given, each inside the page's text area (the paper less an
// inch on every side); and pages enough, no more than the text alone takes (`textPages`) plus two
// for each picture (one of its own, one pushed on).
::testing::AssertionResult printedWhole(const QString &pdf, int count, qsizetype pictures, int textPages);

} // namespace longnotes
