#pragma once

class QTextDocument;

#include <QSizeF>

namespace platform {

// Holds back the layout of a document that a text box shows while the document is filled (a rich
// text read into it, say), for the life of a scope. A document being filled is otherwise laid out
// again at every step, which on a long text costs far more than the reading itself; so does a
// caret that moves from where the filling left it, at the end. When the scope ends the box lays
// out what it shows at once and the rest a piece at a time, between the user's actions.
class HeldLayout
{
public:
    explicit HeldLayout(QTextDocument &document);
    ~HeldLayout();
    HeldLayout(const HeldLayout &) = delete;
    HeldLayout &operator=(const HeldLayout &) = delete;

private:
    QTextDocument &m_document;
    QSizeF m_pageSize;
};

} // namespace platform
