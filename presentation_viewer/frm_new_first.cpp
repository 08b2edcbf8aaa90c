/*
 * Lets the user pick a theme, a scenario and an activity before the activity window opens. The
 * lists decide nothing: they report ticks, clicks and key moves as signals with rows counted from
 * 1, the form passes these to PickerRules, and showRules then redraws all three lists and the Go
 * button from the rules' state. onLoad replaces the empty rules of the constructor with rules on
 * the open database. Go stores the choice and shows the activity window, while Exit or closing the
 * window ends the program.
 */
#include "presentation_viewer/frm_new_first.h"

#include "controls/buttons/btn.h"
#include "platform/ui/end_program.h"
#include "platform/ui/fonts.h"
#include "platform/ui/geometry.h"
#include "presentation_viewer/mdi_form1.h"
#include "presentation_viewer/mod_global.h"
#include "presentation_viewer/presentation_artwork.h"
#include "viewer/shell/screen_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace presentation {

namespace {

using platform::Geometry;

const QColor kDarkRed(128, 0, 0);
const QColor kDarkBlue(0, 0, 128);
const QColor kThemeListColour(255, 247, 211);

QFont arial(qreal points)
{
    return platform::Fonts::font(QStringLiteral("Arial"), points, true);
}

// The shared texture over a list's own background colour. The brush keeps that colour too: the
// style fills the tick boxes with the colour of the base brush, which a bare texture brush leaves
// black.
QBrush listBackground(const QColor &colour)
{
    const QPixmap texture = artwork::listTexture();
    QPixmap tile(texture.size());
    tile.fill(colour);
    QPainter painter(&tile);
    // At this opacity an opaque texture value of 200 over a background of 255 gives 0.6 × 200 +
    // 0.4 × 255 = 222, so the texture stays pale behind the text.
    painter.setOpacity(0.6);
    painter.drawPixmap(0, 0, texture);
    // Painting must end before the brush takes its copy of the tile.
    painter.end();
    return QBrush(colour, tile);
}

} // namespace

PickerListView::PickerListView(QWidget *parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// Makes the list match the rules' state and can be called at any time, with no change as well.
void PickerListView::showState(const PickerRules::ListState &state)
{
    // Keeps the changes made here from being announced by the list as if they were the user's.
    const QSignalBlocker quiet(this);
    // Rows are rebuilt only for a new revision, so a mere tick keeps the items and the scroll
    // position. The count is compared too, which guarantees that every row below has an item.
    if (state.revision != m_revision || count() != state.rows.size()) {
        m_revision = state.revision;
        clear();
        for (const PickerRow &row : state.rows) {
            // Naming the list as parent appends the item and gives the list ownership.
            auto *item = new QListWidgetItem(row.text, this);
            // The box is drawn, never toggled by the list: the window's rules decide the ticks.
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        }
    }
    for (int i = 0; i < state.rows.size(); ++i)
        item(i)->setCheckState(state.rows.at(i).ticked ? Qt::Checked : Qt::Unchecked);
    // The selection counts from 1, so 3 selects the item at index 2; 0 or a number past the end
    // means that nothing is selected.
    if (state.selected >= 1 && state.selected <= count()) {
        setCurrentRow(state.selected - 1);
        scrollToItem(item(state.selected - 1));
    } else {
        setCurrentItem(nullptr);
        clearSelection();
    }
}

// Asks the style where it draws the box, with the same options as the row itself, so the clickable
// area follows the style in use. The rectangle is in viewport coordinates, like mouse positions; a
// row out of range gives an empty one, which contains no point.
QRect PickerListView::tickBoxRect(int row) const
{
    if (row < 1 || row > count())
        return QRect();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex index = model()->index(row - 1, 0);
    option.rect = visualRect(index);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    option.checkState = item(row - 1)->checkState();
    return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
}

int PickerListView::tickBoxRowAt(const QPoint &point) const
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return 0;
    // 0 stands for no box, which is why rows count from 1: the box at index 0 is reported as 1.
    return tickBoxRect(index.row() + 1).contains(point) ? index.row() + 1 : 0;
}

void PickerListView::mousePressEvent(QMouseEvent *event)
{
    // Remembered for the release, since a tick needs both press and release on one box.
    m_pressedTickRow = event->button() == Qt::LeftButton ? tickBoxRowAt(event->position().toPoint()) : 0;
    if (m_pressedTickRow != 0) {
        // A click on a box ticks it and leaves the selection alone.
        event->accept();
        return;
    }
    QListWidget::mousePressEvent(event);
}

