/*
 * Runs the board's window: toolbar clicks, mouse signals, dropped pictures and picker results go
 * into m_board and its engine, and the surface is then resized and repainted from what the engine
 * holds. Layout and scrolling are computed in twips and turned into pixels when widgets are
 * placed. Loading resets the board, so a picture is set after the load. Where the picture may
 * change size, showSurface has to run before SetScrollBars, because the bars are fitted to the
 * surface widget's current size.
 */
#include "viewer/tools/frm_drawing.h"

#include "platform/ui/geometry.h"
#include "viewer/shell/viewer_context.h"
#include "viewer/tools/drawing_artwork.h"
#include "viewer/tools/drawing_layout.h"
#include "viewer/tools/drawing_surface_widget.h"
#include "viewer/tools/frm_drawing_text.h"
#include "viewer/tools/picker_border_width.h"
#include "viewer/tools/picker_colors.h"
#include "viewer/tools/picker_fill_style.h"
#include "viewer/tools/picker_paste_picture.h"

#include <QAction>
#include <QActionGroup>
#include <QFrame>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QToolBar>

#include <cmath>

namespace {

using platform::Geometry;

const QString kCaption = QStringLiteral("Σχεδιαστήριο");

// One button of the top toolbar. The key serves three times: it picks the icon, becomes the
// action's object name and is the argument of ButtonClick.
struct ButtonSpec
{
    const char *key; // null: a separator
    const char *toolTip;
};

// Each key has to match a string tested in ButtonClick, or its button does nothing. The four
// attribute keys at the end are also looked up by setAttributeButtons, which uses the result
// without a null check.
const ButtonSpec kGeneralButtons[] = {
    { "New", "Καινούργιο" },
    { "Open", "Άνοιγμα" },
    { "Save", "Αποθήκευση" },
    { "SaveAs", "Αποθήκευση ως..." },
    { nullptr, nullptr },
    { "Copy", "Αντιγραφή" },
    { "Paste", "Επικόλληση" },
    { "Print", "Εκτύπωση" },
    { nullptr, nullptr },
    { "Undo", "Αναίρεση" },
    { "Picture", "Αρχική εικόνα" },
    { nullptr, nullptr },
    { "Exit", "Έξοδος" },
    { nullptr, nullptr },
    { "Shape", "Σχήματα" },
    { nullptr, nullptr },
    { "BorderWidth", "Πάχος περιγράμματος" },
    { "BorderColor", "Χρώμα περιγράμματος και γραμματοσειράς" },
    { "FillColor", "Χρώμα γεμίσματος" },
    { "FillStyle", "Τύπος γεμίσματος" },
};

// The tool buttons in their order, with the tool each selects and the attribute buttons it enables
// (line width, line and text colour, fill colour, fill style).
struct ToolSpec
{
    const char *key;
    const char *toolTip;
    DrawingTool tool;
    bool width;
    bool lineColour;
    bool fillColour;
    bool fillStyle;
};

// The FloodFill row, for example, enables fill colour and fill style but neither width nor line
// colour. The Arrow row has to stay, since onLoad, ToolClick and the stamp handler look it up and
// use the button directly.
const ToolSpec kTools[] = {
    { "Arrow", "Δείκτης", DrawingTool::Arrow, false, false, false, false },
    { "Pen", "Ελεύθερη σχεδίαση", DrawingTool::Pen, true, true, false, false },
    { "Line", "Ευθεία γραμμή", DrawingTool::Line, true, true, false, false },
    { "Ellipse", "'Ελλειψη", DrawingTool::Ellipse, true, true, false, false },
    { "Rectangle", "Παραλληλόγραμμο", DrawingTool::Rectangle, true, true, false, false },
    { "FilledEllipse", "'Ελλειψη με γέμισμα", DrawingTool::FilledEllipse, true, true, true, true },
    { "FilledRectangle", "Παραλληλόγραμμο με γέμισμα", DrawingTool::FilledRectangle, true, true, true, true },
    { "FloodFill", "Γέμισμα με χρώμα", DrawingTool::FloodFill, false, false, true, true },
    { "Text", "Κείμενο", DrawingTool::Text, false, true, false, false },
};

// The toolbars' thickness: 360 twips.
constexpr int kToolbarTwips = 360;

QSize toTwips(const QSize &pixels)
{
    return Geometry::pixelsToTwips(pixels);
}

} // namespace

