#pragma once

#include <QList>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>
#include <typeindex>

class QEventLoop;
class QMdiArea;

namespace platform {

class FormSubWindow;

// How an MDI child sits in its area.
enum class MdiPlacement {
    SubWindow, // in a frame of its own, which the user moves, sizes and the area arranges
    Tile, // a plain child of the area's viewport, below every sub-window: placed by its opener,
          // never framed, activated or arranged
};

// Why a window is being unloaded.
enum class UnloadMode {
    UserClosing, // the user closes it (close box, system menu)
    Code, // the program unloads it
    AppClosing, // the session or the application is ending
    MdiParentClosing, // the MDI frame that holds it is closing
};

// A window of the programs: a top-level window, a dialog or an MDI child.
//
// Load: the first show(), or load(), loads the window: it joins the list of loaded windows and
// onLoad() runs. Unload: unload() (or the user's close) first asks onQueryUnload(), which may
// refuse; then onUnload() runs, the window is hidden, leaves the list, and unloaded() is emitted as
// the very last step. An unloaded window keeps its members and can be loaded again; onLoad() resets
// what must start fresh. A window that holds an MDI area first asks each loaded child in it
// (MdiParentClosing) and unloads them all before itself; one refusal keeps every window open. A
// child that has agreed is not asked again when another child's unload closes it on the way.
//
// Ownership: a Form never deletes itself. Windows that exist once are Form::shared<T>(); windows
// opened per item belong to their opener (std::unique_ptr). An MDI child sits in a sub-window of
// its area from its load to its unload; the sub-window never takes the form down with it. A tile
// sits in the area's viewport instead; it is hidden when unloaded and leaves the viewport when the
// area goes, so the area never takes it down either.
class Form : public QWidget
{
    Q_OBJECT
public:
    explicit Form(QWidget *parent = nullptr);
    ~Form() override;

    bool isLoaded() const { return m_loaded; }
    // Loads the window when it is not loaded; does nothing when it is.
    void load();
    // Unloads the window unless it (or one of its MDI children) refuses. True when it is unloaded
    // afterwards, also when it was not loaded at all.
    bool unload(UnloadMode mode = UnloadMode::Code);

    // Makes the window an MDI child of the area: from its next load it shows inside it.
    void setMdiArea(QMdiArea *area);
    QMdiArea *mdiArea() const;
    // How the window sits in its area from its next load; a sub-window unless said otherwise.
    void setMdiPlacement(MdiPlacement placement) { m_mdiPlacement = placement; }
    MdiPlacement mdiPlacement() const { return m_mdiPlacement; }
    // The sub-window that frames the window while it is a loaded MDI child, else null.
    QWidget *subWindow() const;

    // A top-level window owned by another stays in front of it. Set while the window is hidden.
    void setOwner(QWidget *owner);
    // Shows the window modal and returns when it has been hidden or unloaded. Tests install a
    // modal handler instead: it runs with the shown window, and a window still shown afterwards is
    // closed as by the user.
    void showModal(QWidget *owner = nullptr);
    static void setModalHandler(std::function<void(Form &)> handler);

    // Position and outer size: the sub-window's for an MDI child, the frame's for a window.
    QRect outerGeometry() const;
    void setOuterGeometry(const QRect &rect);

    // Showing loads the window first; showing a window that is already shown brings it forward.
    void setVisible(bool visible) override;
    // Without a layout the window's own size is what it wants (its sub-window is fitted to it).
    QSize sizeHint() const override;

    // The loaded windows in the order of their loading; names are object names.
    static QList<Form *> loadedForms();
    static Form *findLoaded(const QString &name);

    // The one instance of a window that exists once, created on first use.
    template <typename T> static T &shared()
    {
        static_assert(std::is_base_of_v<Form, T>, "a shared window is a Form");
        return static_cast<T &>(*sharedForm(std::type_index(typeid(T)), []() -> Form * { return new T; }));
    }
    // The instance if it was created (and still exists), else null; never creates it.
    template <typename T> static T *sharedIfCreated()
    {
        return static_cast<T *>(existingSharedForm(std::type_index(typeid(T))));
    }
    // For tests: deletes every shared instance, so that the next use creates a new one.
    static void destroySharedForms();

signals:
    // The last step of an unload: openers connect here for the window's closing event.
    void unloaded();

protected:
    virtual void onLoad() { }
    // True refuses the unload.
    virtual bool onQueryUnload(UnloadMode mode)
    {
        Q_UNUSED(mode);
        return false;
    }
    virtual void onUnload() { }

    void closeEvent(QCloseEvent *event) override;

private:
    friend class FormSubWindow;

    static Form *sharedForm(std::type_index type, Form *(*create)());
    static Form *existingSharedForm(std::type_index type);

    QList<QPointer<Form>> mdiChildren() const;
    void completeUnload();
    void enterSubWindow();
    void leaveSubWindow();
    void enterTile();
    void leaveTileArea();
    void setVisibleQuietly(bool visible);

    bool m_loaded = false;
    bool m_unloading = false;
    bool m_unloadAgreed = false; // its query has passed in its MDI parent's unload
    bool m_quiet = false; // a visibility change made by this class itself
    QPointer<QMdiArea> m_mdiArea;
    QPointer<FormSubWindow> m_subWindow;
    MdiPlacement m_mdiPlacement = MdiPlacement::SubWindow;
    QMetaObject::Connection m_tileAreaGone; // while a tile is in an area's viewport
    QEventLoop *m_modalLoop = nullptr;
};

// Answers modal windows for the life of a test.
class ScopedModalHandler
{
public:
    explicit ScopedModalHandler(std::function<void(Form &)> handler)
    {
        Form::setModalHandler(std::move(handler));
    }
    ~ScopedModalHandler() { Form::setModalHandler(nullptr); }
    ScopedModalHandler(const ScopedModalHandler &) = delete;
    ScopedModalHandler &operator=(const ScopedModalHandler &) = delete;
};

// The size in pixels of an MDI client area. A frame that is loaded but not shown yet has not laid
// its children out: the frame's layout is activated first so the area has its real size.
QSize clientAreaSize(QMdiArea *area);

} // namespace platform
