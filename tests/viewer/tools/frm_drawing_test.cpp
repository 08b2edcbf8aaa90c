/*
 * Drives the drawing board window as a student would, through mouse events on its surface and its
 * toolbar commands, and checks the picture, the files and the questions that result. Message boxes
 * and file or print dialogs are answered from scripts, so an answer has to be queued before the
 * action that asks for it, and the recorded requests are cleared when a later count should start
 * at zero. Much rests on picture identity: a board counts as changed when its picture is not the
 * same object as the original one, even if the pixels are equal. Most tests share a fixture with
 * one board and a fresh folder; tests that need several boards or another policy make their own
 * and unload them before leaving.
 */
#include "viewer/tools/frm_drawing.h"

#include "platform/ui/dialog_service.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_service.h"
#include "platform/ui/picture_file.h"
#include "tests/support/desktop_env.h"
#include "tests/support/photos.h"
#include "tests/support/test_env.h"
#include "tests/viewer/tools/board_drawing.h"
#include "tests/viewer/tools/drawing_test_support.h"
#include "viewer/shell/mdi_form1.h"
#include "viewer/tools/drawing_registration.h"
#include "viewer/tools/drawing_surface_widget.h"
#include "viewer/tools/frm_drawing_text.h"
#include "viewer/tools/picker_border_width.h"
#include "viewer/tools/picker_colors.h"
#include "viewer/tools/picker_fill_style.h"
#include "viewer/tools/picker_paste_picture.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace drawingtest;
using platform::DialogService;
using platform::MessageAnswer;
using platform::MessageService;

namespace {

const QString kQuestion = QStringLiteral("Θέλετε να αποθηκεύσετε την εικόνα\nπριν συνεχίσετε;");

// Gives a test one board, a folder of its own and recorders for messages and dialogs. The scale is
// fixed at 15 twips a pixel, so expected sizes can be worked out by hand: 150 twips are 10 pixels.
class DrawingBoardWindowTest : public ::testing::Test
{
protected:
    DrawingBoardWindowTest()
        : m_twips(15, 15)
        , m_folder(testenv::freshDir(QStringLiteral("board")))
    {
    }

    // A changed board asks before it unloads, so No is queued first to let the unload go through.
    // If the board has nothing to ask, the answer is simply left over. A board that the test has
    // already closed is skipped.
    ~DrawingBoardWindowTest() override
    {
        if (m_board.isLoaded()) {
            MessageService::scriptAnswers({ MessageAnswer::No });
            m_board.unload();
        }
    }

    // A board on a picture, as a resource button opens a map.
    void openOn(const QImage &picture)
    {
        // A failed ASSERT leaves this helper and not the calling test, which would then go on with
        // a board that was not shown.
        ASSERT_TRUE(m_board.takeMapPicture(picture));
        m_board.show();
    }

    void press(const QPoint &point, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(m_board.picPhoto(), button, Qt::NoModifier, point);
    }
    // The event is built by hand and sent straight to the surface, with the left button reported
    // as held, as in a drag. This holds even when the press was made with another button.
    void moveTo(const QPoint &point)
    {
        QMouseEvent event(QEvent::MouseMove, QPointF(point), m_board.picPhoto()->mapToGlobal(QPointF(point)),
            Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_board.picPhoto(), &event);
    }
    void release(const QPoint &point, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(m_board.picPhoto(), button, Qt::NoModifier, point);
    }
    // A press and a release at one point. Even with the arrow tool, which leaves the pixels alone,
    // this commits a new picture object, so many tests use it as the shortest way to make a board
    // count as changed.
    void click(const QPoint &point, Qt::MouseButton button = Qt::LeftButton)
    {
        press(point, button);
        release(point, button);
    }

    QString path(const QString &name) const { return m_folder + QLatin1Char('/') + name; }

    void writeFile(const QString &name, const QImage &image, const char *format)
    {
        QImageWriter writer(path(name), format);
        ASSERT_TRUE(writer.write(image));
    }

    // Reads the committed picture, not the engine's working image. The returned image keeps its
    // pixels when the board is drawn on later, so a test can hold it as the state before an
    // action.
    QImage shown() const { return m_board.picture().image(); }

    // The members are destroyed in reverse order, so the board, declared last, goes first, while
    // the twips setting and both recorders are still in force. A board declared earlier would
    // outlive the scripts it may need.
    platform::ScopedTwipsPerPixel m_twips;
    platform::ScopedMessageRecorder m_messages;
    platform::ScopedDialogRecorder m_dialogs;
    QString m_folder;
    frmDrawing m_board;
};

// A host with a client area, as the workspace is: closing it asks its children first.
class Workspace : public platform::Form
{
public:
    Workspace()
    {
        // The area is a child of the form, so Qt deletes it with the workspace. There is no
        // layout, so form and area are both given their size by hand.
        area = new QMdiArea(this);
        resize(900, 700);
        area->resize(900, 700);
    }
    QMdiArea *area;
};

// Tells the format from the bytes and ignores the name's ending, so a bitmap stored as
// "Κόρινθος.png" is reported as "bmp". The result is empty when the content is no image that Qt
// can read.
QByteArray formatOf(const QString &file)
{
    QImageReader reader(file);
    reader.setDecideFormatFromContent(true);
    return reader.format();
}

} // namespace

// A board that is shown without a picture has the arrow tool, black one-pixel lines and a solid
// black fill. Its original and backup pictures are empty rather than white images: the white seen
// on the surface belongs to the working image alone.
TEST_F(DrawingBoardWindowTest, LoadsWithTheDefaultTools)
{
    m_board.show();
    EXPECT_EQ(m_board.windowTitle(), QStringLiteral("Σχεδιαστήριο"));
    EXPECT_EQ(m_board.CurrentTool(), 0);
    EXPECT_TRUE(m_board.toolButton(QStringLiteral("Arrow"))->isChecked());
    // The arrow uses no line or fill attribute, so these four buttons are off. The stamp chooser,
    // Shape, is a way to pick a tool and stays on whatever tool is chosen.
    for (const char *key : { "BorderWidth", "BorderColor", "FillColor", "FillStyle" })
        EXPECT_FALSE(m_board.generalButton(QString::fromLatin1(key))->isEnabled()) << key;
    EXPECT_TRUE(m_board.generalButton(QStringLiteral("Shape"))->isEnabled());
    const DrawingAttributes &attributes = m_board.engine().attributes();
    EXPECT_EQ(attributes.lineColor, QColor(Qt::black));
    EXPECT_EQ(attributes.lineWidth, 1);
    EXPECT_EQ(attributes.fillColor, QColor(Qt::black));
    EXPECT_EQ(attributes.fillStyle, kFillSolid);
    EXPECT_TRUE(m_board.CurrentFile().isEmpty());
    EXPECT_TRUE(m_board.OriginalPicture().isEmpty());
    EXPECT_TRUE(m_board.BackupPicture().isEmpty());
    EXPECT_EQ(m_board.picPhoto()->cursor().shape(), Qt::ArrowCursor);

    // A new board: a blank surface 150 twips smaller than the container's inside, no scroll bars.
    EXPECT_FALSE(m_board.HS()->isVisible());
    EXPECT_FALSE(m_board.VS()->isVisible());
    // 150 twips at 15 a pixel make the 10 pixels taken off each side length.
    EXPECT_EQ(m_board.picPhoto()->size(), m_board.containerInside()->size() - QSize(10, 10));
    EXPECT_EQ(m_board.picPhoto()->pos(), QPoint(0, 0));
    EXPECT_EQ(m_board.engine().workingImage().pixelColor(5, 5), QColor(Qt::white));

    const QStringList general { "New", "Open", "Save", "SaveAs", "Copy", "Paste", "Print", "Undo", "Picture",
        "Exit", "Shape", "BorderWidth", "BorderColor", "FillColor", "FillStyle" };
    for (const QString &key : general)
        EXPECT_NE(m_board.generalButton(key), nullptr) << key.toStdString();
    EXPECT_EQ(m_board.generalButton(QStringLiteral("Picture"))->toolTip(), QStringLiteral("Αρχική εικόνα"));
}

// Each command of the general bar has a picture of its own: Save and Save As above all, which sit
// side by side and do different things.
TEST_F(DrawingBoardWindowTest, EveryGeneralButtonHasAPictureOfItsOwn)
{
    m_board.show();
    const QStringList general { "New", "Open", "Save", "SaveAs", "Copy", "Paste", "Print", "Undo", "Picture",
        "Exit", "Shape", "BorderWidth", "BorderColor", "FillColor", "FillStyle" };
    QList<QImage> pictures;
    // The icons are brought to the same pixel format before they are compared, so a difference
    // found below is one of colour or transparency and not of storage.
    for (const QString &key : general)
        pictures << m_board.generalButton(key)->icon().pixmap(16).toImage().convertToFormat(
            QImage::Format_ARGB32);
    for (int i = 0; i < pictures.size(); ++i) {
        for (int j = i + 1; j < pictures.size(); ++j) {
            int differing = 0;
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x)
                    differing += pictures[i].pixel(x, y) != pictures[j].pixel(x, y) ? 1 : 0;
            }
            // Each pair is compared once, since j starts after i. A 16 x 16 icon has 256 pixels,
            // and at least 24 of them, a little under a tenth, must differ, so two icons that are
            // apart by a stray pixel still fail.
            EXPECT_GE(differing, 24) << general[i].toStdString() << " and " << general[j].toStdString();
        }
    }
}

