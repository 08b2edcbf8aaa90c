/*
 * Turns rich text, or plain text when the input does not start as RTF, into the content of a
 * QTextDocument through a QTextCursor. readRtf and insertRtf check the size, open one edit block
 * and call readInto, which picks insertPlainText or a Parser. The parser walks the bytes once with
 * a stack of group states: braces push and pop, control words change the top state or its
 * destination, and text goes to the document or to the table or picture being read. Characters
 * gather in m_text until their formatting changes, and a paragraph gets its format when it ends.
 * Damage and exceeded limits stop the walk but keep what was already read.
 */
#include "platform/rtf/rtf_reader.h"

#include "platform/rtf/code_page.h"
#include "platform/rtf/rtf_pictures.h"

#include <QBuffer>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>

#include <algorithm>
#include <array>
#include <atomic>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

// The Windows Greek code page. It serves RTF until \ansicpg names another, and plain text that is
// not valid UTF-8.
constexpr int kDefaultCodePage = 1253;
constexpr int kDefaultHalfPoints = 24; // 12 points, as rich text assumes when \fs is missing
constexpr int kMaxTabStops = 64;
constexpr int kMaxTwips = 31680; // 22 inches: wider than any page
// A longer name is passed on as an empty one, which matches no keyword: the word is then ignored,
// or its group skipped when it follows \*.
constexpr int kMaxControlWordLength = 32;
// insertPicture clamps both sides to 1..10000 after scaling, so an extreme goal size or scale in
// the data cannot ask for an enormous layout.
constexpr int kMaxPictureUnits = 10000; // shown size of a picture, in document units

QString tooDeepMessage()
{
    return QStringLiteral("Το κείμενο RTF είναι κατεστραμμένο: έχει υπερβολικά πολλές ομάδες τη μία "
                          "μέσα στην άλλη.");
}

QString truncatedMessage()
{
    return QStringLiteral("Το κείμενο RTF είναι κατεστραμμένο ή κομμένο: τελειώνει πριν "
                          "ολοκληρωθεί.");
}

QString tooManyElementsMessage()
{
    return QStringLiteral("Το κείμενο RTF είναι πολύ μεγάλο για να ανοιχτεί ολόκληρο.");
}

QString tooLargeMessage(qsizetype limit)
{
    return QStringLiteral("Το κείμενο είναι πολύ μεγάλο για να ανοιχτεί (πάνω από %1 MB).")
        .arg(limit / (1024 * 1024));
}

// Where the text of a group goes. It belongs to the group's state, so inner groups inherit it and
// the closing brace brings back the outer one.
enum class Destination {
    Normal, // text of the document
    Skip, // ignored with everything in it
    FontTable,
    ColourTable,
    Picture,
    ListTable,
    ListOverrideTable,
    ParagraphNumbering, // \pn: makes the paragraph a bulleted or numbered one
};

enum class ListKind { None, Bullet, Decimal, LowerAlpha, UpperAlpha, LowerRoman, UpperRoman };

// Unknown means that no kind was named, Unsupported that a known but undrawable one was; both end
// as a placeholder in insertPicture.
enum class PictureKind { Unknown, Png, Jpeg, Dib, Unsupported };

// Comparable, because equality decides two things: whether the next character joins the waiting
// run in m_text, and whether a format already made in m_formats can be used again.
struct CharState
{
    int font = -1; // -1: the default font (\deff)
    int halfPoints = kDefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int colour = -1; // index into the colour table; -1: no colour
    int background = -1; // the same for \highlight and \cb
    int vertical = 0; // 1 superscript, -1 subscript

    bool operator==(const CharState &) const = default;
};

// Indents and spacing stay in twips until blockFormat converts them, while the positions in tabs
// are converted as soon as \tx is read.
struct ParagraphState
{
    int alignment = 0; // 0 left, 1 right, 2 centre, 3 justified
    int left = 0;
    int right = 0;
    int firstLine = 0;
    int before = 0;
    int after = 0;
    QList<QTextOption::Tab> tabs;
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
    ListKind numbering = ListKind::None; // from \pn
    int listOverride = 0; // \ls, 0 for none
    int listLevel = 0; // \ilvl
};

// What an opening brace copies and a closing brace restores. Data that must outlive its group,
// such as the tables and the picture being read, lives in Parser instead.
struct GroupState
{
    CharState chars;
    ParagraphState paragraph;
    Destination destination = Destination::Normal;
    int unicodeSkip = 1; // \uc
};

// The name is kept as raw bytes until its code page is settled: \fcharset or \cpg may still come,
// and fontCodePage needs them to decode it.
struct FontEntry
{
    QString name;
    QByteArray bytes; // of the name, not yet decoded
    int charset = -1;
    int codePage = 0; // from \cpg; 0 when not given
};

constexpr int kMaxFonts = 10000;
constexpr int kMaxLists = 10000;
constexpr qsizetype kMaxFontNameLength = 256;
// Every picture counts at least this much against the pixel budget, so that a file of many tiny
// pictures is bounded too.
using rtf::kMinimumPicturePixels;

// Empty when no picture was dropped. The second and third sentences appear only when their own
// count is above zero.
QString droppedPicturesMessage(const RtfResult &result, const RtfLimits &limits)
{
    if (result.droppedPictures() == 0)
        return QString();
    constexpr qint64 kMiB = 1024 * 1024;
    QString message = QStringLiteral("Το κείμενο έχει εικόνες που δεν μπορούν να εμφανιστούν· στη θέση "
                                     "τους φαίνεται ένα γκρίζο πλαίσιο.");
    if (result.picturesTooLarge > 0)
        message += QStringLiteral("\nΠολύ μεγάλες: %1 (μία εικόνα ως %2 εκατομμύρια εικονοστοιχεία και %3 "
                                  "MB, όλες μαζί ως %4 εκατομμύρια εικονοστοιχεία και %5 MB).")
                       .arg(result.picturesTooLarge)
                       .arg(limits.maxPicturePixels / 1'000'000)
                       .arg(limits.maxPictureBytes / kMiB)
                       .arg(limits.maxTotalPicturePixels / 1'000'000)
                       .arg(limits.maxTotalPictureBytes / kMiB);
    if (result.picturesUnreadable > 0)
        message += QStringLiteral("\nΚατεστραμμένες ή σε μορφή που δεν διαβάζεται: %1.")
                       .arg(result.picturesUnreadable);
    return message;
}

// levelFormats is indexed by \ilvl, so the order in which \listlevel entries appear in the table
// matters.
struct ListDefinition
{
    int id = 0;
    std::vector<int> levelFormats; // \levelnfc of each level
};

// What a control word means to the parser. Several words share one value when they are treated
// alike, such as \par and \sect or the many kinds of underline.
enum class Keyword {
    Unknown,
    // document and text
    Rtf,
    AnsiCodePage,
    DefaultFont,
    UnicodeSkip,
    Unicode,
    Bin,
    Par,
    Line,
    Tab,
    Cell,
    Row,
    Page,
    EmDash,
    EnDash,
    Bullet,
    LeftQuote,
    RightQuote,
    LeftDoubleQuote,
    RightDoubleQuote,
    EmSpace,
    EnSpace,
    QuarterEmSpace,
    ZeroWidthJoiner,
    ZeroWidthNonJoiner,
    LeftToRightMark,
    RightToLeftMark,
    // destinations
    FontTable,
    ColourTable,
    Picture,
    ParagraphNumbering,
    ListTable,
    ListOverrideTable,
    ShapePicture,
    SkippedDestination,
    // font table
    Font,
    Charset,
    CodePage,
    // colour table
    Red,
    Green,
    Blue,
    // character formatting
    Plain,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    Colour,
    Background,
    FontSize,
    Super,
    Sub,
    NoSuperSub,
    // paragraph formatting
    ParagraphDefault,
    AlignLeft,
    AlignRight,
    AlignCentre,
    AlignJustify,
    LeftIndent,
    RightIndent,
    FirstLineIndent,
    SpaceBefore,
    SpaceAfter,
    TabStop,
    TabRight,
    TabCentre,
    TabDecimal,
    ListOverride,
    ListLevel,
    // \pn
    NumberBullet,
    NumberBody,
    NumberDecimal,
    NumberUpperRoman,
    NumberLowerRoman,
    NumberUpperLetter,
    NumberLowerLetter,
    // list table
    List,
    ListLevelEntry,
    LevelFormat,
    ListId,
    ListOverrideEntry,
    // pictures
    PngBlip,
    JpegBlip,
    DibBitmap,
    OtherPictureKind,
    PictureWidth,
    PictureHeight,
    PictureGoalWidth,
    PictureGoalHeight,
    PictureScaleX,
    PictureScaleY,
};

