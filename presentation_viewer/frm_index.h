#pragma once

#include "authoring/media_player/frm_media_player.h"
#include "platform/database/db_error.h"
#include "platform/ui/form.h"

#include <QString>

class QLabel;
class QTabBar;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
struct CHotWord;

namespace controls {
class Btn;
}

namespace presentation {

// The glossary window `frmIndex`, "Ευρετήριο": a child window of the activity window that lists
// the terms of the presented database's glossary on a tab strip, "Αλφαβητικό" for every term and
// one tab per glossary type, and shows the chosen term's explanation, picture, sound and video.
// The picture opens in the picture pop-up frmFoto, the sound and the video each in a new media
// player window centred in the activity window; the last sound and the last video player are
// tracked and closed by the next term, hot word or tab; every player closes with the glossary window
// and when the activity window leaves its activity. The window writes nothing.
//
// One instance, Form::shared<frmIndex>(); its player references, the flags that track them and the
// public members outlive its closing, while its tabs, list and LastTabType start afresh at each load.
// It ticks "Ευρετήριο" in the activity window's menu while it is loaded.
class frmIndex : public platform::Form
{
    Q_OBJECT
public:
    frmIndex();
    ~frmIndex() override;

    // Read by the media player window as it loads: 1 for the video, 0 for the sound, and the full
    // paths of the last shown term's video and sound.
    qint32 MediaSelected = 0;
    QString VideoPath;
    QString SoundPath;

    // Selects the tab of the type (0: every term) and lists its terms by term; the first term is
    // then shown as a click shows it. A type without a tab shows "Αλφαβητικό" with every term.
    void FillListView(qint32 EuretirioTypeID);
    // Marks the row of the term `Item` (the first whose term begins with it as a whole word) and
    // shows the explanation and the picture file name (bare, in Photos) that the hot word carries;
    // the sound and video buttons follow that term.
    void DisplayHotword(const QString &Item, const QString &Epexigisi, const QString &Photo);

    // The user's clicks; a term or tab chosen with the keys runs its click too.
    void ItemClick(QTreeWidgetItem *row);
    void tabClick(int index);
    void cmdPictureClick();
    void cmdSoundClick();
    void cmdVideoClick();

    QTabBar *tbs() const { return m_tabs; }
    QWidget *Picture1() const { return m_page; }
    QTreeWidget *LvEnnoia() const { return m_list; }
    QTextEdit *rtfExp() const { return m_explanation; }
    controls::Btn *cmdPicture() const { return m_pictureButton; }
    controls::Btn *cmdVideo() const { return m_videoButton; }
    controls::Btn *cmdSound() const { return m_soundButton; }
    // `cmdPicture`'s Tag: the picture file name of the term shown.
    const QString &PictureTag() const { return m_pictureTag; }

    qint32 LastTabType() const { return m_lastTabType; }
    bool PictureShown() const { return m_pictureShown; }
    bool VideoOpen() const { return m_videoOpen; }
    bool SoundOpen() const { return m_soundOpen; }
    glossaryplayer::frmMediaPlayer *SoundPlayer() const { return m_players.soundWindow(); }
    glossaryplayer::frmMediaPlayer *VideoPlayer() const { return m_players.videoWindow(); }
    const glossaryplayer::MediaPlayerWindows &players() const { return m_players; }

protected:
    void onLoad() override;
    void onUnload() override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FillTypeTabs();
    void closePopUps();
    void closePlayers();
    // Every player this window opened, the older ones too: they belong to the glossary and its
    // activity.
    void closeAllPlayers();
    void showExplanation(const QString &explanation);
    void followMedia(const QString &video, const QString &sound);
    void playMedium(int medium);
    void reportReadFailure(const platform::DbError &error);

    QTabBar *m_tabs = nullptr;
    QWidget *m_page = nullptr;
    QLabel *m_background = nullptr;
    QTreeWidget *m_list = nullptr;
    QTextEdit *m_explanation = nullptr;
    controls::Btn *m_pictureButton = nullptr;
    controls::Btn *m_videoButton = nullptr;
    controls::Btn *m_soundButton = nullptr;

    QString m_pictureTag;
    // Whether the video and sound fields named bare files (else the files count as missing).
    bool m_videoNamed = false;
    bool m_soundNamed = false;
    qint32 m_lastTabType = 0;
    bool m_pictureShown = false;
    bool m_videoOpen = false;
    bool m_soundOpen = false;
    bool m_filling = false;
    // The window itself is making a tab current: no tab click follows.
    bool m_settingTab = false;
    // The row that a change of the current row has just shown: the click whose press made it
    // shows it once.
    QTreeWidgetItem *m_rowJustShown = nullptr;
    glossaryplayer::MediaPlayerWindows m_players { glossaryplayer::PlayerHost::Presentation };
};

// A glossary hot word of the text window: under the hourglass, the window is centred in the
// activity window and shown, FillListView with the word's type, then DisplayHotword with its term,
// explanation and picture.
void openGlossaryAtHotWord(const CHotWord &word);

// Gives the activity window its glossary (toolbar key "Search", menu "Ευρετήριο") and makes it the
// text window's glossary. Called once at start-up.
void registerGlossaryWindow();

} // namespace presentation