TEST_F(DrawingBoardWindowTest, ToolButtonsChooseTheToolAndTheAttributeButtons)
{
    m_board.show();
    // The four flags say which attribute buttons a tool turns on. Outlined shapes take a line
    // width and colour, filled ones take the fill attributes too, the flood fill takes just those,
    // and text takes a colour but no width. Tool 7 is missing because no button of this bar
    // chooses it: it comes from the stamp picker. Arrow stands last so that its row checks that
    // the buttons are turned off again.
    const struct
    {
        const char *key;
        int tool;
        bool width;
        bool lineColour;
        bool fillColour;
        bool fillStyle;
    } cases[] = {
        { "Pen", 1, true, true, false, false },
        { "Line", 2, true, true, false, false },
        { "Ellipse", 5, true, true, false, false },
        { "Rectangle", 3, true, true, false, false },
        { "FilledEllipse", 6, true, true, true, true },
        { "FilledRectangle", 4, true, true, true, true },
        { "FloodFill", 8, false, false, true, true },
        { "Text", 9, false, true, false, false },
        { "Arrow", 0, false, false, false, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        m_board.toolButton(QString::fromLatin1(c.key))->trigger();
        EXPECT_EQ(m_board.CurrentTool(), c.tool);
        EXPECT_TRUE(m_board.toolButton(QString::fromLatin1(c.key))->isChecked());
        EXPECT_EQ(m_board.generalButton(QStringLiteral("BorderWidth"))->isEnabled(), c.width);
        EXPECT_EQ(m_board.generalButton(QStringLiteral("BorderColor"))->isEnabled(), c.lineColour);
        EXPECT_EQ(m_board.generalButton(QStringLiteral("FillColor"))->isEnabled(), c.fillColour);
        EXPECT_EQ(m_board.generalButton(QStringLiteral("FillStyle"))->isEnabled(), c.fillStyle);
        EXPECT_TRUE(m_board.generalButton(QStringLiteral("Shape"))->isEnabled());
        EXPECT_EQ(m_board.picPhoto()->cursor().shape(), c.tool == 0 ? Qt::ArrowCursor : Qt::BitmapCursor);
    }
    m_board.ToolClick(QStringLiteral("Pen"));
    // An unknown key must leave the current tool alone rather than fall back to the arrow, so the
    // pen, tool 1, is chosen first.
    m_board.ToolClick(QStringLiteral("NoSuchTool"));
    EXPECT_EQ(m_board.CurrentTool(), 1);
}

// takeMapPicture makes the map the original picture as well as the shown one, so the two are the
// same object and there is nothing to ask. The unload succeeds and OnUnload is emitted once.
TEST_F(DrawingBoardWindowTest, AnUntouchedMapClosesWithoutAsking)
{
    openOn(filled(100, 80, Qt::green));
    QSignalSpy closed(&m_board, &ResourceViewer::OnUnload);
    EXPECT_TRUE(m_board.unload(platform::UnloadMode::UserClosing));
    EXPECT_TRUE(MessageService::shown().empty());
    EXPECT_EQ(closed.size(), 1);
}

// The arrow changes no pixel, but the press and release still commit a new picture object, and the
// change test compares objects. So a single click is enough for the close to ask. Cancel makes
// unload return false and leaves the board loaded, which is why the fixture's destructor has to
// answer once more.
TEST_F(DrawingBoardWindowTest, OneArrowClickOnAMapMakesTheCloseAsk)
{
    openOn(filled(100, 80, Qt::green));
    click({ 10, 10 });
    MessageService::scriptAnswers({ MessageAnswer::Cancel });
    EXPECT_FALSE(m_board.unload(platform::UnloadMode::UserClosing));
    ASSERT_EQ(MessageService::shown().size(), 1u);
    const platform::Message &asked = MessageService::shown().front();
    EXPECT_EQ(asked.text, kQuestion);
    EXPECT_EQ(asked.buttons, platform::MessageButtons::YesNoCancel);
    EXPECT_EQ(asked.icon, platform::MessageIcon::Question);
    EXPECT_EQ(asked.title, QStringLiteral("Αποθήκευση"));
    EXPECT_EQ(asked.defaultButton, 1);
    EXPECT_TRUE(m_board.isLoaded());
}

// Follows each answer to its end: what unload returns, whether OnUnload is emitted, whether a file
// is written and whether a failure is reported. The board may close after No or after a save that
// worked; a cancelled save dialog or a failed write counts as a refusal, so that the drawing is
// not lost.
TEST_F(DrawingBoardWindowTest, TheCloseQuestionsAnswers)
{
    const struct
    {
        const char *what;
        MessageAnswer answer;
        QString saveAs; // the name chosen in the save dialog; empty cancels it
        bool closes;
        bool written;
        bool failureShown;
    } cases[] = {
        { "Yes, saved", MessageAnswer::Yes, QStringLiteral("drawing.bmp"), true, true, false },
        { "Yes, save dialog cancelled", MessageAnswer::Yes, QString(), false, false, false },
        { "Yes, save failed", MessageAnswer::Yes, QStringLiteral("missing-folder/drawing.bmp"), false, false,
            true },
        { "No", MessageAnswer::No, QString(), true, false, false },
        { "Cancel", MessageAnswer::Cancel, QString(), false, false, false },
    };
    // A case may close its board, so each one gets a new board with a rectangle dragged from 5,5
    // to 30,30.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        frmDrawing board;
        board.takeMapPicture(filled(60, 40));
        board.show();
        board.ToolClick(QStringLiteral("FilledRectangle"));
        QTest::mousePress(board.picPhoto(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QMouseEvent move(QEvent::MouseMove, QPointF(30, 30), QPointF(30, 30), Qt::NoButton, Qt::LeftButton,
            Qt::NoModifier);
        QApplication::sendEvent(board.picPhoto(), &move);
        QTest::mouseRelease(board.picPhoto(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
        // Holds on to the picture object itself, so that the check below can tell whether a
        // refused close kept this very picture or put an equal copy in its place.
        const Picture drawn = board.picture();

        MessageService::clearShown();
        DialogService::clearRequests();
        MessageService::scriptAnswers({ c.answer });
        // An empty name in the script stands for a cancelled dialog. In the cases that never reach
        // the save dialog, No and Cancel, the entry is not used.
        DialogService::scriptFileNames({ c.saveAs.isEmpty() ? QString() : path(c.saveAs) });
        QSignalSpy closed(&board, &ResourceViewer::OnUnload);

        EXPECT_EQ(board.unload(platform::UnloadMode::UserClosing), c.closes);
        EXPECT_EQ(board.isLoaded(), !c.closes);
        EXPECT_EQ(closed.size(), c.closes ? 1 : 0);
        // With no name chosen, path gives the test folder followed by a slash, which does exist.
        // The second condition keeps that from being taken for a written file.
        EXPECT_EQ(QFile::exists(path(c.saveAs)) && !c.saveAs.isEmpty(), c.written);
        // A failed save shows two messages, first the question and then the error, so both the
        // count and the last text are looked at. In the other cases the question is the one
        // message shown.
        const bool failureShown = MessageService::shown().size() == 2
            && MessageService::shown().back().text
                == QStringLiteral("Υπάρχει πρόβλημα στην αποθήκευση της εικόνας.");
        EXPECT_EQ(failureShown, c.failureShown);
        if (!c.closes) {
            // The drawing stays as it was.
            EXPECT_TRUE(board.picture().isSameObject(drawn));
            // The board is still loaded and still changed, so it would ask again. This No lets it
            // unload before it goes out of scope.
            MessageService::scriptAnswers({ MessageAnswer::No });
            board.unload();
        }
        if (c.written) {
            // The file is read back and compared with the picture as it was before the close, so
            // the save has to be exact and not just present.
            EXPECT_EQ(countDifferences(platform::readPictureFile(path(c.saveAs)), drawn.image()), 0);
        }
    }
}

// The opened bitmap is the board's current file, so Yes writes there straight away. The flood fill
// turns the yellow area black, the default fill colour, and the black pixel read back from the
// file proves that the new drawing replaced the old one.
TEST_F(DrawingBoardWindowTest, YesWithAnOpenedFileSavesThereWithoutADialog)
{
    writeFile(QStringLiteral("map.bmp"), filled(50, 40, Qt::yellow), "BMP");
    m_board.show();
    DialogService::scriptFileNames({ path(QStringLiteral("map.bmp")) });
    m_board.ButtonClick(QStringLiteral("Open"));
    ASSERT_EQ(m_board.CurrentFile(), path(QStringLiteral("map.bmp")));
    m_board.ToolClick(QStringLiteral("FloodFill"));
    click({ 10, 10 });
    // Drops the request made by Open, so that the empty list below speaks of the close alone.
    DialogService::clearRequests();
    MessageService::scriptAnswers({ MessageAnswer::Yes });
    EXPECT_TRUE(m_board.unload(platform::UnloadMode::UserClosing));
    EXPECT_TRUE(DialogService::fileRequests().empty());
    EXPECT_EQ(
        platform::readPictureFile(path(QStringLiteral("map.bmp"))).pixelColor(10, 10), QColor(Qt::black));
}

// Covers a name left over from an earlier save: once New has cleared CurrentFile, nothing but a
// name chosen in the new dialog may count as the target. If the old name were used, the cancelled
// dialog would look like a successful save and unload would return true.
TEST_F(DrawingBoardWindowTest, ACancelledSaveAfterNewKeepsTheBoardOpen)
{
    // The dialog once saved a file; New forgets the board's file but not the dialog's name. Answering
    // Yes and then cancelling the save dialog must not close the board without saving.
    m_board.show();
    click({ 5, 5 });
    DialogService::scriptFileNames({ path(QStringLiteral("first.bmp")) });
    m_board.ButtonClick(QStringLiteral("SaveAs"));
    ASSERT_TRUE(QFile::exists(path(QStringLiteral("first.bmp"))));
    // A saved drawing still counts as changed (it is not the picture as opened): New asks.
    MessageService::scriptAnswers({ MessageAnswer::No });
    m_board.ButtonClick(QStringLiteral("New"));
    ASSERT_EQ(MessageService::shown().size(), 1u);
    ASSERT_TRUE(m_board.CurrentFile().isEmpty());
    // New left the board empty and unchanged, so without this click the close would not ask and
    // the save path would not be reached.
    click({ 5, 5 });
    MessageService::scriptAnswers({ MessageAnswer::Yes });
    DialogService::scriptFileNames({ QString() });
    EXPECT_FALSE(m_board.unload(platform::UnloadMode::UserClosing));
    EXPECT_TRUE(m_board.isLoaded());
}

TEST_F(DrawingBoardWindowTest, ARefusalStopsTheWorkspaceFromClosing)
{
    Workspace workspace;
    workspace.show();
    frmDrawing board;
    // The area is set before the board is shown, so that the board opens as a sub-window inside
    // it, which the check on subWindow confirms.
    board.setMdiArea(workspace.area);
    board.takeMapPicture(filled(60, 40));
    board.show();
    ASSERT_NE(board.subWindow(), nullptr);
    QTest::mouseClick(board.picPhoto(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));

    MessageService::scriptAnswers({ MessageAnswer::Cancel });
    // The question is the board's, but its Cancel travels up: the workspace asks its children
    // before it closes, and one refusal makes its own unload return false with both still loaded.
    // After No the same call closes the board along with the workspace.
    EXPECT_FALSE(workspace.unload(platform::UnloadMode::UserClosing));
    EXPECT_TRUE(workspace.isLoaded());
    EXPECT_TRUE(board.isLoaded());

    MessageService::scriptAnswers({ MessageAnswer::No });
    EXPECT_TRUE(workspace.unload(platform::UnloadMode::UserClosing));
    EXPECT_FALSE(board.isLoaded());
}

// Undo swaps the picture with the backup, so a second Undo brings the drawing back. After the
// stroke the pair is drawn and map; one Undo makes it map and drawn, the next turns it round
// again. Since the swap hands back the map object itself and not a copy, the board counts as
// unchanged after one Undo and as changed after two.
TEST_F(DrawingBoardWindowTest, UndoAndRevertBackToTheOpenedPictureCountAsUnchanged)
{
    openOn(filled(80, 60));
    const Picture map = m_board.picture();
    m_board.ToolClick(QStringLiteral("Pen"));
    press({ 10, 10 });
    moveTo({ 50, 30 });
    release({ 50, 30 });
    const Picture drawn = m_board.picture();
    EXPECT_FALSE(drawn.isSameObject(map));
    EXPECT_TRUE(m_board.BackupPicture().isSameObject(map));

    m_board.ButtonClick(QStringLiteral("Undo"));
    EXPECT_TRUE(m_board.picture().isSameObject(map));
    EXPECT_FALSE(m_board.board().isChanged());
    m_board.ButtonClick(QStringLiteral("Undo"));
    EXPECT_TRUE(m_board.picture().isSameObject(drawn));
    EXPECT_TRUE(m_board.board().isChanged());

    // Revert shows the original picture, again as the same object, so the close that follows asks
    // nothing. Had it stored the drawing as the backup, the check on BackupPicture below would
    // find that instead of the map.
    m_board.ButtonClick(QStringLiteral("Picture"));
    EXPECT_TRUE(m_board.picture().isSameObject(map));
    EXPECT_TRUE(m_board.BackupPicture().isSameObject(map)); // revert leaves the undo picture alone
    EXPECT_TRUE(m_board.unload(platform::UnloadMode::UserClosing));
    EXPECT_TRUE(MessageService::shown().empty());
}

// Here the picture and the original are set one by one and the backup stays empty. The swap done
// by Undo then works with an empty picture: the first call empties the board and keeps the map as
// the backup, the second brings the map back.
TEST_F(DrawingBoardWindowTest, UndoOnABoardWhoseOpenerSetNoBackupEmptiesItAndBringsItBack)
{
    m_board.setPicture(Picture(filled(80, 60, Qt::red)));
    const Picture map = m_board.picture();
    m_board.setOriginalPicture(map);
    m_board.show();
    m_board.ButtonClick(QStringLiteral("Undo"));
    EXPECT_TRUE(m_board.picture().isEmpty());
    m_board.ButtonClick(QStringLiteral("Undo"));
    EXPECT_TRUE(m_board.picture().isSameObject(map));
}

// The picture of 900 x 700 is larger than the window's room, so the bars are visible before New
// and their disappearance means something. The caption is changed for the same reason: Cancel has
// to keep it and a completed New has to put the default one back.
TEST_F(DrawingBoardWindowTest, NewAsksThenStartsABlankDrawing)
{
    writeFile(QStringLiteral("big.bmp"), filled(900, 700, Qt::blue), "BMP");
    m_board.show();
    DialogService::scriptFileNames({ path(QStringLiteral("big.bmp")) });
    m_board.ButtonClick(QStringLiteral("Open"));
    m_board.setWindowTitle(QStringLiteral("[I] Χάρτης"));
    ASSERT_TRUE(m_board.HS()->isVisible());
    // Makes the opened picture count as changed. Without it New would have nothing to ask.
    click({ 5, 5 });

    MessageService::scriptAnswers({ MessageAnswer::Cancel });
    m_board.ButtonClick(QStringLiteral("New"));
    EXPECT_EQ(m_board.picture().size(), QSize(900, 700));
    EXPECT_EQ(m_board.windowTitle(), QStringLiteral("[I] Χάρτης"));

    MessageService::scriptAnswers({ MessageAnswer::No });
    m_board.ButtonClick(QStringLiteral("New"));
    EXPECT_TRUE(m_board.picture().isEmpty());
    EXPECT_TRUE(m_board.OriginalPicture().isEmpty());
    EXPECT_TRUE(m_board.CurrentFile().isEmpty());
    EXPECT_EQ(m_board.windowTitle(), QStringLiteral("Σχεδιαστήριο"));
    EXPECT_FALSE(m_board.HS()->isVisible());
    EXPECT_FALSE(m_board.VS()->isVisible());
    EXPECT_EQ(m_board.picPhoto()->size(), m_board.containerInside()->size() - QSize(10, 10));
    EXPECT_EQ(m_board.engine().workingImage().pixelColor(5, 5), QColor(Qt::white));
}

// The bars count in twips while the widgets are placed in pixels, so the sums multiply by 15. Were
// the inside 600 pixels wide, a map of 1000 would give a maximum of 15000 - 9000 + 150 = 6150. The
// extra 150 lets the student scroll 10 pixels past the map's edge. A page is a third of the
// inside, and a single step is one pixel.
TEST_F(DrawingBoardWindowTest, ScrollBarsFitTheMapAndScrollIt)
{
    openOn(filled(1000, 800));
    const QSize inside = m_board.containerInside()->size();
    const QRect container = m_board.picContainer()->geometry();

    ASSERT_TRUE(m_board.HS()->isVisible());
    EXPECT_EQ(m_board.HS()->maximum(), 1000 * 15 - inside.width() * 15 + 150);
    EXPECT_EQ(m_board.HS()->pageStep(), inside.width() * 15 / 3);
    EXPECT_EQ(m_board.HS()->singleStep(), 15);
    EXPECT_EQ(m_board.HS()->value(), 0);
    EXPECT_EQ(
        m_board.HS()->geometry(), QRect(container.left(), m_board.height() - 17, container.width(), 17));
    ASSERT_TRUE(m_board.VS()->isVisible());
    EXPECT_EQ(m_board.VS()->maximum(), 800 * 15 - inside.height() * 15 + 150);
    // QRect::right is the last column inside the rectangle, so one is added to put the bar
    // directly beside the container.
    EXPECT_EQ(
        m_board.VS()->geometry(), QRect(container.right() + 1, container.top(), 17, container.height()));

    // The picture moves against the bar: 300 twips are 20 pixels to the left, and 150 twips are 10
    // pixels up.
    m_board.HS()->setValue(300);
    m_board.VS()->setValue(150);
    EXPECT_EQ(m_board.picPhoto()->pos(), QPoint(-20, -10));

    // A resize that keeps the bars brings the picture back to its top-left corner.
    m_board.resize(m_board.size() + QSize(30, 20));
    EXPECT_EQ(m_board.HS()->value(), 0);
    EXPECT_EQ(m_board.picPhoto()->pos(), QPoint(0, 0));
}

// The edge case of the bar's range. The maximum is picture minus inside plus 150, so a picture of
// exactly the room's size gives 0 and no bar, and one that is a single unit wider gives 1 and a
// horizontal bar. The height still fits, so the vertical bar stays away.
TEST_F(DrawingBoardWindowTest, APictureThatFitsHidesTheBarsAndOneTwipMoreShowsOne)
{
    // One twip a pixel, so that a picture can be one twip wider than the room.
    platform::ScopedTwipsPerPixel twips(1, 1);
    frmDrawing board;
    // The board is loaded but not shown, so isVisible would be false for any bar. The checks use
    // isHidden, which tells whether the bar itself was switched off.
    board.load();
    board.resize(900, 700);
    const QSize room = board.containerInside()->size() - QSize(150, 150);

    board.takeMapPicture(filled(room.width(), room.height()));
    EXPECT_TRUE(board.HS()->isHidden());
    EXPECT_TRUE(board.VS()->isHidden());

    board.takeMapPicture(filled(room.width() + 1, room.height()));
    EXPECT_FALSE(board.HS()->isHidden());
    EXPECT_EQ(board.HS()->maximum(), 1);
    EXPECT_TRUE(board.VS()->isHidden());
    MessageService::scriptAnswers({ MessageAnswer::No });
    board.unload();
}

// A bar that disappears while the picture is scrolled would leave part of it out of reach. The
// value 600 moves the picture 40 pixels left, and once the window is wide enough for the 600-pixel
// picture its x has to be 0 again.
TEST_F(DrawingBoardWindowTest, GrowingTheWindowUntilThePictureFitsBringsItBack)
{
    openOn(filled(600, 300));
    ASSERT_TRUE(m_board.HS()->isVisible());
    m_board.HS()->setValue(600);
    ASSERT_LT(m_board.picPhoto()->x(), 0);
    m_board.resize(900, m_board.height());
    EXPECT_FALSE(m_board.HS()->isVisible());
    EXPECT_EQ(m_board.picPhoto()->x(), 0);
}

TEST_F(DrawingBoardWindowTest, TooSmallWindowSnapsBackToTheMinimum)
{
    m_board.show();
    m_board.resize(300, 200);
    QCoreApplication::processEvents(); // a window's own resizes come back from the window system
    // 7155 twips is 477 pixels; 3800 twips rounds up to 254 pixels.
    EXPECT_EQ(m_board.outerGeometry().size(), QSize(477, 254));

    Workspace workspace;
    workspace.show();
    frmDrawing child;
    child.setMdiArea(workspace.area);
    child.show();
    // In the workspace the minimum applies to the sub-window, and to width and height apart: 400 x
    // 500 becomes 477 x 500, and 600 x 100 becomes 600 x 254. The side that was large enough is
    // kept.
    child.subWindow()->resize(400, 500);
    EXPECT_EQ(child.subWindow()->size(), QSize(477, 500));
    child.subWindow()->resize(600, 100);
    EXPECT_EQ(child.subWindow()->size(), QSize(600, 254));
    child.unload();
}

// Opens three formats in turn on one board. Each opened picture becomes the original one, so the
// next Open finds nothing changed and asks no question; the empty message list at the end depends
// on that.
TEST_F(DrawingBoardWindowTest, OpenLoadsBitmapJpegAndGifPictures)
{
    const QImage picture = filled(120, 90, Qt::red);
    writeFile(QStringLiteral("map.bmp"), picture, "BMP");
    writeFile(QStringLiteral("photo.jpg"), picture, "JPEG");
    QFile gif(path(QStringLiteral("sketch.gif")));
    ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
    // Qt can read GIF pictures but does not write them, so the bytes come from a test helper
    // instead of QImageWriter.
    gif.write(makeGif(picture, { Qt::red, Qt::white }));
    gif.close();

    m_board.show();
    m_board.setWindowTitle(QStringLiteral("[II] Χάρτης"));
    for (const QString &name :
        { QStringLiteral("map.bmp"), QStringLiteral("photo.jpg"), QStringLiteral("sketch.gif") }) {
        SCOPED_TRACE(name.toStdString());
        // Each round counts its own dialog, so the request of the round before has to go first.
        DialogService::clearRequests();
        DialogService::scriptFileNames({ path(name) });
        m_board.ButtonClick(QStringLiteral("Open"));
        ASSERT_EQ(DialogService::fileRequests().size(), 1u);
        const platform::FileDialogRequest &request = DialogService::fileRequests().front();
        EXPECT_EQ(request.kind, platform::FileDialogKind::Open);
        EXPECT_EQ(request.title, QStringLiteral("Άνοιγμα εικόνας"));
        EXPECT_EQ(request.filter, QStringLiteral("Εικόνες (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif"));
        EXPECT_TRUE(request.fileMustExist);

        EXPECT_EQ(m_board.picture().size(), QSize(120, 90));
        // JPEG is lossy, so the red may come back slightly off. A lower bound on the red channel
        // suits all three formats, where an exact colour would not.
        EXPECT_GT(qRed(shown().pixel(60, 45)), 200);
        EXPECT_EQ(m_board.picPhoto()->size(), QSize(120, 90));
        EXPECT_EQ(m_board.CurrentFile(), path(name));
        EXPECT_TRUE(m_board.OriginalPicture().isSameObject(m_board.picture()));
        EXPECT_EQ(m_board.windowTitle(), QStringLiteral("[II] Χάρτης"));
    }
    EXPECT_TRUE(MessageService::shown().empty());
}

// Two kinds of bad input: a text with a bitmap's name and a bitmap with its second half cut off.
// The second still starts as a bitmap, but its pixels end early, and it has to be refused as a
// whole rather than shown in part. The board then keeps the map as the same object and takes no
// file name.
TEST_F(DrawingBoardWindowTest, OpeningWhatIsNotAPictureSaysSoAndKeepsTheDrawing)
{
    QFile text(path(QStringLiteral("notes.bmp")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture at all");
    text.close();
    QByteArray bitmap;
    {
        QBuffer buffer(&bitmap);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "BMP").write(filled(100, 100));
    }
    QFile cut(path(QStringLiteral("cut.bmp")));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(bitmap.left(bitmap.size() / 2));
    cut.close();

    for (const QString &name : { QStringLiteral("notes.bmp"), QStringLiteral("cut.bmp") }) {
        SCOPED_TRACE(name.toStdString());
        frmDrawing board;
        board.takeMapPicture(filled(40, 30, Qt::green));
        board.show();
        const Picture map = board.picture();
        MessageService::clearShown();
        DialogService::scriptFileNames({ path(name) });
        board.ButtonClick(QStringLiteral("Open"));
        ASSERT_EQ(MessageService::shown().size(), 1u);
        const platform::Message &message = MessageService::shown().front();
        EXPECT_EQ(message.text, QStringLiteral("Υπάρχει πρόβλημα στο άνοιγμα της εικόνας."));
        EXPECT_EQ(message.icon, platform::MessageIcon::Critical);
        EXPECT_EQ(message.buttons, platform::MessageButtons::Ok);
        EXPECT_EQ(message.title, QStringLiteral("Ορμελίνα"));
        EXPECT_TRUE(board.picture().isSameObject(map));
        EXPECT_TRUE(board.CurrentFile().isEmpty());
        // No answer is queued, since a failed Open must leave an untouched map unchanged and the
        // unload has nothing to ask.
        board.unload();
    }
}

// Answering No allows the drawing to be dropped, but if no picture takes its place the drawing is
// still there and still unsaved. Both a cancelled dialog and an unreadable file have to leave
// picture and original as two different objects, so that the next close asks again.
TEST_F(DrawingBoardWindowTest, AnOpenThatLoadsNothingAfterNoKeepsTheDrawingCountedAsChanged)
{
    QFile text(path(QStringLiteral("notes.bmp")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture at all");
    text.close();
    const struct
    {
        const char *name;
        QString chosen; // empty cancels the open dialog
    } cases[] = {
        { "dialog cancelled", QString() },
        { "not a picture", path(QStringLiteral("notes.bmp")) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        frmDrawing board;
        board.takeMapPicture(filled(40, 30));
        board.show();
        const Picture map = board.picture();
        QTest::mouseClick(board.picPhoto(), Qt::LeftButton, Qt::NoModifier, { 5, 5 });
        const Picture drawing = board.picture();
        ASSERT_FALSE(drawing.isSameObject(map));
        // The No answers the question that Open asks before its dialog. The dialog then gets
        // either an empty name or the text file.
        MessageService::scriptAnswers({ MessageAnswer::No });
        DialogService::scriptFileNames({ c.chosen });
        board.ButtonClick(QStringLiteral("Open"));
        EXPECT_TRUE(board.picture().isSameObject(drawing));
        EXPECT_TRUE(board.OriginalPicture().isSameObject(map));

        // Closing still asks, and Cancel keeps the drawing.
        MessageService::clearShown();
        MessageService::scriptAnswers({ MessageAnswer::Cancel });
        EXPECT_FALSE(board.unload(platform::UnloadMode::UserClosing));
        ASSERT_EQ(MessageService::shown().size(), 1u);
        EXPECT_EQ(MessageService::shown().front().text, kQuestion);
        EXPECT_TRUE(board.picture().isSameObject(drawing));
        MessageService::scriptAnswers({ MessageAnswer::No });
        EXPECT_TRUE(board.unload(platform::UnloadMode::UserClosing));
    }
}

// A board saves a bitmap whatever name the student types, and opens it again under that name: the
// drawing comes back pixel for pixel, and so does the next Save over it.
TEST_F(DrawingBoardWindowTest, WhatTheBoardSavesUnderAnyNameItOpensAgainPixelForPixel)
{
    // An ending that the student typed is kept as it is, even for another format, and just the
    // bare name gets .bmp added. The content is a bitmap in all six cases.
    const struct
    {
        const char *typed;
        const char *saved;
    } cases[] = {
        { "Κόρινθος.png", "Κόρινθος.png" },
        { "Κόρινθος.jpg", "Κόρινθος.jpg" },
        { "Κόρινθος.JPEG", "Κόρινθος.JPEG" },
        { "Κόρινθος.gif", "Κόρινθος.gif" },
        { "Κόρινθος.bmp", "Κόρινθος.bmp" },
        { "Δίολκος", "Δίολκος.bmp" },
    };
    // A scanned map of 1029 x 1125 pixels, drawn over.
    const QImage map = phototest::photo(QSize(1029, 1125));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const QString saved = path(QString::fromUtf8(c.saved));
        frmDrawing board;
        ASSERT_TRUE(board.takeMapPicture(map));
        board.show();
        drawOnMap(board);
        const QImage drawing = board.picture().image();
        // Makes sure the strokes really altered the map, by more than 20000 of its 1157625 pixels.
        // Otherwise the comparisons below could pass with a file that holds no drawing.
        ASSERT_GT(countDifferences(drawing, map), 20000);

        MessageService::clearShown();
        DialogService::scriptFileNames({ path(QString::fromUtf8(c.typed)) });
        board.ButtonClick(QStringLiteral("SaveAs"));
        EXPECT_TRUE(MessageService::shown().empty());
        EXPECT_EQ(board.CurrentFile(), saved);
        // The format is taken from the content, so that a name ending in .png or .jpg cannot hide
        // a lossy or different encoding.
        EXPECT_EQ(formatOf(saved), QByteArray("bmp"));

        // Opened again on a new board, as the next lesson does.
        frmDrawing again;
        again.show();
        DialogService::scriptFileNames({ saved });
        again.ButtonClick(QStringLiteral("Open"));
        EXPECT_TRUE(MessageService::shown().empty());
        EXPECT_EQ(again.CurrentFile(), saved);
        EXPECT_EQ(countDifferences(again.picture().image(), drawing), 0);

        // Drawn on and saved over with Save, which asks nothing, then opened once more.
        drawStroke(again, QStringLiteral("Line"), { { 0, 0 }, { 1028, 1124 } });
        // The line runs from the first pixel to the last one of the 1029 x 1125 map. The image is
        // kept before saving, to be compared with what comes back.
        const QImage more = again.picture().image();
        DialogService::clearRequests();
        again.ButtonClick(QStringLiteral("Save"));
        EXPECT_TRUE(DialogService::fileRequests().empty());
        EXPECT_TRUE(MessageService::shown().empty());
        // A saved drawing still differs from the picture as opened, so this Open asks. The No
        // discards what is on the board, and the file just written is loaded.
        MessageService::scriptAnswers({ MessageAnswer::No });
        DialogService::scriptFileNames({ saved });
        again.ButtonClick(QStringLiteral("Open"));
        EXPECT_EQ(countDifferences(again.picture().image(), more), 0);
        // Hidden files are listed too, so a temporary file left behind by a save would show up.
        // The list has one entry because the case before removed its own file at its end.
        EXPECT_EQ(QDir(m_folder).entryList(QDir::Files | QDir::Hidden),
            QStringList { QFileInfo(saved).fileName() });

        // Two answers are enough whichever of the boards asks. The first board still holds an
        // unsaved change against its map, while the other has just been loaded afresh.
        MessageService::scriptAnswers({ MessageAnswer::No, MessageAnswer::No });
        again.unload();
        board.unload();
        QFile::remove(saved);
    }
}

// A photo opened on the board is no file of the board's: Save asks for a bitmap's name, and the photo
// stays as it was.
TEST_F(DrawingBoardWindowTest, SaveOfAnOpenedJpegGoesThroughSaveAsAndLeavesThePhoto)
{
    // The bytes of the photo are read before the board touches it, so the end of the test can
    // prove that Save did not rewrite it. Comparing pixels would not do, as a photo stored anew
    // might look the same.
    writeFile(QStringLiteral("photo.jpg"), phototest::photo(QSize(300, 200)), "JPEG");
    QFile photo(path(QStringLiteral("photo.jpg")));
    ASSERT_TRUE(photo.open(QIODevice::ReadOnly));
    const QByteArray original = photo.readAll();
    photo.close();
    m_board.show();
    DialogService::scriptFileNames({ path(QStringLiteral("photo.jpg")) });
    m_board.ButtonClick(QStringLiteral("Open"));
    ASSERT_EQ(m_board.CurrentFile(), path(QStringLiteral("photo.jpg")));
    click({ 10, 10 });

    DialogService::clearRequests();
    DialogService::scriptFileNames({ path(QStringLiteral("photo.bmp")) });
    m_board.ButtonClick(QStringLiteral("Save"));
    ASSERT_EQ(DialogService::fileRequests().size(), 1u);
    EXPECT_EQ(DialogService::fileRequests().front().kind, platform::FileDialogKind::Save);
    // The request carries the photo's own name with the ending turned to .bmp. The board's file
    // then moves to the new bitmap, so the photo is no longer the target of a Save.
    EXPECT_EQ(DialogService::fileRequests().front().fileName, path(QStringLiteral("photo.bmp")));
    EXPECT_EQ(m_board.CurrentFile(), path(QStringLiteral("photo.bmp")));
    EXPECT_EQ(countDifferences(platform::readPictureFile(path(QStringLiteral("photo.bmp"))), shown()), 0);
    ASSERT_TRUE(photo.open(QIODevice::ReadOnly));
    EXPECT_EQ(photo.readAll(), original);
}

TEST_F(DrawingBoardWindowTest, SaveOfAnOpenedGifGoesThroughSaveAsAndLeavesTheGif)
{
    QFile gif(path(QStringLiteral("sketch.gif")));
    ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
    // A picture in one colour is enough here, since what counts is that these bytes are found
    // unchanged after the Save.
    const QByteArray original = makeGif(filled(20, 20), { Qt::white });
    gif.write(original);
    gif.close();
    m_board.show();
    DialogService::scriptFileNames({ path(QStringLiteral("sketch.gif")) });
    m_board.ButtonClick(QStringLiteral("Open"));
    click({ 3, 3 });

    DialogService::clearRequests();
    DialogService::scriptFileNames({ path(QStringLiteral("sketch.bmp")) });
    m_board.ButtonClick(QStringLiteral("Save"));
    ASSERT_EQ(DialogService::fileRequests().size(), 1u);
    EXPECT_EQ(DialogService::fileRequests().front().kind, platform::FileDialogKind::Save);
    EXPECT_EQ(DialogService::fileRequests().front().fileName, path(QStringLiteral("sketch.bmp")));
    EXPECT_EQ(m_board.CurrentFile(), path(QStringLiteral("sketch.bmp")));
    // Checks by content that the new file is a bitmap and not a copy of the GIF under another
    // name.
    EXPECT_EQ(formatOf(path(QStringLiteral("sketch.bmp"))), QByteArray("bmp"));
    QFile kept(path(QStringLiteral("sketch.gif")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), original);
}

TEST_F(DrawingBoardWindowTest, DialogsStartInTheStudentsDocumentsThenWhereTheStudentChose)
{
    // Puts a home folder of the test's own in place for the time of this test, so that the
    // documents folder is known and the real one is not used.
    const testenv::ScopedHome home;
    writeFile(QStringLiteral("map.bmp"), filled(20, 20), "bmp");
    m_board.show();
    click({ 5, 5 });
    // No file name is queued, so the recorder answers as if the student had cancelled. A cancelled
    // dialog must not count as a choice of folder, which the second Open shows by starting in the
    // documents again.
    m_board.ButtonClick(QStringLiteral("SaveAs")); // cancelled
    MessageService::scriptAnswers({ MessageAnswer::No });
    m_board.ButtonClick(QStringLiteral("Open")); // cancelled
    MessageService::scriptAnswers({ MessageAnswer::No });
    DialogService::scriptFileNames({ path(QStringLiteral("map.bmp")) });
    m_board.ButtonClick(QStringLiteral("Open"));
    click({ 5, 5 });
    DialogService::scriptFileNames({ QString() });
    m_board.ButtonClick(QStringLiteral("SaveAs"));

    // Four dialogs were asked for, in this order: Save As, Open, Open with the map chosen, and
    // Save As. The first two start in the documents, and the last one follows the folder of the
    // map that was chosen in the third.
    const auto &asked = DialogService::fileRequests();
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(DialogService::openingFolder(asked[0]), home.documents());
    EXPECT_EQ(DialogService::openingFolder(asked[1]), home.documents());
    EXPECT_TRUE(QFileInfo(home.documents()).isDir());
    EXPECT_EQ(DialogService::openingFolder(asked[3]), m_folder);
}

// Save As settles the board's file anew each time. With a name it becomes that file, here
// "drawing" with .bmp added; with a cancelled dialog or a failed write it becomes empty, so a
// later Save cannot write over a file the student has just turned away from.
TEST_F(DrawingBoardWindowTest, SaveAsAsksForANameAndForgetsTheFileWhenCancelledOrFailed)
{
    m_board.show();
    click({ 5, 5 });
    DialogService::scriptFileNames({ path(QStringLiteral("drawing")) });
    m_board.ButtonClick(QStringLiteral("SaveAs"));
    ASSERT_EQ(DialogService::fileRequests().size(), 1u);
    const platform::FileDialogRequest request = DialogService::fileRequests().front();
    EXPECT_EQ(request.kind, platform::FileDialogKind::Save);
    EXPECT_EQ(request.title, QStringLiteral("Αποθήκευση εικόνας"));
    EXPECT_EQ(request.filter, QStringLiteral("Εικόνες (*.bmp)|*.bmp"));
    EXPECT_EQ(request.defaultExtension, QStringLiteral(".bmp"));
    EXPECT_TRUE(request.overwritePrompt);
    EXPECT_EQ(m_board.CurrentFile(), path(QStringLiteral("drawing.bmp")));
    EXPECT_EQ(formatOf(path(QStringLiteral("drawing.bmp"))), QByteArray("bmp"));

    // A cancelled Save as forgets the file: the next Save asks again.
    DialogService::scriptFileNames({ QString() });
    m_board.ButtonClick(QStringLiteral("SaveAs"));
    EXPECT_TRUE(m_board.CurrentFile().isEmpty());
    EXPECT_TRUE(MessageService::shown().empty());
    DialogService::clearRequests();
    DialogService::scriptFileNames({ QString() });
    // With no current file Save has nowhere to write, so it has to open the dialog. One request in
    // the cleared list shows that it did.
    m_board.ButtonClick(QStringLiteral("Save"));
    EXPECT_EQ(DialogService::fileRequests().size(), 1u);

    // The folder does not exist, so the write fails after a name was chosen. This is reported
    // once, unlike the cancelled dialogs above, which show no message.
    DialogService::scriptFileNames({ path(QStringLiteral("no-such-folder/drawing.bmp")) });
    m_board.ButtonClick(QStringLiteral("SaveAs"));
    ASSERT_EQ(MessageService::shown().size(), 1u);
    EXPECT_EQ(MessageService::shown().front().text,
        QStringLiteral("Υπάρχει πρόβλημα στην αποθήκευση της εικόνας."));
    EXPECT_EQ(MessageService::shown().front().icon, platform::MessageIcon::Critical);
    EXPECT_TRUE(m_board.CurrentFile().isEmpty());
}

// Unlike a failed Save As, a failed Save leaves the current file as it was, so that the student
// can try again once the place is back. The folder is removed after the picture was opened, which
// makes the write fail with the picture still on the board.
TEST_F(DrawingBoardWindowTest, AFailedSaveToTheOpenedFileKeepsItsName)
{
    const QString folder = testenv::freshDir(QStringLiteral("going-away"));
    QImageWriter(folder + QStringLiteral("/map.bmp"), "BMP").write(filled(20, 20));
    m_board.show();
    DialogService::scriptFileNames({ folder + QStringLiteral("/map.bmp") });
    m_board.ButtonClick(QStringLiteral("Open"));
    ASSERT_TRUE(QDir(folder).removeRecursively());
    m_board.ButtonClick(QStringLiteral("Save"));
    ASSERT_EQ(MessageService::shown().size(), 1u);
    EXPECT_EQ(MessageService::shown().front().text,
        QStringLiteral("Υπάρχει πρόβλημα στην αποθήκευση της εικόνας."));
    EXPECT_EQ(m_board.CurrentFile(), folder + QStringLiteral("/map.bmp"));
}

// An empty board must not wipe the clipboard, so a text is put there first and has to survive the
// first Copy. Once a picture is open, the same command replaces the text by an image of the
// picture's size.
TEST_F(DrawingBoardWindowTest, CopyPutsThePictureOnTheClipboard)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("κείμενο"));
    m_board.show();
    m_board.ButtonClick(QStringLiteral("Copy")); // nothing drawn: the clipboard keeps its text
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("κείμενο"));

    openOn(filled(30, 20, Qt::magenta));
    m_board.ButtonClick(QStringLiteral("Copy"));
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(30, 20));
    EXPECT_EQ(copied.pixelColor(10, 10), QColor(Qt::magenta));
}

TEST_F(DrawingBoardWindowTest, PasteTakesAPictureAndIgnoresText)
{
    openOn(filled(40, 30));
    click({ 3, 3 });
    const Picture drawing = m_board.picture();

    // The clipboard is looked at before the board asks: although the drawing is changed, pasting a
    // text brings up no question and leaves the same picture object.
    QGuiApplication::clipboard()->setText(QStringLiteral("μόνο κείμενο"));
    m_board.ButtonClick(QStringLiteral("Paste"));
    EXPECT_TRUE(MessageService::shown().empty());
    EXPECT_TRUE(m_board.picture().isSameObject(drawing));

    QGuiApplication::clipboard()->setImage(filled(700, 500, Qt::cyan));
    MessageService::scriptAnswers({ MessageAnswer::Cancel });
    m_board.ButtonClick(QStringLiteral("Paste"));
    EXPECT_EQ(MessageService::shown().size(), 1u);
    EXPECT_TRUE(m_board.picture().isSameObject(drawing));

    // The name is set by hand and no such file is needed. It is there so that the paste has
    // something to forget.
    m_board.board().CurrentFile = path(QStringLiteral("old.bmp"));
    MessageService::scriptAnswers({ MessageAnswer::No });
    m_board.ButtonClick(QStringLiteral("Paste"));
    EXPECT_EQ(m_board.picture().size(), QSize(700, 500));
    EXPECT_EQ(shown().pixelColor(5, 5), QColor(Qt::cyan));
    EXPECT_EQ(m_board.picPhoto()->size(), QSize(700, 500));
    // A pasted picture starts a new drawing: it is its own original, so it counts as unchanged,
    // and it belongs to no file. At 700 x 500 it is also too wide for the window, which brings up
    // the horizontal bar.
    EXPECT_TRUE(m_board.OriginalPicture().isSameObject(m_board.picture()));
    EXPECT_TRUE(m_board.CurrentFile().isEmpty());
    EXPECT_TRUE(m_board.HS()->isVisible());
}

// A drop differs from a paste in that it leaves the original picture alone. On a new board the
// original is empty, so the dropped picture counts as a change, and Revert goes back to the empty
// board, which is unchanged again.
TEST_F(DrawingBoardWindowTest, ADroppedPictureCountsAsAChangeAndRevertEmptiesANewBoard)
{
    m_board.show();
    QMimeData text;
    text.setText(QStringLiteral("κείμενο"));
    // Dragged text is turned down when it enters, before any drop. The image data sent next is
    // accepted by the same handler, which shows that the kind of data decides.
    QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_board.picPhoto(), &refused);
    EXPECT_FALSE(refused.isAccepted());

    QMimeData picture;
    picture.setImageData(filled(50, 40, Qt::darkGreen));
    QDragEnterEvent accepted(QPoint(5, 5), Qt::CopyAction, &picture, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_board.picPhoto(), &accepted);
    EXPECT_TRUE(accepted.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &picture, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_board.picPhoto(), &drop);

    EXPECT_EQ(m_board.picture().size(), QSize(50, 40));
    EXPECT_TRUE(m_board.OriginalPicture().isEmpty());
    EXPECT_TRUE(m_board.board().isChanged());
    m_board.ButtonClick(QStringLiteral("Picture"));
    EXPECT_TRUE(m_board.picture().isEmpty());
    EXPECT_FALSE(m_board.board().isChanged());
}

// The opened map has been clicked on, so the drop asks once before it replaces the drawing. After
// No the picture is the dropped one, while the original and the current file are still those of
// the map, so the drop is treated as a change made to the opened picture.
TEST_F(DrawingBoardWindowTest, ADropOnAChangedMapAsksAndKeepsTheOpenedFile)
{
    writeFile(QStringLiteral("map.bmp"), filled(30, 30), "BMP");
    m_board.show();
    DialogService::scriptFileNames({ path(QStringLiteral("map.bmp")) });
    m_board.ButtonClick(QStringLiteral("Open"));
    const Picture opened = m_board.picture();
    click({ 2, 2 });

    QMimeData picture;
    picture.setImageData(filled(20, 20, Qt::red));
    // The answer is queued before the drag enters the surface, and the count of one below covers
    // both events, so entering and dropping together ask a single time.
    MessageService::scriptAnswers({ MessageAnswer::No });
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &picture, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_board.picPhoto(), &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &picture, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_board.picPhoto(), &drop);
    EXPECT_EQ(MessageService::shown().size(), 1u);
    EXPECT_EQ(m_board.picture().size(), QSize(20, 20));
    EXPECT_TRUE(m_board.OriginalPicture().isSameObject(opened));
    EXPECT_EQ(m_board.CurrentFile(), path(QStringLiteral("map.bmp")));
}

TEST_F(DrawingBoardWindowTest, PrintsThePictureToAPdf)
{
    const QString pdf = path(QStringLiteral("picture.pdf"));
    openOn(filled(300, 100, Qt::red));
    // The scripted answer sends the print to a PDF in the test's folder instead of a printer.
    DialogService::scriptPrints({ platform::PrintAnswer { pdf, 1 } });
    m_board.ButtonClick(QStringLiteral("Print"));
    ASSERT_EQ(DialogService::printRequests().size(), 1u);
    EXPECT_EQ(DialogService::printRequests().front().title, QStringLiteral("Εκτύπωση της εικόνας"));
    EXPECT_TRUE(DialogService::printRequests().front().hidePrintToFile);
    EXPECT_FALSE(DialogService::printRequests().front().programPrintsCopies);
    EXPECT_TRUE(MessageService::shown().empty());
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
    file.close();

    // A picture wider than tall prints in landscape.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
        // This part runs when pdfinfo is installed, and the checks above stand without it. The
        // page size it prints is split into width and height by the pattern, and for a picture of
        // 300 x 100 the width has to be the larger one. The last check wants exactly one page.
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), { pdf });
        ASSERT_TRUE(info.waitForFinished(60000));
        const QString output = QString::fromUtf8(info.readAllStandardOutput());
        const QRegularExpressionMatch size
            = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)")).match(output);
        ASSERT_TRUE(size.hasMatch()) << output.toStdString();
        EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble());
        EXPECT_TRUE(output.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))));
    }
}

