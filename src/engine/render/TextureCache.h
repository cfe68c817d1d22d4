#pragma once
#include "engine/core/Math.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class Sprite;
class TexturePage;

// Textures made from sprite pixels (uploaded again when a sprite's revision changes) and from laid-out
// texts, for one SDL renderer. Entries unused for a while are dropped.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : m_renderer(renderer) {}
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    // Null for a sprite without pixels. Sprites of one page share its texture; `hiRes` asks for the
    // page's 2x copy, which the 1x picture stands in for when there is none.
    SDL_Texture* ForSprite(const std::shared_ptr<Sprite>& sprite, bool hiRes = false);

    struct TextEntry {
        SDL_Texture* plain = nullptr;  // glyphs of untagged runs, white: tinted by the text colour
        SDL_Texture* tagged = nullptr; // glyphs with a colour tag, in that colour
        Rect box;                      // where the texture goes, in the text's local space
    };
    // Finds a text texture by key; null when it is not cached.
    TextEntry* FindText(const std::string& key);
    TextEntry& StoreText(const std::string& key, TextEntry entry);

    // Drops what has not been used for `maxAge` frames and textures of sprites that are gone.
    void EndFrame(int maxAge = 120);

private:
    struct SpriteEntry {
        std::weak_ptr<Sprite> sprite;
        std::uint64_t revision = 0;
        SDL_Texture* texture = nullptr;
        std::int64_t lastUsed = 0;
    };
    struct TextSlot {
        TextEntry entry;
        std::int64_t lastUsed = 0;
    };
    struct PageEntry {
        std::weak_ptr<TexturePage> page;
        SDL_Texture* texture = nullptr;
        std::int64_t lastUsed = 0;
    };
    SDL_Texture* ForPage(const std::shared_ptr<TexturePage>& page, bool hiRes);
    SDL_Texture* Upload(const std::uint8_t* pixels, int w, int h, const std::string& what);

    SDL_Renderer* m_renderer;
    std::unordered_map<const Sprite*, SpriteEntry> m_sprites;
    std::map<std::pair<const TexturePage*, bool>, PageEntry> m_pages;
    std::unordered_map<std::string, TextSlot> m_texts;
    std::int64_t m_frame = 0;
};

} // namespace engine
