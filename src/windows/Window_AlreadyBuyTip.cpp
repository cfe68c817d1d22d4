/*
 * Shows the hints bought for the current chapter one page at a time and sells the next one. Open
 * fixes the chapter, then ShowTyep picks one of three views: the bought pages, the offer of a
 * first hint, or the panel for no hints. EnterTip fills nowMisAreadyBuyTipIDs and chooses the
 * starting page, and the buttons move nowIndex through that list until Close clears both. Both
 * ways of buying go through Purchase, which records the hint in TipManager before it takes the
 * gold.
 */
#include "windows/Window_AlreadyBuyTip.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Strings.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/Platform.h"
#include "shell/AssetBundleManager.h"
#include "shell/DataMgr.h"
#include "shell/GameAnalysis.h"
#include "shell/GameDataManager.h"
#include "shell/LanguageManager.h"
#include "shell/SoundManager.h"
#include "story/MissionManager.h"
#include "story/StoryTables.h"
#include "story/TipManager.h"
#include "ui/GameServices.h"
#include "ui/UiNames.h"
#include "ui/WindowManager.h"
#include "windows/WindowTexts.h"
#include "windows/Window_Common.h"

#include <algorithm>

namespace {

void Click() {
    SoundManager::Effect(std::string(UiNames::kTouchButton));
}

// Does nothing for a null object or one already in the wanted state, so the callers below can set
// the same button several times in a row and need not check their references.
void SetActive(engine::GameObject* obj, bool on) {
    if (obj && obj->ActiveSelf() != on) {
        obj->SetActive(on);
    }
}

void SetActive(engine::Component* element, bool on) {
    if (element) {
        SetActive(&element->gameObject(), on);
    }
}

void SetText(engine::Text* text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

// Takes the number before the first underscore: "12_3" gives 12. Without an underscore find
// returns npos and the whole id is parsed; an id that does not parse gives -1.
int ChapterOfId(const std::string& id) {
    return engine::ParseInt(std::string_view(id).substr(0, id.find('_'))).value_or(-1);
}

} // namespace

// tipPanel and firstBuyPanel are not listed because Init finds them by their path in the template.
void Window_AlreadyBuyTip::Reflect(engine::TypeBuilder<Window_AlreadyBuyTip>& t) {
    t.Base<WindowBase>();
    t.Field("m_TipImage", &Window_AlreadyBuyTip::m_TipImage);
    t.Field("m_BtnPreImage", &Window_AlreadyBuyTip::m_BtnPreImage);
    t.Field("m_BtnNextImage", &Window_AlreadyBuyTip::m_BtnNextImage);
    t.Field("m_PicName", &Window_AlreadyBuyTip::m_PicName);
    t.Field("m_NextBuyImage", &Window_AlreadyBuyTip::m_NextBuyImage);
    t.Field("m_NextTipGold", &Window_AlreadyBuyTip::m_NextTipGold);
    t.Field("firstCcontentText", &Window_AlreadyBuyTip::firstCcontentText);
    t.Field("m_firstBuyBtnText", &Window_AlreadyBuyTip::m_firstBuyBtnText);
    t.Field("m_firstBuyBtnImage", &Window_AlreadyBuyTip::m_firstBuyBtnImage);
    t.Field("m_TipText", &Window_AlreadyBuyTip::m_TipText);
    t.Field("m_CompleteObj", &Window_AlreadyBuyTip::m_CompleteObj);
    t.Field("m_NoTipPanel", &Window_AlreadyBuyTip::m_NoTipPanel);
    t.Field("m_TotalGoldText", &Window_AlreadyBuyTip::m_TotalGoldText);
    t.Field("m_CloseBtnRt", &Window_AlreadyBuyTip::m_CloseBtnRt);
    t.Field("m_SetTips", &Window_AlreadyBuyTip::m_SetTips);
    t.Field("m_TipsPanelCloseButton", &Window_AlreadyBuyTip::m_TipsPanelCloseButton);
    t.Method("OnBtnPreTouch", &Window_AlreadyBuyTip::OnBtnPreTouch);
    t.Method("OnBtnNextTouch", &Window_AlreadyBuyTip::OnBtnNextTouch);
    t.Method("Btn_FirstPanelBuyTip", &Window_AlreadyBuyTip::Btn_FirstPanelBuyTip);
    t.Method("Btn_FirstPanelClose", &Window_AlreadyBuyTip::Btn_FirstPanelClose);
    t.Method("Btn_GoStore", &Window_AlreadyBuyTip::Btn_GoStore);
    t.Method("Btn_CompleteTips", &Window_AlreadyBuyTip::Btn_CompleteTips);
    t.Method("RefreshTotalGold", &Window_AlreadyBuyTip::RefreshTotalGold);
}

Window_AlreadyBuyTip* Window_AlreadyBuyTip::OpenWindow() {
    return WindowManager::Instance()->OpenWindow<Window_AlreadyBuyTip>(WindowName::Window_AlreadyBuyTip);
}

// Never creates the window: it returns null when there is no manager or the manager does not have
// this window. Exists is tested first so that Instance is not called without a manager.
Window_AlreadyBuyTip* Window_AlreadyBuyTip::GetWindow() {
    if (!WindowManager::Exists() || !WindowManager::Instance()->HasWindow(WindowName::Window_AlreadyBuyTip)) {
        return nullptr;
    }
    return WindowManager::Instance()->GetWindow<Window_AlreadyBuyTip>(WindowName::Window_AlreadyBuyTip);
}

void Window_AlreadyBuyTip::Init(WindowName Name) {
    WindowBase::Init(Name);
    if (auto* rt = gameObject().rectTransform()) {
        initPos = rt->AnchoredPosition();
    }
    tipPanel = gameObject().Find(WindowTexts::kTipsPanelPath);
    firstBuyPanel = gameObject().Find(WindowTexts::kFirstBuyPanelPath);
    // A missing panel is only logged, since SetActive skips null; the window still opens without
    // that view.
    if (!tipPanel || !firstBuyPanel) {
        engine::Log::Warning("the hint window's template lacks \"bg/TipsPanel\" or \"bg/FirstBuyPanel\"");
    }
    SetActive(tipPanel.Get(), false);
    SetActive(firstBuyPanel.Get(), false);
}

void Window_AlreadyBuyTip::Open() {
    WindowBase::Open();
    // Must be set before ShowTyep, because every hint lookup below is made for this chapter.
    m_MissionId = MissionManager::GetNowChapter();
    ShowTyep();
    GameDataManager::RefreshGold();
    const bool developer = GameDataManager::IsDubug || Platform::IsEditor;
    SetActive(m_PicName.Get(), developer);
    SetActive(m_SetTips.Get(), developer);
    // Opening may already have closed it again (nothing bought to show, or gold short in the tutorial);
    // its close re-armed the pulse, which must not be stopped for good.
    if (IsOpen) {
        if (Window_Common* common = Window_Common::GetWindow()) {
            common->StopTipsAnimation();
        }
    }
}

// Also reached from inside Open, through EnterTip or ShowGoldShort, so code that may have closed
// the window must not rely on the page list afterwards. The list and index are reset before
// m_CloseCall runs, and m_CloseCall stays set for the next close.
void Window_AlreadyBuyTip::Close() {
    WindowBase::Close();
    nowIndex = 0;
    nowMisAreadyBuyTipIDs.clear();
    if (m_CloseCall) {
        m_CloseCall();
    }
    if (Window_Common* common = Window_Common::GetWindow()) {
        common->PlayTipsAnimation();
    }
}

void Window_AlreadyBuyTip::Update() {
    if (Platform::IsEditor && engine::Input::EscapeReleasedThisFrame()) {
        Close();
    }
}

// Updates this window's total only, and is also called by the gold hook in GoldWindows.cpp.
// RefreshToalGold below differs by one letter and updates Window_Common as well.
void Window_AlreadyBuyTip::RefreshTotalGold() {
    SetText(m_TotalGoldText.Get(), std::to_string(GameDataManager::Gold()));
}

void Window_AlreadyBuyTip::RefreshToalGold() {
    RefreshTotalGold();
    if (Window_Common* common = Window_Common::GetWindow()) {
        common->RefreshTotalGold();
    }
}

// Tells whether a hint is finished, and is not a pure query: when every condition key is done, a
// bought hint is marked complete on the way. The mark lasts, so a hint completed earlier still
// counts when its conditions are not met now. A hint without a table row is never finished.
bool Window_AlreadyBuyTip::IsCheckOk(const std::string& id) {
    TipManager* tips = TipManager::Instance();
    const TipsInfo* row = tips ? tips->GetTipInfoByID(id) : nullptr;
    if (!row) {
        return false;
    }
    bool done = true;
    for (const std::string& key : StoryTables::SplitList(row->Condition)) {
        done = done && DataMgr::IsDo(key);
    }
    const AlreadyBuyTip* bought = tips->GetAlreadyBuyTip(id);
    if (done) {
        if (bought && !bought->IsComplete) {
            tips->SetTipComplete(id, true);
        }
        return true;
    }
    return bought && bought->IsComplete;
}

bool Window_AlreadyBuyTip::IsCanBuy(const std::string& ID) const {
    const TipManager* tips = TipManager::Instance();
    return tips && tips->IsCanBuyTip(ID);
}

// Finds the next hint to sell: the first row of the chapter, in the order TipManager lists them,
// that can be bought and is not unlocked yet. Null means there is nothing left to offer.
const TipsInfo* Window_AlreadyBuyTip::CheckBuy() const {
    const TipManager* tips = TipManager::Instance();
    if (!tips) {
        return nullptr;
    }
    for (const TipsInfo* row : tips->GetNowMissionAllTipsInfo(m_MissionId)) {
        if (IsCanBuy(row->ID) && !tips->IsUnLock(row->ID)) {
            return row;
        }
    }
    return nullptr;
}

// Unlike CheckBuy this does not skip unlocked rows, so whoever buys the result has to allow for a
// hint that is already owned.
const TipsInfo* Window_AlreadyBuyTip::EnterFisrtTip() const {
    const TipManager* tips = TipManager::Instance();
    if (!tips) {
        return nullptr;
    }
    for (const TipsInfo* row : tips->GetNowMissionAllTipsInfo(m_MissionId)) {
        if (IsCanBuy(row->ID)) {
            return row;
        }
    }
    return nullptr;
}

bool Window_AlreadyBuyTip::IsNowMissionAreadyBuyTip() const {
    const TipManager* tips = TipManager::Instance();
    return tips && !tips->GetMissionAreadyBuyTips(m_MissionId).empty();
}

// A price of 30 gives "x 30"; zero or less gives the localized word for free.
std::string Window_AlreadyBuyTip::ShowGoldText(const TipsInfo& info) {
    if (info.UseGold <= 0) {
        return LanguageManager::GetText(std::string(WindowTexts::kFree));
    }
    return std::string(WindowTexts::kTipPricePrefix) + std::to_string(info.UseGold);
}

// Shows exactly one of the three panels, and needs m_MissionId to be set. Each branch also hides
// what an earlier opening may have left visible.
void Window_AlreadyBuyTip::ShowTyep() {
    SetActive(m_NoTipPanel.Get(), false);
    if (IsNowMissionAreadyBuyTip()) {
        SetActive(tipPanel.Get(), true);
        SetActive(firstBuyPanel.Get(), false);
        EnterTip();
        return;
    }
    const TipsInfo* first = EnterFisrtTip();
    // OnBtnBuyPuzzles calls ShowTyep again after a purchase, and that second pass must find the
    // hint among the bought ones and leave through the first branch. With too little gold it
    // closes the window instead.
    if (first && GameDataManager::NowChapter() <= 0) {
        // The tutorial hands its hint over at once.
        OnBtnBuyPuzzles();
        return;
    }
    if (first) {
        SetActive(tipPanel.Get(), false);
        SetActive(firstBuyPanel.Get(), true);
        // A price of 30 puts "30" in place of [consume] in the offer and on the button, beside the
        // button's image. A free hint puts "0" in the offer and the word for free on the button,
        // with the image hidden.
        const bool free = first->UseGold <= 0;
        std::string offer = LanguageManager::GetText(std::string(WindowTexts::kFirstTipOffer));
        offer = engine::ReplaceAll(offer, WindowTexts::kConsume, free ? "0" : std::to_string(first->UseGold));
        SetText(firstCcontentText.Get(), offer);
        SetText(m_firstBuyBtnText.Get(), free ? LanguageManager::GetText(std::string(WindowTexts::kFree))
                                              : std::to_string(first->UseGold));
        SetActive(m_firstBuyBtnImage.Get(), !free);
        return;
    }
    SetActive(tipPanel.Get(), false);
    SetActive(firstBuyPanel.Get(), false);
    SetActive(m_NoTipPanel.Get(), true);
}

// Compares the saved hints of this chapter with the hint table, so that a bought hint which does
// not appear leaves a trace in the log.
void Window_AlreadyBuyTip::WarnRowlessTips() const {
    const TipManager* tips = TipManager::Instance();
    if (!tips) {
        return;
    }
    for (const AlreadyBuyTip& bought : tips->GameTips()) {
        if (ChapterOfId(bought.ID) == m_MissionId && !tips->GetTipInfoByID(bought.ID)) {
            engine::Log::Warning("bought hint \"" + bought.ID + "\" has no row in the hint table; it is not shown");
        }
    }
}

// Rebuilds the page list from TipManager and picks the page to start on: the first unfinished
// hint, or the last one when all are finished. The arrows are set anew in each branch because they
// keep their state from the last use.
void Window_AlreadyBuyTip::EnterTip() {
    SetActive(m_NextBuyImage.Get(), false);
    const TipManager* tips = TipManager::Instance();
    nowMisAreadyBuyTipIDs = tips ? tips->GetMissionAreadyBuyTips(m_MissionId) : std::vector<std::string>{};
    // Comes before the empty check so that hints without a row are logged even when the window
    // then closes.
    WarnRowlessTips();
    if (nowMisAreadyBuyTipIDs.empty()) {
        Close();
        return;
    }
    infoCount = 0;
    SetActive(m_BtnPreImage.Get(), false);
    const int count = static_cast<int>(nowMisAreadyBuyTipIDs.size());
    // For the last page, where the next button doubles as the buy button: it shows the price of
    // the next hint, or hides the button when nothing is for sale. It does not switch the button
    // on, so callers do that first.
    const auto offerNextOrHide = [this] {
        if (const TipsInfo* next = CheckBuy()) {
            ShowNextPrice(*next);
        } else {
            SetActive(m_BtnNextImage.Get(), false);
            SetActive(firstBuyPanel.Get(), false);
        }
    };
    if (count == 1) {
        SetActive(m_BtnNextImage.Get(), true);
        ShowLastImage();
        offerNextOrHide();
    } else {
        // Stays -1 when all hints are finished. With three hints of which only the second is open
        // it ends at 1, and both arrows show. The loop stops at the first open hint, so IsCheckOk
        // does not run here for those after it.
        int firstOpen = -1;
        for (int i = 0; i < count && firstOpen < 0; ++i) {
            if (!IsCheckOk(nowMisAreadyBuyTipIDs[static_cast<size_t>(i)])) {
                firstOpen = i;
            }
        }
        if (firstOpen < 0) {
            ShowLastImage();
            SetActive(m_BtnPreImage.Get(), true);
            SetActive(m_BtnNextImage.Get(), true);
            offerNextOrHide();
        } else if (firstOpen == count - 1) {
            // The open hint is the last page, so there is no page ahead and the next button
            // appears only if another hint can be bought.
            SetActive(m_NextBuyImage.Get(), false);
            SetActive(m_BtnNextImage.Get(), false);
            if (const TipsInfo* next = CheckBuy()) {
                ShowNextPrice(*next);
                SetActive(m_BtnNextImage.Get(), true);
            }
            SetActive(m_BtnPreImage.Get(), true);
            ShowImage(firstOpen);
        } else {
            // There is a page after this one, so next is a plain page turn and no price is shown;
            // only page 0 has nothing before it.
            SetActive(m_BtnPreImage.Get(), firstOpen != 0);
            SetActive(m_BtnNextImage.Get(), true);
            ShowImage(firstOpen);
        }
    }
    RefreshToalGold();
}

void Window_AlreadyBuyTip::ShowNextPrice(const TipsInfo& info) {
    SetActive(m_NextBuyImage.Get(), true);
    SetText(m_NextTipGold.Get(), ShowGoldText(info));
}

// Makes the page current and fills in its picture, text and completion mark. An index outside the
// list is ignored and leaves nowIndex as it was. A missing row or picture is logged, and the texts
// are still set.
void Window_AlreadyBuyTip::ShowImage(int index) {
    if (index < 0 || index >= static_cast<int>(nowMisAreadyBuyTipIDs.size())) {
        return;
    }
    nowIndex = index;
    const std::string& id = nowMisAreadyBuyTipIDs[static_cast<size_t>(index)];
    TipManager* tips = TipManager::Instance();
    const TipsInfo* row = tips ? tips->GetTipInfoByID(id) : nullptr;
    if (engine::Image* image = m_TipImage.Get()) {
        std::shared_ptr<engine::Sprite> sprite;
        const std::string bundleName = AssetBundleManager::TexturesChapterName(m_MissionId);
        if (row && !row->PicName.empty()) {
            // The cast gives null when the asset is not a sprite, so a wrong asset is handled
            // below like a missing one.
            sprite = std::dynamic_pointer_cast<engine::Sprite>(engine::AssetDatabase::Get().Resolve(
                bundleName + ":" + row->PicName, engine::KindOfAsset<engine::Sprite>()));
        }
        image->SetSprite(sprite);
        // An empty picture draws nothing rather than a plain box.
        image->SetEnabled(sprite != nullptr);
        if (sprite) {
            image->SetNativeSize();
        } else {
            engine::Log::Warning("hint picture \"" + (row ? row->PicName : std::string()) + "\" of \"" + id +
                                 "\" is not in " + bundleName);
        }
    }
    SetText(m_PicName.Get(), id);
    SetText(m_TipText.Get(), tips ? tips->GetTipWord(id) : std::string());
    (void)IsCheckOk(id);
    // Looked up after the IsCheckOk call, which may just have marked this hint complete, so the
    // mark appears on the same visit.
    const AlreadyBuyTip* bought = tips ? tips->GetAlreadyBuyTip(id) : nullptr;
    SetActive(m_CompleteObj.Get(), bought && bought->IsComplete);
}

void Window_AlreadyBuyTip::ShowImageById(const std::string& id) {
    auto it = std::find(nowMisAreadyBuyTipIDs.begin(), nowMisAreadyBuyTipIDs.end(), id);
    if (it != nowMisAreadyBuyTipIDs.end()) {
        ShowImage(static_cast<int>(it - nowMisAreadyBuyTipIDs.begin()));
    }
}

// An empty list gives index -1, which ShowImage ignores.
void Window_AlreadyBuyTip::ShowLastImage() {
    ShowImage(static_cast<int>(nowMisAreadyBuyTipIDs.size()) - 1);
}

void Window_AlreadyBuyTip::OnBtnPreTouch() {
    Click();
    if (nowIndex - 1 < 0) {
        return;
    }
    --nowIndex;
    // After a step back there is always a page ahead, so next is a page turn again and the price
    // has to go.
    SetActive(m_BtnNextImage.Get(), true);
    ShowImage(nowIndex);
    SetActive(m_BtnPreImage.Get(), nowIndex != 0);
    SetActive(m_NextBuyImage.Get(), false);
}

// Turns the page, or buys a hint when pressed on the last one. nowIndex may reach count, one past
// the end, and that value means buy: with three pages, 1 becomes 2 and shows the last page, while
// 2 becomes 3 and goes on to the purchase.
void Window_AlreadyBuyTip::OnBtnNextTouch() {
    Click();
    const int count = static_cast<int>(nowMisAreadyBuyTipIDs.size());
    nowIndex = std::min(nowIndex + 1, count);
    if (count > 1) {
        SetActive(m_BtnPreImage.Get(), true);
    }
    if (nowIndex < count) {
        ShowImage(nowIndex);
        if (nowIndex != count - 1) {
            return;
        }
        // The last page has just been reached, so the button stays only if it can sell another
        // hint.
        if (const TipsInfo* next = CheckBuy()) {
            ShowNextPrice(*next);
        } else {
            SetActive(m_NextBuyImage.Get(), false);
            SetActive(m_BtnNextImage.Get(), false);
        }
        return;
    }
    // Pressed on the last page: buy the next hint.
    const TipsInfo* next = CheckBuy();
    if (!next) {
        // nowIndex stands one past the end here and must point at a real page again, since
        // Btn_CompleteTips and the arrows start from it.
        nowIndex = std::max(0, count - 1);
        SetActive(m_BtnNextImage.Get(), false);
        SetActive(m_NextBuyImage.Get(), false);
        SetActive(firstBuyPanel.Get(), false);
        SetActive(m_BtnPreImage.Get(), true);
        return;
    }
    // nowIndex needs no repair on this path, because ShowGoldShort closes the window and Close
    // resets it.
    if (GameDataManager::Gold() < next->UseGold) {
        ShowGoldShort();
        return;
    }
    const std::string id = next->ID;
    if (!Purchase(*next)) {
        nowIndex = std::max(0, count - 1);
        return;
    }
    if (nowIndex > count) {
        nowIndex = count;
    }
    // nowIndex equals the old count, so the new hint becomes the last page: with two pages it goes
    // in at index 2. Calling EnterTip instead could jump to an earlier unfinished hint.
    nowMisAreadyBuyTipIDs.insert(nowMisAreadyBuyTipIDs.begin() + nowIndex, id);
    ShowImage(nowIndex);
    SetActive(m_BtnPreImage.Get(), true);
    RefreshToalGold();
    // Asked again because the hint just bought is now unlocked and CheckBuy moves on to the one
    // after it.
    if (const TipsInfo* further = CheckBuy()) {
        ShowNextPrice(*further);
        SetActive(m_BtnNextImage.Get(), true);
    } else {
        SetActive(m_NextBuyImage.Get(), false);
        SetActive(m_BtnNextImage.Get(), false);
        SetText(m_NextTipGold.Get(), "");
    }
}

// Buys the chapter's first hint from the offer panel or, in the tutorial, straight from ShowTyep.
void Window_AlreadyBuyTip::OnBtnBuyPuzzles() {
    const TipsInfo* first = EnterFisrtTip();
    if (!first) {
        return;
    }
    const TipManager* tips = TipManager::Instance();
    // An unlocked hint skips the gold check because Purchase charges nothing for it.
    if (!(tips && tips->IsUnLock(first->ID)) && GameDataManager::Gold() < first->UseGold) {
        ShowGoldShort();
        return;
    }
    if (!Purchase(*first)) {
        return;
    }
    ShowTyep();
    RefreshToalGold();
}

// Returns true when the hint is owned afterwards, which includes one unlocked before and not
// charged again. It does not compare the price with the gold, so callers must do that first.
bool Window_AlreadyBuyTip::Purchase(const TipsInfo& info) {
    const TipManager* tips = TipManager::Instance();
    if (!tips) {
        engine::Log::Warning("no hint manager: hint \"" + info.ID + "\" is not bought");
        return false;
    }
    if (tips->IsUnLock(info.ID)) {
        return true;
    }
    const int price = info.UseGold;
    // Saving comes before paying, so a hint that could not be recorded costs nothing. With 100
    // gold and a price of 30, a successful save leaves 70.
    if (!SaveTipData(info.ID, m_MissionId)) {
        return false;
    }
    if (price > 0) {
        GameDataManager::SetGold(GameDataManager::Gold() - price);
    }
    return true;
}

bool Window_AlreadyBuyTip::SaveTipData(const std::string& ID, int nowMission) {
    return TipManager::AddUnLockTip(ID, nowMission);
}

// Closes this window, so callers return right after it. The callback captures nothing and can
// therefore run after the window is gone.
void Window_AlreadyBuyTip::ShowGoldShort() {
    GameServices::Get().confirm->ShowGoldNotEnough(
        [] { GameAnalysis::EventOpenShop(std::string(WindowTexts::kTipShopEntry)); });
    Close();
}

void Window_AlreadyBuyTip::Btn_FirstPanelBuyTip() {
    Click();
    // A free hint is bought with no gold at all; a priced one needs its price.
    OnBtnBuyPuzzles();
}

void Window_AlreadyBuyTip::Btn_FirstPanelClose() {
    Click();
    Close();
}

void Window_AlreadyBuyTip::Btn_GoStore() {
    (void)WindowManager::Instance()->OpenWindowBase(WindowName::Window_Store);
    Close();
}

// Marks the page on show as complete whatever its conditions say, then lets EnterTip move to the
// next open hint. The range check covers an empty list, as before the first EnterTip or after
// Close.
void Window_AlreadyBuyTip::Btn_CompleteTips() {
    if (nowIndex < 0 || nowIndex >= static_cast<int>(nowMisAreadyBuyTipIDs.size())) {
        return;
    }
    if (TipManager* tips = TipManager::Instance()) {
        tips->SetTipComplete(nowMisAreadyBuyTipIDs[static_cast<size_t>(nowIndex)], true);
    }
    EnterTip();
}
