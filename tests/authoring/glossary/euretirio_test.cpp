/*
 * Checks the glossary object against a real SQLite database and real media files: moving through
 * terms, adding, editing and deleting them, and what becomes of pictures, videos and sounds when a
 * save succeeds, is refused or is killed part way. The fixture builds a content folder and keeps
 * its own connection to the database; rows are planted through it before the glossary that should
 * show them is opened, and results are read back from the rows and the disk as well as from the
 * glossary. Update, Delete and Edit return an empty optional on success and an error otherwise.
 * The tests that kill a session drop the fixture's connection before the children start.
 */
#include "authoring/glossary/euretirio.h"
#include "content_db/content_folder.h"
#include "content_db/placed_files.h"
#include "content_db/reg_access.h"
#include "platform/files/atomic_copy.h"
#include "platform/files/atomic_save.h"
#include "platform/files/paths.h"
#include "tests/support/content_test_support.h"
#include "tests/support/crash_injection.h"
#include "tests/support/db_test_support.h"
#include "tests/support/file_bytes.h"
#include "tests/support/forked_child.h"
#include "tests/support/scoped_tmpfs.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using Medium = Euretirio::Medium;

// Readable failures for Qt's strings (found by argument-dependent lookup).
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '{' << list.join(QStringLiteral(" | ")).toStdString() << '}';
}

namespace {

// A content folder with its media folders, a database with three categories, and a folder of files
// an author might choose.
class EuretirioTest : public ::testing::Test
{
protected:
    // The parameterized suites below override this to put the database in a folder of their own
    // choosing, so whatever the fixture needs must be set up in makeDatabase, not here.
    void SetUp() override { makeDatabase(testenv::freshDir(QStringLiteral("glossary"))); }

    // Leaves the fixture ready for use: folder, media folders, database, the fixture's connection
    // and the folder of chosen files. It has to run before the other helpers, which rely on the
    // members it fills.
    void makeDatabase(const QString &folder)
    {
        m_folder = folder;
        // The folder may not exist yet: the built-in cases pass a subfolder of a fresh directory.
        // QDir::mkdir in the loop below makes no parents, so the media folders would fail without
        // this.
        QDir(m_folder).mkpath(QStringLiteral("."));
        for (const QString &sub : { ContentFolder::kPhotos, ContentFolder::kVideos, ContentFolder::kSounds })
            QDir(m_folder).mkdir(sub);
        m_path = contenttest::createContentDatabase(m_folder);
        m_rows = std::make_unique<contenttest::ContentRows>(m_path);
        // The tests refer to these categories by number: 3 is addTerm's default, and 2 is used
        // where a test must tell a chosen category from the default.
        for (const char *type : { "Πρόσωπα", "Τόποι", "Έννοιες" })
            m_rows->exec(QStringLiteral("INSERT INTO EuretirioTypes (EuretirioType) VALUES (?)"),
                { QString::fromUtf8(type) });
        m_chosen = testenv::freshDir(QStringLiteral("chosen"));
    }

    // Plants a row directly, without the glossary's own checks and file copying, and returns its
    // key. A medium that is not given stays an invalid QVariant, and naming one creates no file: a
    // test that needs the file calls putMedia as well.
    int addTerm(const QString &term, const QVariant &picture = {}, const QVariant &video = {},
        const QVariant &sound = {}, int type = 3)
    {
        contenttest::Entry entry;
        entry.type = type;
        entry.term = term;
        // The explanation is never empty here, so a test that needs a Null one must clear it with
        // a statement of its own.
        entry.explanation = QStringLiteral("για ") + term;
        entry.picture = picture;
        entry.video = video;
        entry.sound = sound;
        return m_rows->addEntry(entry);
    }

    // A file for the author to choose, with its own bytes.
    QString chosen(const QString &name, const QByteArray &bytes = QByteArray())
    {
        const QString path = m_chosen + QLatin1Char('/') + name;
        // Without bytes the file holds its own name, so two chosen files of different names differ
        // in content too. The test is isNull, not isEmpty, so that an array given as empty still
        // writes an empty file.
        dbtest::writeFile(path, bytes.isNull() ? name.toUtf8() : bytes);
        return path;
    }

    // The tests compare this string with what Picture, Video and Sound return, so it must be
    // spelled as the glossary spells its paths, not merely lead to the same file.
    QString media(const QString &sub, const QString &name) const { return m_folder + '/' + sub + '/' + name; }
    void putMedia(const QString &sub, const QString &name, const QByteArray &bytes)
    {
        dbtest::writeFile(media(sub, name), bytes);
    }

    // Selects the database and then loads the terms; OpenRecordset needs the path set first. It
    // returns void because gtest's ASSERT macros cannot be used in a function that returns a
    // value.
    void open(Euretirio &glossary)
    {
        ASSERT_EQ(glossary.setDatabasePath(m_path), std::nullopt);
        ASSERT_EQ(glossary.OpenRecordset(), std::nullopt);
    }

    // Reads the stored value through the fixture's connection, so it shows what reached the
    // database and not what the glossary holds in memory. A column name cannot be bound as a
    // parameter, so it is put into the text; the key is bound.
    QVariant field(int id, const QString &name)
    {
        return m_rows->scalar(
            QStringLiteral("SELECT %1 FROM Euretirio WHERE EuretirioID = ?").arg(name), { id });
    }

    // The terms from the current one to the last.
    static QStringList termsFromHere(Euretirio &glossary)
    {
        // The current term is taken before the first move, so a set of one gives a list of one.
        // The walk leaves the glossary on its last term: a caller that wants the whole set again
        // must call MoveFirst or reopen it.
        QStringList terms { glossary.Oros() };
        while (!glossary.IsLast()) {
            glossary.MoveNext();
            terms << glossary.Oros();
        }
        return terms;
    }

    // The content folder, parent of the media folders; the parameterized suites also derive the
    // data directory from it.
    QString m_folder;
    QString m_path;
    // Kept apart from the content folder, so that a chosen file is not mistaken for a stored one
    // when a media folder is listed.
    QString m_chosen;
    // Held by pointer so that a test can close the connection before forking: a SQLite connection
    // must not be carried into a child process. After such a reset, field and addTerm can no
    // longer be used in that test.
    std::unique_ptr<contenttest::ContentRows> m_rows;
};

} // namespace

namespace platform {
// Declared in the error's own namespace, where argument-dependent lookup finds it from inside
// gtest's templates.
inline bool operator==(const DbError &a, const DbError &b)
{
    return a.number == b.number && a.description == b.description;
}
// Lets gtest show the number and text of an unexpected error instead of the bytes of the
// structure. It too must be in the error's namespace to be found.
inline void PrintTo(const DbError &error, std::ostream *os)
{
    *os << error.number << ' ' << error.description.toStdString();
}
} // namespace platform

// With no rows both end flags hold at once, which is what lets a loop that runs until IsLast stop
// immediately. A refused path is tried twice: on a fresh object, which stays without a path, and
// after a good one.
TEST_F(EuretirioTest, ANewObjectIsEmptyAndAMissingDatabaseIsRefusedWithTheClassError)
{
    Euretirio glossary;
    EXPECT_TRUE(glossary.IsEmpty());
    EXPECT_TRUE(glossary.IsFirst());
    EXPECT_TRUE(glossary.IsLast());
    EXPECT_FALSE(glossary.IsNew());
    EXPECT_FALSE(glossary.IsDirty());

    const auto error = glossary.setDatabasePath(m_folder + QStringLiteral("/none.sqlite"));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number, -2147220504);
    EXPECT_EQ(error->description, QStringLiteral("Η βάση δεν υπάρχει"));
    EXPECT_EQ(Euretirio::kErrorSource, QStringLiteral("Ευρετήριο"));
    EXPECT_TRUE(glossary.DatabasePath().isEmpty());

    // A path accepted before stays when a later one is refused.
    ASSERT_EQ(glossary.setDatabasePath(m_path), std::nullopt);
    EXPECT_TRUE(glossary.setDatabasePath(m_folder + QStringLiteral("/none.sqlite")));
    EXPECT_EQ(glossary.DatabasePath(), m_path);
    // The kept path is still usable, not just still reported: opening goes to the database
    // accepted earlier.
    EXPECT_EQ(glossary.OpenRecordset(), std::nullopt);
}

