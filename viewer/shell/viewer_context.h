#pragma once

#include <QString>

#include <memory>

class QMdiArea;

namespace platform {
class Database;
class Form;
} // namespace platform

// What the windows that both viewers share (resource buttons, resource viewers, hot words, the
// navigation tree) need of the program that shows them: the open content database, where its media
// files lie, the window that holds them, the activity on screen and the menus of that window. Each
// program installs its own; without one the main viewer's serves, so the main viewer installs
// nothing.
class ViewerContext
{
public:
    // The kinds of media files that database fields name.
    enum class Media {
        Texts, // rich texts of written resources
        Legends, // rich-text legends of mixed resources
        Pictures, // pictures of pictorial and mixed resources, maps
        CommentPictures, // pictures of comments
        GlossaryPictures, // pictures of glossary terms
        Sounds,
        Videos,
    };

    virtual ~ViewerContext() = default;

    // The content database: null while none is open. A program may replace it (the new connection
    // is used by every later query; the old one is closed).
    virtual platform::Database *database() const = 0;
    virtual void replaceDatabase(std::unique_ptr<platform::Database> database) = 0;

    // Where the file that a database field names lies, each component found without regard to
    // letter case; empty when the name is not a bare file name (the file then counts as missing).
    virtual QString mediaFile(Media kind, const QString &fileName) const = 0;
    // The folder of a kind of media.
    virtual QString mediaFolder(Media kind) const = 0;

    // The window that holds the activity (the workspace, the activity window) when it exists, else
    // null; pop-ups and tool windows are owned by it.
    virtual platform::Form *hostWindow() const = 0;
    // Its client area, where the resource viewers open; null when it does not exist.
    virtual QMdiArea *clientArea() const = 0;
    // Places a child window of the client area in its middle and shows it; a minimised or maximised
    // window is only set back to its normal state.
    virtual void centreInHost(platform::Form &window) = 0;

    // The scenario and activity on screen.
    virtual int currentScenario() const = 0;
    virtual void setCurrentScenario(int scenarioId) = 0;
    virtual int currentActivity() const = 0;
    virtual void setCurrentActivity(int activityId) = 0;
    // Puts another activity on screen in the host window (the navigation tree's Go).
    virtual void goToActivity(int activityId) = 0;

    // The host window's menus that other windows keep: the tick of a tool window's entry, and a
    // window-list entry that shows a window's caption. A program whose host has no such entry
    // ignores them.
    virtual void setMenuTick(const QString &entry, bool ticked);
    virtual bool menuTick(const QString &entry) const;
    virtual void showMenuEntry(const QString &entry, const QString &caption);

    // The context in use: the one installed, else the main viewer's.
    static ViewerContext &current();
    // Installs a context (null goes back to the main viewer's); the caller keeps it alive.
    static void install(ViewerContext *context);
};

// Installs a context for the life of a scope (tests), restoring the one it replaced.
class ScopedViewerContext
{
public:
    explicit ScopedViewerContext(ViewerContext *context);
    ~ScopedViewerContext();
    ScopedViewerContext(const ScopedViewerContext &) = delete;
    ScopedViewerContext &operator=(const ScopedViewerContext &) = delete;

private:
    ViewerContext *m_previous;
};
