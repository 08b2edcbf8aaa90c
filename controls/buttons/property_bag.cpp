/*
 * Stores control properties as a list of key and value pairs, searched from the front. Writers
 * leave out a value equal to its default and readers supply the default for a missing key, so both
 * sides must name the same default for a property to survive saving and restoring.
 */
#include "controls/buttons/property_bag.h"

namespace controls {

// The pointer leads into m_values, so it must be used before the bag is next changed.
const QVariant *PropertyBag::find(const QString &key) const
{
    for (const auto &entry : m_values) {
        if (entry.first == key)
            return &entry.second;
    }
    return nullptr;
}

// Replacing in place keeps each key single and in its first position.
void PropertyBag::store(const QString &key, const QVariant &value)
{
    for (auto &entry : m_values) {
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    }
    m_values.append({ key, value });
}

void PropertyBag::remove(const QString &key)
{
    m_values.removeIf([&key](const auto &entry) { return entry.first == key; });
}

bool PropertyBag::readBool(const QString &key, bool defaultValue) const
{
    const QVariant *value = find(key);
    // A stored value that cannot be converted gives false here, whereas the number readers fall
    // back to the default.
    return value ? value->toBool() : defaultValue;
}

int PropertyBag::readInt(const QString &key, int defaultValue) const
{
    const QVariant *value = find(key);
    bool ok = false;
    // ok stays false for a missing key as well as for a failed conversion, so both give the
    // default.
    const int number = value ? value->toInt(&ok) : 0;
    return ok ? number : defaultValue;
}

std::uint32_t PropertyBag::readColor(const QString &key, std::uint32_t defaultValue) const
{
    const QVariant *value = find(key);
    bool ok = false;
    const uint number = value ? value->toUInt(&ok) : 0;
    return ok ? number : defaultValue;
}

Picture PropertyBag::readPicture(const QString &key) const
{
    const QVariant *value = find(key);
    return value && value->canConvert<Picture>() ? value->value<Picture>() : Picture();
}

void PropertyBag::writeBool(const QString &key, bool value, bool defaultValue)
{
    // Removing matters when a bag is reused: with a default of true, writing true must drop a
    // false stored earlier.
    if (value == defaultValue)
        remove(key);
    else
        store(key, value);
}

void PropertyBag::writeInt(const QString &key, int value, int defaultValue)
{
    if (value == defaultValue)
        remove(key);
    else
        store(key, value);
}

void PropertyBag::writeColor(const QString &key, std::uint32_t value, std::uint32_t defaultValue)
{
    if (value == defaultValue)
        remove(key);
    else
        store(key, static_cast<uint>(value));
}

void PropertyBag::writePicture(const QString &key, const Picture &value)
{
    // An empty picture is stored, so it is read back as empty and not as nothing.
    if (value.isNothing())
        remove(key);
    else
        store(key, QVariant::fromValue(value));
}

bool PropertyBag::contains(const QString &key) const
{
    return find(key) != nullptr;
}

QStringList PropertyBag::keys() const
{
    QStringList result;
    for (const auto &entry : m_values)
        result.append(entry.first);
    return result;
}

} // namespace controls
