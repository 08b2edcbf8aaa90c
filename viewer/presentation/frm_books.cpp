/*
 * Lists the resources whose author or caption contains a text, and shows the rich text of the one
 * chosen. A public fill method loads the window, runs its query through entriesWhere and passes
 * the outcome to fill, which rebuilds the list and stores each file name on its item. A click or a
 * key move then calls showSelectedItem, which turns that stored name into a path, loads the file
 * and restyles it. layOut places both views and runs on load, on show and on each resize.
 */
#include "viewer/presentation/frm_books.h"

#include "platform/database/database.h"
#include "platform/files/error_texts.h"
#include "platform/rtf/rtf_file.h"
#include "platform/rtf/rtf_result.h"
#include "platform/ui/fonts.h"
#include "platform/ui/geometry.h"
#include "platform/ui/key_choosing_tree.h"
#include "platform/ui/message_service.h"
#include "viewer/shell/mod_global.h"

#include <QHeaderView>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

using platform::Geometry;

// Sizes here are in twips, 1440 to the inch. At 96 dpi a pixel is 15 twips, so the window is about
// 401 by 350 pixels and the list 102 pixels high.
const QSize kLoadSizeTwips(6010, 5245);
constexpr int kListHeightTwips = 1530;
constexpr int kTextIndentTwips = 200;
// The text wraps this far inside the view's right edge.
constexpr int kWrapInsetTwips = 450;
// The file name is kept as item data, apart from the visible title, so two entries with the same
// title still open their own files.
constexpr int kKeyRole = Qt::UserRole;

const QColor kTextBackColor(254, 238, 193);

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// An empty list means that nothing matched, while nullopt means that the query failed; fill
// reports only the second.
std::optional<QList<BookEntry>> entriesWhere(platform::Database *database, const QString &titleField,
    const QString &matchField, const QString &text, platform::DbError *error)
{
    if (!database || !database->isOpen()) {
        if (error)
            *error = platform::makeDbError(platform::dberr::ObjectClosed);
        return std::nullopt;
    }
    // The field names are fixed here; the text is a bound value.
    const QString sql = QStringLiteral("SELECT %1, TextPath FROM Resources WHERE %2 LIKE ? ESCAPE '\\'")
                            .arg(titleField, matchField);
    platform::DbError failure;
    auto rows = database->openRecordset(
        sql, { containsPattern(text) }, platform::RecordsetType::Snapshot, &failure);
    if (!rows) {
        if (error)
            *error = failure;
        return std::nullopt;
    }
    QList<BookEntry> entries;
    while (!rows->eof()) {
        entries.append({ textOf(rows->value(titleField)), textOf(rows->value(QStringLiteral("TextPath"))) });
        // moveNext returns a value only on failure. The rows already read are then dropped, so a
        // partial list is never returned as a full one.
        if (const auto moved = rows->moveNext()) {
            if (error)
                *error = *moved;
            return std::nullopt;
        }
    }
    return entries;
}

} // namespace

