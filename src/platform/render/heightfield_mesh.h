#pragma once
// The terrain mesh of a heightfield: one vertex per sample, uvs spanning 0..1 over the grid,
// optional vertex colours from a colouring function (grass, rock, sand by height and slope).
// The triangles are the heightfield's own, so the drawn surface is the sampled and collided one.
#include <functional>
#include <memory>

#include "platform/math/heightfield.h"
#include "platform/render/color.h"
#include "platform/render/mesh.h"

namespace wk {

// Gets the local position and the upward normal of a vertex.
using HeightfieldColoring = std::function<Color(Vector3 localPosition, Vector3 normal)>;

std::shared_ptr<Mesh> BuildHeightfieldMesh(const Heightfield& field, const HeightfieldColoring& coloring = {});

// Smooth normal at a grid sample from its neighbours (for vertex normals).
Vector3 HeightfieldVertexNormal(const Heightfield& field, int x, int z);

}  // namespace wk
