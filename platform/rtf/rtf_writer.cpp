/*
 * Turns a QTextDocument, or the selected part of one, into rich text in code page 1253. A Writer
 * walks the paragraphs of the range once and appends their formats, runs and pictures to a body,
 * entering fonts, colours and lists into its tables as it meets them. Rich text wants those tables
 * first, so the header is put together after the walk and the body joined to it. Character formats
 * go out as differences from the run before. Picture sizes are summed on the way, and
 * unreadableWhenWritten compares these sums with the limits for reading.
 */
#include "platform/rtf/rtf_writer.h"

#include "platform/rtf/code_page.h"
#include "platform/rtf/rtf_pictures.h"
#include "platform/rtf/rtf_result.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QLocale>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// In half points, as \fs counts: 12 points, the size that rich text has in force before the first
// \fs.
constexpr int kDefaultHalfPoints = 24;

// Character formatting in the terms of the control words. The defaults must equal what a reader
// has in force at the start of the body: writeChars leaves out whatever equals them, so a wrong
// default would lose the first run's format.
struct WrittenChars
{
    // The position in Writer::m_fonts, which is also the number after \f.
    int font = 0;
    int halfPoints = kDefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int colour = 0; // 0 is the "no colour" entry
    int background = 0; // 0: none
    // 1: superscript, -1: subscript, 0: on the line.
    int vertical = 0;
};

constexpr char kHexDigits[] = "0123456789abcdef";

// Appends text in code page 1253: Greek as \'xx, what the code page lacks as \uN? (\uc1 is in
// force, and '?' is what a reader without Unicode shows), the characters rich text reserves
// escaped. A font name ends at ';', so one inside a name is escaped too.
void appendEncoded(QByteArray &out, QStringView text, bool fontName)
{
    for (const QChar character : text) {
        const char16_t unit = character.unicode();
        if (unit == u'\\' || unit == u'{' || unit == u'}') {
            out.append('\\');
            out.append(char(unit));
        } else if (fontName && unit == u';') {
            out.append("\\'3b");
        } else if (unit >= 0x20 && unit < 0x80) {
            out.append(char(unit));
        } else if (unit < 0x20) {
            // Control characters are dropped here; writeText has taken the tabs out of running
            // text before, to write them as \tab.
            continue;
        } else if (const int byte = CodePage::encode1253(character); byte >= 0x80) {
            out.append("\\'");
            out.append(kHexDigits[byte >> 4]);
            out.append(kHexDigits[byte & 0xF]);
        } else {
            out.append("\\u");
            out.append(QByteArray::number(qint16(unit)));
            out.append('?');
        }
    }
}

// Document units to twips, rounded to the nearest and not cut off: 10.5 units are 157.5 twips and
// give 158.
int twips(double units)
{
    return int(std::lround(units * rtf::kTwipsPerUnit));
}

// Serves for a single call of write(), since body, tables and sums only grow. It keeps a reference
// to the document, which must outlive it.
class Writer
{
public:
    explicit Writer(const QTextDocument &document)
        : m_document(document)
    {
        const QFont font = document.defaultFont();
        m_defaultFamily = font.family();
        // A font sized in pixels is converted at 96 dpi, where 72 points are 96 pixels: 16 pixels
        // make 12 points.
        m_defaultPointSize = font.pointSizeF() > 0 ? font.pointSizeF()
            : font.pixelSize() > 0                 ? font.pixelSize() * 0.75
                                                   : 12.0;
        // Entered before any other font so that it gets number 0, from which m_chars starts too.
        fontIndex(m_defaultFamily); // \deff0
    }

    QByteArray write(int from, int to);
    const RtfWritten &written() const { return m_written; }

private:
    int fontIndex(const QString &family);
    int colourIndex(const QColor &colour);
    WrittenChars charsOf(const QTextCharFormat &format);
    void writeChars(const WrittenChars &chars);
    void writeParagraph(const QTextBlock &block);
    void writeText(QStringView text);
    void writeEncoded(QStringView text);
    void writePicture(const QTextImageFormat &format);
    void control(const char *word);
    void control(const char *word, int value);

