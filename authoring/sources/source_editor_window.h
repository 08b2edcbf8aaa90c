#pragma once

#include "authoring/shell/source_editor_registry.h"
#include "authoring/sources/editor_ui.h"
#include "platform/database/database.h"
#include "platform/ui/form.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

class FindNextDialog;
class QComboBox;
class QLabel;
class QListWidget;
class QToolButton;

// The design the three source editors (texts, pictures, maps) share: one window over a record set
// of the sources of its kind, with the place and period lists, the source's keywords, a toolbar
// dispatched by key and a navigation strip; browse, new and modify modes set every button in one
// place (SetEditMode); the find dialog, the keyword picker and link mode.
//
// While a source is being added or modified no other window can move the editor to another row
// (showSource and GotoID only bring it forward and say that the edit must be saved or cancelled
// first), and closing it with unsaved changes asks first.
class SourceEditorWindow : public platform::Form, public authoring::SourceEditor
{
    Q_OBJECT
public:
    ~SourceEditorWindow() override;

    // What a request for another source gets while an edit is in progress.
    static const QString kFinishEditFirst;

    // authoring::SourceEditor
    platform::Form *form() override { return this; }
    bool showSource(qint32 resourceId) override;
    void setRelateEnabled(bool enabled) override;

    // The record set the window owns; openers position it through showSource.
    platform::Recordset *records() { return m_records ? &*m_records : nullptr; }
    // The record count as last read.
    int CountRecords = 0;
    bool InNewMode = false;
    bool InModifyMode = false;
    bool isEditing() const { return InNewMode || InModifyMode; }
    // Whether an edit holds changes not saved yet.
    bool hasUnsavedChanges() const { return isEditing() && m_changed; }
    // The ResourceID of the row the records stand on, 0 when there is none.
    qint32 shownResourceId() const;
    // The keyword picker's number of this editor (3 texts, 0 pictures, 1 maps).
    int keywordCaller() const { return m_design.keywordCaller; }

    // Shows the row the records stand on (empty fields when there is none).
    void DisplayRec();
    // Fills the keyword list with the keywords of a source.
    void DisplayKeywords(qint32 resourceId);
    // Keeps the keyword list's scroll width at its widest item.
    void CheckListBox(const QString &text);
    // The find dialog's event: moves to the source when the records hold it, else stays.
    void GotoID(qint32 ID);
    // The find dialog while it is open (null otherwise).
    FindNextDialog *frmSearch() const { return m_search.get(); }

    editorui::EditorToolbar *Toolbar1() const { return m_toolbar; }
    QComboBox *Combo1() const { return m_places; }
    QComboBox *Combo2() const { return m_periods; }
    QListWidget *List1() const { return m_keywords; }
    QToolButton *cmdShowKeywords() const { return m_showKeywords; }
    QToolButton *cmdDeleteKeyword() const { return m_deleteKeyword; }
    QToolButton *cmdFirst() const { return m_first; }
    QToolButton *cmdPrev() const { return m_previous; }
    QToolButton *cmdnext() const { return m_next; }
    QToolButton *cmdLast() const { return m_last; }

protected:
    enum class FailureStyle {
        Report, // a failing display step shows "Λάθος: " and the error, then goes on or stops
        Silent, // a failing display step is skipped
    };
    struct Design
    {
        QString windowName;
        QString caption;
        QSize clientTwips;
        int keywordCaller = 2;
        QString deleteTitle;
        QString fileField; // the field naming the source's file
        QString fileFolder; // its sub-folder
        FailureStyle keywordFailures = FailureStyle::Silent;
        FailureStyle lookupFailures = FailureStyle::Silent;
        bool keywordWidthResets = false; // DisplayKeywords forgets the widest keyword first
        bool reopenAfterDelete = false; // the records are opened again after a delete
        QString deleteTooltip = QStringLiteral("Διαγραφή ");
    };
    explicit SourceEditorWindow(Design design);

    void onLoad() override;
    bool onQueryUnload(platform::UnloadMode mode) override;
    void onUnload() override;

