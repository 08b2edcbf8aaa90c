#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QSlider;
class QToolButton;

namespace platform {

class MediaPlayer;

// What a sound shows while it plays, in place of the player's empty picture: the sound's title, a
// play/pause button, a position bar the listener can drag, and the time played and the length
// ("0:07 / 0:23"). It drives the player it is given and follows what the player reports.
class SoundPanel : public QWidget
{
    Q_OBJECT
public:
    explicit SoundPanel(MediaPlayer &player, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;

    // The time as the panel shows it: minutes and seconds ("1:05 / 2:30"), with hours from an hour
    // on ("1:02:03"); whole seconds, cut rather than rounded, so the count never runs ahead.
    static QString timeText(double position, double duration);

private:
    void showState(int state);
    void showPosition(double seconds);
    void showDuration(double seconds);
    void playOrPause();
    void seekToBar();

    MediaPlayer &m_player;
    QLabel *m_title = nullptr;
    QToolButton *m_playPause = nullptr;
    QSlider *m_position = nullptr;
    QLabel *m_time = nullptr;
    double m_duration = 0;
    double m_shownPosition = 0;
};

} // namespace platform
