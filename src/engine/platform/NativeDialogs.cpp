/*
 * Builds modal dialogs from ordinary UI objects and sends their answers as native messages.
 * ShowAlert and ShowPrivacy fill a Dialog, Add numbers and stores it, and Build makes the objects
 * and ties each click to Press or PressLink by id. Press closes the dialog and then sends the
 * answer; PressLink only opens an address. m_open holds what is on screen, while m_shown keeps a
 * copy of each dialog for the whole run.
 */
#include "engine/platform/NativeDialogs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/NativeMessages.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {
namespace {

// Above every game canvas and below the ad stand-in's overlay, which a dialog never covers.
constexpr int kFirstSortingOrder = 31000;
constexpr Vec2 kPanelSize{720, 380};
constexpr Color kShade{0, 0, 0, 0.6f};

// A drawn picture stretched between its borders, or a plain box in `color` when there is none.
void Paint(Image* image, const std::shared_ptr<Sprite>& sprite, Color color) {
    if (sprite) {
        image->SetSprite(sprite);
        image->SetType(ImageType::Sliced);
        // White leaves the sprite's own colours untinted; the color argument counts only without a
        // sprite.
        image->SetColor(Color::White());
    } else {
        image->SetColor(color);
    }
}

GameObject* MakeRect(const std::string& name, GameObject* parent, Vec2 position, Vec2 size) {
    GameObject* g = GameObject::Create(name, parent, true);
    g->rectTransform()->SetAnchoredPosition(position);
    g->rectTransform()->SetSizeDelta(size);
    return g;
}

Text* MakeText(const std::string& name, GameObject* parent, Vec2 position, Vec2 size, const std::string& text,
               int fontSize, Color color) {
    GameObject* g = MakeRect(name, parent, position, size);
    auto* t = g->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->SetColor(color);
    // The text takes no taps, so one on a button's label reaches the button's image beneath it.
    t->SetRaycastTarget(false);
    return t;
}

Button* MakeButton(const std::string& name, GameObject* parent, Vec2 position, Vec2 size,
                   const std::string& label, const std::shared_ptr<Sprite>& face, Color faceColor, Color labelColor) {
    GameObject* g = MakeRect(name, parent, position, size);
    Paint(g->AddComponent<Image>(), face, faceColor);
    auto* button = g->AddComponent<Button>();
    Text* text = MakeText("Text", g, {0, 0}, size, label, 24, labelColor);
    // Stretches the label over the whole button, replacing the fixed size MakeText gave it.
    text->rectTransform()->SetAnchors({0, 0}, {1, 1});
    text->rectTransform()->SetSizeDelta({0, 0});
    return button;
}

} // namespace

NativeDialogs& NativeDialogs::Get() {
    return Engine::Current().Service<NativeDialogs>();
}

NativeDialogs::~NativeDialogs() = default;

int NativeDialogs::ShowAlert(const std::string& title, const std::string& message, const std::string& button1,
                             const std::string& button2, Reply reply) {
    Dialog d;
    d.kind = Kind::Alert;
    d.title = title;
    d.message = message;
    d.buttons.push_back(button1);
    // Without a second text the alert has one button, and Press(id, 2) returns false.
    if (!button2.empty()) {
        d.buttons.push_back(button2);
    }
    d.reply = std::move(reply);
    return Add(std::move(d));
}

int NativeDialogs::ShowPrivacy(const std::string& title, const std::string& content, std::vector<Link> links,
                               const std::string& button, Reply reply) {
    Dialog d;
    d.kind = Kind::Privacy;
    d.title = title;
    d.message = content;
    d.buttons.push_back(button);
    d.links = std::move(links);
    d.reply = std::move(reply);
    return Add(std::move(d));
}

void NativeDialogs::ShowWeb(const std::string& url) {
    Application::OpenURL(url);
}

// The copy for m_shown must be made before the dialog is moved into m_open. Build works on a
// reference into m_open, so nothing may be added to that vector while it runs.
int NativeDialogs::Add(Dialog dialog) {
    dialog.id = m_nextId++;
    m_shown.push_back(dialog);
    m_open.push_back({std::move(dialog), {}});
    Build(m_open.back());
    return m_open.back().dialog.id;
}

