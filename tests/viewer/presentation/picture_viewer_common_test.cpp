// What the picture and mixed viewers share: the picture dragged out as a bitmap with the copy
// effect only, the double-click that shows it full screen (and does nothing without a picture), and
// the viewer contract's last steps when the window closes.

#include "platform/ui/busy_pointer.h"
#include "platform/ui/form.h"
#include "tests/viewer/presentation/picture_viewers_support.h"
#include "viewer/presentation/frm_max_photo.h"
#include "viewer/presentation/frm_mixed_resource.h"
#include "viewer/presentation/frm_res_photo.h"
#include "viewer/presentation/frm_res_photo_picture.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>

using platform::Form;

namespace {

ViewerPicture *pictureOf(frmResPhoto &viewer)
{
    return viewer.Image1();
}
ViewerPicture *pictureOf(frmMixedResource &viewer)
{
    return viewer.imgPhoto();
}
int typeOf(const frmResPhoto *)
{
    return kPictorialResource;
}
int typeOf(const frmMixedResource *)
{
    return kMixedResource;
}

template <typename Viewer> class BothViewers : public pvtest::PresentationTest
{
protected:
    // A shown viewer of a new resource with the given picture file.
    std::unique_ptr<Viewer> shownViewer(const QVariant &pictureFile)
    {
        const int id
            = addResource({ typeOf(static_cast<Viewer *>(nullptr)), pictureFile, QStringLiteral("Αγγείο") });
        auto viewer = std::make_unique<Viewer>();
        viewer->setMdiArea(&area());
        viewer->setResourceID(id);
        viewer->show();
        clearMessages();
        return viewer;
    }
};

using Viewers = ::testing::Types<frmResPhoto, frmMixedResource>;
TYPED_TEST_SUITE(BothViewers, Viewers);

TYPED_TEST(BothViewers, DraggingThePictureOffersItAsABitmapWithTheCopyEffectOnly)
{
    this->writePicture(QStringLiteral("p.png"), QSize(90, 60), QColor(200, 30, 40));
    auto viewer = this->shownViewer(QStringLiteral("p.png"));
    ViewerPicture *picture = pictureOf(*viewer);

    pvtest::dragWithLeftButton(picture, QPoint(5, 5), QPoint(45, 40));

    ASSERT_EQ(this->drags.size(), 1u);
    const pvtest::RecordedDrag &drag = this->drags[0];
    EXPECT_EQ(drag.source, picture);
    // What the drawing board asks of a drop: a picture.
    EXPECT_TRUE(drag.hasImage);
    EXPECT_EQ(drag.image.size(), QSize(90, 60));
    EXPECT_EQ(drag.image.pixelColor(10, 10), QColor(200, 30, 40));
    EXPECT_EQ(drag.allowed, Qt::DropActions(Qt::CopyAction));
}

TYPED_TEST(BothViewers, OnlyAMoveWithTheLeftButtonHeldStartsADrag)
{
    this->writePicture(QStringLiteral("p.png"), QSize(90, 60));
    auto viewer = this->shownViewer(QStringLiteral("p.png"));
    ViewerPicture *picture = pictureOf(*viewer);

    // A move without a button, a move with the right button, and a tremor within the drag distance.
    QMouseEvent bare(QEvent::MouseMove, QPointF(40, 40), picture->mapToGlobal(QPointF(40, 40)), Qt::NoButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &bare);
    QMouseEvent rightPress(QEvent::MouseButtonPress, QPointF(5, 5), picture->mapToGlobal(QPointF(5, 5)),
        Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &rightPress);
    QMouseEvent rightMove(QEvent::MouseMove, QPointF(50, 50), picture->mapToGlobal(QPointF(50, 50)),
        Qt::NoButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &rightMove);
    pvtest::dragWithLeftButton(picture, QPoint(5, 5), QPoint(6, 5));

    EXPECT_TRUE(this->drags.empty());
}

TYPED_TEST(BothViewers, AWindowWithoutAPictureOffersNothingToDrag)
{
    auto viewer = this->shownViewer(QStringLiteral("missing.png"));
    pvtest::dragWithLeftButton(pictureOf(*viewer), QPoint(5, 5), QPoint(60, 40));
    EXPECT_TRUE(this->drags.empty());
}

TYPED_TEST(BothViewers, ADoubleClickShowsThePictureFullScreenOnBlack)
{
    this->writePicture(QStringLiteral("p.png"), QSize(90, 60), QColor(10, 200, 10));
    auto viewer = this->shownViewer(QStringLiteral("p.png"));

    pvtest::doubleClick(pictureOf(*viewer), QPoint(10, 10));

    frmMaxPhoto *full = Form::sharedIfCreated<frmMaxPhoto>();
    ASSERT_NE(full, nullptr);
    EXPECT_TRUE(full->isLoaded());
    EXPECT_TRUE(full->isVisible());
    EXPECT_EQ(full->picture().size(), QSize(90, 60));
    EXPECT_EQ(full->backColor(), QColor(Qt::black));
    // It has drawn, so the pointer is the default one again.
    EXPECT_FALSE(platform::ScreenPointer::isBusy());
    EXPECT_FALSE(full->drawnAt().isEmpty());
    EXPECT_TRUE(this->messages().empty());
}

// A missing picture file, or a row that names none: a double-click neither fails nor leaves the
// hourglass behind, and opens no empty full-screen window.
TYPED_TEST(BothViewers, ADoubleClickOnAWindowWithoutAPictureDoesNothing)
{
    for (const QVariant &file : { QVariant(QStringLiteral("missing.png")), QVariant() }) {
        SCOPED_TRACE(qPrintable(file.toString()));
        auto viewer = this->shownViewer(file);
        pvtest::doubleClick(pictureOf(*viewer), QPoint(10, 10));

        frmMaxPhoto *full = Form::sharedIfCreated<frmMaxPhoto>();
        EXPECT_TRUE(full == nullptr || !full->isLoaded());
        EXPECT_FALSE(platform::ScreenPointer::isBusy());
        EXPECT_TRUE(viewer->isLoaded());
    }
}

// The last two steps of every close: the search's row of a viewer that the search opened is
// un-ghosted while the search window is open, then OnUnload is raised, and nothing else.
TYPED_TEST(BothViewers, ClosingUnGhostsTheSearchRowOnlyForASearchViewerWhileTheSearchIsOpen)
{
    this->writePicture(QStringLiteral("p.png"), QSize(40, 30));
    QStringList steps;
    ResourceViewer::setSearchRowRelease([&steps](int id) { steps << QStringLiteral("release %1").arg(id); });

    const struct
    {
        const char *what;
        bool fromSearch;
        bool searchOpen;
        bool byCloseBox;
    } cases[] = {
        { "search viewer, search open", true, true, false },
        { "search viewer closed by its close box, search open", true, true, true },
        { "search viewer, search closed since", true, false, false },
        { "button viewer, search open", false, true, false },
        { "button viewer, search closed", false, false, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        steps.clear();
        Form search;
        search.setObjectName(QStringLiteral("frmSearchResources"));
        if (c.searchOpen)
            search.load();

        auto viewer = this->shownViewer(QStringLiteral("p.png"));
        viewer->LoadedFromTheFormSearchResources = c.fromSearch;
        QObject::connect(
            viewer.get(), &ResourceViewer::OnUnload, [&steps] { steps << QStringLiteral("OnUnload"); });
        if (c.byCloseBox)
            viewer->subWindow()->close();
        else
            viewer->unload();

        EXPECT_FALSE(viewer->isLoaded());
        QStringList expected;
        if (c.fromSearch && c.searchOpen)
            expected << QStringLiteral("release %1").arg(viewer->ResourceID());
        expected << QStringLiteral("OnUnload");
        EXPECT_EQ(steps, expected);
        // The search window is never opened by a viewer.
        EXPECT_EQ(search.isLoaded(), c.searchOpen);
        search.unload();
    }
    ResourceViewer::setSearchRowRelease(nullptr);
}

} // namespace
