/*
 * Builds the common look of the editor windows and wraps their message boxes and picture chooser.
 * Positions and sizes come in twips and pass through platform::Geometry before they reach Qt. In
 * the toolbar an action's object name is its key: addButton stores it, button finds the action by
 * it, and a click sends it out through buttonClicked. ListWidthKeeper holds a running maximum of
 * text widths and writes it to its list whenever it grows. The error helpers compose a text and
 * end in warnCritical.
 */
#include "authoring/sources/editor_ui.h"

#include "authoring/sources/source_artwork.h"
#include "platform/files/error_texts.h"
#include "platform/files/paths.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_service.h"
#include "platform/ui/picture_file.h"

#include <QAction>
#include <QFontMetricsF>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPrinter> // the common dialog hands printers over

#include <cmath>

namespace editorui {

QRect twips(int left, int top, int width, int height)
{
    return platform::Geometry::twipsToPixels(QRect(left, top, width, height));
}

QLabel *makeLabel(const QString &text, const QString &name, QWidget *parent, double points)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(true);
    label->setFont(font);
    // The transparent ground lets the window's background picture show around the letters.
    label->setAttribute(Qt::WA_TranslucentBackground);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, kLabelColour);
    label->setPalette(colours);
    return label;
}

void colourInput(QWidget *control)
{
    QPalette colours = control->palette();
    colours.setColor(QPalette::Base, kInputBackground);
    control->setPalette(colours);
    control->setAutoFillBackground(true);
}

void useInputFont(QWidget *control)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(9.75);
    control->setFont(font);
}

// Does nothing while the window has no frame yet. With sizable false the frame is first fitted to
// its contents and then frozen at that size.
void fixChildFrame(platform::Form &window, bool sizable)
{
    QWidget *frame = window.subWindow();
    if (!frame)
        return;
    // CustomizeWindowHint switches off the default title bar buttons, so what is listed here is
    // what the frame gets; the maximise hint is left out on purpose of this list.
    Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    // Read before the flags change, because setWindowFlags hides a widget; without the show at the
    // end a visible child window would vanish.
    const bool visible = frame->isVisible();
    frame->setWindowFlags(flags);
    if (!sizable) {
        frame->adjustSize();
        frame->setFixedSize(frame->size());
    }
    if (visible)
        frame->show();
}

EditorToolbar::EditorToolbar(QWidget *parent)
    : QToolBar(parent)
{
    setObjectName(QStringLiteral("Toolbar1"));
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(24, 24));
    // Separators are actions without an object name, so an action that has no key raises no
    // signal.
    connect(this, &QToolBar::actionTriggered, this, [this](QAction *action) {
        if (!action->objectName().isEmpty())
            emit buttonClicked(action->objectName());
    });
}

QAction *EditorToolbar::addButton(const QString &key, const QString &tooltip)
{
    QAction *action = addAction(SourceArtwork::toolIcon(key), QString());
    action->setObjectName(key);
    action->setToolTip(tooltip);
    return action;
}

void EditorToolbar::addGap()
{
    addSeparator();
}

// A linear search in the order the buttons were added; if two share a key, the first one is
// returned.
QAction *EditorToolbar::button(const QString &key) const
{
    for (QAction *action : actions()) {
        if (action->objectName() == key)
            return action;
    }
    return nullptr;
}

// A key with no button is ignored, so callers may switch buttons a toolbar does not have.
void EditorToolbar::setEnabled(const QString &key, bool enabled)
{
    if (QAction *action = button(key))
        action->setEnabled(enabled);
}

// A key with no button counts as disabled.
bool EditorToolbar::isEnabled(const QString &key) const
{
    const QAction *action = button(key);
    return action && action->isEnabled();
}

// At 15 twips to the pixel, a text 80 pixels wide is 1200 twips, which is 10 cells and gives 90.
int ListWidthKeeper::measuredWidth(const QListWidget &list, const QString &text)
{
    const double pixels = QFontMetricsF(list.font()).horizontalAdvance(text);
    const double cells = pixels * platform::Geometry::twipsPerPixelX() / 120.0;
    return int(std::lround(cells * 9));
}

