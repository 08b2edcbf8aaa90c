// Checks the demo content that the build generated: the database that the programs open on, its
// files, and what the screens, worksheets and the museum library expect to find in it.

#include "platform/database/database.h"
#include "platform/database/greek_text.h"
#include "platform/files/paths.h"
#include "platform/rtf/rich_text_runs.h"
#include "platform/rtf/rtf_file.h"
#include "platform/rtf/rtf_reader.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Both macros must expand to string literals, because QStringLiteral works only on a literal. The
// authoring folder holds the plain database and the viewer folder the sealed one, under the same
// file name.
const QString kAuthoringFolder = QStringLiteral(ORMELINA_DEMO_AUTHORING_DIR);
const QString kViewerFolder = QStringLiteral(ORMELINA_DEMO_VIEWER_DIR);

// The rows of a query as maps from field name to value.
QList<QVariantMap> rows(platform::Database &db, const QString &sql, const QVariantList &parameters = {})
{
    platform::DbError error;
    auto rs = db.openRecordset(sql, parameters, platform::RecordsetType::Snapshot, &error);
    // A failed query is reported here without stopping the test, and the caller gets an empty
    // list. Loops over the result then do nothing, but the test has already failed.
    EXPECT_TRUE(rs.has_value()) << sql.toStdString() << ": " << error.description.toStdString();
    QList<QVariantMap> result;
    if (!rs)
        return result;
    while (!rs->eof()) {
        // The map keeps one value per field name, so a query that joins tables must give its
        // columns different names.
        QVariantMap row;
        for (const QString &field : rs->fieldNames())
            row.insert(field, rs->value(field));
        result << row;
        rs->moveNext();
    }
    return result;
}

// Meant for queries with one column: the map is sorted by field name, so with several columns
// first() would take the alphabetically first one and not the first selected. Without a row the
// result is an invalid QVariant, which toInt() turns into 0 and toString() into an empty string.
QVariant scalar(platform::Database &db, const QString &sql, const QVariantList &parameters = {})
{
    const QList<QVariantMap> result = rows(db, sql, parameters);
    return result.isEmpty() ? QVariant() : result.first().first();
}

class DemoDatabase : public ::testing::Test
{
protected:
    // Opens the database once for all tests of the fixture. They can share it because it is
    // read-only, so no test can change what another one sees.
    static void SetUpTestSuite()
    {
        platform::DbError error;
        // release() hands ownership to the raw static pointer, and TearDownTestSuite deletes it.
        s_db = platform::Database::open(
            QDir(kAuthoringFolder).filePath("ormelina.sqlite"), platform::OpenMode::ReadOnly, &error)
                   .release();
        ASSERT_NE(s_db, nullptr) << error.description.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete s_db;
        s_db = nullptr;
    }
    // db() dereferences the pointer without a check, so a database that failed to open must stop
    // each test before its body runs.
    void SetUp() override { ASSERT_NE(s_db, nullptr); }

    static platform::Database &db() { return *s_db; }
    static platform::Database *s_db;
};

platform::Database *DemoDatabase::s_db = nullptr;

// ------------------------------------------------------------------------------ structure

TEST_F(DemoDatabase, HoldsTheThreeThemes)
{
    QList<int> ids;
    for (const QVariantMap &row : rows(db(), "SELECT ThemeID, Theme FROM Themes ORDER BY ThemeID")) {
        ids << row.value("ThemeID").toInt();
        EXPECT_FALSE(row.value("Theme").toString().isEmpty());
    }
    // Comparing the whole list also catches a fourth theme or a gap in the numbers. It relies on
    // the ORDER BY above.
    EXPECT_EQ(ids, (QList<int> { 1, 2, 3 }));
}

