/*
 * Pins down how a Recordset moves, reads, edits and deletes over a small database with the tables
 * Parent, Child and Link. Calls that move or write return an empty optional on success, so
 * ASSERT_FALSE around them means that they worked; value reads report failure through a DbError
 * argument. A write runs as edit or addNew, then setValue, then update or cancelUpdate. A bookmark
 * is the zero-based index of a row as it was read, and deleted rows keep theirs, while
 * absolutePosition counts only the rows left.
 */
#include "platform/database/database.h"
#include "tests/support/db_test_support.h"
#include "tests/support/test_env.h"

#include <gtest/gtest.h>

using platform::Database;
using platform::DbError;
using platform::EditMode;
using platform::OpenMode;
using platform::Recordset;
using platform::RecordsetType;
namespace dberr = platform::dberr;

namespace {

// Each test gets a database of its own, so the literal keys and bookmarks in the tests hold
// whatever order the tests run in.
class Recordsets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = dbtest::makeSmallDatabase(testenv::freshDir(QStringLiteral("recordsets")));
        DbError error;
        db = Database::open(path, OpenMode::Shared, &error);
        ASSERT_TRUE(db) << error.description.toStdString();
    }
    // Inserts one row at a time in list order. In a fresh database the first name gets ParentID 1,
    // the second 2 and so on, so a row read in key order has the bookmark ParentID - 1.
    void addParents(const QStringList &names)
    {
        for (const QString &name : names)
            ASSERT_FALSE(db->execute(QStringLiteral("INSERT INTO Parent (Name) VALUES (?)"), { name }));
    }
    // For statements that are expected to open, since the result is unwrapped at the end. Tests
    // that expect a refusal call openRecordset themselves.
    Recordset open(
        const QString &sql, RecordsetType type = RecordsetType::Dynaset, const QVariantList &parameters = {})
    {
        DbError error;
        auto records = db->openRecordset(sql, parameters, type, &error);
        EXPECT_TRUE(records) << error.description.toStdString();
        return std::move(*records);
    }
    // Turns success into 0, so that one comparison can check both outcomes, as the table of moves
    // below does.
    int errorNumber(const std::optional<DbError> &error) { return error ? error->number : 0; }

    // Kept beside the connection so that a test can open a second one to the same file.
    QString path;
    std::unique_ptr<Database> db;
};

TEST_F(Recordsets, EmptyIsAtBothEndsAndHasNoCurrentRecord)
{
    Recordset records = open(QStringLiteral("SELECT * FROM Parent"), RecordsetType::Snapshot);
    // Only with no rows are both ends true at once. Here even moveNext is an error, whereas with
    // rows the first step past the last one is allowed.
    EXPECT_TRUE(records.bof());
    EXPECT_TRUE(records.eof());
    EXPECT_EQ(records.recordCount(), 0);
    EXPECT_EQ(errorNumber(records.moveFirst()), dberr::NoCurrentRecord);
    EXPECT_EQ(errorNumber(records.moveLast()), dberr::NoCurrentRecord);
    EXPECT_EQ(errorNumber(records.moveNext()), dberr::NoCurrentRecord);
    EXPECT_EQ(errorNumber(records.movePrevious()), dberr::NoCurrentRecord);
    DbError error;
    EXPECT_TRUE(records.value(QStringLiteral("Name"), &error).isNull());
    EXPECT_EQ(error.number, dberr::NoCurrentRecord);
}

TEST_F(Recordsets, MovesOverTheRowsAndRefusesToPassTheEnds)
{
    addParents({ QStringLiteral("Άργος"), QStringLiteral("Βέροια"), QStringLiteral("Γόρτυνα") });
    Recordset records
        = open(QStringLiteral("SELECT ParentID, Name FROM Parent WHERE ParentID >= ? ORDER BY ParentID"),
            RecordsetType::Snapshot, { 1 });
    EXPECT_EQ(records.recordCount(), 3);

    enum class Move { First, Last, Next, Previous };
    struct Step
    {
        Move move;
        int error;
        bool bof;
        bool eof;
        int id; // the current record's ParentID, 0 for none
    };
    // One step past either end succeeds and leaves no current record; a second step the same way
    // fails and changes nothing. From there the opposite move comes back to the nearest row: after
    // the third row, Next reaches the end, another Next is refused, and Previous returns to 3.
    const Step steps[] = {
        { Move::Next, 0, false, false, 2 },
        { Move::Next, 0, false, false, 3 },
        { Move::Next, 0, false, true, 0 },
        { Move::Next, dberr::NoCurrentRecord, false, true, 0 },
        { Move::Previous, 0, false, false, 3 },
        { Move::First, 0, false, false, 1 },
        { Move::Previous, 0, true, false, 0 },
        { Move::Previous, dberr::NoCurrentRecord, true, false, 0 },
        { Move::Next, 0, false, false, 1 },
        { Move::Last, 0, false, false, 3 },
    };
    // A recordset that has rows opens on its first one, with no move needed.
    EXPECT_FALSE(records.bof());
    EXPECT_FALSE(records.eof());
    EXPECT_EQ(records.value(QStringLiteral("ParentID")).toInt(), 1);
    int index = 0;
    for (const Step &step : steps) {
        std::optional<DbError> error;
        switch (step.move) {
        case Move::First:
            error = records.moveFirst();
            break;
        case Move::Last:
            error = records.moveLast();
            break;
        case Move::Next:
            error = records.moveNext();
            break;
        case Move::Previous:
            error = records.movePrevious();
            break;
        }
        SCOPED_TRACE(index++);
        EXPECT_EQ(errorNumber(error), step.error);
        EXPECT_EQ(records.bof(), step.bof);
        EXPECT_EQ(records.eof(), step.eof);
        DbError readError;
        const QVariant id = records.value(QStringLiteral("ParentID"), &readError);
        // Keys start at 1, so 0 is free to mean that no record is current, and then the read must
        // fail.
        if (step.id)
            EXPECT_EQ(id.toInt(), step.id);
        else
            EXPECT_EQ(readError.number, dberr::NoCurrentRecord);
    }
}

