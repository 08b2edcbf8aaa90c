#pragma once

#include <QKeyEvent>
#include <QTreeWidget>

#include <functional>
#include <utility>

namespace platform {

// A tree whose windows choose a node on the click that chooses it: a node the keys move to and
// select is chosen too, once per move, as a click would choose it.
class KeyChoosingTree : public QTreeWidget
{
public:
    using Chosen = std::function<void(QTreeWidgetItem *node)>;

    explicit KeyChoosingTree(QWidget *parent, Chosen chosenByKeys = {})
        : QTreeWidget(parent)
        , m_chosenByKeys(std::move(chosenByKeys))
    {
    }

    void setChosenByKeys(Chosen chosenByKeys) { m_chosenByKeys = std::move(chosenByKeys); }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        QTreeWidgetItem *before = currentItem();
        QTreeWidget::keyPressEvent(event);
        QTreeWidgetItem *after = currentItem();
        if (m_chosenByKeys && after && after != before && after->isSelected())
            m_chosenByKeys(after);
    }

private:
    Chosen m_chosenByKeys;
};

} // namespace platform
