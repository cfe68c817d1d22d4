/*
 * Gives the engine's reflection the names of two enums and of the component types used at boot.
 * The names of WindowName are taken from kWindowNames, while those of Depth are written out here,
 * so a new Depth value needs its own entry in this list.
 */
#include "engine/core/Reflection.h"
#include "shell/GameManager.h"
#include "ui/GameLoading.h"
#include "ui/LogoTransition.h"
#include "ui/UIRoot.h"
#include "ui/UIShiny.h"
#include "ui/WindowBase.h"
#include "ui/WindowManager.h"
#include "ui/WindowName.h"

namespace vellmark {

void RegisterBootTypes() {
    std::vector<std::pair<std::string, WindowName>> names;
    // The entries are copied into owned strings because the list is moved into EnumNames
    // afterwards; a window added to kWindowNames is picked up here without a change.
    for (const auto& e : kWindowNames) {
        names.emplace_back(std::string(e.name), e.value);
    }
    engine::EnumNames<WindowName>::Set(std::move(names));
    engine::EnumNames<Depth>::Set({{"Star", Depth::Star},
                                   {"Down", Depth::Down},
                                   {"Negotiate", Depth::Negotiate},
                                   {"Mid", Depth::Mid},
                                   {"Chat", Depth::Chat},
                                   {"Top", Depth::Top}});

    engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    r.Add<GameManager>("GameManager");
    r.Add<WindowBase>("WindowBase");
    r.Add<WindowManager>("WindowManager");
    r.Add<UIRoot>("UIRoot");
    r.Add<UIShiny>("UIShiny");
    r.Add<LogoTransition>("LogoTransition");
    r.Add<GameLoading>("GameLoading");
}

} // namespace vellmark
