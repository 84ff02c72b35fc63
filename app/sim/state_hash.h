// The hash of a match's state that the simulator, the window and replays print: the game time,
// the pickup count and the roster (names, scores, and each live combatant's position to 1/100,
// level, experience and health). Without a match manager it is the game time's alone.
#pragma once

#include <cstdint>
#include <string>

namespace engine {
class World;
}

uint64_t stateHash(const engine::World& world);
// "state hash: " and the hash in 16 hexadecimal digits, as every program prints it.
std::string formatStateHash(uint64_t hash);
