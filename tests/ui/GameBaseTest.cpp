/*
 * Checks the helpers that GameBase offers to interactive objects: touch gates, list fades,
 * dialogues, delayed calls, child removal, point conversion, saves and sounds. GameBaseTest builds
 * a small canvas from a template for each test and puts recording services and a dialogue window
 * behind the helpers, so a test calls a helper, steps the harness and reads what changed or was
 * recorded. Several helpers are also called by name through the type registry, the way data-bound
 * events reach them. Gates, hooks and services are shared static state, so they are set again
 * before each test. The sound helpers have a fixture of their own, which reads the events of the
 * audio system.
 */
#include "ui/GameBase.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/DataMgr.h"
#include "shell/GameDataHooks.h"
#include "shell/GameDataManager.h"
#include "shell/ShellDataSupport.h"
#include "shell/SoundManager.h"
#include "support/RecordingServices.h"
#include "ui/GameServices.h"
#include "ui/TouchGates.h"
#include "ui/UIRoot.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Ref;

// An interactive object with a routine of its own, run on the delayed-call service.
class Ticker : public GameBase {
public:
    int ticks = 0;
    // The routine has no end of its own and writes to its object on each frame. It must be removed
    // by name or stop with the object.
    engine::Routine Tick() {
        while (true) {
            co_await engine::NextFrame();
            ++ticks;
        }
    }
};

// Scene and Window are two buttons; the game blocker lies over the scene, the UI blocker over
// everything; Panel holds the target rect of the point conversion (pivot at its bottom-left corner).
constexpr const char* kScreen = R"({
  "name": "Root",
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}, {"type": "GraphicRaycaster"}],
  "children": [
    {"name": "Scene", "rect": {"anchoredPosition": [-300, 0], "sizeDelta": [300, 200]},
     "components": [{"type": "Image"}, {"type": "Button"}, {"type": "GameBase"}, {"type": "GameBase"}]},
    {"name": "Window", "rect": {"anchoredPosition": [300, 0], "sizeDelta": [200, 200]},
     "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "Panel", "rect": {"anchoredPosition": [100, -50], "sizeDelta": [400, 300]},
     "components": [{"type": "GameBase", "fields": {"m_DelayedChatTimes": 0.5}}],
     "children": [{"name": "Target", "rect": {"anchoredPosition": [20, 10], "sizeDelta": [100, 50], "pivot": [0, 0]}}]},
    {"name": "m_GameTouchGo", "active": false, "rect": {"anchoredPosition": [-300, 0], "sizeDelta": [300, 200]},
     "components": [{"type": "Image", "fields": {"m_Color": [0, 0, 0, 0]}}]},
    {"name": "m_UITouchGo", "active": false, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "components": [{"type": "Image", "fields": {"m_Color": [0, 0, 0, 0]}}]}
  ]
})";

// One dialogue request as TimedChat saw it. The frame number lets a test check a delay to the
// exact frame.
struct ChatRequest {
    std::string id;
    bool isSave = false;
    bool isPureText = true;
    std::int64_t frame = -1;
};

// Notes the frame each dialogue was asked for in.
class TimedChat final : public IChatWindow {
public:
    // The list belongs to the fixture and is held by reference, so it must outlive this window.
    explicit TimedChat(std::vector<ChatRequest>& out) : m_out(out) {}
    bool StartChat(const std::string& id, EndCallBack, bool isSave, bool isPureText) override {
        // The end callback is dropped, so no dialogue ever finishes here. A test that waits for
        // the end needs the window of RecordingServices instead.
        m_out.push_back({id, isSave, isPureText, engine::Time::FrameCount()});
        return true;
    }
    bool StartChat1(const std::string& id, std::function<void()>, bool isSave, bool isPureText) override {
        return StartChat(id, nullptr, isSave, isPureText);
    }
    bool StartChatNoSave(const std::string& id, EndCallBack, bool isPureText) override {
        // This call has no save flag, so it is recorded as not saving.
        return StartChat(id, nullptr, false, isPureText);
    }
    void ChatClose() override {}

private:
    std::vector<ChatRequest>& m_out;
};

class GameBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameDataHooks::Reset();
        // Blockers are static and could still point to objects of an earlier test's screen.
        TouchGates::SetBlockers(nullptr, nullptr);
        // The recording services bring a dialogue window of their own, so they must be made before
        // TimedChat takes its place. In the other order the chats list would stay empty.
        fake = std::make_unique<testsupport::RecordingServices>();
        GameServices::Get().chat = std::make_unique<TimedChat>(chats);
        root = engine::Templates::InstantiateText(kScreen, "game base screen");
        ASSERT_NE(root, nullptr);
        h.StepFrames(1); // lays the canvas out
    }
    void TearDown() override {
        GameDataHooks::Reset();
        TouchGates::SetBlockers(nullptr, nullptr);
    }
    GameBase* At(const std::string& path, int index = 0) {
        // The index picks one of several GameBase components on the same object; Scene has two.
        // The path must exist and the index must be below their number, as neither is checked.
        return h.Find("Root(Clone)/" + path)->GetComponents<GameBase>()[static_cast<size_t>(index)];
    }
    void UseBlockers() {
        // Kept out of SetUp because one test needs the gates without blockers. Both objects start
        // inactive in the template, so both gates begin open.
        TouchGates::SetBlockers(h.Find("Root(Clone)/m_GameTouchGo"), h.Find("Root(Clone)/m_UITouchGo"));
    }
    // Taps a button and tells whether the button itself took it.
    bool TapReaches(const std::string& name) {
        GameObject* target = h.Find("Root(Clone)/" + name);
        // Tap gives back the object that took the tap, so a blocker lying over the button makes
        // this false.
        return h.Tap("Root(Clone)/" + name) == target;
    }

    engine::testing::Harness h;
    GameObject* root = nullptr;
    std::vector<ChatRequest> chats;
    // Being the last member, it is destroyed first, while the harness and the chat list still
    // exist.
    std::unique_ptr<testsupport::RecordingServices> fake;
};

TEST_F(GameBaseTest, TheLastWriterOfAGateWinsForEveryone) {
    UseBlockers();
    GameBase* fade = At("Scene", 0);
    GameBase* puzzle = At("Scene", 1);
    // A first tap without any gate shut proves that the later misses come from the gate and not
    // from the layout.
    ASSERT_TRUE(TapReaches("Scene"));

    fade->SetCanTouch(false);
    // The gate is one shared switch, not a count. Two calls with false are undone by a single
    // true, whichever component sends it.
    puzzle->SetCanTouch(false);
    EXPECT_FALSE(fade->CanTouch());
    EXPECT_FALSE(TapReaches("Scene"));
    EXPECT_TRUE(TapReaches("Window")) << "the game gate leaves the windows alone";

    fade->SetCanTouch(true); // the first to finish opens it although the puzzle still animates
    EXPECT_TRUE(puzzle->CanTouch());
    EXPECT_TRUE(TapReaches("Scene"));

    puzzle->SetCanUITouch(false);
    EXPECT_TRUE(puzzle->CanTouch()) << "the UI gate is not the game gate";
    // The UI blocker covers the whole canvas, so it stops the window button that the game blocker
    // left free.
    EXPECT_FALSE(TapReaches("Window"));
    puzzle->SetCanUITouch(true);
    EXPECT_TRUE(TapReaches("Window"));

    // The gate reads the blocker itself, whoever switched it.
    h.Find("Root(Clone)/m_GameTouchGo")->SetActive(true);
    EXPECT_FALSE(TouchGates::CanTouch());

    // Data-bound calls set the gates by the properties' names.
    auto& registry = engine::TypeRegistry::Instance();
    // The registry takes the property name CanTouch with a bool and ends in the same gate as
    // SetCanTouch. It opens the gate although the blocker was switched on directly.
    EXPECT_TRUE(registry.Invoke(puzzle, "CanTouch", true));
    EXPECT_TRUE(TapReaches("Scene"));
    EXPECT_TRUE(registry.Invoke(puzzle, "CanUITouch", false));
    EXPECT_FALSE(TouchGates::CanUITouch());
    EXPECT_TRUE(registry.Invoke(puzzle, "CanUITouch", true));
    EXPECT_TRUE(TapReaches("Window"));
}

