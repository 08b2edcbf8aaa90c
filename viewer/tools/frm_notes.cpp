/*
 * Adds to the common notebook window its placement at load, a font-colour palette, the way into
 * the shared find dialog and the question asked on closing. The policy steers the variable parts:
 * its callbacks, where set, supply the owner's client size and receive the open state, and
 * otherwise the workspace window and a global flag serve. The palette is created in onLoad and
 * destroyed in onUnload, so openFontColors may run only between the two.
 */
#include "viewer/tools/frm_notes.h"

#include "platform/ui/geometry.h"
#include "platform/ui/message_service.h"
#include "viewer/editing/frm_find.h"
#include "viewer/editing/notebook_artwork.h"
#include "viewer/shell/mdi_form1.h"
#include "viewer/shell/mod_global.h"
#include "viewer/tools/picker_colors.h"

#include <QAction>
#include <QTextEdit>
#include <QToolBar>

namespace {

using platform::Geometry;

// Rounds to a whole twip first, halves going to the even neighbour: 1702.5 becomes 1702. Centring
// produces such halves.
int twipsToPixelsX(double twips)
{
    return Geometry::twipsToPixelsX(Geometry::roundHalfEven(twips));
}

int twipsToPixelsY(double twips)
{
    return Geometry::twipsToPixelsY(Geometry::roundHalfEven(twips));
}

// Gives nothing when there is no owner or the owner is not the workspace window.
std::optional<QSizeF> workspaceClientTwips(const QWidget *owner)
{
    const auto *workspace = qobject_cast<const MDIForm1 *>(owner);
    if (!workspace)
        return std::nullopt;
    return QSizeF(workspace->ScaleWidth(), workspace->ScaleHeight());
}

} // namespace

frmNotes::frmNotes(NotebookPolicy policy, PickerStyle paletteStyle, QWidget *parent)
    : NotebookWindow(std::move(policy), BoxPlace::Window, parent)
    , m_paletteStyle(paletteStyle)
{
    setObjectName(QStringLiteral("frmNotes"));
    setWindowTitle(NotebookTexts::kCaption);
    setWindowIcon(NotebookArtwork::windowIcon());
    resize(Geometry::twipsToPixels(kDesignTwips));
    buildMenus();
    layoutControls();
}

// Defined here because the header only forward-declares frmColors, and the unique_ptr needs the
// complete type to delete it.
frmNotes::~frmNotes() = default;

platform::Form *frmNotes::fontColorsWindow() const
{
    return m_fontColors.get();
}

void frmNotes::openFontColors()
{
    m_fontColorsShown = true;
    // In twips, from the window's outer corner on the screen and the button's place in the
    // toolbar, which stands at the top of the window's client area.
    QAction *action = button(QStringLiteral("SetFontColor"));
    const QWidget *face = action ? Toolbar1()->widgetForAction(action) : nullptr;
    const QRect buttonRect = face ? face->geometry() : QRect();
    const QPoint windowTwips = Geometry::pixelsToTwips(frameGeometry().topLeft());
    const QPoint buttonTwips = Geometry::pixelsToTwips(buttonRect.topLeft());
    const int buttonHeightTwips = Geometry::pixelsToTwipsY(buttonRect.height());
    // With the window at (3000, 1500) and a button at (600, 0) that is 330 high, the palette goes
    // to (3000 + 600 + 45, 1500 + 0 + 330 + 500) = (3645, 2330). Without a button face the
    // rectangle is empty and only the fixed offsets count.
    const QPoint pickerTwips(
        windowTwips.x() + buttonTwips.x() + 45, windowTwips.y() + buttonTwips.y() + buttonHeightTwips + 500);
    // The owner is set only while the palette is hidden; one already on screen is just moved.
    if (!m_fontColors->isVisible())
        m_fontColors->setOwner(this);
    m_fontColors->moveTo(Geometry::twipsToPixels(pickerTwips));
    m_fontColors->show();
}

void frmNotes::ShowFind()
{
    platform::Form::shared<frmFind>().openForFind(*this);
}

void frmNotes::ShowReplace()
{
    platform::Form::shared<frmFind>().openForReplace(*this);
}

// For a client of 15000 x 9000 twips the left edge is (15000 - 8595) / 2 = 3202.5, rounded to
// 3202, and the top is 1687.5, rounded to 1688. The width is 14600 and the height is a fixed 3000.
std::optional<QRect> frmNotes::placementOnLoad() const
{
    const NotebookPolicy &policy = m_editor.policy();
    const std::optional<QSizeF> client = policy.ownerClientTwips ? policy.ownerClientTwips(parentWidget())
                                                                 : workspaceClientTwips(parentWidget());
    if (!client)
        return std::nullopt;
    // Left and top come from the design size, so the window is not centred on its new size.
    const double left = (client->width() - kDesignTwips.width()) / 2;
    const double top = (client->height() - kDesignTwips.height()) / 2;
    return QRect(twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(client->width() - 400),
        twipsToPixelsY(3000));
}

void frmNotes::onLoad()
{
    m_editor.TextChanged = false;
    resetBox();
    // A new palette for each load, so no selected colour carries over from the last one.
    m_fontColors = std::make_unique<frmColors>(m_paletteStyle);
    connect(m_fontColors.get(), &frmColors::NewColor, this, [this](platform::ColorNumber colour) {
        // The format holds only a foreground, so merging leaves font, size and weight alone.
        // Without a selection the colour applies to what is typed next.
        QTextCharFormat format;
        format.setForeground(platform::colorFromNumber(colour));
        notes()->mergeCurrentCharFormat(format);
    });
    m_fontColorsShown = false;
    resize(Geometry::twipsToPixels(kDesignTwips));
    placeAtLoad(placementOnLoad());
    resetBars();
    // The callback replaces the global flag; exactly one of them is told, and onUnload has to make
    // the same choice.
    if (m_editor.policy().openStateChanged)
        m_editor.policy().openStateChanged(true);
    else
        modGlobal::OpenWindowFlags[0] = true;
}

// Returning true keeps the window open. Answering no closes it and drops the changes; answering
// yes closes it only if the save succeeds.
bool frmNotes::onQueryUnload(platform::UnloadMode mode)
{
    Q_UNUSED(mode);
    if (!m_editor.policy().closeAsksToSave || !m_editor.TextChanged)
        return false;
    const platform::MessageAnswer answer = platform::MessageService::show(NotebookTexts::kCloseQuestion,
        platform::MessageButtons::YesNo, platform::MessageIcon::None, NotebookTexts::kCloseTitle, 1);
    // A save that does not happen keeps the window open with its text.
    return answer == platform::MessageAnswer::Yes && !m_editor.SaveDocument();
}

void frmNotes::onUnload()
{
    if (m_editor.policy().closeForgetsFile)
        m_editor.NotesFileName.clear();
    // The palette is closed while it still exists; after the reset fontColorsWindow returns null.
    closeFontColors();
    m_fontColors.reset();
    releaseFindDialog();
    if (m_editor.policy().openStateChanged)
        m_editor.policy().openStateChanged(false);
    else
        modGlobal::OpenWindowFlags[0] = false;
}

void registerNotebook()
{
    // The function is only stored here; it fetches the shared notebook when the workspace calls
    // it.
    MDIForm1::setToolWindow(QStringLiteral("Notes"), [] { return &platform::Form::shared<frmNotes>(); });
}
