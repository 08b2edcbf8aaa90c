/*
 * Runs a browse-or-edit window over one database table of names, with the constructors at the end
 * supplying the table, texts and positions that vary. Toolbar buttons arrive as string keys in
 * runCommand, which switches between browsing and editing or hands over to save and
 * deleteSelected. Both of these write through m_table and then reread the whole list with
 * FillList, so the list shows what the table holds. The mode lives in IsAdding and IsModifying,
 * while SetEditMode just adjusts the controls, so callers must keep the two in step.
 */
#include "authoring/glossary/lookup_editors.h"

#include "authoring/sources/editor_ui.h"
#include "authoring/sources/source_artwork.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_service.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

using editorui::twips;
using platform::DbError;

namespace {

// Second line of the duplicate-name message; ValidateItem joins it to the design's own first line.
const QString kTryAgain = QStringLiteral("Προσπαθείστε ξανά δίνοντας μία διαφορετική περιγραφή");

void showWriteFailure(const DbError &error)
{
    // The database's own text, as the editors have always shown it.
    editorui::warnCritical(error.description);
}

} // namespace

// m_table is built from m_design.table, not from the parameter, which has been moved from by then.
// This relies on m_design being declared before m_table in the class.
LookupEditorWindow::LookupEditorWindow(LookupEditorDesign design)
    : m_design(std::move(design))
    , m_table(m_design.table)
{
    setObjectName(m_design.windowName);
    setWindowTitle(m_design.caption);
    m_toolbar = editorui::layOutEditor(*this, m_design.clientTwips);
    m_toolbar->addGap();
    m_toolbar->addButton(QStringLiteral("close"), QStringLiteral("Έξοδος"));
    m_toolbar->addGap();
    m_toolbar->addButton(QStringLiteral("new"), m_design.newTooltip);
    m_toolbar->addButton(QStringLiteral("modify"), QStringLiteral("Τροποποίηση"));
    m_toolbar->addButton(QStringLiteral("cancel"), QStringLiteral("Ακύρωση"));
    m_toolbar->addButton(QStringLiteral("save"), QStringLiteral("Αποθήκευση"));
    m_toolbar->addButton(QStringLiteral("delete"), QStringLiteral("Διαγραφή"));
    m_toolbar->addGap();

    m_label = editorui::makeLabel(m_design.label, QStringLiteral("Label1"), this, 12);
    // Wrapping and the fixed width are set before adjustSize, so that the height is computed for a
    // caption broken into lines at that width.
    m_label->setWordWrap(true);
    m_label->move(platform::Geometry::twipsToPixels(m_design.labelTwips));
    m_label->setFixedWidth(platform::Geometry::twipsToPixelsX(6105));
    m_label->adjustSize();

    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("Text1"));
    // The limit holds for setText as well as for typing, so a longer stored name would be cut when
    // it is loaded for modification.
    m_text->setMaxLength(255);
    editorui::useInputFont(m_text);
    m_text->setGeometry(twips(m_design.textTwips.x(), m_design.textTwips.y(), 6105, 360));

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    editorui::useInputFont(m_list);
    m_list->setGeometry(twips(m_design.listTwips.x(), m_design.listTwips.y(), 6105, 1980));

    connect(m_toolbar, &editorui::EditorToolbar::buttonClicked, this, &LookupEditorWindow::runCommand);
    // Two signals feed one handler: currentRowChanged covers keyboard and programmatic moves,
    // itemClicked covers a click on the row that is already current, which changes no row.
    connect(m_list, &QListWidget::currentRowChanged, this, &LookupEditorWindow::listClicked);
    connect(m_list, &QListWidget::itemClicked, this, &LookupEditorWindow::listClicked);
    connect(m_text, &QLineEdit::textChanged, this, &LookupEditorWindow::textChanged);
}

LookupEditorWindow::~LookupEditorWindow() = default;

