#pragma once

#include "platform/database/database.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

// What the benchmark programs share: a scratch folder, the delivery of pending events between
// timed runs, the content databases they generate, and their main.
namespace bench {

// A folder of the program's own, gone when it ends.
QTemporaryDir &scratch();

// Delivers the posted events and the deferred deletions, as the event loop would between two
// actions of the user; benchmarks call it outside the timed part.
void deliverPendingEvents();

// The memory the process holds resident, in kilobytes.
long residentKilobytes();

// True when the data the benchmark needs is ready (`why` is empty); otherwise the benchmark is
// skipped with that reason and false is returned.
bool ready(benchmark::State &state, const QString &why);

// A text of `words` words of a small Greek (and one Latin) vocabulary chosen by `seed`, ending in a
// number: what the generated databases put in their text fields.
QString wordsText(int seed, int words);

// A content database that a benchmark generates: made by the program's own creation routine, then
// filled in one transaction by statements of which the first failure stops the rest.
class DatabaseBuilder
{
public:
    DatabaseBuilder(const QString &path, platform::OpenMode mode);
    ~DatabaseBuilder();

    // Runs a statement with bound values unless one before failed; false once any has failed.
    bool run(const QString &sql, const QVariantList &parameters = {});
    bool failed() const { return !m_why.isEmpty(); }
    // Commits and closes the database: empty when it is built, else why not.
    QString finish();

private:
    QString m_why;
    std::unique_ptr<platform::Database> m_database;
    std::optional<platform::Transaction> m_transaction;
};

// The resources the resource search looks through: `count` resources of the types 1, 2, 5 and 6 in
// turn on 40 places and 8 periods, the texts with one of 250 Greek authors and a book, the others
// with a caption, the pictorial ones with one of 60 museums, each with two of 300 keywords. With
// `kinds`, five picture kinds and one of them for each pictorial resource.
void addSearchResources(DatabaseBuilder &builder, int count, bool kinds);

// The main of a benchmark program: offscreen, an application of the given kind, `setUp` once it
// exists, the benchmarks the command line chooses, then `cleanUp` while the application still
// exists.
template <class Application>
int runBenchmarks(int &argc, char **argv, const std::function<void()> &setUp = {},
    const std::function<void()> &cleanUp = {})
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application application(argc, argv);
    if (setUp)
        setUp();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (cleanUp)
        cleanUp();
    return 0;
}

} // namespace bench
