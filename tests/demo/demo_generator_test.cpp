// The pieces of the demo content generator: the markup of the texts, the data files' checks, the
// numbered file names, the pictures and the sounds.

#include "platform/database/database.h"
#include "platform/rtf/rich_text_runs.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_writer.h"
#include "resources/demo/demo_builder.h"
#include "resources/demo/demo_content.h"
#include "resources/demo/demo_geography.h"
#include "resources/demo/demo_markup.h"
#include "resources/demo/demo_pictures.h"
#include "resources/demo/demo_sounds.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QTextDocument>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// ---------------------------------------------------------------------------------- markup

TEST(DemoMarkup, ReadsHotPhrasesParagraphsAndHeadings)
{
    // A case compares the text, the phrase count and the presence of an error separately, because
    // the parser is expected to return its text and phrases even when it reports a mistake.
    struct Case
    {
        const char *body;
        const char *plain;
        // Counts glossary links in [[ ]] and comment links in {{ }} together.
        int phrases;
        bool error;
    };
    // A single line break inside a paragraph becomes a space, while a blank line becomes one line
    // break; a heading loses its ## and ends its own paragraph. An unclosed [[ stays in the text
    // as typed and yields no phrase, but a closed phrase with a missing key or an empty visible
    // part still counts as one phrase beside its error.
    const Case cases[] = {
        { "Απλό κείμενο.", "Απλό κείμενο.", 0, false },
        { "Ο [[Κύψελος]] έγινε τύραννος.", "Ο Κύψελος έγινε τύραννος.", 1, false },
        { "Οι [[Βακχιαδών|Βακχιάδες]] και {{τύραννος|c-t}}.", "Οι Βακχιαδών και τύραννος.", 2, false },
        { "Πρώτη γραμμή\nσυνεχίζει.\n\nΔεύτερη.", "Πρώτη γραμμή συνεχίζει.\nΔεύτερη.", 0, false },
        { "## Τίτλος\nΚείμενο.", "Τίτλος\nΚείμενο.", 0, false },
        { "Ανοιχτό [[χωρίς τέλος.", "Ανοιχτό [[χωρίς τέλος.", 0, true },
        { "Σχόλιο {{χωρίς κλειδί}}.", "Σχόλιο χωρίς κλειδί.", 1, true },
        { "Κενό [[|Όρος]].", "Κενό .", 1, true },
    };
    for (const Case &c : cases) {
        const demo::MarkedText marked = demo::parseMarkup(QString::fromUtf8(c.body));
        EXPECT_EQ(marked.plainText, QString::fromUtf8(c.plain)) << c.body;
        EXPECT_EQ(marked.phrases.size(), c.phrases) << c.body;
        EXPECT_EQ(!marked.error.isEmpty(), c.error) << c.body;
    }
    const demo::MarkedText marked
        = demo::parseMarkup(QStringLiteral("Οι [[Βακχιαδών|Βακχιάδες]] και {{τύραννος|c-t}}."));
    // Stops the test here if the count is off, since the lines below index both entries.
    ASSERT_EQ(marked.phrases.size(), 2);
    EXPECT_EQ(marked.phrases[0].kind, demo::HotPhrase::Kind::Glossary);
    // The part before the bar is what the reader sees and the part after it is what is looked up,
    // so an inflected form in the sentence can point to the term's own heading.
    EXPECT_EQ(marked.phrases[0].phrase, QStringLiteral("Βακχιαδών"));
    EXPECT_EQ(marked.phrases[0].target, QStringLiteral("Βακχιάδες"));
    EXPECT_EQ(marked.phrases[1].kind, demo::HotPhrase::Kind::Comment);
    EXPECT_EQ(marked.phrases[1].target, QStringLiteral("c-t"));
}

