#include "viewer/tools/frm_notes.h"

#include "platform/ui/fonts.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_service.h"
#include "viewer/editing/frm_bullets.h"
#include "viewer/editing/frm_find.h"
#include "viewer/editing/frm_paragraph.h"
#include "viewer/editing/notebook_artwork.h"
#include "viewer/editing/notebook_text.h"
#include "viewer/editing/notebook_text_box.h"
#include "viewer/editing/notebook_toolbar.h"
#include "viewer/shell/mdi_form1.h"
#include "viewer/shell/mod_global.h"
#include "viewer/tools/picker_colors.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

namespace {

using NotebookText::CharacterStyle;
using platform::Geometry;

QFont baseFont()
{
    return platform::Fonts::font(QStringLiteral("Times New Roman"), 12);
}

int twipsToPixelsX(double twips)
{
    return Geometry::twipsToPixelsX(Geometry::roundHalfEven(twips));
}

int twipsToPixelsY(double twips)
{
    return Geometry::twipsToPixelsY(Geometry::roundHalfEven(twips));
}

std::optional<QSizeF> workspaceClientTwips(const QWidget *owner)
{
    const auto *workspace = qobject_cast<const MDIForm1 *>(owner);
    if (!workspace)
        return std::nullopt;
    return QSizeF(workspace->ScaleWidth(), workspace->ScaleHeight());
}

// Save As proposes the window's caption in the program folder, unless the policy says otherwise.
NotebookPolicy withSaveAsProposal(NotebookPolicy policy, const QWidget *window)
{
    if (!policy.saveAsProposal)
        policy.saveAsProposal
            = [window] { return QDir(modGlobal::programFolder()).filePath(window->windowTitle()); };
    return policy;
}

} // namespace

frmNotes::frmNotes(NotebookPolicy policy, PickerStyle paletteStyle, QWidget *parent)
    : platform::Form(parent)
    , m_editor(*this, withSaveAsProposal(std::move(policy), this))
    , m_paletteStyle(paletteStyle)
{
    setObjectName(QStringLiteral("frmNotes"));
    setWindowTitle(NotebookTexts::kCaption);
    setWindowIcon(NotebookArtwork::windowIcon());
    setWindowFlags(Qt::Window);
    resize(Geometry::twipsToPixels(kDesignTwips));

    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("menus"));
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setIconSize(QSize(16, 16));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_notes = new NotesBox(this);
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("Status"));
    m_statusText = new QLabel(m_status);
    m_statusText->setObjectName(QStringLiteral("StatusText"));
    m_status->addWidget(m_statusText, 1);

    buildMenus();
    buildToolbar();

    connect(m_notes, &QTextEdit::textChanged, this, [this] { m_editor.TextChanged = true; });
    connect(m_notes, &QTextEdit::cursorPositionChanged, this, &frmNotes::followSelection);
    connect(m_notes, &QTextEdit::selectionChanged, this, &frmNotes::followSelection);
    layoutControls();
}

frmNotes::~frmNotes() = default;

QTextEdit *frmNotes::notes() const
{
    return m_notes;
}

void frmNotes::setStatusText(const QString &text)
{
    m_statusText->setText(text);
}

QString frmNotes::statusText() const
{
    return m_statusText->text();
}

QAction *frmNotes::button(const QString &key) const
{
    if (key.isEmpty())
        return nullptr;
    for (QAction *action : m_toolbar->actions()) {
        if (action->objectName() == key)
            return action;
    }
    return nullptr;
}

bool frmNotes::isButtonPressed(const QString &key) const
{
    const QAction *action = button(key);
    return action && action->isChecked();
}

void frmNotes::setButtonPressed(const QString &key, bool pressed)
{
    if (QAction *action = button(key); action && action->isCheckable())
        action->setChecked(pressed);
}

