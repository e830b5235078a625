#pragma once

#include <string>

#include "map/map_model.h"

// Region labels for a program without a map window: nothing to recolour.
class NullMapView : public MapView {
 public:
  void SetRegionSide(int, int) override {}
  void SetTurnsText(const std::u16string&) override {}
};