TEST(DemoMarkup, ColoursSurviveTheRichTextFile)
{
    // The colours are checked on the document read back, so building, writing and reading all have
    // to keep them.
    QTextDocument built;
    demo::buildDocument(QStringLiteral("Η [[Κόρινθος|Κ]] και το {{εμπόριο|c}}, στην Ελλάδα."), built);
    QTextDocument read;
    ASSERT_TRUE(platform::readRtf(platform::writeRtf(built), read).ok());
    const QString text = read.toPlainText();
    // The positions below are searched for in this text, so a mismatch would make the colour
    // checks meaningless.
    ASSERT_EQ(text, QStringLiteral("Η Κόρινθος και το εμπόριο, στην Ελλάδα."));
    const int glossary = int(text.indexOf(QStringLiteral("Κόρινθος")));
    const int comment = int(text.indexOf(QStringLiteral("εμπόριο")));
    // The lengths are those of the visible words: Κόρινθος has 8 letters and starts at 2, εμπόριο
    // has 7 and starts at 18.
    EXPECT_EQ(platform::spanColour(read, glossary, 8), QColor(255, 0, 0));
    EXPECT_EQ(platform::spanColour(read, comment, 7), QColor(0, 0, 255));
    // The first and last characters lie outside both phrases, which shows that the colour neither
    // starts early nor runs on to the end.
    EXPECT_EQ(platform::characterColour(read, 0), QColor(Qt::black));
    EXPECT_EQ(platform::characterColour(read, int(text.size()) - 1), QColor(Qt::black));
    for (const platform::RichTextRun &run : platform::richTextRuns(read)) {
        // Picks the run that holds the first letter of the phrase, the end being exclusive: a run
        // with start 2 and length 8 covers positions 2 to 9. Only the glossary phrase is expected
        // in bold.
        if (run.start <= glossary && glossary < run.start + run.length) {
            EXPECT_TRUE(run.bold);
        }
        if (run.start <= comment && comment < run.start + run.length) {
            EXPECT_FALSE(run.bold);
        }
    }
}

// ------------------------------------------------------------------------------ data files

// Writes a small data folder: the given extra text is added to a valid minimal content.
QString dataFolder(const QString &hint, const QString &extra)
{
    const QString folder = testenv::freshDir(hint);
    QFile file(QDir(folder).filePath("content.txt"));
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a QString.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The records depend on one another: the resource uses the declared place, period and keyword,
    // its two hot phrases need the term and the comment at the end, and the activity needs
    // scenario 1 and the resource. Renaming one of them breaks every test that expects this base
    // to load. It ends with a blank line so that the extra text starts a new record.
    const QString base = QStringLiteral(
        "@places\n---\nΚόρινθος\n\n@periods\n---\nΑρχαϊκή εποχή\n\n@keywords\n---\nεμπόριο\n\n"
        "@kinds\n---\nΑγγεία\nΝομίσματα\nΕπιγραφές\nΝαοί\nΑγάλματα\n\n@glossarytypes\n---"
        "\nΠρόσωπα\nΤόποι\nΈννοιες\n\n"
        "@theme 1\nname: Κόρινθος\n\n@scenario 1\ntheme: 1\nname: Σενάριο\n\n"
        "@activity 1\nname: Δραστηριότητα\nscenarios: 1\nsources: text\n\n"
        "@resource text\ntype: written\nplace: Κόρινθος\nperiod: Αρχαϊκή εποχή\nbook: Βιβλίο\nkeywords: "
        "εμπόριο\n---\n"
        "Ο [[Κύψελος]] και το {{εμπόριο|c-e}}.\n\n"
        "@term Κύψελος\ntype: people\n---\nΤύραννος.\n\n@comment c-e\n---\nΣχόλιο.\n\n");
    // The file is closed when the function returns, so the content is on disk before a caller
    // loads the folder.
    file.write((base + extra).toUtf8());
    return folder;
}

TEST(DemoContent, AValidFolderLoads)
{
    demo::Content content;
    QStringList errors;
    EXPECT_TRUE(demo::loadContent(dataFolder("valid", QString()), content, errors))
        << errors.join('\n').toStdString();
    EXPECT_EQ(content.activities.size(), 1);
    EXPECT_EQ(content.resources.size(), 1);
    EXPECT_EQ(content.numberedResources().first()->key, QStringLiteral("text"));
}

