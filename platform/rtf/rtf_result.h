#pragma once

#include "platform/rtf/picture_bounds.h"

#include <QString>
#include <QTextFormat>

#include <utility>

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
    RtfResult(RtfStatus status = RtfStatus::Ok, QString message = {}, bool plainText = false)
        : status(status)
        , message(std::move(message))
        , plainText(plainText)
    {
    }

    RtfStatus status = RtfStatus::Ok;
    // A sentence for the user (Greek), empty when the status is Ok.
    QString message;
    // The input did not start with "{\rtf" and was read as plain text, as the rich-edit box does.
    bool plainText = false;
    // Pictures that could not be shown and stand as grey placeholders of their size: beyond
    // RtfLimits, or damaged, or of a kind that is not drawn (metafiles). They do not make the
    // reading fail; pictureMessage says it in Greek, empty when every picture was shown.
    int picturesTooLarge = 0;
    int picturesUnreadable = 0;
    QString pictureMessage;

    bool ok() const { return status == RtfStatus::Ok; }
    int droppedPictures() const { return picturesTooLarge + picturesUnreadable; }
};

// Bounds on the work that one outside file can cause. They are also what the programs let into a
// text (pictures inserted, pasted, dropped or read) and what they write, so that a text they saved
// always opens again whole: pictures as the picture files take them (picture_bounds.h), their
// encoded bytes written at twice their size in hex within maxInputBytes.
struct RtfLimits
{
    qsizetype maxInputBytes = qsizetype(256) * 1024 * 1024;
    int maxGroupDepth = 1000;
    // Paragraphs, runs of text and pictures that one text may make; beyond, reading stops with
    // TooLarge. An item added to a list counts more as the list grows, since each addition
    // touches the whole list.
    qint64 maxElements = 500000;
    // Encoded bytes of one picture (after hex decoding), and of all pictures of one text together.
    qsizetype maxPictureBytes = qsizetype(64) * 1024 * 1024;
    qsizetype maxTotalPictureBytes = qsizetype(120) * 1024 * 1024;
    // Decoded pixels of one picture, and of all pictures of one text together (every picture
    // counts at least 4096 pixels here). A picture beyond any of these bounds is shown as a grey
    // placeholder of its size, and the result says so.
    qint64 maxPicturePixels = kMaxPicturePixels;
    qint64 maxTotalPicturePixels = 3 * kMaxPicturePixels;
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
// The JPEG or PNG bytes that a picture was read or inserted from, kept in its image format, so that
// it is written as it came: a photo stays the JPEG it was, and no picture is encoded again on each
// save. A picture without them is written as PNG.
inline constexpr int kPictureBytesProperty = QTextFormat::UserProperty + 0x5255;
// Pictures that cannot be shown (metafiles, damaged or oversized data) become a grey placeholder
// whose name starts with this prefix; it keeps the picture's size and its one character.
inline constexpr char kPlaceholderNamePrefix[] = "rtfimage:placeholder-";

} // namespace rtf

} // namespace platform
