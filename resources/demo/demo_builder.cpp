/*
 * Turns the demo content into a database and media files and writes them out in two folder
 * layouts, one for the viewer and one for the authoring program. Builder::prepare comes first: it
 * numbers the content, renders texts, pictures and sounds in memory and records their file names.
 * Builder::fillDatabase then inserts rows with those numbers and names. buildDemo drives both,
 * writes the layouts and seals the viewer's database at the end. Failures are collected as
 * messages in one list shared by all steps, and a failed step ends the build.
 */
#include "resources/demo/demo_builder.h"

#include "content_db/mod_create_db.h"
#include "platform/database/database.h"
#include "platform/database/sealed_database.h"
#include "platform/rtf/rtf_writer.h"
#include "platform/ui/message_service.h"
#include "resources/demo/demo_markup.h"
#include "resources/demo/demo_pictures.h"
#include "resources/demo/demo_sounds.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <QTextDocument>

namespace demo {

namespace {

// One generated file and the sub-folder it goes to in each layout (empty: not in that layout).
struct OutputFile
{
    QString viewerFolder;
    QString authoringFolder;
    QString name;
    // The finished contents; nothing reaches the disk until buildDemo has filled the database and
    // calls writeLayout.
    QByteArray bytes;
};

// An invalid QVariant stands for a column with nothing in it. Lookups in Builder's maps rely on
// this: a key without an entry gives an empty string and so an empty column.
QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Ids handed out here start at 1, so zero or less means that there is nothing to refer to.
QVariant idOrNull(int id)
{
    return id > 0 ? QVariant(id) : QVariant();
}

QByteArray jpegBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 88);
    return bytes;
}

QByteArray bmpBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The conversion leaves three bytes for each pixel, with no palette and no alpha channel.
    image.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP");
    return bytes;
}

QByteArray rtfOf(const QString &body)
{
    QTextDocument document;
    buildDocument(body, document);
    return platform::writeRtf(document);
}

// Puts the bytes at the path and reports success also when nothing had to be written. A file that
// is missing or cannot be read simply goes on to the write.
bool writeFile(const QString &path, const QByteArray &bytes, QStringList &errors)
{
    QFile existing(path);
    // The sizes are compared first, so the old file is read only when it could be equal.
    if (existing.open(QIODevice::ReadOnly) && existing.size() == bytes.size() && existing.readAll() == bytes)
        return true; // unchanged: keep its time stamp
    // The old file must be closed before the new one takes its place, since Windows does not
    // replace a file that is still open.
    existing.close();
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and puts it in place on commit. A short write stops
    // before the commit and leaves the old file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        errors << QStringLiteral("%1: cannot be written (%2)").arg(path, file.errorString());
        return false;
    }
    return true;
}

// Writes the files of one layout and removes the files that an earlier run wrote there but this
// one did not; files put there by others are never touched.
bool writeLayout(const QString &root, const QStringList &subFolders,
    const QList<QPair<QString, QByteArray>> &files, QStringList &errors)
{
    QDir dir;
    if (!dir.mkpath(root)) {
        errors << QStringLiteral("%1: cannot be made").arg(root);
        return false;
    }
    // Folders are made even when no file goes into them, as with the viewer's Videos and DOCs.
    for (const QString &sub : subFolders) {
        if (!dir.mkpath(QDir(root).filePath(sub))) {
            errors << QStringLiteral("%1/%2: cannot be made").arg(root, sub);
            return false;
        }
    }
    const QString manifestPath = QDir(root).filePath(QString::fromLatin1(kManifestFileName));
    // Starts as the list of the last run and loses each name handled in this one, so what is left
    // is stale. With A, B and C in the manifest and A and C in this run, B remains and is removed.
    QSet<QString> previous;
    QFile manifest(manifestPath);
    if (manifest.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : manifest.readAll().split('\n')) {
            // The manifest ends with a line break, so the split gives an empty last piece that is
            // no file name.
            if (!line.trimmed().isEmpty())
                previous.insert(QString::fromUtf8(line.trimmed()));
        }
        manifest.close();
    }
    QStringList written;
    bool ok = true;
    for (const auto &file : files) {
        // The call stands before "&& ok" so that one failure does not stop the remaining files
        // from being written and their errors from being collected.
        ok = writeFile(QDir(root).filePath(file.first), file.second, errors) && ok;
        written << file.first;
        // This also happens after a failed write, so an older copy of that file is not taken for
        // stale and removed.
        previous.remove(file.first);
    }
    for (const QString &stale : std::as_const(previous)) {
        // Only names of our own layout: a damaged manifest cannot send the removal elsewhere.
        if (!stale.contains(u"..") && !QDir::isAbsolutePath(stale))
            QFile::remove(QDir(root).filePath(stale));
    }
    // Sorting makes the same set of files give the same manifest bytes, and writeFile then leaves
    // the manifest alone.
    written.sort();
    return writeFile(manifestPath, written.join(u'\n').toUtf8() + '\n', errors) && ok;
}

