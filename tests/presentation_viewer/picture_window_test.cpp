// The presentation viewer's picture window: pictorial and mixed resources in a centred panel,
// fitted texts, its smallest size, and the files it cannot read.

#include "presentation_viewer/frm_res_photo.h"
#include "presentation_viewer/mdi_form1.h"
#include "presentation_viewer/mod_global.h"
#include "tests/presentation_viewer/presentation_support.h"
#include "tests/viewer/presentation/hot_word_test_support.h"
#include "viewer/presentation/frm_max_photo.h"
#include "viewer/presentation/frm_res_photo_picture.h"
#include "viewer/shell/mdi_form1.h"

#include <QAbstractTextDocumentLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include <cmath>

namespace prtest {
namespace {

using platform::Geometry;
using presentation::frmResPhoto;
using presentation::ResPhotoLayout;

// Gives each test an open activity window and one picture window inside it. The resource row goes
// straight to the window by its identifier, with no link to the activity, so no resource button
// takes part and the layout is tested by itself.
class PictureWindowTest : public PresentationTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because it opens the content database that addActivity
        // writes to.
        PresentationTest::SetUp();
        addActivity(1, QStringLiteral("Ο δίολκος"));
        // The activity window has to exist before open() runs, which places the picture window in
        // its client area.
        openActivity(1, 1);
    }

    // Stores the row, then builds the window in a fixed order: its MDI area, its resource, then
    // the centring, which needs both. A second call in the same test replaces the window, so a
    // reference kept from the first call must not be used again.
    frmResPhoto &open(const Resource &row)
    {
        const int id = addResource(row);
        m_viewer = std::make_unique<frmResPhoto>();
        m_viewer->setMdiArea(presentation::MDIForm1::instance().clientArea());
        m_viewer->setResourceID(id);
        presentation::modGlobal::CenterInMDI(*m_viewer);
        return *m_viewer;
    }
    // Varies only the picture's width, the measure that decides the width of the panel and the
    // texts; the height stays at 90 pixels. The file is rewritten on each call, so a test may call
    // this in a loop.
    frmResPhoto &openPicture(int width, const QVariant &caption, const QVariant &legend)
    {
        writePicture(QStringLiteral("Pictures"), QStringLiteral("P.png"), QSize(width, 90));
        return open({ kPictorialResource, caption, {}, QStringLiteral("P.png"), {}, legend });
    }
    // Numbered from 1, so that a failure names the line it concerns. Joined with line feeds, each
    // entry becomes a paragraph of its own in the text box.
    static QStringList lines(int count)
    {
        QStringList all;
        for (int i = 1; i <= count; ++i)
            all << QStringLiteral("Γραμμή %1").arg(i);
        return all;
    }
    // The room one line of plain text takes in the box: its font's line with the leading, in whole
    // pixels.
    static int letterTwips(const QTextEdit *box)
    {
        // The first line stands for the others, so the box must already hold laid-out text. A line
        // ending at 15.2 pixels takes 16 whole pixels, which is 240 twips at 15 twips a pixel.
        const QTextLine line = box->document()->begin().layout()->lineAt(0);
        return Geometry::roundHalfEven(std::ceil(line.naturalTextRect().bottom()) * 15.0);
    }

    // Owned by the fixture, not by the activity window; it lasts until the next open() or until
    // the fixture object is destroyed, which is after TearDown.
    std::unique_ptr<frmResPhoto> m_viewer;
};

// A picture of 250 pixels is below the least content width of 400, so that minimum rules: 6000
// twips of content and 240 of margins make a panel of 6240 twips, or 416 pixels. The picture then
// starts at (416 - 250) / 2 = 83.
TEST_F(PictureWindowTest, ANarrowPictureStandsCentredInAPanelFourHundredPixelsWide)
{
    frmResPhoto &viewer
        = openPicture(250, QStringLiteral("Αμφορέας"), QStringLiteral("Μελανόμορφος αμφορέας."));
    ASSERT_TRUE(viewer.isVisible());
    const ResPhotoLayout &layout = viewer.layout();
    EXPECT_EQ(layout.contentWidth, 400 * 15);
    EXPECT_EQ(layout.panel.width(), 400 * 15 + 240);
    EXPECT_EQ(viewer.picContainer()->width(), Geometry::twipsToPixelsX(400 * 15 + 240));
    EXPECT_EQ(viewer.Image1()->x(), (viewer.picContainer()->width() - 250) / 2);
    EXPECT_EQ(viewer.rtfCaption()->width(), 400);
    EXPECT_EQ(viewer.rtfLezanda()->width(), 400);
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Αμφορέας"));
    EXPECT_EQ(viewer.rtfCaption()->toPlainText(), QStringLiteral("Αμφορέας"));
    EXPECT_EQ(viewer.rtfLezanda()->toPlainText(), QStringLiteral("Μελανόμορφος αμφορέας."));
    // A block's alignment may carry vertical flags too; the mask leaves the horizontal part to
    // compare.
    EXPECT_EQ(viewer.rtfCaption()->document()->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
        Qt::AlignHCenter);
    // The casts give both pointers one type, which the braced list needs.
    for (const QWidget *part :
        { static_cast<const QWidget *>(&viewer), static_cast<const QWidget *>(viewer.picContainer()) })
        EXPECT_EQ(part->palette().color(QPalette::Window), QColor(255, 224, 175));
    EXPECT_EQ(viewer.rtfLezanda()->palette().color(QPalette::Base), QColor(255, 224, 175));
    EXPECT_TRUE(messages().empty());
}