// Built at the first call and then shared. The keys are views of string literals, so they stay
// valid for the life of the process; a key made from a temporary string would not. The lookup is
// case-sensitive.
const std::unordered_map<std::string_view, Keyword> &keywords()
{
    static const std::unordered_map<std::string_view, Keyword> table = {
        { "rtf", Keyword::Rtf },
        { "ansicpg", Keyword::AnsiCodePage },
        { "deff", Keyword::DefaultFont },
        { "uc", Keyword::UnicodeSkip },
        { "u", Keyword::Unicode },
        { "bin", Keyword::Bin },
        { "par", Keyword::Par },
        { "sect", Keyword::Par },
        { "page", Keyword::Page },
        { "line", Keyword::Line },
        { "tab", Keyword::Tab },
        { "cell", Keyword::Cell },
        { "nestcell", Keyword::Cell },
        { "row", Keyword::Row },
        { "nestrow", Keyword::Row },
        { "emdash", Keyword::EmDash },
        { "endash", Keyword::EnDash },
        { "bullet", Keyword::Bullet },
        { "lquote", Keyword::LeftQuote },
        { "rquote", Keyword::RightQuote },
        { "ldblquote", Keyword::LeftDoubleQuote },
        { "rdblquote", Keyword::RightDoubleQuote },
        { "emspace", Keyword::EmSpace },
        { "enspace", Keyword::EnSpace },
        { "qmspace", Keyword::QuarterEmSpace },
        { "zwj", Keyword::ZeroWidthJoiner },
        { "zwnj", Keyword::ZeroWidthNonJoiner },
        { "ltrmark", Keyword::LeftToRightMark },
        { "rtlmark", Keyword::RightToLeftMark },

        { "fonttbl", Keyword::FontTable },
        { "colortbl", Keyword::ColourTable },
        { "pict", Keyword::Picture },
        { "pn", Keyword::ParagraphNumbering },
        { "listtable", Keyword::ListTable },
        { "listoverridetable", Keyword::ListOverrideTable },
        { "shppict", Keyword::ShapePicture },
        // Destinations whose text is not part of the document. Those written after \* are skipped
        // anyway; these are the ones that writers also put without it.
        { "stylesheet", Keyword::SkippedDestination },
        { "info", Keyword::SkippedDestination },
        { "pntext", Keyword::SkippedDestination },
        { "pntxta", Keyword::SkippedDestination },
        { "pntxtb", Keyword::SkippedDestination },
        { "listtext", Keyword::SkippedDestination },
        { "nonshppict", Keyword::SkippedDestination },
        { "fldinst", Keyword::SkippedDestination },
        { "header", Keyword::SkippedDestination },
        { "headerl", Keyword::SkippedDestination },
        { "headerr", Keyword::SkippedDestination },
        { "headerf", Keyword::SkippedDestination },
        { "footer", Keyword::SkippedDestination },
        { "footerl", Keyword::SkippedDestination },
        { "footerr", Keyword::SkippedDestination },
        { "footerf", Keyword::SkippedDestination },
        { "footnote", Keyword::SkippedDestination },
        { "annotation", Keyword::SkippedDestination },
        { "xe", Keyword::SkippedDestination },
        { "tc", Keyword::SkippedDestination },
        { "txe", Keyword::SkippedDestination },
        { "rxe", Keyword::SkippedDestination },
        { "objdata", Keyword::SkippedDestination },
        { "objclass", Keyword::SkippedDestination },
        { "objname", Keyword::SkippedDestination },
        { "template", Keyword::SkippedDestination },
        { "filetbl", Keyword::SkippedDestination },
        { "revtbl", Keyword::SkippedDestination },
        { "rsidtbl", Keyword::SkippedDestination },
        { "generator", Keyword::SkippedDestination },
        { "shpinst", Keyword::SkippedDestination },
        { "atnid", Keyword::SkippedDestination },
        { "atnauthor", Keyword::SkippedDestination },
        { "bkmkstart", Keyword::SkippedDestination },
        { "bkmkend", Keyword::SkippedDestination },
        { "themedata", Keyword::SkippedDestination },
        { "colorschememapping", Keyword::SkippedDestination },
        { "datastore", Keyword::SkippedDestination },
        { "latentstyles", Keyword::SkippedDestination },

        { "f", Keyword::Font },
        { "fcharset", Keyword::Charset },
        { "cpg", Keyword::CodePage },
        { "red", Keyword::Red },
        { "green", Keyword::Green },
        { "blue", Keyword::Blue },

        { "plain", Keyword::Plain },
        { "b", Keyword::Bold },
        { "i", Keyword::Italic },
        { "ul", Keyword::Underline },
        { "uld", Keyword::Underline },
        { "uldash", Keyword::Underline },
        { "uldashd", Keyword::Underline },
        { "uldashdd", Keyword::Underline },
        { "uldb", Keyword::Underline },
        { "ulhwave", Keyword::Underline },
        { "ulldash", Keyword::Underline },
        { "ulth", Keyword::Underline },
        { "ulthd", Keyword::Underline },
        { "ulthdash", Keyword::Underline },
        { "ulthdashd", Keyword::Underline },
        { "ulthdashdd", Keyword::Underline },
        { "ulthldash", Keyword::Underline },
        { "ululdbwave", Keyword::Underline },
        { "ulw", Keyword::Underline },
        { "ulwave", Keyword::Underline },
        { "ulnone", Keyword::UnderlineNone },
        { "strike", Keyword::Strike },
        { "striked", Keyword::Strike },
        { "cf", Keyword::Colour },
        { "cb", Keyword::Background },
        { "highlight", Keyword::Background },
        { "fs", Keyword::FontSize },
        { "super", Keyword::Super },
        { "sub", Keyword::Sub },
        { "nosupersub", Keyword::NoSuperSub },

        { "pard", Keyword::ParagraphDefault },
        { "ql", Keyword::AlignLeft },
        { "qr", Keyword::AlignRight },
        { "qc", Keyword::AlignCentre },
        { "qj", Keyword::AlignJustify },
        { "li", Keyword::LeftIndent },
        { "ri", Keyword::RightIndent },
        { "fi", Keyword::FirstLineIndent },
        { "sb", Keyword::SpaceBefore },
        { "sa", Keyword::SpaceAfter },
        { "tx", Keyword::TabStop },
        { "tqr", Keyword::TabRight },
        { "tqc", Keyword::TabCentre },
        { "tqdec", Keyword::TabDecimal },
        { "ls", Keyword::ListOverride },
        { "ilvl", Keyword::ListLevel },

        { "pnlvlblt", Keyword::NumberBullet },
        { "pnlvlbody", Keyword::NumberBody },
        { "pnlvl", Keyword::NumberBody },
        { "pndec", Keyword::NumberDecimal },
        { "pnucrm", Keyword::NumberUpperRoman },
        { "pnlcrm", Keyword::NumberLowerRoman },
        { "pnucltr", Keyword::NumberUpperLetter },
        { "pnlcltr", Keyword::NumberLowerLetter },

        { "list", Keyword::List },
        { "listlevel", Keyword::ListLevelEntry },
        { "levelnfc", Keyword::LevelFormat },
        { "levelnfcn", Keyword::LevelFormat },
        { "listid", Keyword::ListId },
        { "listoverride", Keyword::ListOverrideEntry },

        { "pngblip", Keyword::PngBlip },
        { "jpegblip", Keyword::JpegBlip },
        { "dibitmap", Keyword::DibBitmap },
        { "wbitmap", Keyword::OtherPictureKind },
        { "wmetafile", Keyword::OtherPictureKind },
        { "emfblip", Keyword::OtherPictureKind },
        { "macpict", Keyword::OtherPictureKind },
        { "pmmetafile", Keyword::OtherPictureKind },
        { "picw", Keyword::PictureWidth },
        { "pich", Keyword::PictureHeight },
        { "picwgoal", Keyword::PictureGoalWidth },
        { "pichgoal", Keyword::PictureGoalHeight },
        { "picscalex", Keyword::PictureScaleX },
        { "picscaley", Keyword::PictureScaleY },
    };
    return table;
}

// The value of each byte as a hex digit, -1 for a byte that is none; looked up, since a photo is
// millions of digits.
constexpr std::array<signed char, 256> kHexValues = [] {
    std::array<signed char, 256> table {};
    for (int c = 0; c < 256; ++c) {
        if (c >= '0' && c <= '9')
            table[size_t(c)] = static_cast<signed char>(c - '0');
        else if (c >= 'a' && c <= 'f')
            table[size_t(c)] = static_cast<signed char>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            table[size_t(c)] = static_cast<signed char>(c - 'A' + 10);
        else
            table[size_t(c)] = -1;
    }
    return table;
}();

// The cast matters: where char is signed, a byte from 0x80 up would be a negative index.
int hexValue(char c)
{
    return kHexValues[static_cast<unsigned char>(c)];
}

// Plain ASCII ranges, not the locale's idea of a letter, since control words consist of ASCII
// letters and a high byte after one is text.
bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A font name without control characters or the blanks around it.
QString cleanFontName(const QString &name)
{
    QString clean;
    clean.reserve(name.size());
    for (const QChar character : name) {
        if (character.unicode() >= 0x20 && !character.isNonCharacter())
            clean.append(character);
    }
    return clean.trimmed();
}

// 40000 becomes 31680 and -40000 becomes -31680; first-line indents may rightly be negative, so
// both signs are kept.
int clampTwips(int twips)
{
    return std::clamp(twips, -kMaxTwips, kMaxTwips);
}

// Both Bullet and None end at the default, but finishParagraph leaves before it calls this for
// None.
QTextListFormat::Style listStyle(ListKind kind)
{
    switch (kind) {
    case ListKind::Decimal:
        return QTextListFormat::ListDecimal;
    case ListKind::LowerAlpha:
        return QTextListFormat::ListLowerAlpha;
    case ListKind::UpperAlpha:
        return QTextListFormat::ListUpperAlpha;
    case ListKind::LowerRoman:
        return QTextListFormat::ListLowerRoman;
    case ListKind::UpperRoman:
        return QTextListFormat::ListUpperRoman;
    default:
        return QTextListFormat::ListDisc;
    }
}

// \levelnfc numbers of the list table.
ListKind listKindFromLevelFormat(int format)
{
    switch (format) {
    case 0:
        return ListKind::Decimal;
    case 1:
        return ListKind::UpperRoman;
    case 2:
        return ListKind::LowerRoman;
    case 3:
        return ListKind::UpperAlpha;
    case 4:
        return ListKind::LowerAlpha;
    default: // 23 bullet, 255 none, and the many others we do not draw
        return ListKind::Bullet;
    }
}

