#pragma once
namespace wk::content {
// The first scene: one object that hands over to the gameplay scene.
void BuildStartScene();
}  // namespace wk::content