    const QTextDocument &m_document;
    QString m_defaultFamily;
    double m_defaultPointSize = 12.0;
    // A font's position is the number already written into the body, so entries may only be added
    // at the end.
    QStringList m_fonts;
    // Opaque RGB values; the number in the text is the position plus one, because entry 0 of the
    // colour table is the empty one.
    QList<QRgb> m_colours;
    // The font of the bullets in m_fonts, -1 until the first list paragraph is met.
    int m_symbolFont = -1;
    QByteArray m_body;
    // Whether the body ends in a control word that directly following text would run into.
    bool m_needDelimiter = false;
    // The character formatting that a reader has in force at the end of m_body.
    WrittenChars m_chars;
    RtfWritten m_written;
    // The lists met, in the order of their first paragraphs, and their styles: \ls counts them.
    QList<const QTextList *> m_lists;
    // Runs parallel to m_lists, so both must grow together.
    QList<QTextListFormat::Style> m_listStyles;
};

// The list table and its overrides, one simple list for each list of the text.
QByteArray listTables(const QList<QTextListFormat::Style> &styles)
{
    if (styles.isEmpty())
        return {};
    QByteArray tables = "{\\*\\listtable";
    for (qsizetype i = 0; i < styles.size(); ++i) {
        // \levelnfc: 0 decimal, 1 upper Roman, 2 lower Roman, 3 upper letter, 4 lower letter, 23 bullet.
        int format = 23;
        switch (styles.at(i)) {
        case QTextListFormat::ListDecimal:
            format = 0;
            break;
        case QTextListFormat::ListUpperRoman:
            format = 1;
            break;
        case QTextListFormat::ListLowerRoman:
            format = 2;
            break;
        case QTextListFormat::ListUpperAlpha:
            format = 3;
            break;
        case QTextListFormat::ListLowerAlpha:
            format = 4;
            break;
        default:
            break;
        }
        // One number serves as template, list and override id. It must equal the \ls that
        // writeParagraph gives the list, its position in m_lists plus one.
        const QByteArray id = QByteArray::number(i + 1);
        const QByteArray nfc = QByteArray::number(format);
        // The first byte of \leveltext is the length of the text. A bullet is one character; a
        // number is two, the placeholder \'00 for the level's number and a full stop.
        // \levelnumbers then says that the placeholder is at position 1.
        tables += "{\\list\\listtemplateid" + id + "\\listsimple{\\listlevel\\levelnfc" + nfc + "\\levelnfcn"
            + nfc + "\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat1"
            + (format == 23 ? "{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}"
                            : "{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}")
            + "}{\\listname ;}\\listid" + id + "}";
    }
    // \ls in a paragraph names an override, and only the override names the list, so each list
    // needs one even though it overrides nothing.
    tables += "}\r\n{\\*\\listoverridetable";
    for (qsizetype i = 0; i < styles.size(); ++i) {
        const QByteArray id = QByteArray::number(i + 1);
        tables += "{\\listoverride\\listid" + id + "\\listoverridecount0\\ls" + id + "}";
    }
    tables += "}\r\n";
    return tables;
}

// Leaves the delimiter open instead of writing a space at once: a following control word begins
// with a backslash and needs none, so only writeEncoded adds it.
void Writer::control(const char *word)
{
    m_body.append('\\');
    m_body.append(word);
    m_needDelimiter = true;
}

// The open delimiter matters most here: after \fs24 the text "5" would otherwise read as \fs245.
void Writer::control(const char *word, int value)
{
    m_body.append('\\');
    m_body.append(word);
    m_body.append(QByteArray::number(value));
    m_needDelimiter = true;
}

int Writer::fontIndex(const QString &family)
{
    const QString name = family.isEmpty() ? m_defaultFamily : family;
    qsizetype index = m_fonts.indexOf(name);
    // The bullets' font has the symbol character set and must not be used for text. With the
    // bullets' Symbol at 1 and no other entry of that name, a run in Symbol is searched for from 2
    // on and gets a new entry.
    if (index >= 0 && index == m_symbolFont)
        index = m_fonts.indexOf(name, index + 1);
    if (index < 0) {
        m_fonts.append(name);
        index = m_fonts.size() - 1;
    }
    return int(index);
}

