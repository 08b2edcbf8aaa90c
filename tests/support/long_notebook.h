#pragma once

#include <QImage>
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
// Whether the text holds the marks of paragraphs 1 to `count`, each exactly once, in order.
::testing::AssertionResult holdsEveryParagraphOnceInOrder(const QString &text, int count);

} // namespace longnotes
