// The presentation viewer's glossary window: its tabs by glossary type, the term list and the
// explanation, the media buttons and their paths, hot words, and the players it tracks.

#include "controls/buttons/btn.h"
#include "platform/media/fake_media_player.h"
#include "presentation_viewer/frm_index.h"
#include "presentation_viewer/mdi_form1.h"
#include "presentation_viewer/mod_global.h"
#include "presentation_viewer/presentation_tools.h"
#include "tests/presentation_viewer/presentation_support.h"
#include "viewer/presentation/frm_glossary_picture.h"
#include "viewer/shell/mdi_form1.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

namespace prtest {
namespace {

using presentation::frmIndex;
using presentation::MDIForm1;

// Mixes two ways of writing Greek in one RTF string: bytes as \'hh, read through the code page
// that \ansicpg1253 names, and plain Unicode letters after them. The tests expect "Ο τύραννος της
// Κορίνθου." from it, so the bold group, the bytes and the plain letters must all come through,
// while the font table's name must not show.
const QString kRichExplanation
    = QStringLiteral("{\\rtf1\\ansi\\ansicpg1253 {\\fonttbl{\\f0 Times New Roman;}}\\f0 {\\b Ο} "
                     "\\'f4\\'fd\\'f1\\'e1\\'ed\\'ed\\'ef\\'f2 της Κορίνθου.}");

// Tests add their types and terms first, then open the window and drive it with mouse and key
// events sent to the real widgets. The helpers read the state back from those widgets, so a check
// covers what a user would see and not only the form's own fields.
class GlossaryWindowTest : public PresentationTest
{
protected:
    // The base set-up has to run first, because addActivity() writes to the content it prepares.
    // Activity 1 is needed by openGlossary(), which opens the viewer on it.
    void SetUp() override
    {
        PresentationTest::SetUp();
        addActivity(1, QStringLiteral("Ο δίολκος"));
        presentation::registerToolWindows();
    }

