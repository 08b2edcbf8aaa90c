#include "platform/ui/greek_interface.h"

#include "platform/ui/fonts.h"

#include <QApplication>
#include <QIcon>
#include <QTranslator>

// The compiled translation (lrelease's output at build time) is assembled straight into this
// object, so an installed or moved program never looks for it on disk.
__asm__(".pushsection .rodata.ormelina_greek_translation, \"a\"\n"
        ".balign 16\n"
        ".global ormelinaGreekTranslation\n"
        ".type ormelinaGreekTranslation, @object\n"
        "ormelinaGreekTranslation:\n"
        ".incbin \"" ORMELINA_GREEK_QM "\"\n"
        ".global ormelinaGreekTranslationEnd\n"
        "ormelinaGreekTranslationEnd:\n"
        ".byte 0\n"
        ".popsection\n");
extern "C" const unsigned char ormelinaGreekTranslation[];
extern "C" const unsigned char ormelinaGreekTranslationEnd[];

namespace platform {

namespace {

struct Translation
{
    QTranslator translator;
    bool installed = false;
};

Translation &translation()
{
    static Translation instance;
    return instance;
}

} // namespace

bool installGreekTranslation()
{
    Translation &t = translation();
    if (t.installed)
        return true;
    if (t.translator.isEmpty()) {
        const int size = int(ormelinaGreekTranslationEnd - ormelinaGreekTranslation);
        if (!t.translator.load(ormelinaGreekTranslation, size))
            return false;
    }
    t.installed = QCoreApplication::installTranslator(&t.translator);
    return t.installed;
}

void removeGreekTranslation()
{
    Translation &t = translation();
    if (t.installed)
        QCoreApplication::removeTranslator(&t.translator);
    t.installed = false;
}

void startGreekInterface(const QIcon &programIcon)
{
    installGreekTranslation();
    Fonts::install();
    QApplication::setWindowIcon(programIcon);
}

} // namespace platform
