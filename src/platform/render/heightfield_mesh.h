#pragma once
// The terrain mesh of a heightfield: one vertex per sample, uvs spanning 0..1 over the grid,
// optional vertex colours from a colouring function (grass, rock, sand by height and slope).
#include <functional>
#include <memory>

#include "platform/render/color.h"
#include "platform/render/heightfield.h"
#include "platform/render/mesh.h"

namespace wk {

// Gets the local position and the upward normal of a vertex.
using HeightfieldColoring = std::function<Color(Vector3 localPosition, Vector3 normal)>;

// Throws std::invalid_argument with Heightfield::Validate's message for a grid that is unusable.
std::shared_ptr<Mesh> BuildHeightfieldMesh(const Heightfield& field, const HeightfieldColoring& coloring = {});

}  // namespace wk