    // The caller chooses the id, so that terms can refer to it and a test can insert types out of
    // order.
    void addType(int id, const QString &name)
    {
        exec(QStringLiteral("INSERT INTO EuretirioTypes (EuretirioTypeID, EuretirioType) VALUES (?, ?)"),
            { id, name });
    }
    // An argument left at {} is an invalid QVariant and stands for a column without a value. The
    // type id is not checked against EuretirioTypes: some tests pass 7 or 9 on purpose, with no
    // such type row.
    int addTerm(const QVariant &type, const QString &term, const QVariant &explanation = {},
        const QVariant &picture = {}, const QVariant &video = {}, const QVariant &sound = {})
    {
        exec(QStringLiteral("INSERT INTO Euretirio (EuretirioTypeID, Oros, Epexigisi, Picture, Video, Sound) "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
            { type, term, explanation, picture, video, sound });
        // The new row's id is read back as the highest EuretirioID, which relies on ids being
        // handed out in rising order. Without a recordset the result is 0.
        auto last = presentation::modGlobal::ContentDatabase->openRecordset(
            QStringLiteral("SELECT max(EuretirioID) AS Id FROM Euretirio"), {},
            platform::RecordsetType::Snapshot);
        return last ? last->value(QStringLiteral("Id")).toInt() : 0;
    }

    // The form is shared, so a reference taken before unload() still names the window after it is
    // opened again; the reopening test depends on that.
    frmIndex &glossary() { return platform::Form::shared<frmIndex>(); }
    // Opens the activity only when the main window is not loaded yet. A second call within a test
    // therefore reopens just the glossary and leaves the activity as it was.
    frmIndex &openGlossary()
    {
        MDIForm1 &window = MDIForm1::instance();
        if (!window.isLoaded())
            openActivity(1, 1);
        window.ButtonClick(QStringLiteral("Search"));
        return glossary();
    }

    QStringList tabs()
    {
        QStringList captions;
        for (int i = 0; i < glossary().tbs()->count(); ++i)
            captions << glossary().tbs()->tabText(i);
        return captions;
    }
    // Reads the rows from top to bottom, so comparing the result with a list checks the order as
    // well as the content.
    QStringList terms()
    {
        QStringList list;
        for (int i = 0; i < glossary().LvEnnoia()->topLevelItemCount(); ++i)
            list << glossary().LvEnnoia()->topLevelItem(i)->text(0);
        return list;
    }
    // An empty string means that no row is current.
    QString currentTerm()
    {
        QTreeWidgetItem *row = glossary().LvEnnoia()->currentItem();
        return row ? row->text(0) : QString();
    }
    QString explanation() { return glossary().rtfExp()->toPlainText(); }
    // The term must match exactly one row in full. ASSERT_EQ leaves only this helper, so after a
    // failed lookup the calling test still runs on, with the term before still chosen.
    void clickTerm(const QString &term)
    {
        QTreeWidget *list = glossary().LvEnnoia();
        const QList<QTreeWidgetItem *> found = list->findItems(term, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << qPrintable(term);
        // visualItemRect() answers in viewport coordinates, so the click goes to the viewport;
        // sent to the tree widget itself, it would be off by the frame and any header. The row
        // also has to be scrolled into view for the click to hit it.
        const QPoint at = list->visualItemRect(found.first()).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    // The click is sent even when the tab is already the current one, which lets a test check that
    // such a click refills nothing. A caption that matches no tab fails the test.
    void clickTab(const QString &caption)
    {
        QTabBar *bar = glossary().tbs();
        for (int i = 0; i < bar->count(); ++i) {
            if (bar->tabText(i) == caption) {
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                return;
            }
        }
        FAIL() << qPrintable(caption);
    }
    static void press(controls::Btn *button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5)); }
    // Which of the picture, video and sound buttons can be pressed.
    std::vector<bool> buttons()
    {
        return { glossary().cmdPicture()->isEnabled(), glossary().cmdVideo()->isEnabled(),
            glossary().cmdSound()->isEnabled() };
    }
    // The menu entry is checked while the glossary is open, and triggering it opens or closes the
    // window.
    QAction *tick() { return MDIForm1::instance().menuEntry(QStringLiteral("mnuCatalogue")); }

    // Lives as long as the fixture, so the player windows opened in a test hold a FakeMediaPlayer
    // whose file name can be read. That is also why a media file with the four bytes "RIFF" is
    // enough.
    platform::ScopedFakeMediaPlayers players;
};

TEST_F(GlossaryWindowTest, WithoutTypesOneAlphabeticalTabListsEveryTermAndShowsTheFirst)
{
    // Added out of order, and the second with a type id that has no row in the types table. No
    // type exists, so only the alphabetical tab may appear, and it must still list the term of
    // type 7.
    addTerm({}, QStringLiteral("Περίανδρος"), QStringLiteral("Τύραννος."), QStringLiteral("p.png"));
    addTerm(7, QStringLiteral("Δίολκος"), QStringLiteral("Δρόμος για τα πλοία."));
    addTerm({}, QStringLiteral("άγορα"), QStringLiteral("Η πλατεία."));
    frmIndex &window = openGlossary();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Ευρετήριο"));
    EXPECT_EQ(tabs(), QStringList { QStringLiteral("Αλφαβητικό") });
    // Sorting by code point would give Δίολκος, Περίανδρος, άγορα, since the accented small ά lies
    // after the capitals Δ and Π. The expected order needs a comparison that sets accent and case
    // aside.
    EXPECT_EQ(terms(),
        QStringList({ QStringLiteral("άγορα"), QStringLiteral("Δίολκος"), QStringLiteral("Περίανδρος") }));
    EXPECT_EQ(currentTerm(), QStringLiteral("άγορα"));
    EXPECT_EQ(explanation(), QStringLiteral("Η πλατεία."));
    // Περίανδρος has a picture, but the first row is άγορα, which has none: the buttons belong to
    // the marked term, not to the list as a whole.
    EXPECT_EQ(buttons(), std::vector<bool>({ false, false, false }));
    EXPECT_EQ(window.LvEnnoia()->palette().color(QPalette::Base), QColor(255, 247, 211));
    EXPECT_TRUE(tick()->isChecked());

    // Here the window closes by itself and not through the menu, and the check mark must still go,
    // or the menu would show a closed window as open.
    window.unload();
    EXPECT_FALSE(tick()->isChecked());
    // The menu entry opens it again, centred, and closes it while ticked.
    tick()->trigger();
    EXPECT_TRUE(window.isVisible());
    tick()->trigger();
    EXPECT_FALSE(window.isLoaded());
}

TEST_F(GlossaryWindowTest, AnEmptyGlossaryShowsNothingAndNoButtonCanBePressed)
{
    addType(1, QStringLiteral("Πρόσωπα"));
    frmIndex &window = openGlossary();
    EXPECT_EQ(tabs(), QStringList({ QStringLiteral("Αλφαβητικό"), QStringLiteral("Πρόσωπα") }));
    EXPECT_TRUE(terms().isEmpty());
    EXPECT_TRUE(explanation().isEmpty());
    EXPECT_EQ(buttons(), std::vector<bool>({ false, false, false }));
    clickTab(QStringLiteral("Πρόσωπα"));
    // The change of tab counts although there is nothing to list: LastTabType goes from 0, the
    // alphabetical tab, to 1.
    EXPECT_EQ(window.LastTabType(), 1);
    EXPECT_TRUE(terms().isEmpty());
    EXPECT_TRUE(messages().empty());
}

TEST_F(GlossaryWindowTest, EachTermSetsItsButtonsPathsAndExplanation)
{
    addTerm({}, QStringLiteral("Α όλα"), kRichExplanation, QStringLiteral("a.png"), QStringLiteral("a.avi"),
        QStringLiteral("a.wav"));
    addTerm({}, QStringLiteral("Β εικόνα"), QStringLiteral("Μόνο εικόνα."), QStringLiteral("b.png"));
    addTerm({}, QStringLiteral("Γ τίποτα"));
    // This RTF opens a group and ends without any text. The box must come out empty, showing
    // neither the raw markup nor the previous term's explanation.
    addTerm({}, QStringLiteral("Δ ήχος"), QStringLiteral("{\\rtf1 "), {}, {}, QStringLiteral("d.wav"));
    frmIndex &window = openGlossary();

    // A term without a video or sound leaves its path at the bare folder with the trailing slash,
    // so an empty path is not the sign of a missing medium. Whether the term has one is told by
    // the button's enabled state.
    const QString videos = contentFolder + QStringLiteral("/Videos/");
    const QString sounds = contentFolder + QStringLiteral("/Sounds/");
    const struct
    {
        const char *term;
        std::vector<bool> buttons;
        QString explanation;
        QString videoPath;
        QString soundPath;
    } cases[] = {
        { "Α όλα", { true, true, true }, QStringLiteral("Ο τύραννος της Κορίνθου."), videos + "a.avi",
            sounds + "a.wav" },
        { "Β εικόνα", { true, false, false }, QStringLiteral("Μόνο εικόνα."), videos, sounds },
        // A term without explanation empties the box the term before filled.
        { "Γ τίποτα", { false, false, false }, QString(), videos, sounds },
        { "Δ ήχος", { false, false, true }, QString(), videos, sounds + "d.wav" },
        { "Β εικόνα", { true, false, false }, QStringLiteral("Μόνο εικόνα."), videos, sounds },
    };
    // The order of the cases matters, because each must undo the one before. "Β εικόνα" comes
    // twice: the first time after a term with all three media, the second after "Δ ήχος", when the
    // sound button must go off again and d.wav must leave the sound path.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.term);
        clickTerm(QString::fromUtf8(c.term));
        EXPECT_EQ(buttons(), c.buttons);
        EXPECT_EQ(explanation(), c.explanation);
        EXPECT_EQ(window.VideoPath, c.videoPath);
        EXPECT_EQ(window.SoundPath, c.soundPath);
    }
    // The last term clicked was "Β εικόνα". Unlike the video and sound paths, the tag holds the
    // bare file name without a folder.
    EXPECT_EQ(window.PictureTag(), QStringLiteral("b.png"));
}

TEST_F(GlossaryWindowTest, ATabRefillsOnlyOnAChangeAndReopeningShowsEveryTermAgain)
{
    // Type 2 is inserted before type 1, yet its tab must come second, so the order of insertion
    // does not decide the order of the tabs.
    addType(2, QStringLiteral("Τόποι"));
    addType(1, QStringLiteral("Πρόσωπα"));
    addTerm(1, QStringLiteral("Περίανδρος"));
    addTerm(1, QStringLiteral("Κύψελος"));
    addTerm(2, QStringLiteral("Κόρινθος"));
    frmIndex &window = openGlossary();
    // The type tabs in the order the table gives them.
    EXPECT_EQ(tabs(),
        QStringList({ QStringLiteral("Αλφαβητικό"), QStringLiteral("Πρόσωπα"), QStringLiteral("Τόποι") }));

    clickTab(QStringLiteral("Πρόσωπα"));
    EXPECT_EQ(terms(), QStringList({ QStringLiteral("Κύψελος"), QStringLiteral("Περίανδρος") }));
    clickTerm(QStringLiteral("Περίανδρος"));
    // A refill marks the first row, which would be Κύψελος. That Περίανδρος is still current
    // afterwards proves that a click on the open tab left the list alone.
    clickTab(QStringLiteral("Πρόσωπα"));
    EXPECT_EQ(currentTerm(), QStringLiteral("Περίανδρος")); // not refilled

    window.unload();
    openGlossary();
    // The window was closed on "Πρόσωπα". Reopening must reset the tab, the remembered type and
    // the list together; if one of them kept its old value, the tab shown and the terms under it
    // would disagree.
    EXPECT_EQ(window.tbs()->currentIndex(), 0);
    EXPECT_EQ(window.LastTabType(), 0);
    EXPECT_EQ(terms().size(), 3);
    clickTab(QStringLiteral("Τόποι"));
    EXPECT_EQ(terms(), QStringList { QStringLiteral("Κόρινθος") });
}

// A tab chosen with the arrow keys shows its terms as a click on it does; each change of tab fills
// the list once, whichever way it came, and a key that changes nothing fills nothing.
TEST_F(GlossaryWindowTest, TheArrowKeysChooseATabAsAClickDoes)
{
    addType(1, QStringLiteral("Πρόσωπα"));
    addType(2, QStringLiteral("Τόποι"));
    addTerm(1, QStringLiteral("Περίανδρος"), QStringLiteral("Τύραννος."));
    addTerm(2, QStringLiteral("Κόρινθος"), QStringLiteral("Η πόλη."));
    addTerm({}, QStringLiteral("Ναός"), QStringLiteral("Χωρίς τύπο."));
    frmIndex &window = openGlossary();
    MDIForm1::instance().activateWindow();
    // setFocus() gives a widget the keyboard focus only once its window is active, so the test
    // waits for that before it sends any key.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&MDIForm1::instance()));
    window.tbs()->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), window.tbs());
    // Filling starts by clearing the list, and clearing a QTreeWidget resets its model once, so
    // one reset stands for one fill. The spy is set up after the window has opened and leaves out
    // the opening fill.
    QSignalSpy fills(window.LvEnnoia()->model(), &QAbstractItemModel::modelReset);

