/*
 * Keeps the hint tables and the list of bought hints, and decides which hints may be offered. Init
 * reads the tables and the bought-hints file; after that the queries combine table rows, bought
 * ids and the done keys of DataMgr. A purchase goes through AddUnLock, which extends m_GameTips,
 * rewrites the file and then saves progress keys, and those keys change what IsCanBuyTip answers
 * next. The file is written as a whole each time, so m_GameTips must hold the earlier purchases
 * before the first write.
 */
#include "story/TipManager.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Strings.h"
#include "shell/DataMgr.h"
#include "shell/FileManager.h"
#include "story/StoryTables.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

// The chapter before the first '_' of a hint id; 0 when that is not a number.
int MissionOfId(const std::string& id) {
    // "3_12" gives 3 and "x_1" gives 0. Without a '_' the whole id is read, so "3" also gives 3.
    return engine::ParseInt(std::string_view(id).substr(0, id.find('_'))).value_or(0);
}

} // namespace

void TipsInfo::Reflect(engine::TypeBuilder<TipsInfo>& t) {
    t.Field("ID", &TipsInfo::ID);
    t.Field("PicName", &TipsInfo::PicName);
    t.Field("UseGold", &TipsInfo::UseGold);
    t.Field("UseGold_Free", &TipsInfo::UseGold_Free);
    t.Field("Condition", &TipsInfo::Condition);
    t.Field("InScene", &TipsInfo::InScene);
    t.Field("Des", &TipsInfo::Des);
}

int TipsInfo::GetMissionId() const {
    return MissionOfId(ID);
}

void TipData::Reflect(engine::TypeBuilder<TipData>& t) {
    t.Field(std::string(StoryNames::kTipConfigRows), &TipData::tipConfig);
}

// The pointer refers into tipConfig, so it must not be kept across a reload or a removal. When an
// id repeats, the first row wins.
const TipsInfo* TipData::GetTipInfoByID(const std::string& id) const {
    auto it =
        std::find_if(tipConfig.begin(), tipConfig.end(), [&](const TipsInfo& row) { return row.ID == id; });
    return it == tipConfig.end() ? nullptr : &*it;
}

void TipData::RemoveTipInfoByID(const std::string& id) {
    auto it =
        std::find_if(tipConfig.begin(), tipConfig.end(), [&](const TipsInfo& row) { return row.ID == id; });
    if (it != tipConfig.end()) {
        // Erasing shifts the later rows down, so row pointers handed out earlier no longer hold.
        tipConfig.erase(it);
    }
}

void Tipword::Reflect(engine::TypeBuilder<Tipword>& t) {
    StoryTables::ReflectLanguageColumns(t);
}

void Tipsword::Reflect(engine::TypeBuilder<Tipsword>& t) {
    t.Field(std::string(StoryNames::kTipsWordRows), &Tipsword::tipsword);
}

std::string Tipsword::GetTipWord(const std::string& ID) const {
    return StoryTables::WordOf(tipsword, ID);
}

void SkipTip::Reflect(engine::TypeBuilder<SkipTip>& t) {
    t.Field("ID", &SkipTip::ID);
    t.Field("Condition", &SkipTip::Condition);
    t.Field("CloseTips", &SkipTip::CloseTips);
}

void NeedSkipTip::Reflect(engine::TypeBuilder<NeedSkipTip>& t) {
    t.Field(std::string(StoryNames::kNeedSkipTipRows), &NeedSkipTip::needSkipTip);
}

void TipManager::Reflect(engine::TypeBuilder<TipManager>& t) {
    t.Method("SortGameTips", &TipManager::SortGameTips);
    t.Method("ClearDataByMission", &TipManager::ClearDataByMission);
    t.Method("ClearData", &TipManager::ClearData);
    t.Method("DeleteSave", &TipManager::DeleteSave);
}

