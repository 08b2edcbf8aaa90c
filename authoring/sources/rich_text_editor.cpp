#include "authoring/sources/rich_text_editor.h"

#include "authoring/shell/module1.h"
#include "authoring/sources/frm_font_colors.h"
#include "authoring/sources/notes_opener.h"
#include "content_db/content_folder.h"
#include "platform/files/paths.h"
#include "platform/rtf/rtf_writer.h"
#include "platform/ui/fonts.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_service.h"
#include "viewer/editing/frm_bullets.h"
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
using platform::Geometry;
using platform::MessageButtons;
using platform::MessageIcon;
using platform::MessageService;

const QString kCaption = QStringLiteral("Επεξεργαστής πηγών κειμένου");
const QString kSaveAsName = QStringLiteral("Pigi");
const QString kSourceFileRefused = QStringLiteral(
    "Το αρχείο «%1» είναι το κείμενο μιας πηγής και δεν αντικαθίσταται από εδώ. Διαλέξτε άλλο όνομα.");
const QString kHandBackRefused = QStringLiteral(
    "Το κείμενο δεν μπορεί να επιστρέψει: η οθόνη Διαχείρισης πηγών κειμένου δεν δείχνει πια την πηγή από "
    "την οποία ήρθε. Το κείμενο μένει εδώ.");
const QString kUnreadableSource = QStringLiteral("Το κείμενο της πηγής δεν μπορεί να διαβαστεί: %1");

QFont baseFont()
{
    return platform::Fonts::font(QStringLiteral("Times New Roman"), 12);
}

// The files that sources keep in `Piges` (their texts and legends) are theirs alone.
QString sourceFileRefusal(const QString &target)
{
    if (!ContentFolder::sameFolder(platform::parentFolder(target), frmnotes::pigesFolder()))
        return QString();
    platform::Database *database = Module1::ContentDatabase.get();
    if (!database || !database->isOpen())
        return QString();
    std::optional<platform::Recordset> files
        = database->openRecordset(QStringLiteral("SELECT TextPath FROM Resources WHERE TextPath IS NOT NULL"),
            {}, platform::RecordsetType::Snapshot);
    if (!files)
        return QString();
    const QString name = platform::fileName(target);
    for (; !files->eof(); files->moveNext()) {
        if (platform::equalsIgnoringCase(files->value(QStringLiteral("TextPath")).toString(), name))
            return kSourceFileRefused.arg(name);
    }
    return QString();
}

} // namespace

NotebookPolicy frmnotes::editorPolicy()
{
    NotebookPolicy policy;
    policy.newAsksToSave = false;
    policy.newForgetsFile = true;
    policy.closeAsksToSave = false;
    policy.closeForgetsFile = false;
    policy.pastePlainText = true;
    policy.exportsToWord = false;
    policy.bulletButtonFollowsSelection = false;
    policy.mixedAlignmentPressesRight = true;
    policy.openCancelForgetsFile = false;
    policy.openAsksOverChangedText = false;
    policy.saveAsProposal = [] { return platform::joinPath(pigesFolder(), kSaveAsName); };
    // Whatever folder was chosen, the document goes into `Piges` under the chosen name.
    policy.saveTarget
        = [](const QString &file) { return platform::joinPath(pigesFolder(), platform::fileName(file)); };
    policy.refusedTarget = sourceFileRefusal;
    return policy;
}

FindDialogPolicy frmnotes::findPolicy()
{
    FindDialogPolicy policy;
    policy.blanksAreEmpty = true;
    policy.replaceStepsAfterLoad = false;
    return policy;
}

QString frmnotes::pigesFolder()
{
    return platform::resolvePath(platform::joinPath(Module1::DatabaseFolder, ContentFolder::kPiges));
}