TEST(DemoContent, MistakesInTheDataAreReported)
{
    struct Case
    {
        const char *name;
        // One record added to the valid base, so the refusal comes from this record and not from
        // the rest of the folder.
        const char *extra;
        const char *message; // a part of the expected message
    };
    // Added records take keys the base does not use, such as theme 2 or activity 2; only the last
    // case reuses the key text, on purpose. In the case of the term linked twice the visible forms
    // differ, but both lead to Κύψελος, so it is the target that counts.
    const Case cases[] = {
        { "unknown term",
            "@resource a\ntype: written\nplace: Κόρινθος\nperiod: Αρχαϊκή εποχή\nbook: "
            "Β\n---\n[[Άγνωστος]]\n",
            "no glossary term" },
        { "unknown comment",
            "@resource a\ntype: written\nplace: Κόρινθος\nperiod: Αρχαϊκή εποχή\nbook: "
            "Β\n---\n{{λέξη|c-x}}\n",
            "no comment" },
        { "term linked twice",
            "@resource a\ntype: written\nplace: Κόρινθος\nperiod: Αρχαϊκή εποχή\nbook: Β\n---\n[[Κύψελος]] "
            "και [[Κυψέλου|Κύψελος]]\n",
            "linked twice" },
        { "undeclared place",
            "@resource a\ntype: written\nplace: Σπάρτη\nperiod: Αρχαϊκή εποχή\nbook: Β\n---\nΚείμενο.\n",
            "undeclared place" },
        { "undeclared keyword",
            "@resource a\ntype: written\nplace: Κόρινθος\nperiod: Αρχαϊκή εποχή\nbook: Β\nkeywords: "
            "πόλεμος\n---\nΚείμενο.\n",
            "undeclared keyword" },
        { "misspelt field", "@theme 2\nnmae: Αθήνα\n", "has no field nmae" },
        { "missing source", "@activity 2\nname: Δ\nscenarios: 1\nsources: nowhere\n",
            "names source nowhere" },
        { "missing scenario", "@activity 2\nname: Δ\nscenarios: 6\nsources: text\n", "names scenario 6" },
        { "picture without kind",
            "@resource p\ntype: pictorial\nplace: Κόρινθος\nperiod: Αρχαϊκή εποχή\ncaption: Κ\ndraw: coin\n",
            "needs kind" },
        { "hot phrase in a plain legend",
            "@resource p\ntype: map\nplace: Κόρινθος\nperiod: Αρχαϊκή εποχή\ncaption: Κ\ndraw: "
            "map\n---\n[[Κύψελος]]\n",
            "cannot hold hot phrases" },
        { "resource twice",
            "@resource text\ntype: written\nplace: Κόρινθος\nperiod: Αρχαϊκή εποχή\nbook: Β\n---\nΚ.\n",
            "defined twice" },
    };
    for (const Case &c : cases) {
        demo::Content content;
        QStringList errors;
        EXPECT_FALSE(demo::loadContent(dataFolder("bad", QString::fromUtf8(c.extra)), content, errors))
            << c.name;
        // Looks for the message anywhere in the joined list, as one mistake may bring further
        // messages with it.
        EXPECT_TRUE(errors.join('\n').contains(QString::fromUtf8(c.message)))
            << c.name << ": " << errors.join('\n').toStdString();
    }
}

// Seven digits is a minimum width: 42 gets five zeros in front, while the eight digits of 12345678
// are all kept, since dropping one could give two files the same name.
TEST(DemoContent, NumberedFileNamesPadToSevenDigitsAndNeverCut)
{
    EXPECT_EQ(demo::numberedFileName('P', 42, "jpg"), QStringLiteral("P0000042.jpg"));
    EXPECT_EQ(demo::numberedFileName('S', 7, "wav"), QStringLiteral("S0000007.wav"));
    EXPECT_EQ(demo::numberedFileName('R', 12345678, "rtf"), QStringLiteral("R12345678.rtf"));
}

// --------------------------------------------------------------------------------- building