// Above 400 pixels the picture's own width becomes the content width, and both texts follow it.
// Nothing is left over to centre, so the picture stands at the left margin of 120 twips, 8 pixels
// in.
TEST_F(PictureWindowTest, AWidePictureWidensItsTexts)
{
    frmResPhoto &viewer = openPicture(600, QStringLiteral("Αέτωμα"), QStringLiteral("Λεζάντα"));
    EXPECT_EQ(viewer.rtfCaption()->width(), 600);
    EXPECT_EQ(viewer.rtfLezanda()->width(), 600);
    EXPECT_EQ(viewer.Image1()->pos().x(), Geometry::twipsToPixelsX(120));
}

// One text below the limit and one above it: 3 lines give a box of 3 lines, 12 lines a box of 8.
// The longer legend stays enabled so that the reader can scroll it.
TEST_F(PictureWindowTest, TextsAreFittedToTheirLinesUpToEight)
{
    const struct
    {
        int lines;
        int shown;
    } cases[] = { { 3, 3 }, { 12, 8 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lines);
        frmResPhoto &viewer
            = openPicture(250, QStringLiteral("Αμφορέας"), lines(c.lines).join(QLatin1Char('\n')));
        // Measured from the box's own font and not written as a number, so the expectation holds
        // whichever font the machine supplies.
        EXPECT_EQ(viewer.layout().legend.height(), c.shown * letterTwips(viewer.rtfLezanda()));
        EXPECT_TRUE(viewer.rtfLezanda()->isEnabled());
    }
}

TEST_F(PictureWindowTest, AFittedBoxShowsItsLinesWholeWithoutAScrollBar)
{
    // What the reader sees: each line the box was fitted to lies inside it, and no scroll bar eats
    // into the text. A longer text shows its first eight lines whole and scrolls for the rest.
    const struct
    {
        int lines;
        bool scrolls;
    } cases[] = { { 1, false }, { 4, false }, { 8, false }, { 12, true } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lines);
        frmResPhoto &viewer
            = openPicture(250, QStringLiteral("Αμφορέας"), lines(c.lines).join(QLatin1Char('\n')));
        // Lets pending layout and show events run, since the scroll bars' visibility is read next.
        QApplication::processEvents();
        for (QTextEdit *box : { viewer.rtfCaption(), viewer.rtfLezanda() }) {
            SCOPED_TRACE(box->objectName().toStdString());
            // The caption is one line in every case, so a scroll bar is expected on the legend
            // alone, and there only for 12 lines.
            const bool long_ = box == viewer.rtfLezanda() && c.scrolls;
            EXPECT_EQ(box->verticalScrollBar()->isVisible(), long_);
            QTextBlock block = box->document()->begin();
            // Each line of the text is a block of its own, so counting blocks counts lines. The
            // walk stops at the limit because the ninth line of a long text rightly lies below the
            // visible part.
            for (int shown = 0; block.isValid() && shown < ResPhotoLayout::kMaxTextLines;
                 block = block.next(), ++shown) {
                // This rectangle is measured from the top of the document. It can be compared with
                // the viewport's height as it stands because the box has not been scrolled.
                const QRectF line = box->document()->documentLayout()->blockBoundingRect(block);
                EXPECT_LE(line.bottom(), box->viewport()->height()) << block.text().toStdString();
            }
        }
    }
}

