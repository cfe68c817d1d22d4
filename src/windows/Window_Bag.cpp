/*
 * Runs the item bar of a chapter: it fills slots from the bag save, tracks one selected slot, and
 * combines or splits items into new ones. Other code reaches it through a port in GameServices,
 * which looks the window up at each call. Adding and removing meet in GetItem and EmptySlot, which
 * keep the save, the held count and the scroll position in step; Sort follows each change. A tap
 * goes to SelectItem, which opens the big view, a pop or the combine panel. CompoundButton only
 * plays the animation; the items change hands when the result is closed.
 */
#include "windows/Window_Bag.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "shell/AssetBundleManager.h"
#include "shell/Config_BagData.h"
#include "shell/DataMgr.h"
#include "shell/GameDataHooks.h"
#include "shell/GameDataManager.h"
#include "shell/LanguageManager.h"
#include "shell/Save_BagData.h"
#include "shell/SoundManager.h"
#include "story/BagItem.h"
#include "story/MissionBase.h"
#include "story/MissionManager.h"
#include "ui/CoroutineManager.h"
#include "ui/GameServices.h"
#include "ui/NotificationCenter.h"
#include "ui/PanelBase.h"
#include "ui/PanelMgr.h"
#include "ui/PopMgr.h"
#include "ui/UIRoot.h"
#include "ui/WindowManager.h"

#include <algorithm>

namespace {

// The first four names are sound effects, while kCombineKey is the prefix of the key saved through
// DataMgr once a combination or split is done.
constexpr const char* kTouchButton = "TouchButton";
constexpr const char* kPickup = "Pickup";
constexpr const char* kCombine0 = "Combine0";
constexpr const char* kCombine = "Combine";
constexpr const char* kCombineKey = "Combine_";
constexpr const char* kMessageRoutine = "BagFloatingText";
// Text ids looked up through LanguageManager. The first three are messages for ShowTop, and
// kPartMissing doubles as the standing instruction in the panel.
constexpr const char* kPlacesFull = "584";
constexpr const char* kPartMissing = "585";
constexpr const char* kWrongPart = "586";
constexpr const char* kResultInstruct = "587";
constexpr const char* kCombineLabel = "588";
constexpr const char* kResultTitle = "202";
constexpr float kMessageSeconds = 3.f;
constexpr float kScrollSeconds = 0.1f;
constexpr float kFlightSeconds = 0.4f;
constexpr float kTurnSeconds = 5.f;
constexpr float kPartFade = 0.5f;
// Has to stay later than the 1.3 s callback in CompoundButton. The result takes 0.3 s to grow from
// there, so touches come back at 1.6 s, just as it reaches full size.
constexpr float kCombineSeconds = 1.6f;
constexpr float kFlightIconSize = 96.f;

engine::Image* Img(const engine::Ref<engine::Image>& ref) {
    return ref.Get();
}

// Takes null, and calls SetActive only on a real change, so callers can repeat it freely without
// switching the object again.
void SetShown(engine::Image* image, bool shown) {
    if (image && image->gameObject().ActiveSelf() != shown) {
        image->gameObject().SetActive(shown);
    }
}

void SetShown(engine::GameObject* obj, bool shown) {
    if (obj && obj->ActiveSelf() != shown) {
        obj->SetActive(shown);
    }
}

// A turn about z every 5 s, linear, without end.
engine::Tween Turn(engine::Transform& t) {
    engine::Tween turn = engine::RotateTo(t, engine::Vec3{0, 0, 360}, kTurnSeconds, engine::RotateMode::FastBeyond360);
    // Linear easing and a full 360 degrees make the restart seamless: the loop ends at the angle
    // it began with, at a steady 72 degrees per second.
    turn.SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Restart);
    return turn;
}

// A new fade replaces the one running (the panel's opening fade-out lasts longer than a fade-in).
void FadePart(engine::Image* image, float alpha, float seconds) {
    if (image) {
        engine::KillTweens(image);
        engine::Fade(*image, alpha, seconds);
    }
}

// Returns a reference, hence the static empty string for a slot without an item. The reference
// points into the slot's own info, so copy the name before the slot is emptied or refilled, as Fly
// does.
const std::string& NameOf(const BagItem& slot) {
    static const std::string none;
    return slot.m_Info ? slot.m_Info->m_ItemName : none;
}

// The bag port of one engine run: every call goes to the run's bag window, once it is made.
class BagWindowPort final : public IBagWindow {
public:
    // The plain questions (Exists, IsSelect, IsSelectItem, SelectedItemName) and RestLanguage stay
    // silent without a window; the other calls go through Bag(), which logs a warning.
    bool Exists() override { return Window_Bag::GetWindow() != nullptr; }
    void RestLanguage() override {
        if (Window_Bag* bag = Window_Bag::GetWindow()) {
            bag->RestLanguage();
        }
    }
    bool IsSelect(const std::string& name) override {
        Window_Bag* bag = Window_Bag::GetWindow();
        return bag && bag->IsSelect(name);
    }
    bool IsSelectItem() override {
        Window_Bag* bag = Window_Bag::GetWindow();
        return bag && bag->IsSelectItem();
    }
    void CancelUnSelect() override {
        if (Window_Bag* bag = Bag("CancelUnSelect()")) {
            bag->CancelUnSelect();
        }
    }
    BagItem* GetItem(const std::string& itemName, engine::RectTransform* initPoint) override {
        Window_Bag* bag = Bag("GetItem(" + itemName + ")");
        return bag ? bag->GetItem(itemName, initPoint) : nullptr;
    }
    void GetItemId(const std::string& name, bool floating, bool saveData) override {
        if (Window_Bag* bag = Bag("GetItemId(" + name + ")")) {
            (void)bag->GetItemId(name, floating, saveData);
        }
    }
    bool DeleteItem(const std::string& name) override {
        Window_Bag* bag = Bag("DeleteItem(" + name + ")");
        return bag && bag->DeleteItem(name);
    }
    void CloseBagPop(const std::string& itemName) override {
        if (Window_Bag* bag = Bag("CloseBagPop(" + itemName + ")")) {
            bag->CloseBagPop(itemName);
        }
    }
    void InitBag() override {
        if (Window_Bag* bag = Bag("InitBag()")) {
            bag->InitBag();
        }
    }
    void SelectItem(BagItem& item) override {
        if (Window_Bag* bag = Bag("SelectItem")) {
            bag->SelectItem(item);
        }
    }
    std::string SelectedItemName() override {
        Window_Bag* bag = Window_Bag::GetWindow();
        BagItem* selected = bag ? bag->SelectedItem() : nullptr;
        return selected ? NameOf(*selected) : std::string();
    }
    void UseItem(bool destroy) override {
        if (Window_Bag* bag = Bag("UseItem")) {
            bag->UseItem(destroy);
        }
    }

private:
    // Fetches the window anew for each call instead of keeping a pointer, so the port can be
    // installed before the window is made and can outlive it.
    static Window_Bag* Bag(const std::string& call) {
        Window_Bag* bag = Window_Bag::GetWindow();
        if (!bag) {
            engine::Log::Warning("no bag window yet: " + call + " does nothing");
        }
        return bag;
    }
};

} // namespace

