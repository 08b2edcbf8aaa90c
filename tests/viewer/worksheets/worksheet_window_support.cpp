/*
 * Builds the small workspace that the window tests run in and performs the student's typing,
 * clicking and closing. SetUp lays out fresh program and documents folders, points the program at
 * them, pins the date and then shows the MDI frame. show() docks worksheets in that frame and
 * keeps them in windows, and the input helpers act on the references it returns. TearDown lets the
 * worksheets go before the frame that holds them, then clears the date and the program folder.
 */
#include "tests/viewer/worksheets/worksheet_window_support.h"

#include "tests/support/test_env.h"
#include "viewer/shell/mod_global.h"
#include "viewer/worksheets/frm_ergasia.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

namespace wstest {

Frame::Frame()
{
    setObjectName(QStringLiteral("Frame"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_area = new QMdiArea(this);
    layout->addWidget(m_area);
    resize(800, 560);
}

void WorksheetWindowTest::SetUp()
{
    programFolder = testenv::freshDir(QStringLiteral("program"));
    QDir(programFolder).mkpath(QStringLiteral("Ormelina/Pictures"));
    QDir(programFolder).mkpath(QStringLiteral("Ormelina/DOCs"));
    modGlobal::setProgramFolder(programFolder);
    // The templates as the build made them, in the program's own content folder.
    const QDir built(QStringLiteral(ORMELINA_WORKSHEET_TEMPLATES_DIR));
    for (const QString &name : built.entryList({ QStringLiteral("*.docx") }, QDir::Files))
        QFile::copy(built.filePath(name), programFolder + QStringLiteral("/Ormelina/DOCs/") + name);
    QImage sketch(120, 80, QImage::Format_RGB32);
    sketch.fill(Qt::white);
    // A failed ASSERT ends SetUp and gtest skips the test body, but TearDown still runs.
    ASSERT_TRUE(sketch.save(programFolder + QStringLiteral("/Ormelina/Pictures/P000074.bmp"), "BMP"));

    documents = testenv::freshDir(QStringLiteral("documents"));
    folders = std::make_unique<worksheets::ScopedWorksheetFolders>(QString(), documents);
    worksheets::WorksheetDocument::setToday([] { return QDate(2002, 3, 5); });

    frame = std::make_unique<Frame>();
    frame->show();
    QApplication::setActiveWindow(frame.get());
}

void WorksheetWindowTest::TearDown()
{
    windows.clear();
    frame.reset();
    worksheets::WorksheetDocument::setToday(nullptr);
    platform::Form::destroySharedForms();
    modGlobal::setProgramFolder(QString());
}

frmErgasia &WorksheetWindowTest::show(int number)
{
    // The vector holds pointers, so references handed out earlier stay valid when it grows.
    windows.push_back(std::make_unique<frmErgasia>(number));
    frmErgasia &worksheet = *windows.back();
    worksheet.setMdiArea(frame->area());
    worksheet.show();
    return worksheet;
}

bool WorksheetWindowTest::closeByUser(frmErgasia &worksheet)
{
    // Without a sub window nothing is closed, and the result just reports whether the form is
    // loaded.
    if (QWidget *sub = worksheet.subWindow())
        sub->close();
    return !worksheet.isLoaded();
}

void WorksheetWindowTest::type(frmErgasia &worksheet, int box, const QString &text)
{
    QWidget *widget = worksheet.txt(box);
    ASSERT_NE(widget, nullptr);
    if (auto *edit = qobject_cast<QPlainTextEdit *>(widget)) {
        edit->moveCursor(QTextCursor::End);
        edit->insertPlainText(text);
    } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        // end(false) drops a selection as well as moving the cursor, so insert adds to the text
        // instead of replacing it.
        edit->end(false);
        edit->insert(text);
    }
}

void WorksheetWindowTest::click(QWidget *widget)
{
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

int WorksheetWindowTest::heightTwips(const frmErgasia &worksheet) const
{
    return platform::Geometry::pixelsToTwipsY(worksheet.outerGeometry().height());
}

} // namespace wstest
