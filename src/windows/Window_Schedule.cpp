/*
 * Builds a path of activity rows from the schedule table, lets the player send them to a forenoon
 * and an afternoon slot, then plays the day and turns the picks into attribute points. Opening
 * rebuilds the rows and zeroes m_ScheduleVaule; a tapped row is recorded as a pick once its flying
 * copy lands. BtnArrange starts the "Day" clip, and UpdateDayChange then moves the day on by phase
 * number, adding each half's rolled values to the totals. BtnExitArrange(true) adds those totals
 * to the stored attributes, and both exits through it clear the picks. Picks are schedule ids,
 * with -1 for an empty half.
 */
#include "windows/Window_Schedule.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "shell/DataMgr.h"
#include "shell/GameDataManager.h"
#include "shell/LanguageManager.h"
#include "shell/SoundManager.h"
#include "story/ScheduleManager.h"
#include "ui/GameServices.h"
#include "ui/PlayFrameBySprites.h"
#include "ui/UIRoot.h"

#include <string>

namespace {

constexpr float kRowStep = 110.0f;
constexpr float kRowShift = 50.0f;
constexpr float kRowRight = 100.0f;
// Started when the window opens in the tutorial and again when a close is refused.
constexpr const char* kTutorialChat = "D0_036";

// Adds a plus to gains: 3 gives "+3", while 0 stays "0" and -2 already carries its minus sign.
std::string Signed(int value) { return value > 0 ? "+" + std::to_string(value) : std::to_string(value); }

// Bounds-checked lookup that returns nullptr for a missing entry. Callers may cast a negative int
// to size_t: -1 becomes a huge number and fails the same check.
template <typename T>
T* At(const std::vector<engine::Ref<T>>& v, size_t i) {
    return i < v.size() ? v[i].Get() : nullptr;
}

// Accepts a null obj, so callers can pass an unchecked lookup straight in.
engine::Image* ChildImage(engine::GameObject* obj, const char* name) {
    engine::GameObject* child = obj ? obj->Find(name) : nullptr;
    return child ? child->GetComponent<engine::Image>() : nullptr;
}

engine::Text* ChildText(engine::GameObject* obj, const char* name) {
    engine::GameObject* child = obj ? obj->Find(name) : nullptr;
    return child ? child->GetComponent<engine::Text>() : nullptr;
}

} // namespace

// The strings are separate from the identifiers, so renaming a member does not rename its
// registered key. Running state such as the picks, the totals and m_ChooseIndex is not registered.
void Window_Schedule::Reflect(engine::TypeBuilder<Window_Schedule>& t) {
    t.Base<WindowBase>();
    t.Field("m_ScheduleItem", &Window_Schedule::m_ScheduleItem);
    t.Field("m_LayoutTans", &Window_Schedule::m_LayoutTans);
    t.Field("m_HighlightUpDown", &Window_Schedule::m_HighlightUpDown);
    t.Field("m_UpDownTrans", &Window_Schedule::m_UpDownTrans);
    t.Field("m_ChooseLight", &Window_Schedule::m_ChooseLight);
    t.Field("m_ScheduleImage", &Window_Schedule::m_ScheduleImage);
    t.Field("m_ScheduleTitleImage", &Window_Schedule::m_ScheduleTitleImage);
    t.Field("m_ScheduleSprite", &Window_Schedule::m_ScheduleSprite);
    t.Field("m_color", &Window_Schedule::m_color);
    t.Field("m_ScrollRect", &Window_Schedule::m_ScrollRect);
    t.Field("m_ArrangeTrans", &Window_Schedule::m_ArrangeTrans);
    t.Field("m_MoveTrans", &Window_Schedule::m_MoveTrans);
    t.Field("m_Animator", &Window_Schedule::m_Animator);
    t.Field("m_ScheduleObject", &Window_Schedule::m_ScheduleObject);
    t.Field("m_PropertySprite", &Window_Schedule::m_PropertySprite);
    t.Field("m_ValueSprite", &Window_Schedule::m_ValueSprite);
    t.Field("m_BgSprite", &Window_Schedule::m_BgSprite);
    t.Field("m_TitleText", &Window_Schedule::m_TitleText);
    t.Field("m_BgImage", &Window_Schedule::m_BgImage);
    t.Field("m_SubtitleText", &Window_Schedule::m_SubtitleText);
    t.Field("m_PlayerSprite", &Window_Schedule::m_PlayerSprite);
    t.Field("m_Player", &Window_Schedule::m_Player);
    t.Field("m_MoveTimes", &Window_Schedule::m_MoveTimes);
    t.Method("Btn_TouchTriggerClick", &Window_Schedule::Btn_TouchTriggerClick);
    t.Method("OnClickChoose", &Window_Schedule::OnClickChoose);
    t.Method("BtnReset", &Window_Schedule::BtnReset);
    t.Method("BtnArrange", &Window_Schedule::BtnArrange);
    t.Method("CloseSchedule", &Window_Schedule::CloseSchedule);
    t.Method("ContinueGame", &Window_Schedule::ContinueGame);
    t.Method("BtnExitArrange", &Window_Schedule::BtnExitArrange);
    t.Method("ForenoonBeginSound", &Window_Schedule::ForenoonBeginSound);
    t.Method("AfternoonBeginSound", &Window_Schedule::AfternoonBeginSound);
    t.Method("UpdateDayChange", &Window_Schedule::UpdateDayChange);
}

