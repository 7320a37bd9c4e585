#pragma once
// Sprite textures by asset path ("sprites/coin.png"), loaded from PNG on first use and kept
// until the cache goes. A sprite that cannot be loaded is logged once and stays empty.

#include "engine/render_gl/gl_api.h"

#include <map>
#include <string>

namespace engine {

struct Texture {
    GLuint id = 0;  // 0: not loaded
    int width = 0;
    int height = 0;
};

class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    const Texture& get(const std::string& spritePath);
    size_t size() const { return _textures.size(); }

private:
    std::map<std::string, Texture, std::less<>> _textures;
};

}  // namespace engine
