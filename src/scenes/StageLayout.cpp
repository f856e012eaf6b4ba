#include "scenes/StageLayout.h"

namespace scenes {

// Each district's stages differ in place: near roofs first, then the streets further
// out, and the far spots last.
const std::array<StageLayout, StageLayout::kStages>& StageLayout::Stages() {
  static const std::array<StageLayout, kStages> stages{{
      {{"downtown.nest.1", "downtown.nest.2"},
       {"downtown.roof.1", "downtown.roof.3", "downtown.street.2"},
       5},
      {{"downtown.nest.2", "downtown.nest.3"},
       {"downtown.roof.5", "downtown.street.6", "downtown.roof.7", "downtown.street.8"},
       6},
      {{"downtown.nest.3", "downtown.nest.4"},
       {"downtown.roof.10", "downtown.street.11", "downtown.roof.13", "downtown.far.1"},
       7},
      {{"harbour.nest.1", "harbour.nest.2", "harbour.nest.3"},
       {"harbour.roof.2", "harbour.street.4", "harbour.roof.6"},
       4},
      {{"harbour.nest.2", "harbour.nest.4"},
       {"harbour.street.7", "harbour.roof.9", "harbour.street.12", "harbour.roof.14"},
       7},
      {{"harbour.nest.1", "harbour.nest.4"},
       {"harbour.far.2", "harbour.far.4", "harbour.roof.15", "harbour.street.16"},
       8},
      {{"highway.nest.1", "highway.nest.2"},
       {"highway.street.1", "highway.street.3", "highway.roof.5", "highway.street.9"},
       6},
      {{"highway.nest.3", "highway.nest.4"},
       {"highway.roof.11", "highway.street.13", "highway.far.3", "highway.far.5",
        "highway.roof.16"},
       9},
      {{"countryside.nest.1", "countryside.nest.3"},
       {"countryside.street.2", "countryside.roof.4", "countryside.far.1"},
       5},
      {{"countryside.nest.2", "countryside.nest.4"},
       {"countryside.far.2", "countryside.far.4", "countryside.far.6", "countryside.street.14",
        "countryside.roof.12"},
       10},
  }};
  return stages;
}

}  // namespace scenes
