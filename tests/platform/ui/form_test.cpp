/*
 * Pins down the life cycle of a window: it loads on first show, is asked before it unloads,
 * signals after that and can load again. Logging windows append their hook calls to a list that
 * several windows may share, so one comparison shows the order across a frame and its children.
 * Further tests cover shared instances, owners, MDI children and tiles, modal windows and the busy
 * pointer. The list of loaded windows and the shared instances belong to the whole process, and
 * several tests compare that list as a whole, so a window left loaded by one test would upset
 * another.
 */
#include "platform/ui/busy_pointer.h"
#include "platform/ui/form.h"

#include <QApplication>
#include <QCursor>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

using namespace platform;

namespace {

// A window that writes down what happens to it.
class LoggingForm : public Form
{
public:
    // The connection is made in the constructor, and Qt calls slots in the order they were
    // connected, so "unloaded" is in the log before a test's own handler for the signal runs.
    explicit LoggingForm(const QString &name, QStringList *log = nullptr)
        : m_log(log)
    {
        setObjectName(name);
        connect(this, &Form::unloaded, this, [this] { note(QStringLiteral("unloaded")); });
    }

    int loads = 0;
    // The answer given to the question before a close: true keeps the window open.
    bool refuse = false;
    // The reason that came with each question, oldest first. A refused close is recorded too,
    // since the entry is made before the answer is returned.
    std::vector<UnloadMode> asked;
    // Runs inside the load hook, after the count and the log entry, so a test can act while the
    // load is still under way.
    std::function<void()> whenLoading;
    // Runs after "unload" is logged and before "unloaded", so what it does to other windows
    // appears between those two entries.
    std::function<void()> whenUnloading;

protected:
    void onLoad() override
    {
        ++loads;
        note(QStringLiteral("load"));
        if (whenLoading)
            whenLoading();
    }
    bool onQueryUnload(UnloadMode mode) override
    {
        asked.push_back(mode);
        note(QStringLiteral("query"));
        return refuse;
    }
    void onUnload() override
    {
        note(QStringLiteral("unload"));
        if (whenUnloading)
            whenUnloading();
    }

private:
    // Writes the object name and the event, as in "frmDrawing load". Without a list it does
    // nothing, while `loads` and `asked` are still kept.
    void note(const QString &what)
    {
        if (m_log)
            *m_log << objectName() + QLatin1Char(' ') + what;
    }
    // Not owned and may be null. The tests declare the list before the windows that write to it,
    // so it outlives them.
    QStringList *m_log;
};

// A window that exists once: `visits` must survive a close, `boxText` starts fresh at every load.
class SharedToolForm : public Form
{
public:
    // Takes no arguments because Form::shared is given the type alone and has to create the window
    // from that.
    SharedToolForm() { setObjectName(QStringLiteral("frmNotes")); }
    int visits = 0;
    QString boxText;

protected:
    void onLoad() override
    {
        ++visits;
        boxText.clear();
    }
};

// Keeps the order of the given list, so comparing the result checks the load order as well as the
// members.
QStringList names(const QList<Form *> &forms)
{
    QStringList result;
    for (Form *form : forms)
        result << form->objectName();
    return result;
}

} // namespace

TEST(Form, FirstShowLoadsOnceAndAShownWindowIsNotLoadedAgain)
{
    LoggingForm form(QStringLiteral("frmAbout"));
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(Form::findLoaded(QStringLiteral("frmAbout")), nullptr);
    form.show();
    // Neither this second show nor the explicit load below runs the load hook again: `loads` stays
    // at 1 until the window has been unloaded.
    form.show();
    form.load();
    EXPECT_TRUE(form.isLoaded());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.loads, 1);
    EXPECT_TRUE(form.unload());
    EXPECT_FALSE(form.isVisible());
    form.show();
    EXPECT_EQ(form.loads, 2) << "showing an unloaded window loads it again";
    form.unload();
}

