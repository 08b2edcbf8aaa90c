#pragma once

#include "viewer/presentation/frm_comment_popup.h"
#include "viewer/presentation/frm_text_resource.h"
#include "viewer/shell/frm_ploigisi.h"
#include "viewer/shell/frm_small_button.h"
#include "viewer/shell/viewer_context.h"

namespace presentation {

// The presentation viewer's side of the windows it shares with the main viewer.

// Resource buttons: one bitmap set for pictures and mixed resources ("AGEIA"), one for every text
// ("KEIMENO", tooltip the book), one for maps ("XARTIS"); a file check on each click; focus for an
// open viewer; viewers centred in the activity window, captioned by themselves (a map by its
// caption alone, shown without becoming the board's original); a decimal numeral in "MS Sans
// Serif" 8.25 bold, in the highlight colour, at the top-left corner, under the normal pointer.
ResourceButtonPolicy resourceButtonPolicy();
// The look of a resource row in the presentation viewer.
ResourceButtonLook resourceButtonLook(const ResourceButtonRow &row);

// Text viewers: captioned by their book, "Times New Roman" 12, hot words from the first character
// to just after the last, answering clicks that leave a selection, glossary hot words keeping
// their type id, an entry in the activity window's window list, and no window when the text
// cannot be loaded.
TextViewerPolicy textViewerPolicy();

// The comment pop-up: a shadow 10 pixels off, a picture under text at the left margin, and an
// unreadable picture reported.
CommentTipStyle commentTipStyle();

// The navigation tree of the presentation viewer: modeless, without owner, at its design size
// centred on the screen, with minimise and maximise boxes, no hourglass and a plain Go button.
class frmPloigisi : public ::frmPloigisi
{
    Q_OBJECT
public:
    frmPloigisi();
    static NavigationWindowPolicy policy();
};

// What the shared windows reach in the presentation viewer: its modGlobal, the media under the
// presented database's folder (spelled "piges", "Piges", "Pictures", "photos", "Photos",
// "Sounds", "Videos", found without regard to letter case) and its activity window.
class PresentationContext : public ViewerContext
{
public:
    platform::Database *database() const override;
    void replaceDatabase(std::unique_ptr<platform::Database> database) override;
    QString mediaFile(Media kind, const QString &fileName) const override;
    QString mediaFolder(Media kind) const override;
    platform::Form *hostWindow() const override;
    QMdiArea *clientArea() const override;
    void centreInHost(platform::Form &window) override;
    int currentScenario() const override;
    void setCurrentScenario(int scenarioId) override;
    int currentActivity() const override;
    void setCurrentActivity(int activityId) override;
    void goToActivity(int activityId) override;
    void setMenuTick(const QString &entry, bool ticked) override;
    bool menuTick(const QString &entry) const override;
    void showMenuEntry(const QString &entry, const QString &caption) override;

    static QString subFolder(Media kind);
};

PresentationContext &presentationContext();

// Makes the presentation viewer's windows the ones the shared code opens: installs its context,
// the viewers of the resource types (pictures and mixed resources, texts; maps are given to
// registerMapViewer) and the comment pop-up's style. The program calls it once before Main().
void registerPresentationWindows();
// The viewer of maps (the drawing board); an empty creator removes it.
void registerMapViewer(std::function<std::unique_ptr<ResourceViewer>()> creator);

} // namespace presentation
