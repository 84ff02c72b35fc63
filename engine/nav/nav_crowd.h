// The Detour crowd that moves the registered agents, and the registry itself.
//
// Capacity: maxAgents agents, 128 to start with; a crowd that is full when an agent joins is
// made anew with twice the room, every agent moved over at its place and speed (walking ones ask
// again for their paths). Placing: an agent joins the crowd at the point of the mesh nearest to
// its object, and joins again from where its object is when other code moved it. Width: the
// crowd is made for its widest agent (Detour's neighbour grid is sized by that radius); a wider
// agent joining, or an agent growing, makes it anew like a full one. Agents keep
// apart by separation and collision, without velocity-sampling avoidance.
#pragma once

#include <DetourCrowd.h>

#include <vector>

#include "agent_motion.h"
#include "nav_mesh.h"
#include "owned.h"

namespace engine {

class NavMeshAgent;
class PathRequests;

// The Detour settings every agent joins the crowd with: its radius (a negative or NaN one counts
// as 0), acceleration and top speed, the bake's agent height, neighbours looked for within 12
// radii, separation, no velocity-sampling avoidance. Benchmarks make a bare crowd with them.
dtCrowdAgentParams crowdAgentParams(float radius, float acceleration, float maxSpeed, float height);

class NavCrowd {
 public:
  NavCrowd(NavMesh& mesh, PathRequests& requests, const NavBakeSettings& bake);

  // Registration order; placing an agent may make the crowd anew, never change this list.
  const std::vector<NavMeshAgent*>& agents() const { return agents_; }
  // Registers and places the agent.
  void enlist(NavMeshAgent& agent);
  // Takes the agent out of the crowd and the registry.
  void dismiss(NavMeshAgent& agent);

  bool exists() const { return crowd_ != nullptr; }
  int capacity() const { return capacity_; }
  // Room for at least `count` agents and every registered one; moves the agents over to a
  // crowd of that size when there is one.
  void resize(int count);

  // A crowd on a new mesh: every agent starts again where its object stands.
  void rebuild();
  // Frees the Detour crowd before its mesh is replaced; the agents keep their state.
  void release();
  // No mesh: the agents stand and wait for the next one.
  void drop();

  // Asks for a path to the point (clamped onto the mesh); false when the agent has no place in
  // a crowd or the mesh has no point near it.
  bool requestPath(NavMeshAgent& agent, Vec3 target);
  // Stops the agent dead and drops the crowd's move target.
  void stop(NavMeshAgent& agent);

  // Each frame: an agent moved by other code starts again from there (or joins, if it had no
  // place yet).
  void syncPlacement(NavMeshAgent& agent);
  // Each frame: speed (with braking near the end), acceleration and radius into the crowd.
  void syncParams(NavMeshAgent& agent);
  void update(float dt);
  // After the update: puts the object where the crowd moved the agent and tells what the crowd
  // did, for the motion rules.
  MotionInput readOut(NavMeshAgent& agent);

  // The crowd agent of a placed agent.
  const dtCrowdAgent& crowdAgent(const NavMeshAgent& agent) const;
  // Hands a placed agent a path found outside the crowd: the corridor `path` ending at
  // `corridorEnd`, toward `targetPos` on `targetRef`.
  void follow(NavMeshAgent& agent, const dtPolyRef* path, int count, const float* corridorEnd,
              dtPolyRef targetRef, const float* targetPos);
  // The crowd slots of the agents the placed agent counted as neighbours in the last update.
  std::vector<int> neighbourSlots(const NavMeshAgent& agent) const;
  // The flat distance along the agent's whole path.
  float wholePathLength(const NavMeshAgent& agent) const;
  // The agent has a place in the crowd.
  bool placed(const NavMeshAgent& agent) const;

 private:
  void makeCrowd();
  void place(NavMeshAgent& agent, const float* velocity = nullptr);
  void takeOut(NavMeshAgent& agent);
  // A new crowd of `newCapacity`, with every agent moved over at its place and speed.
  void moveTo(int newCapacity);
  dtCrowdAgentParams paramsFor(const NavMeshAgent& agent, float maxSpeed) const;
  // The agent is no wider than the crowd's largest radius.
  bool fits(const NavMeshAgent& agent) const;

  NavMesh& mesh_;
  PathRequests& requests_;
  const NavBakeSettings& bake_;
  int capacity_ = 128;
  // The largest agent radius the crowd is made for: the bake radius or the widest agent it has
  // held; it only grows, so agents of mixed sizes do not make the crowd anew over and over.
  float radius_ = 0;
  Owned<dtCrowd, dtFreeCrowd> crowd_;
  std::vector<NavMeshAgent*> agents_;
};

}  // namespace engine
