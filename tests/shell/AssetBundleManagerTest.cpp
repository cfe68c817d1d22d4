// The bundle manager over bundles built by vkbundle: the asynchronous start-up loads and their per-frame
// collection, lookups by bundle and name, the chapter switch, and bundles that do not load.
#include "ShellDataSupport.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <filesystem>

namespace {

using shelltest::BundleFile;

// The bytes of a real PNG, 4 by 2 pixels, from which the bundles' sprites are built. An unreadable
// file gives an empty string.
std::string Palette() {
    return engine::Files::ReadAllBytes(VK_SOURCE_DIR "/tests/fixtures/bundles/fx_basic/Palette.png")
        .value_or("");
}

// The five fixed bundles, one sprite in vk_textures, and chapters 2 and 5 (the template bundles need
// their texture bundles).
std::vector<BundleFile> ChapterBundles() {
    std::vector<BundleFile> files = {{"vk_textures/Icon.png", Palette()}};
    for (const char* n : {"2", "5"}) {
        const std::string chapter = n;
        files.push_back({"vk_textureschapter" + chapter + "/Key" + chapter + ".png", Palette()});
        files.push_back({"vk_prefabchapter" + chapter + "/Note.txt", "chapter " + chapter});
        // The raw string ends before the chapter number, and the plain literal closes the JSON:
        // for chapter 2 the text is {"dependencies": ["vk_textureschapter2"]}.
        files.push_back({"vk_prefabchapter" + chapter + "/bundle.json",
                         R"({"dependencies": ["vk_textureschapter)" + chapter + "\"]}"});
    }
    return files;
}

// Builds the bundles anew for each test, then starts an engine on the folder they lie in. SetUp
// only initialises the manager, so each test begins with no bundle loaded and picks its own way of
// loading.
class BundleTest : public ::testing::Test {
protected:
    BundleTest()
        : m_built(shelltest::FixedBundles(ChapterBundles())), h(shelltest::OnAssets(m_built.AssetsDir())) {}
    void SetUp() override {
        // The build result is checked here because GoogleTest's ASSERT macros can't be used in a
        // constructor.
        ASSERT_TRUE(m_built.Ok()) << m_built.Output();
        bundles = AssetBundleManager::Instance();
        ASSERT_NE(bundles, nullptr);
        bundles->Init();
    }
    // Requests the five fixed bundles and steps the one frame that collects them. It also passes
    // when a bundle fails to load, since a failed load no longer counts as pending.
    void LoadFixed() {
        for (AssetBundleNames name : kAllAssetBundleNames) {
            bundles->LoadAssetBundleAsync(name);
        }
        h.StepFrames(1);
        ASSERT_FALSE(bundles->IsLoadAseetBundle());
    }
    // Tells whether the manager has a record under this name, not whether the bundle is usable:
    // one that failed to load is recorded too.
    [[nodiscard]] bool Loaded(const std::string& name) {
        LoadedAssetBundle* loaded = nullptr;
        return bundles->GetLoadedAssetBundle(name, loaded);
    }

    // Must stay declared before h: members are initialised in declaration order, and the harness
    // needs the folder of the finished build.
    shelltest::InlineBundles m_built;
    engine::testing::Harness h;
    AssetBundleManager* bundles = nullptr;
};

// In alphabetical order, which is how LoadedBundleNames() answers whatever the order of loading.
const std::vector<std::string> kFixed = {"vk_gamedatas", "vk_others", "vk_prefabs", "vk_sounds",
                                         "vk_textures"};

