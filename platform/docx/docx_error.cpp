/*
 * Turns a failure into a code and a message for callers that may pass no error object, and formats
 * paths for display.
 */
#include "platform/docx/docx_error.h"

#include <QDir>
#include <QFileInfo>

namespace platform::docx_detail {

bool fail(DocxError *error, DocxErrorCode code, const QString &message)
{
    if (error) {
        error->code = code;
        error->message = message;
    }
    return false;
}

QString displayName(const QString &path)
{
    return path.isEmpty() ? QStringLiteral("(χωρίς όνομα)") : QDir::toNativeSeparators(path);
}

} // namespace platform::docx_detail
