/*
 * Lists the glossary links and comment phrases of one text source and deletes the link the author
 * selects. Module1::HotwordListResourceID names the source: FillLists reads it to query both
 * lists, and the unmark and delete steps use it to find the same link row again. Each list item
 * carries its database id, which leads from a selection back to its row. A delete first clears the
 * phrase's marking in the open text editor, then removes the link, then fills the lists again.
 * Closing the window resets the shared id to -1.
 */
#include "authoring/sources/frm_hotword.h"

#include "authoring/shell/module1.h"
#include "authoring/sources/frm_src_text.h"
#include "authoring/sources/hot_phrases.h"
#include "authoring/sources/source_artwork.h"
#include "platform/database/database.h"
#include "platform/ui/geometry.h"
#include "platform/ui/mdi_windows.h"
#include "platform/ui/message_service.h"

#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalBlocker>

using editorui::twips;
using platform::Geometry;

namespace {

const QString kDeleteTitle = QStringLiteral("Διαγραφή Συσχέτισης");

// Only Yes lets a delete go on; whatever else the message service returns counts as a refusal.
bool confirmed(const QString &question)
{
    return platform::MessageService::show(
               question, platform::MessageButtons::YesNo, platform::MessageIcon::None, kDeleteTitle, 1)
        == platform::MessageAnswer::Yes;
}

// Gives null both when there is no content database and when it is closed, so callers need a
// single test before they query.
platform::Database *database()
{
    platform::Database *db = Module1::ContentDatabase.get();
    return db && db->isOpen() ? db : nullptr;
}

// The first text of a query; empty when it cannot run or finds nothing.
QString firstText(const QString &sql, const QVariantList &parameters)
{
    QString text;
    if (platform::Database *db = database()) {
        // The callback runs for each row, so the flag holds on to the first one. It is set even
        // when that row's text is empty; testing the text instead would let a later row replace
        // it.
        bool read = false;
        db->forEachRow(sql, parameters, [&](const platform::QueryRow &row) {
            if (!read)
                text = row.text(0);
            read = true;
        });
    }
    return text;
}

} // namespace

frmHotword::frmHotword()
{
    setObjectName(QStringLiteral("frmHotword"));
    setWindowTitle(QStringLiteral("Φράσεις Ευρετηρίου - Σχόλια"));
    setWindowIcon(SourceArtwork::windowIcon());
    resize(Geometry::twipsToPixels(QSize(5400, 5760)));
    setMinimumSize(Geometry::twipsToPixels(QSize(2400, 2880)));

    m_toolbar = new editorui::EditorToolbar(this);
    m_toolbar->addButton(QStringLiteral("close"), QStringLiteral("Έξοδος"));
    m_toolbar->addButton(QStringLiteral("delete"), QStringLiteral("Διαγραφή"));
    connect(m_toolbar, &editorui::EditorToolbar::buttonClicked, this, &frmHotword::runCommand);

    m_glossaryLabel
        = editorui::makeLabel(QStringLiteral("Φράσεις ευρετηρίου:"), QStringLiteral("Label1"), this);
    m_commentsLabel = editorui::makeLabel(QStringLiteral("Σχόλια:"), QStringLiteral("Label2"), this);
    // layOut reads the height of a label to place the lists, so the labels must have their final
    // size before it runs.
    for (QLabel *label : { m_glossaryLabel, m_commentsLabel })
        label->adjustSize();
    const auto makeList = [this](const QString &name) {
        auto *list = new QListWidget(this);
        list->setObjectName(name);
        editorui::useInputFont(list);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        return list;
    };
    m_glossary = makeList(QStringLiteral("List1"));
    m_comments = makeList(QStringLiteral("List2"));
    // The members start out bound to no list; they can be tied to the real ones only now that
    // these exist.
    m_glossaryWidth = editorui::ListWidthKeeper(m_glossary);
    m_commentsWidth = editorui::ListWidthKeeper(m_comments);
    // At most one item of the window is selected.
    connect(m_glossary, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_glossary->selectedItems().isEmpty()) {
            // Blocked so that clearing the other list does not set off that list's own selection
            // handler.
            const QSignalBlocker quiet(m_comments);
            m_comments->clearSelection();
            m_comments->setCurrentRow(-1);
        }
    });
    connect(m_comments, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_comments->selectedItems().isEmpty()) {
            const QSignalBlocker quiet(m_glossary);
            m_glossary->clearSelection();
            m_glossary->setCurrentRow(-1);
        }
    });
    layOut();
}

