#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The schema of a content database as data: the 17 tables in creation order with their fields in
// column order, their indexes, the 16 relations and the fixed rows. CreateContentDatabase builds a
// database from it; other code finds table and field names here.
//
// How it maps onto SQLite: Long is INTEGER, Text and Memo are TEXT. An autonumber key is an INTEGER
// PRIMARY KEY AUTOINCREMENT. Required fields are NOT NULL. Every Text and Memo field refuses the
// zero-length string (CHECK named <Table>_<Field>_NotEmpty) and every Text field refuses more than 255
// characters (<Table>_<Field>_MaxLength). Indexes other than the key are named <Table>_<Index>.
// Relations are foreign keys named after the relation; a relation that is not enforced has none.
// No collation is declared, so any SQLite tool reads the files; queries say COLLATE GREEK.

enum class ContentFieldType { Long, Text, Memo };

struct ContentField
{
    QString name;
    ContentFieldType type;
    bool autonumber = false;
    bool required = false;
};

struct ContentIndex
{
    QString name; // "PrimaryKey" for the key, else the name of its one field
    QStringList fields;
    bool primary = false;
    bool required = false;
};

struct ContentTable
{
    QString name;
    std::vector<ContentField> fields; // in column order
    std::vector<ContentIndex> indexes; // in creation order

    const ContentField *field(const QString &fieldName) const;
    // The index's name in the database file (the key has none of its own there).
    static QString indexNameInFile(const QString &table, const ContentIndex &index);
};

// One relation: `table.field` is the one side (always that table's key), `foreignTable.foreignField`
// the many side.
struct ContentRelation
{
    QString name;
    QString table;
    QString field;
    QString foreignTable;
    QString foreignField;
    int attributes;
};

class ContentSchema
{
public:
    static constexpr int kTextSize = 255;

    // The source types (`ResTypeID`): there is no 3 or 4.
    enum class ResType { Pictorial = 1, Written = 2, Map = 5, Mixed = 6 };

    // Relation attributes as the engine numbers them.
    static constexpr int kEnforced = 0; // no cascades
    static constexpr int kNotEnforced = 2; // no foreign key at all
    static constexpr int kCascadeUpdates = 256; // key changes cascade
    static constexpr int kCascadeUpdatesAndDeletes = 4352; // key changes and deletions cascade

    struct ResTypeRow
    {
        int id;
        QString name;
    };

    static const std::vector<ContentTable> &tables();
    static const std::vector<ContentRelation> &relations();
    // The table names in creation order.
    static QStringList tableNames();
    static const ContentTable *table(const QString &name);
    // The rows of `ResTypes` that every new database holds, in insertion order.
    static const std::vector<ResTypeRow> &resTypes();

    // The statements that build the tables and their indexes, in order.
    static QStringList creationStatements();
    // The statement that inserts one fixed row of `ResTypes`, with the id and the name as parameters.
    static QString resTypeInsertStatement();
};
