#include "tests/platform/docx/docx_test_support.h"

#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <gtest/gtest.h>
#include <zip.h>

#include <memory>

namespace docxtest {

QByteArray zipOf(const std::vector<std::pair<QString, QByteArray>> &entries)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t *archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    zip_source_keep(target);
    for (const auto &[name, content] : entries) {
        zip_source_t *data = zip_source_buffer(archive, content.constData(), content.size(), 0);
        zip_file_add(archive, name.toUtf8().constData(), data, ZIP_FL_ENC_UTF_8);
    }
    zip_close(archive);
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
    return QByteArray(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                      R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
                      R"(xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006"><w:body>)")
        + bodyContent + QByteArray("</w:body></w:document>");
}

QByteArray packageWithDocumentXml(const QByteArray &documentXml)
{
    return zipOf({ { QStringLiteral("[Content_Types].xml"), kContentTypes },
        { QStringLiteral("_rels/.rels"), kRootRelations },
        { QStringLiteral("word/document.xml"), documentXml } });
}

QString writeFile(const QString &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir + QLatin1Char('/') + name;
    QFile file(path);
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
    const QString profile = testenv::freshDir(QStringLiteral("office-profile"));
    const QString scripts = profile + QStringLiteral("/user/Scripts/python");
    if (!QDir().mkpath(scripts)) {
        ADD_FAILURE() << "cannot make " << scripts.toStdString();
        return false;
    }
    writeFile(scripts, QStringLiteral("ormelina_typing.py"), kTypingScript);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto &[name, value] : values)
        environment.insert(name, value);
    QProcess office;
    office.setProcessEnvironment(environment);
    office.setProgram(officeProgram());
    office.setArguments({ QStringLiteral("--headless"), QStringLiteral("--norestore"),
        QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
        QStringLiteral("vnd.sun.star.script:ormelina_typing.py$") + function
            + QStringLiteral("?language=Python&location=user") });
    office.start();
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
    const QString output
        = outputDir + QLatin1Char('/') + QFileInfo(input).completeBaseName() + QLatin1Char('.') + extension;
    if (!QFileInfo::exists(output)) {
        ADD_FAILURE() << "office wrote nothing: " << office.readAllStandardOutput().toStdString()
                      << office.readAllStandardError().toStdString();
        return {};
    }
    return output;
}

} // namespace docxtest
