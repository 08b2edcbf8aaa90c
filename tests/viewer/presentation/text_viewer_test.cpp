// The text viewer: its size and layout, the text and hot words it loads, what a click on a hot word
// opens, the failures of its load, resizing and closing.

#include "platform/database/database.h"
#include "platform/ui/busy_pointer.h"
#include "tests/viewer/presentation/hot_word_test_support.h"
#include "viewer/presentation/frm_comment_popup.h"
#include "viewer/presentation/frm_text_resource.h"
#include "viewer/presentation/hot_word_actions.h"
#include "viewer/presentation/presentation_viewers.h"
#include "viewer/presentation/rich_text_box.h"
#include "viewer/shell/mod_global.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>

using platform::Geometry;

namespace {

// The brackets are markup for hwtest::rtfFromMarkup and are gone from the shown text, so positions
// count without them: Κύψελος starts at 2. The glossary phrase stands before the comment's phrase,
// which lets a test tell list order from text order.
const QString kText = QStringLiteral(
    "Ο [r:Κύψελος] έδιωξε τους Βακχιάδες.\nΟ Περίανδρος έκανε την πόλη [b:πλούσια Κόρινθο] του εμπορίου.");

// Adds one standard resource and one viewer to the content fixture. A test first writes its
// content, then calls open(), and only then uses box(), inside(), clickAt() or word(), which all
// go through m_viewer.
class TextViewer : public hwtest::ContentTest
{
public:
    // A written resource with its text file, a comment and a term linked to it.
    int addText(const QString &markup = kText)
    {
        // The file name is fixed, so a test can write the same file again to change the text of a
        // resource that already exists.
        writeRtf(QStringLiteral("R0000001.rtf"), hwtest::rtfFromMarkup(markup));
        const int id = addTextResource(QStringLiteral("R0000001.rtf"));
        writePhoto(QStringLiteral("C0000003.jpg"), QSize(40, 30));
        // The link carries the phrase, and it must match the coloured words of the text exactly to
        // be marked. With other markup the links remain but their phrases may stay unmarked.
        linkComment(id,
            addComment({ QStringLiteral("Ο Όμηρος τη λέει «αφνειόν»."), QStringLiteral("C0000003.jpg") }),
            QStringLiteral("πλούσια Κόρινθο"));
        linkTerm(id,
            addTerm({ QStringLiteral("Κύψελος"), 1, QStringLiteral("{\\rtf1 τύραννος}"),
                QStringLiteral("E7.jpg") }),
            QStringLiteral("Κύψελος"));
        return id;
    }

    // The area and the resource id are set before show(), because showing is what loads the text.
    // A second call replaces the viewer and leaves earlier references to it dangling.
    frmTextResource &open(int id)
    {
        m_viewer = std::make_unique<frmTextResource>();
        m_viewer->setMdiArea(&area());
        m_viewer->setResourceID(id);
        m_viewer->show();
        return *m_viewer;
    }

    HotWordTextBox &box() { return *m_viewer->textBox(); }

    // The middle of the character that starts at this position, in viewport coordinates. It is
    // halfway between the caret before and the caret after it, so both must be on the same line
    // and the character in view.
    QPoint inside(int position)
    {
        QTextCursor cursor(box().document());
        cursor.setPosition(position);
        const QRect left = box().cursorRect(cursor);
        cursor.setPosition(position + 1);
        const QRect right = box().cursorRect(cursor);
        return QPoint((left.x() + right.x()) / 2, left.center().y());
    }

    void clickAt(int position)
    {
        QTest::mouseClick(box().viewport(), Qt::LeftButton, Qt::NoModifier, inside(position));
    }

    // Items count from 1, comments before glossary terms: with the standard text 1 is the comment
    // and 2 the term.
    const CHotWord &word(int position) { return *m_viewer->hotWords().Item(position); }