// Builds the widgets once; whatever has to start afresh with each load is set in onLoad instead.
// The policy is moved into the board, so later code reads it through m_board.policy().
frmDrawing::frmDrawing(DrawingBoardPolicy policy, QWidget *parent)
    : ResourceViewer(parent)
    , m_board(std::move(policy))
{
    setObjectName(QStringLiteral("frmDrawing"));
    setWindowTitle(kCaption);
    // Closing must not delete the object: it belongs to whoever created it, such as the holder of
    // the unique_ptr made by the registered factory, and it can be loaded again.
    setAttribute(Qt::WA_DeleteOnClose, false);

    buildToolbars();

    m_container = new QFrame(this);
    m_container->setObjectName(QStringLiteral("picContainer"));
    m_container->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_container->setLineWidth(2);
    m_container->setAutoFillBackground(true);
    QPalette shadow = m_container->palette();
    shadow.setColor(QPalette::Window, shadow.color(QPalette::Dark));
    m_container->setPalette(shadow);

    m_inside = new QWidget(m_container);
    m_inside->setObjectName(QStringLiteral("picContainerInside"));

    // The surface keeps a reference to the engine inside m_board, so it sees each change there
    // without being handed a new image.
    m_surface = new DrawingSurfaceWidget(m_board.engine(), m_inside);
    m_board.engine().setBackgroundColor(palette().color(QPalette::Base));
    connect(m_surface, &DrawingSurfaceWidget::pressed, this, &frmDrawing::surfacePressed);
    connect(m_surface, &DrawingSurfaceWidget::moved, this, &frmDrawing::surfaceMoved);
    connect(m_surface, &DrawingSurfaceWidget::released, this, &frmDrawing::surfaceReleased);
    connect(m_surface, &DrawingSurfaceWidget::pictureDropped, this, &frmDrawing::pictureDropped);

    m_horizontal = new QScrollBar(Qt::Horizontal, this);
    m_horizontal->setObjectName(QStringLiteral("HS"));
    m_vertical = new QScrollBar(Qt::Vertical, this);
    m_vertical->setObjectName(QStringLiteral("VS"));
    for (QScrollBar *bar : { m_horizontal, m_vertical }) {
        // The keyboard stays with the picture.
        bar->setFocusPolicy(Qt::NoFocus);
        bar->hide();
    }
    // Bar values are in twips and the surface moves the opposite way: at 15 twips a pixel, a value
    // of 300 puts the surface at x = -20. The other coordinate is kept, so the two bars work
    // independently.
    connect(m_horizontal, &QScrollBar::valueChanged, this, [this](int value) {
        m_surface->move(-Geometry::roundHalfEven(value / Geometry::twipsPerPixelX()), m_surface->y());
    });
    connect(m_vertical, &QScrollBar::valueChanged, this, [this](int value) {
        m_surface->move(m_surface->x(), -Geometry::roundHalfEven(value / Geometry::twipsPerPixelY()));
    });

    // The engine calls this when it needs text and gets the string as the return value, so
    // askForText has to wait for its dialog before it returns.
    m_board.engine().setTextRequest([this] { return askForText(); });

    // The tick goes as the very last step of the unload, after OnUnload.
    connect(this, &platform::Form::unloaded, this, [this] {
        if (!m_board.policy().menuTickEntry.isEmpty())
            ViewerContext::current().setMenuTick(m_board.policy().menuTickEntry, false);
    });

    // At 15 twips a pixel this is 529 by 429 pixels.
    resize(Geometry::twipsToPixels(QSize(7935, 6435)));
}

frmDrawing::~frmDrawing() = default;

