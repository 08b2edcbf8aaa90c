// The main viewer's openers keep the viewers they open inside the workspace: a picture viewer with a
// tall picture opens with its legend in view, from a resource button and from the resource search.

#include "tests/viewer/presentation/glossary_search_support.h"
#include "viewer/presentation/frm_res_photo.h"
#include "viewer/presentation/frm_res_photo_picture.h"
#include "viewer/presentation/resource_search_host.h"
#include "viewer/search/frm_search_resources.h"
#include "viewer/shell/frm_small_button.h"
#include "viewer/shell/mdi_form1.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMdiArea>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>

namespace {

class ViewerPlacement : public gstest::GlossarySearchTest
{
protected:
    // A pictorial resource of the activity, its picture of the size, with a legend.
    int addPicture(const QString &file, const QSize &size, int position)
    {
        writePicture(QStringLiteral("Pictures"), file, size);
        const int id = addResource({ 1, {}, QStringLiteral("Αμφορέας"), {}, {}, 1, 1, file });
        exec(QStringLiteral("UPDATE Resources SET Lezanda = ? WHERE ResourceID = ?"),
            { QStringLiteral("Αττικός μελανόμορφος αμφορέας, γύρω στο 540 π.Χ."), id });
        exec(QStringLiteral("INSERT INTO RelActivityResource (ActivityID, ResourceID, AA) VALUES (40, ?, ?)"),
            { id, position });
        return id;
    }

    static QRect areaRect()
    {
        return QRect(QPoint(0, 0), platform::clientAreaSize(MDIForm1::instance().clientArea()));
    }

    // The legend's box in the area's coordinates.
    static QRect legendInArea(frmResPhoto &viewer)
    {
        QWidget *viewport = MDIForm1::instance().clientArea()->viewport();
        QTextEdit *legend = viewer.rtfLezanda();
        return QRect(legend->mapTo(viewport, QPoint(0, 0)), legend->size());
    }
};

// The tallest pictures of the content (560 x 454) with the legend under them are taller than the
// workspace's client area: the viewer moves to the top and is cut to the area, and the legend stays
// whole at its foot.
TEST_F(ViewerPlacement, ATallPictureOpensInsideTheWorkspaceWithItsLegendInView)
{
    for (int i = 1; i <= 3; ++i)
        addPicture(QStringLiteral("P%1.png").arg(i), QSize(560, 454), i);
    MDIForm1 &workspace = openWorkspace();
    ASSERT_EQ(workspace.ResourceButtons().size(), 3);
    for (frmSmallButton *button : workspace.ResourceButtons()) {
        QTest::mouseClick(button->findChild<QLabel *>(QStringLiteral("Image1")), Qt::LeftButton,
            Qt::NoModifier, QPoint(3, 3));
        auto *viewer = qobject_cast<frmResPhoto *>(button->viewer());
        ASSERT_NE(viewer, nullptr);
        ASSERT_TRUE(viewer->isVisible());
        EXPECT_TRUE(areaRect().contains(viewer->outerGeometry()))
            << viewer->outerGeometry().top() << " " << viewer->outerGeometry().bottom() << " in "
            << areaRect().bottom();
        EXPECT_TRUE(areaRect().contains(legendInArea(*viewer)));
        EXPECT_TRUE(
            viewer->rect().contains(QRect(viewer->rtfLezanda()->pos(), viewer->rtfLezanda()->size())));
    }
}

// From the resource search too: a tall picture and a tall picture with text (mixed), each inside the
// workspace with its legend whole.
TEST_F(ViewerPlacement, TheSearchOpensTallViewersInsideTheWorkspace)
{
    writePicture(QStringLiteral("Pictures"), QStringLiteral("tall.png"), QSize(300, 454));
    const int picture
        = addResource({ 1, {}, QStringLiteral("Κούρος"), {}, {}, 1, 1, QStringLiteral("tall.png") });
    const int mixed
        = addResource({ 6, {}, QStringLiteral("Κόρη"), {}, {}, 1, 1, QStringLiteral("tall.png") });
    openWorkspace().ButtonClick(QStringLiteral("SearchResources"));
    auto &search = platform::Form::shared<frmSearchResources>();
    for (const int id : { picture, mixed }) {
        SCOPED_TRACE(id);
        const QModelIndex row = search.findRowByTag(QString::number(id));
        ASSERT_TRUE(row.isValid());
        search.lvwResources()->clearSelection();
        search.lvwResources()->selectionModel()->select(row, QItemSelectionModel::Select);
        search.OpenSelected();
        ResourceViewer *viewer
            = viewerResourceSearch().newestViewer(id == picture ? kPictorialResource : kMixedResource);
        ASSERT_NE(viewer, nullptr);
        ASSERT_TRUE(viewer->isVisible());
        EXPECT_TRUE(areaRect().contains(viewer->outerGeometry()));
        QTextEdit *legend = id == picture ? qobject_cast<frmResPhoto *>(viewer)->rtfLezanda()
                                          : viewer->findChild<QTextEdit *>(QStringLiteral("rtfLezanda"));
        ASSERT_NE(legend, nullptr);
        QWidget *viewport = MDIForm1::instance().clientArea()->viewport();
        EXPECT_TRUE(areaRect().contains(QRect(legend->mapTo(viewport, QPoint(0, 0)), legend->size())));
        EXPECT_TRUE(viewer->rect().contains(legend->geometry()));
    }
    // The text-and-picture window holds the height it opened with as its least height.
    QWidget *frame = viewerResourceSearch().newestViewer(kMixedResource)->subWindow();
    const int opened = frame->height();
    frame->resize(frame->width(), opened - 60);
    EXPECT_EQ(frame->height(), opened);
}

} // namespace

// A picture with text (mixed) keeps the height it opened with (the tetradrachm with its legend
// fills the workspace's height): dragged lower, its foot past the workspace's client area, it is
// scrolled to.
TEST_F(ViewerPlacement, AMixedViewerPastTheWorkspacesFootIsScrolledTo)
{
    writePicture(QStringLiteral("Pictures"), QStringLiteral("coin.png"), QSize(480, 560));
    const int id = addResource(
        { 6, {}, QStringLiteral("Αθηναϊκό τετράδραχμο"), {}, {}, 1, 1, QStringLiteral("coin.png") });
    exec(QStringLiteral("INSERT INTO RelActivityResource (ActivityID, ResourceID, AA) VALUES (40, ?, 1)"),
        { id });
    MDIForm1 &workspace = openWorkspace();
    ASSERT_EQ(workspace.ResourceButtons().size(), 1);
    QTest::mouseClick(workspace.ResourceButtons().front()->findChild<QLabel *>(QStringLiteral("Image1")),
        Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    ResourceViewer *viewer = workspace.ResourceButtons().front()->viewer();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(viewer->isVisible());
    QApplication::processEvents();
    QMdiArea *area = MDIForm1::instance().clientArea();
    QWidget *viewport = area->viewport();
    QWidget *frame = viewer->subWindow();
    EXPECT_TRUE(viewport->rect().contains(frame->geometry())) << "it opens inside";
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());

    frame->move(frame->pos() + QPoint(0, 120));
    QApplication::processEvents();
    QScrollBar *bar = area->verticalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_LT(bar->minimum(), bar->maximum());
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    EXPECT_LE(frame->geometry().bottom(), viewport->rect().bottom()) << "its legend's foot can be reached";
}
