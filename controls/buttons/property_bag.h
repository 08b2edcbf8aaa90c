#pragma once

#include "controls/buttons/picture.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>

namespace controls {

// The saved properties of one control in its host window's layout: values by key, in the order
// they were written. A value equal to its default is not stored, so reading it back gives the
// default again.
class PropertyBag
{
public:
    bool readBool(const QString &key, bool defaultValue) const;
    int readInt(const QString &key, int defaultValue) const;
    std::uint32_t readColor(const QString &key, std::uint32_t defaultValue) const;
    // Pictures default to nothing.
    Picture readPicture(const QString &key) const;

    void writeBool(const QString &key, bool value, bool defaultValue);
    void writeInt(const QString &key, int value, int defaultValue);
    void writeColor(const QString &key, std::uint32_t value, std::uint32_t defaultValue);
    void writePicture(const QString &key, const Picture &value);

    bool contains(const QString &key) const;
    // The stored keys in the order they were written.
    QStringList keys() const;
    void clear() { m_values.clear(); }

private:
    const QVariant *find(const QString &key) const;
    void store(const QString &key, const QVariant &value);
    void remove(const QString &key);

    QList<QPair<QString, QVariant>> m_values;
};

} // namespace controls
