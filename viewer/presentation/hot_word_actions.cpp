/*
 * Sends a clicked hot word to one of two places according to its type: a comment fills and shows
 * the shared frmToolTips pop-up, a glossary word goes to an installed callback. The pop-up style
 * and the callback live in function-local statics, created on first use and shared by all callers,
 * so either may be set before or after the first click. ScopedGlossaryOpener swaps the callback
 * for a while.
 */
#include "viewer/presentation/hot_word_actions.h"

#include "platform/ui/busy_pointer.h"
#include "platform/ui/geometry.h"
#include "viewer/presentation/frm_comment_popup.h"
#include "viewer/shell/viewer_context.h"

namespace {

HotWordActions::GlossaryOpener &glossaryOpener()
{
    static HotWordActions::GlossaryOpener opener;
    return opener;
}

CommentTipStyle &tipStyle()
{
    static CommentTipStyle style;
    return style;
}

} // namespace

void HotWordActions::setCommentTipStyle(const CommentTipStyle &style)
{
    tipStyle() = style;
}

CommentTipStyle HotWordActions::commentTipStyle()
{
    return tipStyle();
}

void HotWordActions::open(const CHotWord &word, const QPoint &screenPixels)
{
    // A word of any other type is ignored.
    if (word.HotwordType == CHotWord::kComment)
        openComment(word, screenPixels);
    else if (word.HotwordType == CHotWord::kGlossary)
        openGlossary(word);
}

void HotWordActions::openComment(const CHotWord &word, const QPoint &screenPixels)
{
    frmToolTips &tip = platform::Form::shared<frmToolTips>();
    // A new comment always finds the pop-up closed.
    tip.unload();
    tip.setStyle(tipStyle());
    tip.setTipLeft(
        platform::Geometry::roundHalfEven(screenPixels.x() * platform::Geometry::twipsPerPixelX()));
    tip.setTipTop(platform::Geometry::roundHalfEven(screenPixels.y() * platform::Geometry::twipsPerPixelY()));
    tip.setTipText(word.Comment);
    tip.setTipPicture(word.Photo);
    QWidget *owner = ViewerContext::current().hostWindow();
    if (tip.parentWidget() != owner)
        tip.setOwner(owner);
    tip.show();
    // show() may leave the pop-up hidden, so it is raised and activated only once it is visible.
    if (tip.isVisible()) {
        tip.raise();
        tip.activateWindow();
    }
}

void HotWordActions::setGlossaryOpener(GlossaryOpener opener)
{
    glossaryOpener() = std::move(opener);
}

void HotWordActions::openGlossary(const CHotWord &word)
{
    if (!glossaryOpener())
        return;
    platform::BusyPointer busy;
    // A copy: the opener may take down the window that holds the word.
    const CHotWord copy = word;
    glossaryOpener()(copy);
}

// The current opener is saved before the body overwrites it. Nested scopes must end in reverse
// order, or an older opener comes back over a newer one.
ScopedGlossaryOpener::ScopedGlossaryOpener(HotWordActions::GlossaryOpener opener)
    : m_previous(std::move(glossaryOpener()))
{
    glossaryOpener() = std::move(opener);
}

ScopedGlossaryOpener::~ScopedGlossaryOpener()
{
    glossaryOpener() = std::move(m_previous);
}