// Put together byte by byte, so neither alignment nor the machine's byte order matters: 28 00 00
// 00 gives 40. Reading past the end gives 0, which callers take as a missing field.
quint32 readLittleEndian32(const QByteArray &bytes, qsizetype offset)
{
    if (offset < 0 || offset + 4 > bytes.size())
        return 0;
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData()) + offset;
    return quint32(data[0]) | quint32(data[1]) << 8 | quint32(data[2]) << 16 | quint32(data[3]) << 24;
}

quint16 readLittleEndian16(const QByteArray &bytes, qsizetype offset)
{
    if (offset < 0 || offset + 2 > bytes.size())
        return 0;
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData()) + offset;
    return quint16(data[0] | data[1] << 8);
}

// A device-independent bitmap as rich text holds it lacks the file header of a .bmp file.
QByteArray bmpFromDib(const QByteArray &dib)
{
    // The first field of a bitmap header is its own length; 12 is the smallest one. Data too short
    // to hold it reads as 0 and is refused here, with an empty array as the answer.
    const quint32 headerSize = readLittleEndian32(dib, 0);
    if (headerSize < 12 || headerSize > quint32(dib.size()))
        return {};
    quint32 paletteBytes = 0;
    // The old 12-byte header has three-byte palette entries and no count of them, so the depth
    // alone gives the palette: 8 bits make 256 * 3 = 768 bytes.
    if (headerSize == 12) {
        const quint16 bitCount = readLittleEndian16(dib, 10);
        if (bitCount <= 8)
            paletteBytes = (1u << bitCount) * 3;
    } else {
        const quint16 bitCount = readLittleEndian16(dib, 14);
        const quint32 compression = readLittleEndian32(dib, 16);
        quint32 coloursUsed = readLittleEndian32(dib, 32);
        // Zero in the colour count means the full palette for depths up to 8 bits, so 4 bits give
        // 16 entries of four bytes, 64 in all.
        if (coloursUsed == 0 && bitCount <= 8)
            coloursUsed = 1u << bitCount;
        // Refused before the multiplication, which a huge count could overflow and so give a wrong
        // pixel offset.
        if (coloursUsed > 256)
            return {};
        paletteBytes = coloursUsed * 4;
        // With a 40-byte header the colour masks follow it: three of four bytes for compression 3,
        // four for compression 6. Longer headers hold the masks themselves.
        if (headerSize == 40 && (compression == 3 || compression == 6))
            paletteBytes += compression == 3 ? 12 : 16;
    }
    // Where the pixels start, counted from the start of the file. A 24-bit picture with a 40-byte
    // header and no palette gives 14 + 40 = 54; an 8-bit one with a full palette gives 14 + 40 +
    // 1024 = 1078.
    const quint32 offset = 14 + headerSize + paletteBytes;
    const quint32 fileSize = 14 + quint32(dib.size());
    QByteArray bmp;
    bmp.reserve(fileSize);
    bmp.append("BM", 2);
    // The rest of the 14-byte file header after "BM": the file size, four reserved zero bytes and
    // the pixel offset, each with its lowest byte first.
    for (quint32 value : { fileSize, quint32(0), offset }) {
        for (int shift = 0; shift < 32; shift += 8)
            bmp.append(char((value >> shift) & 0xFF));
    }
    bmp.append(dib);
    return bmp;
}

// Reads one RTF text into the cursor's document. An object serves a single run, since position,
// tables and result are never reset. The cursor is the caller's and moves on as text is inserted;
// the caller also opens the edit block.
class Parser
{
public:
    Parser(const QByteArray &input, QTextCursor &cursor, const RtfLimits &limits, bool wholeDocument)
        : m_input(input)
        , m_data(m_input.constData())
        , m_size(m_input.size())
        , m_cursor(cursor)
        , m_document(cursor.document())
        , m_limits(limits)
        , m_wholeDocument(wholeDocument)
    {
        // Pictures inserted into a text join those it has: together they must read back.
        if (!wholeDocument && m_document) {
            const rtf::PictureLoad load = rtf::pictureLoad(*m_document);
            m_picturePixels = load.pixels;
            m_pictureBytes = load.bytes;
        }
    }

    RtfResult run();

private:
    // Valid only once run has pushed its base state. closeGroup never pops that one, so the stack
    // is not empty afterwards. The reference must not be kept across openGroup or closeGroup.
    GroupState &state() { return m_stack.back(); }
    Destination destination() const { return m_stack.back().destination; }

    // Keeps the first fault, as later ones tend to follow from it. It only sets m_stop: the step
    // under way still finishes, and run leaves its loop at the next test.
    void fail(RtfStatus status, const QString &message)
    {
        if (m_result.ok()) {
            m_result.status = status;
            m_result.message = message;
        }
        m_stop = true;
    }

    void openGroup();
    void closeGroup();
    void controlWord(std::string_view name, bool hasParameter, int parameter);
    void controlSymbol(char symbol);
    void hexByte(unsigned char byte);
    void textBytes(const char *bytes, qsizetype count);
    void binary(qsizetype count);

    bool consumeSkippedCharacter();
    void enterDestination(Destination destination);

    int codePageOf(const CharState &chars);
    void appendCharacters(QStringView text);
    void appendCharacter(char16_t character) { appendCharacters(QStringView(&character, 1)); }
    void flushBytes();
    void flushText();
    void spend(qint64 work);
    void startPendingParagraph();
    void paragraphBreak();
    void finishParagraph(const GroupState &group);
    void insertPicture();
    ListKind listKindOf(const ParagraphState &paragraph) const;
    QTextCharFormat charFormat(const CharState &chars);
    QTextCharFormat makeCharFormat(const CharState &chars) const;
    void tablesChanged();
    QTextBlockFormat blockFormat(const ParagraphState &paragraph, bool inList) const;
    std::optional<QColor> colourAt(int index) const;

    void fontTableText(const char *bytes, qsizetype count);
    void commitFont();
    int fontCodePage(const FontEntry &font) const;
    void appendFontByte(char byte);
    void appendFontCharacter(QChar character);
    void colourTableText(const char *bytes, qsizetype count);
    void pictureText(const char *bytes, qsizetype count);

    const QByteArray m_input; // held, so that the bytes outlive a temporary the caller passed
    const char *m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
    QTextCursor &m_cursor;
    QTextDocument *m_document;
    RtfLimits m_limits;
    // True when the text fills a document of its own; then the last paragraph is formatted even
    // without a closing \par. On insertion that paragraph continues into the user's own text and
    // keeps its format.
    bool m_wholeDocument;

    RtfResult m_result;
    bool m_stop = false;
    bool m_finished = false; // the outermost group has closed
    std::vector<GroupState> m_stack;
    // Set by \* and used up by the next control word or text, which decides whether the group is
    // skipped.
    bool m_starPending = false;
    int m_skipCharacters = 0; // left of the \uc fallback after a \u

    int m_documentCodePage = kDefaultCodePage;
    int m_defaultFont = 0;
    QHash<int, FontEntry> m_fonts;
    // -1 when no font is being read; the functions that add to a name then do nothing.
    int m_fontBeingRead = -1;
    bool m_fontNameDone = false;
    std::vector<std::optional<QColor>> m_colours;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    bool m_colourHasComponents = false;
    std::vector<ListDefinition> m_lists;
    QHash<int, int> m_listOverrides; // \ls -> \listid
    // The \listid last read in the override table, waiting for the \ls that it belongs to.
    int m_overrideListId = 0;

    // The character format of each character state met so far, made once: a text switches
    // between a few states many times. Emptied when the font or colour table changes.
    std::vector<std::pair<CharState, QTextCharFormat>> m_formats;
    // The code page of the font last asked for.
    int m_codePageFont = INT_MIN;
    int m_codePage = 0;

    QString m_text; // text not yet inserted, all in m_textState
    CharState m_textState;
    QByteArray m_bytes; // \'xx bytes of a multi-byte code page not yet decoded
    int m_bytesCodePage = 0;
    bool m_paragraphPending = false; // a \par was read; its new paragraph starts with the next text

    // The picture being read.
    PictureKind m_pictureKind = PictureKind::Unknown;
    QByteArray m_pictureData;
    // The first digit of a byte whose second has not come yet, or -1. Digits are split over lines
    // at odd places, so it must outlast one call of pictureText.
    int m_pictureNibble = -1;
    bool m_pictureTooLarge = false;
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
    int m_pictureGoalWidth = 0;
    int m_pictureGoalHeight = 0;
    int m_pictureScaleX = 100;
    int m_pictureScaleY = 100;
    // Running totals against the limits for all pictures together. For an insertion they start
    // with the pictures that the document already holds.
    qint64 m_picturePixels = 0;
    qint64 m_pictureBytes = 0;
    qint64 m_work = 0; // elements made so far, against RtfLimits::maxElements
    QString m_placeholderName;
};