TEST(Form, LoadedWindowsAreListedInLoadOrderByName)
{
    LoggingForm music(QStringLiteral("frmMusic"));
    LoggingForm splash(QStringLiteral("Tramessa"));
    LoggingForm menu(QStringLiteral("Form0"));
    music.load(); // loaded, never shown
    splash.show();
    menu.show();
    EXPECT_EQ(names(Form::loadedForms()), (QStringList { "frmMusic", "Tramessa", "Form0" }));
    EXPECT_EQ(Form::findLoaded(QStringLiteral("frmMusic")), &music);
    EXPECT_EQ(Form::findLoaded(QStringLiteral("frmmusic")), nullptr) << "names compare exactly";

    splash.unload();
    EXPECT_EQ(names(Form::loadedForms()), (QStringList { "frmMusic", "Form0" }));
    music.unload();
    EXPECT_EQ(Form::findLoaded(QStringLiteral("frmMusic")), nullptr);
    // The place in the list comes from the latest load, not the first: frmMusic led the list
    // before and now follows Form0.
    music.load();
    EXPECT_EQ(names(Form::loadedForms()), (QStringList { "Form0", "frmMusic" }))
        << "a reload joins at the end";

    {
        // Goes out of scope while still loaded, with no unload() call, so its destruction alone
        // has to take it off the list.
        LoggingForm shortLived(QStringLiteral("frmVideo"));
        shortLived.show();
    }
    EXPECT_EQ(names(Form::loadedForms()), (QStringList { "Form0", "frmMusic" }))
        << "a deleted window leaves the list";
    menu.unload();
    music.unload();
}

TEST(Form, QueryUnloadMayRefuseAndHearsWhy)
{
    LoggingForm form(QStringLiteral("frmDrawing"));
    form.show();
    form.refuse = true;
    // unload() without an argument asks with UnloadMode::Code, while close() asks with
    // UserClosing. Both reach the same hook, as the two recorded entries show.
    EXPECT_FALSE(form.unload());
    EXPECT_FALSE(form.close()) << "the user's close is refused the same way";
    EXPECT_TRUE(form.isLoaded());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.asked, (std::vector<UnloadMode> { UnloadMode::Code, UnloadMode::UserClosing }));

    form.refuse = false;
    EXPECT_TRUE(form.close());
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(form.asked.back(), UnloadMode::UserClosing);
    // `asked` holds Code, UserClosing and UserClosing by now, and this call must not add a fourth
    // entry.
    EXPECT_TRUE(form.unload()) << "unloading an unloaded window is no error";
    EXPECT_EQ(form.asked.size(), 3u) << "and asks nothing";
}

TEST(Form, UnloadAsksThenUnloadsAndSignalsLastWhenNoLongerLoaded)
{
    QStringList log;
    LoggingForm viewer(QStringLiteral("frmTextResource"), &log);
    // Both variables start with the values that fail the checks below, so a handler that is not
    // called cannot go unnoticed.
    bool loadedWhenSignalled = true;
    Form *listedWhenSignalled = &viewer;
    QObject::connect(&viewer, &Form::unloaded, [&] {
        loadedWhenSignalled = viewer.isLoaded();
        listedWhenSignalled = Form::findLoaded(QStringLiteral("frmTextResource"));
        // An opener may show the window again from its handler.
        viewer.show();
    });
    viewer.show();
    viewer.unload();
    EXPECT_EQ(log,
        (QStringList { "frmTextResource load", "frmTextResource query", "frmTextResource unload",
            "frmTextResource unloaded", "frmTextResource load" }));
    EXPECT_FALSE(loadedWhenSignalled);
    EXPECT_EQ(listedWhenSignalled, nullptr);
    EXPECT_TRUE(viewer.isLoaded());
    // The handler shows the window again after every unload, so it has to go before the last one.
    // The null receiver drops all connections of this signal, including the one that logs it.
    QObject::disconnect(&viewer, &Form::unloaded, nullptr, nullptr);
    viewer.unload();
}