TEST_F(Recordsets, FieldsByNameIgnoringCaseWithNullAsNullVariant)
{
    addParents({ QStringLiteral("Δήλος") });
    ASSERT_FALSE(db->execute(QStringLiteral("INSERT INTO Child (ParentID, Note) VALUES (1, NULL)")));
    Recordset records = open(QStringLiteral("SELECT c.ChildID, c.Note, p.Name AS ParentName FROM Child c "
                                            "JOIN Parent p ON p.ParentID = c.ParentID"),
        RecordsetType::Snapshot);
    // The names follow the select list, with an alias in place of the column's own name.
    EXPECT_EQ(records.fieldNames(),
        (QStringList { QStringLiteral("ChildID"), QStringLiteral("Note"), QStringLiteral("ParentName") }));
    EXPECT_EQ(records.value(QStringLiteral("parentname")).toString(), QStringLiteral("Δήλος"));
    // A NULL field is an invalid QVariant, not a null value of some type.
    const QVariant note = records.value(QStringLiteral("Note"));
    EXPECT_TRUE(note.isNull());
    EXPECT_FALSE(note.isValid());
    DbError error;
    // An unknown field also gives an invalid QVariant, so only the error number tells it from a
    // NULL.
    EXPECT_FALSE(records.value(QStringLiteral("Nothing"), &error).isValid());
    EXPECT_EQ(error.number, dberr::ItemNotFound);
    EXPECT_TRUE(error.description.contains(QStringLiteral("Nothing")));
}

TEST_F(Recordsets, WhatCannotBeWrittenRefusesWrites)
{
    addParents({ QStringLiteral("Έφεσος") });
    struct Case
    {
        const char *name;
        QString sql;
        RecordsetType type;
    };
    // A dynaset can be written only if each row can be traced to one row of one table. An
    // aggregate has no such row, a missing key leaves nothing to find it by, and a join brings in
    // a second table even though Parent's key is selected. The snapshot is refused for its type
    // alone, as the same statement is updatable as a dynaset.
    const Case cases[] = {
        { "Snapshot", QStringLiteral("SELECT * FROM Parent"), RecordsetType::Snapshot },
        { "Aggregate", QStringLiteral("SELECT count(*) AS n FROM Parent"), RecordsetType::Dynaset },
        { "KeyMissing", QStringLiteral("SELECT Name FROM Parent"), RecordsetType::Dynaset },
        { "TwoTables",
            QStringLiteral("SELECT p.ParentID, p.Name, c.ChildID FROM Parent p LEFT JOIN Child c "
                           "ON c.ParentID = p.ParentID"),
            RecordsetType::Dynaset },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Recordset records = open(c.sql, c.type);
        EXPECT_FALSE(records.isUpdatable());
        EXPECT_EQ(errorNumber(records.addNew()), dberr::ReadOnly);
        EXPECT_EQ(errorNumber(records.edit()), dberr::ReadOnly);
        EXPECT_EQ(errorNumber(records.remove()), dberr::ReadOnly);
    }
    EXPECT_EQ(dbtest::scalar(*db, QStringLiteral("SELECT count(*) FROM Parent")).toInt(), 1);

    // This statement is updatable on a shared connection, so here the refusal comes from the mode
    // in which the database was opened.
    auto readOnly = Database::open(path, OpenMode::ReadOnly);
    ASSERT_TRUE(readOnly);
    auto records = readOnly->openRecordset(QStringLiteral("SELECT * FROM Parent"));
    ASSERT_TRUE(records);
    EXPECT_EQ(errorNumber(records->addNew()), dberr::ReadOnly);
}

TEST_F(Recordsets, AddNewGivesTheKeyBeforeUpdateAndLastModifiedFindsTheRow)
{
    addParents({ QStringLiteral("Άργος"), QStringLiteral("Βέροια"), QStringLiteral("Γόρτυνα") });
    // A deleted highest number is never given again.
    ASSERT_FALSE(db->execute(QStringLiteral("DELETE FROM Parent WHERE ParentID = 3")));
    // The recordset holds the keys 1 and 2 only, as 3 is already gone.
    Recordset records = open(QStringLiteral("SELECT * FROM Parent ORDER BY ParentID"));
    ASSERT_TRUE(records.isUpdatable());
    ASSERT_FALSE(records.moveNext()); // on ParentID 2

    ASSERT_FALSE(records.addNew());
    EXPECT_EQ(records.editMode(), EditMode::AddNew);
    // The key can be read as soon as addNew returns, so a caller can use it before the row is
    // stored. It is 4, although 2 is the largest key left.
    const int key = records.value(QStringLiteral("ParentID")).toInt();
    EXPECT_EQ(key, 4);
    // An autonumber field cannot be set, even in a new row.
    EXPECT_EQ(errorNumber(records.setValue(QStringLiteral("ParentID"), 9)), dberr::FieldNotUpdatable);
    ASSERT_FALSE(records.setValue(QStringLiteral("Name"), QStringLiteral("Δωδώνη")));
    ASSERT_FALSE(records.update());
    EXPECT_EQ(records.editMode(), EditMode::None);

    // The record that was current stays current.
    EXPECT_EQ(records.value(QStringLiteral("ParentID")).toInt(), 2);
    EXPECT_EQ(records.recordCount(), 3);
    // Adding a row does not move to it. lastModified gives the bookmark of the row written last,
    // and setting it is the way to reach the new row.
    ASSERT_FALSE(records.setBookmark(records.lastModified()));
    EXPECT_EQ(records.value(QStringLiteral("ParentID")).toInt(), key);
    EXPECT_EQ(records.value(QStringLiteral("Name")).toString(), QStringLiteral("Δωδώνη"));
    EXPECT_EQ(
        dbtest::scalar(*db, QStringLiteral("SELECT Name FROM Parent WHERE ParentID = ?"), { key }).toString(),
        QStringLiteral("Δωδώνη"));
}

