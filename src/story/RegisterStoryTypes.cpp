/*
 * Adds the story area's managers, components and table records to the engine's type registry, each
 * under a string name, and gives the two UIDETB enums their text names. It then queues
 * ConnectStoryHooks as an engine initializer. No manager's Init is called here: that is left to
 * the start-up steps which ConnectStoryHooks sets when the engine runs the initializer.
 */
#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "story/ComponentChat.h"
#include "story/ComponentGamesPlayed.h"
#include "story/ComponentLockChat.h"
#include "story/ComponentReset.h"
#include "story/ComponentSkip.h"
#include "story/Guide.h"
#include "story/GuideStep.h"
#include "story/AchievementItem.h"
#include "story/AchievementManager.h"
#include "story/ClueItem.h"
#include "story/ClueManager.h"
#include "story/MailManager.h"
#include "story/PhoneChatManager.h"
#include "story/ScheduleItem.h"
#include "story/ScheduleManager.h"
#include "story/SkipManager.h"
#include "story/StoryHooks.h"
#include "story/TaskManager.h"
#include "story/TipItem.h"
#include "story/TipManager.h"
#include "story/UIDETB.h"
#include "story/TransformationManager.h"

namespace vellmark {

// The story area's progress managers and their table records. The managers' start-up steps and hub
// listeners are set at every engine start, since each start is a fresh run of the game.
void RegisterStoryTypes() {
    static bool once = false;
    // A second call returns here, before it could add the types again or queue a second
    // initializer. The flag is set ahead of the work, so a nested call would return as well.
    if (once) {
        return;
    }
    once = true;
    engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    // The string is independent of the C++ name: renaming a class leaves its registered name
    // unchanged until the string is edited too.
    r.Add<SkipManager>("SkipManager");
    r.Add<TipManager>("TipManager");
    r.Add<TaskManager>("TaskManager");
    r.Add<ScheduleManager>("ScheduleManager");
    r.Add<PhoneChatManager>("PhoneChatManager");
    r.Add<MailManager>("MailManager");
    // This type has no header of its own in the include list; its declaration arrives through one
    // of the headers above.
    r.Add<PuzzleButtonBase>("PuzzleButtonBase");
    r.Add<ComponentSkip>("ComponentSkip");
    r.Add<ComponentReset>("ComponentReset");
    r.Add<ComponentGamesPlayed>("ComponentGamesPlayed");
    r.Add<ComponentLockChat>("ComponentLockChat");
    r.Add<ComponentChat>("ComponentChat");
    r.Add<Guide>("Guide");
    r.Add<GuideStep>("GuideStep");
    r.Add<UIDETB>("UIDETB");
    // Names are paired with values by hand, so a new enumerator has no text name until a pair is
    // added here.
    engine::EnumNames<UIDETB::DrawShape>::Set(
        {{"Diamond", UIDETB::DrawShape::Diamond}, {"Circle", UIDETB::DrawShape::Circle}});
    engine::EnumNames<UIDETB::DrawType>::Set(
        {{"Eraser", UIDETB::DrawType::Eraser}, {"Draw", UIDETB::DrawType::Draw}});
    r.Add<ScheduleItem>("ScheduleItem");
    r.Add<TipItem>("TipItem");
    // Row and table classes are both registered: SkipData's Reflect exposes a list of SkipInfo,
    // and SkipInfo's Reflect names the columns.
    r.Add<SkipInfo>("SkipInfo");
    r.Add<SkipData>("SkipData");
    r.Add<TipsInfo>("TipsInfo");
    r.Add<TipData>("TipData");
    r.Add<Tipword>("Tipword");
    r.Add<Tipsword>("Tipsword");
    r.Add<SkipTip>("SkipTip");
    r.Add<NeedSkipTip>("NeedSkipTip");
    r.Add<StatisticsMissionInfo>("StatisticsMissionInfo");
    r.Add<TaskData>("TaskData");
    r.Add<ScheduleInfo>("ScheduleInfo");
    r.Add<ScheduleData>("ScheduleData");
    r.Add<MailInfo>("MailInfo");
    r.Add<MailData>("MailData");
    r.Add<MailWordInfo>("MailWordInfo");
    r.Add<MailWordData>("MailWordData");
    r.Add<PhoneChatInfo>("PhoneChatInfo");
    r.Add<PhoneChatData>("PhoneChatData");
    r.Add<TransformationManager>("TransformationManager");
    r.Add<TransformationInfo>("TransformationInfo");
    r.Add<TransformationData>("TransformationData");
    r.Add<TransformationWordInfo>("TransformationWordInfo");
    r.Add<TransformationWordData>("TransformationWordData");
    r.Add<AchievementManager>("AchievementManager");
    r.Add<AchievementInfo>("AchievementInfo");
    r.Add<AchievementData>("AchievementData");
    r.Add<AchievementWordData>("AchievementWordData");
    r.Add<AchievementItem>("AchievementItem");
    r.Add<ClueManager>("ClueManager");
    r.Add<ClueInfo>("ClueInfo");
    r.Add<ClueData>("ClueData");
    r.Add<ClueWordInfo>("ClueWordInfo");
    r.Add<ClueWordData>("ClueWordData");
    r.Add<ClueItem>("ClueItem");

    // The lambda captures nothing and ignores its engine argument, so it carries no state from one
    // run into the next.
    engine::Engine::AddInitializer([](engine::Engine&) { ConnectStoryHooks(); });
}

} // namespace vellmark
