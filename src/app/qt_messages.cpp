/*
 * Routes Qt's messages, process-wide, to TerminalHost::complain line by line, leaving out empty
 * lines.
 */
#include "app/qt_messages.h"

#include <QString>
#include <QtGlobal>
#include <string>

#include "app/terminal_host.h"

namespace lw {
namespace {

bool quietMessages = false;

void sayQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Quiet mode drops debug, info and warning messages; critical and fatal ones still get
    // through.
    if (quietMessages && type != QtCriticalMsg && type != QtFatalMsg)
        return;
    const std::string text = message.toStdString();
    // A message of several lines says each with the prefix.
    for (std::size_t start = 0; start <= text.size();) {
        const auto end = std::min(text.find('\n', start), text.size());
        if (end > start)
            TerminalHost::complain(text.substr(start, end - start));
        start = end + 1;
    }
}

} // namespace

void routeQtMessages(bool quiet)
{
    // Set before the handler is installed, so its first message already obeys it.
    quietMessages = quiet;
    qInstallMessageHandler(sayQtMessage);
}

} // namespace lw
