#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// Where the generator puts its pictures: one PNG per name in one folder, and the resource list
// (.qrc) that compiles them into the program under a prefix.
class PictureSink
{
public:
    explicit PictureSink(const QString &folder);

    // Opaque pictures are written as 24-bit colour; the others keep their alpha channel.
    void save(const QString &name, const QImage &image, bool opaque = true);
    bool writeQrc(const QString &qrcPath, const QString &prefix) const;

    const QStringList &names() const { return m_names; }
    const QStringList &errors() const { return m_errors; }

private:
    QString m_folder;
    QStringList m_names;
    QStringList m_errors;
};
