/*
 * Answers each request with the state changes and signals of a player, without opening or decoding
 * anything. Requests are logged first and then take effect through setState and setPosition, while
 * a test plays the medium's part through advanceTo, finish and fail.
 */
#include "platform/media/fake_media_player.h"

namespace platform {

FakeMediaPlayer::FakeMediaPlayer(QWidget *parent)
    : MediaPlayer(parent)
{
}

void FakeMediaPlayer::setState(int state)
{
    // Stopping a stopped player, for one, emits nothing.
    if (state == m_state)
        return;
    m_state = state;
    emit playStateChanged(state);
}

void FakeMediaPlayer::setPosition(double seconds)
{
    m_position = seconds;
    emit positionChanged(seconds);
}

void FakeMediaPlayer::setFileName(const QString &path)
{
    m_calls << QStringLiteral("open ") + path;
    m_fileName = path;
    forgetFailure();
    m_duration = 0;
    setPosition(0);
    setState(autoStart() && !path.isEmpty() ? Playing : Stopped);
}

void FakeMediaPlayer::play()
{
    m_calls << QStringLiteral("play");
    if (!m_fileName.isEmpty() && !repeatFailure())
        setState(Playing);
}

void FakeMediaPlayer::pause()
{
    m_calls << QStringLiteral("pause");
    if (!m_fileName.isEmpty())
        setState(Paused);
}

void FakeMediaPlayer::stop()
{
    m_calls << QStringLiteral("stop");
    setState(Stopped);
}

void FakeMediaPlayer::setCurrentPosition(double seconds)
{
    m_calls << QStringLiteral("position ") + QString::number(seconds);
    setPosition(seconds);
}

void FakeMediaPlayer::setDuration(double seconds)
{
    m_duration = seconds;
    emit durationChanged(seconds);
}

void FakeMediaPlayer::advanceTo(double seconds)
{
    setPosition(seconds);
}

void FakeMediaPlayer::finish()
{
    // Stopped comes first, so a slot on endOfStream that starts another file is not stopped
    // afterwards.
    setState(Stopped);
    emit endOfStream();
}

void FakeMediaPlayer::fail(const QString &description)
{
    // If the player is not stopped, this runs stop(), which adds "stop" to calls().
    reportFailure(description);
}

} // namespace platform
