#pragma once
// The engine's table of named textures and sprites, filled by the game at start and kept
// for the whole run (scene loads do not touch it). Lookups hand out the shared asset
// itself, so two lookups of one name give the very same object.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace velmora::engine {

class TextureRegistry {
public:
    // Adds `texture` under its name and returns it; a texture already under that name is
    // replaced (with a warning: holders of the old one keep the old one).
    std::shared_ptr<Texture> addTexture(std::shared_ptr<Texture> texture);
    // Makes and adds a `width` x `height` texture filled with `fill`.
    std::shared_ptr<Texture> createTexture(std::string name, int width, int height,
                                           Color fill = Color::clear());
    // The texture of that name, or null.
    std::shared_ptr<Texture> texture(std::string_view name) const;

    // Adds a sprite showing all of `texture`, or the part `rect` of it; same replacement
    // rule as textures.
    std::shared_ptr<Sprite> addSprite(std::string name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Sprite> addSprite(std::string name, std::shared_ptr<Texture> texture,
                                      PixelRect rect);
    // The sprite of that name, or null.
    std::shared_ptr<Sprite> sprite(std::string_view name) const;

    std::vector<std::string> spriteNames() const;
    void clear();

private:
    std::shared_ptr<Sprite> putSprite(std::shared_ptr<Sprite> sprite);

    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
};

}  // namespace velmora::engine