TEST_F(Recordsets, AddNewOnAnEmptyRecordsetAndWithoutAutonumber)
{
    Recordset parents = open(QStringLiteral("SELECT * FROM Parent"));
    // addNew needs no current record, so it works on an empty recordset.
    ASSERT_FALSE(parents.addNew());
    EXPECT_EQ(parents.value(QStringLiteral("ParentID")).toInt(), 1);
    ASSERT_FALSE(parents.setValue(QStringLiteral("Name"), QStringLiteral("Ήλις")));
    ASSERT_FALSE(parents.update());
    EXPECT_EQ(parents.recordCount(), 1);
    // No record was current before the addition, so the test moves to the new row explicitly
    // before reading it.
    ASSERT_FALSE(parents.moveFirst());
    EXPECT_EQ(parents.value(QStringLiteral("Name")).toString(), QStringLiteral("Ήλις"));

    // Link is keyed by A and B together and has no autonumber, so a new row starts with its key
    // fields null and the caller has to fill both.
    Recordset links = open(QStringLiteral("SELECT A, B, Extra FROM Link"));
    ASSERT_TRUE(links.isUpdatable());
    ASSERT_FALSE(links.addNew());
    EXPECT_TRUE(links.value(QStringLiteral("A")).isNull());
    ASSERT_FALSE(links.setValue(QStringLiteral("A"), 1));
    ASSERT_FALSE(links.setValue(QStringLiteral("B"), 2));
    ASSERT_FALSE(links.update());
    ASSERT_FALSE(links.setBookmark(links.lastModified()));
    EXPECT_EQ(links.value(QStringLiteral("B")).toInt(), 2);
    // A field that was never set is stored as NULL.
    EXPECT_TRUE(links.value(QStringLiteral("Extra")).isNull());
}

TEST_F(Recordsets, RefusedUpdateKeepsTheEditAndWritesNothing)
{
    Recordset records = open(QStringLiteral("SELECT * FROM Parent"));
    ASSERT_FALSE(records.addNew());
    // This string is empty but not null, and the two are different values to the database layer:
    // it is the zero length that Name refuses.
    ASSERT_FALSE(records.setValue(QStringLiteral("Name"), QStringLiteral("")));
    EXPECT_EQ(errorNumber(records.update()), dberr::ZeroLengthString);
    // A refused update leaves the edit pending, so the caller can correct the field and call
    // update again without a new addNew. The row count stays 0 until that succeeds.
    EXPECT_EQ(records.editMode(), EditMode::AddNew);
    EXPECT_EQ(records.recordCount(), 0);
    ASSERT_FALSE(records.setValue(QStringLiteral("Name"), QStringLiteral("Ίος")));
    ASSERT_FALSE(records.update());
    EXPECT_EQ(dbtest::scalar(*db, QStringLiteral("SELECT count(*) FROM Parent")).toInt(), 1);

    Recordset children = open(QStringLiteral("SELECT * FROM Child"));
    ASSERT_FALSE(children.addNew());
    // No parent has the key 42. setValue accepts it all the same, since the relation is checked
    // only when update writes the row.
    ASSERT_FALSE(children.setValue(QStringLiteral("ParentID"), 42));
    EXPECT_EQ(errorNumber(children.update()), dberr::RelatedRecordRequired);
    // After a refusal the edit lasts until it is cancelled or stored.
    children.cancelUpdate();
    EXPECT_EQ(children.editMode(), EditMode::None);
    EXPECT_EQ(dbtest::scalar(*db, QStringLiteral("SELECT count(*) FROM Child")).toInt(), 0);
}

TEST_F(Recordsets, EditUpdateAndCancel)
{
    addParents({ QStringLiteral("Θάσος"), QStringLiteral("Ιθάκη") });
    Recordset records = open(QStringLiteral("SELECT ParentID, Name FROM Parent ORDER BY ParentID"));
    // Both setValue and update need a pending edit, started by edit or addNew.
    EXPECT_EQ(
        errorNumber(records.setValue(QStringLiteral("Name"), QStringLiteral("x"))), dberr::UpdateWithoutEdit);
    EXPECT_EQ(errorNumber(records.update()), dberr::UpdateWithoutEdit);

    ASSERT_FALSE(records.edit());
    ASSERT_FALSE(records.setValue(QStringLiteral("Name"), QStringLiteral("Θήρα")));
    // During an edit, reads show the pending value, before the table holds it.
    EXPECT_EQ(records.value(QStringLiteral("Name")).toString(), QStringLiteral("Θήρα"));
    ASSERT_FALSE(records.update());
    // An edited row counts as modified too: 0 is the bookmark of the first row.
    EXPECT_EQ(records.lastModified(), 0);
    EXPECT_EQ(records.value(QStringLiteral("Name")).toString(), QStringLiteral("Θήρα"));

    ASSERT_FALSE(records.moveNext());
    ASSERT_FALSE(records.edit());
    ASSERT_FALSE(records.setValue(QStringLiteral("Name"), QStringLiteral("άκυρο")));
    // Cancelling drops the pending value, so the next read shows the stored name again.
    records.cancelUpdate();
    EXPECT_EQ(records.value(QStringLiteral("Name")).toString(), QStringLiteral("Ιθάκη"));

    // The inner SELECT puts the rows in key order, so that the joined text can be compared as one
    // string.
    EXPECT_EQ(dbtest::scalar(*db,
                  QStringLiteral("SELECT group_concat(Name, ',') FROM "
                                 "(SELECT Name FROM Parent ORDER BY ParentID)"))
                  .toString(),
        QStringLiteral("Θήρα,Ιθάκη"));
}

