#pragma once

#include "viewer/editing/drawing_picture.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

// The tools of the drawing board (`DrawingTool`, the value of `CurrentTool`).
enum class DrawingTool : int {
    Arrow = 0,
    Pen = 1,
    Line = 2,
    Rectangle = 3,
    FilledRectangle = 4,
    Ellipse = 5,
    FilledEllipse = 6,
    Stamp = 7,
    FloodFill = 8,
    Text = 9,
};

// Fill styles of the surface: solid, transparent, then the six hatches.
inline constexpr int kFillSolid = 0;
inline constexpr int kFillTransparent = 1;
inline constexpr int kFillHorizontal = 2;
inline constexpr int kFillVertical = 3;
inline constexpr int kFillForwardDiagonal = 4;
inline constexpr int kFillBackwardDiagonal = 5;
inline constexpr int kFillCross = 6;
inline constexpr int kFillDiagonalCross = 7;

// The brush of a fill colour and style: solid for 0, none for 1 (and any unknown style), the hatch
// lines in the colour for 2 to 7, their gaps left as they are.
QBrush fillBrush(const QColor &color, int fillStyle);

// Fills, with the brush, the area of pixels that have the colour of the start pixel and are joined
// to it side by side (a fill of a surface of one colour, not up to a border). A hatched brush colours
// only the pixels of the area that fall on its lines, aligned to the image's top-left corner as
// every other hatched drawing is. Returns the number of pixels in the area; 0 when the start lies
// outside the image or the brush paints nothing.
qint64 floodFillSurface(QImage &image, const QPoint &start, const QBrush &brush);

// The drawing attributes of the surface: the pen (line colour and width), the brush (fill colour
// and style) and the font of text, which is drawn in the line colour.
struct DrawingAttributes
{
    QColor lineColor = Qt::black;
    int lineWidth = 1;
    QColor fillColor = Qt::black;
    int fillStyle = kFillSolid;
    QFont font;
};

// The rubber bands that follow the mouse over the surface between a press and a release; the
// picture is not touched until the release draws the line or the shape.
struct RubberLine // `Line1`
{
    bool visible = false;
    QPoint start;
    QPoint end;
};

struct RubberShape // `Shape1`
{
    bool visible = false;
    bool oval = false;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The drawing surface and its tools, without a window: the committed picture (what Save, Copy,
// Print, Undo and the change test use), the working image that the tools draw into, the one-level
// undo picture, the drawing attributes and the tool state. Positions are pixels from the surface's
// top-left corner, which is the picture's.
//
// A press takes the undo snapshot and starts the tool; moves continue it while the press lasts; the
// release ends it and commits the working image as a new picture object.
class DrawingEngine
{
public:
    DrawingEngine();

    // The committed picture (`picPhoto.Picture`). Setting it replaces the working image with it, and
    // the surface takes its size; an empty picture (or one without image) leaves a blank surface of
    // the current size in the background colour.
    const Picture &picture() const { return m_picture; }
    void setPicture(const Picture &picture);
    bool hasPicture() const { return m_picture.hasImage(); }
    const QImage &workingImage() const { return m_working; }

    QSize surfaceSize() const { return m_working.size(); }
    // Sizes a surface that has no picture (a new drawing); a surface with a picture keeps its size.
    void setBlankSurfaceSize(const QSize &size);
    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor &color);

    // `BackupPicture`, the one-level undo: the committed picture as it was at the last press.
    const Picture &backupPicture() const { return m_backup; }
    void setBackupPicture(const Picture &picture) { m_backup = picture; }
    // Swaps the picture and the backup, so that a second undo redoes.
    void undo();

    DrawingAttributes &attributes() { return m_attributes; }
    const DrawingAttributes &attributes() const { return m_attributes; }

    DrawingTool currentTool() const { return m_tool; }
    void setCurrentTool(DrawingTool tool) { m_tool = tool; }
    const Picture &stampPicture() const { return m_stamp; }
    void setStampPicture(const Picture &picture) { m_stamp = picture; }
    bool mouseIsDown() const { return m_mouseIsDown; }

    // What a loading board starts from: the arrow tool, black line and fill, line width 1, solid
    // fill, no undo picture, no press in progress. The picture is not touched.
    void resetTools();

    // The text tool asks for its text on the release (the drawing text dialog); the answer may also
    // have changed the font. An empty answer writes nothing.
    using TextRequest = std::function<QString()>;
    void setTextRequest(TextRequest request) { m_textRequest = std::move(request); }

    void press(const QPoint &point);
    void move(const QPoint &point);
    void release(const QPoint &point);

    const RubberLine &line1() const { return m_line1; }
    const RubberShape &shape1() const { return m_shape1; }

    // The steps of the tools, for the board and for tests.
    void drawLine(const QPoint &from, const QPoint &to);
    // A rectangle or an ellipse inside the bounds; right and bottom are not part of it.
    void drawShape(bool oval, int left, int top, int right, int bottom, const QBrush &brush);
    void stampAt(const QPoint &point);
    void floodFillAt(const QPoint &point);
    void writeText(const QPoint &topLeft, const QString &text);
    // The working image becomes the picture, as a new picture object.
    void commit();

private:
    void resetWorkingImage();
    QPen pen() const;

    Picture m_picture;
    Picture m_backup;
    Picture m_stamp;
    QImage m_working;
    QColor m_background = Qt::white;
    DrawingAttributes m_attributes;
    DrawingTool m_tool = DrawingTool::Arrow;
    bool m_mouseIsDown = false;
    TextRequest m_textRequest;

    // `DragStart` and the current drawing position of the pen.
    QPoint m_penPosition;
    QPoint m_pressPoint;
    int m_savedFillStyle = kFillSolid;
    RubberLine m_line1;
    RubberShape m_shape1;
};

// Text is written as the system's single-byte (Greek) code page holds it: a character it lacks
// becomes '?'.
QString singleByteText(const QString &text);