void InstallBagWindowPort() {
    // The port becomes the property of GameServices and replaces whatever bag port was set there.
    GameServices::Get().bag = std::make_unique<BagWindowPort>();
}

void Window_Bag::Reflect(engine::TypeBuilder<Window_Bag>& t) {
    // Members are registered under string names, so code that finds them by name depends on these
    // strings: renaming a member here means checking those users too.
    t.Base<WindowBase>();
    t.Field("m_CombiInfos", &Window_Bag::m_CombiInfos);
    t.Field("m_SplitInfos", &Window_Bag::m_SplitInfos);
    t.Field("m_CSBg", &Window_Bag::m_CSBg);
    t.Field("m_CSIcon", &Window_Bag::m_CSIcon);
    t.Field("m_ScroolRect", &Window_Bag::m_ScroolRect);
    t.Field("m_VerticalTrans", &Window_Bag::m_VerticalTrans);
    t.Field("m_BagItemTemplate", &Window_Bag::m_BagItemTemplate);
    t.Field("m_TopText", &Window_Bag::m_TopText);
    t.Field("m_TopMaskBg", &Window_Bag::m_TopMaskBg);
    t.Field("m_lightImage", &Window_Bag::m_lightImage);
    t.Field("m_compoundObject", &Window_Bag::m_compoundObject);
    t.Field("m_hostCompoundIcon", &Window_Bag::m_hostCompoundIcon);
    t.Field("m_secondaryCompoundUpIcon", &Window_Bag::m_secondaryCompoundUpIcon);
    t.Field("m_secondaryCompoundDownIcon", &Window_Bag::m_secondaryCompoundDownIcon);
    t.Field("m_CompoundInstructions", &Window_Bag::m_CompoundInstructions);
    t.Field("m_compoundButton", &Window_Bag::m_compoundButton);
    t.Field("m_compoundBtnText", &Window_Bag::m_compoundBtnText);
    t.Field("m_compoundCompleteObject", &Window_Bag::m_compoundCompleteObject);
    t.Field("m_compoundCompleteIcon", &Window_Bag::m_compoundCompleteIcon);
    t.Field("m_compoundCompleteCloseButton", &Window_Bag::m_compoundCompleteCloseButton);
    t.Field("m_CCompleteText", &Window_Bag::m_CCompleteText);
    t.Field("m_CCompleteInstruct", &Window_Bag::m_CCompleteInstruct);
    t.Field("m_compoundLightImage", &Window_Bag::m_compoundLightImage);
    t.Field("m_maskImage", &Window_Bag::m_maskImage);
    t.Field("m_compoundOverMaskImage", &Window_Bag::m_compoundOverMaskImage);
    t.Method("Btn_CloseBig", &Window_Bag::Btn_CloseBig);
    t.Method("OnClickSetting", &Window_Bag::OnClickSetting);
    t.Method("RestLanguage", &Window_Bag::RestLanguage);
    t.Method("CompoundButton", &Window_Bag::CompoundButton);
    t.Method("DeleteCompoundItem", &Window_Bag::DeleteCompoundItem);
    t.Method("CloseCompoundComplete", &Window_Bag::CloseCompoundComplete);
    t.Method("Btn_BigIconClick", &Window_Bag::Btn_BigIconClick);
    t.Method("CloseCompound", &Window_Bag::CloseCompound);
    t.Method("CancelUnSelect", &Window_Bag::CancelUnSelect);
}

Window_Bag* Window_Bag::OpenWindow() {
    // Null while the UI is hidden, so callers have to test the result.
    if (GameDataManager::IsHideUI) {
        return nullptr;
    }
    return WindowManager::Instance()->OpenWindow<Window_Bag>(WindowName::Window_Bag);
}

Window_Bag* Window_Bag::GetWindow() {
    // Null when there is no window manager or it has no bag window. The port and the reset hook
    // rely on this to do nothing at such times.
    WindowManager* wm = WindowManager::Exists() ? WindowManager::Instance() : nullptr;
    if (!wm || !wm->HasWindow(WindowName::Window_Bag)) {
        return nullptr;
    }
    return wm->GetWindow<Window_Bag>(WindowName::Window_Bag);
}

void Window_Bag::CloseWindow() {
    if (WindowManager* wm = WindowManager::Instance()) {
        wm->CloseWindow(WindowName::Window_Bag);
    }
}

void Window_Bag::Init(WindowName Name) {
    WindowBase::Init(Name);
    // The hook captures nothing and finds the window when it is called, so it stays valid after
    // this window is gone.
    GameDataHooks::SetResetBagInfo([] {
        if (Window_Bag* bag = GetWindow()) {
            bag->ResetBagInfo();
        }
    });
    // The slots have to exist before the row height is measured below and before ResetBagInfo
    // fills them.
    for (int i = 0; i < ItemCount; ++i) {
        (void)CreateSlot();
    }
    float spacing = 0;
    if (engine::RectTransform* content = m_VerticalTrans.Get()) {
        if (auto* layout = content->GetComponent<engine::VerticalLayoutGroup>()) {
            spacing = layout->Spacing();
        }
    }
    float height = 0;
    if (!m_ItemList.empty() && m_ItemList.front()) {
        if (engine::RectTransform* rt = m_ItemList.front()->rectTransform()) {
            height = rt->GetRect().height;
        }
    }
    // The distance from one row to the next, cut to a whole number: a height of 100 with a spacing
    // of 10.5 gives 110. Sort and ScrollToHeld both count in this unit.
    m_ItemSpacing = static_cast<int>(height + spacing);
    HideResult();
    if (engine::Image* light = Img(m_compoundLightImage)) {
        light->transform().SetLocalScale({0, 0, 0});
    }
    if (engine::Text* line = m_TopText.Get()) {
        // Disables only the message line and its backing; ShowTop enables both again for each
        // message.
        line->SetEnabled(false);
    }
    if (engine::Image* back = Img(m_TopMaskBg)) {
        back->SetEnabled(false);
    }
    ResetBagInfo();
    StartGlow();
}

void Window_Bag::Open() {
    // Texts are set before the base class opens the window, so it comes up in the current
    // language.
    RestLanguage();
    WindowBase::Open();
}

void Window_Bag::Close() {
    // Closing in the middle of a combination would otherwise leave the touch block of UIRoot
    // switched on.
    ReleaseCombineBlock();
    WindowBase::Close();
}

void Window_Bag::OnDestroy() {
    // Covers a window destroyed without Close. After a Close this does nothing, since
    // m_CombineHeld is already false.
    ReleaseCombineBlock();
    WindowBase::OnDestroy();
}

