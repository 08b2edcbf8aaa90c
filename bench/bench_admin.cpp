// The authoring program: compacting a large database when the main window closes, against a plain
// copy of the same file (the aim: at most twice the copy), and opening a database from the start
// window's "Διαχείριση Βάσης" to the main window on screen (the aim: under 100 ms with 100,000
// sources).

#include "authoring/shell/frm_select_database.h"
#include "authoring/shell/module1.h"
#include "authoring/shell/ormeli_main.h"
#include "bench/support/bench_support.h"
#include "content_db/mod_create_db.h"
#include "content_db/reg_access.h"
#include "platform/database/compaction.h"
#include "platform/database/database.h"
#include "platform/ui/end_program.h"
#include "platform/ui/message_service.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A content database with `sources` written sources whose texts together make about `megabytes`.
QString makeDatabase(const QString &path, int sources, int megabytes)
{
    // A file already at the path is returned as it stands, whatever `sources` and `megabytes` say,
    // so different sizes need different paths.
    if (QFileInfo::exists(path))
        return path;
    if (!CreateContentDatabase(path))
        return QString();
    auto database = platform::Database::open(path, platform::OpenMode::Exclusive);
    if (!database)
        return QString();
    // One transaction covers all the inserts, which spares SQLite a commit for each row.
    platform::Transaction transaction(*database);
    database->execute(QStringLiteral("INSERT INTO Places (Place) VALUES ('Κόρινθος')"));
    database->execute(QStringLiteral("INSERT INTO Chronologicals (Chronological) VALUES ('Αρχαϊκή')"));
    // Bytes of text per source: 200 MB over 10,000 sources gives 209,715,200 / 10,000 = 20,971.
    // The product is taken in 64 bits, since an int would overflow from 2048 MB. `sources` must
    // not be zero.
    const qint64 textBytes = qint64(megabytes) * 1024 * 1024 / sources;
    QString text;
    // The text grows by 50 fragments at a time until its UTF-8 length reaches the target, so it
    // may overshoot by part of a block. UTF-8 is measured because a Greek letter takes two bytes
    // there but one QChar. With `megabytes` at 0 the text stays empty and the column is stored as
    // null.
    for (int i = 0; megabytes > 0 && text.toUtf8().size() < textBytes; i += 50) {
        for (int j = i; j < i + 50; ++j)
            text += QStringLiteral("{\\rtf1 Ο ναός του Απόλλωνα %1 } ").arg(j);
    }
    for (int i = 1; i <= sources; ++i) {
        // The place and period are both 1, the rows inserted just above. Author names repeat every
        // 97 sources: 1 and 98 share one.
        database->execute(QStringLiteral("INSERT INTO Resources (ResTypeID, PlaceID, ChronologicalID, Book, "
                                         "Author, TextRTF) VALUES (2, 1, 1, ?, ?, ?)"),
            { QStringLiteral("Βιβλίο %1").arg(i), QStringLiteral("Συγγραφέας %1").arg(i % 97),
                megabytes > 0 ? QVariant(text) : QVariant() });
    }
    transaction.commit();
    return path;
}

QString largeDatabase()
{
    // Built at the first call and kept for the process, so compaction and the plain copy work on
    // the same file. A failure is kept too, as an empty path.
    static const QString path
        = makeDatabase(bench::scratch().filePath(QStringLiteral("large.sqlite")), 10000, 200);
    return path;
}

