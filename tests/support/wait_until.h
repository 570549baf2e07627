#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace lw::test {

// For a condition outside any event loop (another process, a pipe): polls `condition` until
// it holds or `limit` has passed, and says whether it held.
inline bool waitUntil(std::chrono::milliseconds limit, const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace lw::test
