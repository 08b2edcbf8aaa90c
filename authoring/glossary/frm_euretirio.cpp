/*
 * Builds and drives the editor window for glossary terms. Toolbar clicks arrive as string keys in
 * runCommand, which passes them to the handlers; these change the record object m_records, and
 * DisplayRec then copies its current term into the widgets. IsAdding and IsModifying hold the
 * editing state and are set before SetEditMode, because the button helpers it calls read them.
 * Input goes back to the record object in save, after ValidateRecord. For a phrase handed over by
 * another editor, DefineHotword finds or starts a term, and relate links the phrase once nothing
 * is being edited.
 */
#include "authoring/glossary/frm_euretirio.h"

#include "authoring/shell/module1.h"
#include "authoring/shell/ormeli_main.h"
#include "authoring/sources/editor_ui.h"
#include "authoring/sources/find_dialog.h"
#include "authoring/sources/frm_src_text.h"
#include "authoring/sources/hot_phrases.h"
#include "authoring/sources/picture_fit.h"
#include "authoring/sources/source_artwork.h"
#include "platform/database/greek_text.h"
#include "platform/files/open_database_files.h"
#include "platform/files/paths.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_writer.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_service.h"
#include "platform/ui/picture_file.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTextCharFormat>
#include <QTextEdit>
#include <QToolButton>

#include <cmath>

using editorui::twips;
using platform::DbError;
using platform::Geometry;
using Medium = Euretirio::Medium;

