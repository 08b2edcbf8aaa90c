// The notebook with a document of about 1 MB of rich text: opening it from its file into the
// notebook's box, saving it back, and an upward search over the whole of it (which scans forward
// from the beginning through every match before the caret). And a notebook with two photos of 12
// megapixels (4000 x 3000 JPEG files of some 4 MB), saved and opened again.
#include "bench/support/bench_support.h"
#include "platform/rtf/rtf_file.h"
#include "platform/ui/message_service.h"
#include "tests/support/photos.h"
#include "viewer/editing/notebook_editor.h"
#include "viewer/editing/notebook_find.h"
#include "viewer/editing/notebook_text.h"
#include "viewer/tools/frm_notes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr qint64 kWantedBytes = 1024 * 1024;

// Greek notes in paragraphs of a few sentences, with bold and italic words, every tenth paragraph a
// bulleted one and every seventh indented, written until the file passes 1 MB.
QString makeNotebookFile(const QString &folder)
{
    const QStringList words
        = QStringLiteral("Σημειώσεις για την αρχαία Κόρινθο και τον ναό του Απόλλωνα στην αγορά της "
                         "πόλης με τις στοές τα εργαστήρια και τα δύο λιμάνια του Ισθμού")
              .split(QLatin1Char(' '));
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat plain;
    plain.setFontFamilies(QStringList { QStringLiteral("Times New Roman") });
    plain.setFontPointSize(12);
    QTextCharFormat bold = plain;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat italic = plain;
    italic.setFontItalic(true);
    const QString path = QDir(folder).filePath(QStringLiteral("notes.rtf"));
    int word = 0;
    for (int paragraph = 0;; ++paragraph) {
        for (int i = 0; i < 60; ++i, ++word) {
            const QTextCharFormat &format = word % 17 == 3 ? bold : word % 23 == 5 ? italic : plain;
            cursor.insertText(words.at(word % words.size()) + QLatin1Char(' '), format);
        }
        QTextBlockFormat block;
        if (paragraph % 7 == 0)
            block.setLeftMargin(40);
        cursor.insertBlock(block, plain);
        if (paragraph % 10 == 0) {
            QTextListFormat list;
            list.setStyle(QTextListFormat::ListDisc);
            cursor.createList(list);
        }
        if (paragraph % 50 == 49) {
            if (!platform::saveRtfFile(path, document).ok())
                return QString();
            if (QFile(path).size() >= kWantedBytes)
                return path;
        }
    }
}

// A notebook window, shown, and a folder for its files.
struct NotebookWindow
{
    NotebookWindow()
    {
        platform::MessageService::startRecording();
        window = std::make_unique<frmNotes>();
        window->show();
    }
    ~NotebookWindow()
    {
        platform::MessageService::scriptAnswers({ platform::MessageAnswer::No });
        window->unload();
        platform::MessageService::stopRecording();
    }

    QTemporaryDir folder;
    QString file;
    std::unique_ptr<frmNotes> window;
};

// A notebook window with the document's file at hand.
struct Notebook : NotebookWindow
{
    Notebook() { file = makeNotebookFile(folder.path()); }
};

void BM_OpenNotebook(benchmark::State &state)
{
    Notebook notebook;
    if (notebook.file.isEmpty()) {
        state.SkipWithError("the notebook file could not be written");
        return;
    }
    for (auto _ : state) {
        if (!notebook.window->editor().loadFile(notebook.file))
            state.SkipWithError("the notebook file could not be read");
    }
    state.SetBytesProcessed(state.iterations() * QFile(notebook.file).size());
}
BENCHMARK(BM_OpenNotebook)->Unit(benchmark::kMillisecond);