// By code points the capitals with an accent would come first: Άργος, Έφεσος, αγορά and so on. The
// expected order sets case and accents aside, so αγορά precedes Άργος and Έφεσος falls between
// ελιά and ωκεανός. The terms are added in mixed order, so an order by key would fail as well.
TEST_F(EuretirioTest, TermsComeInGreekOrderWithTheFlagsAtEachEnd)
{
    for (const char *term : { "ωκεανός", "Άργος", "ελιά", "αγορά", "Έφεσος", "βασιλιάς" })
        addTerm(QString::fromUtf8(term));
    Euretirio glossary;
    open(glossary);
    EXPECT_TRUE(glossary.IsFirst());
    EXPECT_FALSE(glossary.IsLast());
    EXPECT_EQ(termsFromHere(glossary),
        QStringList({ QStringLiteral("αγορά"), QStringLiteral("Άργος"), QStringLiteral("βασιλιάς"),
            QStringLiteral("ελιά"), QStringLiteral("Έφεσος"), QStringLiteral("ωκεανός") }));
    // The walk above ended on the last term, so these flags are the mirror image of those checked
    // after opening.
    EXPECT_TRUE(glossary.IsLast());
    EXPECT_FALSE(glossary.IsFirst());

    // Moves beyond an end do nothing.
    glossary.MoveNext();
    EXPECT_EQ(glossary.Oros(), QStringLiteral("ωκεανός"));
    glossary.MoveFirst();
    EXPECT_EQ(glossary.Oros(), QStringLiteral("αγορά"));
    glossary.MovePrevious();
    EXPECT_EQ(glossary.Oros(), QStringLiteral("αγορά"));
    // One step back from the last of six terms lands on the fifth, Έφεσος, which has neighbours on
    // both sides, so neither flag is set.
    glossary.MoveLast();
    glossary.MovePrevious();
    EXPECT_EQ(glossary.Oros(), QStringLiteral("Έφεσος"));
    EXPECT_FALSE(glossary.IsFirst());
    EXPECT_FALSE(glossary.IsLast());
}

// The row holds bare file names and the glossary gives full paths. No media file is created here,
// so the paths come from the row alone and do not depend on the files being there.
TEST_F(EuretirioTest, ARowIsLoadedWithItsMediaUnderTheirFoldersAndNullsAsEmpty)
{
    const int id = addTerm(
        QStringLiteral("Κνωσός"), QStringLiteral("P0000001.jpg"), {}, QStringLiteral("S0000001.wav"));
    // Done by a separate statement because addTerm always fills in a category and an explanation.
    // It needs no condition, as there is just one row.
    m_rows->exec(QStringLiteral("UPDATE Euretirio SET EuretirioTypeID = NULL, Epexigisi = NULL"));
    Euretirio glossary;
    open(glossary);
    EXPECT_EQ(glossary.EuretirioID(), id);
    // A Null category reads as 0, the same value an edit treats as leaving the category alone.
    EXPECT_EQ(glossary.EuretirioTypeID(), 0);
    EXPECT_EQ(glossary.Oros(), QStringLiteral("Κνωσός"));
    EXPECT_EQ(glossary.Epexigisi(), QString());
    EXPECT_EQ(glossary.Picture(), media(QStringLiteral("Photos"), QStringLiteral("P0000001.jpg")));
    EXPECT_EQ(glossary.Video(), QString());
    EXPECT_EQ(glossary.Sound(), media(QStringLiteral("Sounds"), QStringLiteral("S0000001.wav")));
}

TEST_F(EuretirioTest, MoveToPKFindsTheRowOrKeepsTheCurrentTerm)
{
    addTerm(QStringLiteral("α"));
    const int b = addTerm(QStringLiteral("β"));
    addTerm(QStringLiteral("γ"));
    Euretirio glossary;
    open(glossary);
    glossary.MoveToPK(b);
    EXPECT_EQ(glossary.Oros(), QStringLiteral("β"));
    EXPECT_FALSE(glossary.IsFirst());
    EXPECT_FALSE(glossary.IsLast());
    // No row has this key. The failed search must leave both the shown term and the position as
    // they were: the MoveNext below goes on from β to γ, which it would not do had the search
    // moved to the start or the end.
    glossary.MoveToPK(9999);
    EXPECT_EQ(glossary.Oros(), QStringLiteral("β"));
    glossary.MoveNext();
    EXPECT_EQ(glossary.Oros(), QStringLiteral("γ"));
}

// A term that sorts first is added to show that saving does not sort the open set: α stands after
// β and δ until OpenRecordset reads the rows again in their order.
TEST_F(EuretirioTest, AnAddedTermJoinsTheEndUntilTheSetIsOpenedAgain)
{
    addTerm(QStringLiteral("β"));
    addTerm(QStringLiteral("δ"));
    Euretirio glossary;
    open(glossary);
    glossary.AddNew();
    EXPECT_TRUE(glossary.IsNew());
    // The key stays 0 while the term is pending; the real one is known once Update has stored the
    // row.
    EXPECT_EQ(glossary.EuretirioID(), 0);
    glossary.setOros(QStringLiteral("α"));
    glossary.setEuretirioTypeID(2);
    ASSERT_EQ(glossary.Update(), std::nullopt);
    EXPECT_FALSE(glossary.IsNew());
    EXPECT_TRUE(glossary.IsLast());
    const int id = glossary.EuretirioID();
    EXPECT_GT(id, 0);
    EXPECT_EQ(field(id, QStringLiteral("Oros")), QStringLiteral("α"));
    // Category 2 is set through the glossary and differs from addTerm's default of 3, so this
    // value can only come from the setter.
    EXPECT_EQ(field(id, QStringLiteral("EuretirioTypeID")), 2);
    // No zero-length text is stored.
    EXPECT_TRUE(field(id, QStringLiteral("Epexigisi")).isNull());
    // After Update the new term is current and last, so without going back to the first the list
    // would hold α alone.
    glossary.MoveFirst();
    EXPECT_EQ(termsFromHere(glossary),
        QStringList({ QStringLiteral("β"), QStringLiteral("δ"), QStringLiteral("α") }));

    ASSERT_EQ(glossary.OpenRecordset(), std::nullopt);
    EXPECT_EQ(termsFromHere(glossary),
        QStringList({ QStringLiteral("α"), QStringLiteral("β"), QStringLiteral("δ") }));
}

// Covers both places a cancelled addition can return to: with no rows there is nothing to reload,
// so the buffer is cleared; with rows the term that was current before AddNew is shown again.
TEST_F(EuretirioTest, CancelGoesBackToTheRowBeforeOrToAClearedBuffer)
{
    Euretirio empty;
    open(empty);
    empty.AddNew();
    empty.setOros(QStringLiteral("νέος"));
    empty.CancelUpdate();
    EXPECT_FALSE(empty.IsNew());
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.Oros(), QString());
    EXPECT_EQ(m_rows->count(QStringLiteral("Euretirio")), 0);

    addTerm(QStringLiteral("α"));
    addTerm(QStringLiteral("β"));
    Euretirio glossary;
    open(glossary);
    // Moving to β first matters: a cancel that simply went to the first term would show α and fail
    // the check below.
    glossary.MoveNext();
    glossary.AddNew();
    glossary.setOros(QStringLiteral("γ"));
    glossary.CancelUpdate();
    EXPECT_EQ(glossary.Oros(), QStringLiteral("β"));
    EXPECT_TRUE(glossary.IsLast());
    EXPECT_EQ(m_rows->count(QStringLiteral("Euretirio")), 2);
}

// Two edits in a row on one object, because a choice left over from the cancelled edit would do
// its damage in the next save, which touches the explanation alone.
TEST_F(EuretirioTest, CancelOfAnEditDropsAChosenPictureAndALaterEditKeepsTheStoredOne)
{
    putMedia(QStringLiteral("Photos"), QStringLiteral("P0000001.jpg"), "stored");
    const int id = addTerm(QStringLiteral("α"), QStringLiteral("P0000001.jpg"));
    Euretirio glossary;
    open(glossary);
    // Remembered as the glossary spells it, both to compare after the cancel and to read the file
    // at the end.
    const QString stored = glossary.Picture();
    ASSERT_EQ(glossary.Edit(), std::nullopt);
    glossary.setPicture(chosen(QStringLiteral("new.png")));
    glossary.setOros(QStringLiteral("άλλο"));
    glossary.CancelUpdate();
    EXPECT_EQ(glossary.Picture(), stored);
    EXPECT_EQ(glossary.Oros(), QStringLiteral("α"));

    // Had the cancelled choice survived, this save would store new.png as P0000001.png and change
    // the row's name; the checks below look for both.
    ASSERT_EQ(glossary.Edit(), std::nullopt);
    glossary.setEpexigisi(QStringLiteral("νέα εξήγηση"));
    ASSERT_EQ(glossary.Update(), std::nullopt);
    EXPECT_EQ(field(id, QStringLiteral("Picture")), QStringLiteral("P0000001.jpg"));
    EXPECT_EQ(field(id, QStringLiteral("Epexigisi")), QStringLiteral("νέα εξήγηση"));
    EXPECT_EQ(dbtest::readFile(stored), QByteArray("stored"));
    EXPECT_FALSE(QFileInfo::exists(media(QStringLiteral("Photos"), QStringLiteral("P0000001.png"))));
}

