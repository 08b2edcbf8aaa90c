/*
 * Gives three insert dialogs one shared base that builds the controls, runs OK and reports
 * failures, while each subclass supplies its texts, its measures and its SQL. Loading resets the
 * box and the layout; showing then calls arrange(), which may widen the dialog to fit the name
 * labels, and applyGeometry(), which turns the twips into pixels. OK passes the typed name to
 * insert(), and the parent row's ID and the content database come from the shared state in
 * Module1.
 */
#include "authoring/shell/frm_new_items.h"

#include "authoring/shell/admin_engine.h"
#include "authoring/shell/module1.h"
#include "authoring/shell/structure_widgets.h"
#include "platform/database/database.h"
#include "platform/files/error_texts.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_service.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kButtonWidth = 975;
constexpr int kButtonHeight = 495;

using structure::setColour;
using structure::twips;

QFont sansFont(double points, bool bold)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QPushButton *flatButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFlat(true);
    button->setAutoFillBackground(true);
    // Enter belongs to the text box's returnPressed, so neither button may act as a default button
    // and answer it as well.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFont(sansFont(9.75, false));
    return button;
}

} // namespace

NewItemDialog::NewItemDialog(const QString &name, const QString &caption, QSize clientTwips,
    const QString &prompt, int promptTop, int textTop, int textWidth, int buttonsTop, int okLeft,
    const QString &cancelName)
    : m_design(clientTwips)
    , m_buttonsTop(buttonsTop)
    , m_textWidth(textWidth)
{
    // okAction() picks the wording of its failure message by this object name, so a renamed dialog
    // would be reported as an activity.
    setObjectName(name);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    m_label1 = fixedLabel(this, "Label1", prompt, 120, promptTop);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setFont(sansFont(9.75, false));
    m_text->setMaxLength(32767);
    m_text->setGeometry(twips(120, textTop, textWidth, 315));
    m_ok = flatButton(this, "cmdOk", QStringLiteral("OK"));
    // The temporary byte array lives until the end of this statement, and flatButton() copies the
    // name into a QString before that.
    m_cancel = flatButton(this, cancelName.toLatin1().constData(), QStringLiteral("Άκυρο"));
    m_designOkLeft = okLeft;
    m_okLeftTwips = okLeft;
    // The design gap between the buttons is 345 twips: with OK at 960, Cancel starts at 960 + 975
    // + 345 = 2280. The gap becomes 500 once centreButtons() has run.
    m_cancelLeftTwips = okLeft + kButtonWidth + 345;
    m_widthTwips = clientTwips.width();
    setTabOrder(m_text, m_ok);
    setTabOrder(m_ok, m_cancel);
    applyGeometry();

    // A click ignores the outcome, so an empty box leaves the dialog open, unlike Enter below.
    connect(m_ok, &QPushButton::clicked, this, [this] { okAction(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { unload(); });
    // Enter in the box runs OK and closes the dialog, also when the box is empty.
    connect(m_text, &QLineEdit::returnPressed, this, [this] {
        if (okAction() != Outcome::Refused)
            unload();
    });
}

QLabel *NewItemDialog::fixedLabel(QWidget *parent, const char *name, const QString &text, int left, int top)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(sansFont(9.75, true));
    setColour(label, QPalette::WindowText, QColor(128, 0, 0));
    label->move(twips(left, top, 0, 0).topLeft());
    label->adjustSize();
    return label;
}

// Created without text or size: the name comes later, and arrange() measures it then.
QLabel *NewItemDialog::nameLabel(QWidget *parent, const char *name, int left, int top)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(sansFont(8.25, true));
    label->move(twips(left, top, 0, 0).topLeft());
    return label;
}

// Takes the width the text asks for, not the label's present size, and returns it in twips so that
// it can be compared with the design measures.
int NewItemDialog::widthOf(const QLabel *label)
{
    return platform::Geometry::pixelsToTwipsX(label->sizeHint().width());
}

void NewItemDialog::onLoad()
{
    setColour(this, QPalette::Window, structure::kDialogColour);
    setColour(m_ok, QPalette::Button, structure::kDialogButtonColour);
    setColour(m_cancel, QPalette::Button, structure::kDialogButtonColour);
    m_text->clear();
    m_written = false;
    // An earlier use may have widened the dialog and moved its buttons, so the design measures are
    // put back; arrange() leaves the buttons alone when the names are short and relies on this.
    m_widthTwips = m_design.width();
    m_okLeftTwips = m_designOkLeft;
    m_cancelLeftTwips = m_designOkLeft + kButtonWidth + 345;
    applyGeometry();
    m_text->setFocus();
}

