/*
 * Drives the drawing-text dialog as a user would, with typed letters and mouse clicks, and checks
 * which font and text reach the caller through the WriteString signal. The tests that need a
 * dialog make their own and load or show it first, because its lists and first choices are set at
 * load. A QSignalSpy set up before the closing click catches the hand-over, font first and text
 * second. Apply raises the signal and unloads the dialog; Cancel and the close box unload it and
 * raise nothing.
 */
#include "viewer/tools/frm_drawing_text.h"

#include "platform/ui/fonts.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Keeps the order of the list, so comparing the result with an expected list checks the sorting
// and the count as well as the names.
QStringList itemsOf(const QComboBox &box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

// Types text as the keyboard does, Greek letters included.
void type(QWidget *widget, const QString &text)
{
    // The letter travels in the event's text, with no key code, because a line edit inserts that
    // text. Letters go in one at a time, so the box's length limit is met just as at the keyboard.
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(widget, &release);
    }
}

} // namespace

TEST(DrawingTextDialog, OffersGreekFontsSortedAndElevenSizes)
{
    frmDrawingText dialog;
    dialog.load();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Εισαγωγή Κειμένου"));
    const QStringList fonts = itemsOf(*dialog.cmbFontName());
    EXPECT_EQ(fonts, frmDrawingText::greekFontFamilies());
    for (const QString &family : fonts)
        EXPECT_TRUE(QFontDatabase::writingSystems(family).contains(QFontDatabase::Greek))
            << family.toStdString();
    // Strictly less, so two names that differ only in letter case fail as well as a pair in the
    // wrong order.
    for (qsizetype i = 1; i < fonts.size(); ++i)
        EXPECT_LT(fonts.at(i - 1).compare(fonts.at(i), Qt::CaseInsensitive), 0);

    EXPECT_EQ(itemsOf(*dialog.cmbFontSize()),
        QStringList({ "8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24" }));
    // The layout's 9.75 points show as "10", which is then applied.
    EXPECT_EQ(dialog.cmbFontSize()->currentText(), QStringLiteral("10"));
    EXPECT_EQ(dialog.textFont().pointSizeF(), 10.0);
    // "MS Sans Serif" is not installed under that name: the face that draws it in its place is
    // chosen, and the text box keeps drawing in that face.
    ASSERT_EQ(frmDrawingText::findPrefix(fonts, QStringLiteral("MS Sans Serif")), -1);
    // QFontInfo gives the family that is really used for drawing, while QFont::family() would
    // return the name that was asked for.
    const QString standIn = QFontInfo(platform::Fonts::font(QStringLiteral("MS Sans Serif"), 9.75)).family();
    EXPECT_EQ(dialog.cmbFontName()->currentText(), standIn);
    EXPECT_EQ(QFontInfo(dialog.textFont()).family(), standIn);
    EXPECT_EQ(dialog.txtText()->text(), QStringLiteral("Γράψτε εδώ"));
    // A default button could be pressed by Enter in the text box; EnterAndEscapeDoNothing checks
    // the same from the keyboard.
    EXPECT_FALSE(dialog.cmdApply()->isDefault());
    EXPECT_FALSE(dialog.cmdCancel()->isDefault());
}