TEST_F(EuretirioTest, ANewTermWithASoundOnlyStoresTheNumberedNameAndCopiesTheFile)
{
    Euretirio glossary;
    open(glossary);
    glossary.AddNew();
    glossary.setOros(QStringLiteral("λύρα"));
    glossary.setSound(chosen(QStringLiteral("lyra.WAV"), "sound bytes"));
    ASSERT_EQ(glossary.Update(), std::nullopt);
    const int id = glossary.EuretirioID();
    // The key is padded with zeros to seven digits, so key 1 gives S0000001.WAV. The extension
    // keeps the capitals of the chosen file.
    const QString name = QStringLiteral("S%1.WAV").arg(id, 7, 10, QLatin1Char('0'));
    EXPECT_EQ(field(id, QStringLiteral("Sound")), name);
    EXPECT_TRUE(field(id, QStringLiteral("Picture")).isNull());
    EXPECT_TRUE(field(id, QStringLiteral("Video")).isNull());
    EXPECT_EQ(dbtest::readFile(media(QStringLiteral("Sounds"), name)), QByteArray("sound bytes"));
    // After the save the glossary shows the stored copy, no longer the path the author chose.
    EXPECT_EQ(glossary.Sound(), media(QStringLiteral("Sounds"), name));
    EXPECT_EQ(glossary.Picture(), QString());
}

// Seven digits is a minimum width: 12 becomes 0000012, while 12345678 keeps its eight digits. The
// extension is what follows the last dot, so clip.tar.mp4 gives mp4, and a name without a dot
// gives neither extension nor dot.
TEST_F(EuretirioTest, StoredNamesTakeTheLetterTheKeyAndTheChosenExtension)
{
    EXPECT_EQ(Euretirio::storedName(Medium::Picture, 12, QStringLiteral("/x/a.JPG")),
        QStringLiteral("P0000012.JPG"));
    EXPECT_EQ(Euretirio::storedName(Medium::Video, 3, QStringLiteral("/x/clip.tar.mp4")),
        QStringLiteral("V0000003.mp4"));
    EXPECT_EQ(Euretirio::storedName(Medium::Sound, 12345678, QStringLiteral("/x/s.ogg")),
        QStringLiteral("S12345678.ogg"));
    EXPECT_EQ(Euretirio::storedName(Medium::Picture, 12, QStringLiteral("/x/noextension")),
        QStringLiteral("P0000012"));
}

// The old file goes once the row names the new one: no row names it any more.
TEST_F(EuretirioTest, ReplacingAPictureByOneOfAnotherExtensionRemovesTheOldOrOverwritesTheSameOne)
{
    putMedia(QStringLiteral("Photos"), QStringLiteral("P0000012.jpg"), "old jpg");
    // The key is given outright so that the stored names, built from it, are known in advance: 12
    // goes with P0000012.
    m_rows->exec(QStringLiteral(
        "INSERT INTO Euretirio (EuretirioID, Oros, Picture) VALUES (12, 'α', 'P0000012.jpg')"));
    Euretirio glossary;
    open(glossary);
    ASSERT_EQ(glossary.EuretirioID(), 12);

    // First replacement: the extension differs, so P0000012.png is written as a new file, the row
    // is changed to it, and P0000012.jpg is left without a user and goes.
    ASSERT_EQ(glossary.Edit(), std::nullopt);
    glossary.setPicture(chosen(QStringLiteral("drawing.png"), "png"));
    ASSERT_EQ(glossary.Update(), std::nullopt);
    EXPECT_EQ(field(12, QStringLiteral("Picture")), QStringLiteral("P0000012.png"));
    EXPECT_EQ(
        dbtest::readFile(media(QStringLiteral("Photos"), QStringLiteral("P0000012.png"))), QByteArray("png"));
    // The whole folder is compared, which shows both that the old file is gone and that no
    // temporary file stayed behind.
    EXPECT_EQ(dbtest::folderEntries(m_folder + QStringLiteral("/Photos")),
        QStringList({ QStringLiteral("P0000012.png") }));

    // Second replacement, back to the first name. That file was removed a moment ago, so this
    // again makes a new file and must not bring back the old bytes.
    ASSERT_EQ(glossary.Edit(), std::nullopt);
    glossary.setPicture(chosen(QStringLiteral("photo.jpg"), "new jpg"));
    ASSERT_EQ(glossary.Update(), std::nullopt);
    EXPECT_EQ(field(12, QStringLiteral("Picture")), QStringLiteral("P0000012.jpg"));
    EXPECT_EQ(dbtest::readFile(media(QStringLiteral("Photos"), QStringLiteral("P0000012.jpg"))),
        QByteArray("new jpg"));

    // The same name: the file is overwritten, and stays.
    ASSERT_EQ(glossary.Edit(), std::nullopt);
    // Third replacement: the new name equals the old one, so removing the old name after the save
    // would delete the picture just stored.
    glossary.setPicture(chosen(QStringLiteral("other.jpg"), "newer jpg"));
    ASSERT_EQ(glossary.Update(), std::nullopt);
    EXPECT_EQ(dbtest::readFile(media(QStringLiteral("Photos"), QStringLiteral("P0000012.jpg"))),
        QByteArray("newer jpg"));
    // Nothing is left aside in the folder.
    EXPECT_EQ(dbtest::folderEntries(m_folder + QStringLiteral("/Photos")),
        QStringList({ QStringLiteral("P0000012.jpg") }));
}

namespace {

// A medium replaced by a file of another name, and who else names the old file.
struct ReplacedCase
{
    // Also becomes the last part of the gtest name, so it must be unique and made of letters,
    // digits or underscores.
    const char *name;
    // Besides going to setMedia and storedName, its numeric value picks the column name in the
    // test body.
    Medium medium;
    const char *folder;
    const char *oldName;
    // Only its extension reaches the stored name: new.png chosen for key 12 is stored as
    // P0000012.png.
    const char *chosenName;
    // Takes the old file name as its single parameter. A term it adds must sort after α, because
    // the test expects term 12 to be the first one.
    const char *otherUser; // a statement that makes another row name the old file; null for none
    bool builtIn;
    // Expected outcome: true when the old file must be gone after the save, false when it must
    // still be there.
    bool oldGoes;
};

// Makes gtest name a failing case by its label instead of dumping the structure's bytes.
void PrintTo(const ReplacedCase &c, std::ostream *os)
{
    *os << c.name;
}

} // namespace

// Runs one replacement per case, with the database either in the built-in folder or in a folder of
// a user's own. The case itself decides which, already in SetUp.
class EuretirioReplacedMedia : public EuretirioTest, public ::testing::WithParamInterface<ReplacedCase>
{
protected:
    // Replaces the fixture's SetUp rather than adding to it, so the database is made once, in the
    // place the case asks for.
    void SetUp() override
    {
        makeDatabase(GetParam().builtIn
                ? platform::joinPath(testenv::freshDir(QStringLiteral("data")), QStringLiteral("ormelina"))
                : testenv::freshDir(QStringLiteral("user")));
    }
};

TEST_P(EuretirioReplacedMedia, TheOldFileGoesOnlyWhenNoOtherRowNamesItInAUserDatabase)
{
    const ReplacedCase c = GetParam();
    // The data directory is set to the parent of the database's folder. In the built-in case that
    // makes the folder ormelina inside it the program's own, whose media files must be kept even
    // when no row names them.
    testenv::ScopedEnv data("ORMELINA_DATA_DIR", QFile::encodeName(platform::parentFolder(m_folder)));
    const QString folder = QString::fromLatin1(c.folder);
    const QString oldName = QString::fromLatin1(c.oldName);
    // Indexes by the enumerator's value, so the list must follow the enum's order: Picture, Video,
    // Sound. A change there would make the test write to and read from the wrong column.
    const QString column = QStringList { "Picture", "Video", "Sound" }[int(c.medium)];
    putMedia(folder, oldName, "old");
    m_rows->exec(
        QStringLiteral("INSERT INTO Euretirio (EuretirioID, Oros, %1) VALUES (12, 'α', ?)").arg(column),
        { oldName });
    // The second user of the file is planted before the save, since the decision to remove the old
    // file is taken during Update.
    if (c.otherUser)
        m_rows->exec(QString::fromUtf8(c.otherUser), { oldName });
    Euretirio glossary;
    open(glossary);
    ASSERT_EQ(glossary.EuretirioID(), 12);

    ASSERT_EQ(glossary.Edit(), std::nullopt);
    glossary.setMedia(c.medium, chosen(QString::fromLatin1(c.chosenName), "new"));
    ASSERT_EQ(glossary.Update(), std::nullopt);
    // Worked out with the class's own function, whose results are checked against literal names in
    // a test above.
    const QString newName = Euretirio::storedName(c.medium, 12, QString::fromLatin1(c.chosenName));
    EXPECT_EQ(field(12, column), newName);
    EXPECT_EQ(dbtest::readFile(media(folder, newName)), QByteArray("new"));
    // The new file is checked just before, so this covers the old one alone: it is there exactly
    // when the case says it must stay.
    EXPECT_EQ(QFileInfo::exists(media(folder, oldName)), !c.oldGoes);
}

