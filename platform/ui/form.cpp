/*
 * Takes a window through load, show, hide and unload, whether it stands alone, sits in an MDI
 * frame or lies as a tile in the area's viewport. Showing passes through setVisible(), which loads
 * first and then acts on the frame or the form; closing passes through unload(), which asks before
 * completeUnload() changes anything. Reparenting can make Qt call setVisible() too, so m_quiet is
 * raised around such steps to let them reach QWidget directly.
 */
#include "platform/ui/form.h"

#include "platform/ui/fixed_dialog.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <map>
#include <vector>

namespace platform {

// The frame of an MDI child. Its close box asks the form; it never deletes the form with itself.
class FormSubWindow : public QMdiSubWindow
{
public:
    FormSubWindow() { setAttribute(Qt::WA_DeleteOnClose, false); }
    ~FormSubWindow() override
    {
        // Set before the form is detached, so that leaveSubWindow() takes the form out and stops
        // there; deleting a frame already in its destructor would destroy it twice.
        destroying = true;
        if (auto *form = qobject_cast<Form *>(widget()))
            form->leaveSubWindow();
    }

    bool closing = false;
    bool destroying = false;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        auto *form = qobject_cast<Form *>(widget());
        if (form && form->isLoaded()) {
            // unload() detaches the form while this event is still running; the flag makes
            // leaveSubWindow() put off the frame's deletion.
            closing = true;
            const bool unloaded = form->unload(UnloadMode::UserClosing);
            closing = false;
            if (!unloaded) {
                event->ignore();
                return;
            }
        }
        event->accept();
    }
};

namespace {

std::vector<Form *> &loadedList()
{
    static std::vector<Form *> list;
    return list;
}

std::map<std::type_index, QPointer<Form>> &sharedForms()
{
    static std::map<std::type_index, QPointer<Form>> forms;
    return forms;
}

std::function<void(Form &)> &modalHandler()
{
    static std::function<void(Form &)> handler;
    return handler;
}

void removeFromLoaded(Form *form)
{
    auto &list = loadedList();
    list.erase(std::remove(list.begin(), list.end(), form), list.end());
}

} // namespace

Form::Form(QWidget *parent)
    : QWidget(parent)
{
}

Form::~Form()
{
    removeFromLoaded(this);
    if (m_modalLoop)
        m_modalLoop->quit();
    leaveSubWindow();
}

void Form::load()
{
    if (m_loaded)
        return;
    // Set ahead of onLoad(), so a show() made inside it finds the form loaded and does not load it
    // again.
    m_loaded = true;
    loadedList().push_back(this);
    if (m_mdiArea && m_mdiPlacement == MdiPlacement::Tile)
        enterTile();
    else if (m_mdiArea)
        enterSubWindow();
    onLoad();
}

bool Form::unload(UnloadMode mode)
{
    if (!m_loaded || m_unloading)
        return true;
    if (!m_unloadAgreed && onQueryUnload(mode))
        return false;
    const QList<QPointer<Form>> children = mdiChildren();
    for (const QPointer<Form> &child : children) {
        // All queries come before the first unload: with children A and B, a refusal by B returns
        // here while A is still loaded.
        if (child && child->m_loaded && !child->m_unloading && !child->m_unloadAgreed
            && child->onQueryUnload(UnloadMode::MdiParentClosing))
            return false;
    }
    // Every child has agreed to go: one that another child's unload closes on the way (a button
    // closes its viewer) is not asked a second time.
    for (const QPointer<Form> &child : children) {
        if (child && child->m_loaded)
            child->m_unloadAgreed = true;
    }
    for (const QPointer<Form> &child : children) {
        if (child && child->m_loaded && !child->m_unloading)
            child->completeUnload();
    }
    // completeUnload() clears the mark itself, but a child skipped above because it was already
    // unloading would keep it and go unasked at its next unload.
    for (const QPointer<Form> &child : children) {
        if (child)
            child->m_unloadAgreed = false;
    }
    // A child's unload may have unloaded this form on the way; onUnload() must not run a second
    // time.
    if (m_loaded && !m_unloading)
        completeUnload();
    return true;
}

