#pragma once
#include <string>

// The build's SDK settings: the text resource "ZSDK/ZSDKSetting", one JSON object with "channelName"
// (input of the channel detection, part of the SDK's configuration paths) and "defineSymbols" (only
// logged). A missing or broken resource gives empty settings and a warning.
class ZSDKSetting {
public:
    std::string channelName;
    std::string defineSymbols;

    // Loads the resource when nothing is loaded yet or when reLoad is set.
    static const ZSDKSetting& Create(bool reLoad);
    [[nodiscard]] static std::string GetChannelName(bool reLoad);
    // Reads the resource again on every call.
    [[nodiscard]] static std::string GetDefineSymbols();

    // Forgets the loaded settings (a new run); the engine calls it at start.
    static void ResetRunState();
};