    const struct
    {
        const char *name;
        Qt::Key key;
        QString tab;
        QStringList terms;
        QString explanation;
        // A running total since the spy was created, not the count for one key. The third key
        // meets the last tab and changes nothing, so the total stays at 2; the next key takes it
        // to 3.
        int fills;
    } cases[] = {
        { "right", Qt::Key_Right, QStringLiteral("Πρόσωπα"), { QStringLiteral("Περίανδρος") },
            QStringLiteral("Τύραννος."), 1 },
        { "right again", Qt::Key_Right, QStringLiteral("Τόποι"), { QStringLiteral("Κόρινθος") },
            QStringLiteral("Η πόλη."), 2 },
        { "right on the last tab", Qt::Key_Right, QStringLiteral("Τόποι"), { QStringLiteral("Κόρινθος") },
            QStringLiteral("Η πόλη."), 2 },
        { "left twice, first", Qt::Key_Left, QStringLiteral("Πρόσωπα"), { QStringLiteral("Περίανδρος") },
            QStringLiteral("Τύραννος."), 3 },
        { "left twice, second", Qt::Key_Left, QStringLiteral("Αλφαβητικό"),
            { QStringLiteral("Κόρινθος"), QStringLiteral("Ναός"), QStringLiteral("Περίανδρος") },
            QStringLiteral("Η πόλη."), 4 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each key goes to whatever holds the focus at that moment. If filling the list moved the
        // focus away from the tab bar, the next arrow key would land elsewhere and the case would
        // fail.
        QTest::keyClick(QApplication::focusWidget(), c.key);
        EXPECT_EQ(window.tbs()->tabText(window.tbs()->currentIndex()), c.tab);
        EXPECT_EQ(terms(), c.terms);
        EXPECT_EQ(currentTerm(), c.terms.first());
        EXPECT_EQ(explanation(), c.explanation);
        EXPECT_EQ(fills.count(), c.fills);
    }
    EXPECT_EQ(window.LastTabType(), 0);

    // A click fills once too, and so does a hot word that opens another type.
    clickTab(QStringLiteral("Τόποι"));
    EXPECT_EQ(terms(), QStringList { QStringLiteral("Κόρινθος") });
    // The four tab changes by key made 4, and this click adds exactly one. A click handler and a
    // tab change handler that each filled the list would bring it to 6.
    EXPECT_EQ(fills.count(), 5);
    // The argument is a type id, as a hot word carries it. The call also moves the tab bar, and
    // that move must not cause a second fill: the total goes from 5 to 6.
    window.FillListView(1);
    EXPECT_EQ(window.tbs()->tabText(window.tbs()->currentIndex()), QStringLiteral("Πρόσωπα"));
    EXPECT_EQ(terms(), QStringList { QStringLiteral("Περίανδρος") });
    EXPECT_EQ(fills.count(), 6);
    EXPECT_TRUE(messages().empty()) << qPrintable(messageTexts().join(QLatin1Char('\n')));
}

// A term reached with the keys is shown as a clicked one; a click on it afterwards is a term click
// of its own, and closes the player the term opened.
TEST_F(GlossaryWindowTest, AClickOnATermTheKeysChoseIsATermClickToo)
{
    writeFile(QStringLiteral("Sounds"), QStringLiteral("b.wav"), QByteArrayLiteral("RIFF"));
    addTerm({}, QStringLiteral("Α"), QStringLiteral("Πρώτος."));
    addTerm({}, QStringLiteral("Β"), QStringLiteral("Δεύτερος."), {}, {}, QStringLiteral("b.wav"));
    frmIndex &window = openGlossary();
    MDIForm1::instance().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&MDIForm1::instance()));
    window.LvEnnoia()->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), window.LvEnnoia());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(currentTerm(), QStringLiteral("Β"));
    EXPECT_EQ(explanation(), QStringLiteral("Δεύτερος."));
    EXPECT_EQ(buttons(), std::vector<bool>({ false, false, true }));
    press(window.cmdSound());
    ASSERT_TRUE(window.SoundOpen());
    // Β is already the current row, so this click changes no selection. A handler tied only to a
    // change of the current row would miss it and leave the player open.
    clickTerm(QStringLiteral("Β"));
    EXPECT_FALSE(window.SoundOpen());
    EXPECT_EQ(explanation(), QStringLiteral("Δεύτερος."));
    EXPECT_TRUE(messages().empty()) << qPrintable(messageTexts().join(QLatin1Char('\n')));
}

