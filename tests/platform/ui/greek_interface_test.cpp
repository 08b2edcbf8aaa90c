// The Greek translation of the toolkit's own texts: loaded from the program itself, and the
// dialogs the programs show (file, print, font, colour, input box) read in Greek.

#include "platform/ui/fonts.h"
#include "platform/ui/greek_interface.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QInputDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Installs the translation for one test and takes it out again, so that other tests see the
// toolkit as it comes.
class GreekInterface : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(platform::installGreekTranslation()); }
    void TearDown() override { platform::removeGreekTranslation(); }
};

// The texts a user reads on a dialog: its title, labels, buttons and their tips, group and tab
// titles, list headers. Not the contents of lists (folder names, font families).
QStringList textsOf(QWidget &dialog)
{
    QStringList texts { dialog.windowTitle() };
    for (const QLabel *label : dialog.findChildren<QLabel *>()) {
        if (label->isVisibleTo(&dialog))
            texts << label->text();
    }
    for (const QAbstractButton *button : dialog.findChildren<QAbstractButton *>()) {
        if (button->isVisibleTo(&dialog))
            texts << button->text() << button->toolTip();
    }
    for (const QGroupBox *group : dialog.findChildren<QGroupBox *>()) {
        if (group->isVisibleTo(&dialog))
            texts << group->title();
    }
    for (const QTabWidget *tabs : dialog.findChildren<QTabWidget *>()) {
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i);
    }
    for (const QHeaderView *header : dialog.findChildren<QHeaderView *>()) {
        if (!header->model() || !header->isVisibleTo(&dialog))
            continue;
        for (int i = 0; i < header->count(); ++i)
            texts << header->model()->headerData(i, header->orientation()).toString();
    }
    texts.removeAll(QString());
    return texts;
}

// Texts with an English word in them; "OK" and the names of formats stay as Greek users know them.
QStringList english(const QStringList &texts)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    static const QStringList kept { QStringLiteral("OK"), QStringLiteral("HTML"), QStringLiteral("PDF") };
    QStringList found;
    for (const QString &text : texts) {
        QString rest = text;
        rest.remove(QLatin1Char('&'));
        for (const QString &name : kept)
            rest.remove(name);
        if (rest.contains(word))
            found << text;
    }
    return found;
}

} // namespace

TEST_F(GreekInterface, TheTranslationIsLoadedFromTheProgramAndCanBeTakenOut)
{
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Άκυρο"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Αναζήτηση σε:"));
    EXPECT_TRUE(platform::installGreekTranslation()) << "a second install changes nothing";
    platform::removeGreekTranslation();
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    EXPECT_TRUE(platform::installGreekTranslation());
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Άκυρο"));
}

TEST_F(GreekInterface, TheFileDialogsButtonsAndLabelsAreGreek)
{
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.show();
    const QDialogButtonBox *buttons = dialog.findChild<QDialogButtonBox *>();
    ASSERT_NE(buttons, nullptr);
    ASSERT_NE(buttons->button(QDialogButtonBox::Cancel), nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Άκυρο"));
    const QStringList texts = textsOf(dialog);
    EXPECT_TRUE(texts.contains(QStringLiteral("Αναζήτηση σε:"))) << qPrintable(texts.join(" | "));
    EXPECT_TRUE(texts.contains(QStringLiteral("&Όνομα αρχείου:"))) << qPrintable(texts.join(" | "));
    EXPECT_TRUE(english(texts).isEmpty()) << qPrintable(english(texts).join(" | "));
}

TEST_F(GreekInterface, ThePrintFontColourAndInputDialogsAreGreek)
{
    QPrinter printer;
    QPrintDialog print(&printer);
    QColorDialog colour;
    colour.setOption(QColorDialog::DontUseNativeDialog);
    QFontDialog font;
    font.setOption(QFontDialog::DontUseNativeDialog);
    QInputDialog input;
    input.setLabelText(QStringLiteral("Όνομα:"));
    const struct
    {
        const char *what;
        QDialog *dialog;
    } dialogs[] = { { "print", &print }, { "colour", &colour }, { "font", &font }, { "input", &input } };
    for (const auto &d : dialogs) {
        SCOPED_TRACE(d.what);
        d.dialog->show();
        const QStringList texts = textsOf(*d.dialog);
        EXPECT_GT(texts.size(), 2);
        EXPECT_TRUE(english(texts).isEmpty()) << qPrintable(english(texts).join(" | "));
        d.dialog->hide();
    }
    const QStringList printTexts = textsOf(print);
    EXPECT_TRUE(printTexts.contains(QStringLiteral("&Εκτύπωση"))) << qPrintable(printTexts.join(" | "));
    EXPECT_TRUE(textsOf(colour).contains(QStringLiteral("&Βασικά χρώματα")));
    EXPECT_TRUE(textsOf(font).contains(QStringLiteral("&Γραμματοσειρά")));
    EXPECT_TRUE(textsOf(input).contains(QStringLiteral("Άκυρο")));
}

// The menu of a window inside the workspace (restore, move, size, close).
TEST_F(GreekInterface, AnMdiWindowsMenuIsGreek)
{
    QMdiArea area;
    QMdiSubWindow *window = area.addSubWindow(new QLabel(QStringLiteral("Σημειώσεις")));
    area.show();
    window->show();
    QStringList texts;
    for (const QAction *action : window->systemMenu()->actions())
        texts << action->text();
    texts.removeAll(QString());
    EXPECT_TRUE(texts.contains(QStringLiteral("&Κλείσιμο"))) << qPrintable(texts.join(" | "));
    EXPECT_TRUE(english(texts).isEmpty()) << qPrintable(english(texts).join(" | "));
}

TEST_F(GreekInterface, TheLayoutsFontsAreDrawnInTheirMetricCompatibleFaces)
{
    // Every program starts here; a program that left the mapping out drew MS Sans Serif in the
    // system's wider default face, and its lists cut their entries short.
    for (const char *family : { "Arial", "Times New Roman", "MS Sans Serif" })
        QFont::removeSubstitutions(QString::fromLatin1(family));
    platform::startGreekInterface(QIcon());
    for (const char *family : { "Arial", "Times New Roman", "MS Sans Serif" }) {
        SCOPED_TRACE(family);
        const QString name = QString::fromLatin1(family);
        const QStringList faces = QFont::substitutes(name);
        EXPECT_EQ(faces.size(), 1) << qPrintable(faces.join(" | "));
        EXPECT_TRUE(faces.contains(platform::Fonts::face(name), Qt::CaseInsensitive));
    }
    QApplication::setWindowIcon(QIcon());
}

TEST_F(GreekInterface, EveryWindowTakesTheProgramsIcon)
{
    QPixmap picture(32, 32);
    picture.fill(Qt::darkCyan);
    platform::startGreekInterface(QIcon(picture));
    QWidget window;
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_EQ(window.windowIcon().pixmap(32).toImage().pixel(5, 5), QColor(Qt::darkCyan).rgb());
    QApplication::setWindowIcon(QIcon());
}