TEST_F(DemoDatabase, HoldsTheScenariosOfTheMenusAndNoScenarioSix)
{
    // Scenario → theme: Corinth 1 to 3, art 4 and 5, Athens 7 to 10.
    const QMap<int, int> expected
        = { { 1, 1 }, { 2, 1 }, { 3, 1 }, { 4, 3 }, { 5, 3 }, { 7, 2 }, { 8, 2 }, { 9, 2 }, { 10, 2 } };
    QMap<int, int> actual;
    for (const QVariantMap &row : rows(db(), "SELECT ScenarioID, ThemeID, Scenario FROM Scenarios")) {
        actual.insert(row.value("ScenarioID").toInt(), row.value("ThemeID").toInt());
        EXPECT_FALSE(row.value("Scenario").toString().isEmpty());
    }
    // The maps must match in both directions, so a missing scenario, a scenario under the wrong
    // theme and an added scenario 6 all fail.
    EXPECT_EQ(actual, expected);
}

// Every line of the three theme menus: the activity it opens and the scenario it sets.
struct MenuLine
{
    const char *menu;
    int activity;
    int scenario;
};

// Activities 1 to 35 each appear once, and the test below relies on that when it compares the
// totals. A new menu line therefore needs its activity in the database and new totals there.
const MenuLine kMenuLines[] = {
    { "frmKorinthos", 1, 1 },
    { "frmKorinthos", 2, 1 },
    { "frmKorinthos", 3, 2 },
    { "frmKorinthos", 4, 2 },
    { "frmKorinthos", 5, 2 },
    { "frmKorinthos", 6, 2 },
    { "frmKorinthos", 7, 3 },
    { "frmKorinthos", 8, 3 },
    { "frmKorinthos", 9, 3 },
    { "frmKorinthos", 10, 3 },
    { "frmTexni", 11, 4 },
    { "frmTexni", 12, 4 },
    { "frmTexni", 13, 4 },
    { "frmTexni", 14, 4 },
    { "frmTexni", 15, 4 },
    { "frmTexni", 16, 4 },
    { "frmTexni", 17, 5 },
    { "frmTexni", 18, 5 },
    { "frmTexni", 19, 5 },
    { "frmTexni", 20, 5 },
    { "frmTexni", 21, 5 },
    { "frmTexni", 22, 5 },
    { "frmTexni", 23, 5 },
    { "frmAthina", 24, 7 },
    { "frmAthina", 25, 7 },
    { "frmAthina", 26, 8 },
    { "frmAthina", 27, 8 },
    { "frmAthina", 28, 8 },
    { "frmAthina", 29, 8 },
    { "frmAthina", 30, 9 },
    { "frmAthina", 31, 9 },
    { "frmAthina", 32, 9 },
    { "frmAthina", 33, 10 },
    { "frmAthina", 34, 10 },
    { "frmAthina", 35, 10 },
};

TEST_F(DemoDatabase, EveryMenuLineOpensAnActivityOfItsScenarioWithResources)
{
    // The theme numbers do not follow the order of the table above: frmTexni comes second there
    // but is theme 3.
    const QMap<QString, int> themeOfMenu = { { "frmKorinthos", 1 }, { "frmAthina", 2 }, { "frmTexni", 3 } };
    for (const MenuLine &line : kMenuLines) {
        SCOPED_TRACE(::testing::Message() << line.menu << " activity " << line.activity);
        EXPECT_FALSE(scalar(db(), "SELECT Activity FROM Activities WHERE ActivityID = ?", { line.activity })
                         .toString()
                         .isEmpty());
        // Exactly one link is required, so both a missing and a doubled row fail.
        EXPECT_EQ(
            scalar(db(), "SELECT COUNT(*) FROM RelScenarioActivity WHERE ScenarioID = ? AND ActivityID = ?",
                { line.scenario, line.activity })
                .toInt(),
            1);
        // For example, activity 17 stands under frmTexni with scenario 5, and that scenario must
        // belong to theme 3.
        EXPECT_EQ(
            scalar(db(), "SELECT ThemeID FROM Scenarios WHERE ScenarioID = ?", { line.scenario }).toInt(),
            themeOfMenu.value(line.menu));
        // The workspace shows at most 30 buttons, in the order of AA.
        const QList<QVariantMap> links = rows(
            db(), "SELECT AA FROM RelActivityResource WHERE ActivityID = ? ORDER BY AA", { line.activity });
        EXPECT_GE(links.size(), 1);
        EXPECT_LE(links.size(), 30);
        // AA has to run from 1 without gaps or repeats. Three links numbered 1, 2, 4 would fail at
        // i = 2, where 3 is expected.
        for (int i = 0; i < links.size(); ++i)
            EXPECT_EQ(links[i].value("AA").toInt(), i + 1);
    }
    // The loop has found each activity from 1 to 35, so a total of 35 leaves no room for one that
    // no menu opens.
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM Activities").toInt(), 35);
    EXPECT_EQ(scalar(db(), "SELECT MIN(ActivityID) FROM Activities").toInt(), 1);
    EXPECT_EQ(scalar(db(), "SELECT MAX(ActivityID) FROM Activities").toInt(), 35);
}

