/*
 * Turns a folder of plain text data files into a checked Content and collects a message for each
 * problem it meets, so one run shows as many mistakes as possible. Control starts in loadContent:
 * it cuts the files into Records, converts them into themes, scenarios, activities, resources,
 * terms, comments and word lists, and then checks the links between them. The links wait until all
 * the files are read, so a record may name something defined later. The lookup methods serve those
 * checks, and they hand out pointers into the Content's own lists.
 */
#include "resources/demo/demo_content.h"

#include "resources/demo/demo_markup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace demo {

namespace {

// One "@kind key" record of a data file.
struct Record
{
    QString kind;
    QString key;
    QMap<QString, QString> fields;
    // The lines after "---", with remarks dropped and blank space trimmed at both ends; blank
    // lines in the middle stay.
    QString body;
    bool hasBody = false;
    // File name and line of the "@" line, such as "terms.txt:12", so that checks made long after
    // parsing can still point at the source.
    QString origin;
};

// Walks the file line by line with two pieces of state: the record being filled and whether its
// body has begun. A bad line adds an error and is skipped, so the rest of the file is still read;
// a file that cannot be opened gives an empty list.
QList<Record> readRecords(const QString &path, QStringList &errors)
{
    QList<Record> records;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        errors << QStringLiteral("%1: cannot be read").arg(path);
        return records;
    }
    const QString name = QFileInfo(path).fileName();
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // Points into the list, and an append may move the elements. It is therefore set again after
    // each append and must not be kept across one.
    Record *current = nullptr;
    bool inBody = false;
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // Files with Windows line ends leave a carriage return after the split. It has to go
        // before the tests below, or a lone "#" would not be recognised as a remark.
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString where = QStringLiteral("%1:%2").arg(name).arg(i + 1);
        // Tested before the body state, so an "@" in the first column starts a new record even
        // inside a body. A text line therefore cannot begin with "@".
        if (line.startsWith(u'@')) {
            const QString head = line.mid(1).trimmed();
            // Only the first space divides, so a key may hold spaces itself: "@term golden fleece"
            // gives kind "term" and key "golden fleece". Without a space the key stays empty, as
            // for "@places".
            const int space = head.indexOf(u' ');
            Record record;
            record.kind = space < 0 ? head : head.left(space);
            record.key = space < 0 ? QString() : head.mid(space + 1).trimmed();
            record.origin = where;
            records.append(record);
            current = &records.last();
            inBody = false;
            continue;
        }
        // A remark is "#" alone or followed by a blank, so that "## " headings of a body stay.
        const bool remark = line == u"#" || line.startsWith(u"# ");
        // Comes before the blank line, "---" and colon tests, so inside a body blank lines,
        // further "---" lines and lines with colons are kept as text.
        if (inBody) {
            if (!remark)
                current->body += line + u'\n';
            continue;
        }
        if (remark || line.trimmed().isEmpty())
            continue;
        if (!current) {
            errors << QStringLiteral("%1: text outside a record").arg(where);
            continue;
        }
        if (line.trimmed() == u"---") {
            inBody = true;
            current->hasBody = true;
            continue;
        }
        // Splits at the first colon, so a value may contain more of them: "book: Iliad: 1" gives
        // the value "Iliad: 1". A line that begins with a colon has no name and is refused.
        const int colon = line.indexOf(u':');
        if (colon <= 0) {
            errors << QStringLiteral("%1: expected \"name: value\"").arg(where);
            continue;
        }
        const QString field = line.left(colon).trimmed();
        if (current->fields.contains(field))
            errors << QStringLiteral("%1: field %2 given twice").arg(where, field);
        // A repeated field is reported above, and the later value then replaces the earlier one.
        current->fields.insert(field, line.mid(colon + 1).trimmed());
    }
    for (Record &record : records)
        record.body = record.body.trimmed();
    return records;
}

// Trims the items and drops the empty ones, so "3, 5, ,8," gives 3, 5 and 8.
QStringList splitList(const QString &value, QChar separator)
{
    QStringList items;
    for (const QString &item : value.split(separator, Qt::SkipEmptyParts)) {
        if (!item.trimmed().isEmpty())
            items << item.trimmed();
    }
    return items;
}

