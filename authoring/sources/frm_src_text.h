#pragma once

#include "authoring/sources/source_editor_window.h"
#include "platform/ui/dialog_service.h"

#include <QPrinter>
#include <QTextEdit>

#include <utility>

class QPlainTextEdit;

// The rich-text box of the text source editor: a mouse selection is shrunk so that it neither begins
// nor ends with a line break or a blank.
class SourceTextBox : public QTextEdit
{
    Q_OBJECT
public:
    explicit SourceTextBox(QWidget *parent = nullptr);

    // The selection (start, length) without leading and trailing line feeds, carriage returns and
    // blanks (paragraph and line separators count as line feeds); empty at its old start when
    // nothing is left. Tabs and all other characters stay.
    static std::pair<int, int> shrinkSelection(const QString &text, int start, int length);
    // Applies it to the box's selection.
    void shrinkSelection();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// The editor of text sources (ResTypeID 2): place, period, author, book, the rich text and the
// keywords. The text is kept twice with the same content: in the row's TextRTF and in the file
// "R" + id + ".rtf" of the folder Piges that TextPath names; the window shows the file.
//
// A save writes the row and the file in one step: when the file cannot be written no row changes and
// no file is left half written, and the window stays in its edit mode with what was typed.
class frmSrcText : public SourceEditorWindow
{
    Q_OBJECT
public:
    frmSrcText();
    ~frmSrcText() override;

    platform::Recordset *rsTextResourse() { return records(); }
    QPlainTextEdit *Text1() const { return m_author; }
    QPlainTextEdit *Text2() const { return m_book; }
    SourceTextBox *rtfText() const { return m_text; }
    // The window's own file dialog (the RTF file last chosen).
    platform::CommonDialog CMDlg;

protected:
    QString recordsetSql() const override;
    QStringList deferredColumns() const override;
    void clearOtherFields() override;
    void lockOtherFields(bool locked) override;
    bool showOtherFields() override;
    void setOtherButtons(bool browse) override;
    bool keywordButtonInModify() const override { return true; }
    QString ValidateRecord() override;
    bool SaveRecord() override;
    void afterSave(bool wasNew) override;
    void runOwnCommand(const QString &key) override;
    std::unique_ptr<FindNextDialog> makeFindDialog() const override;

private:
    // Run by a modify save inside its transaction, before the row and the file are written: the
    // place where the text's hot phrases are marked again from their link rows. A failure it
    // returns ends the save with nothing written. Nothing to do while no hot phrases are kept.
    std::optional<platform::DbError> CheckHotwords();
    void changeText();
    void selectionChanged();

    QPlainTextEdit *m_author = nullptr;
    QPlainTextEdit *m_book = nullptr;
    SourceTextBox *m_text = nullptr;
};