// Splits the input into braces, control words, escapes and text, and hands each to its method. It
// ends at the input's end, at a fault or when the outermost group closes, so whatever follows that
// brace is not read.
RtfResult Parser::run()
{
    m_stack.reserve(64);
    m_stack.push_back(GroupState {}); // the state outside every group

    while (m_pos < m_size && !m_stop && !m_finished) {
        const char c = m_data[m_pos];
        if (c == '{') {
            ++m_pos;
            openGroup();
        } else if (c == '}') {
            ++m_pos;
            closeGroup();
        } else if (c == '\\') {
            ++m_pos;
            // A lone backslash at the very end leaves m_finished false, so the text is reported
            // below as truncated.
            if (m_pos >= m_size)
                break;
            const char next = m_data[m_pos];
            if (isLetter(next)) {
                const qsizetype nameStart = m_pos;
                while (m_pos < m_size && isLetter(m_data[m_pos]))
                    ++m_pos;
                const qsizetype nameLength = m_pos - nameStart;
                bool negative = false;
                bool hasParameter = false;
                qint64 parameter = 0;
                // The minus belongs to the word only when a digit follows; otherwise it is the
                // first character of the text, as in \endash-x.
                if (m_pos < m_size && m_data[m_pos] == '-' && m_pos + 1 < m_size
                    && isDigit(m_data[m_pos + 1])) {
                    negative = true;
                    ++m_pos;
                }
                while (m_pos < m_size && isDigit(m_data[m_pos])) {
                    hasParameter = true;
                    // Further digits are still passed over but no longer added, so the value
                    // cannot overflow qint64 however many there are; the clamp below then brings
                    // it into the range of int.
                    if (parameter < 100000000000LL)
                        parameter = parameter * 10 + (m_data[m_pos] - '0');
                    ++m_pos;
                }
                // One space only ends the word and is not text. A second one is: "\b  x" gives a
                // space and an x in bold.
                if (m_pos < m_size && m_data[m_pos] == ' ')
                    ++m_pos;
                if (negative)
                    parameter = -parameter;
                parameter = std::clamp<qint64>(parameter, INT_MIN, INT_MAX);
                const std::string_view name = nameLength <= kMaxControlWordLength
                    ? std::string_view(m_data + nameStart, size_t(nameLength))
                    : std::string_view();
                controlWord(name, hasParameter, int(parameter));
            } else if (next == '\'') {
                ++m_pos;
                // Two hex digits make the byte; a broken escape drops what digits it has.
                int value = 0;
                int digits = 0;
                // Tests the value for a digit before it moves on, so in \'4} the brace is left in
                // place and still closes its group.
                while (digits < 2 && m_pos < m_size && hexValue(m_data[m_pos]) >= 0) {
                    value = value * 16 + hexValue(m_data[m_pos]);
                    ++m_pos;
                    ++digits;
                }
                if (digits == 2)
                    hexByte(static_cast<unsigned char>(value));
            } else {
                ++m_pos;
                controlSymbol(next);
            }
        } else if (c == '\r' || c == '\n' || c == '\0') {
            ++m_pos;
        } else {
            // Takes the longest stretch without a special byte, so that long text and picture
            // digits are handled in pieces and not byte by byte.
            const qsizetype start = m_pos;
            while (m_pos < m_size) {
                const char t = m_data[m_pos];
                if (t == '{' || t == '}' || t == '\\' || t == '\r' || t == '\n' || t == '\0')
                    break;
                ++m_pos;
            }
            textBytes(m_data + start, m_pos - start);
        }
    }

    // The input ended with groups still open. A fault reported earlier has set m_stop and keeps
    // its own message.
    if (!m_stop && !m_finished)
        fail(RtfStatus::Truncated, truncatedMessage());

    // Whatever came before a fault stays, as the user may still read it.
    flushBytes();
    flushText();
    // When the text ended properly closeGroup has already done this, and after a \par the
    // paragraph is already finished.
    if (!m_finished && m_wholeDocument && !m_paragraphPending)
        finishParagraph(m_stack.back());
    m_result.pictureMessage = droppedPicturesMessage(m_result, m_limits);
    return m_result;
}

// The new group begins with a full copy of the state around it, destination included, so a group
// inside a skipped one is skipped as well.
void Parser::openGroup()
{
    // Before the stack changes: the waiting bytes belong to the present group's formatting and
    // destination.
    flushBytes();
    m_skipCharacters = 0;
    m_starPending = false;
    // The stack also holds the base state, so its size is the number of open groups plus one: with
    // a limit of 1 the first group opens and the second fails.
    if (int(m_stack.size()) > m_limits.maxGroupDepth) {
        fail(RtfStatus::TooDeep, tooDeepMessage());
        return;
    }
    GroupState inner = m_stack.back();
    m_stack.push_back(std::move(inner));
}

// Ends what the group was reading and returns to the outer state. The order counts: waiting bytes
// are decoded while the group is still on the stack, while a picture is inserted after the pop,
// into the text around it.
void Parser::closeGroup()
{
    flushBytes();
    m_skipCharacters = 0;
    m_starPending = false;
    if (m_stack.size() <= 1) {
        // A closing brace with no group open: the text has ended.
        m_finished = true;
        return;
    }
    const GroupState closing = m_stack.back();
    m_stack.pop_back();
    GroupState &outer = m_stack.back();

    // Fonts mostly sit in groups of their own, {\f0 Arial;}, which inherit the destination. This
    // ends a name that has no ';', and does nothing for one already ended.
    if (closing.destination == Destination::FontTable)
        commitFont();

    // Groups inside \pict inherit its destination too; only the outermost of them may insert the
    // picture, or it would appear several times.
    if (closing.destination == Destination::Picture && outer.destination != Destination::Picture)
        insertPicture();

    // \pn lives in a group of its own but describes the paragraph around it.
    if (closing.destination == Destination::ParagraphNumbering)
        outer.paragraph.numbering = closing.paragraph.numbering;

    if (m_stack.size() == 1) {
        // The outermost group has closed: its state is the one the last paragraph ends with.
        flushText();
        // A final \par has already finished its paragraph, and the new one it announced is never
        // started: {\rtf1 a\par b\par} gives two paragraphs, not three.
        if (m_wholeDocument && !m_paragraphPending)
            finishParagraph(closing);
        m_finished = true;
    }
}

void Parser::enterDestination(Destination destination)
{
    // Both flushes come before the change. appendCharacters drops text once the destination is no
    // longer Normal, and text already gathered must get its format from the tables as they were
    // when it was read.
    flushBytes();
    flushText();
    state().destination = destination;
    // No text is inserted inside a table: forgetting what was made from the tables when one
    // starts is enough.
    if (destination == Destination::FontTable || destination == Destination::ColourTable)
        tablesChanged();
}

// Must follow any change to what a font number, a colour index or the document's code page stands
// for; otherwise later text would take a stale format or be decoded with the wrong letters.
// INT_MIN marks that no font has been looked up.
void Parser::tablesChanged()
{
    m_formats.clear();
    m_codePageFont = INT_MIN;
}

bool Parser::consumeSkippedCharacter()
{
    if (m_skipCharacters > 0) {
        --m_skipCharacters;
        return true;
    }
    return false;
}