TEST_F(DemoDatabase, TheLookupTablesHoldTheNumbersTheViewersRelyOn)
{
    // Only the numbers 1 to 5 are counted, so further rows would be allowed here; ResTypes below
    // must have exactly four.
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM FotoKind WHERE FotoKindID BETWEEN 1 AND 5").toInt(), 5);
    EXPECT_EQ(
        scalar(db(), "SELECT COUNT(*) FROM EuretirioTypes WHERE EuretirioTypeID BETWEEN 1 AND 3").toInt(), 3);
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM ResTypes").toInt(), 4);
    // An entry is needed in each of the three sections, not only the section's own row in the
    // lookup table.
    for (int type = 1; type <= 3; ++type)
        EXPECT_GT(
            scalar(db(), "SELECT COUNT(*) FROM Euretirio WHERE EuretirioTypeID = ?", { type }).toInt(), 0)
            << type;
}

TEST_F(DemoDatabase, AllFourSourceTypesAndAllFivePictureKindsOccur)
{
    QSet<int> types;
    QSet<int> kinds;
    for (const QVariantMap &row :
        rows(db(), "SELECT ResourceID, ResTypeID, Kind, Caption, Book FROM Resources")) {
        const int type = row.value("ResTypeID").toInt();
        SCOPED_TRACE(row.value("ResourceID").toInt());
        types << type;
        // Types 1 and 6 must carry a kind, while types 2 and 5 must leave it null.
        if (type == 1 || type == 6) {
            // The resource buttons have a picture set only for kinds 1 to 5.
            ASSERT_FALSE(row.value("Kind").isNull());
            EXPECT_GE(row.value("Kind").toInt(), 1);
            EXPECT_LE(row.value("Kind").toInt(), 5);
            kinds << row.value("Kind").toInt();
        } else {
            EXPECT_TRUE(row.value("Kind").isNull());
        }
        // Type 2 is named by its book, the other types by their caption.
        if (type == 2) {
            EXPECT_FALSE(row.value("Book").toString().isEmpty()); // the window's title
        } else {
            EXPECT_FALSE(row.value("Caption").toString().isEmpty());
        }
    }
    // Comparing sets demands that each value occurs at least once and that no other does, so a
    // source of type 3 or 4 would fail.
    EXPECT_EQ(types, (QSet<int> { 1, 2, 5, 6 }));
    EXPECT_EQ(kinds, (QSet<int> { 1, 2, 3, 4, 5 }));
}

// --------------------------------------------------------------------------------- files

struct FileField
{
    // Each query renames its columns to Id and Name, so that one loop can read all seven.
    const char *query;
    const char *authoredFolder;
    // Empty when the viewer folder gets no copy of these files, as with the action documents.
    const char *viewerFolder;
    char letter;
};

