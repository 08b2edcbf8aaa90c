/*
 * Builds a numbered notebook as plain paragraphs or RTF and judges a PDF printed from it. The mark
 * that opens each paragraph ties the two halves together: paragraph() puts it in, rtf() carries it
 * through as plain ASCII, and the checks look for it in the text read back from the PDF. The
 * output depends on the arguments alone, so a failing paragraph number can be made again by
 * itself.
 */
#include "tests/support/long_notebook.h"

#include "tests/support/pdf_reading.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>
#include <QStringList>

namespace longnotes {

// The four digits are a minimum width: 12 gives par0012end and 12345 gives par12345end. The
// closing "end" keeps a shorter number from matching the start of a longer one.
QString mark(int number)
{
    return QStringLiteral("par%1end").arg(number, 4, 10, QLatin1Char('0'));
}

QString paragraph(int number)
{
    static const QStringList sentences {
        QStringLiteral("Ο δίολκος ένωνε τον Σαρωνικό με τον Κορινθιακό κόλπο."),
        QStringLiteral("Τα πλοία σύρονταν πάνω σε λίθινο δρόμο με αυλάκια."),
        QStringLiteral("Ο ναός του Απόλλωνα στέκει ακόμη στην αρχαία αγορά."),
        QStringLiteral("Η Ακροκόρινθος φύλαγε την πόλη και τα δύο λιμάνια της."),
        QStringLiteral("Σημειώνω τις απορίες μου για την επόμενη επίσκεψη."),
    };
    // The mark comes first, then 1, 3 or 5 sentences for a remainder of 0, 1 or 2. The list is
    // read in a circle from the paragraph's own number: paragraph 4 takes three sentences, at
    // indexes 4, 0 and 1.
    QStringList words { mark(number) };
    // One, two or three lines on paper, in turn.
    for (int i = 0; i < 1 + (number % 3) * 2; ++i)
        words << sentences[(number + i) % sentences.size()];
    return words.join(QLatin1Char(' '));
}

QImage photo(const QSize &size)
{
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, size.width(), size.height());
    sky.setColorAt(0, QColor(40, 90, 160));
    sky.setColorAt(0.5, QColor(220, 200, 150));
    sky.setColorAt(1, QColor(60, 120, 50));
    painter.fillRect(picture.rect(), sky);
    // The second gradient is translucent, so the sky's colours still vary beneath it.
    QLinearGradient hill(0, size.height() / 2.0, 0, size.height());
    hill.setColorAt(0, QColor(120, 100, 70, 160));
    hill.setColorAt(1, QColor(30, 60, 20, 220));
    // Taking the height less its half keeps the last row covered when the height is odd: 5 rows
    // give a band from row 2, 3 rows high.
    painter.fillRect(QRect(0, size.height() / 2, size.width(), size.height() - size.height() / 2), hill);
    return picture;
}

QByteArray photoJpeg(const QSize &size)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    photo(size).save(&buffer, "JPEG", 85);
    return bytes;
}

namespace {

QByteArray rtfText(const QString &text)
{
    QByteArray out;
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            out += char(c.unicode());
        else
            out += "\\u" + QByteArray::number(c.unicode()) + '?';
    }
    return out;
}

// An inch is 1440 twips, so a pixel is 15: a picture 640 pixels wide asks for 9600 twips. The line
// break ends the last control word; without it the first hex digits could be read as part of the
// height.
QByteArray rtfPicture(const QSize &pixels)
{
    // Twips at 96 pixels to the inch.
    return "{\\pict\\jpegblip\\picw" + QByteArray::number(pixels.width()) + "\\pich"
        + QByteArray::number(pixels.height()) + "\\picwgoal" + QByteArray::number(pixels.width() * 15)
        + "\\pichgoal" + QByteArray::number(pixels.height() * 15) + "\n" + photoJpeg(pixels).toHex() + "}";
}

} // namespace

QByteArray rtf(int count, const QList<RtfPicture> &pictures)
{
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24\n";
    for (int number = 1; number <= count; ++number) {
        // What is left of the paragraph after the pictures inside it; each one cuts this remainder
        // again, so several can share a paragraph in list order.
        QString text = paragraph(number);
        QByteArray line;
        for (const RtfPicture &picture : pictures) {
            if (picture.paragraph != number)
                continue;
            if (picture.inLine) {
                // Cuts at the first space from the middle on, never within a word. That space is
                // written on both sides of the picture, so neither neighbour touches it.
                const qsizetype cut = text.indexOf(QLatin1Char(' '), text.size() / 2);
                line += rtfText(text.left(cut + 1)) + rtfPicture(picture.pixels);
                text = text.mid(cut);
            } else {
                // Goes straight to the output while the paragraph's own pieces wait in `line`, so
                // it stands above the whole paragraph even when listed after a picture inside it.
                out += rtfPicture(picture.pixels) + "\\par\n";
            }
        }
        out += line + rtfText(text) + "\\par\n";
    }
    return out + "}";
}

::testing::AssertionResult holdsEveryParagraphOnceInOrder(const QString &text, int count)
{
    // Below every real position, so a first mark at position 0 passes.
    qsizetype previous = -1;
    for (int number = 1; number <= count; ++number) {
        const QString wanted = mark(number);
        const qsizetype times = text.count(wanted);
        // Tells a lost paragraph (0) from a repeated one (2 or more), and makes sure the search
        // below finds the one place there is.
        if (times != 1) {
            return ::testing::AssertionFailure()
                << "paragraph " << number << " printed " << times << " times";
        }
        const qsizetype at = text.indexOf(wanted);
        if (at < previous)
            return ::testing::AssertionFailure()
                << "paragraph " << number << " printed before the one above it";
        previous = at;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult printedWhole(const QString &pdf, int count, qsizetype pictures, int textPages)
{
    // The pages are joined so that order is checked across page breaks too. An unreadable PDF
    // gives no text and fails here as paragraph 1 printed 0 times, if `count` is at least 1.
    const ::testing::AssertionResult text
        = holdsEveryParagraphOnceInOrder(testpdf::pageTexts(pdf).join(QLatin1Char('\n')), count);
    if (!text)
        return text;
    // With 10 pages of text and 3 pictures, 10 to 16 pages pass.
    const int pages = testpdf::pageCount(pdf);
    if (pages < textPages || pages > textPages + 2 * pictures)
        return ::testing::AssertionFailure() << pages << " pages, the text alone " << textPages;
    const QList<testpdf::Picture> printed = testpdf::pictures(pdf);
    if (printed.size() != pictures)
        return ::testing::AssertionFailure() << printed.size() << " pictures printed of " << pictures;
    // 72 points are an inch. The half point given back on each side allows for rounding: a page
    // 595 points wide accepts pictures from 71.5 to 523.5 across.
    const QRectF area = QRectF(QPointF(0, 0), testpdf::pageSize(pdf))
                            .adjusted(72, 72, -72, -72)
                            .adjusted(-0.5, -0.5, 0.5, 0.5);
    for (const testpdf::Picture &picture : printed) {
        if (!area.contains(picture.box)) {
            return ::testing::AssertionFailure()
                << "a picture of page " << picture.page << " runs out of the text area: " << picture.box.x()
                << "," << picture.box.y() << " " << picture.box.width() << " x " << picture.box.height();
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace longnotes
