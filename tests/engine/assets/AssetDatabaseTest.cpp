/*
 * Exercises the database that loads bundles by name, hands out their assets and frees the unused
 * ones. A name goes from pending to loaded when a frame is stepped or a synchronous load overtakes
 * it; assets are then found through their bundle or by a reference such as bundle:Asset. Template
 * fields and a waiting routine stand for the game code that uses this. Ownership is by shared
 * pointers, so the unload and sweep tests drop their own pointers first and watch through weak
 * ones.
 */
#include "engine/assets/AssetDatabase.h"

#include "engine/assets/FixtureBundles.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using engine::AssetDatabase;
using engine::Color;

// Holds assets through template fields, the way game components do.
class AssetHolder : public engine::Component {
public:
    // These are the field names that templates write under "fields". Each member is a shared
    // pointer, so an object made from a template keeps its assets alive by itself.
    static void Reflect(engine::TypeBuilder<AssetHolder>& t) {
        t.Field("m_Sprite", &AssetHolder::m_Sprite);
        t.Field("m_Clip", &AssetHolder::m_Clip);
        t.Field("m_Note", &AssetHolder::m_Note);
    }
    std::shared_ptr<engine::Sprite> m_Sprite;
    std::shared_ptr<engine::AudioClip> m_Clip;
    std::shared_ptr<engine::TextAsset> m_Note;
};

// Waits in a routine for a bundle, then for an asset from it, noting the frame of each step.
class Loader : public engine::Component {
public:
    // The names are taken by value because the routine outlives the call that creates it.
    // Parameters taken by reference could dangle once it has been suspended at a co_await.
    engine::Routine Load(std::string bundle, std::string asset) {
        auto bundleReq = AssetDatabase::Get().LoadBundleAsync(bundle);
        co_await engine::WaitFor(bundleReq);
        bundleFrame = engine::Time::FrameCount();
        // Safe to follow without a null check: a finished bundle request carries a bundle even
        // when its file was missing.
        auto assetReq = bundleReq->Bundle()->LoadAssetAsync<engine::Sprite>(asset);
        co_await engine::WaitFor(assetReq);
        assetFrame = engine::Time::FrameCount();
        sprite = assetReq->Get<engine::Sprite>();
    }
    // -1 marks a step that was never reached, as no real frame has that number.
    std::int64_t bundleFrame = -1;
    std::int64_t assetFrame = -1;
    std::shared_ptr<engine::Sprite> sprite;
};

class AssetDatabaseTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, so the type is added to the shared registry once and not
    // before each test.
    static void SetUpTestSuite() { engine::TypeRegistry::Instance().Add<AssetHolder>("AssetHolder"); }
    void SetUp() override { ASSERT_TRUE(vktest::BasicBundles().Ok()) << vktest::BasicBundles().Output(); }

    engine::testing::Harness h{vktest::WithAssets(vktest::BasicBundles().AssetsDir())};
    // Declared after h, so the harness is built before the database is fetched.
    AssetDatabase& db = AssetDatabase::Get();
};

TEST_F(AssetDatabaseTest, AsyncBundleLoadIsDoneOneFrameLater) {
    auto req = db.LoadBundleAsync("fx_basic");
    EXPECT_FALSE(req->IsDone());
    EXPECT_FLOAT_EQ(req->Progress(), 0);
    EXPECT_TRUE(db.IsPending("fx_basic"));
    EXPECT_FALSE(db.IsLoaded("fx_basic"));
    // The name differs only in case, so pending requests are matched without regard to case, as
    // loaded bundles are.
    EXPECT_EQ(db.LoadBundleAsync("FX_Basic"), req); // a pending name gives the pending request

    h.StepFrames(1);
    EXPECT_TRUE(req->IsDone());
    EXPECT_FLOAT_EQ(req->Progress(), 1);
    ASSERT_TRUE(req->Bundle());
    EXPECT_TRUE(req->Bundle()->IsValid());
    EXPECT_TRUE(db.IsLoaded("fx_basic"));
    EXPECT_FALSE(db.IsPending("fx_basic"));
    EXPECT_EQ(db.FindBundle("FX_BASIC"), req->Bundle());

    // Asking again once it is loaded gives a finished request over the same bundle, not a second copy.
    auto again = db.LoadBundleAsync("fx_basic");
    EXPECT_TRUE(again->IsDone());
    EXPECT_EQ(again->Bundle(), req->Bundle());
}