void PickerListView::mouseReleaseEvent(QMouseEvent *event)
{
    const int pressedTick = m_pressedTickRow;
    // Cleared before any signal goes out, so each press is used by one release only.
    m_pressedTickRow = 0;
    if (pressedTick != 0) {
        event->accept();
        // Releasing elsewhere cancels the tick. The signal carries the state wanted, the opposite
        // of the one shown; the box itself changes only when showState is next called.
        if (event->button() == Qt::LeftButton && tickBoxRowAt(event->position().toPoint()) == pressedTick)
            emit ticked(pressedTick, item(pressedTick - 1)->checkState() != Qt::Checked);
        return;
    }
    QListWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    // A click below the last row is reported as 0. It is sent last because the answer may rebuild
    // this list.
    emit clicked(index.isValid() ? index.row() + 1 : 0);
}

void PickerListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click on a box is a click of its own.
    if (tickBoxRowAt(event->position().toPoint()) != 0) {
        // Qt sends a double click in place of the second press, so without this two quick clicks
        // would tick the box only once. Passed on as a press, the second click undoes the first.
        mousePressEvent(event);
        return;
    }
    QListWidget::mouseDoubleClickEvent(event);
}

void PickerListView::keyPressEvent(QKeyEvent *event)
{
    // The space bar does what a click on the current row's box does, and the base class never sees
    // it.
    if (event->key() == Qt::Key_Space && currentRow() >= 0) {
        const int row = currentRow() + 1;
        emit ticked(row, item(row - 1)->checkState() != Qt::Checked);
        return;
    }
    // Compared afterwards so that only real moves are reported: Down from index 0 sends 2, while
    // Down on the last row sends nothing.
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before && currentRow() >= 0)
        emit selectedByKeyboard(currentRow() + 1);
}

frmNewFirst::frmNewFirst()
{
    setObjectName(QStringLiteral("frmNewFirst"));
    screenwindow::makeScreen(*this, screenwindow::TaskBar::Hidden);

    m_cmdExit = new controls::Btn(this);
    m_cmdGo = new controls::Btn(this);
    const auto placeButton = [](controls::Btn *button, const QString &name, const QImage &face,
                                 const QImage &pressed, const QPoint &twips, const QString &toolTip) {
        button->setObjectName(name);
        button->initProperties();
        button->setPicture(controls::Picture(face));
        button->setDownPicture(controls::Picture(pressed));
        button->resizeTwips(660, 510);
        button->move(Geometry::twipsToPixels(twips));
        button->setToolTip(toolTip);
    };
    placeButton(m_cmdExit, QStringLiteral("cmdExit"), artwork::exitFace(false), artwork::exitFace(true),
        QPoint(240, 120), QStringLiteral("Επιστροφή"));
    placeButton(m_cmdGo, QStringLiteral("cmdGo"), artwork::goFace(false), artwork::goFace(true),
        QPoint(1320, 120), QStringLiteral("Εμπρός"));
    connect(m_cmdExit, &controls::Btn::Click, this, &frmNewFirst::exitClicked);
    connect(m_cmdGo, &controls::Btn::Click, this, &frmNewFirst::goClicked);

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("Label4"));
    m_title->setFont(arial(18));
    QPalette titleColours = m_title->palette();
    titleColours.setColor(QPalette::WindowText, kDarkRed);
    m_title->setPalette(titleColours);
    m_title->move(Geometry::twipsToPixels(QPoint(3000, 360)));
    // Hidden until onLoad knows the database's description.
    m_title->hide();

    makeLabel(QStringLiteral("Label1"), QStringLiteral("Θέματα:"), QRect(960, 1440, 855, 270));
    makeLabel(QStringLiteral("Label2"), QStringLiteral("Σενάρια:"), QRect(840, 3120, 900, 270));
    makeLabel(QStringLiteral("Label3"), QStringLiteral("Δραστηριότητες:"), QRect(120, 5880, 1755, 270));
    m_themes = makeList(QStringLiteral("List2"), QRect(1920, 1320, 8370, 1155), PickerRules::List::Themes);
    m_scenarios
        = makeList(QStringLiteral("List1"), QRect(1920, 3000, 8325, 1875), PickerRules::List::Scenarios);
    m_activities = makeList(
        QStringLiteral("lvwActivities"), QRect(1920, 5520, 8325, 2235), PickerRules::List::Activities);

    QPalette themeColours = m_themes->palette();
    themeColours.setBrush(QPalette::Base, listBackground(kThemeListColour));
    m_themes->setPalette(themeColours);
    // These two lists keep the palette's own background colour under the texture; the themes list
    // has a fixed one.
    for (PickerListView *list : { m_scenarios, m_activities }) {
        QPalette colours = list->palette();
        colours.setBrush(QPalette::Base, listBackground(colours.color(QPalette::Base)));
        list->setPalette(colours);
    }

    // Rules without a database, so that m_rules is never null for the handlers connected above,
    // even before the first load.
    m_rules = std::make_unique<PickerRules>(PickerSource(nullptr));
}

frmNewFirst::~frmNewFirst() = default;