// A null caption gets no height, but the gaps around it remain: the picture starts at 120 of
// margin + 0 + 120 of gap = 240 twips.
TEST_F(PictureWindowTest, AnEmptyCaptionTakesNoRoomAndIsDisabled)
{
    frmResPhoto &viewer = openPicture(250, QVariant(), QStringLiteral("Λεζάντα"));
    EXPECT_EQ(viewer.layout().caption.height(), 0);
    EXPECT_FALSE(viewer.rtfCaption()->isEnabled());
    EXPECT_EQ(viewer.layout().picture.top(), 240);
}

TEST_F(PictureWindowTest, ItSpringsBackToItsLaidOutSizeAndKeepsThePanelCentred)
{
    frmResPhoto &viewer = openPicture(250, QStringLiteral("Αμφορέας"), QStringLiteral("Λεζάντα"));
    QWidget *frame = viewer.subWindow();
    ASSERT_TRUE(frame);
    const QSize laidOut = frame->size();
    // The minimum is the size of the outer frame, title bar and borders included, so it is
    // compared with the subwindow and not with the form inside it.
    EXPECT_EQ(laidOut, Geometry::twipsToPixels(viewer.layout().minimumWindow));
    // The laid-out size is also the smallest: a resize 50 pixels below it must already be undone
    // when the call returns, as no events are processed before the check.
    frame->resize(laidOut - QSize(50, 50));
    EXPECT_EQ(frame->size(), laidOut);
    // Growing is allowed. The events are processed so that the panel has been moved to the new
    // centre before it is measured.
    frame->resize(laidOut + QSize(100, 60));
    QCoreApplication::processEvents();
    const QRect panel = viewer.picContainer()->geometry();
    // An odd remainder cannot be halved in whole pixels, so one pixel either way is accepted.
    EXPECT_LE(std::abs(panel.left() - (viewer.width() - panel.width()) / 2), 1);
    EXPECT_LE(std::abs(panel.top() - (viewer.height() - panel.height()) / 2), 1);
}

// A picture whose window, legend included, is taller than the activity window's client area (the
// tetradrachm of Athens) is centred with its top above the area: the area scrolls to the window's
// title bar and to its legend's last line.
TEST_F(PictureWindowTest, AWindowTallerThanTheClientAreaIsScrolledToItsTopAndFoot)
{
    writePicture(QStringLiteral("Pictures"), QStringLiteral("T.png"), QSize(480, 520));
    frmResPhoto &viewer
        = open({ kPictorialResource, QStringLiteral("Αθηναϊκό τετράδραχμο με την κουκουβάγια"), {},
            QStringLiteral("T.png"), {}, lines(6).join(QLatin1Char('\n')) });
    ASSERT_TRUE(viewer.isVisible());
    QCoreApplication::processEvents();
    QMdiArea *area = presentation::MDIForm1::instance().clientArea();
    QWidget *viewport = area->viewport();
    QWidget *frame = viewer.subWindow();
    // A precondition for the rest: if the frame fitted the area there would be nothing to scroll
    // and the checks below would prove nothing.
    ASSERT_GT(frame->height(), viewport->height());
    QScrollBar *bar = area->verticalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_LT(bar->minimum(), bar->maximum());
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << "it is not too wide";

    bar->setValue(bar->maximum());
    QCoreApplication::processEvents();
    EXPECT_LE(frame->geometry().bottom(), viewport->rect().bottom());
    QTextEdit *legend = viewer.rtfLezanda();
    // The legend's corner is mapped into the viewport's coordinates, as its own geometry is
    // relative to its parent. The whole box must lie inside, not just its top.
    EXPECT_TRUE(viewport->rect().contains(QRect(legend->mapTo(viewport, QPoint(0, 0)), legend->size())))
        << "the legend's last lines can be read";
    bar->setValue(bar->minimum());
    QCoreApplication::processEvents();
    EXPECT_GE(frame->geometry().top(), 0) << "its title bar can be reached";
}

// The row carries both a legend file and a legend text. The file must win, so the text in the row
// may not appear, and the marked hot word must read as a plain word.
TEST_F(PictureWindowTest, AMixedResourceTakesItsLegendFromTheLegendsFolder)
{
    writePicture(QStringLiteral("Pictures"), QStringLiteral("M.png"), QSize(300, 100));
    writeFile(QStringLiteral("Piges"), QStringLiteral("L.rtf"),
        hwtest::rtfFromMarkup(QStringLiteral("Ένας [r:Κύψελος] χωρίς λέξεις.")));
    frmResPhoto &viewer = open({ kMixedResource, QStringLiteral("Μεικτή"), {}, QStringLiteral("M.png"),
        QStringLiteral("L.rtf"), QStringLiteral("αγνοείται") });
    EXPECT_EQ(viewer.PhotoType(), QStringLiteral("6"));
    EXPECT_EQ(viewer.PhotoLezanda(), QStringLiteral("L.rtf"));
    EXPECT_EQ(viewer.rtfLezanda()->toPlainText(), QStringLiteral("Ένας Κύψελος χωρίς λέξεις."));
    EXPECT_TRUE(messages().empty());
}