TEST_F(AssetDatabaseTest, LoadStartedEarlyInAFrameCompletesInTheNextFrameWithTheBundleRecorded) {
    std::int64_t started = -1, completed = -1;
    bool foundInCallback = false;
    std::shared_ptr<engine::AssetBundleRequest> req;
    // Started before the loader's own pump runs in this frame, which must still leave it for the next.
    int hook = h.GetEngine().AddHook(
        engine::Engine::Phase::Input,
        [&](float) {
            // The hook runs in each stepped frame, but only the first run may start the load; a
            // second one would overwrite the recorded frame number.
            if (req) {
                return;
            }
            started = engine::Time::FrameCount();
            req = db.LoadBundleAsync("fx_shared");
            // The callback asks the database from inside the completion, which fails if requests
            // are completed before the bundle is recorded as loaded.
            req->OnCompleted([&](engine::AsyncOperation&) {
                completed = engine::Time::FrameCount();
                foundInCallback = db.IsLoaded("fx_shared");
            });
        },
        -1000000);
    h.StepFrames(3);
    // The hook refers to this test's local variables, so it must be gone before they are.
    h.GetEngine().RemoveHook(hook);
    // Ends the test here if the hook never ran, before the frame numbers are compared.
    ASSERT_GE(started, 1);
    EXPECT_EQ(completed, started + 1);
    EXPECT_TRUE(foundInCallback) << "completion callbacks see the bundle loaded";
}

TEST_F(AssetDatabaseTest, RoutineWaitsForBundleThenAsset) {
    auto* go = engine::GameObject::Create("Loader");
    auto* loader = go->AddComponent<Loader>();
    std::int64_t start = engine::Time::FrameCount();
    loader->StartRoutine(loader->Load("fx_basic", "PALETTE"));
    h.StepFrames(4);
    // The frames are compared with the one in which the routine started. Each wait costs exactly
    // one frame, so bundle and asset arrive at start + 1 and start + 2, and the extra frames
    // stepped change nothing.
    EXPECT_EQ(loader->bundleFrame, start + 1);
    EXPECT_EQ(loader->assetFrame, start + 2); // asked for in frame start + 1, decoded in the next
    ASSERT_TRUE(loader->sprite);
    EXPECT_EQ(loader->sprite->name, "Palette");
}

TEST_F(AssetDatabaseTest, SyncLoadOvertakesAPendingAsyncLoad) {
    auto req = db.LoadBundleAsync("fx_basic");
    int callbacks = 0;
    req->OnCompleted([&](engine::AsyncOperation&) { ++callbacks; });
    // The synchronous call must finish the waiting request with the same bundle and not load a
    // second copy beside it.
    auto bundle = db.LoadBundle("fx_basic");
    EXPECT_TRUE(req->IsDone());
    EXPECT_EQ(req->Bundle(), bundle);
    // Two frames give the pump its chance to complete the request again; the count of 1 shows the
    // callback ran once and not once for each path.
    h.StepFrames(2);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(db.LoadBundle("FX_basic"), bundle); // loaded once, found again by any case
}

TEST_F(AssetDatabaseTest, MissingBundleStillFinishesAndIsRecordedEmpty) {
    auto req = db.LoadBundleAsync("fx_absent");
    h.StepFrames(1);
    ASSERT_TRUE(req->IsDone());
    ASSERT_TRUE(req->Bundle());
    EXPECT_FALSE(req->Bundle()->IsValid());
    EXPECT_TRUE(h.Log().Contains(db.BundlePath("fx_absent")));
    // Loaded here means recorded under its name, not valid. The empty bundle stays on record, and
    // later requests for its assets get null with a log line.
    EXPECT_TRUE(db.IsLoaded("fx_absent"));
    h.Log().Clear();
    EXPECT_EQ(db.LoadAsset("fx_absent", "Anything"), nullptr);
    EXPECT_TRUE(h.Log().Contains("fx_absent"));
}