TEST_F(GameBaseTest, WithoutTheRootCanvasBlockersTheGatesStayOpen) {
    GameBase* scene = At("Scene");
    // SetUp left both blockers null, so there is nothing to switch on. The call only logs a line,
    // and the gate still reads as open.
    scene->SetCanTouch(false);
    EXPECT_TRUE(scene->CanTouch());
    EXPECT_TRUE(TapReaches("Scene"));
    EXPECT_TRUE(h.Log().Contains("CanTouch set to False with no root canvas blocker"));
}

// What one round hands to the helpers. imageA and imageB are the two objects that survive, and
// they carry texts instead of images when the case is about texts.
struct Lists {
    GameObject* imageA;
    GameObject* imageB;
    GameBase::Images images;
    GameBase::Texts texts;
    GameBase::Objects objects;
};

// One helper with its expected result and its exact error line. For the alpha helpers, startAlpha
// is the opposite of the expected value, so a helper that does nothing fails.
struct HelperCase {
    const char* name;
    bool onTexts;
    float startAlpha;
    std::function<void(GameBase&, const Lists&)> call;
    std::function<void(const Lists&)> check;
    const char* line;
};

float AlphaOf(GameObject* g) {
    // Image and Text are both read through Graphic, so the same check serves the image and the
    // text cases.
    return g->GetComponent<engine::Graphic>()->Alpha();
}

TEST_F(GameBaseTest, ListHelpersSkipAMissingEntryWithOneLineAndHandleTheRest) {
    auto both = [](float alpha) {
        // The value is captured by copy because the check runs long after this call has returned.
        return [alpha](const Lists& l) {
            EXPECT_FLOAT_EQ(AlphaOf(l.imageA), alpha);
            EXPECT_FLOAT_EQ(AlphaOf(l.imageB), alpha);
        };
    };
    // The lines are compared character by character. HideText and ShowText log a plural name, and
    // the ActiveObject line has two spaces before its second arrow.
    const HelperCase cases[] = {
        {"HideImages now", false, 1, [](GameBase& b, const Lists& l) { b.HideImages(l.images, true); },
         both(0), "HideImages Image is NULL--->Panel"},
        {"ShowImages now", false, 0, [](GameBase& b, const Lists& l) { b.ShowImages(l.images, true); },
         both(1), "ShowImages Image is NULL--->Panel"},
        {"InVisiable images", false, 1, [](GameBase& b, const Lists& l) { b.InVisiable(l.images); }, both(0),
         "InVisiable Image is NULL--->Panel"},
        {"Visiable images", false, 0, [](GameBase& b, const Lists& l) { b.Visiable(l.images); }, both(1),
         "Visiable Image is NULL--->Panel"},
        {"HideText now", true, 1, [](GameBase& b, const Lists& l) { b.HideText(l.texts, true); }, both(0),
         "HideTexts Text is NULL--->Panel"},
        {"ShowText now", true, 0, [](GameBase& b, const Lists& l) { b.ShowText(l.texts, true); }, both(1),
         "ShowTexts Text is NULL--->Panel"},
        {"InVisiable texts", true, 1, [](GameBase& b, const Lists& l) { b.InVisiable(l.texts); }, both(0),
         "InVisiable Text is NULL--->Panel"},
        {"Visiable texts", true, 0, [](GameBase& b, const Lists& l) { b.Visiable(l.texts); }, both(1),
         "Visiable Text is NULL--->Panel"},
        {"RayCastImages", false, 1, [](GameBase& b, const Lists& l) { b.RayCastImages(l.images, false); },
         [](const Lists& l) {
             EXPECT_FALSE(l.imageA->GetComponent<engine::Image>()->RaycastTarget());
             EXPECT_FALSE(l.imageB->GetComponent<engine::Image>()->RaycastTarget());
         },
         "RayCastImages Image is NULL--->Panel --->Type :False"},
        {"ActiveObject", false, 1, [](GameBase& b, const Lists& l) { b.ActiveObject(l.objects, false); },
         [](const Lists& l) {
             EXPECT_FALSE(l.imageA->ActiveSelf());
             EXPECT_FALSE(l.imageB->ActiveSelf());
         },
         "ActiveObject is NULL --->Panel  --->Type :False"},
    };
    // The log lines end with the name of the object whose helper was called, hence Panel in each
    // of them.
    GameBase* panel = At("Panel");
    for (const HelperCase& c : cases) {
        SCOPED_TRACE(c.name);
        Lists l;
        l.imageA = GameObject::Create("A", root, true);
        l.imageB = GameObject::Create("B", root, true);
        GameObject* gone = GameObject::Create("Gone", root, true);
        for (GameObject* g : {l.imageA, l.imageB, gone}) {
            if (c.onTexts) {
                g->AddComponent<engine::Text>();
            } else {
                g->AddComponent<engine::Image>();
            }
            g->GetComponent<engine::Graphic>()->SetAlpha(c.startAlpha);
        }
        // The missing entry sits between the two: a handle whose object was destroyed.
        l.images = {l.imageA->GetComponent<engine::Image>(), gone->GetComponent<engine::Image>(),
                    l.imageB->GetComponent<engine::Image>()};
        // A case passes just one of the three lists to its helper, so the list for the component
        // type that was not added is never read.
        l.texts = {l.imageA->GetComponent<engine::Text>(), gone->GetComponent<engine::Text>(),
                   l.imageB->GetComponent<engine::Text>()};
        l.objects = {l.imageA, gone, l.imageB};
        // The object dies only after the lists are filled, so they hold a handle that was once
        // valid and not a plain null.
        GameObject::DestroyImmediate(gone);
        // Lines logged while setting up would break the exact comparison below.
        h.Log().Clear();

        c.call(*panel, l);

        c.check(l);
        // Comparing the whole list of errors checks three things at once: the gap is reported, it
        // is reported once, and the two live entries cause no error.
        EXPECT_EQ(h.Log().Lines(engine::LogLevel::Error), (std::vector<std::string>{c.line}));
        // Removed here so that the next round starts with no other A or B under the root.
        GameObject::DestroyImmediate(l.imageA);
        GameObject::DestroyImmediate(l.imageB);
    }
}