TEST_F(DemoDatabase, EveryFileNamedExistsInItsFolderUnderItsNumberedName)
{
    const FileField fields[] = {
        { "SELECT ResourceID AS Id, TextPath AS Name FROM Resources", "Piges", "RTFs", 'R' },
        { "SELECT ResourceID AS Id, PicturePath AS Name FROM Resources", "Pictures", "Pictures", 'P' },
        { "SELECT EuretirioID AS Id, Picture AS Name FROM Euretirio", "Photos", "Photos", 'P' },
        { "SELECT EuretirioID AS Id, Sound AS Name FROM Euretirio", "Sounds", "Sounds", 'S' },
        { "SELECT EuretirioID AS Id, Video AS Name FROM Euretirio", "Videos", "Videos", 'V' },
        { "SELECT CommentID AS Id, Picture AS Name FROM Comments", "Photos", "Photos", 'C' },
        { "SELECT ActivityID AS Id, ActionsDocument AS Name FROM Activities", "Actions", "", 'A' },
    };
    int named = 0;
    for (const FileField &field : fields) {
        for (const QVariantMap &row : rows(db(), field.query)) {
            // Null means that the row has no file, which is allowed here. An empty name is not
            // null, so it goes on and fails the pattern below.
            if (row.value("Name").isNull())
                continue;
            ++named;
            const QString name = row.value("Name").toString();
            SCOPED_TRACE(::testing::Message() << field.query << ": " << name.toStdString());
            // The name is appended to a folder below, so it must not bring path parts of its own.
            EXPECT_TRUE(platform::isBareFileName(name));
            // The number is the row's own Id padded with zeros to seven digits: for letter P and
            // Id 12 the pattern is ^P0000012\.[a-z0-9]+$. A file linked to the wrong row therefore
            // fails even if it exists, and so does an extension in capitals.
            const QRegularExpression pattern(QStringLiteral("^%1%2\\.[a-z0-9]+$")
                                                 .arg(QLatin1Char(field.letter))
                                                 .arg(row.value("Id").toInt(), 7, 10, QLatin1Char('0')));
            EXPECT_TRUE(pattern.match(name).hasMatch());
            EXPECT_TRUE(QFile::exists(
                QDir(kAuthoringFolder).filePath(QString::fromLatin1(field.authoredFolder) + '/' + name)));
            // Looks at the first character, which is the terminating zero when the folder name is
            // empty.
            if (*field.viewerFolder) {
                EXPECT_TRUE(QFile::exists(
                    QDir(kViewerFolder).filePath(QString::fromLatin1(field.viewerFolder) + '/' + name)));
            }
        }
    }
    // The loops above would also pass if the columns were nearly all null, so a minimum number of
    // named files is required.
    EXPECT_GT(named, 200);
    // Which sources have which files.
    EXPECT_EQ(
        scalar(db(), "SELECT COUNT(*) FROM Resources WHERE ResTypeID IN (2, 6) AND TextPath IS NULL").toInt(),
        0);
    EXPECT_EQ(
        scalar(db(), "SELECT COUNT(*) FROM Resources WHERE ResTypeID <> 2 AND PicturePath IS NULL").toInt(),
        0);
    EXPECT_EQ(
        scalar(db(), "SELECT COUNT(*) FROM Resources WHERE ResTypeID = 2 AND TextRTF IS NULL").toInt(), 0);
}

TEST_F(DemoDatabase, EveryPictureAndSoundIsReadable)
{
    for (const QString &sub : { QStringLiteral("Pictures"), QStringLiteral("Photos") }) {
        const QDir dir(QDir(kAuthoringFolder).filePath(sub));
        const QStringList files = dir.entryList(QDir::Files);
        EXPECT_FALSE(files.isEmpty()) << sub.toStdString();
        for (const QString &file : files) {
            // The constructor decodes the file, and the image stays null if that fails, so a
            // damaged picture is caught and not only a missing one.
            const QImage image(dir.filePath(file));
            EXPECT_FALSE(image.isNull()) << file.toStdString();
            EXPECT_LE(image.width(), 800) << file.toStdString(); // modest sizes keep the build small
        }
    }
    const QDir sounds(QDir(kAuthoringFolder).filePath("Sounds"));
    for (const QString &file : sounds.entryList(QDir::Files)) {
        QFile wav(sounds.filePath(file));
        ASSERT_TRUE(wav.open(QIODevice::ReadOnly));
        // A WAV file starts with RIFF, four bytes of size and then WAVE. Twelve bytes cover all
        // three, and the size in the middle is not compared.
        const QByteArray head = wav.read(12);
        EXPECT_TRUE(head.startsWith("RIFF") && head.endsWith("WAVE")) << file.toStdString();
    }
}

