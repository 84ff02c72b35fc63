#include "engine/nav/nav_mesh.h"

#include <DetourAlloc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/nav/floor_geometry.h"

namespace engine {

namespace {

constexpr int kQueryNodes = 2048;
constexpr int kMaxStraightPath = 256;

bool sameArena(const ArenaSettings& a, const ArenaSettings& b) {
  if (a.cellSize != b.cellSize || a.outline != b.outline) return false;
  if (a.obstacles.size() != b.obstacles.size()) return false;
  for (size_t i = 0; i < a.obstacles.size(); ++i)
    if (!(a.obstacles[i].center == b.obstacles[i].center) ||
        !(a.obstacles[i].size == b.obstacles[i].size))
      return false;
  return true;
}

}  // namespace

bool NavMesh::holds(const ArenaSettings& arena, const NavBakeSettings& bake) const {
  return mesh_ && kept_ && kept_->bake == bake && sameArena(kept_->arena, arena);
}

bool NavMesh::bake(const ArenaSettings& arena, const NavBakeSettings& bake) {
  if (kept_ && kept_->bake == bake && sameArena(kept_->arena, arena)) return true;
  std::optional<NavMeshData> data = buildNavMeshData(arena, bake);
  if (!data) {
    kept_.reset();
    return false;
  }
  kept_ = Kept{arena, bake, std::move(*data)};
  return true;
}

bool NavMesh::load() {
  query_.reset();
  mesh_.reset();
  if (!kept_) return false;
  mesh_.reset(dtAllocNavMesh());
  // The mesh frees the tile data it is given: it gets a copy of the kept bytes.
  const std::vector<unsigned char>& kept = kept_->data.bytes;
  const int size = static_cast<int>(kept.size());
  auto* bytes = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
  bool ok = mesh_ && bytes;
  if (ok) {
    std::memcpy(bytes, kept.data(), size);
    ok = dtStatusSucceed(mesh_->init(bytes, size, DT_TILE_FREE_DATA));
    if (!ok) dtFree(bytes);
  } else if (bytes) {
    dtFree(bytes);
  }
  if (ok) {
    query_.reset(dtAllocNavMeshQuery());
    ok = query_ && dtStatusSucceed(query_->init(mesh_.get(), kQueryNodes));
  }
  if (!ok) {
    unload();
    return false;
  }
  polygons_ = kept_->data.polygons;
  std::copy(kept_->data.bmin, kept_->data.bmin + 3, bmin_);
  std::copy(kept_->data.bmax, kept_->data.bmax + 3, bmax_);
  return true;
}

void NavMesh::unload() {
  query_.reset();
  mesh_.reset();
  polygons_ = 0;
}

NavMesh::Nearest NavMesh::nearest(Vec3 p) const {
  Nearest out;
  if (!query_ || !std::isfinite(p.x) || !std::isfinite(p.z)) return out;
  // Detour visits every tile position a search box spans, and turns its corners into tile
  // numbers as ints: a point more than the mesh's own size away is first brought within that
  // distance (per axis; a point that far off has no better polygon to go to).
  auto near = [](float v, float lo, float hi) {
    const float size = hi - lo;
    return std::clamp(v, lo - size, hi + size);
  };
  const float from[3] = {near(p.x, bmin_[0], bmax_[0]), kFloorY, near(p.z, bmin_[2], bmax_[2])};
  const float nearBox[3] = {2, 2, 2};
  query_->findNearestPoly(from, nearBox, &filter_, &out.ref, out.point);
  if (out.ref) return out;
  // Off the mesh: a box from the point that reaches every polygon.
  const float farBox[3] = {
      std::max(std::abs(from[0] - bmin_[0]), std::abs(from[0] - bmax_[0])) + 1,
      std::max(std::abs(kFloorY - bmin_[1]), std::abs(kFloorY - bmax_[1])) + 2,
      std::max(std::abs(from[2] - bmin_[2]), std::abs(from[2] - bmax_[2])) + 1};
  query_->findNearestPoly(from, farBox, &filter_, &out.ref, out.point);
  return out;
}

dtStatus NavMesh::findPath(dtPolyRef from, dtPolyRef to, const float* fromPos, const float* toPos,
                           dtPolyRef* path, int* count, int maxPath) const {
  return query_->findPath(from, to, fromPos, toPos, &filter_, path, count, maxPath);
}

void NavMesh::closestPointOnPoly(dtPolyRef poly, const float* p, float* out) const {
  query_->closestPointOnPoly(poly, p, out, nullptr);
}

float NavMesh::pathLength(const float* from, const float* to, const dtPolyRef* path,
                          int count) const {
  std::array<float, kMaxStraightPath * 3> pts;
  int n = 0;
  query_->findStraightPath(from, to, path, count, pts.data(), nullptr, nullptr, &n,
                           kMaxStraightPath);
  float d = 0;
  for (int i = 1; i < n; ++i) d += flatDistance(&pts[(i - 1) * 3], &pts[i * 3]);
  return d;
}

}  // namespace engine
