#include "platform/datagrid/data_control.h"
#include "platform/datagrid/data_grid.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_service.h"
#include "tests/support/db_test_support.h"
#include "tests/support/test_env.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using platform::Database;
using platform::DataControl;
using platform::DataGrid;
using platform::OpenMode;

namespace {

class DataGrids : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = dbtest::makeSmallDatabase(testenv::freshDir(QStringLiteral("datagrid")));
        own = Database::open(path, OpenMode::Shared);
        ASSERT_TRUE(own);
        for (const char *name : { "Ρόδος", "Κως", "Κάλυμνος" })
            ASSERT_FALSE(own->execute(
                QStringLiteral("INSERT INTO Parent (Name) VALUES (?)"), { QString::fromUtf8(name) }));
        control.setDatabaseName(path);
        control.setRecordSource(QStringLiteral("Parent"));
        grid.addColumn(QStringLiteral("ParentID"), QStringLiteral("ParentID"), 600);
        grid.addColumn(QStringLiteral("Name"), QStringLiteral("Name"), 3000);
        grid.setDataSource(&control);
        grid.resize(400, 300);
        grid.show();
    }
    void TearDown() override { control.close(); }

    QString nameInDatabase(int id)
    {
        return dbtest::scalar(*own, QStringLiteral("SELECT Name FROM Parent WHERE ParentID = ?"), { id })
            .toString();
    }
    QString cell(int row, int column) { return grid.model()->index(row, column).data().toString(); }

    // Types into a cell as the author does: the cell's editor opens, the text replaces what it holds.
    QLineEdit *startTyping(int row, int column, const QString &text)
    {
        grid.selectCell(row, column);
        grid.edit(grid.model()->index(row, column));
        QLineEdit *editor = openEditor();
        if (!editor)
            return nullptr;
        // Greek letters have no key codes of their own in the test's key simulation: the text goes in
        // as typing inserts it.
        editor->selectAll();
        editor->insert(text);
        return editor;
    }
    // The cell editor now open (closed ones are hidden until they are deleted).
    QLineEdit *openEditor()
    {
        for (QLineEdit *editor : grid.findChildren<QLineEdit *>()) {
            if (editor->isVisible())
                return editor;
        }
        return nullptr;
    }
    void type(int row, int column, const QString &text)
    {
        QLineEdit *editor = startTyping(row, column, text);
        ASSERT_TRUE(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        // The view commits a cell confirmed with Enter from its event queue.
        QCoreApplication::processEvents();
    }

    QString path;
    std::unique_ptr<Database> own;
    DataControl control;
    DataGrid grid;
    platform::ScopedTwipsPerPixel twips { 15, 15 };
    platform::ScopedMessageRecorder messages;
};

TEST_F(DataGrids, RefreshOpensItsOwnConnectionAndStandsOnTheFirstRow)
{
    const int before = Database::openConnectionCount(path);
    QSignalSpy repositions(&control, &DataControl::reposition);
    int countWhenRepositioned = -1;
    QObject receiver;
    QObject::connect(&control, &DataControl::reposition, &receiver,
        [&] { countWhenRepositioned = control.recordset()->recordCount(); });
    ASSERT_FALSE(control.refresh());
    EXPECT_EQ(Database::openConnectionCount(path), before + 1);
    EXPECT_EQ(repositions.count(), 1);
    EXPECT_EQ(countWhenRepositioned, 3);
    EXPECT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(grid.currentRowIndex(), 0);
    EXPECT_EQ(grid.columnValue(1).toString(), QStringLiteral("Ρόδος"));
    EXPECT_EQ(cell(2, 1), QStringLiteral("Κάλυμνος"));
    EXPECT_EQ(grid.columnWidth(1), 200);
    // The number the engine gives is never typed over.
    EXPECT_FALSE(grid.model()->flags(grid.model()->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(grid.model()->flags(grid.model()->index(0, 1)) & Qt::ItemIsEditable);
    control.close();
    EXPECT_EQ(Database::openConnectionCount(path), before);
    EXPECT_EQ(grid.model()->rowCount(), 0);
}

TEST_F(DataGrids, AnEditIsWrittenWhenTheAuthorLeavesTheRow)
{
    ASSERT_FALSE(control.refresh());
    std::vector<std::pair<int, QString>> updates; // column, old value, as the event saw them
    QString newText;
    QObject receiver;
    QObject::connect(
        &grid, &DataGrid::beforeColUpdate, &receiver, [&](int column, const QVariant &old, bool *) {
            updates.emplace_back(column, old.toString());
            newText = grid.currentText();
        });
    type(1, 1, QStringLiteral("Κως και Νίσυρος"));
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0], std::make_pair(1, QStringLiteral("Κως")));
    EXPECT_EQ(newText, QStringLiteral("Κως και Νίσυρος"));
    EXPECT_TRUE(grid.hasPendingEdit());
    EXPECT_EQ(cell(1, 1), QStringLiteral("Κως και Νίσυρος"));
    EXPECT_EQ(nameInDatabase(2), QStringLiteral("Κως"));

    QSignalSpy repositions(&control, &DataControl::reposition);
    grid.selectCell(2, 1);
    EXPECT_FALSE(grid.hasPendingEdit());
    EXPECT_EQ(nameInDatabase(2), QStringLiteral("Κως και Νίσυρος"));
    EXPECT_EQ(repositions.count(), 1);
    EXPECT_EQ(control.recordset()->value(QStringLiteral("Name")).toString(), QStringLiteral("Κάλυμνος"));
}