// Holds while neither flag is recorded; recording either one ends it.
bool Window_Schedule::InTutorial() {
    return !DataMgr::IsDoGame(std::string(GameDataManager::NoviceGuide2)) && !DataMgr::IsDoGame("IsArrange0");
}

void Window_Schedule::Init(WindowName Name) {
    WindowBase::Init(Name);
    // The template stays hidden; UpdateInit clones it and activates each clone.
    if (m_ScheduleItem) {
        m_ScheduleItem->SetActive(false);
    }
    if (m_ArrangeTrans) {
        m_ArrangeTrans->GetGameObject()->SetActive(false);
    }
}

void Window_Schedule::Open() {
    WindowBase::Open();
    // The table is refreshed before UpdateInit, which sizes the path from its row count.
    if (ScheduleManager* manager = ScheduleManager::Instance()) {
        manager->UpdateScheduleData();
    }
    UpdateInit();
    // UpdateDayChange can leave the animator at speed 0, so the speed is restored before "Idle" is
    // played.
    if (engine::Animator* animator = m_Animator.Get()) {
        animator->SetSpeed(1);
        animator->Play("Idle");
    }
    SlideHalves(true, nullptr);
    if (InTutorial()) {
        GameServices::Get().chat->StartChat(kTutorialChat, nullptr, false, false);
    }
    const int language = GameDataManager::GetLanguageIndex();
    // A language index outside the sprite list leaves the present title image in place.
    if (engine::Image* title = m_ScheduleTitleImage.Get();
        title && language >= 0 && language < static_cast<int>(m_ScheduleSprite.size())) {
        title->SetSprite(m_ScheduleSprite[static_cast<size_t>(language)]);
    }
}

// Does not close the window itself: it goes through BtnExitArrange(false), which awards no points
// and calls the base Close when its cleanup is done.
void Window_Schedule::Close() {
    if (DataMgr::IsDoGame("IsArrange0") || DataMgr::IsDoGame(std::string(GameDataManager::NoviceGuide2))) {
        BtnExitArrange(false);
        return;
    }
    GameServices::Get().chat->StartChat(kTutorialChat, nullptr, false, false);
}

