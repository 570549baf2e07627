#pragma once

#include <QtCore/qtestsupport_core.h>
#include <chrono>
#include <functional>

namespace lw::test {

// For a condition outside any event loop (another process, a pipe): waits until `condition`
// holds or `limit` has passed, and says whether it held.
inline bool waitUntil(std::chrono::milliseconds limit, const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, static_cast<int>(limit.count()));
}

} // namespace lw::test
