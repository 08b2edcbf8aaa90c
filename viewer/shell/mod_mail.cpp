#include "viewer/shell/mod_mail.h"

#include "platform/ui/launcher.h"

QString modMail::GetMailtoCommand()
{
    return QStringLiteral("mailto:");
}

bool modMail::StartMailProgram()
{
    // No address is passed: the message starts empty.
    return platform::Launcher::startMailProgram().ok;
}
