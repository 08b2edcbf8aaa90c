/*
 * Answers the shared windows' questions for the main viewer from modGlobal's variables and the
 * MDIForm1 workspace, and decides which context is in use. Callers go through current(), which
 * looks at the installed pointer on every call and falls back to a static main-viewer context. The
 * pointer is not owned, so whoever installs a context must take it out before destroying it.
 */
#include "viewer/shell/viewer_context.h"

#include "platform/database/database.h"
#include "platform/ui/form.h"
#include "platform/ui/mdi_windows.h"
#include "viewer/shell/mdi_form1.h"
#include "viewer/shell/mod_global.h"

namespace {

// The main viewer: its modGlobal and its workspace.
class MainViewerContext : public ViewerContext
{
public:
    platform::Database *database() const override { return modGlobal::ContentDatabase.get(); }
    void replaceDatabase(std::unique_ptr<platform::Database> database) override
    {
        // Pointers obtained from database() before this call must not be used after it.
        modGlobal::ContentDatabase = std::move(database);
    }

    QString mediaFile(Media kind, const QString &fileName) const override
    {
        return modGlobal::contentFile(contentKind(kind), fileName);
    }
    QString mediaFolder(Media kind) const override { return modGlobal::contentSubFolder(contentKind(kind)); }

    platform::Form *hostWindow() const override { return platform::Form::sharedIfCreated<MDIForm1>(); }
    QMdiArea *clientArea() const override
    {
        // Asking for the client area must not create the workspace as a side effect, hence the
        // lookup of an existing window and the null result.
        MDIForm1 *workspace = platform::Form::sharedIfCreated<MDIForm1>();
        return workspace ? workspace->clientArea() : nullptr;
    }
    void centreInHost(platform::Form &window) override { platform::centreInClientArea(window, clientArea()); }

    int currentScenario() const override { return modGlobal::CurrentScenario; }
    void setCurrentScenario(int scenarioId) override { modGlobal::CurrentScenario = scenarioId; }
    int currentActivity() const override { return modGlobal::CurrentActivity; }
    void setCurrentActivity(int activityId) override { modGlobal::CurrentActivity = activityId; }
    void goToActivity(int activityId) override
    {
        MDIForm1 &workspace = MDIForm1::instance();
        // The order matters: the old resources are unloaded before the selection changes, and
        // loading comes after it, when the new activity is already selected.
        workspace.UnloadResources();
        workspace.setSelectedActivity(activityId);
        workspace.LoadResources();
    }

private:
    static modGlobal::ContentKind contentKind(Media kind)
    {
        // Seven media kinds map to five content kinds: legends lie with the texts under RTFs, and
        // glossary pictures with comment pictures under Photos. The return after the switch serves
        // only values outside the enumeration.
        switch (kind) {
        case Media::Texts:
        case Media::Legends:
            return modGlobal::ContentKind::RTFs;
        case Media::Pictures:
            return modGlobal::ContentKind::Pictures;
        case Media::CommentPictures:
        case Media::GlossaryPictures:
            return modGlobal::ContentKind::Photos;
        case Media::Sounds:
            return modGlobal::ContentKind::Sounds;
        case Media::Videos:
            return modGlobal::ContentKind::Videos;
        }
        return modGlobal::ContentKind::RTFs;
    }
};

// Returns a reference to the pointer itself, so callers can assign through it as well as read it.
ViewerContext *&installedContext()
{
    static ViewerContext *context = nullptr;
    return context;
}

} // namespace

// The default menu functions keep no state: after setMenuTick(entry, true), menuTick(entry) still
// answers false. A context whose host has such menus must override them.
void ViewerContext::setMenuTick(const QString &entry, bool ticked)
{
    Q_UNUSED(entry);
    Q_UNUSED(ticked);
}

bool ViewerContext::menuTick(const QString &entry) const
{
    Q_UNUSED(entry);
    return false;
}

void ViewerContext::showMenuEntry(const QString &entry, const QString &caption)
{
    Q_UNUSED(entry);
    Q_UNUSED(caption);
}

ViewerContext &ViewerContext::current()
{
    static MainViewerContext mainViewer;
    ViewerContext *installed = installedContext();
    return installed ? *installed : mainViewer;
}

void ViewerContext::install(ViewerContext *context)
{
    installedContext() = context;
}

ScopedViewerContext::ScopedViewerContext(ViewerContext *context)
    : m_previous(installedContext())
{
    installedContext() = context;
}

ScopedViewerContext::~ScopedViewerContext()
{
    // Puts back the pointer seen at construction, which may be null. Overlapping scopes must
    // therefore end in reverse order, or a context that is already gone could be reinstalled.
    installedContext() = m_previous;
}
