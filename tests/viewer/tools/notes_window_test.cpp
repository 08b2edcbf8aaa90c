/*
 * Drives the notebook window through its toolbar, menus, keys, drops and closing, then checks the
 * box's text and formats, the status text, the button states and what reached the clipboard, the
 * dialogs and the launcher. Most tests take the fixture's notebook, which is created and shown on
 * first use, so a test that needs a special policy must ask for it before anything else touches
 * the box. Questions and file dialogs are answered from scripts, which have to be set before the
 * command that asks. Positions are character offsets in the document, with a paragraph break
 * counting as one character.
 */
#include "platform/ui/mdi_windows.h"
#include "tests/support/desktop_env.h"
#include "tests/viewer/tools/notes_test_support.h"
#include "viewer/editing/notebook_text.h"
#include "viewer/editing/notebook_text_box.h"
#include "viewer/shell/mdi_form1.h"
#include "viewer/tools/picker_colors.h"

#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTextList>
#include <QToolBar>
#include <QToolButton>

using platform::DialogService;
using platform::MessageAnswer;
using platform::MessageService;
using namespace notestest;
using NotebookText::CharacterStyle;

namespace {

// The helpers find commands by the names the window gives them and run them through their actions,
// so a test takes the same route as a user's click. Any of them creates and shows the notebook if
// the test has not done so yet.
class NotebookWindow : public NotebookTest
{
protected:
    // The action found is used without a null check, so the key must be one the toolbar holds. For
    // a checkable button, trigger also flips its checked state before the command runs.
    void click(const char *key) { notebook().button(QLatin1String(key))->trigger(); }
    void menu(const char *name) { notebook().menuItem(QLatin1String(name))->trigger(); }
    bool pressed(const char *key) { return notebook().isButtonPressed(QLatin1String(key)); }
    // Typed keys (QTest types only ASCII letters).
    void type(const QString &text) { QTest::keyClicks(&box(), text); }
    // A cursor's charFormat describes the character before it, so the cursor is put one past the
    // character asked about. The position must therefore be that of an existing character:
    // formatAt(0) reads the first one with the cursor at 1.
    QTextCharFormat formatAt(int position)
    {
        QTextCursor cursor(box().document());
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    }
    // Works with a cursor of its own on the document, so the box's caret and selection stay where
    // the test put them. The format carries only a weight, and merging leaves the characters'
    // other properties alone.
    void makeBold(int start, int length)
    {
        QTextCursor cursor(box().document());
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setFontWeight(QFont::Bold);
        cursor.mergeCharFormat(format);
    }
};

TEST_F(NotebookWindow, LoadsAsDesigned)
{
    // The reference stays usable after unload, because the fixture owns the object and unloading
    // does not destroy it.
    frmNotes &window = notebook();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Σημειωματάριο"));
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_TRUE(window.isLoaded());
    EXPECT_FALSE(window.TextChanged());
    EXPECT_TRUE(window.NotesFileName().isEmpty());
    EXPECT_TRUE(window.statusText().isEmpty());
    EXPECT_TRUE(box().toPlainText().isEmpty());
    EXPECT_EQ(box().document()->defaultFont().family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(box().document()->defaultFont().pointSize(), 12);
    EXPECT_EQ(box().currentFont().pointSize(), 12);
    // The flag follows the load state: the fixture clears the flags beforehand, loading sets this
    // one and unloading below takes it back.
    EXPECT_TRUE(modGlobal::OpenWindowFlags[0]);
    ASSERT_NE(window.frmFontColors(), nullptr);
    EXPECT_FALSE(window.frmFontColors()->isVisible());
    // No answer is scripted here because the text is unchanged, so closing asks nothing.
    window.unload();
    EXPECT_FALSE(modGlobal::OpenWindowFlags[0]);
    // The palette goes with the window: the pointer is null after unloading, so code that keeps it
    // across an unload would hold a stale one.
    EXPECT_EQ(window.frmFontColors(), nullptr);
}

TEST_F(NotebookWindow, ToolbarHoldsItsButtonsInOrder)
{
    // Separators and the gap between, as one line: key or "|" for a separator, "_" for the gap.
    QStringList layout;
    // An action that is no separator and has no object name is written as a gap. A button that
    // lost its name would thus turn up as an extra "_" and break the comparison.
    for (QAction *action : notebook().Toolbar1()->actions()) {
        if (action->isSeparator())
            layout << QStringLiteral("|");
        else if (action->objectName().isEmpty())
            layout << QStringLiteral("_");
        else
            layout << action->objectName();
    }
    EXPECT_EQ(layout.join(QLatin1Char(' ')),
        QStringLiteral("New Open Save SaveAs Exit | Word Print | Cut Copy Paste Delete Find _ Undo | Bold "
                       "Italic Underline | Left Center Right Bullets | Fonts SetFontColor _"));
    // A sample of the buttons, chosen across the groups; the full set and its order are covered by
    // the layout line above.
    const struct
    {
        const char *key;
        const char *tooltip;
        bool checkable;
    } buttons[] = {
        { "New", "Καινούριο έγγραφο", false },
        { "SaveAs", "Σώσιμο εγγράφου ως...", false },
        { "Exit", "Ελαχιστοποίηση παραθύρου", false },
        { "Word", "Εξαγωγή στο Word", false },
        { "Undo", "Αναίρεση", false },
        { "Bold", "Έντονη γραφή", true },
        { "Italic", "Πλάγια γραφή", true },
        { "Center", "Κεντραρισμένη Στοίχιση", true },
        { "Bullets", "Κουκίδες", true },
        { "SetFontColor", "Χρωματισμός κειμένου", false },
    };
    for (const auto &b : buttons) {
        SCOPED_TRACE(b.key);
        QAction *action = notebook().button(QLatin1String(b.key));
        // An assertion, not an expectation, since the lines after it dereference the action.
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->toolTip(), QString::fromUtf8(b.tooltip));
        EXPECT_EQ(action->isCheckable(), b.checkable);
        EXPECT_FALSE(action->icon().isNull());
    }
    EXPECT_NE(notebook().fontColorArrow(), nullptr);
}

TEST_F(NotebookWindow, MenusHoldTheirItems)
{
    // The items are listed by object name with "-" for a separator, so a moved separator fails as
    // surely as a moved item.
    const struct
    {
        const char *menu;
        QString title;
        QStringList items;
    } menus[] = {
        { "mnuFile", QStringLiteral("Αρχείο"),
            { QStringLiteral("mnuNew"), QStringLiteral("mnuOpen"), QStringLiteral("-"),
                QStringLiteral("mnuSave"), QStringLiteral("mnuSaveAs"), QStringLiteral("-"),
                QStringLiteral("mnuPrint"), QStringLiteral("-"), QStringLiteral("mnuExit") } },
        { "mnuEdit", QStringLiteral("Επεξεργασία"),
            { QStringLiteral("mnuCut"), QStringLiteral("mnuCopy"), QStringLiteral("mnuPaste"),
                QStringLiteral("-"), QStringLiteral("mnuClear"), QStringLiteral("mnuSelectAll"),
                QStringLiteral("-"), QStringLiteral("mnuFind"), QStringLiteral("mnuReplace") } },
        { "mnuInsert", QStringLiteral("Εισαγωγή"), { QStringLiteral("mnuInsPicture") } },
        { "mnuFormat", QStringLiteral("Μορφοποίηση"),
            { QStringLiteral("mnuFonts"), QStringLiteral("mnuParagraph"), QStringLiteral("mnuBullets") } },
    };
    const QList<QAction *> bar = notebook().menus()->actions();
    // The loop indexes both the menu bar and the table up to 3, so the size must be settled first.
    ASSERT_EQ(bar.size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(menus[i].menu);
        QMenu *menu = bar.at(i)->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), QLatin1String(menus[i].menu));
        EXPECT_EQ(menu->title(), menus[i].title);
        QStringList items;
        for (QAction *item : menu->actions())
            items << (item->isSeparator() ? QStringLiteral("-") : item->objectName());
        EXPECT_EQ(items, menus[i].items);
    }
    EXPECT_EQ(notebook().menuItem(QStringLiteral("mnuReplace"))->text(), QStringLiteral("Αντικατάσταση..."));
    EXPECT_EQ(
        notebook().menuItem(QStringLiteral("mnuInsPicture"))->text(), QStringLiteral("Εισαγωγή Εικόνας..."));
}

