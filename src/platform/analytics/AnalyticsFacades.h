#pragma once
#include "engine/core/Component.h"

#include <map>
#include <string>

namespace engine {
template <typename T>
class TypeBuilder;
}

// The analytics front the game calls. Custom events go to the engine's recording sink (sent nowhere);
// the level and mission calls do nothing in this build.
class AnalyticsGA {
public:
    static void Event(const std::string& eventId);
    static void OnEvent(const std::string& actionId, const std::map<std::string, std::string>& parameters);
    static void SetLevel(int level) { (void)level; }
    static void OnBegin(const std::string& missionId) { (void)missionId; }
    static void OnCompleted(const std::string& missionId) { (void)missionId; }
    static void OnFailed(const std::string& missionId, const std::string& failedCause) {
        (void)missionId;
        (void)failedCause;
    }
};

// The first attribution tracker. Init only checks the channel's settings (the tracker is not built in,
// so stray settings raise the developer alert); every report does nothing.
class GDTActionTrackAdapter {
public:
    static void Init();
    static void initGDTAction(const std::string&, const std::string&, const std::string&, bool) {}
    static void registerEventByMethod(const std::string&) {}
    static void loginEventByMethod(const std::string&) {}
    static void reportBindSocialAccountEventByMethod(const std::string&) {}
    static void reportFinishQuestActionWithQuestID(const std::string&, const std::string&, const std::string&,
                                                   int, const std::string&) {}
    static void reportCreateRoleActionWithRole(const std::string&) {}
    static void reportUpgradeLevelActionWithLevel(int) {}
    static void reportViewContentActionWithContentType(const std::string&, const std::string&,
                                                       const std::string&) {}
    static void reportAddingToCartActionWithContentType(const std::string&, const std::string&,
                                                        const std::string&, int) {}
    static void reportCheckoutActionWithContentType(const std::string&, const std::string&,
                                                    const std::string&, int, bool, const std::string&,
                                                    const std::string&) {}
    static void reportRateActionWithRate(float) {}
    static void reportShareActionWithChannel(const std::string&) {}
};

// The same tracker's iOS calls; nothing here runs on iOS either.
class GDTActionTrackAdapterIOS {
public:
    static void z_gdt_initGDTAction(const std::string&, const std::string&, bool) {}
    static void z_gdt_registerEventByMethod(const std::string&) {}
    static void z_gdt_loginEventByMethod(const std::string&) {}
    static void z_gdt_reportBindSocialAccountEventByMethod(const std::string&) {}
    static void z_gdt_reportFinishQuestActionWithQuestID(const std::string&, const std::string&,
                                                         const std::string&, int, const std::string&) {}
    static void z_gdt_reportCreateRoleActionWithRole(const std::string&) {}
    static void z_gdt_reportUpgradeLevelActionWithLevel(int) {}
    static void z_gdt_reportViewContentActionWithContentType(const std::string&, const std::string&,
                                                             const std::string&) {}
    static void z_gdt_reportAddingToCartActionWithContentType(const std::string&, const std::string&,
                                                              const std::string&, int) {}
    static void z_gdt_reportCheckoutActionWithContentType(const std::string&, const std::string&,
                                                          const std::string&, int, bool, const std::string&,
                                                          const std::string&) {}
    static void z_gdt_reportRateActionWithRate(float) {}
    static void z_gdt_reportShareActionWithChannel(const std::string&) {}
};

// The second attribution tracker, alike.
class BDTrackAdapter {
public:
    static void Init();
    static void InitBDTrack(const std::string&, const std::string&, bool) {}
    static void registerEvent(const std::string&) {}
    static void loginEventByMethod(const std::string&) {}
    static void updateLevelEventWithLevel(int) {}
    static void questEventWithQuestID(const std::string&, const std::string&, const std::string&, int,
                                      const std::string&) {}
    static void checkoutEvent(const std::string&, const std::string&, const std::string&, int, int) {}
    static void EventV3(const std::string&, const std::map<std::string, std::string>&) {}
};

class BDTrackAdapterIOS {};

// A log-callback base of the crash reporter; nothing derives from it in this build.
class BuglyCallback {
public:
    enum class LogType { Error, Assert, Warning, Log, Exception };
    virtual ~BuglyCallback() = default;
    virtual void OnApplicationLogCallbackHandler(const std::string& condition, const std::string& stackTrace,
                                                 LogType type) = 0;
};

// The second analytics service's life-cycle hook object; it does nothing in this build.
class UmengAndroidLifeCycleCallBack : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<UmengAndroidLifeCycleCallBack>& t) { (void)t; }
};
