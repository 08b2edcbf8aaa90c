#pragma once

#include <QString>

// Starts the user's own e-mail program on a new message, so that a student can write from the
// activity workspace. The mail program is the one the desktop has for "mailto" links; it is
// started through the launcher, never through a shell.
class modMail
{
public:
    // The link handed to the desktop's mail handler: a new message, with no address and no subject.
    static QString GetMailtoCommand();
    // True when the mail program was started, false when the desktop has none or refused to start
    // it. Shows nothing and changes no state: the caller reports a failure.
    static bool StartMailProgram();
    // The toolbar's "e-mail": StartMailProgram, and when it fails, a critical message under `title`
    // that no mail program was found.
    static void SendMail(const QString &title);
};
