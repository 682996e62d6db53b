/*
 * Multiplies the corner map's size and margin by the canvas scale on Start and again in every
 * LateUpdate, so a change of scale is picked up within a frame.
 */
#include "gameflow/mini_map_frame.h"

#include "platform/render/mini_map.h"
#include "platform/ui/canvas.h"

namespace wk {

void MiniMapFrame::Fit() {
  if (!map) map = Ref<MiniMap>(GetComponent<MiniMap>());
  if (!map) return;
  // Without a canvas the values count as pixels; at scale 2, a size of 150 becomes 300 and a
  // margin of 16 becomes 32.
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  map->screenSize = size * scale;
  map->margin = margin * scale;
}

}  // namespace wk
