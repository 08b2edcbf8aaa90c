// The presentation viewer's costs: from the start to its first window on a database of 100,000
// resources; opening an activity of 60 resources (the workspace's tiles, each with its viewer made
// and waiting) and switching to another such activity, as the navigation tree does; and opening a
// text window on a text of about 100 KB whose 100 hot words are loaded from the database and
// marked. Between two runs, untimed, the events they posted are delivered, as the program's event
// loop does between two commands.

#include "bench/support/bench_support.h"
#include "content_db/mod_create_db.h"
#include "content_db/reg_access.h"
#include "platform/database/database.h"
#include "platform/rtf/rtf_writer.h"
#include "platform/ui/end_program.h"
#include "platform/ui/form.h"
#include "platform/ui/message_service.h"
#include "presentation_viewer/frm_new_first.h"
#include "presentation_viewer/mdi_form1.h"
#include "presentation_viewer/mod_global.h"
#include "presentation_viewer/presentation_windows.h"
#include "toolbar_control/host/server_library.h"
#include "viewer/presentation/cls_texts.h"
#include "viewer/presentation/frm_text_resource.h"
#include "viewer/presentation/rich_text_box.h"
#include "viewer/shell/frm_small_button.h"
#include "viewer/shell/mdi_form1.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

namespace {

using presentation::modGlobal;

// Builds a content database in a scratch folder and times the presentation viewer against it, from
// the start of the program down to the marking of hot words in one text. The database is made once
// per process by prepare(), and the benchmarks pass its result to bench::ready() before their
// timed loops, so building it is not measured. A call to start() then gives each benchmark a newly
// started viewer, reached through shared form instances. The texts and the database rows are tied
// together by phrase() and kHotWords, which both sides use. The loops check that the expected
// windows, buttons or marks appeared, so a run that did less work is reported as an error and not
// as a fast time.
constexpr int kResources = 100000;
// Activities 2 and 3 take resources 1000 to 1059 and 2000 to 2059, so kResources must stay at 2059
// or more for the linked rows to exist.
constexpr int kActivityResources = 60;
// Shared by longText(), by the rows written in prepare() and by the checks on the number marked,
// which expect all of them to be found.
constexpr int kHotWords = 100;
// Equal to the ActivityID that prepare() links to resource 1 with literal numbers; the two must
// change together.
constexpr int kLongText = 1; // the activity of the long text

// Writes number + 17 in base 16 with syllables as digits, lowest digit first, and then the number
// itself. For 0, n is 17, which gives λο (17 % 16 = 1) and again λο (1), so the phrase is "λολος
// 0". Starting at 17 gives at least two syllables. longText() and prepare() both call it, so the
// text and the database agree to the letter.
QString phrase(int number)
{
    static const QStringList syllables
        = QStringLiteral("κα λο ρι θο με να πε τυ ξε δω γη φα σι χο μπ ζυ").split(QLatin1Char(' '));
    QString word;
    int n = number + 17;
    do {
        word += syllables.at(n % syllables.size());
        n /= syllables.size();
    } while (n > 0);
    return word + QStringLiteral("ος ") + QString::number(number);
}

// About 100 KB of rich text: Greek prose with the 100 phrases, each a few times in black before its
// one coloured occurrence (red and bold for a term, blue for a comment).
QByteArray longText()
{
    const QStringList prose = QStringLiteral(
        "Η αρχαία Κόρινθος ήταν μία από τις μεγαλύτερες και πλουσιότερες πόλεις της Ελλάδας, "
        "χτισμένη στον Ισθμό ανάμεσα στον Σαρωνικό και στον Κορινθιακό κόλπο")
                                  .split(QLatin1Char(' '));
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat plain;
    plain.setFontFamilies({ QStringLiteral("Times New Roman") });
    plain.setForeground(QColor(0, 0, 0));
    QTextCharFormat term = plain;
    term.setForeground(QColor(255, 0, 0));
    term.setFontWeight(QFont::Bold);
    QTextCharFormat comment = plain;
    comment.setForeground(QColor(0, 0, 255));
    QByteArray rtf;
    // Both conditions are needed: the size alone could be reached before the last phrase has its
    // coloured occurrence, and the phrases alone could leave the text too short. The size is
    // measured once per 400 words, so the result may pass 100 KB by up to one such batch.
    for (int count = 0, placed = 0; rtf.size() < 100 * 1024 || placed < kHotWords;) {
        for (int step = 0; step < 400; ++step, ++count) {
            cursor.insertText(prose.at(count % prose.size()) + QLatin1Char(' '), plain);
            // True at counts 5, 20, 35, 50 and so on, alternately odd and even. At 5 phrase 0 is
            // written in black and then coloured; at 20 phrase 1 is written in black only; at 35
            // it comes in black again and then coloured. One phrase is thus finished every 30
            // words, the hundredth at count 2975, and after that only prose follows.
            if (count % 15 == 5 && placed < kHotWords) {
                cursor.insertText(phrase(placed) + QLatin1Char(' '), plain);
                if (count % 2 == 1) {
                    // Even numbers get the comment's colour and odd ones the term's, the same
                    // split by which prepare() fills Comments and Euretirio.
                    cursor.insertText(phrase(placed), placed % 2 == 0 ? comment : term);
                    // The space is inserted as plain text so that the coloured stretch is exactly
                    // the phrase.
                    cursor.insertText(QStringLiteral(" "), plain);
                    ++placed;
                }
            }
            if (count % 150 == 149)
                cursor.insertBlock();
        }
        rtf = platform::writeRtf(document);
    }
    return rtf;
}

// A program folder, a registry with the toolbar library and the chosen database: 100,000 resources,
// activity 1 with the long text, activities 2 and 3 with 60 resources each (texts and pictures,
// every file present). An empty string when all is ready, else what went wrong.
QString prepare()
{
    // A static initialised by a lambda runs once; later calls return the stored string, so a
    // failed preparation is reported again to the next benchmark and not retried.
    static const QString result = [] {
        const QString root = bench::scratch().path();
        // Both variables are set before the library is registered and the database chosen, so that
        // code reading them from here on finds the scratch folder.
        qputenv("ORMELINA_REGISTRY", QDir(root).filePath(QStringLiteral("registry")).toUtf8());
        qputenv("ORMELINA_DATA_DIR", QDir(root).filePath(QStringLiteral("data")).toUtf8());
        // Static, so the library object outlives this lambda and stays for the benchmarks that
        // follow.
        static component::ServerLibrary library { QStringLiteral(PELINDRA_LIBRARY_PATH) };
        if (library.load() != component::kOk || library.registerServer() != component::kOk)
            return QStringLiteral("the toolbar library could not be registered");

        const QString folder = QDir(root).filePath(QStringLiteral("Κόρινθος"));
        // mkpath also makes the missing parent, so this loop creates the folder that the database
        // file goes into.
        for (const char *sub : { "Actions", "Piges", "Photos", "Pictures", "Sounds", "Videos" })
            QDir(folder).mkpath(QString::fromLatin1(sub));
        const QString path = QDir(folder).filePath(QStringLiteral("ormelina1.sqlite"));
        if (!CreateContentDatabase(path))
            return QStringLiteral("the content database could not be created");
        {
            // The database and its transaction are local to this block, and both are gone before
            // the choice is written and a viewer is started.
            auto database = platform::Database::open(path, platform::OpenMode::Exclusive);
            platform::Database &db = *database;
            // One transaction for all the rows: with a commit for each insert, SQLite would take
            // far longer over the 100,000 resources.
            platform::Transaction transaction(db);
            db.execute(QStringLiteral("INSERT INTO Places (PlaceID, Place) VALUES (1, 'Κόρινθος')"));
            db.execute(QStringLiteral(
                "INSERT INTO Chronologicals (ChronologicalID, Chronological) VALUES (1, 'Αρχαϊκή')"));
            db.execute(QStringLiteral(
                "INSERT INTO EuretirioTypes (EuretirioTypeID, EuretirioType) VALUES (1, 'Πρόσωπα')"));
            for (int theme = 1; theme <= 5; ++theme)
                db.execute(QStringLiteral("INSERT INTO Themes (ThemeID, Theme) VALUES (?, ?)"),
                    { theme, QStringLiteral("Θέμα %1").arg(theme) });
            db.execute(QStringLiteral(
                "INSERT INTO Scenarios (ScenarioID, ThemeID, Scenario) VALUES (1, 1, 'Η πόλη')"));
            for (int activity = 1; activity <= 3; ++activity) {
                db.execute(QStringLiteral("INSERT INTO Activities (ActivityID, Activity) VALUES (?, ?)"),
                    { activity, QStringLiteral("Δραστηριότητα %1").arg(activity) });
                db.execute(
                    QStringLiteral("INSERT INTO RelScenarioActivity (ScenarioID, ActivityID) VALUES (1, ?)"),
                    { activity });
            }
            // One picture and two texts serve all the resources, so the files named in the rows
            // exist without 100,000 of them being written.
            QImage picture(160, 120, QImage::Format_RGB32);
            picture.fill(QColor(180, 110, 60));
            picture.save(QDir(folder).filePath(QStringLiteral("Pictures/P.png")), "PNG");
            QFile shortText(QDir(folder).filePath(QStringLiteral("Piges/R.rtf")));
            shortText.open(QIODevice::WriteOnly);
            shortText.write("{\\rtf1\\ansi\\ansicpg1253 Ο δίολκος του Ισθμού.}");
            shortText.close();
            QFile text(QDir(folder).filePath(QStringLiteral("Piges/L.rtf")));
            text.open(QIODevice::WriteOnly);
            text.write(longText());
            text.close();

            for (int id = 1; id <= kResources; ++id) {
                // Even ids are pictures and odd ids texts, so an activity of 60 consecutive ids
                // has 30 of each. Resource 1000 gets P.png and a Lezanda, with no TextPath; 1001
                // gets R.rtf and no PicturePath; resource 1 alone gets the long text.
                const bool isPicture = id % 2 == 0;
                db.execute(
                    QStringLiteral("INSERT INTO Resources (ResourceID, ResTypeID, PlaceID, ChronologicalID, "
                                   "Book, Caption, PicturePath, TextPath, Lezanda) "
                                   "VALUES (?, ?, 1, 1, ?, ?, ?, ?, ?)"),
                    { id, isPicture ? 1 : 2, QStringLiteral("Βιβλίο %1").arg(id),
                        QStringLiteral("Αγγείο %1").arg(id),
                        isPicture ? QVariant(QStringLiteral("P.png")) : QVariant(),
                        isPicture ? QVariant()
                                  : QVariant(id == 1 ? QStringLiteral("L.rtf") : QStringLiteral("R.rtf")),
                        isPicture ? QVariant(QStringLiteral("Λεζάντα του αγγείου.")) : QVariant() });
            }
            db.execute(
                QStringLiteral("INSERT INTO RelActivityResource (ActivityID, ResourceID) VALUES (1, 1)"));
            // The two ranges do not overlap, so a switch between activities 2 and 3 finds no
            // resource in common.
            for (int i = 0; i < kActivityResources; ++i) {
                db.execute(
                    QStringLiteral("INSERT INTO RelActivityResource (ActivityID, ResourceID) VALUES (2, ?)"),
                    { 1000 + i });
                db.execute(
                    QStringLiteral("INSERT INTO RelActivityResource (ActivityID, ResourceID) VALUES (3, ?)"),
                    { 2000 + i });
            }
            // Ids start at 1 while phrases start at 0: i = 0 becomes comment 1 with phrase(0), i =
            // 1 becomes term 2 with phrase(1). Comments end up with the odd ids and terms with the
            // even ones, all linked to resource 1.
            for (int i = 0; i < kHotWords; ++i) {
                if (i % 2 == 0) {
                    db.execute(
                        QStringLiteral("INSERT INTO Comments (CommentID, Comment) VALUES (?, 'Σχόλιο')"),
                        { i + 1 });
                    db.execute(
                        QStringLiteral("INSERT INTO RelCommentResource (CommentID, ResourceID, ExactPhrase) "
                                       "VALUES (?, 1, ?)"),
                        { i + 1, phrase(i) });
                } else {
                    db.execute(QStringLiteral(
                                   "INSERT INTO Euretirio (EuretirioID, EuretirioTypeID, Oros, Epexigisi) "
                                   "VALUES (?, 1, ?, 'Εξήγηση')"),
                        { i + 1, phrase(i) });
                    db.execute(QStringLiteral(
                                   "INSERT INTO RelEuretirioResource (EuretirioID, ResourceID, ExactPhrase) "
                                   "VALUES (?, 1, ?)"),
                        { i + 1, phrase(i) });
                }
            }
            // A true result from commit() means failure here, the reverse of setDefaultDB() below.
            if (transaction.commit())
                return QStringLiteral("the resources could not be written");
        }
        if (!RegAccess().setDefaultDB(QStringLiteral("Αρχαϊκή Κόρινθος"), path))
            return QStringLiteral("the choice could not be written");
        // Inside the run-once lambda, so the windows are registered a single time, before the
        // first start().
        presentation::registerPresentationWindows();
        return QString();
    }();
    return result;
}

// The viewer opened, the activity window is not: a first start.
void start()
{
    // The reset comes before Main(), so that a repeated start does not go on from the globals of
    // the run before.
    modGlobal::reset();
    presentation::Main();
}

// From the start to the first window shown; the window goes again between runs.
void startToTheFirstWindow(benchmark::State &state)
{
    // Both guards are in place before the viewer starts. The second is also read in the loop: a
    // start that asked for the program's end counts as failed, even with a window on screen.
    platform::ScopedMessageRecorder messages;
    platform::ScopedEndProgramInterceptor ends;
    if (!bench::ready(state, prepare()))
        return;
    for (auto _ : state) {
        start();
        // Looks the window up without making it, so the check cannot itself create the window it
        // is testing for.
        auto *first = platform::Form::sharedIfCreated<presentation::frmNewFirst>();
        if (!first || !first->isVisible() || ends.calls() != 0) {
            state.SkipWithError("the first window did not open");
            break;
        }
        state.PauseTiming();
        first->unload();
        bench::deliverPendingEvents();
        state.ResumeTiming();
    }
}

// The very first start of the process: nothing drawn or read before it.
void BM_FirstStartToTheFirstWindowOnAHundredThousandResources(benchmark::State &state)
{
    startToTheFirstWindow(state);
}
// Held to one iteration, since a second start would no longer be the first of the process. It must
// also stay registered ahead of the others, because Google Benchmark runs them in the order of
// registration by default.
BENCHMARK(BM_FirstStartToTheFirstWindowOnAHundredThousandResources)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Here the library picks the number of runs, so the one-time costs of the process are already paid
// by the benchmark above or spread over many starts.
void BM_StartToTheFirstWindowOnAHundredThousandResources(benchmark::State &state)
{
    startToTheFirstWindow(state);
}
BENCHMARK(BM_StartToTheFirstWindowOnAHundredThousandResources)->Unit(benchmark::kMillisecond);

// The viewer is started once, outside the loop; the time covers choosing the activity, showing the
// window and the count of its buttons.
void BM_OpenAnActivityOfSixtyResources(benchmark::State &state)
{
    platform::ScopedMessageRecorder messages;
    platform::ScopedEndProgramInterceptor ends;
    if (!bench::ready(state, prepare()))
        return;
    start();
    presentation::MDIForm1 &window = presentation::MDIForm1::instance();
    for (auto _ : state) {
        window.setSelectedActivity(2);
        window.show();
        if (window.ResourceCount() != kActivityResources) {
            state.SkipWithError("the activity window did not make its 60 buttons");
            break;
        }
        state.PauseTiming();
        // Back to the first window, and out of it, ready for the next opening.
        window.ButtonClick(QStringLiteral("first"));
        if (auto *first = platform::Form::sharedIfCreated<presentation::frmNewFirst>())
            first->unload();
        bench::deliverPendingEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenAnActivityOfSixtyResources)->Unit(benchmark::kMillisecond);

// The window is opened on activity 2 before the timing begins, so the loop measures the change of
// activity and not the first opening.
void BM_SwitchBetweenActivitiesOfSixtyResources(benchmark::State &state)
{
    platform::ScopedMessageRecorder messages;
    platform::ScopedEndProgramInterceptor ends;
    if (!bench::ready(state, prepare()))
        return;
    start();
    presentation::MDIForm1 &window = presentation::MDIForm1::instance();
    window.setSelectedActivity(2);
    window.show();
    int activity = 2;
    for (auto _ : state) {
        // Turns 2 into 3 and 3 into 2, so goToActivity() is never asked for the activity already
        // open. The first timed switch goes to 3.
        activity = 5 - activity;
        window.goToActivity(activity);
        state.PauseTiming();
        bench::deliverPendingEvents();
        state.ResumeTiming();
    }
    window.ButtonClick(QStringLiteral("first"));
}
BENCHMARK(BM_SwitchBetweenActivitiesOfSixtyResources)->Unit(benchmark::kMillisecond);

void BM_OpenATextOfAHundredKilobytesWithAHundredHotWords(benchmark::State &state)
{
    platform::ScopedMessageRecorder messages;
    platform::ScopedEndProgramInterceptor ends;
    if (!bench::ready(state, prepare()))
        return;
    start();
    presentation::MDIForm1 &window = presentation::MDIForm1::instance();
    window.setSelectedActivity(kLongText);
    window.show();
    // value(0) gives a null pointer when the list is empty. Activity 1 has the single resource 1,
    // so the first button is that of the long text.
    frmSmallButton *button = window.ResourceButtons().value(0);
    if (!button) {
        state.SkipWithError("the activity has no button");
        return;
    }
    for (auto _ : state) {
        button->openViewer();
        // The cast gives null when there is no viewer or it is of another class. marked then stays
        // 0 and the check below leaves the loop, so the unload() further down is reached only with
        // a viewer in hand.
        auto *viewer = qobject_cast<frmTextResource *>(button->viewer());
        int marked = 0;
        if (viewer) {
            for (const CHotWord &word : viewer->hotWords())
                marked += word.isMarked() ? 1 : 0;
        }
        if (marked != kHotWords) {
            state.SkipWithError("the text's hot words were not all marked");
            break;
        }
        state.PauseTiming();
        viewer->unload();
        bench::deliverPendingEvents();
        state.ResumeTiming();
    }
    window.ButtonClick(QStringLiteral("first"));
}
BENCHMARK(BM_OpenATextOfAHundredKilobytesWithAHundredHotWords)->Unit(benchmark::kMillisecond);

// What the text window does with the text before it is laid out on screen: the file read into the
// text box, the hot words read from the database, and each found and marked.
void BM_LoadAndMarkATextOfAHundredKilobytesWithAHundredHotWords(benchmark::State &state)
{
    platform::ScopedMessageRecorder messages;
    platform::ScopedEndProgramInterceptor ends;
    if (!bench::ready(state, prepare()))
        return;
    start();
    // Asked for after start(), since the path comes from the presentation's context and not from
    // the folder prepare() used.
    const QString path
        = presentation::presentationContext().mediaFile(ViewerContext::Media::Texts, QStringLiteral("L.rtf"));
    // One box serves all the runs, with no form or button around it.
    HotWordTextBox box;
    const clsTexts texts(clsTexts::IndexTypeRule::TypeId);
    for (auto _ : state) {
        const bool loaded = box.loadFile(path).ok();
        // Read anew in each run, as part of the measured work and because the collection is moved
        // into the box below. The argument is the resource's id, the one all the hot words are
        // linked to.
        std::optional<colHotWords> words = texts.HotWords(1);
        if (!loaded || !words) {
            state.SkipWithError("the text or its hot words could not be read");
            break;
        }
        box.setHotWords(std::move(*words));
        // Returns the number of words marked. It needs both the text and the words already in the
        // box, hence its place after loadFile() and setHotWords().
        if (box.FillHotWords() != kHotWords) {
            state.SkipWithError("the text's hot words were not all marked");
            break;
        }
    }
}
BENCHMARK(BM_LoadAndMarkATextOfAHundredKilobytesWithAHundredHotWords)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The empty third argument means there are no further benchmarks to register. The last one is
    // the clean-up, which destroys the shared forms first and resets the globals after them.
    return bench::runBenchmarks<QApplication>(argc, argv, {}, [] {
        platform::Form::destroySharedForms();
        modGlobal::reset();
    });
}
