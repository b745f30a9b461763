#pragma once
// GPU copies of the engine's textures (uniforms, flags, pictures), made on first use and
// made again when a texture's revision changes or the quality setting's texture limit
// does; the copy is halved that many times (Texture::downsampled). Textures that are no
// longer held by anyone are let go at the next sweep. A 1 x 1 white texture stands in for
// surfaces without one.
//
// A texture still waiting to be painted (Texture::paintLater, as the game's pictures are)
// is painted into a copy for the upload and stays unpainted: its pixels live on the GPU
// only, not twice. Should anything read or write it later, it is painted then and its
// revision sends it again. The game hands a texture its painter as it makes it; a painter
// queued later on a picture already sent would wait for such a read or write.
#include <cstdint>
#include <map>
#include <memory>

#include "frontend/gl/Gl.h"
#include "platform/render/Texture.h"

namespace velmora::frontend {

class TextureCache {
public:
    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    // The GL texture for `texture` (the white one for null), uploaded as needed.
    GLuint get(const std::shared_ptr<engine::Texture>& texture, int textureLimit);
    GLuint white();
    // Frees copies of textures that were destroyed.
    void sweep();
    std::size_t size() const { return entries_.size(); }
    // Uploads made so far, for the frame log.
    long uploads() const { return uploads_; }

    // What a GPU copy of `texture` compares to know it is up to date: its revision, or 0 for
    // one not painted yet (revisions start above 0), read without painting it.
    static std::uint64_t revisionOf(const engine::Texture& texture);
    // `texture` halved `levels` times, for an upload: painted in a copy when it is still
    // waiting to be painted, so it keeps no pixels of its own.
    static engine::Texture forUpload(const engine::Texture& texture, int levels);

private:
    struct Entry {
        std::weak_ptr<engine::Texture> source;
        GLuint id = 0;
        std::uint64_t revision = 0;
        int limit = -1;
        bool uploaded = false;
    };
    static void upload(GLuint id, const engine::Texture& texture);

    std::map<const engine::Texture*, Entry> entries_;
    GLuint white_ = 0;
    long uploads_ = 0;
};

}  // namespace velmora::frontend
