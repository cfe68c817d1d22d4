#pragma once
#include "engine/core/Ref.h"
#include "ui/WindowBase.h"

#include <string>

namespace engine {
class Image;
class Text;
template <typename T>
class TypeBuilder;
} // namespace engine
class ClueInfo;
class TransformationInfo;

// The bought tip of a clue or a transformation: its title and its picture from the chapter's textures.
class Window_CueTips : public WindowBase {
public:
    static void Reflect(engine::TypeBuilder<Window_CueTips>& t);
    static Window_CueTips* OpenWindow();

    using WindowBase::Init;
    void Init(WindowName Name) override;
    void UpdateClue(const ClueInfo& info, int mission);
    void UpdateTransformation(const TransformationInfo& info, int mission);

    engine::Ref<engine::Text> m_TipsText;
    engine::Ref<engine::Image> m_TipsImage;

private:
    void ShowTip(const std::string& title, const std::string& imageName, int mission);
};
