#pragma once

class QListWidget;

namespace authoring {

// The list contract of the editors that the source browser selects a row in (places, periods and
// keywords): once the window is loaded, List1 holds one item per row of its table, the item's text the
// row's name and its item data (Qt::UserRole) the row's id; making an item current runs the window's
// click handling, as the author's click does.
class LookupListWindow
{
public:
    virtual ~LookupListWindow() = default;

    virtual QListWidget *List1() const = 0;
    // True while a name is being added or changed: an outside selection would then change what the
    // save writes, so the browser only brings the window forward.
    virtual bool isEditing() const = 0;
};

} // namespace authoring
