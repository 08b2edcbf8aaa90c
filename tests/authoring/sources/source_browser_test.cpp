#include "authoring/glossary/lookup_editors.h"
#include "authoring/shell/module1.h"
#include "authoring/shell/ormeli_main.h"
#include "authoring/sources/admin_res_keys.h"
#include "authoring/sources/frm_src_images.h"
#include "authoring/sources/frm_src_keywords.h"
#include "authoring/sources/frm_src_text.h"
#include "authoring/sources/source_artwork.h"
#include "platform/database/database.h"
#include "platform/ui/geometry.h"
#include "tests/authoring/support/editor_test_support.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <functional>
#include <map>
#include <vector>

using namespace editortest;
using platform::Geometry;

namespace {

class SourceBrowser : public EditorTest
{
protected:
    SourceBrowser()
    {
        athens = rows->addPlace(QStringLiteral("Αθήνα"));
        delphi = rows->addPlace(QStringLiteral("Δελφοί"));
        classical = rows->addPeriod(QStringLiteral("Κλασική"));
        archaic = rows->addPeriod(QStringLiteral("Αρχαϊκή"));
        rows->exec(QStringLiteral("INSERT INTO FotoKind (FotoKind) VALUES ('Γλυπτό')"));
    }
    int source(int type, const QString &title, int place, int period)
    {
        contenttest::Resource row;
        row.type = type;
        (type == 2 ? row.book : row.caption) = title;
        row.author = QStringLiteral("συγγραφέας");
        row.place = place;
        row.time = period;
        return rows->addResource(row);
    }
    AdminResKeys &browser()
    {
        QAction *command = main().findChild<QAction *>(QStringLiteral("mnuAdministrateTree2"));
        EXPECT_TRUE(command);
        command->trigger();
        return dynamic_cast<AdminResKeys &>(*main().childWindow(QStringLiteral("AdminResKeys")));
    }
    // The tree as "key text" lines, children indented.
    QStringList outline(AdminResKeys &window)
    {
        QStringList lines;
        std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *node, int depth) {
            lines << QString(depth * 2, QLatin1Char(' ')) + AdminResKeys::keyOf(node) + QLatin1Char(' ')
                    + node->text(0);
            for (int i = 0; i < node->childCount(); ++i)
                walk(node->child(i), depth + 1);
        };
        for (int i = 0; i < window.TreeView1()->topLevelItemCount(); ++i)
            walk(window.TreeView1()->topLevelItem(i), 0);
        return lines;
    }
    QStringList listKeys(AdminResKeys &window)
    {
        QStringList keys;
        for (int i = 0; i < window.ListView1()->count(); ++i)
            keys << AdminResKeys::keyOf(window.ListView1()->item(i)) + QLatin1Char(' ')
                    + window.ListView1()->item(i)->text();
        return keys;
    }
    void clickNode(AdminResKeys &window, const QString &key)
    {
        QTreeWidgetItem *found = window.node(key);
        ASSERT_TRUE(found) << qPrintable(key);
        window.TreeView1()->scrollToItem(found);
        QTest::mouseClick(window.TreeView1()->viewport(), Qt::LeftButton, {},
            window.TreeView1()->visualItemRect(found).center());
    }
    void clickItem(AdminResKeys &window, const QString &key)
    {
        QListWidgetItem *found = window.item(key);
        ASSERT_TRUE(found) << qPrintable(key);
        QTest::mouseClick(window.ListView1()->viewport(), Qt::LeftButton, {},
            window.ListView1()->visualItemRect(found).center());
    }

    int athens = 0;
    int delphi = 0;
    int classical = 0;
    int archaic = 0;
};

TEST_F(SourceBrowser, WithoutKeywordsOnlyTheRootIsShown)
{
    source(2, QStringLiteral("Χωρίς λέξεις"), athens, classical);
    AdminResKeys &window = browser();
    EXPECT_EQ(outline(window), QStringList({ "root Αποθήκη Εκπαιδευτικού Υλικού" }));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Προβολή Πηγών ανά Χώρο, Χρόνο και Λέξεις Κλειδιά"));
    clickNode(window, QStringLiteral("root"));
    EXPECT_EQ(window.ListView1()->count(), 0);
}

