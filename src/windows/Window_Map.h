#pragma once
#include "engine/core/Ref.h"
#include "ui/WindowBase.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class RectTransform;
template <typename T>
class TypeBuilder;
} // namespace engine

// Developer window: a button per scene panel of the open chapter that jumps straight to it. Opens only
// where the developer tools are allowed.
class Window_Map : public WindowBase {
public:
    static void Reflect(engine::TypeBuilder<Window_Map>& t);

    static void OpenWindow();
    static Window_Map* GetWindow();
    static void CloseWindow();

    using WindowBase::Init;
    void Init(WindowName Name) override;
    void Open() override;

    void CreateBtn();
    void Btn_GoPanel(const std::string& panName);

    engine::Ref<engine::RectTransform> m_MaskTrans;
    engine::Ref<engine::Image> m_Scenes;
    int NowChapter = 0;
    std::vector<engine::Ref<engine::GameObject>> m_CreateBtn;
    std::map<std::string, engine::Ref<engine::GameObject>> m_DicBtns;

private:
    bool m_Built = false; // the first opening builds whatever the chapter
};