TEST_F(GlossaryWindowTest, TwoSoundPlayersTheNextTermClosesOnlyTheNewestAndATabLeavesThePicture)
{
    addType(1, QStringLiteral("Πρόσωπα"));
    writeFile(QStringLiteral("Sounds"), QStringLiteral("a.wav"), QByteArrayLiteral("RIFF"));
    writeFile(QStringLiteral("Videos"), QStringLiteral("a.avi"), QByteArrayLiteral("RIFF"));
    writePicture(QStringLiteral("Photos"), QStringLiteral("a.png"), QSize(50, 40));
    addTerm(1, QStringLiteral("Α"), {}, QStringLiteral("a.png"), QStringLiteral("a.avi"),
        QStringLiteral("a.wav"));
    addTerm(1, QStringLiteral("Β"));
    frmIndex &window = openGlossary();
    clickTerm(QStringLiteral("Α"));

    press(window.cmdSound());
    // SoundPlayer() gives only the newest player, so the first one must be fetched before the
    // second press replaces it.
    glossaryplayer::frmMediaPlayer *first = window.SoundPlayer();
    press(window.cmdSound());
    glossaryplayer::frmMediaPlayer *second = window.SoundPlayer();
    ASSERT_TRUE(first && second);
    ASSERT_NE(first, second);
    EXPECT_TRUE(first->isVisible() && second->isVisible());
    EXPECT_EQ(second->windowTitle(), QStringLiteral("Ήχος ευρετηρίου"));
    EXPECT_EQ(second->mdiArea(), MDIForm1::instance().clientArea());
    // MediaSelected tells which kind of player was opened last: 0 after the sound button here, 1
    // after the video button below.
    EXPECT_EQ(window.MediaSelected, 0);
    auto *player = qobject_cast<platform::FakeMediaPlayer *>(second->WMM());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->fileName(), contentFolder + QStringLiteral("/Sounds/a.wav"));
    EXPECT_TRUE(window.SoundOpen());

    clickTerm(QStringLiteral("Β"));
    // A term click closes the player that SoundPlayer() names and no older one. The first player
    // stays open until the glossary itself closes, which the end of this test checks.
    EXPECT_TRUE(first->isLoaded());
    EXPECT_FALSE(second->isLoaded());
    EXPECT_FALSE(window.SoundOpen());

    // A video player goes with a click on another tab; the picture pop-up stays.
    clickTerm(QStringLiteral("Α"));
    press(window.cmdVideo());
    ASSERT_NE(window.VideoPlayer(), nullptr);
    EXPECT_EQ(window.VideoPlayer()->windowTitle(), QStringLiteral("Βίντεο ευρετηρίου"));
    EXPECT_EQ(window.MediaSelected, 1);
    press(window.cmdPicture());
    frmFoto *foto = platform::Form::sharedIfCreated<frmFoto>();
    ASSERT_TRUE(foto && foto->isVisible());
    EXPECT_EQ(foto->size(), QSize(50, 40));
    clickTab(QStringLiteral("Αλφαβητικό"));
    EXPECT_FALSE(window.VideoPlayer()->isLoaded());
    EXPECT_TRUE(foto->isLoaded());
    // A term click closes the pop-up.
    clickTerm(QStringLiteral("Β"));
    EXPECT_FALSE(foto->isLoaded());

    // Closing the glossary closes every player it opened, the older ones too.
    clickTerm(QStringLiteral("Α"));
    press(window.cmdSound());
    glossaryplayer::frmMediaPlayer *third = window.SoundPlayer();
    // Two players are open now: the first, left over from the start, and the third, which is the
    // newest. Closing only the newest would leave the first on the screen.
    window.unload();
    EXPECT_FALSE(third->isLoaded());
    EXPECT_FALSE(first->isLoaded());
    EXPECT_FALSE(window.SoundOpen());
    EXPECT_TRUE(messages().empty()) << qPrintable(messageTexts().join(QLatin1Char('\n')));
}

