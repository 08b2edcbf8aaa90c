// Writes the worksheet templates orml<N>.docx into the folder named on the command line; run by
// the build so that the content folder's DOCs holds one template per worksheet record.
#include "viewer/worksheets/worksheet_definition.h"
#include "viewer/worksheets/worksheet_template.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: %s <DOCs folder>\n", qPrintable(arguments.value(0)));
        return 2;
    }
    QString message;
    if (!worksheets::writeWorksheetTemplates(
            worksheets::WorksheetCatalogue::standard(), arguments.at(1), &message)) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        return 1;
    }
    return 0;
}
