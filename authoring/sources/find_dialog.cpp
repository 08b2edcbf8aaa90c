/*
 * Searches one table for a phrase and walks through the rows found. Each press of the find button
 * compares the field and text with the last query: a changed pair goes through runQuery, which
 * fills m_hits with row keys, while the same pair moves m_position along that list. showHit then
 * emits the key at the position and puts the count in the title. Since only keys are kept,
 * stepping needs no database. The subclasses at the end supply nothing but a FindDialogDesign.
 */
#include "authoring/sources/find_dialog.h"

#include "authoring/shell/module1.h"
#include "authoring/sources/editor_ui.h"
#include "authoring/sources/source_artwork.h"
#include "platform/database/database.h"
#include "platform/files/paths.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_service.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using editorui::twips;
using platform::DbError;

namespace {

const QString kCaption = QStringLiteral("Αναζήτηση");
const QString kNoHits = QStringLiteral("Δεν υπάρχουν εγγραφές που να ικανοποιούν τις προϋποθέσεις");

QFont dialogFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(9.75);
    return font;
}

// Wraps its text, since the longer prompt is given a box 480 twips high to run over two lines.
QLabel *blueLabel(const QString &text, const QString &name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(dialogFont());
    label->setWordWrap(true);
    label->setAttribute(Qt::WA_TranslucentBackground);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, QColor(0, 0, 192));
    label->setPalette(colours);
    return label;
}

} // namespace

// The parameter is moved from, so the body reads m_design. The button row is centred: 1200 twips
// on the left, and on the right 5460 - (2805 + 1455) = 1200.
FindNextDialog::FindNextDialog(FindDialogDesign design)
    : m_design(std::move(design))
{
    setObjectName(m_design.windowName);
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const QSize client = platform::Geometry::twipsToPixels(QSize(5460, 2895));
    setFixedSize(client);
    setFont(dialogFont());

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(SourceArtwork::editorBackground(client));
    picture->setGeometry(QRect(QPoint(), client));

    m_fieldLabel
        = blueLabel(QStringLiteral("Επιλέξτε το πεδίο πάνω στο οποίο επιθυμείτε να γίνει η αναζήτηση"),
            QStringLiteral("Label2"), this);
    m_fieldLabel->setGeometry(twips(240, 120, 4980, 480));
    m_fields = new QComboBox(this);
    m_fields->setObjectName(QStringLiteral("Combo1"));
    m_fields->setGeometry(twips(240, 660, 4980, 315));
    m_phraseLabel
        = blueLabel(QStringLiteral("Εισαγωγή φράσης/λέξης για αναζήτηση"), QStringLiteral("Label1"), this);
    m_phraseLabel->setGeometry(twips(240, 1140, 4980, 285));
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setGeometry(twips(240, 1500, 4980, 360));
    m_ok = new QPushButton(QStringLiteral("Εύρεση"), this);
    m_ok->setObjectName(QStringLiteral("CmdOk"));
    m_ok->setGeometry(twips(1200, 2160, 1455, 495));
    m_cancel = new QPushButton(QStringLiteral("Ακύρωση"), this);
    m_cancel->setObjectName(QStringLiteral("CmdCancel"));
    m_cancel->setGeometry(twips(2805, 2160, 1455, 495));
    // Neither button answers Enter or Esc.
    for (QPushButton *button : { m_ok, m_cancel }) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    // The tab order starts at the text box although the field list stands above it, matching the
    // focus that onLoad sets.
    setTabOrder(m_text, m_fields);
    setTabOrder(m_fields, m_ok);
    setTabOrder(m_ok, m_cancel);

    // A text of blanks alone cannot be searched for. The trimming serves this test only; the query
    // gets the text as typed.
    connect(m_text, &QLineEdit::textChanged, this,
        [this](const QString &text) { m_ok->setEnabled(!text.trimmed().isEmpty()); });
    connect(m_ok, &QPushButton::clicked, this, &FindNextDialog::find);
    connect(m_cancel, &QPushButton::clicked, this, [this] { unload(); });
}

FindNextDialog::~FindNextDialog() = default;

