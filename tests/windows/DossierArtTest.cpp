// The case file's pictures on the real boot: each chapter's patient figure and shadow, the drawn digits.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "shell/GameDataManager.h"
#include "shell/GameManager.h"
#include "support/RecordingServices.h"
#include "windows/DossierArt.h"
#include "windows/Window_Clinic.h"
#include "windows/Window_Dossier.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Path of the case file inside the clinic window. At puts it in front of the shorter paths used in
// the tests.
constexpr const char* kFile = "GameManager/UIRoot(Clone)/Region/WindowDown/Window_Clinic(Clone)/Dossier";

// Starts the whole game for one test. The harness comes first because the rest runs on it, and the
// recording services are in place before the game is created.
struct Booted {
    Booted() {
        engine::testing::HarnessOptions o;
        o.assetsDir = VK_BUILD_ASSETS;
        o.resourcesDir = std::string(VK_SOURCE_DIR) + "/assets/resources";
        h = std::make_unique<engine::testing::Harness>(o);
        fake = std::make_unique<testsupport::RecordingServices>();
        GameManager::CreateGame();
        // Runs the start-up through until the clinic and its case file exist. File depends on
        // this, as it uses the window without a null check.
        h->StepSeconds(6);
    }
    Window_Dossier& File() { return *Window_Dossier::GetWindow(); }
    engine::GameObject* At(const std::string& path) const { return h->Find(std::string(kFile) + "/" + path); }
    // Declared before the services, so it is destroyed after them and they do not outlive the
    // engine they run on.
    std::unique_ptr<engine::testing::Harness> h;
    std::unique_ptr<testsupport::RecordingServices> fake;
};

// The one drawn picture of a figure: its "Role" child's image, resolved from the bundles.
const engine::Image* FigurePicture(engine::GameObject* holder) {
    // Exactly one child is required. A figure left over from the page before would make two, and
    // the null result then fails the caller's ASSERT.
    if (!holder || holder->ChildCount() != 1) {
        return nullptr;
    }
    engine::GameObject* role = holder->Child(0)->FindChild("Role");
    return role ? role->GetComponent<engine::Image>() : nullptr;
}

} // namespace

TEST(DossierArt, EveryChapterShowsItsPatientWithADarkShadow) {
    Booted b;
    // Recording starts after the boot, so just the messages of the page changes are judged.
    engine::LogRecorder log;
    ASSERT_EQ(b.File().m_SectionData.size(), 7u);
    for (int chapter = 0; chapter < 7; ++chapter) {
        SCOPED_TRACE(chapter);
        b.File().ChangeRole(chapter);
        b.h->StepFrames(1); // the old figures are gone by the end of the frame
        const std::string patient = b.File().m_SectionData[static_cast<size_t>(chapter)].m_PatientName;
        engine::GameObject* figure = b.At("Role/Photo/Figure");
        engine::GameObject* shadow = b.At("Role/Photo/Shadow");
        const engine::Image* shown = FigurePicture(figure);
        const engine::Image* dark = FigurePicture(shadow);
        ASSERT_NE(shown, nullptr) << "one figure, the patient's, after each page change";
        ASSERT_NE(dark, nullptr);
        EXPECT_EQ(figure->Child(0)->Name(), patient + "(Clone)");
        ASSERT_NE(shown->GetSprite(), nullptr);
        // Drops the four letters of "Role" and keeps the number, so a patient named Role05 would
        // need the sprite role_05.
        EXPECT_EQ(shown->GetSprite()->name, "role_" + patient.substr(4));
        EXPECT_EQ(shown->GetColor(), engine::Color(1, 1, 1, 1));
        // The shadow uses the same figure tinted dark: 75 of 255 is about 0.29 for each colour and
        // 130 of 255 about 0.51 for the alpha.
        EXPECT_EQ(dark->GetColor(), engine::Color::From255(75, 75, 75, 130));
    }
    const auto errors = log.UnexpectedErrors();
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST(DossierArt, AMissingFigureLogsOnceAndThePageShowsTheRest) {
    Booted b;
    engine::LogRecorder log;
    // Changes the loaded record in memory, so the figure lookup fails for this chapter while the
    // others keep their own names.
    b.File().m_SectionData[3].m_PatientName = "Role99";
    // Page 3 is visited twice with page 2 between, so its figure is looked up again. The missing
    // name must still be logged once in all.
    for (const int chapter : {3, 2, 3}) {
        b.File().ChangeRole(chapter);
        b.h->StepFrames(1);
    }
    EXPECT_EQ(log.Count("no figure \"Role99\""), 1);
    // Page 2 did show a figure before the last change. Zero children means that it was cleared and
    // not left standing for the patient without one.
    EXPECT_EQ(b.At("Role/Photo/Figure")->ChildCount(), 0u);
    EXPECT_EQ(b.At("Role/Photo/Shadow")->ChildCount(), 0u);
    EXPECT_EQ(b.File().ShownConsciousness(), "30") << "the count still shows";
}

TEST(DossierArt, DigitsShowTheValueAsFarAsThereArePlaces) {
    Booted b;
    Window_Dossier& file = b.File();
    ASSERT_EQ(file.m_ConsciousnessImage.size(), 3u);
    ASSERT_EQ(file.m_ConsciousnessSprite.size(), 10u);
    // The text returned and the digits drawn are kept apart, because they differ when the value
    // has more digits than there are places.
    struct Case {
        int value;
        const char* text;
        const char* shown; // the digits the places show
    };
    // -5 is shown as 0. 1234 comes back whole as text but has three places to go to, so 1, 2 and 3
    // are drawn and the 4 is dropped.
    for (const Case& c : {Case{30, "30", "30"}, Case{7, "7", "7"}, Case{100, "100", "100"}, Case{-5, "0", "0"},
                          Case{1234, "1234", "123"}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(dossierart::ShowDigits(c.value, file.m_ConsciousnessImage, file.m_ConsciousnessSprite), c.text);
        std::string shown;
        for (const auto& place : file.m_ConsciousnessImage) {
            // Places without a digit are hidden rather than set to zero, so 7 must leave one
            // active place and not read 007.
            if (place->gameObject().ActiveSelf()) {
                const std::string name = place->GetSprite()->name;
                ASSERT_EQ(name.rfind("ui_digit_", 0), 0u) << name;
                // The digit sprites end in the digit they show, so the last letters of the active
                // places, read in order, spell the number on screen.
                shown += name.back();
            }
        }
        EXPECT_EQ(shown, c.shown);
    }
}