TEST(DrawingTextDialog, PrefixSearchFindsTheFirstNameThatBeginsWithTheText)
{
    // Two names begin with DejaVu Sans, so "deja" must give 1, the first of them, and the longer
    // prefix gives 2. Letter case is ignored, and no match gives -1.
    const QStringList names { "Arial", "DejaVu Sans", "DejaVu Sans Mono", "Liberation Serif" };
    const struct
    {
        const char *prefix;
        int index;
    } cases[] = {
        { "DejaVu Sans", 1 },
        { "dejavu sans mono", 2 },
        { "deja", 1 },
        { "MS Sans Serif", -1 },
        { "Liberation", 3 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(frmDrawingText::findPrefix(names, QString::fromLatin1(c.prefix)), c.index) << c.prefix;
}

TEST(DrawingTextDialog, TypingStopsAtFifteenCharacters)
{
    frmDrawingText dialog;
    dialog.show();
    dialog.txtText()->clear();
    // Eighteen letters are sent and the first fifteen stay: the text ends at ο, and π, ρ and σ are
    // dropped.
    type(dialog.txtText(), QStringLiteral("αβγδεζηθικλμνξοπρσ"));
    EXPECT_EQ(dialog.txtText()->text(), QStringLiteral("αβγδεζηθικλμνξο"));
    dialog.unload();
}

TEST(DrawingTextDialog, ApplyUntouchedHandsOverTheInitialTextAndFont)
{
    frmDrawingText dialog;
    dialog.show();
    QSignalSpy written(&dialog, &frmDrawingText::WriteString);
    QTest::mouseClick(dialog.cmdApply(), Qt::LeftButton);
    ASSERT_EQ(written.size(), 1);
    const QFont font = written.at(0).at(0).value<QFont>();
    // The face the layout's "MS Sans Serif" is drawn in, chosen in the list at load.
    EXPECT_EQ(QFontInfo(font).family(),
        QFontInfo(platform::Fonts::font(QStringLiteral("MS Sans Serif"), 9.75)).family());
    EXPECT_EQ(font.pointSizeF(), 10.0);
    EXPECT_FALSE(font.bold());
    EXPECT_FALSE(font.italic());
    EXPECT_EQ(written.at(0).at(1).toString(), QStringLiteral("Γράψτε εδώ"));
    EXPECT_FALSE(dialog.isLoaded());
}

TEST(DrawingTextDialog, ChoicesShowInTheTextBoxAndTravelWithTheEvent)
{
    frmDrawingText dialog;
    dialog.show();
    ASSERT_GT(dialog.cmbFontName()->count(), 0) << "no font with Greek letters is installed";
    const QString family = dialog.cmbFontName()->itemText(0);
    dialog.cmbFontName()->setCurrentIndex(0);
    // findText gives -1 for a missing entry, which would clear the choice, so 24 has to be among
    // the sizes offered at load.
    dialog.cmbFontSize()->setCurrentIndex(dialog.cmbFontSize()->findText(QStringLiteral("24")));
    QTest::mouseClick(dialog.chcBold(), Qt::LeftButton);
    QTest::mouseClick(dialog.chcItalics(), Qt::LeftButton);
    EXPECT_TRUE(dialog.txtText()->font().bold());
    EXPECT_TRUE(dialog.txtText()->font().italic());
    EXPECT_EQ(dialog.txtText()->font().pointSizeF(), 24.0);
    EXPECT_EQ(dialog.txtText()->font().family(), family);
    // The whole text is selected by each choice.
    EXPECT_EQ(dialog.txtText()->selectedText(), dialog.txtText()->text());

    // The spy starts after the choices, so the single signal counted below is the one Apply
    // raises.
    QSignalSpy written(&dialog, &frmDrawingText::WriteString);
    QTest::mouseClick(dialog.cmdApply(), Qt::LeftButton);
    ASSERT_EQ(written.size(), 1);
    const QFont font = written.at(0).at(0).value<QFont>();
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());
    EXPECT_EQ(font.pointSizeF(), 24.0);
    EXPECT_EQ(font.family(), family);

    // Unticking takes the style off again.
    frmDrawingText second;
    second.show();
    QTest::mouseClick(second.chcBold(), Qt::LeftButton);
    QTest::mouseClick(second.chcBold(), Qt::LeftButton);
    EXPECT_FALSE(second.textFont().bold());
    second.unload();
}

TEST(DrawingTextDialog, ApplyWithAnEmptyTextStillRaisesTheEvent)
{
    frmDrawingText dialog;
    dialog.show();
    dialog.txtText()->clear();
    QSignalSpy written(&dialog, &frmDrawingText::WriteString);
    QTest::mouseClick(dialog.cmdApply(), Qt::LeftButton);
    ASSERT_EQ(written.size(), 1);
    EXPECT_TRUE(written.at(0).at(1).toString().isEmpty());
}

TEST(DrawingTextDialog, CancelAndTheCloseBoxHandNothingOver)
{
    frmDrawingText dialog;
    dialog.show();
    // One spy watches both ways out, so the zero at the end covers Cancel and the close box
    // together. The same dialog is shown a second time in between, which loads it again.
    QSignalSpy written(&dialog, &frmDrawingText::WriteString);
    QTest::mouseClick(dialog.chcBold(), Qt::LeftButton);
    QTest::mouseClick(dialog.cmdCancel(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isLoaded());

    dialog.show();
    dialog.close();
    EXPECT_FALSE(dialog.isLoaded());
    EXPECT_EQ(written.size(), 0);
}

TEST(DrawingTextDialog, EnterAndEscapeDoNothing)
{
    frmDrawingText dialog;
    dialog.show();
    QSignalSpy written(&dialog, &frmDrawingText::WriteString);
    QTest::keyClick(dialog.txtText(), Qt::Key_Return);
    QTest::keyClick(dialog.txtText(), Qt::Key_Escape);
    EXPECT_EQ(written.size(), 0);
    EXPECT_TRUE(dialog.isLoaded());
    dialog.unload();
}
