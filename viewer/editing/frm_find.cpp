/*
 * Runs the search dialog of the note editors, which has a find layout and a replace layout in one
 * window. openForFind and openForReplace are the ways in: they set the editor, bring the form up
 * and place it beside that editor's window. The search text, replacement, direction and remembered
 * choices live in a FindState, which may be shared beyond this dialog. The editor's FindText and
 * ReplaceText receive just the option flags, so the dialog stores the strings in that state before
 * calling them.
 */
#include "viewer/editing/frm_find.h"

#include "platform/ui/fonts.h"
#include "platform/ui/geometry.h"
#include "viewer/editing/frm_paragraph_controls.h"
#include "viewer/editing/notebook_editor.h"
#include "viewer/editing/notebook_find.h"
#include "viewer/editing/notebook_host.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextEdit>

namespace {

using platform::Geometry;

constexpr int kFrameTopReplace = 1200;
constexpr int kReplaceRowTop = 720;
constexpr int kReplaceRowHeight = 285;
// With the dots the button leads to the replace layout; without them it carries out a replacement.
// The caption changes together with m_replaceLayout.
const QString kReplaceCaptionFind = QStringLiteral("Αντικατάσταση ...");
const QString kReplaceCaptionReplace = QStringLiteral("Αντικατάσταση");

QRect twipsRect(int left, int top, int width, int height)
{
    return Geometry::twipsToPixels(QRect(left, top, width, height));
}

QFont labelFont()
{
    return platform::Fonts::font(QStringLiteral("MS Sans Serif"), 8.25, true);
}

} // namespace

// Without a state of its own the dialog uses the program-wide one, so its choices are shared with
// whatever else uses that. A state passed in is kept as a plain pointer and must outlive the
// dialog.
frmFind::frmFind(FindDialogPolicy policy, FindState *state, QWidget *parent)
    : platform::Form(parent)
    , m_policy(policy)
    , m_state(state ? state : &FindState::program())
{
    setObjectName(QStringLiteral("frmFind"));
    setWindowTitle(QStringLiteral("Αναζήτηση"));
    setFont(platform::Fonts::formFont());
    // A Qt::Tool window stays above its parent window, so the owner set in showInFrontOf decides
    // which editor window it floats over.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    m_find = new QLineEdit(this);
    m_find->setObjectName(QStringLiteral("txtFind"));
    m_find->setGeometry(twipsRect(1800, 240, 2415, 285));

    m_findLabel = new QLabel(QStringLiteral("Αναζήτηση λέξης:"), this);
    m_findLabel->setObjectName(QStringLiteral("lbFind"));
    m_findLabel->setFont(labelFont());
    m_findLabel->move(Geometry::twipsToPixels(QPoint(0, 240)));
    m_findLabel->adjustSize();

    m_findButton = new QPushButton(QStringLiteral("Εκτέλεσε Αναζήτηση"), this);
    m_findButton->setObjectName(QStringLiteral("cmdFind"));
    m_findButton->setGeometry(twipsRect(4320, 120, 1575, 495));
    m_findButton->setDefault(true);

    m_cancelButton = new QPushButton(QStringLiteral("Ακύρωση"), this);
    m_cancelButton->setObjectName(QStringLiteral("cmdCancel"));
    m_cancelButton->setGeometry(twipsRect(4320, 720, 1575, 375));
    m_cancelButton->setAutoDefault(false);

    m_replace = new QLineEdit(this);
    m_replace->setObjectName(QStringLiteral("TxtRep"));
    m_replace->setGeometry(twipsRect(1800, kReplaceRowTop, 2415, kReplaceRowHeight));

    m_replaceLabel = new QLabel(QStringLiteral("Αντικατάσταση με:"), this);
    m_replaceLabel->setObjectName(QStringLiteral("lblRep"));
    m_replaceLabel->setFont(labelFont());
    m_replaceLabel->setGeometry(twipsRect(0, kReplaceRowTop, 1935, 255));

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_frame->setFrameShape(QFrame::NoFrame);
    // A plain QFrame does not fill its background, so the grey set below would not show without
    // this.
    m_frame->setAutoFillBackground(true);
    QPalette grey = m_frame->palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    m_frame->setPalette(grey);
    m_frame->setGeometry(twipsRect(0, kFrameTopReplace, 4215, 1575));

    m_matchCase = new QCheckBox(QStringLiteral("Συνδιασμός Κεφαλαίων"), m_frame);
    m_matchCase->setObjectName(QStringLiteral("chCase"));
    m_matchCase->setGeometry(twipsRect(0, 0, 2175, 495));

    // Its caption takes two lines, as on the layout; the box is as high as they are.
    m_wholeWord = new WrappingCheckBox(QStringLiteral("Αναζήτηση ολόκληρης λέξης μόνο"), m_frame);
    m_wholeWord->setObjectName(QStringLiteral("ChWholeWord"));
    m_wholeWord->setGeometry(twipsRect(0, 600, 2055, 480));

    m_direction = new QGroupBox(QStringLiteral("Κατεύθυνση"), m_frame);
    m_direction->setObjectName(QStringLiteral("frdirect"));
    m_direction->setGeometry(twipsRect(2280, 0, 1935, 1455));

    // Both direction buttons have the group box as parent, which makes them exclude each other.
    m_down = new QRadioButton(QStringLiteral("Κάτω"), m_direction);
    m_down->setObjectName(QStringLiteral("optionDirection1"));
    m_down->setGeometry(twipsRect(960, 705, 855, 285));

    m_up = new QRadioButton(QStringLiteral("Πάνω"), m_direction);
    m_up->setObjectName(QStringLiteral("optionDirection0"));
    m_up->setGeometry(twipsRect(120, 600, 825, 435));

    m_replaceButton = new QPushButton(kReplaceCaptionFind, this);
    m_replaceButton->setObjectName(QStringLiteral("cmdReplace"));
    m_replaceButton->setGeometry(twipsRect(4320, 1680, 1575, 375));
    m_replaceButton->setAutoDefault(false);

    setTabOrder(m_find, m_findButton);
    setTabOrder(m_findButton, m_cancelButton);
    setTabOrder(m_cancelButton, m_replace);
    setTabOrder(m_replace, m_matchCase);
    setTabOrder(m_matchCase, m_wholeWord);
    setTabOrder(m_wholeWord, m_down);
    setTabOrder(m_down, m_up);
    setTabOrder(m_up, m_replaceButton);

    setFixedSize(Geometry::twipsToPixels(QSize(6015, 3075)));
    // The controls are reset before the signals are connected, so building the dialog does not
    // write into the shared state.
    designState();

    connect(m_find, &QLineEdit::textChanged, this, &frmFind::findTextChanged);
    // toggled also fires when code changes a check box, so setChecked updates the state as well.
    // The direction buttons use clicked, which setChecked does not fire.
    connect(m_matchCase, &QCheckBox::toggled, this, [this](bool on) { m_state->FindMatchCase = on ? 1 : 0; });
    connect(m_wholeWord, &QCheckBox::toggled, this, [this](bool on) { m_state->FindWholeWord = on ? 1 : 0; });
    connect(m_up, &QRadioButton::clicked, this, [this] { m_state->FindDirection = 0; });
    connect(m_down, &QRadioButton::clicked, this, [this] { m_state->FindDirection = 1; });
    connect(m_findButton, &QPushButton::clicked, this, &frmFind::runFind);
    connect(m_cancelButton, &QPushButton::clicked, this, &frmFind::cancel);
    connect(m_replaceButton, &QPushButton::clicked, this, &frmFind::LoadReplace);
}

