#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>

namespace engine {
class Image;
class RectTransform;
class Text;
template <typename T>
class TypeBuilder;
} // namespace engine

// A speaker's portrait in a dialogue: the picture, a name plate sized to the name, and a white tint while
// the speaker talks that greys out when they fall silent. Driven by the content that places it.
class ChatRole : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<ChatRole>& t);

    // An empty id removes the speaker.
    void ShowRole(const std::string& roleID, const std::string& name);
    // Removes the speaker, or greys the current one out.
    void ClearObj(bool isRemove);

    engine::Ref<engine::Image> m_RoleImage;
    engine::Ref<engine::Text> m_RoleName;
    engine::Ref<engine::RectTransform> m_NameBgTrans;
    // The picture shown; none after a removal.
    std::optional<std::string> m_RoleId;

private:
    void KillRunningTweens();
};
