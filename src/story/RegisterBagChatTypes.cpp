#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "story/AnswerItem.h"
#include "story/BagItem.h"
#include "story/BagPopMgr.h"
#include "story/ChatRole.h"

namespace vellmark {

// The bag slot, the bag-pop stack and the dialogue parts.
void RegisterBagChatTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    r.Add<BagItem>("BagItem");
    r.Add<ChatRole>("ChatRole");
    r.Add<AnswerItem>("AnswerItem");

    // The stack holds handles into one run's scene: each engine start begins with it empty.
    static bool once = false;
    if (!once) {
        once = true;
        engine::Engine::AddInitializer([](engine::Engine&) { BagPopMgr::Instance()->Dispose(); });
    }
}

} // namespace vellmark
