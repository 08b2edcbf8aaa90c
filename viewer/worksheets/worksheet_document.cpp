/*
 * Carries a worksheet's answers into a copy of its template and reads them back from a document.
 * Both directions address the answers by the bookmark of the box number, so the list of answers
 * must be in box order. The export opens the template, checks its bookmarks, inserts the texts and
 * the date, and saves under an unused name; the first failure ends it with a message. The import
 * first makes sure that the document belongs to the worksheet. Folders and the current date come
 * from settings that last for the whole process and can be replaced.
 */
#include "viewer/worksheets/worksheet_document.h"

#include "platform/docx/docx_document.h"
#include "platform/ui/dialog_service.h"
#include "viewer/shell/mod_global.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>

namespace worksheets {

namespace {

// Returns a reference to a function-local static, so the setter assigns through the call. The
// string is created on first use, which avoids depending on the order in which global objects are
// initialised. An empty value means that no folder has been set.
QString &templatesFolderSetting()
{
    static QString folder;
    return folder;
}

QString &outputFolderSetting()
{
    static QString folder;
    return folder;
}

std::function<QDate()> &clock()
{
    static std::function<QDate()> current;
    return current;
}

// The reason goes on a second line; without one, the message has no trailing line break.
QString failedExport(const WorksheetDefinition &definition, const QString &reason)
{
    QString text
        = QStringLiteral("Η εργασία δεν μεταφέρθηκε στο έγγραφο «%1».").arg(definition.templateFileName());
    if (!reason.isEmpty())
        text += QStringLiteral("\r\n") + reason;
    return text;
}

} // namespace

// Removes the space character only, from both ends. Tabs, line breaks and inner spaces stay: two
// spaces, "a b", a line break and one space become "a b" and the line break. A text of spaces
// alone becomes empty, because the first loop stops at end.
QString WorksheetDocument::trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

// Day and month are not padded, but the year is filled to four digits: 7 March 2024 gives
// 7/3/2024.
QString WorksheetDocument::dateText(const QDate &date)
{
    return QStringLiteral("%1/%2/%3")
        .arg(date.day())
        .arg(date.month())
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString WorksheetDocument::templatesFolder()
{
    if (!templatesFolderSetting().isEmpty())
        return templatesFolderSetting();
    return modGlobal::contentSubFolder(modGlobal::ContentKind::DOCs);
}

// Setting an empty string brings back the content folder.
void WorksheetDocument::setTemplatesFolder(const QString &folder)
{
    templatesFolderSetting() = folder;
}

QString WorksheetDocument::templatePath(const WorksheetDefinition &definition)
{
    return QDir(templatesFolder()).filePath(definition.templateFileName());
}

QString WorksheetDocument::outputFolder()
{
    if (!outputFolderSetting().isEmpty())
        return outputFolderSetting();
    return platform::DialogService::documentsFolder();
}

void WorksheetDocument::setOutputFolder(const QString &folder)
{
    outputFolderSetting() = folder;
}

QDate WorksheetDocument::today()
{
    // The first pair of brackets fetches the stored function and the second calls it; an empty
    // function falls back to the system date.
    return clock() ? clock()() : QDate::currentDate();
}

void WorksheetDocument::setToday(std::function<QDate()> current)
{
    clock() = std::move(current);
}

// Counts up from 2 until a name is free, so an earlier export is not overwritten. For worksheet 7
// the names are «Εργασία 7.docx», then «Εργασία 7 (2).docx», then «Εργασία 7 (3).docx».
QString WorksheetDocument::freshDocumentPath(const QString &folder, const WorksheetDefinition &definition)
{
    const QDir dir(folder);
    const QString stem = QStringLiteral("Εργασία %1").arg(definition.number);
    QString path = dir.filePath(stem + QStringLiteral(".docx"));
    for (int copy = 2; QFileInfo::exists(path); ++copy)
        path = dir.filePath(QStringLiteral("%1 (%2).docx").arg(stem).arg(copy));
    return path;
}

WorksheetDocument::ExportResult WorksheetDocument::exportAnswers(
    const WorksheetDefinition &definition, const QStringList &answers)
{
    ExportResult result;
    platform::DocxDocument document;
    platform::DocxError error;
    if (!document.open(templatePath(definition), &error)) {
        result.message = failedExport(definition, error.message);
        return result;
    }
    // Every place the export writes to is checked first, so that a faulty template gives no
    // document with answers in the wrong places.
    QStringList needed;
    // Must cover the same boxes as the insertion loop below, or a missing bookmark would come to
    // light only after some texts had been inserted. A negative first box counts as 0.
    for (int box = std::max(0, definition.firstExportedBox); box < definition.boxCount; ++box)
        needed << WorksheetDefinition::bookmarkFor(box);
    needed << QStringLiteral("Date");
    for (const QString &bookmark : std::as_const(needed)) {
        if (!document.hasBookmark(bookmark)) {
            result.message
                = failedExport(definition, QStringLiteral("Στο πρότυπο λείπει η θέση «%1».").arg(bookmark));
            return result;
        }
    }

    for (int box = std::max(0, definition.firstExportedBox); box < definition.boxCount; ++box) {
        // QStringList::value gives an empty string beyond the end of the list, so a list that is
        // too short leaves the remaining answers blank.
        const QString text = trimBlanks(answers.value(box));
        if (!document.insertText(WorksheetDefinition::bookmarkFor(box), text, &error)) {
            result.message = failedExport(definition, error.message);
            return result;
        }
    }
    if (!document.insertText(QStringLiteral("Date"), dateText(today()), &error)) {
        result.message = failedExport(definition, error.message);
        return result;
    }

    const QString folder = outputFolder();
    // The folder is created only after all texts are in place, so a template error leaves no new
    // folder behind. mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        result.message = failedExport(definition,
            QStringLiteral("Δεν είναι δυνατή η δημιουργία του φακέλου «%1».")
                .arg(QDir::toNativeSeparators(folder)));
        return result;
    }
    const QString path = freshDocumentPath(folder, definition);
    if (!document.save(path, &error)) {
        result.message = failedExport(definition, error.message);
        return result;
    }
    result.ok = true;
    result.path = path;
    return result;
}

// Reads from box 0 even where the export starts at a later box, so the result has exactly boxCount
// entries and an entry's position is its box number.
WorksheetDocument::ImportResult WorksheetDocument::importAnswers(
    const WorksheetDefinition &definition, const QString &path, const platform::DocxLimits &limits)
{
    ImportResult result;
    platform::DocxDocument document;
    if (!document.open(path, &result.error, limits))
        return result;
    // This must come before the answers are read: bookmarks such as B1 are common to the
    // worksheets, so only the marker, orml7 for worksheet 7, tells their documents apart.
    if (!document.hasBookmark(definition.key())) {
        result.status = ImportStatus::OtherWorksheet;
        return result;
    }
    QStringList answers;
    answers.reserve(definition.boxCount);
    for (int box = 0; box < definition.boxCount; ++box) {
        const std::optional<QString> text = document.cellText(WorksheetDefinition::bookmarkFor(box));
        // A cell that cannot be read adds an empty string instead of being skipped; skipping it
        // would shift each later answer into the wrong box.
        answers << (text ? trimBlanks(*text) : QString());
    }
    result.status = ImportStatus::Ok;
    result.answers = std::move(answers);
    return result;
}

} // namespace worksheets
