/*
 * Joins the menus, toolbar, text box and status bar into a notebook window and routes their
 * commands. Menu items mostly call m_editor directly, while toolbar clicks arrive in ButtonClick
 * as keys and may go to the box itself if the policy says so. In the other direction, the box's
 * signals set the editor's changed flag and let followSelection update the pressed buttons. The
 * bars and the box are in no layout, so layoutControls places them by hand. A load has to call
 * resetBox before resetBars.
 */
#include "viewer/editing/notebook_window.h"

#include "platform/ui/fonts.h"
#include "platform/ui/mdi_windows.h"
#include "viewer/editing/frm_bullets.h"
#include "viewer/editing/frm_find.h"
#include "viewer/editing/frm_paragraph.h"
#include "viewer/editing/notebook_text.h"
#include "viewer/editing/notebook_text_box.h"
#include "viewer/editing/notebook_toolbar.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

namespace {

using NotebookText::CharacterStyle;

QFont baseFont()
{
    return platform::Fonts::font(QStringLiteral("Times New Roman"), 12);
}

} // namespace

// The editor receives this window as its host before the box and bars exist, so the host methods
// are usable only after this body has run. The menus are not made here: buildMenus has to be
// called separately.
NotebookWindow::NotebookWindow(NotebookPolicy policy, BoxPlace place, QWidget *parent)
    : platform::Form(parent)
    , m_editor(*this, std::move(policy))
{
    setWindowFlags(Qt::Window);

    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("menus"));
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setIconSize(QSize(16, 16));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    // m_frame stays null when the box stands directly on the window; layoutControls chooses its
    // geometry by that.
    if (place == BoxPlace::Frame) {
        m_frame = new QFrame(this);
        m_frame->setObjectName(QStringLiteral("Frame1"));
        m_frame->setFrameShape(QFrame::Box);
        m_frame->setAutoFillBackground(true);
        QPalette workspace = m_frame->palette();
        workspace.setColor(QPalette::Window, workspace.color(QPalette::Dark));
        m_frame->setPalette(workspace);
        m_notes = new NotesBox(m_frame);
    } else {
        m_notes = new NotesBox(this);
    }
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("Status"));
    m_statusText = new QLabel(m_status);
    m_statusText->setObjectName(QStringLiteral("StatusText"));
    m_status->addWidget(m_statusText, 1);

    const NotebookToolbar built = fillNotebookToolbar(
        *m_toolbar, [this](const QString &key) { ButtonClick(key); },
        [this](const QString &key) { ButtonDropDown(key); });
    m_alignmentGroup = built.alignment;
    m_fontColorArrow = built.fontColorArrow;

    // Connected last, because followSelection looks its buttons up in the filled toolbar. Both
    // cursor signals are needed: moving the caret with nothing selected changes the formatting
    // under it without changing the selection.
    connect(m_notes, &QTextEdit::textChanged, this, [this] { m_editor.TextChanged = true; });
    connect(m_notes, &QTextEdit::cursorPositionChanged, this, &NotebookWindow::followSelection);
    connect(m_notes, &QTextEdit::selectionChanged, this, &NotebookWindow::followSelection);
}

NotebookWindow::~NotebookWindow() = default;

QTextEdit *NotebookWindow::notes() const
{
    return m_notes;
}

void NotebookWindow::setStatusText(const QString &text)
{
    m_statusText->setText(text);
}

QString NotebookWindow::statusText() const
{
    return m_statusText->text();
}

QAction *NotebookWindow::button(const QString &key) const
{
    // Separators and the actions that hold the gap and the arrow have empty names, so an empty key
    // would match one of them.
    if (key.isEmpty())
        return nullptr;
    for (QAction *action : m_toolbar->actions()) {
        if (action->objectName() == key)
            return action;
    }
    return nullptr;
}

bool NotebookWindow::isButtonPressed(const QString &key) const
{
    const QAction *action = button(key);
    return action && action->isChecked();
}

void NotebookWindow::setButtonPressed(const QString &key, bool pressed)
{
    // Unknown keys and plain push buttons are ignored. setChecked does not emit `triggered`, so no
    // command runs from here.
    if (QAction *action = button(key); action && action->isCheckable())
        action->setChecked(pressed);
}

