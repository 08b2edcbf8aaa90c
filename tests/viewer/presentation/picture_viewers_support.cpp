/*
 * Builds the surroundings in which the viewer tests run and takes them down again. Setup creates a
 * program folder and an empty content database, opens the database as the program's global one,
 * and puts in place a handler that records drags instead of performing them. Tests then insert
 * rows and write files, and the viewers find both through the same globals as in the program. The
 * free functions send mouse events straight to a widget, so no real pointer is needed. Teardown
 * has to reset the globals, because they outlive the fixture.
 */
#include "tests/viewer/presentation/picture_viewers_support.h"

#include "content_db/mod_create_db.h"
#include "platform/database/database.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/form.h"
#include "tests/support/test_env.h"
#include "viewer/shell/mod_global.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMouseEvent>

namespace pvtest {

void PresentationTest::SetUp()
{
    programFolder = testenv::freshDir(QStringLiteral("program"));
    QDir(programFolder).mkpath(QStringLiteral("Ormelina/Pictures"));
    QDir(programFolder).mkpath(QStringLiteral("Ormelina/RTFs"));
    modGlobal::setProgramFolder(programFolder);

    const QString database = testenv::freshDir(QStringLiteral("content")) + QStringLiteral("/content.sqlite");
    // Creation and opening are separate steps: the routine writes the file, and the connection
    // that the tests use is opened on it afterwards.
    ASSERT_TRUE(CreateContentDatabase(database));
    platform::DbError error;
    modGlobal::ContentDatabase = platform::Database::open(database, platform::OpenMode::Exclusive, &error);
    ASSERT_TRUE(modGlobal::ContentDatabase) << qPrintable(error.description);
    // The place and the period both get id 1 because addResource writes 1 into those two columns
    // of every row.
    exec(QStringLiteral("INSERT INTO Places (PlaceID, Place) VALUES (1, 'Κόρινθος')"));
    exec(QStringLiteral("INSERT INTO Chronologicals (ChronologicalID, Chronological) VALUES (1, 'Αρχαϊκή')"));
    platform::MessageService::clearShown();

    m_drags = std::make_unique<ScopedPictureDragHandler>(
        [this](QWidget *source, const QMimeData &data, Qt::DropActions allowed) {
            // Everything a test will check is copied out of the mime data here, which the handler
            // receives only by reference.
            RecordedDrag drag;
            drag.source = source;
            drag.hasImage = data.hasImage();
            drag.image = qvariant_cast<QImage>(data.imageData());
            drag.formats = data.formats();
            drag.allowed = allowed;
            drags.push_back(drag);
            // Answers as if the drop had been accepted as a copy, so the viewer's code carries on
            // past the drag.
            return Qt::CopyAction;
        });
}

void PresentationTest::TearDown()
{
    // The shared windows go first, while the workspace area, the drag handler and the content
    // database still exist.
    platform::Form::destroySharedForms();
    m_area.reset();
    m_drags.reset();
    // A test that stops halfway could leave the hourglass on, and the next test would start with
    // it.
    platform::ScreenPointer::setBusy(false);
    modGlobal::reset();
    modGlobal::setProgramFolder(QString());
}

void PresentationTest::exec(const QString &sql, const QVariantList &parameters)
{
    // A failed assertion leaves only this function; the test that called it runs on, already
    // marked as failed.
    const auto error = modGlobal::ContentDatabase->execute(sql, parameters);
    ASSERT_FALSE(error) << qPrintable(sql) << ": " << qPrintable(error->description);
}

int PresentationTest::addResource(const Resource &row)
{
    exec(QStringLiteral("INSERT INTO Resources (ResTypeID, PlaceID, ChronologicalID, PicturePath, Caption, "
                        "Lezanda, TextPath, Author, Book) VALUES (?, 1, 1, ?, ?, ?, ?, ?, ?)"),
        { row.type, row.picturePath, row.caption, row.lezanda, row.textPath, row.author, row.book });
    // Takes the highest id as that of the row just inserted, which holds as long as ids grow with
    // each insert. If the query fails the result is 0.
    auto last = modGlobal::ContentDatabase->openRecordset(
        QStringLiteral("SELECT max(ResourceID) AS Id FROM Resources"), {}, platform::RecordsetType::Snapshot);
    return last ? last->value(QStringLiteral("Id")).toInt() : 0;
}

QString PresentationTest::writePicture(const QString &fileName, const QSize &size, const QColor &colour)
{
    // A format without transparency, saved as PNG whatever the name's ending, keeps the colour
    // exact, so tests can compare single pixels.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = programFolder + QStringLiteral("/Ormelina/Pictures/") + fileName;
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

QString PresentationTest::writePictureBytes(const QString &fileName, const QByteArray &bytes)
{
    const QString path = programFolder + QStringLiteral("/Ormelina/Pictures/") + fileName;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The destructor closes the file on return, so the bytes are on disk before a viewer opens it.
    // An empty array leaves a file of length zero.
    file.write(bytes);
    return path;
}

QString PresentationTest::writeRtf(const QString &fileName, const QByteArray &rtf)
{
    const QString path = programFolder + QStringLiteral("/Ormelina/RTFs/") + fileName;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(rtf);
    return path;
}

QMdiArea &PresentationTest::area()
{
    // Made on first use and then kept, so all viewers of one test share an area of the same size.
    if (!m_area) {
        m_area = std::make_unique<QMdiArea>();
        m_area->resize(790, 560);
        m_area->show();
    }
    return *m_area;
}

void dragWithLeftButton(QWidget *widget, const QPoint &from, const QPoint &to)
{
    QMouseEvent press(QEvent::MouseButtonPress, from, widget->mapToGlobal(from), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    // A move event names no button of its own; the left button appears only among those held,
    // which is where a drag has to look for it.
    QMouseEvent move(
        QEvent::MouseMove, to, widget->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, widget->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

void doubleClick(QWidget *widget, const QPoint &at)
{
    // Follows the order in which Qt reports a real double-click: press, release, double-click,
    // release. The second press arrives as the double-click event itself.
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
        Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, widget->mapToGlobal(at), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &twice);
    QApplication::sendEvent(widget, &release);
}

QByteArray rtfDocument(const QString &body)
{
    QByteArray escaped;
    for (const QChar c : body) {
        if (c.unicode() < 128)
            escaped += char(c.unicode());
        else
            escaped += "\\u" + QByteArray::number(qint16(c.unicode())) + '?';
    }
    return QByteArrayLiteral(
               "{\\rtf1\\ansi\\ansicpg1253\\deff0{\\fonttbl{\\f0\\fnil\\fcharset161 Times New Roman;}}"
               "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}")
        + escaped + QByteArrayLiteral("}");
}

} // namespace pvtest
