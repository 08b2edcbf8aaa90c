#pragma once

#include "platform/docx/docx_error.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace platform {

class DocxPackage;

// One word-processor document (.docx) read from outside: a template to fill, or a document that a
// student saved. Opening checks the whole file first (the zip, every entry within DocxLimits, every
// XML part), so a caller can refuse a document before it changes anything of its own.
//
// Bookmark names are compared without regard to letter case, as the word processor does.
class DocxDocument
{
public:
    DocxDocument();
    ~DocxDocument();
    DocxDocument(DocxDocument &&) noexcept;
    DocxDocument &operator=(DocxDocument &&) noexcept;
    DocxDocument(const DocxDocument &) = delete;
    DocxDocument &operator=(const DocxDocument &) = delete;

    // Reads and checks the file. On failure the object holds no document and *error says why.
    bool open(const QString &path, DocxError *error = nullptr, const DocxLimits &limits = {});
    // The same for a document held in memory; `name` is the file the messages name.
    bool openBytes(const QByteArray &bytes, const QString &name = {}, DocxError *error = nullptr,
        const DocxLimits &limits = {});
    bool isOpen() const;
    QString fileName() const;

    // The bookmarks of the document body, in document order.
    QStringList bookmarks() const;
    bool hasBookmark(const QString &name) const;

    // The whole text of the table cell in which the bookmark stands, also what stands before the
    // bookmark (a word processor puts text typed at the very start of the cell there): line breaks and
    // the breaks between the cell's paragraphs come back as "\n", tabs as "\t"; text deleted under
    // revision marks and field codes are left out.
    std::optional<QString> cellText(const QString &bookmark, DocxError *error = nullptr) const;
    // The text that the bookmark encloses (empty for a bookmark that marks a point).
    std::optional<QString> bookmarkText(const QString &bookmark, DocxError *error = nullptr) const;

    // Puts the text at the bookmark, as typing there would: it goes in at the bookmark's start, inside
    // the bookmark, with the formatting of the text around it; line breaks become line breaks of the
    // paragraph, tabs tabs. The bookmark stays, so that cellText and bookmarkText find the text again.
    // Empty text changes nothing.
    bool insertText(const QString &bookmark, const QString &text, DocxError *error = nullptr);

    // The document as a .docx file.
    std::optional<QByteArray> toBytes(DocxError *error = nullptr) const;
    // Writes the document to `path` atomically: a failed save leaves whatever was there untouched.
    bool save(const QString &path, DocxError *error = nullptr) const;

private:
    bool openPackage(DocxPackage &&package, const QString &name, DocxError *error, const DocxLimits &limits);

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace platform
