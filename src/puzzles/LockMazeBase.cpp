/*
 * Walks a token over a grid of cells and opens the lock on the finish cell. CloseInit sets the
 * puzzle up unsolved and OpenInit solved; both take the token's rectangle from its image before
 * placing it. A press passes through CanLeave, which reads the cell's open sides, then Neighbour,
 * which does the grid arithmetic, and only then changes m_NowIndex. The token's picture follows
 * that index by a short tween, so quick presses count from the cell and not from where the token
 * is drawn.
 */
#include "puzzles/LockMazeBase.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "puzzles/LockLooks.h"
#include "ui/Extension.h"
#include "ui/GameServices.h"
#include "ui/UIRoot.h"

namespace {

constexpr float kMoveSeconds = 0.1f;
constexpr float kTokenFadeSeconds = 1.f;
constexpr const char* kSetItemSuffix = "SetItem";
constexpr const char* kPosSuffix = "Pos";
// Indexed by direction, so the order must match kUp, kDown, kLeft and kRight.
constexpr const char* kSideNames[] = {"up", "down", "left", "right"};

// The identity of the place button's listener, so a second set-up replaces it.
const void* const kSetItemListener = &kSetItemListener;

} // namespace

void MazePointInfo::Reflect(engine::TypeBuilder<MazePointInfo>& t) {
    t.Field("m_CanMove", &MazePointInfo::m_CanMove);
}

void LockMazeBase::Reflect(engine::TypeBuilder<LockMazeBase>& t) {
    t.Base<LockBase>();
    t.Field("m_ItemImage", &LockMazeBase::m_ItemImage);
    t.Field("m_ItemTrans", &LockMazeBase::m_ItemTrans);
    t.Field("m_MazeInfos", &LockMazeBase::m_MazeInfos);
    t.Field("m_ColDount", &LockMazeBase::m_ColDount);
    t.Field("m_FinishIndex", &LockMazeBase::m_FinishIndex);
    t.Field("m_NowIndex", &LockMazeBase::m_NowIndex);
    t.Field("m_RegionPos", &LockMazeBase::m_RegionPos);
    t.Field("m_OffsetDis", &LockMazeBase::m_OffsetDis);
    t.Field("m_NeedToSet", &LockMazeBase::m_NeedToSet);
    t.Field("m_SetTrigger", &LockMazeBase::m_SetTrigger);
    t.Field("m_SetItemName", &LockMazeBase::m_SetItemName);
    t.Field("m_SetFloatingTextId", &LockMazeBase::m_SetFloatingTextId);
    t.Field("m_initIndex", &LockMazeBase::m_initIndex);
    t.Method("Btn_SetItem", &LockMazeBase::Btn_SetItem);
}

std::string LockMazeBase::Where() const {
    return GetGameObject() ? gameObject().Path() : std::string("a maze");
}

std::vector<std::string> LockMazeBase::ConfigFaults() const {
    std::vector<std::string> faults = LockBase::ConfigFaults();
    const std::string where = Where();
    if (m_ColDount <= 0) {
        faults.push_back(where + ": a maze needs at least one column");
        // Without columns Neighbour gives -1 for every side, so going on would report each open
        // side as a fault as well.
        return faults;
    }
    const int cells = static_cast<int>(m_MazeInfos.size());
    if (m_initIndex < 0 || m_initIndex >= cells || m_FinishIndex < 0 || m_FinishIndex >= cells) {
        faults.push_back(where + ": the start " + std::to_string(m_initIndex) + " or the finish " +
                         std::to_string(m_FinishIndex) + " is not one of its " + std::to_string(cells) + " cells");
    }
    for (int cell = 0; cell < cells; ++cell) {
        for (int side = 0; side < 4; ++side) {
            // An open side on the rim is a fault because a press there would pass CanLeave and
            // then find no cell.
            if (CanLeave(cell, side) && Neighbour(cell, side) < 0) {
                faults.push_back(where + ": cell " + std::to_string(cell) + " opens " + kSideNames[side] +
                                 " off the grid");
            }
        }
    }
    return faults;
}

engine::Vec2 LockMazeBase::CellPosition(int i) const {
    return LockLooks::CellPosition(i, m_ColDount, m_RegionPos, m_OffsetDis);
}

int LockMazeBase::Neighbour(int cell, int direction) const {
    if (m_ColDount <= 0 || cell < 0) {
        return -1;
    }
    int row = cell / m_ColDount;
    int column = cell % m_ColDount;
    switch (direction) {
    case MazePointInfo::kUp: --row; break;
    case MazePointInfo::kDown: ++row; break;
    case MazePointInfo::kLeft: --column; break;
    case MazePointInfo::kRight: ++column; break;
    default: return -1;
    }
    // The column is checked on its own because the index alone would wrap: with 4 columns, right
    // of cell 3 would come out as cell 4, the start of the next row.
    if (row < 0 || column < 0 || column >= m_ColDount) {
        return -1;
    }
    const int next = column + row * m_ColDount;
    // This catches the bottom edge, also when the last row is short: with 4 columns and 8 cells,
    // down from cell 5 gives 9, which does not exist.
    return next < static_cast<int>(m_MazeInfos.size()) ? next : -1;
}

