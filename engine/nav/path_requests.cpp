#include "engine/nav/path_requests.h"

#include <algorithm>

#include "engine/nav/floor_geometry.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_crowd.h"
#include "engine/nav/nav_mesh.h"

namespace engine {

bool PathRequests::enqueue(NavMeshAgent& a, Vec3 target, const NavMesh& mesh) {
  NavMesh::Nearest end = mesh.nearest(target);
  if (!end.ref) return false;
  if (!a.motion_.queued()) queue_.push_back(&a);
  a.motion_.requested({end.point[0], end.point[1], end.point[2]});
  return true;
}

void PathRequests::withdraw(NavMeshAgent& a) {
  if (a.motion_.queued()) std::erase(queue_, &a);
  a.motion_.requestTaken();
}

void PathRequests::clear() {
  for (NavMeshAgent* a : queue_) a->motion_.requestTaken();
  queue_.clear();
}

void PathRequests::resolve(NavCrowd& crowd, const NavMesh& mesh) {
  for (int n = 0; n < kPathsPerFrame && !queue_.empty(); ++n) {
    NavMeshAgent* a = queue_.front();
    queue_.pop_front();
    resolveOne(*a, crowd, mesh);
  }
}

// An unreachable destination ends the path at the nearest point that can be reached; a path too
// long for the corridor ends where it was cut, and the crowd extends it on the way.
void PathRequests::resolveOne(NavMeshAgent& a, NavCrowd& crowd, const NavMesh& mesh) {
  a.motion_.requestTaken();
  const dtCrowdAgent& ag = crowd.crowdAgent(a);
  NavMesh::Nearest end = mesh.nearest(a.motion_.pathEnd());
  const dtPolyRef startRef = ag.corridor.getFirstPoly();
  int count = 0;
  dtStatus status = DT_FAILURE;
  if (end.ref && startRef)
    status =
        mesh.findPath(startRef, end.ref, ag.npos, end.point, path_.data(), &count, kCorridorPolys);
  if (dtStatusFailed(status) || count == 0) {
    crowd.stop(a);
    a.motion_.reset();
    return;
  }
  float target[3] = {end.point[0], end.point[1], end.point[2]};
  dtPolyRef targetRef = end.ref;
  const dtPolyRef last = path_[count - 1];
  if (last != end.ref) {
    mesh.closestPointOnPoly(last, end.point, target);
    if (!dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
      targetRef = last;
      std::copy(target, target + 3, end.point);
    }
  }
  crowd.follow(a, path_.data(), count, target, targetRef, end.point);
  // At least this far; the crowd's corners give the figure after its update.
  a.motion_.pathFound(flatDistance(ag.npos, target));
}

}  // namespace engine
