/*
 * Moves parts between columns and opens the lock once each column's list equals its answer.
 * m_MyKey is the state the puzzle is judged by, while the layout's children mirror it in reverse
 * order, so a move has to change both, along with the part's m_ColIndex. A release goes from fresh
 * drop zones through the column lookup and the list change to the comparison; the solved set-up
 * rebuilds the columns from the answer instead.
 */
#include "puzzles/LockHanoiTowerBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "puzzles/HanoiTowerPart.h"
#include "ui/UIRoot.h"

#include <algorithm>

void LockHaoiTowerInfo::Reflect(engine::TypeBuilder<LockHaoiTowerInfo>& t) {
    t.Field("m_VerticalLayout", &LockHaoiTowerInfo::m_VerticalLayout);
    t.Field("m_Key", &LockHaoiTowerInfo::m_Key);
    t.Field("m_MyKey", &LockHaoiTowerInfo::m_MyKey);
}

void LockHanoiTowerBase::Reflect(engine::TypeBuilder<LockHanoiTowerBase>& t) {
    t.Base<LockBase>();
    t.Field("m_Infos", &LockHanoiTowerBase::m_Infos);
    t.Field("m_Parts", &LockHanoiTowerBase::m_Parts);
}

std::vector<std::string> LockHanoiTowerBase::ConfigFaults() const {
    std::vector<std::string> faults = LockBase::ConfigFaults();
    const std::string where = GetGameObject() ? gameObject().Path() : std::string("a tower");
    // OpenInit uses an answer key as an index into m_Parts while ChargeCorrect compares the parts'
    // own keys, so the two numberings have to agree.
    for (size_t k = 0; k < m_Parts.size(); ++k) {
        const HanoiTowerPart* part = m_Parts[k].Get();
        if (!part || part->m_Key != static_cast<int>(k)) {
            faults.push_back(where + ": part " + std::to_string(k) + " is missing or has another key");
        }
    }
    size_t placed = 0;
    size_t answered = 0;
    for (size_t i = 0; i < m_Infos.size(); ++i) {
        const LockHaoiTowerInfo& column = m_Infos[i];
        if (!column.m_VerticalLayout) {
            faults.push_back(where + ": column " + std::to_string(i) + " has no layout");
        }
        for (int key : column.m_Key) {
            if (key < 0 || static_cast<size_t>(key) >= m_Parts.size()) {
                faults.push_back(where + ": column " + std::to_string(i) + " wants part " +
                                 std::to_string(key) + ", which does not exist");
            }
        }
        // With a wrong m_ColIndex, ChargeMove would search the wrong list and leave the part
        // standing in two.
        for (const auto& ref : column.m_MyKey) {
            const HanoiTowerPart* part = ref.Get();
            if (!part || part->m_ColIndex != static_cast<int>(i)) {
                faults.push_back(where + ": column " + std::to_string(i) +
                                 " holds a part that thinks it is elsewhere");
            }
        }
        placed += column.m_MyKey.size();
        answered += column.m_Key.size();
    }
    // Moves never change the number of parts, so an answer that asks for more or fewer than exist
    // could not be matched.
    if (placed != m_Parts.size() || answered != m_Parts.size()) {
        faults.push_back(where + ": the columns hold " + std::to_string(placed) + " parts and want " +
                         std::to_string(answered) + ", of " + std::to_string(m_Parts.size()));
    }
    return faults;
}

void LockHanoiTowerBase::UpdateZones() {
    // The root canvas's scale turns canvas units into world units.
    engine::Vec3 scale{1, 1, 1};
    // Without a root the scale stays 1 and canvas units are taken as world units.
    if (UIRoot* root = UIRoot::Instance.Get()) {
        scale = root->transform().LossyScale();
    }
    for (LockHaoiTowerInfo& column : m_Infos) {
        const engine::RectTransform* layout = column.m_VerticalLayout.Get();
        if (!layout) {
            continue;
        }
        const engine::Vec2 p = layout->Position().XY();
        const engine::Vec2 size = layout->Size();
        // The zone reaches half a width to each side but three quarters of a height up and down,
        // so a part may be let go somewhat above or below the column. A layout of 200 by 400 at
        // scale 0.01 gives {1, 3}, a zone 2 wide and 6 high.
        const engine::Vec2 half{size.x * scale.x * 0.5f, size.y * scale.y * 0.75f};
        column.m_MinPos = p - half;
        column.m_MaxPos = p + half;
    }
}

void LockHanoiTowerBase::CloseInit() {
    m_Trans = rectTransform();
    UpdateZones();
    for (LockHaoiTowerInfo& column : m_Infos) {
        for (const auto& ref : column.m_MyKey) {
            if (HanoiTowerPart* part = ref.Get()) {
                part->Init();
            }
        }
    }
    LockBase::CloseInit();
}

