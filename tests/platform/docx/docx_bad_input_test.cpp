// Documents from outside that must be refused before anything is read from them: each gives its own
// error, leaves the document object empty, and nothing is written for it.

#include "platform/docx/docx_document.h"
#include "platform/docx/docx_template_builder.h"
#include "tests/platform/docx/docx_test_support.h"
#include "tests/support/test_env.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

QByteArray validTemplate()
{
    DocxTable table;
    table.rows = { { { QStringLiteral("Ερώτημα"), {} }, { QString(), QStringLiteral("B1") } } };
    DocxTemplateBuilder builder;
    builder.addTitle(QStringLiteral("Εργασία"), QStringLiteral("orml5")).addTable(table);
    return *builder.build();
}

std::vector<std::pair<QString, QByteArray>> validParts()
{
    const auto package = DocxPackage::fromBytes(validTemplate());
    std::vector<std::pair<QString, QByteArray>> parts;
    for (const QString &name : package->partNames())
        parts.emplace_back(name, package->part(name));
    return parts;
}

QByteArray withPart(const QString &name, const QByteArray &content)
{
    auto parts = validParts();
    bool replaced = false;
    for (auto &part : parts) {
        if (part.first == name) {
            part.second = content;
            replaced = true;
        }
    }
    if (!replaced)
        parts.emplace_back(name, content);
    return docxtest::zipOf(parts);
}

QByteArray withoutPart(const QString &name)
{
    auto parts = validParts();
    std::erase_if(parts, [&name](const auto &part) { return part.first == name; });
    return docxtest::zipOf(parts);
}

quint32 read32(const QByteArray &bytes, qsizetype at)
{
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<quint8>(bytes.at(at + i));
    return value;
}

quint16 read16(const QByteArray &bytes, qsizetype at)
{
    return static_cast<quint16>(
        static_cast<quint8>(bytes.at(at)) | (static_cast<quint8>(bytes.at(at + 1)) << 8));
}

