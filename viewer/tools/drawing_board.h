#pragma once

#include "platform/ui/dialog_service.h"
#include "viewer/editing/drawing_picture.h"
#include "viewer/tools/drawing_engine.h"
#include "viewer/tools/picker_logic.h"

#include <QImage>
#include <QPrinter> // the common dialog hands printers over
#include <QString>

// The messages of the board's file commands.
namespace DrawingMessages {
inline const QString kTitle = QStringLiteral("Ορμελίνα");
inline const QString kOpenFailed = QStringLiteral("Υπάρχει πρόβλημα στο άνοιγμα της εικόνας.");
inline const QString kSaveFailed = QStringLiteral("Υπάρχει πρόβλημα στην αποθήκευση της εικόνας.");
inline const QString kPrinterFailed = QStringLiteral("Υπάρχει πρόβλημα με τον εκτυπωτή σας.");
inline const QString kSaveQuestion = QStringLiteral("Θέλετε να αποθηκεύσετε την εικόνα\nπριν συνεχίσετε;");
inline const QString kSaveQuestionTitle = QStringLiteral("Αποθήκευση");
// The numbers that a print failure shows before its text.
inline constexpr int kInvalidPicture = 481;
inline constexpr int kPrinterError = 482;
} // namespace DrawingMessages

// Where the drawing boards of the programs differ. The defaults are the main viewer's board; a
// board of another program sets the values in which it differs.
struct DrawingBoardPolicy
{
    // Closing the window asks the unsaved-changes question (else only the board's own commands do,
    // and "Exit" asks before it closes).
    bool asksBeforeClosing = true;
    // The question is asked only when the picture differs from the picture as opened (else for
    // every surface that holds a picture).
    bool asksOnlyWhenChanged = true;
    // New puts the caption "Σχεδιαστήριο" back.
    bool newResetsCaption = true;
    // New forgets the file last opened or saved.
    bool newForgetsFile = true;
    // A cancelled or failed Save as forgets the file.
    bool saveAsForgetsFile = true;
    // The open dialog's filter, and the save dialog's (empty: the dialog keeps the filter it had).
    QString openFilter = QStringLiteral("Εικόνες (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif");
    QString saveFilter = QStringLiteral("Εικόνες (*.bmp)|*.bmp");
    // A stamp chosen in the stamp picker becomes the tool.
    bool stampTool = true;
    // The unsaved-changes question.
    QString saveQuestion = DrawingMessages::kSaveQuestion;
    // Closing the window judges the change against a reference of its own, the picture as an
    // opener, Open, Paste or a save left it (else against the picture as opened, with the question
    // of the board's commands): an untouched map then closes at once, whatever the commands ask.
    bool closeJudgedByOwnReference = false;
    // The colour pickers are preset with the current colour after they are placed (else with the
    // palette cell last chosen on the board, before they are placed).
    bool presetColoursByValue = false;
    PickerStyle pickers;
    // The entry of the host window's menu that the board ticks while it is loaded (none: empty).
    QString menuTickEntry;
};

// The drawing board's document, without a window: the surface (picture, tools and the undo
// picture), the picture as opened, the file last opened or saved, the board's own common dialog,
// and the commands of the general toolbar that work on them. The window lays itself out and fits
// its scroll bars after the commands that say so.
class DrawingBoard
{
public:
    explicit DrawingBoard(DrawingBoardPolicy policy = {});

    const DrawingBoardPolicy &policy() const { return m_policy; }
    DrawingEngine &engine() { return m_engine; }
    const DrawingEngine &engine() const { return m_engine; }

    // `OriginalPicture`: the picture as opened; revert target and reference of the change test.
    Picture OriginalPicture;
    // `CurrentFile`: the full path of the file last opened or saved; empty when none.
    QString CurrentFile;
    // `cmD`: the board's own common dialog, which keeps the last file name chosen in it.
    platform::CommonDialog cmD;

    // What a board starts from each time it loads: no picture, no picture as opened, no undo
    // picture, no file, the tools reset, the common dialog empty.
    void resetForLoad();

    // The change test: with no picture as opened (or one without image) any picture counts; else
    // any picture object other than the one opened, whatever its pixels.
    static bool pictureCountsAsChanged(const Picture &original, const Picture &current);
    bool isChanged() const { return pictureCountsAsChanged(OriginalPicture, m_engine.picture()); }

    // `QuerySave`, the unsaved-changes question: true to go on, false to stop. Yes saves, and goes
    // on only when the picture was written; No goes on; Cancel stops.
    bool QuerySave();
    // The question itself, asked whatever the picture.
    bool askToSave();

    // The reference of the close question under closeJudgedByOwnReference: the picture as an
    // opener, Open, Paste or a save left it. A surface without a picture never counts as changed.
    const Picture &closeReference() const { return m_closeReference; }
    void setCloseReference(const Picture &picture) { m_closeReference = picture; }
    bool closeCountsAsChanged() const
    {
        return m_engine.picture().hasImage() && pictureCountsAsChanged(m_closeReference, m_engine.picture());
    }

    // The commands. Those that ask return false when the answer stopped them.
    bool New();
    void Undo();
    void Revert();
    // Open: asks, then OpenPicture; a loaded picture becomes the picture as opened.
    bool Open();
    // The open dialog and the load; true when a picture was loaded.
    bool OpenPicture();
    // True when the picture was written.
    bool SaveDrawing();
    bool SaveDrawingAs();
    void Copy();
    // Takes the clipboard's picture when it offers one, forgetting the file; false when it offered
    // none or the question stopped it.
    bool Paste();
    // A picture dropped on the surface: asks, then shows it, keeping the picture as opened and the
    // file.
    bool Drop(const QImage &picture);
    void PrintDrawing();

private:
    bool writeTo(const QString &path);

    DrawingBoardPolicy m_policy;
    DrawingEngine m_engine;
    Picture m_closeReference;
};