TEST_F(DataGrids, MoveZeroWritesWhatIsBeingTyped)
{
    ASSERT_FALSE(control.refresh());
    ASSERT_TRUE(startTyping(0, 1, QStringLiteral("Ρόδος νήσος")));
    EXPECT_FALSE(control.moveZero());
    EXPECT_EQ(nameInDatabase(1), QStringLiteral("Ρόδος νήσος"));
    EXPECT_FALSE(grid.hasPendingEdit());
    EXPECT_FALSE(openEditor());
}

TEST_F(DataGrids, ACancelledUpdateKeepsTheOldValueAndStoresNothing)
{
    ASSERT_FALSE(control.refresh());
    QObject::connect(&grid, &DataGrid::beforeColUpdate, [&](int, const QVariant &old, bool *cancel) {
        if (grid.currentText().trimmed().isEmpty()) {
            grid.setCurrentText(old.toString());
            *cancel = true;
        }
    });
    type(0, 1, QStringLiteral("   "));
    EXPECT_FALSE(grid.hasPendingEdit());
    EXPECT_EQ(cell(0, 1), QStringLiteral("Ρόδος"));
    grid.selectCell(1, 1);
    EXPECT_EQ(nameInDatabase(1), QStringLiteral("Ρόδος"));
    // A cancelled edit start opens no editor.
    QObject::connect(&grid, &DataGrid::beforeColEdit, [](int, bool *cancel) { *cancel = true; });
    EXPECT_FALSE(startTyping(1, 1, QStringLiteral("x")));
}

TEST_F(DataGrids, ARefusedWriteIsShownAndTheRowKeepsWhatTheDatabaseHolds)
{
    ASSERT_FALSE(control.refresh());
    // An emptied cell stores Null, which the field refuses; so does a name over 255 characters.
    for (const QString &text : { QString(), QString(256, QLatin1Char('x')) }) {
        platform::MessageService::clearShown();
        type(0, 1, text);
        EXPECT_TRUE(control.moveZero());
        ASSERT_EQ(platform::MessageService::shown().size(), 1u);
        EXPECT_EQ(platform::MessageService::shown()[0].icon, platform::MessageIcon::Critical);
        // Which row was not stored and why, the engine's number at the end.
        const QString shown = platform::MessageService::shown()[0].text;
        EXPECT_TRUE(shown.startsWith(QStringLiteral("Η γραμμή 1 δεν αποθηκεύτηκε: "))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QRegularExpression(QStringLiteral(" \\(3\\d{3}\\)\\.$"))))
            << shown.toStdString();
        EXPECT_EQ(nameInDatabase(1), QStringLiteral("Ρόδος"));
        EXPECT_EQ(cell(0, 1), QStringLiteral("Ρόδος"));
        EXPECT_FALSE(grid.hasPendingEdit());
    }
}

