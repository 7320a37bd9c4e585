/*
 * Loads a sprite's PNG into a GL texture the first time it is asked for and keeps the result,
 * failures included, until the cache is destroyed.
 */
#include "engine/render_gl/texture_cache.h"

#include "engine/assets/assets_root.h"
#include "engine/log/log.h"
#include "engine/log/text_format.h"
#include "engine/render/image.h"

namespace engine {

TextureCache::~TextureCache() {
    for (auto& [path, texture] : _textures)
        if (texture.id) glDeleteTextures(1, &texture.id);
}

const Texture& TextureCache::get(const std::string& spritePath) {
    auto it = _textures.find(spritePath);
    if (it != _textures.end()) return it->second;
    // The entry goes in before loading, so a failed path stays with no texture id and later calls
    // return it without reading or logging again.
    Texture& texture = _textures[spritePath];
    auto file = assetFile(spritePath);
    if (!file) {
        log::warning(formatText("Sprite \"{0}\" is not a path under the assets folder", spritePath));
        return texture;
    }
    std::optional<PixelImage> image = readPng(*file);
    if (!image) return texture;
    glGenTextures(1, &texture.id);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Unpack settings belong to the whole context and other uploads may change them, so they are
    // set for tightly packed rows.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Rows go up top first, so texture t = 0 is the top of the picture.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image->rgba.data());
    // The minifying filter reads mipmaps; without the full chain the texture would be incomplete
    // and not sample properly.
    glGenerateMipmap(GL_TEXTURE_2D);
    texture.width = image->width;
    texture.height = image->height;
    return texture;
}

}  // namespace engine
