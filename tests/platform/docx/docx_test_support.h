#pragma once

// Helpers shared by the .docx tests: hand-made packages, files on disk, and a look inside the XML.

#include "platform/docx/docx_package.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <pugixml.hpp>

#include <utility>
#include <vector>

class QTextDocument;

namespace docxtest {

inline constexpr char kContentTypes[]
    = R"(<?xml version="1.0" encoding="UTF-8"?>)"
      R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
      R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
      R"(<Default Extension="xml" ContentType="application/xml"/>)"
      R"(<Override PartName="/word/document.xml" )"
      R"(ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
      R"(</Types>)";

inline constexpr char kRootRelations[]
    = R"(<?xml version="1.0" encoding="UTF-8"?>)"
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
      R"(<Relationship Id="rId1" )"
      R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" )"
      R"(Target="word/document.xml"/></Relationships>)";

// A zip holding exactly these entries, in this order.
QByteArray zipOf(const std::vector<std::pair<QString, QByteArray>> &entries);

// A minimal package whose main part is the given document.xml text.
QByteArray packageWithDocumentXml(const QByteArray &documentXml);

// document.xml with the usual namespace declarations around the given body content.
QByteArray documentXmlWithBody(const QByteArray &bodyContent);

// Writes bytes to dir/name and returns the path.
QString writeFile(const QString &dir, const QString &name, const QByteArray &bytes);

// The named part of a .docx, parsed; fails the test when the package or part is not there.
bool parsePart(const QByteArray &docx, const QString &partName, pugi::xml_document &xml);

// Counts elements with that qualified name anywhere below node.
int countElements(pugi::xml_node node, const char *name);

// The path of the office suite's command-line program, or an empty string when it is not installed.
QString officeProgram();
// Converts `input` with the office suite into `format` (e.g. "txt:Text (encoded):UTF8" or "docx") in
// `outputDir`; returns the converted file's path, or an empty string on failure.
QString convertWithOffice(
    const QString &input, const QString &format, const QString &extension, const QString &outputDir);

// Whether the office suite can run the Python script that typeWithOffice uses (package
// libreoffice-script-provider-python).
bool officeRunsScripts();
// Opens `input` in the office suite, puts the caret at the very start of the table cell that holds
// `bookmark`, types `text` there as a user would (a "\n" is a line break), and saves the document as
// .docx under `outputDir` with the input's name; returns its path, or an empty string on failure.
QString typeWithOffice(
    const QString &input, const QString &bookmark, const QString &text, const QString &outputDir);
// Opens the document at `path` in the office suite as the desktop opens a file for a user, types
// `text` at its end and saves it where it is with the suite's own Save, in its own format; true when
// the suite has saved it and closed it again.
bool typeAndSaveWithOffice(const QString &path, const QString &text);

// A picture of the notebook with pictures below.
struct NotebookPicture
{
    const char *what;
    QSize pixels;
    QSize shown; // the size the notebook shows it at; a zero height follows the width's proportion
    bool inline_; // inside a sentence, or on a line of its own
    int indentLevels; // of a bulleted paragraph; 0 for a plain one
};

// The pictures a student puts into a notebook: photos and scans larger than the page, a banner wider
// than it, a tall strip, a photo read from rich text at a smaller goal size, pictures in a bulleted
// paragraph and in a sentence, and small ones that fit.
std::vector<NotebookPicture> notebookPictures();
// A notebook of many pages: `paragraphsBetween` paragraphs of Greek text before each picture and after
// the last, numbered "Παράγραφος N." from 1; each picture a gradient of its own colours.
void fillNotebook(
    QTextDocument &document, const std::vector<NotebookPicture> &pictures, int paragraphsBetween);

} // namespace docxtest