// Adds one empty slot at the end of the list, or returns null if the template yields no BagItem.
// Init calls it for the basic set and GetItem whenever every slot is taken.
BagItem* Window_Bag::CreateSlot() {
    engine::RectTransform* content = m_VerticalTrans.Get();
    engine::InstantiateOptions opt;
    // Without a content object the slot hangs on the window itself, so it still has a parent.
    opt.parent = content ? content->GetGameObject() : &gameObject();
    engine::GameObject* made = engine::AssetDatabase::Get().Instantiate(m_BagItemTemplate, opt);
    BagItem* slot = made ? made->GetComponent<BagItem>() : nullptr;
    if (!slot) {
        engine::Log::Error("bag slot template " + m_BagItemTemplate + " carries no slot; the bag holds no more");
        if (made) {
            // An object without a BagItem component is of no use to the list and would stay behind
            // as a stray child.
            engine::GameObject::Destroy(made);
        }
        return nullptr;
    }
    made->SetAsLastSibling();
    // Numbered in creation order, so a slot can be named (and tapped) in scripts and tests.
    made->SetName("Slot" + std::to_string(m_ItemList.size()));
    slot->Init(this);
    slot->Clear();
    m_ItemList.emplace_back(slot);
    return slot;
}

// --- adding and removing -------------------------------------------------------------------------------

BagItem* Window_Bag::GetItem(const ItemInfo& Info, engine::RectTransform* initPoint, bool Floating,
                             bool SaveData) {
    // A slot is chosen in three steps: a shown empty one, then a hidden empty one left from a
    // longer list, then a newly made one. With six held the seventh item finds no shown place, so
    // it takes a hidden slot or gets a new one.
    BagItem* slot = nullptr;
    for (const auto& s : m_ItemList) {
        if (s && !s->m_Info && s->gameObject().ActiveSelf()) {
            slot = s.Get();
            break;
        }
    }
    if (!slot) {
        for (const auto& s : m_ItemList) {
            if (s && !s->m_Info) {
                slot = s.Get();
                break;
            }
        }
    }
    if (!slot) {
        slot = CreateSlot();
    }
    if (!slot) {
        return nullptr;
    }
    // False while ResetBagInfo rebuilds the bar from the save, since those names are recorded
    // there already.
    if (SaveData) {
        GameDataManager::SaveGetBagData(Info.m_ItemName);
    }
    // Counted before the scroll below, which works out its position from m_ItemCount.
    ++m_ItemCount;
    slot->Refresh(Info);
    Sort();
    // Brings the newest item into view once there are more than the bar can show; up to that
    // number nothing needs to move.
    if (m_ItemCount > ItemCount) {
        ScrollToHeld();
    }
    if (Floating) {
        SoundManager::Effect(kPickup);
        engine::Ref<BagItem> target(slot);
        engine::Ref<engine::RectTransform> from(initPoint);
        // The flight starts later through the coroutine manager, not within this call. The slot
        // and the start point are therefore held as references, and the slot is tested before use.
        CoroutineManager::Instance()->DelayStart(*this, [this, target, from] {
            if (target) {
                Fly(*target, from.Get());
            }
        });
        if (UIRoot* root = UIRoot::Instance.Get()) {
            root->ShowTop(Info.m_ItemName);
        }
    } else if (engine::Image* icon = Img(slot->m_Icon)) {
        // Without a flight the icon is enabled at once; with one, that is left to the landing
        // callback in Fly.
        icon->SetEnabled(true);
    }
    return slot;
}

// The pickup path: it floats and it saves. An unknown name returns null without a log entry,
// unlike GetItemId, which reports it as an error.
BagItem* Window_Bag::GetItem(const std::string& itemName, engine::RectTransform* initPoint) {
    std::unique_ptr<ItemInfo> info = GameDataManager::GetItemInfo(itemName);
    if (!info) {
        return nullptr;
    }
    return GetItem(*info, initPoint, true, true);
}

// For items that come without a place on screen: a floating one starts at the pointer, since no
// start point is passed. The caller decides about flight and saving.
BagItem* Window_Bag::GetItemId(const std::string& itemName, bool Floating, bool SaveData) {
    std::unique_ptr<ItemInfo> info = GameDataManager::GetItemInfo(itemName);
    if (!info) {
        engine::Log::Error("===没有此道具:" + itemName);
        return nullptr;
    }
    return GetItem(*info, nullptr, Floating, SaveData);
}

// Removes one slot per call, the first in creation order with this name, and returns false when
// none is held.
bool Window_Bag::DeleteItem(const std::string& name) {
    BagItem* slot = GetItemByName(name);
    if (!slot) {
        return false;
    }
    // The selection has to go while the slot still has its item; otherwise m_SelectedItem would
    // point at an empty slot.
    if (slot == m_SelectedItem.Get()) {
        UnSelectCurrent();
    }
    EmptySlot(*slot);
    Sort();
    return true;
}

void Window_Bag::RemoveItemForName(const std::string& name) {
    // A selected item is taken through UseItem, which empties the selected slot itself. With two
    // items of one name, the lookup below could pick the other one.
    if (IsSelect(name)) {
        UseItem(true);
        return;
    }
    if (BagItem* slot = GetItemByName(name)) {
        EmptySlot(*slot);
        Sort();
    }
}

void Window_Bag::UseItem(bool Destroy) {
    // Kept in a local because UnSelectCurrent resets m_SelectedItem, and the slot is still needed
    // to empty it.
    BagItem* selected = m_SelectedItem.Get();
    if (!selected) {
        engine::Log::Warning("UseItem without a selected bag item: nothing used");
        return;
    }
    UnSelectCurrent();
    // With Destroy false the item stays in the bag and merely loses its selection.
    if (Destroy && selected->m_Info) {
        EmptySlot(*selected);
        Sort();
    }
}

// The common end of every removal. It records the use in the save, lowers the count and clears the
// slot; callers run Sort afterwards so that order and content height follow.
void Window_Bag::EmptySlot(BagItem& slot) {
    if (slot.m_Info) {
        // Done before Clear, while the name can still be read from the slot.
        GameDataManager::SaveUseBagData(slot.m_Info->m_ItemName);
        --m_ItemCount;
    }
    // A later tap on the big picture pairs the selected item with m_LastItemSelect, so that must
    // not keep pointing at a slot that has lost its item.
    if (&slot == m_LastItemSelect.Get()) {
        m_LastItemSelect = nullptr;
    }
    slot.Clear();
    // The count is already lowered here. With six places, going from 8 to 7 items hides the freed
    // slot and scrolls to one row down, while going from 6 to 5 leaves it visible as an empty
    // place.
    if (m_ItemCount >= ItemCount) {
        slot.gameObject().SetActive(false);
        ScrollToHeld();
    }
}

void Window_Bag::Sort() {
    // Empty slots go to the end in creation order; the held ones keep their order, the order obtained.
    for (const auto& s : m_ItemList) {
        if (s && !s->m_Info) {
            s->gameObject().SetAsLastSibling();
        }
    }
    if (engine::RectTransform* content = m_VerticalTrans.Get()) {
        int shown = 0;
        for (const auto& s : m_ItemList) {
            shown += s && s->gameObject().ActiveSelf() ? 1 : 0;
        }
        // The content is as tall as its shown slots, so the scroll view can reach the last of them.
        content->SetSizeDelta({content->SizeDelta().x, static_cast<float>(std::max(shown, ItemCount) * m_ItemSpacing)});
    }
}

