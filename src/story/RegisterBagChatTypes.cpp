#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "story/AnswerItem.h"
#include "story/BagItem.h"
#include "story/BagPopMgr.h"
#include "story/BagPopsPort.h"
#include "story/ChatRole.h"
#include "ui/GameServices.h"

#include <memory>

namespace vellmark {

// The bag slot, the bag-pop stack and the dialogue parts.
void RegisterBagChatTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    r.Add<BagItem>("BagItem");
    r.Add<ChatRole>("ChatRole");
    r.Add<AnswerItem>("AnswerItem");

    // The stack holds handles into one run's scene: each engine start begins with it empty, and serves
    // the bag pops of that run.
    static bool once = false;
    if (!once) {
        once = true;
        engine::Engine::AddInitializer([](engine::Engine& e) {
            BagPopMgr::Instance()->Dispose();
            e.Service<GameServices>().bagPops = std::make_unique<BagPopsPort>();
        });
    }
}

} // namespace vellmark
