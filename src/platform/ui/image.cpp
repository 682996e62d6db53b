/*
 * Keeps the fill amount within 0 to 1 and ignores NaN.
 */
#include "platform/ui/image.h"

#include <cmath>

namespace wk {

void Image::set_fillAmount(float amount) {
  if (std::isnan(amount)) return;
  fillAmount_ = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount);
}

}  // namespace wk