TEST_F(DemoDatabase, TheViewersOwnFilesAreThere)
{
    // The start music and narration, and the sketch that worksheet 9 opens on the drawing board.
    QStringList names = { QStringLiteral("Sounds/Coti2.wav"), QStringLiteral("Pictures/P000074.bmp") };
    for (int i = 1; i <= 7; ++i)
        names << QStringLiteral("Sounds/E%1.wav").arg(i);
    for (const QString &name : names)
        EXPECT_TRUE(QFile::exists(QDir(kViewerFolder).filePath(name))) << name.toStdString();
    EXPECT_FALSE(QImage(QDir(kViewerFolder).filePath("Pictures/P000074.bmp")).isNull());
    // Asks only that the folders exist, whatever they contain. DOCs and RTFs belong to the viewer
    // alone, Actions and Piges to authoring alone.
    for (const char *sub : { "RTFs", "Pictures", "Photos", "Sounds", "Videos", "DOCs" })
        EXPECT_TRUE(QDir(QDir(kViewerFolder).filePath(QString::fromLatin1(sub))).exists()) << sub;
    for (const char *sub : { "Actions", "Piges", "Photos", "Pictures", "Sounds", "Videos" })
        EXPECT_TRUE(QDir(QDir(kAuthoringFolder).filePath(QString::fromLatin1(sub))).exists()) << sub;
}

// ---------------------------------------------------------------------------- hot phrases

// Finds the phrase as the text viewer does: the first occurrence, ignoring letter case, whose
// first character is not black; it counts only when all its characters share one colour.
struct Marked
{
    // Returning {} leaves this false and the colour invalid, so a phrase that was not found also
    // fails the comparison with the link colour.
    bool found = false;
    QColor colour;
    bool bold = false;
};

// Walks through the occurrences until one starts in a colour other than black, and judges the
// phrase by that one alone. Positions in the plain text are used directly as character positions
// in the document, so the two must count alike.
Marked markPhrase(const QTextDocument &document, const QString &phrase)
{
    const QString text = document.toPlainText();
    int from = 0;
    while (true) {
        const int pos = int(text.indexOf(phrase, from, Qt::CaseInsensitive));
        if (pos < 0)
            return {};
        if (platform::characterColour(document, pos) != QColor(Qt::black)) {
            // Without a common colour the search ends here; a later occurrence is not tried, even
            // if it is coloured evenly.
            const auto colour = platform::spanColour(document, pos, int(phrase.size()));
            if (!colour || *colour == QColor(Qt::black))
                return {};
            bool bold = true;
            for (const platform::RichTextRun &run : platform::richTextRuns(document)) {
                // Picks the runs that overlap the phrase, with both ends exclusive. For a phrase
                // at 10 with length 5, a run covering 0 to 9 and a run starting at 15 are left
                // out, while one at 12 counts. One overlapping run that is not bold makes the
                // whole phrase not bold.
                if (run.start < pos + phrase.size() && run.start + run.length > pos)
                    bold = bold && run.bold;
            }
            return { true, *colour, bold };
        }
        // Steps by one character and not by the length of the phrase, so overlapping occurrences
        // are tried too: "aa" in "aaa" is looked at from 0 and from 1.
        from = pos + 1;
    }
}

