/*
 * Builds the blank .docx of a worksheet and writes one for each number in a catalogue. The builder
 * is fed in document order: title with the marker bookmark, topic if there is one, name and date
 * fields, then a heading and a table per panel. Failures are reported by the final build(), whose
 * error the writing loop turns into a message.
 */
#include "viewer/worksheets/worksheet_template.h"

#include "platform/docx/docx_template_builder.h"
#include "platform/files/atomic_save.h"

#include <QDir>

#include <algorithm>

namespace worksheets {

namespace {

QString panelHeading(const WorksheetDefinition &definition, const WorksheetPanel &panel)
{
    if (definition.shape == WorksheetShape::SinglePanel)
        return definition.title.simplified();
    return panel.tabCaption.simplified();
}

} // namespace

std::optional<QByteArray> buildWorksheetTemplate(
    const WorksheetDefinition &definition, platform::DocxError *error)
{
    using namespace platform;
    DocxTemplateBuilder builder;
    builder.setDocumentTitle(QStringLiteral("%1 %2").arg(definition.caption).arg(definition.number));
    builder.addTitle(QStringLiteral("%1 - δραστηριότητα %2").arg(definition.caption).arg(definition.number),
        definition.key());
    if (!definition.topic.isEmpty())
        builder.addText(definition.topic);
    builder.addField(QStringLiteral("Όνομα: "), QStringLiteral("Name"));
    builder.addField(QStringLiteral("Ημερομηνία: "), QStringLiteral("Date"));

    for (const WorksheetPanel &panel : definition.panels) {
        // A panel without boxes gets neither a heading nor an empty table.
        if (panel.boxes.empty())
            continue;
        builder.addHeading(panelHeading(definition, panel));
        // The record is const, so a copy is sorted; boxes stored as 2, 0, 1 then give rows in the
        // order B1, B2, B3.
        std::vector<WorksheetBox> boxes = panel.boxes;
        std::sort(boxes.begin(), boxes.end(),
            [](const WorksheetBox &a, const WorksheetBox &b) { return a.index < b.index; });
        DocxTable table;
        table.columnWidths = { 2800, 6200 };
        for (const WorksheetBox &box : boxes) {
            // The fallback label counts from 1 like the bookmark: box 0 becomes "Απάντηση 1"
            // beside B1.
            const QString label = box.documentLabel.isEmpty()
                ? QStringLiteral("Απάντηση %1").arg(box.index + 1)
                : box.documentLabel;
            table.rows.push_back({
                DocxTableCell { .text = label, .bookmark = {}, .bold = true },
                DocxTableCell {
                    .text = box.documentCellText, .bookmark = WorksheetDefinition::bookmarkFor(box.index) },
            });
        }
        builder.addTable(table);
    }
    return builder.build(error);
}

// Stops at the first failure and leaves the templates already written in the folder; *message is
// touched only on failure.
bool writeWorksheetTemplates(const WorksheetCatalogue &catalogue, const QString &folder, QString *message)
{
    // mkpath() creates missing parent folders too and succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        if (message)
            *message = QStringLiteral("cannot create %1").arg(folder);
        return false;
    }
    for (int number : catalogue.numbers()) {
        const WorksheetDefinition &definition = *catalogue.find(number);
        platform::DocxError error;
        const auto bytes = buildWorksheetTemplate(definition, &error);
        if (!bytes) {
            if (message)
                *message = QStringLiteral("%1: %2").arg(definition.templateFileName(), error.message);
            return false;
        }
        // A failed write leaves no half file.
        const QString path = QDir(folder).filePath(definition.templateFileName());
        const platform::SaveResult saved = platform::saveAtomically(path, *bytes);
        if (!saved.ok()) {
            if (message)
                *message = QStringLiteral("%1: %2").arg(path, platform::reasonAfterColon(saved.reason));
            return false;
        }
    }
    return true;
}

} // namespace worksheets
