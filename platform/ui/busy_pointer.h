#pragma once

namespace platform {

// The screen pointer: the hourglass while busy work runs, else the default. Like the platform's
// screen pointer it is set, not stacked: making it default ends the hourglass whoever set it.
class ScreenPointer
{
public:
    static void setBusy(bool busy);
    static bool isBusy();
};

// Shows the hourglass for the life of a scope and restores the default pointer at its end, on
// every path out of it.
class BusyPointer
{
public:
    BusyPointer() { ScreenPointer::setBusy(true); }
    ~BusyPointer() { ScreenPointer::setBusy(false); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};

} // namespace platform
