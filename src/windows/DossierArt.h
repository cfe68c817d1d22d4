#pragma once
#include "engine/assets/Asset.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class RectTransform;
class Sprite;
} // namespace engine

// The case file's pictures: the patient's figure with its shadow, and the consciousness digits.
namespace dossierart {

// The patient's figure template under `figure` and a darkened copy under `shadow` (either may be
// missing). A figure missing from the bundles logs once per patient; the holders are then left empty.
void ShowFigure(const std::string& patient, engine::RectTransform* figure, engine::RectTransform* shadow);

// Shows the decimal text of the value (below 0 shows "0") with one digit picture per place, as far as
// there are places; the other places are hidden. Returns the text shown.
std::string ShowDigits(int value, const std::vector<engine::Ref<engine::Image>>& places,
                       const std::vector<engine::AssetHandle<engine::Sprite>>& digits);

} // namespace dossierart
