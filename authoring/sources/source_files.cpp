#include "authoring/sources/source_files.h"

#include "authoring/shell/module1.h"
#include "content_db/content_folder.h"
#include "platform/database/database.h"
#include "platform/files/paths.h"

#include <QFile>
#include <QFileInfo>

namespace sourcefiles {

QString pathOf(const QString &subFolder, const QString &name)
{
    if (!platform::isBareFileName(name))
        return QString();
    return ContentFolder::mediaPath(Module1::DatabaseFolder, subFolder, name);
}

bool removeUnused(const QString &subFolder, const QString &field, const QString &name, qint32 resourceId)
{
    if (!Module1::IsUserDatabase)
        return false;
    const QString path = pathOf(subFolder, name);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    if (platform::Database *db = Module1::ContentDatabase.get()) {
        auto others = db->openRecordset(
            QStringLiteral("SELECT ResourceID FROM Resources WHERE %1 = ? AND ResourceID <> ?").arg(field),
            { name, resourceId }, platform::RecordsetType::Snapshot);
        if (!others || !others->eof())
            return false;
    }
    return QFile::remove(path);
}

} // namespace sourcefiles