namespace {

const QString kSaveFirst = QStringLiteral("Πρέπει να αποθηκεύσετε πρώτα");
const QString kAlreadyLinked
    = QStringLiteral("Η πηγή είναι ήδη συσχετισμένη με αυτόν τον όρο του ευρετηρίου με άλλη φράση.\r\n"
                     "Η φράση δεν συσχετίστηκε.");
const QString kLinkSkipped = QStringLiteral(
    "Η φράση δεν συσχετίστηκε: η πηγή κειμένου ή ο όρος του ευρετηρίου δεν υπάρχει πια στη βάση.");

void tell(const QString &text, platform::MessageIcon icon)
{
    platform::MessageService::show(text, platform::MessageButtons::Ok, icon, editorui::kTitle);
}

// The hourglass while a term is stored.
class BusyCursor
{
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

struct MediumTexts
{
    QString title;
    // Labels and patterns alternate between the bars, and semicolons separate the patterns within
    // one entry: "MIDI File (*.mid;*.rmi)|*.mid;*.rmi" is one choice with two extensions.
    QString filter;
};

MediumTexts textsOf(Medium medium)
{
    // There is no default branch, so a compiler that checks enum switches can point here when
    // Medium gains a value. Sound leaves the switch and takes the return below it, which also
    // gives the function a result on every path.
    switch (medium) {
    case Medium::Picture:
        return { QStringLiteral("Εισαγωγή/Αντικατάσταση εικόνας στo Ευρετήριο"),
            QStringLiteral(
                "Bitmap Files (*.bmp) |*.bmp| JPEG Files (*.jpg)|*.jpg| GIF files (*.gif)|*.gif") };
    case Medium::Video:
        return { QStringLiteral("Εισαγωγή/Αντικατάσταση βίντεο στo Ευρετήριο"),
            QStringLiteral("Video (*.avi)|*.avi|Quick Time File (*.mov;*.qt)|*.mov;*.qt|Movie File "
                           "(*.M1v;*.Mp2;*.mpa;*.mpeg;*.mpg)|*.M1v;*.Mp2;*.mpa;*.mpeg;*.mpg") };
    case Medium::Sound:
        break;
    }
    return { QStringLiteral("Εισαγωγή/Αντικατάσταση ήχου στo Ευρετήριο"),
        QStringLiteral(
            "Audio File (*.wav;*.snd;*.au;*.aif;*.aifc;*.aiff)|*.wav;*.snd;*.au;*.aif;*.aifc;*.aiff|"
            "MIDI File (*.mid;*.rmi)|*.mid;*.rmi|MP3 File (*.MP3;*.M3u)|*.MP3;*.M3u") };
}

} // namespace

frmEuretirio::frmEuretirio()
{
    setObjectName(QStringLiteral("frmEuretirio"));
    setWindowTitle(QStringLiteral("Διαχείριση Ευρετηρίου"));
    // Comes before the navigation panel is placed, since the panel's width is worked out from the
    // window's width().
    m_toolbar = editorui::layOutEditor(*this, QSize(11730, 6945));
    // The first argument is the key that runCommand compares, and disableAll looks for the same
    // keys in the actions' object names. A new button needs a branch in runCommand and, if it
    // depends on the editing state, a line in SetEditMode.
    m_toolbar->addButton(QStringLiteral("relate"), QStringLiteral("Συσχέτιση"));
    m_toolbar->addButton(QStringLiteral("close"), QStringLiteral("Έξοδος"));
    m_toolbar->addGap();
    m_toolbar->addButton(QStringLiteral("new"), QStringLiteral("Εισαγωγή νέου όρου ευρετηρίου"));
    m_toolbar->addButton(QStringLiteral("modify"), QStringLiteral("Τροποποίηση"));
    m_toolbar->addButton(QStringLiteral("change"), QStringLiteral("Εισαγωγή/Αντικατάσταση εικόνας"));
    m_toolbar->addButton(QStringLiteral("changevideo"), QStringLiteral("Εισαγωγή/Αντικατάσταση βίντεο"));
    m_toolbar->addButton(QStringLiteral("changesound"), QStringLiteral("Εισαγωγή/Αντικατάσταση ήχου"));
    m_toolbar->addGap();
    m_toolbar->addButton(QStringLiteral("cancel"), QStringLiteral("Ακύρωση"));
    m_toolbar->addButton(QStringLiteral("save"), QStringLiteral("Αποθήκευση"));
    m_toolbar->addButton(QStringLiteral("delimage"), QStringLiteral("Διαγραφή εικόνας"));
    m_toolbar->addButton(QStringLiteral("delvideo"), QStringLiteral("Διαγραφή βίντεο"));
    m_toolbar->addButton(QStringLiteral("delsound"), QStringLiteral("Διαγραφή ήχου"));
    m_toolbar->addButton(QStringLiteral("delete"), QStringLiteral("Διαγραφή"));
    m_toolbar->addGap();
    m_toolbar->addButton(QStringLiteral("query"), QStringLiteral("Αναζήτηση"));
    m_toolbar->addButton(QStringLiteral("refresh"), QStringLiteral("Ανανέωση"));
    m_toolbar->addGap();
    // Four entries without pictures at the far end, under the navigation panel.
    auto *spacer = new QWidget(m_toolbar);
    // The expanding spacer takes up the free width and so pushes the four entries after it to the
    // right end.
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolbar->addWidget(spacer);
    for (const char *key : { "first", "prev", "next", "last" })
        m_toolbar->addButton(QLatin1String(key), QString())->setIcon(QIcon());
    connect(m_toolbar, &editorui::EditorToolbar::buttonClicked, this, &frmEuretirio::runCommand);

    m_navigation = new QWidget(this);
    m_navigation->setObjectName(QStringLiteral("Picture2"));
    // The panel ends at the window's edge.
    const QRect panel = twips(9210, 0, 2535, 600);
    m_navigation->setGeometry(panel.x(), 0, width() - panel.x(), panel.height());
    m_navigation->setAutoFillBackground(true);
    const struct
    {
        // Address of the member that receives the created button, so that one loop can fill
        // m_first, m_previous, m_next and m_last.
        QToolButton **button;
        const char *name;
        const char *key;
        const char *tooltip;
        int left;
    } buttons[] = {
        { &m_first, "cmdFirst", "first", "Πρώτο", 30 },
        { &m_previous, "cmdPrev", "prev", "Προηγούμενο", 660 },
        { &m_next, "cmdnext", "next", "Επόμενο", 1290 },
        { &m_last, "cmdLast", "last", "Τελευταίο", 1890 },
    };
    for (const auto &b : buttons) {
        auto *button = new QToolButton(m_navigation);
        button->setObjectName(QLatin1String(b.name));
        button->setIcon(SourceArtwork::buttonIcon(QLatin1String(b.key)));
        // 36 * 2 / 3 gives icons of 24 by 24 pixels.
        button->setIconSize(QSize(36, 36) * 2 / 3);
        button->setToolTip(QString::fromUtf8(b.tooltip));
        button->setAutoRaise(true);
        // Square buttons as high as the panel.
        button->setGeometry(QRect(twips(b.left, 0, 0, 0).topLeft(), QSize(panel.height(), panel.height())));
        *b.button = button;
        // Copied into the lambda by value, because the table and the loop variable are gone when
        // the button is clicked. The keys are the ones the toolbar entries use, so both ways end
        // in navigate().
        const QString which = QLatin1String(b.key);
        connect(button, &QToolButton::clicked, this, [this, which] { navigate(which); });
    }

    // The label is sized to its text first and then only moved, so the zero width and height given
    // to twips do not matter.
    const auto label = [this](int index, const QString &text, int left, int top) {
        QLabel *made = editorui::makeLabel(text, QStringLiteral("Label1_%1").arg(index), this);
        made->adjustSize();
        made->move(twips(left, top, 0, 0).topLeft());
    };
    label(1, QStringLiteral("Κατηγορία:"), 240, 960);
    m_categories = new QComboBox(this);
    m_categories->setObjectName(QStringLiteral("Combo1"));
    m_categories->setGeometry(twips(1410, 900, 3885, 360));
    label(0, QStringLiteral("Όρος:"), 240, 1530);
    m_term = new QLineEdit(this);
    m_term->setObjectName(QStringLiteral("Text1"));
    m_term->setGeometry(twips(1410, 1470, 3885, 360));
    label(2, QStringLiteral("Επεξήγηση:"), 330, 2040);
    m_explanation = new QTextEdit(this);
    m_explanation->setObjectName(QStringLiteral("Text2"));
    // What is pasted comes in as text, in the formatting where it lands.
    m_explanation->setAcceptRichText(false);
    m_explanation->setGeometry(twips(330, 2340, 4965, 4365));
    m_explanation->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (QWidget *input : std::initializer_list<QWidget *> { m_categories, m_term, m_explanation })
        editorui::useInputFont(input);

    label(5, QStringLiteral("Εικόνα Ευρετηρίου:"), 5760, 2040);
    const PictureFrame pictureFrame = makePictureFrame(this);
    m_frame = pictureFrame.frame;
    m_image = pictureFrame.image;
    m_frame->setGeometry(twips(5760, 2340, 5775, 4365));

    label(3, QStringLiteral("Βίντεο Ευρετηρίου:"), 5760, 930);
    label(4, QStringLiteral("Ήχος Ευρετηρίου:"), 5760, 1530);
    // Makes one icon of a pair that shares a place: index 0 says the medium is present, index 1
    // that it is absent. Only the present one gets the hand cursor and the event filter, so a
    // click on the other plays nothing.
    const auto icon = [this](const QString &name, const QString &medium, bool present, int top) {
        auto *picture = new QLabel(this);
        picture->setObjectName(name);
        picture->setPixmap(SourceArtwork::mediaPicture(medium, present));
        picture->setGeometry(twips(8190, top, 480, 480));
        if (present) {
            picture->setCursor(Qt::PointingHandCursor);
            picture->installEventFilter(this);
        }
        return picture;
    };
    m_video[0] = icon(QStringLiteral("imgVideo_0"), QStringLiteral("video"), true, 840);
    m_video[1] = icon(QStringLiteral("imgVideo_1"), QStringLiteral("video"), false, 840);
    m_sound[0] = icon(QStringLiteral("imgSound_0"), QStringLiteral("sound"), true, 1440);
    m_sound[1] = icon(QStringLiteral("imgSound_1"), QStringLiteral("sound"), false, 1440);
}

// Defined here and not in the header, where FindNextDialog is only declared: destroying the
// unique_ptr m_search needs the complete type.
frmEuretirio::~frmEuretirio() = default;

// Turns a left click on a "present" icon into playback. QLabel has no clicked signal, so the
// release of the button is caught here; returning true ends the event, and everything else goes on
// to the base class.
bool frmEuretirio::eventFilter(QObject *watched, QEvent *event)
{
    // The type is tested before the cast, since only mouse events may be treated as QMouseEvent.
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == m_sound[0] && m_sound[0]->isEnabled()) {
            playSound();
            return true;
        }
        if (watched == m_video[0] && m_video[0]->isEnabled()) {
            playVideo();
            return true;
        }
    }
    return platform::Form::eventFilter(watched, event);
}

