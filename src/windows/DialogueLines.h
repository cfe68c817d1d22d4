#pragma once
#include "engine/core/Math.h"
#include "shell/Config_ChatData.h"
#include "shell/Config_ChatTextData.h"
#include "ui/WindowManager.h"

#include <string>
#include <utility>

namespace engine {
class GameObject;
class Text;
class Tween;
} // namespace engine

// What the dialogue window and the negotiation window do alike with the paragraph and line tables.
namespace DialogueLines {

using Paragraph = Config_ChatData::ChatDataInfo;
using Line = Config_ChatTextData::ChatText;

// Null for an empty or unknown id (or no table).
[[nodiscard]] const Paragraph* FindParagraph(const std::string& id);
// Null, with the missing-line warning, for a line id without a record.
[[nodiscard]] const Line* FindLine(const std::string& id);
// The entry's two parts around its first ":"; the second is empty without one.
[[nodiscard]] std::pair<std::string, std::string> Split(const std::string& entry);
// The text of a text id, or the id itself where no text has it.
[[nodiscard]] std::string TextOf(const std::string& id);
// The speaker's name: empty for narration ("0" or shorter than three characters), else the role's name.
[[nodiscard]] std::string SpeakerName(const std::string& role);
// Code points of UTF-8 text, tags included.
[[nodiscard]] int CodePoints(const std::string& utf8);
// Types the line into the text over `perChar` seconds a code point; tags appear whole.
engine::Tween TypeLine(engine::Text& text, const std::string& line, float perChar);
// Every "S_" entry of a ";" list takes its item, every "G_" entry gives it, in order; a list of two
// characters or fewer does nothing. The bag window serves when it exists, else the chapter's bag save.
void ApplyItemList(const std::string& list);
// The portrait template named by the role, under the holder; null when the role is empty or has none.
engine::GameObject* MakePortrait(const std::string& role, engine::GameObject* holder, engine::Vec3 localPosition,
                                 engine::Vec3 localScale);
// The line's face on a portrait's "Role" skeleton: shock, or talk and idle after 2 s. A portrait without
// the animation is left alone.
void PlayFace(engine::GameObject* portrait, int faceType);
// The line's screen shake and sound.
void PlayLineEffects(const Line& line);
// Removes and destroys every child of the holder now.
void ClearHolder(engine::GameObject* holder);

// The window of that name when it was ever made (without the window manager's warning), else null.
template <typename T>
T* ExistingWindow(WindowName name) {
    WindowManager* windows = WindowManager::Exists() ? WindowManager::Instance() : nullptr;
    return windows && windows->HasWindow(name) ? windows->GetWindow<T>(name) : nullptr;
}
// The window of that name, opened; null without a window manager or template.
template <typename T>
T* OpenedWindow(WindowName name) {
    WindowManager* windows = WindowManager::Instance();
    return windows ? windows->OpenWindow<T>(name) : nullptr;
}

} // namespace DialogueLines
