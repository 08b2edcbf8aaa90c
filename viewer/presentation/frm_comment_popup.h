#pragma once

#include "platform/ui/form.h"
#include "viewer/presentation/frm_comment_tip_layout.h"

#include <QFont>
#include <QImage>
#include <QString>

class QAction;
class QMenu;

// How the comment pop-up looks in the program that shows it; the main viewer's unless set.
struct CommentTipStyle
{
    int shadowOffset = CommentTipLayout::kShadowOffset;
    // A picture under text stands at the left margin (else centred under the text).
    bool pictureAtLeftMargin = false;
    // A comment picture that cannot be read is reported, as "number, description", when the pop-up
    // opens (it then shows the text alone); else it is left out without a word.
    bool reportPictureErrors = false;
};

// The comment pop-up: a comment hot word's text and picture on a small borderless window in the
// tooltip colour, cut to shape with a grey shadow at its right and bottom, just below the pointer.
// One instance (Form::shared<frmToolTips>()), loaded for each comment and unloaded when it closes:
// by Esc, a click inside it other than a right click, or another window becoming active. A right
// click offers to copy its text or its picture.
//
// Calling order: set TipLeft, TipTop, TipText and TipPicture while it is closed, then show it (the
// workspace window as its owner); showing loads it and loading runs ShowTip.
class frmToolTips : public platform::Form
{
    Q_OBJECT
public:
    frmToolTips();
    ~frmToolTips() override;

    // The anchor: the pointer's screen position in twips.
    qint32 TipLeft() const { return m_tipLeft; }
    void setTipLeft(qint32 twips) { m_tipLeft = twips; }
    qint32 TipTop() const { return m_tipTop; }
    void setTipTop(qint32 twips) { m_tipTop = twips; }

    QString TipText() const { return m_tipText; }
    void setTipText(const QString &text) { m_tipText = text; }

    // The picture's handle as a decimal number, "0" for none.
    QString TipPicture() const;
    // The full path of a picture file, or empty for none. A missing or unreadable file gives no
    // picture.
    void setTipPicture(const QString &path);

    const CommentTipStyle &style() const { return m_style; }
    void setStyle(const CommentTipStyle &style) { m_style = style; }
    const QImage &picture() const { return m_picture; }

    // Sizes, places, paints and shapes the window. With neither text nor picture it shows the
    // message "ΔΕΝ υπάρχει ΟΥΤΕ εικόνα ΟΥΤΕ κείμενο" instead and returns false.
    bool ShowTip();

    // What the last ShowTip laid out, and the picture the window shows.
    const CommentTipLayout &tipLayout() const { return m_layout; }
    const QImage &surface() const { return m_surface; }
    QMenu *popUpMenu() const { return m_menu; }

protected:
    void onLoad() override;
    void onUnload() override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void paintSurface();
    void copyText();
    void copyPicture();

    CommentTipStyle m_style;
    int m_pictureErrorNumber = 0; // why the picture file given last could not be read
    QString m_pictureError;
    qint32 m_tipLeft = 0;
    qint32 m_tipTop = 0;
    QString m_tipText;
    QImage m_picture;
    CommentTipLayout m_layout;
    QImage m_surface;
    QFont m_font;
    bool m_active = false;
    bool m_menuOpen = false;
    QMenu *m_menu = nullptr; // mnuPopUp
    QAction *m_copyText = nullptr; // mnuCopyText
    QAction *m_copyPicture = nullptr; // mnuCopyPicture
};
