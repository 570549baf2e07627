#pragma once

#include <QtCore/qtestsupport_core.h>
#include <QCoreApplication>
#include <QMetaObject>
#include <chrono>
#include <functional>
#include <memory>

namespace lw::test {

// For a condition outside any event loop (another process, a pipe): waits until `condition`
// holds or `limit` has passed, and says whether it held.
inline bool waitUntil(std::chrono::milliseconds limit, const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, static_cast<int>(limit.count()));
}

// For a check that something did not happen: waits until the event loop has handled every
// event posted before this call. Posted events are handled in order, and the wait looks
// again only between two turns of the loop, so whatever those events started has run to
// its end by then, a modal window's own loop included.
inline bool postedEventsHandled(std::chrono::milliseconds limit = std::chrono::seconds(5))
{
    auto reached = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(QCoreApplication::instance(), [reached] { *reached = true; }, Qt::QueuedConnection);
    return waitUntil(limit, [reached] { return *reached; });
}

} // namespace lw::test
