#include "authoring/sources/source_files.h"

#include "authoring/shell/module1.h"
#include "content_db/content_folder.h"
#include "platform/database/database.h"
#include "platform/files/atomic_copy.h"
#include "platform/files/error_texts.h"
#include "platform/files/paths.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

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
    Placed file { platform::fileToReplace(target), QString(), {} };
    if (QFileInfo::exists(file.target)) {
        if (const platform::SaveResult result
            = platform::keepCopyAside(file.target, file.keptAside, file.hold);
            !result.ok())
            return Failure { true, result };
        platform::passSaveStep("kept");
    }
    const platform::SaveResult copied = platform::copyFileAtomically(chosen, file.target);
    if (!copied.ok()) {
        if (!file.keptAside.isEmpty())
            QFile::remove(file.keptAside);
        return Failure { false, copied };
    }
    m_placed.push_back(std::move(file));
    return std::nullopt;
}

void PlacedFiles::keep()
{
    for (const Placed &file : m_placed) {
        if (!file.keptAside.isEmpty()) {
            QFile::remove(file.keptAside);
            platform::passSaveStep("kept copy removed");
        }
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
        platform::passSaveStep("put back");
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

platform::SaveResult RewrittenFile::putBack() const
{
    if (m_path.isEmpty())
        return {};
    if (m_existed)
        return platform::saveAtomically(m_path, m_before);
    if (::unlink(QFile::encodeName(m_path).constData()) == 0 || errno == ENOENT)
        return {};
    const int error = errno;
    return { error, platform::systemErrorReason(error) };
}

platform::SaveResult followRow(const QString &path, const QString &rowText)
{
    if (path.isEmpty() || !rowText.startsWith(QLatin1String("{\\rtf")))
        return {};
    // The row holds the file's bytes one character each; a text with wider characters is not them.
    for (QChar c : rowText) {
        if (c.unicode() > 0xff)
            return {};
    }
    const QByteArray wanted = rowText.toLatin1();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {}; // a missing file is said where the text is shown
    if (file.size() == wanted.size() && file.readAll() == wanted)
        return {};
    file.close();
    return platform::saveAtomically(path, wanted);
}

} // namespace sourcefiles
