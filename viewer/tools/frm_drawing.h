#pragma once

#include "viewer/shell/viewer_contract.h"
#include "viewer/tools/drawing_board.h"

#include <QString>

#include <memory>

class DrawingSurfaceWidget;
class PickerWindow;
class QAction;
class QActionGroup;
class QFrame;
class QScrollBar;
class QToolBar;
class frmBorderWidth;
class frmColors;
class frmDrawingText;
class frmFillStyle;
class frmPastePicture;

// The drawing board `frmDrawing`, "Σχεδιαστήριο": a child window of the workspace in which the
// student draws on a picture with the tools of the left toolbar and opens, saves, copies, pastes
// and prints it from the top one. The workspace shows its one standing board; a resource button,
// the search and a worksheet link each open a new board on a picture.
//
// An opener of a board on a picture loads it, sets the surface's picture (setPicture), sets
// OriginalPicture and BackupPicture to that same picture, calls SetScrollBars and shows the board
// (takeMapPicture does the middle steps at once). Closing asks the unsaved-changes question first
// and stays open when it answers stop; the unload ends with OnUnload.
class frmDrawing : public ResourceViewer
{
    Q_OBJECT
public:
    explicit frmDrawing(DrawingBoardPolicy policy = {}, QWidget *parent = nullptr);
    ~frmDrawing() override;

    // What the openers use.
    const Picture &OriginalPicture() const { return m_board.OriginalPicture; }
    void setOriginalPicture(const Picture &picture) { m_board.OriginalPicture = picture; }
    const Picture &BackupPicture() const { return m_board.engine().backupPicture(); }
    void setBackupPicture(const Picture &picture) { m_board.engine().setBackupPicture(picture); }
    // The surface's picture (`picPhoto.Picture`); setting it loads the board first and sizes the
    // surface to the picture.
    const Picture &picture() const { return m_board.engine().picture(); }
    void setPicture(const Picture &picture);
    // Shows or hides, places and sizes the two scroll bars for the picture on the surface.
    void SetScrollBars();
    bool takeMapPicture(const QImage &picture) override;
    // The map becomes the surface's picture (and the close question's reference) only.
    bool showMapPicture(const QImage &picture) override;

    // A click on a button of the general toolbar (`tlbGeneral`) and of the tool toolbar
    // (`tlbTools`), by key; a key that matches nothing does nothing.
    void ButtonClick(const QString &key);
    void ToolClick(const QString &key);
    // The unsaved-changes question: true to go on.
    bool QuerySave() { return m_board.QuerySave(); }

    DrawingBoard &board() { return m_board; }
    DrawingEngine &engine() { return m_board.engine(); }
    int CurrentTool() const { return int(m_board.engine().currentTool()); }
    const QString &CurrentFile() const { return m_board.CurrentFile; }
    const QString &PendingText() const { return m_pendingText; }
    int BorderColorIndex() const { return m_borderColorIndex; }
    int FillColorIndex() const { return m_fillColorIndex; }
    int StampIndex() const { return m_stampIndex; }

    // The pickers last opened and the text dialog last shown (null before).
    frmColors *vFormBorderColor() const { return m_borderColorPicker.get(); }
    frmColors *vFormFillColor() const { return m_fillColorPicker.get(); }
    frmBorderWidth *vFormBorderWidth() const { return m_borderWidthPicker.get(); }
    frmFillStyle *vFormFillStyle() const { return m_fillStylePicker.get(); }
    frmPastePicture *vFormPastePicture() const { return m_stampPicker.get(); }
    frmDrawingText *vFormText() const { return m_textDialog.get(); }

    QToolBar *tlbGeneral() const { return m_general; }
    QToolBar *tlbTools() const { return m_tools; }
    QAction *generalButton(const QString &key) const;
    QAction *toolButton(const QString &key) const;
    QFrame *picContainer() const { return m_container; }
    // The container's inner area, which clips the surface.
    QWidget *containerInside() const { return m_inside; }
    DrawingSurfaceWidget *picPhoto() const { return m_surface; }
    QScrollBar *HS() const { return m_horizontal; }
    QScrollBar *VS() const { return m_vertical; }

protected:
    void onLoad() override;
    bool onQueryUnload(platform::UnloadMode mode) override;
    void onUnload() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildToolbars();
    void layoutBoard();
    void showSurface();
    void sizeBlankSurface();
    void setAttributeButtons(bool width, bool lineColour, bool fillColour, bool fillStyle);
    void openPicker(const QString &key);
    void placePicker(PickerWindow &picker, const QString &key);
    void exitBoard();
    void surfacePressed(const QPoint &point);
    void surfaceMoved(const QPoint &point);
    void surfaceReleased(const QPoint &point);
    void pictureDropped(const QImage &picture);
    QString askForText();

    DrawingBoard m_board;
    QString m_pendingText;
    int m_borderColorIndex = 0;
    int m_fillColorIndex = 0;
    int m_stampIndex = 0;
    bool m_snapping = false;
    // Exit has asked its question: the close that follows asks no other.
    bool m_closeAnswered = false;

    QToolBar *m_general = nullptr;
    QToolBar *m_tools = nullptr;
    QActionGroup *m_toolGroup = nullptr;
    QFrame *m_container = nullptr;
    QWidget *m_inside = nullptr;
    DrawingSurfaceWidget *m_surface = nullptr;
    QScrollBar *m_horizontal = nullptr;
    QScrollBar *m_vertical = nullptr;

    std::unique_ptr<frmColors> m_borderColorPicker;
    std::unique_ptr<frmColors> m_fillColorPicker;
    std::unique_ptr<frmBorderWidth> m_borderWidthPicker;
    std::unique_ptr<frmFillStyle> m_fillStylePicker;
    std::unique_ptr<frmPastePicture> m_stampPicker;
    std::unique_ptr<frmDrawingText> m_textDialog;
};
