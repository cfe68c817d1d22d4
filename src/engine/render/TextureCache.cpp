/*
 * Turns sprite, atlas page and laid-out text pictures into SDL textures and keeps them between
 * frames, so that a repeated draw costs only a map lookup. Sprites and pages are uploaded here on
 * first use, while the caller renders text itself, asking with FindText and handing the result to
 * StoreText. Lookups stamp their entry with the shared frame counter, and EndFrame advances that
 * counter and destroys what has aged out. The cache owns its textures, so callers must not destroy
 * them or hold them past EndFrame.
 */
#include "engine/render/TextureCache.h"

#include "engine/assets/Asset.h"
#include "engine/core/Log.h"

namespace engine {

// Must run while the renderer still exists, since SDL destroys a renderer's textures along with
// it.
TextureCache::~TextureCache() {
    for (auto& [k, e] : m_pages) {
        if (e.texture) {
            SDL_DestroyTexture(e.texture);
        }
    }
    for (auto& [k, e] : m_sprites) {
        if (e.texture) {
            SDL_DestroyTexture(e.texture);
        }
    }
    for (auto& [k, t] : m_texts) {
        if (t.entry.plain) {
            SDL_DestroyTexture(t.entry.plain);
        }
        if (t.entry.tagged) {
            SDL_DestroyTexture(t.entry.tagged);
        }
    }
}

// The surface only borrows the pixels, which must hold w * h * 4 bytes in tightly packed rows; the
// texture gets its own copy, so both can go afterwards.
SDL_Texture* TextureCache::Upload(const std::uint8_t* pixels, int w, int h, const std::string& what) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels), w, h, 32, w * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error("render: cannot wrap pixels of " + what + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(m_renderer, s);
    SDL_FreeSurface(s);
    if (!t) {
        Log::Error("render: cannot upload " + what + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

SDL_Texture* TextureCache::ForPage(const std::shared_ptr<TexturePage>& page, bool hiRes) {
    // Settled before the lookup, so a page without a 2x copy keeps one entry under false instead
    // of the same picture twice.
    hiRes = hiRes && page->HasHiRes() && !page->Pixels2x().empty();
    PageEntry& e = m_pages[{page.get(), hiRes}];
    e.lastUsed = m_frame;
    // The key is a bare address, which a new page may reuse after the old one is freed; the weak
    // pointer tells them apart.
    if (e.texture && e.page.lock() == page) {
        return e.texture;
    }
    if (e.texture) {
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
    }
    e.page = page;
    const std::vector<std::uint8_t>& px = hiRes ? page->Pixels2x() : page->Pixels();
    if (px.empty()) {
        return nullptr;
    }
    const int k = hiRes ? 2 : 1;
    e.texture = Upload(px.data(), page->Width() * k, page->Height() * k, "texture " + page->Name());
    if (e.texture) {
        // Drawn art is scaled smoothly; SDL keeps run-time pictures (and the software path) exact.
        SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    }
    return e.texture;
}

SDL_Texture* TextureCache::ForSprite(const std::shared_ptr<Sprite>& sprite, bool hiRes) {
    if (sprite && sprite->page) {
        return ForPage(sprite->page, hiRes);
    }
    if (!sprite || !sprite->TexturePixels()) {
        return nullptr;
    }
    SpriteEntry& e = m_sprites[sprite.get()];
    // A changed revision forces a new upload, as does a different sprite at the same address or an
    // earlier upload that failed.
    bool stale = e.sprite.lock() != sprite || e.revision != sprite->revision || !e.texture;
    e.lastUsed = m_frame;
    if (!stale) {
        return e.texture;
    }
    if (e.texture) {
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
    }
    e.sprite = sprite;
    e.revision = sprite->revision;
    e.texture = Upload(sprite->pixels.data(), sprite->textureWidth, sprite->textureHeight, "sprite " + sprite->name);
    return e.texture;
}

TextureCache::TextEntry* TextureCache::FindText(const std::string& key) {
    auto it = m_texts.find(key);
    if (it == m_texts.end()) {
        return nullptr;
    }
    it->second.lastUsed = m_frame;
    return &it->second.entry;
}

TextureCache::TextEntry& TextureCache::StoreText(const std::string& key, TextEntry entry) {
    TextSlot& slot = m_texts[key];
    // A texture handed in again under its own key is kept, not destroyed.
    if (slot.entry.plain && slot.entry.plain != entry.plain) {
        SDL_DestroyTexture(slot.entry.plain);
    }
    if (slot.entry.tagged && slot.entry.tagged != entry.tagged) {
        SDL_DestroyTexture(slot.entry.tagged);
    }
    slot.entry = entry;
    slot.lastUsed = m_frame;
    return slot.entry;
}

void TextureCache::EndFrame(int maxAge) {
    ++m_frame;
    // Textures of pictures that are gone or went unused too long.
    auto sweep = [&](auto& entries, auto gone) {
        for (auto it = entries.begin(); it != entries.end();) {
            // With maxAge 120, an entry last used in frame 5 survives until the counter reaches
            // 126.
            if (gone(it->second) || m_frame - it->second.lastUsed > maxAge) {
                if (it->second.texture) {
                    SDL_DestroyTexture(it->second.texture);
                }
                it = entries.erase(it);
            } else {
                ++it;
            }
        }
    };
    sweep(m_sprites, [](const SpriteEntry& e) { return e.sprite.expired(); });
    sweep(m_pages, [](const PageEntry& e) { return e.page.expired(); });
    // Texts have no owner that can expire and hold two textures each, so only age removes them.
    for (auto it = m_texts.begin(); it != m_texts.end();) {
        if (m_frame - it->second.lastUsed > maxAge) {
            if (it->second.entry.plain) {
                SDL_DestroyTexture(it->second.entry.plain);
            }
            if (it->second.entry.tagged) {
                SDL_DestroyTexture(it->second.entry.tagged);
            }
            it = m_texts.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
