// Finding the hot words of a text as the text viewer does when it opens: reading about 100 KB of rich
// text and marking 100 hot phrases by their colour. For comparison, the same file converted by
// LibreOffice or pandoc when one of them is installed. The demanding text is Greek in code page
// 1253 with 2,000 format switches, each phrase standing many times in black before its coloured
// occurrence; at 100 KB and at 1 MB, to show that the cost grows with the text and no faster.
#include "bench/support/bench_support.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_writer.h"
#include "viewer/presentation/hot_words.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kHotWords = 100;

// A distinct Greek word for each number, made of syllables.
QString syntheticWord(int number)
{
    static const QStringList syllables
        = QStringLiteral("κα λο ρι θο με να πε τυ ξε δω γη φα σι χο μπ ζυ").split(QLatin1Char(' '));
    QString word;
    int n = number + 17;
    do {
        word += syllables.at(n % syllables.size());
        n /= syllables.size();
    } while (n > 0);
    return word + QStringLiteral("ος");
}

struct Sample
{
    QByteArray rtf;
    colHotWords words;
};

// Prose of about 100 KB of rich text with 100 hot phrases: each phrase stands a few times in black
// before its one coloured occurrence (red and bold for a term, blue for a comment), so that the
// search passes over black occurrences as it does in real texts.
Sample makeSample(qsizetype wantedBytes)
{
    const QStringList prose = QStringLiteral(
        "Η αρχαία Κόρινθος ήταν μία από τις μεγαλύτερες και πλουσιότερες πόλεις της Ελλάδας, "
        "χτισμένη στον Ισθμό ανάμεσα στον Σαρωνικό και στον Κορινθιακό κόλπο")
                                  .split(QLatin1Char(' '));
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat plain;
    plain.setFontFamilies(QStringList { QStringLiteral("Times New Roman") });
    plain.setFontPointSize(12);
    plain.setForeground(QColor(0, 0, 0));
    QTextCharFormat glossary = plain;
    glossary.setForeground(QColor(255, 0, 0));
    glossary.setFontWeight(QFont::Bold);
    QTextCharFormat comment = plain;
    comment.setForeground(QColor(0, 0, 255));

    Sample sample;
    for (int i = 0; i < kHotWords; ++i) {
        const QString phrase = syntheticWord(i) + QLatin1Char(' ') + syntheticWord(i + kHotWords);
        const bool isComment = i % 2 == 0;
        sample.words.Add(0, 0, phrase, QStringLiteral("σχόλιο"), QString(),
            isComment ? CHotWord::kComment : CHotWord::kGlossary, isComment ? 3 : i % 3,
            isComment ? QString() : phrase);
    }

    int count = 0;
    int placed = 0;
    while (sample.rtf.size() < wantedBytes || placed < kHotWords) {
        for (int step = 0; step < 400; ++step, ++count) {
            cursor.insertText(prose.at(count % prose.size()) + QLatin1Char(' '), plain);
            if (count % 15 == 5) {
                // A black occurrence of a phrase still to come, then now and then its marked one.
                const int next = std::min(placed + count % 3, kHotWords - 1);
                cursor.insertText(sample.words.Item(next + 1)->ExactPhrase + QLatin1Char(' '), plain);
                if (count % 2 == 1 && placed < kHotWords) {
                    const CHotWord &word = *sample.words.Item(placed + 1);
                    cursor.insertText(
                        word.ExactPhrase, word.HotwordType == CHotWord::kComment ? comment : glossary);
                    cursor.insertText(QStringLiteral(" "), plain);
                    ++placed;
                }
            }
            if (count % 150 == 149)
                cursor.insertBlock();
        }
        sample.rtf = platform::writeRtf(document);
    }
    return sample;
}

const Sample &sample()
{
    static const Sample text = makeSample(100 * 1024);
    return text;
}

