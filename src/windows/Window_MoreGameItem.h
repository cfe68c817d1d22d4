#pragma once
#include "engine/assets/Asset.h"
#include "engine/core/Component.h"

#include <functional>
#include <string>

namespace engine {
class Sprite;
template <typename T>
class TypeBuilder;
} // namespace engine

// One entry of the other-games carousel, placed in its template with the entry's picture and links.
class Window_MoreGameItem : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Window_MoreGameItem>& t);

    // Its position in the carousel; the label shows it counted from 1.
    void SetIndex(int index);
    void OnClick();
    // The store page for this build's flavour (the portal page on the publisher flavour, else the
    // Android store), else its web page, else the maker's other-games page; empty when none is set.
    [[nodiscard]] std::string Link() const;

    std::string m_GameName;
    std::string m_AppStoreUrl;
    std::string m_GooglePlayUrl;
    std::string m_TapTapUrl;
    std::string m_WebUrl;
    std::string m_OtherUrl;
    engine::AssetHandle<engine::Sprite> m_BigSprite;
    int m_ID = 0;
    int m_Index = 0;
    std::function<void(Window_MoreGameItem&)> OnClickCall;

protected:
    void Awake() override;
};