// The first four cases have no other user of the file, so the old one goes; the fourth differs
// from the new name in letter case alone and is still a separate file to remove. The rest keep it:
// the built-in database, another term, and a comment, since comments share the Photos folder. With
// upper the other term names S0000012.WAV while the file is S0000012.wav, and that still counts as
// a use: letter case is ignored when looking for other users.
INSTANTIATE_TEST_SUITE_P(Cases, EuretirioReplacedMedia,
    ::testing::Values(ReplacedCase { "picture", Medium::Picture, "Photos", "P0000012.jpg", "new.png", nullptr,
                          false, true },
        ReplacedCase { "sound", Medium::Sound, "Sounds", "S0000012.wav", "new.ogg", nullptr, false, true },
        ReplacedCase { "video", Medium::Video, "Videos", "V0000012.avi", "new.mp4", nullptr, false, true },
        // P0000012.jpg is made beside P0000012.JPG, which the row then no longer finds.
        ReplacedCase { "extensionInAnotherCase", Medium::Picture, "Photos", "P0000012.JPG", "new.jpg",
            nullptr, false, true },
        ReplacedCase {
            "builtInDatabase", Medium::Picture, "Photos", "P0000012.jpg", "new.png", nullptr, true, false },
        ReplacedCase { "namedByAnotherTerm", Medium::Picture, "Photos", "P0000012.jpg", "new.png",
            "INSERT INTO Euretirio (EuretirioID, Oros, Picture) VALUES (13, 'β', ?)", false, false },
        ReplacedCase { "namedByAnotherTermInAnotherCase", Medium::Sound, "Sounds", "S0000012.wav", "new.ogg",
            "INSERT INTO Euretirio (EuretirioID, Oros, Sound) VALUES (13, 'β', upper(?))", false, false },
        ReplacedCase { "namedByAComment", Medium::Picture, "Photos", "P0000012.jpg", "new.png",
            "INSERT INTO Comments (Comment, Picture) VALUES ('σχόλιο', ?)", false, false }),
    [](const ::testing::TestParamInfo<ReplacedCase> &info) { return std::string(info.param.name); });

// The fullest glossary session, killed at any step: an edited term whose picture is replaced under
// its own name, whose sound changes its kind (a new name, the old file dropped) and whose video is
// cleared, then a new term with a picture and a sound. After the authoring program's next start every
// row has the media it was last stored with, whole, and the media folders hold no file that no row
// names; no stored picture is ever lost.
TEST_F(EuretirioTest, ASessionKilledAtAnyStepLeavesEveryRowWithItsStoredMediaAfterTheNextStart)
{
    // Much longer than the other contents and compared in full, so a copy that stopped part way
    // cannot pass as the new picture.
    const QByteArray newPicture(100000, 'n');
    m_rows->exec(QStringLiteral(
        "INSERT INTO Euretirio (EuretirioID, Oros, Picture) VALUES (11, 'β', 'P0000011.jpg')"));
    // This picture is named by no term, just by a comment. Clean-up that looked at the glossary
    // table alone would take it for an orphan and delete it.
    m_rows->exec(QStringLiteral(
        "INSERT INTO Comments (CommentID, Comment, Picture) VALUES (1, 'σχόλιο', 'C0000001.jpg')"));
    m_rows.reset(); // no connection crosses into the children
    putMedia(QStringLiteral("Photos"), QStringLiteral("P0000011.jpg"), "another term's picture");
    putMedia(QStringLiteral("Photos"), QStringLiteral("C0000001.jpg"), "a comment's picture");
    const QString picture = chosen(QStringLiteral("photo.jpg"), newPicture);
    const QString sound = chosen(QStringLiteral("voice.mp3"), "new sound");
    const QString newTermPicture = chosen(QStringLiteral("drawing.png"), "new term's picture");
    const QString newTermSound = chosen(QStringLiteral("song.wav"), "new term's sound");
    // Restores the starting state: terms 11 and 12 with their files and nothing else of the
    // session. The children work on the real folder, so what one run leaves would otherwise change
    // the next. Its connection is local and closes on return, before another child is started.
    const auto reset = [&] {
        contenttest::ContentRows rows(m_path);
        rows.exec(QStringLiteral("DELETE FROM Euretirio WHERE EuretirioID <> 11"));
        rows.exec(QStringLiteral("INSERT INTO Euretirio (EuretirioID, Oros, Picture, Video, Sound) "
                                 "VALUES (12, 'α', 'P0000012.jpg', 'V0000012.mp4', 'S0000012.wav')"));
        // SQLite never reuses an AUTOINCREMENT key, and a run that stored the new term has already
        // used 13. Setting the counter back to 12 makes the next new term 13 again, which the
        // names checked below, such as P0000013.png, depend on.
        rows.exec(QStringLiteral("UPDATE sqlite_sequence SET seq = 12 WHERE name = 'Euretirio'"));
        for (const QString &sub :
            { ContentFolder::kPhotos, ContentFolder::kVideos, ContentFolder::kSounds }) {
            for (const QString &name : dbtest::folderEntries(m_folder + QLatin1Char('/') + sub)) {
                // These two files belong to rows the session does not touch. They are left in
                // place on purpose, so that damage done in one run stays visible instead of being
                // repaired here.
                if (name != QLatin1String("P0000011.jpg") && name != QLatin1String("C0000001.jpg"))
                    QFile::remove(media(sub, name));
            }
        }
        putMedia(QStringLiteral("Photos"), QStringLiteral("P0000012.jpg"), "old picture");
        putMedia(QStringLiteral("Videos"), QStringLiteral("V0000012.mp4"), "old video");
        putMedia(QStringLiteral("Sounds"), QStringLiteral("S0000012.wav"), "old sound");
    };
    reset();
    RegAccess catalogue;
    // Entered in the catalogue so that settleCatalogue, called after each kill, finds this
    // database as it would at a real start.
    ASSERT_TRUE(catalogue.WriteDB(QStringLiteral("Γλωσσάρι"), m_path));
    // Count on which side of the edit's commit the kills fell. Both must end above zero, or one of
    // the two branches below was never checked.
    int storedEdits = 0;
    int undoneEdits = 0;

    // The first function is the session, run in a child that is stopped at a step; the second runs
    // here afterwards, which is why it can raise the counters. The names of the steps passed are
    // returned for the check at the end.
    const QStringList steps = crashtest::stopAtEachStep(
        [&] {
            Euretirio glossary;
            // Each call returns an optional error, so a true value means failure and ends the
            // session with false.
            if (glossary.setDatabasePath(m_path) || glossary.OpenRecordset())
                return false;
            glossary.MoveToPK(12);
            // MoveToPK says nothing when the key is missing and keeps the current term, so the key
            // is compared before editing; otherwise term 11 might be changed.
            if (glossary.EuretirioID() != 12 || glossary.Edit())
                return false;
            glossary.setOros(QStringLiteral("α2"));
            glossary.setPicture(picture);
            glossary.setSound(sound);
            // An empty path clears the medium: the row gets Null and the old video file has to go.
            glossary.setVideo(QString());
            if (glossary.Update())
                return false;
            // Adds a step of the test's own between the two saves, so that a kill also falls where
            // the edit is finished and the new term is not yet begun.
            platform::passSaveStep("edited term stored");
            glossary.AddNew();
            glossary.setOros(QStringLiteral("γ"));
            glossary.setPicture(newTermPicture);
            glossary.setSound(newTermSound);
            // True when the last save gave no error, which tells the helper that the session ran
            // to its end.
            return !glossary.Update();
        },
        [&](const QString &stoppedAfter) {
            // Admin's start for an author's database outside the program's folder: the catalogue's
            // databases settled, then the database opened.
            contentfiles::settleCatalogue();
            contenttest::ContentRows rows(m_path);
            // Settled a second time, now through the open connection as on opening the database.
            // Doing it after settleCatalogue also shows that settling again does no harm to the
            // rows or files.
            contentfiles::settleKilledSaves(rows.database(), m_folder);

            // The term's text is written in the same row as its media names, so α2 tells that the
            // edit was committed and decides which set of files must be found.
            const bool edited
                = rows.scalar(QStringLiteral("SELECT Oros FROM Euretirio WHERE EuretirioID = 12"))
                == QStringLiteral("α2");
            // Terms 11 and 12 are there in either case, so a third row means that the new term was
            // stored.
            const bool added = rows.count(QStringLiteral("Euretirio")) == 3;
            // The session stores the edit before it begins the new term, so a new term beside an
            // undone edit would mean that a finished save was lost.
            EXPECT_TRUE(edited || !added);
            // Once this step has been passed the edit is complete, and a later kill or the start
            // after it must not undo it.
            EXPECT_TRUE(edited || stoppedAfter != QLatin1String("edited term stored"));
            ++(edited ? storedEdits : undoneEdits);
            // The names are in sorted order because the listings are compared entry by entry;
            // P0000013.png, added further down, still comes last.
            QStringList photos { "C0000001.jpg", "P0000011.jpg", "P0000012.jpg" };
            QStringList sounds;
            QStringList videos;
            // A stored edit must be whole: new picture, new sound under its new extension, no
            // video. The old sound and video are left out of the expected lists, so finding either
            // of them fails the test.
            if (edited) {
                EXPECT_EQ(rows.scalar(QStringLiteral("SELECT Sound FROM Euretirio WHERE EuretirioID = 12")),
                    QStringLiteral("S0000012.mp3"));
                EXPECT_TRUE(rows.scalar(QStringLiteral("SELECT Video FROM Euretirio WHERE EuretirioID = 12"))
                                .isNull());
                EXPECT_EQ(dbtest::readFile(media(QStringLiteral("Photos"), QStringLiteral("P0000012.jpg"))),
                    newPicture);
                EXPECT_EQ(dbtest::readFile(media(QStringLiteral("Sounds"), QStringLiteral("S0000012.mp3"))),
                    "new sound");
                sounds << "S0000012.mp3";
            } else {
                // An undone edit must be whole too, even though the picture was to be replaced
                // under its own name and may already have been overwritten when the kill came.
                EXPECT_EQ(rows.scalar(QStringLiteral("SELECT Sound FROM Euretirio WHERE EuretirioID = 12")),
                    QStringLiteral("S0000012.wav"));
                EXPECT_EQ(dbtest::readFile(media(QStringLiteral("Photos"), QStringLiteral("P0000012.jpg"))),
                    "old picture");
                EXPECT_EQ(dbtest::readFile(media(QStringLiteral("Sounds"), QStringLiteral("S0000012.wav"))),
                    "old sound");
                EXPECT_EQ(dbtest::readFile(media(QStringLiteral("Videos"), QStringLiteral("V0000012.mp4"))),
                    "old video");
                sounds << "S0000012.wav";
                videos << "V0000012.mp4";
            }
            // When the row is missing, P0000013.png and S0000013.wav are not added to the lists,
            // so copies made before the kill must have been cleared away.
            if (added) {
                EXPECT_EQ(rows.scalar(QStringLiteral("SELECT Picture FROM Euretirio WHERE EuretirioID = 13")),
                    QStringLiteral("P0000013.png"));
                EXPECT_EQ(dbtest::readFile(media(QStringLiteral("Photos"), QStringLiteral("P0000013.png"))),
                    "new term's picture");
                EXPECT_EQ(dbtest::readFile(media(QStringLiteral("Sounds"), QStringLiteral("S0000013.wav"))),
                    "new term's sound");
                photos << "P0000013.png";
                sounds << "S0000013.wav";
            }
            sounds.sort();
            // Comparing whole listings also catches copies kept aside and half-written files, not
            // just missing media.
            EXPECT_EQ(dbtest::folderEntries(m_folder + QStringLiteral("/Photos")), photos);
            EXPECT_EQ(dbtest::folderEntries(m_folder + QStringLiteral("/Sounds")), sounds);
            EXPECT_EQ(dbtest::folderEntries(m_folder + QStringLiteral("/Videos")), videos);
            EXPECT_EQ(dbtest::readFile(media(QStringLiteral("Photos"), QStringLiteral("P0000011.jpg"))),
                "another term's picture");
            EXPECT_EQ(dbtest::readFile(media(QStringLiteral("Photos"), QStringLiteral("C0000001.jpg"))),
                "a comment's picture");
            // The table is looked up first because it need not exist, and counting rows of a
            // missing table would fail. Where it does exist it must be empty: the start has no
            // unfinished save left to settle.
            if (rows.count(QStringLiteral("sqlite_master"), QStringLiteral("name = 'KeptFiles'")) == 1) {
                EXPECT_EQ(rows.count(QStringLiteral("KeptFiles")), 0);
            }
            reset();
        });
    // Takes the database out of the catalogue again, so that the entry does not outlast the test.
    EXPECT_TRUE(catalogue.DeleteDB(QStringLiteral("Γλωσσάρι")));
    // Guards the test itself: if a save no longer passed one of these steps, the kills would miss
    // that moment and the checks above would still succeed.
    for (const char *step :
        { "kept", "marked", "renamed", "placed", "kept copy removed", "edited term stored" })
        EXPECT_TRUE(steps.contains(QLatin1String(step)))
            << step << ": " << steps.join(QStringLiteral(", ")).toStdString();
    EXPECT_GT(storedEdits, 0);
    EXPECT_GT(undoneEdits, 0);
}