// The picture is there and only the legend is missing, so the single message must name the
// legend's file, and the window opens with an empty text.
TEST_F(PictureWindowTest, AMissingLegendIsSaidAndTheWindowOpensWithoutIt)
{
    writePicture(QStringLiteral("Pictures"), QStringLiteral("M.png"), QSize(300, 100));
    frmResPhoto &viewer = open({ kMixedResource, QStringLiteral("Μεικτή"), {}, QStringLiteral("M.png"),
        QStringLiteral("missing.rtf") });
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_TRUE(viewer.rtfLezanda()->toPlainText().isEmpty());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("missing.rtf")))
        << messages()[0].text.toStdString();
    EXPECT_TRUE(messages()[0].text.endsWith(QStringLiteral(" (53)."))) << messages()[0].text.toStdString();
}

TEST_F(PictureWindowTest, AnUnreadablePictureIsSaidAndTheWindowDoesNotOpen)
{
    writeFile(QStringLiteral("Pictures"), QStringLiteral("P.png"), QByteArrayLiteral("not a picture"));
    frmResPhoto &viewer
        = open({ kPictorialResource, QStringLiteral("Χαλασμένη"), {}, QStringLiteral("P.png") });
    // The window object still exists and can be questioned; it is its loading that was given up.
    EXPECT_FALSE(viewer.isLoaded());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("Η εικόνα «P.png» δεν μπορεί να διαβαστεί (481)."));
}

// A null picture path is not an error, unlike a file that cannot be read: nothing is said, OK
// stays false and the content takes its least width.
TEST_F(PictureWindowTest, ARowWithoutAPictureOpensEmptyFourHundredPixelsWide)
{
    frmResPhoto &viewer = open({ kPictorialResource, QStringLiteral("Χωρίς εικόνα") });
    EXPECT_FALSE(viewer.OK);
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.layout().contentWidth, 400 * 15);
    EXPECT_TRUE(messages().empty());
}

TEST_F(PictureWindowTest, ADoubleClickShowsThePictureFullScreenOnTheWindowsColour)
{
    frmResPhoto &viewer = openPicture(250, QStringLiteral("Αμφορέας"), QVariant());
    QTest::mouseDClick(viewer.Image1(), Qt::LeftButton, {}, QPoint(5, 5));
    // Looks the full-screen window up without creating it, so a null here means that the double
    // click opened nothing.
    frmMaxPhoto *full = platform::Form::sharedIfCreated<frmMaxPhoto>();
    ASSERT_TRUE(full && full->isVisible());
    EXPECT_EQ(full->backColor(), QColor(255, 224, 175));
    EXPECT_EQ(full->picture().size(), QSize(250, 90));
}

// The rule is worked out in twips without any window. Width: 250 pixels are 3750 twips, so the
// picture's left is 120 + (6000 - 3750) / 2 = 1245. Height: 120 + 300 + 120 = 540 for the picture,
// 540 + 1500 + 120 = 2160 for the legend, and 2160 + 600 + 120 = 2880 for the panel. The frame
// adds 120 across and 360 down, giving 6360 by 3240.
TEST_F(PictureWindowTest, TheLayoutRuleAtLarge)
{
    ResPhotoLayout::Input input;
    input.picturePixels = QSize(250, 100);
    input.captionHeight = 300;
    input.legendHeight = 600;
    input.frameTwips = QMargins(60, 300, 60, 60);
    const ResPhotoLayout layout = ResPhotoLayout::compute(input);
    EXPECT_EQ(layout.caption, QRect(120, 120, 6000, 300));
    EXPECT_EQ(layout.picture, QRect(1245, 540, 3750, 1500));
    EXPECT_EQ(layout.legend, QRect(120, 2160, 6000, 600));
    EXPECT_EQ(layout.panel, QRect(0, 0, 6240, 2880));
    EXPECT_EQ(layout.minimumWindow, QSize(6360, 3240));
    // An empty text takes no height whatever its line count; otherwise 12 lines are cut to 8, and
    // 8 x 200 = 1600.
    EXPECT_EQ(ResPhotoLayout::fitTextHeight(true, 5, 200), 0);
    EXPECT_EQ(ResPhotoLayout::fitTextHeight(false, 12, 200), 1600);
}

} // namespace
} // namespace prtest
