/*
 * Writes pictures as PNG files and then lists them in a Qt resource file. Each successful save
 * adds its name to m_names, which guards against duplicates and feeds writeQrc, so writeQrc
 * belongs after the last save. A failed save only leaves a message in m_errors.
 */
#include "sink.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

PictureSink::PictureSink(const QString &folder)
    : m_folder(folder)
{
    QDir().mkpath(folder);
}

void PictureSink::save(const QString &name, const QImage &image, bool opaque)
{
    const QImage out = image.convertToFormat(opaque ? QImage::Format_RGB888 : QImage::Format_ARGB32);
    const QString path = QDir(m_folder).filePath(name + QStringLiteral(".png"));
    // Case is ignored because names differing only in case share one file on some systems; the
    // first picture stays.
    if (m_names.contains(name, Qt::CaseInsensitive)) {
        m_errors << QStringLiteral("picture %1 drawn twice").arg(name);
        return;
    }
    if (!out.save(path, "PNG")) {
        m_errors << QStringLiteral("cannot write %1").arg(path);
        return;
    }
    m_names << name;
}

bool PictureSink::writeQrc(const QString &qrcPath, const QString &prefix) const
{
    QSaveFile file(qrcPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    const QDir qrcDir = QFileInfo(qrcPath).absoluteDir();
    QTextStream out(&file);
    out << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"" << prefix << "\">\n";
    for (const QString &name : m_names) {
        const QString file = qrcDir.relativeFilePath(QDir(m_folder).filePath(name + QStringLiteral(".png")));
        out << "  <file alias=\"" << name << ".png\">" << file << "</file>\n";
    }
    out << "</qresource>\n</RCC>\n";
    // The stream buffers its text, so it must reach the file before commit puts the file in place.
    out.flush();
    return file.commit();
}
