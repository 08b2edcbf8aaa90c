// The authoring program's rich-text source editor: opening on a source's text and handing it back,
// the buttons that follow the selection, the colour picker, find and replace, printing, and the
// documents it keeps in the database's `Piges` folder.

#include "authoring/shell/module1.h"
#include "authoring/sources/frm_font_colors.h"
#include "authoring/sources/notes_opener.h"
#include "authoring/sources/rich_text_editor.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/ui/geometry.h"
#include "platform/ui/launcher.h"
#include "platform/ui/message_service.h"
#include "tests/support/content_test_support.h"
#include "tests/support/db_test_support.h"
#include "tests/support/long_notebook.h"
#include "tests/support/pdf_reading.h"
#include "tests/support/test_env.h"
#include "viewer/editing/notebook_editor.h"
#include "viewer/editing/notebook_find.h"
#include "viewer/editing/notebook_text.h"
#include "viewer/editing/notebook_text_box.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>

#include <gtest/gtest.h>

using platform::DialogService;
using platform::MessageAnswer;
using platform::MessageService;

// GoogleTest finds PrintTo by looking in the namespace of the argument's type. QString lives in
// the global namespace, so this overload and the next stand outside the unnamed one. With them a
// failed comparison shows the text itself, quoted.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
// Items are joined with " | " inside braces, so a list of "a" and "b" prints as {a | b}.
inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '{' << list.join(QStringLiteral(" | ")).toStdString() << '}';
}

namespace {

// The text source editor as the rich-text editor sees it: a window that shows one source.
class FakeOpener : public NotesOpener
{
public:
    QWidget *openerWindow() override { return window.get(); }
    QWidget *mainWindow() { return &main; }
    bool showsSource(qint32 resourceId) const override
    {
        // All three conditions must hold: the window exists, it is on screen, and it shows the
        // asked source. The tests break them one at a time, by resetting `window`, hiding it, or
        // changing `shown`.
        return window && window->isVisible() && resourceId == shown;
    }
    // Hand-backs are appended, not overwritten, so a test can tell one hand-back from two as well
    // as read what was handed over.
    void takeText(qint32 resourceId, const QByteArray &rtf) override { taken.push_back({ resourceId, rtf }); }

