// The mixed viewer: the row it reads when it loads (not before), its layout exactly as wide as the
// picture, the height that springs back, and the silent handling of a missing row, picture or
// legend and of a damaged legend.

#include "platform/rtf/rich_text_runs.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/form.h"
#include "tests/viewer/presentation/picture_viewers_support.h"
#include "viewer/presentation/frm_comment_popup.h"
#include "viewer/presentation/frm_mixed_resource.h"
#include "viewer/presentation/frm_res_photo.h"
#include "viewer/presentation/frm_res_photo_picture.h"
#include "viewer/presentation/hot_word_actions.h"
#include "viewer/presentation/hot_words.h"
#include "viewer/presentation/presentation_viewers.h"
#include "viewer/presentation/rich_text_box.h"
#include "viewer/shell/mdi_form1.h"
#include "viewer/shell/mod_global.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

using platform::Geometry;

namespace {

// At 15 twips to the pixel this is 381 x 118, the size the picture box is expected to keep when no
// picture could be loaded.
const QSize kDesignPicturePixels(5715 / 15, 1770 / 15);

// Fixture for the mixed viewer, which shows a picture with a rich-text legend below it. A test
// writes the files, stores a resource row that names them and gets a viewer for its id from
// viewerOf; nothing is read until the test calls show(). linkTerm and linkComment add hot words to
// a stored resource and so must run before the viewer is shown.
class MixedViewer : public pvtest::PresentationTest
{
protected:
    // Returns the id of the new row. A null QVariant for the picture or text stores a row without
    // that file name. The fourth field gets a text that no test here expects to see.
    int addMixed(
        const QVariant &picture, const QVariant &textPath, const QVariant &caption = QStringLiteral("Άγαλμα"))
    {
        return addResource({ kMixedResource, picture, caption, QStringLiteral("αγνοείται"), textPath });
    }
    // The viewer comes back with its area and id set but not shown, so a test can still change
    // rows or files before the load. The caller owns it, and a local one is gone before the
    // fixture's TearDown.
    std::unique_ptr<frmMixedResource> viewerOf(int id)
    {
        auto viewer = std::make_unique<frmMixedResource>();
        viewer->setMdiArea(&area());
        viewer->setResourceID(id);
        return viewer;
    }

    // A glossary entry of the people (type 1) linked to the resource by the phrase.
    void linkTerm(int resourceId, const QString &term, const QString &phrase)
    {
        // OR IGNORE lets a test link several terms: the type row is inserted by the first call and
        // left alone by later ones.
        exec(QStringLiteral(
            "INSERT OR IGNORE INTO EuretirioTypes (EuretirioTypeID, EuretirioType) VALUES (1, 'Πρόσωπα')"));
        exec(QStringLiteral("INSERT INTO Euretirio (EuretirioTypeID, Oros, Epexigisi) VALUES (1, ?, ?)"),
            { term, QStringLiteral("{\\rtf1 τύραννος}") });
        // The highest id is taken to be the entry inserted just above, so no other insert into
        // Euretirio may come between the two statements.
        exec(QStringLiteral("INSERT INTO RelEuretirioResource (ResourceID, EuretirioID, ExactPhrase) "
                            "VALUES (?, (SELECT max(EuretirioID) FROM Euretirio), ?)"),
            { resourceId, phrase });
    }
    void linkComment(int resourceId, const QString &comment, const QString &phrase)
    {
        // As with the terms, the link below finds this comment by the highest id, so the two
        // statements belong together.
        exec(QStringLiteral("INSERT INTO Comments (Comment) VALUES (?)"), { comment });
        exec(QStringLiteral("INSERT INTO RelCommentResource (CommentID, ResourceID, ExactPhrase) "
                            "VALUES ((SELECT max(CommentID) FROM Comments), ?, ?)"),
            { resourceId, phrase });
    }

    // A viewport point over the character at the position of the legend.
    static QPoint inside(HotWordTextBox &box, int position)
    {
        // The middle between the caret positions before and after the character; it lies over the
        // character only if both are on the same line.
        QTextCursor cursor(box.document());
        cursor.setPosition(position);
        const QRect left = box.cursorRect(cursor);
        cursor.setPosition(position + 1);
        const QRect right = box.cursorRect(cursor);
        return QPoint((left.x() + right.x()) / 2, left.center().y());
    }

