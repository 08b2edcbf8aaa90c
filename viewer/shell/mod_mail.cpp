/*
 * Starts the desktop's mail program and turns a failed start into a message box;
 * StartMailProgram() does the work silently, and SendMail() adds only the message, shown under the
 * caller's title.
 */
#include "viewer/shell/mod_mail.h"

#include "platform/ui/launcher.h"
#include "platform/ui/message_service.h"

QString modMail::GetMailtoCommand()
{
    return QStringLiteral("mailto:");
}

bool modMail::StartMailProgram()
{
    // No address is passed: the message starts empty.
    return platform::Launcher::startMailProgram().ok;
}

void modMail::SendMail(const QString &title)
{
    if (!StartMailProgram())
        platform::MessageService::show(QStringLiteral("Δεν μπορώ να βρώ κάποιο πρόγραμμα αποστολής e-mail\n"
                                                      "εγκατεστημένο στον υπολογιστή σας"),
            platform::MessageButtons::Ok, platform::MessageIcon::Critical, title);
}
