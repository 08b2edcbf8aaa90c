#pragma once

namespace pelindra {

// What keeps the library in use: live objects (class factories and controls) and locks on the
// class factory. Only the user-interface thread touches them, but the counts are atomic anyway.
class ServerState
{
public:
    static void objectCreated();
    static void objectDestroyed();
    static void lock();
    static void unlock();
    // True when no object is alive and no lock is held.
    static bool canUnload();
};

} // namespace pelindra
