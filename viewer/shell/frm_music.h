#pragma once

#include "platform/ui/form.h"

namespace platform {
class MediaPlayer;
}

// The hidden window that plays the start music once: loaded (never shown) by the start procedure,
// it plays Sounds/Coti2.wav of the content folder and unloads itself when the music ends. Windows
// that end the music earlier unload the loaded window named "frmMusic".
class frmMusic : public platform::Form
{
    Q_OBJECT
public:
    frmMusic();

    // The player, made at the first load; null before it.
    platform::MediaPlayer *MediaPlayer1() const { return m_player; }

protected:
    void onLoad() override;
    void onUnload() override;

private:
    platform::MediaPlayer *m_player = nullptr;
};
