#pragma once

#include "platform/ui/form.h"

#include <QPixmap>

// A full-screen picture of the help menu (the authors, the rights notice), kept out of the task
// bar. It goes away at a click, at any key released while it is active, or when another window of
// the viewer becomes the active one; switching to another program leaves it.
class InformationScreen : public platform::Form
{
    Q_OBJECT
public:
    // `name` is both the window's name and its picture's.
    explicit InformationScreen(const QString &name);

    const QPixmap &picture() const { return m_picture; }

protected:
    void onLoad() override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QPixmap m_picture;
    bool m_pressed = false;
};
