// A long session of the authoring program holds on to nothing: the glossary editor and the text
// source editor opened and closed a few hundred times leave as many files open as after the first
// round, and the memory does not keep growing.

#include "authoring/glossary/frm_euretirio.h"
#include "authoring/sources/frm_src_text.h"
#include "tests/authoring/support/editor_test_support.h"
#include "tests/support/db_test_support.h"
#include "tests/support/process_usage.h"

#include <QImage>
#include <QLineEdit>
#include <QTextEdit>

using namespace editortest;

namespace {


class AuthoringLongSession : public EditorTest
{
protected:
    void SetUp() override
    {
        QImage picture(320, 240, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(picture.save(fileIn(QStringLiteral("Photos"), QStringLiteral("P0000001.jpg")), "JPG"));
        for (const char *term : { "Περίανδρος", "Κύψελος" }) {
            contenttest::Entry entry;
            entry.type = 0;
            entry.term = QString::fromUtf8(term);
            entry.explanation = QStringLiteral("τύραννος της Κορίνθου");
            entry.picture = QStringLiteral("P0000001.jpg");
            rows->addEntry(entry);
        }
        contenttest::Resource source;
        source.type = 2;
        source.author = QStringLiteral("Ηρόδοτος");
        source.book = QStringLiteral("Ιστορίαι");
        source.place = rows->addPlace(QStringLiteral("Κόρινθος"));
        source.time = rows->addPeriod(QStringLiteral("Αρχαϊκή"));
        const int id = rows->addResource(source);
        const QString name = QStringLiteral("R%1.rtf").arg(id, 7, 10, QLatin1Char('0'));
        dbtest::writeFile(fileIn(QStringLiteral("Piges"), name), "{\\rtf1\\ansi Periandros\\par}");
        rows->exec(QStringLiteral("UPDATE Resources SET TextPath = ? WHERE ResourceID = ?"), { name, id });
    }

    // One round: the glossary editor, then the text source editor, each opened on its first row and
    // closed.
    void playRound()
    {
        frmEuretirio &glossary = open<frmEuretirio>(QStringLiteral("frmEuretirio"));
        ASSERT_EQ(glossary.Text1()->text(), QStringLiteral("Κύψελος"));
        glossary.unload();
        frmSrcText &text = open<frmSrcText>(QStringLiteral("frmSrcText"));
        ASSERT_EQ(text.rtfText()->toPlainText(), QStringLiteral("Periandros"));
        text.unload();
        processEvents();
    }
};

TEST_F(AuthoringLongSession, ManyRoundsOfTheEditorsKeepOpenFilesAndMemoryFlat)
{
    const int kRounds = 150;
    testenv::expectFlatOverRounds(kRounds, [&](int) {
        playRound();
        return !HasFatalFailure();
    });
    if (HasFatalFailure())
        return;
    EXPECT_EQ(messageTexts(), QStringList());
}

} // namespace
