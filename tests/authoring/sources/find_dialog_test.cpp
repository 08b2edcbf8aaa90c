/*
 * Drives four find dialogs built on one base through their real widgets and checks which row ids
 * they raise, in what order, and what they tell the user. Rows go in through the fixture's helper,
 * a press of the button raises at most one id through a signal, and repeated presses with an
 * unchanged query walk through the hits. That progress lives in the dialog, so the number and
 * order of presses matter within a test. Later tests cover the translation of wildcards into a
 * LIKE pattern and an editor that follows its modal dialog.
 */
#include "authoring/shell/module1.h"
#include "authoring/sources/find_dialog.h"
#include "authoring/sources/frm_src_images.h"
#include "authoring/sources/frm_src_text.h"
#include "platform/database/database.h"
#include "tests/authoring/support/editor_test_support.h"
#include "tests/support/label_fit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

using namespace editortest;

namespace {

class FindDialogs : public EditorTest
{
protected:
    // The base constructor has already run, so rows can be used here. GoogleTest builds a new
    // fixture for each test, so each one starts with this place, period and photo kind.
    FindDialogs()
    {
        rows->addPlace(QStringLiteral("Θήβα"));
        rows->addPeriod(QStringLiteral("Μυθική"));
        rows->exec(QStringLiteral("INSERT INTO FotoKind (FotoKind) VALUES ('Αγγείο')"));
    }
    // Adds one resource row and returns its id. A null pointer becomes a null QVariant, which
    // keeps a missing value apart from an empty text. The tests use type 2 for texts, 1 and 6 for
    // pictures and 5 for maps.
    int add(int type, const char *author, const char *book, const char *caption, const char *legend = nullptr)
    {
        contenttest::Resource row;
        row.type = type;
        row.author = author ? QVariant(QString::fromUtf8(author)) : QVariant();
        row.book = book ? QVariant(QString::fromUtf8(book)) : QVariant();
        row.caption = caption ? QVariant(QString::fromUtf8(caption)) : QVariant();
        const int id = rows->addResource(row);
        // The legend is written by a second statement that needs the new row's id; without one the
        // column stays as the insert left it.
        if (legend)
            rows->exec(QStringLiteral("UPDATE Resources SET Lezanda = ? WHERE ResourceID = ?"),
                { QString::fromUtf8(legend), id });
        return id;
    }
    // Runs the dialog's find with a field and a text; returns the ids raised.
    QList<int> find(FindNextDialog &dialog, int field, const QString &text)
    {
        // The list is local and captured by reference, so the connection must be cut before
        // returning, or a later press would write to a dead object.
        QList<int> raised;
        const auto connection
            = QObject::connect(&dialog, &FindNextDialog::GotoID, [&raised](qint32 id) { raised << id; });
        // Setting the same field and text again must not restart the search: callers repeat this
        // call to reach the next hit.
        dialog.Combo1()->setCurrentIndex(field);
        dialog.Text1()->setText(text);
        dialog.CmdOk()->click();
        QObject::disconnect(connection);
        return raised;
    }
};

// One template, four dialogs: their fields, the rows they search and the order of the hits.
TEST_F(FindDialogs, TheFourSearchTheirRowsInTheirOrder)
{
    // Added out of author order on purpose: by author the rows run texts[1], texts[2], texts[0],
    // so a result in id order would fail.
    const int texts[] = { add(2, "Σοφοκλής", "Οιδίπους Τύραννος", nullptr),
        add(2, "Αισχύλος", "Επτά επί Θήβας", nullptr), add(2, "Ευριπίδης", "Φοίνισσαι", nullptr) };
    // The two picture types are searched together. Only the first has a legend, so a search of the
    // legends for the name that also stands in the second one's caption must raise the first
    // alone.
    const int pictures[] = { add(1, nullptr, nullptr, "Θήβα, η Καδμεία", "Οιδίπους και Σφίγξ"),
        add(6, nullptr, nullptr, "Ο Οιδίπους", nullptr) };
    const int maps[] = { add(5, nullptr, nullptr, "Βοιωτία"), add(5, nullptr, nullptr, "Θήβα και Βοιωτία") };
    contenttest::Entry entry;
    entry.term = QStringLiteral("Κάδμος");
    entry.explanation = QStringLiteral("ιδρυτής της Θήβας");
    // Added before the other entry although its term sorts after it, so the expected order can
    // come only from the terms.
    const int kadmos = rows->addEntry(entry);
    entry.term = QStringLiteral("Αντιγόνη");
    entry.explanation = QStringLiteral("κόρη του Οιδίποδα, στη Θήβα");
    const int antigone = rows->addEntry(entry);

    const struct
    {
        // A factory rather than a dialog, so each case builds its own dialog of its own class when
        // its turn comes and no two are open together.
        std::function<std::unique_ptr<FindNextDialog>()> make;
        QStringList fields;
        int field;
        QString text;
        // Ids in the order the presses must raise them. The query "ι" reaches "Επτά επί Θήβας"
        // only through the accented "ί" of "επί", so these cases also show that accents are
        // ignored.
        QList<int> hits;
    } cases[] = {
        { [] { return std::make_unique<frmSearchTextResource>(); }, { "Συγγραφέας", "Βιβλίο" }, 1,
            QStringLiteral("θήβ"), { texts[1] } },
        // Both fields are ordered by author.
        { [] { return std::make_unique<frmSearchTextResource>(); }, { "Συγγραφέας", "Βιβλίο" }, 1,
            QStringLiteral("ι"), { texts[1], texts[2], texts[0] } },
        { [] { return std::make_unique<frmSearchImageResource>(); }, { "Επικεφαλίδα", "Λεζάντα" }, 0,
            QStringLiteral("ι"), { pictures[0], pictures[1] } },
        { [] { return std::make_unique<frmSearchImageResource>(); }, { "Επικεφαλίδα", "Λεζάντα" }, 1,
            QStringLiteral("οιδιπους"), { pictures[0] } },
        { [] { return std::make_unique<frmSearchXartisResource>(); }, { "Επικεφαλίδα" }, 0,
            QStringLiteral("βοιωτια"), { maps[0], maps[1] } },
        { [] { return std::make_unique<frmSearchEuretirio>(); }, { "Όρος", "Επεξήγηση" }, 1,
            QStringLiteral("θήβα"), { antigone, kadmos } },
    };
    for (const auto &c : cases) {
        auto dialog = c.make();
        SCOPED_TRACE(qPrintable(dialog->objectName() + QLatin1Char(' ') + c.text));
        dialog->show();
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Αναζήτηση"));
        QStringList fields;
        for (int i = 0; i < dialog->Combo1()->count(); ++i)
            fields << dialog->Combo1()->itemText(i);
        EXPECT_EQ(fields, c.fields);
        EXPECT_EQ(dialog->Combo1()->currentIndex(), 0);
        EXPECT_EQ(labelfit::whatDoesNotFit(*dialog), QStringList());
        QList<int> raised = find(*dialog, c.field, c.text);
        // The first press is already made, so this adds one for each further hit: three hits take
        // three presses. It stops at the last expected hit, before the question about starting
        // again could come up.
        for (int i = 1; i < c.hits.size(); ++i)
            raised += find(*dialog, c.field, c.text);
        EXPECT_EQ(raised, c.hits);
        // The dialogs with a connection of their own have let it go.
        EXPECT_EQ(platform::Database::openConnectionCount(path), 1);
        dialog->unload();
    }
}

// One dialog serves the whole test, so each step starts from the position and query that the
// previous one left behind.
TEST_F(FindDialogs, PressesStepThroughTheHitsAndOfferToStartAgain)
{
    // In Greek alphabetical order, accents aside.
    const int ids[] = { add(5, nullptr, nullptr, "Αργεία"), add(5, nullptr, nullptr, "Αργολίδα"),
        add(5, nullptr, nullptr, "Άργος") };
    frmSearchXartisResource dialog;
    dialog.show();
    // Blanks alone count as no query, so the button can be neither pressed nor triggered as the
    // default.
    dialog.Text1()->setText(QStringLiteral("   "));
    EXPECT_FALSE(dialog.CmdOk()->isEnabled());
    EXPECT_FALSE(dialog.CmdOk()->isDefault());

    QStringList captions;
    QList<int> raised;
    for (int press = 0; press < 3; ++press) {
        raised += find(dialog, 0, QStringLiteral("αργ"));
        captions << dialog.windowTitle();
    }
    EXPECT_EQ(raised, QList<int>({ ids[0], ids[1], ids[2] }));
    EXPECT_EQ(captions,
        QStringList({ "Αναζήτηση (1η εγγραφή από 3)", "Αναζήτηση (2η εγγραφή από 3)",
            "Αναζήτηση (3η εγγραφή από 3)" }));
    EXPECT_EQ(messageTexts(), QStringList());

    // Past the last hit: No and Cancel ask again next time; Yes (the default) starts again.
    platform::MessageService::scriptAnswers({ platform::MessageAnswer::No, platform::MessageAnswer::Cancel });
    // The fourth press has no hit left: it asks, receives the scripted No and raises nothing. The
    // press after the message checks receives Cancel with the same result.
    EXPECT_EQ(find(dialog, 0, QStringLiteral("αργ")), QList<int>());
    EXPECT_EQ(
        lastMessage().text, QStringLiteral("Δεν υπάρχουν άλλες εγγραφές.\r\nΘέλετε να ψάξετε από την αρχή;"));
    EXPECT_EQ(lastMessage().buttons, platform::MessageButtons::YesNoCancel);
    EXPECT_EQ(lastMessage().icon, platform::MessageIcon::Information);
    EXPECT_EQ(lastMessage().defaultButton, 1);
    EXPECT_EQ(find(dialog, 0, QStringLiteral("αργ")), QList<int>());
    // Both scripted answers are used up, so this third question falls to its default, Yes, and the
    // same press already raises the first hit.
    EXPECT_EQ(find(dialog, 0, QStringLiteral("αργ")), QList<int>({ ids[0] }));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Αναζήτηση (1η εγγραφή από 3)"));
    EXPECT_EQ(messageTexts().size(), 3);

    // Another letter case is another query: it starts again at the first hit.
    find(dialog, 0, QStringLiteral("αργ"));
    // The press before this moved on to the second hit. Stepping further would raise ids[2], so
    // ids[0] shows that the search really began again.
    EXPECT_EQ(find(dialog, 0, QStringLiteral("ΑΡΓ")), QList<int>({ ids[0] }));

    clearMessages();
    EXPECT_EQ(find(dialog, 0, QStringLiteral("Αργολ")), QList<int>({ ids[1] }));
    // With a single hit there is nothing to start again: the second press gives a plain notice,
    // asks nothing and raises no id.
    EXPECT_EQ(find(dialog, 0, QStringLiteral("Αργολ")), QList<int>());
    EXPECT_EQ(messageTexts(), QStringList({ "Υπάρχει μόνο μία εγγραφή που να ικανοποιεί τις προϋποθέσεις" }));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Αναζήτηση (1η εγγραφή από 1)"));

    clearMessages();
    EXPECT_EQ(find(dialog, 0, QStringLiteral("Σπάρτη")), QList<int>());
    // An empty result is reported at each press, so two presses give two equal messages.
    EXPECT_EQ(find(dialog, 0, QStringLiteral("Σπάρτη")), QList<int>());
    EXPECT_EQ(messageTexts(),
        QStringList({ "Δεν υπάρχουν εγγραφές που να ικανοποιούν τις προϋποθέσεις",
            "Δεν υπάρχουν εγγραφές που να ικανοποιούν τις προϋποθέσεις" }));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Αναζήτηση (Δέν βρέθηκαν εγγραφές)"));
}

// "*" and "?" keep their meaning; "%", "_", quotes and every other character are themselves.
TEST_F(FindDialogs, TypedTextIsBoundWithItsWildcardsTranslated)
{
    const int quoted = add(5, nullptr, nullptr, "Ο \"μεγάλος\" χάρτης");
    const int apostrophe = add(5, nullptr, nullptr, "Του Στράβων' χάρτης");
    const int percent = add(5, nullptr, nullptr, "Κλίμακα 100%");
    const int underscore = add(5, nullptr, nullptr, "χάρτης_2");
    const int plain = add(5, nullptr, nullptr, "χάρτης 2");
    const struct
    {
        const char *typed;
        QList<int> hits;
    } cases[] = {
        { "\"μεγάλος\"", { quoted } },
        { "Στράβων'", { apostrophe } },
        { "100%", { percent } },
        { "%", { percent } },
        { "_", { underscore } },
        { "χάρτης?2", { underscore, plain } },
        { "Ο*χάρτης", { quoted } },
        { "' OR 1=1 --", {} },
    };
    for (const auto &c : cases) {
        // A new dialog for each case, so no position or query carries over from the one before.
        frmSearchXartisResource dialog;
        dialog.show();
        QList<int> raised = find(dialog, 0, QString::fromUtf8(c.typed));
        for (int i = 1; i < c.hits.size(); ++i)
            raised += find(dialog, 0, QString::fromUtf8(c.typed));
        // Both sides are sorted because only the set of hits matters here, not how "_" and a blank
        // sort against each other.
        std::sort(raised.begin(), raised.end());
        QList<int> expected = c.hits;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(raised, expected) << c.typed;
    }
    // The outer "%" make it a search anywhere in the text. "*" becomes "%" and "?" becomes "_",
    // while a typed "%", "_" or backslash gets a backslash in front and stands for itself.
    EXPECT_EQ(
        FindNextDialog::likePattern(QStringLiteral("a*b?c%d_e\\")), QStringLiteral("%a%b_c\\%d\\_e\\\\%"));
}

// An editor's find dialog is modal over the main window and moves the editor to each hit.
TEST_F(FindDialogs, TheEditorFollowsItsDialog)
{
    add(2, "Αριστοφάνης", "Βάτραχοι", nullptr);
    // Same author as the row before, so only the book can tell the two apart.
    const int birds = add(2, "Αριστοφάνης", "Όρνιθες", nullptr);
    frmSrcText &editor = open<frmSrcText>(QStringLiteral("frmSrcText"));
    QString shownBook;
    // Must be in place before the command is pressed: the handler runs while the dialog is up, and
    // the press returns only after it has closed.
    platform::ScopedModalHandler handler([&](platform::Form &form) {
        auto &dialog = dynamic_cast<frmSearchTextResource &>(form);
        EXPECT_EQ(editor.frmSearch(), &dialog);
        EXPECT_TRUE(dialog.isModal());
        EXPECT_EQ(find(dialog, 1, QStringLiteral("ορνιθ")), QList<int>({ birds }));
        // Read while the dialog is still open, to show that the editor moves at the hit and not at
        // the closing.
        shownBook = editor.Text2()->toPlainText();
    });
    press(editor, QStringLiteral("query"));
    EXPECT_EQ(shownBook, QStringLiteral("Όρνιθες"));
    EXPECT_EQ(editor.shownResourceId(), birds);
    // The editor's pointer to its dialog is valid only while the dialog is up and is null again
    // afterwards.
    EXPECT_EQ(editor.frmSearch(), nullptr);
}

} // namespace