frmHotword::~frmHotword() = default;

void frmHotword::layOut()
{
    const int margin = Geometry::twipsToPixelsX(120);
    const int top = twips(0, 0, 0, 600).height();
    m_toolbar->setGeometry(0, 0, width(), top);
    const int labelHeight = m_glossaryLabel->height() + 2;
    // Toolbar, two labels and three margins come off the height, and the lists share the rest.
    // With height 384, toolbar 40, labels 15 and margins 8, each list gets (384 - 40 - 30 - 24) /
    // 2 = 145 pixels. The floor of 30 keeps the size positive in a very low window.
    const int listHeight = qMax(30, (height() - top - 2 * labelHeight - 3 * margin) / 2);
    const int listWidth = qMax(30, width() - 2 * margin);
    int y = top + margin;
    m_glossaryLabel->move(margin, y);
    y += labelHeight;
    m_glossary->setGeometry(margin, y, listWidth, listHeight);
    y += listHeight + margin;
    m_commentsLabel->move(margin, y);
    y += labelHeight;
    m_comments->setGeometry(margin, y, listWidth, listHeight);
}

void frmHotword::resizeEvent(QResizeEvent *event)
{
    platform::Form::resizeEvent(event);
    layOut();
}

void frmHotword::onLoad()
{
    editorui::fixChildFrame(*this, true);
    if (QWidget *frame = subWindow())
        frame->setWindowFlags(frame->windowFlags() & ~Qt::WindowMaximizeButtonHint);
    editorui::colourInput(m_glossary);
    editorui::colourInput(m_comments);
    FillLists();
}

void frmHotword::onUnload()
{
    Module1::HotwordListResourceID = -1;
    // Closed while it is in front, the list gives the front back to the text editor that showed it,
    // not to the window the area would take next.
    QMdiArea *area = mdiArea();
    frmSrcText *editor = platform::Form::sharedIfCreated<frmSrcText>();
    // The editor gets the front only if this window holds it now and the editor is loaded, in the
    // same area and not minimized. In any other state, closing the list leaves the window order
    // alone.
    if (area && subWindow() && area->activeSubWindow() == subWindow() && editor && editor->isLoaded()
        && editor->mdiArea() == area && editor->subWindow() && !editor->subWindow()->isMinimized())
        platform::bringToFront(*editor);
}

void frmHotword::present()
{
    // Must be read before CenterForm, which loads the window. A first load fills the lists through
    // onLoad; only a window that was open already needs the FillLists below to show the new
    // source.
    const bool wasLoaded = isLoaded();
    Module1::CenterForm(*this);
    if (wasLoaded)
        FillLists();
    if (QWidget *frame = subWindow())
        frame->raise();
}

// A list other than the glossary one is answered with the extent of the comments list.
int frmHotword::extentOf(const QListWidget *list) const
{
    return list == m_glossary ? m_glossaryWidth.extent() : m_commentsWidth.extent();
}

void frmHotword::CheckListBox(QListWidget *list, const QString &text)
{
    (list == m_glossary ? m_glossaryWidth : m_commentsWidth).measure(text, true);
}

// Clears both lists and their width keepers before it queries, so without an open database the
// window shows empty lists, not those of the previous source.
void frmHotword::FillLists()
{
    m_glossary->clear();
    m_comments->clear();
    m_glossaryWidth.reset();
    m_commentsWidth.reset();
    const qint32 source = Module1::HotwordListResourceID;
    const auto fill
        = [this, source](QListWidget *list, editorui::ListWidthKeeper &width, const QString &sql) {
              platform::Database *db = database();
              if (!db)
                  return;
              width.setWidest(0);
              // A query that fails leaves its list empty.
              db->forEachRow(sql, { source }, [&](const platform::QueryRow &row) {
                  auto *item = new QListWidgetItem(row.text(0), list);
                  // deleteSelected reads this id back. It is an EuretirioID in the first list and
                  // a CommentID in the second, so it means something only together with its list.
                  item->setData(Qt::UserRole, qint32(row.integer(1)));
                  CheckListBox(list, item->text());
              });
          };
    fill(m_glossary, m_glossaryWidth,
        QStringLiteral("SELECT Euretirio.Oros, Euretirio.EuretirioID FROM Euretirio INNER JOIN "
                       "RelEuretirioResource ON Euretirio.EuretirioID = RelEuretirioResource.EuretirioID "
                       "WHERE RelEuretirioResource.ResourceID = ?"));
    fill(m_comments, m_commentsWidth,
        QStringLiteral("SELECT ExactPhrase, CommentID FROM RelCommentResource WHERE ResourceID = ?"));
    // No row starts selected, so delete asks nothing until the author picks one.
    for (QListWidget *list : { m_glossary, m_comments }) {
        const QSignalBlocker quiet(list);
        list->clearSelection();
        list->setCurrentRow(-1);
    }
}