// The dialog comes first and the picture is looked at after it. A cancelled dialog therefore stays
// silent even on an empty board, while a confirmed one with nothing to print shows the printer
// error.
TEST_F(DrawingBoardWindowTest, PrintCancelledDoesNothingAndNoPictureSaysSo)
{
    m_board.show();
    DialogService::scriptPrints({ std::nullopt });
    m_board.ButtonClick(QStringLiteral("Print"));
    EXPECT_TRUE(MessageService::shown().empty());

    DialogService::scriptPrints({ platform::PrintAnswer { path(QStringLiteral("none.pdf")), 1 } });
    m_board.ButtonClick(QStringLiteral("Print"));
    ASSERT_EQ(MessageService::shown().size(), 1u);
    EXPECT_EQ(
        MessageService::shown().front().text, QStringLiteral("481\nΥπάρχει πρόβλημα με τον εκτυπωτή σας."));
    EXPECT_EQ(MessageService::shown().front().icon, platform::MessageIcon::Critical);
    EXPECT_EQ(MessageService::shown().front().title, QStringLiteral("Ορμελίνα"));
}

// A colour takes effect at the press, and the picker closes at the release, so the colour is
// checked between the two. Line and fill colour each have a picker and a remembered cell, and
// choosing one must not alter the other.
TEST_F(DrawingBoardWindowTest, ColourPickersSetTheColoursAndRememberTheirCells)
{
    m_board.show();
    m_board.ToolClick(QStringLiteral("FilledRectangle"));
    m_board.ButtonClick(QStringLiteral("BorderColor"));
    frmColors *line = m_board.vFormBorderColor();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->windowTitle(), QStringLiteral("Περίγραμμα-Γραμματοσειρά"));
    EXPECT_EQ(line->SelectedIndex(), 0);
    // It opens under its button.
    QWidget *button
        = m_board.tlbGeneral()->widgetForAction(m_board.generalButton(QStringLiteral("BorderColor")));
    const QPoint toolbar = m_board.tlbGeneral()->mapToGlobal(QPoint(0, 0));
    // Horizontally the picker lines up with its button; vertically it starts below the whole
    // toolbar. The button's x is relative to the toolbar, so it is added to the toolbar's place on
    // the screen.
    EXPECT_EQ(line->pos(), QPoint(toolbar.x() + button->x(), toolbar.y() + m_board.tlbGeneral()->height()));

    const QPoint red = QPoint(10, 50); // cell 17
    QTest::mousePress(line, Qt::LeftButton, Qt::NoModifier, red);
    EXPECT_EQ(m_board.engine().attributes().lineColor, QColor(255, 0, 0));
    EXPECT_EQ(m_board.BorderColorIndex(), 17);
    QTest::mouseRelease(line, Qt::LeftButton, Qt::NoModifier, red);
    EXPECT_FALSE(line->isLoaded());

    m_board.ButtonClick(QStringLiteral("BorderColor"));
    // The picker is opened a second time and has to mark cell 17, the one chosen before, where the
    // first opening had 0 for no choice yet.
    EXPECT_EQ(m_board.vFormBorderColor()->SelectedIndex(), 17);
    m_board.vFormBorderColor()->unload();

    m_board.ButtonClick(QStringLiteral("FillColor"));
    frmColors *fill = m_board.vFormFillColor();
    EXPECT_EQ(fill->windowTitle(), QStringLiteral("Γέμισμα"));
    QTest::mousePress(fill, Qt::LeftButton, Qt::NoModifier, QPoint(50, 70)); // cell 27, yellow
    QTest::mouseRelease(fill, Qt::LeftButton, Qt::NoModifier, QPoint(50, 70));
    EXPECT_EQ(m_board.engine().attributes().fillColor, QColor(255, 255, 0));
    EXPECT_EQ(m_board.FillColorIndex(), 27);
    EXPECT_EQ(m_board.engine().attributes().lineColor, QColor(255, 0, 0));
}