// Two saves of one picture at once (another program saving the same term): the second is refused,
// saying that another save is using the file, and the first's picture is untouched.
TEST_F(EuretirioTest, ASecondSaveOfAPictureBeingSavedIsToldAnotherSaveIsUsingIt)
{
    const QString photo = media(QStringLiteral("Photos"), QStringLiteral("P0000012.jpg"));
    m_rows->exec(QStringLiteral(
        "INSERT INTO Euretirio (EuretirioID, Oros, Picture) VALUES (12, 'α', 'P0000012.jpg')"));
    putMedia(QStringLiteral("Photos"), QStringLiteral("P0000012.jpg"), "old picture");
    // The other save has kept the stored picture aside and is copying its own.
    testenv::ForkedChild other([&](testenv::ForkedChild &self) {
        QString kept;
        // Has to stay in scope until the child returns: while it is held, the file counts as in
        // use by this save.
        platform::LeftoverLock hold;
        if (!platform::keepCopyAside(photo, kept, hold).ok())
            return 1;
        // Sent after the copy is kept and the lock taken, so the parent cannot start its own save
        // too early.
        self.tellParent('k');
        self.waitForParent();
        // Plays the end of the other save by removing the kept copy; the lock goes when the
        // function returns.
        return QFile::remove(kept) ? 0 : 1;
    });
    // From here until the child is told to go on, the other save is known to be under way, so the
    // outcome does not depend on timing.
    ASSERT_EQ(other.waitForChild(), 'k');
    Euretirio glossary;
    open(glossary);
    ASSERT_EQ(glossary.Edit(), std::nullopt);
    glossary.setPicture(chosen(QStringLiteral("new.jpg"), "new picture"));
    const auto error = glossary.Update();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->description.toStdString(),
        "Το αρχείο «P0000012.jpg» δεν μπορεί να αντικατασταθεί: άλλη αποθήκευση χρησιμοποιεί αυτή τη στιγμή "
        "το αρχείο.");
    // The refused edit stays pending with its chosen picture, which is why the later Update needs
    // no new Edit or setPicture.
    EXPECT_TRUE(glossary.IsDirty());
    other.tellChild('x');
    // Waiting for the child to end ensures that its copy is removed and its lock released before
    // the folder is listed and the save is tried again.
    EXPECT_EQ(other.wait().code, 0);
    EXPECT_EQ(dbtest::readFile(photo), QByteArray("old picture"));
    EXPECT_EQ(dbtest::folderEntries(m_folder + QStringLiteral("/Photos")), QStringList { "P0000012.jpg" });
    // Once the other save is done, saving again goes through.
    EXPECT_EQ(glossary.Update(), std::nullopt);
    EXPECT_EQ(dbtest::readFile(photo), QByteArray("new picture"));
}

