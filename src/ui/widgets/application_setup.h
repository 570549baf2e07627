#pragma once

class QApplication;

namespace lw {

// The application-wide settings every window relies on: the title, the hint timing and
// the user-interface font the fixed window layouts were drawn for.
void setUpApplication(QApplication& application);

} // namespace lw