void frmEuretirio::onLoad()
{
    editorui::fixChildFrame(*this);
    for (QWidget *input : std::initializer_list<QWidget *> { m_categories, m_term, m_explanation })
        editorui::colourInput(input);
    m_video[1]->setEnabled(false);
    m_sound[1]->setEnabled(false);
    m_video[0]->hide();
    m_sound[0]->hide();
    m_video[1]->show();
    m_sound[1]->show();
    // Cleared before LoadEuretirio, whose call to SetEditMode reads both flags through
    // SetMediaButtons and SetNavButtons. A flag still set would leave the navigation buttons off.
    IsAdding = false;
    IsModifying = false;
    LoadEuretirio();
    LockFields();
}

void frmEuretirio::onUnload()
{
    // The input not saved goes with the record object; the player windows stay open.
    m_search.reset();
    m_records.reset();
    m_hotwordMode = false;
    IsAdding = false;
    IsModifying = false;
}

// The state after a failed load. The four navigation entries of the toolbar stay enabled along
// with close and refresh, but do nothing, because runCommand returns before them when there is no
// record object.
void frmEuretirio::disableAll()
{
    for (QAction *action : m_toolbar->actions()) {
        const QString key = action->objectName();
        // Actions without a name carry no command key and keep their state.
        if (!key.isEmpty())
            action->setEnabled(key == QLatin1String("close") || key == QLatin1String("refresh")
                || key == QLatin1String("first") || key == QLatin1String("prev")
                || key == QLatin1String("next") || key == QLatin1String("last"));
    }
    for (QToolButton *button : { m_first, m_previous, m_next, m_last })
        button->setEnabled(false);
}

