/*
 * Fills a list with the bag items whose names contain the last mission's prefix and puts a chosen
 * one into the bag. Opening hides the rows of the previous opening, then reuses them and clones
 * more from a template row when they run out. A click on a row and the text of the input field
 * both end in Btn_GetItem3, which looks the name up in the bag table before handing it on. Init
 * empties the pool and hides the template, so it belongs before the first Open.
 */
#include "windows/Window_GetBagItem.h"

#include "windows/DevToolsGate.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "shell/AppConst.h"
#include "shell/AssetBundleManager.h"
#include "shell/Config_BagData.h"
#include "shell/GameDataManager.h"
#include "shell/LanguageManager.h"
#include "ui/DebugGetBagItem.h"
#include "ui/Extension.h"
#include "ui/GameServices.h"
#include "ui/WindowManager.h"

void Window_GetBagItem::Reflect(engine::TypeBuilder<Window_GetBagItem>& t) {
    t.Base<WindowBase>();
    t.Field("m_InputField", &Window_GetBagItem::m_InputField);
    t.Field("m_item", &Window_GetBagItem::m_item);
    t.Field("m_Content", &Window_GetBagItem::m_Content);
    t.Method("Btn_GetItem3", &Window_GetBagItem::Btn_GetItem3);
    t.Method("Btn_GetItem2", &Window_GetBagItem::Btn_GetItem2);
    t.Method("Btn_GetItem", &Window_GetBagItem::Btn_GetItem);
}

void Window_GetBagItem::OpenWindow() {
    if (WindowManager* wm = WindowManager::Instance()) {
        wm->OpenWindowBase(WindowName::Window_GetBagItem);
    }
}

void Window_GetBagItem::Init(WindowName Name) {
    WindowBase::Init(Name);
    options.clear();
    listItems.clear();
    if (auto* row = m_item.Get()) {
        row->gameObject().SetActive(false); // the template row itself is never shown
    }
}

void Window_GetBagItem::Open() {
    // The gate runs before the base Open, so a refused opening touches neither the rows nor the
    // bag table.
    if (RefuseWithoutDevTools(*this, "Window_GetBagItem")) {
        return;
    }
    WindowBase::Open();
    options.clear();
    // Rows stay in the pool between openings. Hiding them all first keeps leftovers out of sight
    // when this list is shorter than the last one.
    for (auto& row : listItems) {
        if (row) {
            row->gameObject().SetActive(false);
        }
    }
    const Config_BagData* table = GameDataManager::ConfigBagData();
    auto* content = m_Content.Get();
    if (!table || !content || !m_item) {
        engine::Log::Warning("Window_GetBagItem: no bag table or no row template");
        return;
    }
    const std::string prefix = "VKM_" + std::to_string(GameDataManager::LastMission());
    const std::string chapterTextures = AssetBundleManager::TexturesChapterName(GameDataManager::LastMission());
    size_t used = 0;
    for (const auto& info : table->bagItem) {
        if (info.Name.find(prefix) == std::string::npos) {
            continue;
        }
        options.push_back(info.Name);
        // The pool grows only when it is used up: with 4 pooled rows and 6 matching items, the
        // fifth and sixth are cloned.
        if (used == listItems.size()) {
            engine::InstantiateOptions opt;
            opt.parent = &content->gameObject();
            engine::GameObject* made = engine::Templates::Clone(&m_item->gameObject(), opt);
            listItems.emplace_back(made ? made->GetComponent<DebugGetBagItem>() : nullptr);
        }
        // The index moves on even when the row is null, so a failed clone costs that one item its
        // row and the next item gets its own slot.
        DebugGetBagItem* row = listItems[used++].Get();
        if (!row) {
            continue;
        }
        row->gameObject().SetActive(true);
        row->m_ItemName = info.Name;
        row->OnClickAction = [this](const std::string& name) { Btn_GetItem3(name); };
        if (engine::GameObject* image = row->gameObject().FindChild("Image")) {
            // An item without a picture name uses its own name as the sprite name.
            const std::string pic = info.PicName.empty() ? info.Name : info.PicName;
            auto* picture = image->GetComponent<engine::Image>();
            // The chapter's texture bundle is tried first; a sprite not found there is looked up
            // through Extension by the same name.
            if (auto sprite = engine::AssetDatabase::Get().LoadAsset<engine::Sprite>(chapterTextures, pic)) {
                picture->SetSprite(std::move(sprite));
            } else {
                Extension::SetSprite(picture, pic);
            }
        }
        if (engine::GameObject* text = row->gameObject().FindChild("Text")) {
            if (auto* label = text->GetComponent<engine::Text>()) {
                label->SetText(LanguageManager::GetText(info.Name));
            }
        }
    }
}

void Window_GetBagItem::Btn_GetItem3(const std::string& str) {
    const Config_BagData* table = GameDataManager::ConfigBagData();
    // Typed text arrives here unchecked, so an empty or unknown name is logged and dropped before
    // it reaches the bag.
    if (!table || str.empty() || !table->GetConfig_BagInfo(str)) {
        engine::Log::Warning("===没有此道具:" + str);
        return;
    }
    GameServices::Get().bag->GetItemId(str, true, true);
}

void Window_GetBagItem::Btn_GetItem2() {
    if (auto* field = m_InputField.Get()) {
        Btn_GetItem3(field->GetText());
    }
}

void Window_GetBagItem::Btn_GetItem() {}
