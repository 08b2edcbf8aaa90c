/*
 * Toolbar keys enter through runCommand, m_mode decides whether the list or the text box takes
 * input, and FillKeywords rebuilds the list once a keyword has been added, renamed or deleted. The
 * row that modify and delete work on is m_current, a pointer into the list, so it has to be
 * dropped whenever the list is refilled. A source editor enters through askFor, which leaves its
 * caller number and source id in Module1; FillKeywords reads the id to tick that source's
 * keywords. relate hands the ticked ids to keywords::replaceSet, refreshes the asking editor and
 * closes the window.
 */
#include "authoring/sources/frm_src_keywords.h"

#include "authoring/shell/module1.h"
#include "authoring/shell/ormeli_main.h"
#include "authoring/shell/source_editor_registry.h"
#include "authoring/sources/keyword_links.h"
#include "authoring/sources/source_artwork.h"
#include "authoring/sources/source_editor_window.h"
#include "platform/files/error_texts.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_service.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

using editorui::twips;
using platform::DbError;

namespace {

// The editor that asked for the window, when it is open.
SourceEditorWindow *askingEditor(int caller)
{
    // The kind stays unset for any other number, such as the 2 that relate leaves behind, and the
    // caller then gets null: there is no editor to refresh.
    std::optional<authoring::SourceKind> kind;
    if (caller == 3)
        kind = authoring::SourceKind::Text;
    else if (caller == 0)
        kind = authoring::SourceKind::Picture;
    else if (caller == 1)
        kind = authoring::SourceKind::Map;
    if (!kind)
        return nullptr;
    // The cast gives null both when no editor is registered and when the registered one is not a
    // SourceEditorWindow. An editor that exists but is not loaded counts as absent too.
    auto *editor = dynamic_cast<SourceEditorWindow *>(authoring::sourceEditor(*kind));
    return editor && editor->isLoaded() ? editor : nullptr;
}

} // namespace

frmSrcKeywords::frmSrcKeywords()
{
    setObjectName(QStringLiteral("frmSrcKeywords"));
    setWindowTitle(QStringLiteral("Διαχείριση λέξεων κλειδιών"));
    setWindowIcon(SourceArtwork::windowIcon());
    resize(platform::Geometry::twipsToPixels(QSize(5700, 5400)));

    m_toolbar = new editorui::EditorToolbar(this);
    m_toolbar->addButton(QStringLiteral("relate"), QStringLiteral("Συσχέτιση με  πηγή"));
    m_toolbar->addButton(QStringLiteral("close"), QStringLiteral("Έξοδος"));
    m_toolbar->addGap();
    m_toolbar->addButton(QStringLiteral("new"), QStringLiteral("Εισαγωγή νέας λέξης-κλειδί"));
    m_toolbar->addButton(QStringLiteral("modify"), QStringLiteral("Τροποποίηση"));
    m_toolbar->addButton(QStringLiteral("cancel"), QStringLiteral("Ακύρωση"));
    m_toolbar->addButton(QStringLiteral("save"), QStringLiteral("Αποθήκευση"));
    m_toolbar->addButton(QStringLiteral("delete"), QStringLiteral("Διαγραφή"));

    m_label = editorui::makeLabel(QStringLiteral("Λέξεις κλειδιά:"), QStringLiteral("Label1"), this);
    m_label->adjustSize();
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("Text1"));
    editorui::useInputFont(m_text);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    editorui::useInputFont(m_list);
    // The keeper works on the list it is given, so it can be set up only here, once the list
    // exists; until then it holds null.
    m_width = editorui::ListWidthKeeper(m_list);
    layOut();

    connect(m_toolbar, &editorui::EditorToolbar::buttonClicked, this, &frmSrcKeywords::runCommand);
    // Two signals lead to listClicked: currentItemChanged covers the keyboard and a click on
    // another row, while itemClicked also reports a click on the row that is already current, for
    // which the first is not sent.
    connect(
        m_list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) { listClicked(item); });
    connect(m_list, &QListWidget::itemClicked, this, &frmSrcKeywords::listClicked);
    // clear() and setText() in the code fire this as well. Outside an edit the signal is ignored,
    // so it cannot turn save on while browsing.
    connect(m_text, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (isEditing())
            m_toolbar->setEnabled(QStringLiteral("save"), !text.trimmed().isEmpty());
    });
}

frmSrcKeywords::~frmSrcKeywords() = default;

frmSrcKeywords &frmSrcKeywords::window()
{
    // The main window's registered child comes first, so that a second keyword window is not
    // created beside it; the shared instance serves when none is registered.
    if (auto *registered = dynamic_cast<frmSrcKeywords *>(
            platform::Form::shared<OrmeliMain>().childWindow(QStringLiteral("frmSrcKeywords"))))
        return *registered;
    return platform::Form::shared<frmSrcKeywords>();
}

