#include "platform/ui/greek_interface.h"

#include "platform/rtf/picture_bounds.h"
#include "platform/ui/file_types.h"
#include "platform/ui/fonts.h"
#include "platform/ui/mdi_windows.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIcon>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QTranslator>
#include <QTreeView>

#include <algorithm>
#include <optional>

// The compiled translation (lrelease's output at build time) is assembled straight into this
// object, so an installed or moved program never looks for it on disk.
__asm__(".pushsection .rodata.ormelina_greek_translation, \"a\"\n"
        ".balign 16\n"
        ".global ormelinaGreekTranslation\n"
        ".type ormelinaGreekTranslation, @object\n"
        "ormelinaGreekTranslation:\n"
        ".incbin \"" ORMELINA_GREEK_QM "\"\n"
        ".global ormelinaGreekTranslationEnd\n"
        "ormelinaGreekTranslationEnd:\n"
        ".byte 0\n"
        ".popsection\n");
extern "C" const unsigned char ormelinaGreekTranslation[];
extern "C" const unsigned char ormelinaGreekTranslationEnd[];

namespace platform {

namespace {

struct Translation
{
    QTranslator translator;
    bool installed = false;
};

Translation &translation()
{
    static Translation instance;
    return instance;
}

// The columns of QFileSystemModel.
constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;

// A file dialog's width when the screen leaves room for it: the list shows its four columns.
constexpr int kFileDialogWidth = 780;

// The file list's size, type and date columns are as wide as their captions and entries, the name
// takes the rest; the dialog is wide enough for all four (as the screen allows). Once the dialog is
// laid out, a list too narrow for a name of some length beside them widens the dialog as far as the
// screen allows, and the dialog is kept whole on the screen, its title bar in sight.
void fitFileColumns(QFileDialog &dialog, QTreeView &list)
{
    QHeaderView *header = list.header();
    header->setStretchLastSection(false);
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    int width = std::max(dialog.sizeHint().width(), kFileDialogWidth);
    if (const QScreen *screen = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen())
        width = std::min(width, screen->availableGeometry().width() - 40);
    dialog.resize(std::max(width, dialog.minimumSizeHint().width()),
        std::max(dialog.height(), dialog.sizeHint().height()));

    const int shortest = QFontMetrics(list.font()).horizontalAdvance(QString(16, QLatin1Char('w')));
    QMetaObject::invokeMethod(
        &dialog,
        [dialog = QPointer<QFileDialog>(&dialog), list = QPointer<QTreeView>(&list), shortest] {
            if (!dialog || !list)
                return;
            int others = 0;
            for (int column = 1; column < list->header()->count(); ++column)
                others += list->header()->isSectionHidden(column) ? 0 : list->header()->sectionSize(column);
            const int missing = std::max(0, others + shortest - list->viewport()->width());
            const QScreen *screen = dialog->screen();
            if (!screen)
                return;
            const QRect available = screen->availableGeometry();
            const int width = std::min(dialog->width() + missing, available.width());
            // The frame as it will be once widened, kept whole on the screen with its title bar.
            QRect frame = dialog->frameGeometry();
            frame.setWidth(frame.width() + width - dialog->width());
            const QRect inside = placeInsideRect(frame, available);
            if (width != dialog->width())
                dialog->resize(width, dialog->height());
            if (inside.topLeft() != frame.topLeft())
                dialog->move(inside.topLeft());
        },
        Qt::QueuedConnection);
}

// Readies the file lists of each window as it is shown: the file dialogs are made by the programs and
// by the toolkit itself (the print dialog's "print to file", whose file name also completes from a
// list of files), so the application's events are watched rather than each place that makes one.
// Every list tells its files' types by their names (file_types.h); a file dialog's list shows the
// Greek size and date columns and is sized to them.
//
// A file dialog's list is told as the dialog is made, not only when it is shown: the toolkit's own
// dialogs are given a file name while they are built (the print dialog's "..." passes its file's),
// and the list reads the type of the file so named at once. The first child that the dialog's
// making adds after its list is when it is told.
class FileDialogWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            if (auto *dialog = qobject_cast<QFileDialog *>(watched))
                tellFileTypesByName(*dialog);
        } else if (event->type() == QEvent::Show) {
            if (auto *window = qobject_cast<QWidget *>(watched); window && window->isWindow())
                tellFileTypesByName(*window);
            if (auto *dialog = qobject_cast<QFileDialog *>(watched))
                readyList(*dialog);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void readyList(QFileDialog &dialog)
    {
        // A native dialog has no list of ours.
        auto *list = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
        if (!list)
            return;
        // A dialog with a proxy of its own keeps it. The list takes the proxy as a new model; its
        // columns stay as they were.
        if (!dialog.proxyModel() && qobject_cast<QFileSystemModel *>(list->model())) {
            QHeaderView *header = list->header();
            const QByteArray columns = header->saveState();
            dialog.setProxyModel(new GreekFileColumns(&dialog));
            header->restoreState(columns);
        }
        fitFileColumns(dialog, *list);
    }
};

QPointer<FileDialogWatcher> &fileDialogWatcher()
{
    static QPointer<FileDialogWatcher> watcher;
    return watcher;
}

// The toolkit's locale before the Greek one, given back by stopGreekInterface().
std::optional<QLocale> &localeBefore()
{
    static std::optional<QLocale> locale;
    return locale;
}

} // namespace

QVariant GreekFileColumns::data(const QModelIndex &index, int role) const
{
    if (role == Qt::DisplayRole && (index.column() == kSizeColumn || index.column() == kDateColumn)) {
        if (const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel())) {
            const QModelIndex source = mapToSource(index);
            if (index.column() == kSizeColumn)
                return files->isDir(source) ? QString() : sizeText(files->size(source));
            const QDateTime modified = files->lastModified(source);
            return modified.isValid() ? QLocale().toString(modified, QLocale::ShortFormat) : QString();
        }
    }
    return QIdentityProxyModel::data(index, role);
}

QString GreekFileColumns::sizeText(qint64 bytes)
{
    const qint64 kilobytes = bytes <= 0 ? 0 : (bytes + 1023) / 1024;
    return QLocale().toString(kilobytes) + QStringLiteral(" KB");
}

bool installGreekTranslation()
{
    Translation &t = translation();
    if (t.installed)
        return true;
    if (t.translator.isEmpty()) {
        const int size = int(ormelinaGreekTranslationEnd - ormelinaGreekTranslation);
        if (!t.translator.load(ormelinaGreekTranslation, size))
            return false;
    }
    t.installed = QCoreApplication::installTranslator(&t.translator);
    return t.installed;
}

void removeGreekTranslation()
{
    Translation &t = translation();
    if (t.installed)
        QCoreApplication::removeTranslator(&t.translator);
    t.installed = false;
}

void startGreekInterface(const QIcon &programIcon)
{
    installGreekTranslation();
    if (!localeBefore())
        localeBefore() = QLocale();
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    if (!fileDialogWatcher()) {
        fileDialogWatcher() = new FileDialogWatcher(qApp);
        qApp->installEventFilter(fileDialogWatcher());
    }
    Fonts::install();
    QApplication::setWindowIcon(programIcon);
    allowPicturesWithinBounds();
}

void stopGreekInterface()
{
    removeGreekTranslation();
    if (localeBefore()) {
        QLocale::setDefault(*localeBefore());
        localeBefore().reset();
    }
    delete fileDialogWatcher().data();
}

} // namespace platform