    // Null until open(), so that a test can prepare files and rows before the viewer exists.
    std::unique_ptr<frmTextResource> m_viewer;
};

TEST_F(TextViewer, OpensAtItsSizeWithTheTextBoxCentredOnThePapyrus)
{
    frmTextResource &viewer = open(addText());
    // At 15 twips to the pixel this is 620 by 354 pixels.
    EXPECT_EQ(viewer.outerGeometry().size(), Geometry::twipsToPixels(QSize(9300, 5310)));
    const QRect text = box().geometry();
    EXPECT_EQ(text.size(), Geometry::twipsToPixels(QSize(7031, 4004)));
    // An odd number of spare pixels cannot be shared equally, hence the tolerance of one.
    EXPECT_LE(std::abs(text.left() - (viewer.width() - text.width()) / 2), 1);
    EXPECT_LE(std::abs(text.top() - (viewer.height() - text.height()) / 2), 1);
    EXPECT_EQ(viewer.findChild<QLabel *>(QStringLiteral("imgPapiros"))->geometry(), viewer.rect());

    EXPECT_TRUE(box().isReadOnly());
    EXPECT_EQ(box().frameShape(), QFrame::NoFrame);
    EXPECT_EQ(box().palette().color(QPalette::Base), QColor(254, 238, 193));
    EXPECT_EQ(viewer.palette().color(QPalette::Window), QColor(255, 224, 192));
    // The text wraps 450 twips short of the box's right edge.
    EXPECT_EQ(box().lineWrapMode(), QTextEdit::FixedPixelWidth);
    // (7031 - 450) / 15 is 438.73, so the lines wrap at 439 pixels.
    EXPECT_EQ(box().lineWrapColumnOrWidth(), Geometry::roundHalfEven((7031 - 450) / 15.0));
    EXPECT_TRUE(messages().empty());
}

TEST_F(TextViewer, ShowsTheTextAndMarksItsHotWordsCommentsFirst)
{
    open(addText());
    EXPECT_TRUE(box().toPlainText().startsWith(QStringLiteral("Ο Κύψελος έδιωξε")));
    ASSERT_EQ(m_viewer->hotWords().Count(), 2);
    EXPECT_EQ(word(1).HotwordType, CHotWord::kComment);
    // Last is the position after the phrase, so Last - First is its length.
    EXPECT_EQ(box().toPlainText().mid(word(1).First, word(1).Last - word(1).First),
        QStringLiteral("πλούσια Κόρινθο"));
    // "Ο " takes positions 0 and 1, and the seven letters of Κύψελος fill 2 to 8, which puts Last
    // at 9.
    EXPECT_EQ(std::pair(word(2).First, word(2).Last), std::pair(2, 9));
}

TEST_F(TextViewer, AClickOnACommentOpensThePopUpAtThePointerWithTheCommentsTextAndPicture)
{
    open(addText());
    const int at = word(1).First + 4;
    // The point is worked out before the click, so nothing the click opens or moves can affect the
    // expected place.
    const QPoint screen = box().viewport()->mapToGlobal(inside(at));
    clickAt(at);
    // Looks the shared pop-up up without creating it, so null means that no click has needed it.
    // Other tests rely on this to show that nothing opened.
    frmToolTips *tip = platform::Form::sharedIfCreated<frmToolTips>();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isLoaded());
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->TipText(), QStringLiteral("Ο Όμηρος τη λέει «αφνειόν»."));
    EXPECT_NE(tip->TipPicture(), QStringLiteral("0"));
    EXPECT_EQ(tip->picture().size(), QSize(40, 30));
    // The pop-up keeps its place in twips: a pointer at x = 200 pixels gives 3000.
    EXPECT_EQ(tip->TipLeft(), screen.x() * 15);
    EXPECT_EQ(tip->TipTop(), screen.y() * 15);
}

