/*
 * Registers an existing database file in the catalogue under a name the author gives. The path
 * comes only from browse, which checks the file's name and folder before filling the box; each
 * change of either box runs updateOk, which decides whether OK is enabled. registerDatabase then
 * checks the start window's list, the folder once more and finally the catalogue itself while
 * writing to it. The new entry joins the start window's list only after that write succeeds, and a
 * refusal leaves the dialog open with its fields intact.
 */
#include "authoring/shell/frm_insert_db.h"

#include "authoring/shell/frm_select_database.h"
#include "authoring/shell/structure_widgets.h"
#include "content_db/content_folder.h"
#include "content_db/reg_access.h"
#include "platform/files/paths.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_service.h"
#include "resources/admin/admin_pictures.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>

namespace {

const QString kTitle = QStringLiteral("Ορμελίνα");
// Serves both as the test in matchesDatabaseName and as the text of the refusal in browse, so the
// author reads the rule that was applied.
const QString kPattern = QStringLiteral("ormelina*.sqlite");

using structure::twips;

// The parent owns the label; the caller only has to place it.
QLabel *makeLabel(const QString &text, const QString &name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(12);
    font.setBold(true);
    label->setFont(font);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, QColor(128, 0, 0));
    label->setPalette(colours);
    return label;
}

QLineEdit *makeBox(const QString &name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(255);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(9.75);
    box->setFont(font);
    return box;
}

void inform(const QString &text)
{
    platform::MessageService::show(
        text, platform::MessageButtons::Ok, platform::MessageIcon::Information, kTitle);
}

// Two databases in one folder would share its sub-folders: each would write over the other's
// numbered files and delete them with its own rows. True, having said so, when the file's folder
// holds another database.
bool refuseSharedFolder(const QString &path)
{
    // The file's own path is passed along so that it does not count as another database in its
    // folder.
    const QStringList others = ContentFolder::otherDatabaseFiles(platform::parentFolder(path), path);
    if (others.isEmpty())
        return false;
    inform(QStringLiteral("Στο φάκελο της βάσης υπάρχει και άλλη βάση: «%1».\n"
                          "Κάθε βάση χρειάζεται δικό της φάκελο, γιατί οι εικόνες, οι ήχοι, τα βίντεο "
                          "και οι εργασίες της φυλάγονται στους υποφακέλους του: δύο βάσεις θα έγραφαν "
                          "η μία πάνω στα αρχεία της άλλης.\n"
                          "Αντιγράψτε τη βάση μαζί με τους υποφακέλους της σε δικό της φάκελο και "
                          "επιλέξτε την από εκεί.")
               .arg(others.join(QStringLiteral("», «"))));
    // True tells the caller to stop; the author has already been told why.
    return true;
}

} // namespace

