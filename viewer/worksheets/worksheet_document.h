#pragma once

#include "platform/docx/docx_error.h"
#include "viewer/worksheets/worksheet_definition.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace worksheets {

// The worksheet document: the answers of a worksheet written into a copy of its template
// orml<N>.docx, and read back from a document that the student saved.
//
// Export: the template from the content folder's DOCs, each answer typed at its bookmark B<i+1>
// (without leading and trailing blanks), the date at "Date" as d/M/yyyy; the copy is saved in the
// documents folder under a name that no file has yet. Nothing is written when the template is
// missing or lacks a bookmark that the export needs.
//
// Import: the document is read and checked whole (a .docx within the reader's bounds, holding the
// marker bookmark orml<N>) before any answer is taken from it; then the whole text of each answer
// cell (also what was typed before its bookmark), without leading and trailing blanks. A marked document
// that lacks the bookmark of a box gives that box nothing.
class WorksheetDocument
{
public:
    // The blanks that an answer loses at both ends: space characters only; tabs and line breaks
    // stay.
    static QString trimBlanks(const QString &text);
    // The date as the export types it: day and month without leading zeros, four-digit year.
    static QString dateText(const QDate &date);

    // Where the templates are: the content folder's DOCs unless set (tests set it). Empty goes back.
    static QString templatesFolder();
    static void setTemplatesFolder(const QString &folder);
    static QString templatePath(const WorksheetDefinition &definition);

    // Where exported documents are saved: the user's documents folder unless set. Empty goes back.
    static QString outputFolder();
    static void setOutputFolder(const QString &folder);

    // Today, as the export writes it; tests fix it.
    static QDate today();
    static void setToday(std::function<QDate()> clock);

    struct ExportResult
    {
        bool ok = false;
        QString path; // the document written
        QString message; // why nothing was written (Greek, ready to be shown)
    };
    // Fills a copy of the template with `answers` (box i at B<i+1>, from the record's first
    // exported box) and saves it. `answers` holds one text per box.
    static ExportResult exportAnswers(const WorksheetDefinition &definition, const QStringList &answers);

    enum class ImportStatus {
        Ok,
        OtherWorksheet, // a readable document without this worksheet's marker
        Unreadable, // not a .docx that can be read within the reader's bounds; `error` says why
    };
    struct ImportResult
    {
        ImportStatus status = ImportStatus::Unreadable;
        QStringList answers; // one per box, when Ok
        platform::DocxError error; // why the file could not be read, when Unreadable
    };
    static ImportResult importAnswers(
        const WorksheetDefinition &definition, const QString &path, const platform::DocxLimits &limits = {});

    // A name in `folder` for a new document of the worksheet that no file has: "Εργασία N.docx",
    // then "Εργασία N (2).docx", ...
    static QString freshDocumentPath(const QString &folder, const WorksheetDefinition &definition);
};

// Sets the templates and output folders for the life of a scope (tests).
class ScopedWorksheetFolders
{
public:
    ScopedWorksheetFolders(const QString &templates, const QString &output)
    {
        WorksheetDocument::setTemplatesFolder(templates);
        WorksheetDocument::setOutputFolder(output);
    }
    ~ScopedWorksheetFolders()
    {
        WorksheetDocument::setTemplatesFolder({});
        WorksheetDocument::setOutputFolder({});
    }
    ScopedWorksheetFolders(const ScopedWorksheetFolders &) = delete;
    ScopedWorksheetFolders &operator=(const ScopedWorksheetFolders &) = delete;
};

} // namespace worksheets