// The order matters: m_loaded stays true through onUnload(), while m_unloading makes a nested
// unload() return true without starting over. Both are false before unloaded() is emitted, so a
// receiver may load the form again; nothing here touches the form afterwards.
void Form::completeUnload()
{
    m_unloadAgreed = false;
    m_unloading = true;
    onUnload();
    m_loaded = false;
    removeFromLoaded(this);
    if (m_subWindow)
        leaveSubWindow();
    else
        setVisibleQuietly(false);
    m_unloading = false;
    if (m_modalLoop)
        m_modalLoop->quit();
    emit unloaded();
}

QList<QPointer<Form>> Form::mdiChildren() const
{
    QList<QPointer<Form>> children;
    const QList<QMdiArea *> areas = findChildren<QMdiArea *>();
    if (areas.isEmpty())
        return children;
    for (Form *form : loadedList()) {
        if (form != this && form->m_mdiArea && areas.contains(form->m_mdiArea.data()))
            children << form;
    }
    return children;
}

void Form::setMdiArea(QMdiArea *area)
{
    m_mdiArea = area;
}

QMdiArea *Form::mdiArea() const
{
    return m_mdiArea.data();
}

QWidget *Form::subWindow() const
{
    return m_subWindow.data();
}

void Form::enterSubWindow()
{
    auto *sub = new FormSubWindow;
    m_quiet = true;
    sub->setWidget(this);
    // Inside its frame the form itself is always shown; the frame is what shows and hides.
    QWidget::setVisible(true);
    m_quiet = false;
    m_subWindow = sub;
    m_mdiArea->addSubWindow(sub);
    sub->resize(sub->sizeHint());
    // The frame stays hidden until setVisible() shows it, so onLoad() can still place and size it.
    sub->hide();
}

void Form::leaveSubWindow()
{
    FormSubWindow *sub = m_subWindow.data();
    if (!sub)
        return;
    m_subWindow = nullptr;
    m_quiet = true;
    sub->setWidget(nullptr); // the form is a hidden window of its own again
    m_quiet = false;
    if (sub->destroying)
        return;
    if (sub->parentWidget() && m_mdiArea)
        m_mdiArea->removeSubWindow(sub);
    // The frame may be inside its own close event, which must finish first.
    if (sub->closing)
        sub->deleteLater();
    else
        delete sub;
}

void Form::enterTile()
{
    QWidget *viewport = m_mdiArea->viewport();
    // A form reloaded into the same viewport keeps its parent and its connection; only the
    // stacking below is redone.
    if (parentWidget() != viewport || !m_tileAreaGone) {
        leaveTileArea();
        if (parentWidget() != viewport) {
            m_quiet = true;
            setParent(viewport);
            m_quiet = false;
        }
        // The area deletes its viewport's children: a tile leaves first, as a form outlives its
        // frame.
        m_tileAreaGone = connect(viewport, &QObject::destroyed, this, [this] { leaveTileArea(); });
    }
    // Sub-windows shown later go on top of it by themselves.
    lower();
}

void Form::leaveTileArea()
{
    if (!m_tileAreaGone)
        return;
    disconnect(m_tileAreaGone);
    m_tileAreaGone = {};
    m_quiet = true;
    setParent(nullptr);
    m_quiet = false;
}

void Form::setVisibleQuietly(bool visible)
{
    m_quiet = true;
    QWidget::setVisible(visible);
    m_quiet = false;
}

void Form::setVisible(bool visible)
{
    if (m_quiet) {
        QWidget::setVisible(visible);
        return;
    }
    if (visible && !m_loaded) {
        load();
        if (!m_loaded)
            return; // its load unloaded it again
    }
    if (m_subWindow) {
        m_subWindow->setVisible(visible);
        if (visible && m_mdiArea)
            m_mdiArea->setActiveSubWindow(m_subWindow);
    } else {
        const bool wasVisible = isVisible();
        // A dialog of fixed size shows a title and a close box only, whatever its flags said.
        if (visible && !wasVisible && isFixedSizeDialog(*this)
            && windowFlags() != fixedDialogFlags(windowFlags())) {
            m_quiet = true;
            setWindowFlags(fixedDialogFlags(windowFlags()));
            m_quiet = false;
        }
        QWidget::setVisible(visible);
        if (visible && wasVisible && isWindow()) {
            raise();
            activateWindow();
        }
    }
    // Covers a modal form that is hidden but stays loaded; completeUnload() stops the loop itself,
    // since its quiet hide never reaches this line.
    if (!visible && m_modalLoop)
        m_modalLoop->quit();
}

