#pragma once

#include "platform/docx/docx_error.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace platform {

// The parts of one .docx package (a zip file), held in memory in their order. Loading reads and checks
// every entry within DocxLimits, so a package that loads is whole; writing builds a fresh zip and saves
// it atomically.
class DocxPackage
{
public:
    // Reads the file and checks the whole package (see fromBytes).
    static std::optional<DocxPackage> load(
        const QString &path, DocxError *error = nullptr, const DocxLimits &limits = {});
    // Checks and unpacks a package held in memory: a zip with no more than maxEntries entries, each
    // whose declared and actual unpacked size stays within maxEntrySize (reading stops at the bound),
    // all within maxTotalSize, every checksum right, no entry twice. `name` is the file the messages
    // name. XML parts are not looked at here (see DocxDocument).
    static std::optional<DocxPackage> fromBytes(const QByteArray &bytes, const QString &name = {},
        DocxError *error = nullptr, const DocxLimits &limits = {});

    // Part names as stored ("word/document.xml"); lookups fall back to a case-blind match, as part
    // names in these packages do not depend on letter case.
    bool contains(const QString &name) const;
    QByteArray part(const QString &name) const;
    QStringList partNames() const;
    // Adds the part, or replaces its content keeping its place.
    void setPart(const QString &name, const QByteArray &content);

    // The package as a zip file; "[Content_Types].xml" comes first.
    std::optional<QByteArray> toBytes(DocxError *error = nullptr) const;
    // Writes the zip to `path` through a temporary file that replaces the target only when complete.
    bool save(const QString &path, DocxError *error = nullptr) const;

private:
    int indexOf(const QString &name) const;

    std::vector<std::pair<QString, QByteArray>> m_parts;
};

// Writes bytes to `path` with the atomic-save helper (platform/files/atomic_save.h): on any failure
// the target is left as it was and the message gives the system's reason.
bool saveFileAtomically(const QString &path, const QByteArray &bytes, DocxError *error = nullptr);

} // namespace platform