void frmDrawing::buildToolbars()
{
    m_general = new QToolBar(this);
    m_general->setObjectName(QStringLiteral("tlbGeneral"));
    m_general->setIconSize(QSize(16, 16));
    m_general->setFloatable(false);
    m_general->setMovable(false);
    for (const ButtonSpec &spec : kGeneralButtons) {
        if (!spec.key) {
            m_general->addSeparator();
            continue;
        }
        const QString key = QString::fromLatin1(spec.key);
        QAction *action = m_general->addAction(DrawingArtwork::buttonIcon(key), QString());
        action->setObjectName(key);
        action->setToolTip(QString::fromUtf8(spec.toolTip));
        // The key is captured by value, because the loop's variable is gone by the time a click
        // arrives.
        connect(action, &QAction::triggered, this, [this, key] { ButtonClick(key); });
    }

    m_tools = new QToolBar(this);
    m_tools->setObjectName(QStringLiteral("tlbTools"));
    m_tools->setOrientation(Qt::Vertical);
    m_tools->setIconSize(QSize(16, 16));
    m_tools->setFloatable(false);
    m_tools->setMovable(false);
    m_toolGroup = new QActionGroup(this);
    // Checking one tool unchecks the rest, so the other methods just check the button they want.
    m_toolGroup->setExclusive(true);
    for (const ToolSpec &spec : kTools) {
        const QString key = QString::fromLatin1(spec.key);
        QAction *action = m_tools->addAction(DrawingArtwork::buttonIcon(key), QString());
        action->setObjectName(key);
        action->setToolTip(QString::fromUtf8(spec.toolTip));
        action->setCheckable(true);
        m_toolGroup->addAction(action);
        // Qt emits triggered on a user's activation but not on setChecked, so checking a button
        // from code presses it without running ToolClick.
        connect(action, &QAction::triggered, this, [this, key] { ToolClick(key); });
    }
}

// Searches by object name, which buildToolbars set to the key; gives null for a key that no button
// has.
QAction *frmDrawing::generalButton(const QString &key) const
{
    for (QAction *action : m_general->actions()) {
        if (action->objectName() == key)
            return action;
    }
    return nullptr;
}

QAction *frmDrawing::toolButton(const QString &key) const
{
    for (QAction *action : m_tools->actions()) {
        if (action->objectName() == key)
            return action;
    }
    return nullptr;
}

// Brings the board, its pickers' remembered choices and its view back to the starting state, since
// the same object may be loaded more than once.
void frmDrawing::onLoad()
{
    m_board.resetForLoad();
    m_borderColorIndex = 0;
    m_fillColorIndex = 0;
    m_stampIndex = 0;
    m_surface->setCursor(Qt::ArrowCursor);
    toolButton(QStringLiteral("Arrow"))->setChecked(true);
    // setChecked above does not run ToolClick, so the attribute buttons are set by hand to match
    // the Arrow row.
    setAttributeButtons(false, false, false, false);
    m_horizontal->setValue(0);
    m_vertical->setValue(0);
    m_horizontal->hide();
    m_vertical->hide();
    // The bars move the surface only when their value changes; if they already stood at 0, this
    // line is what puts it back in the corner.
    m_surface->move(0, 0);
    // resizeEvent skips the layout while the board is not loaded, so it is done here.
    layoutBoard();
    if (!m_board.policy().menuTickEntry.isEmpty())
        ViewerContext::current().setMenuTick(m_board.policy().menuTickEntry, true);
}

void frmDrawing::onUnload()
{
    // The next load starts from the layout's caption; an opener may set its own before that load.
    setWindowTitle(kCaption);
}

// Returning true keeps the window open, which is why the answers of askToSave and QuerySave, true
// to go on, are negated.
bool frmDrawing::onQueryUnload(platform::UnloadMode mode)
{
    Q_UNUSED(mode);
    if (!m_board.policy().asksBeforeClosing || m_closeAnswered)
        return false;
    // The question comes up only if the board counts as changed against its close reference; the
    // && skips askToSave otherwise.
    if (m_board.policy().closeJudgedByOwnReference)
        return m_board.closeCountsAsChanged() && !m_board.askToSave();
    return !m_board.QuerySave();
}

// Before the load there is nothing to lay out yet; onLoad does the first layout.
void frmDrawing::resizeEvent(QResizeEvent *event)
{
    platform::Form::resizeEvent(event);
    if (isLoaded())
        layoutBoard();
}

