/*
 * Lets one name be edited and hands it back as an optional value, without touching the database
 * itself. OK and Enter lead to the same check, and a name that passes is stored before the dialog
 * unloads; Cancel unloads without storing, so the result stays empty.
 */
#include "authoring/shell/frm_modify.h"

#include "authoring/shell/structure_widgets.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_service.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using structure::twips;

using structure::sansFont;
using structure::setColour;

} // namespace

frmModify::frmModify()
{
    setObjectName(QStringLiteral("frmModify"));
    setWindowTitle(QStringLiteral("Τροποποίηση"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(platform::Geometry::twipsToPixels(QSize(4470, 1575)));

    m_label = new QLabel(QStringLiteral("Τροποποίηση:"), this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setFont(sansFont(true));
    m_label->move(twips(120, 120, 0, 0).topLeft());
    m_label->adjustSize();
    setColour(m_label, QPalette::WindowText, QColor(128, 0, 0));
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setFont(sansFont(false));
    // The box takes far more than kMaxNameLength, so that a long name is refused with a message in
    // confirm() and not silently cut while it is typed.
    m_text->setMaxLength(32767);
    m_text->setGeometry(twips(120, 480, 4215, 315));
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOk"));
    m_ok->setGeometry(twips(1080, 960, 975, 495));
    m_cancel = new QPushButton(QStringLiteral("Άκυρο"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cancel->setGeometry(twips(2400, 960, 975, 495));
    for (QPushButton *button : { m_ok, m_cancel }) {
        button->setFont(sansFont(false));
        button->setFlat(true);
        button->setAutoDefault(false);
    }
    setTabOrder(m_text, m_ok);
    setTabOrder(m_ok, m_cancel);

    connect(m_ok, &QPushButton::clicked, this, &frmModify::confirm);
    connect(m_text, &QLineEdit::returnPressed, this, &frmModify::confirm);
    connect(m_cancel, &QPushButton::clicked, this, [this] { unload(); });
}

void frmModify::onLoad()
{
    setColour(this, QPalette::Window, structure::kDialogColour);
    setColour(m_ok, QPalette::Button, structure::kDialogButtonColour);
    setColour(m_cancel, QPalette::Button, structure::kDialogButtonColour);
    // The dialog can be loaded again: without this reset, a cancelled use would still report the
    // name confirmed in the use before.
    m_accepted.reset();
    m_text->setFocus();
}

// Blanks matter only to the emptiness test: " a " passes and is kept with its blanks, "   " is
// refused. The length is that of the untrimmed text in UTF-16 units, so 255 pass and 256 do not.
void frmModify::confirm()
{
    const QString name = m_text->text();
    QString refusal;
    // A name the database cannot hold is refused here, so that the tree never shows one.
    if (name.trimmed().isEmpty())
        refusal = QStringLiteral("Το όνομα δεν μπορεί να είναι κενό.");
    else if (name.size() > kMaxNameLength)
        refusal = QStringLiteral("Το όνομα δεν μπορεί να έχει περισσότερους από 255 χαρακτήρες.");
    if (!refusal.isEmpty()) {
        platform::MessageService::show(refusal, platform::MessageButtons::Ok,
            platform::MessageIcon::Information, QStringLiteral("Ορμελίνα"));
        // The dialog stays open with the text as typed, and m_accepted is still empty.
        return;
    }
    m_accepted = name;
    unload();
}