TEST(Form, ALoadThatUnloadsItselfShowsNothing)
{
    LoggingForm form(QStringLiteral("frmMediaPlayer"));
    // The unload happens inside show(), which loads first. show() then has to notice that the
    // window is no longer loaded and leave it hidden.
    form.whenLoading = [&] { form.unload(); };
    form.show();
    EXPECT_FALSE(form.isLoaded());
    EXPECT_FALSE(form.isVisible());
}

TEST(Form, SharedInstanceKeepsItsMembersAcrossCloseAndReopen)
{
    // Looks without creating. This holds only if no earlier test has left a shared instance
    // behind, which is why the tests end with destroySharedForms().
    EXPECT_EQ(Form::sharedIfCreated<SharedToolForm>(), nullptr);
    SharedToolForm &notes = Form::shared<SharedToolForm>();
    EXPECT_EQ(Form::sharedIfCreated<SharedToolForm>(), &notes);
    EXPECT_EQ(&Form::shared<SharedToolForm>(), &notes);

    notes.show();
    notes.boxText = QStringLiteral("σημειώσεις");
    notes.close();
    EXPECT_FALSE(notes.isLoaded());
    EXPECT_EQ(notes.boxText, QStringLiteral("σημειώσεις")) << "members outlive the close";

    Form::shared<SharedToolForm>().show();
    EXPECT_EQ(&Form::shared<SharedToolForm>(), &notes);
    // One load came from the first show and one from the reopening. The count could not reach 2 if
    // the close had replaced the object.
    EXPECT_EQ(notes.visits, 2);
    EXPECT_TRUE(notes.boxText.isEmpty()) << "its load resets what starts fresh";

    // `notes` refers to a destroyed window from here on, so the checks below ask Form again.
    Form::destroySharedForms();
    EXPECT_EQ(Form::sharedIfCreated<SharedToolForm>(), nullptr);
    EXPECT_EQ(Form::findLoaded(QStringLiteral("frmNotes")), nullptr);
    // A count of 0 shows a new object, and also that shared() creates without loading, since a
    // load would have made it 1.
    EXPECT_EQ(Form::shared<SharedToolForm>().visits, 0);
    // The check above has created another instance, which must not reach the next test.
    Form::destroySharedForms();
}

TEST(Form, SharedInstanceDeletedByItsOwnerIsCreatedAnew)
{
    auto owner = std::make_unique<QWidget>();
    SharedToolForm &first = Form::shared<SharedToolForm>();
    first.setOwner(owner.get());
    first.show();
    // No new instance starts with 40, so the 0 found below proves that the window was created
    // again.
    first.visits = 40;
    // The owner is the window's Qt parent, so deleting it deletes the window too. `first` must not
    // be used after this.
    owner.reset();
    EXPECT_EQ(Form::sharedIfCreated<SharedToolForm>(), nullptr);
    EXPECT_EQ(Form::shared<SharedToolForm>().visits, 0);
    Form::destroySharedForms();
}

TEST(Form, OwnedWindowStaysATopLevelWindow)
{
    QWidget owner;
    // Declared after its owner and so destroyed before it. In the other order the owner would try
    // to delete a child that lives on the stack.
    LoggingForm glossary(QStringLiteral("frmIndx"));
    glossary.setOwner(&owner);
    owner.show();
    EXPECT_FALSE(glossary.isVisible()) << "an owned window shows only when it is shown";
    glossary.show();
    // A plain widget with a parent is drawn inside it. The owned form has a parent and still
    // counts as a window of its own.
    EXPECT_TRUE(glossary.isWindow());
    EXPECT_EQ(glossary.parentWidget(), &owner);
    glossary.unload();
}