TEST_F(DemoDatabase, EveryLinkPhraseStandsInItsTextInTheLinkColour)
{
    struct Link
    {
        const char *query;
        QColor colour;
        // False means that boldness is not checked, not that the phrase must be without it.
        bool bold;
    };
    // Phrases linked to a Euretirio entry are red and bold, those linked to a comment are blue.
    const Link links[] = {
        { "SELECT r.ResourceID, r.TextPath, l.ExactPhrase FROM RelEuretirioResource l JOIN Resources r ON "
          "r.ResourceID = l.ResourceID",
            QColor(255, 0, 0), true },
        { "SELECT r.ResourceID, r.TextPath, l.ExactPhrase FROM RelCommentResource l JOIN Resources r ON "
          "r.ResourceID = l.ResourceID",
            QColor(0, 0, 255), false },
    };
    int checked = 0;
    for (const Link &link : links) {
        for (const QVariantMap &row : rows(db(), link.query)) {
            const QString phrase = row.value("ExactPhrase").toString();
            SCOPED_TRACE(::testing::Message()
                << "resource " << row.value("ResourceID").toInt() << ": " << phrase.toStdString());
            // An empty phrase would match at any position, so it is ruled out before the search.
            ASSERT_FALSE(phrase.isEmpty());
            QTextDocument document;
            const auto result = platform::loadRtfFile(
                QDir(kAuthoringFolder).filePath("Piges/" + row.value("TextPath").toString()), document);
            ASSERT_TRUE(result.ok()) << result.message.toStdString();
            // The colours come from the RTF formatting, so a text taken as plain could not show
            // any link.
            ASSERT_FALSE(result.plainText);
            const Marked marked = markPhrase(document, phrase);
            EXPECT_TRUE(marked.found);
            EXPECT_EQ(marked.colour, link.colour);
            if (link.bold) {
                EXPECT_TRUE(marked.bold);
            }
            ++checked;
        }
    }
    // Guards against a pass with few or no links to check.
    EXPECT_GT(checked, 100);
}

TEST_F(DemoDatabase, TextsOutsideTheHotPhrasesAreBlack)
{
    // Only the link colours may appear, or the viewers would take a stray colour for a phrase.
    for (const QVariantMap &row :
        rows(db(), "SELECT ResourceID, TextPath FROM Resources WHERE TextPath IS NOT NULL")) {
        QTextDocument document;
        // Reads the viewer's copy in RTFs, while the test of the link phrases reads the authoring
        // copy in Piges.
        ASSERT_TRUE(platform::loadRtfFile(
            QDir(kViewerFolder).filePath("RTFs/" + row.value("TextPath").toString()), document)
                        .ok());
        for (const platform::RichTextRun &run : platform::richTextRuns(document)) {
            const bool allowed = run.colour == QColor(Qt::black) || run.colour == QColor(255, 0, 0)
                || run.colour == QColor(0, 0, 255);
            EXPECT_TRUE(allowed) << row.value("ResourceID").toInt() << " " << run.colour.name().toStdString();
        }
    }
}

// ---------------------------------------------------------------- what other screens name

TEST_F(DemoDatabase, TheTermsTheWorksheetsOpenExistInTheirSections)
{
    struct Term
    {
        const char *oros;
        // The EuretirioTypeID under which the entry must be filed.
        int section;
    };
    const Term terms[] = { { "Σφίγγα", 2 }, { "Ανθέμιο", 2 }, { "Κυκλώπεια τείχη", 2 }, { "Δίγλωσσος", 3 } };
    for (const Term &term : terms) {
        const QList<QVariantMap> found
            = rows(db(), "SELECT Oros, EuretirioTypeID, Epexigisi FROM Euretirio WHERE Oros = ?",
                { QString::fromUtf8(term.oros) });
        // A second entry with the same name would leave it open which one a worksheet gets, so
        // exactly one is required.
        ASSERT_EQ(found.size(), 1) << term.oros;
        // The = in the query compares by the collation of the column, so the spelling is compared
        // again here, character by character.
        EXPECT_EQ(found.first().value("Oros").toString(), QString::fromUtf8(term.oros)); // spelled exactly
        EXPECT_EQ(found.first().value("EuretirioTypeID").toInt(), term.section) << term.oros;
        QTextDocument explanation;
        // The explanation is RTF held in the field itself, so it is parsed from the string and not
        // loaded from a file.
        const auto result = platform::readRtf(found.first().value("Epexigisi").toString(), explanation);
        EXPECT_TRUE(result.ok() && !result.plainText) << term.oros;
        // RTF can parse without error and still contain nothing but blanks, which would open as an
        // empty explanation.
        EXPECT_FALSE(explanation.toPlainText().trimmed().isEmpty()) << term.oros;
    }
}

