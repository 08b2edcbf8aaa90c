/*
 * Writes and reads the text keys of the structure tree's nodes and decides what a drag between two
 * nodes does. A key is a two-letter prefix and a decimal id; an activity's key also names its
 * scenario, so one activity can stand under several scenarios with distinct keys. parseKey
 * reverses the key builders, and dropEffect works on parsed keys alone, so a change of format must
 * be made on both sides.
 */
#include "authoring/shell/structure_keys.h"

#include <limits>

namespace structure {

namespace {

// A record id written in decimal: digits only, no sign, no blank, within 32 bits and above 0.
bool readId(QStringView text, qint32 &id)
{
    // Ten digits are the length of 2147483647, the largest id. The limit also keeps the sum below
    // far within 64 bits.
    if (text.isEmpty() || text.size() > 10)
        return false;
    qint64 value = 0;
    for (QChar each : text) {
        if (each < QLatin1Char('0') || each > QLatin1Char('9'))
            return false;
        value = value * 10 + (each.unicode() - '0');
    }
    // Refuses "0" and, for example, "4000000000", which has ten digits but does not fit in 32
    // bits.
    if (value <= 0 || value > std::numeric_limits<qint32>::max())
        return false;
    id = qint32(value);
    return true;
}

} // namespace

// Looks at the first two characters only, with case: "Thx" counts as a theme here, and parseKey
// then finds it invalid.
NodeKind kindOf(const QString &key)
{
    const QStringView prefix = QStringView(key).left(2);
    if (prefix == u"ro")
        return NodeKind::Root;
    if (prefix == u"Th")
        return NodeKind::Theme;
    if (prefix == u"Sc")
        return NodeKind::Scenario;
    if (prefix == u"Qu")
        return NodeKind::Activity;
    if (prefix == u"Te")
        return NodeKind::TextSource;
    if (prefix == u"Im")
        return NodeKind::PictureSource;
    if (prefix == u"Xa")
        return NodeKind::MapSource;
    return NodeKind::Other;
}

NodeKey parseKey(const QString &key)
{
    NodeKey parsed;
    parsed.kind = kindOf(key);
    const QStringView rest = QStringView(key).mid(2);
    switch (parsed.kind) {
    case NodeKind::Root:
        parsed.valid = key == rootKey();
        break;
    case NodeKind::Activity: {
        // "Qu12Sc5" leaves "12Sc5": the separator is at 2, the activity is 12 and the scenario 5.
        // A position of 0 means no activity id, -1 no scenario part. "Qu12Sc" still fills in id
        // 12, so callers must test `valid` first.
        const qsizetype separator = rest.indexOf(u"Sc");
        parsed.valid = separator > 0 && readId(rest.left(separator), parsed.id)
            && readId(rest.mid(separator + 2), parsed.scenarioId);
        break;
    }
    case NodeKind::Other:
        break;
    default:
        parsed.valid = readId(rest, parsed.id);
        break;
    }
    return parsed;
}

QString rootKey()
{
    return QStringLiteral("root");
}

QString themeKey(qint32 themeId)
{
    return QStringLiteral("Th") + QString::number(themeId);
}

QString scenarioKey(qint32 scenarioId)
{
    return QStringLiteral("Sc") + QString::number(scenarioId);
}

QString activityKey(qint32 activityId, qint32 scenarioId)
{
    return QStringLiteral("Qu%1Sc%2").arg(activityId).arg(scenarioId);
}

QString sourceKey(NodeKind kind, qint32 resourceId)
{
    return pictureKey(kind) + QString::number(resourceId);
}

// The prefix doubles as the picture's name; sourceKey builds on it, so changing one here changes
// the source keys too.
QString pictureKey(NodeKind kind)
{
    switch (kind) {
    case NodeKind::Root:
        return QStringLiteral("root");
    case NodeKind::Theme:
        return QStringLiteral("Th");
    case NodeKind::Scenario:
        return QStringLiteral("Sc");
    case NodeKind::Activity:
        return QStringLiteral("Qu");
    case NodeKind::TextSource:
        return QStringLiteral("Te");
    case NodeKind::PictureSource:
        return QStringLiteral("Im");
    case NodeKind::MapSource:
        return QStringLiteral("Xa");
    case NodeKind::Other:
        break;
    }
    return QString();
}

bool isSource(NodeKind kind)
{
    return kind == NodeKind::TextSource || kind == NodeKind::PictureSource || kind == NodeKind::MapSource;
}

DropEffect dropEffect(const QString &draggedKey, const QString &targetKey, bool copyMode)
{
    const NodeKey dragged = parseKey(draggedKey);
    const NodeKey target = parseKey(targetKey);
    if (!dragged.valid || !target.valid)
        return DropEffect::None;
    // copyMode plays no part here: a scenario dropped on a theme is moved even in copy mode.
    if (dragged.kind == NodeKind::Scenario && target.kind == NodeKind::Theme)
        return DropEffect::MoveScenario;
    if (dragged.kind == NodeKind::Activity && target.kind == NodeKind::Scenario)
        return copyMode ? DropEffect::CopyActivity : DropEffect::MoveActivity;
    return DropEffect::None;
}

} // namespace structure