int Writer::colourIndex(const QColor &colour)
{
    // Drops the alpha byte, so colours that differ only in transparency share one entry.
    const QRgb rgb = colour.rgb() & 0xFFFFFF;
    qsizetype index = m_colours.indexOf(rgb);
    if (index < 0) {
        m_colours.append(rgb);
        index = m_colours.size() - 1;
    }
    return int(index) + 1;
}

// Also enters the run's font and colours into the tables, so it must run before the header is put
// together.
WrittenChars Writer::charsOf(const QTextCharFormat &format)
{
    WrittenChars chars;
    QString family;
    // Only the first family of a list is written; the single family property counts when the list
    // is missing or begins with an empty name.
    const QVariant families = format.property(QTextFormat::FontFamilies);
    if (families.isValid())
        family = families.toStringList().value(0);
    if (family.isEmpty() && format.hasProperty(QTextFormat::FontFamily))
        family = format.stringProperty(QTextFormat::FontFamily);
    chars.font = fontIndex(family);

    // A point size goes before a pixel size; a run with neither takes the size of the document's
    // default font.
    double points = m_defaultPointSize;
    if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0)
        points = format.fontPointSize();
    else if (format.hasProperty(QTextFormat::FontPixelSize)
        && format.intProperty(QTextFormat::FontPixelSize) > 0)
        points = format.intProperty(QTextFormat::FontPixelSize) * 0.75;
    // 10.5 points become \fs21. The lower bound keeps a tiny size from rounding to \fs0.
    chars.halfPoints = std::clamp(int(std::lround(points * 2)), 1, 3276);

    // Rich text has bold only as on or off, so finer weights are lost: DemiBold and heavier count
    // as bold, lighter ones as normal.
    chars.bold = format.hasProperty(QTextFormat::FontWeight) && format.fontWeight() >= QFont::DemiBold;
    chars.italic = format.fontItalic();
    chars.underline = format.fontUnderline();
    chars.strike = format.fontStrikeOut();
    // Black is written as "no colour", which every reader shows black: the text reads back the
    // same and a second save writes the same bytes.
    const QBrush foreground = format.foreground();
    const bool black = foreground.style() == Qt::NoBrush || (foreground.color().rgb() & 0xFFFFFF) == 0;
    chars.colour = black ? 0 : colourIndex(foreground.color());
    const QBrush background = format.background();
    // Unlike the text colour, a black background keeps an entry of its own, since 0 means no
    // background here.
    chars.background = background.style() == Qt::NoBrush ? 0 : colourIndex(background.color());
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        chars.vertical = 1;
    else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        chars.vertical = -1;
    return chars;
}

// Writes only what differs from the run before. From the start, a bold run of 14 points gives
// \fs28\b, and a normal one of the same size after it just \b0.
void Writer::writeChars(const WrittenChars &chars)
{
    if (chars.font != m_chars.font)
        control("f", chars.font);
    if (chars.halfPoints != m_chars.halfPoints)
        control("fs", chars.halfPoints);
    if (chars.bold != m_chars.bold)
        control(chars.bold ? "b" : "b0");
    if (chars.italic != m_chars.italic)
        control(chars.italic ? "i" : "i0");
    if (chars.underline != m_chars.underline)
        control(chars.underline ? "ul" : "ulnone");
    if (chars.strike != m_chars.strike)
        control(chars.strike ? "strike" : "strike0");
    if (chars.colour != m_chars.colour)
        control("cf", chars.colour);
    if (chars.background != m_chars.background)
        control("highlight", chars.background);
    if (chars.vertical != m_chars.vertical)
        control(chars.vertical > 0 ? "super" : chars.vertical < 0 ? "sub" : "nosupersub");
    m_chars = chars;
}