TEST_F(NotebookWindow, PlacesItselfFromTheOwnersClientAreaAndTheDesignSize)
{
    // Declared before the window so that it is destroyed after it; the policy's function below
    // also holds a reference to it.
    QWidget owner;
    NotebookPolicy policy;
    // Answers only for the owner the test made. For any other widget, or none, it gives no size,
    // which is the case the second half of the test relies on.
    policy.ownerClientTwips = [&owner](const QWidget *given) -> std::optional<QSizeF> {
        if (given != &owner)
            return std::nullopt;
        return QSizeF(11595, 8625);
    };
    auto window = std::make_unique<frmNotes>(policy);
    // The owner has to be set before show, because the window takes its place when it is shown.
    window->setOwner(&owner);
    window->show();
    // Left (11595 - 8595) / 2 and top (8625 - 5625) / 2 twips: 100 pixels each; the width is the
    // client width less 400 twips, the height 3000 twips. On a screen 800 pixels wide that place
    // would reach to x = 846: the window moves left until its right edge is the screen's.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The expected rectangle holds only for a screen that starts at 0 and is 800 pixels wide, so
    // another screen stops the test here rather than giving a misleading mismatch.
    ASSERT_EQ(screen.left(), 0);
    ASSERT_EQ(screen.width(), 800);
    // At 15 twips per pixel the width is (11595 - 400) / 15 = 746.3, cut to 746, and the height
    // 3000 / 15 = 200. The left edge moves from 100 to 800 - 746 = 54.
    EXPECT_EQ(window->outerGeometry(), QRect(800 - 746, 100, 746, 200));
    window->unload();
    // Without an owner it keeps its design size.
    window->setParent(nullptr);
    // Shown again after an unload, the window works out its size afresh, so nothing of the 746 by
    // 200 placement may remain.
    window->show();
    EXPECT_EQ(window->size(), platform::Geometry::twipsToPixels(frmNotes::kDesignTwips));
    window->unload();
}