void NativeDialogs::Build(OnScreen& entry) {
    const Dialog& d = entry.dialog;
    GameObject* root =
        GameObject::Create(d.kind == Kind::Alert ? kAlertObject : kPrivacyObject, nullptr, true);
    root->SetPersistent(true);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    // Ids grow from 1, so the first dialog sorts at 31001 and the next at 31002, above it.
    canvas->SetSortingOrder(kFirstSortingOrder + d.id);
    root->AddComponent<GraphicRaycaster>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetMatchWidthOrHeight(1); // the panel keeps its height on wide and narrow screens alike
    canvas->FitToScreen(Application::ScreenWidth(), Application::ScreenHeight());

    GameObject* shade = MakeRect("Shade", root, {0, 0}, {0, 0});
    shade->rectTransform()->SetAnchors({0, 0}, {1, 1});
    shade->rectTransform()->SetSizeDelta({0, 0});
    auto* shadeImage = shade->AddComponent<Image>();
    shadeImage->SetColor(kShade);
    shadeImage->SetRaycastTarget(true); // modal: nothing below takes a tap

    GameObject* panel = MakeRect("Panel", root, {0, 0}, kPanelSize);
    Paint(panel->AddComponent<Image>(), m_look.panel, m_look.panelColor);
    MakeText("Title", panel, {0, 138}, {640, 50}, d.title, 30, m_look.titleColor);
    MakeText("Message", panel, {0, 40}, {640, 140}, d.message, 22, m_look.messageColor);

    // The click handlers keep the id and not a reference to the entry, because entries move in
    // memory when m_open grows or shrinks.
    const int id = d.id;
    const float linkWidth = 200;
    // Centres the row of links: three start at -200 and sit at -200, 0 and 200, two sit at -100
    // and 100. Each is 190 wide, which leaves a gap of 10.
    const float linksLeft = -(static_cast<float>(d.links.size()) - 1) * linkWidth * 0.5f;
    for (size_t i = 0; i < d.links.size(); ++i) {
        // The face is fully transparent, so only the text is seen, while the image still gives the
        // link an area to tap.
        Button* link = MakeButton("Link" + std::to_string(i + 1), panel,
                                  {linksLeft + static_cast<float>(i) * linkWidth, -60}, {linkWidth - 10, 40},
                                  d.links[i].text, nullptr, {0, 0, 0, 0}, m_look.linkColor);
        const int n = static_cast<int>(i) + 1;
        link->onClick.AddListener(std::function<void()>([this, id, n] { PressLink(id, n); }));
    }

    const bool two = d.buttons.size() > 1;
    for (size_t i = 0; i < d.buttons.size(); ++i) {
        // Two buttons have centres 300 apart and are 260 wide, leaving 40 between them; a single
        // one sits in the middle.
        const float x = two ? (i == 0 ? -150.f : 150.f) : 0.f;
        // Without art of its own the second button borrows both the normal and the pressed sprite
        // of the first, so the two states match.
        const bool first = i == 0 || !m_look.secondButton;
        Button* b = MakeButton("Button" + std::to_string(i + 1), panel, {x, -125}, {260, 68}, d.buttons[i],
                               first ? m_look.button : m_look.secondButton, m_look.buttonColor,
                               m_look.buttonTextColor);
        b->SetSpriteSwap(first ? m_look.buttonPressed : m_look.secondButtonPressed, nullptr);
        const int n = static_cast<int>(i) + 1;
        b->onClick.AddListener(std::function<void()>([this, id, n] { Press(id, n); }));
    }
    // Find treats an entry without a root as gone and erases it, so the root must be set before
    // anyone looks the dialog up.
    entry.root = root;
}

// The pointer leads into m_open and is good only until an entry is added or erased.
NativeDialogs::OnScreen* NativeDialogs::Find(int id) {
    // A dialog whose objects went some other way is no longer on screen.
    std::erase_if(m_open, [](const OnScreen& e) { return !e.root; });
    for (auto& e : m_open) {
        if (e.dialog.id == id) {
            return &e;
        }
    }
    return nullptr;
}

std::vector<NativeDialogs::Dialog> NativeDialogs::Open() const {
    std::vector<Dialog> out;
    for (const auto& e : m_open) {
        // This method is const, so it skips entries whose objects are gone and leaves erasing them
        // to Find.
        if (e.root) {
            out.push_back(e.dialog);
        }
    }
    return out;
}

bool NativeDialogs::Press(int id, int button) {
    OnScreen* e = Find(id);
    // Buttons count from 1, so 0 is refused like a number past the last button, and the dialog
    // stays up.
    if (!e || button < 1 || button > static_cast<int>(e->dialog.buttons.size())) {
        return false;
    }
    // The accept button of the consent dialog carries no text; an alert says which button it was.
    std::string answer = e->dialog.kind == Kind::Alert ? std::to_string(button) : std::string();
    // Copied out, as the answer was, because erasing the entry below leaves e dangling.
    Reply reply = e->dialog.reply;
    GameObject::Destroy(e->root.Get());
    // Erased before the answer is sent, so a second press with this id finds nothing and returns
    // false; a dialog answers once at most.
    std::erase_if(m_open, [id](const OnScreen& o) { return o.dialog.id == id; });
    if (reply.object.empty() || reply.method.empty()) {
        Log::Warning("native dialog " + std::to_string(id) + ": no reply target, the answer is dropped");
        // The press still counts, as the dialog has been closed even though no message goes out.
        return true;
    }
    NativeMessages::Send(reply.object, reply.method, answer);
    return true;
}

bool NativeDialogs::PressLink(int id, int link) {
    OnScreen* e = Find(id);
    if (!e || link < 1 || link > static_cast<int>(e->dialog.links.size())) {
        return false;
    }
    // Link numbers start at 1 and the vector at 0, so link 1 opens links[0].
    ShowWeb(e->dialog.links[static_cast<size_t>(link) - 1].url);
    return true;
}

} // namespace engine
