#pragma once

class QGuiApplication;

namespace lw::test {

// The application object that painting and fonts need, for test programs below the
// windows; drawn offscreen unless told otherwise. A window test program's own
// application object serves when it is already there.
QGuiApplication& guiApplication();

} // namespace lw::test