// The fields each record kind may carry; anything else is a typing mistake.
const QMap<QString, QSet<QString>> &allowedFields()
{
    // Built once, on the first call, and returned by reference; loadContent compares iterators
    // from separate calls, which works only because they belong to the same map. The keys double
    // as the list of known kinds. A kind added here also needs its own branch in loadContent, or
    // its body lines end up among the glossary types. An empty set means that the record takes a
    // body and no fields.
    static const QMap<QString, QSet<QString>> fields = {
        { QStringLiteral("theme"), { "name" } },
        { QStringLiteral("scenario"), { "theme", "name" } },
        { QStringLiteral("activity"), { "name", "scenarios", "sources" } },
        { QStringLiteral("resource"),
            { "type", "place", "period", "author", "book", "caption", "kind", "museum", "keywords",
                "draw" } },
        { QStringLiteral("term"), { "type", "draw", "sound" } },
        { QStringLiteral("comment"), { "draw" } },
        { QStringLiteral("places"), {} },
        { QStringLiteral("periods"), {} },
        { QStringLiteral("keywords"), {} },
        { QStringLiteral("kinds"), {} },
        { QStringLiteral("glossarytypes"), {} },
        { QStringLiteral("library"), {} },
    };
    return fields;
}

// Text that is no number gives 0, and "-4" gives -4, both with ok set to false. The flag is
// overwritten on each call, so a caller that reads several numbers needs a flag for each and must
// combine them, or a later good number would hide an earlier bad one.
int positiveNumber(const QString &text, bool *ok)
{
    const int value = text.toInt(ok);
    if (value <= 0)
        *ok = false;
    return value;
}

} // namespace

// Exact, case-sensitive search from the front; null when the key is unknown. The pointer goes into
// the resources list, so it must not be used after that list changes.
const Resource *Content::resource(const QString &key) const
{
    for (const Resource &r : resources) {
        if (r.key == key)
            return &r;
    }
    return nullptr;
}

const Term *Content::term(const QString &oros) const
{
    for (const Term &t : terms) {
        if (t.oros == oros)
            return &t;
    }
    return nullptr;
}

const Comment *Content::comment(const QString &key) const
{
    for (const Comment &c : comments) {
        if (c.key == key)
            return &c;
    }
    return nullptr;
}

// Puts the resources in the order in which the activities first name them, followed by the ones no
// activity uses, in list order. With resources a, b, c, d and activities listing "c, a" and "a,
// d", the result is c, a, d, b. Keys without a resource are passed over. The pointers are valid
// only while the resources list stays unchanged.
QList<const Resource *> Content::numberedResources() const
{
    QList<const Resource *> ordered;
    QSet<QString> seen;
    for (const Activity &activity : activities) {
        for (const QString &key : activity.sources) {
            const Resource *r = resource(key);
            if (r && !seen.contains(key)) {
                seen.insert(key);
                ordered << r;
            }
        }
    }
    for (const Resource &r : resources) {
        if (!seen.contains(r.key))
            ordered << &r;
    }
    return ordered;
}

