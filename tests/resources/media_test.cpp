/*
 * Checks the sound, the video clips and the web page that go with the program by reading their
 * bytes. A small RIFF reader splits a file into chunks, and the wave and AVI tests look up the
 * chunks they need and read header fields at fixed offsets in them. Nested lists are split by
 * calling the same reader on the payload of a LIST chunk. Each level is asserted before the next
 * is read, since the offsets mean nothing if a chunk is absent.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

const QDir kProgramFolder(QStringLiteral(ORMELINA_TEST_BIN_DIR));

// A file that cannot be opened gives an empty array, which the size checks at the start of each
// test turn into a failure.
QByteArray readAll(const QString &relativePath)
{
    QFile file(kProgramFolder.filePath(relativePath));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// RIFF numbers are little-endian whatever the machine. The caller must make sure that four bytes
// are there, as nothing is checked here.
quint32 u32(const QByteArray &data, qsizetype at)
{
    return qFromLittleEndian<quint32>(data.constData() + at);
}

quint16 u16(const QByteArray &data, qsizetype at)
{
    return qFromLittleEndian<quint16>(data.constData() + at);
}

// A place in the file and not a copy of the payload, so the offset is only good with the byte
// array it was read from.
struct Chunk
{
    QByteArray code;
    qsizetype offset; // of the payload
    quint32 size;
};

// The chunks of a RIFF body between begin and end (each padded to an even size).
std::optional<QList<Chunk>> chunks(const QByteArray &data, qsizetype begin, qsizetype end)
{
    QList<Chunk> result;
    qsizetype at = begin;
    while (at + 8 <= end) {
        // Each chunk starts with a four-letter code and a four-byte size, and the size leaves out
        // those eight bytes.
        const quint32 size = u32(data, at + 4);
        // A chunk that claims more than its parent holds makes the whole list invalid, not just
        // that chunk.
        if (at + 8 + qsizetype(size) > end)
            return std::nullopt;
        result << Chunk { data.mid(at, 4), at + 8, size };
        // An odd payload is followed by a padding byte that its size does not count: size 5 moves
        // on by 8 + 5 + 1 = 14.
        at += 8 + size + (size % 2);
    }
    // One past the end is accepted for a last odd chunk whose padding byte is not counted in the
    // parent: 13 bytes holding a chunk of size 5 leave the position at 14. Stray bytes too few for
    // a chunk header are refused.
    if (at != end && at != end + 1)
        return std::nullopt;
    return result;
}

// Returns the first match. LIST chunks all share one code and are told apart by the four letters
// at the start of their payload, so data is needed only when a list type is given.
std::optional<Chunk> find(const QList<Chunk> &list, const QByteArray &code, const QByteArray &data = {},
    const QByteArray &listType = {})
{
    for (const Chunk &chunk : list)
        if (chunk.code == code && (listType.isEmpty() || data.mid(chunk.offset, 4) == listType))
            return chunk;
    return std::nullopt;
}

} // namespace

TEST(OrmelinaMedia, StartMusicIsAShortMonoWave)
{
    const QByteArray wave = readAll(QStringLiteral("Ormelina/Sounds/Coti2.wav"));
    ASSERT_GT(wave.size(), 44);
    ASSERT_EQ(wave.left(4), "RIFF");
    ASSERT_EQ(wave.mid(8, 4), "WAVE");
    // The RIFF size leaves out its own code and size field, hence the 8. The chunks begin at 12,
    // after the form type.
    EXPECT_EQ(u32(wave, 4), quint32(wave.size() - 8));
    const auto parts = chunks(wave, 12, wave.size());
    ASSERT_TRUE(parts.has_value());
    const auto format = find(*parts, "fmt ");
    const auto data = find(*parts, "data");
    ASSERT_TRUE(format && data);
    EXPECT_EQ(u16(wave, format->offset), 1); // PCM
    EXPECT_EQ(u16(wave, format->offset + 2), 1); // mono
    EXPECT_EQ(u32(wave, format->offset + 4), 22050u);
    EXPECT_EQ(u16(wave, format->offset + 14), 16);
    // One channel of 16 bits makes two bytes a sample, so 15 seconds are 661500 bytes.
    const qsizetype samples = data->size / 2;
    const double seconds = double(samples) / 22050;
    EXPECT_GE(seconds, 15.0);
    EXPECT_LE(seconds, 25.0);

    // Audible, not clipped, and ending in silence rather than being cut off.
    int peak = 0;
    qsizetype clipped = 0;
    double tailEnergy = 0;
    // At 22050 samples a second, the last 2205 are a tenth of a second.
    const qsizetype tailStart = samples - 2205;
    for (qsizetype i = 0; i < samples; ++i) {
        const int v = qFromLittleEndian<qint16>(wave.constData() + data->offset + 2 * i);
        peak = std::max(peak, std::abs(v));
        // The value is held in an int, so the lowest sample, -32768, has a proper absolute value
        // and is counted too.
        if (std::abs(v) >= 32767)
            ++clipped;
        if (i >= tailStart)
            tailEnergy += double(v) * v;
    }
    EXPECT_GT(peak, 16000);
    EXPECT_EQ(clipped, 0);
    // The root mean square of the tail must stay below 300, about one percent of full scale.
    EXPECT_LT(std::sqrt(tailEnergy / 2205), 300.0);
}

TEST(OrmelinaMedia, VideoClipsArePlayableMotionJpeg)
{
    for (int clip = 1; clip <= 10; ++clip) {
        SCOPED_TRACE(clip);
        const QByteArray avi = readAll(QStringLiteral("Ormelina/Videos/%1.avi").arg(clip));
        ASSERT_GT(avi.size(), 1000);
        ASSERT_EQ(avi.left(4), "RIFF");
        ASSERT_EQ(avi.mid(8, 4), "AVI ");
        EXPECT_EQ(u32(avi, 4), quint32(avi.size() - 8));
        const auto top = chunks(avi, 12, avi.size());
        ASSERT_TRUE(top.has_value());
        const auto header = find(*top, "LIST", avi, "hdrl");
        const auto movie = find(*top, "LIST", avi, "movi");
        const auto index = find(*top, "idx1");
        ASSERT_TRUE(header && movie && index);

        // The first four bytes of a list's payload are its type, so its own chunks start after
        // them.
        const auto headerParts = chunks(avi, header->offset + 4, header->offset + header->size);
        ASSERT_TRUE(headerParts.has_value());
        const auto mainHeader = find(*headerParts, "avih");
        const auto streamList = find(*headerParts, "LIST", avi, "strl");
        ASSERT_TRUE(mainHeader && streamList);
        const quint32 frames = u32(avi, mainHeader->offset + 16);
        EXPECT_EQ(u32(avi, mainHeader->offset + 32), 320u);
        EXPECT_EQ(u32(avi, mainHeader->offset + 36), 240u);
        // The header's first field is the time of one frame in microseconds: 30 frames of 100000
        // give 3 seconds.
        const double seconds = frames * u32(avi, mainHeader->offset) / 1e6;
        EXPECT_GE(seconds, 2.0);
        EXPECT_LE(seconds, 10.0);

        const auto streamParts = chunks(avi, streamList->offset + 4, streamList->offset + streamList->size);
        ASSERT_TRUE(streamParts.has_value());
        const auto streamHeader = find(*streamParts, "strh");
        const auto streamFormat = find(*streamParts, "strf");
        ASSERT_TRUE(streamHeader && streamFormat);
        EXPECT_EQ(avi.mid(streamHeader->offset, 4), "vids");
        EXPECT_EQ(avi.mid(streamHeader->offset + 4, 4), "MJPG");
        // The stream header carries its own length, which must agree with the frame count in the
        // main header.
        EXPECT_EQ(u32(avi, streamHeader->offset + 32), frames);
        EXPECT_EQ(avi.mid(streamFormat->offset + 16, 4), "MJPG");

        // Every frame is a JPEG of the stream's size, and the index points at each one.
        const auto movieParts = chunks(avi, movie->offset + 4, movie->offset + movie->size);
        ASSERT_TRUE(movieParts.has_value());
        // The movie list may hold only video frames; a sound chunk would upset this count.
        ASSERT_EQ(quint32(movieParts->size()), frames);
        // An index entry takes 16 bytes: code, flags, position and size.
        ASSERT_EQ(index->size, frames * 16);
        for (quint32 i = 0; i < frames; ++i) {
            const Chunk &frame = movieParts->at(i);
            EXPECT_EQ(frame.code, "00dc");
            const qsizetype entry = index->offset + 16 * i;
            EXPECT_EQ(avi.mid(entry, 4), "00dc");
            // Index positions count from the list type "movi" and point at a chunk's header, 8
            // bytes before its payload. The first frame therefore has position 4.
            EXPECT_EQ(movie->offset + u32(avi, entry + 8), frame.offset - 8);
            EXPECT_EQ(u32(avi, entry + 12), frame.size);
            // Decoding just the first and last frame keeps the test quick; the others are checked
            // by code, position and size.
            if (i == 0 || i == frames - 1) {
                const QImage picture = QImage::fromData(avi.mid(frame.offset, frame.size), "JPG");
                EXPECT_EQ(picture.size(), QSize(320, 240));
            }
        }
    }
}

TEST(OrmelinaMedia, CollectionsPageLinksOnlyToTheWeb)
{
    const QByteArray page = readAll(QStringLiteral("Ormelina/index.html"));
    ASSERT_FALSE(page.isEmpty());
    const QString text = QString::fromUtf8(page);
    EXPECT_TRUE(text.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    EXPECT_TRUE(text.contains(QStringLiteral("Συλλογές ευρημάτων στο διαδίκτυο")));
    qsizetype at = 0;
    int links = 0;
    while ((at = text.indexOf(QStringLiteral("href=\""), at)) >= 0) {
        // Steps over href=" so that the value can be cut out and the next search does not find the
        // same link again.
        at += 6;
        const QString target = text.mid(at, text.indexOf(QLatin1Char('"'), at) - at);
        EXPECT_TRUE(
            target.startsWith(QStringLiteral("https://")) || target.startsWith(QStringLiteral("http://")))
            << target.toStdString();
        ++links;
    }
    EXPECT_GE(links, 3);
}
