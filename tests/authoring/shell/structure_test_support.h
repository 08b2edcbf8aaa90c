#pragma once

#include "tests/authoring/shell/admin_test_support.h"
#include "tests/support/content_test_support.h"

#include <QString>

#include <memory>

class Admin;
class OrmeliMain;
class QLineEdit;
class QListWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace platform {
class DataGrid;
}

namespace admintest {

// The structure windows' tests: an author's own database "Δομή" (in a folder of that name under the
// authoring folder, with its media folders), rows written into it before it is opened, the structure
// windows registered as the program registers them.
class StructureTest : public AdminTest
{
protected:
    StructureTest();
    ~StructureTest() override;

    // Opens the database for authoring through the start window; `description` another catalogued
    // one ("Αρχαϊκή Βάση" is the built-in database).
    OrmeliMain &openStructure(const QString &description = QStringLiteral("Δομή"));
    // Rows of the database, through a connection of the test's own.
    contenttest::ContentRows &rows() { return *m_rows; }
    // Rows of the built-in database.
    contenttest::ContentRows &builtInRows();

    // The toolbar's button of that key, clicked as the author clicks it.
    static void click(QToolBar *toolbar, const char *key);
    static bool enabled(QToolBar *toolbar, const char *key);
    // The enabled state of several buttons, as "key=1 key=0 ...".
    static QString states(QToolBar *toolbar, const QStringList &keys);

    // Types into a grid cell as the author does and confirms with Enter.
    static void typeInto(platform::DataGrid *grid, int row, int column, const QString &text);
    // Opens the cell's editor and types, without confirming; null when no editor opens.
    static QLineEdit *startTyping(platform::DataGrid *grid, int row, int column, const QString &text);
    static QString cell(platform::DataGrid *grid, int row, int column);

    // The structure window, opened through the main window's menu.
    Admin &openTree(const QString &description = QStringLiteral("Δομή"));
    // The keys of the tree's nodes in tree order, each indented by two blanks per level.
    static QStringList treeKeys(QTreeWidget *tree);
    // The keys, or the texts, of the list's items in order.
    static QStringList listKeys(QListWidget *list);
    static QStringList listTexts(QListWidget *list);
    // Clicks a node, or a list item, as the author does.
    static void clickNode(Admin &tree, const QString &key);
    static void clickItem(Admin &tree, const QString &key);

    QString path; // the database file
    QString folder; // its folder

private:
    QString m_defaultTitle;
    std::unique_ptr<contenttest::ContentRows> m_rows;
    std::unique_ptr<contenttest::ContentRows> m_builtInRows;
};

// A small structure: two themes; "Ολυμπιακοί Αγώνες" (1) and "Θέατρο" (2) under the first, sharing the
// activity "Νικητές" (2); "Αγία Σοφία" (3) without activities under the second; a scenario without a
// theme (4) with its own activity; an activity in no scenario (5); sources of every kind linked to
// activity 2, one without its book and one without its caption, and one text linked to nothing.
class TreeTest : public StructureTest
{
protected:
    TreeTest();
};

} // namespace admintest