TEST_F(DemoDatabase, TheKeywordsTheWorksheetsSearchWithFindSources)
{
    // These must match the stored keywords letter for letter, and each has to lead to at least two
    // sources.
    for (const char *keyword :
        { "αποικισμός Κορίνθου", "επικοινωνίες", "αττικά αρχιτεκτονικά γλυπτά", "νομοθεσία Σόλωνα" }) {
        EXPECT_GE(
            scalar(db(),
                "SELECT COUNT(*) FROM Keywords k JOIN RelKeywordResource r ON r.KeywordID = k.KeywordID "
                "WHERE k.Keyword = ?",
                { QString::fromUtf8(keyword) })
                .toInt(),
            2)
            << keyword;
    }
}

TEST_F(DemoDatabase, EveryShelfOfTheMuseumLibraryListsItsOwnBooks)
{
    // The shelves in region order; region 21 is the inscriptions.
    const QStringList shelves = {
        "Όμηρος",
        "Ησίοδος",
        "Πίνδαρος",
        "Ηρόδοτος",
        "Θουκυδίδης",
        "Στράβων",
        "Παυσανίας",
        "Αριστοτέλης",
        "Πλούταρχος",
        "Ξενοφών",
        "Διόδωρος Σικελιώτης",
        "Νικόλαος Δαμασκηνός",
        "Πλίνιος ο Πρεσβύτερος",
        "Πλάτων",
        "Ε. Ανδρέου - Κ. Νικολάου",
        "Σόλων",
        "Θέογνις",
        "Ισοκράτης",
        "Αρχίλοχος",
        "Βιτρούβιος",
        "Σοφοκλής",
        "Inscriptiones Graecae",
        "Απολλόδωρος",
    };
    // The position in the list is the region number, so a dropped or added name would shift the
    // later shelves and region 21 would no longer be the inscriptions.
    ASSERT_EQ(shelves.size(), 23);
    for (int region = 0; region < shelves.size(); ++region) {
        const QString shelf = shelves[region];
        SCOPED_TRACE(shelf.toStdString());
        const bool inscriptions = region == 21;
        // The name may stand anywhere in the column, so a shelf also lists an author whose longer
        // name contains it. The check for a single author below catches such a clash.
        const QList<QVariantMap> listed = rows(db(),
            inscriptions
                ? "SELECT ResTypeID, Author, Book, Caption, TextPath FROM Resources WHERE Caption LIKE ?"
                : "SELECT ResTypeID, Author, Book, Caption, TextPath FROM Resources WHERE Author LIKE ?",
            { "%" + shelf + "%" });
        EXPECT_GE(listed.size(), 1);
        QSet<QString> paths;
        QSet<QString> authors;
        for (const QVariantMap &row : listed) {
            EXPECT_EQ(row.value("ResTypeID").toInt(), 2);
            EXPECT_FALSE(row.value(inscriptions ? "Caption" : "Book").toString().isEmpty());
            // A null path turns into an empty string here, which the check after the loop looks
            // for. Two books sharing a text would make the set smaller than the list.
            paths << row.value("TextPath").toString();
            authors << row.value("Author").toString();
        }
        // Each book opens its own text, and a shelf never picks up another author's books.
        EXPECT_EQ(paths.size(), listed.size());
        EXPECT_FALSE(paths.contains(QString()));
        // The inscriptions are found by caption, so their authors are not compared.
        if (!inscriptions) {
            EXPECT_EQ(authors.size(), 1);
        }
    }
    // Inscriptions also carry the words in their title, so the search shows them with the
    // inscription icon.
    EXPECT_EQ(scalar(db(),
                  "SELECT COUNT(*) FROM Resources WHERE Caption LIKE '%Inscriptiones Graecae%' "
                  "AND Book NOT LIKE '%Inscriptiones Graecae%'")
                  .toInt(),
        0);
}