namespace {

// The workspace: a frame window with an MDI area.
struct Workspace
{
    Workspace(QStringList *log)
        : frame(QStringLiteral("MDIForm1"), log)
    {
        auto *layout = new QVBoxLayout(&frame);
        area = new QMdiArea(&frame);
        layout->addWidget(area);
        frame.resize(800, 600);
    }
    LoggingForm frame;
    // A Qt child of `frame`, which deletes it. Children shown in the area are not members here and
    // have their own lifetime.
    QMdiArea *area;
};

} // namespace

TEST(Form, MdiChildShowsInASubWindowOfItsArea)
{
    QStringList log;
    Workspace workspace(&log);
    workspace.frame.show();
    LoggingForm drawing(QStringLiteral("frmDrawing"), &log);
    drawing.setMdiArea(workspace.area);
    drawing.resize(300, 200);

    // Loading is enough to create the sub-window, so it can be placed before anything is seen.
    drawing.load();
    ASSERT_NE(drawing.subWindow(), nullptr);
    EXPECT_EQ(workspace.area->subWindowList().size(), 1);
    EXPECT_FALSE(drawing.isVisible()) << "a loaded child shows only when shown";

    drawing.show();
    EXPECT_TRUE(drawing.isVisible());
    EXPECT_TRUE(drawing.subWindow()->isVisible());
    EXPECT_EQ(workspace.area->activeSubWindow(), drawing.subWindow());
    EXPECT_GE(drawing.subWindow()->width(), 300) << "the frame fits around the window";

    // The outer geometry is that of the sub-window with its frame, not of the form inside it, and
    // is read back unchanged.
    drawing.setOuterGeometry(QRect(100, 0, 400, 300));
    EXPECT_EQ(drawing.subWindow()->geometry(), QRect(100, 0, 400, 300));
    EXPECT_EQ(drawing.outerGeometry(), QRect(100, 0, 400, 300));

    drawing.setWindowTitle(QStringLiteral("[XII] Χάρτης"));
    EXPECT_EQ(drawing.subWindow()->windowTitle(), QStringLiteral("[XII] Χάρτης"));

    // The sub-window is gone as soon as unload() returns, without a pass through the event loop.
    // The form has left it first and has no parent now.
    drawing.unload();
    EXPECT_EQ(drawing.subWindow(), nullptr);
    EXPECT_TRUE(workspace.area->subWindowList().isEmpty());
    EXPECT_EQ(drawing.parentWidget(), nullptr) << "the form outlives its frame";

    // The area is not set again: the form remembers it across an unload and gets a new sub-window
    // there.
    drawing.show();
    EXPECT_EQ(workspace.area->subWindowList().size(), 1) << "shown again in the same area";
    drawing.unload();
    workspace.frame.unload();
}

TEST(Form, ClosingTheSubWindowAsksTheChild)
{
    Workspace workspace(nullptr);
    workspace.frame.show();
    LoggingForm worksheet(QStringLiteral("frmErgasia1"));
    worksheet.setMdiArea(workspace.area);
    worksheet.show();
    QMdiSubWindow *frame = qobject_cast<QMdiSubWindow *>(worksheet.subWindow());
    ASSERT_NE(frame, nullptr);

    worksheet.refuse = true;
    // The user's close arrives at the sub-window and not at the form. It has to be passed on as a
    // question, and a refusal must keep both open.
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(worksheet.isLoaded());
    EXPECT_TRUE(frame->isVisible());

    worksheet.refuse = false;
    EXPECT_TRUE(frame->close());
    EXPECT_FALSE(worksheet.isLoaded());
    EXPECT_EQ(
        worksheet.asked, (std::vector<UnloadMode> { UnloadMode::UserClosing, UnloadMode::UserClosing }));
    // Objects given to deleteLater() go when the event loop handles their deletion events. No loop
    // runs here, so pending deletions are carried out by hand before the list is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(workspace.area->subWindowList().isEmpty());

    // Closing the child itself from code takes the same way.
    worksheet.show();
    EXPECT_TRUE(worksheet.close());
    EXPECT_FALSE(worksheet.isLoaded());
    EXPECT_EQ(worksheet.asked.size(), 3u);
    EXPECT_TRUE(workspace.area->subWindowList().isEmpty());
    EXPECT_TRUE(workspace.frame.isVisible());
    workspace.frame.unload();
}