// The attributes are set directly in the engine before each picker opens, so the marked entry must
// come from the current drawing values and not from an earlier choice in a picker.
TEST_F(DrawingBoardWindowTest, WidthAndFillStylePickersArePresetWithTheCurrentValues)
{
    m_board.show();
    m_board.engine().attributes().lineWidth = 4;
    m_board.ButtonClick(QStringLiteral("BorderWidth"));
    frmBorderWidth *width = m_board.vFormBorderWidth();
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(width->logic().selection(), 4);
    // With rows of 16 pixels, y = 16 * 8 - 3 = 125 lies three pixels above the end of the eighth
    // row, which stands for width 8.
    const QPoint eighth = QPoint(30, 16 * 8 - 3);
    QTest::mousePress(width, Qt::LeftButton, Qt::NoModifier, eighth);
    QTest::mouseRelease(width, Qt::LeftButton, Qt::NoModifier, eighth);
    EXPECT_EQ(m_board.engine().attributes().lineWidth, 8);

    m_board.engine().attributes().fillStyle = kFillBackwardDiagonal;
    m_board.ButtonClick(QStringLiteral("FillStyle"));
    frmFillStyle *style = m_board.vFormFillStyle();
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->SelectedFillStyle(), kFillBackwardDiagonal);
    // The picker is asked in two ways, for the fill style and for the marked swatch, and the two
    // have to agree on the fifth one.
    EXPECT_EQ(style->logic().selection(), 5);
    QTest::mousePress(style, Qt::LeftButton, Qt::NoModifier, QPoint(20, 130)); // swatch 7
    QTest::mouseRelease(style, Qt::LeftButton, Qt::NoModifier, QPoint(20, 130));
    EXPECT_EQ(m_board.engine().attributes().fillStyle, kFillDiagonalCross);

    // Each opening makes a new picker.
    const frmFillStyle *first = style;
    m_board.ButtonClick(QStringLiteral("FillStyle"));
    EXPECT_NE(m_board.vFormFillStyle(), first);
    m_board.vFormFillStyle()->unload();
}

