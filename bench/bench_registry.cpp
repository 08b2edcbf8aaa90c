// The registry store with a large catalogue: twenty thousand values in one key, read from a file
// that another program just wrote (parsed afresh) and looked up again while the file is unchanged.

#include "platform/registry/registry_store.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr auto LM = platform::RegistryRoot::LocalMachine;
constexpr int kValues = 20000;

QByteArray storeBytes(int generation)
{
    QByteArray values;
    for (int i = 0; i < kValues; ++i)
        values += QStringLiteral(R"(%1["Βάση %2", "/data/%3/%2/ormelina.sqlite"])")
                      .arg(i == 0 ? QString() : QStringLiteral(","))
                      .arg(i)
                      .arg(generation)
                      .toUtf8();
    return R"({"format": "Ormelina registry", "version": 1, "roots": [{"name": "HKEY_LOCAL_MACHINE", )"
           R"("keys": [{"name": "Catalogue", "values": [)"
        + values + "]}]}]}";
}

QString storePath()
{
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("registry"));
}

void write(const QByteArray &bytes)
{
    QFile file(storePath());
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// Every read meets a file it has not seen: each pass alternates between two contents.
void BM_ReadChangedStore(benchmark::State &state)
{
    const QByteArray contents[2] = { storeBytes(0), storeBytes(1) };
    int pass = 0;
    for (auto _ : state) {
        state.PauseTiming();
        write(contents[pass++ % 2]);
        state.ResumeTiming();
        const auto values = platform::RegistryStore(storePath()).values(LM, QStringLiteral("Catalogue"));
        if (!values || values->size() != kValues)
            state.SkipWithError("the store was not read");
    }
}
BENCHMARK(BM_ReadChangedStore)->Unit(benchmark::kMillisecond);

// Lookups of one value in a file that does not change between them.
void BM_LookUpInUnchangedStore(benchmark::State &state)
{
    write(storeBytes(2));
    int i = 0;
    for (auto _ : state) {
        const auto value
            = platform::RegistryStore(storePath())
                  .value(LM, QStringLiteral("catalogue"), QStringLiteral("ΒΆΣΗ %1").arg(i++ % kValues));
        if (!value)
            state.SkipWithError("the value was not found");
    }
}
BENCHMARK(BM_LookUpInUnchangedStore)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
