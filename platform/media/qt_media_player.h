#pragma once

#include "platform/media/media_player.h"

class QAudioOutput;
class QMediaPlayer;

namespace platform {

// The player over Qt Multimedia. Without an audio device it plays silently and still reaches the
// end of the medium.
class QtMediaPlayer : public MediaPlayer
{
    Q_OBJECT
public:
    explicit QtMediaPlayer(QWidget *parent = nullptr);
    ~QtMediaPlayer() override;

    void setFileName(const QString &path) override;
    QString fileName() const override { return m_fileName; }
    void play() override;
    void pause() override;
    void stop() override;
    int playState() const override;
    void setCurrentPosition(double seconds) override;
    double currentPosition() const override;
    double duration() const override;

private:
    class VideoSurface;

    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_audio = nullptr;
    VideoSurface *m_video = nullptr;
    QSize m_videoSize;
    QString m_fileName;
};

} // namespace platform
