// The Greek translation of the toolkit's own texts: loaded from the program itself, and the
// dialogs the programs show (file, print, font, colour, input box) read in Greek.

#include "platform/database/database.h"
#include "platform/rtf/picture_bounds.h"
#include "platform/ui/fonts.h"
#include "platform/ui/greek_interface.h"
#include "tests/support/content_test_support.h"
#include "tests/support/file_dialog_listing.h"
#include "tests/support/test_env.h"
#include "tests/support/wal_witness.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QImageReader>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// Installs the translation for one test and takes it out again, so that other tests see the
// toolkit as it comes.
class GreekInterface : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(platform::installGreekTranslation()); }
    void TearDown() override { platform::stopGreekInterface(); }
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

// Runs of Latin letters that are words rather than abbreviations: "Folder", "bytes", "Dec", "KiB",
// "document"; "KB", "RTF" and "PNG" stay as Greek users read them.
QStringList englishWords(const QString &text)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z]*[a-z][A-Za-z]*"));
    QStringList found;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QString match = it.next().captured();
        if (match.size() >= 2)
            found << match;
    }
    return found;
}

void writeFile(const QString &path, qint64 size)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(QByteArray(size, 'a')), size);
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

// The decoders' own limit (128 MB) called every photo above about 33 million pixels damaged; the
// programs set theirs once at the start, also for the pictures the toolkit decodes itself (a paste).
TEST_F(GreekInterface, PicturesWithinTheBoundsAreDecodedWhole)
{
    const int before = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(128);
    platform::startGreekInterface(QIcon());
    const qint64 limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(before);
    EXPECT_GE(limit * 1024 * 1024, platform::kMaxPicturePixels * 8);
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

// A program's file dialog as its user reads it: the column titles, the sizes, the names of the
// types and the dates, all Greek; the dialog still hands back the file chosen in it.
TEST_F(GreekInterface, AFileDialogsColumnsTypeNamesAndDatesAreGreek)
{
    platform::startGreekInterface(QIcon());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Εικόνες")));
    writeFile(folder.filePath(QStringLiteral("R0000005.rtf")), 13);
    writeFile(folder.filePath(QStringLiteral("σημειώσεις.txt")), 5000);

    QFileDialog dialog(nullptr, QStringLiteral("Άνοιγμα"), folder.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    auto *list = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    ASSERT_NE(list, nullptr);
    QAbstractItemModel *model = list->model();
    // The toolkit reads the folder and the files' types on a thread of its own.
    const auto row = [&](const QString &name) {
        for (int r = 0; r < model->rowCount(list->rootIndex()); ++r) {
            if (model->index(r, 0, list->rootIndex()).data().toString() == name)
                return r;
        }
        return -1;
    };
    const auto text
        = [&](int r, int column) { return model->index(r, column, list->rootIndex()).data().toString(); };
    ASSERT_TRUE(QTest::qWaitFor([&] {
        if (model->rowCount(list->rootIndex()) != 3)
            return false;
        for (int r = 0; r < 3; ++r) {
            if (text(r, 2).isEmpty() || text(r, 3).isEmpty())
                return false;
        }
        return true;
    }));

    QStringList shown;
    for (int column = 0; column < model->columnCount(list->rootIndex()); ++column)
        shown << model->headerData(column, Qt::Horizontal).toString();
    for (int r = 0; r < 3; ++r)
        shown << text(r, 1) << text(r, 2) << text(r, 3);
    QStringList english;
    for (const QString &cell : shown)
        english << englishWords(cell);
    EXPECT_TRUE(english.isEmpty()) << qPrintable(english.join(" | ") + " in " + shown.join(" | "));

    // Each column is as wide as its Greek title and texts.
    const QFontMetrics metrics(list->font());
    for (int column = 1; column <= 3; ++column) {
        SCOPED_TRACE(column);
        int widest = metrics.horizontalAdvance(model->headerData(column, Qt::Horizontal).toString());
        for (int r = 0; r < 3; ++r)
            widest = std::max(widest, metrics.horizontalAdvance(text(r, column)));
        EXPECT_GE(list->header()->sectionSize(column), widest);
    }
    // The dates show whole without scrolling, beside room for a name, once the dialog has been
    // widened (a queued step, which a busy machine may run late).
    QHeaderView *header = list->header();
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return header->sectionPosition(3) + header->sectionSize(3) <= list->viewport()->width();
    })) << header->sectionPosition(3) + header->sectionSize(3)
        << " > " << list->viewport()->width();
    EXPECT_GE(header->sectionSize(0), metrics.horizontalAdvance(QString(16, QLatin1Char('w'))));

    const int subfolder = row(QStringLiteral("Εικόνες"));
    const int small = row(QStringLiteral("R0000005.rtf"));
    const int larger = row(QStringLiteral("σημειώσεις.txt"));
    ASSERT_GE(subfolder, 0);
    ASSERT_GE(small, 0);
    ASSERT_GE(larger, 0);
    EXPECT_EQ(text(subfolder, 1), QString());
    EXPECT_EQ(text(subfolder, 2), QStringLiteral("Φάκελος αρχείων"));
    EXPECT_EQ(text(small, 1), QStringLiteral("1 KB"));
    EXPECT_EQ(text(larger, 1), QStringLiteral("5 KB"));
    const QDateTime modified = QFileInfo(folder.filePath(QStringLiteral("R0000005.rtf"))).lastModified();
    EXPECT_EQ(
        text(small, 3), QLocale(QLocale::Greek, QLocale::Greece).toString(modified, QLocale::ShortFormat));

    auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(QStringLiteral("R0000005.rtf"));
    const auto *buttons = dialog.findChild<QDialogButtonBox *>();
    ASSERT_NE(buttons, nullptr);
    ASSERT_NE(buttons->button(QDialogButtonBox::Open), nullptr);
    buttons->button(QDialogButtonBox::Open)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.selectedFiles(), QStringList { folder.filePath(QStringLiteral("R0000005.rtf")) });
}