void frmSrcKeywords::layOut()
{
    // Only the height of this rectangle is used. At 15 twips to the pixel, 600 twips make a bar of
    // 40 pixels.
    const QRect bar = twips(0, 0, 0, 600);
    m_toolbar->setGeometry(0, 0, width(), bar.height());
    const int margin = platform::Geometry::twipsToPixelsX(240);
    m_label->move(margin, bar.height() + platform::Geometry::twipsToPixelsY(120));
    const int textTop = m_label->geometry().bottom() + 4;
    m_text->setGeometry(margin, textTop, width() - 2 * margin, platform::Geometry::twipsToPixelsY(360));
    const int listTop = m_text->geometry().bottom() + 8;
    // The list takes what is left below the text box. The floor of 40 pixels keeps its height
    // positive when the window is made very low.
    m_list->setGeometry(margin, listTop, width() - 2 * margin, qMax(40, height() - listTop - margin));
}

void frmSrcKeywords::resizeEvent(QResizeEvent *event)
{
    platform::Form::resizeEvent(event);
    layOut();
}

void frmSrcKeywords::onLoad()
{
    editorui::fixChildFrame(*this, true);
    editorui::colourInput(m_list);
    editorui::colourInput(m_text);
    m_toolbar->setEnabled(QStringLiteral("relate"), false);
    // onUnload does not touch the mode, so loading sets it back to Browse. The list is filled
    // before SetEditMode because the state of modify and delete depends on m_current, which the
    // fill clears.
    m_mode = Mode::Browse;
    m_text->clear();
    m_text->setReadOnly(true);
    m_list->setEnabled(true);
    FillKeywords();
    SetEditMode(true);
}

void frmSrcKeywords::onUnload()
{
    // Without this the next opening, if no editor asked for it, would tick the keywords of the
    // last source.
    Module1::KeywordResourceID = 0;
}

void frmSrcKeywords::askFor(int caller, qint32 resourceId)
{
    // Both values must be in place before load(), because onLoad fills the list and reads the
    // source id for the ticks.
    Module1::KeywordCaller = caller;
    Module1::KeywordResourceID = resourceId;
    // Read before load() changes it: a window just opened has been filled by onLoad, while one
    // already open still shows the ticks of the earlier request and needs a new fill.
    const bool loaded = isLoaded();
    load();
    // This has to follow load(), as onLoad turns relate off.
    m_toolbar->setEnabled(QStringLiteral("relate"), true);
    if (loaded && !isEditing())
        FillKeywords();
    Module1::CenterForm(*this);
    if (QWidget *frame = subWindow())
        frame->raise();
}

void frmSrcKeywords::CheckListBox(const QString &text)
{
    m_width.measure(text);
}

