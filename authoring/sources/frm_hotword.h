#pragma once

#include "authoring/sources/editor_ui.h"
#include "platform/ui/form.h"

class QLabel;
class QListWidget;

// The hot phrases of one text source (Module1::HotwordListResourceID): the glossary terms linked to
// it (the term as the glossary names it) and its comment phrases. `delete` removes the selected
// link: a glossary link row, or a comment with its link row (its picture stays in Photos); the
// phrase is first turned back into plain text in the text source editor, when that editor shows the
// listed source. The window is modeless; the text editor shows it again to list another source.
class frmHotword : public platform::Form
{
    Q_OBJECT
public:
    frmHotword();
    ~frmHotword() override;

    // The text editor's "presentwords": loads and centres the window, or lists the source again
    // when it is open already.
    void present();

    QListWidget *List1() const { return m_glossary; }
    QListWidget *List2() const { return m_comments; }
    editorui::EditorToolbar *Toolbar1() const { return m_toolbar; }
    int extentOf(const QListWidget *list) const;

    // Keeps a list's horizontal scroll extent at its widest item.
    void CheckListBox(QListWidget *list, const QString &text);
    void DeleteRelEuretirioResource(qint32 euretirioId);
    void DeleteRelCommentResource(qint32 commentId);

protected:
    void onLoad() override;
    void onUnload() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void runCommand(const QString &key);
    void FillLists();
    void deleteSelected();
    void UnmarkComment(qint32 commentId);
    void UnmarkEuretirio(qint32 euretirioId);
    void unmarkPhrase(const QString &phrase);
    void layOut();

    editorui::EditorToolbar *m_toolbar = nullptr;
    QLabel *m_glossaryLabel = nullptr;
    QLabel *m_commentsLabel = nullptr;
    QListWidget *m_glossary = nullptr;
    QListWidget *m_comments = nullptr;
    editorui::ListWidthKeeper m_glossaryWidth { nullptr };
    editorui::ListWidthKeeper m_commentsWidth { nullptr };
};