// For example, 50%_a becomes %50\%\_a%. An empty text becomes %%, which matches every row whose
// field is not Null. The backslash must stay the same character that entriesWhere names in its
// ESCAPE clause.
QString containsPattern(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

// The match is on Author but the title comes from Book, so a matching resource without a book name
// is listed with an empty title.
std::optional<QList<BookEntry>> booksOfAuthor(
    platform::Database *database, const QString &author, platform::DbError *error)
{
    return entriesWhere(database, QStringLiteral("Book"), QStringLiteral("Author"), author, error);
}

std::optional<QList<BookEntry>> entriesWithCaption(
    platform::Database *database, const QString &caption, platform::DbError *error)
{
    return entriesWhere(database, QStringLiteral("Caption"), QStringLiteral("Caption"), caption, error);
}

frmAuthorSources::frmAuthorSources()
{
    setObjectName(QStringLiteral("frmAuthorSources"));
    setWindowTitle(QStringLiteral("Ορμελίνα"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
        | Qt::WindowCloseButtonHint);

    // Key moves arrive through this callback and mouse clicks through itemClicked below; both end
    // in showSelectedItem.
    m_list = new platform::KeyChoosingTree(this, [this](QTreeWidgetItem *) { showSelectedItem(); });
    m_list->setObjectName(QStringLiteral("lvwSrc"));
    m_list->setColumnCount(1);
    m_list->setHeaderLabels({ QStringLiteral("Πηγές") });
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Without sorting, the items stay in the order of the query's rows.
    m_list->setSortingEnabled(false);
    // A stretched last section would take the full header width and override the column width that
    // layOut sets.
    m_list->header()->setStretchLastSection(false);
    const QFont listFont = platform::Fonts::font(QStringLiteral("Times New Roman"), 9.75, true);
    m_list->setFont(listFont);
    connect(m_list, &QTreeWidget::itemClicked, this, [this] { showSelectedItem(); });

    m_text = new QTextEdit(this);
    m_text->setObjectName(QStringLiteral("rtbTextResource"));
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    const QFont textFont = platform::Fonts::font(QStringLiteral("Times New Roman"), 9);
    m_text->setFont(textFont);
    m_text->document()->setDefaultFont(textFont);
}

frmAuthorSources::~frmAuthorSources() = default;

QString frmAuthorSources::itemKey(const QTreeWidgetItem *item)
{
    return item ? item->data(0, kKeyRole).toString() : QString();
}

void frmAuthorSources::onLoad()
{
    // Applied again when the window shows, once its frame is known.
    m_loadSizePending = true;
    // Only the size changes; the window keeps its top left corner.
    setOuterGeometry(QRect(outerGeometry().topLeft(), Geometry::twipsToPixels(kLoadSizeTwips)));
    m_list->move(0, 0);
    // The list's height is set here alone. layOut reads it back from the widget and keeps it, so
    // this must come before the layOut call below.
    m_list->resize(m_list->width(), Geometry::twipsToPixelsY(kListHeightTwips));

    m_text->setReadOnly(true);
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::Base, kTextBackColor);
    m_text->setPalette(palette);
    m_text->clear();
    m_text->setTextColor(Qt::black);
    layOut();
}

void frmAuthorSources::resizeEvent(QResizeEvent *event)
{
    platform::Form::resizeEvent(event);
    layOut();
}

void frmAuthorSources::showEvent(QShowEvent *event)
{
    platform::Form::showEvent(event);
    if (m_loadSizePending) {
        // The flag is dropped after the first show, so showing the window again without a new load
        // keeps whatever size it has by then.
        m_loadSizePending = false;
        setOuterGeometry(QRect(outerGeometry().topLeft(), Geometry::twipsToPixels(kLoadSizeTwips)));
    }
    layOut();
}

void frmAuthorSources::layOut()
{
    const int listHeight = m_list->height();
    // The text view takes all the height below the list, and nothing when the window is shorter
    // than the list.
    m_text->setGeometry(0, listHeight, width(), qMax(0, height() - listHeight));

    const int outerWidth = outerGeometry().width();
    // The list is sized from the outer width, frame included, less 120 twips, and its column is
    // 350 twips narrower again. At 15 twips to the pixel, an outer width of 401 gives a list of
    // 393 pixels and a column of about 370.
    const int listWidth = qMax(0, outerWidth - Geometry::twipsToPixelsX(120));
    m_list->resize(listWidth, listHeight);
    m_list->setColumnWidth(0, qMax(0, listWidth - Geometry::twipsToPixelsX(350)));

    // A fixed wrapping width 450 twips inside the view; a narrower view wraps at its own edge.
    const int textTwips = Geometry::pixelsToTwipsX(m_text->width());
    // At 15 twips to the pixel, a view 400 pixels wide is 6000 twips, so its lines wrap at 5550
    // twips, or 370 pixels. At 450 twips or less the fixed width would be zero or negative.
    if (textTwips > kWrapInsetTwips) {
        m_text->setLineWrapMode(QTextEdit::FixedPixelWidth);
        m_text->setLineWrapColumnOrWidth(Geometry::twipsToPixelsX(textTwips - kWrapInsetTwips));
    } else {
        m_text->setLineWrapMode(QTextEdit::WidgetWidth);
    }
    m_text->viewport()->update();
}

void frmAuthorSources::FillBooksOFAuthor(const QString &Author)
{
    // Loading comes first because onLoad sizes the list and prepares the text view that fill then
    // works on. A null database needs no check here: entriesWhere turns it into an ObjectClosed
    // error, which fill reports.
    load();
    platform::DbError error;
    const auto entries = booksOfAuthor(modGlobal::ContentDatabase.get(), Author, &error);
    fill(entries, error);
}

void frmAuthorSources::ShowEpigrafi(const QString &Book)
{
    load();
    platform::DbError error;
    const auto entries = entriesWithCaption(modGlobal::ContentDatabase.get(), Book, &error);
    fill(entries, error);
}

void frmAuthorSources::fill(const std::optional<QList<BookEntry>> &entries, const platform::DbError &error)
{
    // The old items go even when the query failed, so a failure leaves both views empty before the
    // message appears.
    m_list->clear();
    if (entries) {
        for (const BookEntry &entry : *entries) {
            auto *item = new QTreeWidgetItem(m_list, { entry.title });
            item->setData(0, kKeyRole, entry.textPath);
        }
        // Selected only: its text is loaded by a click.
        if (QTreeWidgetItem *first = m_list->topLevelItem(0)) {
            // Neither of these calls emits itemClicked, so the selection alone does not start
            // showSelectedItem.
            m_list->setCurrentItem(first);
            first->setSelected(true);
        }
    }
    m_text->clear();
    if (!entries)
        platform::MessageService::show(platform::failureText(
            QStringLiteral("Οι πηγές του λήμματος δεν διαβάστηκαν"), error.number, error.description));
}

void frmAuthorSources::showSelectedItem()
{
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    // With nothing selected the current item is used, and with neither the text view is left as it
    // was.
    QTreeWidgetItem *item = selected.isEmpty() ? m_list->currentItem() : selected.first();
    if (!item)
        return;
    const QString key = itemKey(item);
    const QString path = modGlobal::contentFile(modGlobal::ContentKind::RTFs, key);

    m_text->clear();
    platform::RtfResult result;
    // An empty path gets a result of the same form as the loader's, so the single check at the end
    // reports both kinds of failure.
    if (path.isEmpty())
        result = { platform::RtfStatus::FileNotFound, QStringLiteral("Το αρχείο «%1» δεν βρέθηκε.").arg(key),
            false };
    else
        result = platform::loadRtfFile(path, *m_text->document());

    // The whole text black and indented, whatever the file holds; drawn once it is done.
    m_text->setUpdatesEnabled(false);
    QTextCursor cursor(m_text->document());
    // In one edit block the paragraphs are laid out again once it ends; the block character format
    // merged alone would leave them without lines, painted empty until the view is resized.
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    QTextBlockFormat block;
    block.setLeftMargin(kTextIndentTwips / platform::rtf::kTwipsPerUnit);
    // Merging changes only the left margin, and below only the text colour; other formatting from
    // the file, such as bold or alignment, stays.
    cursor.mergeBlockFormat(block);
    QTextCharFormat character;
    character.setForeground(Qt::black);
    cursor.mergeCharFormat(character);
    cursor.mergeBlockCharFormat(character);
    cursor.endEditBlock();
    // Moving the cursor also drops the selection made above; otherwise the view would show the
    // whole text highlighted.
    cursor.setPosition(0);
    m_text->setTextCursor(cursor);
    m_text->setUpdatesEnabled(true);

    // Reported last, when updates are on again and whatever could be loaded is already in the
    // view.
    if (!result.ok())
        platform::MessageService::show(result.message);
}