QSize Form::sizeHint() const
{
    return layout() ? QWidget::sizeHint() : size();
}

void Form::closeEvent(QCloseEvent *event)
{
    if (!m_loaded || m_unloading || unload(UnloadMode::UserClosing))
        event->accept();
    else
        event->ignore();
}

void Form::setOwner(QWidget *owner)
{
    Qt::WindowFlags flags = windowFlags();
    // With the plain widget type the form would be placed inside its owner as a child; the window
    // bit keeps it a window of its own.
    if ((flags & Qt::WindowType_Mask) == Qt::Widget)
        flags |= Qt::Window;
    m_quiet = true;
    setParent(owner, flags);
    m_quiet = false;
}

void Form::showModal(QWidget *owner)
{
    if (owner)
        setOwner(owner);
    if (!isVisible())
        setWindowModality(Qt::ApplicationModal);
    show();
    // onLoad() may have unloaded the form again; a loop entered then would wait for a quit that
    // has already passed.
    if (m_loaded && isVisible()) {
        if (modalHandler()) {
            modalHandler()(*this);
            if (m_loaded && isVisible())
                unload(UnloadMode::UserClosing);
        } else {
            QEventLoop loop;
            m_modalLoop = &loop;
            loop.exec(QEventLoop::DialogExec);
            m_modalLoop = nullptr;
        }
    }
    if (!isVisible())
        setWindowModality(Qt::NonModal);
}

void Form::setModalHandler(std::function<void(Form &)> handler)
{
    modalHandler() = std::move(handler);
}

QRect Form::outerGeometry() const
{
    if (m_subWindow)
        return m_subWindow->geometry();
    return isWindow() ? frameGeometry() : geometry();
}

void Form::setOuterGeometry(const QRect &rect)
{
    if (m_subWindow) {
        m_subWindow->setGeometry(rect);
        return;
    }
    if (!isWindow()) {
        setGeometry(rect);
        return;
    }
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    // move() places the frame but resize() sets the inner size, so the borders are taken off. With
    // borders of 4 left, right and below and 30 above, an outer size of 400 x 300 gives an inner
    // size of 392 x 266.
    const QMargins decorations(inner.left() - frame.left(), inner.top() - frame.top(),
        frame.right() - inner.right(), frame.bottom() - inner.bottom());
    move(rect.topLeft());
    resize(rect.size().shrunkBy(decorations));
}

QList<Form *> Form::loadedForms()
{
    const auto &list = loadedList();
    return QList<Form *>(list.begin(), list.end());
}

Form *Form::findLoaded(const QString &name)
{
    for (Form *form : loadedList()) {
        if (form->objectName() == name)
            return form;
    }
    return nullptr;
}

Form *Form::sharedForm(std::type_index type, Form *(*create)())
{
    // The reference survives create() even if that constructor asks for other shared forms, as
    // inserting into a map moves no elements. A deleted form leaves its slot null and is created
    // anew.
    QPointer<Form> &slot = sharedForms()[type];
    if (!slot)
        slot = create();
    return slot.data();
}

Form *Form::existingSharedForm(std::type_index type)
{
    const auto &forms = sharedForms();
    const auto found = forms.find(type);
    return found == forms.end() ? nullptr : found->second.data();
}

void Form::destroySharedForms()
{
    // Moved out first, so that a destructor which asks for a shared form works on the emptied map
    // and not on the one being walked.
    auto forms = std::move(sharedForms());
    sharedForms().clear();
    for (auto &[type, form] : forms)
        delete form.data();
}

QSize clientAreaSize(QMdiArea *area)
{
    // No area gives an invalid size, not 0 x 0.
    if (!area)
        return {};
    if (area->isVisible())
        return area->viewport()->size();
    if (QWidget *frame = area->window(); frame && frame->layout())
        frame->layout()->activate();
    return area->contentsRect().size();
}

} // namespace platform