// Fills the category list and opens the glossary on a new record object. That object stays local
// until each step has succeeded, so m_records never points to one that is half opened; on failure
// it becomes null and m_broken is set.
void frmEuretirio::LoadEuretirio()
{
    m_categories->clear();
    // Maps a category's key to its row in the combo box, so it has to be emptied and filled
    // together with the box.
    m_typeIndex.clear();
    auto records = std::make_unique<Euretirio>();
    const QString path = platform::joinPath(Module1::DatabaseFolder, Module1::DatabaseFileName);
    std::optional<DbError> failure = records->setDatabasePath(path);
    if (!failure) {
        DbError error;
        if (std::optional<platform::Recordset> types = records->EuretirioTypes(&error)) {
            for (; !types->eof(); types->moveNext()) {
                const QVariant name = types->value(QStringLiteral("EuretirioType"));
                const int id = types->value(QStringLiteral("EuretirioTypeID")).toInt();
                // A category without a name still gets a row, with empty text, so that terms using
                // its key find an entry.
                m_categories->addItem(name.isNull() ? QString() : name.toString(), id);
                // The row just added is the last one: when the first category read has key 7,
                // count() is 1 and 7 maps to row 0.
                m_typeIndex.insert(id, m_categories->count() - 1);
            }
        } else {
            failure = error;
        }
    }
    // QComboBox selects the first item by itself when one is added to an empty box. Without this
    // line a term's category would seem chosen before any term is shown.
    m_categories->setCurrentIndex(-1);
    if (!failure)
        failure = records->OpenRecordset();
    if (failure) {
        // The window stays with empty fields; closing it and trying again later (refresh) work.
        m_records.reset();
        // SetEditMode looks at this flag too and keeps the commands off until a later load
        // succeeds.
        m_broken = true;
        m_term->clear();
        showExplanation(QString());
        clearPicture();
        showIcons();
        disableAll();
        editorui::showLoadError(*failure);
        return;
    }
    m_broken = false;
    // The new object must be in place before the next two calls: SetEditMode would switch
    // everything off without it, and DisplayRec would return at once.
    m_records = std::move(records);
    SetEditMode(false);
    DisplayRec();
}

void frmEuretirio::clearPicture()
{
    m_picture = QImage();
    m_image->clear();
    m_image->hide();
}

// Copies the record object's current term into the widgets, overwriting what was typed there.
// Callers that want to put their own text into a field, as DefineHotword does, must do it
// afterwards.
void frmEuretirio::DisplayRec()
{
    if (!m_records)
        return;
    const Euretirio &term = *m_records;
    m_term->setText(term.Oros());
    showExplanation(term.Epexigisi());
    const auto found = m_typeIndex.find(term.EuretirioTypeID());
    // A key without a row in the list selects nothing. That is how a term saved without a
    // category, stored as 0, comes back, unless some category has the key 0.
    m_categories->setCurrentIndex(found == m_typeIndex.end() ? -1 : found.value());
    const QString picture = term.Picture();
    // Three cases end without a picture: no path, which is normal and silent, a path whose file is
    // gone, and a file that cannot be read. The last two are told to the author, and the rest of
    // the term is shown all the same.
    if (picture.isEmpty()) {
        clearPicture();
    } else if (!QFileInfo(picture).isFile()) {
        clearPicture();
        tell(QStringLiteral("Το αρχείο εικόνας δεν βρέθηκε !!!"), platform::MessageIcon::Exclamation);
    } else {
        QString why;
        const QImage image = platform::readPictureFile(picture, &why);
        if (image.isNull()) {
            clearPicture();
            tell(QStringLiteral("Το αρχείο εικόνας «%1» δεν μπορεί να διαβαστεί.\r\n%2")
                     .arg(platform::fileName(picture), why),
                platform::MessageIcon::Exclamation);
        } else {
            FitPicture(image);
        }
    }
    showIcons();
}

// Shows one icon of each pair according to whether the record object holds a path; whether the
// file exists is tested only on playing. Without a record object, as after a failed load, both
// media count as absent.
void frmEuretirio::showIcons()
{
    const bool video = m_records && !m_records->Video().isEmpty();
    const bool sound = m_records && !m_records->Sound().isEmpty();
    m_video[0]->setVisible(video);
    m_video[1]->setVisible(!video);
    m_sound[0]->setVisible(sound);
    m_sound[1]->setVisible(!sound);
}

void frmEuretirio::FitPicture(const QImage &picture)
{
    // The picture is kept as it was read, before it is fitted to the frame, and shownPicture()
    // returns this one.
    m_picture = picture;
    showFitted(*m_image, *m_frame, picture);
}

