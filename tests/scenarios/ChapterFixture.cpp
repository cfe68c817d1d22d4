#include "ChapterFixture.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/LanguageManager.h"
#include "shell/DataMgr.h"
#include "shell/GameDataHooks.h"
#include "shell/GameDataManager.h"
#include "ui/GameServices.h"
#include "ui/MPanelBase.h"
#include "ui/MissionSceneBase.h"
#include "ui/PanelMgr.h"
#include "ui/PopBase.h"
#include "ui/PopMgr.h"
#include "ui/UIRoot.h"

#include <algorithm>

namespace paneltest {

namespace {

// Saved paragraphs do not replay; a dialogue ends when the test runs its pending end.
class FixtureChat final : public IChatWindow {
public:
    explicit FixtureChat(Record& record) : m_rec(record) {}
    // The EndCallBack is dropped here and in StartChatNoSave; only callbacks given to StartChat1
    // are kept for the pending end.
    bool StartChat(const std::string& id, EndCallBack, bool isSave, bool isPureText) override {
        return StartChat1(id, nullptr, isSave, isPureText);
    }
    bool StartChatNoSave(const std::string& id, EndCallBack, bool isPureText) override {
        return StartChat1(id, nullptr, false, isPureText);
    }
    void ChatClose() override {}
    bool StartChat1(const std::string& id, std::function<void()> onEnd, bool isSave, bool) override {
        // A saved paragraph that is already done returns false and leaves no trace in the record,
        // so a test can tell a refused replay from a new start.
        if (isSave && DataMgr::IsDo(id)) {
            return false;
        }
        m_rec.chats.push_back({id, isSave});
        // The end is queued, not run, and owns its own copies because the caller's id may be gone
        // by then. Until it runs, the id is not marked done by this chat, so a second start of the
        // same id is accepted and recorded again. Saving comes before onEnd, so a callback that
        // checks the id already finds it done.
        m_rec.chatEnds.push_back([id, isSave, onEnd = std::move(onEnd)] {
            if (isSave) {
                DataMgr::SaveDo(id);
            }
            if (onEnd) {
                onEnd();
            }
        });
        return true;
    }

private:
    Record& m_rec;
};

class FixtureBag final : public IBagWindow {
public:
    explicit FixtureBag(Record& record) : m_rec(record) {}
    bool Exists() override { return true; }
    bool IsSelect(const std::string&) override { return false; }
    bool IsSelectItem() override { return false; }
    void CancelUnSelect() override {}
    BagItem* GetItem(const std::string&, engine::RectTransform*) override { return nullptr; }
    void GetItemId(const std::string&, bool, bool) override {}
    // Reports success for any name, since no bag contents are kept; the record alone shows what
    // was asked for.
    bool DeleteItem(const std::string& name) override {
        m_rec.deletedItems.push_back(name);
        return true;
    }
    void CloseBagPop(const std::string& name) override { m_rec.releasedItems.push_back(name); }
    void InitBag() override {}
    void SelectItem(BagItem&) override {}
    std::string SelectedItemName() override { return {}; }
    void UseItem(bool) override {}
    void RestLanguage() override {}

private:
    Record& m_rec;
};

class FixtureBagPops final : public IBagPops {
public:
    explicit FixtureBagPops(Record& record) : m_rec(record) {}
    void OpenBagPopOf(PopBase& pop) override { PopMgr::Instance()->OpenPop(&pop); }
    void ClosePop() override {}
    // Only counts the request: open pops stay open, unlike ClosePop on PopMgr through
    // CloseBagPopOf.
    void CloseAllPop() override { ++m_rec.bagPopsClosed; }
    void CloseBagPopOf(PopBase& pop) override { PopMgr::Instance()->ClosePop(&pop); }

private:
    Record& m_rec;
};

class FixtureMission final : public IMissionManager {
public:
    // The table is still empty when SetUp passes it in. Holding the reference rather than a copy
    // is what lets FindPanel see the panels BuildChapter collects later.
    explicit FixtureMission(std::vector<PanelBase*>& table) : m_table(table) {}
    void Init() override {}
    bool OpenMission(int) override { return true; }
    void CloseMissionNow() override {}
    bool HasMission() override { return true; }
    PanelBase* FindPanel(const std::string& name) override {
        for (auto* p : m_table) {
            if (p->gameObject().Name() == name) {
                return p;
            }
        }
        return nullptr;
    }
    int ChapterNumber() override { return 7; }
    // Every name but "Attic" counts as phase 1, including names no panel has.
    bool IsPhase1Panel(const std::string& name) override { return name != "Attic"; }

private:
    std::vector<PanelBase*>& m_table;
};

// The mission manager's scene switching, without its fades: closes the scene on show and every panel,
// then opens the new scene.
class FixtureScenes final : public IMissionScenes {
public:
    // Binds to the pointer variable itself, because the chapter object does not exist yet at
    // SetUp. Looking a scene up by name is valid only once BuildChapter has set it.
    FixtureScenes(engine::GameObject*& chapterObject, Record& record)
        : m_chapter(chapterObject), m_rec(record) {}
    void OpenMissionScene(MissionSceneBase& scene, std::function<void()> action) override {
        m_rec.sceneCalls.push_back("anim:" + scene.gameObject().Name());
        Switch(scene, action);
    }
    void OpenMissionSceneNoAnim(MissionSceneBase& scene, std::function<void()> action) override {
        m_rec.sceneCalls.push_back("noanim:" + scene.gameObject().Name());
        Switch(scene, action);
    }
    MissionSceneBase* OpenMissionSceneByName(const std::string& name, bool isAnim) override {
        // Recorded before the lookup, so a name that is not found still leaves an entry: "Cellar"
        // with animation gives "byname:Cellar:anim", without it "byname:Cellar".
        m_rec.sceneCalls.push_back("byname:" + name + (isAnim ? ":anim" : ""));
        MissionSceneBase* found = nullptr;
        // The loop does not stop at a match, so among scenes of the same name the last one is
        // opened.
        for (auto* s : m_chapter->GetComponentsInChildren<MissionSceneBase>(true)) {
            if (s->gameObject().Name() == name) {
                found = s;
            }
        }
        if (found) {
            Switch(*found, nullptr);
        }
        return found;
    }

private:
    // With no current scene nothing is closed, so panels opened before the first scene, such as
    // MainPanel, stay open. Opening the current scene again closes and reopens it. The action runs
    // last, after m_current is set, so an action that switches on to another scene closes this one
    // properly.
    void Switch(MissionSceneBase& scene, const std::function<void()>& action) {
        if (auto* current = m_current.Get()) {
            current->Close();
            PanelMgr::Instance()->CloseAllPanel();
        }
        scene.SetActiveTrue();
        scene.Open();
        m_current = &scene;
        if (action) {
            action();
        }
    }
    engine::GameObject*& m_chapter;
    Record& m_rec;
    engine::Ref<MissionSceneBase> m_current;
};

class FixtureOperations final : public IOperations {
public:
    void InitOperation(engine::Component&) override {}
    // Components of any other type count as not done, as does any m_Value other than 1.
    bool IsOperationDone(engine::Component& op) override {
        auto* fixture = dynamic_cast<FixtureOperation*>(&op);
        return fixture && fixture->m_Value == 1;
    }
    void CompleteOperationSaved(engine::Component& op) override {
        if (auto* fixture = dynamic_cast<FixtureOperation*>(&op)) {
            fixture->m_Value = 1;
            ++completed;
        }
    }
    int completed = 0;
};

} // namespace

// The strings are the names registered for reflection; renaming a C++ member does not change them,
// and whatever refers to them by name depends on their spelling.
void FixtureOperation::Reflect(engine::TypeBuilder<FixtureOperation>& t) {
    t.Field("m_Value", &FixtureOperation::m_Value);
    t.Method("Btn_Do", &FixtureOperation::Btn_Do);
}

// Being a function-local static, the fixture bundles are set up on first use and shared by the
// later tests in the process.
const engine::testing::BundleFixtures& ChapterTest::Bundles() {
    static const engine::testing::BundleFixtures fx(
        VK_BUILD_DIR "/vkbundle", VK_SOURCE_DIR "/tests/fixtures/bundles", {"vk_prefabchapter7"});
    return fx;
}

// Runs before each test, but the type registry outlives a test, so the flag keeps the registration
// to one per process. A failed ASSERT here makes gtest skip the test body, though TearDown still
// runs.
void ChapterTest::SetUp() {
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::TypeRegistry::Instance().Add<FixtureOperation>("FixtureOperation");
    }
    ASSERT_TRUE(Bundles().Ok()) << Bundles().Output();
    ASSERT_NE(rc.root, nullptr);
    root = &rc.root->gameObject();
    GameDataManager::GetMissionDatas(7);
    GameServices& s = GameServices::Get();
    s.chat = std::make_unique<FixtureChat>(rec);
    s.bag = std::make_unique<FixtureBag>(rec);
    s.bagPops = std::make_unique<FixtureBagPops>(rec);
    s.mission = std::make_unique<FixtureMission>(panels);
    s.operations = std::make_unique<FixtureOperations>();
    s.scenes = std::make_unique<FixtureScenes>(chapter, rec);
}

