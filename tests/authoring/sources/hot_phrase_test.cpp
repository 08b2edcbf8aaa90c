// Hot phrases in the text source editor: making them (the duplicate check, the kind chooser, the
// comment dialog, the glossary editor), marking them again on a modified save, and the viewers'
// reader finding every phrase the writer marked.

#include "authoring/glossary/frm_euretirio.h"
#include "authoring/shell/module1.h"
#include "authoring/shell/ormeli_main.h"
#include "authoring/sources/frm_choose_hotword.h"
#include "authoring/sources/frm_comments.h"
#include "authoring/sources/frm_src_text.h"
#include "authoring/sources/hot_phrases.h"
#include "content_db/placed_files.h"
#include "platform/files/atomic_save.h"
#include "platform/files/error_texts.h"
#include "tests/authoring/support/hot_phrase_support.h"
#include "tests/support/crash_injection.h"
#include "tests/support/db_test_support.h"
#include "tests/support/label_fit.h"
#include "tests/support/scoped_tmpfs.h"
#include "viewer/presentation/cls_texts.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <cerrno>

using namespace editortest;

namespace {

const QString kAlreadyHot = QStringLiteral("H φράση είναι ήδη θερμή");

class HotPhrases : public HotPhraseTest
{
protected:
    frmEuretirio *glossaryEditor()
    {
        return dynamic_cast<frmEuretirio *>(main().childWindow(QStringLiteral("frmEuretirio")));
    }

    // A glossary hot phrase on the selection, linked to the term the glossary editor shows.
    void newGlossaryPhrase(frmSrcText &window)
    {
        Answers answers;
        answers.kind = 0;
        newHotword(window, answers);
        frmEuretirio *glossary = glossaryEditor();
        ASSERT_TRUE(glossary && glossary->isLoaded());
        press(*glossary, QStringLiteral("relate"));
    }

