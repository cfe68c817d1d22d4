#pragma once
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

#include <string>

// The receiving end of the ad networks' native code: the native side calls these handlers by name on the
// object "NativeCallBack" under "Z_SDK", with one text each, and each becomes a bus notice or a log line.
// Native messages arrive on the main thread, so the notices do too.
class NativeCallBack : public engine::Component {
public:
    static inline engine::Ref<NativeCallBack> Instance;

    // Makes the receiver under the SDK host; without "Z_SDK" nothing is made.
    static void Create();

    void InterstitialClose(std::string str);
    void RewardClose(std::string str);
    void RewardCallBack(std::string flag);
    void InitCallBack(std::string str);
    void AdLog(std::string str);

    static void Reflect(engine::TypeBuilder<NativeCallBack>& t);
};