// Places, the periods of their sources and the keywords of those, each once; a keyword node lists
// every source that carries the keyword, whatever its place and period.
TEST_F(SourceBrowser, TheTreeHasOneNodePerPlacePeriodAndKeyword)
{
    const int speech = source(2, QStringLiteral("Επιτάφιος"), athens, classical);
    const int kouros = source(1, QStringLiteral("Κούρος"), athens, archaic);
    const int mixed = source(6, QStringLiteral("Αγγείο με λεζάντα"), athens, classical);
    const int map = source(5, QStringLiteral("Χάρτης των Δελφών"), delphi, classical);
    source(2, QStringLiteral("Χωρίς λέξεις"), delphi, archaic);
    const int temples = rows->addKeyword(QStringLiteral("ναοί"), { speech, mixed, map });
    const int statues = rows->addKeyword(QStringLiteral("αγάλματα"), { kouros, mixed });
    AdminResKeys &window = browser();
    const QString wk = QStringLiteral("Wk%1Ti%2Xo%3");
    EXPECT_EQ(outline(window),
        QStringList({ "root Αποθήκη Εκπαιδευτικού Υλικού", QStringLiteral("  Xo%1 Αθήνα").arg(athens),
            QStringLiteral("    Ti%1Xo%2 Αρχαϊκή").arg(archaic).arg(athens),
            QStringLiteral("      ") + wk.arg(statues).arg(archaic).arg(athens) + QStringLiteral(" αγάλματα"),
            QStringLiteral("    Ti%1Xo%2 Κλασική").arg(classical).arg(athens),
            QStringLiteral("      ") + wk.arg(statues).arg(classical).arg(athens)
                + QStringLiteral(" αγάλματα"),
            QStringLiteral("      ") + wk.arg(temples).arg(classical).arg(athens) + QStringLiteral(" ναοί"),
            QStringLiteral("  Xo%1 Δελφοί").arg(delphi),
            QStringLiteral("    Ti%1Xo%2 Κλασική").arg(classical).arg(delphi),
            QStringLiteral("      ") + wk.arg(temples).arg(classical).arg(delphi)
                + QStringLiteral(" ναοί") }));
    EXPECT_TRUE(window.node(QStringLiteral("Xo%1").arg(athens))->isExpanded());

    clickNode(window, QStringLiteral("root"));
    EXPECT_EQ(listKeys(window),
        QStringList({ QStringLiteral("Xo%1 Αθήνα").arg(athens), QStringLiteral("Xo%1 Δελφοί").arg(delphi) }));
    clickNode(window, QStringLiteral("Xo%1").arg(athens));
    EXPECT_EQ(listKeys(window).size(), 2);
    // Either node of the same keyword lists the same sources: the mixed one as a picture.
    for (const QString &node :
        { wk.arg(temples).arg(classical).arg(athens), wk.arg(temples).arg(classical).arg(delphi) }) {
        clickNode(window, node);
        EXPECT_EQ(listKeys(window),
            QStringList({ QStringLiteral("Te%1 Επιτάφιος").arg(speech),
                QStringLiteral("Xa%1 Χάρτης των Δελφών").arg(map),
                QStringLiteral("Im%1 Αγγείο με λεζάντα").arg(mixed) }));
    }
    // A source added while the window is open shows up at the next click of its keyword.
    const int late = source(1, QStringLiteral("Νέο άγαλμα"), delphi, archaic);
    rows->exec(QStringLiteral("INSERT INTO RelKeywordResource (KeywordID, ResourceID) VALUES (?, ?)"),
        { temples, late });
    clickNode(window, wk.arg(temples).arg(classical).arg(athens));
    EXPECT_EQ(listKeys(window).size(), 4);
}

