// The programs as a user meets them: each answers --help and --version and touches nothing; the
// build installed into a prefix that is then moved elsewhere still sets itself up and starts the
// main viewer on its own content.

#include "tests/support/test_env.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>

#include <gtest/gtest.h>

#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QStringList listed(const char *commaSeparated)
{
    return QString::fromUtf8(commaSeparated).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// A world of its own for a program: HOME, the authoring folder, the registry and the runtime folder
// all inside `root`, none of them made yet.
QProcessEnvironment isolatedEnvironment(const QString &root)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), root + QStringLiteral("/home"));
    environment.insert(QStringLiteral("ORMELINA_DATA_DIR"), root + QStringLiteral("/data"));
    environment.insert(QStringLiteral("ORMELINA_REGISTRY"), root + QStringLiteral("/registry"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/runtime"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/share"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/cache"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

struct Finished
{
    int exitCode = -1;
    QString out;
    QString err;
};

Finished runToEnd(
    const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Finished run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        run.err = QStringLiteral("did not finish: ") + process.errorString();
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QStringList entriesUnder(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
        QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << it.next();
    return entries;
}

// What a symbolic link holds, as written (Qt only gives it resolved).
QString linkText(const QString &path)
{
    char target[4096];
    const ssize_t size = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
    return size < 0 ? QString() : QFile::decodeName(QByteArray(target, int(size)));
}

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Width and height of a PNG file, from its header; (0, 0) when it is missing or no PNG.
std::pair<int, int> pngSize(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return { 0, 0 };
    const QByteArray header = file.read(24);
    if (header.size() < 24 || !header.startsWith(QByteArrayLiteral("\x89PNG\r\n\x1a\n")))
        return { 0, 0 };
    const auto word = [&header](int at) {
        int value = 0;
        for (int i = 0; i < 4; ++i)
            value = (value << 8) | static_cast<unsigned char>(header.at(at + i));
        return value;
    };
    return { word(16), word(20) };
}

// Whether the process holds an exclusive advisory lock (flock) on the file, from /proc/locks.
bool holdsExclusiveLock(qint64 pid, const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    // "1: FLOCK  ADVISORY  WRITE 8839 fe:00:10960858 0 EOF"
    const QString inode = QStringLiteral(":%1").arg(qulonglong(info.st_ino));
    const QStringList lines = readText(QStringLiteral("/proc/locks")).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QStringList fields = line.simplified().split(QLatin1Char(' '));
        if (fields.size() >= 6 && fields[1] == QLatin1String("FLOCK") && fields[3] == QLatin1String("WRITE")
            && fields[4] == QString::number(pid) && fields[5].endsWith(inode))
            return true;
    }
    return false;
}

// Words of Latin letters in a program's output, leaving out paths and the library's name.
QStringList latinWords(const QString &text)
{
    static const QRegularExpression word(QStringLiteral("^[A-Za-z]{2,}$"));
    QStringList found;
    for (QString token : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        if (token.contains(QLatin1Char('/')))
            continue;
        token.remove(QRegularExpression(QStringLiteral("[^\\w-]")));
        if (token.contains(word) && token != QLatin1String("Pelindra"))
            found << token;
    }
    return found;
}

// --help and --version answer; an option the program does not know is refused with the usage and
// a failure status instead of starting the program. The usage names the command as it was typed.
TEST(Programs, HelpAndVersionAnswerUnknownOptionsAreRefusedAndNothingChanges)
{
    const QStringList programs = listed(ORMELINA_TEST_PROGRAM_FILES);
    ASSERT_GE(programs.size(), 3);
    for (const QString &name : programs) {
        const QString program = QDir(QStringLiteral(ORMELINA_TEST_BIN_DIR)).filePath(name);
        for (const QString &option : { QStringLiteral("--help"), QStringLiteral("--version"),
                 QStringLiteral("--no-such-option"), QStringLiteral("-x") }) {
            SCOPED_TRACE((name + QLatin1Char(' ') + option).toStdString());
            const QString root = testenv::freshDir(QStringLiteral("options"));
            const Finished run = runToEnd(program, { option }, isolatedEnvironment(root));
            if (option == QLatin1String("--help")) {
                EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
                EXPECT_TRUE(run.out.startsWith(QStringLiteral("Χρήση: ") + program)) << run.out.toStdString();
            } else if (option == QLatin1String("--version")) {
                EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
                // The command is named as it was given, as the usage names it.
                EXPECT_EQ(run.out, program + QLatin1Char(' ') + QStringLiteral(ORMELINA_TEST_VERSION "\n"));
            } else {
                EXPECT_EQ(run.exitCode, 2) << run.out.toStdString() << run.err.toStdString();
                EXPECT_TRUE(run.err.contains(QStringLiteral("Χρήση: ") + program)) << run.err.toStdString();
                EXPECT_TRUE(run.err.contains(option)) << run.err.toStdString();
            }
            // No registry, authoring folder, settings or runtime file: the program did nothing else.
            EXPECT_EQ(entriesUnder(root), QStringList());
        }
    }
}

// The toolkit's own options still reach it.
TEST(Programs, TheToolkitsOptionsPass)
{
    const QString program
        = QDir(QStringLiteral(ORMELINA_TEST_BIN_DIR)).filePath(QStringLiteral("ormelina-setup"));
    const QString root = testenv::freshDir(QStringLiteral("toolkit-options"));
    const Finished run = runToEnd(program,
        { QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--help") },
        isolatedEnvironment(root));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const Finished refused = runToEnd(program,
        { QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-q") },
        isolatedEnvironment(root));
    EXPECT_EQ(refused.exitCode, 2) << refused.err.toStdString();
}

// A path compiled into a program is a string in its read-only data, in UTF-8 or, from QStringLiteral,
// in UTF-16. (The debug information names the build folder too, but nothing reads it at run time.)
TEST(Programs, NoneHasTheBuildFolderCompiledIn)
{
    const QByteArray buildFolder = QByteArrayLiteral(ORMELINA_TEST_BUILD_DIR);
    const QString asUtf16 = QString::fromUtf8(buildFolder);
    const QByteArray wide(reinterpret_cast<const char *>(asUtf16.utf16()), asUtf16.size() * 2);
    QStringList files = listed(ORMELINA_TEST_PROGRAM_FILES);
    files << QStringLiteral("libPelindra.so");
    for (const QString &name : files) {
        SCOPED_TRACE(name.toStdString());
        const QString data = testenv::freshDir(QStringLiteral("rodata")) + QStringLiteral("/rodata");
        const Finished run = runToEnd(QStringLiteral("objcopy"),
            { QStringLiteral("-O"), QStringLiteral("binary"), QStringLiteral("--only-section=.rodata"),
                QDir(QStringLiteral(ORMELINA_TEST_BIN_DIR)).filePath(name), data },
            QProcessEnvironment::systemEnvironment());
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        QFile file(data);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_FALSE(bytes.contains(buildFolder));
        EXPECT_FALSE(bytes.contains(wide));
    }
}

// A registry that cannot be written: every step that fails says why, and what the set-up step and the
// registration it runs print comes out in the order it happened, standard output and error merged.
TEST(Programs, TheSetUpStepSaysWhyARegistryWriteFailedInOrder)
{
    const QString root = testenv::freshDir(QStringLiteral("unwritable-registry"));
    QProcessEnvironment environment = isolatedEnvironment(root);
    // The registry's folder would have to be made inside a plain file.
    const QString blocker = root + QStringLiteral("/blocker");
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    environment.insert(QStringLiteral("ORMELINA_REGISTRY"), blocker + QStringLiteral("/registry"));

    QProcess setup;
    setup.setProcessEnvironment(environment);
    setup.setProcessChannelMode(QProcess::MergedChannels);
    setup.start(QDir(QStringLiteral(ORMELINA_TEST_BIN_DIR)).filePath(QStringLiteral("ormelina-setup")),
        QStringList());
    ASSERT_TRUE(setup.waitForFinished(60000));
    EXPECT_EQ(setup.exitCode(), 1);
    const QStringList lines
        = QString::fromUtf8(setup.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QString reason = QStringLiteral("δεν είναι δυνατή η δημιουργία του φακέλου μητρώου ") + blocker;
    ASSERT_EQ(lines.size(), 6) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("ormelina-setup: Ο κωδικός της βάσης δεν γράφτηκε")));
    EXPECT_TRUE(lines[0].endsWith(reason)) << lines[0].toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("Pelindra: ") + reason);
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("δεν καταχωρίστηκε (0x80040201).")))
        << lines[2].toStdString();
    EXPECT_TRUE(
        lines[3].startsWith(QStringLiteral("ormelina-setup: Η καταχώριση της βιβλιοθήκης Pelindra απέτυχε")))
        << lines[3].toStdString();
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("ormelina-setup: Η ενσωματωμένη βάση εγκαταστάθηκε")))
        << lines[4].toStdString();
    EXPECT_TRUE(
        lines[5].startsWith(QStringLiteral("ormelina-setup: Η καταχώριση στον κατάλογο δεν γράφτηκε")));
    EXPECT_TRUE(lines[5].endsWith(reason)) << lines[5].toStdString();
}

