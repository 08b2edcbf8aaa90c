/*
 * Embeds a compiled Qt resource file in the program and builds icons from it. The assembler block
 * places the bytes under a global symbol, icon() registers them with Qt on first use and then
 * collects the PNGs from the folder named by iconName().
 */
#include "program_icons.h"

#include <QDir>
#include <QResource>

// The icons, as one binary resource file made by rcc at build time, are assembled straight into
// this object.
__asm__(".pushsection .rodata.ormelina_program_icons, \"a\"\n"
        ".balign 16\n"
        ".global ormelinaProgramIcons\n"
        ".type ormelinaProgramIcons, @object\n"
        "ormelinaProgramIcons:\n"
        ".incbin \"" ORMELINA_PROGRAM_ICONS_RCC "\"\n"
        ".byte 0\n"
        ".popsection\n");
extern "C" const unsigned char ormelinaProgramIcons[];

namespace programicons {

QString iconName(Program program)
{
    switch (program) {
    case Program::Viewer:
        return QStringLiteral("ormelina");
    case Program::Authoring:
        return QStringLiteral("ormelina-admin");
    case Program::Presentation:
        return QStringLiteral("ormelina-presentation");
    }
    return QString();
}

QIcon icon(Program program)
{
    // The function-local static runs the registration once, however often icons are asked for.
    static const bool registered = QResource::registerResource(ormelinaProgramIcons);
    QIcon result;
    if (!registered)
        return result;
    const QDir folder(QStringLiteral(":/programicons/") + iconName(program));
    for (const QString &file : folder.entryList({ QStringLiteral("*.png") }, QDir::Files))
        result.addFile(folder.filePath(file));
    return result;
}

} // namespace programicons