bool LockMazeBase::CanLeave(int cell, int direction) const {
    if (cell < 0 || static_cast<size_t>(cell) >= m_MazeInfos.size() || direction < 0) {
        return false;
    }
    const std::vector<bool>& sides = m_MazeInfos[static_cast<size_t>(cell)].m_CanMove;
    // The side list may hold fewer than four entries; a side it does not reach counts as closed.
    return static_cast<size_t>(direction) < sides.size() && sides[static_cast<size_t>(direction)];
}

void LockMazeBase::PlaceToken(int cell) {
    // A move still running would go on writing the position and carry the token away from the cell
    // set here.
    m_Move.Complete();
    if (engine::RectTransform* token = m_ItemTrans.Get()) {
        token->SetAnchoredPosition(CellPosition(cell));
    }
}

void LockMazeBase::CloseInit() {
    if (m_NeedToSet) {
        // Btn_SetItem saves this same key, so a token placed earlier is shown at once and its
        // place button no longer takes presses.
        if (IsDo(m_OpreationName + kSetItemSuffix)) {
            if (auto* button = m_SetTrigger.Get()) {
                button->SetRaycastTarget(false);
            }
            Extension::Visiable(m_ItemImage.Get());
        } else {
            auto* button = m_SetTrigger ? m_SetTrigger->GetComponent<engine::Button>() : nullptr;
            if (button) {
                auto listener = engine::Delegate<>::Owned(this, kSetItemListener, [this] { Btn_SetItem(); });
                button->onClick.RemoveListener(listener);
                button->onClick.AddListener(std::move(listener));
            } else {
                engine::Log::Error(Where() + ": the token must be placed, but there is no place button");
            }
            // The bag is fetched only while the token is still to be placed; otherwise m_Bag is
            // left as it was.
            m_Bag = GameServices::Get().bag.get();
        }
    }
    m_NowIndex = m_initIndex;
    // PlaceToken works through m_ItemTrans and skips a null one, so the rectangle has to be taken
    // first.
    m_ItemTrans = m_ItemImage ? m_ItemImage->rectTransform() : nullptr;
    PlaceToken(m_initIndex);
    LockBase::CloseInit();
}

void LockMazeBase::OpenInit() {
    if (auto* button = m_SetTrigger.Get()) {
        button->SetRaycastTarget(false);
    }
    m_ItemTrans = m_ItemImage ? m_ItemImage->rectTransform() : nullptr;
    // A solved maze shows its token on the finish, whether or not it had to be placed from the
    // bag.
    m_NowIndex = m_FinishIndex;
    PlaceToken(m_FinishIndex);
    Extension::Visiable(m_ItemImage.Get());
    LockBase::OpenInit();
}

void LockMazeBase::Btn_TriggerClick(int index) {
    LockBase::Btn_TriggerClick(index);
    // This also turns away a negative index or one past the cell's side list, before anything is
    // changed.
    if (!CanLeave(m_NowIndex, index)) {
        return;
    }
    const int next = Neighbour(m_NowIndex, index);
    if (next < 0) {
        // The name is looked up only for 0 to 3: a side list with more than four entries can let a
        // higher index through CanLeave, and Neighbour answers that with -1.
        engine::Log::Error(Where() + ": cell " + std::to_string(m_NowIndex) + " opens " +
                           (index >= 0 && index < 4 ? kSideNames[index] : "a side") +
                           " off the grid; the token stays");
        return;
    }
    m_NowIndex = next;
    // The previous step is finished first, so the new tween starts from the cell the token had
    // reached.
    m_Move.Complete();
    if (engine::RectTransform* token = m_ItemTrans.Get()) {
        m_Move = engine::MoveAnchored(*token, CellPosition(m_NowIndex), kMoveSeconds);
    }
    SaveString(m_OpreationName + kPosSuffix, std::to_string(m_NowIndex));
    // The test uses the index, so the lock opens on the press itself and does not wait for the
    // move to end.
    if (m_NowIndex == m_FinishIndex) {
        LockOpen();
    }
}

void LockMazeBase::Btn_SetItem() {
    // With no bag fetched or another item selected, the press falls through to the tip, which
    // needs both a text and a UI root.
    if (m_Bag && m_Bag->IsSelect(m_SetItemName)) {
        SaveDo(m_OpreationName + kSetItemSuffix);
        m_Bag->UseItem(true);
        Extension::Show(m_ItemImage.Get(), kTokenFadeSeconds);
        if (auto* button = m_SetTrigger.Get()) {
            button->SetRaycastTarget(false);
        }
        return;
    }
    if (!m_SetFloatingTextId.empty()) {
        if (UIRoot* root = UIRoot::Instance.Get()) {
            root->ShowTopText(m_SetFloatingTextId);
        }
    }
}

void LockMazeBase::LockReset() {
    // The index and the picture go back together; otherwise the next press would step from a cell
    // the token is not drawn on.
    m_NowIndex = m_initIndex;
    PlaceToken(m_initIndex);
}
