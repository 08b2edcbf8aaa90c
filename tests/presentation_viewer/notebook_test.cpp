// The presentation viewer's notebook: the tick of "Σημειωματάριο", Paste of the clipboard's plain
// text in the selection's format, Exit minimising, its place in the activity window and its palette.

#include "platform/rtf/rtf_file.h"
#include "platform/ui/dialog_service.h"
#include "presentation_viewer/mdi_form1.h"
#include "presentation_viewer/presentation_tools.h"
#include "tests/presentation_viewer/presentation_support.h"
#include "tests/support/file_bytes.h"
#include "tests/support/long_notebook.h"
#include "tests/support/pdf_reading.h"
#include "tests/support/test_env.h"
#include "viewer/editing/notebook_editor.h"
#include "viewer/shell/mdi_form1.h"
#include "viewer/tools/picker_colors.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace prtest {
namespace {

using platform::MessageAnswer;
using platform::MessageService;
using presentation::MDIForm1;

// These tests drive the notebook the way a student does, through the activity window's Notes
// button, its menu entry and the notebook's own buttons, and then read back the text box, the
// recorded messages and the files on disk. The fixture fills the database with one activity and
// registers the tool windows, which has to happen before an activity is opened. Answers to message
// boxes, file dialogs and print dialogs are queued before the action that asks for them. The
// notebook is a shared form, so its state is reached through one reference.
class PresentationNotebookTest : public PresentationTest
{
protected:
    void SetUp() override
    {
        PresentationTest::SetUp();
        addActivity(1, QStringLiteral("Ο δίολκος"));
        presentation::registerToolWindows();
    }
    void TearDown() override
    {
        // A test may leave changed text in the notebook, and closing it then asks whether to save.
        // The answers are queued before the base class tears down, so that question does not wait
        // for a user.
        MessageService::scriptAnswers({ MessageAnswer::No, MessageAnswer::No });
        PresentationTest::TearDown();
    }

    // The same object serves every opening, so a reference taken before the notebook closes still
    // works after it is reopened.
    presentation::frmNotes &notebook() { return platform::Form::shared<presentation::frmNotes>(); }
    presentation::frmNotes &openNotebook()
    {
        openActivity(1, 1).ButtonClick(QStringLiteral("Notes"));
        return notebook();
    }
    // The entry belongs to the activity window's menu, so its tick can be read while the notebook
    // is closed.
    QAction *tick() { return MDIForm1::instance().menuEntry(QStringLiteral("mnuStudNotes")); }

    // Types the text in bold and selects the characters from..to.
    void writeBoldAndSelect(const QString &text, int from, int to)
    {
        QTextEdit *box = notebook().notes();
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        // A cursor made from the document starts at position 0, so the text goes in front of
        // whatever the box holds, and from and to count from its first character.
        QTextCursor cursor(box->document());
        cursor.insertText(text, bold);
        cursor.setPosition(from);
        // Moving with KeepAnchor leaves the anchor at from. The character at to stays outside: 2
        // and 9 in "Ο δίολκος" select the seven letters of "δίολκος".
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        // The cursor above is separate from the box's own, so the selection reaches the window
        // only when it is handed over here.
        box->setTextCursor(cursor);
    }
};

TEST_F(PresentationNotebookTest, TheNotesKeyTicksTheEntryAndTheEntryClosesItAskingWhenChanged)
{
    presentation::frmNotes &window = openNotebook();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.parentWidget(), &MDIForm1::instance());
    EXPECT_TRUE(tick()->isChecked());

    window.notes()->insertPlainText(QStringLiteral("Σημειώσεις"));
    // The question about saving depends on this flag; without a change the close below would have
    // nothing to ask.
    ASSERT_TRUE(window.TextChanged());
    MessageService::scriptAnswers({ MessageAnswer::No });
    tick()->trigger();
    EXPECT_FALSE(window.isLoaded());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("Θέλετε να αποθηκευτεί το παρόν έγγραφο;"));
    EXPECT_EQ(messages()[0].title, QStringLiteral("Κλείσιμο Σημειωματαρίου"));
    EXPECT_FALSE(tick()->isChecked());

    // The entry opens it again; its Exit only minimises it, and the tick stays.
    tick()->trigger();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(tick()->isChecked());
    // Unlike the menu entry, Exit keeps the form loaded, which is why the tick must survive it.
    window.ButtonClick(QStringLiteral("Exit"));
    EXPECT_TRUE(window.isMinimized());
    EXPECT_TRUE(window.isLoaded());
    EXPECT_TRUE(tick()->isChecked());
}

