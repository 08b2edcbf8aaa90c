/*
 * Moves pictures between the engine's surface and files, the clipboard, dropped images and the
 * printer. Commands that replace the picture at the user's wish ask about unsaved work before they
 * change anything, so a stop leaves picture, file and references as they were. Two references are
 * kept: OriginalPicture for reverting and for the commands' question, and m_closeReference for the
 * window's own close test. They are set from the engine after it has taken a picture, because the
 * change test compares picture objects and not pixels.
 */
#include "viewer/tools/drawing_board.h"

#include "platform/files/paths.h"
#include "platform/ui/message_service.h"
#include "platform/ui/picture_file.h"
#include "platform/ui/printing.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPrinter>

namespace {

void showCritical(const QString &text)
{
    platform::MessageService::show(
        text, platform::MessageButtons::Ok, platform::MessageIcon::Critical, DrawingMessages::kTitle);
}

} // namespace

DrawingBoard::DrawingBoard(DrawingBoardPolicy policy)
    : m_policy(std::move(policy))
{
}

// Asks nothing and drops whatever the surface holds, so a question about unsaved work has to come
// before the call.
void DrawingBoard::resetForLoad()
{
    m_engine.setPicture(Picture());
    m_engine.resetTools();
    m_engine.attributes().font = QFont();
    OriginalPicture = Picture();
    m_closeReference = Picture();
    CurrentFile.clear();
    cmD = platform::CommonDialog();
}

bool DrawingBoard::pictureCountsAsChanged(const Picture &original, const Picture &current)
{
    if (!original.hasImage())
        return current.hasImage();
    return !current.isSameObject(original);
}

bool DrawingBoard::QuerySave()
{
    const bool ask = m_policy.asksOnlyWhenChanged ? isChanged() : m_engine.picture().hasImage();
    // The question appears only when it is needed; otherwise the command goes on at once.
    return !ask || askToSave();
}

bool DrawingBoard::askToSave()
{
    const platform::MessageAnswer answer
        = platform::MessageService::show(m_policy.saveQuestion, platform::MessageButtons::YesNoCancel,
            platform::MessageIcon::Question, DrawingMessages::kSaveQuestionTitle, 1);
    switch (answer) {
    case platform::MessageAnswer::Yes:
        // A save that did not write the picture (cancelled or failed) keeps the drawing.
        return SaveDrawing();
    case platform::MessageAnswer::No:
        return true;
    // Cancel, like any answer other than Yes and No, stops the command.
    default:
        return false;
    }
}

bool DrawingBoard::New()
{
    if (!QuerySave())
        return false;
    m_engine.setPicture(Picture());
    // With both references empty, the blank surface counts as unchanged and the first picture on
    // it as changed.
    OriginalPicture = Picture();
    m_closeReference = Picture();
    if (m_policy.newForgetsFile)
        CurrentFile.clear();
    return true;
}

void DrawingBoard::Undo()
{
    m_engine.undo();
}

// Asks nothing; when no picture was opened, OriginalPicture is empty and the surface is emptied.
// The current file stays.
void DrawingBoard::Revert()
{
    m_engine.setPicture(OriginalPicture);
}

bool DrawingBoard::Open()
{
    if (!QuerySave())
        return false;
    // A cancelled or failed open keeps the picture as opened, so the drawing still counts as changed.
    if (OpenPicture()) {
        OriginalPicture = m_engine.picture();
        m_closeReference = m_engine.picture();
    }
    // True even after a cancelled or failed dialog: the result tells only that the question let
    // the command go on.
    return true;
}

bool DrawingBoard::OpenPicture()
{
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Άνοιγμα εικόνας");
    request.filter = m_policy.openFilter;
    request.fileMustExist = true;
    const QString path = cmD.showOpen(request);
    if (path.isEmpty())
        return false;
    const QImage image = platform::readPictureFile(path);
    // Tested before the surface or CurrentFile is touched, so an unreadable file leaves the
    // drawing and its file as they were.
    if (image.isNull()) {
        showCritical(DrawingMessages::kOpenFailed);
        return false;
    }
    m_engine.setPicture(Picture(image));
    CurrentFile = path;
    return true;
}

