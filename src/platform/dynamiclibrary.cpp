/*
 * Opens libraries and looks up symbols by name, keeping the first failure as the one reported.
 */
#include "platform/dynamiclibrary.h"

#include <dlfcn.h>

namespace tamsel {

void* DynamicLibrary::open(std::initializer_list<const char*> names, QString* why) {
    QString reason;
    for (const char* name : names) {
        // RTLD_NOW makes unresolved symbols fail here, not at a later call.
        if (void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL)) return handle;
        if (reason.isEmpty()) reason = QString::fromLocal8Bit(dlerror());
    }
    if (why) *why = reason;
    return nullptr;
}

void* DynamicLibrary::Resolver::symbol(const char* name) {
    void* found = dlsym(m_handle, name);
    if (!found && m_missing.isEmpty()) m_missing = QString::fromLatin1(name);
    return found;
}

}  // namespace tamsel
