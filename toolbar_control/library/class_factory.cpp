/*
 * Makes toolbar widgets for a host and counts the references to the factory itself. Construction
 * and destruction report to ServerState, as do locks, and that shared state decides whether the
 * library may be unloaded.
 */
#include "toolbar_control/library/class_factory.h"

#include "toolbar_control/library/my_tool_bar.h"
#include "toolbar_control/library/server_state.h"
#include "toolbar_control/pelindra_identity.h"

#include <QApplication>

namespace pelindra {

MyToolBarFactory::MyToolBarFactory()
{
    ServerState::objectCreated();
}

MyToolBarFactory::~MyToolBarFactory()
{
    ServerState::objectDestroyed();
}

std::uint32_t MyToolBarFactory::AddRef()
{
    // The count starts at 1, so whoever receives a new factory already owns a reference and need
    // not call this.
    return ++m_references;
}

std::uint32_t MyToolBarFactory::Release()
{
    // The new count is kept in a local, because the members are gone once the object has deleted
    // itself.
    const std::uint32_t left = --m_references;
    if (left == 0)
        delete this;
    return left;
}

component::HResult MyToolBarFactory::CreateInstance(
    const QUuid &interfaceId, QWidget *parent, QWidget **control)
{
    if (!control)
        return component::kInvalidPointer;
    *control = nullptr;
    // A null id stands for the default interface and passes.
    if (!interfaceId.isNull() && interfaceId != kMyToolBarInterfaceId)
        return component::kNoInterface;
    // A control is a widget: without the host's application object there is nothing to make it in.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return component::kFail;
    *control = new MyToolBar(parent);
    return component::kOk;
}

component::HResult MyToolBarFactory::LockServer(bool lock)
{
    if (lock)
        ServerState::lock();
    else
        ServerState::unlock();
    return component::kOk;
}

} // namespace pelindra