void Writer::writeEncoded(QStringView text)
{
    // Two tabs in a row leave an empty piece between them. Returning here keeps the delimiter open
    // for the next real text and writes no stray space.
    if (text.isEmpty())
        return;
    if (m_needDelimiter) {
        // A space ends a control word and is dropped; any other ending is harmless.
        m_body.append(' ');
        m_needDelimiter = false;
    }
    appendEncoded(m_body, text, false);
}

void Writer::writeText(QStringView text)
{
    // The first unit not yet written. Text is cut at the characters that have control words of
    // their own: "a", tab, "b" becomes a\tab b, while a no-break space between them gives a\~b.
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        const char *word = nullptr;
        switch (unit) {
        case u'\t':
            word = "tab";
            break;
        // Qt's line break within a paragraph, as opposed to a new block.
        case QChar::LineSeparator:
            word = "line";
            break;
        case u'\u00A0':
            word = "~";
            break;
        case u'\u00AD':
            word = "-";
            break;
        case u'\u2011':
            word = "_";
            break;
        default:
            // Goes on with the loop, not only out of the switch, so the code below runs just for
            // the characters listed above.
            continue;
        }
        writeEncoded(text.mid(start, i - start));
        start = i + 1;
        m_body.append('\\');
        m_body.append(word);
        // Control symbols need no delimiter; control words do.
        m_needDelimiter = word[1] != '\0';
    }
    writeEncoded(text.mid(start));
}

// A document's image resource may be a decoded image, a pixmap or still encoded bytes. Anything
// else, or bytes that cannot be decoded, gives a null image, which writePicture handles.
QImage imageFromResource(const QVariant &resource)
{
    if (resource.metaType().id() == QMetaType::QImage)
        return resource.value<QImage>();
    if (resource.metaType().id() == QMetaType::QPixmap)
        return resource.value<QPixmap>().toImage();
    if (resource.metaType().id() == QMetaType::QByteArray)
        return QImage::fromData(resource.toByteArray());
    return {};
}

// The bytes as hex digits in lines of 128, as word processors write them.
void appendHex(QByteArray &out, QByteArrayView bytes)
{
    constexpr qsizetype kBytesPerLine = 64;
    // Rounded up, to make room for all output at once: 100 bytes take 2 lines, so 200 digits and 4
    // characters of line ends. The loop must write exactly that many; no bytes give no line.
    const qsizetype lines = (bytes.size() + kBytesPerLine - 1) / kBytesPerLine;
    const qsizetype start = out.size();
    out.resize(start + bytes.size() * 2 + lines * 2);
    char *to = out.data() + start;
    const auto *from = reinterpret_cast<const uchar *>(bytes.data());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        *to++ = kHexDigits[from[i] >> 4];
        *to++ = kHexDigits[from[i] & 0xF];
        // The last line gets its line end even when it is short, as the size reserved above
        // assumes.
        if (i % kBytesPerLine == kBytesPerLine - 1 || i == bytes.size() - 1) {
            *to++ = '\r';
            *to++ = '\n';
        }
    }
}