TEST_F(BundleTest, FiveLoadsStayPendingUntilThePerFrameCollectionHasThemAll) {
    EXPECT_EQ(AssetBundleManager::GetPlatformName(), "Linux");
    EXPECT_TRUE(bundles->LoadingAssetPath().ends_with("/Linux/"));
    std::vector<std::shared_ptr<engine::AssetBundleRequest>> requests;
    for (AssetBundleNames name : kAllAssetBundleNames) {
        requests.push_back(bundles->LoadAssetBundleAsync(name));
        ASSERT_NE(requests.back(), nullptr);
    }
    EXPECT_TRUE(bundles->IsLoadAseetBundle());

    // A request that has finished is not yet a loaded bundle: only the collection makes it one.
    requests[0]->Finish();
    ASSERT_TRUE(requests[0]->IsDone());
    EXPECT_TRUE(bundles->IsLoadAseetBundle());
    EXPECT_FALSE(Loaded("vk_gamedatas"));
    // Asset lookups also go by the manager's records, so the finished request alone gives nothing
    // yet.
    EXPECT_EQ(bundles->LoadAsset<engine::TextAsset>(AssetBundleNames::vk_gamedatas, "Placeholder"), nullptr);

    // One frame collects all five, including the four requests that were never finished by hand.
    h.StepFrames(1);
    EXPECT_FALSE(bundles->IsLoadAseetBundle());
    EXPECT_EQ(bundles->LoadedBundleNames(), kFixed);
    for (const std::string& name : kFixed) {
        LoadedAssetBundle* loaded = nullptr;
        ASSERT_TRUE(bundles->GetLoadedAssetBundle(name, loaded)) << name;
        EXPECT_TRUE(loaded->m_AssetBundle->IsValid()) << name;
    }
}

TEST_F(BundleTest, APendingLoadIsHandedOutAgainAndALoadedBundleIsNotLoadedTwice) {
    auto first = bundles->LoadAssetBundleAsync(AssetBundleNames::vk_sounds);
    auto second = bundles->LoadAssetBundleAsync(AssetBundleNames::vk_sounds);
    ASSERT_NE(first, nullptr);
    // Both callers share one request, so the file is not opened a second time while the first load
    // is pending.
    EXPECT_EQ(first, second);
    bundles->LoadAssetBundle(AssetBundleNames::vk_sounds); // pending: left alone
    EXPECT_FALSE(Loaded("vk_sounds"));

    h.StepFrames(1);
    ASSERT_TRUE(Loaded("vk_sounds"));
    LoadedAssetBundle* loaded = nullptr;
    bundles->GetLoadedAssetBundle("vk_sounds", loaded);
    // The raw address serves only as a mark to compare with later; the manager's record keeps the
    // bundle alive in between.
    const engine::AssetBundle* bundle = loaded->m_AssetBundle.get();
    // A null request means there is nothing to wait for, so callers must expect it for a bundle
    // that is already loaded.
    EXPECT_EQ(bundles->LoadAssetBundleAsync(AssetBundleNames::vk_sounds), nullptr);
    bundles->LoadAssetBundleFile("vk_sounds");
    bundles->GetLoadedAssetBundle("vk_sounds", loaded);
    EXPECT_EQ(loaded->m_AssetBundle.get(), bundle);
}

TEST_F(BundleTest, LookupsByValueAndByNameAndWhatTheySayWhenTheBundleIsMissing) {
    // Nothing is loaded yet. The same lookup succeeds below once the bundle is there, so the
    // missing bundle is the only cause.
    EXPECT_EQ(bundles->LoadAsset<engine::Sprite>(AssetBundleNames::vk_textures, "Icon"), nullptr);
    EXPECT_TRUE(h.Log().Contains("There is no asset with name \"Icon\" in loadedAssetBundle vk_textures"));
    EXPECT_EQ(h.Log().Lines(engine::LogLevel::Error).size(), 1u) << "the value overload says it as an error";

    LoadFixed();
    // Drops the error from the first lookup, so the later checks see only what follows.
    h.Log().Clear();
    EXPECT_NE(bundles->LoadAsset<engine::Sprite>(AssetBundleNames::vk_textures, "Icon"), nullptr);
    EXPECT_NE(bundles->LoadAsset<engine::Sprite>("VK_Textures", "icon"), nullptr) << "names in any case";
    EXPECT_NE(AssetBundleManager::GetSprite("Icon"), nullptr);
    EXPECT_EQ(bundles->LoadAsset<engine::TextAsset>(AssetBundleNames::vk_textures, "Icon"), nullptr)
        << "a sprite is not a text";
    EXPECT_EQ(bundles->LoadAsset<engine::Sprite>(AssetBundleNames::vk_textures, "Nothing"), nullptr);
    EXPECT_TRUE(h.Log().Entries().empty())
        << "an asset missing from a loaded bundle is the caller's to report";

    // Chapter 2 was never loaded. The name is given in mixed case but appears in lower case in the
    // message, so it is normalised before the lookup.
    EXPECT_EQ(bundles->LoadAsset<engine::Sprite>("vk_Textureschapter2", "Key2"), nullptr);
    const auto info = h.Log().Lines(engine::LogLevel::Info);
    EXPECT_NE(std::find(info.begin(), info.end(),
                        "There is no asset with name \"Key2\" in loadedAssetBundle vk_textureschapter2"),
              info.end())
        << "the name overload says it as information";
    EXPECT_TRUE(h.Log().Lines(engine::LogLevel::Error).empty());
}

