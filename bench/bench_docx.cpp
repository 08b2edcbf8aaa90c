// The worksheet document at its largest: a template of 40 answer cells, each filled with a paragraph,
// saved, and read back.

#include "platform/docx/docx_document.h"
#include "platform/docx/docx_template_builder.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace platform;

namespace {

// The template, the filling and the reading back all loop to this number, so each bookmark asked
// for exists.
constexpr int kBoxes = 40;

// Indexes start at 0 and names at 1: 0 gives B1 and 39 gives B40.
QString bookmarkName(int index)
{
    return QStringLiteral("B%1").arg(index + 1);
}

// The same index always gives the same text, so the reader can build it again and compare. The
// line break checks that a second line survives saving and opening.
QString answer(int index)
{
    return QStringLiteral("Απάντηση %1: ").arg(index + 1)
        + QStringLiteral("Οι τύραννοι της Κορίνθου επέβαλαν μέτρα στην κοινωνία της πόλης, ").repeated(4)
        + QStringLiteral("\nκαι μια δεύτερη γραμμή.");
}

DocxTemplateBuilder worksheetTemplate()
{
    DocxTable table;
    table.columnWidths = { 3000, 6000 };
    // Each row has a question cell without a bookmark and an empty answer cell whose bookmark is
    // the place where insertText later writes.
    for (int i = 0; i < kBoxes; ++i)
        table.rows.push_back(
            { { QStringLiteral("Ερώτημα %1").arg(i + 1), {} }, { QString(), bookmarkName(i) } });
    DocxTemplateBuilder builder;
    // The second argument is the name that BM_OpenAndReadBack looks up with hasBookmark as the
    // document's marker.
    builder.addTitle(QStringLiteral("Εργασίες"), QStringLiteral("orml35"))
        .addTable(table)
        .addField(QStringLiteral("Ημερομηνία: "), QStringLiteral("Date"))
        .addField(QStringLiteral("Όνομα: "), QStringLiteral("Name"));
    return builder;
}

// Ends the whole program on failure. SkipWithError alone would let the caller go on, for instance
// to read a document that was never opened.
void require(bool ok, benchmark::State &state, const char *what)
{
    if (!ok) {
        state.SkipWithError(what);
        std::abort();
    }
}

void BM_BuildTemplate(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orml35.docx"));
    // Described once outside the loop; only save() is measured.
    const DocxTemplateBuilder builder = worksheetTemplate();
    for (auto _ : state)
        require(builder.save(path), state, "template not saved");
}

void BM_FillAndSave(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString templatePath = dir.filePath(QStringLiteral("orml35.docx"));
    const QString output = dir.filePath(QStringLiteral("εργασία.docx"));
    require(worksheetTemplate().save(templatePath), state, "template not saved");
    for (auto _ : state) {
        // A new document is opened from the template each time, so every iteration fills empty
        // cells, and the output file is written again under the same name.
        DocxDocument document;
        require(document.open(templatePath), state, "template not opened");
        for (int i = 0; i < kBoxes; ++i)
            require(document.insertText(bookmarkName(i), answer(i)), state, "bookmark missing");
        require(document.insertText(QStringLiteral("Date"), QStringLiteral("5/3/2001")), state, "no date");
        require(document.save(output), state, "document not saved");
    }
}

void BM_OpenAndReadBack(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("εργασία.docx"));
    {
        DocxDocument document;
        // The template is opened straight from memory, so the filled document is the only file
        // made here, and it is made before measuring starts.
        require(document.openBytes(*worksheetTemplate().build()), state, "template not opened");
        for (int i = 0; i < kBoxes; ++i)
            require(document.insertText(bookmarkName(i), answer(i)), state, "bookmark missing");
        require(document.save(path), state, "document not saved");
    }
    for (auto _ : state) {
        DocxDocument document;
        require(document.open(path), state, "document not opened");
        require(document.hasBookmark(QStringLiteral("orml35")), state, "no marker");
        for (int i = 0; i < kBoxes; ++i) {
            const std::optional<QString> text = document.cellText(bookmarkName(i));
            // The presence test comes first because a missing cell gives an empty optional. The
            // expected answer is built again here, so its small cost is part of the measured time.
            require(text && *text == answer(i), state, "answer changed");
            benchmark::DoNotOptimize(text);
        }
    }
}

} // namespace

BENCHMARK(BM_BuildTemplate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillAndSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndReadBack)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