// An author made a term's picture a link to a photo of their own, outside the content folder, and
// then chose another picture. The save replaces the link, never the photo: stored (same name or
// another extension), refused by the row, or killed at any step and followed by a start, the photo
// stays byte for byte with no other name and nothing beside it, and the term has the picture its
// row was last stored with: the new one, or the link.
TEST_F(EuretirioTest, APictureThatIsALinkToTheAuthorsOwnPhotoLeavesThePhotoAsItWas)
{
    // Lives outside the content folder; untouched is asked after each save to show that the photo
    // itself was not changed.
    const testenv::OwnFile own(QStringLiteral("my photo.jpg"));
    const QString photos = m_folder + QStringLiteral("/Photos");
    const QString photo = media(QStringLiteral("Photos"), QStringLiteral("P0000012.jpg"));
    m_rows->exec(QStringLiteral(
        "INSERT INTO Euretirio (EuretirioID, Oros, Picture) VALUES (12, 'α', 'P0000012.jpg')"));
    // QFile::link does not replace an existing name, so the old entry is removed first. Removing a
    // link deletes the link and not the photo it leads to.
    const auto relink = [&] {
        QFile::remove(photo);
        return QFile::link(own.path, photo);
    };

    const struct
    {
        const char *what;
        const char *chosenName;
        bool refused;
        // The complete contents of the Photos folder after the save, not just the file that
        // matters.
        QStringList after;
    } cases[] = {
        { "the same name", "new.jpg", false, { QStringLiteral("P0000012.jpg") } },
        { "another extension", "new.png", false, { QStringLiteral("P0000012.png") } },
        { "refused by the row", "new.jpg", true, { QStringLiteral("P0000012.jpg") } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(relink());
        Euretirio glossary;
        open(glossary);
        ASSERT_EQ(glossary.Edit(), std::nullopt);
        glossary.setPicture(chosen(QString::fromLatin1(c.chosenName), "new picture"));
        if (c.refused)
            glossary.setOros(QString(256, QLatin1Char('x'))); // longer than the field takes
        // An error is expected exactly in the refused case; the optional is turned into a bool to
        // compare it with the flag.
        EXPECT_EQ(bool(glossary.Update()), c.refused);
        EXPECT_TRUE(own.untouched());
        EXPECT_EQ(dbtest::folderEntries(photos), c.after);
        const QString now = photos + QLatin1Char('/') + c.after.first();
        if (c.refused) {
            // After a refusal the link itself must be back, still leading to the photo; a copy of
            // the photo's bytes in its place would not do.
            EXPECT_EQ(QFileInfo(now).symLinkTarget(), own.path);
        } else {
            // The new picture has to be a file of its own. Were this still a link, reading it
            // would give the right bytes while the author's photo had been overwritten.
            EXPECT_FALSE(QFileInfo(now).isSymLink());
            EXPECT_EQ(dbtest::readFile(now), QByteArray("new picture"));
        }
        // Gives the row back its first term and picture name, since the second case leaves it
        // naming P0000012.png.
        m_rows->exec(QStringLiteral("UPDATE Euretirio SET Oros = 'α', Picture = 'P0000012.jpg'"));
        // The relink at the top of the loop replaces the jpg alone, so the png of the second case
        // must be removed or it would show up in the next case's listing.
        QFile::remove(photos + QStringLiteral("/P0000012.png"));
    }

    m_rows.reset(); // no connection crosses into the children
    const QString picked = chosen(QStringLiteral("photo.jpg"), QByteArray(100000, 'n'));
    int stored = 0;
    int undone = 0;
    const QStringList steps = crashtest::stopAtEachStep(
        [&] {
            // Done in the session itself, because the run before may have left the new picture
            // where the link belongs.
            if (!relink())
                return false;
            Euretirio glossary;
            if (glossary.setDatabasePath(m_path) || glossary.OpenRecordset() || glossary.Edit())
                return false;
            // Marks the row so that the check can tell a committed save from an undone one; the
            // picture's name is the same either way.
            glossary.setOros(QStringLiteral("α2"));
            glossary.setPicture(picked);
            return !glossary.Update();
        },
        [&](const QString &stoppedAfter) {
            SCOPED_TRACE(stoppedAfter.toStdString());
            EXPECT_TRUE(own.untouched());
            // The next start: the database settles what the save left.
            contenttest::ContentRows rows(m_path);
            contentfiles::settleKilledSaves(rows.database(), m_folder);
            // Asked again after settling, because putting files back or clearing them away could
            // also write through the link or remove what it leads to.
            EXPECT_TRUE(own.untouched());
            EXPECT_EQ(dbtest::folderEntries(photos), QStringList { QStringLiteral("P0000012.jpg") });
            // The row says which picture it was stored with: the new one, or the link.
            if (rows.scalar(QStringLiteral("SELECT Oros FROM Euretirio WHERE EuretirioID = 12"))
                == QStringLiteral("α2")) {
                ++stored;
                EXPECT_FALSE(QFileInfo(photo).isSymLink());
                EXPECT_EQ(dbtest::readFile(photo), QByteArray(100000, 'n'));
            } else {
                ++undone;
                EXPECT_EQ(QFileInfo(photo).symLinkTarget(), own.path);
            }
            // The term alone needs resetting: the picture keeps its name through this session, and
            // the next run makes the link anew.
            rows.exec(QStringLiteral("UPDATE Euretirio SET Oros = 'α'"));
        });
    EXPECT_TRUE(steps.contains(QStringLiteral("kept"))) << steps.join(QStringLiteral(", ")).toStdString();
    EXPECT_GT(stored, 0);
    EXPECT_GT(undone, 0);
    // The last run is left as it ended, with the link replaced by the new picture.
    EXPECT_FALSE(QFileInfo(photo).isSymLink());
    EXPECT_EQ(dbtest::readFile(photo), QByteArray(100000, 'n'));
}

// The chosen file can be the very file the copy would write to. Opening it for writing before
// reading it would empty it, so the bytes are checked after each save.
TEST_F(EuretirioTest, ChoosingTheFileInPlaceNeverDestroysIt)
{
    putMedia(QStringLiteral("Photos"), QStringLiteral("P0000012.jpg"), "the picture");
    m_rows->exec(QStringLiteral(
        "INSERT INTO Euretirio (EuretirioID, Oros, Picture) VALUES (12, 'α', 'P0000012.jpg')"));
    // The next term's number has a file in place already, left by an earlier term.
    putMedia(QStringLiteral("Videos"), QStringLiteral("V0000013.mp4"), "the video");
    Euretirio glossary;
    open(glossary);

    // The same full path counts as unchanged; another spelling of it is the file in place.
    for (const QString &path :
        { glossary.Picture(), m_folder + QStringLiteral("/Photos/../Photos/P0000012.jpg") }) {
        // The first round gives back the path Picture returned; the second goes through a parent
        // folder, so the strings differ although the file is the same, and comparing text would
        // not be enough.
        ASSERT_EQ(glossary.Edit(), std::nullopt);
        glossary.setPicture(path);
        ASSERT_EQ(glossary.Update(), std::nullopt);
        EXPECT_EQ(field(12, QStringLiteral("Picture")), QStringLiteral("P0000012.jpg"));
        EXPECT_EQ(dbtest::readFile(media(QStringLiteral("Photos"), QStringLiteral("P0000012.jpg"))),
            QByteArray("the picture"));
    }

    // The highest key so far is 12, so this term gets 13 and its video the name V0000013.mp4,
    // which is exactly the file chosen below.
    glossary.AddNew();
    glossary.setOros(QStringLiteral("β"));
    glossary.setVideo(media(QStringLiteral("Videos"), QStringLiteral("V0000013.mp4")));
    ASSERT_EQ(glossary.Update(), std::nullopt);
    EXPECT_EQ(glossary.EuretirioID(), 13);
    EXPECT_EQ(field(13, QStringLiteral("Video")), QStringLiteral("V0000013.mp4"));
    EXPECT_EQ(dbtest::readFile(media(QStringLiteral("Videos"), QStringLiteral("V0000013.mp4"))),
        QByteArray("the video"));
}

TEST_F(EuretirioTest, AnEditWithCategoryZeroKeepsTheRowsCategory)
{
    // Category 2, not the default 3, so that a fallback to some other value would show.
    const int id = addTerm(QStringLiteral("α"), {}, {}, {}, 2);
    Euretirio glossary;
    open(glossary);
    ASSERT_EQ(glossary.Edit(), std::nullopt);
    glossary.setEuretirioTypeID(0);
    glossary.setOros(QStringLiteral("αα"));
    ASSERT_EQ(glossary.Update(), std::nullopt);
    EXPECT_EQ(field(id, QStringLiteral("EuretirioTypeID")), 2);
    // The glossary also shows the category that was kept, not the 0 it was given.
    EXPECT_EQ(glossary.EuretirioTypeID(), 2);
}

// A pending addition and an edit exclude each other. After the refusal the addition must go on as
// before, so Update adds β and leaves α as it was.
TEST_F(EuretirioTest, EditWhileAddingIsRefusedAndTheNewTermStaysPending)
{
    addTerm(QStringLiteral("α"));
    Euretirio glossary;
    open(glossary);
    glossary.AddNew();
    glossary.setOros(QStringLiteral("β"));
    const auto refused = glossary.Edit();
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->description.isEmpty());
    EXPECT_TRUE(glossary.IsNew());
    // IsDirty belongs to an edit and IsNew to an addition, so a pending new term does not count as
    // dirty.
    EXPECT_FALSE(glossary.IsDirty());
    ASSERT_EQ(glossary.Update(), std::nullopt);
    EXPECT_EQ(m_rows->count(QStringLiteral("Euretirio"), QStringLiteral("Oros = 'α'")), 1);
    EXPECT_EQ(m_rows->count(QStringLiteral("Euretirio"), QStringLiteral("Oros = 'β'")), 1);
}