TEST_F(BundleTest, AChapterSwitchLeavesOnlyTheNewChapterBesideTheFixedFive) {
    LoadFixed();
    // Must cope with being called before the first chapter switch and leave the fixed bundles
    // alone.
    bundles->UnloadMission(); // no chapter yet: only the sweep
    EXPECT_EQ(bundles->LoadedBundleNames(), kFixed);

    bundles->SwitchChapter(2);
    EXPECT_NE(bundles->LoadAsset<engine::Sprite>("vk_textureschapter2", "Key2"), nullptr);
    bundles->SwitchChapter(5);
    const std::vector<std::string> expected = {"vk_gamedatas",       "vk_others", "vk_prefabchapter5",
                                               "vk_prefabs",         "vk_sounds", "vk_textures",
                                               "vk_textureschapter5"};
    // Chapter 5 was loaded last yet stands in the middle, as the list is sorted by name. Both
    // chapter 2 bundles are gone.
    EXPECT_EQ(bundles->LoadedBundleNames(), expected);
    // The manager's list and the engine's are separate records; a bundle dropped only from the
    // first would still hold its memory.
    EXPECT_EQ(engine::AssetDatabase::Get().LoadedBundleNames(), expected)
        << "the engine let chapter 2 go too";
    EXPECT_NE(bundles->LoadAsset<engine::TextAsset>("vk_prefabchapter5", "Note"), nullptr);

    LoadedAssetBundle* before = nullptr;
    bundles->GetLoadedAssetBundle("vk_prefabchapter5", before);
    // Held weakly: a freed bundle's address may be reused by the fresh one in an optimized build.
    const std::weak_ptr<engine::AssetBundle> old = before->m_AssetBundle;
    bundles->SwitchChapter(5); // the same chapter is loaded afresh
    LoadedAssetBundle* after = nullptr;
    ASSERT_TRUE(bundles->GetLoadedAssetBundle("vk_prefabchapter5", after));
    // Either the old bundle is gone, or something still holds it and the record points to another
    // one. Both mean that the chapter was really loaded again.
    EXPECT_TRUE(old.expired() || old.lock() != after->m_AssetBundle);
    EXPECT_TRUE(h.Log().UnexpectedErrors().empty());
}

// Shows that ownership of a sprite is shared: unloading a bundle takes it from the manager but not
// from an image that still holds it.
TEST_F(BundleTest, ASpriteInUseOutlivesItsChapter) {
    LoadFixed();
    bundles->SwitchChapter(2);
    engine::GameObject* go = engine::GameObject::Create("BagRow", nullptr, true);
    auto* image = go->AddComponent<engine::Image>();
    // The image stores its own reference, and the temporary one from the lookup ends with this
    // statement.
    image->SetSprite(bundles->LoadAsset<engine::Sprite>("vk_textureschapter2", "Key2"));
    ASSERT_NE(image->GetSprite(), nullptr);
    // A copy of the colour, taken before the unload to compare with afterwards.
    const engine::Color before = image->GetSprite()->PixelAt(0, 0);

    bundles->SwitchChapter(5); // unloads chapter 2 with everything taken from it, then sweeps
    EXPECT_FALSE(Loaded("vk_textureschapter2"));
    h.StepFrames(2); // the image is drawn from the sprite it holds
    ASSERT_NE(image->GetSprite(), nullptr);
    EXPECT_EQ(image->GetSprite()->PixelAt(0, 0), before);
    ASSERT_NE(image->GetSprite()->TexturePixels(), nullptr);
    // 4 by 2 pixels with 4 bytes each make 32 bytes, so the whole texture is still there.
    EXPECT_EQ(image->GetSprite()->TexturePixels()->size(), 4u * 2u * 4u);

    image->SetSprite(nullptr); // the last holder lets go; nothing else kept it
    EXPECT_EQ(bundles->LoadAsset<engine::Sprite>("vk_textureschapter2", "Key2"), nullptr);
}

