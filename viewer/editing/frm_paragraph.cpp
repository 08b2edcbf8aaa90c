/*
 * Builds the paragraph dialog from fixed twips positions and keeps its controls in step with one
 * ParagraphDialogValues object. An arrow click changes that object and showValues copies it back
 * to the controls, while a choice in a combo box is only stored. onLoad resets the values and
 * reads the selection's alignment, so the controls need that step before they show anything. OK
 * collects the marked values, has them written to the editor and then unloads the form; the cancel
 * button unloads without writing.
 */
#include "viewer/editing/frm_paragraph.h"

#include "platform/ui/fonts.h"
#include "platform/ui/geometry.h"
#include "viewer/editing/frm_paragraph_controls.h"
#include "viewer/editing/notebook_artwork.h"
#include "viewer/editing/notebook_host.h"
#include "viewer/editing/notebook_text.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

using platform::Geometry;

QRect twipsRect(int left, int top, int width, int height)
{
    return Geometry::twipsToPixels(QRect(left, top, width, height));
}

QFont listFont()
{
    return platform::Fonts::font(QStringLiteral("Times New Roman"), 9);
}

// A label sized to its text that ends where the layout's label ends, however wide the face sets it.
QLabel *labelEndingAt(const QString &text, QWidget *parent, int right, int top)
{
    auto *caption = new QLabel(text, parent);
    // The width must be settled before the move below, which subtracts it from the right edge.
    caption->adjustSize();
    const QPoint end = Geometry::twipsToPixels(QPoint(right, top));
    caption->move(end.x() - caption->width(), end.y());
    return caption;
}

// Without a width the label takes the size of its text and the height argument is ignored.
QLabel *label(const QString &text, QWidget *parent, int left, int top, int width = 0, int height = 0)
{
    auto *caption = new QLabel(text, parent);
    if (width > 0)
        caption->setGeometry(twipsRect(left, top, width, height));
    else {
        caption->move(Geometry::twipsToPixels(QPoint(left, top)));
        caption->adjustSize();
    }
    return caption;
}

} // namespace

// Without a window the dialog stays where it is. Otherwise half its frame size is taken off the
// window's centre: a 438 x 203 dialog on a centre of (500, 400) moves to (281, 299).
void centreOn(QWidget &dialog, const QWidget *window)
{
    if (!window)
        return;
    const QRect frame = window->frameGeometry();
    dialog.move(
        frame.center() - QPoint(dialog.frameGeometry().width() / 2, dialog.frameGeometry().height() / 2));
}

