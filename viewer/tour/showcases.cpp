/*
 * Fills showcase screens with numbered exhibits from the layout table and opens the clicked one in
 * a shared zoom window. The click's index, joined to the showcase's prefix, names the bitmap;
 * setPicture() loads the window before storing the bitmap, and showModal() then displays it. On
 * show and on resize the zoom window runs fitToPicture(), which takes its size from zoomSize() and
 * its place from zoomPlace(). Both work in twips, and the results are turned into pixels
 * afterwards.
 */
#include "viewer/tour/showcases.h"

#include "controls/buttons/picture.h"
#include "platform/ui/geometry.h"
#include "resources/tour/tour_pictures.h"
#include "viewer/shell/hot_region.h"
#include "viewer/shell/screen_window.h"
#include "viewer/tour/museum_walk.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWindow>

using platform::Form;
using platform::Geometry;

namespace {

// 2540 HIMETRIC units and 1440 twips to the inch.
constexpr double kTwipsPerHimetric = 1440.0 / 2540.0;
const QSize kZoomLayoutTwips(1440, 1200);

} // namespace

ShowcaseScreen::ShowcaseScreen(museumlayout::Showcase showcase)
    : MuseumScreen([showcase] {
        Layout layout;
        layout.name = QString::fromLatin1(museumlayout::kShowcases[std::size_t(showcase)].window);
        layout.pictureSize = QSize(800, 600);
        return layout;
    }())
    , m_showcase(showcase)
{
    const museumlayout::ShowcaseLayout &layout = museumlayout::kShowcases[std::size_t(showcase)];
    for (int i = 0; i < layout.count; ++i) {
        // The region's index is the exhibit's number: it comes back through clicked() and becomes
        // the end of the bitmap's name.
        HotRegion *exhibit = addArrayRegion(i, layout.regions[std::size_t(i)]);
        connect(exhibit, &HotRegion::clicked, this, &ShowcaseScreen::exhibitClick);
    }
}

QString ShowcaseScreen::exhibitBitmap(int index) const
{
    return QString::fromLatin1(museumlayout::kShowcases[std::size_t(m_showcase)].prefix)
        + QString::number(index);
}

Form &ShowcaseScreen::backTarget()
{
    return roomScreen(museumlayout::kShowcases[std::size_t(m_showcase)].room);
}

void ShowcaseScreen::exhibitClick(int index)
{
    auto &zoom = Form::shared<frmMuseumFinito>();
    zoom.setPicture(tour::picture(exhibitBitmap(index)));
    // The showcase waits underneath, taking no input, until the zoom window is closed.
    zoom.showModal(this);
}

ShowcaseScreen &showcaseScreen(museumlayout::Showcase showcase)
{
    switch (showcase) {
    case museumlayout::KorAgia:
        return Form::shared<frmKorAgia>();
    case museumlayout::AthAgia:
        return Form::shared<frmAthAgia>();
    case museumlayout::KorNomismata:
        return Form::shared<frmKorNomismata>();
    case museumlayout::AthNomismata:
        return Form::shared<frmAthNomismata>();
    case museumlayout::KorGlipta:
        return Form::shared<frmKorGlipta>();
    default:
        return Form::shared<frmAthGlipta>();
    }
}

// ---------------------------------------------------------------------------------------------

QSizeF zoomSize(const QSize &pictureHimetric, const QSize &frame)
{
    // The result keeps its fraction: 2646 HIMETRIC give about 1500.09 twips before the frame is
    // added. fitToPicture() rounds only after dividing into pixels, here to 100 at 15 twips per
    // pixel.
    return { pictureHimetric.width() * kTwipsPerHimetric + frame.width(),
        pictureHimetric.height() * kTwipsPerHimetric + frame.height() };
}

QPoint zoomPlace(const QSize &screen, const QSize &window)
{
    // A 28800-twip screen and a 1500-twip window give 13650. A window larger than the screen gets
    // a negative position.
    return { Geometry::wholeDivide(screen.width() - window.width(), 2),
        Geometry::wholeDivide(screen.height() - window.height(), 2) };
}

frmMuseumFinito::frmMuseumFinito()
{
    setObjectName(QStringLiteral("frmMuseumFinito"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
        | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QString());
    setWindowIcon(QIcon(tour::picture(QStringLiteral("FINITOICON"))));
}

void frmMuseumFinito::setPicture(const QPixmap &picture)
{
    // Loading comes first because onLoad() empties m_picture; stored earlier, the new picture
    // would be lost.
    load();
    m_picture = picture;
    update();
}

void frmMuseumFinito::onLoad()
{
    // Each opening starts from the layout: no picture, 1440 x 1200 twips, in the middle of the screen.
    m_picture = QPixmap();
    placeAsLaidOut();
    // Placed again once shown, when the frame around the window is known.
    m_placePending = true;
}

void frmMuseumFinito::placeAsLaidOut()
{
    const QSize frame = outerGeometry().size() - size();
    // 1440 x 1200 twips are the outer size: at 15 twips per pixel that is 96 x 80, so a frame of 6
    // x 29 leaves 90 x 51 inside.
    setFixedSize(Geometry::twipsToPixels(kZoomLayoutTwips) - frame);
    screenwindow::centreOnScreen(*this);
}

void frmMuseumFinito::showEvent(QShowEvent *event)
{
    Form::showEvent(event);
    // Qt hands the system the program's name in place of an empty title; a blank shows nothing.
    if (QWindow *window = windowHandle())
        window->setTitle(QStringLiteral(" "));
    if (m_placePending) {
        m_placePending = false;
        placeAsLaidOut();
    }
    // placeAsLaidOut() may just have put back the small size, so the fit has to follow it.
    fitToPicture();
}

void frmMuseumFinito::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    fitToPicture();
}

void frmMuseumFinito::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Covers whatever the bitmap does not, and the whole window when there is none.
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (!m_picture.isNull())
        painter.drawPixmap(0, 0, m_picture);
}

void frmMuseumFinito::fitToPicture()
{
    // A failure here is no reason to bother the student: without a picture the window keeps its
    // size and place.
    if (m_fitting || m_picture.isNull())
        return;
    // setFixedSize() below can send a resize event, which calls this method again; the flag makes
    // that inner call return at once.
    m_fitting = true;
    const QSize framePixels = outerGeometry().size() - size();
    const QSize himetric = controls::Picture(m_picture.toImage()).sizeHimetric();
    const QSizeF outerTwips = zoomSize(himetric, Geometry::pixelsToTwips(framePixels));
    const QSize outerPixels(Geometry::roundHalfEven(outerTwips.width() / Geometry::twipsPerPixelX()),
        Geometry::roundHalfEven(outerTwips.height() / Geometry::twipsPerPixelY()));
    setFixedSize(outerPixels - framePixels);

    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->geometry();
        const QPoint place
            = zoomPlace(Geometry::pixelsToTwips(area.size()), Geometry::pixelsToTwips(outerPixels));
        // The place is relative to the screen, so the screen's own top left is added; on a second
        // screen that need not be 0, 0.
        move(area.topLeft() + Geometry::twipsToPixels(place));
    }
    m_fitting = false;
}
