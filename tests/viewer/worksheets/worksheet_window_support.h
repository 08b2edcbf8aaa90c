#pragma once

// What the window tests share: a workspace in small (an MDI frame), the content folder with the
// templates that the build made and the sketch picture, and the outside world scripted.

#include "platform/ui/dialog_service.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "platform/ui/launcher.h"
#include "platform/ui/message_service.h"
#include "viewer/worksheets/worksheet_document.h"

#include <QDate>
#include <QMdiArea>
#include <QPrinter>

#include <gtest/gtest.h>

#include <memory>

class frmErgasia;

namespace wstest {

// An MDI frame like the workspace: closing it asks its children first.
class Frame : public platform::Form
{
public:
    Frame();
    QMdiArea *area() const { return m_area; }

private:
    QMdiArea *m_area;
};

class WorksheetWindowTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A worksheet of the program's records, an MDI child of the frame, shown.
    frmErgasia &show(int number);
    // The window as the student leaves it: through its close box.
    bool closeByUser(frmErgasia &worksheet);
    // Types into a box as the student does.
    void type(frmErgasia &worksheet, int box, const QString &text);
    // A mouse click in the middle of a widget.
    void click(QWidget *widget);
    // The outer height of the window in twips.
    int heightTwips(const frmErgasia &worksheet) const;

    platform::ScopedTwipsPerPixel twips { 15, 15 };
    platform::ScopedMessageRecorder messages;
    platform::ScopedDialogRecorder dialogs;
    platform::ScopedLaunchRecorder launches;
    std::unique_ptr<Frame> frame;
    std::vector<std::unique_ptr<frmErgasia>> windows;
    QString programFolder;
    QString documents;
    std::unique_ptr<worksheets::ScopedWorksheetFolders> folders;
};

} // namespace wstest