// Holds what prepare and fillDatabase share: the numbers, the file names and the rendered texts.
// Both the content and the error list are kept as references and have to outlive the object.
// Without prepare the maps are empty, and fillDatabase would insert zeros as ids.
class Builder
{
public:
    Builder(const Content &content, QStringList &errors)
        : m_content(content)
        , m_errors(errors)
    {
    }

    bool prepare();
    bool fillDatabase(platform::Database &db);
    QList<OutputFile> files() const { return m_files; }

private:
    void picture(const QString &recipe, const QString &caption, const QString &viewerFolder,
        const QString &authoringFolder, const QString &name);
    bool run(platform::Database &db, const QString &sql, const QVariantList &values);

    const Content &m_content;
    QStringList &m_errors;
    QList<OutputFile> m_files;
    // Numbers are positions counted from 1, here in the order of numberedResources(); terms and
    // comments follow the order of their own lists.
    QHash<QString, int> m_resourceIds;
    QHash<QString, int> m_termIds;
    QHash<QString, int> m_commentIds;
    QHash<QString, QString> m_textPaths; // resource key → rich-text file
    QHash<QString, QString> m_picturePaths; // resource key → picture file
    QHash<QString, QString> m_textRtf; // resource key → rich text of a written source
    // The term maps are keyed by the term's oros and the last one by the comment's key.
    QHash<QString, QString> m_termPictures, m_termSounds, m_termRtf, m_commentPictures;
};

// Renders one picture and queues it for the folders given. When the drawing fails, a message is
// added and no file is queued; the callers still record the name, but prepare then returns false
// and no database is built from it.
void Builder::picture(const QString &recipe, const QString &caption, const QString &viewerFolder,
    const QString &authoringFolder, const QString &name)
{
    QString error;
    const QImage image = drawPicture(recipe, caption, &error);
    if (image.isNull()) {
        m_errors << QStringLiteral("%1: %2").arg(name, error);
        return;
    }
    m_files.append({ viewerFolder, authoringFolder, name, jpegBytes(image) });
}

