#include "viewer/shell/frm_music.h"

#include "platform/media/media_player.h"
#include "viewer/shell/mod_global.h"

frmMusic::frmMusic()
{
    setObjectName(QStringLiteral("frmMusic"));
    setWindowTitle(QStringLiteral("Music"));
}

void frmMusic::onLoad()
{
    hide();
    if (!m_player) {
        m_player = platform::MediaPlayerFactory::create(this);
        m_player->setObjectName(QStringLiteral("MediaPlayer1"));
        // Played once: the end of the music is the end of the window.
        connect(m_player, &platform::MediaPlayer::endOfStream, this, [this] { unload(); });
        // A missing or unplayable file says nothing; the window just stays loaded and silent.
    }
    m_player->setFileName(
        modGlobal::contentFile(modGlobal::ContentKind::Sounds, QStringLiteral("Coti2.wav")));
}

void frmMusic::onUnload()
{
    // Unloading is how every window ends the music.
    if (m_player)
        m_player->stop();
}