// Snaps a too small window up to its minimum, then places toolbars, container and surface in that
// order, because each step reads the sizes set by the one before.
void frmDrawing::layoutBoard()
{
    const QRect outer = outerGeometry();
    const std::optional<QSize> snapped = DrawingLayout::snapToMinimum(toTwips(outer.size()));
    // The 1e-9 keeps rounding noise from costing a pixel: 529.0000000001 would go up to 530, but
    // with the subtraction it gives 529.
    if (snapped && !m_snapping) {
        // Rounded up to whole pixels, so that the snapped size is not below the minimum again.
        const QSize pixels(int(std::ceil(snapped->width() / Geometry::twipsPerPixelX() - 1e-9)),
            int(std::ceil(snapped->height() / Geometry::twipsPerPixelY() - 1e-9)));
        // Setting the geometry can bring a resizeEvent that enters layoutBoard again. The flag
        // makes that inner call skip the snapping and go straight to placing the widgets.
        m_snapping = true;
        setOuterGeometry(QRect(outer.topLeft(), pixels));
        m_snapping = false;
        // A shown window has been laid out by the resize that this brought; a hidden one gets its
        // resize only when it shows, so it is laid out here.
        if (isVisible() && outerGeometry().size() != outer.size())
            return;
    }

    // At 15 twips a pixel the bars are 24 pixels thick. The tool bar starts below the general one
    // and gets height 0, not a negative one, in a very low window.
    const int toolbarPixels = Geometry::twipsToPixelsY(kToolbarTwips);
    m_general->setGeometry(0, 0, width(), toolbarPixels);
    m_tools->setGeometry(
        0, toolbarPixels, Geometry::twipsToPixelsX(kToolbarTwips), qMax(0, height() - toolbarPixels));

    const QRect container = DrawingLayout::containerGeometry(toTwips(size()),
        Geometry::pixelsToTwipsX(m_tools->width()), Geometry::pixelsToTwipsY(m_general->height()));
    m_container->setGeometry(Geometry::twipsToPixels(container));
    // contentsRect leaves out the sunken frame, so the surface is not drawn over it.
    m_inside->setGeometry(m_container->contentsRect());

    // Without a picture the surface follows the window's size. With one it keeps the picture's
    // size, and only the scroll bars are fitted anew.
    if (!m_board.engine().hasPicture()) {
        m_surface->move(0, 0);
        sizeBlankSurface();
    } else {
        SetScrollBars();
    }
}

// Derives the blank size from the container's inner area, so m_inside must already have its final
// geometry. The engine gets the size first, as showSurface reads it back from there.
void frmDrawing::sizeBlankSurface()
{
    const QSize blank = DrawingLayout::blankSurfaceSize(toTwips(m_inside->size()));
    m_board.engine().setBlankSurfaceSize(Geometry::twipsToPixels(blank));
    showSurface();
}

// Takes the widget's size from the engine. The update is needed as well, because a resize to the
// same size repaints nothing.
void frmDrawing::showSurface()
{
    m_surface->resize(m_board.engine().surfaceSize());
    m_surface->update();
}

// Fits both bars in one calculation and then applies each result. It reads the present sizes of
// the surface, container and window, so all of them have to be up to date before the call.
void frmDrawing::SetScrollBars()
{
    const DrawingLayout::ScrollBarsFit fit = DrawingLayout::fitScrollBars(
        Geometry::pixelsToTwips(m_container->geometry()), toTwips(m_inside->size()),
        toTwips(m_surface->size()), toTwips(size()), Geometry::twipsPerPixelX(), Geometry::twipsPerPixelY());

    const auto apply = [this](QScrollBar *bar, const DrawingLayout::ScrollBarFit &one, bool horizontal) {
        // A bar shown again starts at 0; a hidden bar brings the picture back to the edge, so that
        // no part of it is left out of reach.
        bar->setValue(0);
        // setValue(0) emits nothing when the bar already stands at 0, so the surface is moved
        // explicitly, and along this bar's axis only.
        if (horizontal)
            m_surface->move(0, m_surface->y());
        else
            m_surface->move(m_surface->x(), 0);
        if (!one.visible) {
            bar->hide();
            return;
        }
        bar->setGeometry(Geometry::twipsToPixels(one.geometry));
        // Range and steps are in twips, the unit that the valueChanged handlers turn back into
        // pixels.
        bar->setRange(0, one.maximum);
        bar->setSingleStep(one.smallChange);
        bar->setPageStep(one.largeChange);
        bar->show();
        // The bars are siblings of the container, so they are raised to lie above it.
        bar->raise();
    };
    apply(m_horizontal, fit.horizontal, true);
    apply(m_vertical, fit.vertical, false);
}

