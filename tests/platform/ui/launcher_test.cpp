/*
 * Checks how programs, documents, mail and help pages are started and how a failed start is
 * reported. Some tests hold a ScopedLaunchRecorder: the calls are then noted in Launcher::calls()
 * and take their results from a script. The others first assert that nothing is recording and
 * start real processes, with a fake desktop opener or a changed PATH where the outcome must be
 * known. Error 53 stands for a target that is not found, 75 for one that is there but cannot be
 * started. The help folder is a setting of Launcher itself, so tests that change it put it back at
 * the end.
 */
#include "platform/ui/launcher.h"

#include "platform/files/paths.h"
#include "tests/support/desktop_env.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Uses EXPECT rather than ASSERT because a fatal assertion can only stand in a function returning
// void; a failed open is reported and the path is still returned.
QString writeFile(const QString &folder, const QString &name, QFileDevice::Permissions permissions)
{
    const QString path = folder + QLatin1Char('/') + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\nexit 0\n");
    file.close();
    // Set last, after the content is written and the file closed, so the requested permissions
    // cannot get in the way of writing it.
    file.setPermissions(permissions);
    return path;
}

constexpr QFileDevice::Permissions kReadable = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// Differs from kReadable by the owner's execute bit alone, which is what separates a file that can
// be started from one refused with 75.
constexpr QFileDevice::Permissions kExecutable = kReadable | QFileDevice::ExeOwner;

} // namespace

TEST(Launcher, ProgramStartFailsWithoutAStartableFile)
{
    ScopedLaunchRecorder recorder;
    const QString folder = testenv::freshDir(QStringLiteral("programs"));
    const struct
    {
        QString program;
        int errorNumber;
    } cases[] = {
        { folder + QStringLiteral("/Network/conference"), 53 }, { QString(), 53 },
        { writeFile(folder, QStringLiteral("readme"), kReadable), 75 },
        { folder, 75 }, // a folder is not a program
    };
    // An empty program name counts as not found, like a missing path; an existing file without the
    // execute bit and a folder both give 75.
    for (const auto &c : cases) {
        const LaunchResult result = Launcher::startProgram(c.program);
        EXPECT_FALSE(result) << c.program.toStdString();
        EXPECT_EQ(result.errorNumber, c.errorNumber) << c.program.toStdString();
        EXPECT_FALSE(result.description.isEmpty());
    }
    // Refused starts are recorded too, so the list has one entry for each of the four cases.
    ASSERT_EQ(Launcher::calls().size(), std::size(cases));
    for (const LaunchCall &call : Launcher::calls()) {
        EXPECT_EQ(call.kind, LaunchKind::Program);
        EXPECT_FALSE(call.succeeded);
    }
}

TEST(Launcher, RecordsArgumentsAsAListAndTakesTheScriptedResult)
{
    ScopedLaunchRecorder recorder;
    const QString program
        = writeFile(testenv::freshDir(QStringLiteral("programs")), QStringLiteral("Admin"), kExecutable);
    // One result for two starts: the first takes the false and reports 75 although the file is
    // executable, the second finds the script used up and succeeds.
    Launcher::scriptResults({ false });

    // Text that a shell would split or run stays one argument.
    const QStringList arguments { QStringLiteral("a b"), QStringLiteral("x; rm -rf ~"),
        QStringLiteral("$(id)") };
    const LaunchResult refused = Launcher::startProgram(program, arguments);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.errorNumber, 75);
    EXPECT_TRUE(Launcher::startProgram(program)) << "nothing scripted is a success";

    // Fatal on a wrong count, because the lines below index into the list.
    ASSERT_EQ(Launcher::calls().size(), 2u);
    EXPECT_EQ(Launcher::calls()[0].target, program);
    EXPECT_EQ(Launcher::calls()[0].arguments, arguments);
    EXPECT_FALSE(Launcher::calls()[0].succeeded);
    EXPECT_TRUE(Launcher::calls()[1].succeeded);
}