// Discards what content held before and fills it even when there are errors, so the result is fit
// for use only when this returns true.
bool loadContent(const QString &dataFolder, Content &content, QStringList &errors)
{
    content = Content();
    // The caller's list may already hold messages; success is judged by those added from here on.
    const int errorsBefore = errors.size();
    const QDir dir(dataFolder);
    // Sorting by name fixes the order in which records are read, and with it the order of the
    // lists in content, whatever order the file system reports.
    const QStringList files = dir.entryList({ QStringLiteral("*.txt") }, QDir::Files, QDir::Name);
    if (files.isEmpty())
        errors << QStringLiteral("%1: no data files").arg(dataFolder);

    QList<Record> records;
    for (const QString &file : files)
        records += readRecords(dir.filePath(file), errors);

    for (const Record &record : records) {
        const auto allowed = allowedFields().constFind(record.kind);
        if (allowed == allowedFields().constEnd()) {
            errors << QStringLiteral("%1: unknown record @%2").arg(record.origin, record.kind);
            continue;
        }
        for (auto it = record.fields.constBegin(); it != record.fields.constEnd(); ++it) {
            if (!allowed->contains(it.key()))
                errors << QStringLiteral("%1: @%2 has no field %3").arg(record.origin, record.kind, it.key());
        }
        // Fetches a required field and reports it when absent or blank. It still returns the empty
        // text, so the record is built and its other fields are checked too.
        const auto need = [&](const QString &field) {
            const QString value = record.fields.value(field);
            if (value.isEmpty())
                errors << QStringLiteral("%1: @%2 %3 needs %4")
                              .arg(record.origin, record.kind, record.key, field);
            return value;
        };
        bool ok = true;
        if (record.kind == u"theme") {
            content.themes.append({ positiveNumber(record.key, &ok), need("name") });
        } else if (record.kind == u"scenario") {
            Scenario scenario;
            scenario.id = positiveNumber(record.key, &ok);
            // A separate flag, because reading the theme number into ok would wipe out a failed
            // scenario id.
            bool themeOk = true;
            scenario.theme = positiveNumber(need("theme"), &themeOk);
            ok = ok && themeOk;
            scenario.name = need("name");
            content.scenarios.append(scenario);
        } else if (record.kind == u"activity") {
            Activity activity;
            activity.id = positiveNumber(record.key, &ok);
            activity.name = need("name");
            for (const QString &number : splitList(need("scenarios"), u',')) {
                bool numberOk = true;
                // A bad number is kept as 0 or a negative value, so the cross check may report it
                // again as a scenario that does not exist.
                activity.scenarios << positiveNumber(number, &numberOk);
                ok = ok && numberOk;
            }
            activity.sources = splitList(need("sources"), u',');
            content.activities.append(activity);
        } else if (record.kind == u"resource") {
            Resource r;
            r.key = record.key;
            r.origin = record.origin;
            const QString type = need("type");
            static const QMap<QString, SourceType> types
                = { { "pictorial", SourceType::Pictorial }, { "written", SourceType::Written },
                      { "map", SourceType::Map }, { "mixed", SourceType::Mixed } };
            if (!types.contains(type))
                errors << QStringLiteral("%1: unknown type \"%2\"").arg(record.origin, type);
            // An unknown type is reported and then treated as written, so the checks below may add
            // messages that follow from this fallback, for instance about a missing book.
            r.type = types.value(type, SourceType::Written);
            r.place = need("place");
            r.period = need("period");
            r.author = record.fields.value("author");
            r.book = record.fields.value("book");
            r.caption = record.fields.value("caption");
            r.museum = record.fields.value("museum");
            r.keywords = splitList(record.fields.value("keywords"), u';');
            r.draw = record.fields.value("draw");
            r.body = record.body;
            // The position in this list decides the stored number: "vase" becomes 1 and "statue"
            // 5. An unknown word has index -1 and so becomes 0, the same value as no kind at all.
            // Reordering the list changes the numbers.
            static const QStringList kinds = { "vase", "coin", "inscription", "temple", "statue" };
            const QString kind = record.fields.value("kind");
            if (!kind.isEmpty()) {
                r.kind = int(kinds.indexOf(kind)) + 1;
                if (r.kind == 0)
                    errors << QStringLiteral("%1: unknown kind \"%2\"").arg(record.origin, kind);
            }
            // Maps count as pictured: they need draw and caption like the other picture sources,
            // but must not carry a kind.
            const bool pictured = r.type != SourceType::Written;
            if (pictured && r.draw.isEmpty())
                errors << QStringLiteral("%1: a picture source needs draw").arg(record.origin);
            if (!pictured && !r.draw.isEmpty())
                errors << QStringLiteral("%1: a written source has no picture").arg(record.origin);
            if ((r.type == SourceType::Pictorial || r.type == SourceType::Mixed) && r.kind == 0)
                errors << QStringLiteral("%1: a pictorial or mixed source needs kind").arg(record.origin);
            if (r.type == SourceType::Map && r.kind != 0)
                errors << QStringLiteral("%1: a map has no kind").arg(record.origin);
            if (pictured && r.caption.isEmpty())
                errors << QStringLiteral("%1: a picture source needs caption").arg(record.origin);
            if (r.type == SourceType::Written && r.book.isEmpty())
                errors << QStringLiteral("%1: a written source needs book").arg(record.origin);
            if ((r.type == SourceType::Written || r.type == SourceType::Mixed) && r.body.isEmpty())
                errors << QStringLiteral("%1: needs a text").arg(record.origin);
            // Has to run before the append, or the resource would find itself and be reported as a
            // duplicate.
            if (content.resource(r.key))
                errors << QStringLiteral("%1: resource %2 defined twice").arg(record.origin, r.key);
            content.resources.append(r);
        } else if (record.kind == u"term") {
            Term t;
            t.oros = record.key;
            t.origin = record.origin;
            static const QMap<QString, GlossaryType> types = { { "people", GlossaryType::People },
                { "places", GlossaryType::Places }, { "notions", GlossaryType::Notions } };
            const QString type = need("type");
            if (!types.contains(type))
                errors << QStringLiteral("%1: unknown glossary type \"%2\"").arg(record.origin, type);
            t.type = types.value(type, GlossaryType::Notions);
            t.draw = record.fields.value("draw");
            t.sound = record.fields.value("sound");
            t.body = record.body;
            if (t.oros.isEmpty() || t.body.isEmpty())
                errors << QStringLiteral("%1: a term needs its name and an explanation").arg(record.origin);
            if (content.term(t.oros))
                errors << QStringLiteral("%1: term %2 defined twice").arg(record.origin, t.oros);
            content.terms.append(t);
        } else if (record.kind == u"comment") {
            // Filled by position, so the values must follow the order of the members in Comment.
            Comment c { record.key, record.fields.value("draw"), record.body, record.origin };
            if (c.key.isEmpty() || c.body.isEmpty())
                errors << QStringLiteral("%1: a comment needs its key and a text").arg(record.origin);
            if (content.comment(c.key))
                errors << QStringLiteral("%1: comment %2 defined twice").arg(record.origin, c.key);
            content.comments.append(c);
        } else {
            QStringList entries;
            for (const QString &line : record.body.split(u'\n')) {
                if (!line.trimmed().isEmpty())
                    entries << line.trimmed();
            }
            // A set drops repeats, so differing sizes reveal one: three lines with two different
            // entries give 3 against 2.
            if (entries.size() != QSet<QString>(entries.begin(), entries.end()).size())
                errors << QStringLiteral("%1: @%2 lists an entry twice").arg(record.origin, record.kind);
            // Unknown kinds were skipped at the top of the loop, so the last choice is reached
            // only by @glossarytypes. Entries are added to the list, so several records of one
            // kind join up.
            QStringList *target = record.kind == u"places" ? &content.places
                : record.kind == u"periods"                ? &content.periods
                : record.kind == u"keywords"               ? &content.keywords
                : record.kind == u"kinds"                  ? &content.kinds
                : record.kind == u"library"                ? &content.library
                                                           : &content.glossaryTypes;
            *target += entries;
        }
        if (!ok)
            errors << QStringLiteral("%1: a number is missing or not a positive whole number")
                          .arg(record.origin);
    }

    // Cross references.
    QSet<int> themeIds;
    // Collects the ids for the scenario check that follows, which needs the complete set. Themes
    // whose numbers could not be read all have id 0, so two of them also show up here as a
    // duplicate.
    for (const Theme &theme : content.themes) {
        if (themeIds.contains(theme.id))
            errors << QStringLiteral("theme %1 defined twice").arg(theme.id);
        themeIds.insert(theme.id);
    }
    QSet<int> scenarioIds;
    for (const Scenario &scenario : content.scenarios) {
        if (scenarioIds.contains(scenario.id))
            errors << QStringLiteral("scenario %1 defined twice").arg(scenario.id);
        scenarioIds.insert(scenario.id);
        if (!themeIds.contains(scenario.theme))
            errors << QStringLiteral("scenario %1 names theme %2, which does not exist")
                          .arg(scenario.id)
                          .arg(scenario.theme);
    }
    QSet<int> activityIds;
    for (const Activity &activity : content.activities) {
        if (activityIds.contains(activity.id))
            errors << QStringLiteral("activity %1 defined twice").arg(activity.id);
        activityIds.insert(activity.id);
        for (int scenario : activity.scenarios) {
            if (!scenarioIds.contains(scenario))
                errors << QStringLiteral("activity %1 names scenario %2, which does not exist")
                              .arg(activity.id)
                              .arg(scenario);
        }
        // Starts afresh for each activity: two activities may share a source, but one may not list
        // it twice.
        QSet<QString> seen;
        for (const QString &key : activity.sources) {
            if (!content.resource(key))
                errors << QStringLiteral("activity %1 names source %2, which does not exist")
                              .arg(activity.id)
                              .arg(key);
            if (seen.contains(key))
                errors << QStringLiteral("activity %1 lists source %2 twice").arg(activity.id).arg(key);
            seen.insert(key);
        }
    }
    // Parses one text and checks that each hot phrase leads to an existing term or comment. Texts
    // that may not hold phrases are parsed as well, so that their markup errors are found.
    const auto checkText = [&](const QString &origin, const QString &body, bool hotPhrasesAllowed) {
        const MarkedText marked = parseMarkup(body);
        if (!marked.error.isEmpty())
            errors << QStringLiteral("%1: %2").arg(origin, marked.error);
        if (!hotPhrasesAllowed && !marked.phrases.isEmpty())
            errors << QStringLiteral("%1: this text cannot hold hot phrases").arg(origin);
        QSet<QString> glossaryTargets;
        QSet<QString> commentTargets;
        for (const HotPhrase &phrase : marked.phrases) {
            const bool glossary = phrase.kind == HotPhrase::Kind::Glossary;
            if (glossary && !content.term(phrase.target))
                errors << QStringLiteral("%1: no glossary term \"%2\"").arg(origin, phrase.target);
            if (!glossary && !content.comment(phrase.target))
                errors << QStringLiteral("%1: no comment \"%2\"").arg(origin, phrase.target);
            // Terms and comments are tracked apart, so one text may link to a term and a comment
            // of the same name, but not twice to either.
            QSet<QString> &targets = glossary ? glossaryTargets : commentTargets;
            if (targets.contains(phrase.target))
                errors << QStringLiteral("%1: \"%2\" is linked twice in one text").arg(origin, phrase.target);
            targets.insert(phrase.target);
            // Counts UTF-16 units: 255 pass, 256 are refused.
            if (phrase.phrase.size() > 255)
                errors << QStringLiteral("%1: the phrase \"%2\" is too long").arg(origin, phrase.phrase);
        }
    };
    for (const Resource &r : content.resources) {
        // Must match a line of @places exactly, including case. A resource without a place gets a
        // second message here, about an undeclared empty name.
        if (!content.places.contains(r.place))
            errors << QStringLiteral("%1: undeclared place \"%2\"").arg(r.origin, r.place);
        if (!content.periods.contains(r.period))
            errors << QStringLiteral("%1: undeclared period \"%2\"").arg(r.origin, r.period);
        for (const QString &keyword : r.keywords) {
            if (!content.keywords.contains(keyword))
                errors << QStringLiteral("%1: undeclared keyword \"%2\"").arg(r.origin, keyword);
        }
        // Pictures and maps show their legend as plain text, so only texts and mixed legends
        // carry hot phrases.
        const bool rich = r.type == SourceType::Written || r.type == SourceType::Mixed;
        checkText(r.origin, r.body, rich);
        for (const QString &value : { r.author, r.book, r.caption, r.museum, r.place, r.period }) {
            if (value.size() > 255)
                errors << QStringLiteral("%1: \"%2\" is longer than 255 characters").arg(r.origin, value);
        }
    }
    // Explanations and comments cannot hold hot phrases, so links go one step deep, from a source
    // text to its target.
    for (const Term &t : content.terms)
        checkText(t.origin, t.body, false);
    for (const Comment &c : content.comments)
        checkText(c.origin, c.body, false);
    // Five entries, as many as the kind words a resource may use, which are numbered 1 to 5.
    if (content.kinds.size() != 5)
        errors << QStringLiteral("@kinds must list the five picture kinds");
    if (content.glossaryTypes.size() != 3)
        errors << QStringLiteral("@glossarytypes must list the three glossary sections");
    return errors.size() == errorsBefore;
}

} // namespace demo