TEST_F(AssetDatabaseTest, BundleNamesThatAreNoPlainFileNamesAreRefused) {
    // The cases are a parent folder, a sub-folder, a bare double dot and an empty name. The second
    // is refused for the folder part alone, even though it stays below the assets folder.
    for (const char* name : {"../fx_basic", "Linux/fx_basic", "..", ""}) {
        SCOPED_TRACE(name);
        h.Log().Clear();
        auto b = db.LoadBundle(name);
        ASSERT_TRUE(b);
        EXPECT_FALSE(b->IsValid());
        EXPECT_TRUE(h.Log().Contains("not a plain file name"));
        auto req = db.LoadBundleAsync(name);
        h.StepFrames(1);
        ASSERT_TRUE(req->IsDone());
        EXPECT_FALSE(req->Bundle()->IsValid());
    }
    // Refused names leave no record, unlike a missing bundle with a well-formed name, which is
    // recorded as empty.
    EXPECT_TRUE(db.LoadedBundleNames().empty());
}

TEST_F(AssetDatabaseTest, AsyncAssetLoadIsDoneOneFrameLater) {
    auto bundle = db.LoadBundle("fx_basic");
    auto req = bundle->LoadAssetAsync<engine::AudioClip>("BEEP");
    EXPECT_FALSE(req->IsDone());
    EXPECT_EQ(req->GetAsset(), nullptr);
    h.StepFrames(1);
    ASSERT_TRUE(req->IsDone());
    auto clip = req->Get<engine::AudioClip>();
    ASSERT_TRUE(clip);
    // Asynchronous and synchronous loads share one object for each asset, so mixing the two does
    // not decode it twice.
    EXPECT_EQ(clip, bundle->LoadAsset<engine::AudioClip>("Beep"));
    // A kind mismatch finishes too, empty.
    auto wrong = bundle->LoadAssetAsync<engine::Sprite>("Beep");
    h.StepFrames(1);
    EXPECT_TRUE(wrong->IsDone());
    EXPECT_EQ(wrong->GetAsset(), nullptr);
}

TEST_F(AssetDatabaseTest, PlatformManifestGivesDependencies) {
    EXPECT_EQ(db.Manifest().GetAllAssetBundles(), (std::vector<std::string>{"fx_basic", "fx_shared"}));
    // The name is looked up without regard to case, but the dependencies come back spelled as in
    // the manifest.
    EXPECT_EQ(db.Manifest().GetDirectDependencies("FX_BASIC"), std::vector<std::string>{"fx_shared"});
    // Only fx_basic is named; fx_shared must be loaded because the manifest lists it as a
    // dependency.
    db.LoadBundleWithDependencies("fx_basic");
    EXPECT_EQ(db.LoadedBundleNames(), (std::vector<std::string>{"fx_basic", "fx_shared"}));
}