    int linkCount(int resourceId)
    {
        return rows->count(
                   QStringLiteral("RelEuretirioResource"), QStringLiteral("ResourceID = ?"), { resourceId })
            + rows->count(
                QStringLiteral("RelCommentResource"), QStringLiteral("ResourceID = ?"), { resourceId });
    }
};

// The key test: a text marked and saved in the authoring program, read back as the viewers read it,
// gives each hot phrase its span, with every other character black.
TEST_F(HotPhrases, TheViewersFindEveryPhraseThatTheEditorMarked)
{
    QTextDocument source;
    source.setPlainText(QStringLiteral("Ο Περικλής μίλησε στην Πνύκα.\nΗ Ακρόπολη λάμπει."));
    {
        // A word that came coloured with the file, and one in bold.
        QTextCursor cursor(&source);
        cursor.setPosition(41);
        cursor.setPosition(47, QTextCursor::KeepAnchor);
        QTextCharFormat green;
        green.setForeground(QColor(0, 128, 0));
        cursor.mergeCharFormat(green);
        cursor.setPosition(11);
        cursor.setPosition(17, QTextCursor::KeepAnchor);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        cursor.mergeCharFormat(bold);
    }
    const int id = addText(source);
    const int pericles = addTerm(QStringLiteral("Περικλής"));
    frmSrcText &window = showText(id);

    // A selection made with the keyboard keeps its leading blank: the mark starts after it.
    select(window, 1, 9);
    newGlossaryPhrase(window);
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_FALSE(glossaryEditor()->isLoaded());
    EXPECT_EQ(Module1::HotwordResourceID, 0);

    select(window, QStringLiteral("Πνύκα"));
    newComment(window, QStringLiteral("Ο λόφος των συνελεύσεων"));

    // A phrase without a term: the glossary editor starts one, which must be saved before it links.
    select(window, QStringLiteral("Ακρόπολη"));
    Answers answers;
    answers.kind = 0;
    newHotword(window, answers);
    frmEuretirio &glossary = *glossaryEditor();
    EXPECT_TRUE(glossary.IsAdding);
    EXPECT_EQ(glossary.Text1()->text(), QStringLiteral("Ακρόπολη"));
    press(glossary, QStringLiteral("relate"));
    EXPECT_EQ(messageTexts(), QStringList({ "Πρέπει να αποθηκεύσετε πρώτα" }));
    clearMessages();
    glossary.Text2()->setPlainText(QStringLiteral("Ο ιερός βράχος"));
    press(glossary, QStringLiteral("save"));
    press(glossary, QStringLiteral("relate"));
    EXPECT_FALSE(glossary.isLoaded());

    // Before the save the marks are only in the box.
    EXPECT_EQ(colouring(*window.rtfText()->document()),
        QStringLiteral(
            "Ο :k|Περικλής:r*| :k|μίλησε:k*| στην :k|Πνύκα:b|.\nΗ :k|Ακρόπολη:r*| :k|λάμπει:#008000|.:k"));
    press(window, QStringLiteral("save"));
    EXPECT_EQ(messageTexts(), QStringList());

    QTextDocument stored;
    ASSERT_TRUE(readStoredText(id, stored));
    // The other text is black, bold where it was; the glossary phrases red and bold, the comment blue.
    EXPECT_EQ(colouring(stored),
        QStringLiteral("Ο :k|Περικλής:r*| :k|μίλησε:k*| στην :k|Πνύκα:b|.\nΗ :k|Ακρόπολη:r*| λάμπει.:k"));
    EXPECT_EQ(rows->scalar(QStringLiteral("SELECT TextRTF FROM Resources WHERE ResourceID = ?"), { id })
                  .toString()
                  .toLatin1(),
        dbtest::readFile(fileIn(QStringLiteral("Piges"), QStringLiteral("R0000001.rtf"))));

    platform::DbError error;
    std::optional<colHotWords> words = clsTexts::HotWords(*Module1::ContentDatabase, id,
        fileIn(QStringLiteral("Photos"), QString()), &error, clsTexts::IndexTypeRule::TypeId);
    ASSERT_TRUE(words) << error.description.toStdString();
    EXPECT_EQ(hotwords::FillHotWords(stored, *words), 3);
    QStringList found;
    const QString text = stored.toPlainText();
    for (const CHotWord &word : *words)
        found << QStringLiteral("%1 %2 %3")
                     .arg(word.HotwordType)
                     .arg(word.First)
                     .arg(text.mid(word.First, word.Last - word.First));
    EXPECT_EQ(found, QStringList({ "1 23 Πνύκα", "0 2 Περικλής", "0 32 Ακρόπολη" }));
    EXPECT_EQ(
        rows->scalar(QStringLiteral("SELECT EuretirioID FROM RelEuretirioResource WHERE ExactPhrase = ?"),
                { QStringLiteral("Περικλής") })
            .toInt(),
        pericles);
}

TEST_F(HotPhrases, APhraseAlreadyHotInTheSourceIsRefusedInAnyCase)
{
    const int id
        = addText(QStringLiteral("Ο Περικλής στην Πνύκα, ο ΠΕΡΙΚΛΗΣ στην ΠΝΥΚΑ, ο περικλής. O'Neil"));
    const int other = addText(QStringLiteral("Περικλής και Πνύκα"));
    addGlossaryLink(id, addTerm(QStringLiteral("Περικλής")), QStringLiteral(" Περικλής "));
    addCommentLink(id, QStringLiteral("Πνύκα"));
    frmSrcText &window = showText(id);
    const struct
    {
        QString selection;
        int occurrence;
    } refused[] = {
        { QStringLiteral("ΠΕΡΙΚΛΗΣ"), 1 }, { QStringLiteral("περικλής"), 1 }, { QStringLiteral("ΠΝΥΚΑ"), 1 },
        { QStringLiteral(" Πνύκα,"), 1 }, // the comma makes it another phrase
    };
    for (const auto &c : refused) {
        clearMessages();
        select(window, c.selection, c.occurrence);
        Answers answers;
        answers.kind = 3;
        newHotword(window, answers);
        const bool another = c.selection.endsWith(QLatin1Char(','));
        EXPECT_EQ(answers.chooserShown, another) << c.selection.toStdString();
        if (another)
            continue;
        ASSERT_EQ(messageTexts(), QStringList({ kAlreadyHot }));
        EXPECT_EQ(lastMessage().icon, platform::MessageIcon::Exclamation);
        EXPECT_EQ(lastMessage().title, QStringLiteral("ΠΡΟΣΟΧΗ"));
        EXPECT_EQ(Module1::HotwordResourceID, -1);
    }
    EXPECT_EQ(Module1::HotwordKind, 3);

    // A phrase with an apostrophe is one like any other.
    select(window, QStringLiteral("O'Neil"));
    newComment(window, QStringLiteral("ένα όνομα"));
    EXPECT_EQ(
        rows->scalar(QStringLiteral("SELECT ExactPhrase FROM RelCommentResource WHERE ExactPhrase LIKE 'O%'"))
            .toString(),
        QStringLiteral("O'Neil"));

    // The same phrase in another source is allowed.
    press(window, QStringLiteral("save"));
    ASSERT_TRUE(window.showSource(other));
    press(window, QStringLiteral("modify"));
    select(window, QStringLiteral("Πνύκα"));
    clearMessages();
    Answers answers;
    answers.kind = 3;
    newHotword(window, answers);
    EXPECT_TRUE(answers.chooserShown);
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(Module1::HotwordResourceID, other);
    EXPECT_EQ(Module1::HotwordSelStart, 13);
}

// The chooser reports the kind; the close box leaves the value its opener set.
TEST_F(HotPhrases, TheChooserLeavesTheKindChosen)
{
    const struct
    {
        const char *how;
        int expected;
    } cases[] = { { "glossary", 0 }, { "comment", 1 }, { "cancel", 3 }, { "close box", 3 } };
    for (const auto &c : cases) {
        frmChooseHotword chooser;
        Module1::HotwordKind = 3;
        platform::ScopedModalHandler handler([&c](platform::Form &form) {
            auto &dialog = dynamic_cast<frmChooseHotword &>(form);
            EXPECT_TRUE(dialog.Option1()->isChecked());
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Είδος ενεργούς λέξης/φράσης"));
            EXPECT_EQ(labelfit::whatDoesNotFit(dialog), QStringList());
            const QString how = QLatin1String(c.how);
            if (how == QLatin1String("glossary")) {
                dialog.cmdOk()->click();
            } else if (how == QLatin1String("comment")) {
                dialog.Option2()->setChecked(true);
                dialog.cmdOk()->click();
            } else if (how == QLatin1String("cancel")) {
                Module1::HotwordKind = 7; // what the cancel writes is seen
                dialog.cmdCancel()->click();
            }
        });
        chooser.showModal(&main());
        EXPECT_EQ(Module1::HotwordKind, c.expected) << c.how;
        EXPECT_FALSE(chooser.isLoaded());
    }
}

TEST_F(HotPhrases, ACommentIsStoredWithItsPictureAndItsPhraseMarkedBlue)
{
    const int id = addText(QStringLiteral("Στον  Παρθενώνα και στο Ερέχθειο."));
    // Comment 7 is the next; a file left by an earlier comment 7 is replaced.
    for (int i = 0; i < 6; ++i)
        rows->addComment(QStringLiteral("παλιό"));
    rows->exec(QStringLiteral("DELETE FROM Comments"));
    dbtest::writeFile(fileIn(QStringLiteral("Photos"), QStringLiteral("C0000007.JPG")), "old");
    const QString chosen = folder + QStringLiteral("/photo.JPG");
    dbtest::writeFile(chosen, picturePayload(Qt::red, "JPG", QSize(30, 20)));
    const QString other = folder + QStringLiteral("/other.bmp");
    dbtest::writeFile(other, picturePayload(Qt::green, "BMP"));

    frmSrcText &window = showText(id);
    // Two blanks before the phrase, one after.
    select(window, 4, 12);
    Answers answers;
    answers.kind = 1;
    answers.comment = [&](frmComments &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Εισαγωγή Σχολίου"));
        EXPECT_EQ(dialog.Text1()->toPlainText(), QStringLiteral("Παρθενώνα"));
        EXPECT_TRUE(dialog.Text1()->isReadOnly());
        EXPECT_EQ(dialog.ExactPhrase, QStringLiteral("Παρθενώνα"));
        EXPECT_FALSE(isEnabled(dialog, QStringLiteral("delimage")));
        EXPECT_EQ(labelfit::whatDoesNotFit(dialog), QStringList());
        // A blank explanation is refused.
        dialog.Text2()->setPlainText(QStringLiteral("  \n "));
        press(dialog, QStringLiteral("relate"));
        EXPECT_EQ(
            messageTexts(), QStringList({ "Πρέπει να σημπληρώσετε οπωσδήποτε το πεδίο \"Επεξήγηση\"" }));
        EXPECT_EQ(lastMessage().icon, platform::MessageIcon::Information);
        EXPECT_EQ(rows->count(QStringLiteral("Comments")), 0);
        EXPECT_TRUE(dialog.isLoaded());
        clearMessages();

        // A cancelled choice changes nothing; a second choice replaces the first.
        platform::DialogService::scriptFileNames({ QString(), other, chosen });
        press(dialog, QStringLiteral("change"));
        EXPECT_TRUE(dialog.chosenPicture().isEmpty());
        press(dialog, QStringLiteral("change"));
        press(dialog, QStringLiteral("change"));
        EXPECT_EQ(dialog.chosenPicture(), chosen);
        EXPECT_TRUE(isEnabled(dialog, QStringLiteral("delimage")));
        EXPECT_EQ(platform::DialogService::fileRequests().back().title,
            QStringLiteral("Μεταφορά εικόνας στo Ευρετήριο"));
        // A small picture keeps its size, centred in its box.
        EXPECT_EQ(dialog.Image1()->size(), QSize(30, 20));
        EXPECT_NEAR(dialog.Image1()->x(), (dialog.Picture1()->width() - 30) / 2.0, 1);
        EXPECT_NEAR(dialog.Image1()->y(), (dialog.Picture1()->height() - 20) / 2.0, 1);
        dialog.Text2()->setPlainText(QStringLiteral(" Ο ναός της Αθηνάς "));
        press(dialog, QStringLiteral("relate"));
    };
    newHotword(window, answers);
    ASSERT_TRUE(answers.commentShown);
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(Module1::HotwordKind, 3);

    EXPECT_EQ(
        rows->scalar(QStringLiteral("SELECT Comment || '|' || Picture FROM Comments WHERE CommentID = 7"))
            .toString(),
        QStringLiteral(" Ο ναός της Αθηνάς |C0000007.JPG"));
    EXPECT_EQ(
        rows->scalar(QStringLiteral("SELECT ExactPhrase FROM RelCommentResource WHERE CommentID = 7 AND "
                                    "ResourceID = ?"),
                { id })
            .toString(),
        QStringLiteral("Παρθενώνα"));
    EXPECT_EQ(dbtest::readFile(fileIn(QStringLiteral("Photos"), QStringLiteral("C0000007.JPG"))),
        dbtest::readFile(chosen));
    EXPECT_EQ(dbtest::folderEntries(folder + QStringLiteral("/Photos")), QStringList({ "C0000007.JPG" }));
    // Exactly the phrase, from after the blanks.
    EXPECT_EQ(colouring(*window.rtfText()->document()),
        QStringLiteral("Στον  :k|Παρθενώνα:b| και στο Ερέχθειο.:k"));
}

TEST_F(HotPhrases, TheCommentDialogsOtherWays)
{
    const int id = addText(QStringLiteral("Ο Σωκράτης και ο Πλάτων."));
    const QString picture = folder + QStringLiteral("/a.bmp");
    dbtest::writeFile(picture, picturePayload(Qt::blue, "BMP"));
    frmSrcText &window = showText(id);

    // A picture chosen and then taken away is not stored.
    select(window, QStringLiteral("Σωκράτης"));
    Answers answers;
    answers.comment = [&](frmComments &dialog) {
        platform::DialogService::scriptFileNames({ picture });
        press(dialog, QStringLiteral("change"));
        press(dialog, QStringLiteral("delimage"));
        EXPECT_FALSE(isEnabled(dialog, QStringLiteral("delimage")));
        EXPECT_TRUE(dialog.Image1()->isHidden());
        dialog.Text2()->setPlainText(QStringLiteral("φιλόσοφος"));
        press(dialog, QStringLiteral("relate"));
    };
    newHotword(window, answers);
    EXPECT_TRUE(rows->scalar(QStringLiteral("SELECT Picture FROM Comments")).isNull());
    EXPECT_EQ(dbtest::folderEntries(folder + QStringLiteral("/Photos")), QStringList());

    // A picture chosen from its own place in Photos is only named, never copied over itself.
    const QString inPlace = fileIn(QStringLiteral("Photos"), QStringLiteral("C0000002.bmp"));
    dbtest::writeFile(inPlace, picturePayload(Qt::yellow, "BMP"));
    const QByteArray inPlaceBytes = dbtest::readFile(inPlace);
    select(window, QStringLiteral("και"));
    Answers samePicture;
    samePicture.comment = [&](frmComments &dialog) {
        platform::DialogService::scriptFileNames({ inPlace });
        press(dialog, QStringLiteral("change"));
        dialog.Text2()->setPlainText(QStringLiteral("σύνδεσμος"));
        press(dialog, QStringLiteral("relate"));
    };
    newHotword(window, samePicture);
    EXPECT_EQ(rows->scalar(QStringLiteral("SELECT Picture FROM Comments WHERE CommentID = 2")).toString(),
        QStringLiteral("C0000002.bmp"));
    EXPECT_EQ(dbtest::readFile(inPlace), inPlaceBytes);

    // Άκυρο and the close box write nothing and leave the text alone.
    QString before;
    for (bool cancel : { true, false }) {
        before = colouring(*window.rtfText()->document());
        select(window, QStringLiteral("Πλάτων"));
        Answers another;
        another.comment = [&](frmComments &dialog) {
            dialog.Text2()->setPlainText(QStringLiteral("μαθητής"));
            if (cancel)
                press(dialog, QStringLiteral("cancel"));
        };
        newHotword(window, another);
        EXPECT_TRUE(another.commentShown);
        EXPECT_EQ(Module1::HotwordResourceID, cancel ? -1 : id);
        EXPECT_EQ(Module1::HotwordKind, 3);
        EXPECT_EQ(rows->count(QStringLiteral("Comments")), 2);
        EXPECT_EQ(colouring(*window.rtfText()->document()), before);
    }
}

// A comment is stored whole or not at all: a picture that cannot be copied leaves no row, no link
// and no file, and the dialog open to try again, which stores the comment once.
TEST_F(HotPhrases, ACommentThatCannotBeStoredLeavesNothingAndCanBeTriedAgain)
{
    const int id = addText(QStringLiteral("Η Αγορά."));
    const QString picture = folder + QStringLiteral("/agora.jpg");
    dbtest::writeFile(picture, picturePayload(Qt::gray, "JPG"));
    frmSrcText &window = showText(id);
    select(window, QStringLiteral("Αγορά"));
    Answers answers;
    answers.comment = [&](frmComments &dialog) {
        platform::DialogService::scriptFileNames({ picture });
        press(dialog, QStringLiteral("change"));
        dialog.Text2()->setPlainText(QStringLiteral("η αγορά της πόλης"));
        {
            platform::ScopedSaveFailure full(platform::SaveStep::Write, ENOSPC);
            press(dialog, QStringLiteral("relate"));
        }
        EXPECT_TRUE(dialog.isLoaded());
        ASSERT_EQ(messageTexts().size(), 1);
        EXPECT_TRUE(lastMessage().text.startsWith(QStringLiteral("Το σχόλιο δεν αποθηκεύτηκε.")));
        EXPECT_EQ(rows->count(QStringLiteral("Comments")), 0);
        EXPECT_EQ(rows->count(QStringLiteral("RelCommentResource")), 0);
        EXPECT_EQ(dbtest::folderEntries(folder + QStringLiteral("/Photos")), QStringList());
        EXPECT_EQ(colouring(*window.rtfText()->document()), QStringLiteral("Η Αγορά.:k"));
        press(dialog, QStringLiteral("relate"));
    };
    newHotword(window, answers);
    EXPECT_EQ(rows->count(QStringLiteral("Comments")), 1);
    EXPECT_EQ(rows->count(QStringLiteral("RelCommentResource")), 1);
    EXPECT_EQ(dbtest::folderEntries(folder + QStringLiteral("/Photos")), QStringList({ "C0000001.jpg" }));
    EXPECT_EQ(colouring(*window.rtfText()->document()), QStringLiteral("Η :k|Αγορά:b|.:k"));
}

// A picture whose copy fails after it took its name (the folder's sync) leaves the file it replaced
// in place again; where even that cannot be done (the folder went read-only), that is said too.
TEST_F(HotPhrases, AFailedPictureCopyPutsBackTheFileItReplacedOrSaysItCannot)
{
    const int id = addText(QStringLiteral("Η Αγορά."));
    const QString picture = folder + QStringLiteral("/agora.jpg");
    dbtest::writeFile(picture, picturePayload(Qt::gray, "JPG"));
    const QString photos = folder + QStringLiteral("/Photos");
    const QString notSaved
        = QStringLiteral("Το σχόλιο δεν αποθηκεύτηκε.\r\nΗ εικόνα δεν μπορεί να αντιγραφεί "
                         "στον κατάλογο Photos: ")
        + platform::reasonAfterColon(platform::systemErrorReason(EIO));
    frmSrcText &window = showText(id);
    for (const bool readOnly : { false, true }) {
        SCOPED_TRACE(readOnly ? "the folder went read-only" : "writable");
        testenv::ScopedTmpfs disk(QStringLiteral("comment-photos"));
        if (readOnly) {
            SKIP_WITHOUT_TMPFS(disk);
            ASSERT_TRUE(QDir(photos).removeRecursively());
            ASSERT_TRUE(QFile::link(disk.path(), photos));
        }
        dbtest::writeFile(photos + QStringLiteral("/C0000001.jpg"), "earlier comment's picture");
        clearMessages();
        select(window, QStringLiteral("Αγορά"));
        Answers answers;
        answers.comment = [&](frmComments &dialog) {
            platform::DialogService::scriptFileNames({ picture });
            press(dialog, QStringLiteral("change"));
            dialog.Text2()->setPlainText(QStringLiteral("η αγορά της πόλης"));
            const platform::ScopedSaveFailure fault(platform::SaveStep::SyncFolder, EIO);
            const platform::ScopedSaveStepObserver goesReadOnly([&](const char *step) {
                if (readOnly && QByteArray(step) == "renamed")
                    disk.remountReadOnly();
            });
            press(dialog, QStringLiteral("relate"));
        };
        newHotword(window, answers);
        ASSERT_TRUE(answers.commentShown);
        EXPECT_EQ(rows->count(QStringLiteral("Comments")), 0);
        if (!readOnly) {
            EXPECT_EQ(messageTexts(), QStringList { notSaved });
            EXPECT_EQ(dbtest::readFile(photos + QStringLiteral("/C0000001.jpg")),
                QByteArray("earlier comment's picture"));
            EXPECT_EQ(dbtest::folderEntries(photos), QStringList({ "C0000001.jpg" }));
            continue;
        }
        const QStringList kept
            = QDir(disk.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".old"));
        ASSERT_EQ(kept.size(), 1);
        // Where the old picture is kept is said: no copy could be put in view on that file system.
        EXPECT_EQ(messageTexts(),
            QStringList({ notSaved,
                QStringLiteral("Το παλιό αρχείο «C0000001.jpg» δεν μπόρεσε να μπει πίσω στη θέση του: η "
                               "συσκευή επιτρέπει μόνο ανάγνωση. Κρατήθηκε ως «%1» στον φάκελο «%2».")
                    .arg(kept.first(), photos) }));
        EXPECT_EQ(dbtest::readFile(disk.path() + QLatin1Char('/') + kept.first()),
            QByteArray("earlier comment's picture"));
    }
}

