#pragma once

#include <QByteArray>
#include <QtGlobal>

class QWidget;

// What the rich-text source editor `frmnotes` needs of the window that opens it on the text of one
// text source (the text source editor's "notes" command): to know whether that window still shows
// the source, and to hand the edited text back to it. The opener calls
// frmnotes::openFromSource(opener, resourceId, rtf) with the source's rich text.
class NotesOpener
{
public:
    virtual ~NotesOpener() = default;

    // The opener's window: the editor stays in front of it, and hands nothing back once it is gone.
    virtual QWidget *openerWindow() = 0;
    // True while the opener is open and shows the source with this key, ready to take its text.
    virtual bool showsSource(qint32 resourceId) const = 0;
    // Puts the edited rich text (RTF) in place of the shown source's text. Storing it is the
    // opener's own save.
    virtual void takeText(qint32 resourceId, const QByteArray &rtf) = 0;
};
