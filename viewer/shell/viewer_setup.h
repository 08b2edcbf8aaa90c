#pragma once

#include <QList>
#include <QString>

#include <functional>

// The set-up step that makes a built program folder ready to run, as an installer would: the main
// viewer's database password setting, the registration of the control library, and the authoring
// program's built-in database "Αρχαϊκή Βάση" (an unsealed copy of the demo content in its own
// folder) with its catalogue entry. Running it again changes nothing: a setting or an entry that
// holds its value already is said to be there and is not written again (so a registry that cannot be
// written but holds them passes), and files already installed are kept as they are (an author may
// have edited the built-in database since).
class ViewerSetup
{
public:
    struct Places
    {
        QString passwordFile; // the password the shipped database was sealed with
        QString registerProgram; // registers the control library; exit status 0 on success
        QString builtInSource; // the unsealed built-in database folder of the build
        QString authoringFolder; // where the built-in "ormelina" folder goes
    };
    // Runs a program to its end and gives its exit status; -1 when it could not be run.
    using RunProgram = std::function<int(const QString &program)>;

    enum class Outcome { Done, Skipped, Failed };
    struct Step
    {
        Outcome outcome = Outcome::Done;
        QString message;
    };

    ViewerSetup(Places places, RunProgram runProgram);

    // The places of a program folder as the build and the install lay it out: the registration
    // program beside the set-up step, and what the set-up step installs in its folder "setup"
    // ("content-password" and the built-in database folder "ormelina"); the authoring folder is the
    // user's (platform::authoringFolder()).
    static Places placesBeside(const QString &programFolder);

    Step writePasswordSetting() const;
    Step registerControlLibrary() const;
    Step installBuiltInDatabase() const;
    Step registerBuiltInDatabase() const;

    // Every step, in that order; `finished`, when given, hears each step as it ends, so that what a
    // step says comes before what the next step's programs print.
    QList<Step> run(const std::function<void(const Step &)> &finished = {}) const;
    static bool succeeded(const QList<Step> &steps);

    // The built-in database file once installed.
    QString builtInDatabasePath() const;

private:
    Places m_places;
    RunProgram m_runProgram;
};