void LookupEditorWindow::onLoad()
{
    editorui::colourInput(m_text);
    editorui::colourInput(m_list);
    editorui::fixChildFrame(*this);
    // The flags are reset before FillList, which would otherwise look for EditedID and select it
    // again. An edit left over from an earlier opening ends here.
    IsAdding = false;
    IsModifying = false;
    FillList();
    SetEditMode(true);
}

// Returns 0 when nothing is selected, and deleteSelected takes 0 as "no row". The current item is
// tested for selection too, because a list can have a current row that is not highlighted.
qint32 LookupEditorWindow::selectedId() const
{
    const QListWidgetItem *item = m_list->currentItem();
    return item && item->isSelected() ? item->data(Qt::UserRole).toInt() : 0;
}

void LookupEditorWindow::FillList()
{
    // Clearing and filling move the current row, and m_filling keeps listClicked from reacting to
    // a half-built list. It does not hold back textChanged, so clearing the text during a save
    // also disables the save button.
    m_filling = true;
    m_list->clear();
    m_text->clear();
    m_filling = false;
    std::vector<LookupTable::Row> rows;
    m_table.rows(rows); // a table that cannot be read leaves the list empty
    if (rows.empty()) {
        m_toolbar->setEnabled(QStringLiteral("modify"), false);
        listClicked();
        return;
    }
    m_filling = true;
    for (const LookupTable::Row &row : rows) {
        auto *item = new QListWidgetItem(row.name, m_list);
        item->setData(Qt::UserRole, row.id);
    }
    // Starts with no row current, so a plain reload leaves modify and delete disabled until the
    // user picks a row.
    m_list->setCurrentRow(-1);
    m_filling = false;
    // Reselects the row just saved, which works because save still has its flag set at this point.
    // After inserting a row that got id 12, for example, EditedID is 12 and the loop stops at the
    // item carrying 12.
    if (IsAdding || IsModifying) {
        for (int i = 0; i < m_list->count(); ++i) {
            if (m_list->item(i)->data(Qt::UserRole).toInt() == EditedID) {
                m_list->setCurrentRow(i);
                break;
            }
        }
    }
    // Called directly because setCurrentRow may not have run or changed anything after m_filling
    // was lowered, and the buttons must match the new list anyway.
    listClicked();
}

void LookupEditorWindow::listClicked()
{
    if (m_filling)
        return;
    const bool selected = m_list->currentItem() && m_list->currentItem()->isSelected();
    // While editing, the text box belongs to the user's input, so a selection change must not
    // overwrite it.
    if (m_design.showsSelectedName && selected && !isEditing())
        m_text->setText(m_list->currentItem()->text());
    m_toolbar->setEnabled(QStringLiteral("delete"), selected && !isEditing());
    m_toolbar->setEnabled(QStringLiteral("modify"), selected && !isEditing());
}

void LookupEditorWindow::textChanged()
{
    // Outside editing the text changes through code, such as showing a selected name, and that
    // must not enable save.
    if (isEditing())
        m_toolbar->setEnabled(QStringLiteral("save"), !m_text->text().trimmed().isEmpty());
}

// True means browsing, false means adding or modifying. The list is locked during an edit so the
// selection can't drift from the row being changed. The close button is left alone and works in
// both modes.
void LookupEditorWindow::SetEditMode(bool browse)
{
    const bool selected = m_list->currentItem() && m_list->currentItem()->isSelected();
    m_toolbar->setEnabled(QStringLiteral("new"), browse);
    m_toolbar->setEnabled(QStringLiteral("save"), !browse);
    m_toolbar->setEnabled(QStringLiteral("cancel"), !browse);
    m_toolbar->setEnabled(QStringLiteral("modify"), browse && selected);
    m_toolbar->setEnabled(QStringLiteral("delete"), browse && selected);
    m_list->setEnabled(browse);
    m_text->setReadOnly(browse);
}