void write32(QByteArray &bytes, qsizetype at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Rewrites, in both the local and the central header of every entry, what `change` asks for:
// it gets the bytes, the offset of the header's uncompressed-size field and of its name.
void patchHeaders(
    QByteArray &zip, const std::function<void(QByteArray &, qsizetype, qsizetype, quint16)> &change)
{
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    ASSERT_GE(end, 0);
    const quint16 count = read16(zip, end + 10);
    qsizetype central = read32(zip, end + 16);
    for (quint16 i = 0; i < count; ++i) {
        const quint16 nameLength = read16(zip, central + 28);
        const qsizetype local = read32(zip, central + 42);
        change(zip, central + 24, central + 46, nameLength);
        change(zip, local + 22, local + 30, read16(zip, local + 26));
        central += 46 + nameLength + read16(zip, central + 30) + read16(zip, central + 32);
    }
}

struct BadCase
{
    const char *what;
    std::function<QByteArray()> bytes;
    DocxErrorCode expected;
    DocxLimits limits = {};
};

const std::vector<BadCase> &badCases()
{
    static const std::vector<BadCase> cases = {
        { "empty file", [] { return QByteArray(); }, DocxErrorCode::NotWordDocument },
        { "plain text", [] { return QByteArray("Το κείμενό μου"); }, DocxErrorCode::NotWordDocument },
        { "old binary document",
            [] { return QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(4000, '\0'); },
            DocxErrorCode::NotWordDocument },
        { "zip cut short", [] { return validTemplate().left(validTemplate().size() / 2); },
            DocxErrorCode::Damaged },
        { "zip with a damaged entry",
            [] {
                QByteArray bytes = validTemplate();
                // Inside the compressed data of the first entry, past its 30-byte header and name.
                const qsizetype at = 30 + read16(bytes, 26) + 10;
                bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
                bytes[at + 1] = static_cast<char>(bytes[at + 1] ^ 0x5A);
                return bytes;
            },
            DocxErrorCode::Damaged },
        { "a zip64 directory locator pointing before the file's start",
            [] {
                QFile file(testenv::fixturesDir() + QStringLiteral("/docx/zip64_locator_past_start.docx"));
                return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            },
            DocxErrorCode::Damaged },
        { "the same entry twice",
            [] {
                QByteArray zip = docxtest::zipOf({ { QStringLiteral("word/document.xml"), "<a/>" },
                    { QStringLiteral("word/documenX.xml"), "<b/>" } });
                patchHeaders(zip, [](QByteArray &bytes, qsizetype, qsizetype name, quint16 length) {
                    if (bytes.mid(name, length) == "word/documenX.xml")
                        bytes[name + 12] = 't';
                });
                return zip;
            },
            DocxErrorCode::Damaged },
        { "no document body", [] { return withoutPart(QStringLiteral("word/document.xml")); },
            DocxErrorCode::MissingPart },
        { "a body that is not word-processing XML",
            [] { return withPart(QStringLiteral("word/document.xml"), "<document><body/></document>"); },
            DocxErrorCode::MissingPart },
        { "more entries than allowed",
            [] {
                auto parts = validParts();
                for (int i = 0; i < 10; ++i)
                    parts.emplace_back(QStringLiteral("customXml/item%1.bin").arg(i), QByteArray("x"));
                return docxtest::zipOf(parts);
            },
            DocxErrorCode::TooManyEntries, DocxLimits { .maxEntries = 12 } },
        { "an entry count forged in the directory",
            [] {
                QByteArray bytes = validTemplate();
                const qsizetype end = bytes.lastIndexOf(QByteArray("PK\x05\x06", 4));
                bytes[end + 8] = bytes[end + 10] = '\xF0';
                bytes[end + 9] = bytes[end + 11] = '\xFF';
                return bytes;
            },
            DocxErrorCode::TooManyEntries },
        { "an entry declared larger than allowed",
            [] {
                return withPart(QStringLiteral("word/media/zeros.bin"), QByteArray(2 * 1024 * 1024, '\0'));
            },
            DocxErrorCode::TooLarge, DocxLimits { .maxEntrySize = 1024 * 1024 } },
        { "an entry that unpacks past its declared size",
            [] {
                QByteArray zip
                    = withPart(QStringLiteral("word/media/zeros.bin"), QByteArray(8 * 1024 * 1024, '\0'));
                patchHeaders(zip, [](QByteArray &bytes, qsizetype size, qsizetype name, quint16 length) {
                    if (bytes.mid(name, length) == "word/media/zeros.bin")
                        write32(bytes, size, 100);
                });
                return zip;
            },
            DocxErrorCode::TooLarge, DocxLimits { .maxEntrySize = 1024 * 1024 } },
        { "an entry that unpacks to more than it declares, within the bound",
            [] {
                QByteArray zip
                    = withPart(QStringLiteral("word/media/zeros.bin"), QByteArray(64 * 1024, '\0'));
                patchHeaders(zip, [](QByteArray &bytes, qsizetype size, qsizetype name, quint16 length) {
                    if (bytes.mid(name, length) == "word/media/zeros.bin")
                        write32(bytes, size, 100);
                });
                return zip;
            },
            DocxErrorCode::Damaged },
        { "entries together larger than allowed",
            [] {
                auto parts = validParts();
                for (int i = 0; i < 3; ++i)
                    parts.emplace_back(
                        QStringLiteral("word/media/part%1.bin").arg(i), QByteArray(600 * 1024, 'a'));
                return docxtest::zipOf(parts);
            },
            DocxErrorCode::TooLarge, DocxLimits { .maxTotalSize = 1024 * 1024 } },
        { "a file larger than allowed", [] { return validTemplate(); }, DocxErrorCode::TooLarge,
            DocxLimits { .maxFileSize = 1000 } },
        { "DOCTYPE in the body",
            [] {
                return withPart(QStringLiteral("word/document.xml"),
                    docxtest::documentXmlWithBody("<w:p/>").replace(
                        "standalone=\"yes\"?>", "standalone=\"yes\"?><!DOCTYPE w:document>"));
            },
            DocxErrorCode::UnsafeXml },
        { "external entity in the body",
            [] {
                return withPart(QStringLiteral("word/document.xml"),
                    docxtest::documentXmlWithBody("<w:p><w:r><w:t>&xxe;</w:t></w:r></w:p>")
                        .replace("standalone=\"yes\"?>",
                            "standalone=\"yes\"?><!DOCTYPE w:document "
                            "[<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]>"));
            },
            DocxErrorCode::UnsafeXml },
        { "entity expansion in the styles",
            [] {
                return withPart(QStringLiteral("word/styles.xml"),
                    "<?xml version=\"1.0\"?><!DOCTYPE lol [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
                    "\"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><w:styles>&b;</w:styles>");
            },
            DocxErrorCode::UnsafeXml },
        { "DOCTYPE in the package relations",
            [] {
                return withPart(QStringLiteral("_rels/.rels"),
                    QByteArray(docxtest::kRootRelations).replace("?>", "?><!DOCTYPE Relationships>"));
            },
            DocxErrorCode::UnsafeXml },
        { "body that is not well-formed",
            [] {
                return withPart(QStringLiteral("word/document.xml"), docxtest::documentXmlWithBody("<w:p>"));
            },
            DocxErrorCode::BadXml },
        { "another part that is not well-formed",
            [] { return withPart(QStringLiteral("word/settings.xml"), "<w:settings><w:zoom></w:settings>"); },
            DocxErrorCode::BadXml },
        { "nesting deeper than allowed",
            [] {
                return withPart(QStringLiteral("word/document.xml"),
                    docxtest::documentXmlWithBody(
                        QByteArray("<w:sdt>").repeated(300) + QByteArray("</w:sdt>").repeated(300)));
            },
            DocxErrorCode::BadXml },
    };
    return cases;
}

TEST(DocxBadInput, EachIsRefusedWithItsOwnErrorAndLeavesNothingBehind)
{
    const QString dir = testenv::freshDir(QStringLiteral("bad-input"));
    for (const BadCase &badCase : badCases()) {
        SCOPED_TRACE(badCase.what);
        const QString path = docxtest::writeFile(dir, QStringLiteral("εργασία.docx"), badCase.bytes());

        // A document that was open before is not kept by a failed open.
        DocxDocument document;
        ASSERT_TRUE(document.openBytes(validTemplate()));
        DocxError error;
        EXPECT_FALSE(document.open(path, &error, badCase.limits));
        EXPECT_EQ(error.code, badCase.expected) << error.message.toStdString();
        EXPECT_TRUE(error.message.contains(QStringLiteral("εργασία.docx"))) << error.message.toStdString();
        EXPECT_FALSE(document.isOpen());
        EXPECT_TRUE(document.bookmarks().isEmpty());
        EXPECT_FALSE(document.hasBookmark(QStringLiteral("orml5")));
        EXPECT_FALSE(document.cellText(QStringLiteral("B1")).has_value());

        const QString output = dir + QStringLiteral("/filled.docx");
        EXPECT_FALSE(document.save(output));
        EXPECT_FALSE(QFileInfo::exists(output));
    }
}

TEST(DocxBadInput, TheSameChecksHoldForBytesInMemory)
{
    for (const BadCase &badCase : badCases()) {
        SCOPED_TRACE(badCase.what);
        DocxDocument document;
        DocxError error;
        EXPECT_FALSE(document.openBytes(badCase.bytes(), QStringLiteral("x.docx"), &error, badCase.limits));
        EXPECT_EQ(error.code, badCase.expected) << error.message.toStdString();
    }
}

TEST(DocxBadInput, ThePlainLimitsAcceptTheValidDocument)
{
    DocxDocument document;
    DocxError error;
    EXPECT_TRUE(document.openBytes(validTemplate(), {}, &error)) << error.message.toStdString();
}

// The default bounds, reached for real: an entry of zeros that unpacks past 64 MiB from a small file, and
// more entries than a document ever has.
TEST(DocxBadInput, TheDefaultBoundsStopABombAndAFloodOfEntries)
{
    const DocxLimits defaults;
    {
        const QByteArray bomb
            = withPart(QStringLiteral("word/media/zeros.bin"), QByteArray(defaults.maxEntrySize + 1, '\0'));
        EXPECT_LT(bomb.size(), 1024 * 1024);
        DocxDocument document;
        DocxError error;
        EXPECT_FALSE(document.openBytes(bomb, QStringLiteral("bomb.docx"), &error));
        EXPECT_EQ(error.code, DocxErrorCode::TooLarge) << error.message.toStdString();
    }
    {
        auto parts = validParts();
        while (static_cast<qint64>(parts.size()) <= defaults.maxEntries)
            parts.emplace_back(QStringLiteral("customXml/item%1.bin").arg(parts.size()), QByteArray());
        DocxDocument document;
        DocxError error;
        EXPECT_FALSE(document.openBytes(docxtest::zipOf(parts), QStringLiteral("many.docx"), &error));
        EXPECT_EQ(error.code, DocxErrorCode::TooManyEntries) << error.message.toStdString();
    }
}

TEST(DocxBadInput, AFolderOrAnUnreadableFileIsNotADocument)
{
    const QString dir = testenv::freshDir(QStringLiteral("folder.docx"));
    DocxDocument document;
    DocxError error;
    EXPECT_FALSE(document.open(dir, &error));
    EXPECT_EQ(error.code, DocxErrorCode::ReadFailed) << error.message.toStdString();
}

} // namespace
