/*
 * Keeps the whole choice in one line edit: its font and text are the dialog's state, with no
 * second copy elsewhere. The constructor builds and connects the controls, loading fills the two
 * lists and selects the entries that match the box's font, and each later choice copies that font,
 * alters one property and sets it back. Since the handlers start from the current font, family,
 * size, bold and italic can change in any order without undoing one another. Applying emits the
 * font and text and then unloads the form; cancelling only unloads it.
 */
#include "viewer/tools/frm_drawing_text.h"

#include "platform/ui/fonts.h"
#include "platform/ui/geometry.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace {

using platform::Geometry;

// The layout is written in twips (1/1440 inch) and converted here, so positions in the constructor
// can be compared with one another directly.
QRect twipsRect(int left, int top, int width, int height)
{
    return Geometry::twipsToPixels(QRect(left, top, width, height));
}

QFont layoutFont(double points, bool bold, bool italic)
{
    return platform::Fonts::font(QStringLiteral("MS Sans Serif"), points, bold, italic);
}

// The letter is sized in pixels, not points, so that it fits the fixed 16 x 16 pixmap whatever the
// screen's resolution.
QIcon letterIcon(const QString &letter, bool bold, bool italic)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QFont font(QStringLiteral("Serif"));
    font.setPixelSize(13);
    font.setBold(bold);
    font.setItalic(italic);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, letter);
    // Painting has to end before the pixmap is copied into the icon, as a pixmap should not be
    // copied while a painter is active on it.
    painter.end();
    return QIcon(pixmap);
}

} // namespace