TEST_F(Recordsets, EditOfATwoFieldKeyRow)
{
    // Two rows with the same A, so that an update which looked for its row by A alone would write
    // both. The check on the row with B = 1 catches that.
    ASSERT_FALSE(db->execute(QStringLiteral("INSERT INTO Link (A, B) VALUES (1, 1), (1, 2)")));
    Recordset records = open(QStringLiteral("SELECT * FROM Link ORDER BY B"));
    ASSERT_FALSE(records.moveLast());
    ASSERT_FALSE(records.edit());
    ASSERT_FALSE(records.setValue(QStringLiteral("Extra"), QStringLiteral("δεύτερη")));
    ASSERT_FALSE(records.update());
    EXPECT_EQ(dbtest::scalar(*db, QStringLiteral("SELECT Extra FROM Link WHERE A = 1 AND B = 2")).toString(),
        QStringLiteral("δεύτερη"));
    EXPECT_TRUE(dbtest::scalar(*db, QStringLiteral("SELECT Extra FROM Link WHERE A = 1 AND B = 1")).isNull());

    // Moving the row onto the other one's key is a duplicate.
    ASSERT_FALSE(records.edit());
    // Unlike an autonumber, a key field of this table can be changed. The clash with the row (1,
    // 1) is found by update, not by setValue.
    ASSERT_FALSE(records.setValue(QStringLiteral("B"), 1));
    EXPECT_EQ(errorNumber(records.update()), dberr::DuplicateKey);
}

TEST_F(Recordsets, DeleteLeavesAnUnreadableCurrentRecordUntilTheNextMove)
{
    addParents({ QStringLiteral("Κως"), QStringLiteral("Λέσβος"), QStringLiteral("Μήλος") });
    Recordset records = open(QStringLiteral("SELECT * FROM Parent ORDER BY ParentID"));
    ASSERT_FALSE(records.moveNext());
    // Removing a row does not move on. The deleted row stays current, and reading, editing or
    // removing it again gives RecordDeleted until a move leaves it.
    ASSERT_FALSE(records.remove());
    EXPECT_EQ(records.recordCount(), 2);
    DbError error;
    // Called only for the error it reports.
    records.value(QStringLiteral("Name"), &error);
    EXPECT_EQ(error.number, dberr::RecordDeleted);
    EXPECT_EQ(errorNumber(records.remove()), dberr::RecordDeleted);
    EXPECT_EQ(errorNumber(records.edit()), dberr::RecordDeleted);
    EXPECT_EQ(records.absolutePosition(), -1);
    ASSERT_FALSE(records.moveNext());
    EXPECT_EQ(records.value(QStringLiteral("Name")).toString(), QStringLiteral("Μήλος"));
    // Μήλος still has the bookmark 2, but with one row before it deleted its position is 2 - 1 =
    // 1.
    EXPECT_EQ(records.absolutePosition(), 1); // the deleted row no longer counts
    ASSERT_FALSE(records.movePrevious()); // passes over the deleted row
    EXPECT_EQ(records.value(QStringLiteral("Name")).toString(), QStringLiteral("Κως"));
    EXPECT_EQ(dbtest::scalar(*db, QStringLiteral("SELECT count(*) FROM Parent WHERE Name = ?"),
                  { QStringLiteral("Λέσβος") })
                  .toInt(),
        0);

    // A row that others refer to is refused and stays.
    ASSERT_FALSE(db->execute(QStringLiteral("INSERT INTO Child (ParentID) VALUES (1)")));
    // The new child refers to parent 1, which is Κως, the first row.
    ASSERT_FALSE(records.moveFirst());
    // A refused delete must not mark the row as deleted: it can still be read and still counts.
    EXPECT_EQ(errorNumber(records.remove()), dberr::RelatedRecordsExist);
    EXPECT_EQ(records.value(QStringLiteral("Name")).toString(), QStringLiteral("Κως"));
    EXPECT_EQ(records.recordCount(), 2);
}

TEST_F(Recordsets, BookmarksAreChecked)
{
    addParents({ QStringLiteral("Νάξος") });
    Recordset records = open(QStringLiteral("SELECT * FROM Parent"));
    EXPECT_EQ(records.bookmark(), 0);
    // Before any write there is no last modified row, which is told by -1.
    EXPECT_EQ(records.lastModified(), -1);
    EXPECT_EQ(errorNumber(records.setBookmark(-1)), dberr::InvalidBookmark);
    // With one row the only valid bookmark is 0, so -1 and 1 are the nearest values outside the
    // range on either side.
    EXPECT_EQ(errorNumber(records.setBookmark(1)), dberr::InvalidBookmark);
    ASSERT_FALSE(records.remove());
    // The index is still within range, but a bookmark that leads to a deleted row is refused as
    // well.
    EXPECT_EQ(errorNumber(records.setBookmark(0)), dberr::InvalidBookmark);
}

TEST_F(Recordsets, RecordsetOutlivingItsDatabaseRefusesWrites)
{
    addParents({ QStringLiteral("Ξάνθη") });
    // Held as an optional of its own, so that it lives on after the database object is destroyed.
    std::optional<Recordset> records = db->openRecordset(QStringLiteral("SELECT * FROM Parent"));
    ASSERT_TRUE(records);
    db.reset();
    // The row was read when the recordset opened, so its values remain available without a
    // connection.
    EXPECT_EQ(records->value(QStringLiteral("Name")).toString(), QStringLiteral("Ξάνθη"));
    // edit and setValue touch only the pending values and still succeed. update and remove have to
    // reach the table, and they are the calls that report the closed connection.
    ASSERT_FALSE(records->edit());
    ASSERT_FALSE(records->setValue(QStringLiteral("Name"), QStringLiteral("Όλυνθος")));
    EXPECT_EQ(errorNumber(records->update()), dberr::ObjectClosed);
    EXPECT_EQ(errorNumber(records->remove()), dberr::ObjectClosed);
}

} // namespace