class Install : public ::testing::Test
{
protected:
    // Installs the build into a fresh prefix.
    QString install(const QString &prefix)
    {
        const Finished run = runToEnd(QStringLiteral(ORMELINA_TEST_CMAKE),
            { QStringLiteral("--install"), QStringLiteral(ORMELINA_TEST_BUILD_DIR),
                QStringLiteral("--prefix"), prefix },
            QProcessEnvironment::systemEnvironment());
        EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
        return prefix;
    }

    static QString programFolder(const QString &prefix)
    {
        return QDir(prefix).filePath(QStringLiteral(ORMELINA_TEST_PROGRAM_DIR));
    }
};

TEST_F(Install, LinksDesktopEntriesAndIconsLeadIntoTheProgramFolder)
{
    const QString prefix = install(testenv::freshDir(QStringLiteral("prefix")));
    const QString folder = QFileInfo(programFolder(prefix)).canonicalFilePath();
    ASSERT_FALSE(folder.isEmpty());
    for (const QString &name : { QStringLiteral("libPelindra.so"), QStringLiteral("Ormelina/ormelina.sqlite"),
             QStringLiteral("OrmelinaHelp"), QStringLiteral("setup/content-password"),
             QStringLiteral("setup/ormelina/ormelina.sqlite") })
        EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(name))) << name.toStdString();

    const QStringList links = listed(ORMELINA_TEST_PROGRAM_LINKS);
    EXPECT_TRUE(links.contains(QStringLiteral("ormelina")));
    EXPECT_TRUE(links.contains(QStringLiteral("ormelina-setup")));
    for (const QString &link : links) {
        SCOPED_TRACE(link.toStdString());
        const QFileInfo info(prefix + QStringLiteral("/bin/") + link);
        ASSERT_TRUE(info.isSymLink());
        // Relative, so that the prefix can move.
        EXPECT_TRUE(QDir::isRelativePath(linkText(info.filePath())))
            << linkText(info.filePath()).toStdString();
        EXPECT_TRUE(info.isExecutable());
        EXPECT_EQ(QFileInfo(info.canonicalFilePath()).absolutePath(), folder);
    }

    // Each desktop entry starts a link in bin/ and names an icon that is installed.
    const QDir applications(prefix + QStringLiteral("/share/applications"));
    const QStringList entries = applications.entryList({ QStringLiteral("*.desktop") }, QDir::Files);
    EXPECT_TRUE(entries.contains(QStringLiteral("ormelina.desktop")));
    for (const QString &entry : entries) {
        SCOPED_TRACE(entry.toStdString());
        QSettings desktop(applications.filePath(entry), QSettings::IniFormat);
        desktop.beginGroup(QStringLiteral("Desktop Entry"));
        EXPECT_EQ(desktop.value(QStringLiteral("Type")).toString(), QStringLiteral("Application"));
        EXPECT_FALSE(desktop.value(QStringLiteral("Name")).toString().isEmpty());
        const QString exec = desktop.value(QStringLiteral("Exec")).toString();
        EXPECT_TRUE(links.contains(exec)) << exec.toStdString();
        const QString icon = desktop.value(QStringLiteral("Icon")).toString();
        QStringList found;
        for (const QString &under : { QStringLiteral("/share/icons"), QStringLiteral("/share/pixmaps") }) {
            for (const QString &file : entriesUnder(prefix + under)) {
                if (QFileInfo(file).completeBaseName() == icon)
                    found << file;
            }
        }
        EXPECT_FALSE(found.isEmpty()) << icon.toStdString();

        // Beside the scalable picture, the sizes menus, docks and window lists draw, each a PNG of
        // its folder's size.
        const QString hicolor = prefix + QStringLiteral("/share/icons/hicolor/");
        EXPECT_TRUE(
            QFileInfo::exists(hicolor + QStringLiteral("scalable/apps/") + icon + QStringLiteral(".svg")));
        for (int size : { 16, 22, 24, 32, 48, 64, 128, 256 }) {
            SCOPED_TRACE(size);
            const QString picture
                = hicolor + QStringLiteral("%1x%1/apps/").arg(size) + icon + QStringLiteral(".png");
            EXPECT_EQ(pngSize(picture), std::make_pair(size, size)) << picture.toStdString();
        }
    }
}