frmFind::~frmFind() = default;

QRadioButton *frmFind::optionDirection(int index) const
{
    // An index other than 0 or 1 gives a null pointer; onLoad then leaves both directions
    // unchecked.
    return index == 1 ? m_down : index == 0 ? m_up : nullptr;
}

int frmFind::options() const
{
    // The direction is not among these flags; it travels in FindDirection.
    return FindOptions::from(m_matchCase->isChecked(), m_wholeWord->isChecked());
}

void frmFind::designState()
{
    // Without the blockers, unchecking the boxes would write 0 over the remembered FindMatchCase
    // and FindWholeWord, and clearing the text would mark the next search as a first one.
    const QSignalBlocker findBlocker(m_find);
    const QSignalBlocker caseBlocker(m_matchCase);
    const QSignalBlocker wordBlocker(m_wholeWord);
    m_find->clear();
    m_replace->clear();
    m_matchCase->setChecked(false);
    m_wholeWord->setChecked(false);
    for (QRadioButton *option : { m_up, m_down }) {
        // An auto-exclusive radio button that is checked ignores setChecked(false), so the
        // exclusivity is lifted for a moment to get both buttons off.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
    m_replace->setVisible(false);
    m_replaceLabel->setVisible(false);
    m_frame->move(Geometry::twipsToPixels(QPoint(0, kFrameTopReplace)));
    m_replaceButton->setText(kReplaceCaptionFind);
    m_findButton->setEnabled(true);
    m_replaceLayout = false;
}

void frmFind::onLoad()
{
    setFixedSize(Geometry::twipsToPixels(QSize(6015, 3075)));
    designState();
    if (m_state->FindOpensInReplaceMode) {
        // designState has just reset m_replaceLayout, so this call only switches the layout and
        // cannot start a replacement. The request is then cleared, so that the next ordinary load
        // opens for finding.
        LoadReplace();
        m_state->FindOpensInReplaceMode = false;
        return;
    }
    // The search box is empty now, but its signal was blocked while it was cleared, so the button
    // is disabled by hand. findTextChanged enables it again once text arrives.
    m_findButton->setEnabled(false);
    if (QRadioButton *option = optionDirection(m_state->FindDirection)) {
        option->setChecked(true);
        m_state->FindDirection = option == m_down ? 1 : 0;
    }
    // With the replace row hidden, the frame moves up from 1200 to 720 + 285 = 1005 twips, the
    // lower edge of that row. setReplaceLayout moves it back down.
    m_frame->move(Geometry::twipsToPixels(QPoint(0, kReplaceRowTop + kReplaceRowHeight)));
}

// Only the two replace controls are hidden here; m_replaceLayout keeps its value until designState
// resets it at the next load.
void frmFind::onUnload()
{
    m_replace->setVisible(false);
    m_replaceLabel->setVisible(false);
}

void frmFind::keyPressEvent(QKeyEvent *event)
{
    // "Εκτέλεσε Αναζήτηση" is the default button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && event->modifiers() == Qt::NoModifier) {
        // With the button disabled, Enter does nothing, and the key is still kept from the base
        // class.
        if (m_findButton->isEnabled())
            m_findButton->click();
        return;
    }
    platform::Form::keyPressEvent(event);
}