// The keys that move to a node list what it holds, as a click on it does.
TEST_F(SourceBrowser, TheKeysChooseANodeAsAClickDoes)
{
    const int speech = source(2, QStringLiteral("Επιτάφιος"), athens, classical);
    const int temples = rows->addKeyword(QStringLiteral("ναοί"), { speech });
    AdminResKeys &window = browser();
    clickNode(window, QStringLiteral("root"));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.TreeView1()->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), window.TreeView1());

    const QString place = QStringLiteral("Xo%1").arg(athens);
    const QString period = QStringLiteral("Ti%1Xo%2").arg(classical).arg(athens);
    const QString keyword = QStringLiteral("Wk%1Ti%2Xo%3").arg(temples).arg(classical).arg(athens);
    const struct
    {
        Qt::Key key;
        QString node;
        QStringList list;
    } cases[] = {
        { Qt::Key_Down, place, { period + QStringLiteral(" Κλασική") } },
        { Qt::Key_Down, period, { keyword + QStringLiteral(" ναοί") } },
        { Qt::Key_Down, keyword, { QStringLiteral("Te%1 Επιτάφιος").arg(speech) } },
        { Qt::Key_Home, QStringLiteral("root"), { place + QStringLiteral(" Αθήνα") } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.node));
        QTest::keyClick(QApplication::focusWidget(), c.key);
        ASSERT_TRUE(window.TreeView1()->currentItem());
        EXPECT_EQ(AdminResKeys::keyOf(window.TreeView1()->currentItem()), c.node);
        EXPECT_EQ(listKeys(window), c.list);
    }
}

// A click on a list item opens its editor on that row; a second click acts again.
TEST_F(SourceBrowser, ItemClicksOpenTheEditorsOnTheirRows)
{
    source(2, QStringLiteral("Πρώτο"), athens, classical);
    const int speech = source(2, QStringLiteral("Επιτάφιος"), athens, classical);
    const int mixed = source(6, QStringLiteral("Αγγείο"), delphi, archaic);
    const int keyword = rows->addKeyword(QStringLiteral("ναοί"), { speech, mixed });
    AdminResKeys &window = browser();

    clickNode(window, QStringLiteral("Wk%1Ti%2Xo%3").arg(keyword).arg(classical).arg(athens));
    clickItem(window, QStringLiteral("Te%1").arg(speech));
    auto &texts = dynamic_cast<frmSrcText &>(*main().childWindow(QStringLiteral("frmSrcText")));
    ASSERT_TRUE(texts.isVisible());
    EXPECT_EQ(texts.Text2()->toPlainText(), QStringLiteral("Επιτάφιος"));
    EXPECT_EQ(window.ListView1()->selectedItems().size(), 0);
    texts.cmdFirst()->click();
    clickItem(window, QStringLiteral("Te%1").arg(speech));
    EXPECT_EQ(texts.Text2()->toPlainText(), QStringLiteral("Επιτάφιος"));

    clickItem(window, QStringLiteral("Im%1").arg(mixed));
    auto &pictures = dynamic_cast<frmSrcImages &>(*main().childWindow(QStringLiteral("frmSrcImages")));
    EXPECT_TRUE(pictures.isVisible());
    EXPECT_EQ(pictures.Text1()->toPlainText(), QStringLiteral("Αγγείο"));

    clickNode(window, QStringLiteral("root"));
    clickItem(window, QStringLiteral("Xo%1").arg(delphi));
    auto &places = dynamic_cast<frmSrcPlaces &>(*main().childWindow(QStringLiteral("frmSrcPlaces")));
    ASSERT_TRUE(places.isVisible());
    EXPECT_EQ(places.List1()->currentItem()->text(), QStringLiteral("Δελφοί"));
    EXPECT_TRUE(isEnabled(places, QStringLiteral("modify")));

    clickNode(window, QStringLiteral("Xo%1").arg(athens));
    clickItem(window, QStringLiteral("Ti%1Xo%2").arg(classical).arg(athens));
    auto &periods
        = dynamic_cast<frmSrcChronologicals &>(*main().childWindow(QStringLiteral("frmSrcChronologicals")));
    EXPECT_EQ(periods.List1()->currentItem()->text(), QStringLiteral("Κλασική"));
    EXPECT_EQ(periods.Text1()->text(), QStringLiteral("Κλασική"));

    clickNode(window, QStringLiteral("Ti%1Xo%2").arg(classical).arg(athens));
    clickItem(window, QStringLiteral("Wk%1Ti%2Xo%3").arg(keyword).arg(classical).arg(athens));
    frmSrcKeywords &picker = frmSrcKeywords::window();
    EXPECT_TRUE(picker.isVisible());
    ASSERT_TRUE(picker.currentItem());
    EXPECT_EQ(picker.currentItem()->text(), QStringLiteral("ναοί"));
    EXPECT_FALSE(isEnabled(picker, QStringLiteral("relate")));
}