QAction *frmNotes::menuItem(const QString &name) const
{
    for (QAction *action : m_menuBar->findChildren<QAction *>()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

void frmNotes::buildMenus()
{
    const auto menu = [this](const char *name, const QString &title) {
        QMenu *created = m_menuBar->addMenu(title);
        created->setObjectName(QLatin1String(name));
        created->menuAction()->setObjectName(QLatin1String(name));
        return created;
    };
    const auto item = [](QMenu *parent, const char *name, const QString &caption, auto command) {
        QAction *action = parent->addAction(caption);
        action->setObjectName(QLatin1String(name));
        QObject::connect(action, &QAction::triggered, parent, command);
        return action;
    };

    QMenu *file = menu("mnuFile", QStringLiteral("Αρχείο"));
    item(file, "mnuNew", QStringLiteral("Νέο"), [this] { m_editor.NewDocument(); });
    item(file, "mnuOpen", QStringLiteral("Άνοιγμα..."), [this] { m_editor.OpenDocument(); });
    file->addSeparator();
    item(file, "mnuSave", QStringLiteral("Σώσιμο κειμένου"), [this] { m_editor.SaveDocument(); });
    item(file, "mnuSaveAs", QStringLiteral("Σώσιμο κειμένου ως..."), [this] { m_editor.SaveDocumentAs(); });
    file->addSeparator();
    item(file, "mnuPrint", QStringLiteral("Εκτύπωση"), [this] { m_editor.PrintCommand(); });
    file->addSeparator();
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
    item(
        insert, "mnuInsPicture", QStringLiteral("Εισαγωγή Εικόνας..."), [this] { m_editor.InsertPicture(); });

    QMenu *format = menu("mnuFormat", QStringLiteral("Μορφοποίηση"));
    item(format, "mnuFonts", QStringLiteral("Γραμματοσειράς..."), [this] { m_editor.ChooseFont(); });
    item(format, "mnuParagraph", QStringLiteral("Παραγράφου..."), [this] { ShowParagraph(); });
    item(format, "mnuBullets", QStringLiteral("Κουκίδων..."), [this] { ShowBullets(); });
}

void frmNotes::buildToolbar()
{
    const NotebookToolbar built = fillNotebookToolbar(
        *m_toolbar, [this](const QString &key) { ButtonClick(key); },
        [this](const QString &key) { ButtonDropDown(key); });
    m_alignmentGroup = built.alignment;
    m_fontColorArrow = built.fontColorArrow;
}

void frmNotes::ButtonClick(const QString &key)
{
    const QAction *action = button(key);
    setStatusText(action ? action->toolTip() : QString());
    modEditor &editor = m_editor;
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
        editor.EditCut();
    else if (key == QLatin1String("Copy"))
        editor.EditCopy();
    else if (key == QLatin1String("Paste"))
        editor.EditPaste();
    else if (key == QLatin1String("Delete"))
        editor.EditDelete();
    else if (key == QLatin1String("Find"))
        ShowFind();
    else if (key == QLatin1String("Undo")) {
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
    setStatusText(QString());
}

void frmNotes::ButtonDropDown(const QString &key)
{
    if (key == QLatin1String("SetFontColor") && m_fontColors) {
        m_fontColorsShown = true;
        // In twips, from the window's outer corner on the screen and the button's place in the
        // toolbar, which stands at the top of the window's client area.
        QAction *action = button(key);
        const QWidget *face = action ? m_toolbar->widgetForAction(action) : nullptr;
        const QRect buttonRect = face ? face->geometry() : QRect();
        const QPoint windowTwips = Geometry::pixelsToTwips(frameGeometry().topLeft());
        const QPoint buttonTwips = Geometry::pixelsToTwips(buttonRect.topLeft());
        const int buttonHeightTwips = Geometry::pixelsToTwipsY(buttonRect.height());
        const QPoint pickerTwips(windowTwips.x() + buttonTwips.x() + 45,
            windowTwips.y() + buttonTwips.y() + buttonHeightTwips + 500);
        if (!m_fontColors->isVisible())
            m_fontColors->setOwner(this);
        m_fontColors->moveTo(Geometry::twipsToPixels(pickerTwips));
        m_fontColors->show();
    }
    setStatusText(QString());
}

void frmNotes::ShowFind()
{
    platform::Form::shared<frmFind>().openForFind(*this);
}

void frmNotes::ShowReplace()
{
    platform::Form::shared<frmFind>().openForReplace(*this);
}

void frmNotes::ExportToWord()
{
    if (m_editor.policy().exportsToWord)
        m_editor.ExportToWord();
}

void frmNotes::ShowParagraph()
{
    frmFormat dialog(*this);
    dialog.showCentred();
}

void frmNotes::ShowBullets()
{
    frmBullets dialog(*this);
    dialog.showCentred();
}

void frmNotes::followSelection()
{
    const auto pressedWhen = [this](const char *key, std::optional<bool> state) {
        setButtonPressed(QLatin1String(key), state.value_or(false));
    };
    pressedWhen("Bold", NotebookText::selectionStyle(*m_notes, CharacterStyle::Bold));
    pressedWhen("Italic", NotebookText::selectionStyle(*m_notes, CharacterStyle::Italic));
    pressedWhen("Underline", NotebookText::selectionStyle(*m_notes, CharacterStyle::Underline));
    const std::optional<int> alignment = NotebookText::selectionAlignment(*m_notes);
    setButtonPressed(QStringLiteral("Left"), alignment == NotebookText::kAlignLeft);
    setButtonPressed(QStringLiteral("Center"), alignment == NotebookText::kAlignCenter);
    setButtonPressed(QStringLiteral("Right"),
        alignment == NotebookText::kAlignRight
            || (!alignment && m_editor.policy().mixedAlignmentPressesRight));
    if (m_editor.policy().bulletButtonFollowsSelection)
        pressedWhen("Bullets", NotebookText::selectionBulleted(*m_notes));
}

void frmNotes::closeFontColors()
{
    if (!m_fontColorsShown)
        return;
    if (m_fontColors)
        m_fontColors->unload();
    m_fontColorsShown = false;
}

void frmNotes::layoutControls()
{
    closeFontColors();
    if (isMinimized())
        return;
    const int menuHeight = m_menuBar->sizeHint().height();
    m_menuBar->setGeometry(0, 0, width(), menuHeight);
    const int toolbarHeight = m_toolbar->sizeHint().height();
    const int statusHeight = m_status->sizeHint().height();
    const int innerHeight = height() - menuHeight;
    m_toolbar->setGeometry(0, menuHeight, width(), toolbarHeight);
    m_toolbar->update();
    // A window lower than its bars gives the box the size of the overlap.
    m_notes->setGeometry(
        0, menuHeight + toolbarHeight, width(), std::abs(innerHeight - toolbarHeight - statusHeight));
    m_status->setGeometry(0, height() - statusHeight, width(), statusHeight);
}

void frmNotes::resizeEvent(QResizeEvent *event)
{
    platform::Form::resizeEvent(event);
    layoutControls();
}

void frmNotes::changeEvent(QEvent *event)
{
    platform::Form::changeEvent(event);
    // Minimising and restoring resize the window too.
    if (event->type() == QEvent::WindowStateChange)
        layoutControls();
}

void frmNotes::placeOnLoad()
{
    const NotebookPolicy &policy = m_editor.policy();
    const std::optional<QSizeF> client = policy.ownerClientTwips ? policy.ownerClientTwips(parentWidget())
                                                                 : workspaceClientTwips(parentWidget());
    m_placement.reset();
    if (!client)
        return;
    // Left and top come from the design size, so the window is not centred on its new size.
    const double left = (client->width() - kDesignTwips.width()) / 2;
    const double top = (client->height() - kDesignTwips.height()) / 2;
    m_placement = QRect(twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(client->width() - 400),
        twipsToPixelsY(3000));
    setOuterGeometry(*m_placement);
}

void frmNotes::showEvent(QShowEvent *event)
{
    platform::Form::showEvent(event);
    if (m_placement) {
        setOuterGeometry(*m_placement);
        m_placement.reset();
    }
}

void frmNotes::onLoad()
{
    m_editor.TextChanged = false;
    m_notes->clear();
    m_notes->setLineWrapMode(QTextEdit::WidgetWidth);
    m_notes->document()->setDefaultFont(baseFont());
    m_notes->setCurrentFont(baseFont());
    m_fontColors = std::make_unique<frmColors>(m_paletteStyle);
    connect(m_fontColors.get(), &frmColors::NewColor, this, [this](platform::ColorNumber colour) {
        QTextCharFormat format;
        format.setForeground(platform::colorFromNumber(colour));
        m_notes->mergeCurrentCharFormat(format);
    });
    m_fontColorsShown = false;
    resize(Geometry::twipsToPixels(kDesignTwips));
    placeOnLoad();
    setStatusText(QString());
    for (QAction *action : m_toolbar->actions()) {
        if (action->isCheckable())
            action->setChecked(false);
    }
    m_editor.TextChanged = false;
    if (m_editor.policy().openStateChanged)
        m_editor.policy().openStateChanged(true);
    else
        modGlobal::OpenWindowFlags[0] = true;
}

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
    closeFontColors();
    m_fontColors.reset();
    // The find dialog belongs to the window it searches.
    if (frmFind *find = platform::Form::sharedIfCreated<frmFind>(); find && find->editor() == this) {
        find->unload();
        find->setEditor(nullptr);
    }
    if (m_editor.policy().openStateChanged)
        m_editor.policy().openStateChanged(false);
    else
        modGlobal::OpenWindowFlags[0] = false;
}

void registerNotebook()
{
    MDIForm1::setToolWindow(QStringLiteral("Notes"), [] { return &platform::Form::shared<frmNotes>(); });
}