// The argument decides the main buttons, while SetMediaButtons and SetNavButtons go by IsAdding
// and IsModifying. Callers therefore set the flags first, or the two groups of buttons would
// disagree.
void frmEuretirio::SetEditMode(bool editing)
{
    if (m_broken || !m_records) {
        disableAll();
        return;
    }
    m_toolbar->setEnabled(QStringLiteral("new"), !editing);
    // With an empty glossary there is nothing to modify or delete, but "new" stays available.
    const bool rows = !m_records->IsEmpty();
    m_toolbar->setEnabled(QStringLiteral("modify"), rows && !editing);
    m_toolbar->setEnabled(QStringLiteral("delete"), rows && !editing);
    for (const char *key : { "change", "changevideo", "changesound", "cancel", "save" })
        m_toolbar->setEnabled(QLatin1String(key), editing);
    m_toolbar->setEnabled(QStringLiteral("query"), !editing);
    m_toolbar->setEnabled(QStringLiteral("refresh"), !editing);
    SetMediaButtons();
    SetNavButtons();
    // Depends on the hand-over alone and not on editing, so a click during editing reaches
    // relate(), which asks the author to save first.
    m_toolbar->setEnabled(QStringLiteral("relate"), m_hotwordMode);
}

void frmEuretirio::SetMediaButtons()
{
    const bool editing = IsAdding || IsModifying;
    m_toolbar->setEnabled(
        QStringLiteral("delimage"), editing && m_records && !m_records->Picture().isEmpty());
    m_toolbar->setEnabled(QStringLiteral("delvideo"), editing && m_records && !m_records->Video().isEmpty());
    m_toolbar->setEnabled(QStringLiteral("delsound"), editing && m_records && !m_records->Sound().isEmpty());
}

// Sets the four buttons from the current position, so it has to run again after each move. It
// starts with all enabled and switches off the ends: when the term is both first and last, all
// four end up disabled.
void frmEuretirio::SetNavButtons()
{
    if (IsAdding || IsModifying || !m_records || m_records->IsEmpty()) {
        for (QToolButton *button : { m_first, m_previous, m_next, m_last })
            button->setEnabled(false);
        return;
    }
    for (QToolButton *button : { m_first, m_previous, m_next, m_last })
        button->setEnabled(true);
    if (m_records->IsFirst()) {
        m_first->setEnabled(false);
        m_previous->setEnabled(false);
    }
    if (m_records->IsLast()) {
        m_last->setEnabled(false);
        m_next->setEnabled(false);
    }
}

void frmEuretirio::showExplanation(const QString &explanation)
{
    // The viewers show a stored rich text formatted and anything else as plain text; so does the
    // editor, so that the author edits the text and not its code. A rich text that cannot be read
    // whole (pictures that cannot be shown included) shows as it is stored, so that saving it loses
    // nothing.
    m_storedExplanation = explanation;
    m_shownRtf.clear();
    m_richExplanation = false;
    // Looks for the rich text mark in the first 64 characters only and ignores blanks before it.
    // The mark is 5 characters long, so it is still found after 59 blanks, while a text that
    // mentions it later on stays plain.
    if (explanation.left(64).trimmed().startsWith(QLatin1String("{\\rtf"))) {
        m_explanation->clear();
        const platform::RtfResult read
            = platform::readRtf(QStringView(explanation), *m_explanation->document());
        // Both conditions are needed. A text read without error but with a dropped picture would
        // lose that picture when written back, so it is shown as its code instead.
        m_richExplanation = read.ok() && read.droppedPictures() == 0;
        // Written from the document right after reading, not taken from the stored text, because
        // the writer may word the same content differently. explanationToStore compares against
        // this to see whether the author changed anything.
        if (m_richExplanation)
            m_shownRtf = platform::writeRtf(*m_explanation->document());
    }
    if (!m_richExplanation) {
        // Plain text takes the box's own font, not the formats of the rich text shown before.
        m_explanation->setCurrentCharFormat(QTextCharFormat());
        m_explanation->setPlainText(explanation);
    }
}

QString frmEuretirio::explanationToStore() const
{
    if (!m_richExplanation)
        return m_explanation->toPlainText().trimmed();
    // Rich text is 7-bit: Greek and everything beyond ASCII are escapes. An explanation left as
    // it was keeps its stored text to the byte.
    const QByteArray rtf = platform::writeRtf(*m_explanation->document());
    // Equal output means nothing was edited, so the original text is returned; otherwise the new
    // one is. Latin-1 is enough for the conversion because the writer's output is 7-bit.
    return rtf == m_shownRtf ? m_storedExplanation : QString::fromLatin1(rtf);
}

// The text fields become read-only and not disabled, so their text can still be selected and
// copied. A combo box has no such mode and is disabled.
void frmEuretirio::LockFields()
{
    m_term->setReadOnly(true);
    m_explanation->setReadOnly(true);
    m_categories->setEnabled(false);
}

void frmEuretirio::UnlockFields()
{
    m_term->setReadOnly(false);
    m_explanation->setReadOnly(false);
    m_categories->setEnabled(true);
}