// A term picture larger than the screen opens whole on the screen, shown smaller with its proportions;
// one that fits opens at its own size; a click on either closes it.
TEST_F(GlossaryWindowTest, APictureLargerThanTheScreenOpensWholeOnTheScreen)
{
    // The sizes cover a picture too large both ways, one too wide, one too tall, one that is wider
    // than the screen by less, and one that fits.
    const struct
    {
        const char *file;
        QSize size;
    } cases[] = {
        { "photo.png", { 6000, 4000 } },
        { "frieze.png", { 5000, 300 } },
        { "column.png", { 300, 5000 } },
        { "screen.png", { 2000, 900 } },
        { "vase.png", { 200, 150 } },
    };
    for (const auto &c : cases)
        addTerm({}, QString::fromLatin1(c.file), {}, QString::fromLatin1(c.file));
    for (const auto &c : cases)
        writePicture(QStringLiteral("Photos"), QString::fromLatin1(c.file), c.size, Qt::darkCyan);
    frmIndex &window = openGlossary();
    const QRect workArea = window.screen()->availableGeometry();
    // screen.png is 2000 pixels wide and counts as too large only on a narrower work area. On a
    // wider screen that case would no longer test any shrinking, so the test stops here.
    ASSERT_LT(workArea.width(), 2000);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        clickTerm(QString::fromLatin1(c.file));
        press(window.cmdPicture());
        frmFoto *foto = platform::Form::sharedIfCreated<frmFoto>();
        ASSERT_TRUE(foto && foto->isVisible());
        EXPECT_TRUE(workArea.contains(foto->frameGeometry()))
            << foto->frameGeometry().width() << " x " << foto->frameGeometry().height();
        const QSize shown = foto->Image1()->size();
        // The image fills the pop-up without a margin, and its pixmap has the same size as the
        // label. A pixmap left at full size would show only a part of the picture.
        EXPECT_EQ(foto->size(), shown);
        EXPECT_EQ(foto->Image1()->pixmap().size(), shown);
        if (c.size.width() <= workArea.width() && c.size.height() <= workArea.height()) {
            EXPECT_EQ(shown, c.size);
        } else {
            // As large as the work area lets it be, one way or the other, with the picture's shape.
            EXPECT_TRUE(shown.width() == workArea.width() || shown.height() == workArea.height());
            const double ratio = double(c.size.width()) / c.size.height();
            // Whole pixels cannot keep the ratio exactly, and the error grows as the shorter side
            // shrinks. For 5000 x 300 shown 1000 wide, the height is 60 and the ratio 16.67; one
            // pixel more gives 16.39, within the tolerance of 16.67 * 2 / 60 = 0.56.
            EXPECT_NEAR(double(shown.width()) / shown.height(), ratio,
                ratio * 2.0 / std::min(shown.width(), shown.height()));
        }
        // The click lands near the bottom right corner, so the image must take clicks right to its
        // edge at the size it is shown.
        QTest::mouseClick(foto->Image1(), Qt::LeftButton, {}, QPoint(shown.width() - 2, shown.height() - 2));
        EXPECT_FALSE(foto->isLoaded());
    }
    EXPECT_TRUE(messages().empty()) << qPrintable(messageTexts().join(QLatin1Char('\n')));
}