// A comment with its picture, the save killed at any step: its number's picture name holds a file
// no row names (left by an earlier program), which the copy replaces. After the next start the
// comment is stored with its picture, or not at all with the folder as it was; another comment's
// picture is never touched.
TEST_F(HotPhrases, ACommentSaveKilledAtAnyStepLeavesItsPictureAsTheDatabaseSays)
{
    const int id = addText(QStringLiteral("Η Αγορά και η Πνύκα."));
    const int earlier = addCommentLink(id, QStringLiteral("Πνύκα"), QStringLiteral("C0000001.jpg"));
    const QString photos = folder + QStringLiteral("/Photos");
    dbtest::writeFile(photos + QStringLiteral("/C0000001.jpg"), "the earlier comment's picture");
    const QString picture = folder + QStringLiteral("/agora.jpg");
    const QByteArray agora = picturePayload(Qt::gray, "JPG");
    dbtest::writeFile(picture, agora);
    const auto reset = [&] {
        rows->exec(QStringLiteral("DELETE FROM Comments WHERE CommentID <> ?"), { earlier });
        rows->exec(QStringLiteral("UPDATE sqlite_sequence SET seq = ? WHERE name = 'Comments'"), { earlier });
        dbtest::writeFile(photos + QStringLiteral("/C0000002.jpg"), "left by an earlier program");
    };
    reset();
    frmSrcText &window = showText(id);
    const QStringList steps = crashtest::stopAtEachStep(
        [&] {
            select(window, QStringLiteral("Αγορά"));
            Answers answers;
            answers.comment = [&](frmComments &dialog) {
                platform::DialogService::scriptFileNames({ picture });
                press(dialog, QStringLiteral("change"));
                dialog.Text2()->setPlainText(QStringLiteral("η αγορά της πόλης"));
                press(dialog, QStringLiteral("relate"));
            };
            newHotword(window, answers);
            return answers.commentShown && messageTexts().isEmpty();
        },
        [&](const QString &stoppedAfter) {
            contentfiles::settleKilledSaves(*Module1::ContentDatabase, folder);
            const bool stored = rows->count(QStringLiteral("Comments")) == 2;
            EXPECT_EQ(stored, rows->count(QStringLiteral("RelCommentResource")) == 2);
            if (stored) {
                EXPECT_EQ(rows->scalar(QStringLiteral("SELECT Picture FROM Comments WHERE CommentID = 2")),
                    QStringLiteral("C0000002.jpg"));
            }
            EXPECT_EQ(dbtest::readFile(photos + QStringLiteral("/C0000002.jpg")),
                stored ? agora : QByteArray("left by an earlier program"))
                << stoppedAfter.toStdString();
            EXPECT_EQ(dbtest::readFile(photos + QStringLiteral("/C0000001.jpg")),
                QByteArray("the earlier comment's picture"));
            EXPECT_EQ(dbtest::folderEntries(photos), QStringList({ "C0000001.jpg", "C0000002.jpg" }));
            reset();
        });
    for (const char *step : { "kept", "renamed", "kept copy removed" })
        EXPECT_TRUE(steps.contains(QLatin1String(step)))
            << step << ": " << steps.join(QStringLiteral(", ")).toStdString();
}

