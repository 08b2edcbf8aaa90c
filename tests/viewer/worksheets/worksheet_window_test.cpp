// The worksheet window driven as the student drives it: docking, the title and the tabs, typing,
// the close question, export and import through the two buttons.

#include "platform/docx/docx_document.h"
#include "platform/ui/busy_pointer.h"
#include "tests/support/desktop_env.h"
#include "tests/viewer/worksheets/worksheet_window_support.h"
#include "viewer/tools/frm_drawing.h"
#include "viewer/worksheets/frm_ergasia.h"
#include "viewer/worksheets/worksheet_document.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include <optional>

using namespace worksheets;
using platform::DialogService;
using platform::Geometry;
using platform::Launcher;
using platform::MessageAnswer;
using platform::MessageService;

namespace {

using WorksheetWindow = wstest::WorksheetWindowTest;

// The tabs and the title show their state through this palette role: blue (0, 0, 255) while open,
// black when closed.
QColor textColour(const QWidget *widget)
{
    return widget->palette().color(QPalette::WindowText);
}

// A box is either a many-line or a one-line edit, and each has its own way to the selection. A
// null pointer or another kind of widget gives an empty string.
QString selectedText(QWidget *box)
{
    if (auto *edit = qobject_cast<QPlainTextEdit *>(box))
        return edit->textCursor().selectedText();
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        return edit->selectedText();
    return {};
}

// The whole message for another worksheet's document. RefusedDocumentTouchesNothing uses it twice:
// as the text expected in one row and as the test that the other rows do not get it.
const QString kMismatch
    = QStringLiteral("Το κείμενο που προσπαθείς να ανοίξεις δεν αντιστοιχεί στην εργασία σου.\r\n"
                     "Ίσως αντιστοιχεί σε άλλη εργασία.\r\n"
                     "'Ελεγξε το όνομα του αρχείου και προσπάθησε ξανά.");

TEST_F(WorksheetWindow, DocksAtTheTopRightWithItsControls)
{
    frmErgasia &worksheet = show(2);
    ASSERT_TRUE(worksheet.isLoaded());
    EXPECT_EQ(worksheet.objectName(), QStringLiteral("frmErgasia2"));
    EXPECT_EQ(worksheet.windowTitle(), QStringLiteral("Εργασίες"));
    const QRect outer = worksheet.outerGeometry();
    // Docking is measured against the viewport of the MDI area. At the fixture's 15 twips to the
    // pixel the window is 5280 / 15 = 352 pixels wide, so its left edge lies 352 pixels short of
    // the viewport's right edge.
    const int scaleWidth = Geometry::pixelsToTwipsX(frame->area()->viewport()->width());
    EXPECT_EQ(Geometry::pixelsToTwipsX(outer.left()), scaleWidth - 5280);
    EXPECT_EQ(outer.top(), 0);
    EXPECT_EQ(Geometry::pixelsToTwipsX(outer.width()), 5280);
    // The height with every panel closed: 1380 / 15 = 92 pixels, window frame included.
    EXPECT_EQ(heightTwips(worksheet), 1380);
    EXPECT_EQ(worksheet.palette().color(QPalette::Window), QColor(242, 241, 221));
    EXPECT_EQ(worksheet.pic(0)->palette().color(QPalette::Window), QColor(230, 229, 206));

    EXPECT_EQ(worksheet.cmdWord()->toolTip(), QStringLiteral("Αποθήκευση"));
    EXPECT_EQ(worksheet.cmdInport()->toolTip(), QStringLiteral("Άνοιγμα"));
    // Twips to pixels at 15 to 1: this button lies at (2, 6) and measures 23 x 23, and the next
    // one starts at 420 / 15 = 28, which leaves three pixels between them.
    EXPECT_EQ(worksheet.cmdWord()->geometry(), Geometry::twipsToPixels(QRect(30, 90, 345, 345)));
    EXPECT_EQ(worksheet.cmdInport()->geometry(), Geometry::twipsToPixels(QRect(420, 90, 345, 345)));
    EXPECT_EQ(worksheet.lbl(1)->text(), QStringLiteral("2. γραφική αναπαράσταση πληροφοριών"));
    // The object name carries the index in parentheses, so a lookup by name and txt(2) must give
    // the same widget.
    EXPECT_EQ(worksheet.findChild<QWidget *>(QStringLiteral("txt(2)")), worksheet.txt(2));
    EXPECT_EQ(worksheet.boxCount(), 3);
    // Every panel out of sight until its tab is clicked.
    for (int i = 0; i < 3; ++i)
        EXPECT_LT(worksheet.pic(i)->geometry().right(), 0) << i;
}

// Loaded before the workspace takes its place on the screen, the window docks at the right edge of
// the area as it is shown, never past it, where a horizontal scroll bar would cover the area's foot;
// a panel opened keeps it there. A window the student moved stays where it was put.
TEST_F(WorksheetWindow, StaysDockedAtTheRightEdgeOfTheAreaAsShown)
{
    // Hiding the frame first makes the worksheet load against an area that does not yet have its
    // final size, so the position worked out at loading has to be corrected when the frame is
    // resized and shown.
    frame->hide();
    frmErgasia &worksheet = show(2);
    frame->resize(790, 540);
    frame->show();
    // Resize and layout events are delivered through the event loop, so the geometry is read after
    // they have been handled.
    QApplication::processEvents();
    // Reads the viewport's width anew at each call, because it is used both before and after a
    // panel opens. QRect::right() is left + width - 1, hence the + 1 to get the edge itself.
    const auto rightEdgeDocked = [&] {
        const int viewport = frame->area()->viewport()->width();
        EXPECT_EQ(worksheet.subWindow()->geometry().right() + 1, viewport);
        EXPECT_EQ(worksheet.subWindow()->geometry().top(), 0);
        EXPECT_FALSE(frame->area()->horizontalScrollBar()->isVisible());
    };
    rightEdgeDocked();
    click(worksheet.lbl(2));
    ASSERT_EQ(heightTwips(worksheet), 6825);
    QApplication::processEvents();
    rightEdgeDocked();

    // From here the window counts as moved by the student. The frame then shrinks from 790 to 760
    // pixels, which would shift a docked window to the left, while this one must stay at (20, 30).
    worksheet.subWindow()->move(20, 30);
    frame->resize(760, 540);
    QApplication::processEvents();
    EXPECT_EQ(worksheet.subWindow()->pos(), QPoint(20, 30));
}

TEST_F(WorksheetWindow, TabsOpenSwitchAndCollapse)
{
    frmErgasia &worksheet = show(2);
    // The client height while collapsed is also the y position at which an open panel is expected,
    // directly under the part that always shows. It has to be read before the first click changes
    // the height.
    const int collapsedClient = worksheet.height();

    // Panel 1 has no box: the focus stays where it was.
    worksheet.cmdWord()->setFocus();
    // A first click on a tab opens its panel and the window grows from 1380 to 2955 twips, that is
    // from 92 to 197 pixels.
    click(worksheet.lbl(1));
    EXPECT_EQ(heightTwips(worksheet), 2955);
    EXPECT_EQ(worksheet.CurrentPanel(), 1);
    EXPECT_EQ(textColour(worksheet.lbl(1)), QColor(0, 0, 255));
    EXPECT_EQ(worksheet.pic(1)->pos(), QPoint(3, collapsedClient));
    EXPECT_TRUE(worksheet.cmdWord()->hasFocus());

    // Panel 2 next: 6825 high with the focus in txt(1); panel 1 hidden, its tab black.
    click(worksheet.lbl(2));
    EXPECT_EQ(heightTwips(worksheet), 6825);
    EXPECT_TRUE(worksheet.txt(1)->hasFocus());
    EXPECT_EQ(textColour(worksheet.lbl(1)), QColor(0, 0, 0));
    EXPECT_EQ(textColour(worksheet.lbl(2)), QColor(0, 0, 255));
    // A closed panel is recognised by its place: it is parked to the left of the client area, so
    // its right edge is negative.
    EXPECT_LT(worksheet.pic(1)->geometry().right(), 0);
    EXPECT_EQ(worksheet.pic(2)->pos(), QPoint(3, collapsedClient));
    // The whole panel shows in the window.
    EXPECT_GE(worksheet.height(), worksheet.pic(2)->geometry().bottom());
    // Disabling a panel disables the boxes on it too, so the Tab key cannot carry the focus into a
    // panel that is out of sight.
    EXPECT_FALSE(worksheet.pic(0)->isEnabled());
    EXPECT_TRUE(worksheet.pic(2)->isEnabled());

    EXPECT_TRUE(worksheet.isVisible());

    // "3. αξιοποίηση πληροφοριών" again collapses it to 5280 x 1380.
    click(worksheet.lbl(2));
    // A click on the tab of the open panel works as a toggle: the window returns to its collapsed
    // size, CurrentPanel() becomes -1 and no tab stays blue.
    EXPECT_EQ(heightTwips(worksheet), 1380);
    EXPECT_EQ(Geometry::pixelsToTwipsX(worksheet.outerGeometry().width()), 5280);
    EXPECT_EQ(worksheet.CurrentPanel(), -1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(textColour(worksheet.lbl(i)), QColor(0, 0, 0)) << i;
}

TEST_F(WorksheetWindow, EachPanelFocusesItsFirstBox)
{
    // One entry for each panel, in tab order: the index of the box that gets the focus, or -1 for
    // a panel that takes none. Worksheet 9 thus expects txt(0), no change, txt(5), no change.
    const struct
    {
        int number;
        std::vector<int> focus;
    } cases[] = {
        { 4, { 0, 3, 4 } },
        { 9, { 0, -1, 5, -1 } },
        { 25, { 0, 6, 7 } },
        { 33, { 0, -1 } },
    };
    for (const auto &c : cases) {
        frmErgasia &worksheet = show(c.number);
        for (int panel = 0; panel < int(c.focus.size()); ++panel) {
            // The focus goes back to a known button before each click. Otherwise a panel with -1
            // could not be told from one that wrongly left the focus in the box of the panel
            // before it.
            worksheet.cmdInport()->setFocus();
            click(worksheet.lbl(panel));
            // The clicks run through the tabs without collapsing in between, so each open height
            // is also checked when switching directly from another panel.
            EXPECT_EQ(heightTwips(worksheet), worksheet.definition().panels[size_t(panel)].openHeight);
            QWidget *expected
                = c.focus[size_t(panel)] >= 0 ? worksheet.txt(c.focus[size_t(panel)]) : worksheet.cmdInport();
            EXPECT_TRUE(expected->hasFocus()) << c.number << " panel " << panel;
        }
    }
}

TEST_F(WorksheetWindow, TitleExpandsAndCollapsesKeepingTheAnswers)
{
    frmErgasia &worksheet = show(1);
    // Worksheet 1 opens by its title, Label11, where the others tested here use tabs. Collapsed it
    // is 975 / 15 = 65 pixels high, expanded 6000 / 15 = 400.
    EXPECT_EQ(heightTwips(worksheet), 975);
    ASSERT_NE(worksheet.Label11(), nullptr);
    EXPECT_EQ(worksheet.Label11()->text(), QStringLiteral("εξοικείωση με τις ιστορικές πηγές"));
    // The collapsed window cuts the panel off.
    EXPECT_GE(worksheet.pic(0)->y(), worksheet.height());

    click(worksheet.Label11());
    EXPECT_EQ(heightTwips(worksheet), 6000);
    EXPECT_EQ(textColour(worksheet.Label11()), QColor(0, 0, 255));
    EXPECT_GE(worksheet.height(), worksheet.pic(0)->geometry().bottom());
    type(worksheet, 10, QStringLiteral("Παυσανίας"));

    click(worksheet.Label11());
    EXPECT_EQ(heightTwips(worksheet), 975);
    EXPECT_EQ(textColour(worksheet.Label11()), QColor(0, 0, 0));
    // The answer is read while the window is collapsed: closing the panel changes what is seen,
    // not what the box holds.
    EXPECT_EQ(worksheet.boxText(10), QStringLiteral("Παυσανίας"));
    EXPECT_EQ(Geometry::pixelsToTwipsX(worksheet.outerGeometry().width()), 8940);
}

TEST_F(WorksheetWindow, UntouchedWorksheetClosesWithoutAQuestion)
{
    // Nothing is typed and no answer is scripted, so the close has to go through without asking.
    // The empty message list proves that it did.
    frmErgasia &worksheet = show(5);
    EXPECT_TRUE(closeByUser(worksheet));
    EXPECT_TRUE(MessageService::shown().empty());
}

TEST_F(WorksheetWindow, NoLosesTheAnswersAndTheNextShowingStartsAfresh)
{
    frmErgasia &worksheet = show(5);
    click(worksheet.lbl(0));
    // Real key events are sent here, one letter and then Backspace. The box ends up empty as it
    // began, so a comparison of texts could not tell that the student had worked in it.
    QTest::keyClicks(worksheet.txt(0), QStringLiteral("a"));
    QTest::keyClick(worksheet.txt(0), Qt::Key_Backspace);
    EXPECT_TRUE(worksheet.TextChanged()); // typed and deleted again still counts

    // The question is asked inside the close, so the answer has to be scripted before closeByUser
    // is called.
    MessageService::scriptAnswers({ MessageAnswer::No });
    EXPECT_TRUE(closeByUser(worksheet));
    ASSERT_EQ(MessageService::shown().size(), 1u);
    EXPECT_EQ(MessageService::shown()[0].text, QStringLiteral("Θέλετε να αποθηκεύσετε την εργασία σας;"));
    EXPECT_TRUE(Launcher::calls().empty());

    // Unloading does not destroy the object, which windows still owns. The same reference can be
    // shown again, and loading must then reset the flag, the panel, the height and the boxes.
    worksheet.show();
    EXPECT_TRUE(worksheet.isLoaded());
    EXPECT_FALSE(worksheet.TextChanged());
    EXPECT_EQ(worksheet.CurrentPanel(), -1);
    EXPECT_EQ(heightTwips(worksheet), 1455);
    for (int i = 0; i < worksheet.boxCount(); ++i)
        EXPECT_TRUE(worksheet.boxText(i).isEmpty()) << i;
}

TEST_F(WorksheetWindow, YesKeepsTheWindowAndExports)
{
    frmErgasia &worksheet = show(4);
    click(worksheet.lbl(1));
    type(worksheet, 3, QStringLiteral("  ενδογαμία  "));

    MessageService::scriptAnswers({ MessageAnswer::Yes });
    // Yes refuses the close: the export runs and the worksheet stays open with its panel and its
    // answers, so closeByUser reports false.
    EXPECT_FALSE(closeByUser(worksheet));
    EXPECT_TRUE(worksheet.isLoaded());
    EXPECT_TRUE(worksheet.isVisible());
    EXPECT_EQ(worksheet.CurrentPanel(), 1);
    EXPECT_TRUE(worksheet.TextChanged()); // the export leaves the flag alone
    EXPECT_EQ(worksheet.boxText(3), QStringLiteral("  ενδογαμία  "));

    ASSERT_EQ(Launcher::calls().size(), 1u);
    const platform::LaunchCall &call = Launcher::calls().front();
    EXPECT_EQ(call.kind, platform::LaunchKind::Document);
    EXPECT_EQ(QFileInfo(call.target).absolutePath(), QFileInfo(documents).absoluteFilePath());
    // Reads the exported document back without a window. The box keeps the blanks typed around the
    // word, while the answer read from the document comes back without them.
    const auto imported = WorksheetDocument::importAnswers(worksheet.definition(), call.target);
    ASSERT_EQ(imported.status, WorksheetDocument::ImportStatus::Ok);
    EXPECT_EQ(imported.answers.value(3), QStringLiteral("ενδογαμία"));
}

TEST_F(WorksheetWindow, RefusingWorksheetKeepsTheWorkspaceOpen)
{
    frmErgasia &worksheet = show(32);
    type(worksheet, 0, QStringLiteral("μέτρα"));
    MessageService::scriptAnswers({ MessageAnswer::Yes });
    // Unloading the frame as the user would asks the worksheet first. The worksheet answers Yes
    // with an export and a refusal, and one refusing child is enough to keep the frame loaded.
    EXPECT_FALSE(frame->unload(platform::UnloadMode::UserClosing));
    EXPECT_TRUE(frame->isLoaded());
    EXPECT_TRUE(worksheet.isLoaded());
    EXPECT_EQ(Launcher::calls().size(), 1u);

    // Answered No, both go.
    MessageService::scriptAnswers({ MessageAnswer::No });
    EXPECT_TRUE(frame->unload(platform::UnloadMode::UserClosing));
    EXPECT_FALSE(worksheet.isLoaded());
}

TEST_F(WorksheetWindow, ExportWithoutAnApplicationKeepsTheDocument)
{
    frmErgasia &worksheet = show(24);
    type(worksheet, 0, QStringLiteral("ορεινή"));
    // The recorder reports this launch as failed. The document is written before it is opened, so
    // the failure must leave the file on disk and the message must tell the student where it is.
    Launcher::scriptResults({ false });
    worksheet.cmdWord()->click();
    ASSERT_EQ(Launcher::calls().size(), 1u);
    const QString path = Launcher::calls().front().target;
    EXPECT_TRUE(QFileInfo::exists(path));
    ASSERT_EQ(MessageService::shown().size(), 1u);
    const platform::Message &box = MessageService::shown().front();
    EXPECT_TRUE(box.text.contains(QDir::toNativeSeparators(path))) << qPrintable(box.text);
    EXPECT_EQ(box.title, QStringLiteral("Εργασία"));
    // The failure path has to give the pointer back as well, or the hourglass would stay on the
    // screen after the message.
    EXPECT_FALSE(platform::ScreenPointer::isBusy());
    EXPECT_TRUE(worksheet.TextChanged());
}

// On a desktop without a documents folder, "Εύρεση εργασίας" starts in the student's documents
// folder all the same (made for it), where the export then saves.
TEST_F(WorksheetWindow, FindingAWorksheetStartsInTheStudentsDocumentsMadeIfMissing)
{
    const testenv::ScopedHome home;
    // Takes away the output folder that the fixture set, so that the folder is looked for under
    // the temporary home. The last statement of the test puts the fixture's folder back.
    WorksheetDocument::setOutputFolder(QString());
    frmErgasia &worksheet = show(2);
    worksheet.cmdInport()->click(); // cancelled
    ASSERT_EQ(DialogService::fileRequests().size(), 1u);
    EXPECT_EQ(DialogService::fileRequests().front().title, QStringLiteral("Εύρεση εργασίας"));
    // Even a cancelled search must already have made the folder: the directory is checked before
    // the export below runs, so the export cannot be what created it.
    EXPECT_EQ(DialogService::openingFolder(DialogService::fileRequests().front()), home.documents());
    EXPECT_TRUE(QFileInfo(home.documents()).isDir());

    type(worksheet, 0, QStringLiteral("ισθμός"));
    worksheet.cmdWord()->click();
    ASSERT_EQ(Launcher::calls().size(), 1u);
    EXPECT_EQ(QFileInfo(Launcher::calls().front().target).absolutePath(), home.documents());
    WorksheetDocument::setOutputFolder(documents);
}

// The desktop's own opener: one that fails at once is said with its reason and where the document
// was saved; one still at work has started, and the student is not kept waiting for it.
TEST_F(WorksheetWindow, ExportThroughTheDesktopsOpenerSaysAFailureAndWhereTheDocumentIs)
{
    // With the recorder off, an export goes on to the desktop's opener, which the fake one
    // replaces. The opened paths are then found in opener.targets(), not in Launcher::calls().
    Launcher::stopRecording();
    {
        testenv::ScopedFakeOpener opener(testenv::ScopedFakeOpener::Behaviour::FailsAtOnce);
        frmErgasia &worksheet = show(24);
        type(worksheet, 0, QStringLiteral("ορεινή"));
        worksheet.cmdWord()->click();
        ASSERT_EQ(opener.targets().size(), 1);
        const QString path = opener.targets().front();
        EXPECT_TRUE(QFileInfo::exists(path));
        ASSERT_EQ(MessageService::shown().size(), 1u);
        const platform::Message &box = MessageService::shown().front();
        EXPECT_EQ(box.text,
            QStringLiteral("Το έγγραφο της εργασίας δεν άνοιξε.\r\nΔεν υπάρχει στον υπολογιστή πρόγραμμα που "
                           "να ανοίγει αυτό το είδος αρχείου.\r\nΗ εργασία σου αποθηκεύτηκε στο "
                           "αρχείο:\r\n%1")
                .arg(QDir::toNativeSeparators(path)));
        EXPECT_EQ(box.title, QStringLiteral("Εργασία"));
        EXPECT_FALSE(platform::ScreenPointer::isBusy());
    }
    // The failure message of the first half is dropped here, otherwise the second half could not
    // check that it shows none.
    MessageService::clearShown();
    {
        testenv::ScopedFakeOpener opener(testenv::ScopedFakeOpener::Behaviour::KeepsRunning);
        frmErgasia &worksheet = show(2);
        type(worksheet, 0, QStringLiteral("ισθμός"));
        // The fake opener does not finish by itself in this half, so an export that waited for it
        // to end would show in the time taken. The limit of 5000 milliseconds is wide, to leave
        // room for a slow machine.
        QElapsedTimer clock;
        clock.start();
        worksheet.cmdWord()->click();
        EXPECT_LT(clock.elapsed(), 5000);
        EXPECT_EQ(opener.targets().size(), 1);
        EXPECT_TRUE(MessageService::shown().empty());
        EXPECT_FALSE(platform::ScreenPointer::isBusy());
    }
}

TEST_F(WorksheetWindow, ExportWithoutTheTemplateSaysSoAndWritesNothing)
{
    // Takes one template out of this test's own program folder. SetUp fills a fresh folder for
    // each test, so the others still find it.
    QFile::remove(programFolder + QStringLiteral("/Ormelina/DOCs/orml10.docx"));
    frmErgasia &worksheet = show(10);
    type(worksheet, 0, QStringLiteral("λιμάνια"));
    worksheet.cmdWord()->click();
    EXPECT_TRUE(Launcher::calls().empty());
    ASSERT_EQ(MessageService::shown().size(), 1u);
    EXPECT_TRUE(MessageService::shown()[0].text.contains(QStringLiteral("orml10.docx")));
    // The export has to stop before it creates anything: no empty or half-written document may be
    // left among the student's files.
    EXPECT_TRUE(QDir(documents).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(platform::ScreenPointer::isBusy());
    EXPECT_EQ(worksheet.boxText(0), QStringLiteral("λιμάνια"));
}

// The hourglass shows during the export where the record asks for it, and is gone afterwards.
TEST_F(WorksheetWindow, HourglassDuringExportWhereTheRecordSays)
{
    // The set is compared with each record's own hourglassDuringExport, so a change to a record
    // changes the expectation with it.
    for (int number : { 1, 4, 10, 32 }) {
        frmErgasia &worksheet = show(number);
        // Left without a value until the date is asked for. That keeps an export that never
        // reached the writing apart from one that wrote with the ordinary pointer.
        std::optional<bool> busyWhileWriting;
        // The date callback serves as a probe: the export asks for the date while it works, and
        // the pointer's state is noted at that moment. It holds a reference to a variable of this
        // round, so it must not be called after the round. The next round installs its own and
        // TearDown removes the last.
        WorksheetDocument::setToday([&busyWhileWriting] {
            busyWhileWriting = platform::ScreenPointer::isBusy();
            return QDate(2002, 3, 5);
        });
        worksheet.cmdWord()->click();
        ASSERT_TRUE(busyWhileWriting.has_value()) << number;
        EXPECT_EQ(*busyWhileWriting, worksheet.definition().hourglassDuringExport) << number;
        EXPECT_FALSE(platform::ScreenPointer::isBusy()) << number;
    }
}

// Export, then import into a fresh window: every answer comes back, line breaks included.
TEST_F(WorksheetWindow, ExportThenImportGivesBackEveryAnswerOfEveryWorksheet)
{
    // Goes through the numbers in the catalogue instead of a fixed list, so a worksheet added
    // there is covered without a change here.
    for (int number : WorksheetCatalogue::standard().numbers()) {
        SCOPED_TRACE(number);
        frmErgasia &source = show(number);
        const WorksheetDefinition &d = source.definition();
        QStringList expected;
        for (int i = 0; i < d.boxCount; ++i) {
            // A single-line box holds one line.
            const bool singleLine = [&] {
                // Looks through the panels for the box with this index. A box that no panel lists
                // counts as one of many lines.
                for (const WorksheetPanel &panel : d.panels) {
                    for (const WorksheetBox &box : panel.boxes) {
                        if (box.index == i)
                            return !box.multiLine;
                    }
                }
                return false;
            }();
            // The number makes each answer different, so that two boxes exchanged on the way would
            // show. A box of many lines also gets a line break and a tab, both of which must
            // survive the document.
            const QString text = singleLine
                ? QStringLiteral("απάντηση %1").arg(i + 1)
                : QStringLiteral("απάντηση %1\nδεύτερη γραμμή\tμε στηλοθέτη").arg(i + 1);
            source.setBoxText(i, text);
            expected << text;
        }
        // Calls from earlier rounds are dropped, so that a count of one means this worksheet's
        // export.
        Launcher::clearCalls();
        source.Export();
        ASSERT_EQ(Launcher::calls().size(), 1u);
        const QString document = Launcher::calls().front().target;
        // The scripted No lets the source go if it asks about its answers. Clearing the messages
        // afterwards keeps that question out of the check at the end of the round, which is about
        // the target alone.
        MessageService::scriptAnswers({ MessageAnswer::No });
        EXPECT_TRUE(source.unload());
        MessageService::clearShown();

        frmErgasia &target = show(number);
        // The scripted name is what the open dialog returns when the button is clicked, so the
        // import runs the whole way from the button to the boxes.
        DialogService::scriptFileNames({ document });
        target.cmdInport()->click();
        for (int i = 0; i < d.boxCount; ++i) {
            if (i < d.firstExportedBox)
                continue; // the template's own text comes back there
            EXPECT_EQ(target.boxText(i), expected[i]) << "txt(" << i << ")";
        }
        // Whether an import counts as a change is set for each worksheet: with
        // clearChangedAfterImport the flag is down afterwards, without it the flag stays up.
        EXPECT_EQ(target.TextChanged(), !d.clearChangedAfterImport);
        EXPECT_TRUE(MessageService::shown().empty());
    }
}

// A student's answer of any length in a single-line box: a long answer imported from a document, one
// pasted and one typed on stay whole, and the export writes them whole.
TEST_F(WorksheetWindow, ASingleLineBoxKeepsAnAnswerOfAnyLength)
{
    // Gives a text of exactly the length asked for, ending in a full stop. For length 12 and seed
    // 4000 the first phrase is cut to 11 characters, "Περίανδρος4", and the stop makes 12. The
    // running number makes the stretches of a long text differ, so a piece lost or moved in the
    // middle is noticed.
    const auto answerOf = [](int length, int seed) {
        QString text;
        for (int word = seed; text.size() < length; ++word)
            text += QStringLiteral("Περίανδρος%1 της Κορίνθου, ").arg(word);
        text.truncate(length - 1);
        return text + QLatin1Char('.'); // the import takes the blanks off an answer's ends
    };
    frmErgasia &source = show(1);
    const WorksheetDefinition &d = source.definition();
    // Worksheet 1: box 0 has many lines, the 19 others one each.
    ASSERT_TRUE(qobject_cast<QLineEdit *>(source.txt(1)));
    // 32767 is the length at which a QLineEdit cuts its text by default, so the lengths sit on
    // that limit, one above it and far beyond it, with a short one between the long. Boxes take
    // them in turn by index: box 5 gets 32767 again.
    const int lengths[] = { 32767, 32768, 40000, 120000, 12 };
    QStringList answers;
    // Boxes before firstExportedBox get an empty entry, so that the position in the list stays
    // equal to the index of the box.
    for (int i = 0; i < d.boxCount; ++i)
        answers << (i < d.firstExportedBox ? QString() : answerOf(lengths[i % std::size(lengths)], i * 1000));
    // The document is written directly from the list, without the boxes, so that the first part of
    // the test judges the import alone.
    const WorksheetDocument::ExportResult written = WorksheetDocument::exportAnswers(d, answers);
    ASSERT_TRUE(written.ok) << qPrintable(written.message);
    MessageService::scriptAnswers({ MessageAnswer::No });
    EXPECT_TRUE(source.unload());

    frmErgasia &worksheet = show(1);
    worksheet.ImportFromWord(written.path);
    // Compares with == inside EXPECT_TRUE and reports just the two sizes, since EXPECT_EQ would
    // print texts of up to 120000 characters when it fails.
    for (int i = d.firstExportedBox; i < d.boxCount; ++i)
        EXPECT_TRUE(worksheet.boxText(i) == answers[i])
            << "txt(" << i << "): " << worksheet.boxText(i).size() << " of " << answers[i].size();

    // Pasted over a whole answer, and typed on at the end of another.
    auto *pasted = qobject_cast<QLineEdit *>(worksheet.txt(2));
    ASSERT_TRUE(pasted);
    answers[2] = answerOf(50000, 77);
    QApplication::clipboard()->setText(answers[2]);
    pasted->setFocus();
    // The whole text is selected so that the paste replaces it. The 50000 characters pasted must
    // not be cut to the default limit either.
    pasted->selectAll();
    QTest::keyClick(pasted, Qt::Key_V, Qt::ControlModifier);
    auto *typed = qobject_cast<QLineEdit *>(worksheet.txt(3));
    ASSERT_TRUE(typed);
    typed->setFocus();
    // End clears a selection and puts the cursor behind the last character, so the keys that
    // follow extend the long answer instead of replacing it.
    QTest::keyClick(typed, Qt::Key_End);
    QTest::keyClicks(typed, QStringLiteral(" telos"));
    answers[3] += QStringLiteral(" telos");
    // answers() is what the window itself reports, so the pasted and the typed text are checked
    // here before the export is brought in.
    for (int i = d.firstExportedBox; i < d.boxCount; ++i)
        EXPECT_TRUE(worksheet.answers().value(i) == answers[i])
            << "txt(" << i << "): " << worksheet.answers().value(i).size() << " of " << answers[i].size();

    Launcher::clearCalls();
    worksheet.Export();
    ASSERT_EQ(Launcher::calls().size(), 1u);
    // The last leg goes from the boxes to a document, which is read without a window. An answer
    // cut at this point was lost by the export, since the boxes have just been checked.
    const WorksheetDocument::ImportResult exported
        = WorksheetDocument::importAnswers(d, Launcher::calls().front().target);
    ASSERT_EQ(exported.status, WorksheetDocument::ImportStatus::Ok);
    for (int i = d.firstExportedBox; i < d.boxCount; ++i)
        EXPECT_TRUE(exported.answers.value(i) == answers[i])
            << "txt(" << i << "): " << exported.answers.value(i).size() << " of " << answers[i].size();
    EXPECT_TRUE(MessageService::shown().empty());
}

TEST_F(WorksheetWindow, ImportThroughTheOpenDialog)
{
    frmErgasia &source = show(2);
    source.setBoxText(0, QStringLiteral("ισθμός"));
    // txt(1) is left empty between two filled boxes, so the answers have to find their places by
    // index and not by order.
    source.setBoxText(2, QStringLiteral("δύο λιμάνια"));
    source.Export();
    // The export is the latest launch, so back() gives the document just written.
    const QString document = Launcher::calls().back().target;

    frmErgasia &worksheet = show(2);
    DialogService::scriptFileNames({ document });
    worksheet.cmdInport()->click();
    ASSERT_EQ(DialogService::fileRequests().size(), 1u);
    const platform::FileDialogRequest &request = DialogService::fileRequests().front();
    EXPECT_EQ(request.kind, platform::FileDialogKind::Open);
    EXPECT_EQ(request.title, QStringLiteral("Εύρεση εργασίας"));
    // The filter has the form description|pattern, and just .docx files are offered.
    EXPECT_EQ(request.filter, QStringLiteral("Microsoft Word Documents|*.docx"));
    // It starts in the folder where the export saves.
    EXPECT_EQ(request.initialFolder, documents);
    EXPECT_EQ(worksheet.boxText(0), QStringLiteral("ισθμός"));
    EXPECT_EQ(worksheet.boxText(2), QStringLiteral("δύο λιμάνια"));
    EXPECT_FALSE(worksheet.TextChanged()); // worksheet 2 clears the flag after an import
    // With the flag down the close asks nothing, which is why no answer is scripted before it.
    EXPECT_TRUE(closeByUser(worksheet));
    EXPECT_TRUE(MessageService::shown().empty());

    // Cancelling the dialog right after changes nothing.
    frmErgasia &again = show(2);
    // The first import fills the box and the second dialog is cancelled, so "nothing changes" is
    // checked against a filled box and not against an empty one.
    DialogService::scriptFileNames({ document });
    again.cmdInport()->click();
    DialogService::scriptFileNames({ QString() });
    again.cmdInport()->click();
    EXPECT_EQ(again.boxText(0), QStringLiteral("ισθμός"));
    EXPECT_FALSE(again.TextChanged());
    // The dialog offers the file of its last use.
    EXPECT_EQ(DialogService::fileRequests().back().fileName, document);
}

TEST_F(WorksheetWindow, WorksheetsThatKeepTheFlagAskAfterAnImport)
{
    frmErgasia &source = show(1);
    source.setBoxText(10, QStringLiteral("Ηρόδοτος"));
    source.Export();
    const QString document = Launcher::calls().back().target;

    frmErgasia &worksheet = show(1);
    // Calls the import directly, without the dialog. Worksheet 1 keeps the flag up after it,
    // unlike worksheet 2 in the test above, so the close needs a scripted answer.
    worksheet.ImportFromWord(document);
    EXPECT_EQ(worksheet.boxText(10), QStringLiteral("Ηρόδοτος"));
    EXPECT_TRUE(worksheet.TextChanged());
    MessageService::scriptAnswers({ MessageAnswer::No });
    EXPECT_TRUE(closeByUser(worksheet));
    EXPECT_EQ(MessageService::shown().size(), 1u);
}

// A refused document leaves the boxes as they were and the clipboard untouched. Another worksheet's
// document gets the worksheet's message; a file that cannot be read gets the reader's reason.
TEST_F(WorksheetWindow, RefusedDocumentTouchesNothing)
{
    // Neither worksheet has an answer filled in: an empty export is enough for a document to be
    // recognised as belonging to its worksheet.
    frmErgasia &other = show(2);
    other.Export();
    const QString othersDocument = Launcher::calls().back().target;
    frmErgasia &mine = show(4);
    mine.Export();
    const QString myDocument = Launcher::calls().back().target;
    // Puts a file with the given bytes into the documents folder and returns its path. It uses
    // EXPECT because the ASSERT macros return without a value and cannot stand in a function that
    // returns one.
    const auto writeFile = [this](const QString &name, const QByteArray &bytes) {
        const QString path = documents + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    };
    QFile exported(myDocument);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QByteArray myBytes = exported.readAll();

    frmErgasia &worksheet = show(4);
    // The answer and the clipboard text are set once, before the cases. Each refusal must leave
    // the answer alone, and the clipboard is compared after all of them.
    worksheet.setBoxText(0, QStringLiteral("οι γαιοκτήμονες"));
    QApplication::clipboard()->setText(QStringLiteral("στο πρόχειρο"));
    // The files are written while this table is being built, so they are all on disk before the
    // first case runs. The icon separates the two kinds of refusal: Information for a readable
    // document of another worksheet, Exclamation for a file that cannot be read.
    const struct
    {
        const char *what;
        QString path;
        QString text; // the message, or a part of it
        platform::MessageIcon icon;
    } cases[] = {
        { "another worksheet's document", othersDocument, kMismatch, platform::MessageIcon::Information },
        { "a text file", writeFile(QStringLiteral("σημειώσεις.docx"), "απλό κείμενο"),
            QStringLiteral("σημειώσεις.docx» δεν είναι έγγραφο Word (.docx)"),
            platform::MessageIcon::Exclamation },
        { "this worksheet in the old format",
            writeFile(QStringLiteral("Εργασία 4.doc"),
                QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(512, '\0')),
            QStringLiteral("Εργασία 4.doc» είναι έγγραφο Word παλιάς μορφής (.doc)"),
            platform::MessageIcon::Exclamation },
        { "this worksheet's document cut short",
            writeFile(QStringLiteral("κομμένο.docx"), myBytes.left(myBytes.size() / 2)),
            QStringLiteral("κομμένο.docx» είναι κατεστραμμένο"), platform::MessageIcon::Exclamation },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case is to show exactly one message, so the one from the case before is dropped
        // first.
        MessageService::clearShown();
        worksheet.ImportFromWord(c.path);
        ASSERT_EQ(MessageService::shown().size(), 1u);
        const platform::Message &box = MessageService::shown().front();
        EXPECT_TRUE(box.text.contains(c.text)) << qPrintable(box.text);
        // Ties the two together in both directions: the row with kMismatch must show that message
        // in full, and no other row may show it.
        EXPECT_EQ(box.text == kMismatch, c.text == kMismatch);
        EXPECT_EQ(box.title, QStringLiteral("Άνοιγμα εργασίας"));
        EXPECT_EQ(box.icon, c.icon);
        EXPECT_EQ(box.buttons, platform::MessageButtons::Ok);
        EXPECT_EQ(worksheet.boxText(0), QStringLiteral("οι γαιοκτήμονες"));
    }
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("στο πρόχειρο"));

    // An accepted import does not touch the clipboard either.
    frmErgasia &source = show(4);
    source.setBoxText(5, QStringLiteral("η γη"));
    source.Export();
    worksheet.ImportFromWord(Launcher::calls().back().target);
    EXPECT_EQ(worksheet.boxText(5), QStringLiteral("η γη"));
    // An accepted import replaces the answers instead of merging them: txt(0) was empty in the
    // source, so the text it held here is gone.
    EXPECT_TRUE(worksheet.boxText(0).isEmpty());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("στο πρόχειρο"));
}

TEST_F(WorksheetWindow, TitleBoxesOfWorksheet25SelectTheirWholeText)
{
    frmErgasia &worksheet = show(25);
    // The panel has to be open first, since the boxes of a closed panel cannot take the focus.
    click(worksheet.lbl(0));
    for (int i : { 0, 1, 2, 3, 4 })
        worksheet.setBoxText(i, QStringLiteral("μάρμαρο"));

    // Tabbing or clicking into a title box selects its text; typing replaces it.
    worksheet.cmdWord()->setFocus();
    // A QLineEdit selects its text by itself when the focus arrives by the Tab key.
    // OtherFocusReason rules that out, so the selection seen here comes from the worksheet.
    worksheet.txt(0)->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(selectedText(worksheet.txt(0)), QStringLiteral("μάρμαρο"));
    // Also checks the tab order: from txt(0) the focus has to reach txt(1).
    QTest::keyClick(worksheet.txt(0), Qt::Key_Tab);
    ASSERT_TRUE(worksheet.txt(1)->hasFocus());
    EXPECT_EQ(selectedText(worksheet.txt(1)), QStringLiteral("μάρμαρο"));
    QTest::keyClicks(worksheet.txt(1), QStringLiteral("argyros"));
    EXPECT_EQ(worksheet.boxText(1), QStringLiteral("argyros"));

    // A mouse press normally sets the cursor and clears a selection, so selecting on focus alone
    // would not be enough: the selection must still stand once the click is over.
    click(worksheet.txt(2));
    EXPECT_TRUE(worksheet.txt(2)->hasFocus());
    EXPECT_EQ(selectedText(worksheet.txt(2)), QStringLiteral("μάρμαρο"));

    // The contents boxes get no selection from the worksheet.
    click(worksheet.txt(4));
    EXPECT_TRUE(worksheet.txt(4)->hasFocus());
    EXPECT_TRUE(selectedText(worksheet.txt(4)).isEmpty());
}

TEST_F(WorksheetWindow, SketchLinkOpensANewBoardAtEachClick)
{
    frmErgasia &worksheet = show(9);
    // The link is on the last panel of worksheet 9, which has to be open for the click to reach
    // it.
    click(worksheet.lbl(3));
    QWidget *link = worksheet.linkControl(QStringLiteral("Command1"));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(qobject_cast<QAbstractButton *>(link)->text(), QStringLiteral("Διάγραμμα"));
    click(link);
    click(link);
    // A copy of the list, so the pointers can still be used after the worksheet is closed below.
    const std::vector<frmDrawing *> boards = worksheet.drawingBoards();
    ASSERT_EQ(boards.size(), 2u);
    // DrawingForm() gives the board opened last, while drawingBoards() keeps them in the order of
    // opening.
    EXPECT_EQ(worksheet.DrawingForm(), boards[1]);
    for (frmDrawing *board : boards) {
        EXPECT_TRUE(board->isVisible());
        EXPECT_EQ(board->windowTitle(), QStringLiteral("Σκίτσο"));
        // The boards lie in the frame's area beside the worksheet and not inside it, in keeping
        // with their staying open when it closes.
        EXPECT_EQ(board->mdiArea(), frame->area());
    }
    EXPECT_TRUE(MessageService::shown().empty());

    // Closing the worksheet closes no board; closing an untouched board asks nothing.
    EXPECT_TRUE(closeByUser(worksheet));
    EXPECT_TRUE(boards[0]->isLoaded());
    EXPECT_TRUE(boards[1]->unload(platform::UnloadMode::UserClosing));
    EXPECT_TRUE(MessageService::shown().empty());
}

TEST_F(WorksheetWindow, SketchLinkWithoutItsPictureMakesNoBoard)
{
    // Removed before the link is clicked, so the board's picture cannot be found. The copy belongs
    // to this test's own program folder.
    QFile::remove(programFolder + QStringLiteral("/Ormelina/Pictures/P000074.bmp"));
    frmErgasia &worksheet = show(9);
    click(worksheet.lbl(3));
    click(worksheet.linkControl(QStringLiteral("Command1")));
    // No empty board may be left behind: the list stays empty, DrawingForm() stays null, and the
    // student gets one message that names the picture.
    EXPECT_TRUE(worksheet.drawingBoards().empty());
    EXPECT_EQ(worksheet.DrawingForm(), nullptr);
    ASSERT_EQ(MessageService::shown().size(), 1u);
    EXPECT_TRUE(MessageService::shown()[0].text.contains(QStringLiteral("P000074.bmp")));
    EXPECT_FALSE(platform::ScreenPointer::isBusy());
}

} // namespace