// Rebuilds the path from nothing and zeroes the day's points. The old rows are destroyed and the
// list cleared before the early returns, so a failed rebuild leaves an empty path, not stale rows.
void Window_Schedule::UpdateInit() {
    for (auto& row : m_ScheduleList) {
        if (row) {
            engine::GameObject::Destroy(row->GetGameObject());
        }
    }
    m_ScheduleList.clear();
    m_ScheduleVaule = {};
    ScheduleManager* manager = ScheduleManager::Instance();
    const int count = manager ? manager->GetScheduleDataCount() : 0;
    // Ids 0 and 1 are the idle and night entries and get no row. A count of exactly 2 passes this
    // check and gives an empty path.
    if (count < 2) {
        engine::Log::Error("Window_Schedule: the schedule table lacks the idle and night rows (usable rows: " +
                           std::to_string(count) + "), empty path");
        return;
    }
    engine::RectTransform* content = m_LayoutTans.Get();
    if (content) {
        // For n selectable rows this is 110 * n + 10: a count of 12 means 10 rows and a height of
        // 1110. The width is kept.
        content->SetSizeDelta({content->SizeDelta().x, kRowStep * static_cast<float>(count) - 210.0f});
    }
    if (!m_ScheduleItem || !content) {
        engine::Log::Error("Window_Schedule: no row template or path content, empty path");
        return;
    }
    // Rows step down by 110 while x swings between 0 and 100, so ids 2 to 6 get x = 0, 50, 100,
    // 50, 0 and y = 0, -110, -220, -330, -440.
    float x = 0;
    float y = 0;
    bool right = true;
    for (int i = 2; i < count; ++i) {
        engine::InstantiateOptions opt;
        opt.parent = content->GetGameObject();
        opt.localScale = engine::Vec3{1, 1, 1};
        engine::GameObject* obj = engine::Templates::Clone(m_ScheduleItem.Get(), opt);
        if (!obj) {
            continue;
        }
        obj->SetActive(true);
        auto* item = obj->GetComponent<ScheduleItem>();
        if (item) {
            if (ScheduleInfo* info = manager->GetScheduleInfoForID(i)) {
                item->UpdateScheduleInfo(*info, m_PlayerSprite, m_PropertySprite, m_ValueSprite);
            }
            // Set before x moves on, so it tells which way the next row lies: true for ids 2 and
            // 3, false for 4 and 5, true again for 6.
            item->m_Direction = right;
        }
        if (auto* button = obj->GetComponent<engine::Button>()) {
            // Clears the clone's listeners first so a tap runs one handler; i is captured by
            // value, which gives each row its own id.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([this, i] { Btn_TouchTriggerClick(i); });
        }
        engine::RectTransform* rt = obj->rectTransform();
        rt->SetAnchoredPosition({x, y});
        m_ScheduleList.emplace_back(rt);
        y -= kRowStep;
        if (right) {
            x += kRowShift;
            // Clamping at the edge and turning here makes the following row head back to the left.
            if (x >= kRowRight) {
                x = kRowRight;
                right = false;
            }
        } else {
            x -= kRowShift;
            if (x <= 0) {
                x = 0;
                right = true;
            }
        }
    }
}