void Window_Bag::ScrollTo(float y) {
    engine::RectTransform* content = m_VerticalTrans.Get();
    if (!content) {
        return;
    }
    engine::ScrollRect* scroll = m_ScroolRect.Get();
    if (scroll) {
        // Elastic movement would pull against the tween, so the view is clamped and its remaining
        // motion stopped for the 0.1 s, then set back to elastic on completion.
        scroll->SetMovement(engine::ScrollRect::MovementType::Clamped);
        scroll->StopMovement();
    }
    // Ends a scroll still under way, so that two tweens do not drive the same position.
    engine::KillTweens(content);
    engine::Ref<engine::ScrollRect> ref(scroll);
    m_ScrollTween = engine::MoveAnchoredY(*content, y, kScrollSeconds).OnComplete([ref] {
        if (ref) {
            ref->SetMovement(engine::ScrollRect::MovementType::Elastic);
        }
    });
}

void Window_Bag::ScrollToHeld() {
    // Scrolls by as many rows as there are items beyond the basic set: 8 held with 6 places and a
    // row distance of 110 gives 220. With six or fewer it is 0, the top.
    ScrollTo(static_cast<float>(m_ItemSpacing * std::max(0, m_ItemCount - ItemCount)));
}

// Moves a copy of the item's picture to its slot and enables the slot's icon on arrival. Flying
// images are pooled in m_FloatingImageStack, so several can be under way at once.
void Window_Bag::Fly(BagItem& slot, engine::RectTransform* initPoint) {
    engine::Image* icon = Img(slot.m_Icon);
    if (!icon) {
        return;
    }
    engine::Image* image = nullptr;
    // Entries whose image no longer exists are dropped on the way, until a live one turns up or
    // the stack is empty.
    while (!m_FloatingImageStack.empty() && !image) {
        image = m_FloatingImageStack.back().Get();
        m_FloatingImageStack.pop_back();
    }
    if (!image) {
        engine::GameObject* obj = engine::GameObject::Create("Floating", &gameObject(), true);
        image = obj->AddComponent<engine::Image>();
        // The picture passes over the scene and the bar, and must not catch taps meant for what
        // lies beneath it.
        image->SetRaycastTarget(false);
        image->SetPreserveAspect(true);
        if (engine::RectTransform* rt = image->rectTransform()) {
            rt->SetSizeDelta({kFlightIconSize, kFlightIconSize});
        }
        // Counts the images created, not the flights: a reused one leaves the number as it is.
        ++m_FloatingMade;
    }
    image->SetSprite(slot.m_Info ? slot.m_Info->m_Sprite : nullptr);
    image->SetEnabled(true);
    image->gameObject().SetActive(true);
    image->gameObject().SetAsLastSibling();
    // The start is the given point, else the pointer. With neither a point nor a camera it stays
    // at the icon itself, and the tween still runs its 0.4 s before the icon is enabled.
    engine::Vec3 start = icon->transform().Position();
    if (initPoint) {
        start = initPoint->Position();
    } else if (UIRoot* root = UIRoot::Instance.Get(); root && root->m_Camera) {
        const engine::Vec2 p = engine::Input::PointerPosition();
        start = root->m_Camera->ScreenToWorldPoint({p.x, p.y, 0});
        // Takes the icon's depth, so the picture flies in the plane of the bar and not at the
        // depth the camera conversion returns.
        start.z = icon->transform().Position().z;
    }
    image->transform().SetPosition(start);
    engine::Ref<engine::Image> flying(image);
    engine::Ref<BagItem> target(&slot);
    // A copy of the name, to be compared on landing after the slot may have changed.
    const std::string item = NameOf(slot);
    engine::MoveWorld(image->transform(), icon->transform().Position(), kFlightSeconds).OnComplete([this, flying, target, item] {
        // The slot may have been emptied or refilled meanwhile: only its own item lands.
        if (target && NameOf(*target) == item) {
            if (engine::Image* landed = Img(target->m_Icon)) {
                landed->SetEnabled(true);
            }
        }
        if (flying) {
            // The image goes back to the pool whether or not its item is still in the slot.
            flying->SetEnabled(false);
            m_FloatingImageStack.push_back(flying);
        }
    });
}

void Window_Bag::StartGlow() {
    engine::Image* glow = Img(m_lightImage);
    if (!glow) {
        return;
    }
    // Stops the earlier turn and goes back to angle 0 first. Started from a leftover angle, the
    // way to 360 would be shorter and each restart would show a jump.
    m_GlowTween.Kill();
    glow->transform().SetLocalEulerAngles({0, 0, 0});
    m_GlowTween = Turn(glow->transform());
}

void Window_Bag::InitBag() {
    ResetBagInfo();
    StartGlow();
}

void Window_Bag::ResetBagInfo() {
    // Emptied before the save is looked up, so without a save the bar stays empty instead of
    // keeping old items.
    Clear();
    Save_BagData* save = GameDataManager::BagData();
    if (!save) {
        return;
    }
    // A copy: the save is only read here, and a name the table lacks stays in it.
    const std::vector<std::string> names = save->GetBagItems();
    for (const std::string& name : names) {
        // Names without a table row are skipped. The others are added in the order of the save,
        // with no flight and without being saved again.
        if (std::unique_ptr<ItemInfo> info = GameDataManager::GetItemInfo(name)) {
            (void)GetItem(*info, nullptr, false, false);
        }
    }
}

void Window_Bag::Clear() {
    // First of all, so the selected slot is unselected while it still has its item.
    CloseBig();
    for (const auto& s : m_ItemList) {
        if (s && s->m_Info) {
            // Uses the slot's own Clear and not EmptySlot, because emptying the bar for a rebuild
            // must not record the items as used in the save.
            s->Clear();
        }
    }
    m_ItemCount = 0;
    // The bar shows six slots again; those made for a longer list wait hidden.
    int shown = 0;
    for (const auto& s : m_ItemList) {
        if (s) {
            s->gameObject().SetActive(shown < ItemCount);
            ++shown;
        }
    }
    Sort();
    if (engine::RectTransform* content = m_VerticalTrans.Get()) {
        // A scroll still running would move the content away again after the jump back to the top.
        engine::KillTweens(content);
        content->SetAnchoredPosition({content->AnchoredPosition().x, 0});
    }
    CloseCompound();
    // A combination under way belongs to the old contents: its sequence is stopped and touches are
    // given back.
    ReleaseCombineBlock();
    HideResult();
}

// --- queries -------------------------------------------------------------------------------------------

bool Window_Bag::IsSelectItem() const {
    return static_cast<bool>(m_SelectedItem);
}

bool Window_Bag::IsSelect(const std::string& name) const {
    BagItem* selected = m_SelectedItem.Get();
    return selected && selected->m_Info && selected->m_Info->m_ItemName == name;
}

bool Window_Bag::HasItem(const std::string& name) const {
    return GetItemByName(name) != nullptr;
}

// Searches in creation order, which can differ from the order on screen. Among items of one name
// the first slot wins, and empty slots are passed over.
BagItem* Window_Bag::GetItemByName(const std::string& name) const {
    for (const auto& s : m_ItemList) {
        if (s && s->m_Info && s->m_Info->m_ItemName == name) {
            return s.Get();
        }
    }
    return nullptr;
}

bool Window_Bag::GetItem(const std::string& name, BagItem*& item) const {
    // The out parameter is written in either case, so a miss leaves it null and not at its earlier
    // value.
    item = GetItemByName(name);
    return item != nullptr;
}

