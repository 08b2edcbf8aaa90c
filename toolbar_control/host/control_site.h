#pragma once

#include "toolbar_control/component.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QWidget>

#include <optional>

namespace platform {
class RegistryStore;
}

namespace component {

// The host's side of one control placed in a window: creates the control of a registered class
// and passes its ButtonClick event on. The host never links the control library: the class is
// found in the registry store, its library loaded, and the control made by the library's class
// factory.
//
//   auto *site = new component::ControlSite(window);
//   if (!site->create(pelindra::kMyToolBarClassId, pelindra::kMyToolBarInterfaceId))
//       ... site->result(), site->errorDescription() ...
//   connect(site, &component::ControlSite::ButtonClick, window, &Window::toolbarButtonClick);
//   layout->addWidget(site->control());
class ControlSite : public QObject
{
    Q_OBJECT

public:
    // The control will be a child of host; the site is too.
    explicit ControlSite(QWidget *host);

    // Creates the control through the registry store at its default path. False when the class is
    // not registered, its library is missing or unloadable, or the library will not make it;
    // result() and errorDescription() say why, and nothing was made.
    bool create(const QUuid &classId, const QUuid &interfaceId = QUuid());
    bool create(
        const platform::RegistryStore &store, const QUuid &classId, const QUuid &interfaceId = QUuid());

    // The control, until it is destroyed.
    QWidget *control() const { return m_control; }
    HResult result() const { return m_result; }
    QString errorDescription() const { return m_error; }

    // The library that the registry records for the class, or nullopt when the class is not
    // registered.
    static std::optional<QString> serverPath(const platform::RegistryStore &store, const QUuid &classId);

signals:
    // The control's ButtonClick(ButtonKey).
    void ButtonClick(const QString &buttonKey);

private:
    bool fail(HResult result, const QString &description);

    QWidget *m_host;
    QPointer<QWidget> m_control;
    HResult m_result = kOk;
    QString m_error;
};

} // namespace component
