#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ui/WindowBase.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
template <typename T>
class TypeBuilder;
} // namespace engine
class TipsInfo;

// The hint window of a chapter: offers the first hint that can be bought now on a panel of its own, or
// pages through the hints already bought and sells the next one from the last page. Hints come from the
// hint manager (TipManager), one at a time in table order, and only while the step they cover is open.
class Window_AlreadyBuyTip : public WindowBase {
public:
    static void Reflect(engine::TypeBuilder<Window_AlreadyBuyTip>& t);

    static Window_AlreadyBuyTip* OpenWindow();
    // Null until the window was first opened.
    [[nodiscard]] static Window_AlreadyBuyTip* GetWindow();

    using WindowBase::Init;
    void Init(WindowName Name) override;
    void Open() override;
    void Close() override;

    void RefreshTotalGold();
    // This window's gold total and the in-scene controls'.
    void RefreshToalGold();

    void OnBtnPreTouch();
    void OnBtnNextTouch();
    void Btn_FirstPanelBuyTip();
    void Btn_FirstPanelClose();
    void Btn_GoStore();
    void Btn_CompleteTips();

    // Every key of the hint's condition is done (marking its bought record complete), or its record was
    // marked complete before. False for an id without a row.
    [[nodiscard]] bool IsCheckOk(const std::string& id);
    // The step is open, no done hint supersedes it, and its stretch of play is now.
    [[nodiscard]] bool IsCanBuy(const std::string& ID) const;
    // The chapter's first row in table order that can be bought and is not bought yet.
    [[nodiscard]] const TipsInfo* CheckBuy() const;
    // The chapter's first row that can be bought, bought or not.
    [[nodiscard]] const TipsInfo* EnterFisrtTip() const;
    [[nodiscard]] bool IsNowMissionAreadyBuyTip() const;
    [[nodiscard]] static std::string ShowGoldText(const TipsInfo& info);

    [[nodiscard]] const std::vector<std::string>& PageIds() const { return nowMisAreadyBuyTipIDs; }
    [[nodiscard]] int NowIndex() const { return nowIndex; }
    [[nodiscard]] int MissionId() const { return m_MissionId; }

    engine::Ref<engine::Image> m_TipImage;
    engine::Ref<engine::Image> m_BtnPreImage;
    engine::Ref<engine::Image> m_BtnNextImage;
    engine::Ref<engine::Text> m_PicName;
    engine::Ref<engine::GameObject> m_NextBuyImage;
    engine::Ref<engine::Text> m_NextTipGold;
    engine::Ref<engine::Text> firstCcontentText;
    engine::Ref<engine::Text> m_firstBuyBtnText;
    engine::Ref<engine::GameObject> m_firstBuyBtnImage;
    engine::Ref<engine::Text> m_TipText;
    engine::Ref<engine::GameObject> m_CompleteObj;
    engine::Ref<engine::GameObject> m_NoTipPanel;
    engine::Ref<engine::Text> m_TotalGoldText;
    engine::Ref<engine::RectTransform> m_CloseBtnRt;
    engine::Ref<engine::Image> m_SetTips;
    engine::Ref<engine::Image> m_TipsPanelCloseButton;
    std::function<void()> m_CloseCall;

protected:
    void Update() override;

private:
    void ShowTyep();
    void EnterTip();
    void ShowImage(int index);
    void ShowImageById(const std::string& id);
    void ShowLastImage();
    void ShowNextPrice(const TipsInfo& info);
    // Buys the chapter's first offer; short of gold, the gold-short dialog replaces this window.
    void OnBtnBuyPuzzles();
    // Records the purchase and takes its price once; a hint bought before is never charged again.
    bool Purchase(const TipsInfo& info);
    static bool SaveTipData(const std::string& ID, int nowMission);
    void ShowGoldShort();
    void WarnRowlessTips() const;

    engine::Ref<engine::GameObject> firstBuyPanel;
    engine::Ref<engine::GameObject> tipPanel;
    std::vector<std::string> nowMisAreadyBuyTipIDs;
    int nowIndex = 0;
    int infoCount = 0;
    engine::Vec2 initPos;
    int m_MissionId = 0;
};
