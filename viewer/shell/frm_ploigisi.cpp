/*
 * Reads themes, scenarios and activities from the database into a tree and switches the workspace
 * to the activity picked there. NavigationTree turns the three tables into a flat list in which a
 * parent stands before its children, and the window builds its items from that list, storing each
 * node's key in the item's user data. The key is the link between the steps: selecting an item
 * decodes it to decide whether Go is enabled, and Go decodes it again to set the scenario and
 * activity. Loading refills the tree, unloading empties it, so whatever Go needs is read before
 * the window unloads.
 */
#include "viewer/shell/frm_ploigisi.h"

#include "controls/buttons/btn.h"
#include "controls/buttons/dis_btn.h"
#include "platform/database/database.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/geometry.h"
#include "resources/ormelina/ormelina_pictures.h"
#include "viewer/shell/viewer_context.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSet>
#include <QTreeWidget>

#include <optional>

namespace {

const QString kThemePrefix = QStringLiteral("Th");
const QString kScenarioPrefix = QStringLiteral("Sc");
const QString kActivityPrefix = QStringLiteral("Ac");

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// Zero for Null, as the tree's tests of "non-zero" take it.
qint64 numberOf(const QVariant &value)
{
    // A Null ID becomes 0, the value by which the scenario loop recognises a row it has to skip.
    return value.isNull() ? 0 : value.toLongLong();
}

// The two-letter picture code is upper-cased into a resource name: "Th" asks for "NODETH".
QIcon nodePicture(const QString &picture)
{
    return QIcon(ormelina::picture(QStringLiteral("NODE") + picture.toUpper()));
}

} // namespace

QString NavigationTree::activityKey(int activityId, int scenarioId)
{
    // Activity 12 under scenario 7 gives "Ac12Sc7". The scenario is part of the key because the
    // same activity may stand under several scenarios, and keys must be unique in the tree.
    return kActivityPrefix + QString::number(activityId) + kScenarioPrefix + QString::number(scenarioId);
}

int NavigationTree::activityOfKey(const QString &key)
{
    // For "Ac12Sc7" the search finds "Sc" at index 4, so two characters from index 2 are taken:
    // "12". Without an "Sc" the length is -1, which makes mid() take the rest of the key. Text
    // that is no number gives 0.
    const qsizetype scenario = key.indexOf(kScenarioPrefix, 2);
    return key.mid(2, scenario < 0 ? -1 : scenario - 2).toInt();
}

int NavigationTree::numberOfKey(const QString &key)
{
    // Meant for theme and scenario keys only: an activity key such as "Ac12Sc7" leaves "12Sc7",
    // which toInt() turns into 0.
    return key.mid(2).toInt();
}

QList<NavigationNode> NavigationTree::read(platform::Database &database)
{
    QList<NavigationNode> nodes;
    QSet<QString> keys;
    // Keeps the list's two rules: a key occurs once, the first row winning, and a parent is
    // already in the list before its child. The window relies on the second when it looks up
    // parent items. The levels must therefore be read from the top down.
    const auto add = [&](NavigationNode node) {
        if (keys.contains(node.key) || (!node.parentKey.isEmpty() && !keys.contains(node.parentKey)))
            return;
        // The key is recorded before the node is moved into the list, since the move may leave it
        // empty.
        keys.insert(node.key);
        nodes << std::move(node);
    };

    // If a recordset cannot be opened its level is skipped, and the levels below lose their nodes
    // too, because add() finds no parents for them.
    if (auto themes = database.openRecordset(
            QStringLiteral("SELECT ThemeID, Theme FROM Themes"), {}, platform::RecordsetType::Snapshot)) {
        for (; !themes->eof(); themes->moveNext()) {
            add({ kThemePrefix + QString::number(numberOf(themes->value(QStringLiteral("ThemeID")))),
                QStringLiteral("Θέμα: ") + textOf(themes->value(QStringLiteral("Theme"))), kThemePrefix,
                QString() });
        }
    }
    if (auto scenarios
        = database.openRecordset(QStringLiteral("SELECT ScenarioID, ThemeID, Scenario FROM Scenarios"), {},
            platform::RecordsetType::Snapshot)) {
        for (; !scenarios->eof(); scenarios->moveNext()) {
            const qint64 theme = numberOf(scenarios->value(QStringLiteral("ThemeID")));
            const qint64 scenario = numberOf(scenarios->value(QStringLiteral("ScenarioID")));
            // A scenario without a theme or a number of its own gets no node, and add() then drops
            // its activities as well.
            if (theme == 0 || scenario == 0)
                continue;
            add({ kScenarioPrefix + QString::number(scenario),
                QStringLiteral("Σενάριο: ") + textOf(scenarios->value(QStringLiteral("Scenario"))),
                kScenarioPrefix, kThemePrefix + QString::number(theme) });
        }
    }
    // The join yields one row for each link between a scenario and an activity, so an activity
    // linked to scenarios 7 and 9 comes back twice and gets two keys. An activity with no link
    // does not appear.
    if (auto activities = database.openRecordset(
            QStringLiteral(
                "SELECT Activities.Activity, Activities.ActivityID,RelScenarioActivity.ScenarioID from "
                "Activities  INNER JOIN RelScenarioActivity ON "
                "RelScenarioActivity.ActivityID=Activities.ActivityID"),
            {}, platform::RecordsetType::Snapshot)) {
        for (; !activities->eof(); activities->moveNext()) {
            const int activity = int(numberOf(activities->value(QStringLiteral("ActivityID"))));
            const int scenario = int(numberOf(activities->value(QStringLiteral("ScenarioID"))));
            add({ activityKey(activity, scenario),
                QStringLiteral("Δραστηριότητα: ") + textOf(activities->value(QStringLiteral("Activity"))),
                kActivityPrefix, kScenarioPrefix + QString::number(scenario) });
        }
    }
    return nodes;
}