TEST(Form, FrameAsksEveryChildBeforeAnyWindowCloses)
{
    QStringList log;
    Workspace workspace(&log);
    workspace.frame.show();
    LoggingForm button(QStringLiteral("frmSmallButton"), &log);
    LoggingForm worksheet(QStringLiteral("frmErgasia3"), &log);
    for (LoggingForm *child : { &button, &worksheet }) {
        child->setMdiArea(workspace.area);
        child->show();
    }
    // Drops the load entries, so the lists compared below begin with the close.
    log.clear();

    worksheet.refuse = true;
    EXPECT_FALSE(workspace.frame.unload(UnloadMode::UserClosing));
    // There is no "unload" entry although the button agreed: all are asked before the first window
    // goes, so one refusal leaves the whole workspace as it was.
    EXPECT_EQ(log, (QStringList { "MDIForm1 query", "frmSmallButton query", "frmErgasia3 query" }));
    EXPECT_TRUE(workspace.frame.isLoaded());
    EXPECT_TRUE(button.isLoaded());
    EXPECT_TRUE(worksheet.isVisible());
    // The reason changes on the way down: the frame was told UserClosing, its children hear
    // MdiParentClosing.
    EXPECT_EQ(button.asked.back(), UnloadMode::MdiParentClosing);

    worksheet.refuse = false;
    log.clear();
    EXPECT_TRUE(workspace.frame.unload(UnloadMode::UserClosing));
    // The button is asked again, as its answer to the refused attempt no longer counts. After the
    // three questions the children unload in load order, each with its signal directly after its
    // hook, and the frame goes last.
    EXPECT_EQ(log,
        (QStringList { "MDIForm1 query", "frmSmallButton query", "frmErgasia3 query", "frmSmallButton unload",
            "frmSmallButton unloaded", "frmErgasia3 unload", "frmErgasia3 unloaded", "MDIForm1 unload",
            "MDIForm1 unloaded" }));
    EXPECT_TRUE(Form::loadedForms().isEmpty());
}

TEST(Form, AChildThatUnloadsAnotherDuringTheFrameCloseIsUnloadedOnce)
{
    QStringList log;
    Workspace workspace(&log);
    workspace.frame.show();
    LoggingForm button(QStringLiteral("frmSmallButton"), &log);
    LoggingForm viewer(QStringLiteral("frmResPhoto"), &log);
    // The button loads first and therefore unloads first, so its hook reaches the viewer before
    // the frame does.
    for (LoggingForm *child : { &button, &viewer }) {
        child->setMdiArea(workspace.area);
        child->show();
    }
    // The button owns its viewer and closes it when it closes.
    button.whenUnloading = [&] { viewer.unload(); };
    log.clear();
    EXPECT_TRUE(workspace.frame.unload());
    EXPECT_EQ(log.count(QStringLiteral("frmResPhoto unload")), 1);
    EXPECT_EQ(log.count(QStringLiteral("frmResPhoto unloaded")), 1);
    // The viewer has answered the frame's question: the button's close of it asks nothing more.
    EXPECT_EQ(log.count(QStringLiteral("frmResPhoto query")), 1);
    // The button's unload() would ask with UnloadMode::Code. That entry is missing because the
    // answer given to the frame still stands.
    EXPECT_EQ(viewer.asked, (std::vector<UnloadMode> { UnloadMode::MdiParentClosing }));
    EXPECT_TRUE(Form::loadedForms().isEmpty());

    // Shown again, it is asked again when it closes on its own.
    viewer.show();
    // The earlier answer must not outlast the close it was given for: `asked` grows from 1 to 2.
    EXPECT_TRUE(viewer.unload(UnloadMode::UserClosing));
    EXPECT_EQ(viewer.asked.size(), 2u);
}

