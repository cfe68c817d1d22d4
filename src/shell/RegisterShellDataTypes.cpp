#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "shell/AssetBundleManager.h"
#include "shell/GameDataHooks.h"
#include "shell/GameDataManager.h"
#include "shell/ItemInfo.h"
#include "shell/LanguageManager.h"
#include "shell/LevelManager.h"
#include "shell/SetTextId.h"
#include "shell/SoundManager.h"

namespace vellmark {

// The shell's tables, texts, bundles and sound: their component and record types, and their start-up
// steps. The steps are set at every engine start, since each start is a fresh run of the game.
void RegisterShellDataTypes() {
    static bool once = false;
    if (once) {
        return;
    }
    once = true;
    engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    r.Add<SetTextId>("SetTextId");
    r.Add<SetTextIdEscape>("SetTextIdEscape");
    r.Add<AssetBundleManager>("AssetBundleManager");
    r.Add<SoundManager>("SoundManager");
    r.Add<LevelManager>("LevelManager");
    r.Add<ItemInfo>("ItemInfo");
    r.Add<CSInfo>("CSInfo");
    r.Add<SectionData>("SectionData");
    r.Add<CustomArrays>("CustomArrays");
    r.Add<LevelInfo>("LevelInfo");
    r.Add<LevelData>("LevelData");
    RegisterItemTypeNames();
    RegisterSoundNames();

    engine::Engine::AddInitializer([](engine::Engine&) {
        LanguageManager::Instance()->Reset();
        GameDataHooks::SetStep(GameDataHooks::Step::ConfigTables, &GameDataManager::LoadConfigTables);
        GameDataHooks::SetStep(GameDataHooks::Step::LevelManager, [] {
            if (LevelManager* levels = LevelManager::Instance()) {
                levels->Init();
            }
        });
        GameDataHooks::SetLevelOf([](const std::string& key) -> std::optional<int> {
            LevelManager* levels = LevelManager::Instance();
            const LevelInfo* level = levels ? levels->GetLevelInfoByID(key) : nullptr;
            return level ? std::optional<int>(level->ID) : std::nullopt;
        });
    });
}

} // namespace vellmark
