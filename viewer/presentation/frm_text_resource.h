#pragma once

#include "viewer/presentation/cls_texts.h"
#include "viewer/shell/viewer_contract.h"

#include <QRectF>
#include <QSize>
#include <QSizeF>

class HotWordTextBox;
class QLabel;

// Where the text viewer puts its text box (twips): placed at load, then kept centred at the same
// share of the client area whenever the window changes size.
class TextViewerLayout
{
public:
    // The window's outer size at load, and the text box's place at load.
    static constexpr QSize kWindowTwips { 9300, 5310 };
    static constexpr QRect kTextBoxTwips { 1074, 450, 7031, 4004 };
    // The text wraps this many twips short of the box's right edge.
    static constexpr int kRightMarginGap = 450;

    struct Placement
    {
        QRectF box; // twips
        double rightMargin = 0; // twips from the box's left edge to where lines wrap; 0 for the box's width
    };

    TextViewerLayout() = default;
    // Takes the two ratios: the box's width to the client width, its height to the client height.
    TextViewerLayout(const QSizeF &clientTwips, const QSizeF &boxTwips);

    double widthRatio() const { return m_widthRatio; }
    double heightRatio() const { return m_heightRatio; }
    // The box for a client area: the client width and height times the ratios, centred (the left
    // edge from the difference brought to the nearest whole twip and halved as whole numbers).
    Placement place(const QSizeF &clientTwips) const;

private:
    double m_widthRatio = 1;
    double m_heightRatio = 1;
};

// How a text viewer behaves in the program that shows it; the main viewer's unless set.
struct TextViewerPolicy
{
    // The window writes the resource's Book into its own caption (else its opener writes it).
    bool captionFromBook = false;
    // The text box's font, set before the text is loaded; an empty family leaves the box's own.
    QString fontFamily;
    qreal fontPoints = 0;
    // How the hot words answer the mouse, and what a glossary hot word's IndexType holds.
    hotwords::HotWordRules rules;
    clsTexts::IndexTypeRule indexTypeRule = clsTexts::IndexTypeRule::Sections;
    // The window puts its caption into the host window's window list ("mnuList") when it loads and
    // ticks that entry when it becomes active.
    bool windowListEntry = false;
    // A load that fails is reported and the window does not open (else it opens with what was
    // loaded before the failure).
    bool closeOnLoadFailure = false;
};

// The viewer of a written resource: its rich text, read-only, in a cream text box over a papyrus,
// inside the workspace. Pointing at a hot word shows the hand; a click on a comment opens the
// comment pop-up, on a glossary phrase the glossary window at its term (HotWordActions).
//
// The opener creates it, sets ResourceID and shows it; the load reads the row, the text file
// (RTFs folder of the content folder) and the hot words, and marks them. A failure of the load is
// shown as the error number, a line break and the description, and the window opens with what was
// loaded before it. The closing follows the viewer-window contract (ResourceViewer).
class frmTextResource : public ResourceViewer
{
    Q_OBJECT
public:
    explicit frmTextResource(QWidget *parent = nullptr);
    explicit frmTextResource(const TextViewerPolicy &policy, QWidget *parent = nullptr);
    ~frmTextResource() override;

    // Finds the hot words in the text and records their spans.
    void FillHotWords();

    HotWordTextBox *textBox() const;
    const colHotWords &hotWords() const;
    const TextViewerLayout &layout() const { return m_layout; }
    const TextViewerPolicy &policy() const { return m_policy; }

protected:
    void onLoad() override;
    void onUnload() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Reads the row, the text and its hot words; the first failure ends it with its message and
    // false.
    bool LoadText();
    // The papyrus, the text box and the pointer's carrier, made when first needed (the opener
    // makes a viewer for every text of an activity, and most are never opened).
    void makeParts() const;
    void applyLayout();
    QSizeF clientTwips() const;

    TextViewerPolicy m_policy;
    clsTexts m_texts;
    TextViewerLayout m_layout;
    bool m_layoutReady = false;
    mutable QLabel *m_papyrus = nullptr; // imgPapiros
    mutable HotWordTextBox *m_text = nullptr; // rtbTextResource
    mutable QLabel *m_handCarrier = nullptr; // Label1
};