TEST_F(BundleTest, ByNameLoadsTakeTheManifestsDependenciesFirst) {
    // Loads at once, without a frame. The texture bundle comes along because the bundle.json of
    // the prefab bundle names it.
    bundles->LoadAssetBundle(std::string("VK_PrefabChapter2"));
    EXPECT_EQ(bundles->LoadedBundleNames(),
              (std::vector<std::string>{"vk_prefabchapter2", "vk_textureschapter2"}));
    bundles->LoadAssetBundleName("vk_prefabchapter5"); // as given, without its dependency
    EXPECT_TRUE(Loaded("vk_prefabchapter5"));
    EXPECT_FALSE(Loaded("vk_textureschapter5"));
}

TEST_F(BundleTest, UnloadKeepsTakenAssetsAndUnloadForceLetsThemGoFromTheBundles) {
    LoadFixed();
    // This reference keeps the sprite alive through the unload that follows.
    auto icon = bundles->LoadAsset<engine::Sprite>(AssetBundleNames::vk_textures, "Icon");
    bundles->Unload();
    EXPECT_TRUE(bundles->LoadedBundleNames().empty());
    EXPECT_FALSE(bundles->IsLoadAseetBundle());
    ASSERT_NE(icon, nullptr);
    // The width is still the image's 4 pixels, so the sprite stays usable without its bundle.
    EXPECT_EQ(icon->NativeSize().x, 4.f);

    // Loading again works only because Unload() also cleared the manager's records; a recorded
    // bundle would give no new request.
    LoadFixed();
    bundles->UnloadForce();
    // Asks the engine instead of the manager, to see that the bundles themselves were let go.
    EXPECT_TRUE(engine::AssetDatabase::Get().LoadedBundleNames().empty());
}

// Waits for an asset load in a routine, as the window preload does.
class Preloader : public engine::Component {
public:
    // The operation is passed by value, so the routine owns a share of it while it is suspended,
    // even if the caller drops its own.
    engine::Routine Wait(std::shared_ptr<LoadAssetOperationBase> op) {
        co_await op->Wait();
        ended = true;
        // Read only after the wait, when the operation has its asset.
        asset = op->GetAsset<engine::Sprite>();
    }
    bool ended = false;
    std::shared_ptr<engine::Sprite> asset;
};

TEST_F(BundleTest, AnAssetLoadCallsBackOnceWhenFoundFinishedAndThenEnds) {
    // Unlike a pending operation, this null can't be waited on, so a caller must check for it
    // before starting a routine.
    EXPECT_EQ(bundles->LoadAssetAsync<engine::Sprite>(AssetBundleNames::vk_textures, "Icon"), nullptr)
        << "nothing to wait on while the bundle is not loaded";
    LoadFixed();
    int calls = 0;
    std::shared_ptr<engine::Asset> handed;
    auto op = bundles->LoadAssetAsync<engine::Sprite>(AssetBundleNames::vk_textures, "Icon",
                                                      [&](std::shared_ptr<engine::Asset> a) {
                                                          ++calls;
                                                          handed = std::move(a);
                                                      });
    ASSERT_NE(op, nullptr);
    // No frame has run since the request, so neither an end nor any progress may show yet.
    EXPECT_FALSE(op->IsDown());
    EXPECT_EQ(op->Current(), 0.f);
    auto* waiter = engine::GameObject::Create("Waiter")->AddComponent<Preloader>();
    waiter->StartRoutine(waiter->Wait(op));
    // Gives the routine a few frames to see the operation end; the checks below don't depend on
    // which of them it was.
    h.StepFrames(3);
    EXPECT_TRUE(waiter->ended);
    EXPECT_EQ(calls, 1);
    EXPECT_NE(handed, nullptr);
    // The callback receives the base type, hence the cast. Both ways must lead to the same object,
    // not to two copies.
    EXPECT_EQ(waiter->asset, std::dynamic_pointer_cast<engine::Sprite>(handed));
    EXPECT_EQ(op->GetPrograss(), 1.f);
    EXPECT_TRUE(op->IsDown());
    EXPECT_EQ(calls, 1) << "asking again does not call back again";
}

