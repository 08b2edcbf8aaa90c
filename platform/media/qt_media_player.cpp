#include "platform/media/qt_media_player.h"

#include "platform/files/open_database_files.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoSink>

namespace platform {

namespace {

QString errorText(QMediaPlayer::Error kind)
{
    switch (kind) {
    case QMediaPlayer::ResourceError:
        return QStringLiteral("Το αρχείο πολυμέσων δεν βρέθηκε ή δεν μπορεί να διαβαστεί.");
    case QMediaPlayer::FormatError:
        return QStringLiteral("Η μορφή του αρχείου πολυμέσων δεν υποστηρίζεται.");
    case QMediaPlayer::NetworkError:
        return QStringLiteral("Σφάλμα δικτύου κατά την αναπαραγωγή.");
    case QMediaPlayer::AccessDeniedError:
        return QStringLiteral("Δεν επιτρέπεται η πρόσβαση στο αρχείο πολυμέσων.");
    default:
        return QStringLiteral("Το αρχείο πολυμέσων δεν μπορεί να αναπαραχθεί.");
    }
}

} // namespace

// Draws the frames where the player sits, as part of the window it is in. Qt's own video widget
// would give itself a window of the platform's own; in a workspace that makes every child window
// and its siblings native too, and the workspace then draws stale frames and doubled windows.
class QtMediaPlayer::VideoSurface : public QWidget
{
public:
    explicit VideoSurface(QWidget *parent)
        : QWidget(parent)
        , m_sink(new QVideoSink(this))
    {
        setObjectName(QStringLiteral("videoSurface"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        connect(m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
            m_frame = frame;
            update();
        });
    }

    QVideoSink *sink() const { return m_sink; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        if (m_frame.isValid()) {
            QVideoFrame::PaintOptions options;
            options.aspectRatioMode = Qt::KeepAspectRatio;
            m_frame.paint(&painter, QRectF(rect()), options);
        }
    }

private:
    QVideoSink *m_sink;
    QVideoFrame m_frame;
};

QtMediaPlayer::QtMediaPlayer(QWidget *parent)
    : MediaPlayer(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_video = new VideoSurface(this);
    layout->addWidget(m_video);

    m_player = new QMediaPlayer(this);
    m_audio = new QAudioOutput(this);
    m_player->setAudioOutput(m_audio);
    m_player->setVideoSink(m_video->sink());

    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia)
            emit endOfStream();
    });
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error kind, const QString &) {
        // The back end's own text is English and technical; the student reads what went wrong.
        if (kind != QMediaPlayer::NoError)
            reportFailure(errorText(kind));
    });
    connect(m_player, &QMediaPlayer::positionChanged, this,
        [this](qint64 milliseconds) { emit positionChanged(milliseconds / 1000.0); });
    connect(m_player, &QMediaPlayer::durationChanged, this,
        [this](qint64 milliseconds) { emit durationChanged(milliseconds / 1000.0); });
    connect(
        m_player, &QMediaPlayer::playbackStateChanged, this, [this] { emit playStateChanged(playState()); });
    // The size comes with the frame: the sink's own size getter would wait on the lock that the
    // sink holds while it reports a frame from this thread.
    connect(m_video->sink(), &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
        if (frame.size() == m_videoSize)
            return;
        m_videoSize = frame.size();
        applyVideoSize(m_videoSize);
    });
}

QtMediaPlayer::~QtMediaPlayer()
{
    // Stopped before the outputs go, so that no frame or sample reaches a deleted output.
    m_player->stop();
}

void QtMediaPlayer::setFileName(const QString &path)
{
    m_fileName = path;
    forgetFailure();
    m_videoSize = QSize();
    m_player->stop();
    // The back end would open and close the file: a database the process holds open is refused
    // first, as the back end refuses a file it cannot read (after the call).
    if (isOpenDatabaseFile(path)) {
        m_player->setSource(QUrl());
        QMetaObject::invokeMethod(
            this,
            [this, path] {
                if (m_fileName == path)
                    reportFailure(openDatabaseFileReason());
            },
            Qt::QueuedConnection);
        return;
    }
    m_player->setSource(path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path));
    if (autoStart() && !path.isEmpty())
        m_player->play();
}

void QtMediaPlayer::play()
{
    // The back end would take a failed file back to its playing state and report nothing more.
    if (!m_fileName.isEmpty() && !repeatFailure())
        m_player->play();
}

void QtMediaPlayer::pause()
{
    if (!m_fileName.isEmpty())
        m_player->pause();
}

void QtMediaPlayer::stop()
{
    m_player->stop();
}

int QtMediaPlayer::playState() const
{
    switch (m_player->playbackState()) {
    case QMediaPlayer::PlayingState:
        return Playing;
    case QMediaPlayer::PausedState:
        return Paused;
    case QMediaPlayer::StoppedState:
        break;
    }
    return Stopped;
}

void QtMediaPlayer::setCurrentPosition(double seconds)
{
    m_player->setPosition(static_cast<qint64>(seconds * 1000.0));
}

double QtMediaPlayer::currentPosition() const
{
    return m_player->position() / 1000.0;
}

double QtMediaPlayer::duration() const
{
    return m_player->duration() / 1000.0;
}

} // namespace platform
