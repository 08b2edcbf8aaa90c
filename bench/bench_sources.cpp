// The authoring program's sources on a content database of 100,000 sources, 20,000 of them texts of
// 20 KB: opening the text source editor (the aim: under 300 ms, the texts never all in memory; the
// growth of the process's resident memory is reported), one query of its find dialog (under 50 ms), a
// filtered search of the authoring search window (under 50 ms), and saving a new text source of
// 100 KB, row and file (under 30 ms). Apart from that database, one of two texts, the second of
// 20 MB, for showing a very long text in the editor (under 2 s).

#include "authoring/shell/module1.h"
#include "authoring/sources/find_dialog.h"
#include "authoring/sources/frm_src_text.h"
#include "authoring/sources/source_search.h"
#include "bench/support/bench_support.h"
#include "content_db/mod_create_db.h"
#include "platform/database/database.h"
#include "platform/ui/message_service.h"
#include "viewer/search/frm_search_resources.h"
#include "viewer/search/resource_search_results.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>
#include <utility>

namespace {

constexpr int kResources = 100'000;
constexpr int kTextEvery = 5; // every fifth source is a text: 20,000 texts
constexpr int kTextBytes = 20 * 1024;
constexpr int kPlaces = 20;
constexpr int kPeriods = 10;

// A rich text of about `bytes` bytes.
QByteArray rtfOf(int bytes, int seed)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
    int paragraph = 0;
    while (rtf.size() < bytes - 16) {
        rtf += "Source " + QByteArray::number(seed) + ", paragraph " + QByteArray::number(++paragraph)
            + ": the temple of Apollo stood above the sanctuary and the theatre.\\par ";
    }
    return rtf + "}";
}

// The database, opened into Module1 as the start window opens it; an empty text when ready.
QString prepare()
{
    static const QString why = [] {
        platform::ScopedMessageRecorder recorder;
        const QString folder = bench::scratch().path();
        for (const char *sub : { "Piges", "Pictures" })
            QDir(folder).mkpath(QString::fromLatin1(sub));
        const QString path = folder + QStringLiteral("/ormelina1.sqlite");
        {
            bench::DatabaseBuilder builder(path, platform::OpenMode::Exclusive);
            const auto run = [&builder](const QString &sql, const QVariantList &parameters) {
                return builder.run(sql, parameters);
            };
            for (int i = 1; i <= kPlaces; ++i)
                run(QStringLiteral("INSERT INTO Places (Place) VALUES (?)"),
                    { QStringLiteral("Τόπος %1").arg(i) });
            for (int i = 1; i <= kPeriods; ++i)
                run(QStringLiteral("INSERT INTO Chronologicals (Chronological) VALUES (?)"),
                    { QStringLiteral("Εποχή %1").arg(i) });
            run(QStringLiteral("INSERT INTO FotoKind (FotoKind) VALUES ('Αγγείο')"), {});
            const int others[] = { 1, 5, 6 };
            for (int id = 1; id <= kResources && !builder.failed(); ++id) {
                const int place = 1 + id % kPlaces;
                const int period = 1 + id % kPeriods;
                if (id % kTextEvery == 1) {
                    const QString name = QStringLiteral("R%1.rtf").arg(id, 7, 10, QLatin1Char('0'));
                    run(QStringLiteral(
                            "INSERT INTO Resources (ResourceID, ResTypeID, PlaceID, ChronologicalID, "
                            "Author, Book, TextRTF, TextPath) VALUES (?, 2, ?, ?, ?, ?, ?, ?)"),
                        { id, place, period, QStringLiteral("Συγγραφέας %1").arg(id % 97),
                            QStringLiteral("Βιβλίο %1").arg(id), QString::fromLatin1(rtfOf(kTextBytes, id)),
                            name });
                } else {
                    const int type = others[id % 3];
                    run(QStringLiteral(
                            "INSERT INTO Resources (ResourceID, ResTypeID, PlaceID, ChronologicalID, "
                            "Caption, Kind) VALUES (?, ?, ?, ?, ?, ?)"),
                        { id, type, place, period, QStringLiteral("Εικόνα %1").arg(id),
                            type == 5 ? QVariant() : QVariant(1) });
                }
            }
            if (QString failed = builder.finish(); !failed.isEmpty())
                return failed;
        }
        // The editor shows the first text from its file.
        QFile first(folder + QStringLiteral("/Piges/R0000001.rtf"));
        if (!first.open(QIODevice::WriteOnly) || first.write(rtfOf(kTextBytes, 1)) <= 0)
            return QStringLiteral("the first text's file was not written");
        first.close();
        platform::DbError error;
        Module1::ContentDatabase = platform::Database::open(path, platform::OpenMode::Shared, &error);
        Module1::DatabaseFolder = folder;
        Module1::DatabaseFileName = QStringLiteral("ormelina1.sqlite");
        Module1::IsUserDatabase = true;
        frmSearchResources::setHost(&authoringResourceSearch());
        return Module1::ContentDatabase ? QString() : error.description;
    }();
    return why;
}

