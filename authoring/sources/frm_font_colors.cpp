/*
 * Builds a frameless tool window of colour buttons from one static table and reports each click
 * through a signal. The constructor walks the table, places a button by its position there and
 * files it under the entry's own index, which is what cmd() looks up. Two event hooks end the
 * window: one for the loss of activation, one for a press on the frame around the buttons.
 */
#include "authoring/sources/frm_font_colors.h"

#include "platform/ui/geometry.h"

#include <QEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QPushButton>

using platform::Geometry;

const std::array<frmFontColors::Swatch, 24> &frmFontColors::swatches()
{
    // Position in the table decides the place on screen, while index decides the button's name and
    // its slot in m_buttons. The two differ: index 14 stands fifth. The indexes 0 to 23 must each
    // occur once, or one slot stays null and another is overwritten.
    static const std::array<Swatch, 24> table { {
        { 0, QColor(0, 0, 0), "Μαύρο" },
        { 1, QColor(128, 128, 128), "Γκρίζο - 50%" },
        { 2, QColor(192, 0, 0), "Σκούρο κόκκινο" },
        { 3, QColor(128, 128, 0), "Σκούρο κίτρινο" },
        { 14, QColor(0, 128, 0), "Πράσινο" },
        { 4, QColor(0, 128, 128), "Πετρόλ" },
        { 5, QColor(0, 0, 128), "Σκούρο Μπλέ" },
        { 6, QColor(128, 0, 128), "Βιολετί" },
        { 7, QColor(255, 255, 255), "Άσπρο" },
        { 9, QColor(192, 192, 192), "Γκρίζο - 25%" },
        { 8, QColor(255, 0, 0), "Κόκκινο" },
        { 10, QColor(255, 255, 0), "Κίτρινο" },
        { 13, QColor(0, 255, 0), "Φωτεινό Πράσινο" },
        { 15, QColor(0, 255, 255), "Κυανό" },
        { 12, QColor(0, 0, 255), "Φωτεινό Μπλέ" },
        { 11, QColor(255, 0, 255), "Ροζ" },
        { 16, QColor(224, 224, 224), "Ανοιχτό Γκρίζο" },
        { 17, QColor(64, 64, 64), "Γκρίζο - 75%" },
        { 18, QColor(64, 0, 0), "Καφέ" },
        { 19, QColor(255, 128, 0), "Πορτοκαλί" },
        { 20, QColor(0, 64, 0), "Σκούρο Πράσινο" },
        { 21, QColor(0, 192, 192), "Οινοπνευματί" },
        { 22, QColor(0, 0, 192), "Μπλέ" },
        { 23, QColor(192, 0, 192), "Ανοιχτό Μώβ" },
    } };
    return table;
}

frmFontColors::frmFontColors(QWidget *parent)
    : platform::Form(parent)
{
    setObjectName(QStringLiteral("frmFontColors"));
    // A fixed single border and nothing else: no caption, no buttons.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setFixedSize(Geometry::twipsToPixels(kClientTwips));

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_frame->setFrameShape(QFrame::Box);
    m_frame->setGeometry(rect());
    // The frame covers the whole client area, so presses on the background arrive there, not at
    // the form; the filter brings them to eventFilter.
    m_frame->installEventFilter(this);

    const auto &table = swatches();
    for (size_t place = 0; place < table.size(); ++place) {
        const Swatch &swatch = table[place];
        // Place 10 gives column 2 and row 1, so its button starts at x = 120 + 720 = 840 and y =
        // 480 * 2 = 960 twips.
        const int column = int(place % 8);
        const int row = int(place / 8);
        auto *button = new QPushButton(m_frame);
        button->setObjectName(QStringLiteral("cmd%1").arg(swatch.index));
        button->setToolTip(QString::fromUtf8(swatch.tooltip));
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(Geometry::twipsToPixels(QRect(120 + 360 * column, 480 * (row + 1), 255, 255)));
        button->setStyleSheet(
            QStringLiteral("QPushButton { background-color: %1; border: 1px solid #808080; }")
                .arg(swatch.colour.name()));
        const QColor colour = swatch.colour;
        connect(button, &QPushButton::clicked, this, [this, colour] { emit colourChosen(colour); });
        m_buttons[size_t(swatch.index)] = button;
    }
}

QPushButton *frmFontColors::cmd(int index) const
{
    return index >= 0 && index < int(m_buttons.size()) ? m_buttons[size_t(index)] : nullptr;
}

bool frmFontColors::event(QEvent *event)
{
    // Another window became the active one: the picker goes.
    if (event->type() == QEvent::WindowDeactivate && isLoaded()) {
        // The base class handles the event while the form is still loaded; the unload comes after
        // it.
        const bool handled = platform::Form::event(event);
        unload();
        return handled;
    }
    return platform::Form::event(event);
}

bool frmFontColors::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_frame && event->type() == QEvent::MouseButtonPress) {
        unload();
        return true;
    }
    return platform::Form::eventFilter(watched, event);
}