    // A mixed resource whose legend holds a glossary phrase (red, bold) and a comment (blue).
    int addMixedWithHotWords(const QString &file)
    {
        // The picture has the same name on each call; only the legend's name varies, so that one
        // test can hold two resources with different legends.
        writePicture(QStringLiteral("m.png"), QSize(300, 120));
        // One space after a control word belongs to that word, so the double spaces leave one
        // each. The text starts with \"Ο \", which puts Περίανδρος at [2, 12) and Κόρινθο at [23,
        // 30).
        writeRtf(file,
            pvtest::rtfDocument(QStringLiteral(
                "Ο \\cf1\\b Περίανδρος\\b0\\cf0  έκανε την \\cf2 Κόρινθο\\cf0  πλούσια.\\par")));
        const int id = addMixed(QStringLiteral("m.png"), file);
        linkComment(id, QStringLiteral("Η πόλη του Ισθμού."), QStringLiteral("Κόρινθο"));
        linkTerm(id, QStringLiteral("Περίανδρος"), QStringLiteral("Περίανδρος"));
        return id;
    }
};

TEST_F(MixedViewer, SettingTheIdOnlyStoresItTheRowIsReadWhenTheWindowLoads)
{
    // The helpers return full paths while the row holds bare file names, so the comparisons after
    // show() also check that the viewer finds the right folders.
    const QString picture = writePicture(QStringLiteral("m.png"), QSize(60, 40));
    const QString legend = writeRtf(QStringLiteral("m.rtf"), pvtest::rtfDocument("Λεζάντα\\par"));
    const int id = addMixed(QStringLiteral("m.png"), QStringLiteral("m.rtf"));

    auto viewer = viewerOf(id);
    viewer->setResourceID(id); // the search sets it twice
    // The row and both files exist by now, so empty paths and an empty legend mean that nothing
    // has been read yet.
    EXPECT_FALSE(viewer->isLoaded());
    EXPECT_TRUE(viewer->PhotoPath().isEmpty());
    EXPECT_TRUE(viewer->LezPath().isEmpty());
    EXPECT_TRUE(viewer->rtfLezanda()->toPlainText().isEmpty());

    viewer->show();

    EXPECT_EQ(viewer->PhotoPath(), picture);
    EXPECT_EQ(viewer->PhotoCaption(), QStringLiteral("Άγαλμα"));
    EXPECT_EQ(viewer->LezPath(), legend);
    EXPECT_TRUE(viewer->imgPhoto()->hasPicture());
    EXPECT_EQ(viewer->rtfLezanda()->toPlainText(), QStringLiteral("Λεζάντα"));
    EXPECT_TRUE(messages().empty());
}

TEST_F(MixedViewer, TheClientAreaIsExactlyAsWideAsThePictureWithTheLegendUnderIt)
{
    writePicture(QStringLiteral("m.png"), QSize(400, 300));
    writeRtf(QStringLiteral("m.rtf"), pvtest::rtfDocument("Λεζάντα\\par"));
    auto viewer = viewerOf(addMixed(QStringLiteral("m.png"), QStringLiteral("m.rtf")));
    viewer->show();
    QApplication::processEvents();

    QTextEdit *legend = viewer->rtfLezanda();
    EXPECT_EQ(viewer->imgPhoto()->geometry(), QRect(0, 0, 400, 300));
    EXPECT_EQ(viewer->width(), 400);
    // The legend starts where the picture ends and takes its width. 1020 twips are 68 pixels at 15
    // twips to the pixel, which makes the client area 300 + 68 = 368 high.
    EXPECT_EQ(legend->geometry(), QRect(0, 300, 400, Geometry::twipsToPixelsY(1020)));
    // Converting back gives 1020 again, so no twips are lost to rounding.
    EXPECT_EQ(Geometry::pixelsToTwipsY(legend->height()), 1020);
    EXPECT_EQ(viewer->height(), legend->y() + legend->height());
    // The limit equals the height of the whole sub-window, frame included, not that of the client
    // area.
    EXPECT_EQ(viewer->minimumHeight(), viewer->subWindow()->height());
}

TEST_F(MixedViewer, AHeightBelowTheLoadedHeightSpringsBack)
{
    writePicture(QStringLiteral("m.png"), QSize(200, 150));
    auto viewer = viewerOf(addMixed(QStringLiteral("m.png"), QVariant()));
    viewer->show();
    QApplication::processEvents();
    QWidget *frame = viewer->subWindow();
    // Taken after the pending events have run, so it is the settled size that later heights are
    // measured against.
    const QSize loaded = frame->size();

    frame->resize(loaded.width(), loaded.height() - 80);
    // No events are processed in between: the height must be put right within the resize itself.
    EXPECT_EQ(frame->height(), loaded.height());

    // Tiling the workspace's windows makes them lower than that.
    auto other = viewerOf(addMixed(QStringLiteral("m.png"), QVariant()));
    other->show();
    // Each viewer needs 150 + 68 = 218 pixels for its picture and legend alone, more than the 200
    // the area now has, so tiling must ask for less than the loaded height.
    area().resize(300, 200);
    area().tileSubWindows();
    QApplication::processEvents();
    EXPECT_EQ(frame->height(), loaded.height());

    // Higher and narrower stays as it is: no width limit, no upper limit.
    frame->resize(loaded.width() - 50, loaded.height() + 40);
    EXPECT_EQ(frame->size(), QSize(loaded.width() - 50, loaded.height() + 40));
}

// Minimising also makes the frame lower than the loaded height, so the rule that springs the
// height back has to leave a minimised window alone and hold again once it is restored.
TEST_F(MixedViewer, AMinimisedWindowKeepsItsSmallFrame)
{
    writePicture(QStringLiteral("m.png"), QSize(200, 150));
    auto viewer = viewerOf(addMixed(QStringLiteral("m.png"), QVariant()));
    viewer->show();
    // The minimised state is asked of the MDI frame, not of the viewer inside it.
    auto *frame = qobject_cast<QMdiSubWindow *>(viewer->subWindow());
    ASSERT_NE(frame, nullptr);
    const int loaded = frame->height();

    frame->showMinimized();
    QApplication::processEvents();
    EXPECT_TRUE(frame->isMinimized());
    EXPECT_LT(frame->height(), loaded);

    frame->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(frame->height(), loaded);
}

// Every failure of the load is silent and leaves only that part empty.
TEST_F(MixedViewer, AMissingRowPictureOrLegendLeavesThatPartEmptyWithoutAMessage)
{
    writePicture(QStringLiteral("m.png"), QSize(120, 90));
    writeRtf(QStringLiteral("m.rtf"), pvtest::rtfDocument("Λεζάντα\\par"));
    // Begins with a proper PNG signature, so it passes for a picture by its first bytes and fails
    // only when it is decoded.
    writePictureBytes(QStringLiteral("damaged.png"), QByteArrayLiteral("\x89PNG\r\n\x1a\ngarbage"));

    // A row is added for each case with id 0; 9999 is used as it stands and matches no row. The
    // last case names the legend by a path instead of a bare file name and expects the legend to
    // stay empty.
    const struct
    {
        const char *what;
        int id; // 0: a new row of the picture and text below
        QVariant picture;
        QVariant text;
        bool hasPicture;
        QString legend;
    } cases[] = {
        { "no row", 9999, {}, {}, false, QString() },
        { "missing picture file", 0, QStringLiteral("none.png"), QStringLiteral("m.rtf"), false,
            QStringLiteral("Λεζάντα") },
        { "damaged picture file", 0, QStringLiteral("damaged.png"), QStringLiteral("m.rtf"), false,
            QStringLiteral("Λεζάντα") },
        { "no picture file name", 0, QVariant(), QStringLiteral("m.rtf"), false, QStringLiteral("Λεζάντα") },
        { "missing legend file", 0, QStringLiteral("m.png"), QStringLiteral("none.rtf"), true, QString() },
        { "no legend file name", 0, QStringLiteral("m.png"), QVariant(), true, QString() },
        { "a legend name that is a path", 0, QStringLiteral("m.png"), QStringLiteral("../RTFs/m.rtf"), true,
            QString() },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const int id = c.id ? c.id : addMixed(c.picture, c.text);
        auto viewer = viewerOf(id);
        // Drops whatever the preparation may have reported, so that the check below sees only
        // messages from show().
        clearMessages();

        viewer->show();

        EXPECT_TRUE(viewer->isLoaded());
        EXPECT_TRUE(messages().empty());
        EXPECT_EQ(viewer->imgPhoto()->hasPicture(), c.hasPicture);
        if (!c.hasPicture) {
            // Without a picture the box keeps its design size, and the legend and the client width
            // follow that size just as they follow a loaded picture.
            EXPECT_EQ(viewer->imgPhoto()->size(), kDesignPicturePixels);
        }
        EXPECT_EQ(viewer->rtfLezanda()->toPlainText(), c.legend);
        EXPECT_EQ(viewer->rtfLezanda()->y(), viewer->imgPhoto()->height());
        EXPECT_EQ(viewer->width(), viewer->imgPhoto()->width());
        // Both paths and the caption come from the row, so they are checked only in the case that
        // has none.
        if (c.id) {
            EXPECT_TRUE(viewer->PhotoPath().isEmpty());
            EXPECT_TRUE(viewer->PhotoCaption().isEmpty());
            EXPECT_TRUE(viewer->LezPath().isEmpty());
        }
        viewer->unload();
    }
}

TEST_F(MixedViewer, ADamagedLegendShowsWhatCouldBeReadWithoutAMessage)
{
    writePicture(QStringLiteral("m.png"), QSize(120, 90));
    // Cut off inside a group, and nested beyond any sense.
    writeRtf(
        QStringLiteral("cut.rtf"), QByteArrayLiteral("{\\rtf1\\ansi Αρχή της λεζάντας\\par {\\b έντονα"));
    // Opens 5000 groups and closes none of them, so the reader has to cope with the depth as well
    // as with the missing end.
    writeRtf(QStringLiteral("deep.rtf"), QByteArrayLiteral("{\\rtf1 βαθιά ") + QByteArray(5000, '{'));
    for (const char *file : { "cut.rtf", "deep.rtf" }) {
        SCOPED_TRACE(file);
        auto viewer = viewerOf(addMixed(QStringLiteral("m.png"), QString::fromLatin1(file)));
        clearMessages();
        viewer->show();
        // How much of the text survives is left open here; the load has to finish silently and
        // still show the picture.
        EXPECT_TRUE(viewer->isLoaded());
        EXPECT_TRUE(messages().empty());
        EXPECT_TRUE(viewer->imgPhoto()->hasPicture());
    }
}

TEST_F(MixedViewer, TheLegendIsIndentedBy100TwipsAndKeepsItsAlignmentAndColours)
{
    writePicture(QStringLiteral("m.png"), QSize(200, 100));
    // The first paragraph has an indent of 600 twips, 40 pixels; the second has none after \\pard.
    // Both must end up at 100 twips, so the viewer's indent replaces the file's own instead of
    // adding to it.
    writeRtf(QStringLiteral("m.rtf"),
        pvtest::rtfDocument("\\qc\\li600 \\cf1 Κόκκινο\\cf0  μαύρο\\par\\pard\\qr \\cf2 Μπλε\\par"));
    auto viewer = viewerOf(addMixed(QStringLiteral("m.png"), QStringLiteral("m.rtf")));
    viewer->show();
    QTextDocument *document = viewer->rtfLezanda()->document();

    const QTextBlock first = document->begin();
    const QTextBlock second = first.next();
    ASSERT_TRUE(second.isValid());
    EXPECT_DOUBLE_EQ(first.blockFormat().leftMargin(), 100.0 / 15.0);
    EXPECT_DOUBLE_EQ(second.blockFormat().leftMargin(), 100.0 / 15.0);
    EXPECT_TRUE(first.blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(second.blockFormat().alignment() & Qt::AlignRight);
    // Κόκκινο takes positions 0 to 6 and a space position 7, so position 9 is inside the black
    // word. The second paragraph is looked up by its own start.
    EXPECT_EQ(platform::characterColour(*document, 0), QColor(255, 0, 0));
    EXPECT_EQ(platform::characterColour(*document, 9), QColor(Qt::black));
    EXPECT_EQ(platform::characterColour(*document, second.position()), QColor(0, 0, 255));
    // Setting the indent must not leave the legend selected or scrolled away from its start.
    EXPECT_EQ(viewer->rtfLezanda()->textCursor().position(), 0);
    EXPECT_FALSE(viewer->rtfLezanda()->textCursor().hasSelection());
}

TEST_F(MixedViewer, OpenedAgainItReadsItsRowAgain)
{
    writePicture(QStringLiteral("m.png"), QSize(60, 40));
    writePicture(QStringLiteral("n.png"), QSize(80, 50));
    writeRtf(QStringLiteral("m.rtf"), pvtest::rtfDocument("Πρώτη\\par"));
    writeRtf(QStringLiteral("n.rtf"), pvtest::rtfDocument("Δεύτερη\\par"));
    const int id = addMixed(QStringLiteral("m.png"), QStringLiteral("m.rtf"));
    auto viewer = viewerOf(id);
    viewer->show();
    // The same object is used again: it keeps its id over the unload, and only the row changes
    // before it is shown a second time.
    viewer->unload();
    exec(
        QStringLiteral("UPDATE Resources SET PicturePath = 'n.png', TextPath = 'n.rtf' WHERE ResourceID = ?"),
        { id });

    viewer->show();

    // Picture, width and legend all come from the second pair of files, so nothing of the first
    // load is left over.
    EXPECT_EQ(viewer->imgPhoto()->size(), QSize(80, 50));
    EXPECT_EQ(viewer->width(), 80);
    EXPECT_EQ(viewer->rtfLezanda()->toPlainText(), QStringLiteral("Δεύτερη"));
}

TEST_F(MixedViewer, TheLegendCannotBeChanged)
{
    writePicture(QStringLiteral("m.png"), QSize(60, 40));
    writeRtf(QStringLiteral("m.rtf"), pvtest::rtfDocument("Λεζάντα\\par"));
    auto viewer = viewerOf(addMixed(QStringLiteral("m.png"), QStringLiteral("m.rtf")));
    viewer->show();
    QTextEdit *legend = viewer->rtfLezanda();
    // With the whole legend selected, one accepted key or the cut below would replace or remove
    // all of it, so an editable box could not pass unnoticed.
    legend->selectAll();
    QTest::keyClicks(legend, QStringLiteral("xyz"));
    QTest::keyClick(legend, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(legend->toPlainText(), QStringLiteral("Λεζάντα"));
    EXPECT_FALSE(legend->textInteractionFlags() & Qt::TextEditable);
}

// The order is by kind and not by place in the text: Κόρινθο at [23, 30) comes before Περίανδρος
// at [2, 12).
TEST_F(MixedViewer, TheLegendsHotWordsAreMarkedCommentsFirst)
{
    auto viewer = viewerOf(addMixedWithHotWords(QStringLiteral("m.rtf")));
    viewer->show();

    const colHotWords &words = viewer->hotWords();
    ASSERT_EQ(words.Count(), 2);
    const QString text = viewer->rtfLezanda()->toPlainText();
    EXPECT_EQ(words.Item(1)->HotwordType, CHotWord::kComment);
    // First and Last are document positions; they serve as string offsets here because this legend
    // has one character of plain text for each position.
    EXPECT_EQ(text.mid(words.Item(1)->First, words.Item(1)->Last - words.Item(1)->First),
        QStringLiteral("Κόρινθο"));
    EXPECT_EQ(words.Item(2)->HotwordType, CHotWord::kGlossary);
    // Two characters stand before the phrase and it has ten letters, hence 2 and 12.
    EXPECT_EQ(std::pair(words.Item(2)->First, words.Item(2)->Last), std::pair(2, 12));
}

TEST_F(MixedViewer, PointingAtAGlossaryPhraseShowsTheHandAndClickingItOpensTheGlossaryAtTheTerm)
{
    std::vector<CHotWord> opened;
    // Takes the place of the real opener for this test and records the word it is given, so no
    // glossary window is needed.
    ScopedGlossaryOpener opener([&](const CHotWord &word) { opened.push_back(word); });
    auto viewer = viewerOf(addMixedWithHotWords(QStringLiteral("m.rtf")));
    viewer->show();
    HotWordTextBox &legend = *viewer->rtfLezanda();

    // Character 5 lies well inside the term's span [2, 12), so either neighbouring caret position
    // belongs to the hot word.
    const QPoint over = inside(legend, 5);
    QMouseEvent move(QEvent::MouseMove, over, legend.viewport()->mapToGlobal(over), Qt::NoButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(legend.viewport(), &move);
    EXPECT_TRUE(legend.showsHotWordCursor());
    // The expected shape is read from the viewer's Label1 instead of being fixed here, so the test
    // holds whatever hand that label carries.
    EXPECT_EQ(legend.viewport()->cursor().shape(),
        viewer->findChild<QLabel *>(QStringLiteral("Label1"))->cursor().shape());

    QTest::mouseClick(legend.viewport(), Qt::LeftButton, Qt::NoModifier, over);

    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].phrase, QStringLiteral("Περίανδρος"));
    // The entry was stored with type 1 and arrives with IndexType 0.
    EXPECT_EQ(opened[0].IndexType, 0);
    // The busy pointer must not outlast the click.
    EXPECT_FALSE(platform::ScreenPointer::isBusy());
}

TEST_F(MixedViewer, ClickingACommentOpensTheCommentPopUp)
{
    auto viewer = viewerOf(addMixedWithHotWords(QStringLiteral("m.rtf")));
    viewer->show();
    HotWordTextBox &legend = *viewer->rtfLezanda();
    // Refers to the viewer's own collection, which is filled during show(); taken earlier there
    // would be no item 1.
    const CHotWord &comment = *viewer->hotWords().Item(1);

    QTest::mouseClick(legend.viewport(), Qt::LeftButton, Qt::NoModifier, inside(legend, comment.First + 2));

    // This may be null when there is no pop-up, so it is checked before it is used.
    frmToolTips *tip = platform::Form::sharedIfCreated<frmToolTips>();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isLoaded());
    EXPECT_EQ(tip->TipText(), QStringLiteral("Η πόλη του Ισθμού."));
}

TEST_F(MixedViewer, TwoViewersKeepTheirOwnHotWords)
{
    auto first = viewerOf(addMixedWithHotWords(QStringLiteral("a.rtf")));
    writeRtf(
        QStringLiteral("b.rtf"), pvtest::rtfDocument(QStringLiteral("Ο \\cf1\\b Κύψελος\\b0\\cf0 .\\par")));
    // The picture m.png was already written by addMixedWithHotWords above.
    const int otherId = addMixed(QStringLiteral("m.png"), QStringLiteral("b.rtf"));
    linkTerm(otherId, QStringLiteral("Κύψελος"), QStringLiteral("Κύψελος"));
    auto second = viewerOf(otherId);
    first->show();
    second->show();

    // Checked only after both have loaded: if the viewers shared one collection, the second load
    // would have replaced the first viewer's words. The counts differ, 2 and 1, so a mix-up shows
    // at once.
    ASSERT_EQ(first->hotWords().Count(), 2);
    ASSERT_EQ(second->hotWords().Count(), 1);
    EXPECT_EQ(second->hotWords().Item(1)->phrase, QStringLiteral("Κύψελος"));
    EXPECT_EQ(first->hotWords().Item(2)->phrase, QStringLiteral("Περίανδρος"));
    EXPECT_TRUE(first->hotWords().Item(2)->isMarked());
    EXPECT_TRUE(second->hotWords().Item(1)->isMarked());
}

TEST_F(MixedViewer, HotWordsThatCannotBeLoadedLeaveTheLegendWithoutThemAndWithoutAMessage)
{
    const int id = addMixedWithHotWords(QStringLiteral("m.rtf"));
    // Makes reading the comment links fail while the glossary links stay intact.
    exec(QStringLiteral("DROP TABLE RelCommentResource"));
    auto viewer = viewerOf(id);
    viewer->show();

    EXPECT_TRUE(messages().empty());
    // The term could still have been read, yet none is kept: one failed query leaves the legend
    // without hot words of either kind, while its text is shown as usual.
    EXPECT_EQ(viewer->hotWords().Count(), 0);
    EXPECT_TRUE(viewer->rtfLezanda()->toPlainText().startsWith(QStringLiteral("Ο Περίανδρος")));
}

TEST_F(MixedViewer, TheViewerFactoriesOpenThePictureAndMixedViewers)
{
    // What the registration installs besides is put back as it was afterwards.
    ScopedViewerCreator keepPicture(kPictorialResource, nullptr);
    ScopedViewerCreator keepText(kWrittenResource, nullptr);
    ScopedViewerCreator keepMixed(kMixedResource, nullptr);
    ScopedGlossaryOpener keepGlossary(nullptr);
    // Has to run after the four guards above are in place, since they are what undoes its changes
    // when the test ends.
    registerPresentationViewers();

    auto picture = ViewerFactories::create(kPictorialResource);
    auto mixed = ViewerFactories::create(kMixedResource);
    // The factories hand out the common viewer type, so the cast is what shows which form was
    // made. Creating one does not load it.
    EXPECT_NE(qobject_cast<frmResPhoto *>(picture.get()), nullptr);
    EXPECT_NE(qobject_cast<frmMixedResource *>(mixed.get()), nullptr);
    EXPECT_FALSE(picture->isLoaded());
    EXPECT_FALSE(mixed->isLoaded());

    // The guards do not cover these two, so they are reset by hand. The checks above are EXPECT
    // and not ASSERT, so a viewer of the wrong kind does not skip this step.
    MDIForm1::clearProviders();
    ResourceViewer::setSearchRowRelease(nullptr);
}

} // namespace
