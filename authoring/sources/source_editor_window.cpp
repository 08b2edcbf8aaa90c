/*
 * Drives an editor window that shows one source record at a time and switches between browsing and
 * editing it. Toolbar clicks arrive at runCommand(), while navigation, search and opening by id
 * move the cursor of m_records and then call DisplayRec() to fill the controls from the row it
 * stands on. InNewMode and InModifyMode tell which edit is under way, and SetEditMode() derives
 * the buttons from them, so the flags have to be set first. m_displaying marks changes made by the
 * program, so that only those of the user count as unsaved. The hooks for other fields, validation
 * and saving supply what differs between kinds of source.
 */
#include "authoring/sources/source_editor_window.h"

#include "authoring/shell/module1.h"
#include "authoring/shell/ormeli_main.h"
#include "authoring/sources/find_dialog.h"
#include "authoring/sources/frm_src_keywords.h"
#include "authoring/sources/keyword_links.h"
#include "authoring/sources/source_artwork.h"
#include "authoring/sources/source_files.h"
#include "platform/files/error_texts.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_service.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>

using editorui::twips;
using platform::DbError;

namespace {

const QString kSaveFirst = QStringLiteral("Πρέπει να αποθηκεύσετε πρώτα");
const QString kNotSaved = QStringLiteral("Η πηγή δεν αποθηκεύτηκε");

} // namespace

const QString SourceEditorWindow::kFinishEditFirst = QStringLiteral(
    "Η πηγή που εμφανίζεται είναι υπό επεξεργασία. Αποθηκεύστε ή ακυρώστε πρώτα τις αλλαγές της και "
    "μετά επιλέξτε άλλη πηγή.");

SourceEditorWindow::SourceEditorWindow(Design design)
    : m_design(std::move(design))
{
    setObjectName(m_design.windowName);
    setWindowTitle(m_design.caption);
    m_toolbar = editorui::layOutEditor(*this, m_design.clientTwips);
    connect(m_toolbar, &editorui::EditorToolbar::buttonClicked, this, &SourceEditorWindow::runCommand);
}

SourceEditorWindow::~SourceEditorWindow() = default;

// The box reports each index change to markChanged(), including changes made by code, so code that
// fills or resets it has to raise m_displaying first.
QComboBox *SourceEditorWindow::makeList(const QString &name, const QRect &twipsRect)
{
    auto *list = new QComboBox(this);
    list->setObjectName(name);
    editorui::useInputFont(list);
    editorui::colourInput(list);
    list->setGeometry(platform::Geometry::twipsToPixels(twipsRect));
    connect(list, &QComboBox::currentIndexChanged, this, &SourceEditorWindow::markChanged);
    return list;
}

void SourceEditorWindow::addNavigationStrip(const QRect &twipsRect)
{
    auto *strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("NavigationStrip"));
    strip->setGeometry(platform::Geometry::twipsToPixels(twipsRect));
    // Buttons are squares as high as the strip and stand side by side: a strip 28 pixels high
    // gives 20-pixel icons and left edges at 0, 28, 56 and 84.
    const int side = strip->height();
    const struct
    {
        // The address of the member that receives the button, so that the loop can fill the four
        // members that SetNavButtons() later switches.
        QToolButton **button;
        const char *name;
        const char *icon;
        const char *tooltip;
    } buttons[] = {
        { &m_first, "cmdFirst", "first", "Πρώτο" },
        { &m_previous, "cmdPrev", "prev", "Προηγούμενο" },
        { &m_next, "cmdnext", "next", "Επόμενο" },
        { &m_last, "cmdLast", "last", "Τελευταίο" },
    };
    int left = 0;
    for (const auto &b : buttons) {
        auto *button = new QToolButton(strip);
        button->setObjectName(QLatin1String(b.name));
        button->setIcon(SourceArtwork::buttonIcon(QLatin1String(b.icon)));
        button->setIconSize(QSize(side - 8, side - 8));
        button->setToolTip(QString::fromUtf8(b.tooltip));
        button->setAutoRaise(true);
        button->setGeometry(left, 0, side, side);
        left += side;
        *b.button = button;
        // Captured by value because the table is local and the click comes long after this method
        // has returned. navigate() compares against these same icon keys.
        const QString which = QLatin1String(b.icon);
        connect(button, &QToolButton::clicked, this, [this, which] { navigate(which); });
    }
}

