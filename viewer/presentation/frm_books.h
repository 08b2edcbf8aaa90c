#pragma once

#include "platform/database/db_error.h"
#include "platform/ui/form.h"

#include <QList>
#include <QString>

#include <optional>

class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace platform {
class Database;
}

// One entry of the author's-books list: the title shown and the rich-text file it opens.
struct BookEntry
{
    QString title; // Null reads as empty
    QString textPath; // the file name as stored; Null reads as empty

    bool operator==(const BookEntry &) const = default;
};

// The LIKE pattern that finds `text` anywhere in a field: its own '%', '_' and '\' are escaped
// (with '\'), so that they stand for themselves.
QString containsPattern(const QString &text);

// The books (Book, TextPath) of every resource whose Author contains the text, and the entries
// (Caption, TextPath) of every resource whose Caption contains it, in the order the database gives.
// The text is a bound value. Nothing, with the reason in error, when the query fails.
std::optional<QList<BookEntry>> booksOfAuthor(
    platform::Database *database, const QString &author, platform::DbError *error = nullptr);
std::optional<QList<BookEntry>> entriesWithCaption(
    platform::Database *database, const QString &caption, platform::DbError *error = nullptr);

// The author's-books window: the written resources of one author (or the inscriptions) in a list,
// and the rich text of the entry the student clicks. One top-level window of the program, opened
// from the museum's library:
//
//     frmAuthorSources &books = frmAuthorSources::instance();
//     books.FillBooksOFAuthor(shelfAuthor);        // or books.ShowEpigrafi("Inscriptiones Graecae")
//     books.show();
//     books.setWindowState(Qt::WindowNoState);     // a minimised window comes back
//
// Either fill loads the window when it is not loaded, replaces the list (the first item selected,
// its text not loaded) and empties the text view.
class frmAuthorSources : public platform::Form
{
    Q_OBJECT
public:
    frmAuthorSources();
    ~frmAuthorSources() override;

    static frmAuthorSources &instance() { return platform::Form::shared<frmAuthorSources>(); }

    // Lists the books of the resources whose Author contains the text.
    void FillBooksOFAuthor(const QString &Author);
    // Lists the resources whose Caption contains the text, each by its caption.
    void ShowEpigrafi(const QString &Book);

    QTreeWidget *lvwSrc() const { return m_list; }
    QTextEdit *rtbTextResource() const { return m_text; }
    // The file name (key) of a list item.
    static QString itemKey(const QTreeWidgetItem *item);

    // The item click (and the keys that move to an item): loads the selected item's rich text, black and
    // indented by 200 twips, with the caret at 0. A missing or damaged file is reported.
    void showSelectedItem();

protected:
    void onLoad() override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void fill(const std::optional<QList<BookEntry>> &entries, const platform::DbError &error);
    void layOut();

    QTreeWidget *m_list = nullptr;
    QTextEdit *m_text = nullptr;
    bool m_loadSizePending = false;
};
