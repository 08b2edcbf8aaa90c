#include "toolbar_control/library/server_state.h"

#include <atomic>

namespace pelindra {

namespace {
std::atomic<int> liveObjects { 0 };
std::atomic<int> locks { 0 };
} // namespace

void ServerState::objectCreated()
{
    ++liveObjects;
}

void ServerState::objectDestroyed()
{
    --liveObjects;
}

void ServerState::lock()
{
    ++locks;
}

void ServerState::unlock()
{
    // An unlock without a lock is ignored rather than letting the count go negative.
    int current = locks.load();
    while (current > 0 && !locks.compare_exchange_weak(current, current - 1)) { }
}

bool ServerState::canUnload()
{
    return liveObjects.load() == 0 && locks.load() == 0;
}

} // namespace pelindra
