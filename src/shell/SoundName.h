/*
 * Ties each sound value to its clip name by position: the value is the index into kSoundNames, and
 * SoundNameOf reads it there. A new sound therefore needs a value, a name at the same position and
 * a larger array size.
 */
#pragma once
#include <array>
#include <string_view>

// The clips played by value; each value's name is the clip's name in vk_sounds.
enum class SoundName {
    TouchButton = 0,
    Pickup = 1,
    ElectricBrakeSwitch = 2,
    Electrify = 3,
    IronGateMove = 4,
    OpenBox = 5,
    OpenBox2 = 6,
    OpenDoor = 7,
    OpenDrawer = 8,
    Unlocking = 9,
    OpenIronDoor = 10,
    OpenCabinet = 11,
    // P1_2 comes before P1_1 here and in the name array; sorting just one of them would swap the
    // two clips.
    P1_2 = 12,
    P1_1 = 13,
    Fire = 14,
    Match = 15,
    FlowingWater = 16,
    PourWater = 17,
    Put = 18,
    Terror1 = 19,
    Terror2 = 20,
    Spray = 21,
    Crowbar = 22,
    Pry = 23,
    Whiz = 24,
    Bee = 25,
    Pushbranch = 26,
    Earthquake = 27,
    Knock = 28,
    Saw = 29,
    Ballon = 30,
    Electric = 31,
};

// One name too many does not compile, but one too few leaves an empty name at the end.
inline constexpr std::array<std::string_view, 32> kSoundNames = {
    "TouchButton", "Pickup",       "ElectricBrakeSwitch",
    "Electrify",   "IronGateMove", "OpenBox",
    "OpenBox2",    "OpenDoor",     "OpenDrawer",
    "Unlocking",   "OpenIronDoor", "OpenCabinet",
    "P1_2",        "P1_1",         "Fire",
    "Match",       "FlowingWater", "PourWater",
    "Put",         "Terror1",      "Terror2",
    "Spray",       "Crowbar",      "Pry",
    "Whiz",        "Bee",          "Pushbranch",
    "Earthquake",  "Knock",        "Saw",
    "Ballon",      "Electric"};

// No range check: the value must lie in 0 to 31. OpenBox is 5 and gives the sixth name, "OpenBox".
[[nodiscard]] constexpr std::string_view SoundNameOf(SoundName name) {
    return kSoundNames[static_cast<size_t>(name)];
}
void RegisterSoundNames();
