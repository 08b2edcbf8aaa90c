/*
 * Asks one question out of two with a single dialog and leaves the answer in Module1's shared
 * values. The opener calls prepareInsertMode or prepareDeleteMode; each loads the form, which
 * resets it, and then shows one of two frames lying on the same spot. Choosing a button runs
 * choiceMade, which enables OK, and confirm writes the answer and marks it as given. Unloading
 * without that mark sets ChoiceCancelled.
 */
#include "authoring/shell/frm_ins.h"

#include "authoring/shell/module1.h"
#include "authoring/shell/structure_widgets.h"
#include "platform/ui/geometry.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

// Used twice: as the visible wrapped caption and as the accessible name of the button beside it,
// whose own text is empty.
const QString kLinkCaption = QStringLiteral(
    "Διαγραφή της συσχέτισης μεταξύ της επιλεγμένης δραστηριότητας και του αντίστοιχου σεναρίου");

using structure::twips;

using structure::sansFont;
using structure::setColour;

// The frame is the button's parent, and Qt makes radio buttons with the same parent exclude each
// other, so each frame forms its own group. Top, width and height are in twips.
QRadioButton *option(QFrame *frame, const char *name, const QString &text, int top, int width, int height)
{
    auto *button = new QRadioButton(text, frame);
    button->setObjectName(QString::fromLatin1(name));
    button->setFont(sansFont(false));
    button->setGeometry(twips(120, top, width, height));
    return button;
}

// Clears a choice of buttons that exclude each other.
void clearAll(const QList<QRadioButton *> &buttons)
{
    for (QRadioButton *button : buttons) {
        // Qt refuses to uncheck the checked button of an exclusive group, so exclusion is lifted
        // for the change and then restored. Without this the last choice would stay.
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
}

} // namespace

// A wrapped caption beside an option button; clicking it clicks the button.
class OptionCaption : public QLabel
{
public:
    OptionCaption(const QString &text, QRadioButton *option, QWidget *parent)
        : QLabel(text, parent)
        , m_option(option)
    {
        setWordWrap(true);
        // The first line stands beside the button; the lines run down from there.
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

protected:
    // The click goes through the button itself, so the other choice is unchecked and toggled
    // reaches choiceMade just as if the button had been pressed.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QLabel::mouseReleaseEvent(event);
        if (m_option->isEnabled())
            m_option->click();
    }

private:
    // Borrowed, not owned: the button belongs to its parent widget.
    QRadioButton *m_option;
};

