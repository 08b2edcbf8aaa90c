// From the authoring program to the presentation viewer: a database created by Admin's command,
// filled through the content-database layer with its files in the content folder, handed over by
// Admin's present command, and shown: its theme, scenario and activity, the activity's buttons, a
// text with its hot words, and the glossary that a hot word opens, playing the term's sound.

#include "authoring/shell/catalogue_commands.h"
#include "authoring/shell/module1.h"
#include "content_db/content_folder.h"
#include "controls/buttons/btn.h"
#include "platform/database/database.h"
#include "platform/files/paths.h"
#include "presentation_viewer/frm_index.h"
#include "presentation_viewer/frm_new_first.h"
#include "presentation_viewer/mdi_form1.h"
#include "presentation_viewer/mod_global.h"
#include "presentation_viewer/presentation_tools.h"
#include "tests/presentation_viewer/presentation_support.h"
#include "tests/viewer/presentation/hot_word_test_support.h"
#include "viewer/presentation/frm_text_resource.h"
#include "viewer/presentation/rich_text_box.h"
#include "viewer/shell/frm_small_button.h"

#include "platform/media/fake_media_player.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTest>
#include <QTextCursor>
#include <QTreeWidget>

namespace prtest {
namespace {

using presentation::modGlobal;

// Runs the authoring side and the viewer in one process. SetUp clears modGlobal, so what the
// viewer knows of the database after its start has to come from what the present command stored.
// Both tests keep the same order: create the database, fill it and its folder inside a
// transaction, commit, present, run Main, then work the windows.
class EndToEndTest : public PresentationTest
{
protected:
    void SetUp() override
    {
        // The base set-up goes first, so that the reset after it also drops whatever that set-up
        // left in modGlobal.
        PresentationTest::SetUp();
        // The presentation viewer starts from nothing but the registry.
        modGlobal::reset();
        // Points the present command at the directory of the built programs; the first test checks
        // that an executable viewer really stands there.
        Module1::setProgramFolder(QStringLiteral(ORMELINA_TEST_BIN_DIR));
    }
    void TearDown() override
    {
        // The program folder is static state of Module1, so it is set back here before a later
        // test can inherit it.
        Module1::setProgramFolder(QString());
        PresentationTest::TearDown();
    }

