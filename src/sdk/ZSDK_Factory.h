#pragma once

// The SDK's device-facing helpers.
class ZSDK_Factory {
public:
    // Device language as a number: any Chinese (simplified or traditional) 1, Japanese 6, any other 2.
    // This numbering is the SDK's own, not the game's language ids.
    [[nodiscard]] static int GetNowLanguage();
};