void TipManager::Init(const std::string& tipConfigName, const std::string& tipwordName,
                      const std::string& saveName) {
    // Set before anything is read, because LoadGameTips takes the file name from here.
    m_SaveName = saveName;
    // The tables are emptied first so that one that fails to load now does not keep rows from an
    // earlier Init.
    m_TipData = TipData();
    m_Tipsword = Tipsword();
    m_NeedSkipTip = NeedSkipTip();
    if (std::optional<std::string> text = StoryTables::LoadText(tipConfigName)) {
        // This overload reads the bought-hints file itself; the other branch has to do so on its
        // own.
        Init(*text);
    } else {
        LoadGameTips();
    }
    if (std::optional<std::string> text = StoryTables::LoadText(tipwordName)) {
        InitTipWord(*text);
    }
    if (std::optional<std::string> text = StoryTables::LoadText(StoryNames::kNeedSkipTipTable)) {
        InitNeedSkipTip(*text);
    }
}

void TipManager::Init(std::string_view tipConfigText) {
    // Text that does not parse leaves an empty table here, whereas the two readers below keep what
    // they had.
    m_TipData =
        StoryTables::Parse<TipData>(tipConfigText, StoryNames::kLogTipConfigError).value_or(TipData());
    LoadGameTips(); // also after a broken table: the next purchase rewrites the whole file
}

void TipManager::InitTipWord(std::string_view tipwordText) {
    if (std::optional<Tipsword> words =
            StoryTables::Parse<Tipsword>(tipwordText, StoryNames::kLogWordTableError)) {
        m_Tipsword = std::move(*words);
    }
}

void TipManager::InitNeedSkipTip(std::string_view needSkipTipText) {
    if (std::optional<NeedSkipTip> rules =
            StoryTables::Parse<NeedSkipTip>(needSkipTipText, StoryNames::kLogConfigError)) {
        m_NeedSkipTip = std::move(*rules);
    }
}

const TipsInfo* TipManager::GetTipInfoByID(const std::string& id) const {
    return m_TipData.GetTipInfoByID(id);
}

std::string TipManager::GetTipWord(const std::string& id) const {
    return m_Tipsword.GetTipWord(id);
}

// The pointers refer into m_TipData and last until the table is reloaded or changed.
std::vector<const TipsInfo*> TipManager::GetNowMissionAllTipsInfo(int mission) const {
    std::vector<const TipsInfo*> rows;
    for (const TipsInfo& row : m_TipData.tipConfig) {
        if (row.GetMissionId() == mission) {
            rows.push_back(&row);
        }
    }
    return rows;
}

bool TipManager::IsCurrMisson(const std::string& ID) const {
    const TipsInfo* row = GetTipInfoByID(ID);
    if (!row) {
        return false;
    }
    std::vector<std::string> keys = StoryTables::SplitList(row->InScene);
    // For "a,b" the hint is current once a is done and until b is done. Fewer than two entries set
    // no limit, so an empty InScene is current at any time; entries past the second are ignored.
    return keys.size() < 2 || (DataMgr::IsDo(keys[0]) && !DataMgr::IsDo(keys[1]));
}

// Looks for a "NeedSkipTip" rule that lists this hint in CloseTips and whose own hint has nothing
// left to do. Those keys come from that hint's table row, not from the rule's Condition, and a
// rule whose hint is not in the table is passed over.
bool TipManager::IsSuperseded(const std::string& ID) const {
    for (const SkipTip& rule : m_NeedSkipTip.needSkipTip) {
        if (!StoryTables::HasEntry(rule.CloseTips, ID)) {
            continue;
        }
        const TipsInfo* own = GetTipInfoByID(rule.ID);
        // AllDone is true for an empty Condition, so such a hint closes the ones its rule lists
        // from the start.
        if (own && StoryTables::AllDone(own->Condition)) {
            return true;
        }
    }
    return false;
}

// Purchases are not looked at: a hint already bought can pass too, and IsUnLock tells the two
// apart.
bool TipManager::IsCanBuyTip(const std::string& ID) const {
    const TipsInfo* row = GetTipInfoByID(ID);
    if (!row) {
        return false;
    }
    const std::vector<std::string> keys = StoryTables::SplitList(row->Condition);
    // An empty entry counts as open here, the reverse of AllDone. An empty Condition splits into
    // one empty entry, so that hint stays needed whatever has been done.
    const bool needed = std::any_of(
        keys.begin(), keys.end(), [](const std::string& key) { return key.empty() || !DataMgr::IsDo(key); });
    return needed && !IsSuperseded(ID) && IsCurrMisson(ID);
}

