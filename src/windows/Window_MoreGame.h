#pragma once
#include "engine/assets/Asset.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "ui/WindowBase.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class Sprite;
class RectTransform;
class Transform;
template <typename T>
class TypeBuilder;
} // namespace engine
class Window_MoreGameItem;

// A carousel of the maker's other games: the big picture cross-fades to the next entry every 3 s and a
// cursor slides beside the current entry. It cycles only while open.
class Window_MoreGame : public WindowBase {
public:
    static void Reflect(engine::TypeBuilder<Window_MoreGame>& t);

    static void OpenWindow();
    // The image shows the texture bundle's sprite of that name; the bundle name is not used.
    static void ChangeImageSprite(const std::string& abName, engine::Image* srcImage,
                                  const std::string& AB_SpriteName);

    using WindowBase::Init;
    void Init(WindowName Name) override;
    void Open() override;
    void Close() override;

    void NextGame();
    void ItemMove(Window_MoreGameItem& mgitem);
    void BtnClickItem(Window_MoreGameItem& item);
    void Btn_Select(int index);
    void Btn_BGClick();
    void Btn_Close();

    // Cursor place of an entry.
    [[nodiscard]] static float CursorY(int index) { return 222.5263f - 64.f * static_cast<float>(index); }

    engine::Ref<engine::Transform> m_ItemIOSParent;
    engine::Ref<engine::Image> m_BgImage1;
    engine::Ref<engine::Image> m_BgImage2;
    engine::Ref<engine::RectTransform> m_CursorTran;
    engine::Ref<engine::Image> m_DownImage;
    int m_Index = 0;
    int m_Num = 1;
    std::vector<engine::Ref<Window_MoreGameItem>> items;

private:
    void ScheduleNext();
    void StopAll();
    // Fades the big picture to `sprite` and moves the cursor to `cursorY`.
    void ShowPicture(const engine::AssetHandle<engine::Sprite>& sprite, float cursorY);

    engine::Tween m_NextCall;
};