TEST(AssetBundleManifest, AllDependenciesComeFirstOnceAndSurviveCycles) {
    engine::testing::Harness h;
    // The first three bundles form a cycle, a to b to c and back to a, with an extra direct edge
    // from a to c. That tests order, duplicates and termination at once, while d has a value of
    // the wrong type.
    auto m = engine::AssetBundleManifest::FromJson(engine::Json::parse(R"({"bundles": {
        "a": {"dependencies": ["b", "c"]},
        "b": {"dependencies": ["c"]},
        "c": {"dependencies": ["a"]},
        "d": {"dependencies": "not a list"},
        "lone": {}}})"),
                                                   "test");
    // c before b because b needs c; a is no dependency of itself even though c points back at it.
    EXPECT_EQ(m->GetAllDependencies("a"), (std::vector<std::string>{"c", "b"}));
    // From c the walk goes to a, then to b, whose only need is c itself and is skipped. So b is
    // listed first and a after it.
    EXPECT_EQ(m->GetAllDependencies("c"), (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(m->GetAllDependencies("lone").empty());
    // A malformed list counts as no dependencies and is reported in the log.
    EXPECT_TRUE(m->GetAllDependencies("d").empty());
    EXPECT_TRUE(h.Log().Contains("not a list"));
}

TEST(AssetDatabaseWithoutManifest, LoadsBundlesAloneAndSaysSoOnce) {
    std::string dir = (std::filesystem::temp_directory_path() / "vellmark-no-manifest").string();
    // Creates the platform's folder but leaves it empty, so the manifest bundle is what is missing
    // and not the folder.
    std::filesystem::create_directories(dir + "/Linux");
    {
        // The inner block ends the harness before the folder it uses is deleted below.
        engine::testing::Harness h(vktest::WithAssets(dir));
        auto& db = AssetDatabase::Get();
        EXPECT_TRUE(db.Manifest().GetAllAssetBundles().empty());
        EXPECT_TRUE(db.Manifest().GetAllDependencies("fx_basic").empty());
        // The manifest is asked for twice above, yet the warning may appear only once.
        EXPECT_EQ(h.Log().Count("platform manifest bundle"), 1);
    }
    std::filesystem::remove_all(dir);
}

TEST_F(AssetDatabaseTest, TemplateReferencesResolveAcrossBundles) {
    // The dependency is needed: the template's m_Note takes its text from fx_shared, so fx_basic
    // alone would not fill every field.
    db.LoadBundleWithDependencies("fx_basic");
    auto window = db.LoadAsset<engine::TemplateAsset>("fx_basic", "Window");
    ASSERT_TRUE(window);
    auto* go = engine::Templates::Instantiate(window->data, "fx_basic:Window");
    ASSERT_TRUE(go);
    auto* holder = go->GetComponent<AssetHolder>();
    ASSERT_TRUE(holder);
    // Mixed-case references find the same shared objects a lookup gives.
    EXPECT_EQ(holder->m_Sprite, db.LoadAsset<engine::Sprite>("fx_basic", "Palette"));
    ASSERT_TRUE(holder->m_Clip);
    EXPECT_DOUBLE_EQ(holder->m_Clip->Length(), 0.25);
    ASSERT_TRUE(holder->m_Note);
    EXPECT_EQ(holder->m_Note->Text(), "shared text\n");
    auto* speaker = go->Find("Speaker")->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(speaker);
    // Two components refer to the same clip and must share one object, not hold a decoded copy
    // each.
    EXPECT_EQ(speaker->Clip(), holder->m_Clip);
    EXPECT_TRUE(h.Log().UnexpectedErrors().empty());

    // A reference without a bundle searches every loaded bundle; a missing one reads null with a warning.
    auto* other = engine::Templates::InstantiateText(
        R"({"name": "Other", "components": [{"type": "AssetHolder",
            "fields": {"m_Note": "Shared", "m_Sprite": "fx_basic:NoSuchSprite"}}]})",
        "inline");
    // A reference that cannot be found empties its own field only: the object is still built and
    // its other field is still filled.
    ASSERT_TRUE(other);
    auto* h2 = other->GetComponent<AssetHolder>();
    ASSERT_TRUE(h2->m_Note);
    EXPECT_EQ(h2->m_Note->bundle, "fx_shared");
    EXPECT_EQ(h2->m_Sprite, nullptr);
    EXPECT_TRUE(h.Log().Contains("fx_basic:NoSuchSprite"));
}

TEST_F(AssetDatabaseTest, InstantiatesTemplatesByReference) {
    db.LoadBundleWithDependencies("fx_basic");
    auto* go = db.Instantiate("FX_BASIC:window");
    ASSERT_TRUE(go);
    EXPECT_EQ(go->Name(), "Window(Clone)");
    EXPECT_EQ(db.Instantiate("fx_basic:Readme"), nullptr); // a text is no template
    // The bundle is loaded and the asset name exists in another one, but a reference that names
    // its bundle is not searched for elsewhere.
    EXPECT_EQ(db.Instantiate("fx_shared:Window"), nullptr);
    EXPECT_EQ(h.Log().Count("is in no loaded bundle"), 2);
}

TEST_F(AssetDatabaseTest, UnloadingAllWhileATemplateHoldsItsSpriteKeepsItValid) {
    db.LoadBundleWithDependencies("fx_basic");
    auto* go = db.Instantiate("fx_basic:Window");
    ASSERT_TRUE(go);
    db.UnloadAllBundles(true);
    // After the unload only the object's components hold the assets. The sweep must count those
    // holders and leave their assets alone.
    db.UnloadUnusedAssets();
    h.StepFrames(2);
    EXPECT_TRUE(db.LoadedBundleNames().empty());
    auto* holder = go->GetComponent<AssetHolder>();
    ASSERT_TRUE(holder->m_Sprite);
    // Freed pixels would make this a use-after-free under the sanitizers.
    EXPECT_EQ(holder->m_Sprite->PixelAt(3, 1), Color::From255(255, 255, 255));
    // The text came from the other bundle, so this covers the dependency's assets as well.
    EXPECT_EQ(holder->m_Note->Text(), "shared text\n");
}

