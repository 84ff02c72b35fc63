// The agents' path requests, answered first come first served, kPathsPerFrame each frame. The
// destination is clamped onto the mesh when asked for; the path is searched whole when the
// request's turn comes and handed to the crowd as a finished one. (The crowd's own requests
// search at most a hundred steps a frame for all agents together, which leaves a thousand new
// agents waiting for many seconds.)
#pragma once

#include <DetourNavMesh.h>

#include <array>
#include <deque>

#include "../math/vec.h"

namespace engine {

class NavCrowd;
class NavMesh;
class NavMeshAgent;

class PathRequests {
 public:
  static constexpr int kPathsPerFrame = 32;

  // Queues the agent's request; a second request before its turn replaces the first. False
  // when the mesh has no point near the target.
  bool enqueue(NavMeshAgent& agent, Vec3 target, const NavMesh& mesh);
  // Withdraws the agent's request, if it has one.
  void withdraw(NavMeshAgent& agent);
  void clear();
  // Answers the next requests in their order.
  void resolve(NavCrowd& crowd, const NavMesh& mesh);

 private:
  void resolveOne(NavMeshAgent& agent, NavCrowd& crowd, const NavMesh& mesh);

  static constexpr int kCorridorPolys = 255;  // the crowd's corridors hold fewer than 256
  std::deque<NavMeshAgent*> queue_;
  std::array<dtPolyRef, kCorridorPolys> path_;
};

}  // namespace engine
