/*
 * Gives the tween enums their text names, so that data can spell an ease, loop type or rotate mode
 * as a string. It fills one name table per enum and keeps no state of its own. The tables must be
 * set before any data using these names is read.
 */
#include "engine/core/Reflection.h"
#include "engine/tween/Tweens.h"

namespace engine {

// Names data uses for eases, loop types and rotate modes.
void RegisterTweenTypes() {
    // Every Ease value has a row. A new one needs its own row here, as nothing derives names from
    // the enum. "Unset" can be named too; SetEase turns it into the default ease of that moment.
    EnumNames<Ease>::Set({
        {"Unset", Ease::Unset},           {"Linear", Ease::Linear},
        {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},
        {"InOutSine", Ease::InOutSine},   {"InQuad", Ease::InQuad},
        {"OutQuad", Ease::OutQuad},       {"InOutQuad", Ease::InOutQuad},
        {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
        {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},
        {"OutQuart", Ease::OutQuart},     {"InOutQuart", Ease::InOutQuart},
        {"InQuint", Ease::InQuint},       {"OutQuint", Ease::OutQuint},
        {"InOutQuint", Ease::InOutQuint}, {"InExpo", Ease::InExpo},
        {"OutExpo", Ease::OutExpo},       {"InOutExpo", Ease::InOutExpo},
        {"InCirc", Ease::InCirc},         {"OutCirc", Ease::OutCirc},
        {"InOutCirc", Ease::InOutCirc},   {"InElastic", Ease::InElastic},
        {"OutElastic", Ease::OutElastic}, {"InOutElastic", Ease::InOutElastic},
        {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},
        {"InOutBack", Ease::InOutBack},   {"InBounce", Ease::InBounce},
        {"OutBounce", Ease::OutBounce},   {"InOutBounce", Ease::InOutBounce},
        {"Flash", Ease::Flash},           {"InFlash", Ease::InFlash},
        {"OutFlash", Ease::OutFlash},     {"InOutFlash", Ease::InOutFlash},
    });
    // The strings are what data holds, so renaming an enum value must leave its string as it is.
    EnumNames<LoopType>::Set(
        {{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}, {"Incremental", LoopType::Incremental}});
    EnumNames<RotateMode>::Set({{"Fast", RotateMode::Fast},
                                {"FastBeyond360", RotateMode::FastBeyond360},
                                {"WorldAxisAdd", RotateMode::WorldAxisAdd},
                                {"LocalAxisAdd", RotateMode::LocalAxisAdd},
                                {"Absolute", RotateMode::Absolute}});
}

} // namespace engine
