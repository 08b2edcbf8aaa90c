/*
 * Shared ground of the toolbar tests. RegisteredLibrary points the registry variable at a new
 * store before it loads and registers the library, so a HostWindow made in a test finds the class
 * there and nowhere else. HostWindow creates the control through a ControlSite, docks and shows
 * it, and collects the keys of its clicks. The picture helpers bring screen content and bitmaps
 * into one pixel format, so that they can be compared directly.
 */
#pragma once

#include "platform/ui/geometry.h"
#include "tests/support/test_env.h"
#include "toolbar_control/host/control_site.h"
#include "toolbar_control/host/server_library.h"
#include "toolbar_control/pelindra_identity.h"

#include <QCoreApplication>
#include <QImage>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace toolbartest {

// The path is compiled in through a macro that the build defines.
inline QString libraryPath()
{
    return QStringLiteral(PELINDRA_LIBRARY_PATH);
}

// Every test gets a registry store of its own, with the library registered in it by its own
// DllRegisterServer.
class RegisteredLibrary : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedRegistry = qgetenv("ORMELINA_REGISTRY");
        registryPath = testenv::freshDir(QStringLiteral("registry")) + QStringLiteral("/registry");
        // Set before registerServer, which writes into the store that this variable names. A fatal
        // failure in SetUp makes GoogleTest skip the test's body.
        qputenv("ORMELINA_REGISTRY", registryPath.toUtf8());
        ASSERT_EQ(library.load(), component::kOk) << qPrintable(library.errorString());
        ASSERT_EQ(library.registerServer(), component::kOk);
    }
    void TearDown() override { qputenv("ORMELINA_REGISTRY", m_savedRegistry); }

    // Fixes the scale at 15 twips per pixel, so that the expected places do not depend on the
    // screen. A test may override it for a narrower scope.
    platform::ScopedTwipsPerPixel twips { 15, 15 };
    QString registryPath;
    component::ServerLibrary library { libraryPath() };

private:
    QByteArray m_savedRegistry;
};

// A viewer's main window in small: the toolbar docked along its top, its clicks collected.
class HostWindow
{
public:
    HostWindow()
    {
        window.resize(800, 200);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        // The window is its parent and deletes it. The lambda below keeps this object's address,
        // so a HostWindow must stay where it was built.
        site = new component::ControlSite(&window);
        QObject::connect(
            site, &component::ControlSite::ButtonClick, [this](const QString &key) { keys << key; });
    }

    bool create(const QUuid &classId = pelindra::kMyToolBarClassId)
    {
        // The control exists only after this succeeds; toolbar, img and click must not be used
        // before. After a failure the window stays hidden and the site holds the error.
        if (!site->create(classId, pelindra::kMyToolBarInterfaceId))
            return false;
        auto *layout = static_cast<QVBoxLayout *>(window.layout());
        layout->addWidget(site->control());
        layout->addStretch();
        window.show();
        // Lets the layout and the show take effect, as the mouse helpers need a native window and
        // final positions.
        QCoreApplication::processEvents();
        return true;
    }

    QWidget *toolbar() const { return site->control(); }
    QWidget *img(int index) const
    {
        return toolbar()->findChild<QWidget *>(QStringLiteral("img%1").arg(index));
    }
    // The centre of a button in the window's coordinates.
    QPoint centreOf(int index) const { return img(index)->mapTo(&window, img(index)->rect().center()); }

    void click(int index, Qt::MouseButton button = Qt::LeftButton)
    {
        // Sent to the window and not to the button, so that Qt's own hit testing picks the
        // receiver.
        QTest::mouseClick(window.windowHandle(), button, Qt::NoModifier, centreOf(index));
    }

    QWidget window;
    component::ControlSite *site = nullptr;
    QStringList keys;
};

// The picture a button shows, and a bitmap of the library's resources, in one format.
inline QImage shown(QWidget *widget)
{
    // QImage also compares the format, so both sides are converted to the same one.
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline QImage bitmap(int number)
{
    return QImage(QStringLiteral(":/Pelindra/bitmaps/%1.bmp").arg(number))
        .convertToFormat(QImage::Format_RGB32);
}

// The keys in button order: the entry at index i is what clicking img i reports.
inline const QStringList &expectedKeys()
{
    static const QStringList keys { QStringLiteral("exit"), QStringLiteral("first"), QStringLiteral("prev"),
        QStringLiteral("Ploigisi"), QStringLiteral("Network"), QStringLiteral("e-mail"),
        QStringLiteral("Sound"), QStringLiteral("Search"), QStringLiteral("Notes"), QStringLiteral("drawing"),
        QStringLiteral("SearchResources") };
    return keys;
}

} // namespace toolbartest