TEST_F(NotebookWindow, TheWorkspaceShowsTheOneNotebookOwnedAndPlacedInItsClientArea)
{
    // Must come before the workspace's button is clicked, since the workspace itself is given no
    // notebook by this test.
    registerNotebook();
    {
        // The inner block ends the workspace's life before the last check, which looks for the
        // shared notebook after its parent is gone.
        MDIForm1 workspace;
        // The client area as the shown workspace has it.
        workspace.clientArea()->viewport()->resize(790, 420);
        const QSizeF client(workspace.ScaleWidth(), workspace.ScaleHeight());
        // Keeps the left offset positive; a narrower client area would test a different placement.
        ASSERT_GT(client.width(), 8595);

        workspace.ButtonClick(QStringLiteral("Notes"));
        // This is the program's shared form, not the fixture's notebook, which this test never
        // creates. The fixture's clean-up does not reach it, so the test unloads it itself.
        frmNotes &shared = platform::Form::shared<frmNotes>();
        EXPECT_TRUE(shared.isVisible());
        EXPECT_TRUE(shared.isWindow());
        EXPECT_EQ(shared.parentWidget(), &workspace);
        // Halving can leave a tie, so the rounding rule matters: for a client width of 11850
        // twips, (11850 - 8595) / 2 is 1627.5, which rounds to the even 1628. Rounding is done in
        // twips first, then the value is turned into pixels.
        const QRect expected(platform::Geometry::twipsToPixelsX(
                                 platform::Geometry::roundHalfEven((client.width() - 8595) / 2)),
            platform::Geometry::twipsToPixelsY(
                platform::Geometry::roundHalfEven((client.height() - 5625) / 2)),
            platform::Geometry::twipsToPixelsX(platform::Geometry::roundHalfEven(client.width() - 400)),
            platform::Geometry::twipsToPixelsY(3000));
        EXPECT_EQ(shared.outerGeometry(), platform::placeOnScreen(expected));
        EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(shared.frameGeometry()));

        // The menu shows the same window again, text unchanged.
        shared.notes()->setPlainText(QStringLiteral("σημείωση"));
        workspace.findChild<QAction *>(QStringLiteral("mnuStudNotes"))->trigger();
        EXPECT_EQ(shared.notes()->toPlainText(), QStringLiteral("σημείωση"));
        EXPECT_TRUE(modGlobal::OpenWindowFlags[0]);
        // The text set above counts as a change, so unloading asks whether to save; No discards
        // it.
        MessageService::scriptAnswers({ MessageAnswer::No });
        shared.unload();
    }
    MDIForm1::clearProviders();
    EXPECT_EQ(platform::Form::sharedIfCreated<frmNotes>(), nullptr);
}

TEST_F(NotebookWindow, ShortWindowGivesTheBoxTheOverlapAsItsHeight)
{
    // The first height leaves room for the bars and the box; the second is meant to be too short
    // for them.
    for (const int height : { 400, 40 }) {
        SCOPED_TRACE(height);
        notebook().resize(300, height);
        const int inner = height - notebook().menus()->height();
        // When the bars need more than the inner height the difference is negative and the box
        // takes its absolute value. With 20 pixels inside and bars of 50 in all, the box would be
        // 30 high, not 0.
        const int expected
            = std::abs(inner - notebook().Toolbar1()->height() - notebook().Status()->height());
        EXPECT_EQ(box().height(), expected);
        EXPECT_EQ(box().width(), 300);
        // QRect::bottom is the last row inside the rectangle, so the first row below the toolbar
        // is one more.
        EXPECT_EQ(box().y(), notebook().Toolbar1()->geometry().bottom() + 1);
    }
}

