/*
 * Keeps one name-keyed map of textures and one of sprites, and hands out shared pointers to what
 * they hold. Creating a texture goes through addTexture and both addSprite forms go through
 * putSprite, so each kind has a single place where a name is taken over. Replacing or clearing
 * drops just the registry's own reference.
 */
#include "platform/render/TextureRegistry.h"

#include "platform/Log.h"

namespace velmora::engine {

std::shared_ptr<Texture> TextureRegistry::addTexture(std::shared_ptr<Texture> texture) {
    if (!texture) return nullptr;
    // A new name gets a null slot here, so a non-null slot means the name was already taken.
    auto& slot = textures_[texture->name()];
    // Adding the very same object again is silent; only a different one counts as a replacement.
    // The name has to be read before the move below empties `texture`.
    if (slot && slot != texture) logWarning("texture '" + texture->name() + "' replaced");
    slot = std::move(texture);
    return slot;
}

std::shared_ptr<Texture> TextureRegistry::createTexture(std::string name, int width, int height,
                                                        Color fill) {
    return addTexture(std::make_shared<Texture>(std::move(name), width, height, fill));
}

std::shared_ptr<Texture> TextureRegistry::texture(std::string_view name) const {
    // The maps compare with std::less<>, so a string_view is looked up without building a
    // std::string.
    const auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

std::shared_ptr<Sprite> TextureRegistry::putSprite(std::shared_ptr<Sprite> sprite) {
    auto& slot = sprites_[sprite->name()];
    if (slot) logWarning("sprite '" + sprite->name() + "' replaced");
    slot = std::move(sprite);
    return slot;
}

std::shared_ptr<Sprite> TextureRegistry::addSprite(std::string name,
                                                   std::shared_ptr<Texture> texture) {
    return putSprite(std::make_shared<Sprite>(std::move(name), std::move(texture)));
}

std::shared_ptr<Sprite> TextureRegistry::addSprite(std::string name,
                                                   std::shared_ptr<Texture> texture,
                                                   PixelRect rect) {
    return putSprite(std::make_shared<Sprite>(std::move(name), std::move(texture), rect));
}

std::shared_ptr<Sprite> TextureRegistry::sprite(std::string_view name) const {
    const auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second;
}

std::vector<std::string> TextureRegistry::spriteNames() const {
    std::vector<std::string> out;
    // Map order makes the list sorted by name, not by when the sprites were added.
    for (const auto& [name, s] : sprites_) out.push_back(name);
    return out;
}

void TextureRegistry::clear() {
    textures_.clear();
    sprites_.clear();
}

}  // namespace velmora::engine
