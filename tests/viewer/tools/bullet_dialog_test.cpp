/*
 * Drives the notebook's bullets dialog and its toolbar button with simulated clicks and keys, then
 * reads the result back from the document as each paragraph's list and indents. Work on the dialog
 * goes through withDialog, which installs a handler before it triggers the menu item, because the
 * handler runs while the modal dialog is up. Positions are in twips; one step of an up-down is 1
 * mm in the dialog and 100 twips in the document. The last test follows the indents further, to
 * the painted pixels, the rich-text file, the Word document and the file opened again.
 */
#include "platform/docx/docx_package.h"
#include "tests/viewer/tools/notes_test_support.h"
#include "viewer/editing/frm_bullets.h"
#include "viewer/editing/frm_paragraph_controls.h"
#include "viewer/editing/notebook_editor.h"
#include "viewer/editing/notebook_text.h"

#include <QAbstractTextDocumentLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextList>
#include <QToolButton>

#include <functional>

using namespace notestest;
using NotebookText::ParagraphIndents;

namespace {

// Starts with three one-word paragraphs and the caret in the first, so that paragraphs 1 and 2 can
// show whether a change spilled over.
class BulletDialog : public NotebookTest
{
protected:
    BulletDialog()
    {
        setText(QStringLiteral("πρώτη\nδεύτερη\nτρίτη"));
        caretAt(0);
    }

    // Runs the work while the dialog is modal; the work must close the dialog itself, with a
    // button or a key. The ASSERT leaves only the lambda, so for a form of another class shown
    // stays false and the last check fails too.
    void withDialog(const std::function<void(frmBullets &)> &work)
    {
        bool shown = false;
        platform::ScopedModalHandler handler([&](platform::Form &form) {
            auto *dialog = qobject_cast<frmBullets *>(&form);
            ASSERT_NE(dialog, nullptr);
            shown = true;
            work(*dialog);
        });
        notebook().menuItem(QStringLiteral("mnuBullets"))->trigger();
        EXPECT_TRUE(shown);
    }
    static void up(UpDownControl *control) { QTest::mouseClick(control->upButton(), Qt::LeftButton); }

    QTextBlock block(int number) { return box().document()->findBlockByNumber(number); }
    bool bulleted(int number) { return block(number).textList() != nullptr; }
    ParagraphIndents indents(int number) { return NotebookText::paragraphIndents(block(number)); }

