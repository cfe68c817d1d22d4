#include "story/OperationMoreSame.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "shell/GameDataManager.h"
#include "shell/Save_BagData.h"
#include "story/OperationItem.h"
#include "ui/GameServices.h"

#include <algorithm>
#include <map>

namespace {

int CopiesInBag(const std::string& name) {
    const Save_BagData* bag = GameDataManager::BagData();
    if (!bag) {
        return 0;
    }
    const auto& items = bag->GetBagItems();
    return static_cast<int>(std::count(items.begin(), items.end(), name));
}

} // namespace

void OperationMoreSame::Reflect(engine::TypeBuilder<OperationMoreSame>& t) {
    t.Base<OperationBase>();
    t.Field("m_UseItemAnim", &OperationMoreSame::m_UseItemAnim);
    t.Field("m_FailCall", &OperationMoreSame::m_FailCall);
}

void OperationMoreSame::OnPointerClick(engine::PointerEventData&) {
    if (RefusesStart(true)) {
        return;
    }
    IBagWindow& bag = *GameServices::Get().bag;
    std::string usedItem;
    int lastUnmet = -1;
    // Copies of each item still free in the bag file: a member that uses up its item runs only while a
    // copy is left for it, so one copy never completes two members.
    std::map<std::string, int> copiesLeft;
    for (size_t i = 0; i < m_UseItemAnim.size(); ++i) {
        OperationItem* member = m_UseItemAnim[i].Get();
        if (!member || member->m_Value() == 1) {
            continue;
        }
        const std::string& item = member->m_SelectItem.m_ItemName;
        bool fits = bag.IsSelect(item);
        if (fits && member->m_SelectItem.m_IsUseDelete) {
            auto [it, fresh] = copiesLeft.try_emplace(item, 0);
            if (fresh) {
                it->second = CopiesInBag(item);
            }
            fits = it->second > 0;
            if (fits) {
                --it->second;
            }
        }
        if (fits) {
            usedItem = item;
            member->OnPointerClickSave(true);
        } else {
            lastUnmet = static_cast<int>(i);
        }
    }
    if (lastUnmet < 0) {
        if (IsItemSelect(true)) {
            RunCompletion(false);
        } else {
            m_FailCall.Invoke();
        }
        return;
    }
    const bool usedByAnyMember =
        std::any_of(m_UseItemAnim.begin(), m_UseItemAnim.end(),
                    [&](const auto& ref) { return ref && ref->m_SelectItem.m_ItemName == usedItem; });
    if (!usedByAnyMember) {
        // The last member left says what is wrong with the item (or its absence).
        m_UseItemAnim[static_cast<size_t>(lastUnmet)]->OnPointerClick(true);
    }
}
