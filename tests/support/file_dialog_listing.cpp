/*
 * Drives a real modal dialog from inside its own event loop. A zero timer finds the dialog once
 * the loop runs, then the file model's signal collects the names and rejects the dialog, which
 * lets the blocked caller go on.
 */
#include "tests/support/file_dialog_listing.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileSystemModel>
#include <QTimer>

#include <gtest/gtest.h>

namespace testdialogs {

void cancelOnceListed(const QString &folder, QStringList *listed)
{
    // Posted before the dialog exists, so it runs first when the dialog's loop starts, before the
    // list's reading of any folder is delivered.
    QTimer::singleShot(0, [folder = QDir(folder).canonicalPath(), listed] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no dialog shown";
        auto *files = dialog->findChild<QFileSystemModel *>();
        if (!files) {
            dialog->reject();
            FAIL() << "the dialog has no list of files of its own";
        }
        QObject::connect(files, &QFileSystemModel::directoryLoaded, dialog,
            [dialog, files, folder, listed](const QString &path) {
                // The model also reports other folders it loads. Canonical paths are compared, so
                // a folder reached through a symbolic link still matches.
                if (QDir(path).canonicalPath() != folder)
                    return;
                const QModelIndex parent = files->index(path);
                for (int row = 0; row < files->rowCount(parent); ++row)
                    *listed << files->fileName(files->index(row, 0, parent));
                dialog->reject();
            });
        // With the dialog as context, the timer is dropped if the dialog is destroyed first.
        QTimer::singleShot(60000, dialog, [dialog] { dialog->reject(); });
    });
}

} // namespace testdialogs