void Writer::writePicture(const QTextImageFormat &format)
{
    QImage image = imageFromResource(m_document.resource(QTextDocument::ImageResource, QUrl(format.name())));
    // The bytes the picture came with, as they came; any other picture as PNG.
    QByteArray bytes = rtf::pictureBytes(format);
    rtf::PictureData kind = rtf::pictureDataKind(bytes);
    QSize pixels = image.size();
    // The kept bytes can be written without a decoded image; only the size is missing, and the
    // reader takes it from the data.
    if (kind != rtf::PictureData::None && image.isNull()) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        pixels = QImageReader(&buffer).size();
    }
    if (kind == rtf::PictureData::None || !pixels.isValid()) {
        if (image.isNull()) {
            // Keep the picture's place and character even when its data is gone.
            image = QImage(1, 1, QImage::Format_RGB32);
            image.fill(QColor(220, 220, 220));
        }
        pixels = image.size();
        bytes = rtf::pngData(image);
        kind = rtf::PictureData::Png;
    }
    // The size shown, which may differ from the pixels. If only one side is set, the other follows
    // the picture's proportions: 400 by 300 pixels at width 200 get height 150.
    double width = format.width();
    double height = format.height();
    if (width <= 0 && height <= 0) {
        width = pixels.width();
        height = pixels.height();
    } else if (width <= 0) {
        width = height * pixels.width() / std::max(1, pixels.height());
    } else if (height <= 0) {
        height = width * pixels.height() / std::max(1, pixels.width());
    }

    // Only a view, so bytes must stay unchanged until the hex is written.
    QByteArrayView data(bytes);
    switch (kind) {
    case rtf::PictureData::Jpeg:
        m_body.append("{\\pict\\jpegblip");
        break;
    case rtf::PictureData::Bitmap:
        // Rich text holds a bitmap without the file header of a .bmp file.
        m_body.append("{\\pict\\dibitmap0");
        // The file header is 14 bytes long; what remains starts with the bitmap's info header.
        data = data.sliced(14);
        break;
    default:
        m_body.append("{\\pict\\pngblip");
        break;
    }
    m_body.append("\\picw" + QByteArray::number(pixels.width()));
    m_body.append("\\pich" + QByteArray::number(pixels.height()));
    // \picw and \pich count pixels, the goal sizes twips: a picture shown 200 units wide gets
    // \picwgoal3000.
    m_body.append("\\picwgoal" + QByteArray::number(twips(width)));
    m_body.append("\\pichgoal" + QByteArray::number(twips(height)));
    // This line end also closes the control word. Without it, the first hex digits could be read
    // as part of the height.
    m_body.append("\r\n");
    appendHex(m_body, data);
    m_body.append('}');
    m_needDelimiter = false;

    // A tiny picture is charged a minimum, so that the sum follows the way RtfLimits counts pixels
    // for reading.
    const qint64 charged = std::max(qint64(pixels.width()) * pixels.height(), rtf::kMinimumPicturePixels);
    m_written.picturePixels += charged;
    // The encoded size before hex, and for a bitmap without its file header.
    m_written.pictureBytes += data.size();
    m_written.largestPicturePixels = std::max(m_written.largestPicturePixels, charged);
    m_written.largestPictureBytes = std::max(m_written.largestPictureBytes, qint64(data.size()));
}