void SourceEditorWindow::addKeywordPane(const QRect &listTwips, const QPoint &buttonsTwips, bool sorted)
{
    Q_UNUSED(sorted); // the query orders the keywords in Greek alphabetical order either way
    m_keywords = new QListWidget(this);
    m_keywords->setObjectName(QStringLiteral("List1"));
    editorui::useInputFont(m_keywords);
    editorui::colourInput(m_keywords);
    m_keywords->setGeometry(platform::Geometry::twipsToPixels(listTwips));
    m_keywords->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_listWidth = editorui::ListWidthKeeper(m_keywords);
    // The lambda reads m_deleteKeyword, which is created further down. This works because nothing
    // is selected in the list before both buttons exist.
    connect(m_keywords, &QListWidget::itemSelectionChanged, this,
        [this] { m_deleteKeyword->setEnabled(!m_keywords->selectedItems().isEmpty()); });

    // Already converted to pixels: 420 twips make 28 pixels at 15 twips to the pixel. The gap of 4
    // added for the second button is therefore in pixels, which puts it 32 pixels below the first.
    const QRect first = twips(buttonsTwips.x(), buttonsTwips.y(), 420, 420);
    m_showKeywords = new QToolButton(this);
    m_showKeywords->setObjectName(QStringLiteral("cmdShowKeywords"));
    m_showKeywords->setIcon(SourceArtwork::buttonIcon(QStringLiteral("keywords")));
    m_showKeywords->setToolTip(QStringLiteral("Συσχέτιση λέξεων κλειδιών"));
    m_showKeywords->setGeometry(first);
    m_showKeywords->setIconSize(first.size() - QSize(6, 6));
    m_deleteKeyword = new QToolButton(this);
    m_deleteKeyword->setObjectName(QStringLiteral("cmdDeleteKeyword"));
    m_deleteKeyword->setIcon(SourceArtwork::buttonIcon(QStringLiteral("unlink")));
    m_deleteKeyword->setToolTip(QStringLiteral("Διαγραφή συσχέτισης"));
    m_deleteKeyword->setGeometry(first.translated(0, first.height() + 4));
    m_deleteKeyword->setIconSize(first.size() - QSize(6, 6));
    m_deleteKeyword->setEnabled(false);
    connect(m_showKeywords, &QToolButton::clicked, this, &SourceEditorWindow::showKeywordPicker);
    connect(m_deleteKeyword, &QToolButton::clicked, this, &SourceEditorWindow::deleteKeywordLink);
}

// Counts a change only during an edit and outside the program's own filling of the controls.
// Without the second test, displaying a record would look like an edit by the user.
void SourceEditorWindow::markChanged()
{
    if (isEditing() && !m_displaying)
        m_changed = true;
}

// Returns 0 when no record is current, and callers treat 0 as "no source". While a new source is
// being entered the cursor has not moved, so the result is still the id of the source shown before
// it; callers that care test InNewMode as well.
qint32 SourceEditorWindow::shownResourceId() const
{
    if (!m_records || m_records->recordCount() == 0 || m_records->bof() || m_records->eof())
        return 0;
    return m_records->value(QStringLiteral("ResourceID")).toInt();
}

// Without a record set the result is a null QVariant and the error, if asked for, is
// NoCurrentRecord, so display code can call this without testing m_records itself.
QVariant SourceEditorWindow::field(const QString &name, DbError *error) const
{
    if (!m_records) {
        if (error)
            *error = platform::makeDbError(platform::dberr::NoCurrentRecord);
        return QVariant();
    }
    return m_records->value(name, error);
}

// Puts the mode flags back to browsing before Reload(), whose last step sets the buttons. "relate"
// and "close" are set here because SetEditMode() never enables either of them.
void SourceEditorWindow::onLoad()
{
    editorui::fixChildFrame(*this);
    m_toolbar->setEnabled(QStringLiteral("relate"), false);
    m_toolbar->setEnabled(QStringLiteral("close"), true);
    InNewMode = false;
    InModifyMode = false;
    m_changed = false;
    m_broken = false;
    discardEdit();
    Reload();
}

