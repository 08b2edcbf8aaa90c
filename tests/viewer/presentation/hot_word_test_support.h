#pragma once

#include "platform/ui/geometry.h"
#include "platform/ui/message_service.h"

#include <QByteArray>
#include <QMdiArea>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class QTextDocument;

// What the hot-word, text viewer and comment pop-up tests share: rich text written from a small
// markup, a program folder with a content folder of the test's own, and a small content database
// made by our own creation routine and filled by each test.
namespace hwtest {

// Rich text (code page 1253 with \u escapes) from a markup: plain text is black, "[r:...]" red and
// bold (a glossary phrase), "[rp:...]" red but not bold, "[b:...]" blue (a comment phrase),
// "[g:...]" green, "[rk:...]" red
// whose first character only is red, "[pic]" a small picture (one character), a line break a new
// paragraph. Colours are switched back to black ("no colour") after each marked stretch.
QByteArray rtfFromMarkup(const QString &markup);

// The same read into a document.
void readMarkup(const QString &markup, QTextDocument &document);

// Marking as first written, plain and slow, for comparison: each case-insensitive occurrence of the
// phrase in turn until one whose first character is not black, then the colour of the whole
// occurrence, each looked up in the document. The span [First, Last) it marks; 0, 0 for none.
std::pair<int, int> referenceMark(const QTextDocument &document, const QString &phrase);

// The link rows of a hot word as a test writes them; a null QVariant stores Null.
struct CommentRow
{
    QVariant text = {};
    QVariant picture = {};
};
struct TermRow
{
    QVariant term = {};
    QVariant type = 3;
    QVariant explanation = {};
    QVariant picture = {};
};

class ContentTest : public ::testing::Test
{
public:
    void SetUp() override;
    void TearDown() override;

    void exec(const QString &sql, const QVariantList &parameters = {});
    // A written resource whose text is the file (a null QVariant stores Null).
    int addTextResource(const QVariant &textPath);
    int addComment(const CommentRow &row);
    int addTerm(const TermRow &row);
    void linkComment(int resource, int comment, const QVariant &phrase);
    void linkTerm(int resource, int term, const QVariant &phrase);

    // A file in the content folder's RTFs or Photos folder; returns its full path.
    QString writeRtf(const QString &fileName, const QByteArray &bytes);
    QString writePhoto(const QString &fileName, const QSize &size, const QColor &colour = Qt::darkCyan);

    // A shown workspace area in which viewers open as MDI children.
    QMdiArea &area();

    std::vector<platform::Message> messages() const { return platform::MessageService::shown(); }

    platform::ScopedTwipsPerPixel twips { 15, 15 };
    platform::ScopedMessageRecorder recorder;
    QString programFolder;

private:
    std::unique_ptr<QMdiArea> m_area;
};

} // namespace hwtest
