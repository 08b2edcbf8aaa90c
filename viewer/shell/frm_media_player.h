#pragma once

#include "platform/ui/form.h"

#include <QString>

#include <functional>

namespace platform {
class MediaPlayer;
class SoundPanel;
} // namespace platform

// Which medium of a glossary entry to play: the glossary window's `MediaSelected` (0 the sound,
// 1 the video), `SoundPath` and `VideoPath` (file names of the Sounds and Videos folders of the
// content folder, without a folder).
struct MediaSelection
{
    int MediaSelected = 0;
    QString SoundPath;
    QString VideoPath;
};

// The small modal window in which the glossary plays the sound or the video of an entry. A new
// window is made for every playing; its creator sets its caption (the glossary term) and shows it
// modal over itself. It plays from its load and closes itself when the medium has played through
// once; closed early, it stops the player. A file the player cannot play is reported by its number
// and description, and the window stays. A video shows in the player; a sound, which has no
// picture, shows a small player face (its title, play/pause, a position bar and the time).
class frmMediaPlayer : public platform::Form
{
    Q_OBJECT
public:
    // The window asks for the selection while it loads, as the glossary holds it then.
    using SelectionSource = std::function<MediaSelection()>;

    explicit frmMediaPlayer(SelectionSource selection, QWidget *parent = nullptr);

    // The player control, made with the window.
    platform::MediaPlayer *WMM() const { return m_player; }
    // The face shown for a sound; null until the window has loaded a sound selection.
    platform::SoundPanel *soundPanel() const { return m_soundPanel; }

protected:
    void onLoad() override;
    void onUnload() override;

private:
    void fitToPlayer();
    void centreOnOwner();
    void showSoundPanel(const QString &file);
    void playerError();

    SelectionSource m_selection;
    platform::MediaPlayer *m_player = nullptr;
    platform::SoundPanel *m_soundPanel = nullptr;
};
