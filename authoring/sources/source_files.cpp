#include "authoring/sources/source_files.h"

#include "authoring/shell/module1.h"
#include "content_db/content_folder.h"
#include "platform/database/database.h"
#include "platform/files/atomic_copy.h"
#include "platform/files/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>
#include <cstdio>

namespace sourcefiles {

namespace {

bool renameOver(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace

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

QString numberedName(const QString &letter, qint64 id, const QString &chosenPath)
{
    const QString extension = platform::extensionName(chosenPath);
    const QString name = NumberedFileName(letter, id, extension);
    return extension.isEmpty() ? name.chopped(1) : name;
}

std::optional<PlacedFiles::Failure> PlacedFiles::place(const QString &chosen, const QString &target)
{
    if (platform::isSameFile(chosen, target))
        return std::nullopt;
    Placed file { target, QString() };
    const QFileInfo existing(target);
    if (existing.exists() || existing.isSymLink()) {
        const QString aside = platform::joinPath(platform::parentFolder(target),
            QStringLiteral(".") + platform::fileName(target) + QStringLiteral(".")
                + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".old"));
        if (!renameOver(target, aside)) {
            const int error = errno;
            return Failure { true, { error, platform::systemErrorReason(error) } };
        }
        file.keptAside = aside;
    }
    const platform::SaveResult copied = platform::copyFileAtomically(chosen, target);
    if (!copied.ok()) {
        if (!file.keptAside.isEmpty())
            renameOver(file.keptAside, target);
        return Failure { false, copied };
    }
    m_placed.push_back(file);
    return std::nullopt;
}

void PlacedFiles::keep()
{
    for (const Placed &file : m_placed) {
        if (!file.keptAside.isEmpty())
            QFile::remove(file.keptAside);
    }
    m_placed.clear();
}

void PlacedFiles::putBack()
{
    for (auto file = m_placed.rbegin(); file != m_placed.rend(); ++file) {
        if (file->keptAside.isEmpty())
            QFile::remove(file->target);
        else
            renameOver(file->keptAside, file->target);
    }
    m_placed.clear();
}

platform::SaveResult RewrittenFile::write(const QString &path, const QByteArray &bytes)
{
    QByteArray before;
    bool existed = false;
    if (QFile old(path); old.open(QIODevice::ReadOnly)) {
        before = old.readAll();
        existed = true;
    }
    const platform::SaveResult saved = platform::saveAtomically(path, bytes);
    if (saved.ok()) {
        m_path = path;
        m_before = std::move(before);
        m_existed = existed;
    }
    return saved;
}

void RewrittenFile::putBack() const
{
    if (m_path.isEmpty())
        return;
    if (m_existed)
        platform::saveAtomically(m_path, m_before);
    else
        QFile::remove(m_path);
}

} // namespace sourcefiles