QLabel *frmNewFirst::makeLabel(const QString &name, const QString &text, const QRect &twips)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(name);
    label->setFont(arial(11.25));
    label->setAlignment(Qt::AlignCenter);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, kDarkBlue);
    label->setPalette(colours);
    // A caption the face draws a little wider than the layout's box grows about its middle.
    QRect place = Geometry::twipsToPixels(twips);
    // With a box of 57 pixels and a caption of 70, 13 are added: the left edge moves out by 7 and
    // the right by 6, so odd amounts lose nothing. A box that would pass the window's left edge is
    // shifted back to 0 with its width kept.
    const int needed = label->minimumSizeHint().width();
    if (needed > place.width()) {
        const int grow = needed - place.width();
        place.adjust(-(grow + 1) / 2, 0, grow / 2, 0);
        if (place.left() < 0)
            place.moveLeft(0);
    }
    label->setGeometry(place);
    return label;
}

// Creates a list and ties its three signals to the rules, each telling which list it came from.
// All lists are redrawn after each signal, as a choice in one can change the others.
PickerListView *frmNewFirst::makeList(const QString &name, const QRect &twips, PickerRules::List list)
{
    auto *view = new PickerListView(this);
    view->setObjectName(name);
    view->setGeometry(Geometry::twipsToPixels(twips));
    view->setFont(arial(9.75));
    QPalette colours = view->palette();
    colours.setColor(QPalette::Text, kDarkRed);
    // Reading gives the colour of the current group and writing sets it for all groups, so
    // selected text keeps one colour when the list loses focus.
    colours.setColor(QPalette::HighlightedText, colours.color(QPalette::HighlightedText));
    view->setPalette(colours);
    connect(view, &PickerListView::ticked, this, [this, list](int row, bool ticked) {
        m_rules->tickChanged(list, row, ticked);
        showRules();
    });
    connect(view, &PickerListView::clicked, this, [this, list](int row) {
        m_rules->clicked(list, row);
        showRules();
    });
    connect(view, &PickerListView::selectedByKeyboard, this, [this, list](int row) {
        m_rules->select(list, row);
        showRules();
    });
    return view;
}

void frmNewFirst::onLoad()
{
    m_closedByUser = false;
    screenwindow::sizeToScreen(*this);
    screenwindow::centreOnScreen(*this);

    // New rules at each load drop the ticks and selection of an earlier visit. The database stays
    // owned by modGlobal.
    m_rules = std::make_unique<PickerRules>(PickerSource(modGlobal::ContentDatabase.get()));
    m_loadError = m_rules->load();

    m_title->setText(QStringLiteral("Παρουσίαση Βάσης: ") + modGlobal::DatabaseDescription);
    // The label is placed by hand, without a layout, so it must be resized to its new text.
    m_title->adjustSize();
    m_title->show();
    showRules();
}

// The one place where the rules' state reaches the screen; call it after every change to the
// rules.
void frmNewFirst::showRules()
{
    m_themes->showState(m_rules->list(PickerRules::List::Themes));
    m_scenarios->showState(m_rules->list(PickerRules::List::Scenarios));
    m_activities->showState(m_rules->list(PickerRules::List::Activities));
    m_cmdGo->setEnabled(m_rules->goEnabled());
    // Moves the focus only when the rules ask for it, once the list shows its new rows.
    if (m_rules->takeActivityFocus())
        m_activities->setFocus();
}

void frmNewFirst::goClicked()
{
    // Without a valid choice the window simply stays open.
    const std::optional<PickerRules::Choice> choice = m_rules->go();
    if (!choice)
        return;
    // The scenario and the activity are set before the activity window is shown, so that they are
    // in place when it appears. This window goes last, leaving no moment with nothing on screen.
    modGlobal::CurrentScenario = choice->scenarioId;
    MDIForm1 &activityWindow = MDIForm1::instance();
    activityWindow.setSelectedActivity(choice->activityId);
    activityWindow.show();
    unload();
}

void frmNewFirst::exitClicked()
{
    unload();
    platform::endProgram();
}

bool frmNewFirst::onQueryUnload(platform::UnloadMode mode)
{
    // Keeps the reason for closing, because onUnload is not told it.
    m_closedByUser = mode == platform::UnloadMode::UserClosing || mode == platform::UnloadMode::AppClosing;
    return false;
}

void frmNewFirst::onUnload()
{
    // Closed some other way than Go or Exit, it leaves nothing on screen: the program ends.
    if (m_closedByUser) {
        // Cleared first, so that another unload while the program ends would not end it a second
        // time.
        m_closedByUser = false;
        platform::endProgram();
    }
}

void frmNewFirst::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    // Repeats the picture from the top left corner over the whole window, whatever the screen
    // size.
    painter.drawTiledPixmap(rect(), artwork::background());
}

} // namespace presentation
