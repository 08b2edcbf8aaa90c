// The panels of all 35 worksheets as the window lays them out with the fonts the set-up installs: no
// instruction, heading or link word runs into an answer box or into another text, nothing hangs over
// the panel's edge, and every text fits the room its label gives it. A wrapped text is only as high
// as the face makes it, so this is where a record that looks right in twips fails. The link words
// stand in the gaps their sentences leave for them.

#include "platform/ui/geometry.h"
#include "tests/support/label_fit.h"
#include "viewer/worksheets/frm_ergasia.h"

#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <vector>

using namespace worksheets;

namespace {

class PanelLayout : public testing::TestWithParam<int>
{
protected:
    platform::ScopedTwipsPerPixel twips { 15, 15 };
};

// The link word of a glossary link: red text on a label of its own.
bool isLinkWord(const frmErgasia &window, const QLabel *label)
{
    for (const WorksheetPanel &panel : window.definition().panels) {
        for (const WorksheetLink &link : panel.links) {
            if (link.control == label->objectName())
                return true;
        }
    }
    return false;
}

// The instruction whose sentence holds a link word: the text label under it.
QLabel *hostOf(QLabel *word, const std::vector<QLabel *> &texts)
{
    for (QLabel *text : texts) {
        if (text != word && text->geometry().contains(word->geometry()))
            return text;
    }
    return nullptr;
}

TEST_P(PanelLayout, TextsKeepClearOfBoxesAndOfEachOtherAndFitTheirLabels)
{
    frmErgasia window(GetParam());
    const int panels = int(window.definition().panels.size());
    ASSERT_GT(panels, 0);
    for (int i = 0; i < panels; ++i) {
        SCOPED_TRACE(testing::Message() << "panel " << i);
        QWidget *panel = window.pic(i);
        ASSERT_NE(panel, nullptr);
        const QRect area(QPoint(0, 0), panel->size());

        std::vector<QLabel *> texts;
        std::vector<QWidget *> boxes;
        for (QObject *child : panel->children()) {
            if (auto *label = qobject_cast<QLabel *>(child))
                texts.push_back(label);
            else if (auto *widget = qobject_cast<QWidget *>(child);
                     widget && widget->objectName().startsWith("txt("))
                boxes.push_back(widget);
        }
        ASSERT_FALSE(texts.empty());

        const auto name
            = [](const QLabel *label) { return labelfit::describe(*label).left(60).toStdString(); };
        for (size_t a = 0; a < texts.size(); ++a) {
            const QRect place = texts[a]->geometry();
            EXPECT_TRUE(area.contains(place)) << name(texts[a]) << " leaves the panel";
            for (QWidget *box : boxes)
                EXPECT_FALSE(place.intersects(box->geometry()))
                    << name(texts[a]) << " runs into " << qPrintable(box->objectName());
            for (size_t b = a + 1; b < texts.size(); ++b) {
                // A link word stands on its sentence, and on nothing else.
                const bool wordOnItsSentence
                    = (isLinkWord(window, texts[a]) && hostOf(texts[a], texts) == texts[b])
                    || (isLinkWord(window, texts[b]) && hostOf(texts[b], texts) == texts[a]);
                if (!wordOnItsSentence) {
                    EXPECT_FALSE(place.intersects(texts[b]->geometry()))
                        << name(texts[a]) << " runs into " << name(texts[b]);
                }
            }
        }
        for (QWidget *box : boxes)
            EXPECT_TRUE(area.contains(box->geometry()))
                << qPrintable(box->objectName()) << " leaves the panel";
    }
    const QStringList problems = labelfit::whatDoesNotFit(window);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Records, PanelLayout, testing::Range(1, 36),
    [](const testing::TestParamInfo<int> &info) { return "Worksheet" + std::to_string(info.param); });

// Whether a pixel is the dark ink of the instruction's text.
bool isInk(QRgb pixel)
{
    return qGray(pixel) < 128;
}

// Columns of the image with ink in the rows of a word, counted from `from` towards `step`.
int distanceToInk(const QImage &image, const QRect &rows, int from, int step)
{
    for (int x = from, distance = 0; x >= 0 && x < image.width(); x += step, ++distance) {
        for (int y = rows.top(); y <= rows.bottom(); ++y) {
            if (isInk(image.pixel(x, y)))
                return distance;
        }
    }
    return -1;
}

TEST(LinkWords, StandInTheGapsOfTheirSentencesWithTheSentenceCloseOnBothSides)
{
    platform::ScopedTwipsPerPixel twips(15, 15);
    const struct
    {
        int worksheet;
        int panel;
        const char *control;
    } cases[] = {
        { 11, 0, "lblSfigga" },
        { 11, 0, "lblAnthemio" },
        { 18, 0, "Label1" },
        { 23, 1, "Label32" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.control);
        frmErgasia window(c.worksheet);
        auto *word = qobject_cast<QLabel *>(window.linkControl(QString::fromLatin1(c.control)));
        ASSERT_NE(word, nullptr);
        std::vector<QLabel *> texts;
        for (QLabel *label : window.pic(c.panel)->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
            texts.push_back(label);
        QLabel *sentence = hostOf(word, texts);
        ASSERT_NE(sentence, nullptr) << "the word stands outside every sentence";

        // The sentence alone: no ink where the word stands, and its text goes on within a blank's
        // width before and after the word on the same line, unless the word begins or ends the line.
        word->hide();
        const QImage image = sentence->grab().toImage();
        const QRect place = word->geometry().translated(-sentence->pos()).adjusted(1, 2, -1, -2);
        for (int y = place.top(); y <= place.bottom(); ++y) {
            for (int x = place.left(); x <= place.right(); ++x)
                ASSERT_FALSE(isInk(image.pixel(x, y))) << "ink under the word at " << x << ", " << y;
        }
        const int blank = word->fontMetrics().horizontalAdvance(QLatin1Char(' '));
        const int before = distanceToInk(image, place, place.left() - 1, -1);
        const int after = distanceToInk(image, place, place.right() + 1, +1);
        const bool beginsLine = word->x() - sentence->x() <= sentence->contentsRect().left() + 1;
        EXPECT_TRUE(beginsLine || (before >= 0 && before <= blank + 2)) << before;
        EXPECT_TRUE(after <= blank + 2) << after; // -1: the word ends its line
        EXPECT_FALSE(beginsLine && after < 0) << "the word stands on a line of its own";

        // Shown, the word is red on its gap.
        word->show();
        const QImage shown = word->grab().toImage();
        int red = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QColor colour = shown.pixelColor(x, y);
                red += colour.red() > 150 && colour.green() < 100 && colour.blue() < 100;
            }
        }
        EXPECT_GT(red, 20);
    }
}

} // namespace