// The editor is kept by reference and must outlive the dialog. Both combo boxes stay empty here
// because onLoad fills them; the connections are made once, so a further load does not double
// them.
frmFormat::frmFormat(RichTextEditorHost &editor, QWidget *parent)
    : platform::Form(parent)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("frmFormat"));
    setWindowTitle(QStringLiteral("Παράγραφος"));
    setFont(platform::Fonts::formFont());
    // CustomizeWindowHint drops the default title bar buttons, so only the hints named here apply.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Geometry::twipsToPixels(QSize(6570, 3045)));

    m_frame1 = new QGroupBox(QStringLiteral("Περιθώρια"), this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_frame1->setGeometry(twipsRect(0, 0, 6495, 975));
    // The right edge is the label's left plus its width, 2205 twips, which leaves 75 twips before
    // the combo box at 2280.
    labelEndingAt(QStringLiteral("Ευθυγράμμιση:"), m_frame1, 1110 + 1095, 390);
    m_alignment = new QComboBox(m_frame1);
    m_alignment->setObjectName(QStringLiteral("imgCombo"));
    m_alignment->setGeometry(twipsRect(2280, 337, 2175, 360));
    m_alignment->setFont(listFont());

    m_frame2 = new QGroupBox(this);
    m_frame2->setObjectName(QStringLiteral("Frame2"));
    m_frame2->setGeometry(twipsRect(0, 1050, 6495, 1455));
    label(QStringLiteral("Περιθώριο:"), m_frame2, 120, 240, 855, 255);
    label(QStringLiteral("Αριστερά:"), m_frame2, 120, 600);
    m_leftBox = new ValueBox(m_frame2);
    m_leftBox->setObjectName(QStringLiteral("Text1"));
    m_leftBox->setGeometry(twipsRect(960, 480, 1095, 375));
    m_leftUpDown = new UpDownControl(m_frame2);
    m_leftUpDown->setObjectName(QStringLiteral("UpDown1"));
    m_leftUpDown->setGeometry(twipsRect(2040, 480, 195, 375));
    label(QStringLiteral("Δεξιά:"), m_frame2, 420, 1080);
    m_rightBox = new ValueBox(m_frame2);
    m_rightBox->setObjectName(QStringLiteral("Text2"));
    m_rightBox->setGeometry(twipsRect(960, 960, 1095, 375));
    m_rightUpDown = new UpDownControl(m_frame2);
    m_rightUpDown->setObjectName(QStringLiteral("UpDown2"));
    m_rightUpDown->setGeometry(twipsRect(2040, 960, 195, 375));
    label(QStringLiteral("Ειδικότερα:"), m_frame2, 2370, 735);
    m_kind = new QComboBox(m_frame2);
    m_kind->setObjectName(QStringLiteral("Combo1"));
    // Wide enough for "Αναρτημένες γραμμές"; the special value's box and arrows move right for it.
    m_kind->setGeometry(twipsRect(3270, 683, 2085, 345));
    m_kind->setFont(listFont());
    m_specialBox = new ValueBox(m_frame2);
    m_specialBox->setObjectName(QStringLiteral("Text3"));
    m_specialBox->setGeometry(twipsRect(5400, 668, 780, 375));
    m_specialUpDown = new UpDownControl(m_frame2);
    m_specialUpDown->setObjectName(QStringLiteral("UpDown3"));
    m_specialUpDown->setGeometry(twipsRect(6165, 668, 240, 375));

    // Neither button answers Enter or Esc.
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setGeometry(twipsRect(1418, 2640, 1575, 375));
    m_ok->setAutoDefault(false);
    m_cancel = new QPushButton(QStringLiteral("Ακύρωση"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cancel->setGeometry(twipsRect(3578, 2640, 1575, 375));
    m_cancel->setAutoDefault(false);

    // The result of the click is not needed, as showValues rewrites the boxes whether or not the
    // text changed.
    connect(m_leftUpDown, &UpDownControl::stepped, this, [this](int step) {
        m_values.left.click(step);
        showValues();
    });
    connect(m_rightUpDown, &UpDownControl::stepped, this, [this](int step) {
        m_values.right.click(step);
        showValues();
    });
    connect(m_specialUpDown, &UpDownControl::stepped, this, [this](int step) {
        m_values.clickSpecial(step);
        showValues();
    });
    // The stored item counts from 1 while the combo index counts from 0, so index 2 becomes item
    // 3.
    connect(m_alignment, &QComboBox::currentIndexChanged, this,
        [this](int index) { m_values.alignmentItem = index + 1; });
    // Only the kind is stored. The marks that confirming reads are set by clickSpecial, so a
    // choice here writes nothing by itself.
    connect(
        m_kind, &QComboBox::currentIndexChanged, this, [this](int index) { m_values.specialKind = index; });
    connect(m_ok, &QPushButton::clicked, this, &frmFormat::confirm);
    connect(m_cancel, &QPushButton::clicked, this, [this] { unload(platform::UnloadMode::Code); });
}

void frmFormat::showCentred()
{
    load();
    // The dialog is placed before it is shown, so it appears at its final position.
    centreOn(*this, m_editor.editorWindow());
    showModal();
}

void frmFormat::onLoad()
{
    // Fresh values drop the numbers, texts and marks of an earlier load, which would otherwise be
    // written by the next OK.
    m_values = ParagraphDialogValues();
    // Filling an empty combo box moves its index from -1 to 0 and emits the change. Unblocked,
    // that would replace the special kind's -1, meaning no choice, with 0.
    const QSignalBlocker alignmentBlocker(m_alignment);
    const QSignalBlocker kindBlocker(m_kind);
    m_alignment->clear();
    // The order has to follow the item constants Left 1, Center 2 and Right 3, since the index
    // alone decides the alignment. The key picks the icon and is also stored as the item's data.
    const struct
    {
        const char *key;
        QString text;
    } items[] = {
        { "Left", QStringLiteral("Αριστερή στοίχιση") },
        { "Center", QStringLiteral("Κεντρική στοίχιση") },
        { "Right", QStringLiteral("Δεξιά στοίχιση") },
    };
    for (const auto &item : items)
        m_alignment->addItem(
            NotebookArtwork::toolbarIcon(QLatin1String(item.key)), item.text, QLatin1String(item.key));
    // A selection without a single alignment shows the left item, and OK then applies left
    // alignment to it unless another item is chosen.
    m_values.alignmentItem
        = ParagraphDialogValues::itemForAlignment(NotebookText::selectionAlignment(*m_editor.notes()));
    m_kind->clear();
    // The positions here are the kind constants 0, 1 and 2.
    m_kind->addItems(
        { QStringLiteral("Καμία"), QStringLiteral("Πρώτη γραμμή"), QStringLiteral("Αναρτημένες γραμμές ") });
    showValues();
}

void frmFormat::showValues()
{
    // The signals are blocked so that showing a value is not taken for a user's choice. Called
    // from onLoad, these blockers restore the blocked state they found, so the outer ones keep
    // working.
    const QSignalBlocker alignmentBlocker(m_alignment);
    const QSignalBlocker kindBlocker(m_kind);
    m_alignment->setCurrentIndex(m_values.alignmentItem - 1);
    // A kind of -1 leaves the combo box without a current item.
    m_kind->setCurrentIndex(m_values.specialKind);
    m_leftBox->setText(m_values.left.text());
    m_rightBox->setText(m_values.right.text());
    m_specialBox->setText(m_values.special.text());
}

void frmFormat::confirm()
{
    // Collecting the changes also clears the marks it used, so they are taken once and passed
    // straight on, before the form unloads.
    applyParagraphChanges(m_editor, m_values.confirm());
    unload(platform::UnloadMode::Code);
}
