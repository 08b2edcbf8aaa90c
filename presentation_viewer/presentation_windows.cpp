/*
 * Connects the shared viewer windows to this program. Policy functions describe how the windows
 * look and behave, and PresentationContext answers their questions by forwarding to modGlobal and
 * the activity window; it holds no data itself. registerPresentationWindows() installs the context
 * and a creator for each resource type it covers, after which shared code reaches this program
 * through them. Registration therefore has to come before any shared window asks for the context
 * or a viewer.
 */
#include "presentation_viewer/presentation_windows.h"

#include "content_db/content_folder.h"
#include "platform/files/paths.h"
#include "platform/ui/fonts.h"
#include "platform/ui/form.h"
#include "presentation_viewer/frm_res_photo.h"
#include "presentation_viewer/mdi_form1.h"
#include "presentation_viewer/mod_global.h"
#include "viewer/presentation/hot_word_actions.h"
#include "viewer/shell/mdi_form1.h"

namespace presentation {

ResourceButtonLook resourceButtonLook(const ResourceButtonRow &row)
{
    ResourceButtonLook look;
    // Texts are named by their book, the other known types by their caption. A type not listed
    // keeps the default look, with no bitmap set, tooltip or title assigned here.
    switch (row.resTypeId) {
    case kPictorialResource:
    case kMixedResource:
        look.bitmapSet = QStringLiteral("AGEIA");
        look.toolTip = row.caption;
        look.viewerTitle = row.caption;
        break;
    case kWrittenResource:
        look.bitmapSet = QStringLiteral("KEIMENO");
        look.toolTip = row.book;
        look.viewerTitle = row.book;
        break;
    case kMapResource:
        look.bitmapSet = QStringLiteral("XARTIS");
        look.toolTip = row.caption;
        look.viewerTitle = row.caption;
        break;
    default:
        break;
    }
    return look;
}

ResourceButtonPolicy resourceButtonPolicy()
{
    ResourceButtonPolicy policy;
    // Given as a function rather than a value because the look depends on the type and texts of
    // the row.
    policy.look = &resourceButtonLook;
    policy.numeralFont = platform::Fonts::font(QStringLiteral("MS Sans Serif"), 8.25, true);
    policy.numeralColour = QPalette::Highlight;
    policy.numeralLeftTwips = 0;
    policy.handPointer = false;
    policy.checkFileOnClick = true;
    policy.focusOpenViewer = true;
    policy.centreViewer = true;
    policy.numeralInViewerCaption = false;
    policy.mapAsOriginal = false;
    policy.reportFailedOpening = true;
    return policy;
}

TextViewerPolicy textViewerPolicy()
{
    TextViewerPolicy policy;
    policy.captionFromBook = true;
    policy.fontFamily = QStringLiteral("Times New Roman");
    policy.fontPoints = 12;
    policy.rules.hoverIncludesFirst = true;
    policy.rules.clickWithSelection = true;
    policy.indexTypeRule = clsTexts::IndexTypeRule::TypeId;
    policy.windowListEntry = true;
    policy.closeOnLoadFailure = true;
    return policy;
}

CommentTipStyle commentTipStyle()
{
    CommentTipStyle style;
    style.shadowOffset = 10;
    style.pictureAtLeftMargin = true;
    style.reportPictureErrors = true;
    return style;
}

NavigationWindowPolicy frmPloigisi::policy()
{
    NavigationWindowPolicy policy;
    policy.fixedPixelSize = false;
    // In twips, not pixels: at 15 twips a pixel this is 540 x 371.
    policy.designTwips = QSize(8100, 5565);
    policy.busyPointer = false;
    policy.plainGoButton = true;
    return policy;
}

// policy() is static, so it can be called here before the base class has been constructed.
frmPloigisi::frmPloigisi()
    : ::frmPloigisi(policy())
{
}

// The pointer is only lent: modGlobal keeps the database, and the result is null while it holds
// none.
platform::Database *PresentationContext::database() const
{
    return modGlobal::ContentDatabase.get();
}

// Takes over the new database and lets go of the one held before, so a pointer obtained earlier
// from database() must not be used after this call.
void PresentationContext::replaceDatabase(std::unique_ptr<platform::Database> database)
{
    modGlobal::ContentDatabase = std::move(database);
}

// Texts and Legends differ only in letter case, as do CommentPictures and GlossaryPictures; each
// pair means one folder wherever case is ignored.
QString PresentationContext::subFolder(Media kind)
{
    switch (kind) {
    case Media::Texts:
        return QStringLiteral("piges");
    case Media::Legends:
        return QStringLiteral("Piges");
    case Media::Pictures:
        return QStringLiteral("Pictures");
    case Media::CommentPictures:
        return QStringLiteral("photos");
    case Media::GlossaryPictures:
        return QStringLiteral("Photos");
    case Media::Sounds:
        return QStringLiteral("Sounds");
    case Media::Videos:
        return QStringLiteral("Videos");
    }
    // Reached only by a value outside the enumeration. The switch has no default, so the compiler
    // can point out a kind that was added without a folder.
    return QString();
}

QString PresentationContext::mediaFile(Media kind, const QString &fileName) const
{
    return modGlobal::mediaPath(subFolder(kind), fileName);
}

// Built from the database folder as it stands at each call, so the result follows a change of
// database. With the folder D:/lesson, Sounds gives D:/lesson/Sounds before the path is resolved.
QString PresentationContext::mediaFolder(Media kind) const
{
    return platform::resolvePath(platform::joinPath(modGlobal::DatabaseFolder, subFolder(kind)));
}

// Looks the activity window up without creating it, so callers must be ready for null.
platform::Form *PresentationContext::hostWindow() const
{
    return platform::Form::sharedIfCreated<MDIForm1>();
}

// Null as long as the activity window has not been created.
QMdiArea *PresentationContext::clientArea() const
{
    MDIForm1 *activityWindow = platform::Form::sharedIfCreated<MDIForm1>();
    return activityWindow ? activityWindow->clientArea() : nullptr;
}

void PresentationContext::centreInHost(platform::Form &window)
{
    modGlobal::CenterInMDI(window);
}

int PresentationContext::currentScenario() const
{
    return modGlobal::CurrentScenario;
}

void PresentationContext::setCurrentScenario(int scenarioId)
{
    modGlobal::CurrentScenario = scenarioId;
}

int PresentationContext::currentActivity() const
{
    return modGlobal::CurrentActivity;
}

// Stores the number and leaves the activity window alone; goToActivity() is the call that goes
// through the window.
void PresentationContext::setCurrentActivity(int activityId)
{
    modGlobal::CurrentActivity = activityId;
}

void PresentationContext::goToActivity(int activityId)
{
    MDIForm1::instance().goToActivity(activityId);
}

void PresentationContext::setMenuTick(const QString &entry, bool ticked)
{
    MDIForm1::instance().setMenuTick(entry, ticked);
}

// Asking does not bring the activity window into being: without one, every entry counts as
// unticked. setMenuTick() goes through instance() instead.
bool PresentationContext::menuTick(const QString &entry) const
{
    MDIForm1 *activityWindow = platform::Form::sharedIfCreated<MDIForm1>();
    return activityWindow && activityWindow->menuTick(entry);
}

// Only "mnuList" is acted on; a request for another entry is ignored without notice.
void PresentationContext::showMenuEntry(const QString &entry, const QString &caption)
{
    if (entry == QLatin1String("mnuList"))
        MDIForm1::instance().showWindowListEntry(caption);
}

// One object for the whole run, so the address given to ViewerContext::install() stays good until
// the program's statics are destroyed.
PresentationContext &presentationContext()
{
    static PresentationContext context;
    return context;
}

// Maps get no creator here; registerToolWindows() supplies theirs through registerMapViewer().
void registerPresentationWindows()
{
    ViewerContext::install(&presentationContext());
    ViewerFactories::setCreator(kPictorialResource, [] { return std::make_unique<frmResPhoto>(); });
    ViewerFactories::setCreator(kMixedResource, [] { return std::make_unique<frmResPhoto>(); });
    ViewerFactories::setCreator(kWrittenResource, [] {
        // Built when the first text viewer is created and shared by all later ones. Being static,
        // it outlasts the call that creates the viewer.
        static const TextViewerPolicy policy = textViewerPolicy();
        return std::make_unique<frmTextResource>(policy);
    });
    HotWordActions::setCommentTipStyle(commentTipStyle());
}

void registerMapViewer(std::function<std::unique_ptr<ResourceViewer>()> creator)
{
    ViewerFactories::setCreator(kMapResource, std::move(creator));
}

} // namespace presentation