// An editor in the middle of an edit is only brought forward: its row and selection stay.
TEST_F(SourceBrowser, EditorsThatAreEditingKeepTheirRows)
{
    const int first = source(2, QStringLiteral("Πρώτο"), athens, classical);
    const int second = source(2, QStringLiteral("Δεύτερο"), athens, classical);
    const int keyword = rows->addKeyword(QStringLiteral("λόγοι"), { first, second });
    auto &texts = open<frmSrcText>(QStringLiteral("frmSrcText"));
    press(texts, QStringLiteral("modify"));
    auto &places = open<frmSrcPlaces>(QStringLiteral("frmSrcPlaces"));
    places.List1()->setCurrentRow(0);
    press(places, QStringLiteral("modify"));

    AdminResKeys &window = browser();
    clickNode(window, QStringLiteral("Wk%1Ti%2Xo%3").arg(keyword).arg(classical).arg(athens));
    clickItem(window, QStringLiteral("Te%1").arg(second));
    EXPECT_EQ(texts.shownResourceId(), first);
    EXPECT_TRUE(texts.InModifyMode);
    EXPECT_EQ(messageTexts(), QStringList { SourceEditorWindow::kFinishEditFirst });
    clickNode(window, QStringLiteral("root"));
    clickItem(window, QStringLiteral("Xo%1").arg(athens));
    EXPECT_EQ(places.EditedID, places.List1()->item(0)->data(Qt::UserRole).toInt());
}

// The tree as the window built it before it read everything in one pass: the place and period pairs
// in one query, then the keywords of each pair in a query of their own, each added unless a node of
// its key was there already. Lines of "key text", children indented, "+" after an expanded node.
QStringList treeBuiltPairByPair(platform::Database &database)
{
    QStringList lines { QStringLiteral("root Αποθήκη Εκπαιδευτικού Υλικού +") };
    auto pairs = database.openRecordset(
        QStringLiteral(
            "SELECT DISTINCT Chronologicals.Chronological, Places.Place, Places.PlaceID, "
            "Chronologicals.ChronologicalID FROM Resources "
            "INNER JOIN Places ON Resources.PlaceID = Places.PlaceID "
            "INNER JOIN Chronologicals ON Resources.ChronologicalID = Chronologicals.ChronologicalID "
            "INNER JOIN RelKeywordResource ON Resources.ResourceID = RelKeywordResource.ResourceID "
            "ORDER BY Places.Place COLLATE GREEK, Places.PlaceID, "
            "Chronologicals.Chronological COLLATE GREEK, Chronologicals.ChronologicalID"),
        {}, platform::RecordsetType::Snapshot);
    EXPECT_TRUE(pairs);
    QSet<QString> places;
    for (; pairs && !pairs->eof(); pairs->moveNext()) {
        const int place = pairs->value(QStringLiteral("PlaceID")).toInt();
        const int period = pairs->value(QStringLiteral("ChronologicalID")).toInt();
        const QString placeKey = QStringLiteral("Xo%1").arg(place);
        if (!places.contains(placeKey)) {
            places.insert(placeKey);
            lines << QStringLiteral("  ") + placeKey + QLatin1Char(' ')
                    + pairs->value(QStringLiteral("Place")).toString() + QStringLiteral(" +");
        }
        const QString periodKey = QStringLiteral("Ti%1").arg(period) + placeKey;
        lines << QStringLiteral("    ") + periodKey + QLatin1Char(' ')
                + pairs->value(QStringLiteral("Chronological")).toString() + QStringLiteral(" +");
        auto keywords = database.openRecordset(
            QStringLiteral(
                "SELECT DISTINCT Keywords.KeywordID, Keywords.Keyword FROM Resources "
                "INNER JOIN RelKeywordResource ON Resources.ResourceID = RelKeywordResource.ResourceID "
                "INNER JOIN Keywords ON RelKeywordResource.KeywordID = Keywords.KeywordID "
                "WHERE Resources.PlaceID = ? AND Resources.ChronologicalID = ? "
                "ORDER BY Keywords.Keyword COLLATE GREEK, Keywords.KeywordID"),
            { place, period }, platform::RecordsetType::Snapshot);
        EXPECT_TRUE(keywords);
        QSet<QString> added;
        for (; keywords && !keywords->eof(); keywords->moveNext()) {
            const QString key
                = QStringLiteral("Wk%1").arg(keywords->value(QStringLiteral("KeywordID")).toInt())
                + periodKey;
            if (added.contains(key))
                continue;
            added.insert(key);
            lines << QStringLiteral("      ") + key + QLatin1Char(' ')
                    + keywords->value(QStringLiteral("Keyword")).toString();
        }
    }
    return lines;
}