void frmSrcKeywords::FillKeywords()
{
    // clear() and setCurrentRow() can emit currentItemChanged. The flag makes listClicked ignore
    // that, so m_current cannot be set to a row that is being deleted.
    m_filling = true;
    m_list->clear();
    m_current = nullptr;
    // The widest width starts again from 0, so a long keyword that has been deleted or shortened
    // no longer counts.
    m_width.setWidest(0);
    CheckListBox(QString());
    std::vector<keywords::Keyword> rows;
    keywords::all(rows); // a list that cannot be read stays empty
    for (const keywords::Keyword &keyword : rows) {
        auto *item = new QListWidgetItem(keyword.name, m_list);
        // The id travels with the row; rename, delete and relate work by it and not by the shown
        // name.
        item->setData(Qt::UserRole, keyword.id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        CheckListBox(keyword.name);
    }
    if (Module1::KeywordResourceID > 0) {
        QList<qint32> marked;
        keywords::idsOfSource(Module1::KeywordResourceID, marked);
        for (int i = 0; i < m_list->count(); ++i) {
            if (marked.contains(m_list->item(i)->data(Qt::UserRole).toInt()))
                m_list->item(i)->setCheckState(Qt::Checked);
        }
    }
    m_list->setCurrentRow(-1);
    m_current = nullptr;
    m_filling = false;
}

void frmSrcKeywords::SetEditMode(bool browse)
{
    m_toolbar->setEnabled(QStringLiteral("new"), browse);
    m_toolbar->setEnabled(QStringLiteral("cancel"), !browse);
    m_toolbar->setEnabled(QStringLiteral("save"), !browse);
    // These two also need a chosen row, so m_current must be up to date before the call. Save, by
    // contrast, is switched here without a look at the text, and the callers that start an edit
    // correct it afterwards.
    m_toolbar->setEnabled(QStringLiteral("modify"), browse && m_current);
    m_toolbar->setEnabled(QStringLiteral("delete"), browse && m_current);
}

void frmSrcKeywords::listClicked(QListWidgetItem *item)
{
    if (m_filling || !item)
        return;
    // While a keyword is being added or renamed the current item stays what it was.
    if (isEditing())
        return;
    m_current = item;
    SetEditMode(true);
}

void frmSrcKeywords::runCommand(const QString &key)
{
    // Every command reports a failure with "Λάθος: " and leaves the window as it was.
    if (key == QLatin1String("new")) {
        m_mode = Mode::Adding;
        m_list->setEnabled(false);
        m_text->setReadOnly(false);
        m_text->clear();
        SetEditMode(false);
        // Needed after SetEditMode(false), which has just enabled save while the box is empty.
        // Typing turns it on again through textChanged.
        m_toolbar->setEnabled(QStringLiteral("save"), false);
        m_text->setFocus();
    } else if (key == QLatin1String("modify")) {
        if (!m_current) {
            platform::MessageService::show(
                QStringLiteral("Πρέπει πρώτα να επιλέξετε μία από τις φράσεις κλειδιά"),
                platform::MessageButtons::Ok, platform::MessageIcon::Exclamation, QStringLiteral("ΠΡΟΣΟΧΗ"));
            return;
        }
        m_mode = Mode::Modifying;
        // The id is copied here, so the save does not depend on the list item.
        m_editedId = m_current->data(Qt::UserRole).toInt();
        m_list->setEnabled(false);
        m_text->setReadOnly(false);
        m_text->setText(m_current->text());
        SetEditMode(false);
        m_toolbar->setEnabled(QStringLiteral("save"), !m_text->text().trimmed().isEmpty());
        m_text->setFocus();
    } else if (key == QLatin1String("save")) {
        save();
    } else if (key == QLatin1String("cancel")) {
        // Nothing was written, so the list is not refilled: the ticks and m_current survive, and
        // modify and delete can be used again at once.
        m_text->clear();
        m_text->setReadOnly(true);
        m_list->setEnabled(true);
        m_mode = Mode::Browse;
        SetEditMode(true);
    } else if (key == QLatin1String("delete")) {
        deleteKeyword();
    } else if (key == QLatin1String("relate")) {
        relate();
    } else if (key == QLatin1String("close")) {
        unload();
    }
}

void frmSrcKeywords::save()
{
    if (!isEditing() || m_text->text().trimmed().isEmpty())
        return;
    // A keyword is stored as typed, blanks included. A failed write keeps the mode and the text.
    if (m_mode == Mode::Adding) {
        qint32 id = 0;
        if (auto error = keywords::insert(m_text->text(), id)) {
            editorui::showLoadError(*error);
            return;
        }
    } else if (auto error = keywords::rename(m_editedId, m_text->text())) {
        platform::MessageService::show(
            platform::failureText(QStringLiteral("Η λέξη κλειδί «%1» δεν αποθηκεύτηκε").arg(m_text->text()),
                error->number, error->description),
            platform::MessageButtons::Ok, platform::MessageIcon::Information, editorui::kTitle);
        return;
    }
    m_text->clear();
    m_text->setReadOnly(true);
    m_list->setEnabled(true);
    m_mode = Mode::Browse;
    FillKeywords();
    SetEditMode(true);
}

void frmSrcKeywords::deleteKeyword()
{
    if (!m_current || isEditing())
        return;
    const auto answer
        = platform::MessageService::show(QStringLiteral("Θέλετε να διαγραφεί η επιλεγμένη φράση κλειδί?"),
            platform::MessageButtons::YesNo, platform::MessageIcon::Critical, QStringLiteral("ΠΡΟΣΟΧΗ"), 2);
    if (answer == platform::MessageAnswer::Yes) {
        if (auto error = keywords::remove(m_current->data(Qt::UserRole).toInt())) {
            editorui::showLoadError(*error);
            return;
        }
        // The refill also nulls m_current, whose item is gone, so the SetEditMode below turns
        // modify and delete off. After any answer but Yes the row stays chosen.
        FillKeywords();
    }
    SetEditMode(true);
}

void frmSrcKeywords::relate()
{
    if (isEditing()) {
        editorui::inform(QStringLiteral("Πρέπει να αποθηκεύσετε πρώτα"));
        return;
    }
    const qint32 resourceId = Module1::KeywordResourceID;
    if (resourceId <= 0)
        return;
    // With nothing ticked this stays empty and is passed on all the same as the source's new set.
    QList<qint32> marked;
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->checkState() == Qt::Checked)
            marked << m_list->item(i)->data(Qt::UserRole).toInt();
    }
    // The source's keywords are replaced whole or not at all.
    if (auto error = keywords::replaceSet(resourceId, marked)) {
        editorui::showLoadError(*error);
        return;
    }
    // The asking editor shows the new set, unless it has moved to another source meanwhile.
    if (SourceEditorWindow *editor = askingEditor(Module1::KeywordCaller);
        editor && editor->shownResourceId() == resourceId)
        editor->DisplayKeywords(resourceId);
    // 2 matches no editor in askingEditor and 0 names no source, so the finished request cannot be
    // carried out a second time.
    Module1::KeywordCaller = 2;
    Module1::KeywordResourceID = 0;
    m_toolbar->setEnabled(QStringLiteral("relate"), false);
    unload();
}
