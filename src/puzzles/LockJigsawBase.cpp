/*
 * Connects a jigsaw's pieces with the bag and the lock. Btn_SetPart turns the selected bag item
 * into a piece, saves that it was set and makes it draggable, while ChargeCorrect opens the lock
 * once all pieces report themselves complete. Open repeats that test for a jigsaw that was
 * finished before it could be opened.
 */
#include "puzzles/LockJigsawBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "puzzles/JigsawPart.h"
#include "puzzles/PuzzleNames.h"
#include "ui/Extension.h"
#include "ui/GameServices.h"

#include <charconv>

namespace {

constexpr float kSetFadeSeconds = 1.f;

} // namespace

void LockJigsawBase::Reflect(engine::TypeBuilder<LockJigsawBase>& t) {
    t.Base<LockBase>();
    t.Field("m_Parts", &LockJigsawBase::m_Parts);
    t.Field("m_PartName", &LockJigsawBase::m_PartName);
    t.Field("m_NeedSetAll", &LockJigsawBase::m_NeedSetAll);
    t.Method("Btn_SetPart", &LockJigsawBase::Btn_SetPart);
}

std::vector<std::string> LockJigsawBase::ConfigFaults() const {
    std::vector<std::string> faults = LockBase::ConfigFaults();
    const std::string where = GetGameObject() ? gameObject().Path() : std::string("a jigsaw");
    // With an empty prefix Btn_SetPart refuses every item, so no piece could be set.
    if (m_NeedSetAll && m_PartName.empty()) {
        faults.push_back(where + ": its pieces are set from the bag but no item prefix names them");
    }
    for (size_t i = 0; i < m_Parts.size(); ++i) {
        const JigsawPart* part = m_Parts[i].Get();
        if (!part || part->m_Controller.Get() != this) {
            faults.push_back(where + ": piece " + std::to_string(i + 1) + " is missing or belongs elsewhere");
        }
    }
    if (m_Parts.empty()) {
        faults.push_back(where + ": a jigsaw without pieces never opens");
    }
    return faults;
}

void LockJigsawBase::Init(std::vector<std::string> paramter) {
    for (const auto& ref : m_Parts) {
        if (JigsawPart* part = ref.Get()) {
            part->Init();
        }
    }
    LockBase::Init(std::move(paramter));
}

void LockJigsawBase::Open() {
    LockBase::Open();
    if (m_IsOpen && !m_LockOpend && AllPlaced()) {
        LockOpen();
    }
}

bool LockJigsawBase::AllPlaced() const {
    for (const auto& ref : m_Parts) {
        const JigsawPart* part = ref.Get();
        if (!part || !part->m_Complete()) {
            return false;
        }
    }
    // Without this test a jigsaw with no pieces would count as complete.
    return !m_Parts.empty();
}

void LockJigsawBase::ChargeCorrect() {
    // The base opening saves the operation name: a jigsaw waiting for its opening key stays unsolved.
    if (AllPlaced()) {
        LockOpen();
    }
}

// Cuts out the prefix wherever it occurs and reads the rest as a whole number. With the prefix
// Piece, Piece3 gives index 2, while Piece3b and Piece0 give -1. m_PartName must not be empty:
// find would match the empty string again and again and the loop would not end.
int LockJigsawBase::PieceOf(const std::string& itemName) const {
    std::string rest = itemName;
    for (size_t at = rest.find(m_PartName); at != std::string::npos; at = rest.find(m_PartName, at)) {
        rest.erase(at, m_PartName.size());
    }
    int n = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
    // A number too large for int is reported through ec and refused. The range tests have to stay
    // ahead of m_Parts[n - 1], which depends on them.
    if (ec != std::errc() || end != rest.data() + rest.size() || n < 1 ||
        static_cast<size_t>(n) > m_Parts.size() || !m_Parts[n - 1]) {
        return -1;
    }
    return n - 1;
}

void LockJigsawBase::Btn_SetPart() {
    PlayEffect(std::string(PuzzleNames::kTouchButton));
    IBagWindow& bag = *GameServices::Get().bag;
    const std::string item = bag.SelectedItemName();
    if (item.empty()) {
        return;
    }
    const std::string where = gameObject().Path();
    if (m_PartName.empty()) {
        engine::Log::Error(where + ": no item prefix names its pieces; " + item + " is not taken");
        return;
    }
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (item.rfind(m_PartName, 0) != 0) {
        return; // not a piece of this jigsaw
    }
    // Refusing here keeps the item in the bag, as UseItem comes further down.
    if (m_LockOpend || m_Value()) {
        engine::Log::Error(where + ": already solved; " + item + " is not taken");
        return;
    }
    const int index = PieceOf(item);
    if (index < 0) {
        engine::Log::Error(where + ": " + item + " names no piece of " + std::to_string(m_Parts.size()) +
                           "; it is not taken");
        return;
    }
    JigsawPart& part = *m_Parts[index];
    // Saving and using up the item wait until the index is known to be valid, so a name that fits
    // no piece costs the player nothing.
    SaveDo("Set" + part.m_KeyName);
    bag.UseItem(true);
    DragBase::SetTouchable(part.m_Trigger.Get(), true);
    Extension::Show(part.m_Trigger.Get(), kSetFadeSeconds);
    part.gameObject().SetAsLastSibling();
}
