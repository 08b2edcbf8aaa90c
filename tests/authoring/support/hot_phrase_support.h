#pragma once

#include "tests/authoring/support/editor_test_support.h"

#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QString>

#include <functional>

class QTextDocument;
class frmChooseHotword;
class frmComments;
class frmSrcText;

namespace editortest {

// The bytes of a picture file of one colour, in the format named ("BMP", "JPG", "PNG").
QByteArray picturePayload(const QColor &colour, const char *format, QSize size = QSize(40, 30));

// Text sources with hot phrases: the sources written with their files, the text source editor
// driven as the author drives it, and the colours of a text read back.
class HotPhraseTest : public EditorTest
{
protected:
    HotPhraseTest();

    // A text source whose file holds the text (each "\n" a paragraph); its id.
    int addText(const QString &plainText);
    // A text source whose file holds the rich text of a document.
    int addText(const QTextDocument &document);
    // A glossary term; its id.
    int addTerm(const QString &term, const QString &explanation = QStringLiteral("επεξήγηση"));
    // A comment with its link row; its id.
    int addCommentLink(int resourceId, const QString &phrase, const QVariant &picture = {});
    void addGlossaryLink(int resourceId, int termId, const QString &phrase);

    // The text source editor showing the source, in modify mode when asked.
    frmSrcText &showText(int resourceId, bool modify = true);
    // Selects [start, start + length) of the editor's text as the keyboard does (not shrunk).
    static void select(frmSrcText &window, int start, int length);
    // Selects the n-th occurrence (from 1) of the text.
    static void select(frmSrcText &window, const QString &text, int occurrence = 1);

    // What the modal dialogs answer while `newHotword` runs.
    struct Answers
    {
        // The chooser: 0 glossary phrase, 1 comment, 3 Άκυρο, -1 the close box.
        int kind = 1;
        // The comment dialog; unset: it is closed by its close box.
        std::function<void(frmComments &)> comment;
        bool chooserShown = false;
        bool commentShown = false;
    };
    // Presses "newhotword" with the selection as it stands.
    void newHotword(frmSrcText &window, Answers &answers);
    // A comment hot phrase on the selection with this explanation, stored by `relate`.
    void newComment(frmSrcText &window, const QString &explanation);

    // The colours of a text as runs "text" + ":" + k (black), r (red), b (blue) or the colour's
    // name, and "*" when bold; runs joined by "|". The text's last paragraph mark is left out.
    static QString colouring(const QTextDocument &document);
    // The stored file of a source, read into a document.
    bool readStoredText(int resourceId, QTextDocument &document);

    int place = 0;
    int period = 0;
};

} // namespace editortest