TEST(Launcher, StartsARealProgramAndRefusesAMissingOne)
{
    // Under a recorder an existing program succeeds without anything scripted, so the checks below
    // would say nothing about a real start.
    ASSERT_FALSE(Launcher::isRecording());
    EXPECT_TRUE(Launcher::startProgram(QStringLiteral("/bin/true"), { QStringLiteral("ignored") }));
    const LaunchResult missing = Launcher::startProgram(testenv::root() + QStringLiteral("/no-such-program"));
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.errorNumber, 53);
    EXPECT_EQ(missing.description, QStringLiteral("Το αρχείο δεν βρέθηκε"));
}

TEST(Launcher, OpensDocumentsAndMail)
{
    ScopedLaunchRecorder recorder;
    const QString folder = testenv::freshDir(QStringLiteral("documents"));
    const QString page = writeFile(folder, QStringLiteral("index.html"), kReadable);
    // Taken in call order: true for the page, false for the folder, false for the mail program.
    Launcher::scriptResults({ true, false, false });

    EXPECT_TRUE(Launcher::openDocument(page));
    EXPECT_FALSE(Launcher::openDocument(folder)) << "the desktop has no application for it (scripted)";
    EXPECT_FALSE(Launcher::startMailProgram()) << "no mail program (scripted)";
    // The script is used up by now and would default to success, so this failure comes from the
    // missing file itself, hence 53 and not 75.
    const LaunchResult missing = Launcher::openDocument(folder + QStringLiteral("/orml1.docx"));
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.errorNumber, 53);

    ASSERT_EQ(Launcher::calls().size(), 4u);
    EXPECT_EQ(Launcher::calls()[0].kind, LaunchKind::Document);
    // A folder is accepted as a document and handed on as its own path, whereas startProgram
    // refuses one.
    EXPECT_EQ(Launcher::calls()[1].target, folder);
    EXPECT_EQ(Launcher::calls()[2].kind, LaunchKind::Mail);
    // Mail goes through the same opener as a bare mailto: address with no recipient.
    EXPECT_EQ(Launcher::calls()[2].target, QStringLiteral("mailto:"));
    EXPECT_FALSE(Launcher::calls()[3].succeeded);
}

TEST(Launcher, HelpOpensOnlyPagesOfTheHelpFolder)
{
    ScopedLaunchRecorder recorder;
    const QString root = testenv::freshDir(QStringLiteral("help"));
    const QString help = root + QStringLiteral("/OrmelinaHelp");
    ASSERT_TRUE(QDir().mkpath(help));
    writeFile(help, QStringLiteral("index.html"), kReadable);
    writeFile(help, QStringLiteral("Εργασίες.html"), kReadable);
    // This page really exists beside the help folder, so the refusal of "../outside.html" below
    // shows that the folder's boundary is kept and not merely that a file is missing.
    writeFile(root, QStringLiteral("outside.html"), kReadable);
    Launcher::setHelpFolder(help);

    const struct
    {
        QString page;
        bool opens;
    } cases[] = {
        { QStringLiteral("index.html"), true },
        { QStringLiteral("Εργασίες.html"), true },
        { QStringLiteral("missing.html"), false },
        { QStringLiteral("../outside.html"), false },
        { QString(), false },
    };
    // Every refusal reads as "not found", whether the page is missing, lies outside the folder or
    // has an empty name.
    for (const auto &c : cases) {
        const LaunchResult result = Launcher::showHelp(c.page);
        EXPECT_EQ(static_cast<bool>(result), c.opens) << c.page.toStdString();
        if (!c.opens) {
            EXPECT_EQ(result.errorNumber, 53);
        }
    }
    // Leaving the argument out differs from passing an empty name, which was refused above.
    EXPECT_TRUE(Launcher::showHelp()) << "the default page is index.html";
    EXPECT_EQ(Launcher::calls().back().target, help + QStringLiteral("/index.html"));
    EXPECT_EQ(Launcher::calls().back().kind, LaunchKind::Help);

    // An empty folder brings back the default beside the program, and also undoes this test's
    // setting for the tests that follow.
    Launcher::setHelpFolder(QString());
    EXPECT_EQ(Launcher::helpFolder(), joinPath(programFolder(), QStringLiteral("OrmelinaHelp")));
}