// Returning true keeps the window open. With nothing unsaved it returns false without asking;
// otherwise any answer but Yes counts as a refusal to close, so dismissing the question does not
// lose the edit.
bool SourceEditorWindow::onQueryUnload(platform::UnloadMode mode)
{
    Q_UNUSED(mode);
    if (!hasUnsavedChanges())
        return false;
    const auto answer = platform::MessageService::show(
        QStringLiteral("Οι αλλαγές στην πηγή δεν έχουν αποθηκευτεί.\r\nΘέλετε να κλείσει το παράθυρο χωρίς "
                       "να αποθηκευτούν;"),
        platform::MessageButtons::YesNo, platform::MessageIcon::Exclamation, editorui::kTitle, 2);
    return answer != platform::MessageAnswer::Yes;
}

void SourceEditorWindow::onUnload()
{
    m_search.reset();
    // The records go with the window; the next load reads them afresh.
    m_records.reset();
    CountRecords = 0;
    InNewMode = false;
    InModifyMode = false;
    m_changed = false;
    discardEdit();
}

// Returns true only when the source was found and put on display. During an edit it returns false
// even if the requested source is the one being edited, in which case no message appears either.
bool SourceEditorWindow::showSource(qint32 resourceId)
{
    load();
    if (isEditing()) {
        // An edit in progress stays where it is; the window only comes forward, and says why when
        // another source was asked for.
        Module1::CenterForm(*this);
        if (QWidget *frame = subWindow())
            frame->raise();
        // InNewMode is tested separately because shownResourceId() still names the earlier source
        // then, and a request for that one would otherwise pass without an explanation.
        if (InNewMode || resourceId != shownResourceId())
            editorui::inform(kFinishEditFirst);
        return false;
    }
    bool found = findResource(resourceId);
    if (!found) {
        // A source added since the records were read (by another program, say).
        Reload();
        found = findResource(resourceId);
    }
    if (found) {
        DisplayRec();
        SetNavButtons();
    }
    Module1::CenterForm(*this);
    if (QWidget *frame = subWindow())
        frame->raise();
    return found;
}

void SourceEditorWindow::setRelateEnabled(bool enabled)
{
    // Naming the window loads it, as its opener expects; its load starts with relate disabled.
    load();
    m_toolbar->setEnabled(QStringLiteral("relate"), enabled);
}

// Fills a list from a query whose first column is the id and whose second is the text, and notes
// the position of each id for selectById(). On failure it returns the error and leaves both the
// list and the index empty.
std::optional<DbError> SourceEditorWindow::fillList(
    QComboBox *list, QHash<int, int> &indexById, const QString &sql)
{
    m_displaying = true;
    list->clear();
    indexById.clear();
    // Stands as the error when the database is missing or closed, since openRecordset() is then
    // not called and cannot set one.
    DbError error = platform::makeDbError(platform::dberr::ObjectClosed);
    std::optional<platform::Recordset> records;
    if (platform::Database *db = Module1::ContentDatabase.get(); db && db->isOpen())
        records = db->openRecordset(sql, {}, platform::RecordsetType::Snapshot, &error);
    if (records) {
        // Columns are taken by position, so the order in the SELECT matters: for "PlaceID, Place"
        // the item shows Place and carries PlaceID as its data. The first row gets index 0; if an
        // id occurs twice, the later row wins in the index.
        const QStringList names = records->fieldNames();
        for (; !records->eof(); records->moveNext()) {
            list->addItem(records->value(names.value(1)).toString(), records->value(names.value(0)));
            indexById.insert(records->value(names.value(0)).toInt(), list->count() - 1);
        }
    }
    // A combo box selects its first item by itself when it stops being empty. Clearing that here,
    // while m_displaying is still set, avoids showing a value nobody chose.
    list->setCurrentIndex(-1);
    m_displaying = false;
    if (!records)
        return error;
    return std::nullopt;
}

