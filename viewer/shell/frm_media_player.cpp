#include "viewer/shell/frm_media_player.h"

#include "platform/files/error_texts.h"
#include "platform/media/media_player.h"
#include "platform/media/sound_panel.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_service.h"
#include "viewer/shell/mod_global.h"

#include <QFileInfo>
#include <QScreen>

#include <algorithm>

namespace {

using platform::Geometry;

// Wide enough for a glossary term on one line and a bar that can be dragged with some precision.
constexpr int kSoundPanelWidth = 320;

// The file of the selection; empty when it selects neither the sound nor the video.
QString selectedFile(const MediaSelection &selection)
{
    switch (selection.MediaSelected) {
    case 0:
        return modGlobal::contentFile(modGlobal::ContentKind::Sounds, selection.SoundPath);
    case 1:
        return modGlobal::contentFile(modGlobal::ContentKind::Videos, selection.VideoPath);
    default:
        return QString();
    }
}

} // namespace

frmMediaPlayer::frmMediaPlayer(SelectionSource selection, QWidget *parent)
    : platform::Form(parent)
    , m_selection(std::move(selection))
{
    setObjectName(QStringLiteral("frmMediaPlayer"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
        | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(Geometry::twipsToPixels(QSize(4830, 3915)));
    m_player = platform::MediaPlayerFactory::create(this);
    m_player->setObjectName(QStringLiteral("WMM"));
    m_player->setGeometry(QRect(QPoint(0, 0), Geometry::twipsToPixels(QSize(4290, 3390))));
    // Played through once, the medium closes its window.
    connect(m_player, &platform::MediaPlayer::endOfStream, this, [this] { unload(); });
    connect(m_player, &platform::MediaPlayer::autoSized, this, [this] { fitToPlayer(); });
    connect(m_player, &platform::MediaPlayer::error, this, &frmMediaPlayer::playerError);
}

void frmMediaPlayer::playerError()
{
    // A file the player cannot play (a damaged sound) never ends: the student is told, the stopped
    // player shows it, and the window stays until it is closed.
    platform::MessageService::show(QString::number(platform::errnum::InvalidFileFormat) + QLatin1Char('\n')
            + m_player->errorDescription(),
        platform::MessageButtons::Ok, platform::MessageIcon::None, QStringLiteral("Ορμελίνα"));
}

void frmMediaPlayer::onLoad()
{
    m_player->setAutoSize(true);
    m_player->setCurrentPosition(0);
    const MediaSelection selection = m_selection ? m_selection() : MediaSelection();
    const bool selects = selection.MediaSelected == 0 || selection.MediaSelected == 1;
    if (selects) {
        const QString file = selectedFile(selection);
        if (selection.MediaSelected == 0)
            showSoundPanel(file);
        if (file.isEmpty() || !QFileInfo(file).isFile()) {
            // Nothing is played and the window stays as it is laid out; the student closes it.
            platform::MessageService::show(
                platform::failureText(file.isEmpty()
                        ? QStringLiteral("Δεν ορίστηκε αρχείο ήχου ή βίντεο")
                        : QStringLiteral("Το αρχείο «%1» δεν βρέθηκε").arg(QFileInfo(file).fileName()),
                    platform::errnum::FileNotFound, QString()),
                platform::MessageButtons::Ok, platform::MessageIcon::None, QStringLiteral("Ορμελίνα"));
            centreOnOwner();
            return;
        }
        m_player->setFileName(file);
    }
    fitToPlayer();
    centreOnOwner();
}

void frmMediaPlayer::centreOnOwner()
{
    const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    QRect area;
    if (owner)
        area = owner->frameGeometry();
    else if (const QScreen *screen = this->screen())
        area = screen->availableGeometry();
    if (area.isValid())
        move(area.center() - QPoint(width() / 2, height() / 2));
}

void frmMediaPlayer::fitToPlayer()
{
    // The window's own size is its client area: the frame is the desktop's.
    if (m_soundPanel)
        setFixedSize(m_soundPanel->size());
    else
        setFixedSize(m_player->size());
}

void frmMediaPlayer::showSoundPanel(const QString &file)
{
    if (!m_soundPanel)
        m_soundPanel = new platform::SoundPanel(*m_player, this);
    // The sound's title is the window's caption, the glossary term; a caption-less window names
    // the file.
    const QString title = windowTitle().isEmpty() ? QFileInfo(file).completeBaseName() : windowTitle();
    m_soundPanel->setTitle(title);
    // The player has no picture for a sound: it stays, hidden, behind the face.
    m_player->hide();
    const QSize hint = m_soundPanel->sizeHint();
    m_soundPanel->setGeometry(
        QRect(QPoint(0, 0), QSize(std::max(hint.width(), kSoundPanelWidth), hint.height())));
    m_soundPanel->show();
    fitToPlayer();
}

void frmMediaPlayer::onUnload()
{
    if (m_player->playState() == platform::MediaPlayer::Playing)
        m_player->stop();
}