frmnotes::frmnotes(QWidget *parent)
    : platform::Form(parent)
    , m_editor(*this, editorPolicy())
{
    setObjectName(QStringLiteral("frmnotes"));
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Window);
    resize(Geometry::twipsToPixels(kLoadTwips));

    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("menus"));
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setIconSize(QSize(16, 16));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_frame->setFrameShape(QFrame::Box);
    m_frame->setAutoFillBackground(true);
    QPalette workspace = m_frame->palette();
    workspace.setColor(QPalette::Window, workspace.color(QPalette::Dark));
    m_frame->setPalette(workspace);
    m_notes = new NotesBox(m_frame);
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("Status"));
    m_statusText = new QLabel(m_status);
    m_statusText->setObjectName(QStringLiteral("StatusText"));
    m_status->addWidget(m_statusText, 1);

    buildMenus();
    const NotebookToolbar built = fillNotebookToolbar(
        *m_toolbar, [this](const QString &key) { ButtonClick(key); },
        [this](const QString &key) { ButtonDropDown(key); });
    m_alignmentGroup = built.alignment;
    m_fontColorArrow = built.fontColorArrow;
    // The word processor has no part here.
    if (QAction *word = button(QStringLiteral("Word")))
        word->setEnabled(false);

    connect(m_notes, &QTextEdit::textChanged, this, [this] { m_editor.TextChanged = true; });
    connect(m_notes, &QTextEdit::cursorPositionChanged, this, &frmnotes::followSelection);
    connect(m_notes, &QTextEdit::selectionChanged, this, &frmnotes::followSelection);
    layoutControls();
}

frmnotes::~frmnotes() = default;

QTextEdit *frmnotes::notes() const
{
    return m_notes;
}

void frmnotes::setStatusText(const QString &text)
{
    m_statusText->setText(text);
}

QString frmnotes::statusText() const
{
    return m_statusText->text();
}

QAction *frmnotes::button(const QString &key) const
{
    if (key.isEmpty())
        return nullptr;
    for (QAction *action : m_toolbar->actions()) {
        if (action->objectName() == key)
            return action;
    }
    return nullptr;
}

bool frmnotes::isButtonPressed(const QString &key) const
{
    const QAction *action = button(key);
    return action && action->isChecked();
}

void frmnotes::setButtonPressed(const QString &key, bool pressed)
{
    if (QAction *action = button(key); action && action->isCheckable())
        action->setChecked(pressed);
}

QAction *frmnotes::menuItem(const QString &name) const
{
    for (QAction *action : m_menuBar->findChildren<QAction *>()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

void frmnotes::buildMenus()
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
    const auto inert = [](QMenu *parent, const char *name, const QString &caption) {
        QAction *action = parent->addAction(caption);
        action->setObjectName(QLatin1String(name));
        action->setEnabled(false);
        return action;
    };

    QMenu *file = menu("mnuFile", QStringLiteral("Αρχείο"));
    item(file, "mnuNew", QStringLiteral("Νέο"), [this] { m_editor.NewDocument(); });
    item(file, "mnuOpen", QStringLiteral("Άνοιγμα..."), [this] { m_editor.OpenDocument(); });
    file->addSeparator();
    inert(file, "mnuSave", QStringLiteral("Σώσιμο κειμένου"));
    inert(file, "mnuSaveAs", QStringLiteral("Σώσιμο κειμένου ως..."));
    file->addSeparator();
    inert(file, "mnuPrint", QStringLiteral("Εκτύπωση"));
    file->addSeparator();
    item(file, "mnuInsTofrmSrcTexts", QStringLiteral("Εισαγωγή στην οθόνη Διαχείρισης πηγών κειμένου"),
        [this] { HandBack(); });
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
    insert->menuAction()->setEnabled(false);
    inert(insert, "mnuInsPicture", QStringLiteral("Εισαγωγή Εικόνας..."));

    QMenu *format = menu("mnuFormat", QStringLiteral("Μορφοποίηση"));
    item(format, "mnuFonts", QStringLiteral("Γραμματοσειράς..."), [this] { m_editor.ChooseFont(); });
    item(format, "mnuParagraph", QStringLiteral("Παραγράφου..."), [this] { ShowParagraph(); });
    item(format, "mnuBullets", QStringLiteral("Κουκίδων..."), [this] { ShowBullets(); });
}

void frmnotes::ButtonClick(const QString &key)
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
    else if (key == QLatin1String("Print"))
        editor.PrintCommand();
    // The toolbar's clipboard commands are the box's own: formatting travels with the text.
    else if (key == QLatin1String("Cut"))
        m_notes->cut();
    else if (key == QLatin1String("Copy"))
        m_notes->copy();
    else if (key == QLatin1String("Paste"))
        m_notes->paste();
    else if (key == QLatin1String("Delete")) {
        QTextCursor cursor = m_notes->textCursor();
        cursor.removeSelectedText();
        m_notes->setTextCursor(cursor);
    } else if (key == QLatin1String("Find"))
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
        openFontColors();
    setStatusText(QString());
}

