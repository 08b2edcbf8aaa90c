/*
 * Builds and runs the museum's screens: the base class makes the picture, its clickable regions
 * and the bottom bar, and PanoramaScreen adds two arrows and a timer. Construction decides which
 * controls exist; onLoad() sets the window's size, the positions and the bar's colour, so each
 * load starts again from the stored layout. Back and Exit end in moveTo(). While an arrow is held,
 * each timer tick hands the picture's position to panStep() and applies the position, arrow states
 * and stop that it returns.
 */
#include "viewer/tour/museum_screen.h"

#include "controls/buttons/btn.h"
#include "platform/files/error_texts.h"
#include "platform/ui/message_service.h"
#include "resources/tour/tour_pictures.h"
#include "viewer/shell/form1.h"
#include "viewer/shell/hot_region.h"
#include "viewer/shell/screen_window.h"
#include "viewer/tour/panorama_pan.h"
#include "viewer/tour/picture_box.h"

#include <QTimer>

using platform::Geometry;

namespace {

const QSize kWindowTwips(12000, 9000);
constexpr int kBarButtonTop = 45;
constexpr int kBarButtonWidth = 660;
// 45 + 510 = 555 twips, the default bar height, so a button of this size ends exactly at the bar's
// lower edge.
constexpr int kBarButtonHeight = 510;
// In milliseconds. At one 45-twip step per tick, the 6000 twips from the centre to an end take 134
// ticks, at best about 0.67 seconds.
constexpr int kPanInterval = 5;

} // namespace

MuseumScreen::MuseumScreen(const Layout &layout)
    : m_layout(layout)
{
    setObjectName(layout.name);
    screenwindow::makeScreen(*this);

    m_picture = new PictureBox(QStringLiteral("Picture1"), this);
    m_picture->resize(layout.pictureSize);
    // A picture that is missing leaves the box its laid-out size; the screen works without it.
    m_picture->setPicture(tour::picture(layout.name));

    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("Picture2"));
    m_bar->setAutoFillBackground(true);
    m_btnBack = screenwindow::makeButton(*m_bar, QStringLiteral("btnBack"), QStringLiteral("BTNBACK"),
        { layout.backLeft, kBarButtonTop }, QStringLiteral("Επιστροφή"));
    // backTarget() is pure virtual here, so it is called at the click, when the derived screen is
    // complete, and not while this constructor runs.
    connect(m_btnBack, &controls::Btn::Click, this, [this] { moveTo(backTarget()); });
    if (layout.exitLeft >= 0) {
        m_btnExit = screenwindow::makeButton(*m_bar, QStringLiteral("btnExit"), QStringLiteral("BTNEXIT"),
            { layout.exitLeft, kBarButtonTop }, QStringLiteral("Έξοδος"));
        connect(m_btnExit, &controls::Btn::Click, this, [this] { moveTo(platform::Form::shared<Form1>()); });
    }
}

HotRegion *MuseumScreen::addRegion(const QString &name, const museumlayout::Area &area)
{
    // The index is the list's size before the append, so it equals the region's position in
    // m_regions: the first gets 0, the second 1.
    auto *hot = new HotRegion(
        name, int(m_regions.size()), QRect(area.left, area.top, area.width, area.height), m_picture);
    hot->setObjectName(name);
    m_regions << hot;
    return hot;
}

HotRegion *MuseumScreen::addArrayRegion(int index, const museumlayout::Area &area)
{
    auto *hot = new HotRegion(
        QStringLiteral("Image1"), index, QRect(area.left, area.top, area.width, area.height), m_picture);
    m_regions << hot;
    return hot;
}

controls::Btn *MuseumScreen::addBarButton(
    const QString &name, const QPixmap &face, const QPixmap &pressed, int left, const QString &toolTip)
{
    auto *button = new controls::Btn(m_bar);
    button->setObjectName(name);
    button->initProperties();
    button->setPicture(controls::Picture(face.toImage()));
    button->setDownPicture(controls::Picture(pressed.toImage()));
    button->resizeTwips(kBarButtonWidth, kBarButtonHeight);
    button->move(Geometry::twipsToPixels(QPoint(left, kBarButtonTop)));
    button->setToolTip(toolTip);
    return button;
}

HotRegion *MuseumScreen::region(const QString &name) const
{
    for (HotRegion *hot : m_regions) {
        if (hot->objectName() == name)
            return hot;
    }
    return nullptr;
}

HotRegion *MuseumScreen::Image1(int index) const
{
    // Image1(3) looks for "Image13". A lone region named "Image1" is not found by Image1(0), which
    // looks for "Image10".
    return region(QStringLiteral("Image1") + QString::number(index));
}

platform::ColorNumber MuseumScreen::barColor() const
{
    return platform::numberFromColor(m_bar->palette().color(QPalette::Window));
}