// The arrangement waits until the dialog is shown because it depends on the label texts, which can
// be set after loading. arrange() only changes the stored measures, so applyGeometry() has to
// follow it.
void NewItemDialog::showEvent(QShowEvent *event)
{
    arrange();
    applyGeometry();
    m_text->setFocus();
    platform::Form::showEvent(event);
}

// Only the width and the buttons' left edges vary; the height stays that of the design. The edges
// are doubles, as halving an odd width leaves half a twip, hence the QRectF.
void NewItemDialog::applyGeometry()
{
    setFixedSize(twips(0, 0, m_widthTwips, m_design.height()).size());
    m_ok->setGeometry(twips(QRectF(m_okLeftTwips, m_buttonsTop, kButtonWidth, kButtonHeight)));
    m_cancel->setGeometry(twips(QRectF(m_cancelLeftTwips, m_buttonsTop, kButtonWidth, kButtonHeight)));
}

// At a width of 5000, OK starts at 2500 - 250 - 975 = 1275 and ends at 2250, and Cancel starts at
// 2750, so the gap lies evenly about 2500. m_widthTwips must be final before this is called.
void NewItemDialog::centreButtons()
{
    m_okLeftTwips = m_widthTwips / 2.0 - 250 - kButtonWidth;
    m_cancelLeftTwips = m_okLeftTwips + kButtonWidth + 500;
}

// Empty means nothing was tried, Refused that a message was shown and the dialog must stay open,
// Written that the row is in and the dialog has been unloaded. The Enter handler depends on this
// difference.
NewItemDialog::Outcome NewItemDialog::okAction()
{
    const QString name = m_text->text();
    if (name.isEmpty())
        return Outcome::Empty;
    // A name of blanks only would be a node no one can see or click.
    if (name.trimmed().isEmpty()) {
        platform::MessageService::show(QStringLiteral("Το όνομα δεν μπορεί να είναι κενό."),
            platform::MessageButtons::Ok, platform::MessageIcon::Information, QStringLiteral("Ορμελίνα"));
        return Outcome::Refused;
    }
    if (auto error = insert(name)) {
        // The item by its kind and its name (a long one cut short), why, and the engine's number.
        const QString kind = objectName() == QLatin1String("frmNewTheme") ? QStringLiteral("Το νέο θέμα")
            : objectName() == QLatin1String("frmNewScenario") ? QStringLiteral("Το νέο σενάριο")
                                                              : QStringLiteral("Η νέα δραστηριότητα");
        // A name of 40 characters is shown whole; one of 41 is shown as its first 40 and an
        // ellipsis. Only the message is shortened, not the name given to insert().
        const QString shown = name.size() > 40 ? name.left(40) + QStringLiteral("…") : name;
        platform::MessageService::show(
            platform::failureText(kind + QStringLiteral(" «%1» δεν αποθηκεύτηκε").arg(shown), error->number,
                error->description),
            platform::MessageButtons::Ok, platform::MessageIcon::Critical, QStringLiteral("Ορμελίνα"));
        return Outcome::Refused;
    }
    m_written = true;
    unload();
    return Outcome::Written;
}

namespace {

// A missing or closed content database becomes an ordinary error value, so okAction() reports it
// like any failed statement.
std::optional<platform::DbError> run(const QString &sql, const QVariantList &values)
{
    platform::Database *database = Module1::ContentDatabase.get();
    if (!database || !database->isOpen())
        return platform::makeDbError(platform::dberr::ObjectClosed);
    return database->execute(sql, values);
}

} // namespace

frmNewTheme::frmNewTheme()
    : NewItemDialog(QStringLiteral("frmNewTheme"), QStringLiteral("Εισαγωγή Θέματος"), QSize(4365, 2190),
        QStringLiteral("Εισάγετε το νέο θέμα:"), 240, 600, 4095, 1320, 960, QStringLiteral("cmdcancel"))
{
}

std::optional<platform::DbError> frmNewTheme::insert(const QString &name)
{
    // Set before the statement runs, so it holds the typed name even when the insert fails.
    Module1::NewItemText = name;
    return run(QStringLiteral("INSERT INTO Themes (Theme) VALUES (?)"), { name });
}