void LockHanoiTowerBase::OpenInit() {
    for (const auto& ref : m_Parts) {
        if (HanoiTowerPart* part = ref.Get()) {
            part->Init();
            DragBase::SetTouchable(part->m_Trigger.Get(), false);
        }
    }
    for (size_t i = 0; i < m_Infos.size(); ++i) {
        LockHaoiTowerInfo& column = m_Infos[i];
        // The old list is dropped before the refill; added to it, the answer would list parts
        // twice.
        column.m_MyKey.clear();
        engine::RectTransform* layout = column.m_VerticalLayout.Get();
        for (int key : column.m_Key) {
            HanoiTowerPart* part =
                key >= 0 && static_cast<size_t>(key) < m_Parts.size() ? m_Parts[key].Get() : nullptr;
            if (!part || !layout) {
                continue; // the content check names it
            }
            // Each later answer part goes on top, which is the layout's first child.
            part->gameObject().SetParent(&layout->gameObject(), false);
            part->gameObject().SetAsFirstSibling();
            part->m_ColIndex = static_cast<int>(i);
            column.m_MyKey.emplace_back(part);
        }
        if (auto* group = layout ? layout->GetComponent<engine::LayoutGroup>() : nullptr) {
            group->SetDirty();
        }
    }
    LockBase::OpenInit();
}

// Relies on the columns being sorted from left to right: the scan stops at the first zone that
// starts beyond the point. With zones from 0 to 4 and from 3 to 7, x = 2 gives column 0 and x =
// 3.5 gives column 1.
int LockHanoiTowerBase::ColumnAt(engine::Vec2 world) const {
    int target = -1;
    for (size_t i = 0; i < m_Infos.size(); ++i) {
        if (m_Infos[i].m_MinPos.x > world.x) {
            break;
        }
        if (m_Infos[i].m_MaxPos.x >= world.x) {
            target = static_cast<int>(i); // overlapping zones: the later column
        }
    }
    // Height is tested for the chosen column alone, so a point above it is not offered to an
    // overlapping neighbour.
    if (target < 0 || world.y < m_Infos[target].m_MinPos.y || world.y > m_Infos[target].m_MaxPos.y) {
        return -1;
    }
    return target;
}

// The part leaves its old list before it joins the new one, so a drop on its own column works too:
// the part below becomes touchable for a moment and is locked again when the part returns.
void LockHanoiTowerBase::ChargeMove(HanoiTowerPart& part) {
    // Where the columns stand now: the close-up may have moved or zoomed since it was set up.
    UpdateZones();
    const int target = ColumnAt(part.transform().Position().XY());
    const int from = part.m_ColIndex;
    if (target < 0 || from < 0 || static_cast<size_t>(from) >= m_Infos.size()) {
        return; // the layout puts it back
    }
    auto& source = m_Infos[from].m_MyKey;
    source.erase(
        std::remove_if(source.begin(), source.end(), [&](const auto& r) { return r.Get() == &part; }),
        source.end());
    // The part just uncovered can now be dragged; an emptied column has none to release.
    if (HanoiTowerPart* top = source.empty() ? nullptr : source.back().Get()) {
        DragBase::SetTouchable(top->m_Trigger.Get(), true);
    }
    LockHaoiTowerInfo& column = m_Infos[target];
    column.m_MyKey.emplace_back(&part);
    part.m_ColIndex = target;
    if (engine::RectTransform* layout = column.m_VerticalLayout.Get()) {
        part.gameObject().SetParent(&layout->gameObject(), true);
        part.gameObject().SetAsFirstSibling();
    }
    if (column.m_MyKey.size() > 1) {
        // The added part is last, so size() - 2 is the one it now covers: in a column of keys {2,
        // 1, 0} that is part 1.
        if (HanoiTowerPart* below = column.m_MyKey[column.m_MyKey.size() - 2].Get()) {
            DragBase::SetTouchable(below->m_Trigger.Get(), false);
        }
    }
    ChargeCorrect();
}

// Sizes are compared first, which also keeps m_MyKey[i] in range. With answers {2, 1, 0} and {},
// the first column must hold exactly those keys from the bottom and the second nothing; one
// misplaced part ends the check.
void LockHanoiTowerBase::ChargeCorrect() {
    for (const LockHaoiTowerInfo& column : m_Infos) {
        if (column.m_MyKey.size() != column.m_Key.size()) {
            return;
        }
        for (size_t i = 0; i < column.m_Key.size(); ++i) {
            const HanoiTowerPart* part = column.m_MyKey[i].Get();
            if (!part || part->m_Key != column.m_Key[i]) {
                return;
            }
        }
    }
    LockOpen();
}

void LockHanoiTowerBase::LockOpen() {
    // Asked before the parts are frozen, so that a refused opening leaves them draggable.
    if (!CanOpen()) {
        return;
    }
    for (const auto& ref : m_Parts) {
        if (HanoiTowerPart* part = ref.Get()) {
            DragBase::SetTouchable(part->m_Trigger.Get(), false);
        }
    }
    LockBase::LockOpen();
}
