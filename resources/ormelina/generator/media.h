#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

// A Motion-JPEG AVI file: one video stream whose every frame is a JPEG picture, with an index.
// GStreamer (avidemux + jpegdec) and FFmpeg both play it.
class MjpegAviWriter
{
public:
    MjpegAviWriter(const QSize &size, int framesPerSecond);

    bool addFrame(const QImage &frame, int quality = 82);
    QByteArray bytes() const;

private:
    QSize m_size;
    int m_framesPerSecond;
    QList<QByteArray> m_frames;
};

// The start music: a plucked-string melody in the Dorian mode, 16-bit mono PCM.
QByteArray synthesiseStartMusic(int sampleRate);
// A RIFF/WAVE file around 16-bit mono PCM samples.
QByteArray waveFile(const QByteArray &pcm, int sampleRate);

bool writeFile(const QString &path, const QByteArray &bytes);
