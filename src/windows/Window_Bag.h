#pragma once
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "shell/ItemInfo.h"
#include "ui/WindowBase.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
class Transform;
template <typename T>
class TypeBuilder;
} // namespace engine
class BagItem;

// The inventory bar beside every mission scene: one slot per item held, in the order obtained, kept in
// step with the chapter's bag file. Selecting an item is how it is used on the scene; the bar also shows
// an item's big picture or its pop-up, flies picked-up items in, and hosts combining and splitting.
class Window_Bag : public WindowBase {
public:
    static void Reflect(engine::TypeBuilder<Window_Bag>& t);

    // Null while the game's interface is hidden.
    static Window_Bag* OpenWindow();
    // Null when the window was never made.
    static Window_Bag* GetWindow();
    static void CloseWindow();

    using WindowBase::Init;
    void Init(WindowName Name) override;
    void Open() override;
    void Close() override;

    // Adding and removing.
    BagItem* GetItem(const ItemInfo& Info, engine::RectTransform* initPoint, bool Floating, bool SaveData);
    // Flying and saved; null when the bag table has no such item.
    BagItem* GetItem(const std::string& itemName, engine::RectTransform* initPoint);
    BagItem* GetItemId(const std::string& itemName, bool Floating, bool SaveData);
    // False, nothing changed, when no slot holds the item.
    bool DeleteItem(const std::string& name);
    void RemoveItemForName(const std::string& name);
    // Unselects; with Destroy the selected item also leaves the bag. Without a selection only logs.
    void UseItem(bool Destroy);
    void InitBag();
    void ResetBagInfo();

    // Queries.
    [[nodiscard]] bool IsSelectItem() const;
    [[nodiscard]] bool IsSelect(const std::string& name) const;
    [[nodiscard]] bool HasItem(const std::string& name) const;
    [[nodiscard]] bool IsContain(const std::string& name) const { return HasItem(name); }
    [[nodiscard]] BagItem* GetItemByName(const std::string& name) const;
    [[nodiscard]] BagItem* GetChooseItemForName(const std::string& name) const { return GetItemByName(name); }
    [[nodiscard]] BagItem* GetBagItemForName(const std::string& name) const { return GetItemByName(name); }
    bool GetItem(const std::string& name, BagItem*& item) const;
    [[nodiscard]] BagItem* SelectedItem() const { return m_SelectedItem.Get(); }

    // Selection.
    void SelectItem(BagItem& Item);
    void SetChooseItem(const std::string& name);
    void CancelUnSelect();
    void CloseBagPop(const std::string& ItemName);

    // Template-bound.
    void Btn_CloseBig();
    void OnClickSetting();
    void RestLanguage();
    // The bar's own message line, for 3 s.
    void ShowTop(const std::string& ID);

    // Combining and splitting.
    void OpenCompound(const ItemInfo& Info);
    void CloseCompound();
    void CompoundButton();
    void DeleteCompoundItem(int index);
    void CloseCompoundComplete();
    void Btn_BigIconClick();
    [[nodiscard]] bool isCompound() const;
    [[nodiscard]] int getCompoundNameListForIndex(const std::string& name) const;
    [[nodiscard]] bool ArrayisContain(const std::string& name) const;
    [[nodiscard]] bool ArrayisContainNull() const;
    bool GetCSInfo(CSInfo& info) const;
    [[nodiscard]] bool ContaionCombiInfo(const ItemInfo& last, const ItemInfo& now) const;

    // State, for the scene's reactions and the tests.
    [[nodiscard]] const std::vector<engine::Ref<BagItem>>& Slots() const { return m_ItemList; }
    [[nodiscard]] int HeldCount() const { return m_ItemCount; }
    [[nodiscard]] int SlotSpacing() const { return m_ItemSpacing; }
    [[nodiscard]] bool IsCompoundMode() const { return m_isCompound; }
    [[nodiscard]] bool IsBigShowing() const;
    [[nodiscard]] bool IsCombining() const { return m_CombineHeld; }
    [[nodiscard]] const std::vector<std::string>& CompoundPlaces() const { return m_AddCompound; }
    [[nodiscard]] size_t FloatingPoolSize() const { return m_FloatingImageStack.size(); }
    [[nodiscard]] int FloatingMade() const { return m_FloatingMade; }

