#pragma once
// Opening a shared library at run time and taking functions from it, for the
// outside services the program loads only when they are first used (the
// speech engine, the sound-file codecs). A library is opened once, every
// symbol resolved at load, and never closed.
#include <QString>

#include <initializer_list>

namespace tamsel {

class DynamicLibrary {
public:
    // The first of the names that opens; null with the loader's reason.
    static void* open(std::initializer_list<const char*> names, QString* why);

    // Fills a table of functions by name; names the first one missing.
    class Resolver {
    public:
        explicit Resolver(void* handle) : m_handle(handle) {}
        template <typename F>
        void operator()(const char* name, F* slot) {
            *slot = reinterpret_cast<F>(symbol(name));
        }
        // The first name that could not be found; empty when all were.
        const QString& missing() const { return m_missing; }

    private:
        void* symbol(const char* name);
        void* m_handle;
        QString m_missing;
    };
};

}  // namespace tamsel
