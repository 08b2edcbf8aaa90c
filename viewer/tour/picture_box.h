#pragma once

#include <QLabel>
#include <QPixmap>
#include <QSize>

// A picture control of the tour's screens, placed in twips like the screens' layouts: the page
// pictures' holder (Image1) and the museum screens' picture boxes (Picture1). It takes the size of
// the picture put into it, without stretching; without a picture it keeps the size it had.
class PictureBox : public QLabel
{
    Q_OBJECT
public:
    explicit PictureBox(const QString &name, QWidget *parent = nullptr);

    // An empty pixmap clears the picture and keeps the size.
    void setPicture(const QPixmap &picture);
    const QPixmap &picture() const { return m_picture; }
    bool hasPicture() const { return !m_picture.isNull(); }

    int leftTwips() const { return m_left; }
    int topTwips() const { return m_top; }
    void moveTwips(int left, int top);
    void setLeftTwips(int left) { moveTwips(left, m_top); }
    int widthTwips() const;
    int heightTwips() const;

private:
    QPixmap m_picture;
    int m_left = 0;
    int m_top = 0;
};
