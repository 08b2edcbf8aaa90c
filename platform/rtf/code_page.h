#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// The Windows code pages that rich text files name: 1253 (Greek, the documents' own) and 1252
// (Western) come from tables of our own so that reading never depends on what the Qt build
// carries; other code pages go through Qt's converters and fall back to 1252.
class CodePage
{
public:
    // The code page that a font's \fcharset number stands for; 0 for "the document's own"
    // (DEFAULT_CHARSET) or an unknown number.
    static int fromCharset(int charset);

    // Decodes bytes of the given code page. Bytes that the code page leaves undefined give U+FFFD,
    // so that every byte stays one character.
    static QString decode(int codePage, const QByteArray &bytes);
    // One byte of a single-byte code page (1252, 1253 and the others Qt knows).
    static QChar decodeByte(int codePage, unsigned char byte);
    // True for code pages where a character may take two bytes (932, 936, 949, 950, 1361).
    static bool isMultiByte(int codePage);

    // The byte of code page 1253 for the character, or -1 when 1253 has no such character.
    static int encode1253(QChar character);
};

} // namespace platform