frmDrawingText::frmDrawingText(QWidget *parent)
    : platform::Form(parent)
{
    setObjectName(QStringLiteral("frmDrawingText"));
    setWindowTitle(QStringLiteral("Εισαγωγή Κειμένου"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Closing leaves the object alive, so its creator or its parent has to delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(Geometry::twipsToPixels(QSize(5865, 2445)));

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_frame->setFrameShape(QFrame::Box);
    m_frame->setFrameShadow(QFrame::Sunken);
    m_frame->setGeometry(twipsRect(60, 45, 5730, 1770));

    m_fontName = new QComboBox(m_frame);
    m_fontName->setObjectName(QStringLiteral("cmbFontName"));
    m_fontName->setGeometry(twipsRect(360, 270, 2805, 315));
    m_fontName->setToolTip(QStringLiteral("Γραμματοσειρά"));

    m_fontSize = new QComboBox(m_frame);
    m_fontSize->setObjectName(QStringLiteral("cmbFontSize"));
    m_fontSize->setGeometry(twipsRect(3390, 270, 870, 315));
    m_fontSize->setToolTip(QStringLiteral("Μέγεθος γραμματοσειράς"));

    m_bold = new QToolButton(m_frame);
    m_bold->setObjectName(QStringLiteral("chcBold"));
    m_bold->setCheckable(true);
    m_bold->setGeometry(twipsRect(4470, 270, 315, 315));
    m_bold->setFont(layoutFont(8.25, true, false));
    m_bold->setIcon(letterIcon(QStringLiteral("B"), true, false));
    m_bold->setToolTip(QStringLiteral("Έντονη γραφή"));

    m_italics = new QToolButton(m_frame);
    m_italics->setObjectName(QStringLiteral("chcItalics"));
    m_italics->setCheckable(true);
    m_italics->setGeometry(twipsRect(4995, 270, 315, 315));
    m_italics->setFont(layoutFont(8.25, false, true));
    m_italics->setIcon(letterIcon(QStringLiteral("I"), false, true));
    m_italics->setToolTip(QStringLiteral("Πλάγια γραφή"));

    m_text = new QLineEdit(m_frame);
    m_text->setObjectName(QStringLiteral("txtText"));
    m_text->setGeometry(twipsRect(360, 855, 4965, 675));
    // The limit holds for typed and pasted text alike; the opening text set below has 10
    // characters and fits.
    m_text->setMaxLength(15);
    // This font is the starting state that onLoad reads to choose the entries of both lists.
    m_text->setFont(layoutFont(9.75, false, false));
    m_text->setText(QStringLiteral("Γράψτε εδώ"));

    // Neither button answers Enter or Esc.
    m_apply = new QPushButton(QStringLiteral("Εφαρμογή"), this);
    m_apply->setObjectName(QStringLiteral("cmdApply"));
    m_apply->setGeometry(twipsRect(2520, 1935, 1365, 420));
    m_apply->setToolTip(QStringLiteral("Εφαρμογή και έξοδος"));
    m_apply->setAutoDefault(false);

    m_cancel = new QPushButton(QStringLiteral("Άκυρο"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cancel->setGeometry(twipsRect(4140, 1935, 1545, 420));
    m_cancel->setToolTip(QStringLiteral("Έξοδος"));
    m_cancel->setAutoDefault(false);

    // The connections come after the controls have their first values, so building the dialog runs
    // none of the handlers. Both lists are still empty here; onLoad fills them.
    connect(m_fontName, &QComboBox::currentIndexChanged, this, &frmDrawingText::applyFontName);
    connect(m_fontSize, &QComboBox::currentIndexChanged, this, &frmDrawingText::applyFontSize);
    connect(m_bold, &QToolButton::toggled, this, &frmDrawingText::applyBold);
    connect(m_italics, &QToolButton::toggled, this, &frmDrawingText::applyItalics);
    connect(m_apply, &QPushButton::clicked, this, &frmDrawingText::apply);
    connect(m_cancel, &QPushButton::clicked, this, [this] { unload(platform::UnloadMode::Code); });
}

// Built on the first call and shared afterwards. The entries must stay plain whole numbers:
// applyFontSize parses them, and onLoad looks up a rounded size by its exact text.
const QStringList &frmDrawingText::fontSizes()
{
    static const QStringList sizes { QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"),
        QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"),
        QStringLiteral("18"), QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("24") };
    return sizes;
}

namespace {

// The width a combo box's list needs to show its longest entry whole, beside a scroll bar.
int listWidthFor(const QComboBox &combo)
{
    int widest = 0;
    for (int i = 0; i < combo.count(); ++i)
        widest = std::max(widest, combo.fontMetrics().horizontalAdvance(combo.itemText(i)));
    const int scrollBar = combo.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &combo);
    // Text, scroll bar, four frame widths and 12 pixels of slack: with a widest name of 200, a
    // scroll bar of 16 and a frame of 1 the list gets 200 + 16 + 4 + 12 = 232 pixels.
    return widest + scrollBar + 4 * combo.style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 12;
}

} // namespace

// Families that the system marks as private are left out, since they are not meant to be chosen by
// name. Sorting without regard to case keeps a lower-case name from landing after all the
// capitalised ones, and it fixes which match findPrefix meets first.
QStringList frmDrawingText::greekFontFamilies()
{
    QStringList families;
    for (const QString &family : QFontDatabase::families(QFontDatabase::Greek)) {
        if (!QFontDatabase::isPrivateFamily(family) && !families.contains(family))
            families << family;
    }
    std::sort(families.begin(), families.end(),
        [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return families;
}

// In a sorted list "Arial" finds "Arial" before "Arial Black", but finds "Arial Black" when that
// is the only one there. An empty prefix matches the first name.
int frmDrawingText::findPrefix(const QStringList &names, const QString &prefix)
{
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).startsWith(prefix, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

QFont frmDrawingText::textFont() const
{
    return m_text->font();
}

void frmDrawingText::onLoad()
{
    // The available area leaves out task bars and docks. Without a screen the dialog stays where
    // it is.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    const QStringList families = greekFontFamilies();
    {
        // Adding items to an empty combo box selects row 0 and signals it. Unblocked, that would
        // put the first family and the smallest size on the text box before its own font has been
        // read below.
        const QSignalBlocker nameBlocker(m_fontName);
        const QSignalBlocker sizeBlocker(m_fontSize);
        m_fontName->clear();
        m_fontName->addItems(families);
        // Going back to no selection while still blocked makes the later choice a real change, so
        // that even row 0 emits its signal and reaches the handler.
        m_fontName->setCurrentIndex(-1);
        // The installed fonts' names can be longer than the box: its list opens wide enough to
        // show each name whole.
        m_fontName->view()->setMinimumWidth(listWidthFor(*m_fontName));
        m_fontSize->clear();
        m_fontSize->addItems(fontSizes());
        m_fontSize->setCurrentIndex(-1);
    }
    // Each selection applies itself to the text box, as a choice of the student's does.
    int name = findPrefix(families, textFont().family());
    // The layout's font is not installed under its own name: it is drawn in the face that stands in
    // for it, and the list shows that face as the one chosen.
    if (name < 0)
        name = int(families.indexOf(QFontInfo(textFont()).family()));
    // If neither lookup found a row, the index stays -1, nothing is signalled and the text box
    // keeps its font.
    m_fontName->setCurrentIndex(name);
    // The sizes on offer are whole, so 9.75 points becomes "10", row 2, and its handler then sets
    // the box to 10 points. A size not on offer gives -1 and changes nothing.
    const QString size = QString::number(platform::Geometry::roundHalfEven(textFont().pointSizeF()));
    m_fontSize->setCurrentIndex(m_fontSize->findText(size));
}

// A line edit has one font for all its text, selected or not. The selection matters for typing:
// the next key replaces the whole text.
void frmDrawingText::selectWholeText()
{
    m_text->setSelection(0, int(m_text->text().size()));
}

void frmDrawingText::applyFontName(int index)
{
    // The index is -1 when the list has no selection, and there is no name to apply.
    if (index < 0)
        return;
    selectWholeText();
    QFont font = textFont();
    font.setFamily(m_fontName->itemText(index));
    m_text->setFont(font);
}

void frmDrawingText::applyFontSize(int index)
{
    if (index < 0)
        return;
    bool ok = false;
    const double points = m_fontSize->itemText(index).toDouble(&ok);
    // A point size must be above zero, so an entry that is not a positive number leaves the font
    // alone.
    if (!ok || points <= 0)
        return;
    selectWholeText();
    QFont font = textFont();
    font.setPointSizeF(points);
    m_text->setFont(font);
}

// Runs for both directions of the toggle; switching off returns the font to normal weight and
// leaves its slant, size and family.
void frmDrawingText::applyBold(bool on)
{
    selectWholeText();
    QFont font = textFont();
    font.setBold(on);
    m_text->setFont(font);
}

void frmDrawingText::applyItalics(bool on)
{
    selectWholeText();
    QFont font = textFont();
    font.setItalic(on);
    m_text->setFont(font);
}

void frmDrawingText::apply()
{
    // The signal goes out before the unload, so directly connected receivers finish while the
    // dialog is still loaded. The text is passed as it stands, even when empty or still the
    // opening text.
    emit WriteString(textFont(), m_text->text());
    unload(platform::UnloadMode::Code);
}
