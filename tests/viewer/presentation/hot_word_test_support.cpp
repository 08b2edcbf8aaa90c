/*
 * Builds what the hot-word tests stand on: small coloured texts, a plain reference for marking,
 * and a content database in a fresh folder. A short markup is turned into RTF bytes, which the
 * platform's RTF reader loads into a document. referenceMark then applies the marking rule to one
 * phrase at a time, for comparison. SetUp must run before the helpers that write files or rows,
 * since they use the program folder and the global database it sets. The add helpers return the
 * ids that the link helpers take.
 */
#include "tests/viewer/presentation/hot_word_test_support.h"

#include "content_db/mod_create_db.h"
#include "platform/database/database.h"
#include "platform/rtf/rich_text_runs.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/ui/form.h"
#include "tests/support/test_env.h"
#include "viewer/shell/mod_global.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextDocument>

namespace hwtest {

namespace {

void appendText(QByteArray &rtf, const QString &text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('\n'))
            rtf += "\\par\n";
        else if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            rtf += '\\' + QByteArray(1, char(c.unicode()));
        else if (c.unicode() < 128)
            rtf += char(c.unicode());
        else
            rtf += "\\u" + QByteArray::number(qint16(c.unicode())) + '?';
    }
}

QByteArray pictureRtf()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return "{\\pict\\pngblip\\picw4\\pich4 " + png.toHex() + "}";
}

} // namespace

QByteArray rtfFromMarkup(const QString &markup)
{
    // The colour table opens with an empty entry, the automatic colour, so \cf1 is red, \cf2 blue
    // and \cf3 green.
    QByteArray rtf
        = "{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0\\fnil\\fcharset161 Times New Roman;}}"
          "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green128\\blue0;}\n"
          "\\f0\\fs24 ";
    int at = 0;
    while (at < markup.size()) {
        // An opening bracket begins a tag and needs its closing one later in the text, so plain
        // text cannot hold '['.
        const int open = markup.indexOf(QLatin1Char('['), at);
        if (open < 0) {
            appendText(rtf, markup.mid(at));
            break;
        }
        appendText(rtf, markup.mid(at, open - at));
        const int close = markup.indexOf(QLatin1Char(']'), open);
        const QString tag = markup.mid(open + 1, close - open - 1);
        at = close + 1;
        if (tag == QLatin1String("pic")) {
            rtf += pictureRtf();
            continue;
        }
        const int colon = tag.indexOf(QLatin1Char(':'));
        const QString kind = tag.left(colon);
        const QString text = tag.mid(colon + 1);
        // The braces make a group, so bold and colour end with it and the text after is plain
        // again. "r" is bold red, "rp" red without bold.
        if (kind == QLatin1String("r")) {
            rtf += "{\\b\\cf1 ";
            appendText(rtf, text);
            rtf += "}";
        } else if (kind == QLatin1String("b")) {
            rtf += "{\\cf2 ";
            appendText(rtf, text);
            rtf += "}";
        } else if (kind == QLatin1String("g")) {
            rtf += "{\\cf3 ";
            appendText(rtf, text);
            rtf += "}";
        } else if (kind == QLatin1String("rp")) {
            rtf += "{\\cf1 ";
            appendText(rtf, text);
            rtf += "}";
        } else if (kind == QLatin1String("rk")) {
            rtf += "{\\b\\cf1 ";
            appendText(rtf, text.left(1));
            rtf += "}";
            appendText(rtf, text.mid(1));
        } else {
            ADD_FAILURE() << "unknown markup " << qPrintable(tag);
        }
    }
    rtf += "}";
    return rtf;
}

std::pair<int, int> referenceMark(const QTextDocument &document, const QString &phrase)
{
    const auto isBlack = [](const QColor &colour) { return colour.rgb() == QColor(Qt::black).rgb(); };
    if (phrase.isEmpty())
        return { 0, 0 };
    const QString text = document.toPlainText();
    for (int from = 0;;) {
        const int at = text.indexOf(phrase, from, Qt::CaseInsensitive);
        if (at < 0)
            return { 0, 0 };
        // A black start moves the search one character on; the first coloured start settles the
        // result, whether or not the span is of one colour. For Κόρινθος found all in red at 17
        // the result is 17, 25.
        if (!isBlack(platform::characterColour(document, at))) {
            const std::optional<QColor> colour = platform::spanColour(document, at, int(phrase.size()));
            if (!colour || isBlack(*colour))
                return { 0, 0 };
            return { at, at + int(phrase.size()) };
        }
        from = at + 1;
    }
}

// Returns nothing because the ASSERT macros need a void function. A failure ends this helper and
// not the test that called it, which goes on with whatever the document holds.
void readMarkup(const QString &markup, QTextDocument &document)
{
    const platform::RtfResult result = platform::readRtf(rtfFromMarkup(markup), document);
    ASSERT_TRUE(result.ok()) << qPrintable(result.message);
}