void LookupEditorWindow::runCommand(const QString &key)
{
    if (key == QLatin1String("close")) {
        unload();
    } else if (key == QLatin1String("new")) {
        IsAdding = true;
        SetEditMode(false);
        m_text->clear();
        // SetEditMode has just enabled save, and clearing a box that was already empty emits no
        // textChanged, so save is disabled explicitly.
        m_toolbar->setEnabled(QStringLiteral("save"), false);
        m_text->setFocus();
    } else if (key == QLatin1String("modify")) {
        if (!m_list->currentItem())
            return;
        IsModifying = true;
        EditedID = m_list->currentItem()->data(Qt::UserRole).toInt();
        m_text->setText(m_list->currentItem()->text());
        SetEditMode(false);
        // Recomputed after SetEditMode, which enables save whatever the text is; setText emits
        // nothing if the box already showed this name.
        m_toolbar->setEnabled(QStringLiteral("save"), !m_text->text().trimmed().isEmpty());
        m_text->setFocus();
    } else if (key == QLatin1String("save")) {
        save();
    } else if (key == QLatin1String("cancel")) {
        // The flags drop before the text is cleared, so textChanged ignores the clearing.
        IsAdding = false;
        IsModifying = false;
        SetEditMode(true);
        m_text->clear();
    } else if (key == QLatin1String("delete")) {
        deleteSelected();
    }
}

QString LookupEditorWindow::ValidateItem(std::optional<DbError> &error)
{
    const QString name = m_text->text().trimmed();
    if (name.isEmpty())
        return m_design.emptyMessage;
    // When adding, 0 is passed instead of EditedID, which may still hold the row of an earlier
    // edit.
    bool exists = false;
    // The row being changed is left out: saving it unchanged, or in another letter case, is allowed.
    error = m_table.nameExists(name, IsModifying ? EditedID : 0, exists);
    // An empty result here does not mean the name is acceptable, so the caller has to check error
    // before the message.
    if (error)
        return QString();
    return exists ? m_design.existsMessage + QStringLiteral("\r\n") + kTryAgain : QString();
}

void LookupEditorWindow::save()
{
    if (!isEditing())
        return;
    std::optional<DbError> error;
    const QString message = ValidateItem(error);
    if (error) {
        showWriteFailure(*error);
        return;
    }
    if (!message.isEmpty()) {
        platform::MessageService::show(
            message, platform::MessageButtons::Ok, platform::MessageIcon::Information, editorui::kTitle);
        return;
    }
    // Trimmed the same way as in ValidateItem, so the name written is the one that was checked: "
    // abc " is tested and stored as "abc".
    const QString name = m_text->text().trimmed();
    // A failed write keeps the mode and the name as typed, so the author can try again.
    if (IsAdding) {
        qint32 id = 0;
        if (auto failure = m_table.insert(name, id)) {
            showWriteFailure(*failure);
            return;
        }
        EditedID = id;
    } else if (auto failure = m_table.rename(EditedID, name)) {
        showWriteFailure(*failure);
        return;
    }
    // The order matters: FillList needs the mode flag to find the saved row, and SetEditMode then
    // enables modify and delete for that selection. Clearing the flags first would leave nothing
    // selected.
    FillList();
    SetEditMode(true);
    m_text->clear();
    IsAdding = false;
    IsModifying = false;
}

void LookupEditorWindow::deleteSelected()
{
    const qint32 id = selectedId();
    if (id == 0 || isEditing())
        return;
    const auto answer
        = platform::MessageService::show(m_design.deleteQuestion, platform::MessageButtons::YesNo,
            platform::MessageIcon::Critical, QStringLiteral("Επιβεβαίωση διαγραφής"), 2);
    if (answer == platform::MessageAnswer::Yes) {
        if (auto failure = m_table.remove(id))
            showWriteFailure(*failure);
        // The list is reread even if the removal failed, so it reflects the table either way. No
        // mode flag is set, so no row is selected afterwards.
        FillList();
    }
    SetEditMode(true);
}

