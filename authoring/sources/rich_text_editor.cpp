/*
 * Runs the floating editor that borrows the rich text of one source and gives it back.
 * openFromSource records the opener, its window and the source's key, then loads the text;
 * HandBack checks that the opener still shows that source, passes it the text as RTF and unloads
 * the window. onLoad creates the colour picker and onUnload destroys it and forgets the opener, so
 * these exist only while the window is loaded. The policies at the top adapt the shared notebook
 * and find dialog to this editor.
 */
#include "authoring/sources/rich_text_editor.h"

#include "authoring/shell/module1.h"
#include "authoring/sources/frm_font_colors.h"
#include "authoring/sources/notes_opener.h"
#include "content_db/content_folder.h"
#include "platform/files/paths.h"
#include "platform/rtf/rtf_writer.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_service.h"

#include <QAction>
#include <QTextEdit>
#include <QToolBar>

namespace {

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

// The files that sources keep in `Piges` (their texts and legends) are theirs alone.
QString sourceFileRefusal(const QString &target)
{
    // Sources' files can only be hit in `Piges`, so a target in another folder is let through
    // without a query. An empty string means that the target is not refused.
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
        // TextPath is compared with the bare file name, letter case aside: with a row `Text1.rtf`,
        // the target `text1.RTF` is refused.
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
    policy.otherAlignmentsPressRight = true;
    policy.menusSaveAndPrint = false;
    policy.toolbarClipboardKeepsFormatting = true;
    policy.openCancelForgetsFile = false;
    policy.openAsksOverChangedText = false;
    // The folder is worked out when the proposal is asked for, not when the policy is built, so it
    // follows the database open at that moment.
    policy.saveAsProposal = [] { return platform::joinPath(pigesFolder(), kSaveAsName); };
    // Whatever folder was chosen, the document goes into `Piges` under the chosen name.
    policy.saveTarget
        = [](const QString &file) { return platform::joinPath(pigesFolder(), platform::fileName(file)); };
    // The base window gets this check through the policy and needs to know nothing of sources or
    // their table.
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

// Put together anew on each call from Module1::DatabaseFolder; nothing is cached that could point
// into a database opened earlier.
QString frmnotes::pigesFolder()
{
    return platform::resolvePath(platform::joinPath(Module1::DatabaseFolder, ContentFolder::kPiges));
}

frmnotes::frmnotes(QWidget *parent)
    : NotebookWindow(editorPolicy(), BoxPlace::Frame, parent)
{
    setObjectName(QStringLiteral("frmnotes"));
    setWindowTitle(kCaption);
    resize(Geometry::twipsToPixels(kLoadTwips));
    buildMenus({ "mnuInsTofrmSrcTexts", QStringLiteral("Εισαγωγή στην οθόνη Διαχείρισης πηγών κειμένου"),
        [this] { HandBack(); } });
    // The word processor has no part here.
    if (QAction *word = button(QStringLiteral("Word")))
        word->setEnabled(false);
    layoutControls();
}

frmnotes::~frmnotes() = default;

// Null before onLoad and after onUnload, since the picker lives only between the two.
platform::Form *frmnotes::fontColorsWindow() const
{
    return m_fontColors.get();
}

void frmnotes::openFontColors()
{
    if (!m_fontColors)
        return;
    m_fontColorsShown = true;
    // In twips, from the window's outer corner on the screen and the button's place in the toolbar.
    QAction *action = button(QStringLiteral("SetFontColor"));
    // The button may be absent from the toolbar; the rectangle is then empty and the picker is
    // placed from the toolbar's own corner.
    const QWidget *face = action ? Toolbar1()->widgetForAction(action) : nullptr;
    const QRect buttonRect = face ? face->geometry() : QRect();
    const QPoint windowTwips = Geometry::pixelsToTwips(frameGeometry().topLeft());
    const QPoint toolbarTwips = Geometry::pixelsToTwips(Toolbar1()->geometry().topLeft());
    const QPoint buttonTwips = Geometry::pixelsToTwips(buttonRect.topLeft());
    const int buttonHeightTwips = Geometry::pixelsToTwipsY(buttonRect.height());
    // The offsets add up from the outside in: window, toolbar, button, then 45 twips to the right
    // and 500 below the button's lower edge. With the window at x 1500, the toolbar at 0 and the
    // button at 3000, the picker's left edge is at 4545.
    const QPoint pickerTwips(windowTwips.x() + toolbarTwips.x() + buttonTwips.x() + 45,
        windowTwips.y() + toolbarTwips.y() + buttonTwips.y() + buttonHeightTwips + 500);
    m_fontColors->move(Geometry::twipsToPixels(pickerTwips));
    m_fontColors->show();
    m_fontColors->raise();
    m_fontColors->activateWindow();
    setStatusText(QString());
}

void frmnotes::ShowFind()
{
    // The find dialog is one shared window, so this editor's policy is set before each opening, in
    // case another window left its own there.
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

void frmnotes::onLoad()
{
    resetBox();
    m_fontColors = std::make_unique<frmFontColors>();
    // The format carries only a foreground, and merging it changes the colour while font, size and
    // boldness stay as they are.
    connect(m_fontColors.get(), &frmFontColors::colourChosen, this, [this](const QColor &colour) {
        QTextCharFormat format;
        format.setForeground(colour);
        notes()->mergeCurrentCharFormat(format);
    });
    // The picker can be closed by its own means too; this keeps the shown flag in step with it.
    connect(m_fontColors.get(), &platform::Form::unloaded, this, [this] { m_fontColorsShown = false; });
    m_fontColorsShown = false;

    // Its size and left edge; its top centred on the owner, as the window starts up.
    const QSize size = Geometry::twipsToPixels(kLoadTwips);
    // Without an owner the top stays 0. With an owner 900 pixels high whose top is at 100, a
    // window 400 pixels high gets its top at 100 + (900 - 400) / 2 = 350.
    int top = 0;
    if (const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr) {
        const QRect ownerFrame = owner->frameGeometry();
        top = ownerFrame.top() + (ownerFrame.height() - size.height()) / 2;
    }
    placeAtLoad(QRect(QPoint(Geometry::twipsToPixelsX(kLoadLeftTwips), top), size));
    resetBars();
}

void frmnotes::onUnload()
{
    // The picker is closed while it still exists, and only then destroyed.
    closeFontColors();
    m_fontColors.reset();
    releaseFindDialog();
    m_opener = nullptr;
    m_openerWindow = nullptr;
    m_resourceId = 0;
}

void frmnotes::openFromSource(NotesOpener &opener, qint32 resourceId, const QByteArray &rtf)
{
    QWidget *openerWindow = opener.openerWindow();
    // The owner is changed only while the editor is hidden; one already on the screen keeps its
    // owner and is just brought forward with the new text.
    if (!isVisible() && openerWindow) {
        QWidget *owner = openerWindow->window();
        setOwner(owner);
        // The editor goes with the main window, which closes the database whose text it holds.
        disconnect(m_ownerGone);
        // Dropping the former connection first leaves at most one, so an earlier owner that
        // unloads no longer closes this editor. An owner that is not a platform::Form gives no
        // such signal, and none is connected.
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
        // A failed load may leave part of the text behind, so the box is emptied before the author
        // is told.
        notes()->clear();
        MessageService::show(kUnreadableSource.arg(why), MessageButtons::Ok, MessageIcon::Critical,
            NotebookTexts::kProgramTitle);
    }
    // Set last, after the load or the clearing, so that text just put in does not count as the
    // author's change.
    m_editor.TextChanged = false;
}

bool frmnotes::HandBack()
{
    // The order of the tests matters: m_openerWindow is a QPointer and turns null when the
    // opener's window is destroyed, so it is checked before m_opener, a plain pointer, is
    // followed. An opener that gave no window is refused here as well.
    if (!m_opener || !m_openerWindow || !m_opener->showsSource(m_resourceId)) {
        MessageService::show(
            kHandBackRefused, MessageButtons::Ok, MessageIcon::Exclamation, NotebookTexts::kProgramTitle);
        return false;
    }
    // The text must go back before the unload, because onUnload clears m_opener and m_resourceId.
    m_opener->takeText(m_resourceId, platform::writeRtf(*notes()->document()));
    m_editor.NotesFileName.clear();
    unload(platform::UnloadMode::Code);
    return true;
}
