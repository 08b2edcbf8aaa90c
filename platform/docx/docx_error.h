#pragma once

#include <QString>
#include <QtGlobal>

namespace platform {

// What went wrong with a word-processor document. The message is Greek and names the file, ready to be
// shown to the user; the code lets the caller branch without reading the message.
enum class DocxErrorCode {
    None,
    FileNotFound, // the file does not exist
    ReadFailed, // the file exists but cannot be read
    NotWordDocument, // not a zip package (an old binary .doc, a text file, an empty file)
    Damaged, // a zip package that cannot be read through (bad header, bad checksum, cut short)
    MissingPart, // the package lacks the document body
    TooManyEntries, // more zip entries than DocxLimits allows
    TooLarge, // the file, an entry or the whole unpacked package passes DocxLimits
    UnsafeXml, // a part declares a DOCTYPE (entities, external references)
    BadXml, // a part is not well-formed XML or is nested too deep
    BookmarkNotFound, // no bookmark of that name
    NotInTableCell, // the bookmark does not stand in a table cell
    InvalidTemplate, // a template description that cannot become a document (bad or repeated bookmark)
    WriteFailed, // the document could not be written
    NotOpen, // the document object holds no document
};

struct DocxError
{
    DocxErrorCode code = DocxErrorCode::None;
    QString message;

    explicit operator bool() const { return code != DocxErrorCode::None; }
};

// Bounds on the work done for one outside file. The defaults take any real document, pictures
// included; tests lower them to reach the limits with small files.
struct DocxLimits
{
    qint64 maxFileSize = 256LL * 1024 * 1024;
    qint64 maxEntries = 4096;
    qint64 maxEntrySize = 64LL * 1024 * 1024; // unpacked size of one entry
    qint64 maxTotalSize = 256LL * 1024 * 1024; // unpacked size of all entries together
    int maxXmlDepth = 256;
};

namespace docx_detail {
// Fills *error (when given) and returns false, so that failures read as one line.
bool fail(DocxError *error, DocxErrorCode code, const QString &message);
// The file as the messages show it.
QString displayName(const QString &path);
} // namespace docx_detail

} // namespace platform