// A database as authors fill it, with what makes the order and the grouping hard: places, periods and
// keywords whose names differ only in letter case, accents or final sigma (the Greek order takes them
// as equal, their ids decide), ids that do not follow the names, Latin names and numbers, many
// sources of one place and period sharing keywords, places, periods and keywords no source uses,
// sources without keywords, and links written elsewhere to a keyword or a place that has no row.
// The window builds the very tree the pair-by-pair reading built, node for node, with the same
// pictures, and lists the same children.
TEST_F(SourceBrowser, TheTreeOfALargeDatabaseIsTheOneBuiltPairByPair)
{
    const QStringList placeNames { QStringLiteral("ΑΘΗΝΑ"), QStringLiteral("Σπάρτη"), QStringLiteral("Αθηνα"),
        QStringLiteral("Κόρινθος"), QStringLiteral("Knossos"), QStringLiteral("ΚΟΡΙΝΘΟΣ"),
        QStringLiteral("Ολυμπία"), QStringLiteral("Άργος"), QStringLiteral("ΔΕΛΦΟΙ"), QStringLiteral("Θήβα"),
        QStringLiteral("Ρόδος"), QStringLiteral("Μίλητος"), QStringLiteral("Έφεσος"), QStringLiteral("Σάμος"),
        QStringLiteral("Νάξος"), QStringLiteral("Δήλος"), QStringLiteral("Αίγινα"), QStringLiteral("Πέλλα"),
        QStringLiteral("Βεργίνα"), QStringLiteral("Μυκήναι"), QStringLiteral("Ελευσίνα"),
        QStringLiteral("Τίρυνς 2"), QStringLiteral("Τίρυνς 10"), QStringLiteral("Χωρίς πηγές") };
    const QStringList periodNames { QStringLiteral("ΑΡΧΑΙΚΗ"), QStringLiteral("Γεωμετρική"),
        QStringLiteral("Ελληνιστική"), QStringLiteral("Ρωμαϊκή"), QStringLiteral("ρωμαικη"),
        QStringLiteral("Μυκηναϊκή"), QStringLiteral("Βυζαντινή"), QStringLiteral("Εποχή του Χαλκού"),
        QStringLiteral("Χωρίς πηγές") };
    const QStringList words { QStringLiteral("ναός"), QStringLiteral("ΝΑΟΣ"), QStringLiteral("Ναοί"),
        QStringLiteral("αγγείο"), QStringLiteral("Αγγεία"), QStringLiteral("νόμισμα"),
        QStringLiteral("ΝΟΜΙΣΜΑΤΑ"), QStringLiteral("επιγραφή"), QStringLiteral("Επιγραφές"),
        QStringLiteral("κούρος"), QStringLiteral("Κόρη"), QStringLiteral("στήλη"), QStringLiteral("θέατρο"),
        QStringLiteral("Inscriptiones"), QStringLiteral("αγορά"), QStringLiteral("ΑΓΟΡΑ"),
        QStringLiteral("τείχη"), QStringLiteral("ιερό"), QStringLiteral("Ιερό"), QStringLiteral("τάφος") };
    std::vector<int> placeIds;
    std::vector<int> periodIds;
    std::vector<int> keywordIds;
    {
        platform::Transaction transaction(rows->database());
        // Ids from 40 up, in an order that is not the names'.
        for (int i = 0; i < placeNames.size(); ++i) {
            placeIds.push_back(40 + (i * 7) % int(placeNames.size()));
            rows->exec(QStringLiteral("INSERT INTO Places (PlaceID, Place) VALUES (?, ?)"),
                { placeIds.back(), placeNames[i] });
        }
        for (int i = 0; i < periodNames.size(); ++i) {
            periodIds.push_back(30 + (i * 5) % int(periodNames.size()));
            rows->exec(
                QStringLiteral("INSERT INTO Chronologicals (ChronologicalID, Chronological) VALUES (?, ?)"),
                { periodIds.back(), periodNames[i] });
        }
        for (int i = 0; i < 300; ++i) {
            // The first words alone, then numbered: several keywords read the same in Greek order.
            const QString name = i < words.size()
                ? words[i]
                : words[i % words.size()] + QLatin1Char(' ') + QString::number(i % 37);
            rows->exec(QStringLiteral("INSERT INTO Keywords (KeywordID, Keyword) VALUES (?, ?)"),
                { 1000 - i * 3, name });
            keywordIds.push_back(1000 - i * 3);
        }
        const int types[] = { 1, 2, 5, 6 };
        // The last two places and periods: one only for the links written elsewhere, one for none.
        const int usedPlaces = int(placeIds.size()) - 2;
        const int usedPeriods = int(periodIds.size()) - 2;
        for (int id = 1; id <= 1500; ++id) {
            contenttest::Resource row;
            row.type = types[id % 4];
            (row.type == 2 ? row.book : row.caption) = QStringLiteral("Πηγή %1").arg(id);
            row.place = placeIds[(id * 13) % usedPlaces];
            row.time = periodIds[(id * 5 / 3) % usedPeriods];
            if (row.type == 1 || row.type == 6)
                row.kind = 1;
            rows->addResource(row, id);
            // One source in six has no keyword; the others up to four, the first from a short list so
            // that sources of one place and period share it.
            const int count = id % 6 == 0 ? 0 : 1 + id % 4;
            for (int k = 0; k < count; ++k) {
                const int keyword = k == 0 ? keywordIds[id % 12] : keywordIds[(id * 31 + k * 97) % 300];
                rows->exec(
                    QStringLiteral("INSERT INTO RelKeywordResource (KeywordID, ResourceID) VALUES (?, ?)"),
                    { keyword, id });
            }
        }
        rows->exec(QStringLiteral("INSERT INTO FotoKind (FotoKindID, FotoKind) VALUES (1, 'Γλυπτό') "
                                  "ON CONFLICT DO NOTHING"));
        ASSERT_FALSE(transaction.commit());
    }
    // Written by another program that keeps no relations: a link to a keyword that has no row, on
    // the only source of its place and period, and a source whose place has no row.
    rows->exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
    rows->exec(QStringLiteral("INSERT INTO Resources (ResourceID, ResTypeID, PlaceID, ChronologicalID, Book) "
                              "VALUES (1501, 2, ?, ?, 'Χωρίς λέξη'), (1502, 2, 999, ?, 'Χωρίς τόπο')"),
        { placeIds[placeIds.size() - 2], periodIds[periodIds.size() - 2], periodIds.front() });
    rows->exec(QStringLiteral(
                   "INSERT INTO RelKeywordResource (KeywordID, ResourceID) VALUES (5000, 1501), (?, 1502)"),
        { keywordIds.front() });
    rows->exec(QStringLiteral("PRAGMA foreign_keys = ON"));

    const QStringList expected = treeBuiltPairByPair(rows->database());
    ASSERT_GT(expected.size(), 2000);
    AdminResKeys &window = browser();
    QStringList built;
    std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *node, int depth) {
        built << QString(depth * 2, QLatin1Char(' ')) + AdminResKeys::keyOf(node) + QLatin1Char(' ')
                + node->text(0) + (node->isExpanded() ? QStringLiteral(" +") : QString());
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i), depth + 1);
    };
    ASSERT_EQ(window.TreeView1()->topLevelItemCount(), 1);
    walk(window.TreeView1()->topLevelItem(0), 0);
    EXPECT_EQ(built.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());

    // Every node shows the picture of its kind; so does every item its children give the list.
    std::map<QString, QImage> pictures;
    for (const char *kind : { "root", "Xo", "Ti", "Wk" })
        pictures[QString::fromLatin1(kind)] = SourceArtwork::kindPicture(QString::fromLatin1(kind)).toImage();
    const auto kindOf = [](const QString &key) { return key == QLatin1String("root") ? key : key.left(2); };
    int wrong = 0;
    for (QTreeWidgetItemIterator it(window.TreeView1()); *it; ++it)
        wrong += (*it)->icon(0).pixmap(32, 32).toImage() != pictures.at(kindOf(AdminResKeys::keyOf(*it)));
    EXPECT_EQ(wrong, 0);
    for (QTreeWidgetItem *node :
        { window.TreeView1()->topLevelItem(0), window.TreeView1()->topLevelItem(0)->child(3),
            window.TreeView1()->topLevelItem(0)->child(3)->child(0) }) {
        SCOPED_TRACE(qPrintable(AdminResKeys::keyOf(node)));
        clickNode(window, AdminResKeys::keyOf(node));
        ASSERT_EQ(window.ListView1()->count(), node->childCount());
        for (int i = 0; i < node->childCount(); ++i) {
            QListWidgetItem *item = window.ListView1()->item(i);
            EXPECT_EQ(AdminResKeys::keyOf(item), AdminResKeys::keyOf(node->child(i)));
            EXPECT_EQ(item->text(), node->child(i)->text(0));
            EXPECT_EQ(item->icon().pixmap(32, 32).toImage(), pictures.at(kindOf(AdminResKeys::keyOf(item))));
        }
    }
}