// A player has a close box and closes with Ctrl+F4 as the other child windows do; every player
// closes when the activity window goes to another activity or closes, while the glossary stays.
TEST_F(GlossaryWindowTest, APlayerClosesByItsCloseKeysAndWithItsActivity)
{
    addActivity(2, QStringLiteral("Το λιμάνι"));
    writeFile(QStringLiteral("Sounds"), QStringLiteral("a.wav"), QByteArrayLiteral("RIFF"));
    writeFile(QStringLiteral("Videos"), QStringLiteral("a.avi"), QByteArrayLiteral("RIFF"));
    addTerm({}, QStringLiteral("Α"), {}, {}, QStringLiteral("a.avi"), QStringLiteral("a.wav"));
    frmIndex &window = openGlossary();
    clickTerm(QStringLiteral("Α"));

    for (controls::Btn *button : { window.cmdSound(), window.cmdVideo() }) {
        press(button);
        glossaryplayer::frmMediaPlayer *player
            = button == window.cmdSound() ? window.SoundPlayer() : window.VideoPlayer();
        ASSERT_NE(player, nullptr);
        // The player sits inside an MDI subwindow, and it is this frame that carries the title
        // bar, so the close box has to be looked for in the frame's flags.
        QWidget *frame = player->subWindow();
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->windowFlags() & Qt::WindowSystemMenuHint);
        EXPECT_TRUE(frame->windowFlags() & Qt::WindowCloseButtonHint);
        // The main window is made active first, so that activating the subwindow also moves the
        // keyboard focus into it. Ctrl+F4 goes to the focus widget and would otherwise miss the
        // player.
        QApplication::setActiveWindow(&MDIForm1::instance());
        MDIForm1::instance().clientArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(frame));
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_TRUE(frame->isAncestorOf(QApplication::focusWidget()))
            << qPrintable(QApplication::focusWidget()->objectName());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
        EXPECT_FALSE(player->isLoaded()) << qPrintable(player->windowTitle());
    }

    // A player may be deleted when it closes. QPointer turns null then, so the check below counts
    // a deleted player as closed and never reads a dangling pointer.
    std::vector<QPointer<glossaryplayer::frmMediaPlayer>> open;
    // Sound is pressed twice so that an older player is open besides the newest sound and video
    // players; the change of activity must close it too.
    for (controls::Btn *button : { window.cmdSound(), window.cmdSound(), window.cmdVideo() }) {
        press(button);
        open.emplace_back(button == window.cmdSound() ? window.SoundPlayer() : window.VideoPlayer());
    }
    MDIForm1::instance().goToActivity(2);
    for (const auto &player : open)
        EXPECT_FALSE(player && player->isLoaded());
    EXPECT_TRUE(window.isLoaded());
    EXPECT_FALSE(window.SoundOpen() || window.VideoOpen());

    press(window.cmdSound());
    glossaryplayer::frmMediaPlayer *last = window.SoundPlayer();
    MDIForm1::instance().unload();
    EXPECT_FALSE(last->isLoaded());
    EXPECT_TRUE(messages().empty()) << qPrintable(messageTexts().join(QLatin1Char('\n')));
}

