/*
 * Opens, inserts and saves rich text files, with failures reported as a status and a Greek
 * message. The three functions that take a file in share readFile, which brings the bytes into
 * memory within the size limit, and hand them to the RTF reader only if that succeeded. Until then
 * the document or cursor is not touched. Saving goes the other way: the text is written to memory,
 * checked against the reading limits and only then put on disk.
 */
#include "platform/rtf/rtf_file.h"

#include "platform/files/atomic_save.h"
#include "platform/files/bounded_read.h"
#include "platform/files/error_texts.h"
#include "platform/files/open_database_files.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_writer.h"

#include <QFile>
#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>

namespace platform {

namespace {

// Reads the whole file within the size limit, or says why it cannot.
RtfResult readFile(const QString &path, const RtfLimits &limits, QByteArray &bytes)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return { RtfStatus::FileNotFound, QStringLiteral("Το αρχείο «%1» δεν βρέθηκε.").arg(path), false };
    if (info.isDir())
        return { RtfStatus::FileUnreadable, QStringLiteral("Το «%1» είναι φάκελος και όχι αρχείο.").arg(path),
            false };
    // Checked before opening, so that a file already too large is not read at all. A file of
    // exactly the limit passes. The message shows whole megabytes, rounded down: a limit of
    // 1,572,864 bytes would read as 1 MB.
    if (info.size() > limits.maxInputBytes)
        return { RtfStatus::TooLarge,
            QStringLiteral("Το αρχείο «%1» είναι πολύ μεγάλο για να ανοιχτεί (πάνω από %2 MB).")
                .arg(path)
                .arg(limits.maxInputBytes / (1024 * 1024)),
            false };
    // Has to come before the open below, so that such a file is refused without being opened here.
    if (isOpenDatabaseFile(path))
        return { RtfStatus::FileUnreadable,
            QStringLiteral("Το αρχείο «%1» δεν μπορεί να διαβαστεί: %2")
                .arg(path, reasonAfterColon(openDatabaseFileReason())),
            false };
    // Closed by its destructor on every return; the handle passed on below is valid only while
    // this object is open.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return { RtfStatus::FileUnreadable,
            QStringLiteral("Το αρχείο «%1» δεν μπορεί να διαβαστεί: %2")
                .arg(path, reasonAfterColon(greekSystemReason(file.errorString()))),
            false };
    // What the file holds, taken as it is read: the file may have grown since it was measured, and
    // is never read past the limit.
    if (const int problem = readWholeFile(file.handle(), limits.maxInputBytes, bytes))
        return { RtfStatus::FileUnreadable,
            QStringLiteral("Το αρχείο «%1» δεν μπορεί να διαβαστεί: %2")
                .arg(path, reasonAfterColon(systemErrorText(problem))),
            false };
    if (bytes.size() > limits.maxInputBytes)
        return { RtfStatus::TooLarge,
            QStringLiteral("Το αρχείο «%1» είναι πολύ μεγάλο για να ανοιχτεί (πάνω από %2 MB).")
                .arg(path)
                .arg(limits.maxInputBytes / (1024 * 1024)),
            false };
    return {};
}

} // namespace

RtfResult loadRtfFile(const QString &path, QTextDocument &document, const RtfLimits &limits)
{
    QByteArray bytes;
    RtfResult result = readFile(path, limits, bytes);
    if (!result.ok())
        return result;
    return readRtf(bytes, document, limits);
}

RtfResult loadEditableFile(const QString &path, QTextDocument &document, const RtfLimits &limits)
{
    QByteArray bytes;
    RtfResult result = readFile(path, limits, bytes);
    if (!result.ok())
        return result;
    // Checked on the bytes and not on the file's extension, and before readRtf, so that a refused
    // file leaves the document as it was.
    if (!readsAsText(bytes))
        return { RtfStatus::FileUnreadable,
            QStringLiteral("Το αρχείο «%1» δεν μπορεί να ανοιχτεί εδώ: δεν είναι κείμενο (.txt) ούτε "
                           "εμπλουτισμένο κείμενο (.rtf).")
                .arg(path),
            false };
    return readRtf(bytes, document, limits);
}

RtfResult insertRtfFile(const QString &path, QTextCursor &cursor, const RtfLimits &limits)
{
    QByteArray bytes;
    RtfResult result = readFile(path, limits, bytes);
    if (!result.ok())
        return result;
    return insertRtf(bytes, cursor, limits);
}

RtfResult saveRtfFile(const QString &path, const QTextDocument &document, const RtfLimits &limits)
{
    RtfWritten written;
    const QByteArray rtf = writeRtf(document, &written);
    // A text that could not be read back under the same limits is refused here, before anything is
    // written, so an earlier file at this path stays as it is.
    if (const QString unreadable = unreadableWhenWritten(written, limits); !unreadable.isEmpty())
        return { RtfStatus::TooLarge, unreadable, false };
    const SaveResult saved = saveAtomically(path, rtf);
    if (!saved.ok())
        return { RtfStatus::WriteFailed,
            QStringLiteral("Το αρχείο «%1» δεν μπορεί να αποθηκευτεί: %2")
                .arg(path, reasonAfterColon(saved.reason)),
            false };
    return {};
}

// Reads into a document of its own and keeps only the text. The status is not passed on: after a
// failed read the caller gets whatever text the document then holds.
QString rtfToPlainText(const QByteArray &rtf, const RtfLimits &limits)
{
    QTextDocument document;
    readRtf(rtf, document, limits);
    return document.toPlainText();
}

} // namespace platform
