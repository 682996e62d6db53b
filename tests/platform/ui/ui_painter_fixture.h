#pragma once
// A UI test scene drawn by a UiPainter into a recording painter.
#include "platform/ui/ui_painter.h"
#include "recording_painter.h"
#include "ui_fixture.h"

namespace wk::test {

class UiPainterTest : public UiTest {
 protected:
  RecordingPainter painter;
  UiPainter ui{engine};

  // One frame of UI drawing at the painter's size; what it drew.
  const std::vector<PaintCall>& Draw() {
    painter.calls.clear();
    painter.measures = 0;
    ui.DrawUi(painter);
    return painter.calls;
  }
  // A placed image in its own colour.
  Image* Colored(const std::string& name, Color c, Vector2 at, Vector2 size, GameObject* parent = nullptr) {
    Image* image = Place(name, at, size, parent)->AddComponent<Image>();
    image->set_color(c);
    return image;
  }
};

}  // namespace wk::test
