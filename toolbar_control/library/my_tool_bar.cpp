#include "toolbar_control/library/my_tool_bar.h"

#include "platform/ui/geometry.h"
#include "toolbar_control/library/server_state.h"

#include <QMouseEvent>
#include <QPainter>

namespace pelindra {

using platform::Geometry;

namespace {

struct ButtonDefinition
{
    const char *key;
    const char *toolTip;
};

// In the order of the buttons, left to right.
const ButtonDefinition kButtons[MyToolBar::kButtonCount] = {
    { "exit", "'Εξοδος" },
    { "first", "Θέματα" },
    { "prev", "Προηγούμενη οθόνη" },
    { "Ploigisi", "Πλοήγηση" },
    { "Network", "Δίκτυο" },
    { "e-mail", "Ηλεκτρονικό ταχυδρομείο" },
    { "Sound", "Ήχος" },
    { "Search", "Ευρετήριο" },
    { "Notes", "Σημειωματάριο" },
    { "drawing", "Σχεδιαστήριο" },
    { "SearchResources", "Αναζήτηση στη βάση δεδομένων" },
};

constexpr int kNormalBitmapBase = 2000;
constexpr int kPressedBitmapBase = 1000;

// The layout's sizes in twips: the bar, and every element with its top.
constexpr int kLayoutWidth = 10620;
constexpr int kLayoutHeight = 615;
constexpr int kElementWidth = 660;
constexpr int kElementHeight = 510;
constexpr int kElementTop = 75;

// The first button's left, the ordinary gap, and the bar's height beyond the buttons.
constexpr int kFirstLeft = 120;
constexpr int kGap = 60;
constexpr int kHeightAboveButtons = 90;

// Half a button of extra space follows these buttons, grouping the bar.
bool groupEndsAfter(int index)
{
    return index == 2 || index == 3 || index == 5 || index == 6 || index == 9;
}

const QColor kBackground(128, 0, 0);

} // namespace

ImageElement::ImageElement(int index, QWidget *parent)
    : QWidget(parent)
    , m_index(index)
{
    setObjectName(QStringLiteral("img%1").arg(index));
}

void ImageElement::setGeometryTwips(const QRect &twips)
{
    m_twips = twips;
    setGeometry(Geometry::twipsToPixels(twips));
}

void ImageElement::setPicture(const QImage &picture)
{
    if (picture.isNull())
        return;
    m_picture = picture;
    setGeometryTwips(QRect(m_twips.topLeft(), Geometry::pixelsToTwips(picture.size())));
    update();
}

void ImageElement::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}

void ImageElement::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_clickArmed = true;
    emit MouseDown(m_index);
}

void ImageElement::mouseReleaseEvent(QMouseEvent *event)
{
    emit MouseUp(m_index);
    // A click is the left button coming up over the element it went down on.
    const bool click
        = event->button() == Qt::LeftButton && m_clickArmed && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        m_clickArmed = false;
    if (click)
        emit Click(m_index);
}

void ImageElement::mouseDoubleClickEvent(QMouseEvent *)
{
    // The second press of a double click is no press: the picture stays and its release is no click.
}

MyToolBar::MyToolBar(QWidget *parent)
    : QWidget(parent)
{
    ServerState::objectCreated();
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    resize(Geometry::twipsToPixels(QSize(kLayoutWidth, kLayoutHeight)));
    for (int i = 0; i < kButtonCount; ++i) {
        m_img[i] = new ImageElement(i, this);
        m_img[i]->setGeometryTwips(QRect(0, kElementTop, kElementWidth, kElementHeight));
        m_img[i]->setToolTip(QString::fromUtf8(kButtons[i].toolTip));
        connect(m_img[i], &ImageElement::MouseDown, this, &MyToolBar::imgMouseDown);
        connect(m_img[i], &ImageElement::MouseUp, this, &MyToolBar::imgMouseUp);
        connect(m_img[i], &ImageElement::Click, this, &MyToolBar::imgClick);
    }
    // The layout gives the first element its normal picture; the others get theirs below.
    m_img[0]->setPicture(loadBitmap(kNormalBitmapBase));
    initialise();
}

MyToolBar::~MyToolBar()
{
    ServerState::objectDestroyed();
}

QImage MyToolBar::loadBitmap(int number)
{
    return QImage(QStringLiteral(":/Pelindra/bitmaps/%1.bmp").arg(number));
}

QSize MyToolBar::sizeHint() const
{
    return { Geometry::twipsToPixelsX(kLayoutWidth), height() };
}

void MyToolBar::initialise()
{
    const QRect first = m_img[0]->geometryTwips();
    m_buttonWidth = first.width();
    m_buttonHeight = first.height();
    resize(width(), Geometry::twipsToPixelsY(m_buttonHeight + kHeightAboveButtons));

    int left = kFirstLeft;
    for (int i = 0; i < kButtonCount; ++i) {
        ImageElement *element = m_img[i];
        element->setGeometryTwips(QRect(QPoint(left, first.top()), element->geometryTwips().size()));
        // The width before the element gets its picture.
        const QRect placed = element->geometryTwips();
        left = placed.width() + placed.left() + kGap;
        if (groupEndsAfter(i))
            left = Geometry::roundHalfEven(m_buttonWidth / 2.0 + left);
        element->setPicture(loadBitmap(kNormalBitmapBase + i));
    }
    for (int i = 0; i < kButtonCount; ++i)
        m_keys[i] = QString::fromUtf8(kButtons[i].key);
}

void MyToolBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);

    // An etched line along the top and the left, starting one pixel in; and one down the right
    // when the buttons end before the bar does. None along the bottom.
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor highlight = palette().color(QPalette::Light);
    const int right = width(); // exclusive
    const int bottom = height(); // exclusive
    int left = 1;
    int top = 0;
    painter.fillRect(QRect(left, top, right - left, 1), shadow);
    painter.fillRect(QRect(left, top, 1, bottom - top), shadow);
    painter.fillRect(QRect(left + 1, top + 1, right - left - 1, 1), highlight);
    painter.fillRect(QRect(left + 1, top + 1, 1, bottom - top - 1), highlight);
    left += 2;
    top += 2;

    const QRect last = m_img[kButtonCount - 1]->geometryTwips();
    if (last.left() + last.width() < Geometry::pixelsToTwipsX(width())) {
        painter.fillRect(QRect(right - 1, top, 1, bottom - top), highlight);
        painter.fillRect(QRect(right - 2, top, 1, bottom - top), shadow);
    }
}

void MyToolBar::imgMouseDown(int index)
{
    m_img[index]->setPicture(loadBitmap(kPressedBitmapBase + index));
}

void MyToolBar::imgMouseUp(int index)
{
    m_img[index]->setPicture(loadBitmap(kNormalBitmapBase + index));
}

void MyToolBar::imgClick(int index)
{
    emit ButtonClick(m_keys[index]);
}

} // namespace pelindra