TEST_F(GameBaseTest, FadingListsTakeOneSecond) {
    GameObject* a = GameObject::Create("A", root, true);
    auto* image = a->AddComponent<engine::Image>();
    GameObject* t = GameObject::Create("T", root, true);
    auto* text = t->AddComponent<engine::Text>();
    GameBase* panel = At("Panel");
    panel->HideImages({image}, false);
    panel->HideText({text}, false);
    h.StepSeconds(0.5);
    // Still visible halfway, so passing false really fades and does not switch at once.
    EXPECT_GT(image->Alpha(), 0.f);
    EXPECT_GT(text->Alpha(), 0.f);
    // Together 1.05 s, a little more than the 1 s fade, so rounding to frames cannot leave a rest
    // of alpha.
    h.StepSeconds(0.55);
    EXPECT_FLOAT_EQ(image->Alpha(), 0.f);
    EXPECT_FLOAT_EQ(text->Alpha(), 0.f);
    panel->ShowImages({image}, false);
    panel->ShowText({text}, false);
    h.StepSeconds(1.05);
    EXPECT_FLOAT_EQ(image->Alpha(), 1.f);
    EXPECT_FLOAT_EQ(text->Alpha(), 1.f);
}

TEST_F(GameBaseTest, ShowChatStartsAfterTheDelayEvenWhenTheCallerIsGone) {
    GameBase* scene = At("Scene");
    std::int64_t asked = engine::Time::FrameCount();
    scene->ShowChat("D1_002");
    EXPECT_TRUE(chats.empty()) << "a 0 s delay never starts the dialogue inside the call";
    h.StepFrames(1);
    ASSERT_EQ(chats.size(), 1u);
    EXPECT_EQ(chats[0].id, "D1_002");
    EXPECT_TRUE(chats[0].isSave);
    EXPECT_FALSE(chats[0].isPureText);
    // With a delay of 0 the request comes on the very next frame.
    EXPECT_EQ(chats[0].frame, asked + 1);

    GameBase* panel = At("Panel"); // 0.5 s from the template
    asked = engine::Time::FrameCount();
    panel->ShowChatNoSave("D1_003");
    // The caller dies while its 0.5 s delay is running. The dialogue must still be asked for,
    // unlike the calls of DelayAction, which end with their object.
    GameObject::DestroyImmediate(h.Find("Root(Clone)/Panel"));
    h.StepSeconds(1);
    ASSERT_EQ(chats.size(), 2u);
    EXPECT_EQ(chats[1].id, "D1_003");
    EXPECT_FALSE(chats[1].isSave);
    // The steps run at 60 frames a second, so 0.5 s is 30 frames.
    EXPECT_EQ(chats[1].frame, asked + 30);
}

