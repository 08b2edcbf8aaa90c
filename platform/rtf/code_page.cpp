/*
 * Turns bytes of a Windows code page into Unicode text, and characters back into bytes of 1253.
 * Multi-byte pages are converted as a whole, since a character may span two bytes; the others go
 * byte by byte through decodeByte, which uses the tables here for 1253 and 1252 and Qt's converter
 * for the rest. Where Qt has no converter, both ways end in the 1252 table. Qt's converters are
 * kept in one shared map once looked up.
 */
#include "platform/rtf/code_page.h"

#include <QHash>
#include <QStringDecoder>

#include <array>
#include <map>
#include <memory>

namespace platform {

namespace {

// Upper halves (0x80..0xFF) of the two code pages; U+FFFD marks the bytes they leave undefined.
constexpr std::array<char16_t, 128> kUpper1253 = {
    0x20AC,
    0xFFFD,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0xFFFD,
    0x2030,
    0xFFFD,
    0x2039,
    0xFFFD,
    0xFFFD,
    0xFFFD,
    0xFFFD,
    0xFFFD,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0xFFFD,
    0x2122,
    0xFFFD,
    0x203A,
    0xFFFD,
    0xFFFD,
    0xFFFD,
    0xFFFD,
    0x00A0,
    0x0385,
    0x0386,
    0x00A3,
    0x00A4,
    0x00A5,
    0x00A6,
    0x00A7,
    0x00A8,
    0x00A9,
    0xFFFD,
    0x00AB,
    0x00AC,
    0x00AD,
    0x00AE,
    0x2015,
    0x00B0,
    0x00B1,
    0x00B2,
    0x00B3,
    0x0384,
    0x00B5,
    0x00B6,
    0x00B7,
    0x0388,
    0x0389,
    0x038A,
    0x00BB,
    0x038C,
    0x00BD,
    0x038E,
    0x038F,
    0x0390,
    0x0391,
    0x0392,
    0x0393,
    0x0394,
    0x0395,
    0x0396,
    0x0397,
    0x0398,
    0x0399,
    0x039A,
    0x039B,
    0x039C,
    0x039D,
    0x039E,
    0x039F,
    0x03A0,
    0x03A1,
    0xFFFD,
    0x03A3,
    0x03A4,
    0x03A5,
    0x03A6,
    0x03A7,
    0x03A8,
    0x03A9,
    0x03AA,
    0x03AB,
    0x03AC,
    0x03AD,
    0x03AE,
    0x03AF,
    0x03B0,
    0x03B1,
    0x03B2,
    0x03B3,
    0x03B4,
    0x03B5,
    0x03B6,
    0x03B7,
    0x03B8,
    0x03B9,
    0x03BA,
    0x03BB,
    0x03BC,
    0x03BD,
    0x03BE,
    0x03BF,
    0x03C0,
    0x03C1,
    0x03C2,
    0x03C3,
    0x03C4,
    0x03C5,
    0x03C6,
    0x03C7,
    0x03C8,
    0x03C9,
    0x03CA,
    0x03CB,
    0x03CC,
    0x03CD,
    0x03CE,
    0xFFFD,
};

// Only 0x80..0x9F of 1252 needs a table, as the other bytes equal their Unicode numbers. The index
// is the byte less 0x80: 0x85 reads entry 5, U+2026.
constexpr std::array<char16_t, 32> kControls1252 = {
    0x20AC,
    0xFFFD,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0xFFFD,
    0x017D,
    0xFFFD,
    0xFFFD,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0xFFFD,
    0x017E,
    0x0178,
};

QChar decode1252(unsigned char byte)
{
    if (byte < 0x80 || byte >= 0xA0)
        return QChar(byte);
    return QChar(kControls1252[byte - 0x80]);
}

// ASCII stands as it is and the upper half is looked up: 0xC1 reads entry 0x41, U+0391.
QChar decode1253(unsigned char byte)
{
    if (byte < 0x80)
        return QChar(byte);
    return QChar(kUpper1253[byte - 0x80]);
}

// Qt's converter for a code page, made once; null when Qt has none.
QStringDecoder *systemDecoder(int codePage)
{
    // The map owns the converters for the life of the process, so the pointers handed out stay
    // valid.
    static std::map<int, std::unique_ptr<QStringDecoder>> decoders;
    auto found = decoders.find(codePage);
    if (found == decoders.end()) {
        // Two spellings of the name are tried, "windows-1251" and then "cp1251". The converter is
        // shared by all callers, so it has to be stateless: an incomplete sequence at the end of
        // one call must not run into the next.
        auto decoder = std::make_unique<QStringDecoder>(
            QByteArray("windows-" + QByteArray::number(codePage)).constData(),
            QStringConverter::Flag::Stateless);
        if (!decoder->isValid())
            decoder = std::make_unique<QStringDecoder>(
                QByteArray("cp" + QByteArray::number(codePage)).constData(),
                QStringConverter::Flag::Stateless);
        if (!decoder->isValid())
            decoder.reset();
        // A page without a converter is stored too, as null, so that the names are not tried again
        // for every byte.
        found = decoders.emplace(codePage, std::move(decoder)).first;
    }
    return found->second.get();
}

} // namespace

// Gives only a number and does not check that Qt can convert it; a page without a converter is
// caught later, in decodeByte.
int CodePage::fromCharset(int charset)
{
    switch (charset) {
    case 0: // ANSI
    case 2: // Symbol: its bytes are kept as they stand
        return 1252;
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 130:
        return 1361;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 255:
        return 437;
    default:
        return 0;
    }
}

// Chooses the way taken in decode. Text of these pages has to go through decode, as decodeByte
// sees a single byte and cannot join a pair.
bool CodePage::isMultiByte(int codePage)
{
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950 || codePage == 1361;
}

QChar CodePage::decodeByte(int codePage, unsigned char byte)
{
    if (codePage == 1253)
        return decode1253(byte);
    // Bytes below 0x80 are taken as ASCII whatever the page, without asking for a converter.
    if (byte < 0x80 || codePage == 1252)
        return decode1252(byte);
    if (QStringDecoder *decoder = systemDecoder(codePage)) {
        const char raw = char(byte);
        const QString decoded = decoder->decode(QByteArrayView(&raw, 1));
        // Anything but exactly one character becomes U+FFFD, which keeps one character for each
        // byte.
        if (decoded.size() == 1)
            return decoded.at(0);
        return QChar(0xFFFD);
    }
    return decode1252(byte);
}

QString CodePage::decode(int codePage, const QByteArray &bytes)
{
    QString text;
    if (isMultiByte(codePage)) {
        // With no converter the bytes go through the loop below: each gives a character of its
        // own, so a two-byte character comes out as two.
        if (QStringDecoder *decoder = systemDecoder(codePage))
            return decoder->decode(bytes);
    }
    text.reserve(bytes.size());
    for (const char byte : bytes)
        text.append(decodeByte(codePage, static_cast<unsigned char>(byte)));
    return text;
}

// Reverses kUpper1253 once, on first use: entry 0x41 (U+0391) gives 0x80 + 0x41 = 0xC1. Undefined
// entries are left out, as otherwise U+FFFD would be given a byte. Half of a surrogate pair is not
// in the table and gives -1.
int CodePage::encode1253(QChar character)
{
    static const QHash<char16_t, int> table = [] {
        QHash<char16_t, int> map;
        for (int i = 0; i < 128; ++i) {
            if (kUpper1253[i] != 0xFFFD)
                map.insert(kUpper1253[i], 0x80 + i);
        }
        return map;
    }();
    const char16_t unit = character.unicode();
    if (unit < 0x80)
        return unit;
    return table.value(unit, -1);
}

} // namespace platform
