#pragma once

#include "platform/ui/form.h"

#include <QPixmap>

class ImageButton;
class PictureBox;
class QTimer;

namespace platform {
class MediaPlayer;
}

// The introduction: eight full-screen pages shown one at a time, frmEisag0 (a silent title page
// that ends the start music) to frmEisag7. Pages 1 to 7 play a narration and show their pictures on
// the ticks of their timer (intro_script.h); while the show runs by itself each page hands over to
// the next at its last tick, and page 7 returns to the theme chooser. Previous, Exit and Next leave
// a page at any time. Every move shows the target and then unloads the page that was showing.
class IntroPage : public platform::Form
{
    Q_OBJECT
public:
    int page() const { return m_page; }

    QTimer *Timer1() const { return m_timer; }
    // The hidden narration player; null on page 0.
    platform::MediaPlayer *MediaPlayer1() const { return m_player; }
    // The picture holder of pages 1 to 5; null on the others.
    PictureBox *Image1() const { return m_image; }
    ImageButton *imgPrev() const { return m_prev; }
    ImageButton *imgExit() const { return m_exit; }
    ImageButton *imgNext() const { return m_next; }
    // The ticks counted since the page loaded (pages 1 to 5).
    int TimerTicks() const { return m_timerTicks; }

protected:
    explicit IntroPage(int page);

    void onLoad() override;
    void onUnload() override;
    void paintEvent(QPaintEvent *event) override;

private:
    void timerTick();
    void advanceOrStop();
    // Shows the target (loading it) and then unloads this page.
    void moveTo(platform::Form &target);
    void prevClick();
    void nextClick();
    void exitClick();

    int m_page;
    QPixmap m_background;
    QTimer *m_timer = nullptr;
    platform::MediaPlayer *m_player = nullptr;
    PictureBox *m_image = nullptr;
    ImageButton *m_prev = nullptr;
    ImageButton *m_exit = nullptr;
    ImageButton *m_next = nullptr;
    int m_timerTicks = 0;
};

// The single instance of page 0 to 7.
IntroPage &introPage(int page);

class frmEisag0 : public IntroPage
{
    Q_OBJECT
public:
    frmEisag0()
        : IntroPage(0)
    {
    }
};

class frmEisag1 : public IntroPage
{
    Q_OBJECT
public:
    frmEisag1()
        : IntroPage(1)
    {
    }
};

class frmEisag2 : public IntroPage
{
    Q_OBJECT
public:
    frmEisag2()
        : IntroPage(2)
    {
    }
};

class frmEisag3 : public IntroPage
{
    Q_OBJECT
public:
    frmEisag3()
        : IntroPage(3)
    {
    }
};

class frmEisag4 : public IntroPage
{
    Q_OBJECT
public:
    frmEisag4()
        : IntroPage(4)
    {
    }
};

class frmEisag5 : public IntroPage
{
    Q_OBJECT
public:
    frmEisag5()
        : IntroPage(5)
    {
    }
};

class frmEisag6 : public IntroPage
{
    Q_OBJECT
public:
    frmEisag6()
        : IntroPage(6)
    {
    }
};

class frmEisag7 : public IntroPage
{
    Q_OBJECT
public:
    frmEisag7()
        : IntroPage(7)
    {
    }
};