TEST_F(Recordsets, ForEachRowReadsEveryRowInOrderWithTypedCells)
{
    addParents({ QStringLiteral("Αθήνα"), QStringLiteral("Σπάρτη") });
    ASSERT_FALSE(
        db->execute(QStringLiteral("INSERT INTO Child (ParentID, Note) VALUES (1, NULL), (2, 'σημείωση')")));
    // Holds copies of the cells, made inside the callback, so the checks afterwards do not depend
    // on the row handed to it.
    struct Read
    {
        qint64 id;
        QString name;
        bool noteIsNull;
        QString note;
        QByteArray noteBytes;
    };
    std::vector<Read> rows;
    const auto error = db->forEachRow(
        QStringLiteral("SELECT Parent.ParentID, Name, Note FROM Parent JOIN Child USING (ParentID) "
                       "WHERE Parent.ParentID >= ? ORDER BY Parent.ParentID"),
        { 1 }, [&](const platform::QueryRow &row) {
            // Cells are read by their zero-based place in the select list, not by name: 0 is
            // ParentID, 1 is Name and 2 is Note.
            rows.push_back(
                { row.integer(0), row.text(1), row.isNull(2), row.text(2), row.utf8(2).toByteArray() });
        });
    ASSERT_FALSE(error);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, 1);
    EXPECT_EQ(rows[0].name, QStringLiteral("Αθήνα"));
    // A NULL cell reads as empty text and empty bytes, so isNull is the only way to tell it from
    // an empty string.
    EXPECT_TRUE(rows[0].noteIsNull);
    EXPECT_TRUE(rows[0].note.isEmpty());
    EXPECT_EQ(rows[1].name, QStringLiteral("Σπάρτη"));
    EXPECT_FALSE(rows[1].noteIsNull);
    EXPECT_EQ(rows[1].note, QStringLiteral("σημείωση"));
    EXPECT_EQ(rows[1].noteBytes, QStringLiteral("σημείωση").toUtf8());
    EXPECT_TRUE(rows[0].noteBytes.isEmpty());

    // A statement that cannot run, or a closed connection, is an error and hands over no row.
    int calls = 0;
    // The column does not exist, so the statement fails before there is a row. Both failing calls
    // share one counter, which must still be 0 at the end.
    EXPECT_TRUE(
        db->forEachRow(QStringLiteral("SELECT Missing FROM Parent"), {}, [&](const auto &) { ++calls; }));
    // close leaves the object usable enough to report ObjectClosed.
    db->close();
    const auto closed
        = db->forEachRow(QStringLiteral("SELECT Name FROM Parent"), {}, [&](const auto &) { ++calls; });
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->number, dberr::ObjectClosed);
    EXPECT_EQ(calls, 0);
}

TEST(DatabaseSerial, EveryConnectionHasItsOwn)
{
    const QString path = dbtest::makeSmallDatabase(testenv::freshDir(QStringLiteral("serials")));
    auto first = Database::open(path, OpenMode::Shared);
    ASSERT_TRUE(first);
    // Taken before the first connection goes. The second object may get the same address, so a
    // pointer could not tell the two apart, while the serial does.
    const quint64 serial = first->serial();
    first.reset();
    auto second = Database::open(path, OpenMode::Shared);
    ASSERT_TRUE(second);
    EXPECT_NE(second->serial(), serial);
}