TEST_F(NotebookWindow, ToolbarClickEndsWithAnEmptyStatusTextAndTheMenuLeavesSaveAsText)
{
    setText(QStringLiteral("σημειώσεις"));
    // The name is queued before the command, which takes it in place of a user's choice in the
    // save dialog.
    DialogService::scriptFileNames({ path(QStringLiteral("a.rtf")) });
    menu("mnuSaveAs");
    EXPECT_EQ(notebook().statusText(), QStringLiteral("Σώσιμο εγγράφου ως a.rtf"));
    DialogService::scriptFileNames({ path(QStringLiteral("b.rtf")) });
    click("SaveAs");
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("b.rtf"))));
    EXPECT_TRUE(notebook().statusText().isEmpty());
    // While the command runs the status bar shows the button's tooltip.
    QString shownDuringQuestion;
    MessageService::scriptAnswers({ MessageAnswer::No });
    // The status text is gone again once click returns, so it is caught in the middle of the
    // command, when New empties the box. The connection serves one change only: the lambda refers
    // to a local variable and must not run again when later changes, or the fixture's clean-up,
    // touch the box.
    QObject::connect(
        &box(), &QTextEdit::textChanged, &box(), [&] { shownDuringQuestion = notebook().statusText(); },
        Qt::SingleShotConnection);
    click("New");
    EXPECT_EQ(shownDuringQuestion, QStringLiteral("Καινούριο έγγραφο"));
    EXPECT_TRUE(notebook().statusText().isEmpty());
}