// A null id and an id missing from the index both leave the list without a selection. With ids 7
// and 9 at positions 0 and 1, id 9 selects 1 and id 8 selects -1.
void SourceEditorWindow::selectById(QComboBox *list, const QHash<int, int> &indexById, const QVariant &id)
{
    const auto found = id.isNull() ? indexById.end() : indexById.find(id.toInt());
    list->setCurrentIndex(found == indexById.end() ? -1 : found.value());
}

// Gives a null QVariant rather than 0 when nothing is chosen, so "no choice" cannot be mistaken
// for an id.
QVariant SourceEditorWindow::chosenId(const QComboBox *list)
{
    return list->currentIndex() < 0 ? QVariant() : list->currentData();
}

// Drops the old records before opening new ones, so after a failure m_records is empty and
// m_broken is set. DisplayRec() then shows blank fields and SetEditMode() leaves only closing
// available.
bool SourceEditorWindow::OpenRecordset()
{
    m_records.reset();
    CountRecords = 0;
    platform::Database *db = Module1::ContentDatabase.get();
    DbError error = platform::makeDbError(platform::dberr::ObjectClosed);
    if (db && db->isOpen())
        m_records = db->openRecordsetDeferring(
            recordsetSql(), {}, deferredColumns(), platform::RecordsetType::Dynaset, &error);
    if (!m_records) {
        m_broken = true;
        editorui::showLoadError(error);
        return false;
    }
    m_broken = false;
    CountRecords = m_records->recordCount();
    return true;
}

void SourceEditorWindow::Reload()
{
    // A nested call returns at once; it would otherwise clear the lists and replace m_records
    // while the outer call is still filling them.
    if (m_reloading)
        return;
    m_reloading = true;
    LockFields(true);
    // A lookup that cannot be read ends the fill: what was filled stays.
    std::optional<DbError> failure = fillList(m_places, m_placeIndexById,
        QStringLiteral("SELECT PlaceID, Place FROM Places ORDER BY Place COLLATE GREEK, PlaceID"));
    if (!failure)
        failure = fillList(m_periods, m_timeIndexById,
            QStringLiteral("SELECT ChronologicalID, Chronological FROM Chronologicals "
                           "ORDER BY Chronological COLLATE GREEK, ChronologicalID"));
    if (!failure)
        loadOtherLookups();
    else if (m_design.lookupFailures == FailureStyle::Report)
        editorui::showLoadError(*failure);
    // The records are opened even if a lookup failed. A source whose place is not in the list then
    // simply shows no place, because selectById() finds no position for it.
    OpenRecordset();
    DisplayRec();
    SetEditMode(true);
    m_reloading = false;
}

// Tells the caller whether to carry on after a failed read: only the Silent style returns true.
// Report shows the error and returns false, and any other style returns false without a message.
bool SourceEditorWindow::displayFailure(const DbError &error, FailureStyle style)
{
    if (style == FailureStyle::Report)
        editorui::showLoadError(error);
    return style == FailureStyle::Silent;
}

// Clears the controls first, so that an empty record set or a row without an id leaves them blank
// instead of showing the previous source. It does not move the cursor; callers do that beforehand.
void SourceEditorWindow::DisplayRec()
{
    m_displaying = true;
    CountRecords = m_records ? m_records->recordCount() : 0;
    ClearFields();
    if (CountRecords > 0 && shownResourceId() != 0) {
        selectById(m_places, m_placeIndexById, field(QStringLiteral("PlaceID")));
        selectById(m_periods, m_timeIndexById, field(QStringLiteral("ChronologicalID")));
        // When showOtherFields() returns false the display stops here: the keywords stay empty,
        // and the navigation buttons stay disabled as ClearFields() left them unless the caller
        // sets them afterwards.
        if (showOtherFields()) {
            SetNavButtons();
            DisplayKeywords(shownResourceId());
        }
    }
    m_displaying = false;
    // What is on screen now matches the record, so calling this in the middle of an edit would
    // forget that the user had changed something.
    m_changed = false;
}