TEST_F(TextViewer, AClickOnAGlossaryPhraseOpensTheGlossaryAtItsTermUnderTheHourglass)
{
    std::vector<CHotWord> opened;
    bool busy = false;
    // The pointer state has to be read inside the opener, because the hourglass lasts only for the
    // call. The word is copied, so it can be examined after the click.
    ScopedGlossaryOpener opener([&](const CHotWord &word) {
        opened.push_back(word);
        busy = platform::ScreenPointer::isBusy();
    });
    open(addText());
    clickAt(word(2).First + 3);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].phrase, QStringLiteral("Κύψελος"));
    EXPECT_EQ(opened[0].ExactPhrase, QStringLiteral("Κύψελος"));
    EXPECT_EQ(opened[0].IndexType, 0);
    EXPECT_EQ(opened[0].Comment, QStringLiteral("{\\rtf1 τύραννος}"));
    EXPECT_EQ(opened[0].Photo, QStringLiteral("E7.jpg"));
    EXPECT_TRUE(busy);
    // The hourglass must be gone once the opener returns, or the whole program would look busy.
    EXPECT_FALSE(platform::ScreenPointer::isBusy());
    EXPECT_EQ(platform::Form::sharedIfCreated<frmToolTips>(), nullptr);
}

TEST_F(TextViewer, WithoutAGlossaryWindowAGlossaryPhraseOpensNothing)
{
    // With no opener set the click still has to end cleanly: no call through an empty function, no
    // hourglass left on and no comment pop-up in its place.
    ScopedGlossaryOpener none(nullptr);
    open(addText());
    clickAt(word(2).First + 3);
    EXPECT_FALSE(platform::ScreenPointer::isBusy());
    EXPECT_EQ(platform::Form::sharedIfCreated<frmToolTips>(), nullptr);
}

