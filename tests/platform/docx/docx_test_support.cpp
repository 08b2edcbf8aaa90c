/*
 * Makes small .docx packages by hand, parses the parts of finished ones, and runs LibreOffice on
 * documents to convert or edit them. A body goes through documentXmlWithBody and
 * packageWithDocumentXml to zipOf, which returns the package as bytes. The office helpers each
 * start a new process with a profile of its own and wait for it to end; the typing ones share
 * runTypingScript, which installs a Python script in that profile and hands it its values in the
 * environment. Their failures are both reported to the running test and returned as false or an
 * empty path. fillNotebook turns picture descriptions into a rich text document.
 */
#include "tests/platform/docx/docx_test_support.h"

#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>

#include <gtest/gtest.h>
#include <zip.h>

#include <memory>

namespace docxtest {

QByteArray zipOf(const std::vector<std::pair<QString, QByteArray>> &entries)
{
    zip_error_t error;
    zip_error_init(&error);
    // An empty buffer that libzip owns and enlarges as the archive is written, so nothing touches
    // the disk.
    zip_source_t *target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t *archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    // zip_close gives up the archive's reference to the target. This second one keeps the buffer
    // alive so that it can be read afterwards; zip_source_free at the end releases it.
    zip_source_keep(target);
    for (const auto &[name, content] : entries) {
        // The 0 tells libzip not to free the content, and the content is not copied either. It is
        // read only in zip_close, so the entries must live until then, as the caller's vector
        // does.
        zip_source_t *data = zip_source_buffer(archive, content.constData(), content.size(), 0);
        zip_file_add(archive, name.toUtf8().constData(), data, ZIP_FL_ENC_UTF_8);
    }
    zip_close(archive);
    // After the close the target holds the finished archive and has to be opened again for
    // reading. Its length is the position at the end, and the read needs a seek back to the start.
    zip_source_open(target);
    zip_source_seek(target, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(target);
    zip_source_seek(target, 0, SEEK_SET);
    QByteArray bytes(size, Qt::Uninitialized);
    zip_source_read(target, bytes.data(), size);
    zip_source_close(target);
    zip_source_free(target);
    zip_error_fini(&error);
    return bytes;
}

QByteArray documentXmlWithBody(const QByteArray &bodyContent)
{
    // The body is put in as it stands, without escaping, so it must be well-formed XML. Only the
    // prefixes w and mc are declared; another one needs its own declaration inside the body.
    return QByteArray(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                      R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
                      R"(xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006"><w:body>)")
        + bodyContent + QByteArray("</w:body></w:document>");
}

QByteArray packageWithDocumentXml(const QByteArray &documentXml)
{
    // The document's entry name must stay the one that both constants refer to, or the root
    // relation leads nowhere.
    return zipOf({ { QStringLiteral("[Content_Types].xml"), kContentTypes },
        { QStringLiteral("_rels/.rels"), kRootRelations },
        { QStringLiteral("word/document.xml"), documentXml } });
}

QString writeFile(const QString &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir + QLatin1Char('/') + name;
    QFile file(path);
    // A short write counts as a failure too. The directory must exist already, since QFile makes
    // none, and the path is returned even after a failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

bool parsePart(const QByteArray &docx, const QString &partName, pugi::xml_document &xml)
{
    platform::DocxError error;
    const auto package = platform::DocxPackage::fromBytes(docx, QStringLiteral("test"), &error);
    if (!package) {
        ADD_FAILURE() << error.message.toStdString();
        return false;
    }
    if (!package->contains(partName)) {
        ADD_FAILURE() << "no part " << partName.toStdString();
        return false;
    }
    const QByteArray bytes = package->part(partName);
    // A lone blank as an element's whole content is kept, as in a w:t holding one space, while
    // whitespace between elements is dropped. The default alone would lose both. The parser copies
    // the bytes, so they may go when this returns.
    const pugi::xml_parse_result result = xml.load_buffer(
        bytes.constData(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!result) {
        ADD_FAILURE() << partName.toStdString() << ": " << result.description();
        return false;
    }
    return true;
}

int countElements(pugi::xml_node node, const char *name)
{
    int count = 0;
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element)
            continue;
        // The view compares characters, where two plain pointers would compare addresses. A match
        // is searched further, so a w:tbl nested in another counts as 2; the starting node itself
        // is not counted.
        if (std::string_view(child.name()) == name)
            ++count;
        count += countElements(child, name);
    }
    return count;
}

QString officeProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

bool officeRunsScripts()
{
    const QString office = officeProgram();
    // The program on the PATH is often a link, so the link is resolved first and the script
    // provider is looked for beside the real program.
    return !office.isEmpty()
        && QFileInfo::exists(QFileInfo(office).canonicalPath() + QStringLiteral("/pythonscript.py"));
}

namespace {

// Run by the office suite from the user profile: the document, the bookmark and the text come in
// the environment.
constexpr char kTypingScript[] = R"(import os
from com.sun.star.beans import PropertyValue


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def type_at_cell_start(*args):
    desktop = XSCRIPTCONTEXT.getDesktop()
    doc = desktop.loadComponentFromURL(os.environ["ORMELINA_TYPE_IN"], "_blank", 0, (prop("Hidden", True),))
    anchor = doc.getBookmarks().getByName(os.environ["ORMELINA_TYPE_BOOKMARK"]).getAnchor()
    cursor = anchor.Cell.createTextCursor()
    cursor.gotoStart(False)
    controller = doc.getCurrentController()
    controller.getViewCursor().gotoRange(cursor, False)
    context = XSCRIPTCONTEXT.getComponentContext()
    dispatcher = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.DispatchHelper", context)
    dispatcher.executeDispatch(controller.getFrame(), ".uno:InsertText", "", 0,
                               (prop("Text", os.environ["ORMELINA_TYPE_TEXT"]),))
    doc.storeToURL(os.environ["ORMELINA_TYPE_OUT"], (prop("FilterName", "MS Word 2007 XML"),))
    doc.close(True)


def type_at_end_and_save(*args):
    desktop = XSCRIPTCONTEXT.getDesktop()
    doc = desktop.loadComponentFromURL(os.environ["ORMELINA_TYPE_IN"], "_blank", 0, (prop("Hidden", True),))
    text = doc.getText()
    text.insertString(text.getEnd(), os.environ["ORMELINA_TYPE_TEXT"], False)
    doc.store()
    doc.close(True)
)";

// Runs a function of the typing script in the office suite, with a profile of its own and the
// script's values in the environment; false when the suite failed.
bool runTypingScript(const QString &function, const std::vector<std::pair<QString, QString>> &values)
{
    // With a separate profile the command does not end up in an office suite that is already
    // running for the user.
    const QString profile = testenv::freshDir(QStringLiteral("office-profile"));
    // The script URL below says location=user, which stands for this directory of the profile; the
    // file name there must match the one written here.
    const QString scripts = profile + QStringLiteral("/user/Scripts/python");
    if (!QDir().mkpath(scripts)) {
        ADD_FAILURE() << "cannot make " << scripts.toStdString();
        return false;
    }
    writeFile(scripts, QStringLiteral("ormelina_typing.py"), kTypingScript);
    // setProcessEnvironment replaces the whole environment, so the values are added to a copy of
    // the current one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto &[name, value] : values)
        environment.insert(name, value);
    QProcess office;
    office.setProcessEnvironment(environment);
    office.setProgram(officeProgram());
    // For type_at_cell_start the last argument becomes
    // vnd.sun.star.script:ormelina_typing.py$type_at_cell_start?language=Python&location=user.
    office.setArguments({ QStringLiteral("--headless"), QStringLiteral("--norestore"),
        QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
        QStringLiteral("vnd.sun.star.script:ormelina_typing.py$") + function
            + QStringLiteral("?language=Python&location=user") });
    office.start();
    // Three minutes at most. waitForFinished is also false when the program never started, and a
    // process still running is killed when office is destroyed.
    if (!office.waitForFinished(180000) || office.exitStatus() != QProcess::NormalExit
        || office.exitCode() != 0) {
        ADD_FAILURE() << "the office suite typed nothing: " << office.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

} // namespace

QString typeWithOffice(
    const QString &input, const QString &bookmark, const QString &text, const QString &outputDir)
{
    // The output keeps the input's file name, so outputDir must not be the input's directory. It
    // should hold no file of that name beforehand, because the check at the end sees only whether
    // one exists.
    const QString output = outputDir + QLatin1Char('/') + QFileInfo(input).fileName();
    if (!runTypingScript(QStringLiteral("type_at_cell_start"),
            { { QStringLiteral("ORMELINA_TYPE_IN"), QUrl::fromLocalFile(input).toString() },
                { QStringLiteral("ORMELINA_TYPE_OUT"), QUrl::fromLocalFile(output).toString() },
                { QStringLiteral("ORMELINA_TYPE_BOOKMARK"), bookmark },
                { QStringLiteral("ORMELINA_TYPE_TEXT"), text } }))
        return {};
    if (!QFileInfo::exists(output)) {
        ADD_FAILURE() << "the office suite wrote no " << output.toStdString();
        return {};
    }
    return output;
}

bool typeAndSaveWithOffice(const QString &path, const QString &text)
{
    // The script function stores the document in place, so it needs neither an output path nor a
    // bookmark.
    return runTypingScript(QStringLiteral("type_at_end_and_save"),
        { { QStringLiteral("ORMELINA_TYPE_IN"), QUrl::fromLocalFile(path).toString() },
            { QStringLiteral("ORMELINA_TYPE_TEXT"), text } });
}

QString convertWithOffice(
    const QString &input, const QString &format, const QString &extension, const QString &outputDir)
{
    const QString profile = testenv::freshDir(QStringLiteral("office-profile"));
    QProcess office;
    office.setProgram(officeProgram());
    office.setArguments({ QStringLiteral("--headless"), QStringLiteral("--norestore"),
        QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
        QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"), outputDir, input });
    office.start();
    if (!office.waitForFinished(180000) || office.exitCode() != 0) {
        ADD_FAILURE() << "office conversion failed: " << office.readAllStandardError().toStdString();
        return {};
    }
    // The suite chooses the name itself, and this rebuilds it: only the last suffix is replaced,
    // so a.b.docx with the extension txt gives a.b.txt. The extension must therefore fit the
    // format.
    const QString output
        = outputDir + QLatin1Char('/') + QFileInfo(input).completeBaseName() + QLatin1Char('.') + extension;
    if (!QFileInfo::exists(output)) {
        ADD_FAILURE() << "office wrote nothing: " << office.readAllStandardOutput().toStdString()
                      << office.readAllStandardError().toStdString();
        return {};
    }
    return output;
}

std::vector<NotebookPicture> notebookPictures()
{
    // Only two rows show a picture at other than its pixel size: the camera photo at a quarter of
    // each side, and the scan, whose zero height is left to the proportion.
    return {
        { "photo 2400 x 1600 on its own line", { 2400, 1600 }, { 2400, 1600 }, false, 0 },
        { "banner 3000 x 400 in a sentence", { 3000, 400 }, { 3000, 400 }, true, 0 },
        { "bitmap 800 x 600 on its own line", { 800, 600 }, { 800, 600 }, false, 0 },
        { "strip 400 x 3000 taller than the page", { 400, 3000 }, { 400, 3000 }, false, 0 },
        { "camera photo 6000 x 4000 shown at 1500 x 1000", { 6000, 4000 }, { 1500, 1000 }, false, 0 },
        { "scan 1200 x 1700 sized by its width only", { 1200, 1700 }, { 1200, 0 }, false, 0 },
        { "bitmap 800 x 600 in a bulleted paragraph", { 800, 600 }, { 800, 600 }, true, 2 },
        { "picture 580 x 300 that fits", { 580, 300 }, { 580, 300 }, false, 0 },
        { "icon 120 x 90 in a sentence", { 120, 90 }, { 120, 90 }, true, 0 },
    };
}

void fillNotebook(
    QTextDocument &document, const std::vector<NotebookPicture> &pictures, int paragraphsBetween)
{
    // Expects a new document. The numbering runs on through the paragraph below each picture: with
    // 2 paragraphs between and 2 pictures, numbers 3 and 6 are those below the pictures and the
    // last is 8.
    QTextCursor cursor(&document);
    int paragraph = 0;
    const auto writeParagraphs = [&] {
        for (int i = 0; i < paragraphsBetween; ++i) {
            // A new document already has one empty block, which takes the first paragraph.
            if (paragraph > 0)
                cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
            cursor.insertText(
                QStringLiteral("Παράγραφος %1. Ο Περίανδρος κυβέρνησε την Κόρινθο.").arg(++paragraph));
        }
    };
    for (size_t i = 0; i < pictures.size(); ++i) {
        const NotebookPicture &picture = pictures[i];
        writeParagraphs();
        QImage image(picture.pixels, QImage::Format_RGB32);
        {
            // Pictures of different content, so that no office suite takes two for one.
            QPainter painter(&image);
            QLinearGradient gradient(0, 0, picture.pixels.width(), picture.pixels.height());
            // The hue moves by 37 degrees per picture and the far corner has the opposite one: 0
            // and 180 for the first, 37 and 217 for the second.
            gradient.setColorAt(0, QColor::fromHsv(int(i) * 37 % 360, 255, 255));
            gradient.setColorAt(1, QColor::fromHsv((int(i) * 37 + 180) % 360, 255, 120));
            painter.fillRect(image.rect(), gradient);
        }
        const QString name = QStringLiteral("notebook-picture-%1").arg(i + 1);
        // The image format below finds the picture by this same name. The painter is gone by now,
        // so the image is complete when it is stored.
        document.addResource(QTextDocument::ImageResource, QUrl(name), image);
        QTextImageFormat format;
        format.setName(name);
        format.setWidth(picture.shown.width());
        if (picture.shown.height() > 0)
            format.setHeight(picture.shown.height());

        // Fresh formats keep the formatting of the paragraph before from carrying over.
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        if (picture.indentLevels > 0) {
            QTextListFormat bullets;
            bullets.setStyle(QTextListFormat::ListDisc);
            bullets.setIndent(picture.indentLevels);
            cursor.createList(bullets);
        }
        if (picture.inline_)
            cursor.insertText(QStringLiteral("Πριν την εικόνα "));
        cursor.insertImage(format);
        if (picture.inline_)
            cursor.insertText(QStringLiteral(" και μετά την εικόνα."));
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        // The paragraph below a picture must be a plain one, so it leaves the bulleted list if it
        // is in it; currentList is null otherwise.
        if (QTextList *list = cursor.currentList())
            list->remove(cursor.block());
        cursor.insertText(QStringLiteral("Παράγραφος %1. Κάτω από την εικόνα.").arg(++paragraph));
    }
    writeParagraphs();
}

} // namespace docxtest