bool Window_Bag::IsBigShowing() const {
    engine::Image* icon = Img(m_CSIcon);
    // The enabled icon is the only record that the big view is open; ShowBig and HideBig switch
    // it.
    return icon && icon->Enabled();
}

// --- selection -----------------------------------------------------------------------------------------

void Window_Bag::UnSelectCurrent() {
    if (BagItem* selected = m_SelectedItem.Get()) {
        selected->UnSelect();
    }
    // Reset even when the slot is gone, so no stale reference remains.
    m_SelectedItem = nullptr;
}

// Handles a tap on a held item. While the combine panel is open the tap means placing or removing
// a part, so SelectInCompound takes over; otherwise the item type decides what opens.
void Window_Bag::SelectItem(BagItem& Item) {
    if (!Item.m_Info) {
        return;
    }
    if (m_isCompound) {
        SelectInCompound(Item);
        return;
    }
    BagItem* S = m_SelectedItem.Get();
    const ItemType t = Item.m_Info->m_ItemType;
    // A second tap on the selected item closes what its first tap opened and ends the selection.
    if (S == &Item) {
        if (IsBigShowing()) {
            CloseBig();
        } else if (Item.m_Info->m_ItemType == ItemType::BagPop) {
            PopMgr::Instance()->ClosePop();
        }
        UnSelectCurrent();
        return;
    }
    if (S) {
        UnSelectCurrent();
    }
    switch (t) {
    case ItemType::Tip:
    case ItemType::Split:
        ShowBig(Item);
        break;
    case ItemType::Combi:
        // The panel takes the big view's place rather than opening over it.
        if (IsBigShowing()) {
            HideBig();
        }
        OpenCompound(*Item.m_Info);
        // Remembers the combine host's slot; the big view instead resets this reference when it
        // opens.
        m_LastItemSelect = &Item;
        break;
    case ItemType::BagPop:
        OpenPop(Item);
        break;
    case ItemType::Normal:
        if (IsBigShowing()) {
            HideBig();
        }
        break;
    }
    // Set after the switch on purpose: ShowBig calls CloseCompound, which clears the selection and
    // would wipe it if it were set earlier.
    m_SelectedItem = &Item;
    Item.Select();
}

void Window_Bag::SetChooseItem(const std::string& name) {
    if (BagItem* slot = GetItemByName(name)) {
        SelectItem(*slot);
    }
}

void Window_Bag::CancelUnSelect() {
    UnSelectCurrent();
}

void Window_Bag::CloseBagPop(const std::string& ItemName) {
    // Reacts only if that item is still selected, so the late closing of one pop leaves a newer
    // selection alone.
    if (IsSelect(ItemName)) {
        UnSelectCurrent();
    }
}

void Window_Bag::OpenPop(BagItem& slot) {
    if (IsBigShowing()) {
        HideBig();
    }
    (void)PopMgr::Instance()->OpenBagPop(NameOf(slot));
}

void Window_Bag::ShowBig(BagItem& slot) {
    m_LastItemSelect = nullptr;
    if (engine::Image* icon = Img(m_CSIcon)) {
        icon->SetSprite(slot.m_Info ? slot.m_Info->m_BigSprite : nullptr);
        // Follows SetSprite because the native size is taken from the sprite just set.
        icon->SetNativeSize();
        icon->SetEnabled(true);
    }
    if (engine::Image* bg = Img(m_CSBg)) {
        bg->SetEnabled(true);
    }
    SetShown(Img(m_lightImage), true);
    // Also drops the current selection, which is why SelectItem stores the new one only after this
    // method returns.
    CloseCompound();
}

// Hides the picture but leaves the selection alone, for when another item takes the view's place;
// CloseBig ends the selection as well.
void Window_Bag::HideBig() {
    if (engine::Image* icon = Img(m_CSIcon)) {
        icon->SetSprite(nullptr);
        icon->SetEnabled(false);
    }
    if (engine::Image* bg = Img(m_CSBg)) {
        bg->SetEnabled(false);
    }
    SetShown(Img(m_lightImage), false);
}

void Window_Bag::CloseBig() {
    UnSelectCurrent();
    m_LastItemSelect = nullptr;
    HideBig();
}

void Window_Bag::Btn_CloseBig() {
    SoundManager::Effect(kTouchButton);
    CloseBig();
    CloseCompound();
}

void Window_Bag::OnClickSetting() {
    (void)WindowManager::Instance()->OpenWindowBase(WindowName::Window_Setting);
}

void Window_Bag::RestLanguage() {
    // Covers the four standing texts only. A message in the top line is looked up when ShowTop
    // displays it and stays as it is until it disappears.
    const std::pair<engine::Text*, const char*> texts[] = {{m_compoundBtnText.Get(), kCombineLabel},
                                                           {m_CCompleteText.Get(), kResultTitle},
                                                           {m_CCompleteInstruct.Get(), kResultInstruct},
                                                           {m_CompoundInstructions.Get(), kPartMissing}};
    for (const auto& [text, id] : texts) {
        if (text) {
            text->SetText(LanguageManager::GetText(id));
        }
    }
}

void Window_Bag::ShowTop(const std::string& ID) {
    engine::Text* text = m_TopText.Get();
    if (!text) {
        return;
    }
    text->SetText(LanguageManager::GetText(ID));
    // Init disabled the component, and the object itself may be inactive too, so both are switched
    // on.
    text->SetEnabled(true);
    SetShown(text->GetGameObject(), true);
    if (engine::Image* back = Img(m_TopMaskBg)) {
        back->SetEnabled(true);
        SetShown(back, true);
    }
    engine::Ref<engine::Text> line(text);
    engine::Ref<engine::Image> back(m_TopMaskBg);
    // Line and backing vanish together after 3 s. All bag messages use the same routine name.
    CoroutineManager::Instance()->AddCoroutine(kMessageRoutine, CoroutineManager::Delay(*this, kMessageSeconds, [line, back] {
        if (line) {
            line->SetEnabled(false);
        }
        if (back) {
            back->SetEnabled(false);
        }
    }));
}

// --- combining -----------------------------------------------------------------------------------------

int Window_Bag::NeededParts() const {
    // The panel has two places, so a host listing three parts yields 2 and one without parts
    // yields 0.
    return static_cast<int>(std::min<size_t>(m_CompoundHost.m_SecondaryCompound.size(), 2));
}

engine::Image* Window_Bag::PlaceChild(engine::Image* place, const char* name) const {
    engine::GameObject* child = place ? place->gameObject().Find(name) : nullptr;
    return child ? child->GetComponent<engine::Image>() : nullptr;
}

engine::Image* Window_Bag::PlaceIcon(engine::Image* place) const {
    return PlaceChild(place, "icon");
}

void Window_Bag::ShowPart(engine::Image* place, const ItemInfo& info) {
    // The picture is set before the fade-in begins, so the previous part does not show through.
    if (engine::Image* icon = PlaceIcon(place)) {
        icon->SetSprite(info.m_Sprite);
    }
    FadePart(PlaceIcon(place), 1.f, kPartFade);
    FadePart(PlaceChild(place, "deleteIcon"), 1.f, kPartFade);
    if (engine::Image* button = PlaceChild(place, "deleteButton")) {
        // The delete button takes taps only while a part lies in its place; HidePart switches it
        // off again.
        button->SetRaycastTarget(true);
    }
}

