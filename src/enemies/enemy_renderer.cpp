/*
 * Forwards the renderer's visibility callbacks to the linked enemy, if one is set.
 */
#include "enemies/enemy_renderer.h"

#include "enemies/enemy.h"

namespace wk {

void EnemyRenderer::OnBecameVisible() {
  if (enemy) enemy->OnRendererVisible();
}

void EnemyRenderer::OnBecameInvisible() {
  if (enemy) enemy->OnRendererInvisible();
}

}  // namespace wk
