#pragma once

#include "toolbar_control/component.h"

#include <atomic>

namespace pelindra {

// The class factory of MyToolBar. Each factory handed out is a live object of the library until
// its last reference is released.
class MyToolBarFactory final : public component::ClassFactory
{
public:
    MyToolBarFactory();

    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    component::HResult CreateInstance(const QUuid &interfaceId, QWidget *parent, QWidget **control) override;
    component::HResult LockServer(bool lock) override;

private:
    ~MyToolBarFactory();

    std::atomic<std::uint32_t> m_references { 1 };
};

} // namespace pelindra
