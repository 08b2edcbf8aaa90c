/*
 * Keeps a title, a button, a position bar and a time label in step with a player. Clicks and bar
 * moves only make requests of the player; its signals then bring the result back through
 * showState, showPosition and showDuration. The constructor calls the same three once, so a panel
 * given a running player starts out right. The player is held by reference and must live as long
 * as the panel can be used.
 */
#include "platform/media/sound_panel.h"

#include "platform/media/media_player.h"

#include <QBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The bar counts in milliseconds.
int milliseconds(double seconds)
{
    // The limit of a day, 86,400,000 ms, fits the int that a slider counts in. 12.3456 s becomes
    // 12346.
    return static_cast<int>(std::lround(std::clamp(seconds, 0.0, 24.0 * 3600.0) * 1000.0));
}

QString clockText(double seconds)
{
    // Negative times count as 0. 3723.9 is cut to 3723: 1 hour, 62 % 60 = 2 minutes and 3 seconds,
    // so "1:02:03".
    const qint64 whole = seconds > 0 ? static_cast<qint64>(std::floor(seconds)) : 0;
    const qint64 hours = whole / 3600;
    const qint64 minutes = whole / 60 % 60;
    const qint64 rest = whole % 60;
    if (hours > 0) {
        return QStringLiteral("%1:%2:%3")
            .arg(hours)
            .arg(minutes, 2, 10, QLatin1Char('0'))
            .arg(rest, 2, 10, QLatin1Char('0'));
    }
    return QStringLiteral("%1:%2").arg(minutes).arg(rest, 2, 10, QLatin1Char('0'));
}

} // namespace

SoundPanel::SoundPanel(MediaPlayer &player, QWidget *parent)
    : QWidget(parent)
    , m_player(player)
{
    setObjectName(QStringLiteral("soundPanel"));
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("soundTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.15);
    m_title->setFont(titleFont);

    m_playPause = new QToolButton(this);
    m_playPause->setObjectName(QStringLiteral("playPauseButton"));
    m_playPause->setAutoRaise(true);
    m_playPause->setIconSize(QSize(24, 24));

    m_position = new QSlider(Qt::Horizontal, this);
    m_position->setObjectName(QStringLiteral("positionBar"));
    m_position->setAccessibleName(QStringLiteral("Θέση"));
    m_position->setRange(0, 0);

    m_time = new QLabel(this);
    m_time->setObjectName(QStringLiteral("timeLabel"));
    m_time->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for the longest text of the minutes form, so the bar does not jump as the time runs.
    m_time->setMinimumWidth(m_time->fontMetrics().horizontalAdvance(QStringLiteral("00:00 / 00:00")) + 4);

    auto *controls = new QHBoxLayout;
    controls->setSpacing(6);
    controls->addWidget(m_playPause);
    controls->addWidget(m_position, 1);
    controls->addWidget(m_time);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(8);
    layout->addWidget(m_title);
    layout->addLayout(controls);

    connect(m_playPause, &QToolButton::clicked, this, &SoundPanel::playOrPause);
    // A drag moves the medium as the thumb moves; a click or a key on the bar moves it by a step.
    connect(m_position, &QSlider::sliderMoved, this, &SoundPanel::seekToBar);
    // SliderMove is left out because sliderMoved already serves a drag, which would otherwise seek
    // twice. valueChanged is not used, since showPosition's own setValue would then seek the
    // player.
    connect(m_position, &QSlider::actionTriggered, this, [this](int action) {
        if (action != QAbstractSlider::SliderMove)
            seekToBar();
    });
    connect(&m_player, &MediaPlayer::playStateChanged, this, &SoundPanel::showState);
    connect(&m_player, &MediaPlayer::positionChanged, this, &SoundPanel::showPosition);
    connect(&m_player, &MediaPlayer::durationChanged, this, &SoundPanel::showDuration);

    // The length goes first: the slider bounds its value by its range, so a position set while the
    // range is 0 to 0 would be lost.
    showDuration(m_player.duration());
    showPosition(m_player.currentPosition());
    showState(m_player.playState());
}

void SoundPanel::setTitle(const QString &title)
{
    m_title->setText(title);
}

QString SoundPanel::title() const
{
    return m_title->text();
}

QString SoundPanel::timeText(double position, double duration)
{
    return clockText(position) + QStringLiteral(" / ") + clockText(duration);
}

void SoundPanel::showState(int state)
{
    // The button shows what a click would do, so paused and stopped look alike.
    const bool playing = state == MediaPlayer::Playing;
    m_playPause->setIcon(style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    const QString action = playing ? QStringLiteral("Παύση") : QStringLiteral("Αναπαραγωγή");
    m_playPause->setToolTip(action);
    m_playPause->setAccessibleName(action);
    m_playPause->setEnabled(!m_player.fileName().isEmpty());
}

void SoundPanel::showPosition(double seconds)
{
    // Kept for showDuration, which rewrites the label when only the length has changed.
    m_shownPosition = seconds;
    // The listener's thumb wins while it is held.
    if (!m_position->isSliderDown())
        m_position->setValue(milliseconds(seconds));
    m_time->setText(timeText(seconds, m_duration));
}

void SoundPanel::showDuration(double seconds)
{
    // An unknown length gives an empty range and a disabled bar, as there is nowhere to seek to.
    m_duration = seconds > 0 ? seconds : 0;
    m_position->setRange(0, milliseconds(m_duration));
    // Steps are in the bar's milliseconds: one second, and five for a page.
    m_position->setSingleStep(1000);
    m_position->setPageStep(5000);
    m_position->setEnabled(m_duration > 0);
    m_time->setText(timeText(m_shownPosition, m_duration));
}

void SoundPanel::playOrPause()
{
    // Asks the player itself, not the icon; the button changes only when playStateChanged arrives.
    if (m_player.playState() == MediaPlayer::Playing)
        m_player.pause();
    else
        m_player.play();
}

void SoundPanel::seekToBar()
{
    // During actionTriggered the slider has its new sliderPosition() but still its old value(). A
    // page step from 7000 reads 12000 here and seeks to 12 s.
    m_player.setCurrentPosition(m_position->sliderPosition() / 1000.0);
}

} // namespace platform