TEST_F(GlossaryWindowTest, AMissingMediaFileIsSaidInItsBoxAndNothingOpens)
{
    // None of the files named here is written to disk. Α names plain files in the media folders, Β
    // names paths that climb out of them with "..", and both must end in the same messages.
    addTerm({}, QStringLiteral("Α"), {}, QStringLiteral("lost.png"), QStringLiteral("lost.avi"),
        QStringLiteral("lost.wav"));
    addTerm({}, QStringLiteral("Β"), {}, QStringLiteral("../Photos/x.png"), QStringLiteral("../x.avi"),
        QStringLiteral("../x.wav"));
    frmIndex &window = openGlossary();
    for (const char *term : { "Α", "Β" }) {
        SCOPED_TRACE(term);
        clickTerm(QString::fromUtf8(term));
        const struct
        {
            controls::Btn *button;
            QString text;
        } cases[] = {
            { window.cmdSound(), QStringLiteral("Το αρχείο ήχου δεν βρέθηκε !!!") },
            { window.cmdVideo(), QStringLiteral("Το αρχείο βίντεο δεν βρέθηκε !!!") },
            { window.cmdPicture(), QStringLiteral("Το αρχείο εικόνας δεν βρέθηκε !!!") },
        };
        for (const auto &c : cases) {
            // Messages pile up from one press to the next, so they are cleared before each; the
            // size of 1 then belongs to this button alone.
            platform::MessageService::clearShown();
            press(c.button);
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].text, c.text);
            EXPECT_EQ(messages()[0].icon, platform::MessageIcon::Exclamation);
            EXPECT_EQ(messages()[0].title, QStringLiteral("Ormelina"));
        }
        EXPECT_EQ(window.players().count(), 0);
        EXPECT_FALSE(window.PictureShown());
    }
}