// Fills the maps and the file list, going on after a failure so that one run reports as many
// problems as possible. The order of the content decides the numbers: a resource inserted in the
// middle shifts the ids and file names of those after it.
bool Builder::prepare()
{
    const QList<const Resource *> numbered = m_content.numberedResources();
    for (int i = 0; i < numbered.size(); ++i)
        m_resourceIds.insert(numbered[i]->key, i + 1);
    for (int i = 0; i < m_content.terms.size(); ++i)
        m_termIds.insert(m_content.terms[i].oros, i + 1);
    for (int i = 0; i < m_content.comments.size(); ++i)
        m_commentIds.insert(m_content.comments[i].key, i + 1);

    for (const Resource *r : numbered) {
        const int id = m_resourceIds.value(r->key);
        // A mixed source passes both this test and the next, so it gets a text file and a picture
        // under the same number.
        if (r->type == SourceType::Written || r->type == SourceType::Mixed) {
            const QString name = numberedFileName('R', id, QStringLiteral("rtf"));
            const QByteArray rtf = rtfOf(r->body);
            // The text has the same file name in both layouts, but the folder is called RTFs in
            // one and Piges in the other.
            m_files.append({ QStringLiteral("RTFs"), QStringLiteral("Piges"), name, rtf });
            m_textPaths.insert(r->key, name);
            // Only a purely written source also carries its text in the database; a mixed one is
            // reached through its file path. Latin-1 turns each byte into one character, so no
            // byte is lost.
            if (r->type == SourceType::Written)
                m_textRtf.insert(r->key, QString::fromLatin1(rtf));
        }
        if (r->type != SourceType::Written) {
            const QString name = numberedFileName('P', id, QStringLiteral("jpg"));
            picture(r->draw, r->caption, QStringLiteral("Pictures"), QStringLiteral("Pictures"), name);
            m_picturePaths.insert(r->key, name);
        }
    }
    for (const Term &t : m_content.terms) {
        const int id = m_termIds.value(t.oros);
        // A term's explanation goes into the database only and gets no file.
        m_termRtf.insert(t.oros, QString::fromLatin1(rtfOf(t.body)));
        if (!t.draw.isEmpty()) {
            // Resource 1 and term 1 both produce P0000001.jpg. They do not collide because
            // resources go to Pictures and terms to Photos.
            const QString name = numberedFileName('P', id, QStringLiteral("jpg"));
            // A portrait carries the name already.
            const bool named = t.draw.startsWith(QStringLiteral("portrait"));
            picture(
                t.draw, named ? QString() : t.oros, QStringLiteral("Photos"), QStringLiteral("Photos"), name);
            m_termPictures.insert(t.oros, name);
        }
        if (!t.sound.isEmpty()) {
            QString error;
            const QByteArray wav = synthesise(t.sound, &error);
            // Empty sound data marks a failure. The name is recorded only on success, so
            // m_termSounds lists just the sounds that have a file.
            if (wav.isEmpty()) {
                m_errors << QStringLiteral("%1: %2").arg(t.origin, error);
            } else {
                const QString name = numberedFileName('S', id, QStringLiteral("wav"));
                m_files.append({ QStringLiteral("Sounds"), QStringLiteral("Sounds"), name, wav });
                m_termSounds.insert(t.oros, name);
            }
        }
    }
    for (const Comment &c : m_content.comments) {
        if (c.draw.isEmpty())
            continue;
        // Comment pictures share the Photos folder with the terms, and the letter C keeps their
        // names apart.
        const QString name = numberedFileName('C', m_commentIds.value(c.key), QStringLiteral("jpg"));
        picture(c.draw, QString(), QStringLiteral("Photos"), QStringLiteral("Photos"), name);
        m_commentPictures.insert(c.key, name);
    }

    // Files of the main viewer's own layout: the introduction's narration (played here as short
    // melodies) and the sketch that worksheet 9 opens on the drawing board. The start music belongs to
    // the program's own resources.
    QString error;
    // The position in this list decides the file: the first melody becomes E1.wav and the seventh
    // E7.wav.
    const QStringList narration = { QStringLiteral("lyre E4 G4 B4 E5 D5 B4"),
        QStringLiteral("aulos A4 B4 C5 B4 A4 G4 A4"), QStringLiteral("lyre A3 C4 E4 A4 G4 E4 C4"),
        QStringLiteral("aulos D4 E4 F4 E4 D4 C4 D4"), QStringLiteral("lyre G3 B3 D4 G4 F#4 D4 B3"),
        QStringLiteral("aulos E4 G4 A4 G4 E4 D4 E4"), QStringLiteral("lyre D4 F4 A4 D5") };
    for (int i = 0; i < narration.size(); ++i)
        m_files.append({ QStringLiteral("Sounds"), QString(), QStringLiteral("E%1.wav").arg(i + 1),
            synthesise(narration[i], &error) });
    // The empty authoring folder keeps this file, like the narration, out of the authoring layout.
    m_files.append({ QStringLiteral("Pictures"), QString(), QStringLiteral("P000074.bmp"),
        bmpBytes(drawDemandSketch()) });
    // Messages that were in the list beforehand count as well, so the caller has to pass an empty
    // list.
    return m_errors.isEmpty();
}