// The load has to come first, because onLoad resets the board. The scroll bars are not fitted
// here; callers do that with SetScrollBars once the picture is in place.
void frmDrawing::setPicture(const Picture &picture)
{
    load();
    m_board.engine().setPicture(picture);
    showSurface();
}

// One Picture value serves as the surface's picture, the original, the backup and the close
// reference, so that all four start out the same.
bool frmDrawing::takeMapPicture(const QImage &picture)
{
    const Picture map(picture);
    setPicture(map);
    setOriginalPicture(map);
    setBackupPicture(map);
    m_board.setCloseReference(map);
    SetScrollBars();
    return true;
}

bool frmDrawing::showMapPicture(const QImage &picture)
{
    const Picture map(picture);
    setPicture(map);
    m_board.setCloseReference(map);
    SetScrollBars();
    return true;
}

// Sends a key to the board's action and then refreshes as much of the view as that action can
// affect. New, Open and Paste return false when they did not go through, and the view is then left
// as it was.
void frmDrawing::ButtonClick(const QString &key)
{
    if (key == QLatin1String("New")) {
        if (!m_board.New())
            return;
        // The scroll position belongs to the old picture, so the surface goes back to the corner
        // before it takes the blank size.
        m_surface->move(0, 0);
        sizeBlankSurface();
        SetScrollBars();
        if (m_board.policy().newResetsCaption)
            setWindowTitle(kCaption);
    } else if (key == QLatin1String("Open")) {
        if (!m_board.Open())
            return;
        showSurface();
        SetScrollBars();
    } else if (key == QLatin1String("Save")) {
        m_board.SaveDrawing();
    } else if (key == QLatin1String("SaveAs")) {
        m_board.SaveDrawingAs();
    } else if (key == QLatin1String("Copy")) {
        m_board.Copy();
    } else if (key == QLatin1String("Paste")) {
        if (!m_board.Paste())
            return;
        showSurface();
        SetScrollBars();
    } else if (key == QLatin1String("Print")) {
        m_board.PrintDrawing();
    } else if (key == QLatin1String("Undo")) {
        m_board.Undo();
        showSurface();
    } else if (key == QLatin1String("Picture")) {
        m_board.Revert();
        showSurface();
    } else if (key == QLatin1String("Exit")) {
        exitBoard();
    } else if (key == QLatin1String("Shape") || key == QLatin1String("BorderWidth")
        || key == QLatin1String("BorderColor") || key == QLatin1String("FillColor")
        || key == QLatin1String("FillStyle")) {
        openPicker(key);
    }
}

void frmDrawing::exitBoard()
{
    // A board whose window closes without asking, or asks by a rule of its own, asks before its own
    // Exit; the close that follows asks nothing more.
    const DrawingBoardPolicy &policy = m_board.policy();
    // In the remaining case, a board that asks before closing and has no reference of its own,
    // onQueryUnload puts the question, so the user is asked once and not twice.
    if (!policy.asksBeforeClosing || policy.closeJudgedByOwnReference) {
        if (!m_board.QuerySave())
            return;
        m_closeAnswered = true;
    }
    unload(platform::UnloadMode::UserClosing);
    // The object can be loaded again; if the flag stayed set, its next close would skip the
    // question.
    m_closeAnswered = false;
}

void frmDrawing::setAttributeButtons(bool width, bool lineColour, bool fillColour, bool fillStyle)
{
    generalButton(QStringLiteral("BorderWidth"))->setEnabled(width);
    generalButton(QStringLiteral("BorderColor"))->setEnabled(lineColour);
    generalButton(QStringLiteral("FillColor"))->setEnabled(fillColour);
    generalButton(QStringLiteral("FillStyle"))->setEnabled(fillStyle);
}