void ContentTest::SetUp()
{
    programFolder = testenv::freshDir(QStringLiteral("program"));
    for (const char *folder : { "Ormelina/RTFs", "Ormelina/Photos", "Ormelina/Pictures" })
        QDir(programFolder).mkpath(QString::fromLatin1(folder));
    modGlobal::setProgramFolder(programFolder);

    const QString database = testenv::freshDir(QStringLiteral("content")) + QStringLiteral("/content.sqlite");
    ASSERT_TRUE(CreateContentDatabase(database));
    platform::DbError error;
    modGlobal::ContentDatabase = platform::Database::open(database, platform::OpenMode::Exclusive, &error);
    ASSERT_TRUE(modGlobal::ContentDatabase) << qPrintable(error.description);
    // addTextResource writes place 1 and chronological 1 into each resource, so both rows are put
    // in first.
    exec(QStringLiteral("INSERT INTO Places (PlaceID, Place) VALUES (1, 'Κόρινθος')"));
    exec(QStringLiteral("INSERT INTO Chronologicals (ChronologicalID, Chronological) VALUES (1, 'Αρχαϊκή')"));
    for (int type = 1; type <= 3; ++type)
        exec(QStringLiteral("INSERT INTO EuretirioTypes (EuretirioTypeID, EuretirioType) VALUES (?, ?)"),
            { type, QStringLiteral("type %1").arg(type) });
    platform::MessageService::clearShown();
}

void ContentTest::TearDown()
{
    // Windows go before the globals, so that none is left alive when the state it may read is
    // reset.
    m_area.reset();
    platform::Form::destroySharedForms();
    modGlobal::reset();
    modGlobal::setProgramFolder(QString());
}

// Values are bound and not pasted into the statement, so quotes in a phrase need no care. An empty
// QVariant is stored as null.
void ContentTest::exec(const QString &sql, const QVariantList &parameters)
{
    const auto error = modGlobal::ContentDatabase->execute(sql, parameters);
    ASSERT_FALSE(error) << qPrintable(sql) << ": " << qPrintable(error->description);
}

int ContentTest::addTextResource(const QVariant &textPath)
{
    exec(QStringLiteral("INSERT INTO Resources (ResTypeID, PlaceID, ChronologicalID, Book, TextPath) "
                        "VALUES (2, 1, 1, 'Βιβλίο', ?)"),
        { textPath });
    // The new row is taken to be the one with the highest id. If the query fails, the result is 0.
    auto rows = modGlobal::ContentDatabase->openRecordset(
        QStringLiteral("SELECT MAX(ResourceID) AS id FROM Resources"));
    return rows ? rows->value(QStringLiteral("id")).toInt() : 0;
}

int ContentTest::addComment(const CommentRow &row)
{
    exec(QStringLiteral("INSERT INTO Comments (Comment, Picture) VALUES (?, ?)"), { row.text, row.picture });
    auto rows = modGlobal::ContentDatabase->openRecordset(
        QStringLiteral("SELECT MAX(CommentID) AS id FROM Comments"));
    return rows ? rows->value(QStringLiteral("id")).toInt() : 0;
}

int ContentTest::addTerm(const TermRow &row)
{
    exec(QStringLiteral(
             "INSERT INTO Euretirio (Oros, EuretirioTypeID, Epexigisi, Picture) VALUES (?, ?, ?, ?)"),
        { row.term, row.type, row.explanation, row.picture });
    auto rows = modGlobal::ContentDatabase->openRecordset(
        QStringLiteral("SELECT MAX(EuretirioID) AS id FROM Euretirio"));
    return rows ? rows->value(QStringLiteral("id")).toInt() : 0;
}

void ContentTest::linkComment(int resource, int comment, const QVariant &phrase)
{
    // The parameters follow the column order, comment before resource, the reverse of this
    // method's own arguments. The statement in linkTerm has the resource first.
    exec(QStringLiteral(
             "INSERT INTO RelCommentResource (CommentID, ResourceID, ExactPhrase) VALUES (?, ?, ?)"),
        { comment, resource, phrase });
}

void ContentTest::linkTerm(int resource, int term, const QVariant &phrase)
{
    exec(QStringLiteral(
             "INSERT INTO RelEuretirioResource (ResourceID, EuretirioID, ExactPhrase) VALUES (?, ?, ?)"),
        { resource, term, phrase });
}

QString ContentTest::writeRtf(const QString &fileName, const QByteArray &bytes)
{
    const QString path = programFolder + QStringLiteral("/Ormelina/RTFs/") + fileName;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    file.write(bytes);
    return path;
}

QString ContentTest::writePhoto(const QString &fileName, const QSize &size, const QColor &colour)
{
    const QString path = programFolder + QStringLiteral("/Ormelina/Photos/") + fileName;
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    // Qt picks the image format from the suffix of the name, so a photo needs one that it can
    // write.
    EXPECT_TRUE(image.save(path)) << qPrintable(path);
    return path;
}

QMdiArea &ContentTest::area()
{
    // Made on first use, so tests that ask for no area create none; later calls return the same
    // one until TearDown deletes it.
    if (!m_area) {
        m_area = std::make_unique<QMdiArea>();
        m_area->resize(900, 700);
        m_area->show();
    }
    return *m_area;
}

} // namespace hwtest
