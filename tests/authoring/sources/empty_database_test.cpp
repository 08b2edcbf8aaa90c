// From an empty database to linked sources, through the main window's menus, the editors, their
// find dialogs and the structure tree's way of reaching the editors (the source editor registry: link
// mode and opening a source from the tree's list).

#include "authoring/glossary/lookup_editors.h"
#include "authoring/shell/module1.h"
#include "authoring/shell/ormeli_main.h"
#include "authoring/shell/source_editor_registry.h"
#include "authoring/sources/find_dialog.h"
#include "authoring/sources/frm_src_images.h"
#include "authoring/sources/frm_src_text.h"
#include "tests/authoring/support/editor_test_support.h"
#include "tests/support/db_test_support.h"
#include "tests/support/test_env.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QImageWriter>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

using namespace editortest;

namespace {

// Each step goes through what an author would touch, a menu command or a toolbar key, so the
// helpers reach windows by object name and never build an editor themselves. The rows, the folder
// and the recorded messages come from the base fixture and are shared by the whole test.
class EmptyDatabase : public EditorTest
{
protected:
    void menu(const char *name)
    {
        // The search is recursive, so commands nested in submenus are found too. A wrong name
        // fails here with that name in the output, but the assertion leaves only this helper and
        // the test body goes on.
        QAction *command = main().findChild<QAction *>(QString::fromLatin1(name));
        ASSERT_TRUE(command) << name;
        command->trigger();
    }
    template <typename T> T &window(const char *name)
    {
        // The cast is to a reference, so a window of another type throws std::bad_cast at once. It
        // also serves for a window that is not loaded, which the first check of the test relies
        // on.
        return dynamic_cast<T &>(*main().childWindow(QString::fromLatin1(name)));
    }
    void addName(LookupEditorWindow &editor, const QString &name)
    {
        press(editor, QStringLiteral("new"));
        editor.Text1()->setText(name);
        press(editor, QStringLiteral("save"));
    }
    QString picture(const QString &name, const char *format)
    {
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        // The format argument decides how the pixels are encoded, and the suffix in the name has
        // to agree with it. The file is closed when this helper returns, so the editor that is
        // given the path finds all its bytes on disk.
        const QString path = testenv::freshDir(QStringLiteral("chosen")) + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        QImageWriter(&file, format).write(image);
        return path;
    }
    void fill(SourceEditorWindow &editor)
    {
        // Index 0 selects something only when both lists have an entry, so a place and a period
        // must have been saved before this is called.
        editor.Combo1()->setCurrentIndex(0);
        editor.Combo2()->setCurrentIndex(0);
    }
    // Runs the editor's find dialog for a text in its first field.
    void find(SourceEditorWindow &editor, const QString &text)
    {
        // The handler has to be in place before the key is pressed, because the dialog runs inside
        // that press and control returns here only once it is over.
        platform::ScopedModalHandler handler([&](platform::Form &form) {
            auto &dialog = dynamic_cast<FindNextDialog &>(form);
            dialog.Text1()->setText(text);
            dialog.CmdOk()->click();
        });
        press(editor, QStringLiteral("query"));
    }
};

TEST_F(EmptyDatabase, PlacesAndPeriodsThenSourcesCreatedFoundLinkedModifiedAndDeleted)
{
    // The editors of sources wait for a place and a period.
    menu("mnuToolsTexts");
    // Exactly one message, and the window stays unloaded: the menu command itself turns the author
    // back while the lists are empty.
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_TRUE(messageTexts().front().startsWith(
        QStringLiteral("Επειδή δεν έχετε εισάγει καμία εγγραφή στους χώρους")));
    EXPECT_FALSE(window<frmSrcText>("frmSrcText").isLoaded());
    // The later checks compare the whole message list with an empty one, so the expected refusal
    // has to be taken out first.
    clearMessages();

    menu("mnuResPlaces");
    addName(window<frmSrcPlaces>("frmSrcPlaces"), QStringLiteral("Ακρόπολη"));
    menu("mnuResTime");
    addName(window<frmSrcChronologicals>("frmSrcChronologicals"), QStringLiteral("Κλασική"));
    ASSERT_EQ(messageTexts(), QStringList());

    // A text, a picture and a map.
    menu("mnuToolsTexts");
    auto &texts = window<frmSrcText>("frmSrcText");
    ASSERT_TRUE(texts.isVisible());
    press(texts, QStringLiteral("new"));
    fill(texts);
    texts.Text1()->setPlainText(QStringLiteral("Περικλής"));
    texts.Text2()->setPlainText(QStringLiteral("Επιτάφιος"));
    texts.rtfText()->setPlainText(QStringLiteral("Χρώμεθα γὰρ πολιτείᾳ"));
    press(texts, QStringLiteral("save"));

    menu("mnuToolsImages");
    auto &pictures = window<frmSrcImages>("frmSrcImages");
    press(pictures, QStringLiteral("new"));
    fill(pictures);
    pictures.Text1()->setPlainText(QStringLiteral("Παρθενώνας"));
    // The file name is queued before the key that asks for it, otherwise the dialog service would
    // have no answer ready.
    platform::DialogService::scriptFileNames({ picture(QStringLiteral("parthenon.jpg"), "JPEG") });
    press(pictures, QStringLiteral("change"));
    press(pictures, QStringLiteral("save"));

    menu("mnuResMaps");
    auto &maps = window<frmSrcXartes>("frmSrcXartes");
    press(maps, QStringLiteral("new"));
    fill(maps);
    maps.Text1()->setPlainText(QStringLiteral("Η Αττική"));
    platform::DialogService::scriptFileNames({ picture(QStringLiteral("attica.bmp"), "BMP") });
    press(maps, QStringLiteral("change"));
    press(maps, QStringLiteral("save"));
    ASSERT_EQ(messageTexts(), QStringList());
    // The names come from the record number padded to seven digits and the suffix of the chosen
    // file: resource 2 from parthenon.jpg becomes P0000002.jpg. Numbers run through all kinds
    // together, so the map is 3 although it is the first map, and it shares the folder and the
    // letter P with pictures.
    EXPECT_EQ(dbtest::folderEntries(folder + QStringLiteral("/Piges")), QStringList({ "R0000001.rtf" }));
    EXPECT_EQ(dbtest::folderEntries(folder + QStringLiteral("/Pictures")),
        QStringList({ "P0000002.jpg", "P0000003.bmp" }));

    // Found through each editor's find dialog.
    press(texts, QStringLiteral("new"));
    press(texts, QStringLiteral("cancel"));
    // The search texts are lower-case fragments. The one for the map, for example, has to match
    // inside a caption that begins with another word and writes it with a capital.
    find(texts, QStringLiteral("περικλ"));
    EXPECT_EQ(texts.shownResourceId(), 1);
    find(pictures, QStringLiteral("παρθεν"));
    EXPECT_EQ(pictures.shownResourceId(), 2);
    find(maps, QStringLiteral("αττικ"));
    EXPECT_EQ(maps.shownResourceId(), 3);

    // Linked to an activity as the structure tree's link mode does it, and opened from its list.
    const int activity = rows->addActivity(QStringLiteral("Η Αθήνα του Περικλή"));
    int refills = 0;
    Module1::setListRefill([&refills] { ++refills; });
    const struct
    {
        authoring::SourceKind kind;
        int id;
    } sources[] = { { authoring::SourceKind::Text, 1 }, { authoring::SourceKind::Picture, 2 },
        { authoring::SourceKind::Map, 3 } };
    for (const auto &s : sources) {
        authoring::SourceEditor *editor = authoring::sourceEditor(s.kind);
        ASSERT_TRUE(editor);
        // The target activity and the enabled link key are both set before the source is shown,
        // since pressing the key reads them to write the link.
        Module1::LinkTargetActivityID = activity;
        editor->setRelateEnabled(true);
        ASSERT_TRUE(editor->showSource(s.id));
        press(*editor->form(), QStringLiteral("relate"));
        // Linking closes the editor. Showing the same source again must bring it back with the
        // link key disabled, so link mode lasts for one link only.
        EXPECT_FALSE(editor->form()->isLoaded());
        ASSERT_TRUE(editor->showSource(s.id));
        EXPECT_TRUE(editor->form()->isVisible());
        // The registry hands out the SourceEditor interface, so a cast across to the window class
        // is needed to read which record is shown.
        EXPECT_EQ(dynamic_cast<SourceEditorWindow *>(editor)->shownResourceId(), s.id);
        EXPECT_FALSE(isEnabled(*editor->form(), QStringLiteral("relate")));
    }
    EXPECT_EQ(
        rows->count(QStringLiteral("RelActivityResource"), QStringLiteral("ActivityID = ?"), { activity }),
        3);
    // One refill for each link made: three sources, three calls.
    EXPECT_EQ(refills, 3);

    // Modified.
    press(texts, QStringLiteral("modify"));
    texts.Text2()->setPlainText(QStringLiteral("Επιτάφιος λόγος"));
    press(texts, QStringLiteral("save"));
    press(maps, QStringLiteral("modify"));
    maps.Text1()->setPlainText(QStringLiteral("Η Αττική και η Αθήνα"));
    press(maps, QStringLiteral("save"));
    // The second text field of a text source is stored in Book, while the first field of a map is
    // stored in Caption.
    EXPECT_EQ(rows->scalar(QStringLiteral("SELECT Book FROM Resources WHERE ResourceID = 1")).toString(),
        QStringLiteral("Επιτάφιος λόγος"));
    EXPECT_EQ(rows->scalar(QStringLiteral("SELECT Caption FROM Resources WHERE ResourceID = 3")).toString(),
        QStringLiteral("Η Αττική και η Αθήνα"));

    // Deleted, with their files and their links.
    for (SourceEditorWindow *editor :
        std::initializer_list<SourceEditorWindow *> { &texts, &pictures, &maps }) {
        // Each deletion asks for confirmation, so one answer is queued per pass, and the three
        // questions are the three messages counted below. Each editor counts its own kind only:
        // after the first pass the text editor shows 0 while two resources are still in the table.
        platform::MessageService::scriptAnswers({ platform::MessageAnswer::Yes });
        press(*editor, QStringLiteral("delete"));
        EXPECT_EQ(editor->CountRecords, 0);
    }
    EXPECT_EQ(messageTexts().size(), 3);
    EXPECT_EQ(rows->count(QStringLiteral("Resources")), 0);
    EXPECT_EQ(rows->count(QStringLiteral("RelActivityResource")), 0);
    EXPECT_EQ(dbtest::folderEntries(folder + QStringLiteral("/Piges")), QStringList());
    EXPECT_EQ(dbtest::folderEntries(folder + QStringLiteral("/Pictures")), QStringList());
}

} // namespace