// Returns one line for each required field left empty, so the author sees both at once; an empty
// result means the input may be saved. The category is not required. The explanation is judged by
// its plain text, since formatting alone is no content.
QString frmEuretirio::ValidateRecord() const
{
    QString message;
    const QString rule = QStringLiteral("Πρέπει να συμπληρώσετε οπωσδήποτε το πεδίο \"%1\"\r\n");
    if (m_term->text().trimmed().isEmpty())
        message += rule.arg(QStringLiteral("Όρος"));
    if (m_explanation->toPlainText().trimmed().isEmpty())
        message += rule.arg(QStringLiteral("Επεξήγηση"));
    return message;
}

void frmEuretirio::fail(const QString &description)
{
    tell(description, platform::MessageIcon::Information);
}

void frmEuretirio::runCommand(const QString &key)
{
    // Closing and refreshing are handled before the test for a record object, because they must
    // work after a failed load. The handlers further down may rely on m_records not being null.
    if (key == QLatin1String("close")) {
        unload();
        return;
    }
    if (key == QLatin1String("refresh")) {
        LoadEuretirio();
        LockFields();
        return;
    }
    if (!m_records)
        return;
    if (key == QLatin1String("new"))
        newTerm();
    else if (key == QLatin1String("modify"))
        modifyTerm();
    else if (key == QLatin1String("change"))
        changePicture();
    else if (key == QLatin1String("changevideo"))
        changeMedium(Medium::Video);
    else if (key == QLatin1String("changesound"))
        changeMedium(Medium::Sound);
    else if (key == QLatin1String("delimage"))
        deleteMedium(Medium::Picture);
    else if (key == QLatin1String("delvideo"))
        deleteMedium(Medium::Video);
    else if (key == QLatin1String("delsound"))
        deleteMedium(Medium::Sound);
    else if (key == QLatin1String("save"))
        save();
    else if (key == QLatin1String("cancel"))
        cancel();
    else if (key == QLatin1String("delete"))
        deleteTerm();
    else if (key == QLatin1String("query"))
        query();
    else if (key == QLatin1String("relate"))
        relate();
    else if (key == QLatin1String("first") || key == QLatin1String("prev") || key == QLatin1String("next")
        || key == QLatin1String("last"))
        navigate(key);
}

void frmEuretirio::newTerm()
{
    // The flags come first for SetEditMode, and AddNew comes before it too, so that the delete
    // buttons for media are set from the new term's paths and not from those of the term shown
    // before.
    IsAdding = true;
    IsModifying = false;
    m_records->AddNew();
    SetEditMode(true);
    DisplayRec();
    UnlockFields();
}

void frmEuretirio::modifyTerm()
{
    // Asked before any state changes: when the record object refuses, the window goes on browsing
    // with its fields locked.
    if (auto error = m_records->Edit()) {
        fail(error->description);
        return;
    }
    IsModifying = true;
    IsAdding = false;
    SetEditMode(true);
    UnlockFields();
}

QString frmEuretirio::chooseFile(Medium medium)
{
    const MediumTexts texts = textsOf(medium);
    platform::FileDialogRequest request;
    request.title = texts.title;
    request.filter = texts.filter;
    request.filterIndex = 1;
    request.fileMustExist = true;
    return CMDlgS.showOpen(request);
}

// Unlike video and sound, a picture is read at once, so one that cannot be shown is refused while
// the earlier picture and its path are still in place.
void frmEuretirio::changePicture()
{
    if (!IsAdding && !IsModifying)
        return;
    const QString chosen = chooseFile(Medium::Picture);
    if (chosen.isEmpty())
        return;
    QString why;
    const QImage picture = platform::readPictureFile(chosen, &why);
    if (picture.isNull()) {
        // The path is taken only once the picture shows.
        fail(QStringLiteral("Το αρχείο «%1» δεν μπορεί να χρησιμοποιηθεί ως εικόνα.\r\n%2")
                 .arg(platform::fileName(chosen), why));
        return;
    }
    FitPicture(picture);
    m_records->setPicture(chosen);
    // Only this button changes, so it is set directly; the editing state stays as it is.
    m_toolbar->setEnabled(QStringLiteral("delimage"), true);
}

// Called for video and sound; pictures go through changePicture. The choices between two texts
// below take whatever is not video as sound.
void frmEuretirio::changeMedium(Medium medium)
{
    if (!IsAdding && !IsModifying)
        return;
    const QString chosen = chooseFile(medium);
    if (chosen.isEmpty())
        return;
    // Its file is copied when the term is saved; an open database is refused before anything reads it.
    if (platform::isOpenDatabaseFile(chosen)) {
        fail(QStringLiteral("Το αρχείο «%1» δεν μπορεί να χρησιμοποιηθεί ως %2.\r\n%3")
                 .arg(platform::fileName(chosen),
                     medium == Medium::Video ? QStringLiteral("βίντεο") : QStringLiteral("ήχος"),
                     platform::openDatabaseFileReason()));
        return;
    }
    m_records->setMedia(medium, chosen);
    m_toolbar->setEnabled(
        medium == Medium::Video ? QStringLiteral("delvideo") : QStringLiteral("delsound"), true);
    showIcons();
}

