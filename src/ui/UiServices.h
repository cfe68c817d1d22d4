#pragma once
#include <functional>
#include <string>

class Window_Bag;
class Window_Chat;

// Where the interactive-object base reaches classes that are built elsewhere: the root canvas's shake and
// top texts, and the dialogue and bag windows. Each owner fills its slot once when it starts
// (`UiServices::Get().m_ShowTop = ...`). An empty slot does nothing and answers null, so the base runs,
// and is tested, before those owners exist. Main thread only.
struct UiServices {
    using Action = std::function<void()>;
    using NameAction = std::function<void(const std::string& name)>;

    // Root canvas: UIRoot::DoShake(times), ShowTop(text id or text), HideTopText(). The live UIRoot fills
    // these when it wakes and empties them when it goes.
    std::function<void(float times)> m_DoShake;
    NameAction m_ShowTop;
    Action m_HideTopText;

    // Dialogue window: Window_Chat::StartChat without a finish callback, and StartChat1 with a
    // parameterless one. Both answer the window that runs the paragraph, or null when it is refused.
    std::function<Window_Chat*(const std::string& paragraphId, bool isSave, bool isPureText)> m_StartChat;
    std::function<Window_Chat*(const std::string& paragraphId, Action finished, bool isSave, bool isPureText)>
        m_StartChat1;

    // Inventory window: Window_Bag::GetWindow().
    std::function<Window_Bag*()> m_GetBag;

    [[nodiscard]] static UiServices& Get();
    // Empties every slot (tests, a fresh start).
    static void Reset();

    // The calls the base makes. A slot that throws is logged and answers empty.
    void DoShake(float times) const;
    void ShowTop(const std::string& id) const;
    void HideTopText() const;
    Window_Chat* StartChat(const std::string& paragraphId, bool isSave, bool isPureText) const;
    Window_Chat* StartChat1(const std::string& paragraphId, Action finished, bool isSave,
                            bool isPureText) const;
    [[nodiscard]] Window_Bag* GetBag() const;
};
