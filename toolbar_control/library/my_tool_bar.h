#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

#include <array>

namespace pelindra {

// One element of the toolbar's picture array: a picture holder that takes the size of its picture
// (no stretching), shows a tooltip and reports press, release and click with its index.
class ImageElement : public QWidget
{
    Q_OBJECT

public:
    ImageElement(int index, QWidget *parent);

    int index() const { return m_index; }
    QRect geometryTwips() const { return m_twips; }
    void setGeometryTwips(const QRect &twips);
    const QImage &picture() const { return m_picture; }
    // Takes the picture's size; a picture that could not be loaded leaves the element as it was.
    void setPicture(const QImage &picture);

signals:
    void MouseDown(int index);
    void MouseUp(int index);
    void Click(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    int m_index;
    QRect m_twips;
    QImage m_picture;
    bool m_clickArmed = false;
};

// The viewers' main toolbar: eleven picture buttons on a dark red strip, each showing its pressed
// picture while it is held, reporting a click as ButtonClick with the button's key.
class MyToolBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kButtonCount = 11;

    explicit MyToolBar(QWidget *parent = nullptr);
    ~MyToolBar() override;

    QSize sizeHint() const override;

    // The normal (2000 + i) or pressed (1000 + i) picture of button i from the library's resources;
    // a null image when it is missing.
    static QImage loadBitmap(int number);

signals:
    // buttonKey is the control's own key of the clicked button; the hosts only compare it.
    void ButtonClick(const QString &buttonKey);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void initialise();
    void imgMouseDown(int index);
    void imgMouseUp(int index);
    void imgClick(int index);

    std::array<ImageElement *, kButtonCount> m_img {};
    std::array<QString, kButtonCount> m_keys;
    int m_buttonWidth = 0;
    int m_buttonHeight = 0;
};

} // namespace pelindra
