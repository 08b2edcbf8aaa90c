#pragma once

#include "platform/rtf/rtf_result.h"

#include <QString>

class QTextCursor;
class QTextDocument;

namespace platform {

// Loads a rich-text file into the document (replacing its content). A file that is not rich text
// is read as plain text, as the rich-edit box does with .txt files.
RtfResult loadRtfFile(const QString &path, QTextDocument &document, const RtfLimits &limits = {});

// Loads a file that the user opens to edit, as loadRtfFile does; but a file that is neither rich
// text nor text (readsAsText) is refused (FileUnreadable) with a sentence that says so, so that its
// bytes are never shown as letters nor saved back over it.
RtfResult loadEditableFile(const QString &path, QTextDocument &document, const RtfLimits &limits = {});

// Inserts a rich-text file at the cursor, as one undo step.
RtfResult insertRtfFile(const QString &path, QTextCursor &cursor, const RtfLimits &limits = {});

// Writes the document as rich text, atomically: on failure the old file is left as it was. A text
// that would not open again whole (unreadableWhenWritten) is not written (TooLarge).
RtfResult saveRtfFile(const QString &path, const QTextDocument &document, const RtfLimits &limits = {});

// The plain text of rich text, as the document's positions count it (a paragraph break is one
// '\n', a picture one U+FFFC). Damaged input gives what could be read.
QString rtfToPlainText(const QByteArray &rtf, const RtfLimits &limits = {});

} // namespace platform
