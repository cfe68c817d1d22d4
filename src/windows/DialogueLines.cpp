/*
 * Looks up dialogue records and carries out what a line or an answer asks for: typed text,
 * portraits, faces, sounds and item changes. The functions keep no state of their own; they work
 * on the config tables, the bag and the objects passed in. A typical line goes from FindParagraph
 * to FindLine, then to TypeLine and PlayLineEffects. Most missing data ends in null, an empty
 * string or a skipped step, so a gap in the tables does not stop a dialogue.
 */
#include "windows/DialogueLines.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Text.h"
#include "shell/AssetBundleManager.h"
#include "shell/Config_RoleData.h"
#include "shell/GameDataManager.h"
#include "shell/ItemInfo.h"
#include "shell/LanguageManager.h"
#include "shell/SoundManager.h"
#include "ui/GameServices.h"
#include "ui/UIRoot.h"
#include "windows/DialogueNames.h"

namespace DialogueLines {

const Paragraph* FindParagraph(const std::string& id) {
    Config_ChatData* table = GameDataManager::ConfigChatData();
    return table && !id.empty() ? table->GetChatDataInfoById(id) : nullptr;
}

const Line* FindLine(const std::string& id) {
    Config_ChatTextData* table = GameDataManager::ConfigChatText();
    const Line* line = table ? table->GetChatTextById(id) : nullptr;
    // A missing table ends here too, so the warning alone does not prove that the id is wrong.
    if (!line) {
        engine::Log::Warning(std::string(DialogueNames::kNoLine) + id);
    }
    return line;
}

std::pair<std::string, std::string> Split(const std::string& entry) {
    const size_t colon = entry.find(':');
    if (colon == std::string::npos) {
        return {entry, std::string()};
    }
    // Only the first colon splits: "a:b:c" gives "a" and "b:c".
    return {entry.substr(0, colon), entry.substr(colon + 1)};
}

std::string TextOf(const std::string& id) {
    std::string text = LanguageManager::GetText(id);
    return text.empty() ? id : text;
}

std::string SpeakerName(const std::string& role) {
    if (role == "0" || role.size() < 3) {
        return {};
    }
    Config_RoleData* roles = GameDataManager::ConfigRoleData();
    // Without the role table the name is empty, which callers cannot tell from narration.
    return roles ? roles->GetRoleNameById(role, true) : std::string();
}

int CodePoints(const std::string& utf8) {
    int count = 0;
    for (unsigned char c : utf8) {
        // Continuation bytes (10xxxxxx) belong to the code point before them.
        if ((c & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

engine::Tween TypeLine(engine::Text& text, const std::string& line, float perChar) {
    text.SetText(std::string());
    // Duration grows with code points, not bytes: 20 Chinese characters at 0.05 s take 1 s,
    // although they fill 60 bytes.
    return engine::TypeText(text, line, perChar * static_cast<float>(CodePoints(line)));
}

void ApplyItemList(const std::string& list) {
    if (list.size() <= 2) {
        return;
    }
    // The bag port must be installed before a list gets this far; Exists() below only tells
    // whether it has a window behind it.
    IBagWindow& bag = *GameServices::Get().bag;
    size_t start = 0;
    // The bound includes size() so that the step past the last entry ends the loop: "S_a;G_b" (7
    // characters) starts entries at 0 and 4, then start becomes 8. After a trailing ";" start
    // equals size(), which substr accepts and turns into an empty entry.
    while (start <= list.size()) {
        size_t end = list.find(';', start);
        if (end == std::string::npos) {
            end = list.size();
        }
        const std::string entry = list.substr(start, end - start);
        start = end + 1;
        // A bare prefix names no item. The skip comes after start has moved on, otherwise the loop
        // would never end.
        if (entry.size() <= 2) {
            continue;
        }
        const std::string kind = entry.substr(0, 2);
        const std::string name = entry.substr(2);
        // While the interface is hidden there is no bag window: the bag save still gets the change.
        if (kind == DialogueNames::kTake) {
            if (bag.Exists()) {
                bag.DeleteItem(name);
            } else {
                GameDataManager::SaveUseBagData(name);
            }
        } else if (kind == DialogueNames::kGive) {
            // Only gives are checked against the item table; an unknown name is logged and the
            // entries after it still run.
            if (!GameDataManager::GetItemInfo(name)) {
                engine::Log::Warning(std::string(DialogueNames::kNoItemRow) + name);
            } else if (bag.Exists()) {
                bag.GetItem(name, nullptr);
            } else {
                GameDataManager::SaveGetBagData(name);
            }
        }
    }
}

engine::GameObject* MakePortrait(const std::string& role, engine::GameObject* holder, engine::Vec3 localPosition,
                                 engine::Vec3 localScale) {
    if (role.empty() || !holder) {
        return nullptr;
    }
    // Held until the function returns, so the template data stays alive while it is copied into
    // the scene.
    std::shared_ptr<engine::TemplateAsset> prefab = AssetBundleManager::GetPrefabs(role);
    if (!prefab) {
        return nullptr;
    }
    engine::InstantiateOptions options;
    options.parent = holder;
    options.localPosition = localPosition;
    options.localScale = localScale;
    return engine::Templates::Instantiate(prefab->data, role, options);
}

void PlayFace(engine::GameObject* portrait, int faceType) {
    engine::GameObject* role = portrait ? portrait->FindChild(DialogueNames::kRoleChild) : nullptr;
    auto* skeleton = role ? role->GetComponent<engine::SkeletonAnimation>() : nullptr;
    if (!skeleton) {
        return;
    }
    const std::string talk(DialogueNames::kTalk);
    const std::string shock(DialogueNames::kShock);
    // Only 1 means shock, and it loops with no idle queued behind it; every other value means
    // talk.
    if (faceType == 1) {
        if (skeleton->HasAnimation(shock)) {
            skeleton->SetAnimation(0, shock, true);
        }
        return;
    }
    // Idle is queued only behind a talk that was started, so a skeleton without Talk keeps its
    // current animation even if it has Idle.
    if (skeleton->HasAnimation(talk)) {
        skeleton->SetAnimation(0, talk, true);
        const std::string idle(DialogueNames::kIdle);
        if (skeleton->HasAnimation(idle)) {
            skeleton->AddAnimation(0, idle, true, DialogueNames::kIdleAfter);
        }
    }
}

void PlayLineEffects(const Line& line) {
    // Shake works as a switch: 1 and 5 give the same shake.
    if (line.Shake > 0 && UIRoot::Instance) {
        UIRoot::Instance->DoShake(0.5f);
    }
    // A one-character name, such as "0", counts as no sound.
    if (line.SoundName.size() > 1) {
        SoundManager::Effect(line.SoundName);
    }
}

void ClearHolder(engine::GameObject* holder) {
    if (holder) {
        holder->DestroyChildren(true);
    }
}

} // namespace DialogueLines