// Runs for a click and for a direct call by key. A key that is not in kTools leaves the pressed
// button, the current tool and the attribute buttons as they are.
void frmDrawing::ToolClick(const QString &key)
{
    // A click presses its button in the group before anything else happens.
    if (QAction *button = toolButton(key))
        button->setChecked(true);
    // The cursor follows the button that is now pressed, not the key, so it is right even when the
    // key matched nothing.
    const bool arrow = toolButton(QStringLiteral("Arrow"))->isChecked();
    m_surface->setCursor(arrow ? QCursor(Qt::ArrowCursor) : DrawingArtwork::crossHairCursor());
    for (const ToolSpec &spec : kTools) {
        if (key == QLatin1String(spec.key)) {
            m_board.engine().setCurrentTool(spec.tool);
            setAttributeButtons(spec.width, spec.lineColour, spec.fillColour, spec.fillStyle);
            return;
        }
    }
}

// Makes a new picker on each call; assigning it to its member destroys the earlier one of that
// kind. The picker starts from the current setting, is placed under control of placePicker and is
// shown without waiting. Choices arrive later through signals, so the handlers fetch the
// attributes through m_board and do not use the local reference.
void frmDrawing::openPicker(const QString &key)
{
    DrawingAttributes &attributes = m_board.engine().attributes();
    if (key == QLatin1String("BorderWidth")) {
        m_borderWidthPicker = std::make_unique<frmBorderWidth>();
        connect(m_borderWidthPicker.get(), &frmBorderWidth::NewBorderWidth, this,
            [this](int width) { m_board.engine().attributes().lineWidth = width; });
        m_borderWidthPicker->setSelectedDrawWidth(attributes.lineWidth);
        placePicker(*m_borderWidthPicker, key);
    } else if (key == QLatin1String("BorderColor")) {
        m_borderColorPicker = std::make_unique<frmColors>(m_board.policy().pickers);
        frmColors *picker = m_borderColorPicker.get();
        // The captured raw pointer is good for as long as the handler can run, because the
        // connection ends when the picker is destroyed.
        connect(picker, &frmColors::NewColor, this, [this, picker](platform::ColorNumber colour) {
            m_board.engine().attributes().lineColor = platform::colorFromNumber(colour);
            if (!m_board.policy().presetColoursByValue)
                m_borderColorIndex = picker->SelectedIndex();
        });
        // The order differs by mode. placePicker loads the window, so a colour value is set after
        // the load, while a remembered index is set before it.
        if (m_board.policy().presetColoursByValue) {
            placePicker(*picker, key);
            picker->setSelectedColor(platform::numberFromColor(attributes.lineColor));
        } else {
            picker->setSelectedIndex(m_borderColorIndex);
            placePicker(*picker, key);
        }
        // Both colour pickers are the same class, and the title tells them apart. It is set after
        // placePicker has loaded the window.
        picker->setWindowTitle(QStringLiteral("Περίγραμμα-Γραμματοσειρά"));
    } else if (key == QLatin1String("FillColor")) {
        m_fillColorPicker = std::make_unique<frmColors>(m_board.policy().pickers);
        frmColors *picker = m_fillColorPicker.get();
        connect(picker, &frmColors::NewColor, this, [this, picker](platform::ColorNumber colour) {
            m_board.engine().attributes().fillColor = platform::colorFromNumber(colour);
            // Line and fill colour each remember an index of their own, and only when presets go
            // by index.
            if (!m_board.policy().presetColoursByValue)
                m_fillColorIndex = picker->SelectedIndex();
        });
        if (m_board.policy().presetColoursByValue) {
            placePicker(*picker, key);
            picker->setSelectedColor(platform::numberFromColor(attributes.fillColor));
        } else {
            picker->setSelectedIndex(m_fillColorIndex);
            placePicker(*picker, key);
        }
        picker->setWindowTitle(QStringLiteral("Γέμισμα"));
    } else if (key == QLatin1String("FillStyle")) {
        m_fillStylePicker = std::make_unique<frmFillStyle>();
        connect(m_fillStylePicker.get(), &frmFillStyle::NewFillStyle, this,
            [this](int fillStyle) { m_board.engine().attributes().fillStyle = fillStyle; });
        placePicker(*m_fillStylePicker, key);
        m_fillStylePicker->setSelectedFillStyle(attributes.fillStyle);
    } else if (key == QLatin1String("Shape")) {
        m_stampPicker = std::make_unique<frmPastePicture>(m_board.policy().pickers);
        frmPastePicture *picker = m_stampPicker.get();
        connect(picker, &frmPastePicture::NewBitmap, this, [this, picker](const Picture &stamp) {
            // Without the stamp tool in the policy, a choice made in this picker changes nothing
            // on the board.
            if (!m_board.policy().stampTool)
                return;
            // Stamp has no row in kTools, so the engine is set directly. Checking Arrow below does
            // not run ToolClick, so the tool stays Stamp, and the cross-hair cursor is set
            // afterwards although Arrow looks pressed.
            m_board.engine().setCurrentTool(DrawingTool::Stamp);
            // Pressed without a click: the attribute buttons keep their states.
            toolButton(QStringLiteral("Arrow"))->setChecked(true);
            m_board.engine().setStampPicture(stamp);
            m_surface->setCursor(DrawingArtwork::crossHairCursor());
            m_stampIndex = picker->SelRectangle();
        });
        if (m_board.policy().stampTool)
            picker->setSelRectangle(m_stampIndex);
        placePicker(*picker, key);
    } else {
        return;
    }
    // Picks the window just made for this key. Other keys have already returned, so the last
    // branch can only be Shape.
    PickerWindow *shown = nullptr;
    if (key == QLatin1String("BorderWidth"))
        shown = m_borderWidthPicker.get();
    else if (key == QLatin1String("BorderColor"))
        shown = m_borderColorPicker.get();
    else if (key == QLatin1String("FillColor"))
        shown = m_fillColorPicker.get();
    else if (key == QLatin1String("FillStyle"))
        shown = m_fillStylePicker.get();
    else
        shown = m_stampPicker.get();
    shown->show();
    shown->activateWindow();
}

