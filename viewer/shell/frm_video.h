#pragma once

#include "platform/ui/form.h"

#include <QList>

class HotRegion;

namespace controls {
class Btn;
}

namespace platform {
class MediaPlayer;
}

// The museum's video screen: the student picks one of ten clips from a list drawn in the
// background and watches it in the embedded player. Reached from the museum's entrance hall; Back
// returns there, Exit to the theme chooser, neither asking anything.
class frmVideo : public platform::Form
{
    Q_OBJECT
public:
    static constexpr int kClipCount = 10;

    frmVideo();

    // The clip lines of the array `imgVideo`.
    HotRegion *imgVideo(int index) const;
    // The clip file of line i ("1.avi" .. "10.avi"), a file of the content folder's Videos.
    QString Tag(int index) const;
    platform::MediaPlayer *MediaPlayer1() const { return m_player; }
    controls::Btn *btnBack() const { return m_btnBack; }
    controls::Btn *btnExit() const { return m_btnExit; }
    // The highlighted, loaded clip; -1 when none is.
    int CurrentClip() const { return m_currentClip; }

protected:
    void onLoad() override;
    void onUnload() override;
    void paintEvent(QPaintEvent *event) override;

private:
    void imgVideoClick(int index);
    void btnBackClick();
    void btnExitClick();
    void playerError();

    QList<HotRegion *> m_lines;
    platform::MediaPlayer *m_player = nullptr;
    controls::Btn *m_btnBack = nullptr;
    controls::Btn *m_btnExit = nullptr;
    int m_currentClip = -1;
    bool m_errorReported = false; // the loaded clip's failure has been shown
};
