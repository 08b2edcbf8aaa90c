#pragma once

// The user's desktop as a test needs it: a home folder of the test's own, and a fake desktop opener
// `xdg-open` first on PATH.

#include "platform/ui/launcher.h"
#include "tests/support/test_env.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QThread>

#include <csignal>
#include <gtest/gtest.h>

namespace testenv {

// HOME in a fresh folder (or the one given), with the desktop's folder names written as a Greek
// desktop writes them when `documentsName` is given.
class ScopedHome
{
public:
    explicit ScopedHome(const QString &documentsName = QString(), const QString &folder = QString())
        : m_folder(folder.isEmpty() ? freshDir(QStringLiteral("home")) : folder)
        , m_home("HOME", m_folder.toUtf8())
        , m_config("XDG_CONFIG_HOME", (freshDir(QStringLiteral("config"))).toUtf8())
        , m_documents(m_folder + QLatin1Char('/')
              + (documentsName.isEmpty() ? QStringLiteral("Documents") : documentsName))
    {
        if (documentsName.isEmpty())
            return;
        QFile dirs(QString::fromUtf8(qgetenv("XDG_CONFIG_HOME")) + QStringLiteral("/user-dirs.dirs"));
        EXPECT_TRUE(dirs.open(QIODevice::WriteOnly));
        dirs.write(QStringLiteral("XDG_DOCUMENTS_DIR=\"$HOME/%1\"\n").arg(documentsName).toUtf8());
    }

    QString folder() const { return m_folder; }
    // The documents folder the desktop names (it need not exist).
    QString documents() const { return m_documents; }

private:
    QString m_folder;
    ScopedEnv m_home;
    ScopedEnv m_config;
    QString m_documents;
};

// A fake `xdg-open` first on PATH for the life of the object. It notes each target it is given;
// one that keeps running is ended when the object goes.
class ScopedFakeOpener
{
public:
    enum class Behaviour {
        Opens, // exits 0 at once
        FailsAtOnce, // exits 3 with "no method available", as xdg-open does without an application
        KeepsRunning, // runs for 10 s, as an opener that waits for the application does
    };

    explicit ScopedFakeOpener(Behaviour behaviour)
        : m_folder(freshDir(QStringLiteral("opener")))
        , m_path("PATH", (m_folder + QLatin1Char(':') + QString::fromUtf8(qgetenv("PATH"))).toUtf8())
        , m_keepsRunning(behaviour == Behaviour::KeepsRunning)
    {
        QString script = QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1/targets'\n").arg(m_folder);
        switch (behaviour) {
        case Behaviour::Opens:
            script += QStringLiteral("exit 0\n");
            break;
        case Behaviour::FailsAtOnce:
            script += QStringLiteral("echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n");
            break;
        case Behaviour::KeepsRunning:
            script += QStringLiteral("echo $$ > '%1/pid'\nexec sleep 10\n").arg(m_folder);
            break;
        }
        QFile file(m_folder + QStringLiteral("/xdg-open"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(script.toUtf8());
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // An opener that ends at once is heard ending however busy the machine is; the one that
        // keeps running is given the program's own short wait.
        if (behaviour != Behaviour::KeepsRunning)
            platform::Launcher::setOpenerWait(60000);
    }

    ~ScopedFakeOpener()
    {
        platform::Launcher::setOpenerWait(0);
        QFile pid(m_folder + QStringLiteral("/pid"));
        if (pid.open(QIODevice::ReadOnly)) {
            const qint64 running = pid.readAll().trimmed().toLongLong();
            if (running > 0)
                ::kill(pid_t(running), SIGTERM);
        }
    }

    ScopedFakeOpener(const ScopedFakeOpener &) = delete;
    ScopedFakeOpener &operator=(const ScopedFakeOpener &) = delete;

    // The targets the opener was given, in order. An opener still at work may not have written its
    // target when the launcher stopped waiting: it is heard once it has said its number.
    QStringList targets() const
    {
        if (m_keepsRunning) {
            QDeadlineTimer deadline(60000);
            while (!QFileInfo::exists(m_folder + QStringLiteral("/pid")) && !deadline.hasExpired())
                QThread::msleep(5);
        }
        QFile file(m_folder + QStringLiteral("/targets"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QString m_folder;
    ScopedEnv m_path;
    bool m_keepsRunning = false;
};

} // namespace testenv