// Sends a copy of the tapped row to a slot on the board. The row itself stays on the path, so the
// same activity can be picked for both halves.
void Window_Schedule::Btn_TouchTriggerClick(int index) {
    // One flight at a time: taps are ignored until land clears the flag.
    if (m_IsMove) {
        return;
    }
    ScheduleManager* manager = ScheduleManager::Instance();
    ScheduleInfo* info = manager ? manager->GetScheduleInfoForID(index) : nullptr;
    // Rows start at id 2, so id 5 reads entry 3. An id below 2 wraps to a huge index and yields
    // nullptr.
    engine::RectTransform* row = At(m_ScheduleList, static_cast<size_t>(index - 2));
    // This check comes before m_IsMove is set; a tap refused here must not leave the window
    // locked.
    if (!info || !row || !m_ScheduleImage) {
        return;
    }
    SoundManager::Effect("ClickQ");
    m_IsMove = true;
    // A slot chosen by hand wins over the automatic one. After a reset, automatic taps fill slot
    // 0, then slot 1, and later ones keep replacing slot 1. The slot is fixed now, so changing the
    // choice during the flight does not redirect the copy.
    const int slot = m_ChooseIndex >= 0 ? m_ChooseIndex : m_AutoChoose;
    const bool chosen = m_ChooseIndex >= 0;
    engine::InstantiateOptions opt;
    opt.parent = m_ScheduleImage->GetGameObject();
    opt.localScale = engine::Vec3{1, 1, 1};
    engine::GameObject* copy = engine::Templates::Clone(row->GetGameObject(), opt);
    engine::Ref<engine::GameObject> copyRef(copy);
    const float contentY = m_LayoutTans ? m_LayoutTans->AnchoredPosition().y : 0.0f;
    // Turns the row's place in the scrolled content into the copy's start under the board: x - 540
    // and y + contentY. A row at (100, -220) with the content at y = 110 starts from (-440, -110).
    const engine::Vec2 from = row->AnchoredPosition() - engine::Vec2{540, -contentY};
    engine::RectTransform* target = At(m_UpDownTrans, static_cast<size_t>(slot));
    // With no target the copy stays where it is, but the tween still runs and lands the pick.
    const engine::Vec2 to = target ? target->AnchoredPosition() : from;
    // Ends the flight: unlocks taps, stores the pick, fills the slot's card and removes the copy.
    // Until it runs, the pick indices still hold their earlier values.
    auto land = [this, copyRef, index, slot, chosen] {
        m_IsMove = false;
        (slot == 0 ? m_ForenoonIndex : m_AfternoonIndex) = index;
        ScheduleManager* m = ScheduleManager::Instance();
        if (ScheduleItem* item = At(m_HighlightUpDown, static_cast<size_t>(slot)); item && m) {
            item->GetGameObject()->SetActive(true);
            if (ScheduleInfo* i = m->GetScheduleInfoForID(index)) {
                item->UpdateScheduleInfo(*i, m_PlayerSprite, m_PropertySprite, m_ValueSprite);
            }
        }
        // A pick into a hand-chosen slot leaves the automatic order untouched.
        if (!chosen) {
            m_AutoChoose = 1;
        }
        if (copyRef) {
            engine::GameObject::Destroy(copyRef.Get());
        }
    };
    // Without a copy there is no tween to call land, so it runs directly; otherwise m_IsMove would
    // stay set and block further taps.
    if (!copy) {
        land();
        return;
    }
    copy->SetActive(true);
    copy->rectTransform()->SetAnchoredPosition(from);
    engine::MoveAnchored(*copy->rectTransform(), to, 0.5f).SetTarget(copy->rectTransform()).OnComplete(land);
}

// Selects a slot by hand, or releases it when the same slot is tapped again, which hands the
// choice back to m_AutoChoose.
void Window_Schedule::OnClickChoose(int index) {
    SoundManager::Effect("ClickQ");
    if (index == m_ChooseIndex) {
        CancelChoose();
        m_ChooseIndex = -1;
        return;
    }
    // Clears the other slot's light first so that a single slot pulses at a time.
    CancelChoose();
    m_ChooseIndex = index;
    if (engine::Image* light = At(m_ChooseLight, static_cast<size_t>(index))) {
        // Starts at half alpha and fades to full in one second, then back, without end until
        // CancelChoose kills the tween.
        light->SetAlpha(0.5f);
        // The remainder keeps the index within the two stored tweens.
        auto& pulse = m_lightTween[static_cast<size_t>(index) % 2];
        pulse = engine::Fade(*light, 1.0f, 1.0f);
        pulse.SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo).SetTarget(light);
    }
}

// Resets the board colour and puts out the lights. It leaves m_ChooseIndex alone, so a caller that
// wants the choice dropped must set it to -1 itself.
void Window_Schedule::CancelChoose() {
    if (engine::Image* board = m_ScheduleImage.Get(); board && !m_color.empty()) {
        // The earlier colour tween is stopped first, or two tweens would write the same colour.
        m_boardTween.Kill();
        m_boardTween = engine::ColorTo(*board, m_color[0], 1.0f);
        m_boardTween.SetTarget(board);
    }
    // The pulses must stop before the alphas are zeroed, since a looping fade would light the
    // image again.
    for (auto& pulse : m_lightTween) {
        pulse.Kill();
    }
    for (auto& light : m_ChooseLight) {
        if (light) {
            light->SetAlpha(0);
        }
    }
}

