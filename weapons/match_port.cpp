/*
 * Measures by x and z alone: offsets 3 and 4 give 25.
 */
#include "weapons/match_port.h"

ENGINE_REGISTER(MatchPort, engine::Component)

float MatchPort::sqrDist(engine::Vec3 a, engine::Vec3 b) {
  const float dx = a.x - b.x;
  const float dz = a.z - b.z;
  return dx * dx + dz * dz;
}
