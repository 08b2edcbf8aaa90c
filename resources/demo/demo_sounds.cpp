/*
 * Turns a text recipe into the bytes of a WAV file. The first word picks the instrument and the
 * rest must parse as notes. The chosen branch sizes one buffer of doubles in seconds times
 * kSampleRate, sounds are written or added into it from their start samples, and the finished mix
 * is scaled and packed once at the end.
 */
#include "resources/demo/demo_sounds.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QtEndian>

#include <cmath>
#include <vector>

namespace demo {

namespace {

// Frequency of a note name such as "A4", "C#5" or "Bb3".
bool noteFrequency(const QString &note, double *frequency)
{
    // The position of a letter is its distance from C in semitones, with blanks where the sharps
    // fall: D is at 2, E at 4, F at 5, B at 11.
    static const QString names = QStringLiteral("C D EF G A B");
    if (note.size() < 2)
        return false;
    const int index = int(names.indexOf(note.at(0).toUpper()));
    // A blank would be found in the table too, at 1, so it is refused separately.
    if (index < 0 || note.at(0) == u' ')
        return false;
    int semitone = index;
    int pos = 1;
    if (note.at(pos) == u'#') {
        ++semitone;
        ++pos;
    } else if (note.at(pos) == u'b') {
        --semitone;
        ++pos;
    }
    bool ok = false;
    const int octave = note.mid(pos).toInt(&ok);
    if (!ok || octave < 1 || octave > 7)
        return false;
    // Numbered so that A4 is 12 * 5 + 9 = 69. Bb3 gives 12 * 4 + 10 = 58, about 233 Hz, and Cb4
    // has semitone -1, which lands on 59, the same as B3.
    const int midi = 12 * (octave + 1) + semitone;
    *frequency = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    return true;
}

// Karplus-Strong: a burst of noise through a short delay line sounds like a plucked string.
void pluck(std::vector<double> &out, int start, double frequency, double seconds, QRandomGenerator &random)
{
    // The delay is a whole number of samples, so the pitch is approximate: 440 Hz gives 50.1, cut
    // to 50.
    const int period = qMax(2, int(kSampleRate / frequency));
    std::vector<double> line(period);
    for (double &v : line)
        v = random.bounded(2.0) - 1.0;
    const int length = int(seconds * kSampleRate);
    for (int i = 0; i < length && start + i < int(out.size()); ++i) {
        const int k = i % period;
        const double next = line[(k + 1) % period];
        const double value = line[k];
        // Averaging neighbours wears down the high overtones first and 0.996 lets the rest fade,
        // which turns the noise into a tone. The slot is overwritten only after its old value was
        // read, and is heard again one period later.
        line[k] = 0.996 * 0.5 * (value + next);
        out[start + i] += value * 0.5;
    }
}

// Sums sines at multiples of the frequency and adds them to what the buffer already holds; samples
// past its end are dropped.
void reed(std::vector<double> &out, int start, double frequency, double seconds, bool brass)
{
    const int length = int(seconds * kSampleRate);
    for (int i = 0; i < length && start + i < int(out.size()); ++i) {
        const double t = double(i) / kSampleRate;
        // Fades in over 1/20 s and out over the last 1/12 s, so that a note does not click at
        // either end.
        const double envelope = qMin(1.0, t * 20) * qMin(1.0, (seconds - t) * 12);
        const double vibrato = 1 + 0.004 * std::sin(2 * M_PI * 5.5 * t);
        double v = 0;
        // Odd harmonics for the reed, all of them, louder, for the trumpet.
        for (int h = 1; h <= 7; h += brass ? 1 : 2)
            v += std::sin(2 * M_PI * frequency * h * vibrato * t) / (brass ? h * 0.8 : h * h);
        out[start + i] += v * envelope * 0.35;
    }
}

QByteArray toWav(const std::vector<double> &samples)
{
    // The floor keeps the gain finite when the samples are all zero.
    double peak = 0.0001;
    for (double v : samples)
        peak = qMax(peak, std::abs(v));
    const double gain = 0.8 / peak;
    QByteArray data;
    data.resize(qsizetype(samples.size()) * 2);
    for (size_t i = 0; i < samples.size(); ++i)
        qToLittleEndian<qint16>(
            qint16(qBound(-32767.0, samples[i] * gain * 32767, 32767.0)), data.data() + i * 2);
    QByteArray wav;
    const auto u32 = [&](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        wav.append(b, 4);
    };
    const auto u16 = [&](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        wav.append(b, 2);
    };
    wav.append("RIFF");
    // Counts the bytes after this field: 4 for WAVE, 8 + 16 for the format chunk, 8 for the data
    // header, then the samples.
    u32(quint32(36 + data.size()));
    wav.append("WAVEfmt ");
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(kSampleRate);
    u32(kSampleRate * 2);
    u16(2);
    u16(16);
    wav.append("data");
    u32(quint32(data.size()));
    wav.append(data);
    return wav;
}

} // namespace

// Failure is an empty array; error may be null and is left untouched on success.
QByteArray synthesise(const QString &recipe, QString *error)
{
    QStringList words = recipe.split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty()) {
        if (error)
            *error = QStringLiteral("empty sound recipe");
        return {};
    }
    const QString instrument = words.takeFirst();
    QList<double> notes;
    for (const QString &word : words) {
        double f = 0;
        if (!noteFrequency(word, &f)) {
            if (error)
                *error = QStringLiteral("\"%1\" is not a note in \"%2\"").arg(word, recipe);
            return {};
        }
        notes << f;
    }
    // An instrument that takes notes must be listed here as well as in the branches below, or its
    // notes are refused.
    const bool melodic = instrument == u"lyre" || instrument == u"aulos";
    if (melodic && notes.isEmpty()) {
        if (error)
            *error = QStringLiteral("%1 needs notes").arg(instrument);
        return {};
    }
    if (!melodic && !notes.isEmpty()) {
        if (error)
            *error = QStringLiteral("%1 plays no notes").arg(instrument);
        return {};
    }
    // Seeded from the recipe and not from the clock, so repeating a recipe repeats its noise.
    QRandomGenerator random(quint32(qHash(recipe)));
    std::vector<double> out;
    if (instrument == u"lyre") {
        const double step = 0.42;
        // The extra 1.6 s lets the last string ring: three notes make 2.86 s, and the third sounds
        // from 0.84 to 2.64 s. Plucks last longer than the step, so they overlap.
        out.assign(size_t((notes.size() * step + 1.6) * kSampleRate), 0.0);
        for (int i = 0; i < notes.size(); ++i)
            pluck(out, int(i * step * kSampleRate), notes[i], 1.8, random);
    } else if (instrument == u"aulos") {
        const double step = 0.5;
        out.assign(size_t((notes.size() * step + 0.2) * kSampleRate), 0.0);
        for (int i = 0; i < notes.size(); ++i)
            reed(out, int(i * step * kSampleRate), notes[i], step * 0.95, false);
    } else if (instrument == u"salpinx") {
        // The five notes and the gaps between them end at 2.15 s.
        out.assign(size_t(2.2 * kSampleRate), 0.0);
        const double call[] = { 392.0, 523.25, 659.25, 523.25, 784.0 };
        const double lengths[] = { 0.25, 0.25, 0.3, 0.25, 0.9 };
        double t = 0;
        for (int i = 0; i < 5; ++i) {
            reed(out, int(t * kSampleRate), call[i], lengths[i], true);
            t += lengths[i] + 0.05;
        }
    } else if (instrument == u"drum") {
        // The beat that kept the rowers of a trireme together.
        out.assign(size_t(4.0 * kSampleRate), 0.0);
        // The inner loop has no bounds check and relies on the buffer length: the last beat starts
        // at 3.1 s and ends at 3.5 s of 4.
        for (int beat = 0; beat < 6; ++beat) {
            const int start = int(beat * 0.62 * kSampleRate);
            for (int i = 0; i < int(0.4 * kSampleRate); ++i) {
                const double t = double(i) / kSampleRate;
                const double f = 90 * std::exp(-t * 6) + 55;
                out[start + i] += std::sin(2 * M_PI * f * t) * std::exp(-t * 9) * (beat % 2 == 0 ? 1.0 : 0.7);
            }
        }
    } else if (instrument == u"waves" || instrument == u"water") {
        const bool waves = instrument == u"waves";
        out.assign(size_t((waves ? 5.0 : 3.0) * kSampleRate), 0.0);
        double low = 0;
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = double(i) / kSampleRate;
            // Moves a twentieth of the way towards each new random value, which smooths the hiss
            // into a low rumble. The squared sine below swells it twice in 5 s.
            low += 0.05 * ((random.bounded(2.0) - 1.0) - low);
            if (waves)
                out[i] = low * (0.3 + 0.7 * std::pow(std::sin(M_PI * t / 2.5), 2));
        }
        if (!waves) {
            // Drops: short falling chirps at irregular moments.
            for (int d = 0; d < 9; ++d) {
                // The latest drop ends before 2.72 s, inside the 3 s buffer.
                const int start = int(random.bounded(2.6) * kSampleRate);
                const double f0 = 900 + random.bounded(900.0);
                for (int i = 0; i < int(0.12 * kSampleRate) && start + i < int(out.size()); ++i) {
                    const double t = double(i) / kSampleRate;
                    out[start + i] += std::sin(2 * M_PI * f0 * (1 + 4 * t) * t) * std::exp(-t * 40);
                }
            }
        }
    } else {
        if (error)
            *error = QStringLiteral("unknown instrument \"%1\"").arg(instrument);
        return {};
    }
    return toWav(out);
}

} // namespace demo