std::vector<std::string> TipManager::GetMissionAreadyBuyTips(int mission) const {
    std::vector<std::string> ids;
    for (const AlreadyBuyTip& tip : m_GameTips) {
        // The search through ids drops repeats from the file while keeping buying order. A bought
        // id that the table lacks is left out, since IsCurrMisson is false for it.
        if (MissionOfId(tip.ID) == mission && std::find(ids.begin(), ids.end(), tip.ID) == ids.end() &&
            IsCurrMisson(tip.ID)) {
            ids.push_back(tip.ID);
        }
    }
    return ids;
}

int TipManager::GetMissionAreadyBuyTipsCount(int mission) const {
    std::vector<std::string> ids;
    for (const AlreadyBuyTip& tip : m_GameTips) {
        // No table lookup here, so ids the table no longer has still count, and the total can
        // exceed the length of the list above.
        if (MissionOfId(tip.ID) == mission && std::find(ids.begin(), ids.end(), tip.ID) == ids.end()) {
            ids.push_back(tip.ID);
        }
    }
    return static_cast<int>(ids.size());
}

bool TipManager::IsUnLock(const std::string& ID) const {
    return GetAlreadyBuyTip(ID) != nullptr;
}

// The pointer refers into m_GameTips; the next purchase, clear or load can invalidate it.
const AlreadyBuyTip* TipManager::GetAlreadyBuyTip(const std::string& ID) const {
    auto it = std::find_if(m_GameTips.begin(), m_GameTips.end(),
                           [&](const AlreadyBuyTip& tip) { return tip.ID == ID; });
    return it == m_GameTips.end() ? nullptr : &*it;
}

void TipManager::SetTipComplete(const std::string& ID, bool isComplete) {
    auto it = std::find_if(m_GameTips.begin(), m_GameTips.end(),
                           [&](const AlreadyBuyTip& tip) { return tip.ID == ID; });
    // An unknown id or an unchanged flag returns early, which spares a rewrite of the file.
    if (it == m_GameTips.end() || it->IsComplete == isComplete) {
        return;
    }
    it->IsComplete = isComplete;
    WriteGameTips();
}

bool TipManager::AddUnLock(const std::string& ID, int nowMission) {
    (void)nowMission; // the chapter save open now is the chapter's
    if (ID.empty()) {
        return false;
    }
    if (IsUnLock(ID)) {
        engine::Log::Info(std::string(StoryNames::kLogTipBoughtHead) + ID +
                          std::string(StoryNames::kLogTipBoughtTail));
        return true;
    }
    m_GameTips.push_back({ID, false});
    // The purchase is written before any progress key is saved, so the keys below follow a
    // purchase already handed to the file.
    WriteGameTips();
    const TipsInfo* row = GetTipInfoByID(ID);
    // Free hints, with UseGold 0, and ids without a row do not set the key for buying.
    if (row && row->UseGold >= 1) {
        DataMgr::SaveDo(std::string(StoryNames::kBuyTipKey));
    }
    // The hints this one closes are no longer needed: their keys count as done.
    for (const SkipTip& rule : m_NeedSkipTip.needSkipTip) {
        if (rule.ID != ID || rule.CloseTips.empty()) {
            continue;
        }
        for (const std::string& closed : StoryTables::SplitList(rule.CloseTips)) {
            // Hints already bought keep their keys as they are. If buying 3_1 closes "3_2,3_3" and
            // 3_2 is bought, just the keys of 3_3 are saved as done.
            if (closed.empty() || IsUnLock(closed)) {
                continue;
            }
            if (const TipsInfo* closedRow = GetTipInfoByID(closed)) {
                for (const std::string& key : StoryTables::SplitList(closedRow->Condition)) {
                    if (!key.empty()) {
                        DataMgr::SaveDo(key);
                    }
                }
            }
        }
    }
    return true;
}

