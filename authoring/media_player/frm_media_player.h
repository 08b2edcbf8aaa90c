#pragma once

#include "platform/ui/form.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class QMdiArea;

namespace platform {
class MediaPlayer;
class SoundPanel;
} // namespace platform

// The media player window of the glossary: the authoring program's glossary editor and the
// presentation viewer's glossary window play a term's sound or video in it. (The main viewer's
// glossary has a player window of its own.)
namespace glossaryplayer {

// The program whose window it is: the frame and the video border differ.
enum class PlayerHost {
    Authoring, // fixed border with the window icon, close and minimise; a 5-pixel video border
    Presentation, // tool-window border without icon, close box only; a 10-pixel video border
};

// What the window takes from its opener: `MediaSelected` (0 the sound, 1 the video, anything else
// no file) and the full paths of the term's sound and video.
struct MediaRequest
{
    int MediaSelected = 0;
    QString SoundPath;
    QString VideoPath;
};

// The captions the openers give the windows.
inline const QString kSoundCaption = QStringLiteral("Ήχος ευρετηρίου");
inline const QString kVideoCaption = QStringLiteral("Βίντεο ευρετηρίου");

// The window `frmMediaPlayer`: a small modeless child window that plays one file from its load,
// sized to its player. At the end of the medium it goes back to the start and stays open; closing
// it (its close box, or Ctrl+F4) stops the player. A video shows inside a white border; a sound,
// which has no picture, shows a small player face (its title, play/pause, a position bar and the
// time). Every play makes a new window, so several can play at once.
class frmMediaPlayer : public platform::Form
{
    Q_OBJECT
public:
    frmMediaPlayer(MediaRequest request, PlayerHost host, QWidget *parent = nullptr);
    ~frmMediaPlayer() override;

    // The player control `WMM`.
    platform::MediaPlayer *WMM() const { return m_player; }
    // The face of a sound; null for a video or no file.
    platform::SoundPanel *soundPanel() const { return m_soundPanel; }
    // The white border around a video, in pixels.
    int videoBorderWidth() const;
    // What the window shows: the player in its border, or the face of a sound.
    QWidget *display() const { return m_display; }

    // `PayFile`: a file name the window keeps for whoever sets it; neither program reads it.
    QString PayFile() const { return m_payFile; }
    void setPayFile(const QString &file) { m_payFile = file; }

protected:
    void onLoad() override;
    void onUnload() override;

private:
    void applyFrame();
    void fitToPlayer();
    void showSoundPanel();
    void reportError(int number, const QString &description);

    MediaRequest m_request;
    PlayerHost m_host;
    QString m_payFile;
    QWidget *m_display = nullptr;
    platform::MediaPlayer *m_player = nullptr;
    platform::SoundPanel *m_soundPanel = nullptr;
};

// The player windows of one opener, which owns them: each play makes a new window (steps 3 to 5 of
// the opener's part: the selection, a new window made an MDI child of the opener's frame, its
// caption); the opener then centres and shows it. The last sound window and the last video window
// are at hand; windows made before stay open and playing. Windows closed since are let go when the
// next is made.
class MediaPlayerWindows
{
public:
    explicit MediaPlayerWindows(PlayerHost host)
        : m_host(host)
    {
    }
    ~MediaPlayerWindows();
    MediaPlayerWindows(const MediaPlayerWindows &) = delete;
    MediaPlayerWindows &operator=(const MediaPlayerWindows &) = delete;

    // A new, unloaded window for the medium (0 sound, 1 video), a child of the area when one is
    // given, with its caption.
    frmMediaPlayer &create(const MediaRequest &request, QMdiArea *area = nullptr);

    frmMediaPlayer *soundWindow() const { return m_sound; }
    frmMediaPlayer *videoWindow() const { return m_video; }
    bool soundOpened() const { return m_soundOpened; }
    bool videoOpened() const { return m_videoOpened; }
    // The windows still held (loaded or not yet let go).
    int count() const { return int(m_windows.size()); }
    // Closes every window made here that is still open, the older ones too.
    void closeAll();

private:
    PlayerHost m_host;
    std::vector<std::unique_ptr<frmMediaPlayer>> m_windows;
    QPointer<frmMediaPlayer> m_sound;
    QPointer<frmMediaPlayer> m_video;
    bool m_soundOpened = false;
    bool m_videoOpened = false;
};

} // namespace glossaryplayer