// Loading the text source editor: the place and period lists, the records of the 20,000 texts and
// the first text shown from its file.
void BM_OpenTextSourceEditor(benchmark::State &state)
{
    if (!bench::ready(state, prepare()))
        return;
    platform::ScopedMessageRecorder recorder;
    frmSrcText &editor = platform::Form::shared<frmSrcText>();
    long before = bench::residentKilobytes();
    long grown = 0;
    for (auto _ : state) {
        editor.load();
        state.PauseTiming();
        if (editor.CountRecords != kResources / kTextEvery || editor.rtfText()->toPlainText().isEmpty()) {
            state.SkipWithError("the editor did not open on every text");
            break;
        }
        grown = std::max(grown, bench::residentKilobytes() - before);
        editor.unload();
        state.ResumeTiming();
    }
    state.counters["resident_growth_MB"] = double(grown) / 1024.0;
}
BENCHMARK(BM_OpenTextSourceEditor)->Unit(benchmark::kMillisecond);

// One query of the text sources' find dialog: a new text each time, so that each press asks the
// database (the first hit is shown).
void BM_FindTextSource(benchmark::State &state)
{
    if (!bench::ready(state, prepare()))
        return;
    platform::ScopedMessageRecorder recorder;
    frmSearchTextResource dialog;
    dialog.load();
    int hits = 0;
    QObject::connect(&dialog, &FindNextDialog::GotoID, [&hits](qint32) { ++hits; });
    int round = 0;
    for (auto _ : state) {
        dialog.Text1()->setText(QStringLiteral("γραφέας %1").arg(10 + round++ % 80));
        dialog.CmdOk()->click();
    }
    if (hits != round)
        state.SkipWithError("a query found nothing");
    dialog.unload();
}
BENCHMARK(BM_FindTextSource)->Unit(benchmark::kMillisecond);

// The authoring search window's search when a filter changes, asking the database afresh: a place
// changes, with (argument 1) or without (0) the written type chosen.
void BM_FilteredSourceSearch(benchmark::State &state)
{
    if (!bench::ready(state, prepare()))
        return;
    platform::ScopedMessageRecorder recorder;
    frmSearchResources &window = platform::Form::shared<frmSearchResources>();
    window.load();
    QComboBox *places = window.cmbPlace();
    if (state.range(0) == 1)
        window.cmbResType()->setCurrentIndex(window.cmbResType()->findText(QStringLiteral("Γραπτή")));
    int round = 0;
    qint64 listed = 0;
    for (auto _ : state) {
        places->setCurrentIndex(1 + round++ % kPlaces); // one search
        listed += window.results()->rowCount();
    }
    state.counters["rows_listed"] = round ? double(listed) / round : 0;
    window.unload();
}
BENCHMARK(BM_FilteredSourceSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Saving a new text source of 100 KB: its row and its file, in one step.
void BM_SaveNewTextSource(benchmark::State &state)
{
    if (!bench::ready(state, prepare()))
        return;
    platform::ScopedMessageRecorder recorder;
    frmSrcText &editor = platform::Form::shared<frmSrcText>();
    editor.load();
    QAction *newSource = editor.Toolbar1()->button(QStringLiteral("new"));
    QAction *save = editor.Toolbar1()->button(QStringLiteral("save"));
    QString text;
    while (text.size() < 100 * 1024)
        text += QStringLiteral("Ο ναός του Απόλλωνα στους Δελφούς, με το μαντείο και το θέατρο. ");
    for (auto _ : state) {
        state.PauseTiming();
        newSource->trigger();
        editor.Combo1()->setCurrentIndex(0);
        editor.Combo2()->setCurrentIndex(0);
        editor.Text1()->setPlainText(QStringLiteral("Παυσανίας"));
        editor.Text2()->setPlainText(QStringLiteral("Φωκικά"));
        editor.rtfText()->setPlainText(text);
        state.ResumeTiming();
        save->trigger();
        if (editor.isEditing()) {
            state.SkipWithError("the source was not saved");
            break;
        }
    }
    editor.unload();
}
BENCHMARK(BM_SaveNewTextSource)->Unit(benchmark::kMillisecond);

// About `bytes` bytes of Greek rich text as the editor writes it (code page 1253), paragraphs of prose
// with a hot phrase marked every few lines (a term red and bold, a comment blue).
QByteArray longGreekRtf(qsizetype bytes)
{
    const QByteArray prose
        = QString(QStringLiteral("Ο ναός του Απόλλωνα στέκεται πάνω από το ιερό και το θέατρο, "
                                 "εκεί όπου οι προσκυνητές ανέβαιναν από την Ιερά Οδό. "))
              .toUtf8();
    // The Greek letters as the editor writes them: \'xx escapes of code page 1253.
    QByteArray escaped;
    for (const QChar c : QString::fromUtf8(prose)) {
        const ushort u = c.unicode();
        if (u < 0x80) {
            escaped += char(u);
        } else {
            const int byte = u == 0x0386 ? 0xA2 : int(u - 0x2D0);
            escaped += "\\'" + QByteArray::number(byte, 16);
        }
    }
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0\\fnil\\fcharset161 Times New Roman;}}"
                     "{\\colortbl ;\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                     "\\f0\\fs24\\cf1 ";
    rtf.reserve(bytes + 4096);
    for (int paragraph = 1; rtf.size() < bytes - 16; ++paragraph) {
        for (int line = 0; line < 4; ++line)
            rtf += escaped;
        rtf += paragraph % 2 ? "\\cf2\\b hot " : "\\cf3 hot ";
        rtf += QByteArray::number(paragraph % 200) + (paragraph % 2 ? "\\b0\\cf1 " : "\\cf1 ");
        rtf += QByteArray::number(paragraph) + "\\par\n";
    }
    return rtf + "}";
}

