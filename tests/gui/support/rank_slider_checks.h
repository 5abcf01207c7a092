// The order slider of a rank-filter dialog follows its radius slider: moved
// by the keyboard (no release), the radius re-ranges the order to the
// (2r + 1)^2 window and puts it on the median, echo included.
#pragma once

#include <gtest/gtest.h>

#include "preview_dialog_harness.h"

namespace kptest {

template <class Dialog>
void ExpectOrderFollowsRadius(PreviewDialogHarness<Dialog>& h, int radiusSlider, int orderSlider, int orderEdit) {
  struct Step {
    int radius, max, median;
  };
  for (const Step& s : {Step{1, 8, 4}, Step{7, 224, 112}, Step{2, 24, 12}}) {
    SCOPED_TRACE(s.radius);
    h.SetSlider(radiusSlider, s.radius);
    EXPECT_EQ(h.Slider(orderSlider)->minimum(), 0);
    EXPECT_EQ(h.Slider(orderSlider)->maximum(), s.max);
    EXPECT_EQ(h.Slider(orderSlider)->value(), s.median);
    EXPECT_EQ(h.Echo(orderEdit), QString::number(s.median));
  }
}

}  // namespace kptest