    static constexpr int ItemCount = 6;

    std::vector<CSInfo> m_CombiInfos;
    std::vector<CSInfo> m_SplitInfos;
    engine::Ref<engine::Image> m_CSBg;
    engine::Ref<engine::Image> m_CSIcon;
    engine::Ref<engine::ScrollRect> m_ScroolRect;
    engine::Ref<engine::RectTransform> m_VerticalTrans;
    std::string m_BagItemTemplate = "vk_prefabs:BagItem";
    engine::Ref<engine::Text> m_TopText;
    engine::Ref<engine::Image> m_TopMaskBg;
    engine::Ref<engine::Image> m_lightImage;
    engine::Ref<engine::GameObject> m_compoundObject;
    engine::Ref<engine::Image> m_hostCompoundIcon;
    engine::Ref<engine::Image> m_secondaryCompoundUpIcon;
    engine::Ref<engine::Image> m_secondaryCompoundDownIcon;
    engine::Ref<engine::Text> m_CompoundInstructions;
    engine::Ref<engine::RectTransform> m_compoundButton;
    engine::Ref<engine::Text> m_compoundBtnText;
    engine::Ref<engine::GameObject> m_compoundCompleteObject;
    engine::Ref<engine::Image> m_compoundCompleteIcon;
    engine::Ref<engine::RectTransform> m_compoundCompleteCloseButton;
    engine::Ref<engine::Text> m_CCompleteText;
    engine::Ref<engine::Text> m_CCompleteInstruct;
    engine::Ref<engine::Image> m_compoundLightImage;
    engine::Ref<engine::Image> m_maskImage;
    engine::Ref<engine::Image> m_compoundOverMaskImage;

protected:
    void OnDestroy() override;

private:
    BagItem* CreateSlot();
    void Clear();
    void Sort();
    void ScrollTo(float y);
    void ScrollToHeld();
    void EmptySlot(BagItem& slot);
    void Fly(BagItem& slot, engine::RectTransform* initPoint);
    void StartGlow();
    void ShowBig(BagItem& slot);
    void CloseBig();
    void HideBig();
    void OpenPop(BagItem& slot);
    void SelectInCompound(BagItem& tapped);
    bool IsFullAddSecondaryCompound(BagItem& candidate);
    void ShowPart(engine::Image* place, const ItemInfo& info);
    void HidePart(engine::Image* place);
    void ClearPlaces();
    void TakeOut(int index);
    [[nodiscard]] int NeededParts() const;
    void ReleaseCombineBlock();
    void HideResult();
    void RunTutorialStep();
    [[nodiscard]] engine::Image* PlaceIcon(engine::Image* place) const;
    [[nodiscard]] engine::Image* PlaceChild(engine::Image* place, const char* name) const;
    [[nodiscard]] bool ResultsKnown(const std::string& host, const std::vector<std::string>& results) const;
    void UnSelectCurrent();

    engine::Ref<BagItem> m_SelectedItem;
    engine::Ref<BagItem> m_LastItemSelect;
    std::vector<engine::Ref<engine::Image>> m_FloatingImageStack;
    std::vector<engine::Ref<BagItem>> m_ItemList;
    int m_ItemCount = 0;
    int m_ItemSpacing = 0;
    bool m_isCompound = false;
    std::vector<std::string> m_AddCompound;
    // The host of the panel (a copy: the slot is emptied before the result lands).
    ItemInfo m_CompoundHost;
    bool m_CombineHeld = false;
    int m_FloatingMade = 0;
    engine::Sequence m_CombineSequence;
    engine::Tween m_GlowTween;
    engine::Tween m_ScrollTween;
};

// Makes the bag window the bag port of this engine run (done at every engine start).
void InstallBagWindowPort();