TEST_F(NotebookWindow, FormattingButtonsFollowTheSelection)
{
    // The first paragraph is 15 characters long with its bold word at 0 to 5, the second starts at
    // 16 and the third at 23. The starts and lengths in the table below rest on these offsets.
    setText(QStringLiteral("έντονα κανονικά\nκέντρο\nδεξιά"));
    makeBold(0, 6);
    QTextCursor cursor(box().document());
    // A block format merged at a bare caret applies to the paragraph that holds it, so no
    // selection is needed.
    cursor.setPosition(box().document()->findBlockByNumber(1).position());
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.mergeBlockFormat(centred);
    cursor.setPosition(box().document()->findBlockByNumber(2).position());
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    cursor.mergeBlockFormat(right);

    // A button is pressed only when the whole selection agrees. Start 3 with length 6 covers three
    // bold and three normal characters, so Bold is up; start 10 with length 10 runs from the
    // left-aligned paragraph into the centred one, so no alignment button is down.
    const struct
    {
        const char *name;
        int start;
        int length;
        bool bold;
        bool left;
        bool center;
        bool right;
    } cases[] = {
        { "all bold", 1, 3, true, true, false, false },
        { "bold and normal", 3, 6, false, true, false, false },
        { "caret after bold text", 6, 0, true, true, false, false },
        { "centred paragraph", 17, 2, false, false, true, false },
        { "right-aligned paragraph", 25, 0, false, false, false, true },
        { "left and centred paragraphs", 10, 10, false, false, false, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        select(c.start, c.length);
        EXPECT_EQ(pressed("Bold"), c.bold);
        EXPECT_EQ(pressed("Left"), c.left);
        EXPECT_EQ(pressed("Center"), c.center);
        EXPECT_EQ(pressed("Right"), c.right);
        EXPECT_FALSE(pressed("Italic"));
        EXPECT_FALSE(pressed("Bullets"));
    }
}

TEST_F(NotebookWindow, StyleTogglesWithoutSelectionChangeWhatIsTypedNextAndSetTheButton)
{
    const struct
    {
        const char *key;
        CharacterStyle style;
    } toggles[] = {
        { "Bold", CharacterStyle::Bold },
        { "Italic", CharacterStyle::Italic },
        { "Underline", CharacterStyle::Underline },
    };
    for (const auto &t : toggles) {
        SCOPED_TRACE(t.key);
        // Each round starts from a lone "a" with the caret after it, and ends as "abc" with only
        // the "b" typed while the style was on.
        setText(QStringLiteral("a"));
        click(t.key);
        EXPECT_TRUE(pressed(t.key));
        type(QStringLiteral("b"));
        click(t.key);
        EXPECT_FALSE(pressed(t.key));
        type(QStringLiteral("c"));
        select(0, 1);
        EXPECT_EQ(NotebookText::selectionStyle(box(), t.style), false);
        select(1, 1);
        EXPECT_EQ(NotebookText::selectionStyle(box(), t.style), true);
        select(2, 1);
        EXPECT_EQ(NotebookText::selectionStyle(box(), t.style), false);
    }
}

TEST_F(NotebookWindow, StyleToggleOnASelectionThatIsPartlyStyledStylesAllOfIt)
{
    setText(QStringLiteral("μισό έντονο"));
    // Bolds the first 4 of 11 characters, so the selection below is mixed. The first click must
    // resolve that to all bold, and only the second takes it off.
    makeBold(0, 4);
    select(0, 11);
    click("Bold");
    EXPECT_EQ(NotebookText::selectionStyle(box(), CharacterStyle::Bold), true);
    click("Bold");
    EXPECT_EQ(NotebookText::selectionStyle(box(), CharacterStyle::Bold), false);
}

TEST_F(NotebookWindow, AlignmentButtonsAlignTheSelectedParagraphsAndStayExclusive)
{
    setText(QStringLiteral("α\nβ"));
    // Position 0 to 3 spans both letters and the paragraph break between them, so both paragraphs
    // are aligned.
    select(0, 3);
    // Center comes twice on purpose: clicking the pressed button again must leave it pressed,
    // although the action is checkable and flips when triggered.
    for (const char *key : { "Center", "Center", "Right", "Left" }) {
        SCOPED_TRACE(key);
        click(key);
        EXPECT_TRUE(pressed(key));
        EXPECT_EQ(int(pressed("Left")) + int(pressed("Center")) + int(pressed("Right")), 1);
    }
    click("Right");
    EXPECT_EQ(NotebookText::selectionAlignment(box()), NotebookText::kAlignRight);
}

TEST_F(NotebookWindow, ExitMinimisesAndClosesTheColourPaletteAndRestoringLaysOut)
{
    setText(QStringLiteral("κείμενο"));
    click("SetFontColor");
    ASSERT_TRUE(notebook().FontColorsShown());
    ASSERT_TRUE(notebook().frmFontColors()->isVisible());
    // Exit minimises and does not unload, so no question about the changed text comes up and none
    // is scripted.
    click("Exit");
    EXPECT_TRUE(notebook().isMinimized());
    EXPECT_TRUE(notebook().isLoaded());
    EXPECT_FALSE(notebook().FontColorsShown());
    // The palette is unloaded here but its object still exists, unlike after the notebook's own
    // unload.
    EXPECT_FALSE(notebook().frmFontColors()->isLoaded());
    EXPECT_EQ(box().toPlainText(), QStringLiteral("κείμενο"));
    notebook().showNormal();
    // The new size must reach the box, which shows that layout works again after the window was
    // minimised.
    notebook().resize(420, 300);
    EXPECT_EQ(box().width(), 420);
}

TEST_F(NotebookWindow, ColourPaletteOpensUnderItsButtonAndColoursTheSelection)
{
    setText(QStringLiteral("χρώμα"));
    select(0, 3);
    notebook().fontColorArrow()->click();
    frmColors *palette = notebook().frmFontColors();
    ASSERT_TRUE(palette->isVisible());
    EXPECT_EQ(palette->parentWidget(), &notebook());
    EXPECT_EQ(palette->SelectedIndex(), 0);
    EXPECT_GT(palette->frameGeometry().top(), notebook().frameGeometry().top());
    EXPECT_TRUE(notebook().statusText().isEmpty());

    // The signal is emitted directly, in place of a pick in the palette. The selection covers
    // characters 0 to 2, so character 3 is checked as the first that must keep its colour.
    emit palette->NewColor(platform::rgb(192, 0, 0));
    EXPECT_EQ(formatAt(0).foreground().color(), QColor(192, 0, 0));
    EXPECT_EQ(formatAt(2).foreground().color(), QColor(192, 0, 0));
    EXPECT_NE(formatAt(3).foreground().color(), QColor(192, 0, 0));

    // Closed by itself, it still counts as shown until the next resize, which closes it again.
    palette->unload();
    EXPECT_TRUE(notebook().FontColorsShown());
    // The width changes by 10 because a resize to the same size would send no resize event, and
    // that event is what closes the palette.
    notebook().resize(notebook().width() + 10, notebook().height());
    EXPECT_FALSE(notebook().FontColorsShown());
    EXPECT_FALSE(palette->isLoaded());
}

TEST_F(NotebookWindow, EveryChangeOfTheTextCounts)
{
    EXPECT_FALSE(notebook().TextChanged());
    type(QStringLiteral("a"));
    EXPECT_TRUE(notebook().TextChanged());
}

TEST_F(NotebookWindow, ClosingAsksOnlyAboutChangedTextAndAnUnsavedTextKeepsTheWindowOpen)
{
    const QString question = QStringLiteral("Θέλετε να αποθηκευτεί το παρόν έγγραφο;");
    // Each row is one way of closing. The answers are used in the order the boxes appear, so the
    // failing save needs a second one, Ok, for the message after the question. Its path names a
    // folder that does not exist, which makes the write fail.
    const struct
    {
        const char *name;
        bool changed;
        bool hasFile;
        std::vector<MessageAnswer> answers;
        QStringList files; // save dialog answers; empty cancels
        bool staysOpen;
        bool written;
    } cases[] = {
        { "unchanged", false, false, {}, {}, false, false },
        { "changed, No", true, true, { MessageAnswer::No }, {}, false, false },
        { "changed, Yes, known file", true, true, { MessageAnswer::Yes }, {}, false, true },
        { "changed, Yes, Save As chosen", true, false, { MessageAnswer::Yes }, { QStringLiteral("new.rtf") },
            false, true },
        { "changed, Yes, Save As cancelled", true, false, { MessageAnswer::Yes }, { QString() }, true,
            false },
        { "changed, Yes, save fails", true, false, { MessageAnswer::Yes, MessageAnswer::Ok },
            { QStringLiteral("missing/folder/x.rtf") }, true, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The previous round left the window unloaded, so this loads it again with an empty text
        // and no file name.
        notebook().show();
        const QString file = path(QStringLiteral("known.rtf"));
        // Files of earlier rounds are removed, so that the check at the end of the loop tells only
        // what this round wrote.
        QFile::remove(file);
        QFile::remove(path(QStringLiteral("new.rtf")));
        if (c.changed)
            setText(QStringLiteral("αποθήκευσέ με"));
        // Set directly on the editor, so that saving has a known file and needs no dialog.
        if (c.hasFile)
            editor().NotesFileName = file;
        // An empty name stands for a cancelled dialog and is passed on as it is; joined to the
        // folder it would become a non-empty path.
        QStringList files;
        for (const QString &name : c.files)
            files << (name.isEmpty() ? QString() : path(name));
        DialogService::scriptFileNames(files);
        // Without this, the front of the list would be a message from an earlier round.
        MessageService::clearShown();
        MessageService::scriptAnswers(c.answers);

        notebook().close();

        const auto &shown = MessageService::shown();
        if (c.changed) {
            ASSERT_FALSE(shown.empty());
            EXPECT_EQ(shown.front().text, question);
            EXPECT_EQ(shown.front().title, QStringLiteral("Κλείσιμο Σημειωματαρίου"));
            EXPECT_EQ(shown.front().buttons, platform::MessageButtons::YesNo);
            EXPECT_EQ(shown.front().icon, platform::MessageIcon::None);
            EXPECT_EQ(shown.front().defaultButton, 1);
        } else {
            EXPECT_TRUE(shown.empty());
        }
        EXPECT_EQ(notebook().isLoaded(), c.staysOpen);
        if (c.staysOpen) {
            EXPECT_EQ(box().toPlainText(), QStringLiteral("αποθήκευσέ με"));
            EXPECT_TRUE(notebook().TextChanged());
            // The window that refused to close is discarded now, so that the next round starts
            // from a fresh load.
            MessageService::scriptAnswers({ MessageAnswer::No });
            notebook().unload();
        }
        EXPECT_EQ(QFile::exists(file) || QFile::exists(path(QStringLiteral("new.rtf"))), c.written);
    }
}

TEST_F(NotebookWindow, ShowingAgainKeepsTheTextAndReopeningStartsAfresh)
{
    setText(QStringLiteral("κρατάω"));
    editor().NotesFileName = path(QStringLiteral("x.rtf"));
    notebook().show();
    EXPECT_EQ(box().toPlainText(), QStringLiteral("κρατάω"));

    // With no selection these set the format for the next typing and the alignment of the caret's
    // paragraph. Both could outlive a plain clearing of the text, which is why the reopened window
    // is checked for them.
    NotebookText::setSelectionStyle(box(), CharacterStyle::Bold, true);
    NotebookText::setSelectionAlignment(box(), NotebookText::kAlignCenter);
    MessageService::scriptAnswers({ MessageAnswer::No });
    notebook().unload();
    notebook().show();
    EXPECT_TRUE(box().toPlainText().isEmpty());
    EXPECT_TRUE(notebook().NotesFileName().isEmpty());
    EXPECT_FALSE(notebook().TextChanged());
    EXPECT_FALSE(pressed("Bold"));
    EXPECT_FALSE(pressed("Center"));
    EXPECT_EQ(box().currentFont().family(), QStringLiteral("Times New Roman"));
    EXPECT_FALSE(box().currentFont().bold());
    // An undo step left over would let Undo bring back the text of the closed session.
    EXPECT_FALSE(box().document()->isUndoAvailable());
}

TEST_F(NotebookWindow, DroppedPictureGoesInAtTheInsertionPointAndOtherDropsAreIgnored)
{
    setText(QStringLiteral("αβγ"));
    caretAt(1);
    // The clipboard holds different text, so a drop that pasted the clipboard in place of its own
    // data would show up in the box.
    QApplication::clipboard()->setText(QStringLiteral("πρόχειρο"));
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);

    QMimeData text;
    text.setText(QStringLiteral("κείμενο"));
    EXPECT_FALSE(drop(text, Qt::CopyAction));
    QMimeData none;
    none.setImageData(picture);
    // The data is a picture the box would take, but the drag allows no action, so it must still be
    // refused.
    EXPECT_FALSE(drop(none, Qt::IgnoreAction));
    EXPECT_EQ(box().toPlainText(), QStringLiteral("αβγ"));

    QMimeData bitmap;
    bitmap.setImageData(picture);
    // The drop is sent at pixel (5, 5), yet the picture is expected at the caret, between the
    // first and second letters.
    EXPECT_TRUE(drop(bitmap, Qt::CopyAction));
    EXPECT_EQ(box().toPlainText(),
        QStringLiteral("α") + QChar(QChar::ObjectReplacementCharacter) + QStringLiteral("βγ"));
    QTextCursor cursor(box().document());
    // The picture counts as one character at index 1, so the cursor stands at 2 to read its
    // format.
    cursor.setPosition(2);
    ASSERT_TRUE(cursor.charFormat().isImageFormat());
    // The format holds only the picture's name; the pixels are kept as a resource of the document
    // under that name.
    const QImage inserted = qvariant_cast<QImage>(box().document()->resource(
        QTextDocument::ImageResource, QUrl(cursor.charFormat().toImageFormat().name())));
    EXPECT_EQ(inserted.size(), QSize(8, 6));
    EXPECT_EQ(inserted.pixelColor(3, 3), QColor(Qt::red));
}

TEST_F(NotebookWindow, CopyPutsPlainTextAndTheBoxsOwnPasteBringsFormatsAndPictures)
{
    setText(QStringLiteral("έντονο\nκαι απλό"));
    makeBold(0, 6);
    // Six letters, the paragraph break and eight more characters make 15, the whole text.
    select(0, 15);
    menu("mnuCopy");
    const QMimeData *copied = QApplication::clipboard()->mimeData();
    EXPECT_EQ(copied->text(), QStringLiteral("έντονο\nκαι απλό"));
    EXPECT_FALSE(copied->hasHtml());
    caretAt(15);
    menu("mnuPaste");
    EXPECT_EQ(box().toPlainText(), QStringLiteral("έντονο\nκαι απλόέντονο\nκαι απλό"));
    // Character 15 is the first one pasted. It was bold where it was copied, so a normal weight
    // here proves that only text went over the clipboard.
    EXPECT_NE(formatAt(15).fontWeight(), QFont::Bold);

    // Rich text and pictures copied elsewhere come in with their formats.
    setText(QString());
    // Allocated without a matching delete because the clipboard takes ownership in setMimeData.
    auto *rich = new QMimeData;
    rich->setData(QStringLiteral("text/rtf"), QByteArray("{\\rtf1\\ansi {\\b bold} plain}"));
    QApplication::clipboard()->setMimeData(rich);
    click("Paste");
    EXPECT_EQ(box().toPlainText(), QStringLiteral("bold plain"));
    EXPECT_EQ(formatAt(0).fontWeight(), QFont::Bold);
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QApplication::clipboard()->setImage(picture);
    click("Paste");
    EXPECT_TRUE(box().toPlainText().endsWith(QChar(QChar::ObjectReplacementCharacter)));
}

TEST_F(NotebookWindow, PlainTextPasteTakesTheSelectionsFormatAndNothingButText)
{
    NotebookPolicy presentationViewer;
    presentationViewer.pastePlainText = true;
    // The policy counts only when the notebook is created, so this call must come before setText,
    // which would otherwise create it with the default policy.
    notebook(presentationViewer);
    setText(QStringLiteral("αβγ"));
    makeBold(0, 3);
    auto *rich = new QMimeData;
    // The clipboard offers the same letters as italic rich text and as plain text, so italics in
    // the box would mean the wrong one was used.
    rich->setData(QStringLiteral("text/rtf"), QByteArray("{\\rtf1\\ansi {\\i xy}}"));
    rich->setText(QStringLiteral("xy"));
    QApplication::clipboard()->setMimeData(rich);
    select(1, 1);
    click("Paste");
    EXPECT_EQ(box().toPlainText(), QStringLiteral("αxyγ"));
    EXPECT_EQ(formatAt(1).fontWeight(), QFont::Bold);
    EXPECT_FALSE(formatAt(1).fontItalic());
    // The caret ends after the pasted text: it replaced the character at 1 with two, so 1 + 2 = 3.
    EXPECT_EQ(selectionStart(), 3);

    QImage picture(4, 4, QImage::Format_RGB32);
    QApplication::clipboard()->setImage(picture);
    // The clipboard now holds a picture and no text. Pasting still replaces the selected first
    // letter, with nothing, and no picture goes in.
    select(0, 1);
    click("Paste");
    EXPECT_EQ(box().toPlainText(), QStringLiteral("xyγ"));
}

TEST_F(NotebookWindow, CutDeleteSelectAllAndUndo)
{
    setText(QStringLiteral("ένα δύο τρία"));
    // Takes the word at 4 to 6 with the space after it, so the cut leaves a single space between
    // the other two words.
    select(4, 4);
    click("Cut");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("δύο "));
    EXPECT_EQ(box().toPlainText(), QStringLiteral("ένα τρία"));
    click("Undo");
    EXPECT_EQ(box().toPlainText(), QStringLiteral("ένα δύο τρία"));
    select(0, 4);
    click("Delete");
    EXPECT_EQ(box().toPlainText(), QStringLiteral("δύο τρία"));
    menu("mnuSelectAll");
    EXPECT_EQ(box().textCursor().selectionStart(), 0);
    // Deleting the first 4 of 12 characters left 8, all of them selected.
    EXPECT_EQ(box().textCursor().selectionEnd(), 8);
}