// The stamp is a tool without a button: choosing one sets tool 7, shows Arrow as the checked
// button and leaves the attribute buttons as the pen had them. It goes on stamping at each press
// until a tool button is clicked, and the chosen stamp is marked again when the picker reopens.
TEST_F(DrawingBoardWindowTest, AChosenStampStampsAtEveryPressUntilAToolIsClicked)
{
    openOn(filled(100, 80));
    m_board.ToolClick(QStringLiteral("Pen"));
    m_board.ButtonClick(QStringLiteral("Shape"));
    frmPastePicture *stamps = m_board.vFormPastePicture();
    ASSERT_NE(stamps, nullptr);
    EXPECT_EQ(stamps->SelRectangle(), 0);
    // The star's image is taken before the press, because the picker closes on that press. The
    // colour pickers wait for the release instead.
    const QImage star = stamps->cellPicture(2).image();
    QTest::mousePress(stamps, Qt::LeftButton, Qt::NoModifier, QPoint(15, 45)); // the star
    EXPECT_FALSE(stamps->isLoaded());
    EXPECT_EQ(m_board.CurrentTool(), 7);
    EXPECT_EQ(m_board.StampIndex(), 2);
    EXPECT_TRUE(m_board.toolButton(QStringLiteral("Arrow"))->isChecked());
    EXPECT_TRUE(m_board.generalButton(QStringLiteral("BorderWidth"))->isEnabled()); // as the pen left them
    EXPECT_EQ(m_board.picPhoto()->cursor().shape(), Qt::BitmapCursor);

    click({ 30, 30 });
    click({ 70, 50 });
    // The stamp is 15 x 15 pixels and is centred on the press, so it starts 7 pixels before it: a
    // press at 30 covers 23 to 37. The square cut out there has to match the star exactly.
    for (const QPoint &centre : { QPoint(30, 30), QPoint(70, 50) })
        EXPECT_EQ(countDifferences(shown().copy(centre.x() - 7, centre.y() - 7, 15, 15), star), 0);

    m_board.ToolClick(QStringLiteral("Arrow"));
    EXPECT_EQ(m_board.CurrentTool(), 0);
    // The image after the two stamps is kept, so that a further click can show that the arrow no
    // longer stamps.
    const QImage before = shown();
    click({ 50, 10 });
    EXPECT_EQ(countDifferences(before, shown()), 0);

    m_board.ButtonClick(QStringLiteral("Shape"));
    EXPECT_EQ(m_board.vFormPastePicture()->SelRectangle(), 2);
    m_board.vFormPastePicture()->unload();
}

