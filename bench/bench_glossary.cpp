// The glossary record class: storing a new term with a 50 MB video, against a plain copy of the same
// video into the same folder (the aim: at most 1.5 times the copy). Both end with the file on the
// disk: the copy is flushed as the store flushes it.

#include "authoring/glossary/euretirio.h"
#include "bench/support/bench_support.h"
#include "content_db/mod_create_db.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr qint64 kVideoBytes = 50LL * 1024 * 1024;

QString folder()
{
    return bench::scratch().filePath(QStringLiteral("content"));
}

// The content folder with its database, and the video an author chooses, made once.
QString video()
{
    static const QString path = [] {
        QDir(bench::scratch().path()).mkpath(QStringLiteral("content/Videos"));
        if (!CreateContentDatabase(folder() + QStringLiteral("/ormelina1.sqlite")))
            return QString();
        const QString chosen = bench::scratch().filePath(QStringLiteral("clip.mp4"));
        QFile file(chosen);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        QByteArray block(1024 * 1024, '\0');
        for (qint64 written = 0; written < kVideoBytes; written += block.size()) {
            for (int i = 0; i < block.size(); i += 4096)
                block[i] = char(written / 4096 + i);
            file.write(block);
        }
        return chosen;
    }();
    return path;
}

void removeVideos()
{
    QDir videos(folder() + QStringLiteral("/Videos"));
    for (const QString &name : videos.entryList(QDir::Files | QDir::Hidden))
        videos.remove(name);
}

void BM_StoreTermWithVideo(benchmark::State &state)
{
    const QString chosen = video();
    Euretirio glossary;
    if (chosen.isEmpty() || glossary.setDatabasePath(folder() + QStringLiteral("/ormelina1.sqlite"))
        || glossary.OpenRecordset()) {
        state.SkipWithError("no database");
        return;
    }
    int term = 0;
    for (auto _ : state) {
        glossary.AddNew();
        glossary.setOros(QStringLiteral("Όρος %1").arg(++term));
        glossary.setVideo(chosen);
        if (auto error = glossary.Update()) {
            state.SkipWithError(qPrintable(error->description));
            break;
        }
        state.PauseTiming();
        removeVideos();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kVideoBytes);
}
BENCHMARK(BM_StoreTermWithVideo)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PlainCopyOfTheVideo(benchmark::State &state)
{
    const QString chosen = video();
    const QString copy = folder() + QStringLiteral("/Videos/copy.mp4");
    for (auto _ : state) {
        if (!QFile::copy(chosen, copy)) {
            state.SkipWithError("copy failed");
            break;
        }
        const int fd = ::open(QFile::encodeName(copy).constData(), O_RDONLY);
        ::fsync(fd);
        ::close(fd);
        state.PauseTiming();
        removeVideos();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kVideoBytes);
}
BENCHMARK(BM_PlainCopyOfTheVideo)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    // The authoring folder is the benchmark's own, never the user's.
    qputenv("ORMELINA_DATA_DIR", bench::scratch().filePath(QStringLiteral("data")).toUtf8());
    return bench::runBenchmarks<QCoreApplication>(argc, argv);
}