// Executes one statement and adds a message when it fails, leaving the caller to decide whether to
// go on.
bool Builder::run(platform::Database &db, const QString &sql, const QVariantList &values)
{
    if (const auto error = db.execute(sql, values)) {
        // The SQL and the description go in with one arg() call, so a percent sign inside the SQL
        // is not taken for a place marker.
        m_errors << QStringLiteral("%1 %2: %3").arg(error->number).arg(sql, error->description);
        return false;
    }
    return true;
}

// Rows that others refer to come first: lookup tables and themes, then scenarios, activities and
// resources, then the link tables. Each insert runs before "&& ok" is tested, so later rows are
// tried after an error too. Committing is left to the caller.
bool Builder::fillDatabase(platform::Database &db)
{
    bool ok = true;
    // Fills a two-column table, giving the first name id 1. Resources find the same ids again with
    // indexOf() + 1: the third place has index 2 and id 3. A name has to be in its list, because a
    // miss gives -1 + 1 = 0, an id that no row has.
    const auto lookup = [&](const QString &table, const QString &idField, const QString &nameField,
                            const QStringList &names) {
        for (int i = 0; i < names.size(); ++i)
            ok = run(db,
                     QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(table, idField, nameField),
                     { i + 1, names[i] })
                && ok;
    };
    lookup(QStringLiteral("FotoKind"), QStringLiteral("FotoKindID"), QStringLiteral("FotoKind"),
        m_content.kinds);
    lookup(QStringLiteral("EuretirioTypes"), QStringLiteral("EuretirioTypeID"),
        QStringLiteral("EuretirioType"), m_content.glossaryTypes);
    lookup(QStringLiteral("Places"), QStringLiteral("PlaceID"), QStringLiteral("Place"), m_content.places);
    lookup(QStringLiteral("Chronologicals"), QStringLiteral("ChronologicalID"),
        QStringLiteral("Chronological"), m_content.periods);
    lookup(QStringLiteral("Keywords"), QStringLiteral("KeywordID"), QStringLiteral("Keyword"),
        m_content.keywords);

    // Themes, scenarios and activities bring their own ids from the content, unlike the tables
    // numbered by position.
    for (const Theme &theme : m_content.themes)
        ok = run(db, QStringLiteral("INSERT INTO Themes (ThemeID, Theme) VALUES (?, ?)"),
                 { theme.id, theme.name })
            && ok;
    for (const Scenario &s : m_content.scenarios)
        ok = run(db, QStringLiteral("INSERT INTO Scenarios (ScenarioID, ThemeID, Scenario) VALUES (?, ?, ?)"),
                 { s.id, s.theme, s.name })
            && ok;
    // Activities have no worksheet document of their own in the demo: the main viewer shows its
    // built-in worksheets.
    for (const Activity &a : m_content.activities)
        ok = run(db,
                 QStringLiteral("INSERT INTO Activities (ActivityID, Activity, Actions, ActionsDocument) "
                                "VALUES (?, ?, ?, ?)"),
                 { a.id, a.name, QVariant(), QVariant() })
            && ok;
    // A second pass, after the activities themselves are in, so that both ends of each link exist.
    for (const Activity &a : m_content.activities) {
        for (int scenario : a.scenarios)
            ok = run(db,
                     QStringLiteral("INSERT INTO RelScenarioActivity (ScenarioID, ActivityID) VALUES (?, ?)"),
                     { scenario, a.id })
                && ok;
    }

    for (const Resource *r : m_content.numberedResources()) {
        const int id = m_resourceIds.value(r->key);
        // The body without its markup. It is stored as the legend of sources with a picture; for a
        // written source that column stays empty, as the body is stored as rich text.
        const QString legend = parseMarkup(r->body).plainText;
        ok = run(db,
                 QStringLiteral("INSERT INTO Resources (ResourceID, ResTypeID, PlaceID, ChronologicalID, "
                                "Author, Book, TextRTF, "
                                "TextPath, PicturePath, Caption, Lezanda, Kind, Museum) VALUES (?, ?, ?, ?, "
                                "?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 { id, int(r->type), int(m_content.places.indexOf(r->place)) + 1,
                     int(m_content.periods.indexOf(r->period)) + 1, textOrNull(r->author),
                     textOrNull(r->book), textOrNull(m_textRtf.value(r->key)),
                     textOrNull(m_textPaths.value(r->key)), textOrNull(m_picturePaths.value(r->key)),
                     textOrNull(r->caption), r->type == SourceType::Written ? QVariant() : textOrNull(legend),
                     idOrNull(r->kind), textOrNull(r->museum) })
            && ok;
        for (const QString &keyword : r->keywords)
            ok = run(db,
                     QStringLiteral("INSERT INTO RelKeywordResource (KeywordID, ResourceID) VALUES (?, ?)"),
                     { int(m_content.keywords.indexOf(keyword)) + 1, id })
                && ok;
    }
    for (const Activity &a : m_content.activities) {
        // AA is the source's place within its activity, counted from 1, and so keeps the order of
        // the list.
        for (int i = 0; i < a.sources.size(); ++i)
            ok = run(db,
                     QStringLiteral(
                         "INSERT INTO RelActivityResource (ActivityID, ResourceID, AA) VALUES (?, ?, ?)"),
                     { a.id, m_resourceIds.value(a.sources[i]), i + 1 })
                && ok;
    }

    // The explanation is passed as it is, while a missing picture or sound leaves its column
    // empty.
    for (const Term &t : m_content.terms)
        ok = run(db,
                 QStringLiteral("INSERT INTO Euretirio (EuretirioID, EuretirioTypeID, Oros, Epexigisi, "
                                "Picture, Video, Sound) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 { m_termIds.value(t.oros), int(t.type), t.oros, m_termRtf.value(t.oros),
                     textOrNull(m_termPictures.value(t.oros)), QVariant(),
                     textOrNull(m_termSounds.value(t.oros)) })
            && ok;
    for (const Comment &c : m_content.comments)
        ok = run(db, QStringLiteral("INSERT INTO Comments (CommentID, Comment, Picture) VALUES (?, ?, ?)"),
                 { m_commentIds.value(c.key), parseMarkup(c.body).plainText,
                     textOrNull(m_commentPictures.value(c.key)) })
            && ok;

    // The hot phrases: a link row per marked phrase, holding only the phrase.
    for (const Resource *r : m_content.numberedResources()) {
        for (const HotPhrase &phrase : parseMarkup(r->body).phrases) {
            // A glossary target is a term's oros; any other phrase is looked up as a comment key.
            // The two link tables name their id columns in opposite order, and the values follow.
            if (phrase.kind == HotPhrase::Kind::Glossary)
                ok = run(db,
                         QStringLiteral("INSERT INTO RelEuretirioResource (ResourceID, EuretirioID, "
                                        "ExactPhrase) VALUES (?, ?, ?)"),
                         { m_resourceIds.value(r->key), m_termIds.value(phrase.target), phrase.phrase })
                    && ok;
            else
                ok = run(db,
                         QStringLiteral("INSERT INTO RelCommentResource (CommentID, ResourceID, ExactPhrase) "
                                        "VALUES (?, ?, ?)"),
                         { m_commentIds.value(phrase.target), m_resourceIds.value(r->key), phrase.phrase })
                    && ok;
        }
    }
    return ok;
}

} // namespace

