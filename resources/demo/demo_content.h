#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The demo content as the data files in resources/demo/data describe it (see data/README.md).
namespace demo {

struct Theme
{
    int id = 0;
    QString name;
};

struct Scenario
{
    int id = 0;
    int theme = 0;
    QString name;
};

struct Activity
{
    int id = 0;
    QString name;
    QList<int> scenarios;
    QStringList sources; // resource keys in the order the students see them
};

// The source type numbers of the database.
enum class SourceType { Pictorial = 1, Written = 2, Map = 5, Mixed = 6 };

struct Resource
{
    QString key;
    SourceType type = SourceType::Written;
    QString place;
    QString period;
    QString author;
    QString book;
    QString caption;
    QString museum;
    int kind = 0; // picture kind 1 to 5, 0 for none
    QStringList keywords;
    QString draw; // how its picture is drawn; empty for written sources
    QString body; // text (written), legend (mixed) or plain legend (pictorial, map)
    QString origin; // file and line, for messages
};

enum class GlossaryType { People = 1, Places = 2, Notions = 3 };

struct Term
{
    QString oros;
    GlossaryType type = GlossaryType::Notions;
    QString draw;
    QString sound;
    QString body;
    QString origin;
};

struct Comment
{
    QString key;
    QString draw;
    QString body;
    QString origin;
};

struct Content
{
    QList<Theme> themes;
    QList<Scenario> scenarios;
    QList<Activity> activities;
    QList<Resource> resources; // in the order of the files
    QList<Term> terms;
    QList<Comment> comments;
    QStringList places;
    QStringList periods;
    QStringList keywords;
    QStringList kinds;
    QStringList glossaryTypes;
    QStringList library;

    const Resource *resource(const QString &key) const;
    const Term *term(const QString &oros) const;
    const Comment *comment(const QString &key) const;
    // The resources in the order they are numbered: by first use in the activities, in activity
    // order; resources no activity uses follow in file order.
    QList<const Resource *> numberedResources() const;
};

// Reads every data file of the folder and checks that the content holds together: each name a
// record uses is declared, each hot phrase names an existing term or comment at most once per
// text, each activity's sources exist. Returns false with one line per problem.
bool loadContent(const QString &dataFolder, Content &content, QStringList &errors);

} // namespace demo