TEST_F(EuretirioTest, DeletingTheLastRowShowsTheNewLastAndTheOnlyRowLeavesAnEmptyBuffer)
{
    addTerm(QStringLiteral("α"));
    addTerm(QStringLiteral("β"));
    Euretirio glossary;
    open(glossary);
    // Starts from the last term because there is no next one to show after the deletion, so the
    // glossary has to fall back to the new last.
    glossary.MoveLast();
    ASSERT_EQ(glossary.Delete(), std::nullopt);
    EXPECT_EQ(glossary.Oros(), QStringLiteral("α"));
    EXPECT_TRUE(glossary.IsFirst());
    EXPECT_TRUE(glossary.IsLast());
    ASSERT_EQ(glossary.Delete(), std::nullopt);
    EXPECT_TRUE(glossary.IsEmpty());
    EXPECT_TRUE(glossary.IsFirst());
    EXPECT_TRUE(glossary.IsLast());
    EXPECT_EQ(glossary.EuretirioID(), 0);
    EXPECT_EQ(glossary.Oros(), QString());
    EXPECT_EQ(m_rows->count(QStringLiteral("Euretirio")), 0);
    // With no current term there is nothing to delete, and that is returned as an error rather
    // than passed over.
    EXPECT_TRUE(glossary.Delete());
}

TEST_F(EuretirioTest, DeletingATermInTheMiddleShowsTheNextAndTakesItsLinks)
{
    m_rows->addPlace(QStringLiteral("Αθήνα"));
    m_rows->addPeriod(QStringLiteral("Αρχαϊκή"));
    const int resource = m_rows->addResource({});
    addTerm(QStringLiteral("α"));
    const int b = addTerm(QStringLiteral("β"));
    addTerm(QStringLiteral("γ"));
    // Links the term to a resource, so the deletion has to deal with a row that refers to it.
    m_rows->exec(
        QStringLiteral(
            "INSERT INTO RelEuretirioResource (ResourceID, EuretirioID, ExactPhrase) VALUES (?, ?, 'β')"),
        { resource, b });
    Euretirio glossary;
    open(glossary);
    glossary.MoveToPK(b);
    ASSERT_EQ(glossary.Delete(), std::nullopt);
    EXPECT_EQ(glossary.Oros(), QStringLiteral("γ"));
    EXPECT_EQ(m_rows->count(QStringLiteral("RelEuretirioResource")), 0);
    // The step back from γ must reach α directly, which shows that the deleted term left no gap in
    // the open set.
    glossary.MovePrevious();
    EXPECT_EQ(glossary.Oros(), QStringLiteral("α"));
    EXPECT_TRUE(glossary.IsFirst());
}

namespace {

struct MediaCase
{
    const char *name;
    bool builtIn;
    // Whether files that lose their row are removed; the built-in database keeps them.
    bool filesGo;
};

} // namespace

// Runs the same clearing and deleting steps on a user's database and on the built-in one, where
// the rows change alike but the files must stay.
class EuretirioMediaDeletion : public EuretirioTest, public ::testing::WithParamInterface<MediaCase>
{
protected:
    void SetUp() override
    {
        // The built-in database's folder, in another letter case.
        makeDatabase(GetParam().builtIn
                ? platform::joinPath(testenv::freshDir(QStringLiteral("data")), QStringLiteral("Ormelina"))
                : testenv::freshDir(QStringLiteral("user")));
    }
};

TEST_P(EuretirioMediaDeletion, MediaFilesGoOnlyForAUserDatabaseAndOnlyWhenNamedByABareName)
{
    const MediaCase c = GetParam();
    // Points the data directory at the parent of the database's folder, so that the folder
    // Ormelina in the built-in case is recognised despite its capital letter.
    testenv::ScopedEnv data("ORMELINA_DATA_DIR", QFile::encodeName(platform::parentFolder(m_folder)));
    putMedia(QStringLiteral("Photos"), QStringLiteral("P0000001.jpg"), "p");
    putMedia(QStringLiteral("Sounds"), QStringLiteral("S0000001.wav"), "s");
    putMedia(QStringLiteral("Videos"), QStringLiteral("V0000002.mp4"), "v");
    const QString outside
        = platform::joinPath(platform::parentFolder(m_folder), QStringLiteral("outside.jpg"));
    dbtest::writeFile(outside, "keep");
    const int one
        = addTerm(QStringLiteral("α"), QStringLiteral("P0000001.jpg"), {}, QStringLiteral("S0000001.wav"));
    addTerm(QStringLiteral("β"), QStringLiteral("../outside.jpg"), QStringLiteral("V0000002.mp4"));

    Euretirio glossary;
    open(glossary);
    // The files' fate below depends on this answer, so it is checked first, to tell a wrong
    // classification from a wrong removal.
    EXPECT_EQ(glossary.isUserDatabase(), !c.builtIn);

    // Clearing a picture sets the field to Null.
    ASSERT_EQ(glossary.Edit(), std::nullopt);
    glossary.setPicture(QString());
    ASSERT_EQ(glossary.Update(), std::nullopt);
    EXPECT_TRUE(field(one, QStringLiteral("Picture")).isNull());
    // Clearing a medium removes its file under the same condition as deleting the term: in a
    // user's database and not in the built-in one.
    EXPECT_EQ(QFileInfo::exists(media(QStringLiteral("Photos"), QStringLiteral("P0000001.jpg"))), !c.filesGo);
    // The row still names the sound, so the cleared picture must not take it along.
    EXPECT_TRUE(QFileInfo::exists(media(QStringLiteral("Sounds"), QStringLiteral("S0000001.wav"))));

    // A deleted term takes its files with it; a name that is not bare is never followed.
    ASSERT_EQ(glossary.Delete(), std::nullopt);
    EXPECT_EQ(QFileInfo::exists(media(QStringLiteral("Sounds"), QStringLiteral("S0000001.wav"))), !c.filesGo);
    EXPECT_EQ(glossary.Oros(), QStringLiteral("β"));
    // The row's picture name contains a folder part, so the glossary gives no path for it at all.
    EXPECT_EQ(glossary.Picture(), QString());
    ASSERT_EQ(glossary.Delete(), std::nullopt);
    EXPECT_EQ(QFileInfo::exists(media(QStringLiteral("Videos"), QStringLiteral("V0000002.mp4"))), !c.filesGo);
    EXPECT_EQ(dbtest::readFile(outside), QByteArray("keep"));
}

// The two cases are opposites: where the database is the user's the files go, and where it is
// built in they stay.
INSTANTIATE_TEST_SUITE_P(Databases, EuretirioMediaDeletion,
    ::testing::Values(MediaCase { "user", false, true }, MediaCase { "builtIn", true, false }),
    [](const ::testing::TestParamInfo<MediaCase> &info) { return std::string(info.param.name); });