TEST_F(DataGrids, TheBlankLineTakesANewRowOnlyWhileAdditionsAreAllowed)
{
    ASSERT_FALSE(control.refresh());
    EXPECT_EQ(grid.model()->rowCount(), 3);
    grid.setAllowAddNew(true);
    EXPECT_EQ(grid.model()->rowCount(), 4);
    type(3, 1, QStringLiteral("Σύμη"));
    grid.selectCell(0, 1);
    EXPECT_EQ(nameInDatabase(4), QStringLiteral("Σύμη"));
    EXPECT_EQ(grid.model()->rowCount(), 5);
    EXPECT_EQ(cell(3, 0), QStringLiteral("4"));
    grid.setAllowAddNew(false);
    EXPECT_EQ(grid.model()->rowCount(), 4);
    EXPECT_EQ(grid.currentRowIndex(), 0);
}

TEST_F(DataGrids, ACloneGivenToTheControlBringsTheGridToItsRow)
{
    ASSERT_FALSE(control.refresh());
    std::vector<std::pair<int, int>> changes;
    QObject receiver;
    QObject::connect(&grid, &DataGrid::rowColChange, &receiver,
        [&](int row, int column) { changes.emplace_back(row, column); });
    QSignalSpy repositions(&control, &DataControl::reposition);
    platform::Recordset clone = control.recordset()->clone();
    ASSERT_FALSE(clone.addNew());
    const int id = clone.value(QStringLiteral("ParentID")).toInt();
    ASSERT_FALSE(clone.setValue(QStringLiteral("Name"), QStringLiteral("Θέμα %1").arg(id)));
    ASSERT_FALSE(clone.update());
    ASSERT_FALSE(clone.setBookmark(clone.lastModified()));
    control.setRecordset(std::move(clone));
    EXPECT_EQ(repositions.count(), 1);
    EXPECT_EQ(grid.currentRowIndex(), 3);
    EXPECT_EQ(grid.columnValue(1).toString(), QStringLiteral("Θέμα 4"));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_pair(0, 0));
}

TEST_F(DataGrids, ShowCurrentRecordFollowsDeletesAndOtherWriters)
{
    ASSERT_FALSE(control.refresh());
    platform::Recordset *records = control.recordset();
    ASSERT_FALSE(records->setAbsolutePosition(1));
    control.showCurrentRecord();
    EXPECT_EQ(grid.currentRowIndex(), 1);

    // A change written through another connection shows once the row is read again.
    ASSERT_FALSE(own->execute(QStringLiteral("UPDATE Parent SET Name = 'Λέρος' WHERE ParentID = 2")));
    control.showCurrentRecord();
    EXPECT_EQ(cell(1, 1), QStringLiteral("Λέρος"));

    ASSERT_FALSE(records->remove());
    ASSERT_FALSE(records->movePrevious());
    control.showCurrentRecord();
    EXPECT_EQ(grid.model()->rowCount(), 2);
    EXPECT_EQ(grid.currentRowIndex(), 0);
    EXPECT_EQ(cell(1, 1), QStringLiteral("Κάλυμνος"));

    // The author's move reads the row anew too.
    ASSERT_FALSE(own->execute(QStringLiteral("UPDATE Parent SET Name = 'Πάτμος' WHERE ParentID = 3")));
    grid.selectCell(1, 1);
    EXPECT_EQ(grid.columnValue(1).toString(), QStringLiteral("Πάτμος"));
}

TEST_F(DataGrids, RowColChangeTellsTheCellLeft)
{
    ASSERT_FALSE(control.refresh());
    std::vector<std::pair<int, int>> changes;
    QObject receiver;
    QObject::connect(&grid, &DataGrid::rowColChange, &receiver,
        [&](int row, int column) { changes.emplace_back(row, column); });
    grid.selectCell(0, 1);
    grid.selectCell(2, 1);
    grid.selectCell(2, 0);
    const std::vector<std::pair<int, int>> expected { { 0, 0 }, { 0, 1 }, { 2, 1 } };
    EXPECT_EQ(changes, expected);
    EXPECT_EQ(control.recordset()->absolutePosition(), 2);
}

TEST_F(DataGrids, DeleteKeyDeletesOnlyWhereAllowed)
{
    ASSERT_FALSE(control.refresh());
    grid.selectCell(1, 1);
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(dbtest::scalar(*own, QStringLiteral("SELECT count(*) FROM Parent")).toInt(), 3);
    grid.setAllowDelete(true);
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(dbtest::scalar(*own, QStringLiteral("SELECT count(*) FROM Parent")).toInt(), 2);
    EXPECT_EQ(grid.model()->rowCount(), 2);
    EXPECT_EQ(grid.columnValue(1).toString(), QStringLiteral("Κάλυμνος"));
}

} // namespace
