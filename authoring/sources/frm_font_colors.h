#pragma once

#include "platform/ui/form.h"

#include <QColor>
#include <QString>

#include <array>

class QFrame;
class QPushButton;

// The rich-text source editor's colour picker `frmFontColors`: a small window without caption or
// buttons in its frame, its client area covered by `Frame1`, which holds 24 colour buttons
// `cmd(0)` .. `cmd(23)` in three rows of eight, each painted in its colour and named by its tooltip.
// A click on a colour reports it and the picker stays open; a click on the background, or another
// window becoming active, closes it.
class frmFontColors : public platform::Form
{
    Q_OBJECT
public:
    struct Swatch
    {
        int index; // of `cmd`
        QColor colour;
        const char *tooltip;
    };
    // Row by row, left to right.
    static const std::array<Swatch, 24> &swatches();
    // Client area, in twips: tall enough for the third row whole, with the margin of the first.
    static constexpr QSize kClientTwips { 2970, 1815 };

    explicit frmFontColors(QWidget *parent = nullptr);

    QPushButton *cmd(int index) const;
    QFrame *Frame1() const { return m_frame; }

signals:
    void colourChosen(const QColor &colour);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QFrame *m_frame = nullptr;
    std::array<QPushButton *, 24> m_buttons {};
};
