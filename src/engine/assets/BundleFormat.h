#pragma once
// What a bundle file looks like, shared by the builder (vkbundle) and the loader. Header only: the
// builder links no engine code.
//
// A bundle is a zip archive:
//   manifest.json          {"format": 1, "bundle": "<name>", "assets": {"<name>": {"kind": .., "file": ..}}}
//   assets/<relative path> the source files, as they sit in assets/bundles/<name>/
// Sprite entries may carry "pivot", "border", "pixelsPerUnit" and "rect" from a sidecar <file>.meta.json.
// The platform manifest bundle (named like the platform folder) holds one asset "AssetBundleManifest":
//   {"bundles": {"<name>": {"dependencies": ["<name>", ...]}}}
#include <array>
#include <optional>
#include <string_view>

namespace engine::bundle_format {

inline constexpr std::string_view kManifestEntry = "manifest.json";
inline constexpr std::string_view kAssetsPrefix = "assets/";
inline constexpr int kFormatVersion = 1;
inline constexpr std::string_view kPlatformManifestAsset = "AssetBundleManifest";
// Optional per-bundle settings in the source folder (dependencies, default kind of .json files).
inline constexpr std::string_view kBundleSettingsFile = "bundle.json";
inline constexpr std::string_view kSidecarSuffix = ".meta.json";

// Kind names as written in manifests and sidecars.
inline constexpr std::string_view kKindText = "text";
inline constexpr std::string_view kKindTemplate = "template";
inline constexpr std::string_view kKindSprite = "sprite";
inline constexpr std::string_view kKindAudio = "audio";
inline constexpr std::string_view kKindMaterial = "material";
inline constexpr std::string_view kKindClip = "clip";
inline constexpr std::string_view kKindController = "controller";
inline constexpr std::string_view kKindSkeleton = "skeleton";
inline constexpr std::string_view kKindFont = "font";
inline constexpr std::string_view kKindOther = "other";
// Only in the platform manifest bundle.
inline constexpr std::string_view kKindManifest = "manifest";

inline constexpr std::array<std::string_view, 11> kAllKinds = {
    kKindText,       kKindTemplate, kKindSprite, kKindAudio, kKindMaterial, kKindClip,
    kKindController, kKindSkeleton, kKindFont,   kKindOther, kKindManifest};

[[nodiscard]] inline bool IsKnownKind(std::string_view k) {
    for (std::string_view known : kAllKinds) {
        if (known == k) {
            return true;
        }
    }
    return false;
}

} // namespace engine::bundle_format