// A modified save marks every link's first exact occurrence and drops the links whose phrase is
// gone, telling how many.
TEST_F(HotPhrases, AModifiedSaveMarksTheFirstExactOccurrencesAndDropsTheLinksWithoutOne)
{
    const int id
        = addText(QStringLiteral("Πνύκα. Ο Περικλής μίλησε. Ο Περικλής ξανά. Ο Σωκράτης σώπαινε. Μέλος."));
    const int pericles = addTerm(QStringLiteral("Περικλής"));
    const int socrates = addTerm(QStringLiteral("Σωκράτης"));
    const int pnyx = addCommentLink(id, QStringLiteral("Πνύκα"));
    const int member = addCommentLink(id, QStringLiteral("Μέλος"));
    addGlossaryLink(id, pericles, QStringLiteral("Περικλής"));
    addGlossaryLink(id, socrates, QStringLiteral("Σωκράτης"));
    frmSrcText &window = showText(id);
    // The author's own colours and bold go, except where a link stands; bold stays.
    QTextCursor cursor(window.rtfText()->document());
    cursor.setPosition(28);
    cursor.setPosition(36, QTextCursor::KeepAnchor);
    QTextCharFormat red;
    red.setForeground(Qt::red);
    red.setFontWeight(QFont::Bold);
    cursor.mergeCharFormat(red);
    // The comment's phrase goes, the glossary phrase changes its case.
    QString text = window.rtfText()->toPlainText();
    cursor.setPosition(text.indexOf(QStringLiteral("Μέλος")));
    cursor.setPosition(text.indexOf(QStringLiteral("Μέλος")) + 5, QTextCursor::KeepAnchor);
    cursor.insertText(QStringLiteral("Τέλος"));
    cursor.setPosition(text.indexOf(QStringLiteral("Σωκράτης")));
    cursor.setPosition(text.indexOf(QStringLiteral("Σωκράτης")) + 1, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(Qt::red);
    cursor.mergeCharFormat(bold);
    cursor.insertText(QStringLiteral("σ"));

    press(window, QStringLiteral("save"));
    ASSERT_EQ(messageTexts(),
        QStringList({ "2 θερμές λέξεις δεν ταιριάζουν στο\r\nνέο κείμενο και θα διαγραφούν." }));
    EXPECT_EQ(lastMessage().icon, platform::MessageIcon::Information);
    EXPECT_EQ(lastMessage().title, QStringLiteral("Ορμελίνα"));
    EXPECT_FALSE(window.isEditing());
    EXPECT_EQ(rows->count(QStringLiteral("Comments"), QStringLiteral("CommentID = ?"), { member }), 0);
    EXPECT_EQ(rows->count(QStringLiteral("Comments"), QStringLiteral("CommentID = ?"), { pnyx }), 1);
    EXPECT_EQ(rows->count(QStringLiteral("RelCommentResource")), 1);
    EXPECT_EQ(rows->count(QStringLiteral("RelEuretirioResource")), 1);
    EXPECT_EQ(rows->count(QStringLiteral("Euretirio")), 2);

    QTextDocument stored;
    ASSERT_TRUE(readStoredText(id, stored));
    EXPECT_EQ(colouring(stored),
        QStringLiteral(
            "Πνύκα:b|. Ο :k|Περικλής:r*| μίλησε. Ο :k|Περικλής:k*| ξανά. Ο :k|σ:k*|ωκράτης σώπαινε. "
            "Τέλος.:k"));
    EXPECT_EQ(colouring(*window.rtfText()->document()), colouring(stored));
}

TEST_F(HotPhrases, AModifiedSaveWithoutLinksLeavesEverythingBlackAndSaysNothing)
{
    QTextDocument source;
    source.setPlainText(QStringLiteral("Ο Θεμιστοκλής."));
    QTextCursor cursor(&source);
    cursor.setPosition(2);
    cursor.setPosition(13, QTextCursor::KeepAnchor);
    QTextCharFormat blueBold;
    blueBold.setForeground(Qt::blue);
    blueBold.setFontWeight(QFont::Bold);
    cursor.mergeCharFormat(blueBold);
    const int id = addText(source);
    frmSrcText &window = showText(id);
    press(window, QStringLiteral("save"));
    EXPECT_EQ(messageTexts(), QStringList());
    QTextDocument stored;
    ASSERT_TRUE(readStoredText(id, stored));
    EXPECT_EQ(colouring(stored), QStringLiteral("Ο :k|Θεμιστοκλής:k*|.:k"));
}

// The links go in the save's transaction: a save that fails keeps every one, and says nothing of
// dropped phrases until they are really gone.
TEST_F(HotPhrases, ASaveThatFailsKeepsEveryLink)
{
    const int id = addText(QStringLiteral("Η Σπάρτη."));
    addCommentLink(id, QStringLiteral("Αθήνα"));
    addGlossaryLink(id, addTerm(QStringLiteral("Θήβα")), QStringLiteral("Θήβα"));
    frmSrcText &window = showText(id);
    const QByteArray before
        = dbtest::readFile(fileIn(QStringLiteral("Piges"), QStringLiteral("R0000001.rtf")));
    {
        platform::ScopedSaveFailure full(platform::SaveStep::Write, ENOSPC);
        press(window, QStringLiteral("save"));
    }
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_TRUE(lastMessage().text.startsWith(QStringLiteral("Το αρχείο «R0000001.rtf» δεν μπορεί")));
    EXPECT_TRUE(window.InModifyMode);
    EXPECT_EQ(linkCount(id), 2);
    EXPECT_EQ(rows->count(QStringLiteral("Comments")), 1);
    EXPECT_EQ(dbtest::readFile(fileIn(QStringLiteral("Piges"), QStringLiteral("R0000001.rtf"))), before);

    clearMessages();
    press(window, QStringLiteral("save"));
    EXPECT_EQ(messageTexts(),
        QStringList({ "2 θερμές λέξεις δεν ταιριάζουν στο\r\nνέο κείμενο και θα διαγραφούν." }));
    EXPECT_EQ(linkCount(id), 0);
    EXPECT_EQ(rows->count(QStringLiteral("Comments")), 0);
}

// Hot phrases are made only where they can be saved: in modify mode, from a selection.
TEST_F(HotPhrases, NewHotwordWorksOnlyInModifyMode)
{
    const int id = addText(QStringLiteral("Ο Αριστείδης ο δίκαιος."));
    frmSrcText &window = showText(id, false);
    select(window, QStringLiteral("Αριστείδης"));
    EXPECT_FALSE(isEnabled(window, QStringLiteral("newhotword")));
    window.NewHotword();
    EXPECT_EQ(Module1::HotwordResourceID, 0);

    press(window, QStringLiteral("new"));
    window.rtfText()->setPlainText(QStringLiteral("κάτι νέο"));
    select(window, 0, 4);
    EXPECT_FALSE(isEnabled(window, QStringLiteral("newhotword")));
    window.NewHotword();
    EXPECT_EQ(Module1::HotwordResourceID, 0);
    press(window, QStringLiteral("cancel"));

    press(window, QStringLiteral("modify"));
    EXPECT_FALSE(isEnabled(window, QStringLiteral("newhotword")));
    select(window, QStringLiteral("Αριστείδης"));
    EXPECT_TRUE(isEnabled(window, QStringLiteral("newhotword")));
    // Blanks alone are no phrase.
    select(window, 1, 1);
    Answers answers;
    newHotword(window, answers);
    EXPECT_FALSE(answers.chooserShown);
}

// An edit that ends without a save takes back the hot phrases it made, and says so: no link is left
// without its mark in the stored text.
TEST_F(HotPhrases, AnEditEndedWithoutSavingTakesBackItsHotPhrases)
{
    const int id = addText(QStringLiteral("Ο Κίμων και ο Αλκιβιάδης."));
    const int cimon = addTerm(QStringLiteral("Κίμων"));
    const int kept = addCommentLink(id, QStringLiteral("Αλκιβιάδης"));
    const QByteArray before
        = dbtest::readFile(fileIn(QStringLiteral("Piges"), QStringLiteral("R0000001.rtf")));
    frmSrcText &window = showText(id);
    select(window, QStringLiteral("Κίμων"));
    newGlossaryPhrase(window);
    select(window, QStringLiteral("Ο"));
    newComment(window, QStringLiteral("άρθρο"));
    EXPECT_EQ(linkCount(id), 3);

    press(window, QStringLiteral("cancel"));
    EXPECT_EQ(messageTexts(), QStringList({ frmSrcText::kLinksTakenBack }));
    EXPECT_EQ(linkCount(id), 1);
    EXPECT_EQ(rows->count(QStringLiteral("Comments")), 1);
    EXPECT_EQ(rows->count(QStringLiteral("Comments"), QStringLiteral("CommentID = ?"), { kept }), 1);
    EXPECT_EQ(rows->count(QStringLiteral("Euretirio"), QStringLiteral("EuretirioID = ?"), { cimon }), 1);
    EXPECT_EQ(dbtest::readFile(fileIn(QStringLiteral("Piges"), QStringLiteral("R0000001.rtf"))), before);

    // Closing without saving does the same; a saved edit keeps them, with nothing said.
    clearMessages();
    press(window, QStringLiteral("modify"));
    select(window, QStringLiteral("Κίμων"));
    newGlossaryPhrase(window);
    platform::MessageService::scriptAnswers({ platform::MessageAnswer::Yes });
    press(window, QStringLiteral("close"));
    EXPECT_FALSE(window.isLoaded());
    EXPECT_EQ(messageTexts().size(), 2);
    EXPECT_EQ(messageTexts().back(), frmSrcText::kLinksTakenBack);
    EXPECT_EQ(linkCount(id), 1);

    clearMessages();
    frmSrcText &again = showText(id);
    select(again, QStringLiteral("Κίμων"));
    newGlossaryPhrase(again);
    press(again, QStringLiteral("save"));
    press(again, QStringLiteral("modify"));
    press(again, QStringLiteral("cancel"));
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(linkCount(id), 2);
}

// The glossary editor that a glossary hot phrase hands over to comes up in front of the text source
// editor and takes the focus, also when it was open already behind it and once the chooser has
// given the main window back its focus.
TEST_F(HotPhrases, TheGlossaryEditorComesToTheFrontWithTheFocus)
{
    const int id = addText(QStringLiteral("Ο Περικλής και ο Κίμων."));
    addTerm(QStringLiteral("Περικλής"));
    OrmeliMain &frame = main();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    for (const bool openBefore : { false, true }) {
        SCOPED_TRACE(openBefore ? "open behind the text editor" : "closed");
        if (openBefore)
            open(QStringLiteral("frmEuretirio"));
        frmSrcText &window = showText(id);
        frame.clientArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(window.subWindow()));
        window.rtfText()->setFocus();
        select(window, QStringLiteral("Περικλής"));
        platform::ScopedModalHandler handler([&frame](platform::Form &form) {
            auto *chooser = dynamic_cast<frmChooseHotword *>(&form);
            if (!chooser)
                return;
            // A modal chooser takes the activation from the main window while it is up.
            chooser->show();
            chooser->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(chooser));
            chooser->Option1()->setChecked(true);
            chooser->cmdOk()->click();
        });
        press(window, QStringLiteral("newhotword"));
        frame.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&frame));
        QCoreApplication::processEvents();

        frmEuretirio *glossary = glossaryEditor();
        ASSERT_TRUE(glossary && glossary->isVisible());
        EXPECT_EQ(frame.clientArea()->activeSubWindow(), glossary->subWindow());
        EXPECT_EQ(frame.clientArea()->subWindowList(QMdiArea::StackingOrder).last(), glossary->subWindow());
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_TRUE(glossary->isAncestorOf(QApplication::focusWidget()))
            << QApplication::focusWidget()->objectName().toStdString();
        glossary->unload();
        press(window, QStringLiteral("cancel"));
        clearMessages();
    }
}

