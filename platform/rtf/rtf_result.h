#pragma once

#include <QString>
#include <QTextFormat>

namespace platform {

// How reading or writing rich text ended.
enum class RtfStatus {
    Ok,
    FileNotFound, // the file does not exist
    FileUnreadable, // it exists but cannot be read (a folder, no permission, an I/O error, or for
                    // a box that edits it, not text)
    TooLarge, // beyond RtfLimits::maxInputBytes (nothing was read) or maxElements (what came
              // before is kept)
    TooDeep, // groups nested deeper than RtfLimits::maxGroupDepth; what came before is kept
    Truncated, // the text ends inside a group or inside binary data; what came before is kept
    WriteFailed, // the file could not be written; the old file, if any, is unchanged
};

struct RtfResult
{
    RtfStatus status = RtfStatus::Ok;
    // A sentence for the user (Greek), empty when the status is Ok.
    QString message;
    // The input did not start with "{\rtf" and was read as plain text, as the rich-edit box does.
    bool plainText = false;

    bool ok() const { return status == RtfStatus::Ok; }
};

// Bounds on the work that one outside file can cause.
struct RtfLimits
{
    qsizetype maxInputBytes = qsizetype(64) * 1024 * 1024;
    int maxGroupDepth = 1000;
    // Paragraphs, runs of text and pictures that one text may make; beyond, reading stops with
    // TooLarge. An item added to a list counts more as the list grows, since each addition
    // touches the whole list.
    qint64 maxElements = 500000;
    // Encoded bytes of one picture (after hex decoding).
    qsizetype maxPictureBytes = qsizetype(16) * 1024 * 1024;
    // Decoded pixels of one picture, and of all pictures of one text together (every picture
    // counts at least 4096 pixels here). A picture beyond either is shown as a grey placeholder of
    // its size.
    qint64 maxPicturePixels = qint64(25) * 1000 * 1000;
    qint64 maxTotalPicturePixels = qint64(60) * 1000 * 1000;
};

namespace rtf {

// Lengths in rich text are twips; a QTextDocument lays out in pixels of a 96 dpi screen.
inline constexpr double kTwipsPerUnit = 15.0;

// A bulleted paragraph keeps its first-line offset (\fi, twips, usually negative: the bullet
// hangs in the left indent) in this block property; its textIndent stays 0 so that the text of the
// first line lines up with the others and the bullet is drawn to its left.
inline constexpr int kListFirstLineIndentProperty = QTextFormat::UserProperty + 0x5254;

// Pictures read from rich text live in the document's resources under names with this prefix.
inline constexpr char kImageNamePrefix[] = "rtfimage:";
// Pictures that cannot be shown (metafiles, damaged or oversized data) become a grey placeholder
// whose name starts with this prefix; it keeps the picture's size and its one character.
inline constexpr char kPlaceholderNamePrefix[] = "rtfimage:placeholder-";

} // namespace rtf

} // namespace platform