// Starts a fresh search but keeps whatever text is in the box, which is why the button's state is
// worked out again here. The field list is cleared before it is filled, so a repeated load does
// not double its entries.
void FindNextDialog::onLoad()
{
    setWindowTitle(kCaption);
    m_fields->clear();
    m_fields->addItems(m_design.fieldCaptions);
    m_fields->setCurrentIndex(0);
    m_ok->setEnabled(!m_text->text().trimmed().isEmpty());
    // Without this, the first press after a reload could match the old query and step through an
    // emptied hit list instead of searching.
    m_lastQuery.reset();
    m_hits.clear();
    m_position = 0;
    // Centred on its owner.
    if (QWidget *owner = parentWidget())
        move(owner->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    m_text->setFocus();
}

// Typing a*b_ gives %a%b\_%: the star becomes a wildcard, the underscore is escaped to stand for
// itself, and the outer percent signs let the match lie anywhere. A typed backslash is doubled,
// because it is the escape character.
QString FindNextDialog::likePattern(const QString &typed)
{
    QString pattern = QStringLiteral("%");
    for (const QChar c : typed) {
        if (c == QLatin1Char('*'))
            pattern += QLatin1Char('%');
        else if (c == QLatin1Char('?'))
            pattern += QLatin1Char('_');
        else if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            pattern += QLatin1Char('\\') + c;
        else
            pattern += c;
    }
    return pattern + QLatin1Char('%');
}

// The old hits are replaced only once the new query has opened; a failure before that returns
// false and leaves them as they were.
bool FindNextDialog::runQuery(int fieldIndex, const QString &typed)
{
    // Owns the connection only when the design asks for one; db is the plain pointer used in both
    // cases. The early returns release it through the unique_ptr.
    std::unique_ptr<platform::Database> own;
    platform::Database *db = Module1::ContentDatabase.get();
    DbError error;
    if (m_design.ownConnection) {
        own = platform::Database::open(platform::joinPath(Module1::DatabaseFolder, Module1::DatabaseFileName),
            platform::OpenMode::Shared, &error);
        db = own.get();
    } else if (!db || !db->isOpen()) {
        // The shared connection being absent or closed is turned into an error value, so it takes
        // the same message path as a failed open.
        error = platform::makeDbError(platform::dberr::ObjectClosed);
        db = nullptr;
    }
    if (!db) {
        editorui::showLoadError(error);
        return false;
    }
    // Index 0 is the first field and any other index the second; a design with a single field
    // falls back to that one.
    const QString field = m_design.fields.value(fieldIndex == 0 ? 0 : 1, m_design.fields.value(0));
    // Table, field and condition texts come from the design and are built into the statement; the
    // typed phrase is bound as a parameter, so quotes in it cannot end the SQL string.
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(m_design.keyField, m_design.table);
    // The parentheses matter for a condition with OR: AND binds tighter, so without them
    // "ResTypeID = 1 OR ResTypeID = 6" would let in type 1 rows whatever their text.
    if (!m_design.condition.isEmpty())
        sql += QStringLiteral("(%1) AND ").arg(m_design.condition);
    // The escape character must stay the one likePattern writes. The key as last sort term gives
    // rows with equal sort values a fixed order.
    sql += QStringLiteral("%1 LIKE ? ESCAPE '\\' ORDER BY %2 COLLATE GREEK, %3")
               .arg(field, m_design.sortField, m_design.keyField);
    auto records = db->openRecordset(sql, { likePattern(typed) }, platform::RecordsetType::Snapshot, &error);
    if (!records) {
        editorui::showLoadError(error);
        return false;
    }
    m_hits.clear();
    for (; !records->eof(); records->moveNext())
        m_hits << records->value(m_design.keyField).toInt();
    // The recordset is closed while its connection is still there.
    records->close();
    // A connection of the dialog's own goes with the list built.
    own.reset();
    setWindowTitle(kCaption);
    return true;
}

// A position outside the list emits nothing and leaves the title alone. The position counts from 0
// and the title from 1, so position 0 of three hits reads as 1 of 3.
void FindNextDialog::showHit()
{
    if (m_position < 0 || m_position >= m_hits.size())
        return;
    emit GotoID(m_hits.at(m_position));
    setWindowTitle(QStringLiteral("Αναζήτηση (%1η εγγραφή από %2)").arg(m_position + 1).arg(m_hits.size()));
}

// With three hits, the first press queries and shows hit 1, the next two show hits 2 and 3, and
// the fourth asks whether to start again. Changing the field or the text at any point leads to a
// new query.
void FindNextDialog::find()
{
    const int fieldIndex = m_fields->currentIndex();
    const QString typed = m_text->text();
    // Reduced to 0 or 1 as runQuery does. The text is compared untrimmed, so an added blank makes
    // a different query.
    const auto query = std::make_pair(fieldIndex == 0 ? 0 : 1, typed);
    if (!m_lastQuery || *m_lastQuery != query) {
        if (!runQuery(query.first, typed))
            return;
        // Stored only after the query has run, so a failed one is tried again on the next press.
        // An empty result is stored too, and repeating it brings the message without another
        // query.
        m_lastQuery = query;
        if (m_hits.isEmpty()) {
            editorui::inform(kNoHits);
            setWindowTitle(QStringLiteral("Αναζήτηση (Δέν βρέθηκαν εγγραφές)"));
        } else {
            m_position = 0;
            showHit();
        }
        return;
    }
    const int count = m_hits.size();
    if (count == 1) {
        editorui::inform(QStringLiteral("Υπάρχει μόνο μία εγγραφή που να ικανοποιεί τις προϋποθέσεις"));
    } else if (count == 0) {
        editorui::inform(kNoHits);
    } else if (m_position < count - 1) {
        ++m_position;
        showHit();
    } else {
        const auto answer = platform::MessageService::show(
            QStringLiteral("Δεν υπάρχουν άλλες εγγραφές.\r\nΘέλετε να ψάξετε από την αρχή;"),
            platform::MessageButtons::YesNoCancel, platform::MessageIcon::Information, editorui::kTitle, 1);
        // Starting again reuses the stored keys and does not read the database. Any other answer
        // leaves the position on the last hit, so the next press asks once more.
        if (answer == platform::MessageAnswer::Yes) {
            m_position = 0;
            showHit();
        }
    }
}

frmSearchXartisResource::frmSearchXartisResource()
    : FindNextDialog({ QStringLiteral("frmSearchXartisResource"), QStringLiteral("Resources"),
        QStringLiteral("ResourceID"), QStringLiteral("ResTypeID = 5"), { QStringLiteral("Επικεφαλίδα") },
        { QStringLiteral("Caption") }, QStringLiteral("Caption"), true })
{
}

// Passes false for ownConnection, so it reads through Module1's shared connection, which must be
// open. Hits are ordered by Author even when Book is the field searched.
frmSearchTextResource::frmSearchTextResource()
    : FindNextDialog(
        { QStringLiteral("frmSearchTextResource"), QStringLiteral("Resources"), QStringLiteral("ResourceID"),
            QStringLiteral("ResTypeID = 2"), { QStringLiteral("Συγγραφέας"), QStringLiteral("Βιβλίο") },
            { QStringLiteral("Author"), QStringLiteral("Book") }, QStringLiteral("Author"), false })
{
}

// Covers two resource types; the OR relies on the parentheses runQuery puts round the condition.
frmSearchImageResource::frmSearchImageResource()
    : FindNextDialog({ QStringLiteral("frmSearchImageResource"), QStringLiteral("Resources"),
        QStringLiteral("ResourceID"), QStringLiteral("ResTypeID = 1 OR ResTypeID = 6"),
        { QStringLiteral("Επικεφαλίδα"), QStringLiteral("Λεζάντα") },
        { QStringLiteral("Caption"), QStringLiteral("Lezanda") }, QStringLiteral("Caption"), true })
{
}

// The empty condition adds no filter, so the whole table is searched.
frmSearchEuretirio::frmSearchEuretirio()
    : FindNextDialog({ QStringLiteral("frmSearchEuretirio"), QStringLiteral("Euretirio"),
        QStringLiteral("EuretirioID"), QString(), { QStringLiteral("Όρος"), QStringLiteral("Επεξήγηση") },
        { QStringLiteral("Oros"), QStringLiteral("Epexigisi") }, QStringLiteral("Oros"), true })
{
}