void Window_Bag::HidePart(engine::Image* place) {
    // The sprite stays set, so the part remains visible while it fades out.
    FadePart(PlaceIcon(place), 0.f, kPartFade);
    FadePart(PlaceChild(place, "deleteIcon"), 0.f, kPartFade);
    if (engine::Image* button = PlaceChild(place, "deleteButton")) {
        button->SetRaycastTarget(false);
    }
}

void Window_Bag::ClearPlaces() {
    for (const std::string& placed : m_AddCompound) {
        if (placed.empty()) {
            continue;
        }
        if (BagItem* slot = GetItemByName(placed)) {
            slot->CancelChooseCompound();
        }
    }
    HidePart(Img(m_secondaryCompoundUpIcon));
    HidePart(Img(m_secondaryCompoundDownIcon));
    // Blanks the names but keeps the length, since an empty string stands for a free place and the
    // indexes have to remain valid.
    std::fill(m_AddCompound.begin(), m_AddCompound.end(), std::string());
    // Goes over all held slots as well, because the lookup by name above finds only the first of
    // several equal items.
    for (const auto& s : m_ItemList) {
        if (s && s->m_Info) {
            s->CancelChooseCompound();
        }
    }
}

// Sets the panel up for one host, also when it is already open for another. The number of places
// follows from the host's parts.
void Window_Bag::OpenCompound(const ItemInfo& Info) {
    // A copy, so the panel, the animation and the final exchange do not depend on the slot keeping
    // its item.
    m_CompoundHost = Info;
    if (Info.m_SecondaryCompound.size() > 2) {
        engine::Log::Warning("combination host " + Info.m_ItemName + " needs more than two parts; two places are used");
    }
    // One empty name per needed part: two parts give {"", ""}, where index 0 is the upper place
    // and 1 the lower.
    m_AddCompound.assign(static_cast<size_t>(NeededParts()), std::string());
    SetShown(Img(m_maskImage), true);
    m_isCompound = true;
    if (engine::GameObject* panel = m_compoundObject.Get()) {
        SetShown(panel, true);
        engine::KillTweens(&panel->transform());
        // The panel may still be at scale 0, where the animation of an earlier combination left
        // it.
        engine::ScaleTo(panel->transform(), 1.f, 0.1f);
    }
    if (engine::Image* host = PlaceIcon(Img(m_hostCompoundIcon))) {
        host->SetSprite(Info.m_Sprite);
        host->SetAlpha(1.f);
    }
    for (engine::Image* place : {Img(m_secondaryCompoundUpIcon), Img(m_secondaryCompoundDownIcon)}) {
        SetShown(place, false);
        FadePart(PlaceIcon(place), 0.f, 1.f);
    }
    // The list of names is new at this point, so marks left from an earlier host come off through
    // the sweep over the held slots.
    ClearPlaces();
    SetShown(Img(m_secondaryCompoundUpIcon), true);
    SetShown(Img(m_secondaryCompoundDownIcon), NeededParts() > 1);
}

// Also called when the panel is not open, in which case it mainly ends the selection.
// m_CompoundHost is kept.
void Window_Bag::CloseCompound() {
    SetShown(Img(m_maskImage), false);
    m_isCompound = false;
    SetShown(m_compoundObject.Get(), false);
    ClearPlaces();
    UnSelectCurrent();
}

// Tapping the selected host closes the panel, tapping the selected part takes it out, another host
// starts the panel over, and any other item is tried as a part.
void Window_Bag::SelectInCompound(BagItem& T) {
    BagItem* S = m_SelectedItem.Get();
    const bool combi = T.m_Info->m_ItemType == ItemType::Combi;
    if (S == &T) {
        if (combi) {
            CloseCompound();
            return;
        }
        const int placed = getCompoundNameListForIndex(NameOf(T));
        if (placed >= 0) {
            TakeOut(placed);
        }
        UnSelectCurrent();
        return;
    }
    if (combi) {
        UnSelectCurrent();
        OpenCompound(*T.m_Info);
        m_LastItemSelect = &T;
        m_SelectedItem = &T;
        T.Select();
        return;
    }
    // False means the tap was used up, either by taking the item out or by the message that the
    // places are full, so the selection is not moved to it.
    if (!IsFullAddSecondaryCompound(T)) {
        return;
    }
    UnSelectCurrent();
    T.ChooseChooseCompound();
    m_SelectedItem = &T;
    T.Select();
}

// Returns true when the item got a place or the host needs no parts. With two places, {"a", ""}
// and a tap on b gives {"a", "b"}; a tap on a then takes it out and returns false, while a tap on
// c shows the message and returns false.
bool Window_Bag::IsFullAddSecondaryCompound(BagItem& candidate) {
    const int n = NeededParts();
    const std::string& name = NameOf(candidate);
    if (n == 0) {
        return true;
    }
    if (n >= 2) {
        const int placed = getCompoundNameListForIndex(name);
        if (placed >= 0) {
            TakeOut(placed);
            return false;
        }
    }
    for (int i = 0; i < n; ++i) {
        if (m_AddCompound[static_cast<size_t>(i)].empty()) {
            ShowPart(i == 0 ? Img(m_secondaryCompoundUpIcon) : Img(m_secondaryCompoundDownIcon), *candidate.m_Info);
            m_AddCompound[static_cast<size_t>(i)] = name;
            return true;
        }
    }
    ShowTop(kPlacesFull);
    return false;
}

void Window_Bag::TakeOut(int index) {
    if (index < 0 || index >= static_cast<int>(m_AddCompound.size())) {
        return;
    }
    // A free place has an empty name, for which no slot is found, so pressing delete there changes
    // nothing.
    BagItem* slot = GetItemByName(m_AddCompound[static_cast<size_t>(index)]);
    if (!slot) {
        return;
    }
    slot->CancelChooseCompound();
    HidePart(index == 0 ? Img(m_secondaryCompoundUpIcon) : Img(m_secondaryCompoundDownIcon));
    m_AddCompound[static_cast<size_t>(index)].clear();
    // Ends the selection whichever item holds it, not just when it was the one taken out.
    UnSelectCurrent();
}

void Window_Bag::DeleteCompoundItem(int index) {
    SoundManager::Effect(kTouchButton);
    TakeOut(index);
}

// Checks that the placed parts are the needed ones in any order. A host without parts never
// passes.
bool Window_Bag::isCompound() const {
    const std::vector<std::string>& needs = m_CompoundHost.m_SecondaryCompound;
    if (needs.empty() || !m_isCompound || ArrayisContainNull()) {
        return false;
    }
    std::vector<std::string> placed = m_AddCompound;
    for (const std::string& need : needs) {
        auto it = std::find(placed.begin(), placed.end(), need);
        if (it == placed.end()) {
            return false;
        }
        // Each placed part counts once: with needs {a, a} and placed {a, b}, the first a is used
        // up and the second is not found, so the answer is false.
        placed.erase(it);
    }
    return true;
}