    // The authoring program's main window, whose child the text source editor is.
    QWidget main;
    // Declared after `main`, so it is destroyed first and takes itself out of its parent's
    // children. In the other order `main` would delete its child and the unique_ptr would delete
    // it a second time.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>(&main);
    qint32 shown = 0;
    std::vector<std::pair<qint32, QByteArray>> taken;
};

// Rich text with a red bold phrase, as a marked source holds it.
QByteArray markedText()
{
    // The colour table opens with an empty entry 0, so \cf1 is black and \cf2 is red. The space
    // after a control word only ends that word, which gives the plain text "O naos tou Apollona"
    // with the red bold "naos" at positions 2 to 5.
    return QByteArrayLiteral("{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0 Arial;}}"
                             "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}"
                             "\\f0\\fs24 \\cf1 O \\cf2\\b naos\\b0\\cf1  tou Apollona\\par}");
}

// Returns the text of a PDF as its non-blank lines, trimmed and joined with '|', so that one
// string comparison checks content, order and repetition. Form feeds are dropped, so a page break
// leaves no trace in the result. An empty string can mean a failed or timed-out run as well as a
// page without text.
QString pdfText(const QString &path)
{
    QProcess process;
    // The final "-" sends the text to standard output, where it is read below, and the encoding is
    // forced to UTF-8 because the expected texts are Greek.
    process.start(QStringLiteral("pdftotext"),
        { QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-") });
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    QStringList lines;
    for (const QString &line :
        QString::fromUtf8(process.readAllStandardOutput()).remove(QLatin1Char('\f')).split('\n')) {
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    }
    return lines.join(QLatin1Char('|'));
}

class RichTextEditor : public ::testing::Test
{
protected:
    // Builds what the editor expects to find around it: a database folder with `Piges` in it, the
    // program-wide database and folder settings, and an opener showing source 7. The folder in
    // `elsewhere` stands for any place outside the database that a user might pick in a file
    // dialog.
    RichTextEditor()
        : folder(testenv::freshDir(QStringLiteral("content")))
        , elsewhere(testenv::freshDir(QStringLiteral("elsewhere")))
    {
        QDir(folder).mkdir(QStringLiteral("Piges"));
        const QString database = contenttest::createContentDatabase(folder);
        Module1::ContentDatabase = platform::Database::open(database, platform::OpenMode::Shared);
        Module1::DatabaseFolder = folder;
        // The find state is shared by the whole program, so a direction or a remembered success
        // from an earlier test would otherwise change how the searches here behave.
        FindState::program() = FindState();
        opener.shown = 7;
        // The opener's window is a plain child widget and becomes visible only along with this
        // parent. Without this call showsSource() would answer false and every hand-back would be
        // refused.
        opener.main.show();
    }

    ~RichTextEditor() override
    {
        // The shared forms go first, while `opener`, the recorders and the database settings are
        // all still there. The editor is a child of opener.main, which is destroyed only after
        // this body, so it must not be left for that widget to delete.
        platform::Form::destroySharedForms();
        Module1::reset();
        FindState::program() = FindState();
        QApplication::clipboard()->clear();
    }

    // The editor as the text source editor's "notes" command opens it on source 7.
    frmnotes &editor(const QByteArray &rtf = markedText())
    {
        // The form is shared, so a second call in the same test reaches the same editor again and
        // loads the new text into it.
        frmnotes &window = platform::Form::shared<frmnotes>();
        window.openFromSource(opener, 7, rtf);
        return window;
    }
    // Gives the form without opening it on anything, which lets a test ask about isLoaded() or the
    // remembered file name after the editor has closed.
    frmnotes &window() { return platform::Form::shared<frmnotes>(); }
    QTextEdit &box() { return *window().notes(); }
    // Triggers the action itself instead of sending a mouse click, so the result does not depend
    // on where the toolbar puts the button.
    void click(const char *key) { window().button(QLatin1String(key))->trigger(); }
    void menu(const char *name) { window().menuItem(QLatin1String(name))->trigger(); }
    bool pressed(const char *key) { return window().isButtonPressed(QLatin1String(key)); }

    // Replaces the whole document with unformatted text and leaves the caret at its end. A test
    // that needs another starting point must call select() or caretAt() afterwards.
    void setText(const QString &text)
    {
        box().setPlainText(text);
        caretAt(text.size());
    }
    // The anchor is set at `start` and the caret at the far end, so the selection always runs
    // forward. A length of 0 leaves a bare caret. Positions count characters from 0, and a
    // paragraph break takes one position.
    void select(int start, int length)
    {
        QTextCursor cursor = box().textCursor();
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        box().setTextCursor(cursor);
    }
    void caretAt(int position) { select(position, 0); }

    QString piges(const QString &name) const { return folder + QStringLiteral("/Piges/") + name; }
    // Answers with an empty string when nothing has been shown, since back() on an empty list is
    // undefined. A failed comparison then reports the missing message.
    QString lastMessage() const
    {
        return MessageService::shown().empty() ? QString() : MessageService::shown().back().text;
    }

    // At 15 twips to the pixel, the expected sizes and positions come out the same on every
    // screen.
    platform::ScopedTwipsPerPixel twips { 15, 15 };
    // The recorders are members, so they are in place before the constructor's body runs and are
    // taken down only after the destructor's body. Messages and dialogs raised in between are
    // recorded and answered from a script.
    platform::ScopedMessageRecorder messages;
    platform::ScopedDialogRecorder dialogs;
    platform::ScopedLaunchRecorder launches;
    QString folder;
    QString elsewhere;
    FakeOpener opener;
};

} // namespace

TEST_F(RichTextEditor, OpensInFrontOfItsOpenerWithTheSourcesMarkedText)
{
    frmnotes &notes = editor();
    EXPECT_TRUE(notes.isVisible());
    EXPECT_EQ(notes.windowTitle(), QStringLiteral("Επεξεργαστής πηγών κειμένου"));
    // The parent is the main window, not the opener's own window, so the editor outlives the
    // opener. It is still a separate top-level window, as the next check shows.
    EXPECT_EQ(notes.parentWidget(), opener.mainWindow());
    EXPECT_TRUE(notes.isWindow());
    EXPECT_EQ(notes.frameGeometry().size(), platform::Geometry::twipsToPixels(QSize(10000, 6000)));
    // Integer division, so 200 twips come to 13 pixels.
    EXPECT_EQ(notes.frameGeometry().left(), 200 / 15);
    EXPECT_EQ(notes.sourceResourceId(), 7);
    EXPECT_EQ(box().toPlainText(), QStringLiteral("O naos tou Apollona"));
    // The mark comes with the text.
    select(2, 4);
    EXPECT_EQ(box().textCursor().charFormat().foreground().color(), QColor(255, 0, 0));
    EXPECT_TRUE(pressed("Bold"));
    // Loading a text and moving the selection through it must not count as a change by the user.
    EXPECT_FALSE(notes.editor().TextChanged);

    // What the editor cannot do here is greyed.
    for (const char *name : { "mnuSave", "mnuSaveAs", "mnuPrint", "mnuInsert", "mnuInsPicture" })
        EXPECT_FALSE(notes.menuItem(QLatin1String(name))->isEnabled()) << name;
    EXPECT_FALSE(notes.button(QStringLiteral("Word"))->isEnabled());
    EXPECT_TRUE(MessageService::shown().empty());
}

TEST_F(RichTextEditor, TheHandBackGoesToItsSourceOnlyAndClosesTheEditor)
{
    editor();
    setText(QStringLiteral("νέο κείμενο"));
    // Set by hand so that both outcomes can be seen: a refused hand-back has to keep the name, and
    // a successful one has to clear it.
    window().editor().NotesFileName = piges(QStringLiteral("notes.rtf"));

    // The opener shows another source now: nothing goes back, the text stays.
    opener.shown = 8;
    menu("mnuInsTofrmSrcTexts");
    EXPECT_TRUE(opener.taken.empty());
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(box().toPlainText(), QStringLiteral("νέο κείμενο"));
    EXPECT_EQ(MessageService::shown().back().icon, platform::MessageIcon::Exclamation);
    EXPECT_FALSE(window().NotesFileName().isEmpty());

    opener.shown = 7;
    menu("mnuInsTofrmSrcTexts");
    ASSERT_EQ(opener.taken.size(), 1u);
    EXPECT_EQ(opener.taken.front().first, 7);
    // The handed bytes are read back into a document and compared as text, which leaves the writer
    // free in how it lays out its markup.
    QTextDocument handed;
    ASSERT_TRUE(platform::readRtf(opener.taken.front().second, handed).ok());
    EXPECT_EQ(handed.toPlainText(), QStringLiteral("νέο κείμενο"));
    // Unlike the refused attempt above, a successful hand-back unloads the editor and forgets the
    // file name with it.
    EXPECT_FALSE(window().isLoaded());
    EXPECT_TRUE(window().NotesFileName().isEmpty());
}

TEST_F(RichTextEditor, NothingIsHandedBackOnceTheOpenerIsClosedOrGone)
{
    editor();
    // A hidden window and a destroyed one are different cases for the opener: the first fails on
    // visibility, the second on the null pointer. Each refused attempt shows one message, which
    // makes two in all, and the editor stays loaded because its parent is the main window.
    opener.window->hide();
    EXPECT_FALSE(window().HandBack());
    opener.window->show();
    opener.window.reset();
    EXPECT_FALSE(window().HandBack());
    EXPECT_TRUE(opener.taken.empty());
    EXPECT_EQ(MessageService::shown().size(), 2u);
    EXPECT_TRUE(window().isLoaded());
}

TEST_F(RichTextEditor, OpeningAgainReplacesTheTextAndForgetsTheRememberedName)
{
    editor();
    // Only the file name of the scripted choice matters. The folder is replaced, so the remembered
    // path lies in `Piges` and not in `elsewhere`.
    DialogService::scriptFileNames({ elsewhere + QStringLiteral("/draft.rtf") });
    click("SaveAs");
    EXPECT_EQ(window().NotesFileName(), piges(QStringLiteral("draft.rtf")));

    // A plain close keeps the name; each opening from a source forgets it.
    menu("mnuExit");
    EXPECT_FALSE(window().isLoaded());
    EXPECT_EQ(window().NotesFileName(), piges(QStringLiteral("draft.rtf")));
    editor(QByteArrayLiteral("{\\rtf1 second\\par}"));
    EXPECT_TRUE(window().NotesFileName().isEmpty());
    EXPECT_EQ(box().toPlainText(), QStringLiteral("second"));
    // The editor is still loaded at this point, unlike at the previous opening. The text is
    // replaced all the same, without a question.
    editor(QByteArrayLiteral("{\\rtf1 third\\par}"));
    EXPECT_EQ(box().toPlainText(), QStringLiteral("third"));
    EXPECT_TRUE(MessageService::shown().empty());
}

TEST_F(RichTextEditor, FormattingButtonsFollowTheSelectionButBulletsOnlyTheirClicks)
{
    // Gives four paragraphs: "one bold" aligned left, then "centred", "right" and "full", the last
    // one justified. "bold" starts at 4 and "centred" at 9, after the paragraph break at 8.
    editor(QByteArrayLiteral(
        "{\\rtf1 \\ql one \\b bold\\b0\\par\\qc centred\\par\\qr right\\par\\qj full\\par}"));
    const QString text = box().toPlainText();
    const int centred = text.indexOf(QStringLiteral("centred"));
    struct Case
    {
        const char *what;
        int start;
        int length;
        bool bold;
        const char *alignment;
    };
    // Bold is pressed only when the whole selection is bold: positions 0 to 5 cover "one bo", so
    // it is not. Exactly one alignment button is pressed in each case, and Right stands in for
    // what has no button of its own, namely justified text and a selection of mixed alignments.
    // The last case runs from 0 to 11, across the left-aligned paragraph and into the centred one.
    const Case cases[] = {
        { "bold word", int(text.indexOf(QStringLiteral("bold"))), 4, true, "Left" },
        { "partly bold", 0, 6, false, "Left" },
        { "centred paragraph", centred, 0, false, "Center" },
        { "right paragraph", int(text.indexOf(QStringLiteral("right"))), 0, false, "Right" },
        { "justified paragraph", int(text.indexOf(QStringLiteral("full"))), 0, false, "Right" },
        { "mixed alignments", 0, centred + 2, false, "Right" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        select(c.start, c.length);
        EXPECT_EQ(pressed("Bold"), c.bold);
        for (const char *key : { "Left", "Center", "Right" })
            EXPECT_EQ(pressed(key), QLatin1String(key) == QLatin1String(c.alignment)) << key;
    }

    caretAt(0);
    click("Bullets");
    EXPECT_TRUE(pressed("Bullets"));
    caretAt(centred);
    EXPECT_TRUE(pressed("Bullets"));
    // The button is still pressed although the caret has moved to a paragraph without a bullet: it
    // records clicks and says nothing about the text.
    EXPECT_EQ(NotebookText::selectionBulleted(box()), false);

    // Bold with nothing selected: what is typed next, and the button.
    caretAt(centred);
    click("Bold");
    EXPECT_TRUE(pressed("Bold"));
    QTest::keyClicks(&box(), QStringLiteral("x"));
    // The typed "x" went in at the caret, so it is now the character at `centred`, and selecting
    // that one character reads the format it was typed with.
    select(centred, 1);
    EXPECT_EQ(NotebookText::selectionStyle(box(), NotebookText::CharacterStyle::Bold), true);
    // A click on a toolbar button leaves the status bar empty.
    EXPECT_TRUE(window().statusText().isEmpty());
}

TEST_F(RichTextEditor, TheColourPickerColoursTheSelectionAndClosesOnItsBackgroundOrAResize)
{
    editor();
    select(0, 1);
    // Opens the picker through the button's drop-down. Further down the same picker is opened by
    // clicking the button itself, so both ways are covered.
    window().ButtonDropDown(QStringLiteral("SetFontColor"));
    frmFontColors *picker = window().fontColors();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_TRUE(window().FontColorsShown());
    // The picker is a window of its own without a parent, so nothing closes it along with the
    // editor unless the editor does so itself.
    EXPECT_EQ(picker->parentWidget(), nullptr);

    // Three rows of eight, each painted in its colour and named.
    const struct
    {
        int index;
        int row;
        int column;
        QColor colour;
        const char *tooltip;
    } spots[] = { { 0, 0, 0, QColor(0, 0, 0), "Μαύρο" }, { 14, 0, 4, QColor(0, 128, 0), "Πράσινο" },
        { 11, 1, 7, QColor(255, 0, 255), "Ροζ" }, { 23, 2, 7, QColor(192, 0, 192), "Ανοιχτό Μώβ" } };
    for (const auto &spot : spots) {
        QPushButton *swatch = picker->cmd(spot.index);
        ASSERT_NE(swatch, nullptr);
        EXPECT_EQ(swatch->toolTip(), QString::fromUtf8(spot.tooltip));
        EXPECT_EQ(swatch->geometry().topLeft(),
            platform::Geometry::twipsToPixels(QPoint(120 + 360 * spot.column, 480 * (spot.row + 1))));
        // The colour is read from the rendered swatch, at a point inside its border, so a style
        // that paints over the button's colour would be noticed.
        EXPECT_EQ(swatch->grab().toImage().pixelColor(8, 8), spot.colour) << spot.tooltip;
    }

    // A choice leaves the picker open, so a second colour can be applied to the same selection
    // without opening it again.
    QTest::mouseClick(picker->cmd(8), Qt::LeftButton);
    EXPECT_EQ(box().textCursor().charFormat().foreground().color(), QColor(255, 0, 0));
    EXPECT_TRUE(picker->isVisible());
    QTest::mouseClick(picker->cmd(12), Qt::LeftButton);
    EXPECT_EQ(box().textCursor().charFormat().foreground().color(), QColor(0, 0, 255));

    QTest::mouseClick(picker->Frame1(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_FALSE(picker->isVisible());
    // FontColorsShown() is checked next to the real visibility, because the two have to change
    // together whichever way the picker closes.
    EXPECT_FALSE(window().FontColorsShown());

    click("SetFontColor");
    EXPECT_TRUE(window().fontColors()->isVisible());
    window().resize(window().size() + QSize(10, 10));
    EXPECT_FALSE(window().fontColors()->isVisible());
    EXPECT_FALSE(window().FontColorsShown());

    click("SetFontColor");
    QEvent deactivated(QEvent::WindowDeactivate);
    // The event is sent directly, so the check does not depend on a window system that really
    // moves the focus.
    QApplication::sendEvent(window().fontColors(), &deactivated);
    EXPECT_FALSE(window().FontColorsShown());
    click("SetFontColor");
    menu("mnuExit");
    EXPECT_FALSE(window().FontColorsShown());
}

TEST_F(RichTextEditor, FindFollowsTheCaretRulesOfTheNotebooks)
{
    editor();
    // The positions used below: "aaa" at 0 and 7, "ab" at 4 and 11, and the end of the text at 13.
    setText(QStringLiteral("aaa ab aaa ab"));
    FindState &state = FindState::program();
    state.FindDirection = 1;
    caretAt(4);
    menu("mnuFind");
    frmFind &find = platform::Form::shared<frmFind>();
    ASSERT_TRUE(find.isVisible());
    // The find dialog is a shared form too, so it has to be pointed at the window that opened it.
    EXPECT_EQ(find.editor(), &window());

    // Blanks only: the find button stays disabled.
    find.txtFind()->setText(QStringLiteral("   "));
    EXPECT_FALSE(find.cmdFind()->isEnabled());
    find.txtFind()->setText(QStringLiteral("ab"));
    EXPECT_TRUE(find.cmdFind()->isEnabled());

    // Downward from a caret right in front of a match: that match.
    find.cmdFind()->click();
    EXPECT_EQ(box().textCursor().selectionStart(), 4);
    EXPECT_EQ(window().statusText(), QStringLiteral("Γραμμή 1"));
    // The second search goes on behind the match just selected. Starting again at its beginning
    // would find position 4 for ever.
    find.cmdFind()->click();
    EXPECT_EQ(box().textCursor().selectionStart(), 11);

    // In a run of three equal letters, two of them are found once.
    caretAt(0);
    find.txtFind()->setText(QStringLiteral("aa"));
    find.cmdFind()->click();
    EXPECT_EQ(box().textCursor().selectionStart(), 0);
    // The search resumes at 2, behind the first match, so the overlapping pair at 1 is passed over
    // and the next hit is at 7.
    find.cmdFind()->click();
    EXPECT_EQ(box().textCursor().selectionStart(), 7);

    // Upward from the end of a text that begins with the find text: the last match before the caret.
    state.FindDirection = 0;
    // From 13 upwards the nearest "aaa" is the one at 7. The one at 0 would be the answer of a
    // search that began at the top of the text.
    caretAt(13);
    find.txtFind()->setText(QStringLiteral("aaa"));
    find.cmdFind()->click();
    EXPECT_EQ(box().textCursor().selectionStart(), 7);

    // After a success the failure completes the search; a further one says not found.
    state.FindDirection = 1;
    caretAt(13);
    // Downward from the end nothing is left, and the search does not wrap round to the matches
    // above. Because the search before it succeeded, this failure is reported as the end of the
    // search.
    find.cmdFind()->click();
    EXPECT_EQ(lastMessage(),
        QStringLiteral("Έχει ολοκληρωθεί η αναζήτηση της συμβολοσειράς \"aaa\" στην "
                       "καθορισμένη περιοχή κειμένου"));
    // Same text, same caret, different message: the failure before has used up the remembered
    // success.
    find.cmdFind()->click();
    EXPECT_EQ(lastMessage(),
        QStringLiteral("Η συμβολοσειρά \"aaa\" δεν έχει βρεθεί στην καθορισμένη περιοχή κειμένου"));
}

TEST_F(RichTextEditor, ReplaceOnAClosedDialogOpensTheReplaceLayoutWithoutAStep)
{
    editor();
    setText(QStringLiteral("λίθος και λίθος"));
    // Selects the first word, which the first real replace step will later act on. Opening the
    // dialog must leave both the selection and the text alone.
    select(0, 5);
    menu("mnuReplace");
    frmFind &find = platform::Form::shared<frmFind>();
    ASSERT_TRUE(find.isVisible());
    EXPECT_TRUE(find.isReplaceLayout());
    EXPECT_EQ(box().toPlainText(), QStringLiteral("λίθος και λίθος"));
    EXPECT_TRUE(MessageService::shown().empty());

    // The next Replace runs one step: the selected find text is replaced at once.
    find.optionDirection(1)->click();
    find.txtFind()->setText(QStringLiteral("λίθος"));
    find.TxtRep()->setText(QStringLiteral("πέτρα"));
    // The same menu command does two things: with the dialog closed it opens it, and with the
    // dialog open it carries out a replace step.
    menu("mnuReplace");
    EXPECT_EQ(box().toPlainText(), QStringLiteral("πέτρα και λίθος"));
    // Then the next match is found and replaced in the same step.
    find.cmdReplace()->click();
    EXPECT_EQ(box().toPlainText(), QStringLiteral("πέτρα και πέτρα"));
}

TEST_F(RichTextEditor, PrintsTheTickedSelectionOnceAndTheWholeTextPerCopy)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    editor();
    setText(QStringLiteral("πρώτη γραμμή\nδεύτερη γραμμή"));
    const QString all = elsewhere + QStringLiteral("/all.pdf");
    // Two copies into one file: the text has to appear twice in it, while PrintCommand() still
    // counts a single job.
    DialogService::scriptPrints({ platform::PrintAnswer { all, 2 } });
    caretAt(0);
    // A file holds its copies in one job.
    EXPECT_EQ(window().editor().PrintCommand(), 1);
    EXPECT_EQ(pdfText(all), QStringLiteral("πρώτη γραμμή|δεύτερη γραμμή|πρώτη γραμμή|δεύτερη γραμμή"));
    // With only a caret there is nothing to print as a selection, so the dialog must not offer it.
    EXPECT_FALSE(DialogService::printRequests().back().allowSelection);

    // The dialog opens with the selection ticked.
    const QString selection = elsewhere + QStringLiteral("/selection.pdf");
    DialogService::scriptPrints({ platform::PrintAnswer { selection, 3 } });
    // The first line takes positions 0 to 11 and the break position 12, so 13 with length 7 is
    // exactly "δεύτερη". Three copies are asked for, yet the selection is printed once.
    select(13, 7);
    click("Print");
    EXPECT_EQ(pdfText(selection), QStringLiteral("δεύτερη"));
    EXPECT_TRUE(DialogService::printRequests().back().allowSelection);
    EXPECT_TRUE(DialogService::printRequests().back().selectionChosen);
    EXPECT_EQ(DialogService::printRequests().back().title, QStringLiteral("Εκτύπωση κειμένου ως ..."));

    // All pages ticked over a selection: the whole text.
    const QString ticked = elsewhere + QStringLiteral("/ticked.pdf");
    platform::PrintAnswer allPages { ticked, 1 };
    // The selection made above is still there. The range chosen in the dialog decides over it.
    allPages.range = platform::PrintRangeAnswer::AllPages;
    DialogService::scriptPrints({ allPages });
    click("Print");
    EXPECT_EQ(pdfText(ticked), QStringLiteral("πρώτη γραμμή|δεύτερη γραμμή"));
    EXPECT_TRUE(MessageService::shown().empty());
}

TEST_F(RichTextEditor, ALongSourceWithPhotosPrintsWhole)
{
    if (!testpdf::haveTools())
        GTEST_SKIP() << "poppler-utils are not installed";
    // A text source of 300 paragraphs as a word processor saved it, then with a camera's photo
    // at the top and a scanned picture inside paragraph 150.
    constexpr int paragraphs = 300;
    const struct
    {
        const char *name;
        QList<longnotes::RtfPicture> pictures;
    } cases[] = {
        { "the text alone", {} },
        { "a photo at the top", { { 1, { 4000, 3000 } } } },
        { "a photo at the top and a picture inside a paragraph",
            { { 1, { 4000, 3000 } }, { 150, { 800, 600 }, true } } },
    };
    // Set by the first case, the text without pictures, and used as the measure for the others, so
    // that case has to stay first in the table.
    int textPages = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        editor(longnotes::rtf(paragraphs, c.pictures));
        // Each picture stands in the plain text as one object replacement character. Counting them
        // shows that every picture was read before anything is printed.
        ASSERT_EQ(box().toPlainText().count(QChar(QChar::ObjectReplacementCharacter)), c.pictures.size());
        const QString pdf = elsewhere + QStringLiteral("/%1.pdf").arg(QLatin1String(c.name));
        DialogService::scriptPrints({ platform::PrintAnswer { pdf, 1 } });
        // A bare caret, so the whole text is printed and not a selection.
        caretAt(0);
        click("Print");
        EXPECT_TRUE(MessageService::shown().empty());
        if (c.pictures.isEmpty())
            textPages = testpdf::pageCount(pdf);
        // Makes sure the text really runs over many pages. It also stops the test when the first
        // case produced no pages, since the later comparisons would then mean nothing.
        ASSERT_GE(textPages, 10);
        EXPECT_TRUE(longnotes::printedWhole(pdf, paragraphs, c.pictures.size(), textPages));
    }
}

TEST_F(RichTextEditor, APrinterThatCannotPrintIsReported)
{
    editor();
    // The output folder does not exist, so the file cannot be created, which serves as the printer
    // failure.
    DialogService::scriptPrints({ platform::PrintAnswer { QStringLiteral("/no/such/folder/out.pdf"), 1 } });
    click("Print");
    ASSERT_EQ(MessageService::shown().size(), 1u);
    EXPECT_EQ(lastMessage(), QStringLiteral("Υπάρχει πρόβλημα με τον εκτυπωτή σας."));
    // A cancelled print dialog says nothing.
    DialogService::scriptPrints({ std::nullopt });
    click("Print");
    EXPECT_EQ(MessageService::shown().size(), 1u);
}

TEST_F(RichTextEditor, SaveAsWritesIntoPigesWhateverFolderWasChosen)
{
    editor();
    DialogService::scriptFileNames({ elsewhere + QStringLiteral("/notes.rtf") });
    click("SaveAs");
    const platform::FileDialogRequest request = DialogService::fileRequests().back();
    EXPECT_EQ(request.title, QStringLiteral("Σώσιμο κειμένου ..."));
    EXPECT_EQ(request.filter, QStringLiteral("Rich Text Format files (*.rtf) |*.rtf"));
    // Before any name is remembered the dialog proposes `Pigi` in `Piges`, without an extension.
    // The default extension is passed separately.
    EXPECT_EQ(request.fileName, folder + QStringLiteral("/Piges/Pigi"));
    EXPECT_EQ(request.defaultExtension, QStringLiteral(".rtf"));
    EXPECT_FALSE(QFileInfo::exists(elsewhere + QStringLiteral("/notes.rtf")));
    QTextDocument saved;
    ASSERT_TRUE(platform::readRtf(dbtest::readFile(piges(QStringLiteral("notes.rtf"))), saved).ok());
    EXPECT_EQ(saved.toPlainText(), QStringLiteral("O naos tou Apollona"));
    EXPECT_EQ(window().NotesFileName(), piges(QStringLiteral("notes.rtf")));
    EXPECT_TRUE(MessageService::shown().empty());

    // Save then writes to the same file without a dialog or a question.
    setText(QStringLiteral("δεύτερη μορφή"));
    click("Save");
    // Still one request, the one from Save As. A document saved under its own remembered name also
    // overwrites its file without the question asked for other files.
    EXPECT_EQ(DialogService::fileRequests().size(), 1u);
    EXPECT_TRUE(MessageService::shown().empty());
    ASSERT_TRUE(platform::readRtf(dbtest::readFile(piges(QStringLiteral("notes.rtf"))), saved).ok());
    EXPECT_EQ(saved.toPlainText(), QStringLiteral("δεύτερη μορφή"));

    // A cancelled Save As keeps the name.
    click("SaveAs");
    EXPECT_EQ(window().NotesFileName(), piges(QStringLiteral("notes.rtf")));
}

TEST_F(RichTextEditor, NoFileInPigesIsReplacedWithoutAskingAndNoSourceFileAtAll)
{
    contenttest::ContentRows rows(*Module1::ContentDatabase);
    rows.addPlace(QStringLiteral("Αθήνα"));
    rows.addPeriod(QStringLiteral("Κλασική"));
    contenttest::Resource source;
    // It is this row that makes R0000001.rtf a source's file. "other.rtf" is written to the same
    // folder without a row, so the two files differ only in what the database says of them.
    source.textPath = QStringLiteral("R0000001.rtf");
    rows.addResource(source);
    dbtest::writeFile(piges(QStringLiteral("R0000001.rtf")), "source text");
    dbtest::writeFile(piges(QStringLiteral("other.rtf")), "other document");
    editor();

    // Another document's file: asked, and No keeps it.
    DialogService::scriptFileNames({ elsewhere + QStringLiteral("/other.rtf") });
    MessageService::scriptAnswers({ MessageAnswer::No });
    click("SaveAs");
    EXPECT_EQ(MessageService::shown().back().text,
        QStringLiteral("Το αρχείο «other.rtf» υπάρχει ήδη. Θέλετε να αντικατασταθεί;"));
    EXPECT_EQ(MessageService::shown().back().defaultButton, 2);
    EXPECT_EQ(dbtest::readFile(piges(QStringLiteral("other.rtf"))), QByteArray("other document"));
    // An answer of No leaves the document without a name, so a later Save cannot write to the
    // refused file.
    EXPECT_TRUE(window().NotesFileName().isEmpty());

    // A source's file, in any letter case: refused without a question.
    const size_t before = MessageService::shown().size();
    DialogService::scriptFileNames({ elsewhere + QStringLiteral("/r0000001.RTF") });
    click("SaveAs");
    // Exactly one more message, and no answer was scripted for it: it is a refusal and not a
    // question.
    ASSERT_EQ(MessageService::shown().size(), before + 1);
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("r0000001.RTF")));
    EXPECT_EQ(dbtest::readFile(piges(QStringLiteral("R0000001.rtf"))), QByteArray("source text"));
    // Where file names differ by letter case, a save would have made a second file beside the
    // source's and left that one intact, so its absence is checked as well.
    EXPECT_FALSE(QFileInfo::exists(piges(QStringLiteral("r0000001.RTF"))));

    // A file opened from elsewhere is saved as a copy in Piges, asking when the name is taken there.
    const QString outside = elsewhere + QStringLiteral("/other.rtf");
    dbtest::writeFile(outside, "{\\rtf1 from outside\\par}");
    DialogService::scriptFileNames({ outside });
    click("Open");
    EXPECT_EQ(box().toPlainText(), QStringLiteral("from outside"));
    MessageService::scriptAnswers({ MessageAnswer::Yes });
    // The document was opened from `elsewhere`, but Save aims at the same file name in `Piges`.
    // That name belongs to the file kept earlier, so the question comes again, and this time Yes
    // replaces it. The file outside must keep its bytes.
    click("Save");
    EXPECT_EQ(lastMessage(), QStringLiteral("Το αρχείο «other.rtf» υπάρχει ήδη. Θέλετε να αντικατασταθεί;"));
    QTextDocument saved;
    ASSERT_TRUE(platform::readRtf(dbtest::readFile(piges(QStringLiteral("other.rtf"))), saved).ok());
    EXPECT_EQ(saved.toPlainText(), QStringLiteral("from outside"));
    EXPECT_EQ(dbtest::readFile(outside), QByteArray("{\\rtf1 from outside\\par}"));

    // New forgets the name: the next Save asks for one.
    click("New");
    EXPECT_TRUE(window().NotesFileName().isEmpty());
    EXPECT_TRUE(box().toPlainText().isEmpty());
    EXPECT_TRUE(pressed("Left"));
    // With no name remembered, Save goes through the file dialog like Save As, which shows as one
    // more request.
    const size_t requests = DialogService::fileRequests().size();
    click("Save");
    EXPECT_EQ(DialogService::fileRequests().size(), requests + 1);
}

TEST_F(RichTextEditor, UnreadableFilesAndFailedWritesAreReportedAndChangeNothing)
{
    editor();
    const QString damaged = elsewhere + QStringLiteral("/damaged.rtf");
    // A hundred groups are opened and never closed, so the file starts like rich text but has no
    // proper end.
    dbtest::writeFile(damaged, QByteArray("{\\rtf1 ") + QByteArray(100, '{'));
    DialogService::scriptFileNames({ damaged });
    click("Open");
    // Takes whatever the editor shows after the damaged file, without fixing what that is. The
    // point is that the missing file after it changes nothing more.
    const QString opened = box().toPlainText();
    DialogService::scriptFileNames({ elsewhere + QStringLiteral("/missing.rtf") });
    click("Open");
    EXPECT_FALSE(MessageService::shown().empty());
    EXPECT_EQ(box().toPlainText(), opened);
    EXPECT_TRUE(window().NotesFileName().isEmpty() || window().NotesFileName() == damaged);

    // No Piges folder: the save is reported and the name stays unset.
    MessageService::clearShown();
    window().editor().NotesFileName.clear();
    // QDir::rmdir removes only an empty folder. That holds here because nothing has been saved
    // into `Piges` in this test.
    QDir(folder).rmdir(QStringLiteral("Piges"));
    DialogService::scriptFileNames({ elsewhere + QStringLiteral("/lost.rtf") });
    click("SaveAs");
    ASSERT_EQ(MessageService::shown().size(), 1u);
    EXPECT_EQ(MessageService::shown().front().icon, platform::MessageIcon::Critical);
    EXPECT_TRUE(window().NotesFileName().isEmpty());
    EXPECT_TRUE(window().isVisible());
}

// A word-processor document typed into the open dialog is refused, as in the notebooks: the
// source's text stays, and nothing made from the document's bytes is saved into Piges.
TEST_F(RichTextEditor, AWordProcessorDocumentIsRefusedAndTheTextStays)
{
    editor();
    setText(QStringLiteral("το κείμενο της πηγής"));
    QTextDocument report;
    report.setPlainText(QStringLiteral("Η εργασία μου"));
    const QString docx = elsewhere + QStringLiteral("/εργασία.docx");
    // Writes a real word-processor file through the notebooks' own writer, so the refusal is tried
    // on genuine content and not just on a file extension.
    ASSERT_TRUE(writeNotebookFile(report, docx));
    const QByteArray before = dbtest::readFile(docx);
    MessageService::clearShown();
    DialogService::scriptFileNames({ docx });
    click("Open");
    EXPECT_EQ(lastMessage(),
        QStringLiteral("Το αρχείο «%1» δεν μπορεί να ανοιχτεί εδώ: δεν είναι κείμενο (.txt) ούτε "
                       "εμπλουτισμένο κείμενο (.rtf).")
            .arg(docx));
    EXPECT_EQ(box().toPlainText(), QStringLiteral("το κείμενο της πηγής"));
    // If the refused path were remembered, the Save below would aim at a file of that name in
    // `Piges`.
    EXPECT_NE(window().NotesFileName(), docx);
    click("Save");
    EXPECT_FALSE(QFileInfo::exists(piges(QStringLiteral("εργασία.docx"))));
    EXPECT_EQ(dbtest::readFile(docx), before);
}

TEST_F(RichTextEditor, ADroppedPictureIsInsertedNotTheClipboard)
{
    editor();
    setText(QStringLiteral("αβγ"));
    caretAt(1);
    // Text that differs from the dropped data, so that a drop handled as a paste would give itself
    // away.
    QApplication::clipboard()->setText(QStringLiteral("πρόχειρο"));
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QMimeData data;
    data.setImageData(picture);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // A text edit gets its drag and drop events through its viewport, and the drag has to enter
    // before it can be dropped, so both events are sent there in that order.
    QApplication::sendEvent(box().viewport(), &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box().viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_FALSE(box().toPlainText().contains(QStringLiteral("πρόχειρο")));
    // Three letters and one character for the picture. It stands at index 1, where the caret was
    // put, so the text reads α, picture, βγ.
    EXPECT_EQ(box().toPlainText().size(), 4);
    EXPECT_EQ(box().toPlainText().at(1), QChar::ObjectReplacementCharacter);
}

TEST_F(RichTextEditor, TheEditorClosesWithTheMainWindow)
{
    platform::Form main;
    main.show();
    // Declared after `main`, so its window, a child of `main`, is destroyed before its parent.
    FakeOpener inMain;
    inMain.shown = 3;
    inMain.window = std::make_unique<QWidget>(&main);
    platform::Form::shared<frmnotes>().openFromSource(inMain, 3, markedText());
    EXPECT_EQ(window().parentWidget(), &main);
    // Unloading the main form must take the editor with it, although the test never closes the
    // editor itself.
    main.unload();
    EXPECT_FALSE(window().isLoaded());
    // The editor is the main window's child: it goes before the main window does.
    platform::Form::destroySharedForms();
}

TEST_F(RichTextEditor, ExitMinimisesAndCloseAsksNothingAndLeavesTheSource)
{
    editor();
    setText(QStringLiteral("αλλαγμένο"));
    // The toolbar's Exit only minimises and keeps the text, whereas the menu's mnuExit, used in
    // other tests, unloads the editor.
    click("Exit");
    EXPECT_TRUE(window().isMinimized());
    EXPECT_EQ(box().toPlainText(), QStringLiteral("αλλαγμένο"));
    window().showNormal();
    // The text has been changed and never handed back. Closing still asks nothing and passes
    // nothing to the opener, so the change is dropped.
    window().close();
    EXPECT_FALSE(window().isLoaded());
    EXPECT_TRUE(MessageService::shown().empty());
    EXPECT_TRUE(opener.taken.empty());
}