// Writes the paragraph's format and, in a list, its bullet or number; write() adds the runs and
// the closing \par.
void Writer::writeParagraph(const QTextBlock &block)
{
    const QTextBlockFormat format = block.blockFormat();
    QTextList *list = block.textList();
    // Sets the paragraph format back to its defaults, so values of zero and left alignment can be
    // left out below. Character formatting is untouched by \pard, so m_chars stays true across
    // paragraphs.
    control("pard");
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignHCenter)
        control("qc");
    else if (alignment & Qt::AlignJustify)
        control("qj");
    else if (alignment & Qt::AlignRight)
        control("qr");

    // Qt's indent levels (and a list's) become part of the left indent.
    double indentLevels = format.indent();
    if (list)
        indentLevels += list->format().indent();
    // With an indent width of 40, one level and no margin make 40 units, written as \li600.
    const double left = format.leftMargin() + indentLevels * m_document.indentWidth();
    // The list property is in twips already, while textIndent is in document units and has to be
    // converted.
    const int firstLine
        = list ? format.intProperty(rtf::kListFirstLineIndentProperty) : twips(format.textIndent());
    if (firstLine != 0)
        control("fi", firstLine);
    if (twips(left) != 0)
        control("li", twips(left));
    if (twips(format.rightMargin()) != 0)
        control("ri", twips(format.rightMargin()));
    if (twips(format.topMargin()) != 0)
        control("sb", twips(format.topMargin()));
    if (twips(format.bottomMargin()) != 0)
        control("sa", twips(format.bottomMargin()));
    // The word for the kind of a tab stop must come before its \tx; a left tab has none.
    for (const QTextOption::Tab &tab : format.tabPositions()) {
        if (tab.type == QTextOption::RightTab)
            control("tqr");
        else if (tab.type == QTextOption::CenterTab)
            control("tqc");
        else if (tab.type == QTextOption::DelimiterTab)
            control("tqdec");
        control("tx", twips(tab.position));
    }

    if (list) {
        // The bullet or number as readers without lists show it, then the list itself.
        if (m_symbolFont < 0) {
            // A font of its own, so that text in a font of the same name keeps code page 1253.
            m_fonts.append(QStringLiteral("Symbol"));
            m_symbolFont = int(m_fonts.size() - 1);
        }
        const QTextListFormat::Style style = list->format().style();
        const bool numbered = style == QTextListFormat::ListDecimal
            || style == QTextListFormat::ListLowerAlpha || style == QTextListFormat::ListUpperAlpha
            || style == QTextListFormat::ListLowerRoman || style == QTextListFormat::ListUpperRoman;
        // The font change for the bullet ends with this group, so m_chars need not know of it.
        m_body.append("{\\pntext");
        if (numbered) {
            m_body.append(' ');
            appendEncoded(m_body, list->itemText(block), false);
        } else {
            m_body.append("\\f" + QByteArray::number(m_symbolFont) + "\\'b7");
        }
        m_body.append("\\tab}{\\*\\pn");
        switch (style) {
        case QTextListFormat::ListDecimal:
            m_body.append("\\pnlvlbody\\pndec");
            break;
        case QTextListFormat::ListLowerAlpha:
            m_body.append("\\pnlvlbody\\pnlcltr");
            break;
        case QTextListFormat::ListUpperAlpha:
            m_body.append("\\pnlvlbody\\pnucltr");
            break;
        case QTextListFormat::ListLowerRoman:
            m_body.append("\\pnlvlbody\\pnlcrm");
            break;
        case QTextListFormat::ListUpperRoman:
            m_body.append("\\pnlvlbody\\pnucrm");
            break;
        default:
            m_body.append("\\pnlvlblt\\pnf" + QByteArray::number(m_symbolFont));
            break;
        }
        // Numbers count from 1; without \pnstart word processors count from 0.
        m_body.append(numbered ? "\\pnstart1\\pnindent0" : "\\pnindent0");
        m_body.append(numbered ? "{\\pntxta .}}" : "{\\pntxtb\\'b7}}");
        m_needDelimiter = false;
        // The list of the list table, after the paragraph numbering: word processors that read both
        // then take the list, so that each list counts from 1 in its own style.
        qsizetype number = m_lists.indexOf(list);
        if (number < 0) {
            m_lists.append(list);
            m_listStyles.append(style);
            number = m_lists.size() - 1;
        }
        control("ls", int(number) + 1);
    }
}

// Writes the characters from "from" up to, but not including, "to", with the format of each
// paragraph touched.
QByteArray Writer::write(int from, int to)
{
    m_body.reserve((to - from) * 2 + 256);
    QTextBlock block = m_document.findBlock(from);
    // A paragraph that starts exactly at "to" is included, without text. In "Hello" and "World",
    // the range 0 to 6 takes in the break after "Hello" and so gives a second, empty paragraph.
    while (block.isValid() && block.position() <= to) {
        writeParagraph(block);
        bool empty = true;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Cuts the run to the range: for a run at 10 to 20 and a range from 14, the text is
            // taken from its fifth character on.
            const int start = std::max(fragment.position(), from);
            const int end = std::min(fragment.position() + fragment.length(), to);
            if (start >= end)
                continue;
            empty = false;
            const QTextCharFormat format = fragment.charFormat();
            const QString text = fragment.text().mid(start - fragment.position(), end - start);
            if (format.isImageFormat()) {
                // Neighbouring pictures of equal format form one fragment, so each object
                // character in it writes a picture of its own.
                for (const QChar character : text) {
                    if (character == QChar::ObjectReplacementCharacter)
                        writePicture(format.toImageFormat());
                }
                continue;
            }
            writeChars(charsOf(format));
            writeText(text);
        }
        if (empty)
            writeChars(charsOf(block.charFormat())); // an empty paragraph keeps its typing format
        control("par");
        m_body.append("\r\n");
        // The line end has closed \par already, so the next text needs no space.
        m_needDelimiter = false;
        block = block.next();
    }

    QByteArray out;
    out.reserve(m_body.size() + 512);
    out.append("{\\rtf1\\ansi\\ansicpg1253\\deff0\\uc1{\\fonttbl");
    for (qsizetype i = 0; i < m_fonts.size(); ++i) {
        // Character set 2 is the symbol set and 161 the Greek one. Only the bullets' own entry
        // gets the former.
        const bool symbol = int(i) == m_symbolFont;
        out.append(
            "{\\f" + QByteArray::number(i) + (symbol ? "\\ftech\\fcharset2 " : "\\fnil\\fcharset161 "));
        appendEncoded(out, m_fonts.at(i), true);
        out.append(";}");
    }
    // The lone semicolon is entry 0, "no colour"; it is what shifts the numbers of colourIndex by
    // one.
    out.append("}\r\n{\\colortbl ;");
    for (const QRgb rgb : std::as_const(m_colours)) {
        out.append("\\red" + QByteArray::number(qRed(rgb)) + "\\green" + QByteArray::number(qGreen(rgb))
            + "\\blue" + QByteArray::number(qBlue(rgb)) + ';');
    }
    out.append("}\r\n");
    out.append(listTables(m_listStyles));
    out.append(m_body);
    out.append("}\r\n");
    return out;
}

} // namespace

