#pragma once

#include "authoring/sources/hot_phrases.h"
#include "authoring/sources/notes_opener.h"
#include "authoring/sources/source_editor_window.h"
#include "platform/rtf/rtf_result.h"
#include "platform/ui/dialog_service.h"

#include <QPrinter>
#include <QTextEdit>

#include <utility>
#include <vector>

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
//
// Hot phrases (hot_phrases.h) are made in modify mode from the selection: their link rows are
// written at once, their marks go into the text shown here and reach the source with the modify
// save, which marks every hot phrase again from its link rows in the same transaction. An edit that
// ends without a save (cancel, or closing without saving) takes back the links it made, so that no
// link is left without its mark.
//
// The text can be reworked in the rich-text source editor (the "notes" command), which hands it
// back here while this window still edits the same source.
class frmSrcText : public SourceEditorWindow, public NotesOpener
{
    Q_OBJECT
public:
    // Told when a link was made but its phrase could not be marked here.
    static const QString kNotMarked;
    // Told when an edit ends unsaved and takes back the hot phrases it made.
    static const QString kLinksTakenBack;
    // Asked before a save writes over pictures that could not be shown when the text was read.
    static const QString kPicturesDroppedQuestion;

    frmSrcText();
    ~frmSrcText() override;

    // The toolbar's "newhotword": a new hot phrase from the selection (only in modify mode).
    void NewHotword();
    // Marks a hot phrase whose link was just written, at the place where its phrase was chosen,
    // when the window edits that source (modify mode); the link is then one of this edit's. False,
    // with nothing marked, when it does not.
    static bool markNewHotPhrase(
        qint32 resourceId, hotphrases::Kind kind, int start, int length, qint32 linkedId);

    // NotesOpener: the rich-text source editor's text comes back only while this window edits the
    // source it came from.
    QWidget *openerWindow() override { return this; }
    bool showsSource(qint32 resourceId) const override;
    void takeText(qint32 resourceId, const QByteArray &rtf) override;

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
    bool SaveRecord(platform::Transaction &transaction) override;
    void afterSave(bool wasNew) override;
    void runOwnCommand(const QString &key) override;
    void discardEdit() override;
    std::unique_ptr<FindNextDialog> makeFindDialog() const override;

private:
    // A link made during the current edit.
    struct LinkMade
    {
        hotphrases::Kind kind;
        qint32 id; // EuretirioID or CommentID
        qint32 resourceId;
    };

    // Run by a modify save inside its transaction, before the row and the file are written: marks
    // every hot phrase of the source again from its link rows and drops the links whose phrase is
    // gone (counted for the box the save shows once it is stored). A failure it returns ends the
    // save with nothing written and every link kept.
    std::optional<platform::DbError> CheckHotwords();
    void DefineEuretirioHotword(const QString &phrase);
    void DefineCommentHotword(const QString &phrase);
    void presentWords();
    void openNotes();
    void changeText();
    void selectionChanged();

    QPlainTextEdit *m_author = nullptr;
    QPlainTextEdit *m_book = nullptr;
    SourceTextBox *m_text = nullptr;
    void readPictures(const platform::RtfResult &read);

    std::vector<LinkMade> m_linksMade;
    int m_droppedOnSave = 0;
    // Pictures of the source's stored text that could not be shown (they stand as placeholders):
    // a save asks before it writes over them.
    int m_picturesDropped = 0;
    // What the rich-text source editor knows the edited source by: its ResourceID in modify mode,
    // a negative number of its own for each new source; 0 while browsing.
    qint32 m_editKey = 0;
};