// Pads the number with zeros to seven digits: R, 12 and rtf give R0000012.rtf. A longer number is
// not cut.
QString numberedFileName(char letter, int id, const QString &extension)
{
    return QStringLiteral("%1%2.%3").arg(QLatin1Char(letter)).arg(id, 7, 10, QLatin1Char('0')).arg(extension);
}

// Returns true only when both layouts and the sealed database are in place. A failure returns at
// once, except that the second layout is still tried after the first has failed.
bool buildDemo(const Content &content, const BuildOptions &options, QStringList &errors)
{
    Builder builder(content, errors);
    if (!builder.prepare())
        return false;

    // The database is made in the work folder, then sealed for the viewer and copied plain for the
    // authoring program.
    if (!QDir().mkpath(options.workFolder)) {
        errors << QStringLiteral("%1: cannot be made").arg(options.workFolder);
        return false;
    }
    const QString plainPath = QDir(options.workFolder).filePath(QString::fromLatin1(kDatabaseFileName));
    // Removes the database of an earlier run, so that creation does not meet an old file.
    QFile::remove(plainPath);
    {
        platform::ScopedMessageRecorder quiet; // a build has no one to answer a message box
        if (!CreateContentDatabase(plainPath)) {
            // The recorded messages are copied while the recorder is still in scope.
            for (const platform::Message &m : platform::MessageService::shown())
                errors << m.text;
            errors << QStringLiteral("%1: the database could not be created").arg(plainPath);
            return false;
        }
    }
    {
        platform::DbError error;
        auto db = platform::Database::open(plainPath, platform::OpenMode::Exclusive, &error);
        if (!db) {
            errors << QStringLiteral("%1: %2").arg(plainPath, error.description);
            return false;
        }
        // All rows go in under one transaction, and each early return below leaves it without a
        // commit.
        platform::Transaction transaction(*db);
        if (transaction.error()) {
            errors << transaction.error()->description;
            return false;
        }
        if (!builder.fillDatabase(*db))
            return false;
        if (const auto commitError = transaction.commit()) {
            errors << commitError->description;
            return false;
        }
        // The database was opened for exclusive use, so it is closed before its file is read back
        // below and sealed later.
        db->close();
    }
    QFile plainFile(plainPath);
    if (!plainFile.open(QIODevice::ReadOnly)) {
        errors << QStringLiteral("%1: cannot be read back").arg(plainPath);
        return false;
    }
    const QByteArray plainBytes = plainFile.readAll();
    plainFile.close();

    QList<QPair<QString, QByteArray>> viewerFiles;
    QList<QPair<QString, QByteArray>> authoringFiles;
    for (const OutputFile &file : builder.files()) {
        // An empty folder means that the layout does not get the file; one with both folders set
        // goes to both.
        if (!file.viewerFolder.isEmpty())
            viewerFiles.append({ file.viewerFolder + u'/' + file.name, file.bytes });
        if (!file.authoringFolder.isEmpty())
            authoringFiles.append({ file.authoringFolder + u'/' + file.name, file.bytes });
    }
    // The plain database lies at the root of the authoring layout and is listed in that layout's
    // manifest like the other files.
    authoringFiles.append({ QString::fromLatin1(kDatabaseFileName), plainBytes });
    bool ok = writeLayout(options.viewerFolder,
        { QStringLiteral("RTFs"), QStringLiteral("Pictures"), QStringLiteral("Photos"),
            QStringLiteral("Sounds"), QStringLiteral("Videos"), QStringLiteral("DOCs") },
        viewerFiles, errors);
    // Also runs when the viewer's layout has failed, so the errors of both are reported together.
    ok = writeLayout(options.authoringFolder,
             { QStringLiteral("Actions"), QStringLiteral("Piges"), QStringLiteral("Photos"),
                 QStringLiteral("Pictures"), QStringLiteral("Sounds"), QStringLiteral("Videos") },
             authoringFiles, errors)
        && ok;
    // Stopping here keeps the viewer's sealed database from being replaced while some of the files
    // it names could not be written.
    if (!ok)
        return false;

    // The sealed database is written last and on its own, atomically by the seal itself.
    const QString sealedPath = QDir(options.viewerFolder).filePath(QString::fromLatin1(kDatabaseFileName));
    // The seal works from the plain file in the work folder, which therefore has to stay there
    // until this point.
    if (const auto error = platform::SealedDatabase::seal(plainPath, sealedPath, options.password)) {
        errors << QStringLiteral("%1: %2").arg(sealedPath, error->description);
        return false;
    }
    return true;
}

} // namespace demo