void frmnotes::ButtonDropDown(const QString &key)
{
    if (key == QLatin1String("SetFontColor"))
        openFontColors();
    setStatusText(QString());
}

void frmnotes::openFontColors()
{
    if (!m_fontColors)
        return;
    m_fontColorsShown = true;
    // In twips, from the window's outer corner on the screen and the button's place in the toolbar.
    QAction *action = button(QStringLiteral("SetFontColor"));
    const QWidget *face = action ? m_toolbar->widgetForAction(action) : nullptr;
    const QRect buttonRect = face ? face->geometry() : QRect();
    const QPoint windowTwips = Geometry::pixelsToTwips(frameGeometry().topLeft());
    const QPoint toolbarTwips = Geometry::pixelsToTwips(m_toolbar->geometry().topLeft());
    const QPoint buttonTwips = Geometry::pixelsToTwips(buttonRect.topLeft());
    const int buttonHeightTwips = Geometry::pixelsToTwipsY(buttonRect.height());
    const QPoint pickerTwips(windowTwips.x() + toolbarTwips.x() + buttonTwips.x() + 45,
        windowTwips.y() + toolbarTwips.y() + buttonTwips.y() + buttonHeightTwips + 500);
    m_fontColors->move(Geometry::twipsToPixels(pickerTwips));
    m_fontColors->show();
    m_fontColors->raise();
    m_fontColors->activateWindow();
    setStatusText(QString());
}

void frmnotes::closeFontColors()
{
    if (!m_fontColorsShown)
        return;
    m_fontColorsShown = false;
    if (m_fontColors)
        m_fontColors->unload();
}

void frmnotes::ShowFind()
{
    frmFind &find = platform::Form::shared<frmFind>();
    find.setPolicy(findPolicy());
    find.openForFind(*this);
}

void frmnotes::ShowReplace()
{
    frmFind &find = platform::Form::shared<frmFind>();
    find.setPolicy(findPolicy());
    find.openForReplace(*this);
}

void frmnotes::ShowParagraph()
{
    frmFormat dialog(*this);
    dialog.showCentred();
}

void frmnotes::ShowBullets()
{
    frmBullets dialog(*this);
    dialog.showCentred();
}

void frmnotes::followSelection()
{
    const auto pressedWhen = [this](const char *key, std::optional<bool> state) {
        setButtonPressed(QLatin1String(key), state.value_or(false));
    };
    pressedWhen("Bold", NotebookText::selectionStyle(*m_notes, CharacterStyle::Bold));
    pressedWhen("Italic", NotebookText::selectionStyle(*m_notes, CharacterStyle::Italic));
    pressedWhen("Underline", NotebookText::selectionStyle(*m_notes, CharacterStyle::Underline));
    // Left and centred paragraphs press their buttons; anything else, mixed included, "Right".
    // "Bullets" changes only by its own clicks.
    const std::optional<int> alignment = NotebookText::selectionAlignment(*m_notes);
    const bool left = alignment == NotebookText::kAlignLeft;
    const bool centre = alignment == NotebookText::kAlignCenter;
    setButtonPressed(QStringLiteral("Left"), left);
    setButtonPressed(QStringLiteral("Center"), centre);
    setButtonPressed(QStringLiteral("Right"), !left && !centre);
}

void frmnotes::layoutControls()
{
    closeFontColors();
    if (isMinimized())
        return;
    const int menuHeight = m_menuBar->sizeHint().height();
    m_menuBar->setGeometry(0, 0, width(), menuHeight);
    const int toolbarHeight = m_toolbar->sizeHint().height();
    const int statusHeight = m_status->sizeHint().height();
    m_toolbar->setGeometry(0, menuHeight, width(), toolbarHeight);
    // A window lower than its bars gives the frame the size of the overlap.
    const int frameHeight = std::abs(height() - menuHeight - toolbarHeight - statusHeight);
    m_frame->setGeometry(0, menuHeight + toolbarHeight, width(), frameHeight);
    m_notes->setGeometry(m_frame->contentsRect());
    m_status->setGeometry(0, height() - statusHeight, width(), statusHeight);
}