// The list is emptied before the read, so a failure leaves it empty rather than showing the
// keywords of another source. Each item carries its keyword id in Qt::UserRole, which
// deleteKeywordLink() needs.
void SourceEditorWindow::DisplayKeywords(qint32 resourceId)
{
    m_keywords->clear();
    m_deleteKeyword->setEnabled(false);
    if (m_design.keywordWidthResets)
        m_listWidth.setWidest(0);
    std::vector<keywords::Keyword> rows;
    if (auto error = keywords::ofSource(resourceId, rows)) {
        displayFailure(*error, m_design.keywordFailures);
        return;
    }
    for (const keywords::Keyword &keyword : rows) {
        auto *item = new QListWidgetItem(keyword.name, m_keywords);
        item->setData(Qt::UserRole, keyword.id);
        CheckListBox(keyword.name);
    }
    // Starts with nothing selected, so the user has to pick a keyword before the unlink button
    // becomes available.
    m_keywords->setCurrentRow(-1);
    m_keywords->clearSelection();
    m_deleteKeyword->setEnabled(false);
}

void SourceEditorWindow::CheckListBox(const QString &text)
{
    m_listWidth.measure(text, !m_design.keywordWidthResets);
}

void SourceEditorWindow::ClearFields()
{
    // The earlier value is restored instead of plain false because DisplayRec() calls this with
    // the flag already set and goes on filling fields afterwards. newSource() calls it with the
    // flag clear.
    const bool displaying = m_displaying;
    m_displaying = true;
    m_places->setCurrentIndex(-1);
    m_periods->setCurrentIndex(-1);
    m_keywords->clear();
    m_listWidth.reset();
    m_deleteKeyword->setEnabled(false);
    for (QToolButton *button : { m_first, m_previous, m_next, m_last })
        button->setEnabled(false);
    clearOtherFields();
    m_displaying = displaying;
}

void SourceEditorWindow::LockFields(bool locked)
{
    m_places->setEnabled(!locked);
    m_periods->setEnabled(!locked);
    lockOtherFields(locked);
}

// Sets the buttons for browsing (true) or editing (false). "new" and "refresh" need only browse
// mode, while "modify", "delete" and "query" also need at least one row; an empty table can thus
// still receive its first source.
void SourceEditorWindow::SetEditMode(bool browse)
{
    if (m_broken || !m_records) {
        // Without records only closing works.
        for (QAction *action : m_toolbar->actions()) {
            if (action->objectName() != QLatin1String("close"))
                action->setEnabled(false);
        }
        for (QToolButton *button : { m_first, m_previous, m_next, m_last, m_showKeywords })
            button->setEnabled(false);
        return;
    }
    CountRecords = m_records->recordCount();
    const bool rows = CountRecords > 0;
    m_toolbar->setEnabled(QStringLiteral("new"), browse);
    m_toolbar->setEnabled(QStringLiteral("refresh"), browse);
    for (const char *key : { "modify", "delete", "query" })
        m_toolbar->setEnabled(QLatin1String(key), browse && rows);
    for (const char *key : { "change", "cancel", "save" })
        m_toolbar->setEnabled(QLatin1String(key), !browse);
    // Not offered while a new source is entered: showKeywordPicker() works on shownResourceId(),
    // which would still be the source shown before, and the keywords would go to that one.
    m_showKeywords->setEnabled(browse || (InModifyMode && keywordButtonInModify()));
    if (browse) {
        SetNavButtons();
    } else {
        for (QToolButton *button : { m_first, m_previous, m_next, m_last })
            button->setEnabled(false);
    }
    setOtherButtons(browse);
}

// Allows only the moves that lead somewhere from the current position. With one record or none
// there is nowhere to go, so the four buttons are disabled.
void SourceEditorWindow::SetNavButtons()
{
    const int count = m_records ? m_records->recordCount() : 0;
    if (count <= 1) {
        for (QToolButton *button : { m_first, m_previous, m_next, m_last })
            button->setEnabled(false);
        return;
    }
    for (QToolButton *button : { m_first, m_previous, m_next, m_last })
        button->setEnabled(true);
    // With three records, position 0 leaves next and last, position 1 leaves all four, and
    // position 2 leaves first and previous. A negative position means no current row, so only the
    // jumps to first and last remain.
    const int position = m_records->absolutePosition();
    if (position < 0 || position + 1 == count) {
        m_next->setEnabled(false);
        m_last->setEnabled(position >= 0 ? false : true);
    }
    if (position <= 0) {
        m_first->setEnabled(position >= 0 ? false : true);
        m_previous->setEnabled(false);
    }
}

