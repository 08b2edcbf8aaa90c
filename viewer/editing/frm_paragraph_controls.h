#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QWidget>

class QToolButton;

// An up-down control: an up arrow over a down arrow. It keeps no value of its own; each click
// reports its step (+1 up, -1 down), also at the end of a range, as the dialog counts it. It takes
// the focus (shown on its up arrow) and the Up and Down keys step it as its arrows do.
class UpDownControl : public QWidget
{
    Q_OBJECT
public:
    explicit UpDownControl(QWidget *parent = nullptr);

    QToolButton *upButton() const { return m_up; }
    QToolButton *downButton() const { return m_down; }

signals:
    void stepped(int step);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The step of an Up or Down key without modifiers (the keypad's too), else 0.
    static int keyStep(const QKeyEvent &event);

    QToolButton *m_up = nullptr;
    QToolButton *m_down = nullptr;
};

// The read-only value box beside an up-down: only the dialog writes it. Its tag is the unit shown.
class ValueBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit ValueBox(QWidget *parent = nullptr);
};

// A check box whose caption wraps onto further lines when the box is too narrow for it on one line,
// as the layouts' check boxes do. The whole box answers a click.
class WrappingCheckBox : public QCheckBox
{
public:
    explicit WrappingCheckBox(const QString &text, QWidget *parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // The indicator and the longest word of the caption.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QRect captionArea(const QRect &rect) const;
};