TEST(DemoBuild, ARebuildReplacesItsOwnFilesAndLeavesOthersAlone)
{
    const QString out = testenv::freshDir("build");
    demo::BuildOptions options;
    options.viewerFolder = QDir(out).filePath("bin/Ormelina");
    options.authoringFolder = QDir(out).filePath("demo/ormelina");
    options.workFolder = QDir(out).filePath("work");
    options.password = "build-test-password";

    // Builds the demo into the same three folders each time, with the header of the term record
    // swapped for the given one. The data folder is written anew from the base on each call, so
    // the header to replace is there again. The given record must end with a line break, because
    // the --- line follows it directly.
    const auto build = [&](const QString &termRecord) {
        demo::Content content;
        QStringList errors;
        const QString folder = dataFolder("data", QString());
        QFile file(QDir(folder).filePath("content.txt"));
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        QString text = QString::fromUtf8(file.readAll());
        text.replace(QStringLiteral("@term Κύψελος\ntype: people\n"), termRecord);
        // Empties the file before writing; otherwise a shorter text would leave the tail of the
        // old one behind.
        file.resize(0);
        file.write(text.toUtf8());
        // Closing flushes the new text, which the loader then reads through a file of its own.
        file.close();
        EXPECT_TRUE(demo::loadContent(folder, content, errors)) << errors.join('\n').toStdString();
        EXPECT_TRUE(demo::buildDemo(content, options, errors)) << errors.join('\n').toStdString();
    };
    // The portrait is the only drawing in the data, so it gets picture number 1.
    const QString photo = QDir(options.authoringFolder).filePath("Photos/P0000001.jpg");
    build(QStringLiteral("@term Κύψελος\ntype: people\ndraw: portrait name=Κύψελος\n"));
    // Without this the later check that the picture is gone would also pass if it had never been
    // made.
    ASSERT_TRUE(QFile::exists(photo));
    // The one written resource goes under the same number to both folders, Piges for authoring and
    // RTFs for the viewer.
    EXPECT_TRUE(QFile::exists(QDir(options.authoringFolder).filePath("Piges/R0000001.rtf")));
    EXPECT_TRUE(QFile::exists(QDir(options.viewerFolder).filePath("RTFs/R0000001.rtf")));

    // Files that others put into the same folders, such as the worksheet templates.
    const QStringList foreign = { QDir(options.viewerFolder).filePath("DOCs/orml1.docx"),
        QDir(options.viewerFolder).filePath("Sounds/foreign.wav"),
        QDir(options.authoringFolder).filePath("Photos/foreign.jpg") };
    for (const QString &path : foreign) {
        QFile file(path);
        // Opening creates the file but not its folder, so the first build must already have made
        // DOCs, Sounds and Photos.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write("not ours");
    }

    // The same term without its draw line, so this build has no picture to make.
    build(QStringLiteral("@term Κύψελος\ntype: people\n"));
    EXPECT_FALSE(QFile::exists(photo)); // the term lost its picture
    for (const QString &path : foreign)
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();

    // The viewer's copy opens only with the password; the authoring copy opens as it is.
    platform::DbError error;
    const QString sealed = QDir(options.viewerFolder).filePath("ormelina.sqlite");
    EXPECT_EQ(platform::Database::open(sealed, platform::OpenMode::ReadOnly, &error), nullptr);
    auto viewer
        = platform::Database::openSealed(sealed, options.password, &error, platform::OpenMode::ReadOnly);
    ASSERT_NE(viewer, nullptr) << error.description.toStdString();
    auto terms
        = viewer->openRecordset("SELECT Oros, Picture FROM Euretirio", {}, platform::RecordsetType::Snapshot);
    ASSERT_TRUE(terms && !terms->eof());
    EXPECT_EQ(terms->value("Oros").toString(), QStringLiteral("Κύψελος"));
    // The row comes from the second build; a database left over from the first would still name
    // the portrait.
    EXPECT_TRUE(terms->value("Picture").isNull());
    EXPECT_NE(platform::Database::open(QDir(options.authoringFolder).filePath("ormelina.sqlite"),
                  platform::OpenMode::ReadOnly, &error),
        nullptr);
}

// ----------------------------------------------------------------------- pictures, sounds

TEST(DemoPictures, RecipesDrawOrSayWhatIsWrong)
{
    struct Case
    {
        // A recipe is a painter's name followed by key=value settings, with quotes around a value
        // that may hold spaces.
        const char *recipe;
        bool draws;
    };
    const Case cases[] = {
        { "vase shape=olpe style=protocorinthian scene=hoplites", true },
        { "coin city=athens side=both", true },
        { "inscription style=ostrakon text=\"ΜΕΓΑΚΛΕΣ/ΗΙΠΠΟΚΡΑΤΟΣ\"", true },
        { "temple view=plan front=6 side=15 rooms=2 name=\"Ναός\"", true },
        { "statue subject=kouros variant=3", true }, { "map region=attica marks=trittyes", true },
        { "unicorn", false }, // no such painter
        { "vase shape=olpe colour=red", false }, // no such setting
        { "vase shape=bottle", false }, // no such shape
        { "inscription text=\"unclosed", false }, // unclosed quote
        { "temple columns=many", false }, // not a number
    };
    for (const Case &c : cases) {
        QString error;
        const QImage image
            = demo::drawPicture(QString::fromUtf8(c.recipe), QStringLiteral("Λεζάντα"), &error);
        // An image and an error exclude each other: a recipe that draws leaves the error empty,
        // and a refused one gives a null image and a reason.
        EXPECT_EQ(!image.isNull(), c.draws) << c.recipe << ": " << error.toStdString();
        EXPECT_EQ(error.isEmpty(), c.draws) << c.recipe;
    }
}

