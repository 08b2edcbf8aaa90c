#include "platform/ui/file_types.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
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

// The dialog's list only points at its provider: this keeps it for the dialog's life.
class NameOnlyFileTypesHolder : public QObject
{
    Q_OBJECT
public:
    explicit NameOnlyFileTypesHolder(QObject *parent)
        : QObject(parent)
    {
    }
    NameOnlyFileTypes provider;
};

} // namespace

void tellFileTypesByName(QFileDialog &dialog)
{
    auto *holder = dialog.findChild<NameOnlyFileTypesHolder *>(QString(), Qt::FindDirectChildrenOnly);
    if (!holder)
        holder = new NameOnlyFileTypesHolder(&dialog);
    if (dialog.iconProvider() != &holder->provider)
        dialog.setIconProvider(&holder->provider);
}

} // namespace platform

#include "file_types.moc"
