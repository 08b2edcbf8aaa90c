// The presentation viewer's windows with the fonts the programs draw in: the first window, the
// activity window, the navigation window, the resource viewers and the tool windows show each text
// whole and keep each control inside its window.

#include "presentation_viewer/frm_new_first.h"
#include "presentation_viewer/mdi_form1.h"
#include "presentation_viewer/presentation_tools.h"
#include "tests/presentation_viewer/presentation_support.h"
#include "tests/support/label_fit.h"
#include "viewer/shell/frm_small_button.h"

namespace prtest {
namespace {

using presentation::MDIForm1;

class WindowsFit : public PresentationTest
{
protected:
    void SetUp() override
    {
        PresentationTest::SetUp();
        presentation::registerToolWindows();
        addTheme(1, QStringLiteral("Η αρχαϊκή Κόρινθος"));
        addScenario(1, 1, QStringLiteral("Η Κόρινθος των Βακχιαδών"));
        addActivity(1, QStringLiteral("Η κοινωνία της αρχαϊκής Κορίνθου"), { 1 });
        addTexts(1, 1);
        writePicture(QStringLiteral("Pictures"), QStringLiteral("P.png"), QSize(320, 200));
        Resource picture;
        picture.type = 1;
        picture.caption = QStringLiteral("Κορινθιακός αρύβαλλος");
        picture.picturePath = QStringLiteral("P.png");
        picture.lezanda = QStringLiteral("Αρύβαλλος με ζωφόρο ζώων, γύρω στο 600 π.Χ.");
        link(1, addResource(picture));
    }

    // The texts of every window on screen that does not fit.
    static QStringList misfits()
    {
        QStringList all;
        for (platform::Form *form : platform::Form::loadedForms()) {
            if (form->isVisible())
                all << labelfit::whatDoesNotFit(*form);
        }
        return all;
    }
};

TEST_F(WindowsFit, EveryWindowShowsItsTextsWhole)
{
    MDIForm1 &window = openActivity(1, 1);
    ASSERT_EQ(window.ResourceButtons().size(), 2);
    for (frmSmallButton *button : window.ResourceButtons())
        button->openViewer();
    window.ButtonClick(QStringLiteral("Ploigisi"));
    for (const char *tool : { "Search", "Notes", "drawing", "SearchResources" })
        window.ButtonClick(QString::fromLatin1(tool));
    QStringList shown;
    for (platform::Form *form : platform::Form::loadedForms()) {
        if (form->isVisible())
            shown << form->objectName();
    }
    EXPECT_GE(shown.size(), 8) << shown.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(misfits().isEmpty()) << misfits().join(QLatin1Char('\n')).toStdString();
}

TEST_F(WindowsFit, TheFirstWindowShowsItsTextsWhole)
{
    auto &first = platform::Form::shared<presentation::frmNewFirst>();
    first.show();
    const QStringList problems = labelfit::whatDoesNotFit(first);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace prtest