// Empties both slots and returns to automatic choice from slot 0. The day's points are left alone;
// UpdateInit zeroes them. BtnExitArrange also ends with this call.
void Window_Schedule::BtnReset() {
    SoundManager::Effect("TouchButton");
    CancelChoose();
    m_ChooseIndex = -1;
    m_AutoChoose = 0;
    m_ForenoonIndex = -1;
    m_AfternoonIndex = -1;
    for (auto& slot : m_HighlightUpDown) {
        if (slot) {
            slot->GetGameObject()->SetActive(false);
            slot->ScheduleInfoReset(m_BgSprite);
        }
    }
}

void Window_Schedule::BtnArrange() {
    SoundManager::Effect("TouchButton");
    // One filled half is enough; HalfDayInfo treats the other as idle. With both empty, message
    // "C_008" is shown and the day does not start.
    if (m_ForenoonIndex < 0 && m_AfternoonIndex < 0) {
        if (UIRoot* root = UIRoot::Instance.Get()) {
            root->ShowTop("C_008");
        }
        return;
    }
    CancelChoose();
    // The panel appears and the day starts when the halves have slid away, or at once if there are
    // none to slide.
    SlideHalves(false, [this] {
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->PlayBGM("P_Schedule");
        }
        if (engine::RectTransform* panel = m_ArrangeTrans.Get()) {
            panel->GetGameObject()->SetActive(true);
            engine::ScaleTo(*panel, 1.2f, 0.5f).SetEase(engine::Ease::OutBack).SetTarget(panel);
        }
        // Rolls the forenoon's values and sets its picture before the clip starts, so the first
        // frames do not show old content.
        UpdateDay(0);
        if (engine::Animator* animator = m_Animator.Get()) {
            animator->SetSpeed(1);
            animator->Play("Day");
        }
    });
}

// Moves the two board halves to the centre or off to the sides, then runs done once.
void Window_Schedule::SlideHalves(bool in, std::function<void()> done) {
    // Half the screen width, so at 1136 the halves go out to -568 and 568. That width is also the
    // fallback without a UIRoot.
    const float half = 0.5f * (UIRoot::Instance.Get() ? UIRoot::Instance.Get()->m_FullScreenSize.x : 1136.0f);
    bool first = true;
    for (size_t i = 0; i < m_MoveTrans.size() && i < 2; ++i) {
        engine::RectTransform* rt = m_MoveTrans[i].Get();
        if (!rt) {
            continue;
        }
        const float x = in ? 0.0f : (i == 0 ? -half : half);
        engine::Tween tw = engine::MoveLocalX(*rt, x, m_MoveTimes);
        tw.SetTarget(rt);
        // Just the first tween carries the callback; both last m_MoveTimes, and attaching it twice
        // would run the caller's step twice.
        if (first && done) {
            tw.OnComplete(done);
            first = false;
        }
    }
    // No half could be moved, so done runs now and the caller's sequence still continues.
    if (first && done) {
        done();
    }
}

// Maps a part of the day to its entry: 0 is the forenoon, 2 the night with id 1, other values the
// afternoon. An empty half (-1) becomes id 0, the idle entry.
ScheduleInfo* Window_Schedule::HalfDayInfo(int type) {
    ScheduleManager* manager = ScheduleManager::Instance();
    if (!manager) {
        return nullptr;
    }
    if (type == 2) {
        return manager->GetScheduleInfoForID(1);
    }
    const int index = type == 0 ? m_ForenoonIndex : m_AfternoonIndex;
    return manager->GetScheduleInfoForID(index < 0 ? 0 : index);
}

