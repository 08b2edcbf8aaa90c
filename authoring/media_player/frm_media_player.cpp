#include "authoring/media_player/frm_media_player.h"

#include "platform/files/error_texts.h"
#include "platform/media/media_player.h"
#include "platform/media/sound_panel.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_service.h"

#include <QAction>
#include <QFileInfo>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPixmap>
#include <QShortcut>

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
    // Without the system menu hint the frame draws no close box.
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint;
    if (host == PlayerHost::Authoring)
        flags |= Qt::WindowMinimizeButtonHint;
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
    QWidget *frame = subWindow();
    if (frame) {
        frame->setWindowFlags(frameFlags(m_host, true));
        frame->setWindowIcon(m_host == PlayerHost::Presentation ? noIcon() : windowIcon());
    }
    // Ctrl+F4 closes the window as its close box does, wherever the focus is inside it. The frame's
    // own menu holds the same keys but gets them only in some settings; they are taken from it so
    // that one shortcut owns them and they never count as ambiguous.
    const QKeySequence keys(Qt::CTRL | Qt::Key_F4);
    if (auto *mdiFrame = qobject_cast<QMdiSubWindow *>(frame); mdiFrame && mdiFrame->systemMenu()) {
        for (QAction *action : mdiFrame->systemMenu()->actions()) {
            QList<QKeySequence> shortcuts = action->shortcuts();
            if (shortcuts.removeAll(keys) > 0)
                action->setShortcuts(shortcuts);
        }
    }
    QWidget *target = frame ? frame : this;
    const QString name = QStringLiteral("closeKeys");
    if (!target->findChild<QShortcut *>(name, Qt::FindDirectChildrenOnly)) {
        auto *closeKeys
            = new QShortcut(keys, target, target, &QWidget::close, Qt::WidgetWithChildrenShortcut);
        closeKeys->setObjectName(name);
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
    // Asked before the window is shown, too: the face counts as soon as it is not hidden.
    if (m_soundPanel && !m_soundPanel->isHidden()) {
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
    // The file that does not play, why and the number; OK only, no icon, the program's own title.
    platform::MessageService::show(
        platform::failureText(
            QStringLiteral("Το αρχείο «%1» δεν παίζεται").arg(QFileInfo(m_player->fileName()).fileName()),
            number, description),
        platform::MessageButtons::Ok, platform::MessageIcon::None);
}

void frmMediaPlayer::onUnload()
{
    m_player->stop();
}

MediaPlayerWindows::~MediaPlayerWindows() = default;

void MediaPlayerWindows::closeAll()
{
    for (const std::unique_ptr<frmMediaPlayer> &window : m_windows) {
        if (window->isLoaded())
            window->unload();
    }
}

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