TEST(Form, DeletingTheAreaNeverDeletesAChild)
{
    auto workspace = std::make_unique<Workspace>(nullptr);
    workspace->frame.show();
    auto viewer = std::make_unique<LoggingForm>(QStringLiteral("frmMixedResource"));
    // Becomes null by itself if the form is deleted, so its survival can be checked without
    // touching the form.
    QPointer<Form> watch(viewer.get());
    viewer->setMdiArea(workspace->area);
    viewer->show();
    workspace.reset();
    ASSERT_FALSE(watch.isNull());
    EXPECT_EQ(viewer->parentWidget(), nullptr);
    EXPECT_EQ(viewer->subWindow(), nullptr);
    viewer->unload();
    EXPECT_FALSE(viewer->isLoaded());
}

TEST(Form, TileSitsInTheViewportBelowEverySubWindow)
{
    QStringList log;
    Workspace workspace(&log);
    workspace.frame.show();
    QWidget *viewport = workspace.area->viewport();
    LoggingForm before(QStringLiteral("frmDrawing"), &log);
    before.setMdiArea(workspace.area);
    before.show();
    // Covers the whole tile placed below at (10, 10) with size 50 by 47, so the point (15, 15)
    // lies in both.
    before.setOuterGeometry(QRect(0, 0, 200, 200));

    LoggingForm tile(QStringLiteral("frmSmallButton"), &log);
    tile.setMdiArea(workspace.area);
    tile.setMdiPlacement(MdiPlacement::Tile);
    tile.resize(50, 47);
    tile.load();
    // A tile gets no sub-window and is a direct child of the viewport, so its outer geometry is
    // simply its own.
    EXPECT_EQ(tile.subWindow(), nullptr);
    EXPECT_EQ(tile.parentWidget(), viewport);
    EXPECT_FALSE(tile.isVisible()) << "a loaded tile shows only when shown";
    tile.setOuterGeometry(QRect(10, 10, 50, 47));
    tile.show();
    EXPECT_TRUE(tile.isVisible());
    EXPECT_EQ(tile.outerGeometry(), QRect(10, 10, 50, 47));
    EXPECT_EQ(workspace.area->subWindowList(),
        QList<QMdiSubWindow *>({ qobject_cast<QMdiSubWindow *>(before.subWindow()) }))
        << "never among the windows the area activates and arranges";
    EXPECT_EQ(workspace.area->activeSubWindow(), before.subWindow());
    EXPECT_EQ(viewport->childAt(QPoint(15, 15)), before.subWindow()) << "below the window shown before it";

    LoggingForm after(QStringLiteral("frmErgasia1"), &log);
    after.setMdiArea(workspace.area);
    after.show();
    after.setOuterGeometry(QRect(30, 30, 200, 200));
    // Whichever window covers it, shown before or after it, is in front.
    for (const QPoint at : { QPoint(15, 15), QPoint(55, 50) }) {
        QWidget *top = viewport->childAt(at);
        ASSERT_NE(top, nullptr);
        EXPECT_NE(top, &tile);
        // childAt() returns the innermost widget at a point, so widgets inside the tile are ruled
        // out as well as the tile itself.
        EXPECT_FALSE(tile.isAncestorOf(top));
    }
    // Showing it again does not bring it forward.
    tile.show();
    EXPECT_NE(viewport->childAt(QPoint(15, 15)), &tile);

    // The frame asks it and unloads it as any other child, in load order.
    log.clear();
    EXPECT_TRUE(workspace.frame.unload(UnloadMode::UserClosing));
    EXPECT_EQ(tile.asked, (std::vector<UnloadMode> { UnloadMode::MdiParentClosing }));
    // indexOf() compares whole entries, so it finds the first "unload" and not "unloaded". The
    // questions before it are left out of this comparison.
    EXPECT_EQ(log.mid(log.indexOf(QStringLiteral("frmDrawing unload"))),
        (QStringList { "frmDrawing unload", "frmDrawing unloaded", "frmSmallButton unload",
            "frmSmallButton unloaded", "frmErgasia1 unload", "frmErgasia1 unloaded", "MDIForm1 unload",
            "MDIForm1 unloaded" }));
    EXPECT_FALSE(tile.isVisible());
}

