#include "platform/media/fake_media_player.h"

namespace platform {

FakeMediaPlayer::FakeMediaPlayer(QWidget *parent)
    : MediaPlayer(parent)
{
}

void FakeMediaPlayer::setFileName(const QString &path)
{
    m_calls << QStringLiteral("open ") + path;
    m_fileName = path;
    m_errorDescription.clear();
    m_position = 0;
    m_state = autoStart() && !path.isEmpty() ? Playing : Stopped;
}

void FakeMediaPlayer::play()
{
    m_calls << QStringLiteral("play");
    if (!m_fileName.isEmpty())
        m_state = Playing;
}

void FakeMediaPlayer::stop()
{
    m_calls << QStringLiteral("stop");
    m_state = Stopped;
}

void FakeMediaPlayer::setCurrentPosition(double seconds)
{
    m_calls << QStringLiteral("position ") + QString::number(seconds);
    m_position = seconds;
}

void FakeMediaPlayer::finish()
{
    m_state = Stopped;
    emit endOfStream();
}

void FakeMediaPlayer::fail(const QString &description)
{
    m_state = Stopped;
    m_errorDescription = description;
    emit error();
}

} // namespace platform