// Stages one part of the day: 0 forenoon, 1 afternoon, 2 night. It sets the scene and texts and
// awards nothing; the points are added when the half ends.
void Window_Schedule::UpdateDay(int type) {
    m_DayType = type;
    ScheduleManager* manager = ScheduleManager::Instance();
    // The night has no rolling digits. For a half, Update starts spinning them, and new values are
    // rolled if an activity was picked; an idle half rolls none.
    if (type <= 1) {
        m_IsRandomNumber = true;
        const int index = type == 0 ? m_ForenoonIndex : m_AfternoonIndex;
        if (index >= 0 && manager) {
            manager->GetScheduleData().SetPropertyRandomValue(index);
        }
    }
    ScheduleInfo* info = HalfDayInfo(type);
    if (!info) {
        return;
    }
    const auto id = static_cast<size_t>(info->ID);
    if (engine::Image* bg = m_BgImage.Get(); bg && id < m_BgSprite.size()) {
        bg->SetSprite(m_BgSprite[id]);
    }
    // Each id owns two consecutive frames: id 3 uses 6 and 7, so the list must hold at least 8
    // sprites.
    if (PlayFrameBySprites* player = m_Player.Get(); player && 2 * id + 1 < m_PlayerSprite.size()) {
        player->m_SpriteList = {m_PlayerSprite[2 * id], m_PlayerSprite[2 * id + 1]};
        player->Play();
    }
    // Clears the badges of the previous part before this one is shown.
    ShowScheduleObject(-1);
    if (engine::Text* title = m_TitleText.Get()) {
        title->SetText(LanguageManager::GetText(info->TitleName));
    }
    // The empty check comes first because a pick from no lines would index past the end.
    if (engine::Text* subtitle = m_SubtitleText.Get(); subtitle && !info->Subtitle.empty()) {
        const int pick = engine::Random::Range(0, static_cast<int>(info->Subtitle.size()));
        subtitle->SetText(LanguageManager::GetText(info->Subtitle[static_cast<size_t>(pick)]));
    }
}

// A negative index hides every badge; otherwise it is a HalfDayInfo type whose badges are shown
// with their icons while Update spins the digits.
void Window_Schedule::ShowScheduleObject(int index) {
    if (index < 0) {
        for (auto& badge : m_ScheduleObject) {
            if (badge) {
                badge->SetActive(false);
            }
        }
        return;
    }
    // Played before the entry is checked, so an idle half makes the sound too, though it shows no
    // badges.
    SoundManager::Effect("Number");
    const ScheduleInfo* info = HalfDayInfo(index);
    if (!info || info->ID <= 1) {
        return;
    }
    for (size_t i = 0; i < info->PropertyState.size(); ++i) {
        engine::GameObject* badge = At(m_ScheduleObject, i);
        if (!badge) {
            continue;
        }
        badge->SetActive(true);
        // A negative state wraps to a huge number here and fails the size check below.
        const auto icon = static_cast<size_t>(info->PropertyState[i]);
        if (engine::Image* image = ChildImage(badge, "property"); image && icon < m_PropertySprite.size()) {
            image->SetSprite(m_PropertySprite[icon]);
        }
    }
}

// Shows one badge with a final, signed value. A missing badge, icon or text child is skipped
// without stopping the rest.
void Window_Schedule::ShowBadge(size_t badge, int icon, int value) {
    engine::GameObject* obj = At(m_ScheduleObject, badge);
    if (!obj) {
        return;
    }
    obj->SetActive(true);
    if (engine::Image* image = ChildImage(obj, "property");
        image && icon >= 0 && icon < static_cast<int>(m_PropertySprite.size())) {
        image->SetSprite(m_PropertySprite[static_cast<size_t>(icon)]);
    }
    // The child is looked up by this exact spelling, here and in Update.
    if (engine::Text* text = ChildText(obj, "vaule")) {
        text->SetText(Signed(value));
    }
}

