#pragma once

#include "authoring/glossary/euretirio.h"
#include "authoring/media_player/frm_media_player.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/form.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QPrinter> // the common dialog hands printers over
#include <QString>

#include <array>
#include <memory>

class FindNextDialog;
class QComboBox;
class QLabel;
class QLineEdit;
class QTextEdit;
class QToolButton;

namespace editorui {
class EditorToolbar;
}

// The glossary editor `frmEuretirio` ("Διαχείριση Ευρετηρίου"): one window for the program, a child
// of the main window, that shows the glossary one term at a time in term order and adds, modifies
// and deletes terms with their category, explanation, picture, video and sound, finds a term by its
// text and plays a term's sound or video. Every read and write of glossary rows and media goes
// through its record object (Euretirio), which it makes on each load over a connection of its own.
//
// Its second role: a phrase of a text source handed over by the text source editor (ExactPhrase,
// then DefineHotword) is linked by `relate` to the term shown; the link row is written first and
// the phrase is then marked red and bold in the text source editor, when that editor still edits
// the source. A link the database refuses (the source links another phrase to the term already)
// is told, nothing is marked, and the window stays open to link another term.
//
// Browsing, adding and modifying are the window's three states (IsAdding, IsModifying); SetEditMode
// sets every button from them. Closing drops unsaved input without a question.
class frmEuretirio : public platform::Form
{
    Q_OBJECT
public:
    frmEuretirio();
    ~frmEuretirio() override;

    // The phrase handed over, without blanks at either end; emptied once it is linked.
    QString ExactPhrase;
    // Which medium the next player window plays (0 sound, 1 video) and the paths it plays.
    int MediaSelected = 0;
    QString VideoPath;
    QString SoundPath;
    bool VideoLoaded = false;
    bool SoundLoaded = false;

    bool IsAdding = false;
    bool IsModifying = false;
    // True from a hand-over until the window unloads: `relate` is enabled exactly then.
    bool HotwordMode() const { return m_hotwordMode; }

    // The record object while the window is loaded (null otherwise).
    Euretirio *oEuretirio() const { return m_records.get(); }

    // Shows the record object's buffer.
    void DisplayRec();
    // Takes the phrase handed over: shows the term whose text equals it (the database's comparison),
    // or starts a new term with it.
    void DefineHotword();
    // The find dialog's event: moves to the term with that key, when there is one.
    void GotoID(qint32 ID);

    editorui::EditorToolbar *Toolbar1() const { return m_toolbar; }
    QComboBox *Combo1() const { return m_categories; }
    QLineEdit *Text1() const { return m_term; }
    // The explanation: a stored rich text shows formatted and is stored again as rich text; a
    // plain one stays plain.
    QTextEdit *Text2() const { return m_explanation; }
    QWidget *Picture1() const { return m_frame; }
    QLabel *Image1() const { return m_image; }
    QWidget *Picture2() const { return m_navigation; }
    QLabel *imgVideo(int index) const { return m_video[size_t(index)]; }
    QLabel *imgSound(int index) const { return m_sound[size_t(index)]; }
    QToolButton *cmdFirst() const { return m_first; }
    QToolButton *cmdPrev() const { return m_previous; }
    QToolButton *cmdnext() const { return m_next; }
    QToolButton *cmdLast() const { return m_last; }
    platform::CommonDialog CMDlgS;
    // The find dialog while it is open.
    FindNextDialog *frmSearchEuret() const { return m_search.get(); }
    // The player windows opened from here.
    glossaryplayer::MediaPlayerWindows &players() { return m_players; }
    // The picture shown (null when none).
    const QImage &shownPicture() const { return m_picture; }

    // The media icons' clicks.
    void playSound();
    void playVideo();

protected:
    void onLoad() override;
    void onUnload() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void runCommand(const QString &key);
    // Shows the shared player on the term's sound (0) or video (1); a missing file is told instead.
    bool openPlayer(int medium, const QString &file, const QString &missing);
    void LoadEuretirio();
    void FitPicture(const QImage &picture);
    void clearPicture();
    void SetEditMode(bool editing);
    void SetMediaButtons();
    void SetNavButtons();
    void LockFields();
    void UnlockFields();
    QString ValidateRecord() const;
    void newTerm();
    void modifyTerm();
    void save();
    void cancel();
    void deleteTerm();
    void query();
    void relate();
    void LinkHotword();
    void navigate(const QString &which);
    // The file choice of a medium; empty when the author cancels.
    QString chooseFile(Euretirio::Medium medium);
    void changePicture();
    void changeMedium(Euretirio::Medium medium);
    void deleteMedium(Euretirio::Medium medium);
    void showIcons();
    void showExplanation(const QString &explanation);
    QString explanationToStore() const;
    void fail(const QString &description);
    void disableAll();

    std::unique_ptr<Euretirio> m_records;
    QHash<int, int> m_typeIndex; // dicTypeIndex
    bool m_hotwordMode = false;
    bool m_broken = false; // the glossary could not be read: only close and refresh work
    glossaryplayer::MediaPlayerWindows m_players { glossaryplayer::PlayerHost::Authoring };
    std::unique_ptr<FindNextDialog> m_search;
    QImage m_picture;

    editorui::EditorToolbar *m_toolbar = nullptr;
    QWidget *m_navigation = nullptr;
    QToolButton *m_first = nullptr;
    QToolButton *m_previous = nullptr;
    QToolButton *m_next = nullptr;
    QToolButton *m_last = nullptr;
    QComboBox *m_categories = nullptr;
    QLineEdit *m_term = nullptr;
    QTextEdit *m_explanation = nullptr;
    // The explanation shown was stored as rich text.
    bool m_richExplanation = false;
    QString m_storedExplanation;
    QByteArray m_shownRtf; // the shown rich text as it would be stored again
    QWidget *m_frame = nullptr;
    QLabel *m_image = nullptr;
    std::array<QLabel *, 2> m_video {};
    std::array<QLabel *, 2> m_sound {};
};