frmIns::frmIns()
{
    setObjectName(QStringLiteral("frmIns"));
    setWindowTitle(QStringLiteral("ΕΙΣΑΓΩΓΗ "));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(platform::Geometry::twipsToPixels(QSize(5490, 2985)));

    m_prompt = new QLabel(QStringLiteral("Επιλέξτε το είδος πηγής που επιθυμείτε να εισάγετε:"), this);
    m_prompt->setObjectName(QStringLiteral("Label1"));
    m_prompt->setFont(sansFont(true));
    // The prompt takes two lines in the dialog's width.
    m_prompt->setWordWrap(true);
    m_prompt->setGeometry(twips(120, 45, 5250, 540));
    setColour(m_prompt, QPalette::WindowText, QColor(0, 0, 192));

    m_kinds = new QFrame(this);
    m_kinds->setObjectName(QStringLiteral("Frame1"));
    m_kinds->setFrameShape(QFrame::Box);
    m_kinds->setGeometry(twips(120, 630, 5250, 1560));
    m_text = option(m_kinds, "OptText", QStringLiteral("Κειμενική Πηγή"), 120, 4900, 400);
    m_image = option(m_kinds, "OptImage", QStringLiteral("Εικονική Πηγή"), 600, 4900, 400);
    m_map = option(m_kinds, "OptMap", QStringLiteral("Πηγή Χάρτη"), 1080, 4900, 400);

    m_deleteChoice = new QFrame(this);
    m_deleteChoice->setObjectName(QStringLiteral("Frame3"));
    m_deleteChoice->setFrameShape(QFrame::Box);
    // The same rectangle as the first frame, so only one of the two may be shown at a time; the
    // prepare methods see to that.
    m_deleteChoice->setGeometry(twips(120, 630, 5250, 1560));
    m_whole = option(
        m_deleteChoice, "optNew", QStringLiteral("Διαγραφή επιλεγμένης δραστηριότητας"), 120, 4900, 400);
    // The second choice is long: its caption wraps beside the button, and a click on it chooses too.
    m_link = option(m_deleteChoice, "optExist", QString(), 600, 300, 400);
    m_linkCaption = new OptionCaption(kLinkCaption, m_link, m_deleteChoice);
    m_linkCaption->setObjectName(QStringLiteral("optExistCaption"));
    m_linkCaption->setFont(sansFont(false));
    m_linkCaption->setGeometry(twips(420, 600, 4700, 840));
    m_link->setAccessibleName(kLinkCaption);
    for (QWidget *each : std::initializer_list<QWidget *> { m_whole, m_link, m_linkCaption })
        setColour(each, QPalette::WindowText, QColor(128, 0, 0));

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOk"));
    m_ok->setGeometry(twips(1320, 2340, 975, 495));
    m_cancel = new QPushButton(QStringLiteral("Άκυρο"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cancel->setGeometry(twips(3120, 2340, 975, 495));
    for (QPushButton *button : { m_ok, m_cancel }) {
        button->setFont(sansFont(false));
        button->setFlat(true);
        button->setAutoDefault(false);
    }

    // The toggled signal covers a click on a button, a click on the caption and the clearing in
    // onLoad alike.
    for (QRadioButton *each : { m_text, m_image, m_map, m_whole, m_link })
        connect(each, &QRadioButton::toggled, this, &frmIns::choiceMade);
    connect(m_ok, &QPushButton::clicked, this, &frmIns::confirm);
    connect(m_cancel, &QPushButton::clicked, this, [this] { unload(); });
}

// Defined here because the header only declares OptionCaption by name, and turning its pointer
// into a QLabel pointer needs the whole class.
QLabel *frmIns::optExistCaption() const
{
    return m_linkCaption;
}

void frmIns::onLoad()
{
    setColour(this, QPalette::Window, structure::kDialogColour);
    for (QWidget *each : std::initializer_list<QWidget *> { m_kinds, m_deleteChoice })
        setColour(each, QPalette::Window, structure::kDialogButtonColour);
    // An option button fills its ground with its button colour.
    for (QRadioButton *each : { m_text, m_image, m_map, m_whole, m_link }) {
        setColour(each, QPalette::Window, structure::kDialogButtonColour);
        setColour(each, QPalette::Button, structure::kDialogButtonColour);
    }
    placeLinkCaption();
    for (QPushButton *button : { m_ok, m_cancel })
        setColour(button, QPalette::Button, structure::kDialogButtonColour);
    clearAll({ m_text, m_image, m_map, m_whole, m_link });
    for (QRadioButton *each : { m_text, m_image, m_map })
        each->setEnabled(true);
    // Set outright, because clearing buttons that were already unchecked raises no toggled signal
    // and choiceMade would not run.
    m_ok->setEnabled(false);
    // A mark left from an earlier OK would make onUnload take a later cancel for an answer.
    m_confirmed = false;
}

// Measures through the style, since the gap before a radio button's text differs from style to
// style. Both buttons and the caption are children of one frame, so their positions can be
// compared directly. Running it again gives the same place, because the caption's right and bottom
// edges are kept.
void frmIns::placeLinkCaption()
{
    // The wrapped caption starts where the first choice's text starts, its first line level with
    // the button beside it.
    QStyleOptionButton option;
    // initFrom fills in the widget's rectangle, state and font but not the button's text, so that
    // is set by hand. The style answers in the button's own coordinates, hence the added x().
    option.initFrom(m_whole);
    option.text = m_whole->text();
    const int textLeft = m_whole->x()
        + m_whole->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, m_whole).left();
    option.initFrom(m_link);
    option.text.clear();
    const QRect indicator = m_link->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, m_link);
    // Centres the first line on the indicator. With the button at y 40, the indicator's centre at
    // 13 and a font height of 16, the caption starts at 40 + 13 - 8 = 45.
    const int lineTop = m_link->y() + indicator.center().y() - m_linkCaption->fontMetrics().height() / 2;
    const QRect designed = m_linkCaption->geometry();
    // QRect::right() is the last pixel inside, so the width needs the + 1: with right at 340 and
    // the text at 30, the width is 311 and the caption still ends at 340.
    m_linkCaption->setGeometry(
        textLeft, lineTop, designed.right() + 1 - textLeft, designed.bottom() + 1 - lineTop);
}

// load() comes first because onLoad enables all three kinds; run later, it would undo the limits
// set here. With all three arguments false nothing can be chosen, so OK stays disabled.
void frmIns::prepareInsertMode(bool texts, bool pictures, bool maps)
{
    load();
    setWindowTitle(QStringLiteral("Εισαγωγή πηγής"));
    m_kinds->show();
    m_deleteChoice->hide();
    m_prompt->show();
    m_text->setEnabled(texts);
    m_image->setEnabled(pictures);
    m_map->setEnabled(maps);
}

void frmIns::prepareDeleteMode()
{
    load();
    setWindowTitle(QStringLiteral("Διαγραφή"));
    m_kinds->hide();
    m_deleteChoice->show();
    m_prompt->hide();
}

// Testing all five buttons serves both modes, since the hidden frame's buttons were cleared on
// load.
void frmIns::choiceMade()
{
    const bool chosen = m_text->isChecked() || m_image->isChecked() || m_map->isChecked()
        || m_whole->isChecked() || m_link->isChecked();
    m_ok->setEnabled(chosen);
}

// DeleteWholeActivity is written in insert mode too, where it becomes false. In delete mode none
// of the source kinds is checked, so no Insert value changes. Those values are only raised here,
// never lowered.
void frmIns::confirm()
{
    Module1::DeleteWholeActivity = m_whole->isChecked();
    if (m_image->isChecked())
        Module1::InsertImageSource = true;
    else if (m_map->isChecked())
        Module1::InsertMapSource = true;
    else if (m_text->isChecked())
        Module1::InsertTextSource = true;
    Module1::ChoiceCancelled = false;
    // Must be set before unload(), because onUnload reads it to tell OK from a cancel.
    m_confirmed = true;
    unload();
}

// On a cancel only ChoiceCancelled is written; the other Module1 values keep what they held, so a
// reader has to look at ChoiceCancelled first.
void frmIns::onUnload()
{
    // Every way out but OK is a cancel.
    if (!m_confirmed)
        Module1::ChoiceCancelled = true;
}