TEST_F(TextViewer, PointingAtAHotWordShowsTheHandOfLabel1)
{
    open(addText());
    const QCursor hand = m_viewer->findChild<QLabel *>(QStringLiteral("Label1"))->cursor();
    // The pixmaps compared below exist only for a bitmap cursor, so another shape ends the test
    // here.
    ASSERT_EQ(hand.shape(), Qt::BitmapCursor);
    const QPoint over = inside(word(1).First + 3);
    // The move is sent straight to the viewport, which handles it before the next line and does
    // not depend on where the real pointer is.
    QMouseEvent moveOver(QEvent::MouseMove, over, box().viewport()->mapToGlobal(over), Qt::NoButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(box().viewport(), &moveOver);
    EXPECT_EQ(box().viewport()->cursor().shape(), Qt::BitmapCursor);
    // Pixmaps have no comparison of their own, so the pictures are compared as images.
    EXPECT_EQ(box().viewport()->cursor().pixmap().toImage(), hand.pixmap().toImage());

    // Four places past the phrase is the space after the next word, του, which is black text on no
    // hot word.
    const QPoint away = inside(word(1).Last + 4);
    QMouseEvent moveAway(QEvent::MouseMove, away, box().viewport()->mapToGlobal(away), Qt::NoButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(box().viewport(), &moveAway);
    EXPECT_NE(box().viewport()->cursor().shape(), Qt::BitmapCursor);
}

TEST_F(TextViewer, DoubleClicksOpenNothingAndDoNoHarm)
{
    std::vector<CHotWord> opened;
    ScopedGlossaryOpener opener([&](const CHotWord &word) { opened.push_back(word); });
    open(addText());
    // Position 15 is the last letter of έδιωξε, a black word. The double clicks that follow go to
    // the papyrus and to the window itself, so each surface is tried once.
    QTest::mouseDClick(box().viewport(), Qt::LeftButton, Qt::NoModifier, inside(15));
    QTest::mouseDClick(m_viewer->findChild<QLabel *>(QStringLiteral("imgPapiros")), Qt::LeftButton,
        Qt::NoModifier, QPoint(5, 5));
    QTest::mouseDClick(m_viewer.get(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(platform::Form::sharedIfCreated<frmToolTips>(), nullptr);
    EXPECT_TRUE(m_viewer->isVisible());
}

// A load that fails: the message (number, line break, description; OK only, no icon, the program's
// title) and a window that still opens with what was loaded before the failure.
struct LoadFailure
{
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char *name;
    // Called inside the test with its own fixture, so it can write files, add rows or run SQL
    // before the viewer opens.
    std::function<int(TextViewer &)> prepare; // returns the resource id
    // The number the message must end with; a negative one accepts any digits.
    int number;
    // Whether the failure comes late enough for some text to be in the box.
    bool textShown;
};

// Found by GoogleTest through the namespace of LoadFailure; without it, a failing case would be
// printed as raw bytes.
void PrintTo(const LoadFailure &failure, std::ostream *out)
{
    *out << failure.name;
}

class TextViewerFailures : public TextViewer, public ::testing::WithParamInterface<LoadFailure>
{
};

TEST_P(TextViewerFailures, ShowTheErrorAndOpenWithWhatWasLoaded)
{
    std::vector<CHotWord> opened;
    ScopedGlossaryOpener opener([&](const CHotWord &word) { opened.push_back(word); });
    const LoadFailure &c = GetParam();
    // The content is prepared before the viewer opens, since the load happens while it is shown.
    const int id = c.prepare(*this);
    open(id);

    const std::vector<platform::Message> shown = messages();
    // Exactly one message: a failed load must stop there and not report a second error for the
    // steps that depended on it.
    ASSERT_EQ(shown.size(), 1u);
    // For the number 53 the text has to start with something other than a digit and end in "
    // (53).".
    const platform::Message &message = shown.front();
    // -1: the engine's number, whatever it is.
    const QString number = c.number < 0 ? QStringLiteral("\\d+") : QString::number(c.number);
    // What failed, in a sentence, with the number at its end.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\D.+ \\(") + number + QStringLiteral("\\)\\.$"))
                    .match(message.text)
                    .hasMatch())
        << qPrintable(message.text);
    EXPECT_EQ(message.buttons, platform::MessageButtons::Ok);
    EXPECT_EQ(message.icon, platform::MessageIcon::None);
    EXPECT_EQ(message.title, platform::MessageService::defaultTitle());

    EXPECT_TRUE(m_viewer->isLoaded());
    EXPECT_TRUE(m_viewer->isVisible());
    EXPECT_TRUE(box().isReadOnly());
    EXPECT_EQ(box().toPlainText().isEmpty(), !c.textShown);
    // The list is empty even when the text was loaded. In the case of the dropped comment table
    // the glossary link is still in the database, yet no half-read list may remain.
    EXPECT_EQ(m_viewer->hotWords().Count(), 0);
    // Pointing and clicking do nothing.
    for (const QPoint at : { QPoint(2, 2), QPoint(20, 8), QPoint(60, 8) }) {
        // The move comes before the click at each point, because the hand is the first sign that a
        // word would answer.
        QMouseEvent move(QEvent::MouseMove, at, box().viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
            Qt::NoModifier);
        QApplication::sendEvent(box().viewport(), &move);
        EXPECT_FALSE(box().showsHotWordCursor());
        QTest::mouseClick(box().viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(platform::Form::sharedIfCreated<frmToolTips>(), nullptr);
}

// The cases fail at different steps: finding the row, finding or opening the file, reading the
// text, and reading the hot words. Only the last two leave text in the box. The id 4711 has no row
// because that case adds no resource.
const LoadFailure kLoadFailures[] = {
    { "MissingFile", [](TextViewer &t) { return t.addTextResource(QStringLiteral("R0000404.rtf")); }, 53,
        false },
    { "NoFileName", [](TextViewer &t) { return t.addTextResource(QVariant()); }, 53, false },
    { "FileNameThatIsAPath",
        [](TextViewer &t) { return t.addTextResource(QStringLiteral("../../secret.rtf")); }, 53, false },
    { "NoRow", [](TextViewer &) { return 4711; }, 3021, false },
    { "FolderInsteadOfAFile",
        [](TextViewer &t) {
            // Makes a folder that bears the name of the text file, together with its missing
            // parents, so the name exists but cannot be read as a file.
            QDir(t.programFolder).mkpath(QStringLiteral("Ormelina/RTFs/R9.rtf"));
            return t.addTextResource(QStringLiteral("R9.rtf"));
        },
        75, false },
    { "DamagedFileKeepsWhatWasRead",
        [](TextViewer &t) {
            // Two groups are opened and neither is closed, so the file ends in the middle of a
            // word. What was read up to there stays in the box.
            t.writeRtf(QStringLiteral("R8.rtf"), "{\\rtf1\\ansi Ο Κύψελος {\\b\\cf1 Κόρ");
            return t.addTextResource(QStringLiteral("R8.rtf"));
        },
        321, true },
    { "HotWordsThatCannotBeRead",
        [](TextViewer &t) {
            // The resource is complete before the table is dropped, so the text loads and only the
            // query for the hot words fails.
            const int id = t.addText();
            t.exec(QStringLiteral("DROP TABLE RelCommentResource"));
            return id;
        },
        -1, true },
};

// The case name replaces the running index, so a failure reads as MissingFile and not as a number.
INSTANTIATE_TEST_SUITE_P(TextViewer, TextViewerFailures, ::testing::ValuesIn(kLoadFailures),
    [](const ::testing::TestParamInfo<LoadFailure> &info) { return std::string(info.param.name); });

TEST_F(TextViewer, ResizingKeepsTheBoxCentredAtItsShareOfTheWindow)
{
    frmTextResource &viewer = open(addText());
    // The shares are taken from the opened window rather than from the twips, as the frame takes
    // part of the outer size.
    const double widthShare = double(box().width()) / viewer.width();
    const double heightShare = double(box().height()) / viewer.height();
    auto *frame = qobject_cast<QMdiSubWindow *>(viewer.subWindow());
    ASSERT_NE(frame, nullptr);

    // The frame's size includes its border and title, so the viewer gets less than 400 by 250. The
    // checks therefore measure against the viewer, and 0.01 allows for whole pixels.
    frame->resize(400, 250);
    EXPECT_NEAR(double(box().width()) / viewer.width(), widthShare, 0.01);
    EXPECT_NEAR(double(box().height()) / viewer.height(), heightShare, 0.01);
    EXPECT_LE(std::abs(box().x() - (viewer.width() - box().width()) / 2), 1);
    EXPECT_EQ(m_viewer->findChild<QLabel *>(QStringLiteral("imgPapiros"))->geometry(), viewer.rect());
    EXPECT_EQ(box().lineWrapMode(), QTextEdit::FixedPixelWidth);

    // A box of 450 twips or less wraps at its own width.
    viewer.resize(36, 100);
    EXPECT_LE(box().width() * 15, 450);
    EXPECT_EQ(box().lineWrapMode(), QTextEdit::WidgetWidth);
}

TEST_F(TextViewer, TheLayoutKeepsItsRatiosAndWrapsShortOfTheRightEdge)
{
    // The two sizes are the client and the box at load, and they fix the ratios: 7031 / 9000 is
    // 0.7812 of the width and 4004 / 4800 is 0.8342 of the height. Everything here is in twips, so
    // no pixel rounding hides an error.
    const TextViewerLayout layout(QSizeF(9000, 4800), QSizeF(7031, 4004));
    const struct
    {
        QSizeF client;
        QRectF box;
        // The wrapping width counted from the box's left edge, 450 less than the box. It is 0 when
        // the box is no wider than that, as with 390.611 in the last case, and the viewer then
        // wraps at the box's own width.
        double margin;
    } cases[] = {
        // The client of the load: the box where it was, centred.
        { { 9000, 4800 }, { 984, 398, 7031, 4004 }, 6581 },
        // Half the size: half the box. The left edge: (4500 - 3515.5) rounded to 984 (even), halved.
        { { 4500, 2400 }, { 492, 199, 3515.5, 2002 }, 3065.5 },
        // Odd differences are halved as whole numbers.
        { { 1000, 1000 }, { 109, 82.917, 781.222, 834.167 }, 331.222 },
        { { 500, 500 }, { 54, 41.458, 390.611, 417.083 }, 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.client.width());
        // The left edge is rounded and halved as a whole number, the top edge is not. For a client
        // of 1000 the spare width 218.778 becomes 219 and then 109, while the spare height 165.833
        // gives 82.917.
        const TextViewerLayout::Placement placement = layout.place(c.client);
        EXPECT_NEAR(placement.box.x(), c.box.x(), 0.01);
        EXPECT_NEAR(placement.box.y(), c.box.y(), 0.01);
        EXPECT_NEAR(placement.box.width(), c.box.width(), 0.01);
        EXPECT_NEAR(placement.box.height(), c.box.height(), 0.01);
        EXPECT_NEAR(placement.rightMargin, c.margin, 0.01);
    }
}

TEST_F(TextViewer, ItsSystemMenuEndsWithCloseAndCannotMoveToTheNextWindow)
{
    frmTextResource &viewer = open(addText());
    auto *frame = qobject_cast<QMdiSubWindow *>(viewer.subWindow());
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->systemMenu(), nullptr);
    const QList<QAction *> entries = frame->systemMenu()->actions();
    ASSERT_FALSE(entries.isEmpty());
    // The ampersand only marks the shortcut letter. It is removed from a copy of the text, so the
    // menu itself is unchanged.
    EXPECT_EQ(entries.back()->text().remove(QLatin1Char('&')), QStringLiteral("Close"));
    for (QAction *entry : entries)
        EXPECT_FALSE(entry->text().contains(QStringLiteral("Next"), Qt::CaseInsensitive))
            << qPrintable(entry->text());
}

TEST_F(TextViewer, ClosingRaisesOnUnloadOnceAndShowingAgainLoadsAnew)
{
    const int id = addText();
    frmTextResource &viewer = open(id);
    QSignalSpy unloads(&viewer, &ResourceViewer::OnUnload);
    // Unloading drops the content but not the object, so the reference stays good and the same
    // viewer can be shown again.
    viewer.unload(platform::UnloadMode::UserClosing);
    EXPECT_EQ(unloads.size(), 1);
    EXPECT_FALSE(viewer.isLoaded());

    // The same file gets a new text while the row and its links stay. Only a real second load can
    // show the new words.
    writeRtf(QStringLiteral("R0000001.rtf"),
        hwtest::rtfFromMarkup(QStringLiteral("Νέο κείμενο για την [r:Κύψελος].")));
    viewer.show();
    EXPECT_TRUE(viewer.isLoaded());
    EXPECT_TRUE(box().toPlainText().startsWith(QStringLiteral("Νέο κείμενο")));
    // Both links are still in the database, so both words are listed. The comment's phrase is no
    // longer in the text and stays unmarked.
    ASSERT_EQ(viewer.hotWords().Count(), 2);
    EXPECT_FALSE(word(1).isMarked());
    // "Νέο κείμενο για την " is 20 characters long, so the term starts at 20.
    EXPECT_EQ(word(2).First, 20);
    EXPECT_EQ(viewer.ResourceID(), id);
    // Loading again must not count as another closing.
    EXPECT_EQ(unloads.size(), 1);
}

TEST_F(TextViewer, ClosingAViewerOfTheSearchReleasesItsRowWhileTheSearchIsOpen)
{
    std::vector<int> released;
    // The callback is shared by all viewers and holds a reference to the local list, so it has to
    // be cleared before the test ends.
    ResourceViewer::setSearchRowRelease([&](int id) { released.push_back(id); });
    // A plain form under the search window's object name is enough here; the release depends on a
    // form of that name being loaded.
    platform::Form search;
    search.setObjectName(QStringLiteral("frmSearchResources"));
    search.load();

    const int id = addText();
    frmTextResource &viewer = open(id);
    viewer.LoadedFromTheFormSearchResources = true;
    viewer.unload();
    EXPECT_EQ(released, std::vector<int> { id });

    // The viewer is still marked as opened from the search, but with the search closed there is no
    // row to release, so the second closing adds nothing.
    search.unload();
    viewer.show();
    viewer.unload();
    EXPECT_EQ(released.size(), 1u);
    ResourceViewer::setSearchRowRelease(nullptr);
}

TEST_F(TextViewer, IsTheViewerOfWrittenResources)
{
    // Starts the written type with no creator, so the viewer made below can only come from the
    // registration under test.
    ScopedViewerCreator restore(kWrittenResource, {});
    registerPresentationViewers();
    std::unique_ptr<ResourceViewer> viewer = ViewerFactories::create(kWrittenResource);
    ASSERT_NE(viewer, nullptr);
    EXPECT_NE(dynamic_cast<frmTextResource *>(viewer.get()), nullptr);
    // Creating a viewer does not load it: whoever asked for it still has to set the resource and
    // show it.
    EXPECT_FALSE(viewer->isLoaded());
}

} // namespace