// A comment made in an edit that is then cancelled goes with its picture; a picture another comment
// still names stays.
TEST_F(HotPhrases, ACancelledEditTakesBackTheCommentsPicturesToo)
{
    const int id = addText(QStringLiteral("Ο Κίμων και ο Αλκιβιάδης."));
    const QString chosen = folder + QStringLiteral("/photo.jpg");
    dbtest::writeFile(chosen, picturePayload(Qt::red, "JPG", QSize(30, 20)));
    frmSrcText &window = showText(id);
    const auto commentWithPicture = [&](const QString &phrase) {
        select(window, phrase);
        Answers answers;
        answers.kind = 1;
        answers.comment = [&](frmComments &dialog) {
            platform::DialogService::scriptFileNames({ chosen });
            press(dialog, QStringLiteral("change"));
            dialog.Text2()->setPlainText(QStringLiteral("σχόλιο"));
            press(dialog, QStringLiteral("relate"));
        };
        newHotword(window, answers);
    };
    commentWithPicture(QStringLiteral("Κίμων"));
    commentWithPicture(QStringLiteral("Αλκιβιάδης"));
    EXPECT_EQ(dbtest::folderEntries(folder + QStringLiteral("/Photos")),
        QStringList({ "C0000001.jpg", "C0000002.jpg" }));
    // A comment of another text that names the second picture as well.
    rows->exec(QStringLiteral("INSERT INTO Comments (Comment, Picture) VALUES ('άλλο', 'C0000002.jpg')"));

    press(window, QStringLiteral("cancel"));
    EXPECT_EQ(messageTexts(), QStringList({ frmSrcText::kLinksTakenBack }));
    EXPECT_EQ(rows->count(QStringLiteral("Comments")), 1);
    EXPECT_EQ(dbtest::folderEntries(folder + QStringLiteral("/Photos")), QStringList({ "C0000002.jpg" }));
}