// Prose in code page 1253 of about `wantedBytes` of rich text: 100 hot phrases, each standing
// in black about `blackPerPhrase` times all through the text with its one coloured occurrence
// among them, and other coloured words, so that the character format switches `switches` times.
Sample makeDemandingSample(qsizetype wantedBytes, int switches, int blackPerPhrase)
{
    const QStringList prose = QStringLiteral(
        "Η αρχαία Κόρινθος ήταν μία από τις μεγαλύτερες και πλουσιότερες πόλεις της Ελλάδας, "
        "χτισμένη στον Ισθμό ανάμεσα στον Σαρωνικό και στον Κορινθιακό κόλπο")
                                  .split(QLatin1Char(' '));
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat plain;
    plain.setFontFamilies(QStringList { QStringLiteral("Times New Roman") });
    plain.setFontPointSize(12);
    plain.setForeground(QColor(0, 0, 0));
    QTextCharFormat glossary = plain;
    glossary.setForeground(QColor(255, 0, 0));
    glossary.setFontWeight(QFont::Bold);
    QTextCharFormat comment = plain;
    comment.setForeground(QColor(0, 0, 255));

    Sample sample;
    for (int i = 0; i < kHotWords; ++i) {
        const QString phrase = syntheticWord(i) + QLatin1Char(' ') + syntheticWord(i + kHotWords);
        const bool isComment = i % 2 == 0;
        sample.words.Add(0, 0, phrase, QStringLiteral("σχόλιο"), QString(),
            isComment ? CHotWord::kComment : CHotWord::kGlossary, isComment ? 3 : i % 3,
            isComment ? QString() : phrase);
    }
    // Roughly what each piece takes in the file, to spread them evenly.
    const int stretches = switches / 2; // into a colour and back
    const int blackOccurrences = kHotWords * blackPerPhrase;
    const qsizetype bytesPerWord = 37;
    const qsizetype words = std::max<qsizetype>(1, (wantedBytes - blackOccurrences * 90) / bytesPerWord);
    const qsizetype everyBlack = std::max<qsizetype>(1, words / blackOccurrences);
    const qsizetype everyColoured = std::max<qsizetype>(1, words / stretches);
    int black = 0;
    int coloured = 0;
    for (qsizetype word = 0; word < words || coloured < stretches; ++word) {
        cursor.insertText(prose.at(int(word % prose.size())) + QLatin1Char(' '), plain);
        if (word % everyBlack == 0 && black < blackOccurrences) {
            cursor.insertText(
                sample.words.Item(black % kHotWords + 1)->ExactPhrase + QLatin1Char(' '), plain);
            ++black;
        }
        if (word % everyColoured == 0 && coloured < stretches) {
            // The hot phrases' coloured occurrences are spread among the other coloured words.
            const int stride = std::max(1, stretches / kHotWords);
            if (coloured % stride == 0 && coloured / stride < kHotWords) {
                const CHotWord &hot = *sample.words.Item(coloured / stride + 1);
                cursor.insertText(
                    hot.ExactPhrase, hot.HotwordType == CHotWord::kComment ? comment : glossary);
            } else {
                cursor.insertText(
                    prose.at(int((word / 3) % prose.size())), coloured % 2 ? comment : glossary);
            }
            cursor.insertText(QStringLiteral(" "), plain);
            ++coloured;
        }
        if (word % 150 == 149)
            cursor.insertBlock();
    }
    sample.rtf = platform::writeRtf(document);
    return sample;
}

const Sample &demanding(int size)
{
    static const Sample small = makeDemandingSample(100 * 1024, 2000, 5);
    static const Sample large = makeDemandingSample(1024 * 1024, 20000, 50);
    return size == 1 ? small : large;
}

// Reading and marking the demanding text: the figure that must stay under 5 ms at 100 KB and grow
// in step with the text at 1 MB (compare bytes_per_second).
void BM_ParseAndMarkDemandingText(benchmark::State &state)
{
    const Sample &text = demanding(int(state.range(0)));
    int marked = 0;
    for (auto _ : state) {
        QTextDocument document;
        const platform::RtfResult result = platform::readRtf(text.rtf, document);
        benchmark::DoNotOptimize(result.status);
        colHotWords words = text.words;
        marked = hotwords::FillHotWords(document, words);
    }
    state.SetBytesProcessed(state.iterations() * text.rtf.size());
    state.counters["rtf_bytes"] = double(text.rtf.size());
    state.counters["marked"] = double(marked);
}
BENCHMARK(BM_ParseAndMarkDemandingText)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// The two halves of it: the reading alone, and the marking alone.
void BM_ReadDemandingText(benchmark::State &state)
{
    const Sample &text = demanding(int(state.range(0)));
    for (auto _ : state) {
        QTextDocument document;
        benchmark::DoNotOptimize(platform::readRtf(text.rtf, document).status);
    }
    state.SetBytesProcessed(state.iterations() * text.rtf.size());
}
BENCHMARK(BM_ReadDemandingText)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_MarkDemandingText(benchmark::State &state)
{
    const Sample &text = demanding(int(state.range(0)));
    QTextDocument document;
    platform::readRtf(text.rtf, document);
    colHotWords words = text.words;
    for (auto _ : state)
        benchmark::DoNotOptimize(hotwords::FillHotWords(document, words));
    state.SetBytesProcessed(state.iterations() * text.rtf.size());
    state.counters["marked"] = double(hotwords::FillHotWords(document, words));
}
BENCHMARK(BM_MarkDemandingText)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// One read and marking, for the comparison's ratio.
double parseAndMarkMilliseconds()
{
    QElapsedTimer timer;
    timer.start();
    constexpr int kRounds = 5;
    for (int round = 0; round < kRounds; ++round) {
        QTextDocument document;
        platform::readRtf(sample().rtf, document);
        colHotWords words = sample().words;
        hotwords::FillHotWords(document, words);
    }
    return double(timer.nsecsElapsed()) / 1e6 / kRounds;
}