void SourceEditorWindow::navigate(const QString &which)
{
    if (!m_records || isEditing())
        return;
    if (which == QLatin1String("first"))
        m_records->moveFirst();
    else if (which == QLatin1String("prev"))
        m_records->movePrevious();
    else if (which == QLatin1String("next"))
        m_records->moveNext();
    else
        m_records->moveLast();
    // Stepping past an end leaves the cursor outside the rows, where there is nothing to display.
    // It is brought back to the nearest row: next on the third of three records stays on the
    // third.
    if (m_records->eof())
        m_records->moveLast();
    if (m_records->bof())
        m_records->moveFirst();
    DisplayRec();
    SetNavButtons();
}

// Searches row by row from the start, so the cost grows with the number of records. On success the
// cursor stays on the match, ready for DisplayRec(); on failure it goes back to where it was and
// the display still agrees with it.
bool SourceEditorWindow::findResource(qint32 id)
{
    if (!m_records || m_records->recordCount() == 0)
        return false;
    const int saved = m_records->bookmark();
    for (auto error = m_records->moveFirst(); !error && !m_records->eof(); error = m_records->moveNext()) {
        if (m_records->value(QStringLiteral("ResourceID")).toInt() == id)
            return true;
    }
    // A negative bookmark means there was no current row to return to, so the first row is taken
    // instead of leaving the cursor past the end.
    if (saved >= 0)
        m_records->setBookmark(saved);
    else
        m_records->moveFirst();
    return false;
}

// Receives the id chosen in the search window. An edit in progress is not disturbed, and an id
// that is not among the records leaves the display as it is.
void SourceEditorWindow::GotoID(qint32 ID)
{
    if (isEditing()) {
        if (InNewMode || ID != shownResourceId())
            editorui::inform(kFinishEditFirst);
        return;
    }
    if (!m_records || m_records->recordCount() == 0)
        return;
    if (findResource(ID)) {
        DisplayRec();
        SetNavButtons();
    }
}

// Refreshes the row at the given bookmark from the database after a write that did not go through.
// A negative bookmark names no row and is ignored.
void SourceEditorWindow::forgetFailedWrite(int bookmark)
{
    if (m_records && bookmark >= 0)
        m_records->refreshRow(bookmark);
}

// Needs an open record set with a pending edit. The file name is read before cancelUpdate() ends
// that edit, because the message names the source by it. The result is false in every case, so a
// saving method can return it directly.
bool SourceEditorWindow::refuseWrite(const DbError &error)
{
    const QString fileName = m_records->value(m_design.fileField).toString();
    m_records->cancelUpdate();
    reportUnsaved(error, fileName);
    return false;
}

// Chooses the wording by kind and by what is known. For a picture with the file a.jpg the message
// starts with «Η εικόνα «a.jpg»»; without a name it speaks of the new picture or just the picture.
// Each kind has its own phrases because the Greek article and adjective follow the gender of the
// noun.
void SourceEditorWindow::reportUnsaved(const DbError &error, const QString &fileName) const
{
    // The source by its kind: a text, a picture or a map.
    const bool text = m_design.fileFolder == sourcefiles::kTexts;
    const bool map = m_design.windowName == QLatin1String("frmSrcXartes");
    QString what;
    if (!fileName.isEmpty())
        what = (text  ? QStringLiteral("Το κείμενο «%1»")
                : map ? QStringLiteral("Ο χάρτης «%1»")
                      : QStringLiteral("Η εικόνα «%1»"))
                   .arg(fileName);
    else if (InNewMode)
        what = text ? QStringLiteral("Το νέο κείμενο")
            : map   ? QStringLiteral("Ο νέος χάρτης")
                    : QStringLiteral("Η νέα εικόνα");
    else
        what = text ? QStringLiteral("Το κείμενο")
            : map   ? QStringLiteral("Ο χάρτης")
                    : QStringLiteral("Η εικόνα");
    editorui::warnCritical(
        platform::failureText(what + QStringLiteral(" δεν αποθηκεύτηκε"), error.number, error.description));
}