// Reveals a half's rolled values and adds them to the day's totals. Each call adds again, so it
// must run once per half. With states {2, 0} and values {3, -1}, the badges read "+3" and "-1",
// and the totals change by 3 at index 2 and by -1 at index 0.
void Window_Schedule::UpdateScheduleInfo(const ScheduleInfo* info, bool isAdd) {
    ShowScheduleObject(-1);
    if (!info) {
        engine::Log::Warning("UpdateScheduleInfo info null");
        return;
    }
    if (!isAdd || info->ID < 2 || info->PropertyRandomValue.empty()) {
        return;
    }
    // Values and states are paired by position; the shorter list sets the limit.
    for (size_t i = 0; i < info->PropertyRandomValue.size() && i < info->PropertyState.size(); ++i) {
        const int value = info->PropertyRandomValue[i];
        const int attribute = info->PropertyState[i];
        ShowBadge(i, attribute, value);
        if (attribute >= 0 && attribute < 4) {
            m_ScheduleVaule[static_cast<size_t>(attribute)] += value;
        }
        // The spinning digits take over the final value, so the next roll starts from it.
        if (i < m_IsRandomVaule.size()) {
            m_IsRandomVaule[i] = value;
        }
    }
}

// Shows the day's totals. Here badge i stands for attribute i, while during a half it stands for
// the i-th entry of the activity. Totals {3, 0, -1, 0} light badges 0 and 2.
void Window_Schedule::Settle() {
    engine::Log::Info("Settle ======");
    ShowScheduleObject(-1);
    for (size_t i = 0; i < m_ScheduleVaule.size(); ++i) {
        if (m_ScheduleVaule[i] != 0) {
            ShowBadge(i, static_cast<int>(i), m_ScheduleVaule[i]);
        }
    }
}

// Spins the badge digits about ten times a second while a half is rolling. The digits are for
// show; the real values come from UpdateScheduleInfo.
void Window_Schedule::Update() {
    WindowBase::Update();
    if (!m_IsRandomNumber || m_WaitTime <= 0) {
        return;
    }
    m_WaitTime -= engine::Time::DeltaTime();
    if (m_WaitTime >= 0.001f) {
        return;
    }
    m_WaitTime = 0.1f;
    for (size_t i = 0; i < m_ScheduleObject.size() && i < m_IsRandomVaule.size(); ++i) {
        if (engine::Text* text = ChildText(m_ScheduleObject[i].Get(), "vaule")) {
            text->SetText(std::to_string(m_IsRandomVaule[i]));
        }
        m_IsRandomVaule[i] = (m_IsRandomVaule[i] + 1) % 10;
        // A negative result left from a half keeps its sign under %: -3 gives -2, which is then
        // raised to 0.
        if (m_IsRandomVaule[i] < 0) {
            m_IsRandomVaule[i] = 0;
        }
    }
}

void Window_Schedule::SetAnimatorSpeed(float speed) {
    if (engine::Animator* animator = m_Animator.Get()) {
        animator->SetSpeed(speed);
    }
}

// Also reveals the forenoon's badges, not just the sound.
void Window_Schedule::ForenoonBeginSound() { ShowScheduleObject(0); }

void Window_Schedule::AfternoonBeginSound() { ShowScheduleObject(1); }

// Resumes the clip after UpdateDayChange has stopped it at the end of a half.
void Window_Schedule::ContinueGame() { SetAnimatorSpeed(1); }

// Steps the day: 0 ends the forenoon, 1 starts the afternoon, 2 ends the afternoon, 3 starts the
// night, and other values show the totals. The order matters, since each start rolls the values
// that the matching end adds.
void Window_Schedule::UpdateDayChange(int type) {
    auto halfDone = [this](int half) {
        // Stops the spinning first, so Update does not overwrite the revealed values.
        m_IsRandomNumber = false;
        const int index = half == 0 ? m_ForenoonIndex : m_AfternoonIndex;
        if (index >= 0) {
            ScheduleManager* manager = ScheduleManager::Instance();
            UpdateScheduleInfo(manager ? manager->GetScheduleInfoForID(index) : nullptr, true);
        }
        // Holds the clip on the result until ContinueGame sets the speed back to 1.
        SetAnimatorSpeed(0);
        if (engine::Text* subtitle = m_SubtitleText.Get()) {
            subtitle->SetText(LanguageManager::GetText("618"));
        }
    };
    switch (type) {
    case 0:
        halfDone(0);
        break;
    case 1:
        UpdateDay(1);
        break;
    case 2:
        halfDone(1);
        break;
    case 3:
        UpdateDay(2);
        break;
    default:
        Settle();
        SetAnimatorSpeed(0);
        if (engine::Text* subtitle = m_SubtitleText.Get()) {
            subtitle->SetText(LanguageManager::GetText("619"));
        }
        if (engine::Text* title = m_TitleText.Get()) {
            title->SetText(LanguageManager::GetText("633"));
        }
        break;
    }
}