// Works in stages: \bin and fallbacks first, then words that open a destination, then the word's
// meaning inside the present destination, and last the words of normal text. Unknown words are
// ignored, unless \* came before.
void Parser::controlWord(std::string_view name, bool hasParameter, int parameter)
{
    flushBytes();
    const auto found = keywords().find(name);
    const Keyword keyword = found == keywords().end() ? Keyword::Unknown : found->second;

    // Comes before any skipping, because the raw bytes must be stepped over even in an ignored
    // group: a brace among them would otherwise open or close a group.
    if (keyword == Keyword::Bin) {
        // Binary data counts as one character of a \u fallback, like any other.
        consumeSkippedCharacter();
        binary(hasParameter ? parameter : 0);
        return;
    }
    if (consumeSkippedCharacter())
        return;

    // The star applies to this word alone, so it is taken and cleared before any of the returns
    // below.
    const bool starred = m_starPending;
    m_starPending = false;
    const Destination current = destination();
    if (current == Destination::Skip)
        return;

    // Tables, numbering and pictures count only when they stand in normal text. Elsewhere, as with
    // a \pict inside the list table, the group is skipped, so it cannot disturb what is being
    // read.
    const bool fromText = current == Destination::Normal;
    switch (keyword) {
    case Keyword::FontTable:
        enterDestination(fromText ? Destination::FontTable : Destination::Skip);
        return;
    case Keyword::ColourTable:
        if (!fromText) {
            enterDestination(Destination::Skip);
            return;
        }
        // First, as it flushes the waiting text: that text still needs the colours which the next
        // line clears.
        enterDestination(Destination::ColourTable);
        m_colours.clear();
        m_red = m_green = m_blue = 0;
        m_colourHasComponents = false;
        return;
    case Keyword::Picture:
        if (!fromText) {
            enterDestination(Destination::Skip);
            return;
        }
        // The picture fields belong to the parser and still hold the previous picture's values, so
        // each \pict starts them afresh.
        enterDestination(Destination::Picture);
        m_pictureKind = PictureKind::Unknown;
        m_pictureData.clear();
        m_pictureNibble = -1;
        m_pictureTooLarge = false;
        m_pictureWidth = m_pictureHeight = 0;
        m_pictureGoalWidth = m_pictureGoalHeight = 0;
        m_pictureScaleX = m_pictureScaleY = 100;
        return;
    case Keyword::ParagraphNumbering:
        enterDestination(fromText ? Destination::ParagraphNumbering : Destination::Skip);
        return;
    case Keyword::ListTable:
        enterDestination(fromText ? Destination::ListTable : Destination::Skip);
        return;
    case Keyword::ListOverrideTable:
        enterDestination(fromText ? Destination::ListOverrideTable : Destination::Skip);
        return;
    // Left before the test for \*, so in {\*\shppict{\pict ...}} the destination stays Normal and
    // the inner \pict is read.
    case Keyword::ShapePicture:
        // Word keeps the picture itself here and a metafile copy in \nonshppict.
        return;
    case Keyword::SkippedDestination:
        enterDestination(Destination::Skip);
        return;
    default:
        break;
    }
    // Known words that open no destination arrive here as well: {\*\b text} is skipped whole, not
    // shown in bold.
    if (starred) {
        // An optional destination we do not know: its text is not ours to show.
        enterDestination(Destination::Skip);
        return;
    }

    GroupState &group = state();
    CharState &chars = group.chars;
    ParagraphState &paragraph = group.paragraph;
    // For the words that switch something: \b and \b1 turn bold on, \b0 turns it off.
    const bool on = !hasParameter || parameter != 0;

    // Inside a table, \pn or a picture the words have meanings of their own, and each of those
    // cases returns. Only Normal goes on to the switch after this one.
    switch (current) {
    case Destination::FontTable:
        if (keyword == Keyword::Font) {
            // Ends the font before, in case its name had no ';'. It has to run before
            // m_fontBeingRead changes, since it works on that entry.
            commitFont();
            m_fontBeingRead = -1;
            // Once the table is full only numbers it already has are taken, and they replace the
            // earlier entry. The name of a refused font is dropped, because m_fontBeingRead stays
            // -1.
            if (m_fonts.size() < kMaxFonts || m_fonts.contains(parameter)) {
                m_fontBeingRead = parameter;
                m_fontNameDone = false;
                m_fonts[parameter] = FontEntry {};
            }
        } else if (keyword == Keyword::Unicode && hasParameter) {
            const int value = parameter < 0 ? parameter + 65536 : parameter;
            if (value >= 0x20 && value <= 0xFFFF)
                appendFontCharacter(QChar(char16_t(value)));
            // The fallback is skipped even when the value itself was refused, or it would end up
            // in the name.
            m_skipCharacters = group.unicodeSkip;
        } else if (keyword == Keyword::UnicodeSkip) {
            group.unicodeSkip = std::max(0, parameter);
        } else if (keyword == Keyword::Charset && m_fontBeingRead >= 0) {
            m_fonts[m_fontBeingRead].charset = parameter;
        } else if (keyword == Keyword::CodePage && m_fontBeingRead >= 0) {
            m_fonts[m_fontBeingRead].codePage = parameter;
        }
        return;
    case Destination::ColourTable:
        if (keyword == Keyword::Red)
            m_red = std::clamp(parameter, 0, 255);
        else if (keyword == Keyword::Green)
            m_green = std::clamp(parameter, 0, 255);
        else if (keyword == Keyword::Blue)
            m_blue = std::clamp(parameter, 0, 255);
        else
            return;
        m_colourHasComponents = true;
        return;
    case Destination::ListTable:
        if (keyword == Keyword::List) {
            if (m_lists.size() < size_t(kMaxLists))
                m_lists.push_back(ListDefinition {});
        } else if (!m_lists.empty()) {
            ListDefinition &list = m_lists.back();
            // \ilvl is held to 0..8, so a tenth level could never be asked for.
            if (keyword == Keyword::ListLevelEntry && list.levelFormats.size() < 9)
                list.levelFormats.push_back(0);
            else if (keyword == Keyword::LevelFormat && !list.levelFormats.empty())
                list.levelFormats.back() = parameter;
            else if (keyword == Keyword::ListId)
                list.id = parameter;
        }
        return;
    case Destination::ListOverrideTable:
        // The id must come before \ls: \listoverride\listid5\ls1 stores 1 -> 5. Clearing it here
        // keeps an entry without an id from taking the one before; it gets 0, which listKindOf
        // treats as unknown.
        if (keyword == Keyword::ListOverrideEntry)
            m_overrideListId = 0;
        else if (keyword == Keyword::ListId)
            m_overrideListId = parameter;
        else if (keyword == Keyword::ListOverride && m_listOverrides.size() < kMaxLists)
            m_listOverrides.insert(parameter, m_overrideListId);
        return;
    case Destination::ParagraphNumbering:
        switch (keyword) {
        case Keyword::NumberBullet:
            paragraph.numbering = ListKind::Bullet;
            break;
        // Says only that the paragraph is numbered, so a more exact kind that is already set
        // stays: \pnucltr\pnlvlbody remains upper-case letters.
        case Keyword::NumberBody:
            if (paragraph.numbering == ListKind::None || paragraph.numbering == ListKind::Bullet)
                paragraph.numbering = ListKind::Decimal;
            break;
        case Keyword::NumberDecimal:
            paragraph.numbering = ListKind::Decimal;
            break;
        case Keyword::NumberUpperRoman:
            paragraph.numbering = ListKind::UpperRoman;
            break;
        case Keyword::NumberLowerRoman:
            paragraph.numbering = ListKind::LowerRoman;
            break;
        case Keyword::NumberUpperLetter:
            paragraph.numbering = ListKind::UpperAlpha;
            break;
        case Keyword::NumberLowerLetter:
            paragraph.numbering = ListKind::LowerAlpha;
            break;
        default:
            break;
        }
        return;
    case Destination::Picture:
        switch (keyword) {
        case Keyword::PngBlip:
            m_pictureKind = PictureKind::Png;
            break;
        case Keyword::JpegBlip:
            m_pictureKind = PictureKind::Jpeg;
            break;
        case Keyword::DibBitmap:
            m_pictureKind = PictureKind::Dib;
            break;
        case Keyword::OtherPictureKind:
            m_pictureKind = PictureKind::Unsupported;
            break;
        case Keyword::PictureWidth:
            m_pictureWidth = parameter;
            break;
        case Keyword::PictureHeight:
            m_pictureHeight = parameter;
            break;
        case Keyword::PictureGoalWidth:
            m_pictureGoalWidth = parameter;
            break;
        case Keyword::PictureGoalHeight:
            m_pictureGoalHeight = parameter;
            break;
        case Keyword::PictureScaleX:
            m_pictureScaleX = parameter;
            break;
        case Keyword::PictureScaleY:
            m_pictureScaleY = parameter;
            break;
        default:
            break;
        }
        return;
    case Destination::Normal:
        break;
    case Destination::Skip:
        return;
    }

    switch (keyword) {
    case Keyword::Rtf:
        return;
    // A missing or negative number leaves the page as it was. The caches go because fonts without
    // a page of their own use the document's.
    case Keyword::AnsiCodePage:
        if (parameter > 0)
            m_documentCodePage = parameter;
        tablesChanged();
        return;
    // Often comes before the font table, so only the number is kept; the font is looked up when
    // text needs it.
    case Keyword::DefaultFont:
        m_defaultFont = parameter;
        tablesChanged();
        return;
    case Keyword::UnicodeSkip:
        group.unicodeSkip = std::max(0, parameter);
        return;
    case Keyword::Unicode: {
        if (!hasParameter)
            return;
        // Values above 32767 are written as negative numbers.
        const int value = parameter < 0 ? parameter + 65536 : parameter;
        if (value >= 0 && value <= 0xFFFF)
            appendCharacter(char16_t(value));
        m_skipCharacters = group.unicodeSkip;
        return;
    }
    // Page breaks and table rows are not kept as such. With \cell as a tab, "a\cell b\cell\row"
    // becomes one paragraph holding a, a tab, b and a tab.
    case Keyword::Par:
    case Keyword::Page:
    case Keyword::Row:
        paragraphBreak();
        return;
    // A line separator stays inside the block, so the new line shares the paragraph's format and
    // list number.
    case Keyword::Line:
        appendCharacter(QChar::LineSeparator);
        return;
    case Keyword::Tab:
    case Keyword::Cell:
        appendCharacter(u'\t');
        return;
    case Keyword::EmDash:
        appendCharacter(u'\u2014');
        return;
    case Keyword::EnDash:
        appendCharacter(u'\u2013');
        return;
    case Keyword::Bullet:
        appendCharacter(u'\u2022');
        return;
    case Keyword::LeftQuote:
        appendCharacter(u'\u2018');
        return;
    case Keyword::RightQuote:
        appendCharacter(u'\u2019');
        return;
    case Keyword::LeftDoubleQuote:
        appendCharacter(u'\u201C');
        return;
    case Keyword::RightDoubleQuote:
        appendCharacter(u'\u201D');
        return;
    case Keyword::EmSpace:
        appendCharacter(u'\u2003');
        return;
    case Keyword::EnSpace:
        appendCharacter(u'\u2002');
        return;
    case Keyword::QuarterEmSpace:
        appendCharacter(u'\u2005');
        return;
    case Keyword::ZeroWidthJoiner:
        appendCharacter(u'\u200D');
        return;
    case Keyword::ZeroWidthNonJoiner:
        appendCharacter(u'\u200C');
        return;
    case Keyword::LeftToRightMark:
        appendCharacter(u'\u200E');
        return;
    case Keyword::RightToLeftMark:
        appendCharacter(u'\u200F');
        return;

    case Keyword::Plain:
        chars = CharState {};
        return;
    case Keyword::Font:
        chars.font = parameter;
        return;
    case Keyword::Bold:
        chars.bold = on;
        return;
    case Keyword::Italic:
        chars.italic = on;
        return;
    case Keyword::Underline:
        chars.underline = on;
        return;
    case Keyword::UnderlineNone:
        chars.underline = false;
        return;
    case Keyword::Strike:
        chars.strike = on;
        return;
    // Without a number it means entry 0, which is usually the empty one and so shows black.
    case Keyword::Colour:
        chars.colour = hasParameter ? parameter : 0;
        return;
    // Unlike \cf, 0 means no background here, whatever entry 0 of the colour table holds.
    case Keyword::Background:
        chars.background = hasParameter && parameter > 0 ? parameter : -1;
        return;
    // Half points: \fs24 is 12 points. The upper bound of 3276 is 1638 points; zero, a negative
    // number or none gives the default.
    case Keyword::FontSize:
        chars.halfPoints = hasParameter && parameter > 0 ? std::min(parameter, 3276) : kDefaultHalfPoints;
        return;
    case Keyword::Super:
        chars.vertical = 1;
        return;
    case Keyword::Sub:
        chars.vertical = -1;
        return;
    case Keyword::NoSuperSub:
        chars.vertical = 0;
        return;

    // Also clears tab stops, list and numbering. Without it a paragraph goes on with the settings
    // of the one before.
    case Keyword::ParagraphDefault:
        paragraph = ParagraphState {};
        return;
    case Keyword::AlignLeft:
        paragraph.alignment = 0;
        return;
    case Keyword::AlignRight:
        paragraph.alignment = 1;
        return;
    case Keyword::AlignCentre:
        paragraph.alignment = 2;
        return;
    case Keyword::AlignJustify:
        paragraph.alignment = 3;
        return;
    case Keyword::LeftIndent:
        paragraph.left = clampTwips(parameter);
        return;
    case Keyword::RightIndent:
        paragraph.right = clampTwips(parameter);
        return;
    case Keyword::FirstLineIndent:
        paragraph.firstLine = clampTwips(parameter);
        return;
    case Keyword::SpaceBefore:
        paragraph.before = std::clamp(parameter, 0, kMaxTwips);
        return;
    case Keyword::SpaceAfter:
        paragraph.after = std::clamp(parameter, 0, kMaxTwips);
        return;
    case Keyword::TabRight:
        paragraph.nextTabType = QTextOption::RightTab;
        return;
    case Keyword::TabCentre:
        paragraph.nextTabType = QTextOption::CenterTab;
        return;
    case Keyword::TabDecimal:
        paragraph.nextTabType = QTextOption::DelimiterTab;
        return;
    // The kind set by \tqr, \tqc or \tqdec holds for one stop: in \tqr\tx1440\tx2880 the first is
    // a right tab and the second a left one. The kind is reset even when the list is full and the
    // stop is dropped.
    case Keyword::TabStop:
        if (paragraph.tabs.size() < kMaxTabStops) {
            QTextOption::Tab tab;
            tab.position = std::clamp(parameter, 0, kMaxTwips) / rtf::kTwipsPerUnit;
            tab.type = paragraph.nextTabType;
            if (tab.type == QTextOption::DelimiterTab)
                tab.delimiter = QLatin1Char('.');
            paragraph.tabs.append(tab);
        }
        paragraph.nextTabType = QTextOption::LeftTab;
        return;
    case Keyword::ListOverride:
        paragraph.listOverride = parameter;
        return;
    case Keyword::ListLevel:
        paragraph.listLevel = std::clamp(parameter, 0, 8);
        return;
    default:
        return;
    }
}