// The desktop's opener, for real: a fake `xdg-open` first on PATH.
TEST(Launcher, WhatTheDesktopCannotOpenIsAFailedStartWithTheReason)
{
    ASSERT_FALSE(Launcher::isRecording());
    const QString folder = testenv::freshDir(QStringLiteral("documents"));
    const QString document = writeFile(folder, QStringLiteral("orml24.docx"), kReadable);
    const QString help = testenv::freshDir(QStringLiteral("help"));
    writeFile(help, QStringLiteral("index.html"), kReadable);
    Launcher::setHelpFolder(help);
    const QString noMethod
        = QStringLiteral("Δεν υπάρχει στον υπολογιστή πρόγραμμα που να ανοίγει αυτό το είδος αρχείου.");

    {
        testenv::ScopedFakeOpener opener(testenv::ScopedFakeOpener::Behaviour::FailsAtOnce);
        // The elements of a braced list are evaluated from left to right, so the opener sees
        // document, mail and help in the order compared below.
        const LaunchResult results[]
            = { Launcher::openDocument(document), Launcher::startMailProgram(), Launcher::showHelp() };
        // The three kinds of start share one failure path: the same number and the same Greek
        // sentence, whatever the target was.
        for (const LaunchResult &result : results) {
            EXPECT_FALSE(result);
            EXPECT_EQ(result.errorNumber, 75);
            EXPECT_EQ(result.description, noMethod);
        }
        // Each target is one argument, as it stands.
        EXPECT_EQ(opener.targets(),
            (QStringList { document, QStringLiteral("mailto:"), help + QStringLiteral("/index.html") }));
    }
    {
        // The same three calls succeed with an opener that works, so the failures above came from
        // the opener's outcome and not from the targets.
        testenv::ScopedFakeOpener opener(testenv::ScopedFakeOpener::Behaviour::Opens);
        EXPECT_TRUE(Launcher::openDocument(document));
        EXPECT_TRUE(Launcher::startMailProgram());
        EXPECT_TRUE(Launcher::showHelp());
        EXPECT_EQ(opener.targets().size(), 3);
    }
    {
        // No opener at all.
        testenv::ScopedEnv path("PATH", testenv::freshDir(QStringLiteral("empty")).toUtf8());
        // PATH now leads to an empty folder, so xdg-open cannot be found. The document exists, so
        // the error is still 75, and the description names the missing tool.
        const LaunchResult result = Launcher::openDocument(document);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.errorNumber, 75);
        EXPECT_TRUE(result.description.contains(QStringLiteral("xdg-open")))
            << qPrintable(result.description);
    }
    // The help folder outlives the test, so the default is restored here.
    Launcher::setHelpFolder(QString());
}

TEST(Launcher, AnOpenerStillAtWorkHasStartedAndHoldsTheProgramOnlyBriefly)
{
    ASSERT_FALSE(Launcher::isRecording());
    const QString document
        = writeFile(testenv::freshDir(QStringLiteral("documents")), QStringLiteral("orml2.docx"), kReadable);
    // Set up before the clock starts, so that preparing the fake opener is not counted in the time
    // held.
    testenv::ScopedFakeOpener opener(testenv::ScopedFakeOpener::Behaviour::KeepsRunning);
    QElapsedTimer clock;
    clock.start();
    const LaunchResult result = Launcher::openDocument(document);
    // Read straight after the call, so the expectations below add nothing to the measured time.
    const qint64 held = clock.elapsed();
    EXPECT_TRUE(result) << qPrintable(result.description);
    // Half of the opener's 10 s: wide enough for a slow machine, yet out of reach for a start that
    // waits for the opener to end.
    EXPECT_LT(held, 5000) << "the opener runs for 10 s; the start must not wait for it";
    EXPECT_EQ(opener.targets(), QStringList { document });
}
