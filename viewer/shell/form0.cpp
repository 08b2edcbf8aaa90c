/*
 * Runs the start menu: two picture regions and an exit button over a painted background. One index
 * ties together a region's entry in kRegions, its widget in m_img, the hover state and the action
 * in imgClick(). Moves over a region highlight it, and moves over the form itself take the
 * highlight away. Leaving goes either to the theme chooser or to the end of the program.
 */
#include "viewer/shell/form0.h"

#include "controls/buttons/btn.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/end_program.h"
#include "platform/ui/launcher.h"
#include "platform/ui/message_service.h"
#include "resources/ormelina/ormelina_pictures.h"
#include "viewer/shell/form1.h"
#include "viewer/shell/hot_region.h"
#include "viewer/shell/mod_global.h"
#include "viewer/shell/screen_window.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

struct Region
{
    QRect twips;
    const char *normal;
    const char *hover;
};

// The order is the index that imgClick() tests, and there must be an entry for each element of
// m_img. The first region ends at 660 + 2970 = 3630 twips and the second starts at 3700, so a
// strip of the form lies between them.
const Region kRegions[] = {
    { { 8310, 660, 3570, 2970 }, "BASI1", "BASIZOOM" }, // the authoring program
    { { 8310, 3700, 3570, 3000 }, "BUTTHEM", "BUTTHEMZOOM" }, // the themes
};

} // namespace

Form0::Form0()
{
    setObjectName(QStringLiteral("Form0"));
    screenwindow::makeScreen(*this);
    m_background = ormelina::picture(QStringLiteral("Form0"));
    // Without tracking, Qt reports moves only while a button is held, and mouseMoveEvent() could
    // not clear the highlight.
    setMouseTracking(true);
    for (int i = 0; i < int(m_img.size()); ++i) {
        m_img[i] = new HotRegion(QStringLiteral("img"), i, kRegions[i].twips, this);
        connect(m_img[i], &HotRegion::mouseMoved, this, &Form0::imgMouseMove);
        connect(m_img[i], &HotRegion::clicked, this, &Form0::imgClick);
    }
    m_cmdexit = screenwindow::makeButton(*this, QStringLiteral("cmdexit"), QStringLiteral("BTNEXIT"),
        { 10920, 8160 }, QStringLiteral("Έξοδος"));
    connect(m_cmdexit, &controls::Btn::Click, this, &Form0::cmdexitClick);
}

HotRegion *Form0::img(int index) const
{
    return index >= 0 && index < int(m_img.size()) ? m_img[index] : nullptr;
}

void Form0::onLoad()
{
    screenwindow::sizeToScreen(*this);
    screenwindow::centreOnScreen(*this);
    // Every load starts from the layout's pictures: no region highlighted.
    for (int i = 0; i < int(m_img.size()); ++i)
        showNormal(i);
    // Must go with the normal pictures: an index left from the last showing would make
    // imgMouseMove() return early and leave that region without its highlight.
    m_hoveredIndex = -1;
}

void Form0::showNormal(int index)
{
    m_img[index]->setPixmap(ormelina::picture(QString::fromLatin1(kRegions[index].normal)));
}

void Form0::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
}

void Form0::imgMouseMove(int index)
{
    // Moves keep arriving while the pointer stays inside a region; only the first one changes
    // pictures.
    if (index == m_hoveredIndex)
        return;
    m_img[index]->setPixmap(ormelina::picture(QString::fromLatin1(kRegions[index].hover)));
    // Covers a pointer that goes straight from one region to the other without a move over the
    // form between; -1 means there is nothing to restore.
    if (m_hoveredIndex == 0 || m_hoveredIndex == 1)
        showNormal(m_hoveredIndex);
    m_hoveredIndex = index;
}

void Form0::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (m_hoveredIndex == 0 || m_hoveredIndex == 1)
        showNormal(m_hoveredIndex);
    m_hoveredIndex = -1;
}

void Form0::imgClick(int index)
{
    if (index == 0) {
        // The viewer ends whether or not the authoring program started.
        platform::ScreenPointer::setBusy(true);
        const platform::LaunchResult started = platform::Launcher::startProgram(modGlobal::adminProgram());
        // A failed start is reported before the form unloads and the program ends.
        if (!started) {
            platform::MessageService::show(QStringLiteral("Λάθος #") + QString::number(started.errorNumber)
                    + QLatin1Char('\n') + started.description,
                platform::MessageButtons::Ok, platform::MessageIcon::None, QStringLiteral("Ορμελίνα"));
        }
        // The desktop brings a newly started program's window forward itself.
        unload();
        platform::ScreenPointer::setBusy(false);
        platform::endProgram();
        return;
    }
    // Reached for any index but 0. The chooser is shown before this form unloads, and the pointer
    // object lives until both are done.
    platform::BusyPointer busy;
    platform::Form::shared<Form1>().show();
    unload();
}

void Form0::cmdexitClick()
{
    // Declining the question leaves the menu open as it was.
    if (!modGlobal::ConfirmExit())
        return;
    unload();
    platform::endProgram();
}
