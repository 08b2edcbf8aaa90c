#include "tests/authoring/shell/structure_test_support.h"

#include "authoring/shell/ormeli_main.h"
#include "authoring/shell/structure_windows.h"
#include "content_db/content_folder.h"
#include "platform/datagrid/data_grid.h"
#include "tests/support/db_test_support.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>

namespace admintest {

StructureTest::StructureTest()
{
    path = addDatabase(QStringLiteral("Δομή"), QStringLiteral("Δομή"));
    folder = authoringFolder() + QStringLiteral("/Δομή");
    for (const char *media : { "Actions", "Piges", "Pictures", "Photos", "Sounds", "Videos" })
        QDir(folder).mkpath(QString::fromLatin1(media));
    m_rows = std::make_unique<contenttest::ContentRows>(path);
    registerStructureWindows();
}

StructureTest::~StructureTest()
{
    m_rows.reset();
    m_builtInRows.reset();
}

contenttest::ContentRows &StructureTest::builtInRows()
{
    if (!m_builtInRows) {
        QDir(authoringFolder() + QStringLiteral("/ormelina")).mkpath(QStringLiteral("Actions"));
        m_builtInRows = std::make_unique<contenttest::ContentRows>(builtInPath());
    }
    return *m_builtInRows;
}

OrmeliMain &StructureTest::openStructure(const QString &description)
{
    OrmeliMain &main = openDatabase(description);
    EXPECT_TRUE(main.isVisible());
    return main;
}

void StructureTest::click(QToolBar *toolbar, const char *key)
{
    QAction *button = nullptr;
    for (QAction *action : toolbar->actions()) {
        if (action->objectName() == QLatin1String(key))
            button = action;
    }
    ASSERT_TRUE(button) << key;
    ASSERT_TRUE(button->isEnabled()) << key << " is disabled";
    button->trigger();
}

bool StructureTest::enabled(QToolBar *toolbar, const char *key)
{
    for (QAction *action : toolbar->actions()) {
        if (action->objectName() == QLatin1String(key))
            return action->isEnabled();
    }
    ADD_FAILURE() << "no button " << key;
    return false;
}

QString StructureTest::states(QToolBar *toolbar, const QStringList &keys)
{
    QStringList parts;
    for (const QString &key : keys)
        parts << key + QLatin1Char('=') + (enabled(toolbar, key.toLatin1().constData()) ? u'1' : u'0');
    return parts.join(QLatin1Char(' '));
}

QLineEdit *StructureTest::startTyping(platform::DataGrid *grid, int row, int column, const QString &text)
{
    grid->selectCell(row, column);
    grid->edit(grid->model()->index(row, column));
    QLineEdit *editor = nullptr;
    for (QLineEdit *each : grid->findChildren<QLineEdit *>()) {
        if (each->isVisible())
            editor = each;
    }
    if (!editor)
        return nullptr;
    // Greek letters have no key codes in the test's key simulation: the text goes in as typing
    // inserts it.
    editor->selectAll();
    editor->insert(text);
    return editor;
}

void StructureTest::typeInto(platform::DataGrid *grid, int row, int column, const QString &text)
{
    QLineEdit *editor = startTyping(grid, row, column, text);
    ASSERT_TRUE(editor) << "no editor in row " << row << " column " << column;
    QTest::keyClick(editor, Qt::Key_Return);
    // The view commits a cell confirmed with Enter from its event queue.
    QCoreApplication::processEvents();
}

QString StructureTest::cell(platform::DataGrid *grid, int row, int column)
{
    return grid->model()->index(row, column).data().toString();
}

} // namespace admintest
