#pragma once

#include <QString>

class QTextEdit;
class QWidget;
class modEditor;

namespace platform {
class CommonDialog;
}

// What the notebook's procedures and its find, paragraph and bullet dialogs need of the window that
// holds the text: its rich-text box `notes`, its status bar `Status`, the pressed state of its
// toolbar's formatting buttons, its common dialog `CMDialog1`, and being made the active window.
// The notebook window of each program provides them; the dialogs are handed the window they act on.
class RichTextEditorHost
{
public:
    virtual ~RichTextEditorHost() = default;

    virtual QTextEdit *notes() const = 0;
    virtual QWidget *editorWindow() = 0;
    // The one text of the status bar.
    virtual void setStatusText(const QString &text) = 0;
    virtual QString statusText() const = 0;
    // Presses or releases a toolbar button by its key ("Bold", "Left", ...).
    virtual void setButtonPressed(const QString &key, bool pressed) = 0;
    virtual platform::CommonDialog &CMDialog1() = 0;
    // The window's procedures (`modEditor`).
    virtual modEditor &editor() = 0;
};
