/*
 * Builds the sound and video files byte by byte. The small put functions append little-endian
 * fields and RIFF chunks to byte arrays; MjpegAviWriter uses them to wrap JPEG frames in an AVI,
 * and waveFile to wrap samples in a WAV. Sizes precede contents in these formats, so inner parts
 * are assembled first and then put into outer ones. The music is synthesised from plucked strings
 * mixed into one buffer, given some room echo and turned into 16-bit samples.
 */
#include "media.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

namespace {

// Copies exactly four bytes without a terminator, so shorter codes are padded with a space, as in
// "AVI " and "fmt ".
void putFourCC(QByteArray &out, const char *code)
{
    out.append(code, 4);
}

void putU32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void putU16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

// A chunk: code, size, payload, and a pad byte when the payload is odd.
void putChunk(QByteArray &out, const char *code, const QByteArray &payload)
{
    putFourCC(out, code);
    putU32(out, quint32(payload.size()));
    out.append(payload);
    // The size field above leaves the pad byte out. The pad keeps the next chunk on an even
    // offset, where readers look for it.
    if (payload.size() % 2)
        out.append('\0');
}

// The size includes the four bytes of the type. No pad is needed, as the contents passed in are
// made of chunks and lists that already have even lengths.
void putList(QByteArray &out, const char *type, const QByteArray &content)
{
    putFourCC(out, "LIST");
    putU32(out, quint32(content.size() + 4));
    putFourCC(out, type);
    out.append(content);
}

} // namespace

// framesPerSecond must not be zero, since bytes() divides by it.
MjpegAviWriter::MjpegAviWriter(const QSize &size, int framesPerSecond)
    : m_size(size)
    , m_framesPerSecond(framesPerSecond)
{
}

// Stretches the frame to the size given in the headers, ignoring its proportions, and drops alpha.
// If encoding fails, the frames collected so far are unchanged.
bool MjpegAviWriter::addFrame(const QImage &frame, int quality)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    const QImage rgb = frame.scaled(m_size).convertToFormat(QImage::Format_RGB888);
    if (!rgb.save(&buffer, "JPG", quality))
        return false;
    m_frames << jpeg;
    return true;
}

// Can be called at any point; it describes the frames added so far and changes nothing.
QByteArray MjpegAviWriter::bytes() const
{
    quint32 largest = 0;
    for (const QByteArray &frame : m_frames)
        largest = std::max(largest, quint32(frame.size()));
    const quint32 frames = quint32(m_frames.size());
    const quint32 width = quint32(m_size.width());
    const quint32 height = quint32(m_size.height());

    // Fields follow the fixed order of the AVI main header, 56 bytes in all, so none may be moved
    // or left out. The first is microseconds per frame: 100000 at 10 frames a second.
    QByteArray mainHeader;
    putU32(mainHeader, quint32(1000000 / m_framesPerSecond));
    putU32(mainHeader, largest * quint32(m_framesPerSecond));
    putU32(mainHeader, 0);
    putU32(mainHeader, 0x10); // has an index
    putU32(mainHeader, frames);
    putU32(mainHeader, 0);
    putU32(mainHeader, 1);
    // The suggested buffer holds the largest frame plus its 8-byte chunk header.
    putU32(mainHeader, largest + 8);
    putU32(mainHeader, width);
    putU32(mainHeader, height);
    for (int i = 0; i < 4; ++i)
        putU32(mainHeader, 0);

    QByteArray streamHeader;
    putFourCC(streamHeader, "vids");
    putFourCC(streamHeader, "MJPG");
    putU32(streamHeader, 0);
    putU16(streamHeader, 0);
    putU16(streamHeader, 0);
    putU32(streamHeader, 0);
    // Scale and rate: the rate divided by the scale gives frames per second.
    putU32(streamHeader, 1);
    putU32(streamHeader, quint32(m_framesPerSecond));
    putU32(streamHeader, 0);
    putU32(streamHeader, frames);
    putU32(streamHeader, largest + 8);
    putU32(streamHeader, 0xFFFFFFFFu);
    putU32(streamHeader, 0);
    putU16(streamHeader, 0);
    putU16(streamHeader, 0);
    putU16(streamHeader, quint16(width));
    putU16(streamHeader, quint16(height));

    QByteArray format;
    // A bitmap header, which starts with its own length of 40 bytes.
    putU32(format, 40);
    putU32(format, width);
    putU32(format, height);
    putU16(format, 1);
    putU16(format, 24);
    putFourCC(format, "MJPG");
    putU32(format, width * height * 3);
    for (int i = 0; i < 4; ++i)
        putU32(format, 0);

    QByteArray streamList;
    putChunk(streamList, "strh", streamHeader);
    putChunk(streamList, "strf", format);
    QByteArray headerList;
    putChunk(headerList, "avih", mainHeader);
    putList(headerList, "strl", streamList);

    // Movie data; index offsets count from the 'movi' code.
    QByteArray movie;
    QByteArray index;
    for (const QByteArray &frame : m_frames) {
        putFourCC(index, "00dc");
        putU32(index, 0x10); // key frame
        // Has to be taken before the frame is appended to the movie. The first frame is at offset
        // 4; if it has 101 bytes, its chunk takes 8 + 101 + 1 and the second frame is at 114.
        putU32(index, quint32(movie.size() + 4));
        putU32(index, quint32(frame.size()));
        putChunk(movie, "00dc", frame);
    }

    QByteArray body;
    putFourCC(body, "AVI ");
    putList(body, "hdrl", headerList);
    putList(body, "movi", movie);
    putChunk(body, "idx1", index);

    QByteArray file;
    putFourCC(file, "RIFF");
    putU32(file, quint32(body.size()));
    file.append(body);
    return file;
}

