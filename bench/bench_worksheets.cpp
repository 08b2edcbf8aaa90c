// The worksheet document of the largest worksheet: filling a copy of its template with every answer
// and saving it, and reading a saved document back (opening, checking and taking every cell).
#include "bench/support/bench_support.h"
#include "viewer/worksheets/worksheet_definition.h"
#include "viewer/worksheets/worksheet_document.h"
#include "viewer/worksheets/worksheet_template.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Returns a reference into the standard catalogue, which must hold at least one worksheet, as the
// result is dereferenced without a test.
const worksheets::WorksheetDefinition &largest()
{
    const worksheets::WorksheetCatalogue &catalogue = worksheets::WorksheetCatalogue::standard();
    const worksheets::WorksheetDefinition *found = nullptr;
    for (int number : catalogue.numbers()) {
        const worksheets::WorksheetDefinition *d = catalogue.find(number);
        // The comparison is strict, so of several worksheets with the same number of boxes the
        // first in the catalogue's order wins and both benchmarks measure the same one.
        if (!found || d->boxCount > found->boxCount)
            found = d;
    }
    return *found;
}

// Answers of a few lines each, as a student writes them.
QStringList answers(const worksheets::WorksheetDefinition &d)
{
    QStringList texts;
    // One text for each box. Each text holds a line break and a tab, so the handling of both is
    // part of what is measured.
    for (int i = 0; i < d.boxCount; ++i)
        texts << QStringLiteral("Απάντηση %1: ο κούρος στέκεται όρθιος με το αριστερό πόδι μπροστά.\n"
                                "Τα χέρια κολλητά στο σώμα, η κόμη σε πλοχμούς.\tΑρχαϊκό χαμόγελο.")
                     .arg(i + 1);
    return texts;
}

// The order of the members matters: root is constructed first, because the two paths below it are
// derived from it. The folder and all documents in it are removed when the object is destroyed.
struct Folders
{
    QTemporaryDir root;
    QString templates = root.filePath(QStringLiteral("DOCs"));
    QString output = root.filePath(QStringLiteral("out"));
    Folders()
    {
        // A catalogue of the one worksheet keeps the preparation to a single template, however
        // many the standard catalogue has.
        worksheets::WorksheetCatalogue one;
        one.add(largest());
        worksheets::writeWorksheetTemplates(one, templates);
        // These settings are static and hold for the whole process, so one Folders object serves
        // both benchmarks.
        worksheets::WorksheetDocument::setTemplatesFolder(templates);
        worksheets::WorksheetDocument::setOutputFolder(output);
    }
};

// The folders are made on the first call and last until the program ends. Each benchmark calls
// this before its first export, which needs the template and both folder settings.
Folders &folders()
{
    static Folders instance;
    return instance;
}

void BM_ExportLargestWorksheet(benchmark::State &state)
{
    // Called for its effect only, ahead of the loop, so that writing the template is not timed.
    folders();
    const worksheets::WorksheetDefinition &d = largest();
    const QStringList texts = answers(d);
    for (auto _ : state) {
        const auto result = worksheets::WorksheetDocument::exportAnswers(d, texts);
        if (!result.ok) {
            state.SkipWithError(qPrintable(result.message));
            break;
        }
        // The document is removed untimed, so files from earlier iterations do not pile up in the
        // output folder.
        state.PauseTiming();
        QFile::remove(result.path);
        state.ResumeTiming();
    }
    state.SetLabel(qPrintable(QStringLiteral("%1, %2 answers").arg(d.windowName()).arg(d.boxCount)));
}
BENCHMARK(BM_ExportLargestWorksheet)->Unit(benchmark::kMillisecond);

void BM_ImportLargestWorksheet(benchmark::State &state)
{
    folders();
    const worksheets::WorksheetDefinition &d = largest();
    // One document is exported ahead of the loop and read again by every iteration, so the figure
    // holds no export time.
    const auto exported = worksheets::WorksheetDocument::exportAnswers(d, answers(d));
    if (!exported.ok) {
        state.SkipWithError(qPrintable(exported.message));
        return;
    }
    for (auto _ : state) {
        const auto result = worksheets::WorksheetDocument::importAnswers(d, exported.path);
        if (result.status != worksheets::WorksheetDocument::ImportStatus::Ok) {
            state.SkipWithError("the document was refused");
            break;
        }
        // Keeps the compiler from dropping answers that nothing else here reads.
        benchmark::DoNotOptimize(result.answers);
    }
    state.SetLabel(qPrintable(QStringLiteral("%1, %2 answers").arg(d.windowName()).arg(d.boxCount)));
}
BENCHMARK(BM_ImportLargestWorksheet)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks<QCoreApplication>(argc, argv);
}