TEST_F(AssetDatabaseTest, UnloadWithoutObjectsKeepsTakenAssetsUntilTheSweep) {
    auto bundle = db.LoadBundle("fx_basic");
    auto sprite = bundle->LoadAsset<engine::Sprite>("Palette");
    // The returned pointer is dropped at once, so from here on only the engine's side can keep the
    // text alive, while sprite is held by the test.
    std::weak_ptr<engine::Asset> readme = bundle->LoadAsset("Readme");
    EXPECT_EQ(db.RetainedAssetCount(), 2u);

    // With false the name is forgotten but the assets handed out stay retained, so the count below
    // is still 2 until a sweep runs.
    db.UnloadBundle("fx_basic", false);
    EXPECT_FALSE(db.IsLoaded("fx_basic"));
    EXPECT_FALSE(readme.expired()) << "kept for the sweep";
    EXPECT_EQ(db.RetainedAssetCount(), 2u);

    EXPECT_EQ(db.UnloadUnusedAssets(), 1u); // the text nobody holds
    EXPECT_TRUE(readme.expired());
    EXPECT_EQ(db.RetainedAssetCount(), 1u);
    std::weak_ptr<engine::Sprite> weakSprite = sprite;
    sprite.reset();
    // Once the test lets go of the sprite it counts as unused too. The earlier sweep spared it
    // only because of that pointer.
    EXPECT_EQ(db.UnloadUnusedAssets(), 1u);
    EXPECT_TRUE(weakSprite.expired());
    EXPECT_EQ(db.RetainedAssetCount(), 0u);
}

TEST_F(AssetDatabaseTest, SweepFreesOnlyWhatNobodyHolds) {
    auto bundle = db.LoadBundle("fx_basic");
    auto held = bundle->LoadAsset<engine::Sprite>("Framed");
    std::weak_ptr<engine::Asset> loose = bundle->LoadAsset("Glow");
    // The bundle is still loaded, so its own hold on an asset does not count as use. Glow goes and
    // Framed stays because of held.
    EXPECT_EQ(db.UnloadUnusedAssets(), 1u);
    EXPECT_TRUE(loose.expired());
    EXPECT_EQ(bundle->LoadAsset<engine::Sprite>("framed"), held); // still the bundle's object
    // Swept assets decode again on the next request.
    auto again = bundle->LoadAsset<engine::Material>("Glow");
    // Sweeping therefore costs a new decode, not the asset: the open bundle can produce it again
    // by name.
    ASSERT_TRUE(again);
    EXPECT_EQ(again->shader, "UI/Glow");
}

TEST_F(AssetDatabaseTest, BundlesOpenedDirectlyResolveAndAreSwept) {
    // Game code may open bundle files itself; their assets must still back template references.
    auto bundle = engine::AssetBundle::LoadFromFile(db.BundlePath("fx_shared"));
    // Opening the file directly does not record it as a named load, yet the Resolve call below
    // must still find its assets.
    EXPECT_FALSE(db.IsLoaded("fx_shared")) << "not loaded by name";
    auto note =
        std::dynamic_pointer_cast<engine::TextAsset>(db.Resolve("FX_SHARED:shared", engine::AssetKind::Text));
    ASSERT_TRUE(note);
    EXPECT_EQ(note, bundle->LoadAsset<engine::TextAsset>("Shared"));
    std::weak_ptr<engine::TextAsset> weak = note;
    // The test's pointer has to go first, otherwise the sweep would rightly keep the text and
    // return 0.
    note.reset();
    EXPECT_EQ(db.UnloadUnusedAssets(), 1u);
    EXPECT_TRUE(weak.expired());
    // Dropping the last pointer closes the bundle, so the database must not be keeping it alive,
    // and the same reference then resolves to null.
    bundle.reset(); // a dropped bundle is forgotten
    EXPECT_EQ(db.Resolve("fx_shared:Shared", engine::AssetKind::Text), nullptr);
}

TEST_F(AssetDatabaseTest, ABundleUnloadedDirectlyLeavesTheDatabase) {
    auto bundle = db.LoadBundle("fx_shared");
    // Unloads through the bundle and not through the database, which must still drop its record.
    // Otherwise the next load by name would return this spent object.
    bundle->Unload(true);
    EXPECT_FALSE(db.IsLoaded("fx_shared"));
    auto again = db.LoadBundle("fx_shared");
    // The old bundle is still held here, so its address cannot be reused and a different pointer
    // proves a fresh load.
    EXPECT_NE(again, bundle);
    EXPECT_TRUE(again->IsValid());
}

} // namespace