constexpr qint32 kLongSource = 2;

// A database of two text sources, the second of 20 MB (row and file); an empty text when ready.
QString prepareLongText()
{
    static const QString why = [] {
        platform::ScopedMessageRecorder recorder;
        const QString folder = bench::scratch().path() + QStringLiteral("/long");
        for (const char *sub : { "Piges", "Pictures" })
            QDir(folder).mkpath(QString::fromLatin1(sub));
        const QString path = folder + QStringLiteral("/ormelina1.sqlite");
        const QByteArray shortText = rtfOf(2 * 1024, 1);
        const QByteArray longText = longGreekRtf(qsizetype(20) * 1024 * 1024);
        {
            bench::DatabaseBuilder builder(path, platform::OpenMode::Exclusive);
            builder.run(QStringLiteral("INSERT INTO Places (Place) VALUES ('Δελφοί')"));
            builder.run(QStringLiteral("INSERT INTO Chronologicals (Chronological) VALUES ('Κλασική')"));
            for (qint32 id : { 1, kLongSource }) {
                const QByteArray &text = id == kLongSource ? longText : shortText;
                builder.run(
                    QStringLiteral("INSERT INTO Resources (ResourceID, ResTypeID, PlaceID, ChronologicalID, "
                                   "Author, Book, TextRTF, TextPath) VALUES (?, 2, 1, 1, ?, ?, ?, ?)"),
                    { id, QStringLiteral("Παυσανίας"), QStringLiteral("Φωκικά %1").arg(id),
                        QString::fromLatin1(text),
                        QStringLiteral("R%1.rtf").arg(id, 7, 10, QLatin1Char('0')) });
                QFile file(folder + QStringLiteral("/Piges/R%1.rtf").arg(id, 7, 10, QLatin1Char('0')));
                if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
                    return QStringLiteral("a text's file was not written");
            }
            if (QString failed = builder.finish(); !failed.isEmpty())
                return failed;
        }
        return QString();
    }();
    return why;
}

// Showing a text source of 20 MB in the text source editor, from the short one: its row and its file
// read, the text laid out as far as the box shows it. The editor is opened on that database
// beforehand, and the program's database is put back afterwards.
void BM_ShowTwentyMegabyteTextSource(benchmark::State &state)
{
    if (!bench::ready(state, prepare()) || !bench::ready(state, prepareLongText()))
        return;
    platform::ScopedMessageRecorder recorder;
    const QString folder = bench::scratch().path() + QStringLiteral("/long");
    platform::DbError error;
    std::unique_ptr<platform::Database> longTexts = platform::Database::open(
        folder + QStringLiteral("/ormelina1.sqlite"), platform::OpenMode::Shared, &error);
    if (!longTexts) {
        state.SkipWithError(error.description.toStdString().c_str());
        return;
    }
    std::swap(Module1::ContentDatabase, longTexts);
    const QString folderBefore = std::exchange(Module1::DatabaseFolder, folder);
    frmSrcText &editor = platform::Form::shared<frmSrcText>();
    editor.load();
    platform::MessageService::clearShown();
    for (auto _ : state) {
        editor.showSource(kLongSource);
        state.PauseTiming();
        if (editor.shownResourceId() != kLongSource
            || editor.rtfText()->document()->characterCount() < 1'000'000
            || !platform::MessageService::shown().empty()) {
            state.SkipWithError("the editor did not show the long text");
            break;
        }
        editor.showSource(1);
        bench::deliverPendingEvents();
        state.ResumeTiming();
    }
    editor.unload();
    std::swap(Module1::ContentDatabase, longTexts);
    Module1::DatabaseFolder = folderBefore;
}
BENCHMARK(BM_ShowTwentyMegabyteTextSource)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks<QApplication>(argc, argv, {}, [] { Module1::reset(); });
}
