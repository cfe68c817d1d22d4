#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

#include "engine/core/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Sprite;

// The device's own dialogs on this desktop build: a one- or two-button alert and a consent dialog with
// links, each drawn as a modal overlay above every canvas, and the web view, which is the desktop's
// browser. The engine knows no game names: whoever opens a dialog says where its answer goes, and the
// answer travels as a native message, exactly as the device's dialog would send it.
//
// A dialog's root object is "[NativeAlert]" or "[NativePrivacy]"; under it "Shade" swallows every tap
// below, and "Panel" holds "Title", "Message", the buttons "Button1" (and "Button2") and, for consent,
// the links "Link1", "Link2", ... A newer dialog draws above an older one. Pressing a button sends the
// answer and closes the dialog; a link opens its address and leaves the dialog up. Main thread only.
//
//   NativeDialogs::Get().ShowAlert("提示", "确认退出游戏?", "退出", "取消", {"Z_SDK", "AlertCallBack"});
//   // a tap on "退出" sends AlertCallBack "1" to "Z_SDK"
class NativeDialogs final : public EngineService {
public:
    // Where a dialog's answer goes: the method of a named object, with one string argument.
    struct Reply {
        std::string object;
        std::string method;
    };
    struct Link {
        std::string text;
        std::string url;
    };
    enum class Kind { Alert, Privacy };
    struct Dialog {
        int id = 0;
        Kind kind = Kind::Alert;
        std::string title;
        std::string message;
        // Alert: one or two texts; consent: the accept button's text.
        std::vector<std::string> buttons;
        std::vector<Link> links;
        Reply reply;
    };

    // How dialogs are drawn: the game gives its art; without it they are plain boxes. Sprites draw sliced.
    struct Look {
        std::shared_ptr<Sprite> panel;
        std::shared_ptr<Sprite> button;       // Button1
        std::shared_ptr<Sprite> secondButton; // Button2 of an alert
        std::shared_ptr<Sprite> buttonPressed;
        std::shared_ptr<Sprite> secondButtonPressed;
        Color panelColor{0.16f, 0.17f, 0.2f, 1};
        Color buttonColor{0.3f, 0.45f, 0.75f, 1};
        Color titleColor{1, 1, 1, 1};
        Color messageColor{0.9f, 0.9f, 0.9f, 1};
        Color linkColor{0.55f, 0.75f, 1, 1};
        Color buttonTextColor{1, 1, 1, 1};
    };

    [[nodiscard]] static NativeDialogs& Get();

    // Dialogs opened from now on are drawn this way.
    void SetLook(Look look) { m_look = std::move(look); }

    // An empty second button gives a one-button alert. Button n answers with the text "n".
    int ShowAlert(const std::string& title, const std::string& message, const std::string& button1,
                  const std::string& button2, Reply reply);
    // The accept button answers with an empty text; nothing else answers.
    int ShowPrivacy(const std::string& title, const std::string& content, std::vector<Link> links,
                    const std::string& button, Reply reply);
    // The web view: the desktop's browser in the window, only recorded headless.
    static void ShowWeb(const std::string& url);

    // Dialogs on screen, oldest first.
    [[nodiscard]] std::vector<Dialog> Open() const;
    // Every dialog shown in this run, oldest first.
    [[nodiscard]] const std::vector<Dialog>& Shown() const { return m_shown; }
    // What a tap on button n (1-based) of an open dialog does; false for a closed dialog or no such button.
    bool Press(int id, int button);
    // What a tap on link n (1-based) does.
    bool PressLink(int id, int link);

    static constexpr const char* kAlertObject = "[NativeAlert]";
    static constexpr const char* kPrivacyObject = "[NativePrivacy]";

    ~NativeDialogs() override;

private:
    struct OnScreen {
        Dialog dialog;
        Ref<GameObject> root;
    };
    int Add(Dialog dialog);
    void Build(OnScreen& entry);
    [[nodiscard]] OnScreen* Find(int id);

    Look m_look;
    int m_nextId = 1;
    std::vector<Dialog> m_shown;
    std::vector<OnScreen> m_open;
};

} // namespace engine