// A large column is read from the table for the row that asks for it, never held for every row: after
// the table changes underneath, moving to the row again reads what the table holds now.
TEST_F(Recordsets, DeferredColumnsAreReadForTheRowThatAsksAndWrittenLikeOthers)
{
    addParents({ QStringLiteral("Δήλος"), QStringLiteral("Ερέτρια") });
    ASSERT_FALSE(db->execute(
        QStringLiteral("INSERT INTO Child (ParentID, Note) VALUES (1, 'πρώτη'), (2, 'δεύτερη')")));
    DbError error;
    // Note is absent from the select list and named separately as deferred. It then behaves as a
    // field like the others, placed after the selected ones.
    auto children
        = db->openRecordsetDeferring(QStringLiteral("SELECT ChildID, ParentID FROM Child ORDER BY ChildID"),
            {}, { QStringLiteral("Note") }, RecordsetType::Dynaset, &error);
    ASSERT_TRUE(children) << error.description.toStdString();
    EXPECT_EQ(children->fieldNames(), QStringList({ "ChildID", "ParentID", "Note" }));
    EXPECT_EQ(children->value(QStringLiteral("note")).toString(), QStringLiteral("πρώτη"));
    // Written past the recordset while its first row is current. The move to the second row and
    // back is what makes the next read fetch the new text, so the two moves must stay.
    ASSERT_FALSE(db->execute(QStringLiteral("UPDATE Child SET Note = 'αλλαγμένη' WHERE ChildID = 1")));
    ASSERT_FALSE(children->moveNext());
    EXPECT_EQ(children->value(QStringLiteral("Note")).toString(), QStringLiteral("δεύτερη"));
    ASSERT_FALSE(children->movePrevious());
    EXPECT_EQ(children->value(QStringLiteral("Note")).toString(), QStringLiteral("αλλαγμένη"));

    // Edited: unchanged it reads the table's value, changed the new one; update writes it.
    ASSERT_FALSE(children->edit());
    EXPECT_EQ(children->value(QStringLiteral("Note")).toString(), QStringLiteral("αλλαγμένη"));
    ASSERT_FALSE(children->setValue(QStringLiteral("Note"), QStringLiteral("τρίτη")));
    EXPECT_EQ(children->value(QStringLiteral("Note")).toString(), QStringLiteral("τρίτη"));
    ASSERT_FALSE(children->update());
    EXPECT_EQ(children->value(QStringLiteral("Note")).toString(), QStringLiteral("τρίτη"));
    EXPECT_EQ(dbtest::scalar(*db, QStringLiteral("SELECT Note FROM Child WHERE ChildID = 1")).toString(),
        QStringLiteral("τρίτη"));
    ASSERT_FALSE(children->addNew());
    // A new row has nothing in the table to read from, so its deferred field starts as null.
    EXPECT_TRUE(children->value(QStringLiteral("Note")).isNull());
    ASSERT_FALSE(children->setValue(QStringLiteral("ParentID"), 2));
    ASSERT_FALSE(children->setValue(QStringLiteral("Note"), QStringLiteral("νέα")));
    ASSERT_FALSE(children->update());
    // The note comes back through the stored row's key, so the new row has to be reachable like
    // those read at the start.
    ASSERT_FALSE(children->setBookmark(children->lastModified()));
    EXPECT_EQ(children->value(QStringLiteral("Note")).toString(), QStringLiteral("νέα"));

    // A snapshot reads them too; what cannot be deferred is refused.
    auto snapshot = db->openRecordsetDeferring(
        QStringLiteral("SELECT ChildID FROM Child"), {}, { QStringLiteral("Note") }, RecordsetType::Snapshot);
    ASSERT_TRUE(snapshot);
    EXPECT_FALSE(snapshot->isUpdatable());
    EXPECT_EQ(snapshot->value(QStringLiteral("Note")).toString(), QStringLiteral("τρίτη"));
    // A deferred field is fetched by the key of its row, so a statement without the key, or one
    // that counts rows, is refused as read-only. A column that the table lacks and one that is
    // already selected both give ItemNotFound.
    const struct
    {
        const char *sql;
        const char *column;
        int number;
    } refused[] = {
        { "SELECT ChildID FROM Child", "Missing", dberr::ItemNotFound },
        { "SELECT ChildID, Note FROM Child", "Note", dberr::ItemNotFound }, // selected already
        { "SELECT ParentID FROM Child", "Note", dberr::ReadOnly }, // no key
        { "SELECT count(*) AS n FROM Child", "Note", dberr::ReadOnly },
    };
    for (const auto &c : refused) {
        DbError failure;
        // The refusal comes on opening, not at the first read of the field.
        EXPECT_FALSE(db->openRecordsetDeferring(QString::fromLatin1(c.sql), {},
            { QString::fromLatin1(c.column) }, RecordsetType::Dynaset, &failure))
            << c.sql;
        EXPECT_EQ(failure.number, c.number) << c.sql;
    }
}

// After a rolled-back transaction the recordset shows again what the table holds: a changed row its
// old values, a row added inside the transaction nothing (it counts as deleted).
TEST_F(Recordsets, RefreshedRowsFollowARolledBackTransaction)
{
    addParents({ QStringLiteral("Κνωσός"), QStringLiteral("Λίνδος") });
    Recordset records = open(QStringLiteral("SELECT ParentID, Name FROM Parent ORDER BY ParentID"));
    {
        // The recordset writes through the connection that holds the transaction, so both of its
        // updates fall inside it.
        platform::Transaction transaction(*db);
        ASSERT_FALSE(records.edit());
        ASSERT_FALSE(records.setValue(QStringLiteral("Name"), QStringLiteral("Μήλος")));
        ASSERT_FALSE(records.update());
        ASSERT_FALSE(records.addNew());
        ASSERT_FALSE(records.setValue(QStringLiteral("Name"), QStringLiteral("Νάξος")));
        ASSERT_FALSE(records.update());
        // The recordset counts the added row at once and does not learn of the rollback by itself,
        // which is why the rows are refreshed afterwards.
        EXPECT_EQ(records.recordCount(), 3);
        transaction.rollback();
    }
    // The edited row is still current, as addNew does not move. Its bookmark is 0, and
    // lastModified is 2, the row that was added, so the two calls cover both rows that the
    // rollback undid.
    ASSERT_FALSE(records.refreshRow(records.bookmark()));
    ASSERT_FALSE(records.refreshRow(records.lastModified()));
    EXPECT_EQ(records.value(QStringLiteral("Name")).toString(), QStringLiteral("Κνωσός"));
    EXPECT_EQ(records.recordCount(), 2);
    // The vanished row keeps its index 2 but is passed over, so the last record is Λίνδος at index
    // 1.
    ASSERT_FALSE(records.moveLast());
    EXPECT_EQ(records.value(QStringLiteral("Name")).toString(), QStringLiteral("Λίνδος"));
    // The number the rolled-back row had is given again.
    ASSERT_FALSE(records.addNew());
    // The rollback undid the table's count of numbers given too. This differs from a plain delete,
    // after which the number stays used.
    EXPECT_EQ(records.value(QStringLiteral("ParentID")).toInt(), 3);
    records.cancelUpdate();
    // Bookmarks outside the rows read are refused here just as by setBookmark.
    EXPECT_EQ(errorNumber(records.refreshRow(7)), dberr::InvalidBookmark);
}

