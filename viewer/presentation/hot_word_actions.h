#pragma once

#include "viewer/presentation/frm_comment_popup.h"
#include "viewer/presentation/hot_words.h"

#include <QPoint>

#include <functional>

// What a click on a hot word does in the main viewer: a comment opens the comment pop-up at the
// pointer; a glossary term opens the glossary window at its section and term. The text viewer and
// the mixed viewer connect their text box's hotWordClicked() here.
class HotWordActions
{
public:
    // Runs the word's action; `screenPixels` is the pointer's position on the screen.
    static void open(const CHotWord &word, const QPoint &screenPixels);

    // The comment pop-up (frmToolTips): closes a pop-up still open, sets its anchor (the pointer in
    // twips), text and picture, and shows it owned by the workspace window.
    static void openComment(const CHotWord &word, const QPoint &screenPixels);
    // How the pop-up looks: the main viewer's unless the program sets its own.
    static void setCommentTipStyle(const CommentTipStyle &style);
    static CommentTipStyle commentTipStyle();

    // The glossary window's side, installed by the glossary window when the program starts. It is
    // called under the hourglass pointer and is to: show frmIndx modeless, owned by the workspace
    // window; open its section by word.IndexType (1 DisplayGeo, 0 DisplayPeople, 2 DisplayNotions,
    // any other value none); call DisplayTerm(word.phrase, word.ExactPhrase, word.Comment,
    // word.Photo); give the window the focus. Without it a glossary hot word opens nothing.
    using GlossaryOpener = std::function<void(const CHotWord &word)>;
    static void setGlossaryOpener(GlossaryOpener opener);
    static void openGlossary(const CHotWord &word);
};

// Installs a glossary opener for the life of a scope (tests), restoring the one it replaced.
class ScopedGlossaryOpener
{
public:
    explicit ScopedGlossaryOpener(HotWordActions::GlossaryOpener opener);
    ~ScopedGlossaryOpener();
    ScopedGlossaryOpener(const ScopedGlossaryOpener &) = delete;
    ScopedGlossaryOpener &operator=(const ScopedGlossaryOpener &) = delete;

private:
    HotWordActions::GlossaryOpener m_previous;
};
