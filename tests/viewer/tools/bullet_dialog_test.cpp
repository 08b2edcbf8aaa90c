#include "tests/viewer/tools/notes_test_support.h"
#include "viewer/tools/frm_bullets.h"
#include "viewer/tools/frm_paragraph_controls.h"
#include "viewer/tools/notebook_text.h"

#include <QPushButton>
#include <QTest>
#include <QTextList>
#include <QToolButton>

#include <functional>

using namespace notestest;
using NotebookText::ParagraphIndents;

namespace {

class BulletDialog : public NotebookTest
{
protected:
    BulletDialog()
    {
        setText(QStringLiteral("πρώτη\nδεύτερη\nτρίτη"));
        caretAt(0);
    }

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
    const struct
    {
        const char *name;
        int bulletClicks;
        int textClicks;
        ParagraphIndents expected;
    } cases[] = {
        { "text position only", 0, 3, { 200, 300, 0 } },
        { "bullet position only", 3, 0, { 300, 0, 0 } },
        { "both", 4, 5, { 400, 500, 0 } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setText(QStringLiteral("πρώτη\nδεύτερη\nτρίτη"));
        caretAt(0);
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
    NotebookText::setSelectionHangingIndent(box(), 360);
    notebook().button(QStringLiteral("Bullets"))->trigger();
    ASSERT_TRUE(bulleted(1));
    EXPECT_TRUE(notebook().isButtonPressed(QStringLiteral("Bullets")));
    select(0, block(2).position() + 1);
    EXPECT_FALSE(notebook().isButtonPressed(QStringLiteral("Bullets")));
    notebook().button(QStringLiteral("Bullets"))->trigger();
    EXPECT_TRUE(bulleted(0) && bulleted(1) && bulleted(2));
    EXPECT_EQ(block(0).textList(), block(2).textList());
    EXPECT_EQ(indents(1).hanging, 360);
    notebook().button(QStringLiteral("Bullets"))->trigger();
    EXPECT_FALSE(bulleted(0) || bulleted(1) || bulleted(2));
    EXPECT_EQ(indents(1), (ParagraphIndents { 0, 360, 0 }));
    // One undo step brings the bullets back.
    notebook().button(QStringLiteral("Undo"))->trigger();
    EXPECT_TRUE(bulleted(0) && bulleted(2));
}

} // namespace