// Every name on a map stands clear of every other name and inside the map, at the size the demo
// draws its maps and at a smaller one.
TEST(DemoPictures, MapNamesNeitherOverlapNorLeaveTheMap)
{
    struct Case
    {
        const char *region;
        const char *marks;
    };
    const Case cases[] = { { "corinthia", "none" }, { "isthmus", "none" }, { "greece", "none" },
        { "colonies", "none" }, { "attica", "none" }, { "attica", "towns" }, { "attica", "trittyes" },
        { "aegean", "none" }, { "saronic", "none" } };
    for (const QRectF &area : { QRectF(0, 0, 560, 420), QRectF(0, 0, 480, 360) }) {
        for (const Case &c : cases) {
            // Names the region, the marks and the width in a failure message, for example "attica
            // towns 480".
            SCOPED_TRACE(std::string(c.region) + " " + c.marks + " " + std::to_string(int(area.width())));
            const auto labels
                = demo::mapLabelBoxes(area, QString::fromLatin1(c.region), QString::fromLatin1(c.marks));
            // With no labels the loops below would check nothing and the test would pass.
            ASSERT_FALSE(labels.isEmpty());
            for (int i = 0; i < labels.size(); ++i) {
                EXPECT_TRUE(area.contains(labels[i].second)) << labels[i].first.toStdString();
                // Starting after i compares each pair once and never a box with itself. Boxes that
                // merely share an edge do not count as intersecting.
                for (int j = i + 1; j < labels.size(); ++j) {
                    EXPECT_FALSE(labels[i].second.intersects(labels[j].second))
                        << labels[i].first.toStdString() << " / " << labels[j].first.toStdString();
                }
            }
        }
    }
    // The case that was seen: on the Aegean map Corinth's name lay over Athens's.
    const auto aegean
        = demo::mapLabelBoxes(QRectF(0, 0, 560, 420), QStringLiteral("aegean"), QStringLiteral("none"));
    // A default rectangle is not valid, so the assertion after the loop also shows that both names
    // were found on the map.
    QRectF corinth;
    QRectF athens;
    for (const auto &[name, box] : aegean) {
        if (name == QStringLiteral("Κόρινθος"))
            corinth = box;
        if (name == QStringLiteral("Αθήνα"))
            athens = box;
    }
    ASSERT_TRUE(corinth.isValid() && athens.isValid());
    EXPECT_FALSE(corinth.intersects(athens));
}

TEST(DemoSounds, MakesWaveFilesOrRefusesTheRecipe)
{
    QString error;
    const QByteArray wav = demo::synthesise(QStringLiteral("lyre D4 F#4 Bb4"), &error);
    ASSERT_FALSE(wav.isEmpty()) << error.toStdString();
    EXPECT_TRUE(wav.startsWith("RIFF"));
    // Bytes 8 to 15 hold the form type and the name of the first chunk, whose trailing space is
    // part of the name.
    EXPECT_EQ(wav.mid(8, 8), QByteArray("WAVEfmt "));
    // The size at byte 4 leaves out the 8 bytes up to its own end, and the one at byte 40 leaves
    // out the whole 44-byte header. A file of 1044 bytes must therefore say 1036 and 1000, both in
    // little-endian order.
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 4), quint32(wav.size() - 8));
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 40), quint32(wav.size() - 44));
    // The first word is the instrument and the rest are notes; "lyre" alone has nothing to play.
    for (const char *bad : { "", "harp C4", "lyre", "lyre H9", "drum C4" }) {
        // Cleared in each round, or the message of the previous recipe would satisfy the check for
        // this one.
        error.clear();
        EXPECT_TRUE(demo::synthesise(QString::fromUtf8(bad), &error).isEmpty()) << bad;
        EXPECT_FALSE(error.isEmpty()) << bad;
    }
}

} // namespace