bool DrawingBoard::writeTo(const QString &path)
{
    if (!writePictureFile(m_engine.picture().image(), path))
        return false;
    // Only a successful write moves the close reference. OriginalPicture stays the revert target,
    // so a picture drawn on since it was opened still counts as changed for QuerySave after a
    // save.
    m_closeReference = m_engine.picture();
    return true;
}

bool DrawingBoard::SaveDrawing()
{
    if (CurrentFile.isEmpty())
        return SaveDrawingAs();
    // A JPEG or GIF that was opened is not overwritten with a bitmap: the drawing gets a new name.
    if (holdsOtherPictureKind(CurrentFile))
        return SaveDrawingAs();
    if (writeTo(CurrentFile))
        return true;
    showCritical(DrawingMessages::kSaveFailed);
    return false;
}

bool DrawingBoard::SaveDrawingAs()
{
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Αποθήκευση εικόνας");
    request.filter = m_policy.saveFilter;
    request.defaultExtension = QStringLiteral(".bmp");
    request.overwritePrompt = true;
    // Looks at the dialog's last file name, which can differ from CurrentFile, for instance after
    // a paste has cleared the latter.
    if (holdsOtherPictureKind(cmD.fileName)) {
        // Proposes a bitmap of the same name in place of the JPEG or GIF that was opened.
        const QString extension = platform::extensionName(cmD.fileName);
        // The dot stays when the extension is cut: "map.jpg" loses 3 of its 7 characters, leaving
        // "map.", and becomes "map.bmp".
        request.fileName = extension.isEmpty()
            ? cmD.fileName + QStringLiteral(".bmp")
            : cmD.fileName.left(cmD.fileName.size() - extension.size()) + QStringLiteral("bmp");
    }
    const QString path = cmD.showSave(request);
    if (path.isEmpty()) {
        if (m_policy.saveAsForgetsFile)
            CurrentFile.clear();
        return false;
    }
    // Set before the write, so where saveAsForgetsFile is off, a failed write leaves the newly
    // chosen path as the current file.
    CurrentFile = path;
    if (writeTo(path))
        return true;
    showCritical(DrawingMessages::kSaveFailed);
    if (m_policy.saveAsForgetsFile)
        CurrentFile.clear();
    return false;
}

void DrawingBoard::Copy()
{
    // Without a picture the clipboard keeps what it holds.
    if (!m_engine.picture().hasImage())
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(m_engine.picture().image());
}

bool DrawingBoard::Paste()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // Looked at before the question, so nobody is asked about saving when there is nothing to
    // paste.
    if (!data || !data->hasImage())
        return false;
    if (!QuerySave())
        return false;
    // The clipboard is fetched again, not through "data", because it may have changed while the
    // question was open; the null test below covers a picture that has gone meanwhile.
    const QImage image = qvariant_cast<QImage>(QGuiApplication::clipboard()->mimeData()->imageData());
    if (image.isNull())
        return false;
    m_engine.setPicture(Picture(image));
    OriginalPicture = m_engine.picture();
    m_closeReference = m_engine.picture();
    // Without a file the next save asks for a name and cannot overwrite the one opened earlier.
    CurrentFile.clear();
    return true;
}

bool DrawingBoard::Drop(const QImage &picture)
{
    if (picture.isNull() || !QuerySave())
        return false;
    m_engine.setPicture(Picture(picture));
    // OriginalPicture and the close reference stay, so the dropped picture counts as a change to
    // be saved.
    return true;
}

void DrawingBoard::PrintDrawing()
{
    platform::PrintRequest request;
    request.title = QStringLiteral("Εκτύπωση της εικόνας");
    request.hidePrintToFile = true;
    request.programPrintsCopies = false;
    platform::PrintChoice choice = cmD.showPrinter(request);
    if (!choice)
        return;
    int failure = 0;
    // The picture is tested only after the printer dialog, so an empty surface still shows the
    // dialog and then reports 481.
    if (!m_engine.picture().hasImage())
        failure = DrawingMessages::kInvalidPicture;
    else if (!platform::printPictureFitted(*choice.printer, m_engine.picture().image()))
        failure = DrawingMessages::kPrinterError;
    // The number stands on a line of its own above the text; 0 means that printing succeeded.
    if (failure != 0)
        showCritical(QString::number(failure) + QLatin1Char('\n') + DrawingMessages::kPrinterFailed);
}
