#include "viewer/shell/frm_video.h"

#include "controls/buttons/btn.h"
#include "platform/media/media_player.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_service.h"
#include "resources/ormelina/ormelina_pictures.h"
#include "viewer/shell/form1.h"
#include "viewer/shell/hot_region.h"
#include "viewer/shell/mod_global.h"
#include "viewer/shell/screen_window.h"
#include "viewer/shell/tour_screens.h"

#include <QPainter>

namespace {

using platform::Geometry;

struct ClipLine
{
    int top;
    int height;
};

// All lines stand at left 6000 and are 5580 twips wide.
constexpr ClipLine kClipLines[frmVideo::kClipCount] = {
    { 1920, 435 },
    { 2340, 420 },
    { 2760, 420 },
    { 3180, 420 },
    { 3600, 420 },
    { 4560, 420 },
    { 4980, 420 },
    { 5400, 420 },
    { 5820, 420 },
    { 6240, 420 },
};

} // namespace

frmVideo::frmVideo()
{
    setObjectName(QStringLiteral("frmVideo"));
    screenwindow::makeScreen(*this);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);

    for (int i = 0; i < kClipCount; ++i) {
        auto *line = new HotRegion(
            QStringLiteral("imgVideo"), i, QRect(6000, kClipLines[i].top, 5580, kClipLines[i].height), this);
        line->setProperty("Tag", QString::number(i + 1) + QStringLiteral(".avi"));
        connect(line, &HotRegion::clicked, this, &frmVideo::imgVideoClick);
        m_lines << line;
    }

    m_player = platform::MediaPlayerFactory::create(this);
    m_player->setObjectName(QStringLiteral("MediaPlayer1"));
    m_player->setGeometry(Geometry::twipsToPixels(QRect(1140, 2400, 4455, 3675)));
    connect(m_player, &platform::MediaPlayer::error, this, &frmVideo::playerError);

    // The bar of buttons along the bottom edge, in the menu colour.
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("picBar"));
    bar->setAutoFillBackground(true);
    bar->setBackgroundRole(QPalette::Button);
    m_btnBack = screenwindow::makeButton(*bar, QStringLiteral("btnBack"), QStringLiteral("BTNBACK"),
        { 5048, 45 }, QStringLiteral("Επιστροφή"));
    m_btnExit = screenwindow::makeButton(
        *bar, QStringLiteral("btnExit"), QStringLiteral("BTNEXIT"), { 6173, 45 }, QStringLiteral("Έξοδος"));
    connect(m_btnBack, &controls::Btn::Click, this, &frmVideo::btnBackClick);
    connect(m_btnExit, &controls::Btn::Click, this, &frmVideo::btnExitClick);
}

HotRegion *frmVideo::imgVideo(int index) const
{
    return index >= 0 && index < int(m_lines.size()) ? m_lines.at(index) : nullptr;
}

QString frmVideo::Tag(int index) const
{
    const HotRegion *line = imgVideo(index);
    return line ? line->property("Tag").toString() : QString();
}

void frmVideo::onLoad()
{
    // Entering the screen ends the start music when it still plays.
    if (platform::Form *music = platform::Form::findLoaded(QStringLiteral("frmMusic")))
        music->unload();

    setFixedSize(Geometry::twipsToPixels(QSize(12000, 9000)));
    screenwindow::centreOnScreen(*this);
    if (QWidget *bar = findChild<QWidget *>(QStringLiteral("picBar"))) {
        const int barHeight = Geometry::twipsToPixelsY(555);
        bar->setGeometry(0, height() - barHeight, width(), barHeight);
    }

    // The window is reused: it starts with no clip loaded and no line highlighted.
    for (HotRegion *line : std::as_const(m_lines))
        line->setPixmap(QPixmap());
    m_player->setFileName(QString());
    m_errorReported = false;
    m_currentClip = -1;
}

void frmVideo::onUnload()
{
    // Leaving the screen ends the clip.
    m_player->stop();
}

void frmVideo::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, ormelina::picture(QStringLiteral("frmVideo")));
}

void frmVideo::imgVideoClick(int index)
{
    // The clip on show goes on as it is.
    if (index == m_currentClip)
        return;
    if (HotRegion *previous = imgVideo(m_currentClip))
        previous->setPixmap(QPixmap());
    m_lines.at(index)->setPixmap(ormelina::picture(QStringLiteral("VIDEO") + QString::number(index + 1)));
    if (m_player->playState() == platform::MediaPlayer::Playing)
        m_player->stop();
    m_errorReported = false;
    m_player->setFileName(modGlobal::contentFile(modGlobal::ContentKind::Videos, Tag(index)));
    m_player->play();
    m_currentClip = index;
}

void frmVideo::playerError()
{
    // The player may report one failure of a clip several times over; the student hears of it once.
    // The screen stays as it is, the line highlighted.
    if (m_errorReported)
        return;
    m_errorReported = true;
    platform::MessageService::show(m_player->errorDescription(), platform::MessageButtons::Ok,
        platform::MessageIcon::None, QStringLiteral("Ορμελίνα"));
}

void frmVideo::btnBackClick()
{
    // The hall loads afresh; while no hall is registered there is nowhere to go back to.
    platform::Form *hall = TourScreens::screen(TourScreen::EntranceHall);
    if (!hall)
        return;
    hall->show();
    unload();
}

void frmVideo::btnExitClick()
{
    platform::Form::shared<Form1>().show();
    unload();
}