frmNewScenario::frmNewScenario()
    : NewItemDialog(QStringLiteral("frmNewScenario"), QStringLiteral("Εισαγωγή Σεναρίου"), QSize(4380, 2415),
        QStringLiteral("Nέο Σενάριο:"), 720, 1020, 4095, 1680, 960, QStringLiteral("cmdCancel"))
{
    fixedLabel(this, "Label2", QStringLiteral("Θέμα:"), 120, 240);
    m_theme = nameLabel(this, "lblTheme", 1395, 270);
}

// Clears the theme name of the last use, so the new name must be put into the label after loading
// and before showing.
void frmNewScenario::onLoad()
{
    m_theme->setWordWrap(false);
    m_theme->clear();
    NewItemDialog::onLoad();
}

// A label of 2000 twips fits (1395 + 2000 < 4095): the dialog becomes 4345 wide and the buttons
// stay. One of 3000 does not: the width becomes 3000 + 1395 + 100 = 4495 and the buttons are
// centred. Wrapping is turned off first so that the name is measured as a single line.
void frmNewScenario::arrange()
{
    m_theme->setWordWrap(false);
    m_theme->adjustSize();
    m_themeWidthTwips = widthOf(m_theme);
    m_themeHeightTwips = platform::Geometry::pixelsToTwipsY(m_theme->sizeHint().height());
    constexpr int left = 1395;
    if (left + m_themeWidthTwips < m_textWidth) {
        m_widthTwips = m_textWidth + 250;
        return;
    }
    if (m_themeWidthTwips > 4000) {
        // A long name wraps onto a second line.
        m_theme->setWordWrap(true);
        // The height measured above is for one line, so it is doubled, and the width is capped at
        // 4000, which keeps the dialog at 5495 however long the name is.
        m_themeHeightTwips *= 2;
        m_themeWidthTwips = 4000;
        m_theme->resize(twips(0, 0, m_themeWidthTwips, m_themeHeightTwips).size());
    }
    m_widthTwips = m_themeWidthTwips + left + 100;
    centreButtons();
}

std::optional<platform::DbError> frmNewScenario::insert(const QString &name)
{
    Module1::NewItemText = name;
    return run(QStringLiteral("INSERT INTO Scenarios (Scenario, ThemeID) VALUES (?, ?)"),
        { name, Module1::SelectedThemeID });
}

frmNewActivity::frmNewActivity()
    : NewItemDialog(QStringLiteral("frmNewActivity"), QStringLiteral("Εισαγωγή δραστηριότητας"),
        QSize(4515, 2850), QStringLiteral("Nέα δραστηριότητα:"), 1080, 1380, 4215, 2040, 1080,
        QStringLiteral("cmdCancel"))
{
    fixedLabel(this, "Label2", QStringLiteral("Θέμα:"), 120, 240);
    m_theme = nameLabel(this, "lblTheme", 1200, 270);
    fixedLabel(this, "Label3", QStringLiteral("Σενάριο:"), 120, 600);
    m_scenario = nameLabel(this, "lblScen", 1200, 630);
}

// The wider of the two names decides, and nothing wraps: a theme of 3500 twips and a scenario of
// 2000 give 1200 + 3500 + 100 = 4800. Both must end before 4215 for the dialog to take its usual
// 4465.
void frmNewActivity::arrange()
{
    m_theme->adjustSize();
    m_scenario->adjustSize();
    constexpr int left = 1200;
    const int theme = widthOf(m_theme);
    const int scenario = widthOf(m_scenario);
    if (left + theme < m_textWidth && left + scenario < m_textWidth) {
        m_widthTwips = m_textWidth + 250;
        return;
    }
    m_widthTwips = left + (theme > scenario ? theme : scenario) + 100;
    centreButtons();
}

std::optional<platform::DbError> frmNewActivity::insert(const QString &name)
{
    Module1::NewActivityText = name;
    platform::Database *database = Module1::ContentDatabase.get();
    // The activity and its link to the scenario are written together: no activity is left without
    // the scenario it was made in.
    return AdminEngine::inTransaction(database, [database, &name]() -> std::optional<platform::DbError> {
        if (auto error
            = database->execute(QStringLiteral("INSERT INTO Activities (Activity) VALUES (?)"), { name }))
            return error;
        // Must be read before the link row is inserted, since that insert would replace the last
        // ID.
        const qint64 activity = database->lastInsertId();
        return database->execute(
            QStringLiteral("INSERT INTO RelScenarioActivity (ScenarioID, ActivityID) VALUES (?, ?)"),
            { Module1::SelectedScenarioID, activity });
    });
}