void frmnotes::resizeEvent(QResizeEvent *event)
{
    platform::Form::resizeEvent(event);
    layoutControls();
}

void frmnotes::changeEvent(QEvent *event)
{
    platform::Form::changeEvent(event);
    // Minimising, maximising and restoring resize the window too.
    if (event->type() == QEvent::WindowStateChange)
        layoutControls();
}

void frmnotes::showEvent(QShowEvent *event)
{
    platform::Form::showEvent(event);
    if (m_placement) {
        setOuterGeometry(*m_placement);
        m_placement.reset();
    }
}

void frmnotes::onLoad()
{
    m_notes->clear();
    m_notes->setLineWrapMode(QTextEdit::WidgetWidth);
    m_notes->document()->setDefaultFont(baseFont());
    m_notes->setCurrentFont(baseFont());
    m_fontColors = std::make_unique<frmFontColors>();
    connect(m_fontColors.get(), &frmFontColors::colourChosen, this, [this](const QColor &colour) {
        QTextCharFormat format;
        format.setForeground(colour);
        m_notes->mergeCurrentCharFormat(format);
    });
    connect(m_fontColors.get(), &platform::Form::unloaded, this, [this] { m_fontColorsShown = false; });
    m_fontColorsShown = false;

    // Its size and left edge; its top centred on the owner, as the window starts up.
    const QSize size = Geometry::twipsToPixels(kLoadTwips);
    int top = 0;
    if (const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr) {
        const QRect ownerFrame = owner->frameGeometry();
        top = ownerFrame.top() + (ownerFrame.height() - size.height()) / 2;
    }
    m_placement = QRect(QPoint(Geometry::twipsToPixelsX(kLoadLeftTwips), top), size);
    setOuterGeometry(*m_placement);
    setStatusText(QString());
    for (QAction *action : m_toolbar->actions()) {
        if (action->isCheckable())
            action->setChecked(false);
    }
    m_editor.TextChanged = false;
}

void frmnotes::onUnload()
{
    closeFontColors();
    m_fontColors.reset();
    // The find dialog belongs to the window it searches.
    if (frmFind *find = platform::Form::sharedIfCreated<frmFind>(); find && find->editor() == this) {
        find->unload();
        find->setEditor(nullptr);
    }
    m_opener = nullptr;
    m_openerWindow = nullptr;
    m_resourceId = 0;
}

void frmnotes::openFromSource(NotesOpener &opener, qint32 resourceId, const QByteArray &rtf)
{
    QWidget *openerWindow = opener.openerWindow();
    if (!isVisible() && openerWindow) {
        QWidget *owner = openerWindow->window();
        setOwner(owner);
        // The editor goes with the main window, which closes the database whose text it holds.
        disconnect(m_ownerGone);
        if (auto *ownerForm = qobject_cast<platform::Form *>(owner))
            m_ownerGone = connect(ownerForm, &platform::Form::unloaded, this, [this] { unload(); });
    }
    show();
    raise();
    activateWindow();
    m_opener = &opener;
    m_openerWindow = openerWindow;
    m_resourceId = resourceId;
    // A name remembered for another text is not this one's.
    m_editor.NotesFileName.clear();
    QString why;
    if (!m_editor.loadRichText(rtf, &why)) {
        m_notes->clear();
        MessageService::show(kUnreadableSource.arg(why), MessageButtons::Ok, MessageIcon::Critical,
            NotebookTexts::kProgramTitle);
    }
    m_editor.TextChanged = false;
}

bool frmnotes::HandBack()
{
    if (!m_opener || !m_openerWindow || !m_opener->showsSource(m_resourceId)) {
        MessageService::show(
            kHandBackRefused, MessageButtons::Ok, MessageIcon::Exclamation, NotebookTexts::kProgramTitle);
        return false;
    }
    m_opener->takeText(m_resourceId, platform::writeRtf(*m_notes->document()));
    m_editor.NotesFileName.clear();
    unload(platform::UnloadMode::Code);
    return true;
}