// A stroke may be drawn with any mouse button; here the right one presses and releases. The point
// at x = 35 lies halfway along the stroke from 10 to 60, so it is black only if the move was
// drawn. The release of the right button must also end the stroke.
TEST_F(DrawingBoardWindowTest, DrawingWithTheMouseAnyButton)
{
    openOn(filled(100, 80));
    m_board.ToolClick(QStringLiteral("Pen"));
    press({ 10, 10 }, Qt::RightButton);
    moveTo({ 60, 10 });
    release({ 60, 10 }, Qt::RightButton);
    EXPECT_EQ(shown().pixelColor(35, 10), QColor(Qt::black));
    EXPECT_FALSE(m_board.engine().mouseIsDown());
}

TEST_F(DrawingBoardWindowTest, TheTextToolWritesWhatTheDialogGivesAtThePressPoint)
{
    openOn(filled(200, 100));
    m_board.ToolClick(QStringLiteral("Text"));
    m_board.engine().attributes().lineColor = Qt::blue;

    {
        // The press opens a modal dialog and does not return until it is closed, so the dialog has
        // to be filled in and confirmed from this handler. The handler is set before the press and
        // is gone at the end of the block.
        platform::ScopedModalHandler handler([](platform::Form &form) {
            auto *dialog = qobject_cast<frmDrawingText *>(&form);
            ASSERT_NE(dialog, nullptr);
            dialog->txtText()->setText(QStringLiteral("Αθήνα"));
            dialog->cmbFontSize()->setCurrentIndex(dialog->cmbFontSize()->findText(QStringLiteral("20")));
            QTest::mouseClick(dialog->cmdApply(), Qt::LeftButton);
        });
        press({ 30, 20 });
        // The text belongs to the point of the press. The drag to 150,80 follows the dialog and
        // must not move what was written, which the bounds below check.
        moveTo({ 150, 80 });
        release({ 150, 80 });
    }
    EXPECT_EQ(m_board.PendingText(), QStringLiteral("Αθήνα"));
    EXPECT_EQ(m_board.engine().attributes().font.pointSizeF(), 20.0);
    // The box around the pixels that are not white is tested against ranges, since the first
    // letter's margin and the line height depend on the font. Starting between 30 and 39 and not
    // above 20 ties it to the press point.
    const QRect written = boundsOfOther(shown(), Qt::white);
    ASSERT_FALSE(written.isNull());
    EXPECT_GE(written.left(), 30);
    EXPECT_LT(written.left(), 40);
    EXPECT_GE(written.top(), 20);
    EXPECT_LT(written.bottom(), 60);

    const QImage before = shown();
    {
        platform::ScopedModalHandler handler([](platform::Form &form) {
            auto *dialog = qobject_cast<frmDrawingText *>(&form);
            ASSERT_NE(dialog, nullptr);
            dialog->txtText()->setText(QStringLiteral("Κόρινθος"));
            QTest::mouseClick(dialog->cmdCancel(), Qt::LeftButton);
        });
        // Cancelling clears the pending text even though a new one was typed, draws nothing, and
        // leaves the font at the 20 points chosen before.
        click({ 100, 60 });
    }
    EXPECT_TRUE(m_board.PendingText().isEmpty());
    EXPECT_EQ(countDifferences(before, shown()), 0);
    EXPECT_EQ(m_board.engine().attributes().font.pointSizeF(), 20.0);
}

