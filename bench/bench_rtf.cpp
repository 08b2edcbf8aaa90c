// Reading and writing a Greek text of about 100 KB of rich text, as the viewers and editors do.
#include "bench/support/bench_support.h"
#include "platform/rtf/rich_text_runs.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_writer.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

// Paragraphs of Greek prose in which every fortieth word is a glossary phrase (red, bold) or a
// comment phrase (blue), until the rich text reaches the wanted size.
QByteArray greekRtf(qsizetype wantedBytes)
{
    const QStringList words
        = QStringLiteral("Η αρχαία Κόρινθος ήταν μία από τις μεγαλύτερες και πλουσιότερες "
                         "πόλεις της Ελλάδας, χτισμένη στον Ισθμό ανάμεσα στον Σαρωνικό "
                         "και στον Κορινθιακό κόλπο, με δύο λιμάνια και ναό του Απόλλωνα")
              .split(QLatin1Char(' '));
    QTextDocument document;
    QTextCursor cursor(&document);
    // Both phrase formats below start as copies of this one, so they differ from the prose only in
    // colour and, for the glossary, weight; a property set here after those copies would not reach
    // them.
    QTextCharFormat plain;
    plain.setFontFamilies(QStringList { QStringLiteral("Times New Roman") });
    plain.setFontPointSize(12);
    plain.setForeground(QColor(0, 0, 0));
    QTextCharFormat glossary = plain;
    glossary.setForeground(QColor(255, 0, 0));
    glossary.setFontWeight(QFont::Bold);
    QTextCharFormat comment = plain;
    comment.setForeground(QColor(0, 0, 255));
    int count = 0;
    QByteArray rtf;
    // The text grows by 200 words a pass and is then written out whole, replacing the previous
    // bytes, so the result can overshoot the wanted size by up to one pass. A size of zero or less
    // gives an empty array.
    while (rtf.size() < wantedBytes) {
        for (int sentence = 0; sentence < 200; ++sentence) {
            const QString &word = words.at(count % words.size());
            // Words 7, 47, 87 and so on are red and bold, words 23, 63, 103 blue; the two
            // remainders differ, so no word is claimed by both.
            const QTextCharFormat &format = count % 40 == 7 ? glossary : count % 40 == 23 ? comment : plain;
            cursor.insertText(word, format);
            // The space is always plain, so a coloured run ends with its word.
            cursor.insertText(QStringLiteral(" "), plain);
            // The count is raised before the test, so a paragraph closes after its 120th word, not
            // before its first.
            if (++count % 120 == 0)
                cursor.insertBlock();
        }
        rtf = platform::writeRtf(document);
    }
    return rtf;
}

const QByteArray &sample()
{
    // Built on the first call and then shared by the benchmarks here; a namespace-level constant
    // would build its text document before main has created the application object.
    static const QByteArray rtf = greekRtf(100 * 1024);
    return rtf;
}

void BM_ReadGreekRtf(benchmark::State &state)
{
    const QByteArray &rtf = sample();
    qsizetype characters = 0;
    for (auto _ : state) {
        // A fresh document for each pass keeps earlier text out of the result; its construction
        // and destruction are part of the measured time.
        QTextDocument document;
        const platform::RtfResult result = platform::readRtf(rtf, document);
        benchmark::DoNotOptimize(result.status);
        characters = document.characterCount();
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
    state.counters["rtf_bytes"] = double(rtf.size());
    state.counters["characters"] = double(characters);
}
BENCHMARK(BM_ReadGreekRtf)->Unit(benchmark::kMillisecond);

void BM_WriteGreekRtf(benchmark::State &state)
{
    QTextDocument document;
    platform::readRtf(sample(), document);
    for (auto _ : state) {
        const QByteArray rtf = platform::writeRtf(document);
        benchmark::DoNotOptimize(rtf.size());
    }
    // Throughput is counted against the sample's size, not that of the bytes written in the loop.
    state.SetBytesProcessed(state.iterations() * sample().size());
}
BENCHMARK(BM_WriteGreekRtf)->Unit(benchmark::kMillisecond);

// What a viewer does after loading: walk the colours to find its hot words.
void BM_ColourRunsOfGreekText(benchmark::State &state)
{
    QTextDocument document;
    // Parsed once ahead of the loop, so only the walk over the runs is timed.
    platform::readRtf(sample(), document);
    for (auto _ : state) {
        const QList<platform::RichTextRun> runs = platform::richTextRuns(document);
        benchmark::DoNotOptimize(runs.size());
    }
}
BENCHMARK(BM_ColourRunsOfGreekText)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Text documents and fonts need a QGuiApplication; no widgets are used here, so QApplication
    // is not required.
    return bench::runBenchmarks<QGuiApplication>(argc, argv);
}
