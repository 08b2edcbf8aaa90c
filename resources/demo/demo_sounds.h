#pragma once

#include <QByteArray>
#include <QString>

// Short synthesised sounds for the glossary and the viewer: a plucked lyre, a reed aulos, a
// rowing drum, a trumpet call, waves and dripping water. Written as 16-bit mono PCM WAV files.
namespace demo {

inline constexpr int kSampleRate = 22050;

// The WAV bytes of a sound recipe: an instrument followed by notes for the melodic ones
// ("lyre D4 F4 A4", "aulos E4 F4", "drum", "salpinx", "waves", "water"). Empty with a message for
// a recipe that cannot be played.
QByteArray synthesise(const QString &recipe, QString *error);

} // namespace demo