    // Where the box paints the first line's bullet and its text, in twips from the text area's left
    // edge: the first two runs of inked columns, as far apart as a bullet and its text are.
    std::pair<int, int> paintedBulletAndText(int number)
    {
        box().viewport()->update();
        const QImage painted = box().viewport()->grab().toImage();
        const QTextLayout *layout = block(number).layout();
        const QTextLine line = layout->lineAt(0);
        // The layout's position is in document coordinates; taking off the scroll value gives the
        // row in the grabbed viewport.
        const int top = int(layout->position().y() + line.y()) - box().verticalScrollBar()->value();
        QList<int> inked;
        for (int x = 0; x < painted.width(); ++x) {
            for (int y = std::max(top, 0); y < std::min(top + int(line.height()), painted.height()); ++y) {
                // One dark pixel is enough to mark the column; greys of 128 and up, such as faint
                // glyph edges, do not count.
                if (qGray(painted.pixel(x, y)) < 128) {
                    inked << x;
                    break;
                }
            }
        }
        if (inked.isEmpty())
            return { -1, -1 };
        int text = -1;
        for (int i = 1; i < inked.size() && text < 0; ++i) {
            // Steps between letters are expected to be smaller than this, the one after the bullet
            // larger. With inked columns 20, 21, 22 and 34 the step of 12 makes 34 the start of
            // the text.
            if (inked[i] - inked[i - 1] > 8)
                text = inked[i];
        }
        const double left = layout->position().x();
        // A pixel is 15 twips here, so a bullet 20 pixels right of the layout's left edge gives
        // 300. A text that was not found stays -1 and is not converted.
        const auto toTwips = [left](int x) { return x < 0 ? -1 : int((x - left) * 15); };
        return { toTwips(inked.first()), toTwips(text) };
    }
};

TEST_F(BulletDialog, OpensEmpty)
{
    withDialog([&](frmBullets &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Κουκίδες"));
        EXPECT_EQ(dialog.size(), platform::Geometry::twipsToPixels(QSize(3135, 2070)));
        EXPECT_TRUE(dialog.Text1()->text().isEmpty());
        EXPECT_TRUE(dialog.Text2()->text().isEmpty());
        QTest::mouseClick(dialog.cmdCancel(), Qt::LeftButton);
    });
}

TEST_F(BulletDialog, EachMarkedPositionSwitchesBulletsOnAndWritesItsIndentOnly)
{
    // An empty bullet field keeps the indent the paragraph had. The text position is stored as the
    // distance from the bullet, so 4 and 5 steps give 400 and 500, with the text 900 twips from
    // the edge.
    const struct
    {
        const char *name;
        int bulletClicks;
        int textClicks;
        ParagraphIndents expected;
    } cases[] = {
        { "text position only", 0, 3, { 200, 300, 0 } },
        // The text stands the bullet's gap further right.
        { "bullet position only", 3, 0, { 300, NotebookText::kBulletGapTwips, 0 } },
        { "both", 4, 5, { 400, 500, 0 } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setText(QStringLiteral("πρώτη\nδεύτερη\nτρίτη"));
        caretAt(0);
        // An indent from before the dialog: the first case must keep these 200 twips, the other
        // two must replace them.
        NotebookText::setSelectionLeftIndent(box(), 200);
        withDialog([&](frmBullets &dialog) {
            for (int i = 0; i < c.bulletClicks; ++i)
                up(dialog.UpDown1());
            for (int i = 0; i < c.textClicks; ++i)
                up(dialog.UpDown2());
            QTest::mouseClick(dialog.cmdOK(), Qt::LeftButton);
        });
        EXPECT_TRUE(bulleted(0));
        EXPECT_FALSE(bulleted(1));
        EXPECT_EQ(indents(0), c.expected);
    }
}

// The up-downs take the focus and step with the Up and Down keys as with their arrows, within
// their range; OK writes what the keys set.
TEST_F(BulletDialog, UpAndDownKeysStepTheFocusedUpDownWithinItsRange)
{
    // Steps are held between 0 and 100, so 102 presses of Up give 100 mm and 10000 twips. Down at
    // 0 changes no number but still marks the field: the text position is then written as 0
    // instead of the default gap.
    const struct
    {
        const char *name;
        QList<Qt::Key> bulletKeys;
        QList<Qt::Key> textKeys;
        QString bulletText;
        QString textText;
        ParagraphIndents expected;
    } cases[] = {
        { "up three times, down once", { Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Down }, {},
            QStringLiteral("2 mm"), QString(), { 200, NotebookText::kBulletGapTwips, 0 } },
        { "down at 0 shows 0", {}, { Qt::Key_Down }, QString(), QStringLiteral("0 mm"), { 0, 0, 0 } },
        { "up past the end stops at 100", QList<Qt::Key>(102, Qt::Key_Up), { Qt::Key_Up, Qt::Key_Up },
            QStringLiteral("100 mm"), QStringLiteral("2 mm"), { 10000, 200, 0 } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setText(QStringLiteral("πρώτη\nδεύτερη\nτρίτη"));
        caretAt(0);
        withDialog([&](frmBullets &dialog) {
            if (!c.bulletKeys.isEmpty()) {
                ASSERT_TRUE(pressKeysOn(dialog.UpDown1(), c.bulletKeys));
            }
            if (!c.textKeys.isEmpty()) {
                ASSERT_TRUE(pressKeysOn(dialog.UpDown2(), c.textKeys));
            }
            EXPECT_EQ(dialog.Text1()->text(), c.bulletText);
            EXPECT_EQ(dialog.Text2()->text(), c.textText);
            QTest::mouseClick(dialog.cmdOK(), Qt::LeftButton);
        });
        EXPECT_TRUE(bulleted(0));
        EXPECT_EQ(indents(0), c.expected);
    }
}

// OK with both fields empty must not even switch the bullets on. The second pass makes a step
// first, so that Cancel has something to drop.
TEST_F(BulletDialog, UntouchedOkAndCancelWriteNothing)
{
    withDialog([&](frmBullets &dialog) { QTest::mouseClick(dialog.cmdOK(), Qt::LeftButton); });
    EXPECT_FALSE(bulleted(0));
    withDialog([&](frmBullets &dialog) {
        up(dialog.UpDown1());
        QTest::mouseClick(dialog.cmdCancel(), Qt::LeftButton);
    });
    EXPECT_FALSE(bulleted(0));
    EXPECT_EQ(indents(0), ParagraphIndents());
}

// The keys go to the dialog itself and not to a button. Escape comes first because it leaves the
// paragraph plain, so the bullet seen at the end can only come from Return.
TEST_F(BulletDialog, EnterConfirmsAndEscapeCancels)
{
    withDialog([&](frmBullets &dialog) {
        up(dialog.UpDown1());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isLoaded());
    });
    EXPECT_FALSE(bulleted(0));
    withDialog([&](frmBullets &dialog) {
        up(dialog.UpDown1());
        QTest::keyClick(&dialog, Qt::Key_Return);
        EXPECT_FALSE(dialog.isLoaded());
    });
    EXPECT_TRUE(bulleted(0));
    EXPECT_EQ(indents(0).left, 100);
}

TEST_F(BulletDialog, BulletsButtonTogglesTheSelectedParagraphsAndFollowsTheSelection)
{
    // Mixed becomes bulleted, all bulleted becomes plain; indents stay.
    select(block(1).position(), 0);
    // Set before the bullet is switched on: the button must keep this hanging indent, both when it
    // adds the bullet and when it takes it away.
    NotebookText::setSelectionHangingIndent(box(), 360);
    notebook().button(QStringLiteral("Bullets"))->trigger();
    ASSERT_TRUE(bulleted(1));
    EXPECT_TRUE(notebook().isButtonPressed(QStringLiteral("Bullets")));
    // Reaches one character into the third paragraph, so the selection holds two plain paragraphs
    // and a bulleted one, and the button shows unpressed.
    select(0, block(2).position() + 1);
    EXPECT_FALSE(notebook().isButtonPressed(QStringLiteral("Bullets")));
    notebook().button(QStringLiteral("Bullets"))->trigger();
    EXPECT_TRUE(bulleted(0) && bulleted(1) && bulleted(2));
    // The same list object, so the paragraphs joined one list instead of getting one each.
    EXPECT_EQ(block(0).textList(), block(2).textList());
    EXPECT_EQ(indents(1).hanging, 360);
    notebook().button(QStringLiteral("Bullets"))->trigger();
    EXPECT_FALSE(bulleted(0) || bulleted(1) || bulleted(2));
    EXPECT_EQ(indents(1), (ParagraphIndents { 0, 360, 0 }));
    // One undo step brings the bullets back.
    notebook().button(QStringLiteral("Undo"))->trigger();
    EXPECT_TRUE(bulleted(0) && bulleted(2));
}

TEST_F(BulletDialog, BulletAndTextStandAlikeOnScreenInTheRichTextAndInTheWordDocument)
{
    // The text's steps count from the bullet: 3 and 8 steps give a bullet at 300 and the text at
    // 300 + 800 = 1100.
    const struct
    {
        const char *name;
        int firstLineIndent; // before the bullet
        int bulletClicks; // 0: the toolbar's bullet
        int textClicks;
        int bullet;
        int text;
    } cases[] = {
        { "dialog: bullet at 3 mm, text at 8 mm", 0, 3, 8, 300, 1100 },
        { "toolbar bullet", 0, 0, 0, 0, NotebookText::kBulletGapTwips },
        { "toolbar bullet on an indented paragraph", 600, 0, 0, 600, 600 + NotebookText::kBulletGapTwips },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setText(QStringLiteral("Λέξεις της πρώτης γραμμής\nδεύτερη"));
        caretAt(0);
        NotebookText::setSelectionLeftIndent(box(), c.firstLineIndent);
        if (c.bulletClicks == 0) {
            notebook().button(QStringLiteral("Bullets"))->trigger();
        } else {
            withDialog([&](frmBullets &dialog) {
                for (int i = 0; i < c.bulletClicks; ++i)
                    up(dialog.UpDown1());
                for (int i = 0; i < c.textClicks; ++i)
                    up(dialog.UpDown2());
                QTest::mouseClick(dialog.cmdOK(), Qt::LeftButton);
            });
        }
        ASSERT_TRUE(bulleted(0));
        EXPECT_EQ(indents(0), (ParagraphIndents { c.bullet, c.text - c.bullet, 0 }));

        // On screen, within three pixels (glyphs start a little inside their places).
        const auto [bullet, text] = paintedBulletAndText(0);
        EXPECT_NEAR(bullet, c.bullet, 45);
        EXPECT_NEAR(text, c.text, 45);

        // The rich-text file: a first-line indent that hangs the bullet out of the text.
        const QString rtfPath = path(QStringLiteral("κουκίδα.rtf"));
        ASSERT_TRUE(writeNotebookFile(*box().document(), rtfPath));
        const QByteArray rtf = readFile(rtfPath);
        // In RTF \li places the text and \fi moves the first line relative to it, so
        // \fi-800\li1100 puts the bullet at 300.
        const QByteArray indentsWritten
            = "\\fi-" + QByteArray::number(c.text - c.bullet) + "\\li" + QByteArray::number(c.text);
        EXPECT_TRUE(rtf.contains(indentsWritten + "\\pntext") || rtf.contains(indentsWritten + "{\\pntext"))
            << rtf.toStdString();

        // The Word document: the same indents, replacing the list level's.
        const QString docxPath = path(QStringLiteral("κουκίδα.docx"));
        ASSERT_TRUE(writeNotebookFile(*box().document(), docxPath));
        const std::optional<platform::DocxPackage> package = platform::DocxPackage::load(docxPath);
        ASSERT_TRUE(package);
        const QByteArray xml = package->part(QStringLiteral("word/document.xml"));
        // Word counts the hanging part back from w:left, so left 1100 with hanging 800 again puts
        // the bullet at 300.
        EXPECT_TRUE(xml.contains("<w:ind w:left=\"" + QByteArray::number(c.text)
            + "\" w:right=\"0\" w:hanging=\"" + QByteArray::number(c.text - c.bullet) + "\""))
            << xml.toStdString();

        // Opened again, the notebook shows it as before.
        platform::DialogService::scriptFileNames({ rtfPath });
        platform::MessageService::scriptAnswers({ platform::MessageAnswer::No });
        notebook().button(QStringLiteral("Open"))->trigger();
        ASSERT_TRUE(bulleted(0));
        const auto [bulletAgain, textAgain] = paintedBulletAndText(0);
        // (within a pixel: the file names the font that the box's default only stood for)
        EXPECT_NEAR(bulletAgain, bullet, 15);
        EXPECT_NEAR(textAgain, text, 15);
    }
}

} // namespace