void BM_CompactLargeDatabase(benchmark::State &state)
{
    const QString path = largeDatabase();
    if (path.isEmpty()) {
        state.SkipWithError("no database");
        return;
    }
    for (auto _ : state) {
        // A returned value means failure. The same file is compacted each time, so from the second
        // iteration on it has already been compacted once.
        if (auto error = platform::compactDatabaseFile(path)) {
            state.SkipWithError(qPrintable(error->description));
            break;
        }
    }
    // Read after the loop, so this is the size that compaction left.
    state.counters["MB"] = double(QFileInfo(path).size()) / (1024 * 1024);
}
BENCHMARK(BM_CompactLargeDatabase)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same file copied into its folder and flushed to the disk, as safely as compaction leaves it.
void BM_PlainCopyOfTheSameFile(benchmark::State &state)
{
    const QString path = largeDatabase();
    const QString copy = path + QStringLiteral(".copy");
    for (auto _ : state) {
        // QFile::copy refuses to overwrite, so the copy of the previous iteration must go first.
        // The removal is part of the measured time.
        QFile::remove(copy);
        if (!QFile::copy(path, copy)) {
            state.SkipWithError("copy failed");
            break;
        }
        // QFile::copy may return while the data is still in the system's cache; fsync brings the
        // wait for the disk into the measurement.
        const int fd = ::open(QFile::encodeName(copy).constData(), O_RDONLY);
        ::fsync(fd);
        ::close(fd);
    }
    QFile::remove(copy);
}
BENCHMARK(BM_PlainCopyOfTheSameFile)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenDatabaseToMainWindow(benchmark::State &state)
{
    // With 0 megabytes the sources carry no text: this case is about the number of rows, not the
    // size of the file.
    const QString path = makeDatabase(
        QDir(qEnvironmentVariable("ORMELINA_DATA_DIR")).filePath(QStringLiteral("large/ormelina1.sqlite")),
        100000, 0);
    if (path.isEmpty() || !RegAccess().WriteDB(QStringLiteral("Μεγάλη"), path)) {
        state.SkipWithError("no database");
        return;
    }
    platform::ScopedMessageRecorder messages;
    platform::ScopedEndProgramInterceptor ends;
    double clock = 0;
    // The start window reads this local variable through the lambda, so the clock must be taken
    // back before the function returns.
    frmSelectDatabase::setClock([&clock] { return clock; });
    auto &start = platform::Form::shared<frmSelectDatabase>();
    start.show();
    // The timer is fired by hand until the slide ends. A direct connection runs its handlers
    // before invokeMethod returns, so no event loop or real waiting is needed.
    while (!start.slide().finished())
        QMetaObject::invokeMethod(start.Timer1(), "timeout", Qt::DirectConnection);
    // One more tick, with the clock moved on by 1, lets the timer's handler see that time has
    // passed since the slide ended.
    clock += 1;
    QMetaObject::invokeMethod(start.Timer1(), "timeout", Qt::DirectConnection);
    QAction *open = start.findChild<QAction *>(QStringLiteral("mnuAdministrateDB"));
    auto &main = platform::Form::shared<OrmeliMain>();
    for (auto _ : state) {
        open->trigger();
        // Handles the events that opening has queued, so that they count in the measured time.
        QApplication::processEvents();
        if (!main.isVisible()) {
            state.SkipWithError("the main window did not open");
            break;
        }
        state.PauseTiming();
        main.goBack(); // closes and compacts
        state.ResumeTiming();
    }
    // The forms go before the Module1 state they work with is reset, and the clock is cleared
    // before the local variable behind it disappears.
    platform::Form::destroySharedForms();
    Module1::reset();
    frmSelectDatabase::setClock(nullptr);
}
BENCHMARK(BM_OpenDatabaseToMainWindow)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    // The catalogue and the authoring folder are the benchmark's own, never the user's.
    qputenv("ORMELINA_REGISTRY", bench::scratch().filePath(QStringLiteral("registry")).toUtf8());
    // Made before any benchmark runs, because SQLite creates a database file but not the folders
    // above it.
    QDir(bench::scratch().path()).mkpath(QStringLiteral("data/large"));
    qputenv("ORMELINA_DATA_DIR", bench::scratch().filePath(QStringLiteral("data")).toUtf8());
    return bench::runBenchmarks<QApplication>(argc, argv);
}
