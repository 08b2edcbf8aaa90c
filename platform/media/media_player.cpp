/*
 * Keeps one failure per file from being announced again at each back-end report, and decides which
 * kind of player a window gets. The creator set last is shared by the whole process.
 */
#include "platform/media/media_player.h"

#include "platform/media/fake_media_player.h"
#include "platform/media/qt_media_player.h"

namespace platform {

namespace {

MediaPlayerFactory::Creator &creator()
{
    static MediaPlayerFactory::Creator c;
    return c;
}

} // namespace

void MediaPlayer::reportFailure(const QString &description)
{
    const bool news = !m_failed;
    if (news) {
        // Recorded before stop(), whose playStateChanged may reach a slot that already asks for
        // errorDescription().
        m_failed = true;
        m_errorDescription = description;
    }
    if (playState() != Stopped)
        stop();
    if (news)
        emit error();
}

bool MediaPlayer::repeatFailure()
{
    if (!m_failed)
        return false;
    if (playState() != Stopped)
        stop();
    emit error();
    return true;
}

MediaPlayer *MediaPlayerFactory::create(QWidget *parent)
{
    if (creator())
        return creator()(parent);
    return new QtMediaPlayer(parent);
}

void MediaPlayerFactory::setCreator(Creator c)
{
    creator() = std::move(c);
}

ScopedFakeMediaPlayers::ScopedFakeMediaPlayers()
{
    MediaPlayerFactory::setCreator([this](QWidget *parent) {
        auto *player = new FakeMediaPlayer(parent);
        m_players << player;
        return player;
    });
}

ScopedFakeMediaPlayers::~ScopedFakeMediaPlayers()
{
    // The creator captured this object, so it must go first. An empty one is set, not the one in
    // place before.
    MediaPlayerFactory::setCreator(nullptr);
}

FakeMediaPlayer *ScopedFakeMediaPlayers::last() const
{
    return m_players.isEmpty() ? nullptr : m_players.last().data();
}

} // namespace platform