QAction *NotebookWindow::menuItem(const QString &name) const
{
    // The search is recursive: the items belong to the menus, which are children of the bar. A
    // menu's own action is found by the menu's name, for example "mnuFile".
    for (QAction *action : m_menuBar->findChildren<QAction *>()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

void NotebookWindow::buildMenus(const FileMenuEntry &extraFileEntry)
{
    // The name goes on the menu and on its action, since menuItem looks through actions only.
    const auto menu = [this](const char *name, const QString &title) {
        QMenu *created = m_menuBar->addMenu(title);
        created->setObjectName(QLatin1String(name));
        created->menuAction()->setObjectName(QLatin1String(name));
        return created;
    };
    const auto item = [](QMenu *parent, const char *name, const QString &caption, auto command) {
        QAction *action = parent->addAction(caption);
        action->setObjectName(QLatin1String(name));
        // The menu is the connection's context, so the connection ends with the menu.
        QObject::connect(action, &QAction::triggered, parent, command);
        return action;
    };
    // Where the policy has no files, printing or pictures, their entries stand greyed.
    const bool files = m_editor.policy().menusSaveAndPrint;
    const auto fileItem
        = [&item, files](QMenu *parent, const char *name, const QString &caption, auto command) {
              // Without files the entry is added with no command connected, and it is disabled
              // below.
              QAction *action = files ? item(parent, name, caption, command) : parent->addAction(caption);
              action->setObjectName(QLatin1String(name));
              action->setEnabled(files);
              return action;
          };

    QMenu *file = menu("mnuFile", QStringLiteral("Αρχείο"));
    item(file, "mnuNew", QStringLiteral("Νέο"), [this] { m_editor.NewDocument(); });
    item(file, "mnuOpen", QStringLiteral("Άνοιγμα..."), [this] { m_editor.OpenDocument(); });
    file->addSeparator();
    fileItem(file, "mnuSave", QStringLiteral("Σώσιμο κειμένου"), [this] { m_editor.SaveDocument(); });
    fileItem(
        file, "mnuSaveAs", QStringLiteral("Σώσιμο κειμένου ως..."), [this] { m_editor.SaveDocumentAs(); });
    file->addSeparator();
    fileItem(file, "mnuPrint", QStringLiteral("Εκτύπωση"), [this] { m_editor.PrintCommand(); });
    file->addSeparator();
    // The default argument has a null name, which leaves the entry out.
    if (extraFileEntry.name)
        item(file, extraFileEntry.name, extraFileEntry.caption, extraFileEntry.command);
    // Unloads the window, whereas the toolbar's "Exit" only minimises it.
    item(file, "mnuExit", QStringLiteral("Έξοδος"), [this] { unload(platform::UnloadMode::Code); });

    QMenu *edit = menu("mnuEdit", QStringLiteral("Επεξεργασία"));
    item(edit, "mnuCut", QStringLiteral("Αποκοπή"), [this] { m_editor.EditCut(); });
    item(edit, "mnuCopy", QStringLiteral("Αντιγραφή"), [this] { m_editor.EditCopy(); });
    item(edit, "mnuPaste", QStringLiteral("Επικόλληση"), [this] { m_editor.EditPaste(); });
    edit->addSeparator();
    item(edit, "mnuClear", QStringLiteral("Διαγραφή"), [this] { m_editor.EditDelete(); });
    item(edit, "mnuSelectAll", QStringLiteral("Επιλογή όλων"), [this] { m_editor.EditSelectAll(); });
    edit->addSeparator();
    item(edit, "mnuFind", QStringLiteral("Εύρεση..."), [this] { ShowFind(); });
    item(edit, "mnuReplace", QStringLiteral("Αντικατάσταση..."), [this] { ShowReplace(); });

    QMenu *insert = menu("mnuInsert", QStringLiteral("Εισαγωγή"));
    // The picture entry is the only one in this menu, so the whole menu is greyed along with it.
    insert->menuAction()->setEnabled(files);
    fileItem(
        insert, "mnuInsPicture", QStringLiteral("Εισαγωγή Εικόνας..."), [this] { m_editor.InsertPicture(); });

    QMenu *format = menu("mnuFormat", QStringLiteral("Μορφοποίηση"));
    item(format, "mnuFonts", QStringLiteral("Γραμματοσειράς..."), [this] { m_editor.ChooseFont(); });
    item(format, "mnuParagraph", QStringLiteral("Παραγράφου..."), [this] { ShowParagraph(); });
    item(format, "mnuBullets", QStringLiteral("Κουκίδων..."), [this] { ShowBullets(); });
}

void NotebookWindow::ButtonClick(const QString &key)
{
    const QAction *action = button(key);
    // An unknown key has no action and gives an empty text; it then matches no branch below.
    setStatusText(action ? action->toolTip() : QString());
    modEditor &editor = m_editor;
    // Where the policy says so, the toolbar's clipboard commands are the box's own: formatting
    // travels with the text.
    const bool boxClipboard = editor.policy().toolbarClipboardKeepsFormatting;
    if (key == QLatin1String("New"))
        editor.NewDocument();
    else if (key == QLatin1String("Open"))
        editor.OpenDocument();
    else if (key == QLatin1String("Save"))
        editor.SaveDocument();
    else if (key == QLatin1String("SaveAs"))
        editor.SaveDocumentAs();
    else if (key == QLatin1String("Exit"))
        showMinimized();
    else if (key == QLatin1String("Word"))
        ExportToWord();
    else if (key == QLatin1String("Print"))
        editor.PrintCommand();
    else if (key == QLatin1String("Cut"))
        boxClipboard ? m_notes->cut() : editor.EditCut();
    else if (key == QLatin1String("Copy"))
        boxClipboard ? m_notes->copy() : editor.EditCopy();
    else if (key == QLatin1String("Paste"))
        boxClipboard ? m_notes->paste() : editor.EditPaste();
    else if (key == QLatin1String("Delete")) {
        // The box's own cut would overwrite the clipboard, so the selection is removed through a
        // cursor. With nothing selected, removeSelectedText does nothing.
        if (boxClipboard) {
            QTextCursor cursor = m_notes->textCursor();
            cursor.removeSelectedText();
            m_notes->setTextCursor(cursor);
        } else {
            editor.EditDelete();
        }
    } else if (key == QLatin1String("Find"))
        ShowFind();
    else if (key == QLatin1String("Undo")) {
        // The click may have left the focus elsewhere; the box takes it back before the undo.
        m_notes->setFocus();
        m_notes->undo();
    } else if (key == QLatin1String("Bold"))
        editor.ToggleBold();
    else if (key == QLatin1String("Italic"))
        editor.ToggleItalic();
    else if (key == QLatin1String("Underline"))
        editor.ToggleUnderline();
    else if (key == QLatin1String("Left"))
        editor.SetAlignment(NotebookText::kAlignLeft);
    else if (key == QLatin1String("Center"))
        editor.SetAlignment(NotebookText::kAlignCenter);
    else if (key == QLatin1String("Right"))
        editor.SetAlignment(NotebookText::kAlignRight);
    else if (key == QLatin1String("Bullets"))
        editor.ToggleBullet();
    else if (key == QLatin1String("Fonts"))
        editor.ChooseFont();
    else if (key == QLatin1String("SetFontColor"))
        ButtonDropDown(key);
    // Runs once the command has returned, so a text that the command itself left in the status bar
    // is cleared too.
    setStatusText(QString());
}

void NotebookWindow::ButtonDropDown(const QString &key)
{
    // A null palette means that there is none to open, and the click then only clears the status
    // text.
    if (key == QLatin1String("SetFontColor") && fontColorsWindow())
        openFontColors();
    setStatusText(QString());
}

void NotebookWindow::ExportToWord()
{
    // The policy is tested here, so ButtonClick can call this without a check of its own.
    if (m_editor.policy().exportsToWord)
        m_editor.ExportToWord();
}

void NotebookWindow::ShowParagraph()
{
    // The dialog lives on the stack and works on this window, so showCentred must not return
    // before the dialog is finished.
    frmFormat dialog(*this);
    dialog.showCentred();
}

void NotebookWindow::ShowBullets()
{
    frmBullets dialog(*this);
    dialog.showCentred();
}

// Runs on caret moves and selection changes and only sets pressed states, so it does not start any
// formatting command.
void NotebookWindow::followSelection()
{
    // A state without a value counts as not pressed.
    const auto pressedWhen = [this](const char *key, std::optional<bool> state) {
        setButtonPressed(QLatin1String(key), state.value_or(false));
    };
    pressedWhen("Bold", NotebookText::selectionStyle(*m_notes, CharacterStyle::Bold));
    pressedWhen("Italic", NotebookText::selectionStyle(*m_notes, CharacterStyle::Italic));
    pressedWhen("Underline", NotebookText::selectionStyle(*m_notes, CharacterStyle::Underline));
    const std::optional<int> alignment = NotebookText::selectionAlignment(*m_notes);
    // An alignment without a value equals none of the constants, so `left` and `centre` are both
    // false. Right is then pressed only if otherAlignmentsPressRight is set, which also covers
    // values other than the three constants.
    const bool left = alignment == NotebookText::kAlignLeft;
    const bool centre = alignment == NotebookText::kAlignCenter;
    setButtonPressed(QStringLiteral("Left"), left);
    setButtonPressed(QStringLiteral("Center"), centre);
    setButtonPressed(QStringLiteral("Right"),
        alignment == NotebookText::kAlignRight
            || (m_editor.policy().otherAlignmentsPressRight && !left && !centre));
    // Without this policy the caret leaves "Bullets" alone, and it keeps the state from its last
    // click or from setButtonPressed.
    if (m_editor.policy().bulletButtonFollowsSelection)
        pressedWhen("Bullets", NotebookText::selectionBulleted(*m_notes));
}

void NotebookWindow::closeFontColors()
{
    if (!m_fontColorsShown)
        return;
    // Cleared before the unload, so a further call made while the palette closes returns at the
    // test above. It is cleared even when fontColorsWindow gives null.
    m_fontColorsShown = false;
    if (platform::Form *palette = fontColorsWindow())
        palette->unload();
}

void NotebookWindow::resetBox()
{
    // clear() also empties the undo history, so the previous text cannot be brought back with
    // undo.
    m_notes->clear();
    m_notes->setLineWrapMode(QTextEdit::WidgetWidth);
    // The default font covers text that has no font of its own; setCurrentFont below covers what
    // is typed next.
    m_notes->document()->setDefaultFont(baseFont());
    m_notes->setCurrentFont(baseFont());
}

void NotebookWindow::resetBars()
{
    setStatusText(QString());
    for (QAction *action : m_toolbar->actions()) {
        if (action->isCheckable())
            action->setChecked(false);
    }
    // Set after resetBox has run, since emptying the box can raise this flag through the
    // textChanged connection.
    m_editor.TextChanged = false;
}

// Only a top-level window is fitted to the screen; one inside another widget keeps the rectangle
// as given. An empty placement also drops one that is still waiting for showEvent.
void NotebookWindow::placeAtLoad(const std::optional<QRect> &placement)
{
    // A top-level notebook stays whole on the screen, however small the screen is for its place.
    m_placement = placement && isWindow() ? platform::placeOnScreen(*placement) : placement;
    // Applied at once, so the window has its size before it is shown, and kept in m_placement for
    // showEvent to repeat.
    if (m_placement)
        setOuterGeometry(*m_placement);
}

void NotebookWindow::releaseFindDialog()
{
    // The find dialog is shared, so it is released only while it is attached to this window;
    // another notebook's search is left alone. Detaching it afterwards keeps the dialog from
    // holding a pointer to a window that is going away.
    if (frmFind *find = platform::Form::sharedIfCreated<frmFind>(); find && find->editor() == this) {
        find->unload();
        find->setEditor(nullptr);
    }
}

void NotebookWindow::layoutControls()
{
    // The palette stands by its toolbar button and would be left behind when the window changes,
    // so it closes even when the window is being minimised.
    closeFontColors();
    if (isMinimized())
        return;
    const int menuHeight = m_menuBar->sizeHint().height();
    m_menuBar->setGeometry(0, 0, width(), menuHeight);
    const int toolbarHeight = m_toolbar->sizeHint().height();
    // Suppose the bars are 24, 30 and 22 high, 76 together. A window 400 high then gives the box
    // 324 from y 54 down, and one only 60 high gives it 16, the absolute value of 60 - 76.
    const int statusHeight = m_status->sizeHint().height();
    m_toolbar->setGeometry(0, menuHeight, width(), toolbarHeight);
    m_toolbar->update();
    // A window lower than its bars gives the box (or its frame) the size of the overlap.
    const QRect boxArea(0, menuHeight + toolbarHeight, width(),
        std::abs(height() - menuHeight - toolbarHeight - statusHeight));
    if (m_frame) {
        m_frame->setGeometry(boxArea);
        // The box is the frame's child, so its place is relative to the frame; contentsRect keeps
        // it inside the border.
        m_notes->setGeometry(m_frame->contentsRect());
    } else {
        m_notes->setGeometry(boxArea);
    }
    // Measured from the bottom edge, so the status bar stays there whatever height the box was
    // given.
    m_status->setGeometry(0, height() - statusHeight, width(), statusHeight);
}

void NotebookWindow::resizeEvent(QResizeEvent *event)
{
    platform::Form::resizeEvent(event);
    layoutControls();
}

void NotebookWindow::changeEvent(QEvent *event)
{
    platform::Form::changeEvent(event);
    // Minimising, maximising and restoring resize the window too.
    if (event->type() == QEvent::WindowStateChange)
        layoutControls();
}

void NotebookWindow::showEvent(QShowEvent *event)
{
    platform::Form::showEvent(event);
    // The outer size includes the window's frame, which may not be known before the window is
    // shown, so the placement is applied again here.
    if (m_placement) {
        setOuterGeometry(*m_placement);
        // Used once: showing the window again later must not undo a move or resize made in the
        // meantime.
        m_placement.reset();
    }
}
