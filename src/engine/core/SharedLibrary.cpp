/*
 * Opens the first loadable library from a list of candidate names and looks up its symbols,
 * logging failures instead of throwing.
 */
#include "engine/core/SharedLibrary.h"

#include "engine/core/Log.h"

#include <dlfcn.h>
#include <string>

namespace engine {

SharedLibrary::SharedLibrary(std::initializer_list<const char*> names) {
    std::string why;
    for (const char* name : names) {
        m_handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (m_handle) {
            // Only the pointer is kept, for later log text, so the names must outlive this object,
            // as string literals do.
            m_name = name;
            return;
        }
        const char* error = dlerror();
        why += std::string(why.empty() ? "" : "; ") + (error ? error : name);
    }
    Log::Error("system library cannot be loaded: " + why);
}

void* SharedLibrary::Find(const char* symbol) const {
    if (!m_handle) {
        return nullptr;
    }
    void* fn = dlsym(m_handle, symbol);
    if (!fn) {
        Log::Error(std::string("system library ") + m_name + " lacks " + symbol);
    }
    return fn;
}

} // namespace engine
