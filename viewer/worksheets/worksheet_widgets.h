#pragma once

#include <QFrame>
#include <QLabel>
#include <QLine>

#include <vector>

namespace worksheets {

// A label that answers a click: the tab labels, the title label and the glossary link words.
class WorksheetClickLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};

// A panel pic(i): a container in the panel colour, with the straight lines that rule off its
// tables.
class WorksheetPanelWidget : public QFrame
{
    Q_OBJECT
public:
    using QFrame::QFrame;

    void setLines(std::vector<QLine> lines);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<QLine> m_lines;
};

} // namespace worksheets
