// The notebook's dialogs and the drawing board's text dialog with the fonts the set-up installs:
// every caption, label and list entry fits the room its control gives it, and every control lies
// inside its window or frame.

#include "platform/ui/fonts.h"
#include "tests/support/label_fit.h"
#include "tests/viewer/tools/notes_test_support.h"
#include "viewer/editing/frm_bullets.h"
#include "viewer/editing/frm_paragraph.h"
#include "viewer/editing/frm_paragraph_controls.h"
#include "viewer/tools/frm_drawing_text.h"

#include <QFontInfo>
#include <QLineEdit>
#include <QToolButton>

using namespace notestest;

namespace {

void expectFits(const QStringList &problems)
{
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

class DialogFit : public NotebookTest
{
protected:
    // The texts of the dialog that a notebook menu command shows modal, as it opens and with every
    // value at its largest.
    QStringList modalDialogProblems(const char *command)
    {
        QStringList problems;
        bool shown = false;
        platform::ScopedModalHandler handler([&](platform::Form &form) {
            shown = true;
            problems = labelfit::whatDoesNotFit(form);
            for (UpDownControl *upDown : form.findChildren<UpDownControl *>()) {
                for (int i = 0; i < 100; ++i)
                    upDown->upButton()->click();
            }
            problems << labelfit::whatDoesNotFit(form);
            form.unload();
        });
        notebook().menuItem(QString::fromLatin1(command))->trigger();
        EXPECT_TRUE(shown) << command;
        return problems;
    }
};

TEST(LayoutFonts, TheNamedFamiliesAreDrawnWithTheirMetricCompatibleFaces)
{
    const struct
    {
        const char *family;
        const char *face;
    } cases[] = {
        { "Arial", "Liberation Sans" },
        { "Times New Roman", "Liberation Serif" },
        { "MS Sans Serif", "Liberation Sans" },
        { "ms sans serif", "Liberation Sans" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.family);
        EXPECT_EQ(platform::Fonts::face(QString::fromLatin1(c.family)), QString::fromLatin1(c.face));
        const QFont font = platform::Fonts::font(QString::fromLatin1(c.family), 8.25, true);
        // The font keeps the layout's name; the installed face draws it.
        EXPECT_EQ(font.family(), QString::fromLatin1(c.family));
        EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(c.face));
        EXPECT_TRUE(font.bold());
    }
    EXPECT_EQ(platform::Fonts::face(QStringLiteral("DejaVu Serif")), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(platform::Fonts::formFont().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_DOUBLE_EQ(platform::Fonts::formFont().pointSizeF(), 8.25);
}

TEST_F(DialogFit, ParagraphAndBulletDialogsFitTheirTexts)
{
    expectFits(modalDialogProblems("mnuParagraph"));
    expectFits(modalDialogProblems("mnuBullets"));
}

TEST_F(DialogFit, FindDialogFitsItsTextsInBothLayouts)
{
    notebook().ShowFind();
    frmFind &find = findDialog();
    expectFits(labelfit::whatDoesNotFit(find));
    find.LoadReplace();
    ASSERT_TRUE(find.TxtRep()->isVisibleTo(&find));
    expectFits(labelfit::whatDoesNotFit(find));
}

TEST(DrawingTextDialogFit, ItsTextsFit)
{
    frmDrawingText dialog;
    dialog.load();
    expectFits(labelfit::whatDoesNotFit(dialog));
}

} // namespace