bool TipManager::AddUnLockTip(const std::string& ID, int nowMission) {
    TipManager* tips = Instance();
    // False as well when there is no manager instance, so the caller can't take false to mean an
    // empty id alone.
    return tips && tips->AddUnLock(ID, nowMission);
}

void TipManager::SortGameTips(int nowMission) {
    (void)nowMission;
}

void TipManager::ClearDataByMission(int mission) {
    const char digit = static_cast<char>('0' + mission);
    std::erase_if(m_GameTips, [&](const AlreadyBuyTip& tip) {
        return mission >= 0 && mission <= 9 && tip.ID.size() > 2 && tip.ID[0] == digit;
    });
    WriteGameTips();
}

// Empties the list in memory only. The file keeps its rows until the next write replaces them, and
// loading before that brings them back.
void TipManager::ClearData() {
    m_GameTips.clear();
}

void TipManager::Clear() {
    m_GameTips.clear();
}

void TipManager::DeleteSave() {
    if (!m_SaveName.empty()) {
        FileManager::DeleteFile(m_SaveName);
    }
    // The list goes along with the file; otherwise the next write would put the old purchases
    // back. The file name stays, so a later purchase starts a new file.
    m_GameTips.clear();
}

void TipManager::ReViewResetComplete(int mission) {
    (void)mission;
}

void TipManager::CheckNeedSkipTip(const std::string& condition) {
    (void)condition;
}

std::string TipManager::ToFileText(const std::vector<AlreadyBuyTip>& tips) {
    // The ordered type keeps ID ahead of IsComplete in each object; the plain json type would sort
    // the names.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const AlreadyBuyTip& tip : tips) {
        nlohmann::ordered_json one = nlohmann::ordered_json::object();
        one["ID"] = tip.ID;
        one["IsComplete"] = tip.IsComplete;
        list.push_back(std::move(one));
    }
    // Written compactly on one line. Invalid UTF-8 in an id is replaced, where the default handler
    // would throw and the save would be lost.
    return list.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::vector<AlreadyBuyTip> TipManager::FromFileText(const std::string& text) {
    std::vector<AlreadyBuyTip> tips;
    // Parsing without exceptions: bad text gives a discarded value, which is tested next.
    nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    if (list.is_discarded() || !list.is_array()) {
        return tips;
    }
    for (const nlohmann::json& one : list) {
        if (!one.is_object()) {
            continue;
        }
        AlreadyBuyTip tip;
        // A field that is absent or of the wrong type keeps its default, so an object without a
        // text ID still yields an entry, with an empty id.
        if (auto id = one.find("ID"); id != one.end() && id->is_string()) {
            tip.ID = id->get<std::string>();
        }
        if (auto done = one.find("IsComplete"); done != one.end() && done->is_boolean()) {
            tip.IsComplete = done->get<bool>();
        }
        tips.push_back(std::move(tip));
    }
    return tips;
}

void TipManager::LoadGameTips() {
    m_GameTips.clear();
    if (m_SaveName.empty()) {
        return; // a table read on its own, with no file named yet
    }
    const std::string text = FileManager::ReadFile(m_SaveName);
    // A blank text means nothing was bought yet, so it is not reported as damage.
    if (engine::Trim(text).empty()) {
        return;
    }
    // Parsed here as well as in FromFileText, because that returns an empty list both for a valid
    // "[]" and for damaged text, and just the second needs a copy.
    nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    if (list.is_discarded() || !list.is_array()) {
        engine::Log::Warning("the bought hints in " + m_SaveName +
                             " could not be read; a copy is kept aside");
        // The copy has to be made now: the list stays empty, and the next purchase writes over the
        // file.
        FileManager::KeepDamagedCopy(m_SaveName);
        return;
    }
    m_GameTips = FromFileText(text);
}

void TipManager::WriteGameTips() const {
    if (m_SaveName.empty()) {
        return; // not started: nothing to keep
    }
    FileManager::WriteFile(m_SaveName, ToFileText(m_GameTips), true);
}
