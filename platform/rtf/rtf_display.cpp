#include "platform/rtf/rtf_display.h"

#include <QTextDocument>

namespace platform {

// A document whose page size is empty is not laid out; given its size back, it is laid out anew.
HeldLayout::HeldLayout(QTextDocument &document)
    : m_document(document)
    , m_pageSize(document.pageSize())
{
    m_document.setPageSize(QSizeF(0, 0));
}

HeldLayout::~HeldLayout()
{
    // A size set meanwhile (the box given another width) stands, and has laid the text out.
    if (m_document.pageSize() == QSizeF(0, 0))
        m_document.setPageSize(m_pageSize);
}

} // namespace platform