TEST_F(DemoDatabase, TheSearchFiltersAllHaveSomethingToFind)
{
    // The 22 equals the number of shelves matched by author: 23 less the inscriptions.
    EXPECT_GE(
        scalar(db(), "SELECT COUNT(DISTINCT Author) FROM Resources WHERE Author IS NOT NULL").toInt(), 22);
    EXPECT_GE(
        scalar(db(), "SELECT COUNT(DISTINCT Museum) FROM Resources WHERE Museum IS NOT NULL").toInt(), 5);
    // COUNT(DISTINCT ...) skips nulls, so sources without a place add nothing to the number.
    EXPECT_GE(scalar(db(), "SELECT COUNT(DISTINCT PlaceID) FROM Resources").toInt(), 10);
    EXPECT_GE(scalar(db(), "SELECT COUNT(DISTINCT ChronologicalID) FROM Resources").toInt(), 5);
    // Every place, period and keyword offered in the lists finds at least one source.
    EXPECT_EQ(scalar(db(),
                  "SELECT COUNT(*) FROM Places p WHERE NOT EXISTS (SELECT 1 FROM Resources r WHERE r.PlaceID "
                  "= p.PlaceID)")
                  .toInt(),
        0);
    EXPECT_EQ(scalar(db(),
                  "SELECT COUNT(*) FROM Chronologicals c WHERE NOT EXISTS "
                  "(SELECT 1 FROM Resources r WHERE r.ChronologicalID = c.ChronologicalID)")
                  .toInt(),
        0);
    EXPECT_EQ(scalar(db(),
                  "SELECT COUNT(*) FROM Keywords k WHERE NOT EXISTS "
                  "(SELECT 1 FROM RelKeywordResource r WHERE r.KeywordID = k.KeywordID)")
                  .toInt(),
        0);
}

// ------------------------------------------------------------------------ sealed database

TEST(DemoSealedDatabase, OpensWithTheBuildPasswordOnlyAndHoldsTheSameContent)
{
    QFile secret(QStringLiteral(ORMELINA_CONTENT_PASSWORD_FILE));
    ASSERT_TRUE(secret.open(QIODevice::ReadOnly));
    // Trimmed because a line break at the end of the file would otherwise become part of the
    // password.
    const QByteArray password = secret.readAll().trimmed();
    ASSERT_FALSE(password.isEmpty());
    // Keeps only the read bits of group and others; the result is 0 when neither is set.
    EXPECT_EQ(QFile(secret.fileName()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);

    const QString sealedPath = QDir(kViewerFolder).filePath("ormelina.sqlite");
    QFile sealed(sealedPath);
    ASSERT_TRUE(sealed.open(QIODevice::ReadOnly));
    // An ordinary SQLite file begins with exactly this text followed by a zero byte, 16 bytes in
    // all.
    EXPECT_FALSE(sealed.read(16).startsWith("SQLite format 3")); // not readable without the password
    sealed.close();

    platform::DbError error;
    // One extra character must be enough to make opening fail at once with a null pointer, not
    // later at the first query.
    EXPECT_EQ(
        platform::Database::openSealed(sealedPath, password + "x", &error, platform::OpenMode::ReadOnly),
        nullptr);
    auto viewer = platform::Database::openSealed(sealedPath, password, &error, platform::OpenMode::ReadOnly);
    ASSERT_NE(viewer, nullptr) << error.description.toStdString();
    auto authoring = platform::Database::open(
        QDir(kAuthoringFolder).filePath("ormelina.sqlite"), platform::OpenMode::ReadOnly, &error);
    ASSERT_NE(authoring, nullptr) << error.description.toStdString();
    // Compares the number of rows in these ten tables, not the values in them.
    for (const char *table : { "Themes", "Scenarios", "Activities", "Resources", "RelActivityResource",
             "Euretirio", "Comments", "RelEuretirioResource", "RelCommentResource", "RelKeywordResource" }) {
        // A table name cannot be bound as a query parameter, so it is put into the text of the
        // statement; the names come from the fixed list above.
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table));
        // If a query failed on both sides, the two invalid values would compare equal, but rows()
        // has by then reported the failure.
        EXPECT_EQ(scalar(*viewer, sql), scalar(*authoring, sql)) << table;
    }
}

} // namespace
