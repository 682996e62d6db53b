/*
 * Paints a square top-down texture of the terrain by sampling the ground height at each pixel's
 * centre and estimating the slope from neighbouring samples. Height, slope and water level
 * together choose one opaque colour per pixel. The covered area comes from the same plan size as
 * the terrain, so picture and world line up.
 */
#include "content/world/world_map_picture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/world/world_builder.h"
#include "platform/render/color.h"
#include "platform/render/texture.h"

namespace wk::content {
namespace {

const Color kWater = Color::FromBytes(48, 110, 190);
const Color kSand = Color(0.78f, 0.72f, 0.52f);
const Color kGrass = Color(0.34f, 0.58f, 0.24f);
const Color kDry = Color(0.55f, 0.6f, 0.3f);
const Color kRock = Color(0.48f, 0.45f, 0.4f);

// The order of the tests matters: water wins over sand, and sand is never tinted by slope. Above
// the shore, height 15 gives (15 - 8) / 14 = 0.5, halfway from grass to dry; a steepness of 2/3 or
// more is pure rock.
Color GroundColour(float height, float steepness, float waterLevel) {
  if (height < waterLevel) return kWater;
  if (height < waterLevel + 0.8f) return kSand;
  const Color c = Color::Lerp(kGrass, kDry, std::clamp((height - 8.0f) / 14.0f, 0.0f, 1.0f));
  return Color::Lerp(c, kRock, std::clamp(steepness * 1.5f, 0.0f, 1.0f));
}

}  // namespace

Rect WorldMapArea(const WorldParts& world) {
  const float half = world.plan.size * 0.5f;
  return {-half, -half, world.plan.size, world.plan.size};
}

std::shared_ptr<Texture> WorldMapPicture(const WorldParts& world, int size) {
  const Rect area = WorldMapArea(world);
  const float step = area.width / static_cast<float>(size);
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  for (int row = 0; row < size; ++row) {
    const float z = area.y + (static_cast<float>(row) + 0.5f) * step;
    for (int col = 0; col < size; ++col) {
      const float x = area.x + (static_cast<float>(col) + 0.5f) * step;
      const float h = world.GroundHeight(x, z);
      const float dx = world.GroundHeight(x + step, z) - world.GroundHeight(x - step, z);
      const float dz = world.GroundHeight(x, z + step) - world.GroundHeight(x, z - step);
      // Each difference spans two steps, hence the division by 2 × step to get rise over run.
      const float steepness = std::sqrt(dx * dx + dz * dz) / (2.0f * step);
      const Color c = GroundColour(h, steepness, world.plan.waterLevel);
      uint8_t* p = &rgba[(static_cast<size_t>(row) * static_cast<size_t>(size) + static_cast<size_t>(col)) * 4];
      // Adding 0.5 rounds instead of truncating: 0.78 becomes 199, not 198.
      p[0] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
      p[1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
      p[2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
      p[3] = 255;
    }
  }
  auto picture = std::make_shared<Texture>("WorldMap", size, size, std::move(rgba));
  picture->wrap = TextureWrap::kClamp;  // beyond the world: its edge
  return picture;
}

}  // namespace wk::content
