/*
 * Adapts the shared search window, drawing board and notebook by filling in policy values and
 * handing them to the shared classes. The two window classes add no behaviour of their own: their
 * constructors pass the policies to the base class. registerToolWindows() ties it together, giving
 * the search window its host and the activity window a function for each tool. The notebook's
 * callbacks go through ViewerContext::current(), so a context has to be installed before they run.
 */
#include "presentation_viewer/presentation_tools.h"

#include "platform/database/database.h"
#include "platform/ui/geometry.h"
#include "presentation_viewer/frm_index.h"
#include "presentation_viewer/mdi_form1.h"
#include "presentation_viewer/mod_global.h"
#include "presentation_viewer/presentation_windows.h"
#include "viewer/shell/mdi_form1.h"

namespace presentation {

ViewerSearchPolicy resourceSearchPolicy()
{
    ViewerSearchPolicy policy;
    policy.typeRule = SearchTypeRule::Exact;
    policy.typeClearsFilters = false;
    policy.inscriptionRule = InscriptionRule::ExactBook;
    policy.focusResultsAfterSearch = false;
    policy.busyWhileOpening = false;
    // The path is read when the function runs, not when the policy is built, so each reopening
    // uses the database path current at that moment.
    policy.reopenDatabase = [](platform::DbError *error) {
        return platform::Database::open(modGlobal::DatabasePath, platform::OpenMode::Shared, error);
    };
    policy.centreViewers = true;
    policy.captionEveryViewer = false;
    policy.mapAsOriginal = false;
    policy.reportFailedOpening = true;
    return policy;
}

// Used by both the drawing board's policy and the notebook's constructor, so a change here reaches
// the pickers of both.
PickerStyle pickerStyle()
{
    PickerStyle style;
    style.paletteLeavesAtOuterSize = true;
    style.stampMarksFirstAndClosesOnRelease = true;
    return style;
}

DrawingBoardPolicy drawingBoardPolicy()
{
    DrawingBoardPolicy policy;
    policy.asksOnlyWhenChanged = false;
    policy.closeJudgedByOwnReference = true;
    policy.newResetsCaption = false;
    policy.openFilter = QStringLiteral("Εικόνες (*.bmp)|*.bmp");
    policy.saveFilter.clear();
    // A cancelled Save as keeps the file, a failed one the name chosen.
    policy.saveAsForgetsFile = false;
    policy.stampTool = false;
    policy.saveQuestion = QStringLiteral("Θέλετε να αποθηκεύσετε την εικόνα\r\nπριν συνεχίσετε");
    policy.presetColoursByValue = true;
    policy.pickers = pickerStyle();
    policy.menuTickEntry = QStringLiteral("mnuDraw");
    return policy;
}

NotebookPolicy notebookPolicy()
{
    NotebookPolicy policy;
    policy.pastePlainText = true;
    // Gives the client area in twips, converting each axis by its own factor: at 15 twips a pixel,
    // 800 x 600 becomes 12000 x 9000. There is no size when the owner is null, is some other
    // window or has no client area.
    policy.ownerClientTwips = [](const QWidget *owner) -> std::optional<QSizeF> {
        const auto *activityWindow = qobject_cast<const MDIForm1 *>(owner);
        if (!activityWindow || !activityWindow->clientArea())
            return std::nullopt;
        const QSize client = platform::clientAreaSize(activityWindow->clientArea());
        return QSizeF(client.width() * platform::Geometry::twipsPerPixelX(),
            client.height() * platform::Geometry::twipsPerPixelY());
    };
    policy.openStateChanged
        = [](bool open) { ViewerContext::current().setMenuTick(QStringLiteral("mnuStudNotes"), open); };
    return policy;
}

ViewerResourceSearch &presentationResourceSearch()
{
    // Never destroyed: the viewers it holds are windows, which must not outlive the application.
    static auto *host = new ViewerResourceSearch(resourceSearchPolicy());
    return *host;
}

// The leading :: names the shared base class; without it the name would mean this class itself.
frmDrawing::frmDrawing()
    : ::frmDrawing(drawingBoardPolicy())
{
}

frmNotes::frmNotes()
    : ::frmNotes(notebookPolicy(), pickerStyle())
{
}

void registerToolWindows()
{
    registerGlossaryWindow();
    // The host is set before the function that creates the search window is handed over, so the
    // window finds it in place.
    frmSearchResources::setHost(&presentationResourceSearch());
    MDIForm1::setToolWindow(
        QStringLiteral("SearchResources"), [] { return &platform::Form::shared<frmSearchResources>(); });
    MDIForm1::setToolWindow(QStringLiteral("drawing"), [] { return &platform::Form::shared<frmDrawing>(); });
    MDIForm1::setToolWindow(QStringLiteral("Notes"), [] { return &platform::Form::shared<frmNotes>(); });
    // Makes a new board on each call, owned by the caller, unlike the single shared board behind
    // the "drawing" key.
    registerMapViewer([] { return std::make_unique<frmDrawing>(); });
}

} // namespace presentation
