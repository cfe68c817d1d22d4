/*
 * Numbers the windows and the layers they live in, and turns a window number into the text that
 * names its template. The enum and kWindowNames hold the same list twice, and ToString joins them
 * by searching the table for the value. A new window therefore needs an enum value, a table entry
 * and a larger array size together.
 */
#pragma once
#include <array>
#include <string_view>

// Names every window; the name of a value is also the name of the window's object template.
enum class WindowName {
    // Numbers skip 14 and 15, so a value is no index into kWindowNames: Window_GamesPlayed is 16
    // but sits at index 14.
    Window_Start = 0,
    Window_Bag = 1,
    Window_AlreadyBuyTip = 2,
    Window_Chat = 3,
    Window_CW = 4,
    Window_Common = 5,
    Window_Setting = 6,
    Window_Store = 7,
    Window_Pause = 8,
    Window_Aprise = 9,
    Window_Anim = 10,
    Window_Test = 11,
    Window_Collect = 12,
    Window_Lucky = 13,
    Window_GamesPlayed = 16,
    Window_GetBagItem = 17,
    Window_Negotiate = 18,
    Window_Dossier = 19,
    Window_Schedule = 20,
    Window_Calendar = 21,
    Window_Clinic = 22,
    Window_CharacterAttributes = 23,
    Window_Achievement = 24,
    Window_Consciousness = 25,
    Window_CalendarAnim = 26,
    Window_Advance = 27,
    Window_CueTips = 28,
    Window_Cue = 29,
    Window_Mail = 30,
    Window_MoreGame = 31,
    Window_Map = 32,
};

// The window layer a window lives in; the root canvas holds one parent per value.
enum class Depth { Star = 0, Down = 1, Negotiate = 2, Mid = 3, Chat = 4, Top = 5 };
// Must stay one above the highest Depth value (Top = 5), as the values run from 0 without a gap.
inline constexpr int kDepthCount = 6;

struct WindowNameEntry {
    WindowName value;
    std::string_view name;
};

// Every value in declaration order.
inline constexpr std::array<WindowNameEntry, 31> kWindowNames{{
    {WindowName::Window_Start, "Window_Start"},
    {WindowName::Window_Bag, "Window_Bag"},
    {WindowName::Window_AlreadyBuyTip, "Window_AlreadyBuyTip"},
    {WindowName::Window_Chat, "Window_Chat"},
    {WindowName::Window_CW, "Window_CW"},
    {WindowName::Window_Common, "Window_Common"},
    {WindowName::Window_Setting, "Window_Setting"},
    {WindowName::Window_Store, "Window_Store"},
    {WindowName::Window_Pause, "Window_Pause"},
    {WindowName::Window_Aprise, "Window_Aprise"},
    {WindowName::Window_Anim, "Window_Anim"},
    {WindowName::Window_Test, "Window_Test"},
    {WindowName::Window_Collect, "Window_Collect"},
    {WindowName::Window_Lucky, "Window_Lucky"},
    {WindowName::Window_GamesPlayed, "Window_GamesPlayed"},
    {WindowName::Window_GetBagItem, "Window_GetBagItem"},
    {WindowName::Window_Negotiate, "Window_Negotiate"},
    {WindowName::Window_Dossier, "Window_Dossier"},
    {WindowName::Window_Schedule, "Window_Schedule"},
    {WindowName::Window_Calendar, "Window_Calendar"},
    {WindowName::Window_Clinic, "Window_Clinic"},
    {WindowName::Window_CharacterAttributes, "Window_CharacterAttributes"},
    {WindowName::Window_Achievement, "Window_Achievement"},
    {WindowName::Window_Consciousness, "Window_Consciousness"},
    {WindowName::Window_CalendarAnim, "Window_CalendarAnim"},
    {WindowName::Window_Advance, "Window_Advance"},
    {WindowName::Window_CueTips, "Window_CueTips"},
    {WindowName::Window_Cue, "Window_Cue"},
    {WindowName::Window_Mail, "Window_Mail"},
    {WindowName::Window_MoreGame, "Window_MoreGame"},
    {WindowName::Window_Map, "Window_Map"},
}};

// Searches by value because the numbering has gaps. The view points at a string literal, so it
// stays valid for the whole run.
[[nodiscard]] constexpr std::string_view ToString(WindowName value) {
    for (const auto& e : kWindowNames) {
        if (e.value == value) {
            return e.name;
        }
    }
    // Reached by a number outside the table, such as a cast 14; callers get an empty name, not an
    // error.
    return {};
}
