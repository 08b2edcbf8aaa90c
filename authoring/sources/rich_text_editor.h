#pragma once

#include "viewer/editing/frm_find.h"
#include "viewer/editing/notebook_window.h"

#include <QByteArray>
#include <QPointer>
#include <QSize>

#include <memory>

class NotesOpener;
class QFrame;
class frmFontColors;

// The rich-text source editor `frmnotes` ("Επεξεργαστής πηγών κειμένου"): a floating word processor
// in which the author reworks the formatted text of one text source and hands it back to the text
// source editor that opened it. It is the notebook's editor with the authoring program's policy:
// the same procedures (`modEditor`), find, paragraph and bullet dialogs, with documents kept in the
// `Piges` folder of the open database, and its own 24-colour picker.
//
// One window for the program (platform::Form::shared<frmnotes>()); its remembered file name and
// the find state outlive it. New and every opening from a source forget the remembered name. Save
// and Save As write into `Piges` under the chosen name, ask before they replace a file there that
// is not the document's own, and refuse the file of a source. Closing asks nothing: the text goes,
// and the source keeps what its own editor holds. The hand-back goes only to the source the text
// came from, while its editor still shows it.
class frmnotes : public NotebookWindow
{
    Q_OBJECT
public:
    // The size and left edge that each load gives the window, in twips.
    static constexpr QSize kLoadTwips { 10000, 6000 };
    static constexpr int kLoadLeftTwips = 200;

    // Where the authoring program's editor differs from the main viewer's notebook.
    static NotebookPolicy editorPolicy();
    static FindDialogPolicy findPolicy();
    // The `Piges` folder of the open database.
    static QString pigesFolder();

    explicit frmnotes(QWidget *parent = nullptr);
    ~frmnotes() override;

    // The text source editor's "notes" command: shows the editor in front of the opener's window
    // (bringing it forward when it is open) with the source's rich text in place of its own, and
    // forgets the remembered file name. Text that cannot be read is reported; the box is then empty.
    void openFromSource(NotesOpener &opener, qint32 resourceId, const QByteArray &rtf);
    // The source whose text the editor holds; 0 when none.
    qint32 sourceResourceId() const { return m_resourceId; }
    // `mnuInsTofrmSrcTexts`: the text goes back to its source and the editor closes. When the
    // opener no longer shows that source, nothing is handed back: the author is told and the editor
    // stays open with its text. True when the text was handed back.
    bool HandBack();

    // `mnuFind` and the "Find" button; `mnuReplace`.
    void ShowFind() override;
    void ShowReplace() override;

    QFrame *Frame1() const { return boxFrame(); }
    // The colour picker while it is open.
    frmFontColors *fontColors() const { return m_fontColors.get(); }

protected:
    void onLoad() override;
    void onUnload() override;
    platform::Form *fontColorsWindow() const override;
    void openFontColors() override;

private:
    NotesOpener *m_opener = nullptr;
    QPointer<QWidget> m_openerWindow;
    QMetaObject::Connection m_ownerGone;
    qint32 m_resourceId = 0;
    std::unique_ptr<frmFontColors> m_fontColors;
};