void BM_SaveNotebook(benchmark::State &state)
{
    Notebook notebook;
    if (notebook.file.isEmpty() || !notebook.window->editor().loadFile(notebook.file)) {
        state.SkipWithError("the notebook file could not be read");
        return;
    }
    modEditor &editor = notebook.window->editor();
    editor.NotesFileName = QDir(notebook.folder.path()).filePath(QStringLiteral("saved.rtf"));
    for (auto _ : state) {
        if (!editor.SaveDocument())
            state.SkipWithError("the notebook could not be saved");
    }
    state.SetBytesProcessed(state.iterations() * QFile(editor.NotesFileName).size());
}
BENCHMARK(BM_SaveNotebook)->Unit(benchmark::kMillisecond);

void BM_SearchUpwardThroughNotebook(benchmark::State &state)
{
    Notebook notebook;
    if (notebook.file.isEmpty() || !notebook.window->editor().loadFile(notebook.file)) {
        state.SkipWithError("the notebook file could not be read");
        return;
    }
    QTextEdit &box = *notebook.window->notes();
    const QString text = box.document()->toPlainText();
    FindState find;
    find.FindString = QStringLiteral("Απόλλωνα");
    find.FindDirection = 0;
    for (auto _ : state) {
        find.FindIsFirst = true;
        benchmark::DoNotOptimize(searchPosition(text, int(text.size()), 0, find, 0));
    }
}
BENCHMARK(BM_SearchUpwardThroughNotebook)->Unit(benchmark::kMillisecond);

// A photo as the tests make them (gradients under noise, some 2.6 bits a pixel as JPEG) in a JPEG
// file; its path, or empty when it could not be written.
QString writePhoto(const QString &path, QSize size, quint32 seed)
{
    const QByteArray jpeg = phototest::photoJpeg(size, seed);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(jpeg) == jpeg.size() ? path : QString();
}

// A notebook of 100 paragraphs with two 12-megapixel photos, as the picture command puts them in,
// its file at hand.
struct PhotoNotebook : NotebookWindow
{
    PhotoNotebook()
    {
        QTextCursor cursor(window->notes()->document());
        for (int photo = 1; photo <= 2; ++photo) {
            for (int paragraph = 0; paragraph < 50; ++paragraph)
                cursor.insertText(
                    QStringLiteral("Σημειώσεις για την αρχαία Κόρινθο, παράγραφος %1.\n").arg(paragraph));
            const QString jpeg
                = writePhoto(QDir(folder.path()).filePath(QStringLiteral("photo%1.jpg").arg(photo)),
                    QSize(4000, 3000), photo);
            QByteArray original;
            const QImage picture = readNotebookPicture(jpeg, nullptr, &original);
            if (picture.isNull() || !NotebookText::insertPicture(cursor, picture, original))
                return;
        }
        file = QDir(folder.path()).filePath(QStringLiteral("photos.rtf"));
        window->editor().NotesFileName = file;
        if (!window->editor().SaveDocument())
            file.clear();
    }
};

void BM_SaveNotebookWithTwoPhotos(benchmark::State &state)
{
    PhotoNotebook notebook;
    if (notebook.file.isEmpty()) {
        state.SkipWithError("the notebook with photos could not be made");
        return;
    }
    for (auto _ : state) {
        if (!notebook.window->editor().SaveDocument())
            state.SkipWithError("the notebook could not be saved");
    }
    state.SetBytesProcessed(state.iterations() * QFile(notebook.file).size());
}
BENCHMARK(BM_SaveNotebookWithTwoPhotos)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenNotebookWithTwoPhotos(benchmark::State &state)
{
    PhotoNotebook notebook;
    if (notebook.file.isEmpty()) {
        state.SkipWithError("the notebook with photos could not be made");
        return;
    }
    for (auto _ : state) {
        if (!notebook.window->editor().loadFile(notebook.file))
            state.SkipWithError("the notebook could not be read");
    }
    state.SetBytesProcessed(state.iterations() * QFile(notebook.file).size());
}
BENCHMARK(BM_OpenNotebookWithTwoPhotos)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks<QApplication>(argc, argv);
}