// Closing the window lets its tree and list go; the next opening builds the tree anew, with what was
// added meanwhile.
TEST_F(SourceBrowser, ClosingLetsTheTreeGoAndOpeningBuildsItAgain)
{
    const int speech = source(2, QStringLiteral("Επιτάφιος"), athens, classical);
    rows->addKeyword(QStringLiteral("ναοί"), { speech });
    AdminResKeys &window = browser();
    clickNode(window, QStringLiteral("root"));
    ASSERT_EQ(outline(window).size(), 4);
    ASSERT_EQ(window.ListView1()->count(), 1);
    const int late = source(1, QStringLiteral("Κούρος"), delphi, archaic);
    rows->addKeyword(QStringLiteral("αγάλματα"), { late });
    EXPECT_EQ(outline(window).size(), 4) << "the open window is not rebuilt";

    ASSERT_TRUE(window.subWindow());
    window.subWindow()->close();
    EXPECT_FALSE(window.isLoaded());
    EXPECT_EQ(window.TreeView1()->topLevelItemCount(), 0);
    EXPECT_EQ(window.ListView1()->count(), 0);

    AdminResKeys &again = browser();
    EXPECT_EQ(outline(again).size(), 7);
    EXPECT_EQ(again.ListView1()->count(), 0);
}