    // What the kinds do differently.
    virtual QString recordsetSql() const = 0;
    virtual QStringList deferredColumns() const { return {}; }
    // Fills the lists beyond places and periods.
    virtual void loadOtherLookups() { }
    virtual void clearOtherFields() = 0;
    virtual void lockOtherFields(bool locked) = 0;
    // Shows the row's own fields; false stops the display (nothing after the failing step runs).
    virtual bool showOtherFields() = 0;
    // The buttons of this kind beyond the shared ones.
    virtual void setOtherButtons(bool browse) = 0;
    virtual bool keywordButtonInModify() const { return false; }
    // The lines of the failed rules, each ended by CR LF; empty when the source may be saved.
    virtual QString ValidateRecord() = 0;
    // Writes the source within the save's transaction, which it commits; reports its own failure and
    // returns false, leaving the edit as it was (the transaction is rolled back).
    virtual bool SaveRecord(platform::Transaction &transaction) = 0;
    // After a successful save, before the window returns to browsing.
    virtual void afterSave(bool wasNew) = 0;
    // Keys of this kind's own commands.
    virtual void runOwnCommand(const QString &key) { Q_UNUSED(key); }
    // Drops what the edit chose beyond the fields (a pending picture).
    virtual void discardEdit() { }
    virtual std::unique_ptr<FindNextDialog> makeFindDialog() const = 0;

    // Pieces the kinds use.
    void addNavigationStrip(const QRect &twipsRect);
    void addKeywordPane(const QRect &listTwips, const QPoint &buttonsTwips, bool sorted);
    QComboBox *makeList(const QString &name, const QRect &twipsRect);
    void markChanged();
    void ClearFields();
    void LockFields(bool locked);
    void SetEditMode(bool browse);
    void SetNavButtons();
    void Reload();
    bool OpenRecordset();
    // Fills a list from "id, name" rows, recording id -> index; the error when the query failed.
    std::optional<platform::DbError> fillList(
        QComboBox *list, QHash<int, int> &indexById, const QString &sql);
    // Selects the index recorded for the id, or nothing.
    static void selectById(QComboBox *list, const QHash<int, int> &indexById, const QVariant &id);
    // The chosen entry's item data, or a null QVariant when none is chosen.
    static QVariant chosenId(const QComboBox *list);
    // Moves the records to the first row with that ResourceID; false (staying put) when none.
    bool findResource(qint32 id);
    // A value of the current row (a null QVariant when it cannot be read).
    QVariant field(const QString &name, platform::DbError *error = nullptr) const;
    // Reports a failure of a display step in the editor's style: true when the display goes on.
    bool displayFailure(const platform::DbError &error, FailureStyle style);
    // Refreshes the row just written, after a rolled-back save.
    void forgetFailedWrite(int bookmark);
    // A write of the row that was refused: the row's update is dropped and the error shown, naming
    // the source's file as the row being written names it; false.
    bool refuseWrite(const platform::DbError &error);
    // The box of a save that failed: which source was not saved (by its file's name, when it has one
    // yet), why, and the error number at the end.
    void reportUnsaved(const platform::DbError &error, const QString &fileName) const;
    // A text field never holds a zero-length string: the empty text is stored as Null.
    static QVariant textValue(const QString &text);
    // The lines of ValidateRecord: "Χώρος" and "Χρόνος" when none is chosen, then the line of each
    // of the kind's own rules that failed (a failed rule and its line), each ended by CR LF.
    QString failedRules(std::initializer_list<std::pair<bool, QString>> ownRules) const;
    // The line of a required field left empty.
    static QString requiredField(const QString &caption);

    Design m_design;
    std::optional<platform::Recordset> m_records;
    editorui::EditorToolbar *m_toolbar = nullptr;
    QComboBox *m_places = nullptr;
    QComboBox *m_periods = nullptr;
    QHash<int, int> m_placeIndexById;
    QHash<int, int> m_timeIndexById;
    QListWidget *m_keywords = nullptr;
    editorui::ListWidthKeeper m_listWidth { nullptr };
    // Set while the window itself fills the fields, so that only the author's edits count as changes.
    bool m_displaying = false;
    bool m_changed = false;

private:
    void runCommand(const QString &key);
    void navigate(const QString &which);
    void newSource();
    void modifySource();
    void save();
    void cancel();
    void deleteSource();
    void relate();
    void openFindDialog();
    void showKeywordPicker();
    void deleteKeywordLink();

    QToolButton *m_showKeywords = nullptr;
    QToolButton *m_deleteKeyword = nullptr;
    QToolButton *m_first = nullptr;
    QToolButton *m_previous = nullptr;
    QToolButton *m_next = nullptr;
    QToolButton *m_last = nullptr;
    std::unique_ptr<FindNextDialog> m_search;
    bool m_reloading = false;
    bool m_broken = false; // the records could not be opened: only close works
};
