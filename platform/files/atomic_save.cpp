#include "platform/files/atomic_save.h"

#include "platform/files/error_texts.h"
#include "platform/files/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// An injected failure (ScopedSaveFailure): which save, which step, which error.
struct InjectedFailure
{
    bool active = false;
    SaveStep step = SaveStep::Write;
    int errorNumber = 0;
    int saveIndex = 0;
    int savesSeen = 0;
};

std::mutex &injectionMutex()
{
    static std::mutex mutex;
    return mutex;
}

InjectedFailure &injection()
{
    static InjectedFailure failure;
    return failure;
}

// The number of the save starting now, among those counted while a failure is injected.
int startSave()
{
    std::lock_guard guard(injectionMutex());
    InjectedFailure &failure = injection();
    return failure.active ? failure.savesSeen++ : -1;
}

// The error to report at this step of this save, or 0 to let the step run.
int injectedError(int save, SaveStep step)
{
    std::lock_guard guard(injectionMutex());
    const InjectedFailure &failure = injection();
    if (!failure.active || save != failure.saveIndex || step != failure.step)
        return 0;
    return failure.errorNumber;
}

SaveResult systemFailure(int errorNumber)
{
    return SaveResult { errorNumber, systemErrorReason(errorNumber) };
}

// A write-only device over the temporary file's descriptor. Writes go straight to the system; the
// first failure is kept and every later write refused, so a writer that ignores one failed write
// cannot go on as if nothing happened.
class TemporaryFileDevice : public QIODevice
{
public:
    TemporaryFileDevice(int fd, int save)
        : m_fd(fd)
        , m_save(save)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    int failure() const { return m_failure; }

    bool isSequential() const override { return false; }

    qint64 size() const override
    {
        struct stat status
        {
        };
        return ::fstat(m_fd, &status) == 0 ? qint64(status.st_size) : 0;
    }

    bool seek(qint64 position) override
    {
        if (m_failure != 0 || !QIODevice::seek(position))
            return false;
        if (::lseek(m_fd, off_t(position), SEEK_SET) < 0) {
            fail(errno);
            return false;
        }
        return true;
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }

    qint64 writeData(const char *data, qint64 length) override
    {
        if (m_failure != 0)
            return -1;
        if (const int injected = injectedError(m_save, SaveStep::Write)) {
            fail(injected);
            return -1;
        }
        qint64 done = 0;
        while (done < length) {
            const ssize_t written = ::write(m_fd, data + done, size_t(length - done));
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                fail(errno);
                return -1;
            }
            done += written;
        }
        return done;
    }

private:
    void fail(int errorNumber)
    {
        m_failure = errorNumber;
        setErrorString(systemErrorReason(errorNumber));
    }

    int m_fd;
    int m_save;
    int m_failure = 0;
};

// Follows links to the file that a save must replace; a dangling link gives the path it names.
QString fileToReplace(const QString &path)
{
    QString current = path;
    for (int depth = 0; depth < 40; ++depth) {
        const QFileInfo info(current);
        if (!info.isSymLink())
            return current;
        current = info.symLinkTarget();
    }
    return current; // a loop of links: the save meets ELOOP
}

// The hidden name the content is written under, in the target's folder, so that the final rename
// stays within one file system. The target's name is cut so that the whole fits the name limit.
QString temporaryName(const QString &target)
{
    const quint32 random = QRandomGenerator::global()->generate();
    return joinPath(parentFolder(target),
        QStringLiteral(".%1.%2.saving")
            .arg(fitFileName(fileName(target), 200))
            .arg(random, 8, 16, QLatin1Char('0')));
}

void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

SaveResult saveAtomically(const QString &path, const QByteArray &bytes, const SaveOptions &options)
{
    return saveAtomically(
        path, [&bytes](QIODevice &device, QString &) { return device.write(bytes) == bytes.size(); },
        options);
}

SaveResult saveAtomically(const QString &path, const SaveWriter &writer, const SaveOptions &options)
{
    const int save = startSave();
    if (path.isEmpty())
        return systemFailure(ENOENT);
    const QString target = fileToReplace(path);
    const QByteArray targetName = QFile::encodeName(target);

    struct stat existing
    {
    };
    const bool exists = ::stat(targetName.constData(), &existing) == 0;
    const int statError = exists ? 0 : errno;
    if (exists && S_ISDIR(existing.st_mode))
        return systemFailure(EISDIR);
    if (exists && !S_ISREG(existing.st_mode))
        return SaveResult { 0, QStringLiteral("Στη θέση του αρχείου υπάρχει κάτι που δεν είναι αρχείο.") };
    if (!exists && statError != ENOENT)
        return systemFailure(statError);

    QByteArray temporary;
    int fd = -1;
    int openError = injectedError(save, SaveStep::Create);
    for (int attempt = 0; attempt < 16 && fd < 0 && openError == 0; ++attempt) {
        temporary = QFile::encodeName(temporaryName(target));
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
            exists ? S_IRUSR | S_IWUSR : mode_t(options.newFileMode & 07777));
        if (fd < 0 && errno != EEXIST && errno != EINTR)
            openError = errno;
    }
    if (fd < 0)
        return systemFailure(openError != 0 ? openError : EEXIST);

    const auto abandon = [&](SaveResult result) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temporary.constData());
        return result;
    };

    // The replacement keeps the permissions of the file it replaces.
    if (exists)
        ::fchmod(fd, existing.st_mode & 07777);

    {
        TemporaryFileDevice device(fd, save);
        QString why;
        const bool produced = writer(device, why);
        if (device.failure() != 0)
            return abandon(systemFailure(device.failure()));
        if (!produced)
            return abandon(SaveResult { 0,
                why.isEmpty() ? QStringLiteral("Το περιεχόμενο του αρχείου δεν μπόρεσε να γραφτεί.") : why });
    }

    int error = injectedError(save, SaveStep::Sync);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (error != 0)
        return abandon(systemFailure(error));

    error = injectedError(save, SaveStep::Close);
    const int closed = ::close(fd);
    fd = -1;
    if (error == 0 && closed != 0 && errno != EINTR)
        error = errno;
    if (error != 0)
        return abandon(systemFailure(error));

    error = injectedError(save, SaveStep::Rename);
    if (error == 0 && ::rename(temporary.constData(), targetName.constData()) != 0)
        error = errno;
    if (error != 0)
        return abandon(systemFailure(error));

    syncFolder(parentFolder(target).isEmpty() ? QStringLiteral(".") : parentFolder(target));
    return {};
}

ScopedSaveFailure::ScopedSaveFailure(SaveStep step, int errorNumber, int saveIndex)
{
    std::lock_guard guard(injectionMutex());
    injection() = InjectedFailure { true, step, errorNumber, saveIndex, 0 };
}

ScopedSaveFailure::~ScopedSaveFailure()
{
    std::lock_guard guard(injectionMutex());
    injection() = InjectedFailure {};
}

} // namespace platform