void frmFind::setReplaceLayout()
{
    m_frame->move(Geometry::twipsToPixels(QPoint(0, kFrameTopReplace)));
    m_replace->setVisible(true);
    m_replaceLabel->setVisible(true);
    m_replaceButton->setText(kReplaceCaptionReplace);
    m_replaceLayout = true;
}

void frmFind::findTextChanged(const QString &text)
{
    // Changed text means that the next search starts afresh instead of continuing the previous
    // one.
    m_state->FindIsFirst = true;
    // Three spaces, for example, leave the button disabled under blanksAreEmpty and enable it
    // otherwise.
    m_findButton->setEnabled(m_policy.blanksAreEmpty ? !text.trimmed().isEmpty() : !text.isEmpty());
}

// One button serves two steps: in the find layout a click just brings up the replace fields, and
// in the replace layout it replaces. The search text is stored in both cases.
void frmFind::LoadReplace()
{
    m_state->FindString = m_find->text();
    if (!m_replaceLayout) {
        setReplaceLayout();
        return;
    }
    // Without an editor the strings are still stored, but nothing is replaced.
    m_state->ReplaceString = m_replace->text();
    if (m_editor)
        m_editor->editor().ReplaceText(options());
}

void frmFind::runFind()
{
    m_state->FindString = m_find->text();
    if (m_editor)
        m_editor->editor().FindText(options());
}

void frmFind::cancel()
{
    // openForFind offers this text again when nothing is selected in the editor. The whole-word
    // choice needs no line here, as its toggled handler has already stored it.
    m_state->FindString = m_find->text();
    m_state->FindMatchCase = m_matchCase->isChecked() ? 1 : 0;
    unload(platform::UnloadMode::Code);
}

void frmFind::showInFrontOf(RichTextEditorHost &editor)
{
    QWidget *owner = editor.editorWindow();
    // A dialog that is already open keeps its owner even when called for another editor, though it
    // is still moved to that editor's window below.
    if (!isVisible() && owner && parentWidget() != owner)
        setOwner(owner);
    // The window is shown before it is placed, because frameGeometry includes the title bar and
    // borders only once the window exists on screen.
    show();
    raise();
    if (owner) {
        // Top edge with the editor's; at its right-hand side.
        const QRect ownerFrame = owner->frameGeometry();
        // QRect::right() is left + width - 1, hence the + 1. For an owner at 100 that is 800 wide,
        // right() is 899; a dialog 400 wide goes to 900 - 400 = 500, and both right edges meet.
        move(ownerFrame.right() + 1 - frameGeometry().width(), ownerFrame.top());
    }
    // What the user types next is the text to find, not more notes.
    activateWindow();
    m_find->setFocus(Qt::ActiveWindowFocusReason);
    // With the text selected, typing replaces it.
    m_find->selectAll();
}

void frmFind::openForFind(RichTextEditorHost &editor)
{
    setEditor(&editor);
    // This has to precede setText, since onLoad clears the search box and would lose text put in
    // earlier.
    load();
    const QString selected = NotebookText::selectedPlainText(editor.notes()->textCursor());
    // Text selected in the notes takes precedence over the last search text.
    m_find->setText(selected.isEmpty() ? m_state->FindString : selected);
    // setText emits textChanged only for a different text, so opening again with the same words
    // needs this to start a new search.
    m_state->FindIsFirst = true;
    // designState unchecked the box without touching the stored value, so the remembered choice is
    // put back here.
    if (m_state->FindMatchCase != 0)
        m_matchCase->setChecked(true);
    showInFrontOf(editor);
}

void frmFind::openForReplace(RichTextEditorHost &editor)
{
    setEditor(&editor);
    if (!isLoaded()) {
        // The request has to be set before the form comes up, because onLoad reads it to choose
        // the layout.
        m_state->FindOpensInReplaceMode = true;
        showInFrontOf(editor);
        // onLoad has already switched the layout by now, so under this policy the extra call goes
        // straight on to ReplaceText.
        if (m_policy.replaceStepsAfterLoad)
            LoadReplace();
        return;
    }
    showInFrontOf(editor);
    // For a form that is already loaded, this either switches from the find layout or, if the
    // replace fields are showing, performs a replacement at once.
    LoadReplace();
}