// The notebook shares the main viewer's Open: a word-processor document typed into the dialog is
// refused, the student's text stays, and Save never writes over the document.
TEST_F(PresentationNotebookTest, AWordProcessorDocumentIsRefusedAndNeverWrittenOver)
{
    const platform::ScopedDialogRecorder dialogs;
    presentation::frmNotes &window = openNotebook();
    window.notes()->setPlainText(QStringLiteral("οι σημειώσεις μου"));
    const QString folder = testenv::freshDir(QStringLiteral("student"));
    const QString mine = folder + QStringLiteral("/σημειώσεις.rtf");
    // With a file name already set, Save has a target of its own. The test can then tell whether
    // the refused Open replaced that name with the document's.
    window.editor().NotesFileName = mine;
    QTextDocument report;
    report.setPlainText(QStringLiteral("Η εργασία μου"));
    const QString docx = folder + QStringLiteral("/εργασία.docx");
    ASSERT_TRUE(writeNotebookFile(report, docx));
    // The bytes are taken before Open and compared after Save, so a rewrite that kept the same
    // text would still show up.
    const QByteArray before = testenv::readRaw(docx);
    MessageService::scriptAnswers({ MessageAnswer::No });
    platform::DialogService::scriptFileNames({ docx });
    window.ButtonClick(QStringLiteral("Open"));
    ASSERT_FALSE(messages().empty());
    // Only the last message is compared, since a question about the unsaved text may come before
    // the refusal.
    EXPECT_EQ(messages().back().text,
        QStringLiteral("Το αρχείο «%1» δεν μπορεί να ανοιχτεί εδώ: δεν είναι κείμενο (.txt) ούτε "
                       "εμπλουτισμένο κείμενο (.rtf).")
            .arg(docx));
    EXPECT_EQ(window.notes()->toPlainText(), QStringLiteral("οι σημειώσεις μου"));
    window.ButtonClick(QStringLiteral("Save"));
    EXPECT_EQ(testenv::readRaw(docx), before);
    QTextDocument saved;
    // Reading the student's file back proves that Save did write, and to the old name; the
    // unchanged document alone would also pass if Save had done nothing.
    ASSERT_TRUE(platform::loadRtfFile(mine, saved).ok());
    EXPECT_EQ(saved.toPlainText(), QStringLiteral("οι σημειώσεις μου"));
}

TEST_F(PresentationNotebookTest, PasteInsertsThePlainCharactersInTheSelectionsFormat)
{
    presentation::frmNotes &window = openNotebook();
    writeBoldAndSelect(QStringLiteral("Ο δίολκος της Κορίνθου"), 2, 9);

    // The clipboard takes ownership of this object, so it is not deleted here. It offers both HTML
    // and plain text, and italic or red letters in the result would betray that the HTML was used.
    auto *formatted = new QMimeData;
    formatted->setHtml(QStringLiteral("<span style=\"font-style:italic; color:#ff0000\">πλοία</span>"));
    formatted->setText(QStringLiteral("πλοία"));
    QGuiApplication::clipboard()->setMimeData(formatted);
    window.ButtonClick(QStringLiteral("Paste"));

    QTextEdit *box = window.notes();
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Ο πλοία της Κορίνθου"));
    // The cursor ends behind the inserted word: start 2 plus the five letters of "πλοία" gives 7.
    EXPECT_EQ(box->textCursor().position(), 7);
    // charFormat describes the character before the cursor, so positions 3 to 7 check the five
    // inserted letters at indexes 2 to 6.
    for (int position = 3; position <= 7; ++position) {
        QTextCursor at(box->document());
        at.setPosition(position);
        SCOPED_TRACE(position);
        EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
        EXPECT_FALSE(at.charFormat().fontItalic());
        EXPECT_NE(at.charFormat().foreground().color(), QColor(Qt::red));
    }
}

TEST_F(PresentationNotebookTest, APictureOnlyClipboardRemovesTheSelectionAndInsertsNothing)
{
    presentation::frmNotes &window = openNotebook();
    // Ending at 10 takes in the space after "δίολκος", so one space remains between "Ο" and "της"
    // once the selection is gone.
    writeBoldAndSelect(QStringLiteral("Ο δίολκος της Κορίνθου"), 2, 10);
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QGuiApplication::clipboard()->setImage(picture);
    // From the menu as from the toolbar.
    window.menuItem(QStringLiteral("mnuPaste"))->trigger();
    EXPECT_EQ(window.notes()->toPlainText(), QStringLiteral("Ο της Κορίνθου"));
    EXPECT_FALSE(window.notes()->toHtml().contains(QStringLiteral("<img")));
}