// The phrase finding of the hot-phrase list: whole words, letter case aside, one colour that is not
// black.
TEST(HotPhraseFinding, TheMarkedOccurrenceIsAWholeWordOfOneColourThatIsNotBlack)
{
    const auto document = [](const QString &text, std::initializer_list<std::pair<int, QColor>> colours) {
        auto made = std::make_unique<QTextDocument>();
        made->setPlainText(text);
        for (const auto &[at, colour] : colours) {
            QTextCursor cursor(made.get());
            cursor.setPosition(at);
            cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
            QTextCharFormat format;
            format.setForeground(colour);
            cursor.mergeCharFormat(format);
        }
        return made;
    };
    const auto colourAll = [](QTextDocument &made, int from, int to, const QColor &colour) {
        QTextCursor cursor(&made);
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setForeground(colour);
        cursor.mergeCharFormat(format);
    };
    // black first, coloured later: the coloured one
    auto text = document(QStringLiteral("λόγος και λόγος"), {});
    colourAll(*text, 10, 15, Qt::red);
    EXPECT_EQ(hotphrases::findMarked(*text, QStringLiteral("Λόγος")), 10);
    // inside a longer word: not found
    text = document(QStringLiteral("διάλογος"), {});
    colourAll(*text, 0, 8, Qt::blue);
    EXPECT_EQ(hotphrases::findMarked(*text, QStringLiteral("λογος")), std::nullopt);
    EXPECT_EQ(hotphrases::findMarked(*text, QStringLiteral("διάλογος")), 0);
    // mixed colours passed over, the next one taken
    text = document(QStringLiteral("ναός ναός ναός"), {});
    colourAll(*text, 0, 2, Qt::red);
    colourAll(*text, 2, 4, Qt::blue);
    colourAll(*text, 5, 9, Qt::blue);
    colourAll(*text, 10, 14, Qt::blue);
    EXPECT_EQ(hotphrases::findMarked(*text, QStringLiteral("ναός")), 5);
    // nothing coloured: nothing
    text = document(QStringLiteral("ναός"), {});
    EXPECT_EQ(hotphrases::findMarked(*text, QStringLiteral("ναός")), std::nullopt);
}

} // namespace
