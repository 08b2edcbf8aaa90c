/*
 * Turns a QTextDocument into text that tests can compare as strings. The walk goes from describe
 * over the blocks to describeBlock, which writes one line for the paragraph and one for each run
 * or picture, with the bracketed details supplied by describeChars and describeImage. Lengths and
 * sizes are rounded on the way, so tiny differences from unit conversion do not count. The
 * document is only read, so it can be described at any point of a test.
 */
#pragma once

#include "platform/rtf/rich_text_runs.h"
#include "platform/rtf/rtf_result.h"

#include <QCryptographicHash>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>

#include <cmath>

// A readable account of what a document shows: per paragraph its format, per run its effective
// character format (defaults filled in from the document), pictures by size and pixels. Two
// documents that show the same give the same account, whatever properties they leave unset.
namespace rtftest {

// Rounds to two decimals, so 10.004 and 10 both print as "10". QString::number then keeps six
// significant digits: 1234.567 prints as "1234.57".
inline QString number(double value)
{
    return QString::number(std::round(value * 100) / 100);
}

// A resource may be stored as a QImage or a QPixmap, and both come back as a QImage. Anything
// else, a missing resource included, gives a null image.
inline QImage resourceImage(const QTextDocument &document, const QString &name)
{
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(name));
    if (resource.metaType().id() == QMetaType::QImage)
        return resource.value<QImage>();
    if (resource.metaType().id() == QMetaType::QPixmap)
        return resource.value<QPixmap>().toImage();
    return {};
}

inline QString describeImage(const QTextDocument &document, const QTextImageFormat &format)
{
    // One pixel format for all pictures makes the hash depend on the colours and not on how the
    // image was stored. It also fixes four bytes a pixel, which the hashing below counts on.
    const QImage image = resourceImage(document, format.name()).convertToFormat(QImage::Format_ARGB32);
    double width = format.width();
    double height = format.height();
    // The picture's own size is used only if the format sets neither side. With just a width of 40
    // set, the account says 40x0.
    if (width <= 0 && height <= 0) {
        width = image.width();
        height = image.height();
    }
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // Hashing row by row takes in the pixels only, not any bytes a scan line may hold after them.
    for (int y = 0; y < image.height(); ++y)
        hash.addData(
            QByteArrayView(reinterpret_cast<const char *>(image.constScanLine(y)), image.width() * 4));
    return QStringLiteral("[picture %1x%2 shown %3x%4 %5]")
        .arg(image.width())
        .arg(image.height())
        .arg(number(width), number(height), QString::fromLatin1(hash.result().toHex().left(12)));
}

inline QString describeChars(const QTextDocument &document, const QTextCharFormat &format)
{
    QString family = format.fontFamilies().toStringList().value(0);
    if (family.isEmpty())
        family = document.defaultFont().family();
    double size = format.fontPointSize();
    if (size <= 0)
        size = document.defaultFont().pointSizeF();
    QStringList parts { family, number(size) };
    // Weights fall into two kinds: DemiBold and everything heavier read as bold, so 700 and 900
    // describe alike.
    if (format.fontWeight() >= QFont::DemiBold)
        parts << QStringLiteral("bold");
    if (format.fontItalic())
        parts << QStringLiteral("italic");
    if (format.fontUnderline())
        parts << QStringLiteral("underline");
    if (format.fontStrikeOut())
        parts << QStringLiteral("strike");
    parts << platform::textColour(format).name();
    if (format.background().style() != Qt::NoBrush)
        parts << QStringLiteral("on ") + format.background().color().name();
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        parts << QStringLiteral("super");
    if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        parts << QStringLiteral("sub");
    return QLatin1Char('<') + parts.join(QLatin1Char(' ')) + QLatin1Char('>');
}

inline QString describeBlock(const QTextDocument &document, const QTextBlock &block)
{
    const QTextBlockFormat format = block.blockFormat();
    QTextList *list = block.textList();
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    const QString align = alignment & Qt::AlignHCenter ? QStringLiteral("centre")
        : alignment & Qt::AlignJustify                 ? QStringLiteral("justify")
        : alignment & Qt::AlignRight                   ? QStringLiteral("right")
                                                       : QStringLiteral("left");
    // Block and list indents are counted in levels, which are turned into a distance and added to
    // the margin. A margin of 10 with one level and an indent width of 40 gives left=50, the same
    // as a plain margin of 50.
    double levels = format.indent() + (list ? list->format().indent() : 0);
    // In a list the first-line indent is taken from a custom property held in twips, hence the
    // division; elsewhere it is the block's textIndent.
    QString out = QStringLiteral("P %1 left=%2 right=%3 first=%4 before=%5 after=%6")
                      .arg(align, number(format.leftMargin() + levels * document.indentWidth()),
                          number(format.rightMargin()),
                          list ? number(format.intProperty(platform::rtf::kListFirstLineIndentProperty)
                              / platform::rtf::kTwipsPerUnit)
                               : number(format.textIndent()),
                          number(format.topMargin()), number(format.bottomMargin()));
    for (const QTextOption::Tab &tab : format.tabPositions())
        out += QStringLiteral(" tab%1@%2").arg(int(tab.type)).arg(number(tab.position));
    if (list)
        out += QStringLiteral(" list%1").arg(int(list->format().style()));
    out += QLatin1Char('\n');
    bool empty = true;
    QString runFormat;
    QString runText;
    // An empty runFormat means that no run is open, because describeChars returns at least the
    // angle brackets.
    auto endRun = [&] {
        if (!runFormat.isEmpty())
            out += QStringLiteral("  ") + runFormat + runText + QLatin1Char('\n');
        runFormat.clear();
        runText.clear();
    };
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        empty = false;
        const QTextCharFormat chars = fragment.charFormat();
        if (chars.isImageFormat()) {
            // The text collected so far has to be written before the picture to keep the
            // document's order.
            endRun();
            // Equal pictures side by side can share a fragment with one character for each, so its
            // length is the number of pictures.
            for (int i = 0; i < fragment.length(); ++i)
                out += QStringLiteral("  ") + describeImage(document, chars.toImageFormat())
                    + QLatin1Char('\n');
            continue;
        }
        // Neighbouring fragments that show alike are one run.
        const QString format = describeChars(document, chars);
        if (format != runFormat)
            endRun();
        runFormat = format;
        QString text = fragment.text();
        // Visible signs keep a run on one line of the account and make breaks and tabs show in a
        // failed comparison.
        text.replace(QChar::LineSeparator, QStringLiteral("⏎"));
        text.replace(QLatin1Char('\t'), QStringLiteral("⇥"));
        runText += text;
    }
    endRun();
    // An empty paragraph has no fragments, so its look is taken from the block's own character
    // format.
    if (empty)
        out += QStringLiteral("  (empty) ") + describeChars(document, block.charFormat()) + QLatin1Char('\n');
    return out;
}

inline QString describe(const QTextDocument &document)
{
    QString out;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        out += describeBlock(document, block);
    return out;
}

} // namespace rtftest