TEST_F(NotebookWindow, ExportPutsTheWholeTextOnTheClipboardAndOpensANewDocument)
{
    setText(QStringLiteral("για το Word"));
    // A selection of two letters shows both that the export takes the whole text regardless, and
    // that it leaves the selection as it was.
    select(4, 2);
    click("Word");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("για το Word"));
    EXPECT_EQ(box().textCursor().selectionStart(), 4);
    EXPECT_EQ(box().textCursor().selectionEnd(), 6);
    ASSERT_EQ(platform::Launcher::calls().size(), 1u);
    const platform::LaunchCall call = platform::Launcher::calls().front();
    EXPECT_EQ(call.kind, platform::LaunchKind::Document);
    EXPECT_TRUE(call.target.endsWith(QStringLiteral(".docx")));
    // A .docx file is a ZIP archive, and those begin with the letters PK.
    EXPECT_TRUE(readFile(call.target).startsWith("PK"));
    EXPECT_TRUE(MessageService::shown().empty());
    // The export leaves its document on disk for the word processor, so the test removes it.
    QFile::remove(call.target);
}

TEST_F(NotebookWindow, AnExportTheDesktopCannotOpenIsSaidWithWhereTheDocumentIs)
{
    // The fixture's recorder would swallow the launch, so recording stops and the call goes on to
    // the fake opener, which reports failure.
    platform::Launcher::stopRecording();
    testenv::ScopedFakeOpener opener(testenv::ScopedFakeOpener::Behaviour::FailsAtOnce);
    setText(QStringLiteral("για το Word"));
    click("Word");
    ASSERT_EQ(opener.targets().size(), 1);
    const QString path = opener.targets().front();
    // The document must be complete even though it could not be opened, since the message sends
    // the user to it.
    EXPECT_TRUE(readFile(path).startsWith("PK"));
    ASSERT_EQ(MessageService::shown().size(), 1u);
    EXPECT_EQ(MessageService::shown().front().text,
        QStringLiteral("Το έγγραφο δεν άνοιξε στον επεξεργαστή κειμένου.\nΔεν υπάρχει στον υπολογιστή "
                       "πρόγραμμα που να ανοίγει αυτό το είδος αρχείου.\nΤο κείμενο γράφτηκε στο αρχείο:\n%1")
            .arg(QDir::toNativeSeparators(path)));
    EXPECT_EQ(MessageService::shown().front().title, QStringLiteral("Ορμελίνα"));
    QFile::remove(path);
}

TEST_F(NotebookWindow, AProgramWithoutExportLeavesTheWordButtonInert)
{
    NotebookPolicy withoutExport;
    withoutExport.exportsToWord = false;
    // As with any special policy, this has to be the first use of the notebook in the test.
    notebook(withoutExport);
    setText(QStringLiteral("τίποτα"));
    // The button is still found and can be triggered; with the export switched off it must simply
    // launch nothing.
    click("Word");
    EXPECT_TRUE(platform::Launcher::calls().empty());
}

} // namespace
