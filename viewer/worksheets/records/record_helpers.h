#pragma once

// Short hands for the records: a panel's heading, an instruction, a heading over boxes, a box.
#include "viewer/worksheets/worksheet_definition.h"

namespace worksheets::records {

// The bold 9.75 heading at the top of a panel (or any bold 9.75 label).
inline WorksheetLabel heading(const QString &text, int left = 135, int top = 45, int width = 0)
{
    return { .text = text, .left = left, .top = top, .width = width, .font = WorksheetFont::Bold975 };
}

// An instruction text: word-wrapped to its width (0: sized to its text), in the default font.
inline WorksheetLabel instruction(const QString &text, int left, int top, int width = 0)
{
    return { .text = text, .left = left, .top = top, .width = width };
}

// A bold 8.25 heading over or beside boxes.
inline WorksheetLabel boxHeading(const QString &text, int left, int top, int width = 0)
{
    return { .text = text, .left = left, .top = top, .width = width, .font = WorksheetFont::Bold825 };
}

// A multi-line box with a vertical scroll bar.
inline WorksheetBox box(int index, int left, int top, int width, int height, const QString &documentLabel)
{
    return { .index = index,
        .left = left,
        .top = top,
        .width = width,
        .height = height,
        .documentLabel = documentLabel };
}

// A tab panel: its tab label, its size, its open height and its focus box.
inline WorksheetPanel tabPanel(
    const QString &tabCaption, int tabLeft, int tabTop, int width, int height, int openHeight, int focusBox)
{
    WorksheetPanel panel;
    panel.tabCaption = tabCaption;
    panel.tabLeft = tabLeft;
    panel.tabTop = tabTop;
    panel.width = width;
    panel.height = height;
    panel.openHeight = openHeight;
    panel.focusBox = focusBox;
    return panel;
}

} // namespace worksheets::records
