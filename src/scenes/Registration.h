#pragma once
// One place that registers every game class's class-wide fields with the engine's
// ClassFields registry, so dumps list them and one reset returns them to their start.
// Call once at start-up, before the first scene is built.

namespace velmora {

// Registers the class-wide fields of every game class (a second call changes nothing).
void registerGameClassFields();

}  // namespace velmora