TEST_F(GlossaryWindowTest, AHotWordOpensItsTypeMarksItsTermAndItsButtonsFollowThatTerm)
{
    addType(3, QStringLiteral("Έννοιες"));
    writeFile(QStringLiteral("Sounds"), QStringLiteral("k.wav"), QByteArrayLiteral("RIFF"));
    // The two terms differ in their media so that the buttons show which one they follow: Αγορά,
    // the first row, would give false, true, true, and Κύψελος gives true, false, true.
    addTerm(3, QStringLiteral("Αγορά"), QStringLiteral("Πρώτος όρος."), {}, QStringLiteral("a.avi"),
        QStringLiteral("a.wav"));
    addTerm(
        3, QStringLiteral("Κύψελος"), kRichExplanation, QStringLiteral("k.png"), {}, QStringLiteral("k.wav"));
    addTerm({}, QStringLiteral("Ναός"), QStringLiteral("Χωρίς τύπο."));
    addTerm(9, QStringLiteral("Ορφανός"), QStringLiteral("Ο τύπος του σβήστηκε."));
    openActivity(1, 1);

    // The hot word carries the explanation and the picture but no sound. The k.wav expected below
    // can only come from the term's own row, found by its phrase in the list.
    CHotWord word;
    word.HotwordType = CHotWord::kGlossary;
    word.IndexType = 3;
    word.phrase = QStringLiteral("Κύψελος");
    word.Comment = kRichExplanation;
    word.Photo = QStringLiteral("k.png");
    HotWordActions::openGlossary(word);
    frmIndex &window = glossary();
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.tbs()->tabText(window.tbs()->currentIndex()), QStringLiteral("Έννοιες"));
    EXPECT_EQ(terms(), QStringList({ QStringLiteral("Αγορά"), QStringLiteral("Κύψελος") }));
    EXPECT_EQ(currentTerm(), QStringLiteral("Κύψελος"));
    // Rich text shows as rich text.
    EXPECT_EQ(explanation(), QStringLiteral("Ο τύραννος της Κορίνθου."));
    EXPECT_EQ(buttons(), std::vector<bool>({ true, false, true }));
    EXPECT_EQ(window.PictureTag(), QStringLiteral("k.png"));
    EXPECT_EQ(window.SoundPath, contentFolder + QStringLiteral("/Sounds/k.wav"));
    press(window.cmdSound());
    ASSERT_NE(window.SoundPlayer(), nullptr);
    auto *player = qobject_cast<platform::FakeMediaPlayer *>(window.SoundPlayer()->WMM());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->fileName(), contentFolder + QStringLiteral("/Sounds/k.wav"));

    // A term without type, and a term whose type row is gone, open on "Αλφαβητικό".
    const struct
    {
        int type;
        QString term;
    } untyped[] = { { 0, QStringLiteral("Ναός") }, { 9, QStringLiteral("Ορφανός") } };
    for (const auto &[type, term] : untyped) {
        SCOPED_TRACE(type);
        word.IndexType = type;
        word.phrase = term;
        // Braces alone do not make a text RTF; it must be shown as it stands, braces included.
        word.Comment = QStringLiteral("Απλό κείμενο {χωρίς} μορφή.");
        word.Photo.clear();
        HotWordActions::openGlossary(word);
        EXPECT_EQ(window.tbs()->currentIndex(), 0);
        EXPECT_EQ(terms().size(), 4);
        EXPECT_EQ(currentTerm(), term);
        EXPECT_EQ(explanation(), QStringLiteral("Απλό κείμενο {χωρίς} μορφή."));
        EXPECT_EQ(buttons(), std::vector<bool>({ false, false, false }));
    }
    // The previous hot word's player went with the next.
    EXPECT_FALSE(window.SoundOpen());

    // A term that is not in the list marks no row, yet shows what the hot word carries.
    window.DisplayHotword(QStringLiteral("Ξένος"), QStringLiteral("Άγνωστος όρος."), QStringLiteral("x.png"));
    EXPECT_TRUE(window.LvEnnoia()->selectedItems().isEmpty());
    EXPECT_EQ(explanation(), QStringLiteral("Άγνωστος όρος."));
    EXPECT_EQ(buttons(), std::vector<bool>({ true, false, false }));
    EXPECT_EQ(window.PictureTag(), QStringLiteral("x.png"));
    EXPECT_TRUE(messages().empty()) << qPrintable(messageTexts().join(QLatin1Char('\n')));
}

} // namespace
} // namespace prtest
