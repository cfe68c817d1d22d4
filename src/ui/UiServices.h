#pragma once
#include <functional>
#include <string>

namespace engine {
class Image;
}
class Blink;
class Window_Bag;
class Window_Chat;

// Where the interactive-object base and the UI helpers reach classes that are built elsewhere: the root
// canvas's shake and top texts, the sound manager, the language texts, the dialogue and bag windows and
// the blink widget. Each owner fills its slot once when it starts (`UiServices::Get().m_PlayEffect =
// ...`). An empty slot does nothing and answers empty (null window, the id itself as text), so the base
// runs, and is tested, before those owners exist. Main thread only.
struct UiServices {
    using Action = std::function<void()>;
    using NameAction = std::function<void(const std::string& name)>;

    // Root canvas: UIRoot::DoShake(times), ShowTop(text id or text), HideTopText().
    std::function<void(float times)> m_DoShake;
    NameAction m_ShowTop;
    Action m_HideTopText;

    // Sound manager: effects and music by clip name.
    NameAction m_PlayEffect;
    Action m_StopEffect;
    NameAction m_PlayEffectNoSuccession;
    NameAction m_PlayBGM;

    // Language texts: LanguageManager::GetText(id).
    std::function<std::string(const std::string& id)> m_GetText;

    // Dialogue window: Window_Chat::StartChat without a finish callback, and StartChat1 with a
    // parameterless one. Both answer the window that runs the paragraph, or null when it is refused.
    std::function<Window_Chat*(const std::string& paragraphId, bool isSave, bool isPureText)> m_StartChat;
    std::function<Window_Chat*(const std::string& paragraphId, Action finished, bool isSave, bool isPureText)>
        m_StartChat1;

    // Inventory window: Window_Bag::GetWindow().
    std::function<Window_Bag*()> m_GetBag;

    // Blink widget: take or add the Blink of the image's object and start it.
    std::function<Blink*(engine::Image& image, float duration, int blinks, Action end)> m_RunBlink;

    [[nodiscard]] static UiServices& Get();
    // Empties every slot (tests, a fresh start).
    static void Reset();

    // The calls the base makes. A slot that throws is logged and answers empty.
    void DoShake(float times) const;
    void ShowTop(const std::string& id) const;
    void HideTopText() const;
    void PlayEffect(const std::string& name) const;
    void StopEffect() const;
    void PlayEffectNoSuccession(const std::string& name) const;
    void PlayBGM(const std::string& name) const;
    // Without a language manager the id itself is the text.
    [[nodiscard]] std::string GetText(const std::string& id) const;
    Window_Chat* StartChat(const std::string& paragraphId, bool isSave, bool isPureText) const;
    Window_Chat* StartChat1(const std::string& paragraphId, Action finished, bool isSave,
                            bool isPureText) const;
    [[nodiscard]] Window_Bag* GetBag() const;
    Blink* RunBlink(engine::Image& image, float duration, int blinks, Action end) const;
};
