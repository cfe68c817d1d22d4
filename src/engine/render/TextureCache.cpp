#include "engine/render/TextureCache.h"

#include "engine/assets/Asset.h"
#include "engine/core/Log.h"

namespace engine {

TextureCache::~TextureCache() {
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

SDL_Texture* TextureCache::ForSprite(const std::shared_ptr<Sprite>& sprite) {
    if (!sprite || sprite->textureWidth <= 0 || sprite->textureHeight <= 0 ||
        sprite->pixels.size() <
            static_cast<size_t>(sprite->textureWidth) * static_cast<size_t>(sprite->textureHeight) * 4) {
        return nullptr;
    }
    SpriteEntry& e = m_sprites[sprite.get()];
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
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(sprite->pixels.data()),
                                                        sprite->textureWidth, sprite->textureHeight, 32,
                                                        sprite->textureWidth * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error("render: cannot wrap pixels of sprite " + sprite->name + ": " + SDL_GetError());
        return nullptr;
    }
    e.texture = SDL_CreateTextureFromSurface(m_renderer, s);
    SDL_FreeSurface(s);
    if (!e.texture) {
        Log::Error("render: cannot upload sprite " + sprite->name + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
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
    for (auto it = m_sprites.begin(); it != m_sprites.end();) {
        if (it->second.sprite.expired() || m_frame - it->second.lastUsed > maxAge) {
            if (it->second.texture) {
                SDL_DestroyTexture(it->second.texture);
            }
            it = m_sprites.erase(it);
        } else {
            ++it;
        }
    }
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