TEST_F(BundleTest, ABundleThatCannotBeLoadedIsNamedAndAnswersNothing) {
    // Two ways to fail: one file is missing, the other is there but is no archive. Both are
    // prepared before the first load.
    std::filesystem::remove(m_built.BundlePath("vk_others"));
    engine::Files::WriteAllBytes(m_built.BundlePath("vk_prefabs"), "not a zip archive");
    LoadFixed(); // the start-up is not held up
    EXPECT_TRUE(Loaded("vk_others"));
    const auto errors = h.Log().Lines(engine::LogLevel::Error);
    // Tells whether an error line mentions this file path, wherever in the line it stands.
    auto names = [&](const std::string& file) {
        return std::any_of(errors.begin(), errors.end(),
                           [&](const std::string& e) { return e.find(file) != e.npos; });
    };
    EXPECT_TRUE(names(m_built.BundlePath("vk_others")));
    EXPECT_TRUE(names(m_built.BundlePath("vk_prefabs")));

    h.Log().Clear();
    EXPECT_EQ(bundles->LoadAsset<engine::TextAsset>(AssetBundleNames::vk_others, "Placeholder"), nullptr);
    // GetPrefabs looks in vk_prefabs, the bundle with the broken file, so both failures are asked
    // for once.
    EXPECT_EQ(AssetBundleManager::GetPrefabs("UIRoot"), nullptr);
    EXPECT_EQ(h.Log().Lines(engine::LogLevel::Error).size(), 2u) << "every request on them says so";
    // The failures stay with their own bundles; the others still answer.
    EXPECT_NE(bundles->LoadAsset<engine::TextAsset>(AssetBundleNames::vk_gamedatas, "Placeholder"), nullptr);

    // A chapter whose bundles were never built: the synchronous loads name their files the same way.
    h.Log().Clear();
    // SwitchChapter loads without a frame, so its errors are in the log as soon as it returns.
    bundles->SwitchChapter(9);
    const auto chapterErrors = h.Log().Lines(engine::LogLevel::Error);
    for (const char* bundle : {"vk_prefabchapter9", "vk_textureschapter9"}) {
        SCOPED_TRACE(bundle);
        EXPECT_TRUE(Loaded(bundle)) << "recorded, so it is not tried again on every request";
        EXPECT_TRUE(std::any_of(chapterErrors.begin(), chapterErrors.end(), [&](const std::string& e) {
            return e.find(m_built.BundlePath(bundle)) != e.npos;
        }));
    }
    h.Log().Clear();
    EXPECT_EQ(bundles->LoadAsset<engine::Sprite>("vk_textureschapter9", "Key9"), nullptr);
    // A bundle that is recorded but broken is reported as an error even through the name overload,
    // while one that was never loaded is only information there.
    EXPECT_EQ(h.Log().Lines(engine::LogLevel::Error).size(), 1u);
    // A failed chapter is unloaded like any other, so its records don't block the chapter that
    // follows.
    bundles->SwitchChapter(2); // and the next switch lets them go
    EXPECT_FALSE(Loaded("vk_prefabchapter9"));
    EXPECT_NE(bundles->LoadAsset<engine::Sprite>("vk_textureschapter2", "Key2"), nullptr);
}

} // namespace
