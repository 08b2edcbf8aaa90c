#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace platform {

// The media player control that windows place to play a sound or a video: setting its file name
// opens the file and, with automatic start (the default), plays it. A window shows the player's
// picture where it places the control; a sound shows nothing.
class MediaPlayer : public QWidget
{
    Q_OBJECT
public:
    // The play state as the programs read it; only Playing (2) is tested by them.
    enum PlayState { Stopped = 0, Paused = 1, Playing = 2 };

    explicit MediaPlayer(QWidget *parent = nullptr)
        : QWidget(parent)
    {
    }

    // Opens the file (an empty name closes the current one) and plays it when auto start is on.
    virtual void setFileName(const QString &path) = 0;
    virtual QString fileName() const = 0;
    // A file that failed does not play: its failure is reported again and the player stays stopped.
    virtual void play() = 0;
    // Holds the medium where it is; play() goes on from there.
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual int playState() const = 0;
    // Seconds from the beginning of the medium.
    virtual void setCurrentPosition(double seconds) = 0;
    virtual double currentPosition() const = 0;
    // The length of the medium in seconds; 0 while it is not known.
    virtual double duration() const = 0;
    // The description of the error of the file set, empty when there was none since it was set.
    QString errorDescription() const { return m_errorDescription; }

    void setAutoStart(bool autoStart) { m_autoStart = autoStart; }
    bool autoStart() const { return m_autoStart; }
    // With auto size on, the control takes the natural size of a video when it is known.
    void setAutoSize(bool autoSize) { m_autoSize = autoSize; }
    bool autoSize() const { return m_autoSize; }

signals:
    // The medium has played to its end.
    void endOfStream();
    // The medium could not be opened or played; errorDescription() says why. Reported once per
    // file set, with the player stopped, and again at each play() of that file.
    void error();
    // Auto size gave the control a new size.
    void autoSized(const QSize &size);
    // The playing position moved (while playing, or by setCurrentPosition).
    void positionChanged(double seconds);
    // The length of the medium became known or changed.
    void durationChanged(double seconds);
    // The play state changed (Stopped, Paused, Playing).
    void playStateChanged(int state);

protected:
    // The back end failed on the file set. Back ends report one failure several times over and may
    // leave their state at playing: the player is stopped at every report, and the failure is
    // reported once, until another file is set.
    void reportFailure(const QString &description);
    // For play(): true, with the failure reported again and the player stopped, when the file set
    // has failed.
    bool repeatFailure();
    // A new file: its failure will be news.
    void forgetFailure()
    {
        m_failed = false;
        m_errorDescription.clear();
    }

    // Takes the video's natural size when auto size is on.
    void applyVideoSize(const QSize &size)
    {
        if (!m_autoSize || !size.isValid() || size.isEmpty() || size == this->size())
            return;
        resize(size);
        emit autoSized(size);
    }

private:
    bool m_autoStart = true;
    bool m_autoSize = false;
    bool m_failed = false;
    QString m_errorDescription;
};

// Creates the players of the windows: Qt Multimedia, or fakes in tests.
class MediaPlayerFactory
{
public:
    using Creator = std::function<MediaPlayer *(QWidget *parent)>;
    // A new player, a child of the parent.
    static MediaPlayer *create(QWidget *parent);
    // An empty creator goes back to Qt Multimedia.
    static void setCreator(Creator creator);
};

class FakeMediaPlayer;

// Makes every player created for the life of a test a FakeMediaPlayer, and keeps them in order.
class ScopedFakeMediaPlayers
{
public:
    ScopedFakeMediaPlayers();
    ~ScopedFakeMediaPlayers();
    ScopedFakeMediaPlayers(const ScopedFakeMediaPlayers &) = delete;
    ScopedFakeMediaPlayers &operator=(const ScopedFakeMediaPlayers &) = delete;

    // Null entries are players that have been deleted since.
    const QList<QPointer<FakeMediaPlayer>> &players() const { return m_players; }
    FakeMediaPlayer *last() const;

private:
    QList<QPointer<FakeMediaPlayer>> m_players;
};

} // namespace platform