TEST_F(DrawingBoardWindowTest, ACaptionSetBeforeTheBoardLoadsStays)
{
    // The search titles a board whose map could not be read before showing it.
    m_board.setWindowTitle(QStringLiteral("Χάρτης της Κορίνθου"));
    // Showing the board loads it, and loading gives the default caption to a board without one. A
    // caption that is already set must survive this, even on a board with no picture.
    m_board.show();
    EXPECT_EQ(m_board.windowTitle(), QStringLiteral("Χάρτης της Κορίνθου"));
    EXPECT_TRUE(m_board.picture().isEmpty());
}

// A board opened by the search hands its row back when it closes, provided that the search form is
// still loaded. The first board closes with the search open and releases 42; the second closes
// after it was unloaded and adds nothing to the list.
TEST_F(DrawingBoardWindowTest, ClosingABoardOfTheSearchReleasesItsRowOnlyWhileTheSearchIsOpen)
{
    QList<int> released;
    // The callback is kept beyond this call and refers to the local list. It is therefore set back
    // to null at the end, before the list goes out of scope.
    ResourceViewer::setSearchRowRelease([&released](int id) { released << id; });
    platform::Form search;
    // A plain form under this object name takes the part of the open search; the board needs no
    // more of it than that it is loaded.
    search.setObjectName(QStringLiteral("frmSearchResources"));
    search.load();

    const auto openFromSearch = [](frmDrawing &board) {
        board.takeMapPicture(filled(30, 30));
        board.setResourceID(42);
        board.LoadedFromTheFormSearchResources = true;
        board.show();
    };
    {
        frmDrawing board;
        openFromSearch(board);
        QStringList order;
        QObject::connect(&board, &ResourceViewer::OnUnload, [&] { order << QStringLiteral("OnUnload"); });
        EXPECT_TRUE(board.unload(platform::UnloadMode::UserClosing));
        EXPECT_EQ(released, QList<int>({ 42 }));
        EXPECT_EQ(order.size(), 1);
    }
    search.unload();
    {
        frmDrawing board;
        openFromSearch(board);
        board.unload(platform::UnloadMode::UserClosing);
        EXPECT_EQ(released.size(), 1);
        // Closing the second board must not load the search form again just to look for it.
        EXPECT_FALSE(search.isLoaded());
    }
    ResourceViewer::setSearchRowRelease(nullptr);
}

