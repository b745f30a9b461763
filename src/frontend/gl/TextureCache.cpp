/*
 * Keeps one GL texture per engine texture, found by the object's address and checked against a
 * weak pointer to it. `get` compares the revision and limit last sent with the present ones and
 * runs `upload` only when they differ; the pixels come straight from the source or through
 * `forUpload`. `sweep` and the destructor delete GL names, so the GL context must be current for
 * them too.
 */
#include "frontend/gl/TextureCache.h"

#include <algorithm>

namespace velmora::frontend {

TextureCache::~TextureCache() {
    for (auto& [key, e] : entries_) glDeleteTextures(1, &e.id);
    if (white_) glDeleteTextures(1, &white_);
}

void TextureCache::upload(GLuint id, const engine::Texture& texture) {
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows run bottom to top in both the engine's textures and GL's.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture.bytes().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

GLuint TextureCache::white() {
    if (!white_) {
        glGenTextures(1, &white_);
        upload(white_, engine::Texture("white", 1, 1, engine::Color::white()));
    }
    return white_;
}

GLuint TextureCache::get(const std::shared_ptr<engine::Texture>& texture, int textureLimit) {
    if (!texture) return white();
    // Clamped before it is compared, so limits of 9 and 12 both count as 8 and cause no second
    // upload.
    const int limit = std::clamp(textureLimit, 0, 8);
    Entry& e = entries_[texture.get()];
    if (e.source.lock() != texture) {  // a new texture at a freed address
        if (e.id) glDeleteTextures(1, &e.id);
        e = Entry{};
        e.source = texture;
    }
    if (!e.id) glGenTextures(1, &e.id);
    const std::uint64_t revision = revisionOf(*texture);
    // A picture sent while unpainted is stored with revision 0. Once something paints it, its own
    // revision no longer matches and it is sent again.
    if (!e.uploaded || e.revision != revision || e.limit != limit) {
        // At full size with pixels at hand the source is uploaded directly, which spares a copy.
        if (limit == 0 && texture->pixelsMade())
            upload(e.id, *texture);
        else
            upload(e.id, forUpload(*texture, limit));
        e.revision = revision;
        e.limit = limit;
        e.uploaded = true;
        ++uploads_;
    }
    return e.id;
}

std::uint64_t TextureCache::revisionOf(const engine::Texture& texture) {
    return texture.pixelsMade() ? texture.revision() : 0;
}

engine::Texture TextureCache::forUpload(const engine::Texture& texture, int levels) {
    if (texture.pixelsMade()) return texture.downsampled(levels);
    // The copy waits for the same painting and paints itself; the original stays as it is.
    engine::Texture painted = texture;
    if (levels > 0) return painted.downsampled(levels);
    return painted;
}

void TextureCache::sweep() {
    // `erase` returns the next entry, so the iterator moves on by itself only when nothing was
    // removed.
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace velmora::frontend