namespace {

// A linear congruential generator with a fixed seed, so every build produces the same music.
class Noise
{
public:
    explicit Noise(std::uint32_t seed)
        : m_state(seed)
    {
    }
    double next()
    {
        // Relies on unsigned arithmetic wrapping at 32 bits.
        m_state = m_state * 1664525u + 1013904223u;
        // Drops the low eight bits, which are the least random in such a generator, and maps the
        // remaining 24 to the range from -1 up to just under 1.
        return double(m_state >> 8) / double(1u << 23) - 1.0;
    }

private:
    std::uint32_t m_state;
};

// Karplus-Strong string with a first-order all-pass for exact tuning.
void pluck(std::vector<double> &out, double startSeconds, int midi, double amplitude, double ringSeconds,
    int sampleRate, Noise &noise)
{
    const double frequency = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    const double delay = sampleRate / frequency;
    // The loop must last one period. The averaging filter adds half a sample, the line whole
    // samples and the all-pass the rest. Note 62 at 22050 Hz needs 75.09 samples: 74 in the line,
    // 0.5 and about 0.59. The 0.01 keeps that rest above zero, where the all-pass coefficient
    // would reach 1.
    const int length = std::max(2, int(std::floor(delay - 0.5 - 0.01)));
    const double fraction = delay - 0.5 - length;
    const double allpass = (1.0 - fraction) / (1.0 + fraction);
    std::vector<double> line(size_t(length), 0.0);
    for (double &v : line)
        v = noise.next();
    // Soften the excitation: a lyre's gut string sounds warm, not bright.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < length; ++i)
            line[size_t(i)] = 0.5 * (line[size_t(i)] + line[size_t((i + 1) % length)]);
    // The averaging filter passes a constant offset unweakened, so one left in the noise would
    // linger under the note.
    const double mean = std::accumulate(line.begin(), line.end(), 0.0) / length;
    for (double &v : line)
        v -= mean;
    // Gain per period that brings the string down to a thousandth after ringSeconds, before the
    // filter's own damping. At 100 Hz and 2 seconds that is 200 periods of about 0.966.
    const double loss = std::pow(0.001, 1.0 / (ringSeconds * frequency));
    const size_t start = size_t(startSeconds * sampleRate);
    const size_t samples = size_t(ringSeconds * sampleRate);
    double previous = 0, apIn = 0, apOut = 0;
    for (size_t n = 0; n < samples && start + n < out.size(); ++n) {
        // The line is a ring: each sample is read, then replaced by its filtered value for the
        // next period.
        const size_t i = n % size_t(length);
        const double x = line[i];
        const double lowpass = 0.5 * (x + previous);
        previous = x;
        const double y = allpass * lowpass + apIn - allpass * apOut;
        apIn = lowpass;
        apOut = y;
        line[i] = loss * y;
        // A 4 ms ramp avoids a click at the start of the note.
        const double attack = std::min(1.0, double(n) / (0.004 * sampleRate));
        // Adds rather than assigns, so overlapping notes sound together.
        out[start + n] += amplitude * attack * x;
    }
}

} // namespace