void frmEuretirio::deleteMedium(Medium medium)
{
    if (!IsAdding && !IsModifying)
        return;
    // An empty path stands for "no medium", which is what DisplayRec, showIcons and
    // SetMediaButtons test for.
    m_records->setMedia(medium, QString());
    switch (medium) {
    case Medium::Picture:
        clearPicture();
        m_toolbar->setEnabled(QStringLiteral("delimage"), false);
        break;
    case Medium::Video:
        m_toolbar->setEnabled(QStringLiteral("delvideo"), false);
        break;
    case Medium::Sound:
        m_toolbar->setEnabled(QStringLiteral("delsound"), false);
        break;
    }
    showIcons();
}

void frmEuretirio::save()
{
    if (!IsAdding && !IsModifying)
        return;
    const QString message = ValidateRecord();
    if (!message.isEmpty()) {
        tell(message, platform::MessageIcon::Critical);
        return;
    }
    {
        // Lives only in this block, so the normal cursor is back before DisplayRec runs and
        // possibly shows a message about the picture.
        const BusyCursor busy;
        m_records->setOros(m_term->text().trimmed());
        m_records->setEpexigisi(explanationToStore());
        // With no category selected the key is stored as 0.
        m_records->setEuretirioTypeID(
            m_categories->currentIndex() < 0 ? 0 : m_categories->currentData().toInt());
        if (auto error = m_records->Update()) {
            // The window stays editing with the author's input, to save again or cancel.
            fail(error->description);
            return;
        }
    }
    // Shows the term as the record object holds it after the update. It also renews the stored
    // explanation and its comparison text, so that the next edit is measured against what was just
    // saved.
    DisplayRec();
    IsAdding = false;
    IsModifying = false;
    SetEditMode(false);
    LockFields();
}

void frmEuretirio::cancel()
{
    // Cleared before SetEditMode, which would otherwise leave the navigation buttons off.
    // DisplayRec then replaces the typed input with the record object's values.
    IsAdding = false;
    IsModifying = false;
    m_records->CancelUpdate();
    DisplayRec();
    SetEditMode(false);
    LockFields();
}

void frmEuretirio::deleteTerm()
{
    if (IsAdding || IsModifying || m_records->IsEmpty())
        return;
    const auto answer
        = platform::MessageService::show(QStringLiteral("Θέλετε να διαγραφεί το επιλεγμένο θέμα ευρετηρίου?"),
            platform::MessageButtons::YesNo, platform::MessageIcon::Critical, QStringLiteral("ΠΡΟΣΟΧΗ"), 2);
    if (answer != platform::MessageAnswer::Yes)
        return;
    if (auto error = m_records->Delete()) {
        fail(error->description);
        return;
    }
    DisplayRec();
    // The buttons are worked out again because the deleted term may have been the last one left,
    // or the position may now be at an end of the glossary.
    SetEditMode(false);
}

// The dialog is a member while it is open, so frmSearchEuret() can return it and onUnload can
// destroy it. The signal is connected before showModal, because the author's finds arrive in
// GotoID while that call is still running.
void frmEuretirio::query()
{
    if (IsAdding || IsModifying)
        return;
    m_search = std::make_unique<frmSearchEuretirio>();
    connect(m_search.get(), &FindNextDialog::GotoID, this, &frmEuretirio::GotoID);
    m_search->showModal(&platform::Form::shared<OrmeliMain>());
    m_search.reset();
}

void frmEuretirio::GotoID(qint32 ID)
{
    if (!m_records)
        return;
    m_records->MoveToPK(ID);
    DisplayRec();
    SetNavButtons();
}

void frmEuretirio::navigate(const QString &which)
{
    // These tests are needed although SetNavButtons disables the panel's buttons: the toolbar
    // entries with the same keys are not touched by SetEditMode and can still call this during
    // editing, where a move would take the record away from under the input.
    if (!m_records || IsAdding || IsModifying)
        return;
    if (which == QLatin1String("first"))
        m_records->MoveFirst();
    else if (which == QLatin1String("prev"))
        m_records->MovePrevious();
    else if (which == QLatin1String("next"))
        m_records->MoveNext();
    else
        m_records->MoveLast();
    SetNavButtons();
    DisplayRec();
}