frmPloigisi::frmPloigisi()
    : frmPloigisi(NavigationWindowPolicy())
{
}

frmPloigisi::frmPloigisi(const NavigationWindowPolicy &policy)
    : m_policy(policy)
{
    setObjectName(QStringLiteral("frmPloigisi"));
    setWindowTitle(QStringLiteral("Θέματα - Σενάρια - Δραστηριότητες"));
    // The fixed window is a dialog without minimise and maximise boxes; the other one is an
    // ordinary window that has them.
    if (m_policy.fixedPixelSize) {
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint);
    } else {
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    }

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setRootIsDecorated(true);
    // The signal reports a change of the current item, so moving through the tree with the
    // keyboard updates Go just as a mouse click does.
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
        [this](QTreeWidgetItem *current) { nodeClicked(current); });

    // Both kinds of button are kept as a PictureButton in m_go, so the layout and the click
    // connection below need not know which one was made.
    if (m_policy.plainGoButton) {
        auto *go = new controls::Btn(this);
        go->initProperties();
        // Its pictures fill the whole button.
        go->setPicture(controls::Picture::load(ormelina::picturePath(QStringLiteral("BTNGOPLAIN"))));
        go->setDownPicture(controls::Picture::load(ormelina::picturePath(QStringLiteral("BTNGOPLAINDN"))));
        go->resizeTwips(660, 510);
        m_go = go;
    } else {
        auto *go = new controls::DisBtn(this);
        go->initProperties();
        go->setPicture(controls::Picture::load(ormelina::picturePath(QStringLiteral("BTNGO"))));
        go->setDownPicture(controls::Picture::load(ormelina::picturePath(QStringLiteral("BTNGODN"))));
        go->setDisabledPicture(controls::Picture::load(ormelina::picturePath(QStringLiteral("BTNGODIS"))));
        go->resizeTwips(525, 435);
        go->setToolTip(QStringLiteral("Πάμε!"));
        m_go = go;
    }
    m_go->setObjectName(QStringLiteral("cmdGo"));
    connect(m_go, &controls::PictureButton::Click, this, &frmPloigisi::goClicked);
}

controls::DisBtn *frmPloigisi::cmdGo() const
{
    // The cast gives null when the policy asked for the plain button, so callers must test the
    // result.
    return qobject_cast<controls::DisBtn *>(m_go);
}

bool frmPloigisi::goEnabled() const
{
    return m_go->isEnabled();
}

QTreeWidgetItem *frmPloigisi::node(const QString &key) const
{
    // Walks the whole tree and stops at the first match; keys are unique, so there is no second
    // one.
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        if (keyOf(*it) == key)
            return *it;
    }
    return nullptr;
}

