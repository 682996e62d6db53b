#pragma once
// The picture under the corner map: the world seen from above, north up — the terrain coloured
// by height and slope (sand at the shore, grass, dry grass higher up, rock where it is steep) and
// the lakes in blue.
#include <memory>

#include "platform/math/rect.h"

namespace wk {
class Texture;
}

namespace wk::content {

struct WorldParts;

// `size` × `size` pixels over the whole terrain; its bottom row is the world's south edge.
std::shared_ptr<Texture> WorldMapPicture(const WorldParts& world, int size);
// The world x-z area the picture covers (x, z of its south-west corner, then its extent).
Rect WorldMapArea(const WorldParts& world);

}  // namespace wk::content
