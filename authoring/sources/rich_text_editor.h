#pragma once

#include "platform/ui/dialog_service.h"
#include "platform/ui/form.h"
#include "viewer/editing/frm_find.h"
#include "viewer/editing/notebook_editor.h"
#include "viewer/editing/notebook_host.h"

#include <QByteArray>
#include <QPointer>
#include <QPrinter> // the common dialog hands printers over
#include <QSize>

#include <memory>
#include <optional>

class NotesBox;
class NotesOpener;
class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QMenuBar;
class QStatusBar;
class QToolBar;
class QToolButton;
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
class frmnotes : public platform::Form, public RichTextEditorHost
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

    // What the procedures and the dialogs use.
    QTextEdit *notes() const override;
    QWidget *editorWindow() override { return this; }
    void setStatusText(const QString &text) override;
    QString statusText() const override;
    void setButtonPressed(const QString &key, bool pressed) override;
    platform::CommonDialog &CMDialog1() override { return m_dialog; }
    modEditor &editor() override { return m_editor; }

    const QString &NotesFileName() const { return m_editor.NotesFileName; }

    // A click on a toolbar button by its key: its tooltip shows in the status bar while the command
    // runs, and the status bar is empty afterwards.
    void ButtonClick(const QString &key);
    // A click on the arrow of the "SetFontColor" button.
    void ButtonDropDown(const QString &key);
    // `mnuFind` and the "Find" button; `mnuReplace`.
    void ShowFind();
    void ShowReplace();
    // `mnuParagraph` and `mnuBullets`: the dialogs, modal.
    void ShowParagraph();
    void ShowBullets();

    QToolBar *Toolbar1() const { return m_toolbar; }
    QAction *button(const QString &key) const;
    bool isButtonPressed(const QString &key) const;
    QToolButton *fontColorArrow() const { return m_fontColorArrow; }
    QMenuBar *menus() const { return m_menuBar; }
    QAction *menuItem(const QString &name) const;
    NotesBox *notesBox() const { return m_notes; }
    QFrame *Frame1() const { return m_frame; }
    QStatusBar *Status() const { return m_status; }
    // The colour picker while it is open.
    frmFontColors *fontColors() const { return m_fontColors.get(); }
    bool FontColorsShown() const { return m_fontColorsShown; }

protected:
    void onLoad() override;
    void onUnload() override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildMenus();
    void layoutControls();
    void followSelection();
    void openFontColors();
    void closeFontColors();

    modEditor m_editor;
    platform::CommonDialog m_dialog;
    NotesOpener *m_opener = nullptr;
    QPointer<QWidget> m_openerWindow;
    QMetaObject::Connection m_ownerGone;
    qint32 m_resourceId = 0;

    QMenuBar *m_menuBar = nullptr;
    QToolBar *m_toolbar = nullptr;
    QActionGroup *m_alignmentGroup = nullptr;
    QToolButton *m_fontColorArrow = nullptr;
    QFrame *m_frame = nullptr;
    NotesBox *m_notes = nullptr;
    QStatusBar *m_status = nullptr;
    QLabel *m_statusText = nullptr;
    std::unique_ptr<frmFontColors> m_fontColors;
    bool m_fontColorsShown = false;
    // The outer place and size that the load chose; set again once the window has its frame.
    std::optional<QRect> m_placement;
};
