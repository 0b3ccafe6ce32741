#include "platform/printsupport.h"

#include "platform/moduleloader.h"

// Linked in by the builds that take no modules (the tests', the sanitizers');
// elsewhere null, and the print module is loaded.
extern "C" __attribute__((weak)) tamsel::PrintSupport* tamselPrintSupport();

namespace tamsel {

PrintSupport* printSupport(QString* reason) {
    // The module's one object, kept for the run; a module that could not be
    // loaded is tried again at the next print.
    static PrintSupport* support = nullptr;
    if (support) return support;
    QString problem;
    const auto entry =
        serviceEntry<PrintSupportEntry>(&tamselPrintSupport, "libtamsel-print.so", "tamselPrintSupport", &problem);
    if (!entry) {
        if (reason) *reason = QStringLiteral("the print module could not be loaded: ") + problem;
        return nullptr;
    }
    support = entry();
    return support;
}

}  // namespace tamsel
