#pragma once

#include "platform/ui/geometry.h"
#include "platform/ui/message_service.h"
#include "viewer/presentation/frm_res_photo_picture.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QMdiArea>
#include <QMimeData>
#include <QSize>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class QWidget;

// What the tests of the picture, mixed, full-screen and author's-books windows share: a program
// folder of their own with a content folder, a small content database made by our own creation
// routine and filled by each test, a workspace area to hold the viewers, and the message boxes and
// drags recorded.
namespace pvtest {

// A resource row as a test writes it; a null QVariant stores Null.
struct Resource
{
    int type = 1;
    QVariant picturePath = {};
    QVariant caption = {};
    QVariant lezanda = {};
    QVariant textPath = {};
    QVariant author = {};
    QVariant book = {};
};

// One drag as the viewer started it.
struct RecordedDrag
{
    QWidget *source = nullptr;
    QImage image;
    bool hasImage = false;
    QStringList formats;
    Qt::DropActions allowed;
};

class PresentationTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    void exec(const QString &sql, const QVariantList &parameters = {});
    int addResource(const Resource &row);

    // A one-colour picture in the content folder's Pictures folder; returns its full path.
    QString writePicture(const QString &fileName, const QSize &size, const QColor &colour = Qt::darkYellow);
    // A file of the given bytes in the content folder's Pictures or RTFs folder.
    QString writePictureBytes(const QString &fileName, const QByteArray &bytes);
    QString writeRtf(const QString &fileName, const QByteArray &rtf);

    // The workspace's client area, shown, in which the viewers open as MDI children.
    QMdiArea &area();

    // The messages shown since the test began (or since the last clearMessages()).
    std::vector<platform::Message> messages() const { return platform::MessageService::shown(); }
    void clearMessages() { platform::MessageService::clearShown(); }

    platform::ScopedTwipsPerPixel twips { 15, 15 };
    platform::ScopedMessageRecorder recorder;
    std::vector<RecordedDrag> drags;
    QString programFolder;

private:
    std::unique_ptr<QMdiArea> m_area;
    std::unique_ptr<ScopedPictureDragHandler> m_drags;
};

// Sends a press, a move far enough with the left button held, and a release to a widget.
void dragWithLeftButton(QWidget *widget, const QPoint &from, const QPoint &to);
// Sends a left-button double-click to a widget.
void doubleClick(QWidget *widget, const QPoint &at);

// A rich text whose body is given in rich-text syntax, with a colour table of black, red and blue
// (\cf1 red, \cf2 blue); letters beyond ASCII are written as \u escapes.
QByteArray rtfDocument(const QString &body);

} // namespace pvtest