TEST(Form, DeletingTheAreaNeverDeletesATile)
{
    // The second round unloads the tile before the area goes: it must survive in that state too
    // and end without a parent.
    for (const bool loaded : { true, false }) {
        SCOPED_TRACE(loaded ? "loaded" : "unloaded");
        auto workspace = std::make_unique<Workspace>(nullptr);
        workspace->frame.show();
        auto tile = std::make_unique<LoggingForm>(QStringLiteral("frmSmallButton"));
        QPointer<Form> watch(tile.get());
        tile->setMdiArea(workspace->area);
        tile->setMdiPlacement(MdiPlacement::Tile);
        tile->show();
        if (!loaded)
            tile->unload();
        workspace.reset();
        ASSERT_FALSE(watch.isNull());
        EXPECT_EQ(tile->parentWidget(), nullptr);
        EXPECT_FALSE(tile->isVisible());
        tile->unload();
        EXPECT_FALSE(tile->isLoaded());
    }
}

TEST(Form, ModalWindowIsAnsweredByTheTestHandler)
{
    QStringList seen;
    // Called while showModal() is running, with the window already visible and modal, in place of
    // a user's answer.
    ScopedModalHandler handler([&](Form &form) {
        seen << form.objectName();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.windowModality(), Qt::ApplicationModal);
        // Answers the first window only. The second stays open, to take the other way out of
        // showModal().
        if (form.objectName() == QStringLiteral("frmPloigisi"))
            form.unload();
    });

    QWidget owner;
    owner.show();
    LoggingForm navigation(QStringLiteral("frmPloigisi"));
    navigation.showModal(&owner);
    EXPECT_FALSE(navigation.isLoaded());
    // The single entry comes from the handler's unload(). showModal() finds the window unloaded
    // and does not close it a second time.
    EXPECT_EQ(navigation.asked, (std::vector<UnloadMode> { UnloadMode::Code }));
    EXPECT_EQ(navigation.windowModality(), Qt::NonModal) << "a later modeless show is modeless";

    // Left open by the handler: closed as by the user before showModal returns.
    LoggingForm player(QStringLiteral("frmMediaPlayer"));
    player.showModal(&owner);
    EXPECT_FALSE(player.isLoaded());
    EXPECT_EQ(player.asked, (std::vector<UnloadMode> { UnloadMode::UserClosing }));
    EXPECT_EQ(seen, (QStringList { "frmPloigisi", "frmMediaPlayer" }));
}

TEST(BusyPointer, ShowsTheHourglassForItsScopeAndTheDefaultAfter)
{
    EXPECT_FALSE(ScreenPointer::isBusy());
    {
        BusyPointer busy;
        EXPECT_TRUE(ScreenPointer::isBusy());
        // overrideCursor() returns null when no cursor is set, and the next line dereferences it,
        // so the test has to stop here.
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            // As on the platform the pointer is set, not stacked: the inner end restores the default.
            BusyPointer inner;
        }
        // `busy` is still in scope, yet the pointer is already back to the default: the state is
        // one flag for all scopes, not a count.
        EXPECT_FALSE(ScreenPointer::isBusy());
    }
    EXPECT_FALSE(ScreenPointer::isBusy());
    // Qt keeps override cursors on a stack. Null here shows that the two nested scopes have left
    // no entry on it.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