frmInsertDB::frmInsertDB()
{
    setObjectName(QStringLiteral("frmInsertDB"));
    setWindowTitle(QStringLiteral("Εισαγωγή υπάρχουσας Βάσης δεδομένων"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(platform::Geometry::twipsToPixels(QSize(8070, 2670)));

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture"));
    picture->setScaledContents(true);
    picture->setPixmap(AdminPictures::listBackground());
    // rect() already has its final size because setFixedSize ran above. The picture is created
    // first, so the controls made after it lie on top of it.
    picture->setGeometry(rect());

    makeLabel(QStringLiteral("Όνομα:"), QStringLiteral("Label1"), this)
        ->setGeometry(twips(240, 330, 2160, 330));
    m_description = makeBox(QStringLiteral("Text1"), this);
    m_description->setGeometry(twips(2460, 300, 5370, 375));
    makeLabel(QStringLiteral("Μονοπάτι βάσης:"), QStringLiteral("Label2"), this)
        ->setGeometry(twips(240, 930, 2160, 330));
    m_path = makeBox(QStringLiteral("Text2"), this);
    // Typing a path would get round the name and folder checks that browse makes.
    m_path->setReadOnly(true);
    m_path->setGeometry(twips(2460, 900, 3960, 375));
    m_browse = new QPushButton(QStringLiteral("Εύρεση..."), this);
    m_browse->setObjectName(QStringLiteral("cmdBrowse"));
    m_browse->setGeometry(twips(6540, 870, 1290, 435));
    m_ok = new QPushButton(QStringLiteral("ΟΚ"), this);
    m_ok->setObjectName(QStringLiteral("cmdOk"));
    m_ok->setGeometry(twips(2820, 1800, 1215, 495));
    m_cancel = new QPushButton(QStringLiteral("Άκυρο"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cancel->setGeometry(twips(4260, 1800, 1215, 495));
    for (QPushButton *button : { m_browse, m_ok, m_cancel }) {
        // A QDialog presses an auto-default button when Enter is typed in a field; with this off,
        // none of the three is picked that way.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    setTabOrder(m_description, m_path);
    setTabOrder(m_path, m_browse);
    setTabOrder(m_browse, m_ok);
    setTabOrder(m_ok, m_cancel);

    // textChanged is also raised by setText and clear, so browse and onLoad need no call of their
    // own to updateOk.
    connect(m_description, &QLineEdit::textChanged, this, &frmInsertDB::updateOk);
    connect(m_path, &QLineEdit::textChanged, this, &frmInsertDB::updateOk);
    connect(m_browse, &QPushButton::clicked, this, &frmInsertDB::browse);
    connect(m_ok, &QPushButton::clicked, this, &frmInsertDB::registerDatabase);
    connect(m_cancel, &QPushButton::clicked, this, [this] { unload(); });
}

// The whole name must match, letter case aside, and the star may stand for nothing:
// "ormelina.sqlite" and "Ormelina12.SQLITE" pass, while "my_ormelina1.sqlite" and
// "ormelina1.sqlite.bak" do not. It expects a bare file name, without folders. The expression is
// built once and kept.
bool frmInsertDB::matchesDatabaseName(const QString &fileName)
{
    static const QRegularExpression pattern(
        QRegularExpression::wildcardToRegularExpression(kPattern), QRegularExpression::CaseInsensitiveOption);
    return pattern.match(fileName).hasMatch();
}

void frmInsertDB::onLoad()
{
    // Read before the boxes are cleared, because clearing them can run updateOk, which compares
    // against this path.
    m_builtInDatabasePath = RegAccess().FindOrmelinaPath();
    m_description->clear();
    m_path->clear();
    // Needed even after the clearing: boxes that were already empty raise no signal.
    m_ok->setEnabled(false);
    if (QWidget *owner = parentWidget()) {
        const QRect ownerFrame = owner->frameGeometry();
        // Centres the dialog over its owner. With the owner's centre at (800, 450) and a dialog of
        // 538 by 178, the top left corner goes to (531, 361). Without an owner the position is
        // left alone.
        move(ownerFrame.center() - QPoint(width() / 2, height() / 2));
    }
    m_description->setFocus();
}

void frmInsertDB::keyPressEvent(QKeyEvent *event)
{
    // Escape does what the cancel button does, and the key goes no further.
    if (event->key() == Qt::Key_Escape) {
        unload();
        return;
    }
    platform::Form::keyPressEvent(event);
}

// The folders are compared, not the files: if the built-in database is in D:/base, then
// D:/base/ormelina5.sqlite keeps OK disabled even with a name filled in. When no built-in path is
// known, this test is skipped and two filled boxes are enough.
void frmInsertDB::updateOk()
{
    const QString path = m_path->text().trimmed();
    bool enabled = !m_description->text().trimmed().isEmpty() && !path.isEmpty();
    // A file in the built-in database's folder can never be registered.
    if (!path.isEmpty() && !m_builtInDatabasePath.isEmpty()
        && ContentFolder::sameFolder(
            platform::parentFolder(path), platform::parentFolder(m_builtInDatabasePath)))
        enabled = false;
    m_ok->setEnabled(enabled);
}

// Each way out before the last line leaves the path box as it was, so a cancelled or refused
// choice keeps the earlier one.
void frmInsertDB::browse()
{
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Επιλογή βάσης");
    request.filter = QStringLiteral("Βάσεις Δεδομένων (*.sqlite)|*.sqlite");
    request.fileMustExist = true;
    const QString chosen = platform::DialogService::openFile(request);
    if (chosen.isEmpty())
        return;
    // The dialog's filter lets through every .sqlite file, so the narrower naming rule is checked
    // here.
    if (!matchesDatabaseName(platform::fileName(chosen))) {
        platform::MessageService::show(
            QStringLiteral("Η βάση πρέπει να έχει όνομα \"") + kPattern + QLatin1Char('"'),
            platform::MessageButtons::Ok, platform::MessageIcon::None, kTitle);
        return;
    }
    if (refuseSharedFolder(chosen))
        return;
    m_path->setText(chosen);
}

// The checks run from the list in memory to the disk and then to the catalogue, and each refusal
// returns before unload() so that the author can correct the entry and try again.
void frmInsertDB::registerDatabase()
{
    const QString description = m_description->text();
    const QString path = m_path->text();
    // Both messages are kept as lambdas because the same clash can be found twice: in the start
    // window's list and later by AddDB.
    const auto nameTaken = [&description] {
        inform(QStringLiteral("Βάση με όνομα \"") + description + QStringLiteral("\" υπάρχει ήδη.\r\n")
            + QStringLiteral("Δώστε ένα διαφορετικό όνομα ώστε να την αναγνωρίζετε."));
    };
    const auto pathTaken = [&path](const QString &listedAs) {
        inform(QStringLiteral("Η βάση \"") + path + QStringLiteral("\"\r\nυπάρχει ήδη με όνομα: \"")
            + listedAs + QStringLiteral("\"."));
    };
    // Stops at the first entry that clashes. Within one entry the name is tested before the path,
    // so a database already listed under the same name and path is reported as a name clash.
    for (const CatalogueEntry &item : platform::Form::shared<frmSelectDatabase>().listedEntries()) {
        if (platform::equalsIgnoringCase(item.description, description)) {
            nameTaken();
            return;
        }
        if (platform::equalsIgnoringCase(item.path, path)) {
            pathTaken(item.description);
            return;
        }
    }
    // The folder may have changed since the file was chosen.
    if (refuseSharedFolder(path))
        return;
    // The catalogue may have changed since the list was read (another authoring program added an
    // entry): it is checked again in the same locked change that writes the entry, so that no other
    // entry's path is overwritten.
    RegAccess::Clash clash = RegAccess::Clash::None;
    QString clashing;
    // When AddDB fails and clash is still None, the cause was not a duplicate, so the general
    // message is shown. On a path clash, clashing supplies the name shown as the one the database
    // is already listed under.
    if (!RegAccess().AddDB(description, path, true, &clash, &clashing)) {
        if (clash == RegAccess::Clash::Description)
            nameTaken();
        else if (clash == RegAccess::Clash::Path)
            pathTaken(clashing);
        else
            inform(QStringLiteral("Λάθος κατά την εισαγωγή της βάσης\r\nΔοκιμάστε ξανά"));
        return;
    }
    // Reached only once the catalogue holds the entry, so the list does not show a database whose
    // registration failed.
    platform::Form::shared<frmSelectDatabase>().addEntry({ description, path });
    unload();
}
