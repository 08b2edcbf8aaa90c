#pragma once

#include "platform/ui/form.h"
#include "viewer/presentation/glossary_book.h"

#include <QLabel>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QTreeWidget>

#include <array>
#include <memory>

class QLineEdit;
class QTextEdit;
class frmMediaPlayer;

// A picture that works as a button: the pressed picture while the mouse button is down, the raised
// one when it is released (unless the owner keeps it pressed), and clicked() for a release over it.
class GlossaryPictureButton : public QLabel
{
    Q_OBJECT
public:
    GlossaryPictureButton(const QString &name, const QString &upPicture, const QString &downPicture,
        bool raiseOnRelease, QWidget *parent);

    void showUp();
    void showDown();
    bool isDown() const { return m_down; }

signals:
    void pressed();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_up;
    QString m_downPicture;
    bool m_raiseOnRelease;
    bool m_down = false;
};

// The term list: a one-column list whose drop-highlighted item is shown apart from the selection,
// and that reports an item chosen by the keyboard as a click does.
class GlossaryTermList : public QTreeWidget
{
    Q_OBJECT
public:
    explicit GlossaryTermList(QWidget *parent);

    QTreeWidgetItem *dropHighlightedItem() const { return m_dropHighlight; }
    // Null clears the drop highlight.
    void setDropHighlightedItem(QTreeWidgetItem *item);
    // Empties the list.
    void clearItems();

signals:
    void itemChosen(QTreeWidgetItem *item);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QTreeWidgetItem *m_dropHighlight = nullptr;
};

// The glossary window `frmIndx`: the glossary table shown as a book with four tabbed sections
// (notions, people, places and an alphabetical section of every entry). A section lists its terms;
// typing into the box above the list jumps to the first term that begins with the typed text; the
// chosen entry's explanation stands on the right-hand page with buttons for its picture (the
// picture pop-up frmFoto), sound and video (a new media player window each time, which reads
// MediaSelected, SoundPath and VideoPath back from here while it loads).
//
// One instance, Form::shared<frmIndx>(), addressed by the workspace, the glossary hot words and the
// worksheets. It reads the shared content database and never writes it.
class frmIndx : public platform::Form
{
    Q_OBJECT
public:
    frmIndx();
    ~frmIndx() override;

    // What the media player window reads while it loads: 0 the sound, 1 the video, and the shown
    // entry's file names (without folder; empty when it has none).
    qint32 MediaSelected = 0;
    QString VideoPath;
    QString SoundPath;

    // Open the places, people or notions section (loading the window first when it is not loaded):
    // the section's picture and tabs and its filled list. The type-ahead box, the explanation, the
    // media buttons and the picture pop-up are left as they are.
    void DisplayGeo();
    void DisplayPeople();
    void DisplayNotions();
    // Shows the entry of the term `Item` with the explanation `Epexigisi` and the picture file name
    // `Photo`, as a glossary hot word asks. `ExactItem` is the phrase as the text writes it; it is
    // not used here.
    void DisplayTerm(
        const QString &Item, const QString &ExactItem, const QString &Epexigisi, const QString &Photo);

    // The type-ahead box: writing its text runs the type-ahead rule, exactly as typing does.
    QLineEdit *TxtEnnoia() const { return m_txtEnnoia; }

    // The window's controls, by their names.
    QLabel *Image1() const { return m_image; }
    GlossaryTermList *LvEnnoia() const { return m_list; }
    QTextEdit *TxtExp() const { return m_txtExp; }
    GlossaryPictureButton *imgFoto() const { return m_imgFoto; }
    GlossaryPictureButton *imgSound() const { return m_imgSound; }
    GlossaryPictureButton *imgVideo() const { return m_imgVideo; }
    GlossaryPictureButton *imgExit() const { return m_imgExit; }
    // The tab hit areas: index 0 on the right edge of the book, 1 on the left.
    QLabel *ImgTerms(int index) const { return m_tabs[0][size_t(index)]; }
    QLabel *ImgPerson(int index) const { return m_tabs[1][size_t(index)]; }
    QLabel *ImgGeo(int index) const { return m_tabs[2][size_t(index)]; }
    QLabel *Vocabulary(int index) const { return m_tabs[3][size_t(index)]; }

    // The shown entry's picture file name; empty when it has none.
    const QString &PhotoName() const { return m_photoName; }
    GlossarySection openSection() const { return m_section; }
    // The name of the picture the book shows ("EYR_TITLE", "EYR_2" .. "EYR_5").
    const QString &bookPicture() const { return m_bookPicture; }
    // The newest media player windows, one for the sound and one for the video.
    frmMediaPlayer *soundPlayer() const { return m_soundPlayer.get(); }
    frmMediaPlayer *videoPlayer() const { return m_videoPlayer.get(); }

protected:
    void onLoad() override;
    void onUnload() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void openSection(GlossarySection section, bool byClick);
    void fillList(GlossarySection section);
    void itemClicked(QTreeWidgetItem *item);
    void typeAhead(const QString &text);
    void selectItem(QTreeWidgetItem *item);
    void showMediaOf(const GlossaryEntry &entry);
    void hideExplanation();
    void showExplanation(const QString &explanation);
    void playMedium(int medium);
    void showPicture();
    void closePicturePopup();
    void moveWithCursor(const QPoint &globalPosition);
    QStringList listTerms() const;

    QLabel *m_image = nullptr;
    GlossaryPictureButton *m_imgExit = nullptr;
    std::array<std::array<QLabel *, 2>, 4> m_tabs {};
    QLineEdit *m_txtEnnoia = nullptr;
    GlossaryTermList *m_list = nullptr;
    GlossaryPictureButton *m_imgFoto = nullptr;
    GlossaryPictureButton *m_imgSound = nullptr;
    GlossaryPictureButton *m_imgVideo = nullptr;
    QTextEdit *m_txtExp = nullptr;

    GlossarySection m_section = GlossarySection::TitlePage;
    QString m_bookPicture;
    QString m_photoName;
    std::unique_ptr<frmMediaPlayer> m_soundPlayer;
    std::unique_ptr<frmMediaPlayer> m_videoPlayer;
    bool m_soundPlayerOpened = false;
    bool m_videoPlayerOpened = false;
    bool m_dragging = false;
    QPoint m_pressTwips;
    bool m_settingCurrent = false;
};

// What a click on a glossary hot word does: the hourglass; the glossary window shown modeless,
// owned by the workspace; the section of the hot word's index type (0 people, 1 places, 2 notions;
// any other opens none); DisplayTerm with the hot word's term, exact phrase, explanation and
// picture file name; the focus to the glossary window; the default pointer.
void openGlossaryAtHotWord(qint32 indexType, const QString &phrase, const QString &exactPhrase,
    const QString &explanation, const QString &photo);

// Plugs the glossary into the workspace (toolbar key "Search", menu "Ευρετήριο") and into the
// glossary hot words of the text and mixed viewers. Called once at start-up.
void registerGlossaryWindow();
