#pragma once

#include "platform/media/media_player.h"

#include <QStringList>

namespace platform {

// A player for tests: nothing is played; the test ends the medium or makes it fail.
class FakeMediaPlayer : public MediaPlayer
{
    Q_OBJECT
public:
    explicit FakeMediaPlayer(QWidget *parent = nullptr);

    void setFileName(const QString &path) override;
    QString fileName() const override { return m_fileName; }
    void play() override;
    void pause() override;
    void stop() override;
    int playState() const override { return m_state; }
    void setCurrentPosition(double seconds) override;
    double currentPosition() const override { return m_position; }
    double duration() const override { return m_duration; }

    // The medium plays to its end: the player stops and reports the end of the stream.
    void finish();
    // The back end reports that the medium fails, with the description; a test may report one
    // failure several times, as Qt Multimedia does.
    void fail(const QString &description);
    // The video's natural size becomes known.
    void setVideoSize(const QSize &size) { applyVideoSize(size); }
    // The medium's length becomes known.
    void setDuration(double seconds);
    // The medium has played to this point, as a playing player reports its progress.
    void advanceTo(double seconds);

    // What the program asked of the player, in order: "open <path>", "play", "pause", "stop",
    // "position <seconds>".
    const QStringList &calls() const { return m_calls; }

private:
    void setState(int state);
    void setPosition(double seconds);

    QString m_fileName;
    int m_state = Stopped;
    double m_position = 0;
    double m_duration = 0;
    QStringList m_calls;
};

} // namespace platform