void Parser::controlSymbol(char symbol)
{
    flushBytes();
    // Handled before the fallback count, so a \* does not use up one of the characters to be
    // dropped.
    if (symbol == '*') {
        m_starPending = true;
        return;
    }
    if (consumeSkippedCharacter())
        return;
    m_starPending = false;
    const Destination current = destination();
    switch (symbol) {
    // Goes through textBytes, so that an escaped brace or backslash reaches whatever is being
    // read, a font name as well as the text.
    case '\\':
    case '{':
    case '}':
        textBytes(&symbol, 1);
        return;
    // A backslash before a line end means the same as \par. A \r\n pair breaks once: the \n after
    // it is a bare line end, which run passes over.
    case '\r':
    case '\n':
        if (current == Destination::Normal)
            paragraphBreak();
        return;
    default:
        break;
    }
    if (current != Destination::Normal)
        return;
    switch (symbol) {
    case '~':
        appendCharacter(u'\u00A0');
        return;
    case '-':
        appendCharacter(u'\u00AD');
        return;
    case '_':
        appendCharacter(u'\u2011');
        return;
    case '\t':
        appendCharacter(u'\t');
        return;
    default:
        return; // \| \: and others that mark formulas and index entries
    }
}

// In a multi-byte code page one character may need two escapes, so such bytes wait in m_bytes
// until something else arrives and flushBytes decodes them together. In a single-byte page each is
// decoded at once.
void Parser::hexByte(unsigned char byte)
{
    if (consumeSkippedCharacter())
        return;
    m_starPending = false;
    switch (destination()) {
    case Destination::Normal: {
        const int codePage = codePageOf(state().chars);
        if (CodePage::isMultiByte(codePage)) {
            // Waiting bytes can be decoded only with the page they were read under, so they go
            // first when the page changes.
            if (!m_bytes.isEmpty() && m_bytesCodePage != codePage)
                flushBytes();
            m_bytesCodePage = codePage;
            m_bytes.append(char(byte));
        } else {
            appendCharacter(CodePage::decodeByte(codePage, byte).unicode());
        }
        return;
    }
    case Destination::FontTable:
        // An escaped byte is part of the name, even a ';'.
        appendFontByte(char(byte));
        return;
    default:
        return;
    }
}

void Parser::textBytes(const char *bytes, qsizetype count)
{
    // Text straight after \* names no destination at all, so the group is treated like an unknown
    // one.
    if (m_starPending) {
        m_starPending = false;
        enterDestination(Destination::Skip);
    }
    while (count > 0 && m_skipCharacters > 0) {
        --m_skipCharacters;
        ++bytes;
        --count;
    }
    if (count <= 0)
        return;
    switch (destination()) {
    case Destination::Normal: {
        flushBytes();
        const int codePage = codePageOf(state().chars);
        QString text;
        text.reserve(count);
        for (qsizetype i = 0; i < count; ++i) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            // Bytes below 0x80 are taken as ASCII without asking the code page, which spares the
            // lookup for ordinary Latin text and digits.
            text.append(byte < 0x80 ? QChar(byte) : CodePage::decodeByte(codePage, byte));
        }
        appendCharacters(text);
        return;
    }
    case Destination::FontTable:
        fontTableText(bytes, count);
        return;
    case Destination::ColourTable:
        colourTableText(bytes, count);
        return;
    case Destination::Picture:
        pictureText(bytes, count);
        return;
    default:
        return;
    }
}

void Parser::binary(qsizetype count)
{
    count = std::max<qsizetype>(count, 0);
    // Compared with what is left, not by adding to the position, so a huge count cannot overflow.
    // Nothing is taken from a block that is cut short.
    if (count > m_size - m_pos) {
        fail(RtfStatus::Truncated, truncatedMessage());
        return;
    }
    // Only a picture keeps binary data. In other places, and once a picture is too large, the
    // bytes are just stepped over below.
    if (destination() == Destination::Picture && !m_pictureTooLarge) {
        if (m_pictureData.size() + count > m_limits.maxPictureBytes) {
            m_pictureTooLarge = true;
            m_pictureData.clear();
        } else {
            m_pictureData.append(m_data + m_pos, count);
        }
    }
    m_pos += count;
}

void Parser::fontTableText(const char *bytes, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i) {
        // Ends the name; what follows up to the next \f is ignored, as m_fontNameDone is then set.
        if (bytes[i] == ';') {
            commitFont();
            continue;
        }
        appendFontByte(bytes[i]);
    }
}

// The most exact source wins: \cpg of the font, then its character set, then the page of the
// document.
int Parser::fontCodePage(const FontEntry &font) const
{
    if (font.codePage > 0)
        return font.codePage;
    if (const int codePage = CodePage::fromCharset(font.charset))
        return codePage;
    return m_documentCodePage;
}

// Name and waiting bytes together are held to kMaxFontNameLength; the rest of an overlong name is
// dropped without a fault.
void Parser::appendFontByte(char byte)
{
    if (m_fontBeingRead < 0 || m_fontNameDone)
        return;
    FontEntry &font = m_fonts[m_fontBeingRead];
    if (font.name.size() + font.bytes.size() < kMaxFontNameLength)
        font.bytes.append(byte);
}

void Parser::appendFontCharacter(QChar character)
{
    if (m_fontBeingRead < 0 || m_fontNameDone)
        return;
    FontEntry &font = m_fonts[m_fontBeingRead];
    // The bytes that wait came before this character, so they are decoded first; otherwise the
    // name's letters would change order.
    font.name += CodePage::decode(fontCodePage(font), std::exchange(font.bytes, QByteArray()));
    if (font.name.size() < kMaxFontNameLength)
        font.name.append(character);
}

// Decodes and tidies the finished name. It is called at a ';', at the next \f and when a group of
// the table closes; m_fontNameDone makes the second and later calls do nothing.
void Parser::commitFont()
{
    if (m_fontBeingRead < 0 || m_fontNameDone)
        return;
    m_fontNameDone = true;
    FontEntry &font = m_fonts[m_fontBeingRead];
    font.name = cleanFontName(
        font.name + CodePage::decode(fontCodePage(font), std::exchange(font.bytes, QByteArray())));
}

// Each ';' closes one entry, and its place is the index that \cf uses. For
// ";\red255\green0\blue0;" entry 0 is "no colour" and entry 1 is red. Other characters between the
// entries are ignored.
void Parser::colourTableText(const char *bytes, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i) {
        if (bytes[i] != ';')
            continue;
        // An entry with no components is "no colour": the text shows in the box's own colour,
        // which is black.
        if (m_colours.size() < 100000) {
            if (m_colourHasComponents)
                m_colours.emplace_back(QColor(m_red, m_green, m_blue));
            else
                m_colours.emplace_back(std::nullopt);
        }
        m_red = m_green = m_blue = 0;
        m_colourHasComponents = false;
    }
}

void Parser::pictureText(const char *bytes, qsizetype count)
{
    if (m_pictureTooLarge)
        return;
    // A photo is millions of digits: their bytes are written in place.
    qsizetype size = m_pictureData.size();
    // Room for the most bytes this piece can give. A digit left from before and 3 new ones make 2
    // bytes, which is (3 + 1) / 2; the resize at the end takes back what was not used.
    m_pictureData.resize(size + (count + 1) / 2);
    char *data = m_pictureData.data();
    for (qsizetype i = 0; i < count; ++i) {
        // Blanks and other characters that are not digits are passed over without breaking a pair.
        const int value = hexValue(bytes[i]);
        if (value < 0)
            continue;
        if (m_pictureNibble < 0) {
            m_pictureNibble = value;
            continue;
        }
        // Tested before each byte is written. The picture is given up as a whole, since a part of
        // it could not be shown, and its memory is emptied at once.
        if (size >= m_limits.maxPictureBytes) {
            m_pictureTooLarge = true;
            m_pictureData.clear();
            return;
        }
        data[size++] = char(m_pictureNibble * 16 + value);
        m_pictureNibble = -1;
    }
    m_pictureData.resize(size);
}