// Maps and the workspace's own board take different paths: the factory makes a new, unloaded board
// for each map, while the workspace command and the menu entry reuse one shared instance. Since
// the object lives on after it closes, loading it again has to reset the tool, the picture, the
// file and the caption.
TEST(DrawingBoardRegistration, TheWorkspaceShowsOneStandingBoardAndEachMapGetsItsOwn)
{
    platform::ScopedTwipsPerPixel twips(15, 15);
    platform::ScopedMessageRecorder messages;
    registerDrawingBoard();
    {
        std::unique_ptr<ResourceViewer> first = ViewerFactories::create(kMapResource);
        std::unique_ptr<ResourceViewer> second = ViewerFactories::create(kMapResource);
        ASSERT_NE(dynamic_cast<frmDrawing *>(first.get()), nullptr);
        EXPECT_NE(first.get(), second.get());
        EXPECT_FALSE(first->isLoaded());
    }

    MDIForm1 workspace;
    workspace.ButtonClick(QStringLiteral("drawing"));
    // Looks the shared board up without creating one, so a null result would mean that the button
    // had not opened it.
    frmDrawing *standing = platform::Form::sharedIfCreated<frmDrawing>();
    ASSERT_NE(standing, nullptr);
    EXPECT_TRUE(standing->isLoaded());
    EXPECT_EQ(standing->mdiArea(), workspace.clientArea());

    // Closed and shown again by the menu, it is a fresh board.
    standing->ToolClick(QStringLiteral("Pen"));
    // Each of the things a fresh board should have lost is changed first: the tool, the caption,
    // the file and, with the click, the picture. Otherwise the checks after reopening could pass
    // without any reset.
    standing->setWindowTitle(QStringLiteral("Άλλος τίτλος"));
    standing->board().CurrentFile = QStringLiteral("/somewhere/map.bmp");
    QTest::mouseClick(standing->picPhoto(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    platform::MessageService::scriptAnswers({ MessageAnswer::No });
    ASSERT_TRUE(standing->unload(platform::UnloadMode::UserClosing));
    workspace.findChild<QAction *>(QStringLiteral("mnuDraw"))->trigger();
    EXPECT_EQ(platform::Form::sharedIfCreated<frmDrawing>(), standing);
    EXPECT_TRUE(standing->isLoaded());
    EXPECT_EQ(standing->CurrentTool(), 0);
    EXPECT_TRUE(standing->picture().isEmpty());
    EXPECT_TRUE(standing->CurrentFile().isEmpty());
    EXPECT_EQ(standing->windowTitle(), QStringLiteral("Σχεδιαστήριο"));

    standing->unload();
    // The shared board, the providers and the factory entry outlast the test unless they are
    // removed, and would be met by the tests that run after it. The board is destroyed while the
    // workspace that hosts it still exists.
    platform::Form::destroySharedForms();
    MDIForm1::clearProviders();
    ViewerFactories::setCreator(kMapResource, nullptr);
}

TEST(DrawingBoardPolicy, ABoardThatAsksOnlyBeforeItsOwnCommands)
{
    // The settings a board that drops its drawing on close would use: the close never asks, every
    // picture on the surface makes its own commands ask, and a stamp choice changes nothing.
    platform::ScopedTwipsPerPixel twips(15, 15);
    platform::ScopedMessageRecorder messages;
    // The four switches are turned off before the board is built, as the policy is handed to its
    // constructor. They are checked in this order: New asks although nothing changed, New keeps
    // the caption, the stamp picker leaves the tool at 0, and the close box does not ask.
    DrawingBoardPolicy policy;
    policy.asksBeforeClosing = false;
    policy.asksOnlyWhenChanged = false;
    policy.newResetsCaption = false;
    policy.stampTool = false;

    frmDrawing board(policy);
    board.takeMapPicture(filled(40, 30));
    board.setWindowTitle(QStringLiteral("Χάρτης"));
    board.show();

    // Untouched, yet New asks; Cancel keeps the map.
    MessageService::scriptAnswers({ MessageAnswer::Cancel });
    board.ButtonClick(QStringLiteral("New"));
    EXPECT_EQ(MessageService::shown().size(), 1u);
    EXPECT_FALSE(board.picture().isEmpty());
    MessageService::scriptAnswers({ MessageAnswer::No });
    board.ButtonClick(QStringLiteral("New"));
    EXPECT_TRUE(board.picture().isEmpty());
    EXPECT_EQ(board.windowTitle(), QStringLiteral("Χάρτης"));

    board.ButtonClick(QStringLiteral("Shape"));
    QTest::mousePress(board.vFormPastePicture(), Qt::LeftButton, Qt::NoModifier, QPoint(15, 45));
    // The press falls on the same star as in the stamp test above, where it gives tool 7. With
    // stampTool off the choice has no effect and the engine gets no stamp picture.
    EXPECT_EQ(board.CurrentTool(), 0);
    EXPECT_TRUE(board.engine().stampPicture().isEmpty());

    // A drawing is dropped by the close box without a question; Exit asks first.
    QTest::mouseClick(board.picPhoto(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    MessageService::clearShown();
    EXPECT_TRUE(board.unload(platform::UnloadMode::UserClosing));
    EXPECT_TRUE(MessageService::shown().empty());

    // The closed board is used again: it takes a new map and is shown, which loads it a second
    // time.
    board.takeMapPicture(filled(40, 30));
    board.show();
    MessageService::scriptAnswers({ MessageAnswer::Cancel });
    // Exit is one of the board's own commands, so it asks even for an untouched map, while the
    // close box above did not ask even for a changed one. Cancel keeps the board loaded, and No
    // lets Exit unload it.
    board.ButtonClick(QStringLiteral("Exit"));
    EXPECT_EQ(MessageService::shown().size(), 1u);
    EXPECT_TRUE(board.isLoaded());
    MessageService::scriptAnswers({ MessageAnswer::No });
    board.ButtonClick(QStringLiteral("Exit"));
    EXPECT_FALSE(board.isLoaded());
}
