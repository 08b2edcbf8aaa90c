/*
 * Builds the notebook's toolbar by walking a fixed table from first row to last. Rows for
 * separators and gaps only take up space; the others become actions whose object name is their
 * key, by which NotebookWindow::button finds them again. A click passes just that key to a
 * callback, so no command is known here. The toolbar is the parent of the group and the arrow
 * button handed back, so the caller must not delete them or use them after the toolbar is gone.
 */
#include "viewer/editing/notebook_toolbar.h"

#include "viewer/editing/notebook_artwork.h"

#include <QAction>
#include <QActionGroup>
#include <QToolBar>
#include <QToolButton>

namespace {

// Check buttons toggle on their own, Group buttons toggle within the alignment group, and a
// DropDown is a push button with a separate arrow beside it. Separator and Gap have no key and no
// command.
enum class ButtonKind { Push, Check, Group, Separator, Gap, DropDown };

struct ButtonEntry
{
    // Must match the strings that NotebookWindow compares in ButtonClick and followSelection.
    const char *key;
    ButtonKind kind;
    const char *tooltip;
    // The icon's name, which can differ from the key: "Italic" uses "Italics".
    const char *picture;
};

// `Toolbar1`, left to right.
const ButtonEntry kButtons[] = {
    { "New", ButtonKind::Push, "Καινούριο έγγραφο", "New" },
    { "Open", ButtonKind::Push, "Άνοιγμα εγγράφου", "Open" },
    { "Save", ButtonKind::Push, "Σώσιμο εγγράφου", "Save" },
    { "SaveAs", ButtonKind::Push, "Σώσιμο εγγράφου ως...", "SaveAs" },
    { "Exit", ButtonKind::Push, "Ελαχιστοποίηση παραθύρου", "Exit" },
    { "", ButtonKind::Separator, "", "" },
    { "Word", ButtonKind::Push, "Εξαγωγή στο Word", "Word" },
    { "Print", ButtonKind::Push, "Εκτύπωση εγγράφου", "Print" },
    { "", ButtonKind::Separator, "", "" },
    { "Cut", ButtonKind::Push, "Αποκοπή", "Cut" },
    { "Copy", ButtonKind::Push, "Αντιγραφή", "Copy" },
    { "Paste", ButtonKind::Push, "Επικόλληση", "Paste" },
    { "Delete", ButtonKind::Push, "Διαγραφή", "Delete" },
    { "Find", ButtonKind::Push, "Εύρεση", "Find" },
    { "", ButtonKind::Gap, "", "" },
    { "Undo", ButtonKind::Push, "Αναίρεση", "Undo" },
    { "", ButtonKind::Separator, "", "" },
    { "Bold", ButtonKind::Check, "Έντονη γραφή", "Bold" },
    { "Italic", ButtonKind::Check, "Πλάγια γραφή", "Italics" },
    { "Underline", ButtonKind::Check, "Υπογραμμισμένη γραφή", "Underline" },
    { "", ButtonKind::Separator, "", "" },
    { "Left", ButtonKind::Group, "Αριστερή στοίχιση", "Left" },
    { "Center", ButtonKind::Group, "Κεντραρισμένη Στοίχιση", "Center" },
    { "Right", ButtonKind::Group, "Δεξιά στοίχιση", "Right" },
    { "Bullets", ButtonKind::Check, "Κουκίδες", "Bullets" },
    { "", ButtonKind::Separator, "", "" },
    { "Fonts", ButtonKind::Push, "Αλλαγή γραμματοσειράς", "Fonts" },
    { "SetFontColor", ButtonKind::DropDown, "Χρωματισμός κειμένου", "FontsColor" },
};

} // namespace

NotebookToolbar fillNotebookToolbar(QToolBar &toolbar, const std::function<void(const QString &key)> &click,
    const std::function<void(const QString &key)> &dropDown)
{
    NotebookToolbar built;
    built.alignment = new QActionGroup(&toolbar);
    // At most one alignment is pressed, and a click on the pressed one releases it. No button
    // pressed is a normal state, which followSelection also produces.
    built.alignment->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const ButtonEntry &entry : kButtons) {
        const QString key = QString::fromUtf8(entry.key);
        switch (entry.kind) {
        case ButtonKind::Separator:
            toolbar.addSeparator();
            // Continues the loop, not just the switch, so no action is made for this row.
            continue;
        case ButtonKind::Gap: {
            auto *gap = new QWidget(&toolbar);
            gap->setFixedWidth(8);
            toolbar.addWidget(gap);
            continue;
        }
        default:
            break;
        }
        QAction *action
            = toolbar.addAction(NotebookArtwork::toolbarIcon(QString::fromUtf8(entry.picture)), QString());
        action->setObjectName(key);
        action->setToolTip(QString::fromUtf8(entry.tooltip));
        if (entry.kind == ButtonKind::Check || entry.kind == ButtonKind::Group)
            action->setCheckable(true);
        if (entry.kind == ButtonKind::Group)
            built.alignment->addAction(action);
        // `triggered` follows a click but not setChecked, so the window can update pressed states
        // without running commands. The lambda holds copies of `click` and `key`, because it
        // outlives this call.
        QObject::connect(action, &QAction::triggered, &toolbar, [click, key] { click(key); });
        if (entry.kind == ButtonKind::DropDown) {
            built.fontColorArrow = new QToolButton(&toolbar);
            // A name of its own, "SetFontColorArrow", tells the arrow from the action; its click
            // still passes the plain key.
            built.fontColorArrow->setObjectName(key + QStringLiteral("Arrow"));
            built.fontColorArrow->setArrowType(Qt::DownArrow);
            built.fontColorArrow->setAutoRaise(true);
            built.fontColorArrow->setFixedWidth(12);
            built.fontColorArrow->setToolTip(action->toolTip());
            toolbar.addWidget(built.fontColorArrow);
            QObject::connect(
                built.fontColorArrow, &QToolButton::clicked, &toolbar, [dropDown, key] { dropDown(key); });
        }
    }
    return built;
}
