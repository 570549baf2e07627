/*
 * Takes the default printer's page size when there is such a printer and the size is valid;
 * otherwise the environment's paper configuration or the locale decides.
 */
#include "ui/printing/system_paper.h"

#include <QPrinterInfo>

#include "print/paper_choice.h"

namespace lw {

QPageSize systemPaper()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (!printer.isNull()) {
        const QPageSize paper = printer.defaultPageSize();
        if (paper.isValid())
            return paper;
    }
    return configuredOrLocalePaper(PaperConfiguration::fromEnvironment());
}

} // namespace lw