void frmEuretirio::DefineHotword()
{
    // Loading comes before the mode is set and the button enabled, since onLoad leads to
    // SetEditMode, which sets "relate" from the mode as it was.
    load();
    m_hotwordMode = true;
    // A glossary that could not be read links nothing.
    m_toolbar->setEnabled(QStringLiteral("relate"), m_records != nullptr);
    if (!m_records)
        return;
    qint32 id = 0;
    if (platform::Database *db = Module1::ContentDatabase.get(); db && db->isOpen()) {
        // The phrase is bound as a value, so quotes in it do no harm. The collation is part of the
        // SQL syntax and cannot be bound, so its name is put into the text.
        if (auto error
            = db->forEachRow(QStringLiteral("SELECT EuretirioID FROM Euretirio WHERE Oros = ? COLLATE %1 "
                                            "ORDER BY EuretirioID")
                                 .arg(QLatin1String(platform::kGreekCollation)),
                { ExactPhrase }, [&id](const platform::QueryRow &row) {
                    // Rows come in ascending key order and only the first is kept: if terms 4 and
                    // 9 both match, 4 is shown. 0 means that no term matched.
                    if (id == 0)
                        id = qint32(row.integer(0));
                })) {
            editorui::showCommandError(*error);
            return;
        }
    }
    if (id == 0) {
        // Must come before the text is set, because newTerm calls DisplayRec, which fills the
        // field from the new record. The term is not saved yet, so it cannot be linked until the
        // author saves it.
        newTerm();
        m_term->setText(hotphrases::trimmedPhrase(ExactPhrase));
    } else {
        m_records->MoveToPK(id);
        SetNavButtons();
        DisplayRec();
    }
}

void frmEuretirio::relate()
{
    // A term being added or changed may not be stored yet as it is shown, so the link waits until
    // editing has ended.
    if (IsAdding || IsModifying) {
        tell(kSaveFirst, platform::MessageIcon::Information);
        return;
    }
    LinkHotword();
}

// Relies on m_records being there, which runCommand has tested. Each refusal returns before the
// phrase and the source key are cleared, so the hand-over stays valid for another term.
void frmEuretirio::LinkHotword()
{
    m_toolbar->setEnabled(QStringLiteral("relate"), false);
    const qint32 term = m_records->EuretirioID();
    const qint32 source = Module1::HotwordResourceID;
    // The link first: a refused one marks nothing.
    const LinkResult link = Module1::LinkGlossaryHotword(term, source, ExactPhrase);
    switch (link.status) {
    case LinkResult::Status::Linked:
        break;
    case LinkResult::Status::AlreadyLinked:
        fail(kAlreadyLinked);
        return;
    case LinkResult::Status::Skipped:
        fail(kLinkSkipped);
        return;
    case LinkResult::Status::Failed:
        // A failure that carries no error of its own is told with the generic database error, so
        // the message always has a text.
        fail(link.error.value_or(platform::makeDbError(platform::dberr::Generic)).description);
        return;
    }
    // MarkHotwordInText, at the place where the phrase was chosen.
    const QString phrase = hotphrases::trimmedPhrase(ExactPhrase);
    // The trimmed phrase gives the length to mark from HotwordSelStart, counted in UTF-16 units as
    // QString does. If marking fails, the link written above remains and the author is only told.
    if (!frmSrcText::markNewHotPhrase(
            source, hotphrases::Kind::Glossary, Module1::HotwordSelStart, int(phrase.size()), term))
        tell(frmSrcText::kNotMarked, platform::MessageIcon::Information);
    // The hand-over is used up only here, after the link exists. Unloading then ends the hotword
    // mode through onUnload.
    ExactPhrase.clear();
    Module1::HotwordResourceID = 0;
    unload();
}

bool frmEuretirio::openPlayer(int medium, const QString &file, const QString &missing)
{
    // isFile() also turns away folders. MediaSelected is set only after this test, so a missing
    // file leaves the earlier choice alone.
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        tell(missing, platform::MessageIcon::Exclamation);
        return false;
    }
    MediaSelected = medium;
    // The player takes its paths from the members SoundPath and VideoPath, not from the file
    // argument, which serves only for the test above. The windows belong to m_players, so closing
    // the editor does not close them.
    glossaryplayer::frmMediaPlayer &player = m_players.create(
        { MediaSelected, SoundPath, VideoPath }, platform::Form::shared<OrmeliMain>().clientArea());
    Module1::CenterForm(player);
    return true;
}

void frmEuretirio::playSound()
{
    if (!m_records)
        return;
    // Stored before openPlayer, which hands this member to the player. It changes even when the
    // file turns out to be missing, while SoundLoaded is set only when a player was opened.
    SoundPath = m_records->Sound();
    if (openPlayer(0, SoundPath, QStringLiteral("Το αρχείο ήχου δεν βρέθηκε !!!")))
        SoundLoaded = true;
}

void frmEuretirio::playVideo()
{
    if (!m_records)
        return;
    // Same order as for sound: the path member first, then the player that reads it.
    VideoPath = m_records->Video();
    if (openPlayer(1, VideoPath, QStringLiteral("Το αρχείο βίντεο δεν βρέθηκε !!!")))
        VideoLoaded = true;
}
