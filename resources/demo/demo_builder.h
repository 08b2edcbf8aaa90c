#pragma once

#include "resources/demo/demo_content.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Builds the demo content: the database, its rich-text files, pictures and sounds, laid out for the
// main viewer (sealed database, RTFs, Pictures, Photos, Sounds, Videos, DOCs) and for the authoring
// program's built-in database (plain database, Actions, Piges, Photos, Pictures, Sounds, Videos).
namespace demo {

struct BuildOptions
{
    QString viewerFolder; // the main viewer's content folder (…/bin/Ormelina)
    QString authoringFolder; // the built-in database's folder (…/demo/ormelina)
    QString workFolder; // scratch space of the build
    QByteArray password; // the password the viewer's database is sealed with
};

// The database file name in both folders.
inline constexpr char kDatabaseFileName[] = "ormelina.sqlite";
// The list of files the generator wrote into an output folder, so a later run removes the ones it
// no longer makes and nothing else.
inline constexpr char kManifestFileName[] = ".demo-files";

// A numbered file name: the kind letter, the id in at least seven digits, the extension.
QString numberedFileName(char letter, int id, const QString &extension);

bool buildDemo(const Content &content, const BuildOptions &options, QStringList &errors);

} // namespace demo