int Window_Bag::getCompoundNameListForIndex(const std::string& name) const {
    for (size_t i = 0; i < m_AddCompound.size(); ++i) {
        // An empty name is refused because it would match a free place.
        if (!name.empty() && m_AddCompound[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool Window_Bag::ArrayisContain(const std::string& name) const {
    return getCompoundNameListForIndex(name) >= 0;
}

bool Window_Bag::ArrayisContainNull() const {
    // False for a list without places, so a host that needs no parts leads to the wrong-part
    // message in CompoundButton.
    return std::any_of(m_AddCompound.begin(), m_AddCompound.end(), [](const std::string& s) { return s.empty(); });
}

// Called before anything is taken from the bag. Every result needs a table row, since GetItemId
// could not add it and the parts would be lost for nothing.
bool Window_Bag::ResultsKnown(const std::string& host, const std::vector<std::string>& results) const {
    if (results.empty()) {
        engine::Log::Error("combination of " + host + " names no result; the bag stays as it was");
        return false;
    }
    Config_BagData* table = GameDataManager::ConfigBagData();
    for (const std::string& result : results) {
        if (!table || !table->GetConfig_BagInfo(result)) {
            engine::Log::Error("combination of " + host + ": the bag table has no item " + result +
                               "; the bag stays as it was");
            return false;
        }
    }
    return true;
}

// Checks the parts and plays the animation: icons meet from 0 to 1 s, the light grows from 0.5 s,
// the panel shrinks from 1 to 1.3 s, then the result appears and touches return at 1.6 s. The bag
// itself is not changed here.
void Window_Bag::CompoundButton() {
    if (!isCompound()) {
        SoundManager::Effect(kTouchButton);
        // A free place is reported as a missing part; when all places are filled the parts
        // themselves are wrong.
        ShowTop(ArrayisContainNull() ? kPartMissing : kWrongPart);
        return;
    }
    if (!ResultsKnown(m_CompoundHost.m_ItemName, {m_CompoundHost.m_compoundName})) {
        SoundManager::Effect(kTouchButton);
        return;
    }
    SoundManager::Effect(kCombine0);
    if (UIRoot* root = UIRoot::Instance.Get()) {
        root->SetBlackTakesTouches(true);
    }
    // Notes that the touch block is this window's, so that ReleaseCombineBlock lifts it once and
    // otherwise leaves it alone.
    m_CombineHeld = true;
    engine::Image* host = PlaceIcon(Img(m_hostCompoundIcon));
    engine::Image* up = PlaceIcon(Img(m_secondaryCompoundUpIcon));
    engine::Image* down = PlaceIcon(Img(m_secondaryCompoundDownIcon));
    engine::Image* light = Img(m_compoundLightImage);
    engine::GameObject* panel = m_compoundObject.Get();
    engine::Sequence seq = engine::NewSequence();
    const std::pair<engine::Image*, engine::Vec3> meets[] = {
        {host, {135, -20, 0}}, {up, {-190, -105, 0}}, {down, {-120, 48, 0}}};
    for (const auto& [icon, to] : meets) {
        if (icon) {
            seq.Insert(0.f, engine::MoveLocal(icon->transform(), to, 1.f));
        }
    }
    if (light) {
        seq.Insert(0.5f, engine::ScaleTo(light->transform(), engine::Vec3{2, 2, 2}, 0.5f));
        engine::Ref<engine::Image> burst(light);
        // The turn loops forever, so it is started from a callback and not inserted, which would
        // leave the sequence without an end. It is stopped once the light has shrunk.
        seq.InsertCallback(0.5f, [burst] {
            if (burst) {
                (void)Turn(burst->transform());
            }
        });
    }
    if (panel) {
        seq.Insert(1.f, engine::ScaleTo(panel->transform(), 0.f, 0.3f));
    }
    seq.InsertCallback(1.3f, [this] {
        // Puts the icons back where they rest while the panel is no longer visible, ready for the
        // next opening. The lower one rests off centre, at 72, 8.
        const std::pair<engine::Image*, engine::Vec2> rests[] = {{PlaceIcon(Img(m_hostCompoundIcon)), {0, 0}},
                                                                 {PlaceIcon(Img(m_secondaryCompoundUpIcon)), {0, 0}},
                                                                 {PlaceIcon(Img(m_secondaryCompoundDownIcon)), {72, 8}}};
        for (const auto& [icon, at] : rests) {
            if (icon && icon->rectTransform()) {
                icon->rectTransform()->SetAnchoredPosition(at);
            }
        }
        SoundManager::Effect(kCombine);
        SetShown(m_compoundObject.Get(), false);
        if (engine::Image* result = Img(m_compoundCompleteIcon)) {
            AssetBundleManager* bundles = AssetBundleManager::Instance();
            const std::string bundle = MissionManager::LoadNowTexturesAsset();
            // A missing picture is logged and leaves the result without a sprite; the combination
            // still goes on.
            auto picture = bundles ? bundles->LoadAsset<engine::Sprite>(bundle, m_CompoundHost.m_compoundName) : nullptr;
            if (!picture) {
                engine::Log::Warning("combination result " + m_CompoundHost.m_compoundName + " has no picture in " + bundle);
            }
            result->SetSprite(picture);
            result->SetNativeSize();
        }
        SetShown(Img(m_maskImage), false);
        SetShown(Img(m_compoundOverMaskImage), true);
        if (engine::GameObject* done = m_compoundCompleteObject.Get()) {
            SetShown(done, true);
            engine::ScaleTo(done->transform(), 1.f, 0.3f);
        }
        if (engine::Image* burst = Img(m_compoundLightImage)) {
            engine::Ref<engine::Image> ref(burst);
            engine::ScaleTo(burst->transform(), 0.f, 0.1f).OnComplete([ref] {
                if (ref) {
                    // Stops the endless turn after the light has reached scale 0, where the stop
                    // cannot be seen.
                    engine::KillTweens(&ref->transform());
                }
            });
        }
    });
    seq.InsertCallback(kCombineSeconds, [this] {
        ReleaseCombineBlock();
        RunTutorialStep();
    });
    seq.SetTarget(this);
    // Kept so that ReleaseCombineBlock can stop the animation when the bag is rebuilt, closed or
    // destroyed.
    m_CombineSequence = seq;
}

void Window_Bag::HideResult() {
    // Hidden by scale 0 and switched off, so nothing of it takes taps.
    if (engine::GameObject* result = m_compoundCompleteObject.Get()) {
        // A growth tween still running would scale the result up again after it was set to 0.
        engine::KillTweens(&result->transform());
        result->transform().SetLocalScale({0, 0, 0});
        SetShown(result, false);
    }
    SetShown(Img(m_compoundOverMaskImage), false);
}

void Window_Bag::ReleaseCombineBlock() {
    if (!m_CombineHeld) {
        return;
    }
    // Cleared first, so a further call returns at once. The normal end of the animation, Clear,
    // Close and OnDestroy all come through here.
    m_CombineHeld = false;
    // Rebuilt or closed mid-way: the rest of the sequence would show a result nobody gets.
    if (m_CombineSequence.IsActive() && !m_CombineSequence.IsComplete()) {
        m_CombineSequence.Kill();
    }
    if (UIRoot* root = UIRoot::Instance.Get()) {
        root->SetBlackTakesTouches(false);
    }
}

void Window_Bag::RunTutorialStep() {
    // Only chapter 0 has this step.
    if (MissionManager::GetNowChapter() != 0) {
        return;
    }
    PanelBase* panel = PanelMgr::Instance()->GetCurrentPanel();
    if (!panel) {
        return;
    }
    const engine::TypeRegistry& types = engine::TypeRegistry::Instance();
    const engine::TypeInfo* type = types.TypeOf(panel);
    // Finds the panel and its method by name through reflection, so the bag needs no header of
    // that panel. Another panel, or one without the method, is left alone.
    if (type && type->IsA("VKMC0OperatingRoom") && types.HasMethod(panel, "PickUpCompoundConfirm")) {
        (void)types.Invoke(panel, "PickUpCompoundConfirm");
    }
}

// Carries out the exchange once the player closes the result: parts and host leave the bag and the
// result enters it. Until then the bag still holds the parts.
void Window_Bag::CloseCompoundComplete() {
    if (engine::GameObject* done = m_compoundCompleteObject.Get()) {
        engine::KillTweens(&done->transform());
        engine::ScaleTo(done->transform(), 0.f, 0.1f);
    }
    SetShown(Img(m_maskImage), false);
    SoundManager::Effect(kTouchButton);
    // A copy, so the names used below stay fixed even if the chat or the mission called here leads
    // to another host being set.
    const ItemInfo host = m_CompoundHost;
    const std::string& result = host.m_compoundName;
    // Checked again right before the exchange; on failure both panels close and no item is taken.
    if (!ResultsKnown(host.m_ItemName, {result})) {
        CloseCompound();
        HideResult();
        return;
    }
    DataMgr::SaveDo(kCombineKey + result);
    if (!host.m_ChatId.empty()) {
        (void)GameServices::Get().chat->StartChat(host.m_ChatId, nullptr, true, false);
    }
    if (GameServices::Get().mission->HasMission()) {
        if (MissionManager* missions = MissionManager::Instance()) {
            if (MissionBase* mission = missions->m_MissionNow.Get()) {
                mission->BagItemCompound(result);
            }
        }
    }
    // Before the parts are deleted, because ClearPlaces can only unmark slots that still hold
    // their items.
    CloseCompound();
    // The parts go first and free their slots for the result: from 6 held with two parts it goes
    // to 4, then 5 with the result, and back to 4 without the host.
    for (const std::string& part : host.m_SecondaryCompound) {
        (void)DeleteItem(part);
    }
    (void)GetItemId(result, true, true);
    (void)DeleteItem(host.m_ItemName);
    UnSelectCurrent();
    HideResult();
    // Sent last, so listeners find the bag in its final state.
    NotificationCenter::Instance()->Do(NotificationName::Combi);
}

bool Window_Bag::ContaionCombiInfo(const ItemInfo& last, const ItemInfo& now) const {
    for (const CSInfo& row : m_CombiInfos) {
        // The two parts match in either order.
        if ((row.m_Part1Name == last.m_ItemName && row.m_Part2Name == now.m_ItemName) ||
            (row.m_Part1Name == now.m_ItemName && row.m_Part2Name == last.m_ItemName)) {
            return true;
        }
    }
    return false;
}

// Finds the table row for the current selection: a Combi item needs a partner in m_LastItemSelect,
// a Split item is looked up alone by its first part. When the result is false, info is left
// untouched.
bool Window_Bag::GetCSInfo(CSInfo& info) const {
    BagItem* S = m_SelectedItem.Get();
    if (!S || !S->m_Info) {
        return false;
    }
    if (S->m_Info->m_ItemType == ItemType::Combi) {
        BagItem* last = m_LastItemSelect.Get();
        if (!last || !last->m_Info) {
            return false;
        }
        for (const CSInfo& row : m_CombiInfos) {
            const std::string& a = last->m_Info->m_ItemName;
            const std::string& b = S->m_Info->m_ItemName;
            if ((row.m_Part1Name == a && row.m_Part2Name == b) || (row.m_Part1Name == b && row.m_Part2Name == a)) {
                info = row;
                return true;
            }
        }
        return false;
    }
    if (S->m_Info->m_ItemType == ItemType::Split) {
        for (const CSInfo& row : m_SplitInfos) {
            if (row.m_Part1Name == S->m_Info->m_ItemName) {
                info = row;
                return true;
            }
        }
    }
    return false;
}

// Turns the item in the big view into its results. The row and all results are checked before the
// first item is removed, so a failed check leaves the bag unchanged.
void Window_Bag::Btn_BigIconClick() {
    BagItem* S = m_SelectedItem.Get();
    if (!S || !S->m_Info) {
        engine::Log::Warning("the big picture was tapped without a selected bag item");
        return;
    }
    // Items of this type are only for looking at, so a tap does nothing and logs nothing.
    if (S->m_Info->m_ItemType == ItemType::Tip) {
        return;
    }
    // ShowBig resets this reference, so a single item shown there stands in as its own partner.
    if (!m_LastItemSelect) {
        m_LastItemSelect = S;
    }
    CSInfo row;
    if (!GetCSInfo(row)) {
        engine::Log::Warning("不存在组合／拆解道具：" + S->m_Info->m_ItemName);
        return;
    }
    if (!ResultsKnown(S->m_Info->m_ItemName, row.m_CombiName)) {
        return;
    }
    // A row without a second part uses up the item itself, whatever the destroy flags say; with
    // two parts each flag decides about its own part.
    if (row.m_Part2Name.empty()) {
        (void)DeleteItem(S->m_Info->m_ItemName);
    } else {
        // The row can match in either order, so the slot holding the first part is either the
        // selected one or the one remembered before it.
        BagItem* first = NameOf(*S) == row.m_Part1Name ? S : m_LastItemSelect.Get();
        BagItem* second = GetItemByName(row.m_Part2Name);
        // Copied out before any deletion, since the slot's name is gone once it is emptied.
        const std::string firstName = first ? NameOf(*first) : std::string();
        if (row.m_Destroy1 && !firstName.empty()) {
            (void)DeleteItem(firstName);
        }
        if (row.m_Destroy2 && second) {
            (void)DeleteItem(row.m_Part2Name);
        }
    }
    Sort();
    BagItem* firstResult = nullptr;
    for (const std::string& result : row.m_CombiName) {
        BagItem* slot = GetItemId(result, true, true);
        if (!firstResult) {
            firstResult = slot;
        }
    }
    // front() is valid here because ResultsKnown turned away an empty list. Only the first result
    // names the saved key.
    DataMgr::SaveDo(kCombineKey + row.m_CombiName.front());
    // Ends the old selection, so it has to come before the first result is selected below.
    CloseBig();
    if (firstResult) {
        // Selected directly and not through SelectItem, so the new item is marked without opening
        // a view, pop or panel of its own.
        m_SelectedItem = firstResult;
        firstResult->Select();
    }
    m_LastItemSelect = nullptr;
}