void BM_ParseAndMarkHotWords(benchmark::State &state)
{
    int marked = 0;
    for (auto _ : state) {
        QTextDocument document;
        const platform::RtfResult result = platform::readRtf(sample().rtf, document);
        benchmark::DoNotOptimize(result.status);
        colHotWords words = sample().words;
        marked = hotwords::FillHotWords(document, words);
    }
    state.SetBytesProcessed(state.iterations() * sample().rtf.size());
    state.counters["rtf_bytes"] = double(sample().rtf.size());
    state.counters["hot_words"] = double(sample().words.Count());
    state.counters["marked"] = double(marked);
}
BENCHMARK(BM_ParseAndMarkHotWords)->Unit(benchmark::kMillisecond);

void BM_MarkHotWords(benchmark::State &state)
{
    QTextDocument document;
    platform::readRtf(sample().rtf, document);
    colHotWords words = sample().words;
    for (auto _ : state)
        benchmark::DoNotOptimize(hotwords::FillHotWords(document, words));
}
BENCHMARK(BM_MarkHotWords)->Unit(benchmark::kMillisecond);

// The hover test on every mouse move: a walk of the collection.
void BM_HoverTest(benchmark::State &state)
{
    QTextDocument document;
    platform::readRtf(sample().rtf, document);
    colHotWords words = sample().words;
    hotwords::FillHotWords(document, words);
    const int length = document.characterCount();
    int position = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(hotwords::HotWordForHover(words, position));
        position = (position + 7919) % length;
    }
}
BENCHMARK(BM_HoverTest);

// An outside converter reading the same file (to plain text), for a side-by-side figure.
struct Converter
{
    QString name;
    QString program;
    std::function<QStringList(const QString &input, const QString &outputFolder)> arguments;
};

void runConverter(benchmark::State &state, const Converter &converter)
{
    QTemporaryDir folder;
    const QString input = folder.filePath(QStringLiteral("text.rtf"));
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly) || file.write(sample().rtf) != sample().rtf.size()) {
        state.SkipWithError("cannot write the sample file");
        return;
    }
    file.close();
    const double ours = parseAndMarkMilliseconds();
    double theirs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QProcess process;
        process.start(converter.program, converter.arguments(input, folder.path()));
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit
            || process.exitCode() != 0) {
            state.SkipWithError("the converter failed");
            return;
        }
        theirs = double(timer.nsecsElapsed()) / 1e6;
    }
    state.counters["ours_ms"] = ours;
    state.counters["theirs_ms"] = theirs;
    state.counters["ratio"] = ours > 0 ? theirs / ours : 0;
}

void registerConverters()
{
    const QString temporaryProfile = QDir::temp().filePath(QStringLiteral("ormelina-bench-lo-profile"));
    std::vector<Converter> converters;
    for (const char *name : { "soffice", "libreoffice" }) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (program.isEmpty())
            continue;
        converters.push_back({ QStringLiteral("LibreOffice"), program,
            [temporaryProfile](const QString &input, const QString &output) {
                return QStringList { QStringLiteral("-env:UserInstallation=file://") + temporaryProfile,
                    QStringLiteral("--headless"), QStringLiteral("--norestore"),
                    QStringLiteral("--convert-to"), QStringLiteral("txt:Text"), QStringLiteral("--outdir"),
                    output, input };
            } });
        break;
    }
    const QString pandoc = QStandardPaths::findExecutable(QStringLiteral("pandoc"));
    if (!pandoc.isEmpty())
        converters.push_back(
            { QStringLiteral("pandoc"), pandoc, [](const QString &input, const QString &output) {
                 return QStringList { QStringLiteral("-f"), QStringLiteral("rtf"), QStringLiteral("-t"),
                     QStringLiteral("plain"), QStringLiteral("-o"),
                     QDir(output).filePath(QStringLiteral("text.txt")), input };
             } });
    if (converters.empty()) {
        std::fprintf(stderr, "Neither LibreOffice nor pandoc is installed: the comparison is skipped.\n");
        return;
    }
    for (const Converter &converter : converters) {
        const std::string name = "BM_ConvertTheSameFileWith" + converter.name.toStdString();
        benchmark::RegisterBenchmark(
            name.c_str(), [converter](benchmark::State &state) { runConverter(state, converter); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
}

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks<QGuiApplication>(argc, argv, registerConverters);
}