void ChapterTest::TearDown() {
    GameDataHooks::Reset();
}

// Tests call this themselves after SetUp. A failed ASSERT ends only this function, not the calling
// test, which would then go on without a usable chapter.
void ChapterTest::BuildChapter() {
    // The chapter's bundle from the fixture build, next to the game's own bundles.
    m_bundle = engine::AssetBundle::LoadFromFile(Bundles().BundleFile("vk_prefabchapter7"));
    ASSERT_NE(m_bundle, nullptr);
    engine::InstantiateOptions opt;
    opt.parent = rc.root->m_MissionPanel->GetGameObject();
    chapter = engine::AssetDatabase::Get().Instantiate("vk_prefabchapter7:Chapter7", opt);
    ASSERT_NE(chapter, nullptr);
    panels = chapter->GetComponentsInChildren<PanelBase>(true);
    // Pops are initialised before panels, and each object gets its Init before it is hidden. Only
    // pops flagged m_IsHide are switched off; the rest keep the state the template gave them.
    for (auto* pop : chapter->GetComponentsInChildren<PopBase>(true)) {
        pop->Init({});
        if (pop->m_IsHide) {
            pop->gameObject().SetActive(false);
        }
    }
    for (auto* panel : panels) {
        panel->Init();
        panel->gameObject().SetActive(false);
    }
    // All panels were just hidden, so the test starts from MainPanel alone. The frame lets the
    // opening take effect, and the sounds recorded up to then are dropped so that they do not
    // enter a test's counts.
    PanelMgr::Instance()->OpenPanelNoAnim(Panel("MainPanel"), nullptr);
    h.StepFrames(1);
    ClearEffects();
}