QByteArray writeRtf(const QTextDocument &document, RtfWritten *written)
{
    // The last paragraph mark of a document is not part of its text.
    Writer writer(document);
    // characterCount includes the final paragraph mark: a document holding "ab" counts 3, so the
    // range ends at 2.
    QByteArray rtf = writer.write(0, std::max(0, document.characterCount() - 1));
    if (written) {
        *written = writer.written();
        // The full size is known only once header and body are joined, so it is set here and not
        // by the Writer.
        written->bytes = rtf.size();
    }
    return rtf;
}

// Gives a Greek sentence for the first bound exceeded, or an empty string when none of those
// checked is. A value equal to its bound still passes.
QString unreadableWhenWritten(const RtfWritten &written, const RtfLimits &limits)
{
    constexpr qint64 kMiB = 1024 * 1024;
    const QString lead = QStringLiteral("Το κείμενο δεν αποθηκεύτηκε, γιατί δεν θα άνοιγε ξανά ολόκληρο: ");
    if (written.bytes > limits.maxInputBytes)
        return lead
            + QStringLiteral("θα ήταν %1 MB, ενώ ένα κείμενο ανοίγει ως %2 MB.")
                  .arg(QLocale().toString(double(written.bytes) / kMiB, 'f', 1))
                  .arg(limits.maxInputBytes / kMiB);
    // Checked before the sums, so that one oversized picture is named as the cause even when the
    // total is exceeded too.
    if (written.largestPicturePixels > limits.maxPicturePixels
        || written.largestPictureBytes > limits.maxPictureBytes)
        return lead
            + QStringLiteral("μία εικόνα του είναι μεγαλύτερη από %1 εκατομμύρια εικονοστοιχεία ή %2 MB.")
                  .arg(limits.maxPicturePixels / 1'000'000)
                  .arg(limits.maxPictureBytes / kMiB);
    if (written.picturePixels > limits.maxTotalPicturePixels
        || written.pictureBytes > limits.maxTotalPictureBytes)
        return lead
            + QStringLiteral("οι εικόνες του μαζί ξεπερνούν τα %1 εκατομμύρια εικονοστοιχεία ή τα %2 MB.")
                  .arg(limits.maxTotalPicturePixels / 1'000'000)
                  .arg(limits.maxTotalPictureBytes / kMiB);
    return {};
}

QByteArray writeRtf(const QTextCursor &selection)
{
    const QTextDocument *document = selection.document();
    // A cursor without a document still gives well-formed rich text with one empty paragraph. The
    // temporary document lives until the end of the statement, as long as the Writer refers to it.
    if (!document)
        return Writer(QTextDocument()).write(0, 0);
    // Start and end are in document order whichever way the selection was made. Without a
    // selection they are equal, and one paragraph without text is written.
    return Writer(*document).write(selection.selectionStart(), selection.selectionEnd());
}

} // namespace platform
