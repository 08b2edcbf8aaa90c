// Fuzz target of the .docx reader: the bytes are opened as a document; a document that opens is read at
// every bookmark, typed into, written out, and must open again.

#include "platform/docx/docx_document.h"
#include "platform/docx/docx_package.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
const QByteArray kContentTypes
    = "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default "
      "Extension=\"xml\" "
      "ContentType=\"application/xml\"/></Types>";
const QByteArray kRelations
    = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
      "Id=\"r\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
      "Target=\"word/document.xml\"/></Relationships>";
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Small bounds keep each run quick; the checks are the same as at full size.
    platform::DocxLimits limits;
    limits.maxFileSize = 4 * 1024 * 1024;
    limits.maxEntries = 256;
    limits.maxEntrySize = 4 * 1024 * 1024;
    limits.maxTotalSize = 8 * 1024 * 1024;
    limits.maxXmlDepth = 64;

    // Input that is not a zip is taken as the body part of a package, so that mutations reach the XML
    // walks instead of stopping at the zip checksums.
    QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    if (!bytes.startsWith("PK")) {
        platform::DocxPackage package;
        package.setPart(QStringLiteral("[Content_Types].xml"), kContentTypes);
        package.setPart(QStringLiteral("_rels/.rels"), kRelations);
        package.setPart(QStringLiteral("word/document.xml"), QByteArray(bytes.constData(), bytes.size()));
        const std::optional<QByteArray> zip = package.toBytes();
        if (!zip)
            std::abort();
        bytes = *zip;
    }
    platform::DocxDocument document;
    platform::DocxError error;
    if (!document.openBytes(bytes, QStringLiteral("fuzz.docx"), &error, limits)) {
        if (error.message.isEmpty())
            std::abort(); // every refusal says why
        return 0;
    }
    const QStringList bookmarks = document.bookmarks();
    for (const QString &name : bookmarks) {
        (void)document.cellText(name);
        (void)document.bookmarkText(name);
        if (!document.hasBookmark(name))
            std::abort();
    }
    for (const QString &name : bookmarks) {
        if (!document.insertText(name, QStringLiteral("α <&>\nβ\tγ")))
            std::abort();
    }
    const std::optional<QByteArray> written = document.toBytes();
    if (!written)
        return 0;
    // What we write from an accepted document is accepted again, with room for what was typed.
    platform::DocxLimits reopenLimits;
    reopenLimits.maxXmlDepth = limits.maxXmlDepth + 8;
    platform::DocxDocument again;
    if (!again.openBytes(*written, QStringLiteral("again.docx"), &error, reopenLimits)
        || again.bookmarks() != bookmarks) {
        std::abort();
    }
    return 0;
}