int MuseumScreen::innerWidthTwips() const
{
    return Geometry::pixelsToTwipsX(width());
}

void MuseumScreen::onLoad()
{
    // The window's size comes first: centring the picture and placing the bar both read it further
    // down. 12000 x 9000 twips are 800 x 600 pixels at 15 twips per pixel.
    setFixedSize(Geometry::twipsToPixels(kWindowTwips));
    screenwindow::centreOnScreen(*this);
    if (m_layout.centred)
        m_picture->moveTwips(centredLeft(innerWidthTwips(), m_picture->widthTwips()), 0);
    else
        m_picture->moveTwips(m_layout.laidOut.x(), m_layout.laidOut.y());

    const int barHeight = Geometry::twipsToPixelsY(m_layout.barHeight);
    m_bar->setGeometry(0, height() - barHeight, width(), barHeight);
    QPalette palette = m_bar->palette();
    palette.setColor(QPalette::Window, platform::colorFromNumber(m_layout.barColor));
    m_bar->setPalette(palette);
    // A picture 600 pixels high fills the window's height and reaches down behind the bar, so the
    // bar has to be on top.
    m_bar->raise();
}

void MuseumScreen::moveTo(platform::Form &target)
{
    target.show();
    unload();
}

// ---------------------------------------------------------------------------------------------

PanoramaScreen::PanoramaScreen(const QString &name, const QString &leftToolTip)
    : MuseumScreen([&name] {
        Layout layout;
        layout.name = name;
        layout.pictureSize = QSize(1600, 600);
        layout.backLeft = 5048;
        layout.exitLeft = 6173;
        return layout;
    }())
{
    // The button's name gives the picture's direction and the tooltip the view's: cmdRight moves
    // the picture right, which shows more of its left side, hence "Αριστερή".
    m_cmdRight = addBarButton(QStringLiteral("cmdRight"), tour::picture(QStringLiteral("CMDRIGHT")),
        tour::picture(QStringLiteral("CMDRIGHTDN")), 1440, QStringLiteral("Αριστερή μετακίνηση"));
    m_cmdLeft = addBarButton(QStringLiteral("cmdLeft"), tour::picture(QStringLiteral("CMDLEFT")),
        tour::picture(QStringLiteral("CMDLEFTDN")), 9810, leftToolTip);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    // Each tick moves the picture a fixed distance, so the pan is only as even as the ticks; Qt's
    // default coarse timer allows them to drift.
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &PanoramaScreen::panTick);

    connect(m_cmdLeft, &controls::Btn::MouseDown, this,
        [this](int button, int, float, float) { arrowDown(QStringLiteral("Left"), button); });
    connect(m_cmdRight, &controls::Btn::MouseDown, this,
        [this](int button, int, float, float) { arrowDown(QStringLiteral("Right"), button); });
    connect(
        m_cmdLeft, &controls::Btn::MouseUp, this, [this](int button, int, float, float) { arrowUp(button); });
    connect(m_cmdRight, &controls::Btn::MouseUp, this,
        [this](int button, int, float, float) { arrowUp(button); });
}

void PanoramaScreen::onLoad()
{
    MuseumScreen::onLoad();
    // Every visit starts centred, idle, with both arrows enabled.
    m_timer->stop();
    m_timer->setInterval(kPanInterval);
    m_panDirection.clear();
    m_cmdLeft->setEnabled(true);
    m_cmdRight->setEnabled(true);
}

void PanoramaScreen::arrowDown(const QString &direction, int button)
{
    // Only the left button pans; the others just show the pressed picture.
    if (button != 1)
        return;
    m_panDirection = direction;
    m_timer->start();
}

void PanoramaScreen::arrowUp(int button)
{
    // Releasing another button while the left one is still down must not end the pan.
    if (button == 1)
        m_timer->stop();
}

void PanoramaScreen::panTick()
{
    PictureBox *picture = Picture1();
    const PanStep step
        = panStep(m_panDirection, picture->leftTwips(), picture->widthTwips(), innerWidthTwips());
    if (step.error) {
        // Stopped first: the timer must not raise the same failure again behind the message.
        m_timer->stop();
        platform::MessageService::show(
            platform::failureText(QStringLiteral("Η περιήγηση της εικόνας σταμάτησε"), step.error,
                platform::errorDescription(step.error)));
        // A failed step carries only defaults; applying them would throw the picture to left 0 and
        // enable both arrows.
        return;
    }
    picture->setLeftTwips(step.pictureLeft);
    if (step.timerStops)
        m_timer->stop();
    m_cmdLeft->setEnabled(step.cmdLeftEnabled);
    m_cmdRight->setEnabled(step.cmdRightEnabled);
}
