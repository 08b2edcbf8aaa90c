#include "viewer/tour/frm_eisag.h"

#include "platform/media/media_player.h"
#include "resources/tour/tour_pictures.h"
#include "viewer/shell/form1.h"
#include "viewer/shell/mod_global.h"
#include "viewer/shell/screen_window.h"
#include "viewer/tour/image_button.h"
#include "viewer/tour/intro_script.h"
#include "viewer/tour/picture_box.h"

#include <QFileInfo>
#include <QPainter>
#include <QTimer>

namespace {

struct ButtonLayout
{
    const char *name;
    int left;
    const char *toolTip;
    const char *bitmap; // followed by "UP" (normal) or "DN" (pressed)
};

// One row near the bottom right, each 525 x 435 twips.
constexpr ButtonLayout kPrev { "imgPrev", 9960, "Προηγούμενη οθόνη", "EISAGPREV" };
constexpr ButtonLayout kExit { "imgExit", 10560, "Έξοδος από την εισαγωγή", "EISAGEXIT" };
constexpr ButtonLayout kNext { "imgNext", 11160, "Επόμενη οθόνη", "EISAGNEXT" };
constexpr int kButtonTop = 8400;
constexpr int kButtonWidth = 525;
constexpr int kButtonHeight = 435;

QPixmap normalBitmap(const ButtonLayout &layout)
{
    return tour::picture(QString::fromLatin1(layout.bitmap) + QStringLiteral("UP"));
}

QPixmap pressedBitmap(const ButtonLayout &layout)
{
    return tour::picture(QString::fromLatin1(layout.bitmap) + QStringLiteral("DN"));
}

ImageButton *makeButton(QWidget &page, const ButtonLayout &layout)
{
    auto *button = new ImageButton(QString::fromLatin1(layout.name),
        QRect(layout.left, kButtonTop, kButtonWidth, kButtonHeight), QString::fromUtf8(layout.toolTip),
        &page);
    button->setPixmap(normalBitmap(layout));
    // Any mouse button shows the pressed bitmap while it is held; each is loaded by name each time.
    QObject::connect(button, &ImageButton::MouseDown, button,
        [button, layout](int) { button->setPixmap(pressedBitmap(layout)); });
    QObject::connect(button, &ImageButton::MouseUp, button,
        [button, layout](int) { button->setPixmap(normalBitmap(layout)); });
    return button;
}

platform::Form &themeChooser()
{
    return platform::Form::shared<Form1>();
}

} // namespace

IntroPage &introPage(int page)
{
    using platform::Form;
    switch (page) {
    case 0:
        return Form::shared<frmEisag0>();
    case 1:
        return Form::shared<frmEisag1>();
    case 2:
        return Form::shared<frmEisag2>();
    case 3:
        return Form::shared<frmEisag3>();
    case 4:
        return Form::shared<frmEisag4>();
    case 5:
        return Form::shared<frmEisag5>();
    case 6:
        return Form::shared<frmEisag6>();
    default:
        return Form::shared<frmEisag7>();
    }
}

IntroPage::IntroPage(int page)
    : m_page(page)
{
    setObjectName(QStringLiteral("frmEisag%1").arg(page));
    // Borderless, without a task-bar entry.
    screenwindow::makeScreen(*this, screenwindow::TaskBar::Hidden);

    const IntroPageScript &script = intro::page(m_page);
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    // The narrations follow the pictures: a coarse timer would run up to a twentieth early or late.
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &IntroPage::timerTick);

    if (script.hasImage) {
        m_image = new PictureBox(QStringLiteral("Image1"), this);
        m_image->moveTwips(script.imageLaidOut.x(), script.imageLaidOut.y());
    }
    if (!script.narration.isEmpty()) {
        m_player = platform::MediaPlayerFactory::create(this);
        m_player->setObjectName(QStringLiteral("MediaPlayer1"));
        m_player->hide();
        // A narration that cannot be played leaves the page silent; the page goes on.
    }

    m_prev = makeButton(*this, kPrev);
    m_exit = makeButton(*this, kExit);
    m_next = makeButton(*this, kNext);
    connect(m_prev, &ImageButton::Click, this, &IntroPage::prevClick);
    connect(m_exit, &ImageButton::Click, this, &IntroPage::exitClick);
    connect(m_next, &ImageButton::Click, this, &IntroPage::nextClick);
}

