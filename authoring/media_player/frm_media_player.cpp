#include "authoring/media_player/frm_media_player.h"

#include "platform/files/error_texts.h"
#include "platform/media/media_player.h"
#include "platform/media/sound_panel.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_service.h"

#include <QFileInfo>
#include <QIcon>
#include <QMdiArea>
#include <QPixmap>

#include <algorithm>

namespace glossaryplayer {

namespace {

using platform::Geometry;

// The window's and the player's sizes as designed, in twips.
constexpr QSize kDesignClientTwips(6780, 4860);
constexpr QSize kDesignPlayerTwips(4290, 3390);
// Wide enough for a caption on one line and a bar that can be dragged with some precision.
constexpr int kSoundPanelWidth = 320;

Qt::WindowFlags frameFlags(PlayerHost host, bool mdiChild)
{
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (host == PlayerHost::Authoring)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint;
    if (mdiChild)
        return flags | Qt::SubWindow;
    return flags | (host == PlayerHost::Authoring ? Qt::Window | Qt::MSWindowsFixedSizeDialogHint : Qt::Tool);
}

QIcon noIcon()
{
    QPixmap empty(16, 16);
    empty.fill(Qt::transparent);
    return QIcon(empty);
}

} // namespace

frmMediaPlayer::frmMediaPlayer(MediaRequest request, PlayerHost host, QWidget *parent)
    : platform::Form(parent)
    , m_request(std::move(request))
    , m_host(host)
{
    setObjectName(QStringLiteral("frmMediaPlayer"));
    setWindowFlags(frameFlags(host, false));
    if (host == PlayerHost::Presentation)
        setWindowIcon(noIcon());
    resize(Geometry::twipsToPixels(kDesignClientTwips));

    // The border is the display's own white background around the player.
    m_display = new QWidget(this);
    m_display->setObjectName(QStringLiteral("display"));
    m_display->setAutoFillBackground(true);
    QPalette white = m_display->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_display->setPalette(white);
    m_player = platform::MediaPlayerFactory::create(m_display);
    m_player->setObjectName(QStringLiteral("WMM"));
    m_display->setGeometry(QRect(QPoint(0, 0), Geometry::twipsToPixels(kDesignPlayerTwips)));
    m_player->setGeometry(m_display->rect());

    // At its end the medium goes back to its start; the window stays open.
    connect(m_player, &platform::MediaPlayer::endOfStream, this, [this] { m_player->setCurrentPosition(0); });
    connect(m_player, &platform::MediaPlayer::autoSized, this, [this] { fitToPlayer(); });
    connect(m_player, &platform::MediaPlayer::error, this,
        [this] { reportError(platform::errnum::InvalidFileFormat, m_player->errorDescription()); });
}

frmMediaPlayer::~frmMediaPlayer() = default;

int frmMediaPlayer::videoBorderWidth() const
{
    return m_host == PlayerHost::Authoring ? 5 : 10;
}

void frmMediaPlayer::applyFrame()
{
    if (QWidget *frame = subWindow()) {
        frame->setWindowFlags(frameFlags(m_host, true));
        frame->setWindowIcon(m_host == PlayerHost::Presentation ? noIcon() : windowIcon());
    }
}

void frmMediaPlayer::onLoad()
{
    applyFrame();
    // The settings come first, the file after them: with automatic start the file plays by itself.
    m_player->setAutoSize(true);
    m_player->setCurrentPosition(0);
    m_player->setAutoStart(true);
    m_player->move(videoBorderWidth(), videoBorderWidth());

    switch (m_request.MediaSelected) {
    case 1:
        m_player->setFileName(m_request.VideoPath);
        break;
    case 0:
        m_player->setFileName(m_request.SoundPath);
        showSoundPanel();
        break;
    default:
        break; // no file
    }
    fitToPlayer();
}

void frmMediaPlayer::showSoundPanel()
{
    if (!m_soundPanel)
        m_soundPanel = new platform::SoundPanel(*m_player, this);
    m_soundPanel->setTitle(
        windowTitle().isEmpty() ? QFileInfo(m_request.SoundPath).completeBaseName() : windowTitle());
    // The player has no picture for a sound: it stays, hidden, behind the face.
    m_display->hide();
    const QSize hint = m_soundPanel->sizeHint();
    m_soundPanel->setGeometry(
        QRect(QPoint(0, 0), QSize(std::max(hint.width(), kSoundPanelWidth), hint.height())));
    m_soundPanel->show();
}

void frmMediaPlayer::fitToPlayer()
{
    QSize client;
    if (m_soundPanel && m_soundPanel->isVisible()) {
        client = m_soundPanel->size();
    } else {
        const int border = videoBorderWidth();
        m_player->move(border, border);
        m_display->resize(m_player->size() + QSize(2 * border, 2 * border));
        client = m_display->size();
    }
    // The window's own size is its client area; the frame around it is the desktop's or the area's.
    setFixedSize(client);
    if (QWidget *frame = subWindow()) {
        frame->setMinimumSize(0, 0);
        frame->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        frame->resize(frame->sizeHint());
        frame->setFixedSize(frame->size());
    }
}

void frmMediaPlayer::reportError(int number, const QString &description)
{
    // The number, a line break and the description; OK only, no icon, the program's own title.
    platform::MessageService::show(QString::number(number) + QLatin1Char('\n') + description,
        platform::MessageButtons::Ok, platform::MessageIcon::None);
}

void frmMediaPlayer::onUnload()
{
    m_player->stop();
}

MediaPlayerWindows::~MediaPlayerWindows() = default;

frmMediaPlayer &MediaPlayerWindows::create(const MediaRequest &request, QMdiArea *area)
{
    // Windows closed since the last play are let go.
    std::erase_if(
        m_windows, [](const std::unique_ptr<frmMediaPlayer> &window) { return !window->isLoaded(); });
    auto window = std::make_unique<frmMediaPlayer>(request, m_host);
    if (area)
        window->setMdiArea(area);
    frmMediaPlayer &made = *window;
    m_windows.push_back(std::move(window));
    if (request.MediaSelected == 1) {
        made.setWindowTitle(kVideoCaption);
        m_video = &made;
        m_videoOpened = true;
    } else {
        made.setWindowTitle(kSoundCaption);
        m_sound = &made;
        m_soundOpened = true;
    }
    return made;
}

} // namespace glossaryplayer