TEST_F(SourceBrowser, PanesAreLaidOutByThirdsAndTheSplitterDrags)
{
    AdminResKeys &window = browser();
    ASSERT_TRUE(window.subWindow());
    window.resize(Geometry::twipsToPixels(QSize(9000, 6000)));
    EXPECT_EQ(window.TreeView1()->width(), Geometry::twipsToPixelsX(6000));
    EXPECT_EQ(window.split()->x(), Geometry::twipsToPixelsX(6000));
    EXPECT_EQ(window.ListView1()->x(), Geometry::twipsToPixelsX(6000 + 68));
    EXPECT_EQ(window.ListView1()->width(), Geometry::twipsToPixelsX(3000 - 90));
    const int right = window.ListView1()->geometry().right();
    // The bar is a plain strip of its colour: its caption is never seen, not even a sliver of it.
    const QImage bar = window.split()->grab().toImage();
    int others = 0;
    for (int y = 0; y < bar.height(); ++y) {
        for (int x = 0; x < bar.width(); ++x)
            others += bar.pixelColor(x, y) != QColor(249, 235, 197);
    }
    EXPECT_EQ(others, 0);

    // Dragged 100 pixels to the left: the list keeps its right edge.
    QTest::mousePress(window.split(), Qt::LeftButton, {}, QPoint(2, 10));
    QTest::mouseRelease(window.split(), Qt::LeftButton, {}, QPoint(-100, 10));
    EXPECT_EQ(window.TreeView1()->width(), 400 - 100);
    EXPECT_EQ(window.ListView1()->x(), 300);
    EXPECT_EQ(window.ListView1()->geometry().right(), right);
    // Past the window's left edge the tree takes the absolute width.
    QTest::mousePress(window.split(), Qt::LeftButton, {}, QPoint(2, 10));
    QTest::mouseRelease(window.split(), Qt::LeftButton, {}, QPoint(-350, 10));
    EXPECT_EQ(window.TreeView1()->width(), 50);
    // The next layout brings the thirds back.
    window.resize(Geometry::twipsToPixels(QSize(9000, 6015)));
    EXPECT_EQ(window.TreeView1()->width(), Geometry::twipsToPixelsX(6000));
}

} // namespace