// Called for each piece of text and each escaped byte, so the last answer is kept by font number.
// A font missing from the table reads with the document's page.
int Parser::codePageOf(const CharState &chars)
{
    const int fontNumber = chars.font >= 0 ? chars.font : m_defaultFont;
    if (fontNumber != m_codePageFont) {
        const auto found = m_fonts.constFind(fontNumber);
        m_codePage = found != m_fonts.constEnd() ? fontCodePage(*found) : m_documentCodePage;
        m_codePageFont = fontNumber;
    }
    return m_codePage;
}

// No colour for an index outside the table as well as for an entry without components; the caller
// picks what that means.
std::optional<QColor> Parser::colourAt(int index) const
{
    if (index < 0 || index >= int(m_colours.size()))
        return std::nullopt;
    return m_colours[size_t(index)];
}

// A linear search is enough, as texts tend to use few states. At 64 the store is emptied, which
// keeps the search short in a text where every run differs.
QTextCharFormat Parser::charFormat(const CharState &chars)
{
    for (const auto &[state, format] : m_formats) {
        if (state == chars)
            return format;
    }
    constexpr size_t kMostFormats = 64;
    if (m_formats.size() == kMostFormats)
        m_formats.clear();
    m_formats.emplace_back(chars, makeCharFormat(chars));
    return m_formats.back().second;
}

QTextCharFormat Parser::makeCharFormat(const CharState &chars) const
{
    QTextCharFormat format;
    const int fontNumber = chars.font >= 0 ? chars.font : m_defaultFont;
    const auto font = m_fonts.constFind(fontNumber);
    if (font != m_fonts.constEnd()) {
        // A font table cut short leaves a name not yet decoded.
        const QString name = cleanFontName(font->name + CodePage::decode(fontCodePage(*font), font->bytes));
        if (!name.isEmpty())
            format.setFontFamilies(QStringList { name });
    }
    // Half points to points, keeping the half: \fs21 gives 10.5.
    format.setFontPointSize(chars.halfPoints / 2.0);
    format.setFontWeight(chars.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(chars.italic);
    format.setFontUnderline(chars.underline);
    format.setFontStrikeOut(chars.strike);
    // Text without a colour is set to black explicitly, while a missing background is left unset,
    // so nothing is painted behind the letters.
    format.setForeground(QColor(colourAt(chars.colour).value_or(QColor(Qt::black))));
    if (const auto background = colourAt(chars.background))
        format.setBackground(*background);
    if (chars.vertical > 0)
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (chars.vertical < 0)
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    return format;
}

QTextBlockFormat Parser::blockFormat(const ParagraphState &paragraph, bool inList) const
{
    QTextBlockFormat format;
    switch (paragraph.alignment) {
    case 1:
        format.setAlignment(Qt::AlignRight);
        break;
    case 2:
        format.setAlignment(Qt::AlignHCenter);
        break;
    case 3:
        format.setAlignment(Qt::AlignJustify);
        break;
    default:
        format.setAlignment(Qt::AlignLeft);
        break;
    }
    format.setLeftMargin(paragraph.left / rtf::kTwipsPerUnit);
    format.setRightMargin(paragraph.right / rtf::kTwipsPerUnit);
    format.setTopMargin(paragraph.before / rtf::kTwipsPerUnit);
    format.setBottomMargin(paragraph.after / rtf::kTwipsPerUnit);
    if (inList) {
        format.setTextIndent(0);
        // A list item keeps its first-line indent as a property, in twips as read, and not as a
        // text indent.
        format.setProperty(rtf::kListFirstLineIndentProperty, paragraph.firstLine);
    } else {
        format.setTextIndent(paragraph.firstLine / rtf::kTwipsPerUnit);
    }
    if (!paragraph.tabs.isEmpty())
        format.setTabPositions(paragraph.tabs);
    return format;
}

// \ls wins over \pn. The path for \ls1: the override gives \listid 5, the list with id 5 gives the
// format of level \ilvl, and format 0 gives decimal numbers.
ListKind Parser::listKindOf(const ParagraphState &paragraph) const
{
    if (paragraph.listOverride > 0) {
        const int listId = m_listOverrides.value(paragraph.listOverride, 0);
        for (const ListDefinition &list : m_lists) {
            if (list.id != listId || listId == 0)
                continue;
            const auto level = size_t(paragraph.listLevel);
            if (level < list.levelFormats.size())
                return listKindFromLevelFormat(list.levelFormats[level]);
            break;
        }
        // A list we could not look up still shows as bulleted, which is what it most likely is.
        return ListKind::Bullet;
    }
    return paragraph.numbering;
}

void Parser::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    const QString text = CodePage::decode(m_bytesCodePage, m_bytes);
    // Emptied before the text is handed on, since appendCharacters itself decodes whatever it
    // still finds in m_bytes and would add the same characters twice.
    m_bytes.clear();
    appendCharacters(text);
}

// The one way into the document's text. It gathers characters of equal formatting into m_text, so
// that a run goes in with one insertion, and it starts a paragraph only when a character for it
// really comes.
void Parser::appendCharacters(QStringView text)
{
    if (destination() != Destination::Normal)
        return;
    // These bytes were read before the new text. They are taken out before the call to itself,
    // which therefore goes only one level deep.
    if (!m_bytes.isEmpty()) {
        const QByteArray pending = std::exchange(m_bytes, QByteArray());
        appendCharacters(CodePage::decode(m_bytesCodePage, pending));
    }
    for (const QChar character : text) {
        const char16_t unit = character.unicode();
        // Characters that would make or break paragraphs or objects behind our back are not text.
        if (unit == QChar::ParagraphSeparator) {
            paragraphBreak();
            continue;
        }
        if ((unit < 0x20 && unit != u'\t') || unit == QChar::ObjectReplacementCharacter || unit == 0xFDD0
            || unit == 0xFDD1 || unit == 0xFDEF || unit == 0xFFFF)
            continue;
        if (m_paragraphPending)
            startPendingParagraph();
        const CharState &current = state().chars;
        // Looked at only when a character arrives, so formatting switched on and off with no text
        // between makes no run: "a\b\b0 b" stays one.
        if (!m_text.isEmpty() && !(current == m_textState))
            flushText();
        if (m_text.isEmpty())
            m_textState = current;
        m_text.append(character);
    }
}

// Bounds the work by counting runs, paragraphs and pictures. Passing the limit only sets the stop
// flag, so the element being made still goes in.
void Parser::spend(qint64 work)
{
    m_work += work;
    if (m_work > m_limits.maxElements)
        fail(RtfStatus::TooLarge, tooManyElementsMessage());
}

// Uses the state stored with the text, not the present one, which may already belong to what comes
// next. With no text waiting it costs nothing.
void Parser::flushText()
{
    if (m_text.isEmpty())
        return;
    spend(1);
    m_cursor.insertText(m_text, charFormat(m_textState));
    m_text.clear();
}

// Does the insertion that \par put off. The new block begins with the format of the one before,
// until finishParagraph replaces it when the paragraph ends.
void Parser::startPendingParagraph()
{
    spend(1);
    m_paragraphPending = false;
    flushText();
    m_cursor.insertBlock();
}

// Formats the paragraph that ends and only notes that another should follow. In "a\par\par b" the
// second \par finds the note set, so it makes an empty paragraph and ends it: three paragraphs in
// all.
void Parser::paragraphBreak()
{
    flushText();
    if (m_paragraphPending)
        startPendingParagraph();
    finishParagraph(m_stack.back());
    m_paragraphPending = true;
}

// Runs at the end of a paragraph because its settings may change up to the \par; those in force
// there hold for all of it. The block's character format is what an empty paragraph shows and what
// a list number is drawn with.
void Parser::finishParagraph(const GroupState &group)
{
    const ParagraphState &paragraph = group.paragraph;
    const ListKind kind = listKindOf(paragraph);
    m_cursor.setBlockFormat(blockFormat(paragraph, kind != ListKind::None));
    m_cursor.setBlockCharFormat(charFormat(group.chars));
    if (kind == ListKind::None)
        return;
    const QTextListFormat::Style style = listStyle(kind);
    const QTextBlock block = m_cursor.block();
    const QTextBlock previous = block.previous();
    // A list goes on when the paragraph directly before is in one of the same style, which keeps
    // the numbers running on. An ordinary paragraph between them starts a new list.
    if (previous.isValid() && previous.textList() && previous.textList()->format().style() == style) {
        // Adding to a list touches every item it has: long lists cost more.
        spend(1 + previous.textList()->count() / 32);
        previous.textList()->add(block);
        return;
    }
    QTextListFormat format;
    format.setStyle(style);
    format.setIndent(0); // the paragraph's own indents place it
    m_cursor.createList(format);
}