void frmHotword::runCommand(const QString &key)
{
    if (key == QLatin1String("close"))
        unload();
    else if (key == QLatin1String("delete"))
        deleteSelected();
}

// The two selection handlers keep at most one list selected, so normally one of the two questions
// is asked. The lists are filled again even after a refusal, which also drops the selection.
void frmHotword::deleteSelected()
{
    if (const QList<QListWidgetItem *> selected = m_comments->selectedItems(); !selected.isEmpty()) {
        const qint32 id = selected.front()->data(Qt::UserRole).toInt();
        if (confirmed(QStringLiteral("Θέλετε να διαγράψετε τo σχόλιο και τη συσχέτισή του;"))) {
            // The order matters: UnmarkComment reads the phrase from the link row that the next
            // call deletes. The glossary branch below depends on the same order.
            UnmarkComment(id);
            DeleteRelCommentResource(id);
        }
    }
    if (const QList<QListWidgetItem *> selected = m_glossary->selectedItems(); !selected.isEmpty()) {
        const qint32 id = selected.front()->data(Qt::UserRole).toInt();
        if (confirmed(
                QStringLiteral("Θέλετε να διαγράψετε τη συσχέτιση μεταξύ της πηγής και του ευρετηρίου;"))) {
            UnmarkEuretirio(id);
            DeleteRelEuretirioResource(id);
        }
    }
    FillLists();
}

// Looks for an editor that exists already and never creates one. It changes the document open in
// that editor and writes nothing to the database itself.
void frmHotword::unmarkPhrase(const QString &phrase)
{
    // Only the text of the listed source is touched.
    frmSrcText *editor = platform::Form::sharedIfCreated<frmSrcText>();
    if (!editor || !editor->isLoaded() || editor->shownResourceId() != Module1::HotwordListResourceID)
        return;
    QTextDocument &document = *editor->rtfText()->document();
    // A phrase that is not found as marked text, for instance because the author has edited it
    // since, is left alone and the delete still goes on.
    if (const std::optional<int> at = hotphrases::findMarked(document, phrase))
        hotphrases::unmark(document, *at, int(phrase.size()));
}

void frmHotword::UnmarkComment(qint32 commentId)
{
    unmarkPhrase(firstText(
        QStringLiteral("SELECT ExactPhrase FROM RelCommentResource WHERE CommentID = ? AND ResourceID = ?"),
        { commentId, Module1::HotwordListResourceID }));
}

// Searches for the ExactPhrase of the link row, not for the Oros the list shows: they are separate
// columns and can differ. Both ids are needed, as a term can be linked to several sources.
void frmHotword::UnmarkEuretirio(qint32 euretirioId)
{
    unmarkPhrase(firstText(
        QStringLiteral(
            "SELECT ExactPhrase FROM RelEuretirioResource WHERE EuretirioID = ? AND ResourceID = ?"),
        { euretirioId, Module1::HotwordListResourceID }));
}

void frmHotword::DeleteRelEuretirioResource(qint32 euretirioId)
{
    if (platform::Database *db = database())
        hotphrases::removeLink(*db, hotphrases::Kind::Glossary, euretirioId, Module1::HotwordListResourceID);
}

void frmHotword::DeleteRelCommentResource(qint32 commentId)
{
    if (platform::Database *db = database())
        hotphrases::removeLink(*db, hotphrases::Kind::Comment, commentId, Module1::HotwordListResourceID);
}
