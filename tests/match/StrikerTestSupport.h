#pragma once
// A bare striker for the tests of the striker base: the shared running rule once per
// frame, the common hit routine and the catch on demand, with none of Player's or
// Opponent's rules.
#include "match/Badminton.h"

namespace velmora::testing {

class TestStriker : public Badminton {
    VELMORA_COMPONENT_NOCOPY(TestStriker)
public:
    using Badminton::catchShuttle;
    using Badminton::hitRoutine;
    void update() override { goTowardsMethod(); }
};

}  // namespace velmora::testing