// Called when the \pict group has closed. It decodes the data within the limits and always inserts
// something: the picture, or a grey box of the size it would have, so that its place in the text
// is kept.
void Parser::insertPicture()
{
    // A picture is content like a character: after a \par it has to open the new paragraph, and
    // text read before it has to go in first.
    if (m_paragraphPending)
        startPendingParagraph();
    flushText();

    QImage image;
    QByteArray data = m_pictureKind == PictureKind::Dib ? bmpFromDib(m_pictureData) : m_pictureData;
    m_pictureData.clear();
    bool tooLarge = m_pictureTooLarge;
    // Data dropped for its size is counted as too large; no data, or a kind that cannot be drawn,
    // leaves the image null and counts as unreadable.
    if (!tooLarge && !data.isEmpty()
        && (m_pictureKind == PictureKind::Png || m_pictureKind == PictureKind::Jpeg
            || m_pictureKind == PictureKind::Dib)) {
        QBuffer buffer;
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        const QByteArray format = m_pictureKind == PictureKind::Png ? "png"
            : m_pictureKind == PictureKind::Jpeg                    ? "jpeg"
                                                                    : "bmp";
        QImageReader reader(&buffer, format);
        // The data must be of the kind that the control word named; no other image format is tried
        // on it.
        reader.setAutoDetectImageFormat(false);
        // Comes from the header, so the limits are checked before any memory is taken for the
        // pixels. A small file can claim a very large size.
        const QSize size = reader.size();
        const qint64 pixels = qint64(size.width()) * size.height();
        const qint64 charged = std::max(pixels, kMinimumPicturePixels);
        if (size.isValid() && !size.isEmpty()) {
            tooLarge = pixels > m_limits.maxPicturePixels
                || m_picturePixels + charged > m_limits.maxTotalPicturePixels
                || m_pictureBytes + data.size() > m_limits.maxTotalPictureBytes;
            // The charge is made before decoding and stays when that fails, so many broken
            // pictures cannot repeat the work for free.
            if (!tooLarge) {
                m_picturePixels += charged;
                m_pictureBytes += data.size();
                image = reader.read();
            }
        }
    }
    if (image.isNull()) {
        if (tooLarge)
            ++m_result.picturesTooLarge;
        else
            ++m_result.picturesUnreadable;
    }

    // The shown size: the goal size in twips when given, else the picture's own pixels, then scaled.
    double width = m_pictureGoalWidth > 0 ? m_pictureGoalWidth / rtf::kTwipsPerUnit
        : !image.isNull()                 ? image.width()
        : m_pictureWidth > 0              ? m_pictureWidth
                                          : 32;
    double height = m_pictureGoalHeight > 0 ? m_pictureGoalHeight / rtf::kTwipsPerUnit
        : !image.isNull()                   ? image.height()
        : m_pictureHeight > 0               ? m_pictureHeight
                                            : 32;
    // In percent: \picscalex50 halves the width. Zero and negative values are ignored and leave
    // the size as it is.
    if (m_pictureScaleX > 0)
        width = width * m_pictureScaleX / 100.0;
    if (m_pictureScaleY > 0)
        height = height * m_pictureScaleY / 100.0;
    width = std::clamp(width, 1.0, double(kMaxPictureUnits));
    height = std::clamp(height, 1.0, double(kMaxPictureUnits));

    // Names unique in the process, so that text inserted into a document never takes the name of a
    // picture it already has.
    static std::atomic<quint64> counter { 0 };
    QString name;
    if (image.isNull()) {
        // One grey pixel, stretched to each placeholder's size, serves them all.
        if (m_placeholderName.isEmpty()) {
            m_placeholderName = QLatin1String(rtf::kPlaceholderNamePrefix) + QString::number(++counter);
            QImage grey(1, 1, QImage::Format_RGB32);
            grey.fill(QColor(220, 220, 220));
            m_document->addResource(QTextDocument::ImageResource, QUrl(m_placeholderName), grey);
        }
        name = m_placeholderName;
    } else {
        // A name for each picture, since the format refers to its image by name: two pictures with
        // one name would show the same image.
        name = QLatin1String(rtf::kImageNamePrefix) + QString::number(++counter);
        m_document->addResource(QTextDocument::ImageResource, QUrl(name), image);
    }
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(width);
    format.setHeight(height);
    if (!image.isNull()) {
        // Written back as it came, not encoded again.
        data.squeeze();
        format.setProperty(rtf::kPictureBytesProperty, data);
    }
    // One element for the picture or its placeholder, whatever its size; pixels and bytes have
    // limits of their own.
    spend(1);
    m_cursor.insertImage(format);
}

// Tries the surest sign first: a byte-order mark, then valid UTF-8, then the Greek code page. The
// byte E1 followed by a space is not valid UTF-8, so it is read as a Greek alpha.
QString decodePlainText(const QByteArray &bytes)
{
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(view.sliced(3));
    // Text saved as UTF-16 says so by its byte-order mark.
    if (view.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringDecoder::Utf16LE).decode(view.sliced(2));
    if (view.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringDecoder::Utf16BE).decode(view.sliced(2));
    QStringDecoder utf8(QStringDecoder::Utf8);
    // Stored as a QString at once, because decode does its work only on conversion and hasError
    // says nothing before that.
    const QString text = utf8.decode(view);
    if (!utf8.hasError())
        return text;
    return CodePage::decode(kDefaultCodePage, bytes);
}

// Makes the line ends and the special characters fit for insertText, which starts a new paragraph
// at each '\n'.
void insertPlainText(const QByteArray &bytes, QTextCursor &cursor)
{
    QString text = decodePlainText(bytes);
    // Pairs first: the other way round, the \r of each \r\n would become a line end of its own and
    // double the paragraphs.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QString clean;
    clean.reserve(text.size());
    for (const QChar character : std::as_const(text)) {
        const char16_t unit = character.unicode();
        // The same characters that appendCharacters leaves out, except that '\n' stays, as it
        // separates the paragraphs here.
        if ((unit < 0x20 && unit != u'\t' && unit != u'\n') || unit == QChar::ObjectReplacementCharacter
            || unit == 0xFDD0 || unit == 0xFDD1 || unit == 0xFDEF || unit == 0xFFFF)
            continue;
        clean.append(unit == QChar::ParagraphSeparator ? QChar(u'\n') : character);
    }
    cursor.insertText(clean);
}

// Allows a UTF-8 mark and blanks before the first brace. readInto drops them, so the parser starts
// at the brace.
bool looksLikeRtf(const QByteArray &bytes)
{
    qsizetype start = 0;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        start = 3;
    while (start < bytes.size()
        && (bytes[start] == ' ' || bytes[start] == '\r' || bytes[start] == '\n' || bytes[start] == '\t'))
        ++start;
    return QByteArrayView(bytes).sliced(start).startsWith("{\\rtf");
}

} // namespace

bool readsAsText(const QByteArray &bytes)
{
    if (looksLikeRtf(bytes))
        return true;
    const QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF") || view.startsWith("\xFF\xFE") || view.startsWith("\xFE\xFF"))
        return true;
    // Text holds no control characters but the few that text files use (bell, backspace, tab, line
    // and page breaks, the old end-of-file mark and escape).
    for (const char c : view) {
        const auto byte = uchar(c);
        // A zero byte is enough to refuse, so UTF-16 passes only with the byte-order mark tested
        // above. Bytes from 0x80 up are accepted, as they are letters in a code page; empty input
        // counts as text.
        if (byte < 0x20 && (byte < 0x07 || byte > 0x0D) && byte != 0x1A && byte != 0x1B)
            return false;
    }
    return true;
}

namespace {

// The common step of readRtf and insertRtf. The caller has prepared the cursor and opened the edit
// block.
RtfResult readInto(const QByteArray &rtf, QTextCursor &cursor, const RtfLimits &limits, bool wholeDocument)
{
    if (rtf.size() > limits.maxInputBytes)
        return RtfResult { RtfStatus::TooLarge, tooLargeMessage(limits.maxInputBytes), false };
    if (!looksLikeRtf(rtf)) {
        insertPlainText(rtf, cursor);
        RtfResult result;
        result.plainText = true;
        return result;
    }
    // Found for certain, since looksLikeRtf has just seen "{\rtf" after nothing but a mark and
    // blanks.
    qsizetype start = rtf.indexOf('{');
    Parser parser(start > 0 ? rtf.mid(start) : rtf, cursor, limits, wholeDocument);
    return parser.run();
}

} // namespace

RtfResult readRtf(const QByteArray &rtf, QTextDocument &document, const RtfLimits &limits)
{
    // Checked before the document is cleared, so input that is too large leaves the old content in
    // place.
    if (rtf.size() > limits.maxInputBytes)
        return RtfResult { RtfStatus::TooLarge, tooLargeMessage(limits.maxInputBytes), false };
    // Loading is not something to undo: the history is off while the text goes in, and the
    // caller's setting returns afterwards. Turning it off also drops the steps of the content that
    // is replaced.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    QTextCursor cursor(&document);
    // One edit block: the cursor then does not lay out the paragraph after every insertion, which
    // would make long paragraphs of many runs take quadratic time.
    cursor.beginEditBlock();
    RtfResult result = readInto(rtf, cursor, limits, true);
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
    // Last, because the insertions mark the document as changed; freshly loaded text should not
    // count as edited.
    document.setModified(false);
    return result;
}

RtfResult readRtf(QStringView rtf, QTextDocument &document, const RtfLimits &limits)
{
    QByteArray bytes;
    bytes.reserve(rtf.size());
    for (const QChar character : rtf) {
        if (character.unicode() < 0x80) {
            bytes.append(char(character.unicode()));
        } else {
            // A stored string holds characters, not code-page bytes: keep them as they are.
            bytes.append("\\u");
            bytes.append(QByteArray::number(qint16(character.unicode())));
            bytes.append('?');
        }
    }
    return readRtf(bytes, document, limits);
}

RtfResult insertRtf(const QByteArray &rtf, QTextCursor &cursor, const RtfLimits &limits)
{
    // A null cursor has no document to insert into; the result is then a default one.
    if (cursor.isNull())
        return {};
    // Comes before the selection is removed, so refused input does not cost the user the selected
    // text.
    if (rtf.size() > limits.maxInputBytes)
        return RtfResult { RtfStatus::TooLarge, tooLargeMessage(limits.maxInputBytes), false };
    cursor.beginEditBlock();
    // Before readInto, whose parser counts the pictures in the document: those in the replaced
    // selection then no longer weigh against the limits. The shared edit block makes removal and
    // insertion one undo step.
    cursor.removeSelectedText();
    RtfResult result = readInto(rtf, cursor, limits, false);
    cursor.endEditBlock();
    return result;
}

} // namespace platform