QByteArray synthesiseStartMusic(int sampleRate)
{
    struct Note
    {
        int midi;
        double beats;
    };
    const double beat = 0.6;
    // D Dorian: D E F G A B C.
    const std::vector<std::vector<Note>> phrases = {
        { { 62, 1 }, { 64, 0.5 }, { 65, 0.5 }, { 67, 1 }, { 69, 1 }, { 67, 0.5 }, { 65, 0.5 }, { 64, 1 },
            { 62, 2 } },
        { { 69, 1 }, { 71, 0.5 }, { 72, 0.5 }, { 74, 1.5 }, { 72, 0.5 }, { 69, 1 }, { 67, 1 }, { 69, 2 } },
        { { 74, 1 }, { 72, 0.5 }, { 69, 0.5 }, { 71, 1 }, { 67, 1 }, { 69, 0.5 }, { 67, 0.5 }, { 65, 1 },
            { 64, 2 } },
        { { 65, 1 }, { 67, 0.5 }, { 69, 0.5 }, { 67, 1 }, { 64, 1 }, { 65, 0.5 }, { 64, 0.5 }, { 62, 4 } },
    };
    // Open fifths under each phrase, plucked at its start and half-way.
    const std::vector<std::pair<int, int>> fifths = { { 50, 57 }, { 45, 52 }, { 43, 50 }, { 45, 52 } };
    double totalBeats = 0;
    for (const auto &phrase : phrases)
        for (const Note &note : phrase)
            totalBeats += note.beats;
    const double tail = 2.0;
    // 33 beats of 0.6 s plus the tail make 21.8 s. The tune starts at 0.2 s and ends at 20 s,
    // which leaves 1.8 s for the echo.
    std::vector<double> mix(size_t((totalBeats * beat + tail) * sampleRate), 0.0);
    Noise noise(20240601u);
    double time = 0.2;
    for (size_t p = 0; p < phrases.size(); ++p) {
        const double phraseStart = time;
        double phraseBeats = 0;
        for (const Note &note : phrases[p]) {
            // Longer notes ring longer: half a beat gives 1.1 s, two beats 2 s, and four are
            // capped at 2.2 s. Every pluck draws from the shared noise, so reordering the calls
            // changes the sound.
            pluck(mix, time, note.midi, 0.5, std::min(2.2, 0.8 + note.beats * beat), sampleRate, noise);
            time += note.beats * beat;
            phraseBeats += note.beats;
        }
        for (double at : { phraseStart, phraseStart + phraseBeats * beat / 2 }) {
            pluck(mix, at, fifths[p].first, 0.3, 2.6, sampleRate, noise);
            pluck(mix, at + 0.03, fifths[p].second, 0.22, 2.4, sampleRate, noise);
        }
    }
    // The closing chord, strummed: D, A, D, F.
    const double end = time - 4 * beat;
    int strum = 0;
    for (int midi : { 50, 57, 62, 65 })
        pluck(mix, end + 0.04 * strum++, midi, 0.25, 3.0, sampleRate, noise);

    // A small room: two feedback combs and an all-pass.
    std::vector<double> room(mix.size(), 0.0);
    // The two delays differ so that their echoes do not coincide.
    for (const auto &[delaySeconds, feedback] : { std::pair { 0.0297, 0.72 }, std::pair { 0.0371, 0.68 } }) {
        const size_t d = size_t(delaySeconds * sampleRate);
        std::vector<double> comb(mix.size(), 0.0);
        for (size_t n = 0; n < mix.size(); ++n)
            comb[n] = mix[n] + (n >= d ? feedback * comb[n - d] : 0.0);
        for (size_t n = 0; n < mix.size(); ++n)
            room[n] += comb[n] * 0.5;
    }
    const size_t ap = size_t(0.005 * sampleRate);
    std::vector<double> diffused(room.size(), 0.0);
    for (size_t n = 0; n < room.size(); ++n)
        diffused[n] = -0.6 * room[n] + (n >= ap ? room[n - ap] + 0.6 * diffused[n - ap] : 0.0);
    // Starts just above zero so that silence does not lead to a division by zero.
    double peak = 1e-9;
    for (size_t n = 0; n < mix.size(); ++n) {
        mix[n] = 0.85 * mix[n] + 0.15 * diffused[n];
        peak = std::max(peak, std::abs(mix[n]));
    }
    const size_t fade = size_t(1.5 * sampleRate);
    QByteArray pcm;
    pcm.reserve(int(mix.size() * 2));
    for (size_t n = 0; n < mix.size(); ++n) {
        double v = mix[n] / peak * 0.85;
        // Fades out the last 1.5 s. Adding on the left avoids an unsigned underflow when the music
        // is shorter than the fade.
        if (n + fade > mix.size())
            v *= double(mix.size() - n) / fade;
        char bytes[2];
        qToLittleEndian(qint16(std::lround(std::clamp(v, -1.0, 1.0) * 32767)), bytes);
        pcm.append(bytes, 2);
    }
    return pcm;
}

// Expects what synthesiseStartMusic returns: mono samples of two bytes each, hence the byte rate
// of twice the sample rate.
QByteArray waveFile(const QByteArray &pcm, int sampleRate)
{
    QByteArray format;
    putU16(format, 1); // PCM
    putU16(format, 1); // mono
    putU32(format, quint32(sampleRate));
    putU32(format, quint32(sampleRate * 2));
    putU16(format, 2);
    putU16(format, 16);
    QByteArray body;
    putFourCC(body, "WAVE");
    putChunk(body, "fmt ", format);
    putChunk(body, "data", pcm);
    QByteArray file;
    putFourCC(file, "RIFF");
    putU32(file, quint32(body.size()));
    file.append(body);
    return file;
}

// Creates missing folders first. QSaveFile writes to a temporary file and replaces the target only
// in commit, which also returns false after a failed write, so an old file survives an error.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}
