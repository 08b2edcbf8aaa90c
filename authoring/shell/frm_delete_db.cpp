#include "authoring/shell/frm_delete_db.h"

#include "platform/ui/geometry.h"
#include "platform/ui/message_service.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {

QRect twips(int left, int top, int width, int height)
{
    return platform::Geometry::twipsToPixels(QRect(left, top, width, height));
}

QPixmap bullet()
{
    QPixmap dot(5, 5);
    dot.fill(Qt::black);
    return dot;
}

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
    question->setGeometry(0, 0, 47, 52);

    auto *instructions = new QLabel(this);
    instructions->setObjectName(QStringLiteral("Label1"));
    instructions->setWordWrap(true);
    instructions->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    instructions->setText(QStringLiteral("Τι θέλετε να κάνετε;\n"
                                         "   Για να απομακρύνετε τη βάση μόνο από τη λίστα, επιλέξτε το "
                                         "πρώτο κουτί και πατήστε OK.\n"
                                         "   Για να διαγράψετε οριστικά τη βάση με όλα τα αρχεία της, "
                                         "επιλέξτε το δεύτερο κουτί και πατήστε OK.\n"
                                         "   Για να μην κάνετε τίποτα από τα δύο, πατήστε \"Άκυρο\"."));
    instructions->setGeometry(twips(1050, 150, 5910, 1365));
    for (int i = 0; i < 3; ++i) {
        auto *dot = new QLabel(this);
        dot->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        dot->setPixmap(bullet());
        dot->setGeometry(twips(1110, 390 + i * 390, 75, 75));
    }

    m_removeFromList = new QCheckBox(
        QStringLiteral("Να μην εμφανίζεται η βάση στη λίστα αλλά να μην διαγραφούν τα αρχεία"), this);
    m_removeFromList->setObjectName(QStringLiteral("chkRemoveFromList"));
    m_removeFromList->setGeometry(twips(990, 1680, 5910, 195 + 60));
    m_deleteAllFiles = new QCheckBox(
        QStringLiteral("Να διαγραφεί η βάση και όλα τα αρχεία (εικόνες, βίντεο, ήχοι)"), this);
    m_deleteAllFiles->setObjectName(QStringLiteral("chkDeleteAllFiles"));
    m_deleteAllFiles->setGeometry(twips(990, 1995, 5910, 195 + 60));

    m_yes = new QPushButton(QStringLiteral("OK"), this);
    m_yes->setObjectName(QStringLiteral("cmdYes"));
    m_yes->setGeometry(twips(4320, 2475, 1125, 345));
    m_no = new QPushButton(QStringLiteral("Άκυρο"), this);
    m_no->setObjectName(QStringLiteral("cmdNo"));
    m_no->setGeometry(twips(5760, 2475, 1125, 345));

    connect(m_removeFromList, &QCheckBox::clicked, this,
        [this] { boxClicked(m_removeFromList, m_deleteAllFiles); });
    connect(m_deleteAllFiles, &QCheckBox::clicked, this,
        [this] { boxClicked(m_deleteAllFiles, m_removeFromList); });
    connect(m_no, &QPushButton::clicked, this, [this] { unload(); });
    connect(m_yes, &QPushButton::clicked, this, &frmDeleteDB::confirm);
}

void frmDeleteDB::onLoad()
{
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - QPoint(width() / 2, height() / 2));
    m_removeFromList->setChecked(false);
    m_deleteAllFiles->setChecked(false);
    m_yes->setEnabled(false);
}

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
    if (answer == platform::MessageAnswer::Yes)
        emit DeleteDatabase(includeFiles);
    unload();
}
