/*
 * Keeps the layout of a content database as plain data and turns it into the SQL that builds it.
 * makeTables() and makeRelations() fill two lists, built once on first use and then shared
 * read-only. creationStatements() walks the tables in order and gives each a CREATE TABLE, with
 * columns from columnDefinition() and foreign keys picked out of the relations, followed by its
 * CREATE INDEX statements. Relations refer to tables and fields by text, so renaming one means
 * changing both lists. The fixed ResTypes rows are kept apart, with their own insert statement.
 */
#include "content_db/content_schema.h"

namespace {

// The column numbers itself only when the table also lists a primaryKey() over this one field,
// because columnDefinition() adds AUTOINCREMENT there; without it the column would be a plain
// INTEGER. The required flag makes no difference to the SQL of an autonumber column.
ContentField autoKey(const QString &name, bool required = false)
{
    return { name, ContentFieldType::Long, true, required };
}

ContentField longField(const QString &name, bool required = false)
{
    return { name, ContentFieldType::Long, false, required };
}

ContentField textField(const QString &name, bool required = false)
{
    return { name, ContentFieldType::Text, false, required };
}

// Takes no required flag, so a memo column accepts NULL, though not an empty string.
ContentField memoField(const QString &name)
{
    return { name, ContentFieldType::Memo, false, false };
}

// Field order matters in a key of two fields: SQLite's index behind it serves lookups by the first
// field but not by the second alone. With KeywordID, ResourceID, a search by ResourceID relies on
// that field's own index.
ContentIndex primaryKey(const QStringList &fields)
{
    return { QStringLiteral("PrimaryKey"), fields, true, true };
}

// Covers one field and is not unique, so many rows may share a value.
ContentIndex index(const QString &field, bool required)
{
    return { field, { field }, false, required };
}

// A table may stand before one it refers to: RelActivityResource precedes Resources. SQLite
// accepts this because it looks for the parent table when rows change, not at CREATE TABLE. The
// statements made from this data only create, so a change here does not reach database files that
// already exist.
std::vector<ContentTable> makeTables()
{
    return {
        { QStringLiteral("Themes"),
            { autoKey(QStringLiteral("ThemeID")), textField(QStringLiteral("Theme")) },
            { primaryKey({ QStringLiteral("ThemeID") }) } },
        { QStringLiteral("Keywords"),
            { autoKey(QStringLiteral("KeywordID")), textField(QStringLiteral("Keyword"), true) },
            { primaryKey({ QStringLiteral("KeywordID") }) } },
        { QStringLiteral("Scenarios"),
            { autoKey(QStringLiteral("ScenarioID")), longField(QStringLiteral("ThemeID")),
                textField(QStringLiteral("Scenario")) },
            { primaryKey({ QStringLiteral("ScenarioID") }), index(QStringLiteral("ThemeID"), false) } },
        { QStringLiteral("RelScenarioActivity"),
            { longField(QStringLiteral("ScenarioID"), true), longField(QStringLiteral("ActivityID"), true) },
            { primaryKey({ QStringLiteral("ScenarioID"), QStringLiteral("ActivityID") }),
                index(QStringLiteral("ScenarioID"), true), index(QStringLiteral("ActivityID"), false) } },
        { QStringLiteral("Activities"),
            { autoKey(QStringLiteral("ActivityID")), textField(QStringLiteral("Activity")),
                memoField(QStringLiteral("Actions")), textField(QStringLiteral("ActionsDocument")) },
            { primaryKey({ QStringLiteral("ActivityID") }) } },
        { QStringLiteral("RelActivityResource"),
            { longField(QStringLiteral("ActivityID"), true), longField(QStringLiteral("ResourceID"), true),
                longField(QStringLiteral("AA")) },
            { primaryKey({ QStringLiteral("ActivityID"), QStringLiteral("ResourceID") }),
                index(QStringLiteral("ActivityID"), true), index(QStringLiteral("ResourceID"), true) } },
        { QStringLiteral("RelKeywordResource"),
            { longField(QStringLiteral("KeywordID"), true), longField(QStringLiteral("ResourceID"), true) },
            { primaryKey({ QStringLiteral("KeywordID"), QStringLiteral("ResourceID") }),
                index(QStringLiteral("KeywordID"), true), index(QStringLiteral("ResourceID"), true) } },
        { QStringLiteral("EuretirioTypes"),
            { autoKey(QStringLiteral("EuretirioTypeID")), textField(QStringLiteral("EuretirioType"), true) },
            { primaryKey({ QStringLiteral("EuretirioTypeID") }) } },
        { QStringLiteral("Places"),
            { autoKey(QStringLiteral("PlaceID")), textField(QStringLiteral("Place"), true) },
            { primaryKey({ QStringLiteral("PlaceID") }) } },
        { QStringLiteral("Chronologicals"),
            { autoKey(QStringLiteral("ChronologicalID")), textField(QStringLiteral("Chronological"), true) },
            { primaryKey({ QStringLiteral("ChronologicalID") }) } },
        { QStringLiteral("ResTypes"),
            { longField(QStringLiteral("ResTypeID"), true), textField(QStringLiteral("ResType"), true) },
            { primaryKey({ QStringLiteral("ResTypeID") }) } },
        { QStringLiteral("FotoKind"),
            { autoKey(QStringLiteral("FotoKindID")), textField(QStringLiteral("FotoKind"), true) },
            { primaryKey({ QStringLiteral("FotoKindID") }) } },
        { QStringLiteral("RelEuretirioResource"),
            { longField(QStringLiteral("ResourceID"), true), longField(QStringLiteral("EuretirioID"), true),
                textField(QStringLiteral("ExactPhrase")) },
            { index(QStringLiteral("ResourceID"), true), index(QStringLiteral("EuretirioID"), true),
                primaryKey({ QStringLiteral("EuretirioID"), QStringLiteral("ResourceID") }) } },
        { QStringLiteral("RelCommentResource"),
            { longField(QStringLiteral("CommentID"), true), longField(QStringLiteral("ResourceID"), true),
                textField(QStringLiteral("ExactPhrase")) },
            { index(QStringLiteral("CommentID"), true), index(QStringLiteral("ResourceID"), true),
                primaryKey({ QStringLiteral("CommentID"), QStringLiteral("ResourceID") }) } },
        { QStringLiteral("Resources"),
            { autoKey(QStringLiteral("ResourceID"), true), longField(QStringLiteral("ResTypeID"), true),
                longField(QStringLiteral("PlaceID"), true),
                longField(QStringLiteral("ChronologicalID"), true), textField(QStringLiteral("Author")),
                textField(QStringLiteral("Book")), memoField(QStringLiteral("TextRTF")),
                textField(QStringLiteral("TextPath")), textField(QStringLiteral("PicturePath")),
                textField(QStringLiteral("Caption")), memoField(QStringLiteral("Lezanda")),
                longField(QStringLiteral("Kind")), textField(QStringLiteral("Museum")) },
            { primaryKey({ QStringLiteral("ResourceID") }), index(QStringLiteral("ResTypeID"), true),
                index(QStringLiteral("PlaceID"), true), index(QStringLiteral("ChronologicalID"), true),
                index(QStringLiteral("Kind"), false) } },
        { QStringLiteral("Euretirio"),
            { autoKey(QStringLiteral("EuretirioID"), true), longField(QStringLiteral("EuretirioTypeID")),
                textField(QStringLiteral("Oros")), memoField(QStringLiteral("Epexigisi")),
                textField(QStringLiteral("Picture")), textField(QStringLiteral("Video")),
                textField(QStringLiteral("Sound")) },
            { primaryKey({ QStringLiteral("EuretirioID") }),
                index(QStringLiteral("EuretirioTypeID"), false) } },
        { QStringLiteral("Comments"),
            { autoKey(QStringLiteral("CommentID")), memoField(QStringLiteral("Comment")),
                textField(QStringLiteral("Picture")) },
            { primaryKey({ QStringLiteral("CommentID") }) } },
    };
}

// Each entry names the one side, then the many side, then the cascade rule. With foreign keys
// enforced, deleting a resource also deletes its rows in the link tables, while a place that a
// resource still uses cannot be deleted. ThemesScenarios passes a changed theme id on to its
// scenarios but refuses to delete a theme that has some. ResourceKind is the one relation whose
// two fields differ in name: FotoKindID and Kind.
std::vector<ContentRelation> makeRelations()
{
    // fromLatin1 reads one byte as one character, so these names must stay within Latin-1; Greek
    // text would come out garbled.
    const auto relation = [](const char *name, const char *table, const char *field, const char *foreignTable,
                              const char *foreignField, int attributes) {
        return ContentRelation { QString::fromLatin1(name), QString::fromLatin1(table),
            QString::fromLatin1(field), QString::fromLatin1(foreignTable), QString::fromLatin1(foreignField),
            attributes };
    };
    constexpr int cascadeAll = ContentSchema::kCascadeUpdatesAndDeletes;
    return {
        relation(
            "ThemesScenarios", "Themes", "ThemeID", "Scenarios", "ThemeID", ContentSchema::kCascadeUpdates),
        relation("ScenariosActivities", "Scenarios", "ScenarioID", "RelScenarioActivity", "ScenarioID",
            cascadeAll),
        relation("ActivitiesScenarios", "Activities", "ActivityID", "RelScenarioActivity", "ActivityID",
            cascadeAll),
        relation(
            "ActivityResource", "Activities", "ActivityID", "RelActivityResource", "ActivityID", cascadeAll),
        relation(
            "ResourceActivity", "Resources", "ResourceID", "RelActivityResource", "ResourceID", cascadeAll),
        relation("KeywordsResource", "Keywords", "KeywordID", "RelKeywordResource", "KeywordID", cascadeAll),
        relation(
            "ResourceKeyword", "Resources", "ResourceID", "RelKeywordResource", "ResourceID", cascadeAll),
        relation("ResourcePlace", "Places", "PlaceID", "Resources", "PlaceID", ContentSchema::kEnforced),
        relation("ResourceChronological", "Chronologicals", "ChronologicalID", "Resources", "ChronologicalID",
            ContentSchema::kEnforced),
        relation(
            "ResourceResTypes", "ResTypes", "ResTypeID", "Resources", "ResTypeID", ContentSchema::kEnforced),
        relation("ResourceKind", "FotoKind", "FotoKindID", "Resources", "Kind", ContentSchema::kEnforced),
        relation(
            "ResourceEuretirio", "Resources", "ResourceID", "RelEuretirioResource", "ResourceID", cascadeAll),
        relation("EuretirioResource", "Euretirio", "EuretirioID", "RelEuretirioResource", "EuretirioID",
            cascadeAll),
        relation(
            "ResourceComment", "Resources", "ResourceID", "RelCommentResource", "ResourceID", cascadeAll),
        relation("CommentResource", "Comments", "CommentID", "RelCommentResource", "CommentID", cascadeAll),
        relation("RelEuretirioTypes", "EuretirioTypes", "EuretirioTypeID", "Euretirio", "EuretirioTypeID",
            ContentSchema::kNotEnforced),
    };
}

// Doubling an inner quote keeps it part of the name: a"b becomes "a""b". Quoting also allows names
// that SQL would otherwise read as keywords.
QString quoted(const QString &identifier)
{
    QString text = identifier;
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Joins the bare names first and quotes the result once, giving "Themes_Theme_NotEmpty"; quoting
// the parts first would put quote marks inside the name.
QString constraintName(const QString &table, const QString &field, const char *rule)
{
    return quoted(table + QLatin1Char('_') + field + QLatin1Char('_') + QLatin1String(rule));
}

// Writes one column in the order name, type, NOT NULL, key, checks. `key` is the table's primary
// key, or null when it has none. Themes.ThemeID gives "ThemeID" INTEGER CONSTRAINT "PrimaryKey"
// PRIMARY KEY AUTOINCREMENT; ResTypes.ResTypeID gives "ResTypeID" INT NOT NULL CONSTRAINT
// "PrimaryKey" PRIMARY KEY.
QString columnDefinition(const ContentTable &table, const ContentField &field, const ContentIndex *key)
{
    // Only a key of one field is declared on its column. A field of a wider key gets just NOT NULL
    // here, and tableStatement() adds the PRIMARY KEY clause.
    const bool singleKey = key && key->fields.size() == 1 && key->fields.front() == field.name;
    const bool inKey = key && key->fields.contains(field.name);
    QString text = quoted(field.name);
    switch (field.type) {
    case ContentFieldType::Long:
        // INTEGER with PRIMARY KEY makes the row id, which numbers itself; a key that is not an
        // autonumber must not be one, so it is declared INT.
        text += singleKey && !field.autonumber ? QStringLiteral(" INT") : QStringLiteral(" INTEGER");
        break;
    case ContentFieldType::Text:
    case ContentFieldType::Memo:
        text += QStringLiteral(" TEXT");
        break;
    }
    // SQLite lets NULL into key columns other than an INTEGER PRIMARY KEY, so key fields get NOT
    // NULL even when not marked required. An autonumber column goes without: a NULL inserted there
    // is replaced by the next number.
    if ((field.required || inKey) && !field.autonumber)
        text += QStringLiteral(" NOT NULL");
    // AUTOINCREMENT keeps SQLite from giving a deleted row's id to a new row, which matters
    // because NumberedFileName() builds file names from row ids. SQLite accepts the word only on
    // an INTEGER PRIMARY KEY.
    if (singleKey)
        text += field.autonumber ? QStringLiteral(" CONSTRAINT \"PrimaryKey\" PRIMARY KEY AUTOINCREMENT")
                                 : QStringLiteral(" CONSTRAINT \"PrimaryKey\" PRIMARY KEY");
    // An empty string has length 0 and is refused. NULL still passes in an optional field, because
    // length(NULL) is NULL and a CHECK fails only when false, so a blank value has to be stored as
    // NULL.
    if (field.type != ContentFieldType::Long) {
        text += QStringLiteral(" CONSTRAINT %1 CHECK (length(%2) > 0)")
                    .arg(constraintName(table.name, field.name, "NotEmpty"), quoted(field.name));
    }
    // SQLite does not enforce declared text sizes, so the limit needs a check. length() counts
    // characters, not bytes: 255 Greek letters pass although they take 510 bytes in UTF-8, and 256
    // fail.
    if (field.type == ContentFieldType::Text) {
        text += QStringLiteral(" CONSTRAINT %1 CHECK (length(%2) <= %3)")
                    .arg(constraintName(table.name, field.name, "MaxLength"), quoted(field.name))
                    .arg(ContentSchema::kTextSize);
    }
    return text;
}

// Lists the columns first and the table constraints after them, as SQLite's grammar demands.
QString tableStatement(const ContentTable &table)
{
    const ContentIndex *key = nullptr;
    // The key need not come first in the index list; RelEuretirioResource has it third.
    for (const ContentIndex &index : table.indexes) {
        if (index.primary)
            key = &index;
    }
    QStringList parts;
    for (const ContentField &field : table.fields)
        parts << columnDefinition(table, field, key);
    // For RelScenarioActivity this gives PRIMARY KEY ("ScenarioID", "ActivityID"), so an activity
    // can be linked to a scenario only once.
    if (key && key->fields.size() > 1) {
        QStringList fields;
        for (const QString &name : key->fields)
            fields << quoted(name);
        parts << QStringLiteral("CONSTRAINT \"PrimaryKey\" PRIMARY KEY (%1)")
                     .arg(fields.join(QLatin1String(", ")));
    }
    // A foreign key is declared in the table on the many side, hence the match on foreignTable,
    // which is exact in letter case. RelEuretirioTypes is not enforced and is passed over, so
    // Euretirio may hold an EuretirioTypeID that has no row in EuretirioTypes.
    for (const ContentRelation &relation : ContentSchema::relations()) {
        if (relation.foreignTable != table.name || relation.attributes == ContentSchema::kNotEnforced)
            continue;
        QString clause = QStringLiteral("CONSTRAINT %1 FOREIGN KEY (%2) REFERENCES %3 (%4)")
                             .arg(quoted(relation.name), quoted(relation.foreignField),
                                 quoted(relation.table), quoted(relation.field));
        // The attributes are compared as whole values, not as bits: 4352 includes 256 yet must
        // reach the second branch. kEnforced adds no clause, which leaves SQLite's default of
        // refusing to delete or renumber a row still referred to. SQLite acts on foreign keys only
        // on a connection that has them switched on.
        if (relation.attributes == ContentSchema::kCascadeUpdates)
            clause += QStringLiteral(" ON UPDATE CASCADE");
        else if (relation.attributes == ContentSchema::kCascadeUpdatesAndDeletes)
            clause += QStringLiteral(" ON UPDATE CASCADE ON DELETE CASCADE");
        parts << clause;
    }
    return QStringLiteral("CREATE TABLE %1 (\n    %2\n)")
        .arg(quoted(table.name), parts.join(QLatin1String(",\n    ")));
}

} // namespace

// Ignores letter case, as SQLite does for column names. The result is null for an unknown field;
// otherwise it points into this table's own list and is valid only as long as that list.
const ContentField *ContentTable::field(const QString &fieldName) const
{
    for (const ContentField &each : fields) {
        if (each.name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &each;
    }
    return nullptr;
}

// SQLite keeps index names unique across the whole database, not per table. ResourceID is indexed
// in four link tables, so the prefix is needed, as in RelKeywordResource_ResourceID. The key gives
// an empty name, which must not go into a CREATE INDEX.
QString ContentTable::indexNameInFile(const QString &table, const ContentIndex &index)
{
    return index.primary ? QString() : table + QLatin1Char('_') + index.name;
}

// The list is built by the first call, which C++ makes thread-safe, and never changes afterwards,
// so pointers from table() stay good until the program exits.
const std::vector<ContentTable> &ContentSchema::tables()
{
    static const std::vector<ContentTable> all = makeTables();
    return all;
}

const std::vector<ContentRelation> &ContentSchema::relations()
{
    static const std::vector<ContentRelation> all = makeRelations();
    return all;
}

QStringList ContentSchema::tableNames()
{
    QStringList names;
    for (const ContentTable &table : tables())
        names << table.name;
    return names;
}

// Ignores letter case like ContentTable::field() and returns null for an unknown name.
const ContentTable *ContentSchema::table(const QString &name)
{
    for (const ContentTable &each : tables()) {
        if (each.name.compare(name, Qt::CaseInsensitive) == 0)
            return &each;
    }
    return nullptr;
}

// The ids are written out because ResTypes has no autonumber key and its numbers have gaps.
// Resources.ResTypeID is required and enforced, so these rows must be in place before a resource
// can be stored.
const std::vector<ContentSchema::ResTypeRow> &ContentSchema::resTypes()
{
    static const std::vector<ResTypeRow> rows {
        { int(ResType::Pictorial), QStringLiteral("Εικονική") },
        { int(ResType::Written), QStringLiteral("Γραπτή") },
        { int(ResType::Map), QStringLiteral("Χάρτης") },
        { int(ResType::Mixed), QStringLiteral("Μεικτή") },
    };
    return rows;
}

// Yields 33 statements: 17 tables and 16 indexes. They must run in this order, since an index can
// only be made on a table that exists.
QStringList ContentSchema::creationStatements()
{
    QStringList statements;
    for (const ContentTable &table : tables()) {
        statements << tableStatement(table);
        for (const ContentIndex &index : table.indexes) {
            // The key is already part of CREATE TABLE.
            if (index.primary)
                continue;
            QStringList fields;
            for (const QString &name : index.fields)
                fields << quoted(name);
            statements << QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                              .arg(quoted(ContentTable::indexNameInFile(table.name, index)),
                                  quoted(table.name), fields.join(QLatin1String(", ")));
        }
    }
    return statements;
}

// The placeholders are filled by position, so the id must be bound before the name.
QString ContentSchema::resTypeInsertStatement()
{
    return QStringLiteral("INSERT INTO \"ResTypes\" (\"ResTypeID\", \"ResType\") VALUES (?, ?)");
}
