// The authoring program's hot phrases and glossary editor: saving a modified text of 100 KB with 200
// hot phrases (100 glossary phrases, 100 comments), every phrase marked again from its link row,
// the row and the file written (the aim: under 50 ms); opening the glossary editor on 10,000 terms,
// their categories read and the first term shown (the aim: under 200 ms).

#include "authoring/glossary/frm_euretirio.h"
#include "authoring/shell/module1.h"
#include "authoring/sources/frm_src_text.h"
#include "bench/support/bench_support.h"
#include "content_db/mod_create_db.h"
#include "platform/database/database.h"
#include "platform/rtf/rtf_writer.h"
#include "platform/ui/message_service.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

namespace {

constexpr int kTextCharacters = 100 * 1024;
constexpr int kPhrases = 200;
constexpr int kTerms = 10'000;

QString phrase(int index)
{
    return QStringLiteral("Λήμμα%1").arg(index, 3, 10, QLatin1Char('0'));
}

// A text of 100 KB in which each of the 200 phrases stands once.
QString longText()
{
    const QString filler = QStringLiteral("Ο ναός του Απόλλωνα στους Δελφούς, με το μαντείο και το θέατρο. ");
    QString text;
    int next = 0;
    while (text.size() < kTextCharacters) {
        text += filler;
        if (next < kPhrases && text.size() > next * (kTextCharacters / kPhrases))
            text += phrase(next++) + QStringLiteral(" ");
        if (text.size() % 7 == 0)
            text += QLatin1Char('\n');
    }
    while (next < kPhrases)
        text += phrase(next++) + QStringLiteral(" ");
    return text;
}

// The database with the text source, its 200 links and 10,000 glossary terms, opened into Module1
// as the start window opens it; an empty text when ready.
QString prepare()
{
    static const QString why = [] {
        const QString folder = bench::scratch().path();
        for (const char *sub : { "Piges", "Photos", "Videos", "Sounds" })
            QDir(folder).mkpath(QString::fromLatin1(sub));
        const QString path = folder + QStringLiteral("/ormelina1.sqlite");
        QTextDocument document;
        document.setPlainText(longText());
        const QByteArray rtf = platform::writeRtf(document);
        {
            bench::DatabaseBuilder builder(path, platform::OpenMode::Exclusive);
            const auto run
                = [&builder](const QString &sql, const QVariantList &values) { builder.run(sql, values); };
            run(QStringLiteral("INSERT INTO Places (Place) VALUES ('Δελφοί')"), {});
            run(QStringLiteral("INSERT INTO Chronologicals (Chronological) VALUES ('Αρχαϊκή')"), {});
            for (const char *type : { "Πρόσωπα", "Τόποι", "Έννοιες" })
                run(QStringLiteral("INSERT INTO EuretirioTypes (EuretirioType) VALUES (?)"),
                    { QString::fromUtf8(type) });
            run(QStringLiteral(
                    "INSERT INTO Resources (ResourceID, ResTypeID, PlaceID, ChronologicalID, Author, "
                    "Book, TextRTF, TextPath) VALUES (1, 2, 1, 1, 'Παυσανίας', 'Φωκικά', ?, "
                    "'R0000001.rtf')"),
                { QString::fromLatin1(rtf) });
            for (int i = 1; i <= kTerms; ++i)
                run(QStringLiteral("INSERT INTO Euretirio (EuretirioID, EuretirioTypeID, Oros, Epexigisi) "
                                   "VALUES (?, ?, ?, ?)"),
                    { i, 1 + i % 3, QStringLiteral("Όρος %1").arg((i * 7919) % kTerms),
                        QStringLiteral("Η επεξήγηση του όρου %1, με λίγες προτάσεις για τον αναγνώστη.")
                            .arg(i) });
            for (int i = 0; i < kPhrases; ++i) {
                if (i % 2 == 0) {
                    run(QStringLiteral(
                            "INSERT INTO RelEuretirioResource (ResourceID, EuretirioID, ExactPhrase) "
                            "VALUES (1, ?, ?)"),
                        { i + 1, phrase(i) });
                } else {
                    run(QStringLiteral("INSERT INTO Comments (CommentID, Comment) VALUES (?, 'σχόλιο')"),
                        { i });
                    run(QStringLiteral("INSERT INTO RelCommentResource (CommentID, ResourceID, ExactPhrase) "
                                       "VALUES (?, 1, ?)"),
                        { i, phrase(i) });
                }
            }
            if (QString failed = builder.finish(); !failed.isEmpty())
                return failed;
        }
        QFile file(folder + QStringLiteral("/Piges/R0000001.rtf"));
        if (!file.open(QIODevice::WriteOnly) || file.write(rtf) != rtf.size())
            return QStringLiteral("the text's file was not written");
        file.close();
        platform::DbError error;
        Module1::ContentDatabase = platform::Database::open(path, platform::OpenMode::Shared, &error);
        Module1::DatabaseFolder = folder;
        Module1::DatabaseFileName = QStringLiteral("ormelina1.sqlite");
        Module1::IsUserDatabase = true;
        return Module1::ContentDatabase ? QString() : error.description;
    }();
    return why;
}

// Saving the text after a change: every hot phrase marked again from the link rows, in the same
// transaction as the row, and the file written.
void BM_SaveModifiedTextWithHotPhrases(benchmark::State &state)
{
    if (!bench::ready(state, prepare()))
        return;
    platform::ScopedMessageRecorder recorder;
    frmSrcText &editor = platform::Form::shared<frmSrcText>();
    editor.load();
    QAction *modify = editor.Toolbar1()->button(QStringLiteral("modify"));
    QAction *save = editor.Toolbar1()->button(QStringLiteral("save"));
    for (auto _ : state) {
        state.PauseTiming();
        modify->trigger();
        QTextCursor cursor(editor.rtfText()->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral("."));
        state.ResumeTiming();
        save->trigger();
        if (editor.isEditing() || !platform::MessageService::shown().empty()) {
            state.SkipWithError("the text was not saved as it should be");
            break;
        }
    }
    editor.unload();
}
BENCHMARK(BM_SaveModifiedTextWithHotPhrases)->Unit(benchmark::kMillisecond);

// Opening the glossary editor: its connection, the categories, the 10,000 terms in term order and
// the first one shown.
void BM_OpenGlossaryEditor(benchmark::State &state)
{
    if (!bench::ready(state, prepare()))
        return;
    platform::ScopedMessageRecorder recorder;
    frmEuretirio &editor = platform::Form::shared<frmEuretirio>();
    for (auto _ : state) {
        editor.load();
        state.PauseTiming();
        if (editor.Text1()->text().isEmpty()) {
            state.SkipWithError("no term was shown");
            break;
        }
        editor.unload();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenGlossaryEditor)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The authoring folder is the benchmark's own, never the user's.
    qputenv("ORMELINA_DATA_DIR", bench::scratch().filePath(QStringLiteral("data")).toUtf8());
    return bench::runBenchmarks<QApplication>(argc, argv, {}, [] {
        platform::Form::destroySharedForms();
        Module1::reset();
    });
}
