#include "authoring/glossary/lookup_editors.h"
#include "authoring/shell/module1.h"
#include "authoring/shell/ormeli_main.h"
#include "authoring/sources/admin_res_keys.h"
#include "authoring/sources/frm_src_images.h"
#include "authoring/sources/frm_src_keywords.h"
#include "authoring/sources/frm_src_text.h"
#include "platform/ui/geometry.h"
#include "tests/authoring/support/editor_test_support.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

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
