/*
 * Puts a filter in front of Qt's message handler and passes on what it lets through.
 */
#include "app/quiet_messages.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>

namespace lw {
namespace {

QtMessageHandler qtDefaultHandler = nullptr;

void passOnErrorsOnly(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtCriticalMsg && type != QtFatalMsg)
        return;
    if (qtDefaultHandler)
        qtDefaultHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

void keepOnlyQtErrors()
{
    // Call this once: a second call would save the filter as its own target.
    qtDefaultHandler = qInstallMessageHandler(passOnErrorsOnly);
}

} // namespace lw
