#pragma once
// A bare striker for the tests of the striker base: the shared running rule once per
// frame and the common hit routine on demand, with none of Player's or Opponent's rules.
#include "match/Badminton.h"

namespace velmora::testing {

class TestStriker : public Badminton {
    VELMORA_COMPONENT_NOCOPY(TestStriker)
public:
    using Badminton::hitRoutine;
    void update() override { goTowardsMethod(); }
};

}  // namespace velmora::testing