namespace {

TEST_F(Recordsets, CloneSharesRowsButMovesOnItsOwn)
{
    addParents({ QStringLiteral("Άργος"), QStringLiteral("Σπάρτη") });
    Recordset records = open(QStringLiteral("SELECT * FROM Parent"));
    ASSERT_FALSE(records.moveLast());
    // The clone starts on the record that is current in the original. From then on each has its
    // own place, while the rows are common to both.
    Recordset clone = records.clone();
    EXPECT_EQ(clone.value(QStringLiteral("Name")).toString(), QStringLiteral("Σπάρτη"));
    ASSERT_FALSE(clone.moveFirst());
    EXPECT_EQ(records.value(QStringLiteral("Name")).toString(), QStringLiteral("Σπάρτη"));

    // A row added through the clone is a row of both; its key is known before it is stored.
    ASSERT_FALSE(clone.addNew());
    const int id = clone.value(QStringLiteral("ParentID")).toInt();
    EXPECT_EQ(id, 3);
    ASSERT_FALSE(clone.setValue(QStringLiteral("Name"), QStringLiteral("Θέμα %1").arg(id)));
    ASSERT_FALSE(clone.update());
    ASSERT_FALSE(clone.setBookmark(clone.lastModified()));
    EXPECT_EQ(clone.value(QStringLiteral("Name")).toString(), QStringLiteral("Θέμα 3"));
    // The original sees the third row without being read again, because the row went into the
    // shared set.
    EXPECT_EQ(records.recordCount(), 3);
    ASSERT_FALSE(records.moveLast());
    EXPECT_EQ(records.value(QStringLiteral("Name")).toString(), QStringLiteral("Θέμα 3"));

    // A row deleted through one is deleted for the other.
    ASSERT_FALSE(records.remove());
    EXPECT_EQ(clone.recordCount(), 2);
    // 2 was the index of the row just removed through the other recordset, so the clone may not go
    // there either.
    EXPECT_EQ(errorNumber(clone.setBookmark(2)), dberr::InvalidBookmark);
}

TEST_F(Recordsets, FindFirstComparesByValueAndKeepsThePlaceWhenNothingMatches)
{
    addParents({ QStringLiteral("Δήλος"), QStringLiteral("ΤΉΝΟΣ"), QStringLiteral("Τήνος") });
    Recordset records = open(QStringLiteral("SELECT * FROM Parent"));
    struct Case
    {
        const char *field;
        QVariant value;
        int expected; // the bookmark found, -1 for no match
    };
    // Values are compared by content, not by type: the text 3 and the floating-point 2.0 both find
    // whole-number keys. Names are compared in the Greek way, so τηνος finds ΤΉΝΟΣ at index 1
    // before Τήνος at index 2. A null value matches nothing.
    const Case cases[] = {
        { "ParentID", 2, 1 },
        { "ParentID", QStringLiteral("3"), 2 },
        { "ParentID", 2.0, 1 },
        { "Name", QStringLiteral("τηνος"), 1 },
        { "name", QStringLiteral("δήλος"), 0 },
        { "ParentID", 9, -1 },
        { "Name", QVariant(), -1 },
    };
    for (const Case &each : cases) {
        // Starting on the last row proves two things: a match at 0 or 1 shows that the search
        // begins at the first row, and a bookmark still at 2 shows that a failed search does not
        // move.
        ASSERT_FALSE(records.setBookmark(2));
        // Finding nothing is no error. The caller has to ask noMatch, and only an unknown field
        // makes the call itself fail.
        ASSERT_FALSE(records.findFirst(QString::fromLatin1(each.field), each.value));
        EXPECT_EQ(records.noMatch(), each.expected < 0)
            << each.field << " " << each.value.toString().toStdString();
        EXPECT_EQ(records.bookmark(), each.expected < 0 ? 2 : each.expected) << each.field;
    }
    EXPECT_EQ(errorNumber(records.findFirst(QStringLiteral("Missing"), 1)), dberr::ItemNotFound);
    // Deleted rows are not found.
    ASSERT_FALSE(records.setBookmark(1));
    ASSERT_FALSE(records.remove());
    // Both remaining spellings would match, but the one at index 1 has just been deleted, so the
    // search goes on to index 2.
    ASSERT_FALSE(records.findFirst(QStringLiteral("Name"), QStringLiteral("Τήνος")));
    EXPECT_EQ(records.bookmark(), 2);
}

TEST_F(Recordsets, AbsolutePositionsCountTheRowsLeft)
{
    addParents({ QStringLiteral("Α"), QStringLiteral("Β"), QStringLiteral("Γ"), QStringLiteral("Δ") });
    Recordset records = open(QStringLiteral("SELECT * FROM Parent"));
    // Positions count from 0, so this is Β. Once it is removed, Α, Γ and Δ stand at 0, 1 and 2.
    ASSERT_FALSE(records.setAbsolutePosition(1));
    ASSERT_FALSE(records.remove());
    EXPECT_EQ(records.absolutePosition(), -1); // the deleted row is current until the next move
    // The same number now leads to Γ, so a position, unlike a bookmark, must not be kept across a
    // delete.
    ASSERT_FALSE(records.setAbsolutePosition(1));
    EXPECT_EQ(records.value(QStringLiteral("Name")).toString(), QStringLiteral("Γ"));
    EXPECT_EQ(records.absolutePosition(), 1);
    EXPECT_EQ(records.valueAt(2, QStringLiteral("Name")).toString(), QStringLiteral("Δ"));
    EXPECT_EQ(records.absolutePosition(), 1); // reading a place does not move
    // Three rows are left, so 3 is the first position past them.
    EXPECT_EQ(errorNumber(records.setAbsolutePosition(3)), dberr::InvalidArgument);
    EXPECT_EQ(errorNumber(records.setAbsolutePosition(-1)), dberr::InvalidArgument);
    DbError error;
    EXPECT_TRUE(records.valueAt(3, QStringLiteral("Name"), &error).isNull());
    EXPECT_EQ(error.number, dberr::InvalidArgument);
    // Past the last row there is no current record, and the position is -1 as it is on a deleted
    // one.
    ASSERT_FALSE(records.moveLast());
    ASSERT_FALSE(records.moveNext());
    EXPECT_EQ(records.absolutePosition(), -1);
}

TEST_F(Recordsets, RequeryAndRefreshSeeWhatOthersWrote)
{
    addParents({ QStringLiteral("Πάρος"), QStringLiteral("Νάξος") });
    Recordset records = open(QStringLiteral("SELECT * FROM Parent"));
    // Taken before any of the changes, so that it shares the rows which requery later replaces in
    // the original.
    Recordset clone = records.clone();
    DbError error;
    auto other = Database::open(path, OpenMode::Shared, &error);
    ASSERT_TRUE(other) << error.description.toStdString();

    // A change written by another connection shows on the current row once it is read again.
    ASSERT_FALSE(other->execute(QStringLiteral("UPDATE Parent SET Name = 'Αντίπαρος' WHERE ParentID = 1")));
    // Values come from the rows as read, so another connection's write stays unseen until the row
    // is refreshed.
    EXPECT_EQ(records.value(QStringLiteral("Name")).toString(), QStringLiteral("Πάρος"));
    ASSERT_FALSE(records.refreshCurrent());
    EXPECT_EQ(records.value(QStringLiteral("Name")).toString(), QStringLiteral("Αντίπαρος"));

    // A row deleted elsewhere counts as deleted when it is read again.
    ASSERT_FALSE(other->execute(QStringLiteral("DELETE FROM Parent WHERE ParentID = 2")));
    ASSERT_FALSE(records.moveNext());
    // The missing row is reported as an error and also marked as deleted, so the count falls from
    // 2 to 1.
    EXPECT_EQ(errorNumber(records.refreshCurrent()), dberr::RecordDeleted);
    EXPECT_EQ(records.recordCount(), 1);

    // Requery reads the rows anew from the first; the clone keeps what it had.
    ASSERT_FALSE(other->execute(QStringLiteral("INSERT INTO Parent (Name) VALUES ('Σίφνος')")));
    // The table now holds Αντίπαρος and Σίφνος. requery gives the original a new set of rows, so
    // the clone does not see Σίφνος and still counts the one row left of the old set, where the
    // deletion was shared.
    ASSERT_FALSE(records.requery());
    EXPECT_EQ(records.recordCount(), 2);
    EXPECT_EQ(records.value(QStringLiteral("Name")).toString(), QStringLiteral("Αντίπαρος"));
    EXPECT_EQ(clone.recordCount(), 1);

    // Only an updatable recordset reads its row again.
    Recordset snapshot = open(QStringLiteral("SELECT * FROM Parent"), RecordsetType::Snapshot);
    ASSERT_FALSE(other->execute(QStringLiteral("UPDATE Parent SET Name = 'Μήλος' WHERE ParentID = 1")));
    // On a snapshot the call succeeds but reads nothing, so the old name stays.
    ASSERT_FALSE(snapshot.refreshCurrent());
    EXPECT_EQ(snapshot.value(QStringLiteral("Name")).toString(), QStringLiteral("Αντίπαρος"));
}

TEST_F(Recordsets, ForwardOnlyReadsMoveOnlyForward)
{
    addParents({ QStringLiteral("Κέα"), QStringLiteral("Κύθνος") });
    Recordset records = open(QStringLiteral("SELECT * FROM Parent"), RecordsetType::ForwardOnly);
    EXPECT_FALSE(records.isUpdatable());
    QStringList names;
    // The result of moveNext can be dropped here: the loop asks eof before each step, so it never
    // steps from beyond the end.
    for (; !records.eof(); records.moveNext())
        names << records.value(QStringLiteral("Name")).toString();
    EXPECT_EQ(names, QStringList({ QStringLiteral("Κέα"), QStringLiteral("Κύθνος") }));
    // Going back, jumping and searching are refused as operations that this type does not have,
    // whether or not there are rows. Writing is refused differently, as read-only, which is the
    // answer a snapshot gives too.
    EXPECT_EQ(errorNumber(records.moveFirst()), dberr::InvalidOperation);
    EXPECT_EQ(errorNumber(records.moveLast()), dberr::InvalidOperation);
    EXPECT_EQ(errorNumber(records.movePrevious()), dberr::InvalidOperation);
    EXPECT_EQ(errorNumber(records.setBookmark(0)), dberr::InvalidOperation);
    EXPECT_EQ(errorNumber(records.setAbsolutePosition(0)), dberr::InvalidOperation);
    EXPECT_EQ(errorNumber(records.findFirst(QStringLiteral("Name"), QStringLiteral("Κέα"))),
        dberr::InvalidOperation);
    EXPECT_EQ(errorNumber(records.addNew()), dberr::ReadOnly);
}

TEST_F(Recordsets, LastInsertIdIsTheRowJustInserted)
{
    // A new connection has inserted nothing yet, which is told by 0, even if its file already
    // holds rows.
    EXPECT_EQ(db->lastInsertId(), 0);
    addParents({ QStringLiteral("Σάμος"), QStringLiteral("Ικαρία") });
    EXPECT_EQ(db->lastInsertId(), 2);
    // Not the largest key: the row this connection inserted.
    ASSERT_FALSE(db->execute(QStringLiteral("INSERT INTO Parent (ParentID, Name) VALUES (40000, 'Χίος')")));
    ASSERT_FALSE(db->execute(QStringLiteral("INSERT INTO Child (ParentID) VALUES (1)")));
    // The last insert went into Child, whose first row gets the key 1. The value belongs to the
    // latest insert in whatever table, so it must be read before another insert replaces it.
    EXPECT_EQ(db->lastInsertId(), 1);
}

} // namespace
