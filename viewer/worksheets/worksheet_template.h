#pragma once

#include "platform/docx/docx_error.h"
#include "viewer/worksheets/worksheet_definition.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace worksheets {

// The word-processor template of a worksheet, orml<N>.docx: a title that carries the marker
// bookmark orml<N>, the name and date fields, and per panel a table whose answer cells start with
// the bookmarks B1..Bn. The same record always gives the same bytes.
std::optional<QByteArray> buildWorksheetTemplate(
    const WorksheetDefinition &definition, platform::DocxError *error = nullptr);

// Writes the template of every record of the catalogue into `folder` (created when missing).
// False, with the message of the first failure in *message, when one could not be written.
bool writeWorksheetTemplates(
    const WorksheetCatalogue &catalogue, const QString &folder, QString *message = nullptr);

} // namespace worksheets