TEST_F(GameBaseTest, StartChatHandsTheCallbackToTheDialogueWindow) {
    GameBase* scene = At("Scene");
    fake = std::make_unique<testsupport::RecordingServices>(); // its dialogue window, not the timed one
    bool finished = false;
    // The last argument is the save flag, which the recorded request must show as true.
    EXPECT_TRUE(scene->StartChat(
        "D1_001", [&] { finished = true; }, true));
    ASSERT_EQ(fake->rec.chats.size(), 1u);
    EXPECT_EQ(fake->rec.chats[0].kind, "StartChat1");
    EXPECT_TRUE(fake->rec.chats[0].isSave);
    EXPECT_FALSE(fake->rec.chats[0].isPureText);
    EXPECT_FALSE(finished) << "the callback waits for the dialogue's end";
    // Ends the recorded dialogues, which runs the callbacks the window has kept.
    fake->rec.EndChats();
    EXPECT_TRUE(finished);

    // Without a bag the helper returns null, so callers have to check before using it.
    fake->rec.bagExists = false;
    EXPECT_EQ(scene->Bag(), nullptr);
    fake->rec.bagExists = true;
    ASSERT_NE(scene->Bag(), nullptr);
    EXPECT_FALSE(scene->Bag()->IsSelectItem());
}

TEST_F(GameBaseTest, DelaysWorkForTheirObjectAndEndWithIt) {
    GameBase* scene = At("Scene");
    GameObject* popObject = GameObject::Create("Pop", root, true);
    GameBase* pop = popObject->AddComponent<GameBase>();
    // The scene's call is the counterpart: it has the same delay but its object lives on, so it
    // must still run.
    scene->DelayStart(0.5f, [scene] { scene->Init(); });
    pop->DelayAction(0.5f, [pop] { pop->Init(); }); // would write into freed memory if it ran
    GameObject::DestroyImmediate(popObject);
    // The two steps reach 0.4 s and 0.6 s, one on each side of the 0.5 s delay.
    h.StepSeconds(0.4);
    EXPECT_FALSE(scene->IsInit());
    h.StepSeconds(0.2);
    EXPECT_TRUE(scene->IsInit());

    GameObject* a = GameObject::Create("TickerA", root, true);
    GameObject* b = GameObject::Create("TickerB", root, true);
    Ticker* ta = a->AddComponent<Ticker>();
    Ticker* tb = b->AddComponent<Ticker>();
    // The name given here is the key that RemoveCoroutine needs later.
    ta->AddCoroutine("TickA", ta->Tick());
    tb->AddCoroutine("TickB", tb->Tick());
    h.StepFrames(2);
    a->SetActive(false); // the routine runs on the service, not on its object
    h.StepFrames(1);
    // Two ticks while active and one while inactive make three.
    EXPECT_EQ(ta->ticks, 3);
    GameObject::DestroyImmediate(a); // its routine must stop: it would write into freed memory
    tb->RemoveCoroutine("TickB");
    h.StepFrames(3);
    // It also ticked three times before its removal, so three further frames must add nothing.
    EXPECT_EQ(tb->ticks, 3);
    EXPECT_TRUE(h.Log().UnexpectedErrors().empty());
}

