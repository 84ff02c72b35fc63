// The loaded Detour mesh of an arena and the queries on it: the nearest point on the floor,
// path search, the length of a path. The data of the last mesh baked is kept, so that loading
// the same arena with the same bake again skips Recast.
#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <optional>

#include "nav_mesh_builder.h"
#include "owned.h"

namespace engine {

class NavMesh {
 public:
  // The mesh lies at this height.
  static constexpr float kFloorY = 0;

  struct Nearest {
    dtPolyRef ref = 0;  // 0: nothing found
    float point[3]{};
  };

  // A mesh made from exactly this arena and bake is loaded.
  bool holds(const ArenaSettings& arena, const NavBakeSettings& bake) const;
  // Keeps the data for the arena, baking it unless it is kept already; false, with nothing
  // kept, when the arena has no walkable floor.
  bool bake(const ArenaSettings& arena, const NavBakeSettings& bake);
  // Loads the kept data as the mesh; false, with no mesh, when Detour refuses it.
  bool load();
  // Drops the loaded mesh; the kept data stays.
  void unload();

  bool loaded() const { return mesh_ != nullptr; }
  int polygons() const { return polygons_; }
  dtNavMesh* detour() const { return mesh_.get(); }

  // The nearest polygon and point on it, searched near the point first, then over the whole
  // mesh.
  Nearest nearest(Vec3 p) const;
  dtStatus findPath(dtPolyRef from, dtPolyRef to, const float* fromPos, const float* toPos,
                    dtPolyRef* path, int* count, int maxPath) const;
  void closestPointOnPoly(dtPolyRef poly, const float* p, float* out) const;
  // The flat length of the straight path from `from` to `to` through the polygons.
  float pathLength(const float* from, const float* to, const dtPolyRef* path, int count) const;

 private:
  Owned<dtNavMesh, dtFreeNavMesh> mesh_;
  Owned<dtNavMeshQuery, dtFreeNavMeshQuery> query_;
  dtQueryFilter filter_;
  int polygons_ = 0;
  float bmin_[3]{}, bmax_[3]{};

  struct Kept {
    ArenaSettings arena;
    NavBakeSettings bake;
    NavMeshData data;
  };
  std::optional<Kept> kept_;
};

}  // namespace engine
