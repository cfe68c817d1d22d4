#pragma once

#include <initializer_list>

namespace engine {

// A system library opened on first use instead of at start-up, so that a run that never needs it (a
// headless boot, an offline one) does not map it and the libraries it pulls in. Never closed.
class SharedLibrary {
public:
    // Opens the first of `names` that loads; false (logged once per library) when none does.
    explicit SharedLibrary(std::initializer_list<const char*> names);

    [[nodiscard]] bool IsOpen() const { return m_handle != nullptr; }

    // Fills `fn` with the exported symbol; false (logged) when the library lacks it.
    template <typename F>
    bool Load(const char* symbol, F*& fn) const {
        fn = reinterpret_cast<F*>(Find(symbol));
        return fn != nullptr;
    }

private:
    [[nodiscard]] void* Find(const char* symbol) const;

    void* m_handle = nullptr;
    const char* m_name = "";
};

} // namespace engine
