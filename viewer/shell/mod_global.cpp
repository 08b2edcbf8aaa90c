/*
 * Works out the viewer's file and folder paths, asks the exit question and clears the shared
 * values. The path getters go through inProgramFolder(), so one call of setProgramFolder()
 * redirects them together. Paths are built afresh on each call; a result stored earlier, such as
 * DatabasePath, does not follow a later change of folder.
 */
#include "viewer/shell/mod_global.h"

#include "platform/files/paths.h"
#include "platform/ui/message_service.h"

namespace {

// Being local to the function, the string is built at the first call, whatever the order of static
// initialisation. The setter writes through the returned reference.
QString &programFolderOverride()
{
    static QString folder;
    return folder;
}

QString subFolderName(modGlobal::ContentKind kind)
{
    switch (kind) {
    case modGlobal::ContentKind::RTFs:
        return QStringLiteral("RTFs");
    case modGlobal::ContentKind::Pictures:
        return QStringLiteral("Pictures");
    case modGlobal::ContentKind::Photos:
        return QStringLiteral("Photos");
    case modGlobal::ContentKind::Sounds:
        return QStringLiteral("Sounds");
    case modGlobal::ContentKind::Videos:
        return QStringLiteral("Videos");
    case modGlobal::ContentKind::DOCs:
        return QStringLiteral("DOCs");
    }
    // Reached only by a value outside the enum. The empty name then leaves contentSubFolder()
    // pointing at the content folder itself.
    return QString();
}

} // namespace

bool modGlobal::ConfirmExit()
{
    const platform::MessageAnswer answer = platform::MessageService::show(
        QStringLiteral("Θέλετε να βγείτε από το πρόγραμμα;"), platform::MessageButtons::YesNoCancel,
        platform::MessageIcon::Question, QStringLiteral("Ορμελίνα"), 2);
    // No and Cancel both come out as false, so callers have a single case for staying.
    return answer == platform::MessageAnswer::Yes;
}

QString modGlobal::programFolder()
{
    const QString &folder = programFolderOverride();
    return folder.isEmpty() ? platform::programFolder() : folder;
}

void modGlobal::setProgramFolder(const QString &folder)
{
    programFolderOverride() = folder;
}

QString modGlobal::inProgramFolder(const QString &relativePath)
{
    // The names are written in the case the program has always used; the files on disk may differ.
    return platform::resolvePath(platform::joinPath(programFolder(), relativePath));
}

QString modGlobal::contentFolder()
{
    return inProgramFolder(QStringLiteral("Ormelina"));
}

QString modGlobal::contentSubFolder(ContentKind kind)
{
    return inProgramFolder(QStringLiteral("Ormelina/") + subFolderName(kind));
}

QString modGlobal::contentFile(ContentKind kind, const QString &fileName)
{
    // Checked before joining, so a name with a path in it never becomes part of one. Sounds with
    // "a.wav" gives Ormelina/Sounds/a.wav.
    if (!platform::isBareFileName(fileName))
        return QString();
    return inProgramFolder(QStringLiteral("Ormelina/") + subFolderName(kind) + QLatin1Char('/') + fileName);
}

QString modGlobal::databaseFile()
{
    return inProgramFolder(QStringLiteral("Ormelina/ormelina.sqlite"));
}

QString modGlobal::collectionsPage()
{
    // The page's folder is written "ormelina", which is the content folder whatever its case, and
    // not the program file of that name beside it.
    return platform::resolvePath(platform::joinPath(contentFolder(), QStringLiteral("index.html")));
}

QString modGlobal::adminProgram()
{
    return inProgramFolder(QStringLiteral("Admin"));
}

QString modGlobal::conferenceProgram()
{
    return inProgramFolder(QStringLiteral("Network/conference"));
}

void modGlobal::reset()
{
    // Destroys the open database, so no pointer to it may be used afterwards. The folder from
    // setProgramFolder() is not touched.
    ContentDatabase.reset();
    DatabasePath.clear();
    CurrentTheme = 0;
    CurrentScenario = 0;
    CurrentActivity = 0;
    OpenWindowFlags = {};
}
