// The panels of worksheets 3, 7, 12, 13, 14, 16, 19, 20, 21, 23, 26, 27, 29, 30, 31, 34 and 35 as
// the window lays them out with the fonts it really has: no instruction, heading or link word runs
// into an answer box or into another text, and nothing hangs over the panel's edge. A wrapped text
// is only as high as the face makes it, so this is where a record that looks right in twips fails.

#include "viewer/worksheets/frm_ergasia.h"

#include <QLabel>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <vector>

namespace {

class PanelLayout : public testing::TestWithParam<int>
{
};

TEST_P(PanelLayout, TextsKeepClearOfBoxesAndOfEachOther)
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

        for (size_t a = 0; a < texts.size(); ++a) {
            const QRect place = texts[a]->geometry();
            const std::string name = texts[a]->text().left(40).toStdString();
            EXPECT_TRUE(area.contains(place)) << name << " leaves the panel";
            for (QWidget *box : boxes)
                EXPECT_FALSE(place.intersects(box->geometry()))
                    << name << " runs into " << qPrintable(box->objectName());
            for (size_t b = a + 1; b < texts.size(); ++b)
                EXPECT_FALSE(place.intersects(texts[b]->geometry()))
                    << name << " runs into " << texts[b]->text().left(40).toStdString();
        }
        for (QWidget *box : boxes)
            EXPECT_TRUE(area.contains(box->geometry()))
                << qPrintable(box->objectName()) << " leaves the panel";
    }
}

INSTANTIATE_TEST_SUITE_P(Records, PanelLayout,
    testing::Values(3, 7, 12, 13, 14, 16, 19, 20, 21, 23, 26, 27, 29, 30, 31, 34, 35),
    [](const testing::TestParamInfo<int> &info) { return "Worksheet" + std::to_string(info.param); });

} // namespace