    // Binds the parameters to the question marks in their order. ASSERT_FALSE leaves only this
    // helper, not the calling test: a failed statement is recorded with its SQL and error text,
    // and the test's next statements still run.
    static void run(platform::Database &database, const QString &sql, const QVariantList &parameters = {})
    {
        const auto error = database.execute(sql, parameters);
        ASSERT_FALSE(error) << qPrintable(sql) << ": " << qPrintable(error->description);
    }
    // Finds the newest key as the largest one, so it has to be called straight after the insert it
    // belongs to, with no other insert into that table between. Table and key names cannot be
    // bound as parameters and are pasted into the SQL, so pass only literals. Gives 0 when the
    // query cannot be opened.
    static qint64 lastId(platform::Database &database, const QString &table, const QString &key)
    {
        auto row = database.openRecordset(QStringLiteral("SELECT max(%1) AS Id FROM %2").arg(key, table), {},
            platform::RecordsetType::Snapshot);
        return row ? row->value(QStringLiteral("Id")).toLongLong() : 0;
    }
    // Replaces the file if it exists but creates no directories, so the subfolder must already be
    // there. As in run, a failed assertion ends only the helper. The bytes are flushed when the
    // QFile goes out of scope.
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

// Uses one theme, one scenario and one activity with two resources, a text and a picture, so every
// row seen in the viewer can be traced to a single insert.
TEST_F(EndToEndTest, ADatabaseMadeAndPresentedByAdminShowsItsActivityButtonsAndHotWords)
{
    // Admin's "create": a description typed by the author.
    platform::MessageService::scriptInputs({ QStringLiteral("Αρχαϊκή Κόρινθος") });
    // The scripted input answers the prompt for the description. The returned entry carries the
    // path that both the filling and the present step use.
    const std::optional<CatalogueEntry> entry = CatalogueCommands::create({});
    ASSERT_TRUE(entry) << qPrintable(messageTexts().join(QLatin1Char('|')));
    // The content subfolders stand beside the database file, so the files below are written
    // relative to its parent folder.
    const QString folder = platform::parentFolder(entry->path);

    {
        // The author's content, through the content-database layer, files under their numbered names.
        platform::DbError error;
        // The enclosing block matters: it closes this connection before the viewer opens the same
        // database through its own.
        auto database = platform::Database::open(entry->path, platform::OpenMode::Shared, &error);
        ASSERT_TRUE(database) << qPrintable(error.description);
        // Declared after the database, so it is destroyed before the connection it refers to.
        platform::Transaction transaction(*database);
        // The Resources inserts below name place 1 and period 1 as literals, so these two rows
        // have to be in place before them.
        run(*database, QStringLiteral("INSERT INTO Places (Place) VALUES ('Κόρινθος')"));
        run(*database, QStringLiteral("INSERT INTO Chronologicals (Chronological) VALUES ('Αρχαϊκή εποχή')"));
        run(*database, QStringLiteral("INSERT INTO EuretirioTypes (EuretirioType) VALUES ('Πρόσωπα')"));
        run(*database, QStringLiteral("INSERT INTO Themes (Theme) VALUES ('Η Κόρινθος')"));
        const qint64 theme = lastId(*database, QStringLiteral("Themes"), QStringLiteral("ThemeID"));
        run(*database, QStringLiteral("INSERT INTO Scenarios (ThemeID, Scenario) VALUES (?, 'Οι Κυψελίδες')"),
            { theme });
        const qint64 scenario = lastId(*database, QStringLiteral("Scenarios"), QStringLiteral("ScenarioID"));
        run(*database, QStringLiteral("INSERT INTO Activities (Activity) VALUES ('Ο τύραννος')"));
        const qint64 activity = lastId(*database, QStringLiteral("Activities"), QStringLiteral("ActivityID"));
        // An activity carries no scenario of its own; this link row is what makes it appear in the
        // list once the scenario is chosen.
        run(*database,
            QStringLiteral("INSERT INTO RelScenarioActivity (ScenarioID, ActivityID) VALUES (?, ?)"),
            { scenario, activity });

        run(*database,
            QStringLiteral("INSERT INTO Resources (ResTypeID, PlaceID, ChronologicalID, Book) "
                           "VALUES (2, 1, 1, 'Ηρόδοτος, Ιστορίαι Ε')"));
        const qint64 text = lastId(*database, QStringLiteral("Resources"), QStringLiteral("ResourceID"));
        // The file name is built from the resource's key, which exists only after the insert. That
        // is why the row goes in without a path and is updated afterwards.
        const QString textFile = NumberedFileName(QStringLiteral("R"), text, QStringLiteral("rtf"));
        // Only the bare file name is stored. The subfolder is added when the file is written, and
        // the viewer has to find it by itself.
        run(*database, QStringLiteral("UPDATE Resources SET TextPath = ? WHERE ResourceID = ?"),
            { textFile, text });
        // The bracketed phrases are the same strings as the ExactPhrase values linked below: the r
        // phrase belongs to a glossary term, the b phrase to a comment. The text has the inflected
        // form Κόρινθο, so the link uses that form too.
        write(QDir(folder).filePath(QStringLiteral("Piges/") + textFile),
            hwtest::rtfFromMarkup(QStringLiteral("Ο [r:Κύψελος] κυβέρνησε τριάντα χρόνια την [b:Κόρινθο].")));

        run(*database,
            QStringLiteral("INSERT INTO Resources (ResTypeID, PlaceID, ChronologicalID, Caption) "
                           "VALUES (1, 1, 1, 'Κορινθιακός αρύβαλλος')"));
        const qint64 picture = lastId(*database, QStringLiteral("Resources"), QStringLiteral("ResourceID"));
        const QString pictureFile = NumberedFileName(QStringLiteral("P"), picture, QStringLiteral("png"));
        run(*database, QStringLiteral("UPDATE Resources SET PicturePath = ? WHERE ResourceID = ?"),
            { pictureFile, picture });
        // A real image is encoded, not placeholder bytes, because the picture's viewer is opened
        // later and must show no error message.
        QImage image(120, 90, QImage::Format_RGB32);
        image.fill(QColor(180, 110, 60));
        ASSERT_TRUE(image.save(QDir(folder).filePath(QStringLiteral("Pictures/") + pictureFile), "PNG"));

        // The text is linked before the picture, and it also has the lower key; the buttons are
        // expected in that same order.
        for (const qint64 resource : { text, picture })
            run(*database,
                QStringLiteral("INSERT INTO RelActivityResource (ActivityID, ResourceID) VALUES (?, ?)"),
                { activity, resource });
        run(*database, QStringLiteral("INSERT INTO Comments (Comment) VALUES ('Η πόλη του Ισθμού.')"));
        // The SELECT picks up the comment just inserted through its largest key, so only the
        // resource has to be bound.
        run(*database,
            QStringLiteral("INSERT INTO RelCommentResource (CommentID, ResourceID, ExactPhrase) "
                           "SELECT max(CommentID), ?, 'Κόρινθο' FROM Comments"),
            { text });
        run(*database,
            QStringLiteral("INSERT INTO Euretirio (EuretirioTypeID, Oros, Epexigisi) "
                           "SELECT max(EuretirioTypeID), 'Κύψελος', 'Τύραννος της Κορίνθου.' "
                           "FROM EuretirioTypes"));
        run(*database,
            QStringLiteral("INSERT INTO RelEuretirioResource (EuretirioID, ResourceID, ExactPhrase) "
                           "SELECT max(EuretirioID), ?, 'Κύψελος' FROM Euretirio"),
            { text });
        // Commit returns an error, so a false value means success. The viewer's separate
        // connection sees only rows that were committed.
        ASSERT_FALSE(transaction.commit());
    }

    // Admin's "present": the choice in the registry, and the presentation viewer started from the
    // program folder; here the viewer's start runs in the test.
    platform::Launcher::clearCalls();
    ASSERT_TRUE(CatalogueCommands::present(*entry));
    ASSERT_EQ(platform::Launcher::calls().size(), 1u);
    EXPECT_EQ(platform::Launcher::calls()[0].kind, platform::LaunchKind::Program);
    // Only the file name is compared, as the directory depends on the build; the next check shows
    // that the target exists and can be executed.
    EXPECT_EQ(QFileInfo(platform::Launcher::calls()[0].target).fileName(), QStringLiteral("prjOrmelina2"));
    EXPECT_TRUE(QFileInfo(platform::Launcher::calls()[0].target).isExecutable());
    // Drops the messages of the authoring steps, so that the checks from here on concern the
    // viewer alone.
    platform::MessageService::clearShown();

    // Opens the presented database and shows the first window. The description and folder checked
    // next were emptied in SetUp, so they prove that the hand-over worked.
    presentation::Main();
    ASSERT_TRUE(messages().empty()) << qPrintable(messageTexts().join(QLatin1Char('|')));
    EXPECT_EQ(modGlobal::DatabaseDescription, QStringLiteral("Αρχαϊκή Κόρινθος"));
    // Canonical paths are compared because one folder can be spelled in several ways, for instance
    // through a symbolic link.
    EXPECT_EQ(
        QFileInfo(modGlobal::DatabaseFolder).canonicalFilePath(), QFileInfo(folder).canonicalFilePath());

    auto &first = platform::Form::shared<presentation::frmNewFirst>();
    ASSERT_TRUE(first.isVisible());
    using List = presentation::PickerRules::List;
    // Rows count from 1 here. The theme has to be clicked first, since that fills the list of
    // scenarios, and the scenario then fills the list of activities.
    first.List2()->clicked(1);
    first.List1()->clicked(1);
    ASSERT_EQ(first.rules().list(List::Activities).rows.size(), 1);
    EXPECT_EQ(first.rules().list(List::Activities).rows[0].text, QStringLiteral("Ο τύραννος"));
    // No activity row is clicked: choosing the scenario already leaves its first activity as the
    // one to show.
    first.goClicked();

    presentation::MDIForm1 &window = presentation::MDIForm1::instance();
    ASSERT_TRUE(window.isVisible());
    ASSERT_EQ(window.ResourceCount(), 2);
    frmSmallButton *textButton = window.ResourceButtons()[0];
    frmSmallButton *pictureButton = window.ResourceButtons()[1];
    // The button's picture follows the resource type: type 2, the text, gives KEIMENO and type 1,
    // the picture, gives AGEIA.
    EXPECT_EQ(textButton->NormalBitmap(), QStringLiteral("KEIMENO"));
    EXPECT_EQ(pictureButton->NormalBitmap(), QStringLiteral("AGEIA"));

    textButton->openViewer();
    auto *viewer = qobject_cast<frmTextResource *>(textButton->viewer());
    // The cast gives null for a viewer of another class as well as for none, and the messages
    // shown so far are printed to tell why opening failed.
    ASSERT_TRUE(viewer && viewer->isVisible()) << qPrintable(messageTexts().join(QLatin1Char('|')));
    // A text takes its window title from the Book column, whereas the picture further down takes
    // it from Caption.
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Ηρόδοτος, Ιστορίαι Ε"));
    const colHotWords &words = viewer->hotWords();
    ASSERT_EQ(words.Count(), 2);
    // Items count from 1 and do not follow the text: the comment's word comes first in the
    // collection although Κύψελος stands earlier in the sentence.
    EXPECT_EQ(words.Item(1)->ExactPhrase, QStringLiteral("Κόρινθο"));
    EXPECT_TRUE(words.Item(1)->isMarked());
    EXPECT_EQ(words.Item(2)->phrase, QStringLiteral("Κύψελος"));
    // First is inclusive and Last exclusive, counted from 0: the article and the space take
    // positions 0 and 1, and the seven letters of Κύψελος take 2 to 8, giving the pair 2 and 9.
    EXPECT_EQ(std::pair(words.Item(2)->First, words.Item(2)->Last), std::pair(2, 9));

    pictureButton->openViewer();
    EXPECT_TRUE(pictureButton->ViewerOpen());
    EXPECT_EQ(pictureButton->viewer()->windowTitle(), QStringLiteral("Κορινθιακός αρύβαλλος"));
    // Nothing has been cleared since the present step, so this covers the start, the choice and
    // both viewers.
    EXPECT_TRUE(messages().empty()) << qPrintable(messageTexts().join(QLatin1Char('|')));
}

// Goes one step further than the test above: a real mouse click on a hot word has to open the
// glossary at the right type and term, and the term's sound has to start.
TEST_F(EndToEndTest, AGlossaryHotWordOpensTheGlossaryAtItsTermAndPlaysItsSound)
{
    // Has to be in place before a sound window creates its player, and stays so until the test
    // ends. The cast to FakeMediaPlayer near the end depends on it.
    platform::ScopedFakeMediaPlayers players;
    presentation::registerToolWindows();
    platform::MessageService::scriptInputs({ QStringLiteral("Κορινθιακά πρόσωπα") });
    const std::optional<CatalogueEntry> entry = CatalogueCommands::create({});
    ASSERT_TRUE(entry) << qPrintable(messageTexts().join(QLatin1Char('|')));
    const QString folder = platform::parentFolder(entry->path);
    // Declared outside the filling block because the player's file is compared with it at the very
    // end.
    QString soundFile;
    {
        platform::DbError error;
        auto database = platform::Database::open(entry->path, platform::OpenMode::Shared, &error);
        ASSERT_TRUE(database) << qPrintable(error.description);
        platform::Transaction transaction(*database);
        run(*database, QStringLiteral("INSERT INTO Places (Place) VALUES ('Κόρινθος')"));
        run(*database, QStringLiteral("INSERT INTO Chronologicals (Chronological) VALUES ('Αρχαϊκή εποχή')"));
        run(*database, QStringLiteral("INSERT INTO EuretirioTypes (EuretirioType) VALUES ('Πρόσωπα')"));
        // A second type is needed for the tab check to mean something: the term belongs to this
        // one, so a glossary that merely opened at its first tab would fail.
        run(*database, QStringLiteral("INSERT INTO EuretirioTypes (EuretirioType) VALUES ('Τόποι')"));
        const qint64 places
            = lastId(*database, QStringLiteral("EuretirioTypes"), QStringLiteral("EuretirioTypeID"));
        run(*database, QStringLiteral("INSERT INTO Themes (Theme) VALUES ('Η Κόρινθος')"));
        run(*database,
            QStringLiteral(
                "INSERT INTO Scenarios (ThemeID, Scenario) SELECT max(ThemeID), 'Ο Ισθμός' FROM Themes"));
        run(*database, QStringLiteral("INSERT INTO Activities (Activity) VALUES ('Ο δίολκος')"));
        // The inner SELECT supplies the second key, so one statement links the newest scenario to
        // the newest activity without reading either key back.
        run(*database,
            QStringLiteral(
                "INSERT INTO RelScenarioActivity (ScenarioID, ActivityID) "
                "SELECT max(ScenarioID), (SELECT max(ActivityID) FROM Activities) FROM Scenarios"));
        run(*database,
            QStringLiteral("INSERT INTO Resources (ResTypeID, PlaceID, ChronologicalID, Book) "
                           "VALUES (2, 1, 1, 'Στράβων, Γεωγραφικά Η')"));
        const qint64 text = lastId(*database, QStringLiteral("Resources"), QStringLiteral("ResourceID"));
        const QString textFile = NumberedFileName(QStringLiteral("R"), text, QStringLiteral("rtf"));
        run(*database, QStringLiteral("UPDATE Resources SET TextPath = ? WHERE ResourceID = ?"),
            { textFile, text });
        // The sentence has Ισθμό while the glossary term is Ισθμός; the two are joined by the keys
        // in RelEuretirioResource, not by equal spelling.
        write(QDir(folder).filePath(QStringLiteral("Piges/") + textFile),
            hwtest::rtfFromMarkup(QStringLiteral("Τα πλοία περνούσαν τον [r:Ισθμό] πάνω στον δίολκο.")));
        run(*database,
            QStringLiteral("INSERT INTO RelActivityResource (ActivityID, ResourceID) "
                           "SELECT max(ActivityID), ? FROM Activities"),
            { text });
        // A term of the same type that goes in before the wanted one, so that selecting just the
        // first row of the tab would not pass.
        run(*database,
            QStringLiteral(
                "INSERT INTO Euretirio (EuretirioTypeID, Oros, Epexigisi) VALUES (?, 'Άγορα', 'Η αγορά.')"),
            { places });
        run(*database,
            QStringLiteral("INSERT INTO Euretirio (EuretirioTypeID, Oros, Epexigisi) VALUES (?, 'Ισθμός', "
                           "'Η στενή λωρίδα γης ανάμεσα στους δύο κόλπους.')"),
            { places });
        // Read after the second term's insert, so the key is that of Ισθμός and not of the term
        // before it.
        const qint64 term = lastId(*database, QStringLiteral("Euretirio"), QStringLiteral("EuretirioID"));
        soundFile = NumberedFileName(QStringLiteral("S"), term, QStringLiteral("wav"));
        run(*database, QStringLiteral("UPDATE Euretirio SET Sound = ? WHERE EuretirioID = ?"),
            { soundFile, term });
        // These bytes are no playable sound. They only give the path a file to resolve to, as the
        // fake player stands in for the real one.
        write(
            QDir(folder).filePath(QStringLiteral("Sounds/") + soundFile), QByteArrayLiteral("RIFF....WAVE"));
        run(*database,
            QStringLiteral("INSERT INTO RelEuretirioResource (EuretirioID, ResourceID, ExactPhrase) "
                           "VALUES (?, ?, 'Ισθμό')"),
            { term, text });
        ASSERT_FALSE(transaction.commit());
    }
    ASSERT_TRUE(CatalogueCommands::present(*entry));
    platform::MessageService::clearShown();

    presentation::Main();
    ASSERT_TRUE(messages().empty()) << qPrintable(messageTexts().join(QLatin1Char('|')));
    auto &first = platform::Form::shared<presentation::frmNewFirst>();
    ASSERT_TRUE(first.isVisible());
    first.List2()->clicked(1);
    first.List1()->clicked(1);
    first.goClicked();
    presentation::MDIForm1 &window = presentation::MDIForm1::instance();
    ASSERT_EQ(window.ResourceCount(), 1);
    window.ResourceButtons()[0]->openViewer();
    auto *viewer = qobject_cast<frmTextResource *>(window.ResourceButtons()[0]->viewer());
    ASSERT_TRUE(viewer && viewer->isVisible()) << qPrintable(messageTexts().join(QLatin1Char('|')));
    ASSERT_EQ(viewer->hotWords().Count(), 1);
    const CHotWord &word = *viewer->hotWords().Item(1);
    // Checked before the click, because the word's First is used below as a position in the
    // document.
    ASSERT_TRUE(word.isMarked());

    // The student clicks inside the hot word.
    HotWordTextBox &box = *viewer->textBox();
    // The cursor only turns text positions into rectangles. They are in viewport coordinates,
    // which is why the click goes to the viewport. The word starts at 23, so the edges at 24 and
    // 25 enclose its second letter, and the midpoint lies well inside the word instead of on its
    // border.
    QTextCursor cursor(box.document());
    cursor.setPosition(word.First + 1);
    const QRect left = box.cursorRect(cursor);
    cursor.setPosition(word.First + 2);
    const QRect right = box.cursorRect(cursor);
    QTest::mouseClick(
        box.viewport(), Qt::LeftButton, {}, QPoint((left.x() + right.x()) / 2, left.center().y()));

    // This lookup does not create the window, so null means that the click opened no glossary.
    auto *glossary = platform::Form::sharedIfCreated<presentation::frmIndex>();
    ASSERT_TRUE(glossary && glossary->isVisible());
    EXPECT_EQ(glossary->tbs()->tabText(glossary->tbs()->currentIndex()), QStringLiteral("Τόποι"));
    ASSERT_NE(glossary->LvEnnoia()->currentItem(), nullptr);
    EXPECT_EQ(glossary->LvEnnoia()->currentItem()->text(0), QStringLiteral("Ισθμός"));
    EXPECT_EQ(
        glossary->rtfExp()->toPlainText(), QStringLiteral("Η στενή λωρίδα γης ανάμεσα στους δύο κόλπους."));
    // The activity window's menu has to follow along: its glossary entry is ticked although the
    // glossary was opened from the text and not from the menu.
    EXPECT_TRUE(window.menuTick(QStringLiteral("mnuCatalogue")));
    // The button is enabled because this term has a Sound value; a click on a disabled button
    // would have no effect.
    ASSERT_TRUE(glossary->cmdSound()->isEnabled());

    QTest::mouseClick(glossary->cmdSound(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_NE(glossary->SoundPlayer(), nullptr);
    EXPECT_TRUE(glossary->SoundPlayer()->isVisible());
    auto *player = qobject_cast<platform::FakeMediaPlayer *>(glossary->SoundPlayer()->WMM());
    ASSERT_NE(player, nullptr);
    // The column holds a bare name, so this shows that the glossary looked for it in the Sounds
    // folder of the presented database.
    EXPECT_EQ(QFileInfo(player->fileName()).canonicalFilePath(),
        QFileInfo(QDir(folder).filePath(QStringLiteral("Sounds/") + soundFile)).canonicalFilePath());
    // Playback has to begin with the click on the sound button, with no further step in the
    // player's window.
    EXPECT_EQ(player->playState(), platform::MediaPlayer::Playing);
    EXPECT_TRUE(messages().empty()) << qPrintable(messageTexts().join(QLatin1Char('|')));
}

} // namespace
} // namespace prtest
