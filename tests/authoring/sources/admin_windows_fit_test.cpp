// Every window the authoring program's main window opens from its menus, with the fonts the
// programs draw in: each text fits its control and each control lies inside its window.

#include "authoring/shell/ormeli_main.h"
#include "authoring/shell/structure_windows.h"
#include "tests/authoring/support/editor_test_support.h"
#include "tests/support/label_fit.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

class AdminWindowsFit : public editortest::EditorTest
{
protected:
    AdminWindowsFit()
    {
        registerStructureWindows();
        rows->addPlace(QStringLiteral("Αρχαία Κόρινθος και Ισθμός"));
        rows->addPeriod(QStringLiteral("Κλασική εποχή (480-323 π.Χ.)"));
        contenttest::Resource text;
        text.book = QStringLiteral("Ιστορίαι, Α 13");
        rows->addResource(text);
        const int theme = rows->addTheme(QStringLiteral("Η αρχαϊκή Κόρινθος"));
        const int scenario = rows->addScenario(theme, QStringLiteral("Η Κόρινθος των Βακχιαδών"));
        rows->linkScenarioActivity(scenario, rows->addActivity(QStringLiteral("Η κοινωνική κρίση")));
    }
};

TEST_F(AdminWindowsFit, EveryWindowOfTheMenusFitsItsTexts)
{
    OrmeliMain &window = main();
    QStringList misfits = labelfit::whatDoesNotFit(window);
    QStringList opened;
    for (QAction *action : window.findChildren<QAction *>()) {
        const QString name = action->objectName();
        // The ways out and the arrangement commands open nothing.
        if (action->menu() || action->isSeparator() || !name.startsWith(QLatin1String("mnu"))
            || name == QLatin1String("mnuBackwards") || name == QLatin1String("mnuFileExit")
            || name.startsWith(QLatin1String("mnuWindows")))
            continue;
        action->trigger();
        editortest::processEvents();
        opened << name;
    }
    EXPECT_GE(opened.size(), 15) << opened.join(QLatin1Char(' ')).toStdString();
    for (platform::Form *form : platform::Form::loadedForms()) {
        if (form->isVisible() && form != &window)
            misfits << labelfit::whatDoesNotFit(*form);
    }
    EXPECT_EQ(misfits, QStringList());
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join(QLatin1Char('|')).toStdString();
}

} // namespace