// Works out the picker's position from the toolbar's place on the screen, the x of the button that
// opened it, the picker's own width and the screen's bounds.
void frmDrawing::placePicker(PickerWindow &picker, const QString &key)
{
    // Built at its final size before its width is read.
    picker.load();
    QAction *action = generalButton(key);
    // If the button or its widget is not found, the offset falls back to 0, the toolbar's left
    // edge.
    const QWidget *button = action ? m_general->widgetForAction(action) : nullptr;
    const QRect toolbarOnScreen(m_general->mapToGlobal(QPoint(0, 0)), m_general->size());
    // Stays an empty rectangle when the window has no screen.
    QRect screenRect;
    if (const QScreen *screen = this->screen())
        screenRect = screen->geometry();
    picker.moveTo(pickerPosition(toolbarOnScreen, button ? button->x() : 0, picker.outerWidth(), screenRect));
}

void frmDrawing::surfacePressed(const QPoint &point)
{
    m_board.engine().press(point);
    m_surface->update();
}

// Moves are dropped unless the engine has taken a press, which also saves repainting for nothing.
void frmDrawing::surfaceMoved(const QPoint &point)
{
    if (!m_board.engine().mouseIsDown())
        return;
    m_board.engine().move(point);
    m_surface->update();
}

// Uses showSurface and not a plain update, so the widget also takes over the engine's current
// surface size.
void frmDrawing::surfaceReleased(const QPoint &point)
{
    m_board.engine().release(point);
    showSurface();
}

// A refused drop leaves the surface and the bars alone; an accepted one may bring another size, so
// both are refreshed, the surface first.
void frmDrawing::pictureDropped(const QImage &picture)
{
    if (!m_board.Drop(picture))
        return;
    showSurface();
    SetScrollBars();
}

// Shows the text dialog and returns what it reported. The font takes another way: it goes into the
// engine's attributes, where it stays for later texts.
QString frmDrawing::askForText()
{
    // Cleared first, so that a dialog closed without sending WriteString gives an empty string and
    // not the text from last time.
    m_pendingText.clear();
    m_textDialog = std::make_unique<frmDrawingText>();
    connect(m_textDialog.get(), &frmDrawingText::WriteString, this,
        [this](const QFont &font, const QString &text) {
            m_board.engine().attributes().font = font;
            m_pendingText = text;
        });
    m_textDialog->showModal();
    return m_pendingText;
}