// Leaves the day. With isTouch the totals are added to the stored attributes and the day is marked
// as arranged; without it they are dropped. Either way the cleanup in finish follows.
void Window_Schedule::BtnExitArrange(bool isTouch) {
    if (isTouch) {
        const auto& v = m_ScheduleVaule;
        if (v[0] != 0) {
            GameDataManager::SetCommunication(GameDataManager::Communication() + v[0]);
        }
        if (v[1] != 0) {
            GameDataManager::SetObserve(GameDataManager::Observe() + v[1]);
        }
        if (v[2] != 0) {
            GameDataManager::SetMemory(GameDataManager::Memory() + v[2]);
        }
        if (v[3] != 0) {
            GameDataManager::SetInference(GameDataManager::Inference() + v[3]);
        }
        // A day with an empty half counts towards "Daze". From 0, three such days store 1, 2 and
        // 3, and the fourth records "Daze3". The picks are read here because finish resets them.
        if (m_ForenoonIndex < 0 || m_AfternoonIndex < 0) {
            // The leading "0" lets an empty stored string parse as 0, where std::stoi would throw;
            // "2" becomes "02", still 2.
            const int daze = std::stoi("0" + GameDataManager::GetGameData("Daze", "0"));
            if (daze >= 3) {
                DataMgr::SaveDo("Daze3");
            } else {
                GameDataManager::SaveGame("Daze", std::to_string(daze + 1));
            }
        }
        if (engine::Text* title = m_TitleText.Get()) {
            title->SetText("");
        }
        GameDataManager::SetArrange(GameDataManager::GetCurrentDay());
        GameServices::Get().clinic->ChangeNightAnim();
    }
    auto finish = [this] {
        BtnReset();
        if (m_ArrangeTrans) {
            m_ArrangeTrans->GetGameObject()->SetActive(false);
        }
        SlideHalves(false, nullptr);
        SetAnimatorSpeed(1);
        m_IsRandomNumber = false;
        // Calls the base version on purpose: this class's Close leads back into BtnExitArrange and
        // would start the exit again.
        WindowBase::Close();
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->PlayBGM("P_Room");
        }
        if (!DataMgr::IsDoGame(std::string(GameDataManager::NoviceGuide2)) && !DataMgr::IsDoGame("PickUpRest")) {
            GameServices::Get().clinic->PickUpRest();
        }
    };
    engine::RectTransform* panel = m_ArrangeTrans.Get();
    // With the panel missing or hidden there is nothing to shrink, so the cleanup runs at once.
    if (!panel || !panel->GetGameObject()->ActiveSelf()) {
        finish();
        return;
    }
    engine::ScaleTo(*panel, 0.0f, 0.5f).SetEase(engine::Ease::InBack).SetTarget(panel).OnComplete(finish);
}

// Closes the planner from the board without running a day. It does not call BtnReset, so the picks
// stay as they are.
void Window_Schedule::CloseSchedule() {
    SoundManager::Effect("WindowClose");
    if (!DataMgr::IsDoGame(std::string(GameDataManager::NoviceGuide2))) {
        GameServices::Get().chat->StartChat(kTutorialChat, nullptr, false, false);
        return;
    }
    // The base Close waits for the slide, so the halves are seen leaving.
    SlideHalves(false, [this] { WindowBase::Close(); });
}