void IntroPage::onLoad()
{
    const IntroPageScript &script = intro::page(m_page);
    screenwindow::sizeToScreen(*this);
    screenwindow::centreOnScreen(*this);
    m_background = tour::picture(objectName());

    if (m_page == 0) {
        // Entering the introduction ends the start music: the first loaded window of exactly that
        // name, when there is one.
        const QList<platform::Form *> loaded = platform::Form::loadedForms();
        for (platform::Form *form : loaded) {
            if (form->objectName() == QLatin1String("frmMusic")) {
                form->unload();
                break;
            }
        }
        intro::IntroAutoAdvance = true;
    }

    // Every visit starts as laid out: Image1 empty in its place.
    if (m_image) {
        m_image->setPicture(QPixmap());
        const QPoint place = script.imageMovedAtLoad ? intro::kImageLoadPlace : script.imageLaidOut;
        m_image->moveTwips(place.x(), place.y());
    }
    if (m_player) {
        const QString path = modGlobal::contentFile(modGlobal::ContentKind::Sounds, script.narration);
        // Opening the file starts it; a missing file leaves the page silent.
        if (!path.isEmpty() && QFileInfo::exists(path))
            m_player->setFileName(path);
    }
    m_timer->setInterval(script.interval);
    m_timer->start();
    m_timerTicks = 0;
}

void IntroPage::onUnload()
{
    // The page's timer and narration end with it.
    m_timer->stop();
    if (m_player)
        m_player->stop();
}

void IntroPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_background.isNull())
        painter.fillRect(rect(), QColor(244, 233, 208));
    else
        painter.drawPixmap(0, 0, m_background);
}

void IntroPage::timerTick()
{
    const IntroPageScript &script = intro::page(m_page);
    int index = 0;
    if (script.countsTicks)
        index = m_timerTicks++;
    if (index < 0 || index >= int(script.ticks.size()))
        return;
    const IntroTick &tick = script.ticks[std::size_t(index)];
    switch (tick.action) {
    case IntroTick::Action::ShowPicture:
        if (m_image) {
            if (tick.moves)
                m_image->moveTwips(tick.moveTo.x(), tick.moveTo.y());
            // A picture that is missing leaves the holder empty; the page goes on.
            m_image->setPicture(tour::picture(tick.picture));
        }
        break;
    case IntroTick::Action::AdvanceOrStop:
        advanceOrStop();
        break;
    case IntroTick::Action::ShowNextPage:
        moveTo(introPage(m_page + 1));
        break;
    case IntroTick::Action::ShowThemeChooser:
        moveTo(themeChooser());
        break;
    }
}

void IntroPage::advanceOrStop()
{
    if (intro::IntroAutoAdvance) {
        moveTo(introPage(m_page + 1));
        return;
    }
    // Stopped: the page stays with its last picture and its narration plays on.
    m_timer->stop();
}

void IntroPage::moveTo(platform::Form &target)
{
    target.show();
    unload();
}

void IntroPage::prevClick()
{
    if (m_page == 0) {
        moveTo(themeChooser());
        return;
    }
    intro::IntroAutoAdvance = false;
    moveTo(introPage(m_page - 1));
}

void IntroPage::nextClick()
{
    if (m_page == intro::kPageCount - 1) {
        moveTo(themeChooser());
        return;
    }
    // Next on the title page keeps the show running by itself.
    if (m_page != 0)
        intro::IntroAutoAdvance = false;
    moveTo(introPage(m_page + 1));
}

void IntroPage::exitClick()
{
    moveTo(themeChooser());
}
