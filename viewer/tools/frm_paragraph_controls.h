#pragma once

#include <QLineEdit>
#include <QWidget>

class QToolButton;

// An up-down control: an up arrow over a down arrow. It keeps no value of its own; each click
// reports its step (+1 up, -1 down), also at the end of a range, as the dialog counts it.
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

private:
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