TEST_F(PresentationNotebookTest, ItOpensAcrossTheActivityWindowAndItsPaletteHasNoPreset)
{
    presentation::frmNotes &window = openNotebook();
    const QSize client = platform::clientAreaSize(MDIForm1::instance().clientArea());
    // The width of the client area less 400 twips, 3000 twips high.
    EXPECT_EQ(window.outerGeometry().width(), client.width() - platform::Geometry::twipsToPixelsX(400));
    // A twip is 1/1440 of an inch, so 3000 of them make 200 pixels at 96 dots per inch. The
    // expected sizes go through the platform's conversion to hold at other resolutions too.
    EXPECT_EQ(window.outerGeometry().height(), platform::Geometry::twipsToPixelsY(3000));

    window.ButtonClick(QStringLiteral("SetFontColor"));
    frmColors *palette = window.frmFontColors();
    ASSERT_NE(palette, nullptr);
    // Grabbing renders the palette, so its painting has run before the index is read.
    palette->grab();
    EXPECT_EQ(palette->SelectedIndex(), 1);
}

TEST_F(PresentationNotebookTest, ALongNotebookWithPhotosPrintsWhole)
{
    if (!testpdf::haveTools())
        GTEST_SKIP() << "poppler-utils are not installed";
    platform::ScopedDialogRecorder dialogs;
    presentation::frmNotes &window = openNotebook();
    constexpr int paragraphs = 300;
    QStringList text;
    for (int number = 1; number <= paragraphs; ++number)
        text << longnotes::paragraph(number);
    window.notes()->setPlainText(text.join(QLatin1Char('\n')));
    const auto print = [&window](const QString &pdf) {
        // Each print takes a fresh answer with its own target, queued just before the button is
        // triggered.
        platform::DialogService::scriptPrints({ platform::PrintAnswer { pdf, 1 } });
        window.button(QStringLiteral("Print"))->trigger();
    };
    const QString plain = contentFolder + QStringLiteral("/text.pdf");
    print(plain);
    const int textPages = testpdf::pageCount(plain);
    // The text alone must fill many pages, or the later checks would say little about page breaks.
    // Its page count is also the baseline for the prints with pictures.
    ASSERT_GE(textPages, 10);

    // A camera's photo at the top, then a picture inside paragraph 150, from the insert command.
    const auto insertAt = [&window](int position, const QString &file, const QByteArray &bytes) {
        testenv::writeRaw(file, bytes);
        QTextCursor cursor = window.notes()->textCursor();
        cursor.setPosition(position);
        window.notes()->setTextCursor(cursor);
        // The insert command asks for a file, and this answer names the one just written.
        platform::DialogService::scriptFileNames({ file });
        window.menuItem(QStringLiteral("mnuInsPicture"))->trigger();
    };
    const QTextDocument &document = *window.notes()->document();
    insertAt(0, contentFolder + QStringLiteral("/camera.jpg"), longnotes::photoJpeg({ 4000, 3000 }));
    // A picture occupies one object replacement character in the text, so counting those
    // characters counts the pictures.
    ASSERT_EQ(document.toPlainText().count(QChar(QChar::ObjectReplacementCharacter)), 1);
    const QString top = contentFolder + QStringLiteral("/top.pdf");
    print(top);
    EXPECT_TRUE(longnotes::printedWhole(top, paragraphs, 1, textPages));

    // The mark is searched for after the first insertion, so the position already includes the top
    // photo's shift. Twenty characters further on lies inside the paragraph rather than at its
    // edge.
    const int middle = int(document.find(longnotes::mark(150)).selectionEnd()) + 20;
    insertAt(middle, contentFolder + QStringLiteral("/drawing.jpg"), longnotes::photoJpeg({ 1024, 768 }));
    ASSERT_EQ(document.toPlainText().count(QChar(QChar::ObjectReplacementCharacter)), 2);
    const QString both = contentFolder + QStringLiteral("/both.pdf");
    print(both);
    EXPECT_TRUE(longnotes::printedWhole(both, paragraphs, 2, textPages));
    EXPECT_TRUE(messages().empty());
}

} // namespace
} // namespace prtest