// Empty text becomes a null value, so a field left blank is not handed on as an empty string.
QVariant SourceEditorWindow::textValue(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Collects one line for each failed rule, place and period first and then the caller's own, so the
// user sees them together. An empty result means that every rule passed; with only the period
// missing it is a single line ending in a line break.
QString SourceEditorWindow::failedRules(std::initializer_list<std::pair<bool, QString>> ownRules) const
{
    QString lines;
    const auto rule = [&lines](bool failed, const QString &line) {
        if (failed)
            lines += line + QStringLiteral("\r\n");
    };
    rule(m_places->currentIndex() < 0, requiredField(QStringLiteral("Χώρος")));
    rule(m_periods->currentIndex() < 0, requiredField(QStringLiteral("Χρόνος")));
    for (const auto &[failed, line] : ownRules)
        rule(failed, line);
    return lines;
}

QString SourceEditorWindow::requiredField(const QString &caption)
{
    return QStringLiteral("Το πεδίο \"%1\" πρέπει να συμπληρωθεί υποχρεωτικά").arg(caption);
}

// Keys not handled here go to runOwnCommand(). "change" is one of them, although SetEditMode()
// enables it along with "save" and "cancel".
void SourceEditorWindow::runCommand(const QString &key)
{
    if (key == QLatin1String("close"))
        unload();
    else if (key == QLatin1String("new"))
        newSource();
    else if (key == QLatin1String("modify"))
        modifySource();
    else if (key == QLatin1String("save"))
        save();
    else if (key == QLatin1String("cancel"))
        cancel();
    else if (key == QLatin1String("delete"))
        deleteSource();
    else if (key == QLatin1String("query"))
        openFindDialog();
    else if (key == QLatin1String("refresh"))
        Reload();
    else if (key == QLatin1String("relate"))
        relate();
    else
        runOwnCommand(key);
}

// Only the controls are cleared; the cursor stays on the earlier source, which is what cancel()
// returns to.
void SourceEditorWindow::newSource()
{
    InNewMode = true;
    InModifyMode = false;
    ClearFields();
    LockFields(false);
    SetEditMode(false);
    m_changed = false;
}

// Does nothing without a current source. The fields keep their values, and InModifyMode is set
// before SetEditMode() because that method reads it for the keyword button.
void SourceEditorWindow::modifySource()
{
    if (shownResourceId() == 0)
        return;
    InModifyMode = true;
    InNewMode = false;
    SetEditMode(false);
    LockFields(false);
    m_changed = false;
}

// Each early return leaves the edit mode and the entered values in place, so the user can correct
// them and save again. The flags are cleared only after SaveRecord() has succeeded.
void SourceEditorWindow::save()
{
    if (!isEditing())
        return;
    const QString lines = ValidateRecord();
    if (!lines.isEmpty()) {
        editorui::warnCritical(lines);
        return;
    }
    platform::Database *db = Module1::ContentDatabase.get();
    if (!db || !m_records) {
        editorui::showCommandError(kNotSaved, platform::makeDbError(platform::dberr::ObjectClosed));
        return;
    }
    // Remembered now because InNewMode is cleared before the two later steps that need to know it.
    const bool wasNew = InNewMode;
    {
        // The inner block ends the transaction's lifetime before the window moves to the saved row
        // and afterSave() runs.
        platform::Transaction transaction(*db);
        if (transaction.error()) {
            editorui::showCommandError(kNotSaved, *transaction.error());
            return;
        }
        if (!SaveRecord(transaction))
            return;
    }
    InNewMode = false;
    InModifyMode = false;
    m_changed = false;
    // The window goes on with the source just saved.
    if (wasNew && m_records && m_records->lastModified() >= 0)
        m_records->setBookmark(m_records->lastModified());
    afterSave(wasNew);
    LockFields(true);
    SetEditMode(true);
}

// Fills the controls again from the record the cursor still stands on. After a cancelled new
// source that is the one shown before it. The flags are cleared first, so the controls are
// refilled as in browsing.
void SourceEditorWindow::cancel()
{
    InNewMode = false;
    InModifyMode = false;
    discardEdit();
    DisplayRec();
    LockFields(true);
    SetEditMode(true);
    m_changed = false;
}

void SourceEditorWindow::deleteSource()
{
    const qint32 id = shownResourceId();
    if (id == 0 || isEditing())
        return;
    const auto answer
        = platform::MessageService::show(QStringLiteral("Θέλετε να διαγραφεί η επιλεγμένη πηγή;"),
            platform::MessageButtons::YesNo, platform::MessageIcon::Critical, m_design.deleteTitle, 2);
    if (answer != platform::MessageAnswer::Yes)
        return;
    // Has to be read while the row still exists, since removeUnused() needs the name after the
    // deletion.
    const QString fileName = field(m_design.fileField).toString();
    // The row goes first; its file only once the row is gone.
    if (auto error = m_records->remove()) {
        editorui::showCommandError(QStringLiteral("Η πηγή δεν διαγράφηκε"), *error);
        return;
    }
    sourcefiles::removeUnused(m_design.fileFolder, m_design.fileField, fileName, id);
    // Either the records are read again, or the cursor moves on from the deleted row to the next
    // one, or to the last if the deleted row was at the end. If no rows remain, DisplayRec() shows
    // blank fields.
    if (m_design.reopenAfterDelete) {
        OpenRecordset();
    } else if (m_records->recordCount() > 0) {
        m_records->moveNext();
        if (m_records->eof())
            m_records->moveLast();
    }
    DisplayRec();
    SetEditMode(true);
}

// Links the displayed source to the activity in Module1::LinkTargetActivityID. Only a new link
// closes the window; the other outcomes show a message and leave it open, so another source can be
// tried.
void SourceEditorWindow::relate()
{
    if (isEditing()) {
        editorui::inform(kSaveFirst);
        return;
    }
    const qint32 id = shownResourceId();
    if (id == 0) {
        editorui::inform(
            QStringLiteral("Δεν εμφανίζεται καμία πηγή για να συσχετιστεί με τη δραστηριότητα."));
        return;
    }
    const LinkResult result = Module1::LinkResourceToActivity(Module1::LinkTargetActivityID, id);
    switch (result.status) {
    case LinkResult::Status::Linked:
        m_toolbar->setEnabled(QStringLiteral("relate"), false);
        unload();
        break;
    case LinkResult::Status::AlreadyLinked:
        editorui::inform(QStringLiteral("Η πηγή είναι ήδη συσχετισμένη με αυτή τη δραστηριότητα."));
        break;
    case LinkResult::Status::Skipped:
        editorui::inform(QStringLiteral("Η δραστηριότητα δεν υπάρχει πια στη βάση."));
        break;
    case LinkResult::Status::Failed:
        editorui::showCommandError(QStringLiteral("Η πηγή δεν συσχετίστηκε με τη δραστηριότητα"),
            result.error.value_or(platform::makeDbError(platform::dberr::Generic)));
        break;
    }
}

// The connection to GotoID() lets the window show a match while the dialog is still open. The
// dialog is destroyed once showModal() returns, so each search starts with a new one.
void SourceEditorWindow::openFindDialog()
{
    if (isEditing())
        return;
    m_search = makeFindDialog();
    connect(m_search.get(), &FindNextDialog::GotoID, this, &SourceEditorWindow::GotoID);
    m_search->showModal(&platform::Form::shared<OrmeliMain>());
    m_search.reset();
}

void SourceEditorWindow::showKeywordPicker()
{
    const qint32 id = shownResourceId();
    if (id == 0)
        return;
    frmSrcKeywords::window().askFor(m_design.keywordCaller, id);
}

// Removes the link for the first selected keyword only. The list is read again even after a
// failure, so it shows what the database holds rather than what was attempted.
void SourceEditorWindow::deleteKeywordLink()
{
    const QList<QListWidgetItem *> selected = m_keywords->selectedItems();
    const qint32 id = shownResourceId();
    if (selected.isEmpty() || id == 0)
        return;
    if (auto error = keywords::unlink(selected.front()->data(Qt::UserRole).toInt(), id))
        editorui::showCommandError(QStringLiteral("Η λέξη κλειδί δεν αποσυνδέθηκε από την πηγή"), *error);
    DisplayKeywords(id);
    m_keywords->setFocus();
}
