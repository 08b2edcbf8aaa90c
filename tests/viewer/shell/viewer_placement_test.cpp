// Where the main viewer's resource buttons put the viewers they open: inside the workspace's client
// area, moved up or left before anything is made smaller.

#include "tests/viewer/shell/workspace_support.h"
#include "viewer/shell/frm_small_button.h"
#include "viewer/shell/mdi_form1.h"
#include "viewer/shell/viewer_placement.h"

#include <QLabel>
#include <QMdiArea>
#include <QTest>

#include <optional>

TEST(PlaceInsideArea, MovesUpOrLeftFirstAndShrinksOnlyWhatIsLargerThanTheArea)
{
    const QSize area(800, 540);
    const struct
    {
        const char *what;
        QRect window;
        QRect placed;
    } cases[] = {
        { "fits: stays", QRect(30, 40, 300, 200), QRect(30, 40, 300, 200) },
        { "fits exactly at the corner", QRect(500, 340, 300, 200), QRect(500, 340, 300, 200) },
        { "past the bottom: moves up", QRect(30, 400, 300, 200), QRect(30, 340, 300, 200) },
        { "past the right: moves left", QRect(700, 40, 300, 200), QRect(500, 40, 300, 200) },
        { "past both", QRect(700, 400, 300, 200), QRect(500, 340, 300, 200) },
        { "taller than the area: top, cut to the area", QRect(30, 60, 300, 560), QRect(30, 0, 300, 540) },
        { "as tall as the area: moves to the top", QRect(30, 60, 300, 540), QRect(30, 0, 300, 540) },
        { "wider than the area", QRect(20, 10, 820, 200), QRect(0, 10, 800, 200) },
        { "above and left of the area: moves in", QRect(-20, -5, 300, 200), QRect(0, 0, 300, 200) },
    };
    for (const auto &c : cases)
        EXPECT_EQ(placeInsideArea(c.window, area), c.placed) << c.what;
    EXPECT_EQ(placeInsideArea(QRect(30, 400, 300, 200), QSize()), QRect(30, 400, 300, 200))
        << "an area without a size moves nothing";
}

namespace {

// A viewer that, as the real ones do, gives its window its outer size when it loads, and its place
// when it has one of its own.
struct ViewerGeometry
{
    QSize size;
    std::optional<QPoint> place;
};

class SizedViewer : public ResourceViewer
{
public:
    explicit SizedViewer(ViewerGeometry geometry)
        : m_geometry(geometry)
    {
    }

protected:
    void onLoad() override
    {
        setOuterGeometry(QRect(m_geometry.place.value_or(outerGeometry().topLeft()), m_geometry.size));
    }

private:
    ViewerGeometry m_geometry;
};

class ViewerPlacement : public wstest::WorkspaceTest
{
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        addTheme(1, QStringLiteral("Κόρινθος"));
        addScenario(1, 1, QStringLiteral("Η πόλη"));
        addActivity(1, QStringLiteral("Α"), { 1 });
    }

    // The text resources' viewers take the geometries in turn.
    void viewersOf(QList<ViewerGeometry> geometries)
    {
        m_geometries = std::move(geometries);
        m_creator = std::make_unique<ScopedViewerCreator>(kWrittenResource, [this] {
            const ViewerGeometry next
                = m_geometries.isEmpty() ? ViewerGeometry { QSize(200, 150), {} } : m_geometries.takeFirst();
            return std::make_unique<SizedViewer>(next);
        });
    }

    QRect areaRect() const
    {
        return QRect(QPoint(0, 0), platform::clientAreaSize(MDIForm1::instance().clientArea()));
    }

    // Opens the button's viewer as a click on the tile does.
    static void open(frmSmallButton *button)
    {
        QTest::mouseClick(button->findChild<QLabel *>(QStringLiteral("Image1")), Qt::LeftButton,
            Qt::NoModifier, QPoint(3, 3));
        ASSERT_TRUE(button->ViewerOpen());
    }

private:
    QList<ViewerGeometry> m_geometries;
    std::unique_ptr<ScopedViewerCreator> m_creator;
};

} // namespace

// Windows the workspace places stay inside it with their size; one that stands past the bottom
// right corner (where the viewer put itself) moves up and left and keeps its size.
TEST_F(ViewerPlacement, AViewerThatFitsIsMovedInsideAndKeepsItsSize)
{
    // The workspace's client area is 796 x 536 pixels.
    const QSize size(420, 300);
    QList<ViewerGeometry> geometries(3, ViewerGeometry { size, {} });
    geometries << ViewerGeometry { size, QPoint(500, 400) } << ViewerGeometry { size, QPoint(20, 30) };
    viewersOf(geometries);
    for (int i = 1; i <= geometries.size(); ++i)
        link(1, addResource({ kWrittenResource, QVariant(), QVariant(), QStringLiteral("Θουκυδίδης") }), i);
    MDIForm1 &workspace = openWorkspace(1, 1);
    ASSERT_EQ(areaRect().size(), QSize(796, 536));
    QList<QRect> opened;
    for (frmSmallButton *button : workspace.ResourceButtons()) {
        open(button);
        opened << button->viewer()->outerGeometry();
        EXPECT_TRUE(areaRect().contains(opened.last()))
            << opened.last().top() << " " << opened.last().bottom();
        EXPECT_EQ(opened.last().size(), size) << "moved, not made smaller";
    }
    EXPECT_EQ(opened.at(3), QRect(QPoint(796 - 420, 536 - 300), size)) << "moved up and left, just enough";
    EXPECT_EQ(opened.at(4), QRect(QPoint(20, 30), size)) << "a window inside stays where it is";
}

TEST_F(ViewerPlacement, AViewerLargerThanTheWorkspaceIsMadeAsLargeAsTheWorkspace)
{
    // The workspace's client area is 796 x 536 pixels.
    viewersOf({ { QSize(300, 620), {} }, { QSize(850, 200), {} } });
    link(1, addResource({ kWrittenResource, QVariant(), QVariant(), QStringLiteral("Θουκυδίδης") }), 1);
    link(1, addResource({ kWrittenResource, QVariant(), QVariant(), QStringLiteral("Ηρόδοτος") }), 2);
    MDIForm1 &workspace = openWorkspace(1, 1);
    ASSERT_LT(areaRect().height(), 620);
    ASSERT_LT(areaRect().width(), 850);
    frmSmallButton *tall = workspace.ResourceButtons().at(0);
    frmSmallButton *wide = workspace.ResourceButtons().at(1);
    open(tall);
    open(wide);
    const QRect tallOuter = tall->viewer()->outerGeometry();
    EXPECT_EQ(tallOuter.top(), 0);
    EXPECT_EQ(tallOuter.height(), areaRect().height());
    EXPECT_EQ(tallOuter.width(), 300) << "the width that fits stays";
    const QRect wideOuter = wide->viewer()->outerGeometry();
    EXPECT_EQ(wideOuter.left(), 0);
    EXPECT_EQ(wideOuter.width(), areaRect().width());
    EXPECT_TRUE(areaRect().contains(wideOuter));
}
