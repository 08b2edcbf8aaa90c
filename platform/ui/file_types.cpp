#include "platform/ui/file_types.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMimeDatabase>
#include <QStyle>

namespace platform {

namespace {

// The toolkit's icons and types, told without opening a file: a file's type by its extension, its
// icon the plain file's. Folders and drives are told as the toolkit tells them (from the folder's
// own status, never by reading a file).
class NameOnlyFileTypes : public QFileIconProvider
{
public:
    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo &info) const override
    {
        if (info.isDir() || info.isRoot())
            return QFileIconProvider::icon(info);
        if (info.isSymLink())
            return QApplication::style()->standardIcon(QStyle::SP_FileLinkIcon);
        return QFileIconProvider::icon(QAbstractFileIconProvider::File);
    }

    QString type(const QFileInfo &info) const override
    {
        if (!info.isFile())
            return QFileIconProvider::type(info);
        QMimeType mime = m_types.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
        // The content databases' extension, which the system's list of types leaves out.
        if (mime.isDefault() && info.suffix().compare(QLatin1String("sqlite"), Qt::CaseInsensitive) == 0) {
            if (const QMimeType database = m_types.mimeTypeForName(QStringLiteral("application/vnd.sqlite3"));
                database.isValid())
                mime = database;
        }
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }

private:
    QMimeDatabase m_types;
};

} // namespace

void tellFileTypesByName(QWidget &window)
{
    // The lists only point at their provider, which is therefore never destroyed.
    static auto *const provider = new NameOnlyFileTypes;
    // The lists first: a file dialog's own setter also refreshes its side bar, which a dialog still
    // being made does not have yet; its list's provider is then its own.
    for (QFileSystemModel *files : window.findChildren<QFileSystemModel *>()) {
        if (files->iconProvider() != provider)
            files->setIconProvider(provider);
    }
    if (auto *dialog = qobject_cast<QFileDialog *>(&window); dialog && dialog->iconProvider() != provider)
        dialog->setIconProvider(provider);
}

} // namespace platform
