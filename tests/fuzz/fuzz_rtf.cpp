// Fuzz target of the rich-text reader and writer. Besides not crashing or hanging, whatever is read
// must write out and read back to the same text; a written text within the reader's bounds must
// read back with every picture shown, and a second write must give the same bytes.
#include "platform/rtf/picture_bounds.h"
#include "platform/rtf/rich_text_runs.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_writer.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Documents measure fonts and pictures, which wants a GUI application; offscreen needs no display.
void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "rtf_fuzz";
    static char *argv[] = { name, nullptr };
    static QGuiApplication application(argc, argv);
    // As the programs decode pictures.
    platform::allowPicturesWithinBounds();
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ensureApplication();
    platform::RtfLimits limits;
    limits.maxInputBytes = 4 * 1024 * 1024;
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));

    QTextDocument document;
    const platform::RtfResult result = platform::readRtf(input, document, limits);
    check(result.ok() == result.message.isEmpty());
    check((result.droppedPictures() > 0) == !result.pictureMessage.isEmpty());
    const QString text = document.toPlainText();

    int covered = 0;
    for (const platform::RichTextRun &run : platform::richTextRuns(document)) {
        check(run.start == covered && run.length > 0);
        covered += run.length;
    }
    check(covered == text.size());

    platform::RtfWritten sizes;
    const QByteArray written = platform::writeRtf(document, &sizes);
    QTextDocument back;
    const platform::RtfResult reread = platform::readRtf(written, back, limits);
    check(reread.ok());
    check(back.toPlainText() == text);
    // Placeholders count as pictures once written: a text may pass the bounds only then.
    if (platform::unreadableWhenWritten(sizes, limits).isEmpty()) {
        check(reread.droppedPictures() == 0);
        check(platform::writeRtf(back) == written);
    }

    QTextDocument target;
    QTextCursor cursor(&target);
    cursor.insertText(QStringLiteral("αβ"));
    cursor.setPosition(1);
    platform::insertRtf(input, cursor, limits);
    return 0;
}
