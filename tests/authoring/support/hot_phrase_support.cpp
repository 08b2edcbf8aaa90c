/*
 * Puts text sources, comments and glossary terms straight into the test's database and then works
 * the text source editor through its own buttons. A text source has two halves, the RTF file in
 * Piges and the row that names and repeats it, and both are written from the same bytes. Modal
 * dialogs are answered by a handler set up before the button is pressed. The finished text can
 * then be read back from disk and reduced to one string of coloured runs.
 */
#include "tests/authoring/support/hot_phrase_support.h"

#include "authoring/sources/frm_choose_hotword.h"
#include "authoring/sources/frm_comments.h"
#include "authoring/sources/frm_src_text.h"
#include "platform/rtf/rich_text_runs.h"
#include "platform/rtf/rtf_file.h"
#include "platform/rtf/rtf_writer.h"
#include "tests/support/db_test_support.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace editortest {

// Encodes the picture in memory, without a file; a format Qt cannot write gives an empty array,
// not a test failure.
QByteArray picturePayload(const QColor &colour, const char *format, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

// The base fixture has made `rows` by now, so both ids can be taken once and shared by each source
// addText() writes.
HotPhraseTest::HotPhraseTest()
{
    place = rows->addPlace(QStringLiteral("Αθήνα"));
    period = rows->addPeriod(QStringLiteral("Κλασική"));
}

int HotPhraseTest::addText(const QString &plainText)
{
    QTextDocument document;
    document.setPlainText(plainText);
    return addText(document);
}

int HotPhraseTest::addText(const QTextDocument &document)
{
    contenttest::Resource row;
    row.type = 2;
    row.author = QStringLiteral("Θουκυδίδης");
    row.book = QStringLiteral("Ιστορίαι");
    row.place = place;
    row.time = period;
    // The row goes in first because the file name is built from its id: id 42 gives R0000042.rtf.
    // The UPDATE below then fills in what could not be known yet.
    const int id = rows->addResource(row);
    const QString name = QStringLiteral("R%1.rtf").arg(id, 7, 10, QLatin1Char('0'));
    const QByteArray rtf = platform::writeRtf(document);
    dbtest::writeFile(fileIn(QStringLiteral("Piges"), name), rtf);
    // fromLatin1 turns each byte into one character, so the column repeats the file byte for byte.
    rows->exec(QStringLiteral("UPDATE Resources SET TextPath = ?, TextRTF = ? WHERE ResourceID = ?"),
        { name, QString::fromLatin1(rtf), id });
    return id;
}

int HotPhraseTest::addTerm(const QString &term, const QString &explanation)
{
    contenttest::Entry entry;
    entry.term = term;
    entry.explanation = explanation;
    return rows->addEntry(entry);
}

// Writes rows but leaves the text's file alone, so a phrase that should look marked must be
// coloured in the document given to addText().
int HotPhraseTest::addCommentLink(int resourceId, const QString &phrase, const QVariant &picture)
{
    const int id = rows->addComment(QStringLiteral("σχόλιο για ") + phrase, picture);
    rows->exec(QStringLiteral(
                   "INSERT INTO RelCommentResource (CommentID, ResourceID, ExactPhrase) VALUES (?, ?, ?)"),
        { id, resourceId, phrase });
    return id;
}

void HotPhraseTest::addGlossaryLink(int resourceId, int termId, const QString &phrase)
{
    rows->exec(
        QStringLiteral(
            "INSERT INTO RelEuretirioResource (ResourceID, EuretirioID, ExactPhrase) VALUES (?, ?, ?)"),
        { resourceId, termId, phrase });
}

frmSrcText &HotPhraseTest::showText(int resourceId, bool modify)
{
    auto &window = open<frmSrcText>(QStringLiteral("frmSrcText"));
    EXPECT_TRUE(window.showSource(resourceId));
    if (modify)
        press(window, QStringLiteral("modify"));
    return window;
}

void HotPhraseTest::select(frmSrcText &window, int start, int length)
{
    // The cursor is a copy, so nothing shows in the editor until setTextCursor(). Start 4 and
    // length 3 put the anchor at 4 and the position at 7.
    QTextCursor cursor(window.rtfText()->document());
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    window.rtfText()->setTextCursor(cursor);
}

void HotPhraseTest::select(frmSrcText &window, const QString &text, int occurrence)
{
    // A paragraph break counts as one character both here and in the document, so an index found
    // in this string serves as a cursor position.
    const QString plain = window.rtfText()->document()->toPlainText();
    qsizetype at = -1;
    for (int i = 0; i < occurrence; ++i)
        at = plain.indexOf(text, at + 1);
    ASSERT_GE(at, 0) << text.toStdString();
    select(window, int(at), int(text.size()));
}

void HotPhraseTest::newHotword(frmSrcText &window, Answers &answers)
{
    // `answers` is captured by reference so that the caller can read afterwards which dialogs
    // appeared. A kind of -1 matches neither branch and leaves the chooser unanswered.
    platform::ScopedModalHandler handler([&answers](platform::Form &form) {
        if (auto *chooser = dynamic_cast<frmChooseHotword *>(&form)) {
            answers.chooserShown = true;
            if (answers.kind == 0 || answers.kind == 1) {
                (answers.kind == 0 ? chooser->Option1() : chooser->Option2())->setChecked(true);
                chooser->cmdOk()->click();
            } else if (answers.kind == 3) {
                chooser->cmdCancel()->click();
            }
        } else if (auto *comments = dynamic_cast<frmComments *>(&form)) {
            answers.commentShown = true;
            if (answers.comment)
                answers.comment(*comments);
        }
    });
    press(window, QStringLiteral("newhotword"));
}

void HotPhraseTest::newComment(frmSrcText &window, const QString &explanation)
{
    Answers answers;
    answers.kind = 1;
    answers.comment = [this, explanation](frmComments &dialog) {
        dialog.Text2()->setPlainText(explanation);
        press(dialog, QStringLiteral("relate"));
    };
    newHotword(window, answers);
    // Catches a chooser that never led to the comment dialog, in which case the explanation was
    // not stored.
    EXPECT_TRUE(answers.commentShown);
}

QString HotPhraseTest::colouring(const QTextDocument &document)
{
    const QString text = document.toPlainText();
    QStringList parts;
    for (const platform::RichTextRun &run : platform::richTextRuns(document)) {
        QString colour = run.colour.name();
        // Compared by rgb() because QColor's own equality also looks at how the colour is
        // specified. Black "ab" followed by bold red "cd" gives "ab:k|cd:r*".
        if (run.colour.rgb() == QColor(Qt::black).rgb())
            colour = QStringLiteral("k");
        else if (run.colour.rgb() == QColor(255, 0, 0).rgb())
            colour = QStringLiteral("r");
        else if (run.colour.rgb() == QColor(0, 0, 255).rgb())
            colour = QStringLiteral("b");
        parts << text.mid(run.start, run.length) + QLatin1Char(':') + colour
                + (run.bold ? QStringLiteral("*") : QString());
    }
    return parts.join(QLatin1Char('|'));
}

bool HotPhraseTest::readStoredText(int resourceId, QTextDocument &document)
{
    // The name comes from the row, so this reads the file the database points to and not the
    // TextRTF column.
    const QString name
        = rows->scalar(QStringLiteral("SELECT TextPath FROM Resources WHERE ResourceID = ?"), { resourceId })
              .toString();
    return platform::loadRtfFile(fileIn(QStringLiteral("Piges"), name), document).ok();
}

} // namespace editortest