TEST_F(GameBaseTest, RemoveChildTakesOnlyDirectChildrenOfThatName) {
    GameObject* panelObject = h.Find("Root(Clone)/Panel");
    GameBase* panel = At("Panel");
    // Panel ends up with Target, Item, Other and a second Item, and Other holds an Item of its
    // own. Two direct matches check that the search does not stop after the first.
    GameObject::Create("Item", panelObject, true);
    GameObject* other = GameObject::Create("Other", panelObject, true);
    GameObject::Create("Item", other, true);
    GameObject::Create("Item", panelObject, true);
    panel->RemoveChild("Item");
    // The children are counted a frame later, so the test does not depend on the removal being
    // immediate.
    h.StepFrames(1);
    ASSERT_EQ(panelObject->ChildCount(), 2u);
    EXPECT_EQ(panelObject->Child(0)->Name(), "Target");
    EXPECT_EQ(panelObject->Child(1)->Name(), "Other");
    EXPECT_NE(other->FindChild("Item"), nullptr);

    panel->RemoveAllChild();
    h.StepFrames(1);
    EXPECT_EQ(panelObject->ChildCount(), 0u);
    panel->RemoveAllChild(); // nothing left: nothing happens
    EXPECT_TRUE(h.Log().UnexpectedErrors().empty());
}

TEST_F(GameBaseTest, UIPointConvertGivesTheRectCentreInTheParentSpace) {
    auto* target = h.Find("Root(Clone)/Panel/Target")->rectTransform();
    auto* panel = h.Find("Root(Clone)/Panel")->rectTransform();
    // The pivot sits at (20, 10) in the panel; the centre is half the 100 x 50 size further.
    engine::Vec2 inPanel = GameBase::UIPointConvert(target, panel);
    // The centre is 20 + 100 / 2 = 70 across and 10 + 50 / 2 = 35 up.
    EXPECT_NEAR(inPanel.x, 70.f, 1e-3f);
    EXPECT_NEAR(inPanel.y, 35.f, 1e-3f);
    // Without a parent, the root canvas's rect: the panel itself sits at (100, -50).
    engine::Vec2 inCanvas = GameBase::UIPointConvert(target);
    // The panel's own place is added to the result above: 100 + 70 = 170 and -50 + 35 = -15.
    EXPECT_NEAR(inCanvas.x, 170.f, 1e-3f);
    EXPECT_NEAR(inCanvas.y, -15.f, 1e-3f);
}

// The root canvas's helpers are driven on the real canvas in the root-canvas tests; here, without one,
// they must do nothing, and the clue helper reaches the clue manager.
TEST_F(GameBaseTest, HelpersCalledByNameReachTheirOwnersOrDoNothing) {
    // calls lists what the recording services must have noted; an empty list means that the helper
    // reached none of them.
    struct Case {
        const char* method;
        engine::MethodArg arg;
        std::vector<std::string> calls;
    };
    // DoShake appears twice because it must accept a call without an argument as well as one with
    // a number.
    const Case cases[] = {
        {"DoShake", {}, {}},
        {"DoShake", 2.f, {}},
        {"ShowTop", std::string("217"), {}},
        {"HideTopText", {}, {}},
        {"ShowClue", std::string("C1_Letter"), {"clues.ShowClue(C1_Letter,pop)"}},
    };
    // The empty results below only make sense while no root canvas exists, so the test stops here
    // if one does.
    ASSERT_EQ(UIRoot::Instance.Get(), nullptr);
    GameBase* scene = At("Scene");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        fake->rec.calls.clear();
        // The return value matters: in four of the five cases the list of calls is empty, which
        // alone could not tell a helper that did nothing from a name that was not found.
        EXPECT_TRUE(engine::TypeRegistry::Instance().Invoke(scene, c.method, c.arg));
        EXPECT_EQ(fake->rec.calls, c.calls);
    }
    EXPECT_TRUE(h.Log().UnexpectedErrors().empty());
}