// Shows the order that deletion must keep: the row first, its files afterwards. Were the files
// removed first, a refusal by the database would leave a term whose picture is gone.
TEST_F(EuretirioTest, ARowThatCannotBeDeletedKeepsItsFiles)
{
    putMedia(QStringLiteral("Photos"), QStringLiteral("P0000001.jpg"), "p");
    addTerm(QStringLiteral("α"), QStringLiteral("P0000001.jpg"));
    // RAISE(ABORT) makes SQLite fail the statement and undo it, which stands in for a database
    // that refuses the deletion.
    m_rows->exec(QStringLiteral(
        "CREATE TRIGGER keep BEFORE DELETE ON Euretirio BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    Euretirio glossary;
    open(glossary);
    ASSERT_TRUE(glossary.isUserDatabase());
    EXPECT_TRUE(glossary.Delete());
    EXPECT_EQ(
        dbtest::readFile(media(QStringLiteral("Photos"), QStringLiteral("P0000001.jpg"))), QByteArray("p"));
    EXPECT_EQ(glossary.Oros(), QStringLiteral("α"));
    EXPECT_EQ(m_rows->count(QStringLiteral("Euretirio")), 1);
}

TEST_F(EuretirioTest, AFailedCopyAddsNothingAndARetryAddsTheTermOnce)
{
    // An existing term, so that a row count of 1 after the failure means nothing was added.
    addTerm(QStringLiteral("α"));
    Euretirio glossary;
    open(glossary);
    glossary.AddNew();
    glossary.setOros(QStringLiteral("β"));
    glossary.setPicture(chosen(QStringLiteral("p.jpg"), "picture"));
    // This file was never written, so its copy fails after the picture's has succeeded.
    glossary.setVideo(m_chosen + QStringLiteral("/missing.mp4"));
    const auto error = glossary.Update();
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->description.contains(QStringLiteral("missing.mp4")))
        << error->description.toStdString();
    EXPECT_TRUE(glossary.IsNew());
    EXPECT_EQ(m_rows->count(QStringLiteral("Euretirio")), 1);
    // The picture copied before the failure is taken away again.
    EXPECT_EQ(dbtest::folderEntries(m_folder + QStringLiteral("/Photos")), QStringList());
    EXPECT_EQ(dbtest::folderEntries(m_folder + QStringLiteral("/Videos")), QStringList());
    // What the author entered survives the failure, so just the video has to be chosen again
    // before the retry.
    EXPECT_EQ(glossary.Oros(), QStringLiteral("β"));

    glossary.setVideo(chosen(QStringLiteral("v.mp4"), "video"));
    ASSERT_EQ(glossary.Update(), std::nullopt);
    EXPECT_FALSE(glossary.IsNew());
    // Counting β itself would show a second row if the failed attempt had left one behind.
    EXPECT_EQ(m_rows->count(QStringLiteral("Euretirio"), QStringLiteral("Oros = 'β'")), 1);
    const int id = glossary.EuretirioID();
    // The picture chosen before the failure is copied again without being set anew, although its
    // first copy was taken away.
    EXPECT_EQ(dbtest::readFile(media(QStringLiteral("Photos"),
                  Euretirio::storedName(Medium::Picture, id, QStringLiteral("p.jpg")))),
        QByteArray("picture"));
    glossary.MoveFirst();
    EXPECT_EQ(termsFromHere(glossary), QStringList({ QStringLiteral("α"), QStringLiteral("β") }));
}

// The files are in place before the row is written, so a refused row must undo both kinds of
// change: the overwritten picture comes back and the sound, which had no earlier file, is removed.
TEST_F(EuretirioTest, ARefusedRowWritePutsTheReplacedFilesBack)
{
    putMedia(QStringLiteral("Photos"), QStringLiteral("P0000012.jpg"), "old picture");
    m_rows->exec(QStringLiteral(
        "INSERT INTO Euretirio (EuretirioID, Oros, Picture) VALUES (12, 'α', 'P0000012.jpg')"));
    Euretirio glossary;
    open(glossary);
    ASSERT_EQ(glossary.Edit(), std::nullopt);
    glossary.setPicture(chosen(QStringLiteral("new.jpg"), "new picture"));
    // Gives the save a newly made file besides the replaced one, so that both ways of undoing are
    // exercised.
    glossary.setSound(chosen(QStringLiteral("s.wav"), "sound"));
    // A term longer than the field takes.
    glossary.setOros(QString(256, QLatin1Char('x')));
    const auto error = glossary.Update();
    ASSERT_TRUE(error);
    EXPECT_TRUE(glossary.IsDirty());
    EXPECT_EQ(dbtest::readFile(media(QStringLiteral("Photos"), QStringLiteral("P0000012.jpg"))),
        QByteArray("old picture"));
    EXPECT_EQ(dbtest::folderEntries(m_folder + QStringLiteral("/Photos")),
        QStringList({ QStringLiteral("P0000012.jpg") }));
    EXPECT_EQ(dbtest::folderEntries(m_folder + QStringLiteral("/Sounds")), QStringList());
    EXPECT_EQ(field(12, QStringLiteral("Oros")), QStringLiteral("α"));
    EXPECT_TRUE(field(12, QStringLiteral("Sound")).isNull());

    // Mended, the same edit goes through.
    glossary.setOros(QStringLiteral("β"));
    ASSERT_EQ(glossary.Update(), std::nullopt);
    EXPECT_EQ(dbtest::readFile(media(QStringLiteral("Photos"), QStringLiteral("P0000012.jpg"))),
        QByteArray("new picture"));
    // The sound chosen before the refusal is still pending, so this Update stores it under key 12
    // without a second setSound.
    EXPECT_EQ(field(12, QStringLiteral("Sound")), QStringLiteral("S0000012.wav"));
}

// The pictures' file system goes read-only between the copy and the row's write, which fails: the
// old picture cannot come back, and the refusal says so after its own reason.
TEST_F(EuretirioTest, APictureThatCannotBePutBackIsSaidWithTheRefusal)
{
    testenv::ScopedTmpfs disk(QStringLiteral("glossary-photos"));
    // Mounting a temporary file system is not possible everywhere; the test is skipped there
    // rather than failed.
    SKIP_WITHOUT_TMPFS(disk);
    const QString photos = m_folder + QStringLiteral("/Photos");
    // The Photos folder gives way to a link to the separate file system, so that the pictures can
    // become read-only while the database stays writable. The old picture is put there after the
    // link is made.
    ASSERT_TRUE(QDir(photos).removeRecursively());
    ASSERT_TRUE(QFile::link(disk.path(), photos));
    putMedia(QStringLiteral("Photos"), QStringLiteral("P0000012.jpg"), "old picture");
    m_rows->exec(QStringLiteral(
        "INSERT INTO Euretirio (EuretirioID, Oros, Picture) VALUES (12, 'α', 'P0000012.jpg')"));
    Euretirio glossary;
    open(glossary);
    ASSERT_EQ(glossary.Edit(), std::nullopt);
    glossary.setPicture(chosen(QStringLiteral("new.jpg"), "new picture"));
    glossary.setOros(QString(256, QLatin1Char('x'))); // longer than the field takes
    std::optional<platform::DbError> error;
    {
        // Watches the save's steps and cuts off writing once the new picture is in its folder. The
        // inner scope ends the watch as soon as Update returns.
        const platform::ScopedSaveStepObserver readOnly([&disk](const char *step) {
            // The step arrives as a C string, so it is wrapped to compare the text and not the
            // pointer.
            if (QByteArray(step) == "folder synced")
                disk.remountReadOnly();
        });
        error = glossary.Update();
    }
    ASSERT_TRUE(error);
    // The old picture is looked for by the .old in its name, as the rest of the name is not fixed.
    // Hidden files are included because the kept copy may be one.
    const QStringList kept
        = QDir(disk.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".old"));
    ASSERT_EQ(kept.size(), 1);
    // The second message follows the refusal's own text after a line break and names the kept copy
    // and its folder, which is how the author can find the old picture again.
    EXPECT_TRUE(error->description.endsWith(
        QStringLiteral("\r\nΤο παλιό αρχείο «P0000012.jpg» δεν μπόρεσε να μπει πίσω στη θέση του: η συσκευή "
                       "επιτρέπει μόνο ανάγνωση. Κρατήθηκε ως «%1» στον φάκελο «%2».")
            .arg(kept.first(), m_folder + QStringLiteral("/Photos"))))
        << error->description.toStdString();
    // A message that began with the line break would mean that the refusal's own reason was
    // missing.
    EXPECT_FALSE(error->description.startsWith(QStringLiteral("\r\n")));
    EXPECT_EQ(dbtest::readFile(disk.path() + QLatin1Char('/') + kept.first()), QByteArray("old picture"));
    EXPECT_EQ(field(12, QStringLiteral("Oros")), QStringLiteral("α"));
}

TEST_F(EuretirioTest, AMissingMediaFolderIsReportedAndNothingIsWritten)
{
    // QDir::rmdir removes only an empty folder, which Sounds is here, as no sound has been stored.
    QDir(m_folder).rmdir(QStringLiteral("Sounds"));
    Euretirio glossary;
    open(glossary);
    glossary.AddNew();
    glossary.setOros(QStringLiteral("α"));
    glossary.setSound(chosen(QStringLiteral("s.wav")));
    EXPECT_TRUE(glossary.Update());
    // The term stays pending after the error, and no row is left that names a sound which was
    // never copied.
    EXPECT_TRUE(glossary.IsNew());
    EXPECT_EQ(m_rows->count(QStringLiteral("Euretirio")), 0);
}
