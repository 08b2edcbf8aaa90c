/*
 * Lets the author choose how a database leaves the start window's list, and reports the choice by
 * signal without touching a file or the catalogue itself. Loading clears both boxes and disables
 * OK; each click on a box then runs boxClicked, which keeps at most one box ticked and OK in step
 * with them. OK leads to confirm, which asks once more and emits DeleteDatabase only on Yes.
 * Cancel, or any other answer to the question, just unloads the dialog.
 */
#include "authoring/shell/frm_delete_db.h"

#include "authoring/shell/structure_widgets.h"
#include "platform/ui/geometry.h"
#include "platform/ui/main_frame.h"
#include "platform/ui/message_service.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

namespace {

using structure::twips;

} // namespace

frmDeleteDB::frmDeleteDB()
{
    setObjectName(QStringLiteral("frmDeleteDB"));
    setWindowTitle(QStringLiteral("Ορμελίνα"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(platform::Geometry::twipsToPixels(QSize(7290, 3120)));

    auto *question = new QLabel(this);
    question->setObjectName(QStringLiteral("Picture"));
    question->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(QSize(47, 52)));
    // These are pixels, while the other controls are placed in twips. The icon's pixmap may come
    // out smaller than the 47 by 52 asked for, but not larger, so it fits the label.
    question->setGeometry(0, 0, 47, 52);

    QFont small(QStringLiteral("MS Sans Serif"));
    small.setPointSize(8);
    setFont(small);

    // The question, then one indented paragraph per choice, each behind its bullet.
    auto *instructions = new QLabel(this);
    instructions->setObjectName(QStringLiteral("Label1"));
    instructions->setWordWrap(true);
    instructions->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    instructions->setTextFormat(Qt::RichText);
    instructions->setText(QStringLiteral(
        "<p style='margin:0'>Τι θέλετε να κάνετε;</p>"
        "<ul style='margin-left:-20px; -qt-list-indent:1'>"
        "<li>Για να απομακρύνετε τη βάση μόνο από τη λίστα, επιλέξτε το πρώτο κουτί και πατήστε OK.</li>"
        "<li>Για να διαγράψετε οριστικά τη βάση με όλα τα αρχεία της (εικόνες, βίντεο, ήχοι), επιλέξτε το "
        "δεύτερο κουτί και πατήστε OK.</li>"
        "<li>Για να μην κάνετε τίποτα από τα δύο, πατήστε \"Άκυρο\".</li></ul>"));
    instructions->setGeometry(twips(1050, 150, 5910, 1365));

    m_removeFromList = new QCheckBox(
        QStringLiteral("Να μην εμφανίζεται η βάση στη λίστα αλλά να μην διαγραφούν τα αρχεία"), this);
    m_removeFromList->setObjectName(QStringLiteral("chkRemoveFromList"));
    // Tall enough for the box and its text in the font the dialog draws them in.
    m_removeFromList->setGeometry(twips(450, 1650, 6780, 300));
    m_deleteAllFiles = new QCheckBox(
        QStringLiteral("Να διαγραφεί η βάση και όλα τα αρχεία (εικόνες, βίντεο, ήχοι)"), this);
    m_deleteAllFiles->setObjectName(QStringLiteral("chkDeleteAllFiles"));
    m_deleteAllFiles->setGeometry(twips(450, 1980, 6780, 300));

    m_yes = new QPushButton(QStringLiteral("OK"), this);
    m_yes->setObjectName(QStringLiteral("cmdYes"));
    m_yes->setGeometry(twips(4320, 2475, 1125, 345));
    m_no = new QPushButton(QStringLiteral("Άκυρο"), this);
    m_no->setObjectName(QStringLiteral("cmdNo"));
    m_no->setGeometry(twips(5760, 2475, 1125, 345));

    // The boxes are wired by clicked, which only a user's click raises. The setChecked calls in
    // boxClicked and onLoad do not raise it, so unticking the other box cannot call boxClicked
    // again.
    connect(m_removeFromList, &QCheckBox::clicked, this,
        [this] { boxClicked(m_removeFromList, m_deleteAllFiles); });
    connect(m_deleteAllFiles, &QCheckBox::clicked, this,
        [this] { boxClicked(m_deleteAllFiles, m_removeFromList); });
    connect(m_no, &QPushButton::clicked, this, [this] { unload(); });
    connect(m_yes, &QPushButton::clicked, this, &frmDeleteDB::confirm);
}

void frmDeleteDB::onLoad()
{
    move(platform::centredOnScreen(frameGeometry().size()).topLeft());
    m_removeFromList->setChecked(false);
    m_deleteAllFiles->setChecked(false);
    // Has to be set by hand: clearing the boxes above raises no clicked signal, so boxClicked does
    // not run.
    m_yes->setEnabled(false);
}

// Example: with the list box ticked, a click on the files box enables OK and unticks the list box.
// A second click on the files box leaves both unticked, so OK is disabled.
void frmDeleteDB::boxClicked(QCheckBox *clicked, QCheckBox *other)
{
    if (clicked->isChecked()) {
        m_yes->setEnabled(true);
        other->setChecked(false);
    } else if (!other->isChecked()) {
        m_yes->setEnabled(false);
    }
}

void frmDeleteDB::confirm()
{
    // OK can be pressed only while one box is ticked, so false here means the list-only choice.
    // The value is read once, so the question and the signal cannot disagree.
    const bool includeFiles = m_deleteAllFiles->isChecked();
    const QString question = includeFiles
        ? QStringLiteral("Επιλέξατε να διαγράψετε οριστικά την βάση\n"
                         "καθώς και όλα τα  αρχεία εικόνας, βίντεο και ήχου.\n"
                         "Είστε βέβαιοι πως θέλετε να προχωρήσετε στην οριστική διαγραφή;")
        : QStringLiteral("Επιλέξατε να απομακρύνετε τη βάση από τη λίστα\n"
                         "χωρίς να διαγράψετε κανένα αρχείο.\n"
                         "Θέλετε να προχωρήσετε στην απομάκρυνση;");
    hide();
    const platform::MessageAnswer answer
        = platform::MessageService::show(question, platform::MessageButtons::YesNoCancel,
            platform::MessageIcon::Question, QStringLiteral("Επιβεβαίωση διαγραφής"), 2);
    // No and Cancel both skip the signal. A directly connected receiver finishes its work here,
    // before the dialog is unloaded below.
    if (answer == platform::MessageAnswer::Yes)
        emit DeleteDatabase(includeFiles);
    unload();
}