TEST_F(GameBaseTest, SaveHelpersGoToTheChapterSave) {
    GameDataManager::Init();
    GameDataManager::GetMissionDatas(1);
    GameBase* scene = At("Scene");
    // SaveDo stores the text 1 under the key, and IsDo and HaveKey then both answer true for it.
    EXPECT_TRUE(engine::TypeRegistry::Instance().Invoke(scene, "SaveDo", std::string("C1_OpenDoor")));
    EXPECT_EQ(DataMgr::GetString("C1_OpenDoor", ""), "1");
    EXPECT_TRUE(scene->IsDo("C1_OpenDoor"));
    EXPECT_TRUE(scene->HaveKey("C1_OpenDoor"));
    EXPECT_FALSE(scene->IsDo("C1_Other"));
    scene->SaveInt("C1_Count", 3);
    scene->SaveString("C1_Name", "钥匙");
    scene->SaveFloat("C1_Angle", 0.5f);
    // The number is above 2147483647, the largest 32-bit signed value, so it would come back
    // changed if it were narrowed on the way.
    scene->SaveLong("C1_When", 4102444800);
    scene->SaveBool("C1_Flag", false);
    // Here and below, the defaults differ from the saved values. For the flag, false is saved and
    // true is the default, so a result that fell back to the default would fail.
    EXPECT_EQ(scene->GetInt("C1_Count", 0), 3);
    EXPECT_EQ(scene->GetString("C1_Name", ""), "钥匙");
    EXPECT_FLOAT_EQ(scene->GetFloat("C1_Angle", 0), 0.5f);
    EXPECT_EQ(DataMgr::GetString("C1_When", ""), "4102444800");
    EXPECT_FALSE(scene->GetBool("C1_Flag", true));
    EXPECT_EQ(scene->GetInt("C1_Missing", 7), 7);

    EXPECT_FALSE(scene->IsInit());
    EXPECT_TRUE(engine::TypeRegistry::Instance().Invoke(scene, "Init"));
    EXPECT_TRUE(scene->IsInit());
}

// The sound helpers against the real sound manager and three silent clips in the sound bundle.
class GameBaseSoundTest : public shelltest::ShellDataTest {
protected:
    // The last argument of each clip is its length in seconds. The sound test depends on Pickup
    // being over within one second.
    GameBaseSoundTest()
        : ShellDataTest({shelltest::SilentClip("vk_sounds", "Pickup", 0.5),
                         shelltest::SilentClip("vk_sounds", "Drip", 0.2),
                         shelltest::SilentClip("vk_sounds", "BGM_Clinic", 2)}) {}
    void SetUp() override {
        // The override replaces the base class's SetUp, so it has to be called explicitly, and
        // first.
        ShellDataTest::SetUp();
        GameDataHooks::Reset();
        GameDataManager::Init();
        SoundManager::Instance()->Init();
    }
    // What the helper made the audio system do: "<kind> <clip>" (stops without the clip).
    std::vector<std::string> Call(GameBase* b, const char* method, const std::string& clip) {
        // Events of earlier calls are dropped, so the result holds just what this one helper
        // caused, in order.
        engine::AudioSystem::Get().ClearRecorded();
        EXPECT_TRUE(engine::TypeRegistry::Instance().Invoke(b, method, clip));
        std::vector<std::string> out;
        for (const auto& e : engine::AudioSystem::Get().Recorded()) {
            std::string kind(engine::AudioEventKindName(e.kind));
            out.push_back(e.kind == engine::AudioEvent::Kind::Stop ? kind : kind + " " + e.clip);
        }
        return out;
    }
};

using Heard = std::vector<std::string>;

TEST_F(GameBaseSoundTest, SoundHelpersCalledByNamePlayThroughTheSoundManager) {
    GameBase* scene = GameObject::Create("Scene")->AddComponent<GameBase>();
    EXPECT_EQ(Call(scene, "PlayEffect", "Pickup"), (Heard{"OneShot Pickup"}));
    // The empty list means that no event at all was made: the new sound is left out, and the one
    // still playing is not stopped.
    EXPECT_EQ(Call(scene, "PlayEffectNoSuccession", "Drip"), Heard{}) << "Pickup is still sounding";
    // The restart shows as two events, and the stop must come before the new shot.
    EXPECT_EQ(Call(scene, "PlayEffectAgain", "Pickup"), (Heard{"Stop", "OneShot Pickup"}));
    EXPECT_EQ(Call(scene, "PlayBGM", "BGM_Clinic"), (Heard{"Play BGM_Clinic"})) << "no music was playing";
    // One second outlasts the 0.5 s Pickup, so the way is free again. The 2 s music clip has not
    // run out by then, and it does not hold an effect back.
    h.StepSeconds(1);
    EXPECT_EQ(Call(scene, "PlayEffectNoSuccession", "Drip"), (Heard{"OneShot Drip"}));
}

} // namespace
