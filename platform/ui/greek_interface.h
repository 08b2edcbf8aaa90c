#pragma once

#include <QIdentityProxyModel>

class QIcon;

namespace platform {

// Makes a program look like the Greek desktop program it is: installs the Greek translation of
// the toolkit's own texts (the file, print, font and colour dialogs, message and input box
// buttons, edit menus, the MDI windows' menus, the toolkit's error texts), makes Greek (Greece)
// the toolkit's locale (dates, months, numbers, the names of file types), readies every file
// dialog's list (the files' types told by name as file_types.h says, from the dialog's making on;
// as it is shown, the sizes and dates in that locale by GreekFileColumns, the columns sized to
// them), draws the fonts that the
// layouts name in their metric-compatible faces (Fonts), gives every window the program's icon and
// lets every picture within the programs' bounds be decoded whole (allowPicturesWithinBounds).
// Every program's main calls it once, right after making its QApplication.
void startGreekInterface(const QIcon &programIcon);

// Takes the translation, the locale and the file dialogs' columns out again (tests).
void stopGreekInterface();

// The translation alone: true when it is installed (it is compiled into the program, so only a
// damaged build fails). Installing it again changes nothing.
bool installGreekTranslation();
// Takes the translation out again (tests).
void removeGreekTranslation();

// The size and date columns of a file dialog's list, as a Greek desktop shows them. The toolkit's
// file model writes them in the locale of the system ("13 bytes", "18 Dec 2026 10:21:05"), which
// on most machines is not Greek; this proxy writes them in the program's locale: sizes in whole
// kilobytes, rounded up, as "1 KB" or "1.234 KB", and dates in the short form ("18/12/26 10:21
// π.μ."). Everything else passes through. startGreekInterface() gives it to every file dialog
// that is shown without a proxy of its own.
class GreekFileColumns : public QIdentityProxyModel
{
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    static QString sizeText(qint64 bytes);
};

} // namespace platform