// An unknown name adds a non-fatal failure and returns null, so the test goes on and must not use
// the result unchecked.
PanelBase* ChapterTest::Panel(const std::string& name) const {
    for (auto* p : panels) {
        if (p->gameObject().Name() == name) {
            return p;
        }
    }
    ADD_FAILURE() << "no panel " << name;
    return nullptr;
}

// Compares the argument with the object's own name, so a value with slashes is not walked as a
// path. The chapter is searched first and wins over a pop of the same name elsewhere under the
// root. Null comes back without a failure, which lets a test check for absence.
PopBase* ChapterTest::Pop(const std::string& path) const {
    for (auto* pop : chapter->GetComponentsInChildren<PopBase>(true)) {
        if (pop->gameObject().Name() == path) {
            return pop;
        }
    }
    for (auto* pop : root->GetComponentsInChildren<PopBase>(true)) {
        if (pop->gameObject().Name() == path) {
            return pop;
        }
    }
    return nullptr;
}

MissionSceneBase* ChapterTest::Scene(const std::string& name) const {
    for (auto* scene : chapter->GetComponentsInChildren<MissionSceneBase>(true)) {
        if (scene->gameObject().Name() == name) {
            return scene;
        }
    }
    ADD_FAILURE() << "no mission scene " << name;
    return nullptr;
}

std::vector<std::string> ChapterTest::StackNames() const {
    std::vector<std::string> out;
    for (auto* p : PanelMgr::Instance()->Stack()) {
        out.push_back(p->gameObject().Name());
    }
    return out;
}

std::vector<std::string> ChapterTest::OpenPopNames() const {
    std::vector<std::string> out;
    for (auto* p : PopMgr::Instance()->OpenedPops()) {
        out.push_back(p->gameObject().Name());
    }
    return out;
}

// Keeps the recorded order and skips other event kinds: playing "a", a stop, then a one-shot "b"
// gives "a", "<stop>", "b".
std::vector<std::string> ChapterTest::Effects() const {
    std::vector<std::string> out;
    for (const engine::AudioEvent& e : engine::AudioSystem::Get().Recorded()) {
        if (e.kind == engine::AudioEvent::Kind::Play || e.kind == engine::AudioEvent::Kind::OneShot) {
            out.push_back(e.clip);
        } else if (e.kind == engine::AudioEvent::Kind::Stop) {
            out.emplace_back("<stop>");
        }
    }
    return out;
}

void ChapterTest::ClearEffects() {
    engine::AudioSystem::Get().ClearRecorded();
}

// Counts since the last ClearEffects; passing "<stop>" counts the stops.
int ChapterTest::CountEffect(const std::string& name) const {
    const std::vector<std::string> all = Effects();
    return static_cast<int>(std::count(all.begin(), all.end(), name));
}

// A disabled text reads as empty even if it still holds words, so leftovers of a hidden tip do not
// count as shown.
std::string ChapterTest::TopTip() const {
    engine::Text* text = rc.root->m_TopText.Get();
    return text && text->Enabled() ? text->GetText() : std::string();
}

// An id without a text in the language table is expected to appear as the id itself. The check for
// an empty tip keeps an empty id from matching when nothing is shown.
bool ChapterTest::ShowsTip(const std::string& id) const {
    const std::string shown = LanguageManager::GetText(id);
    return !TopTip().empty() && TopTip() == (shown.empty() ? id : shown);
}

// Empties the words but leaves the text component's enabled state alone.
void ChapterTest::ClearTip() {
    if (engine::Text* text = rc.root->m_TopText.Get()) {
        text->SetText("");
    }
}

engine::Vec3 ChapterTest::SceneScale() const {
    return rc.root->m_PanelParent->LocalScale();
}

engine::Vec3 ChapterTest::ScenePosition() const {
    return rc.root->m_PanelParent->LocalPosition();
}

} // namespace paneltest
