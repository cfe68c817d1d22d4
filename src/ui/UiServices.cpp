/*
 * Each method hands its arguments to the std::function slot that another area has filled, and goes
 * through Guarded to do so. Guarded turns an empty slot or an exception into the caller's
 * fallback: the id itself for a text, null for a window or a blink. All slots live in the one
 * object that Get returns.
 */
#include "ui/UiServices.h"

#include "engine/core/Log.h"

#include <exception>
#include <type_traits>

namespace {

// The slots hold other areas' code: one that throws must not take the caller (a button handler, a
// delayed action) down with it.
template <typename Result, typename Fn, typename... Args>
Result Guarded(const char* what, Result fallback, const Fn& fn, Args&&... args) {
    // Calling an empty std::function throws, so without this test a slot not yet filled would be
    // logged as a failure.
    if (!fn) {
        return fallback;
    }
    try {
        // The decltype is not evaluated, so a moved argument is consumed just once, by the real
        // call. A void slot has no value to hand on and answers the fallback.
        if constexpr (std::is_void_v<decltype(fn(std::forward<Args>(args)...))>) {
            fn(std::forward<Args>(args)...);
            return fallback;
        } else {
            return fn(std::forward<Args>(args)...);
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("UI service ") + what + " failed: " + e.what());
    } catch (...) {
        engine::Log::Error(std::string("UI service ") + what + " failed");
    }
    return fallback;
}

// Gives the void slots a Result type, since a parameter cannot be of type void.
struct Nothing {};

} // namespace

UiServices& UiServices::Get() {
    static UiServices services;
    return services;
}

void UiServices::Reset() {
    // Assigns over the one object instead of replacing it, so references obtained from Get stay
    // valid.
    Get() = UiServices{};
}

void UiServices::DoShake(float times) const {
    Guarded("DoShake", Nothing{}, m_DoShake, times);
}
void UiServices::ShowTop(const std::string& id) const {
    Guarded("ShowTop", Nothing{}, m_ShowTop, id);
}
void UiServices::HideTopText() const {
    Guarded("HideTopText", Nothing{}, m_HideTopText);
}
void UiServices::PlayEffect(const std::string& name) const {
    Guarded("PlayEffect", Nothing{}, m_PlayEffect, name);
}
void UiServices::StopEffect() const {
    Guarded("StopEffect", Nothing{}, m_StopEffect);
}
void UiServices::PlayEffectNoSuccession(const std::string& name) const {
    Guarded("PlayEffectNoSuccession", Nothing{}, m_PlayEffectNoSuccession, name);
}
void UiServices::PlayBGM(const std::string& name) const {
    Guarded("PlayBGM", Nothing{}, m_PlayBGM, name);
}

std::string UiServices::GetText(const std::string& id) const {
    // With no text to give, the id comes back: GetText("129") answers "129".
    return Guarded("GetText", id, m_GetText, id);
}

Window_Chat* UiServices::StartChat(const std::string& paragraphId, bool isSave, bool isPureText) const {
    // The cast makes Result deduce as Window_Chat*; a bare nullptr would deduce its own type,
    // which cannot hold the slot's answer.
    return Guarded("StartChat", static_cast<Window_Chat*>(nullptr), m_StartChat, paragraphId, isSave,
                   isPureText);
}

Window_Chat* UiServices::StartChat1(const std::string& paragraphId, Action finished, bool isSave,
                                    bool isPureText) const {
    // If the slot is empty, finished is dropped without being called, so a caller that waits for
    // it has to test for null.
    return Guarded("StartChat1", static_cast<Window_Chat*>(nullptr), m_StartChat1, paragraphId,
                   std::move(finished), isSave, isPureText);
}

Window_Bag* UiServices::GetBag() const {
    return Guarded("GetBag", static_cast<Window_Bag*>(nullptr), m_GetBag);
}

Blink* UiServices::RunBlink(engine::Image& image, float duration, int blinks, Action end) const {
    return Guarded("RunBlink", static_cast<Blink*>(nullptr), m_RunBlink, image, duration, blinks,
                   std::move(end));
}