TEST_F(Install, AMovedInstallSetsItselfUpAndStartsTheViewerOnItsContent)
{
    const QString first = install(testenv::freshDir(QStringLiteral("installed")));
    const QString moved = testenv::freshDir(QStringLiteral("moved")) + QStringLiteral("/elsewhere");
    ASSERT_TRUE(QDir().rename(first, moved));

    const QString world = testenv::freshDir(QStringLiteral("user"));
    const QProcessEnvironment environment = isolatedEnvironment(world);
    const Finished setup = runToEnd(moved + QStringLiteral("/bin/ormelina-setup"), {}, environment);
    ASSERT_EQ(setup.exitCode, 0) << setup.out.toStdString() << setup.err.toStdString();
    // What the set-up step and the library registration it runs tell the user is Greek.
    EXPECT_FALSE(setup.out.isEmpty());
    EXPECT_EQ(latinWords(setup.out + setup.err), QStringList())
        << setup.out.toStdString() << setup.err.toStdString();
    // The library's registration is said once, by the set-up step.
    EXPECT_EQ(setup.out.count(QStringLiteral("καταχωρίστηκε")), 1) << setup.out.toStdString();
    // The registration and the catalogue point into the moved folder and the user's own folders.
    const QString registry = readText(world + QStringLiteral("/registry"));
    EXPECT_TRUE(registry.contains(QDir(programFolder(moved)).filePath(QStringLiteral("libPelindra.so"))))
        << registry.toStdString();
    EXPECT_TRUE(registry.contains(world + QStringLiteral("/data/ormelina/ormelina.sqlite")));
    EXPECT_FALSE(registry.contains(QStringLiteral(ORMELINA_TEST_BUILD_DIR)));
    EXPECT_FALSE(registry.contains(first));

    // The viewer holds its content database exclusively once it has opened it, and only then: an
    // error box would have released it. The lock is read from the kernel's table, as any probe that
    // locks the file itself could make the viewer's own open fail.
    QProcess viewer;
    viewer.setProcessEnvironment(environment);
    viewer.start(moved + QStringLiteral("/bin/ormelina"), QStringList());
    ASSERT_TRUE(viewer.waitForStarted(30000)) << viewer.errorString().toStdString();
    const QString database = QDir(programFolder(moved)).filePath(QStringLiteral("Ormelina/ormelina.sqlite"));
    bool opened = false;
    const QDeadlineTimer deadline(60000);
    while (!opened && viewer.state() == QProcess::Running && !deadline.hasExpired()) {
        opened = holdsExclusiveLock(viewer.processId(), database);
        if (!opened)
            viewer.waitForFinished(50);
    }
    const bool running = viewer.state() == QProcess::Running;
    viewer.kill();
    viewer.waitForFinished();
    EXPECT_TRUE(running) << viewer.readAllStandardError().toStdString();
    EXPECT_TRUE(opened);
}

} // namespace