// A file dialog that the toolkit makes itself (the print dialog's "print to file") is told as it is
// shown to tell its files' types by their names: on the folder of a database held open in
// write-ahead-log mode, the engine's lock stays and an outside SQLite program leaves the log in place.
TEST_F(GreekInterface, AToolkitsFileDialogOnAnOpenDatabasesFolderKeepsTheEnginesLocks)
{
    platform::startGreekInterface(QIcon());
    const QString folder = testenv::freshDir(QStringLiteral("toolkit-dialog-beside-database"));
    const QString path = contenttest::createContentDatabase(folder, QStringLiteral("ormelina1.sqlite"));
    dbtest::switchToWal(path);
    const auto database = platform::Database::open(path, platform::OpenMode::Shared);
    ASSERT_TRUE(database);
    ASSERT_FALSE(database->execute(QStringLiteral("SELECT count(*) FROM Resources")));

    QStringList listed;
    testdialogs::cancelOnceListed(folder, &listed);
    QFileDialog dialog(nullptr, QStringLiteral("Εκτύπωση σε αρχείο"), folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_TRUE(listed.contains(QStringLiteral("ormelina1.sqlite"))) << qPrintable(listed.join(" | "));
    EXPECT_EQ(dbtest::outsideClientLeavesLog(path).toStdString(), "");
    QApplication::setWindowIcon(QIcon());
}

TEST(GreekSizes, AreWholeKilobytesRoundedUpWithGreekGrouping)
{
    platform::startGreekInterface(QIcon());
    const struct
    {
        qint64 bytes;
        const char *shown;
    } cases[] = { { 0, "0 KB" }, { 1, "1 KB" }, { 1024, "1 KB" }, { 1025, "2 KB" }, { 1263616, "1.234 KB" } };
    for (const auto &c : cases)
        EXPECT_EQ(platform::GreekFileColumns::sizeText(c.bytes), QString::fromUtf8(c.shown)) << c.bytes;
    platform::stopGreekInterface();
    QApplication::setWindowIcon(QIcon());
}