int ListWidthKeeper::extent() const
{
    return m_widest + 40;
}

// An empty text measures 0, which beats -1, so this call takes the update branch in measure and
// rewrites the extent.
void ListWidthKeeper::reset()
{
    m_widest = -1;
    measure(QString());
}

// The extent and the row hints are written only when the widest width is set. With orEqual a tie
// writes them again, which also reaches items added since the last update.
void ListWidthKeeper::measure(const QString &text, bool orEqual)
{
    const int width = measuredWidth(*m_list, text);
    if (width > m_widest || (orEqual && width == m_widest)) {
        m_widest = width;
        // The list scrolls sideways as far as its widest item.
        m_list->setProperty("horizontalExtent", extent());
        const int rowHeight = m_list->fontMetrics().height() + 2;
        for (int i = 0; i < m_list->count(); ++i)
            m_list->item(i)->setSizeHint(QSize(extent(), rowHeight));
    }
}

void inform(const QString &text)
{
    platform::MessageService::show(
        text, platform::MessageButtons::Ok, platform::MessageIcon::Information, kTitle);
}

void warnCritical(const QString &text)
{
    platform::MessageService::show(
        text, platform::MessageButtons::Ok, platform::MessageIcon::Critical, kTitle);
}

void showLoadError(const platform::DbError &error)
{
    // The number is filled in first and the description last, so a percent sign within the
    // description is not taken for a placeholder.
    warnCritical(QStringLiteral("Λάθος: %1\r\n%2").arg(error.number).arg(error.description));
}

void showCommandError(const platform::DbError &error)
{
    showCommandError(QStringLiteral("Η εντολή δεν ολοκληρώθηκε"), error);
}

void showCommandError(const QString &notDone, const platform::DbError &error)
{
    warnCritical(platform::failureText(notDone, error.number, error.description));
}

// The background is created before the toolbar because later siblings stack on top; the other way
// round the picture would cover the buttons. Controls the caller adds afterwards lie above both.
EditorToolbar *layOutEditor(QWidget &window, const QSize &clientTwips)
{
    window.setWindowIcon(SourceArtwork::windowIcon());
    const QSize client = platform::Geometry::twipsToPixels(clientTwips);
    window.setFixedSize(client);

    auto *background = new QLabel(&window);
    background->setObjectName(QStringLiteral("Background"));
    background->setPixmap(SourceArtwork::editorBackground(client));
    background->setGeometry(QRect(QPoint(0, 0), client));

    auto *toolbar = new EditorToolbar(&window);
    toolbar->setGeometry(twips(0, 0, clientTwips.width(), 600));
    return toolbar;
}

// Leaving the file dialog without a choice returns false silently, while an unreadable picture is
// reported first. Both outputs are assigned together at the end, so a false result leaves picture
// and file untouched.
bool choosePicture(platform::CommonDialog &dialog, const QString &title, QImage &picture, QString &file)
{
    platform::FileDialogRequest request;
    request.title = title;
    request.filter
        = QStringLiteral("Bitmap Files (*.bmp) |*.bmp| JPEG Files (*.jpg)|*.jpg| GIF files (*.gif)|*.gif");
    request.fileMustExist = true;
    const QString chosen = dialog.showOpen(request);
    if (chosen.isEmpty())
        return false;
    QString why;
    const QImage read = platform::readPictureFile(chosen, &why);
    if (read.isNull()) {
        // Both values go in through one arg call, so a "%2" in the file name is not replaced by
        // the reason.
        warnCritical(QStringLiteral("Το αρχείο «%1» δεν μπορεί να χρησιμοποιηθεί ως εικόνα.\r\n%2")
                         .arg(platform::fileName(chosen), why));
        return false;
    }
    picture = read;
    file = chosen;
    return true;
}

} // namespace editorui