QString frmPloigisi::keyOf(const QTreeWidgetItem *item)
{
    // A null item gives an empty key, which nodeClicked() treats like any node that is not an
    // activity.
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

void frmPloigisi::onLoad()
{
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(254, 238, 193));
    setPalette(background);

    {
        // With the tree's signals blocked, neither clearing nor preselecting reaches
        // nodeClicked(), and m_chosenActivity stays 0 until the student selects something.
        const QSignalBlocker quiet(m_tree);
        m_tree->clear();
        m_chosenActivity = 0;
        const ViewerContext &context = ViewerContext::current();
        if (platform::Database *database = context.database()) {
            // Maps keys to the items made so far. The parent lookup below finds its item because
            // read() lists parents first.
            QHash<QString, QTreeWidgetItem *> items;
            for (const NavigationNode &entry : NavigationTree::read(*database)) {
                QTreeWidgetItem *item = entry.parentKey.isEmpty()
                    ? new QTreeWidgetItem(m_tree)
                    : new QTreeWidgetItem(items.value(entry.parentKey));
                item->setText(0, entry.text);
                item->setIcon(0, nodePicture(entry.picture));
                item->setData(0, Qt::UserRole, entry.key);
                items.insert(entry.key, item);
            }
        }
        // Opening on the workspace's activity is no choice of the student's.
        if (QTreeWidgetItem *current
            = node(NavigationTree::activityKey(context.currentActivity(), context.currentScenario()))) {
            m_tree->setCurrentItem(current);
            m_tree->scrollToItem(current);
        }
    }
    // Go starts disabled even with an item preselected, as that item is the activity the workspace
    // already shows.
    setGoEnabled(false);

    if (m_policy.fixedPixelSize) {
        placeWindow();
        // Loaded while still hidden, the window is placed a second time by showEvent(), when its
        // frame can be measured. The sizable window never resets this flag, so showing it again
        // keeps the size and place it has.
        m_placed = isVisible();
    }
    // Ends the busy pointer once the tree is filled, including one switched on before the load.
    if (m_policy.busyPointer)
        platform::ScreenPointer::setBusy(false);
}

void frmPloigisi::placeWindow()
{
    if (!m_policy.fixedPixelSize) {
        // Its design size, in the middle of the screen.
        QRect frame(QPoint(), platform::Geometry::twipsToPixels(m_policy.designTwips));
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            frame.moveCenter(screen->geometry().center());
        setOuterGeometry(frame);
        return;
    }
    const QSize size = platform::Geometry::twipsToPixels(
        QSize(platform::Geometry::pixelsToTwipsX(640), platform::Geometry::pixelsToTwipsY(480)));
    QRect frame(QPoint(), size);
    if (QWidget *owner = parentWidget())
        frame.moveCenter(owner->frameGeometry().center());
    setOuterGeometry(frame);
}

void frmPloigisi::showEvent(QShowEvent *event)
{
    platform::Form::showEvent(event);
    // The frame's own size is known only once the window is on screen.
    if (!m_placed) {
        placeWindow();
        m_placed = true;
    }
}

void frmPloigisi::onUnload()
{
    // Clearing the tree changes its current item; blocked signals keep that from running
    // nodeClicked() during the unload.
    const QSignalBlocker quiet(m_tree);
    m_tree->clear();
}

void frmPloigisi::nodeClicked(QTreeWidgetItem *item)
{
    const QString key = keyOf(item);
    if (key.startsWith(QStringLiteral("Ac"))) {
        m_chosenActivity = NavigationTree::activityOfKey(key);
        // Only the activity is compared: with activity 12 in the workspace, Go stays disabled on
        // "Ac12Sc7" and on "Ac12Sc9" alike.
        setGoEnabled(m_chosenActivity != ViewerContext::current().currentActivity());
    } else {
        setGoEnabled(false);
    }
}

void frmPloigisi::setGoEnabled(bool enabled)
{
    // QWidget::setEnabled() is not virtual, so the call is made through the button's concrete
    // type.
    if (auto *disBtn = qobject_cast<controls::DisBtn *>(m_go))
        disBtn->setEnabled(enabled);
    else if (auto *btn = qobject_cast<controls::Btn *>(m_go))
        btn->setEnabled(enabled);
}

void frmPloigisi::goClicked()
{
    // Held in an optional at function level so that the busy pointer, when wanted, lasts until
    // goToActivity() has returned.
    std::optional<platform::BusyPointer> busy;
    if (m_policy.busyPointer)
        busy.emplace();
    ViewerContext &context = ViewerContext::current();
    // Selecting "Ac12Sc7" under "Sc7" sets scenario 7 from the parent's key and activity 12 from
    // its own. This has to come before unload(), which empties the tree.
    if (QTreeWidgetItem *selected = m_tree->currentItem()) {
        if (QTreeWidgetItem *parent = selected->parent())
            context.setCurrentScenario(NavigationTree::numberOfKey(keyOf(parent)));
        context.setCurrentActivity(NavigationTree::activityOfKey(keyOf(selected)));
    }
    // The choice is copied first, so the switch after unload() depends on nothing the window
    // holds.
    const int chosen = m_chosenActivity;
    unload();
    context.goToActivity(chosen);
}

void frmPloigisi::resizeEvent(QResizeEvent *event)
{
    platform::Form::resizeEvent(event);
    const QSize client = size();
    const QSize go = m_go->size();
    // A minimised window, or one too low for the button, keeps its layout.
    if (isMinimized() || client.height() < go.height())
        return;
    // The button keeps its size at the bottom centre and the tree takes the height above it. In a
    // 640 x 480 client area a 35 x 29 button leaves a tree of 640 x 451 and stands at (302, 451).
    m_tree->setGeometry(0, 0, client.width(), client.height() - go.height());
    m_go->move((client.width() - go.width()) / 2, client.height() - go.height());
}
