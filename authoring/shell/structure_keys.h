#pragma once

#include <QString>

// The keys of the structure tree's nodes and list items: two letters that give the kind, then the
// record ids in decimal ("root", "Th" + theme, "Sc" + scenario, "Qu" + activity + "Sc" + scenario,
// "Te", "Im" or "Xa" + source). Ids are 32-bit: a key with more digits, a sign or anything else
// after its letters names no record.
namespace structure {

enum class NodeKind { Root, Theme, Scenario, Activity, TextSource, PictureSource, MapSource, Other };

struct NodeKey
{
    NodeKind kind = NodeKind::Other;
    qint32 id = 0; // the theme, scenario, activity or source
    qint32 scenarioId = 0; // for an activity: the scenario it stands under
    bool valid = false; // the kind's ids could all be read
};

// The kind by the first two letters alone, as the commands dispatch.
NodeKind kindOf(const QString &key);
NodeKey parseKey(const QString &key);

QString rootKey();
QString themeKey(qint32 themeId);
QString scenarioKey(qint32 scenarioId);
QString activityKey(qint32 activityId, qint32 scenarioId);
// A source item's key; the kind must be one of the three source kinds.
QString sourceKey(NodeKind kind, qint32 resourceId);
// The picture of a kind ("root", "Th", "Sc", "Qu", "Te", "Im", "Xa").
QString pictureKey(NodeKind kind);
bool isSource(NodeKind kind);

// What dropping one node on another does.
enum class DropEffect {
    None,
    MoveScenario, // a scenario dropped on a theme moves to it
    MoveActivity, // an activity dropped on a scenario moves there from the scenario it was dragged out of
    CopyActivity, // in copy mode, the activity also joins the scenario it is dropped on
};

// The drop rules: a scenario on a theme (in either mode), an activity on a scenario; any other pair,
// a key that names no record, or no node under the pointer does nothing.
DropEffect dropEffect(const QString &draggedKey, const QString &targetKey, bool copyMode);

} // namespace structure