// The values fill LookupEditorDesign by position, so their order must follow its fields. The
// closing true makes a selected row's name appear in the read-only text box while browsing.
frmSrcChronologicals::frmSrcChronologicals()
    : LookupEditorWindow({ QStringLiteral("frmSrcChronologicals"), QStringLiteral("Διαχείριση χρονολογιών"),
        { QStringLiteral("Chronologicals"), QStringLiteral("ChronologicalID"),
            QStringLiteral("Chronological") },
        QStringLiteral("Χρονολογίες:"), QStringLiteral("Εισαγωγή νέας χρονολογίας"),
        QStringLiteral("Η περιγραφή της χρονολογίας πρέπει να συμπληρωθεί υποχρεωτικά"),
        QStringLiteral("Η περιγραφή της χρονολογίας υπάρχει ήδη"),
        QStringLiteral("Θέλετε να διαγραφεί η επιλεγμένη χρονολογία;"), QSize(6810, 3885), QPoint(353, 810),
        QPoint(353, 1177), QPoint(353, 1620), true })
{
}

// The left offset of 285 plus the shared control width of 6105 leaves 285 on the right of the 6675
// client width, so changing one of these unbalances the margins.
frmSrcPlaces::frmSrcPlaces()
    : LookupEditorWindow({ QStringLiteral("frmSrcPlaces"), QStringLiteral("Διαχείριση χώρων"),
        { QStringLiteral("Places"), QStringLiteral("PlaceID"), QStringLiteral("Place") },
        QStringLiteral("Χώροι:"), QStringLiteral("Εισαγωγή νέου χώρου"),
        QStringLiteral("Η περιγραφή του χώρου πρέπει να συμπληρωθεί υποχρεωτικά"),
        QStringLiteral("Η περιγραφή του χώρου υπάρχει ήδη"),
        QStringLiteral("Θέλετε να διαγραφεί o επιλεγμένος χώρος;"), QSize(6675, 3900), QPoint(285, 780),
        QPoint(285, 1125), QPoint(285, 1545), false })
{
}

// Vertically the text box starts at 1162 and is 360 high, ending at 1522, before the list at 1590;
// the list ends at 3570 within a client height of 3945.
frmSrcImageKind::frmSrcImageKind()
    : LookupEditorWindow(
        { QStringLiteral("frmSrcImageKind"), QStringLiteral("Διαχείριση ειδών εικονικής πηγής"),
            { QStringLiteral("FotoKind"), QStringLiteral("FotoKindID"), QStringLiteral("FotoKind") },
            QStringLiteral("Είδη εικονικών πηγών:"), QStringLiteral("Εισαγωγή νέου είδους εικονικής πηγής"),
            QStringLiteral("Η περιγραφή του είδους της εικονικής πηγής πρέπει να συμπληρωθεί υποχρεωτικά"),
            QStringLiteral("Η περιγραφή του είδους της εικονικής πηγής υπάρχει ήδη"),
            QStringLiteral("Θέλετε να διαγραφεί το επιλεγμένο είδος εικονικής πηγής;"), QSize(6720, 3945),
            QPoint(308, 810), QPoint(308, 1162), QPoint(308, 1590), false })
{
}

frmEuretirioTypes::frmEuretirioTypes()
    : LookupEditorWindow(
        { QStringLiteral("frmEuretirioTypes"), QStringLiteral("Κατηγορίες εννοιών ευρετηρίου"),
            { QStringLiteral("EuretirioTypes"), QStringLiteral("EuretirioTypeID"),
                QStringLiteral("EuretirioType") },
            QStringLiteral("Κατηγορίες εννοιών ευρετηρίου:"),
            QStringLiteral("Εισαγωγή νέας κατηγορίας ευρετηρίου"),
            QStringLiteral("Η περιγραφή της κατηγορίας εννοιών ευρετηρίου πρέπει να συμπληρωθεί υποχρεωτικά"),
            QStringLiteral("Η περιγραφή της κατηγορίας εννοιών ευρετηρίου υπάρχει ήδη"),
            QStringLiteral("Θέλετε να διαγραφεί το επιλεγμένο είδος κατηγορίας εννοιών ευρετηρίου;"),
            QSize(6780, 3930), QPoint(338, 780), QPoint(338, 1155), QPoint(338, 1605), false })
{
}
