#pragma once

#include "platform/docx/docx_error.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QTextDocument;

namespace platform {

// Writes rich text as a word-processor document (.docx): every paragraph with its alignment, indents and
// spacing; runs with font family, size, bold, italic, underline, strike-out and colour; lists as bullet
// or numbered lists; pictures embedded as PNG, each drawn at its size in the text or, when larger than
// the page's text area less its paragraph's indents, as large as fits there with its proportions kept.
// Paragraphs inside tables and frames are written one after the other. Sizes in the text document are
// pixels at 96 per inch.
std::optional<QByteArray> richTextToDocx(const QTextDocument &document, DocxError *error = nullptr);
// The same, written to `path` atomically.
bool saveRichTextAsDocx(const QTextDocument &document, const QString &path, DocxError *error = nullptr);

} // namespace platform
