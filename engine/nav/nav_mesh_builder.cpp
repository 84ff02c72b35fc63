#include "engine/nav/nav_mesh_builder.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/nav/floor_geometry.h"
#include "engine/nav/open_floor.h"
#include "engine/nav/owned.h"

namespace engine {

namespace {

// Inside or on the border of the triangle abc, whose winding has the sign `sign`.
bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c, double sign) {
  return sign * cross(a, b, p) >= 0 && sign * cross(b, c, p) >= 0 && sign * cross(c, a, p) >= 0;
}

constexpr unsigned short kWalkableFlag = 1;
constexpr float kFloorY = 0;

}  // namespace

std::vector<int> triangulateOutline(const std::vector<Vec2>& outline) {
  std::vector<int> ring;
  for (int i = 0; i < static_cast<int>(outline.size()); ++i)
    if (ring.empty() || !(outline[i] == outline[ring.back()])) ring.push_back(i);
  while (ring.size() > 1 && outline[ring.front()] == outline[ring.back()]) ring.pop_back();
  if (ring.size() < 3) return {};

  double area = 0;
  for (size_t i = 0; i < ring.size(); ++i) {
    Vec2 a = outline[ring[i]], b = outline[ring[(i + 1) % ring.size()]];
    area += double(a.x) * b.y - double(b.x) * a.y;
  }
  if (std::abs(area) < 1e-9) return {};
  const double sign = area > 0 ? 1 : -1;

  // Ear clipping; collinear corners are dropped without a triangle. A self-crossing outline
  // runs out of ears, and what was clipped so far is kept.
  std::vector<int> triangles;
  while (ring.size() > 3) {
    bool clipped = false;
    const size_t n = ring.size();
    for (size_t i = 0; i < n && !clipped; ++i) {
      int ia = ring[(i + n - 1) % n], ib = ring[i], ic = ring[(i + 1) % n];
      Vec2 a = outline[ia], b = outline[ib], c = outline[ic];
      double turn = sign * cross(a, b, c);
      if (turn == 0) {
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
        clipped = true;
        break;
      }
      if (turn < 0) continue;
      bool empty = true;
      for (size_t j = 0; j < n && empty; ++j) {
        int ip = ring[j];
        if (ip == ia || ip == ib || ip == ic) continue;
        Vec2 p = outline[ip];
        if (p == a || p == b || p == c) continue;
        if (inTriangle(p, a, b, c, sign)) empty = false;
      }
      if (!empty) continue;
      triangles.insert(triangles.end(), {ia, ib, ic});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (!clipped) break;
  }
  if (ring.size() == 3 && cross(outline[ring[0]], outline[ring[1]], outline[ring[2]]) != 0)
    triangles.insert(triangles.end(), {ring[0], ring[1], ring[2]});
  return triangles;
}

namespace {

// A poly mesh's arrays as Detour takes them, from Recast or worked out for an open floor.
struct Polygons {
  const unsigned short* verts = nullptr;
  int vertCount = 0;
  const unsigned short* polys = nullptr;  // nvp vertex indices, then nvp neighbours, each
  const unsigned char* areas = nullptr;
  int polyCount = 0;
  int nvp = 0;
  const float* bmin = nullptr;
  const float* bmax = nullptr;
};

std::optional<NavMeshData> detourTile(const Polygons& p, const rcConfig& cfg,
                                      const NavBakeSettings& bake) {
  std::vector<unsigned short> flags(p.polyCount);
  for (int i = 0; i < p.polyCount; ++i)
    flags[i] = p.areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

  dtNavMeshCreateParams params{};
  params.verts = p.verts;
  params.vertCount = p.vertCount;
  params.polys = p.polys;
  params.polyAreas = p.areas;
  params.polyFlags = flags.data();
  params.polyCount = p.polyCount;
  params.nvp = p.nvp;
  // No detail mesh: on a flat floor the polygons carry the height, and Detour triangulates
  // them itself.
  params.walkableHeight = bake.agentHeight;
  params.walkableRadius = bake.agentRadius;
  params.walkableClimb = bake.maxClimb;
  rcVcopy(params.bmin, p.bmin);
  rcVcopy(params.bmax, p.bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* raw = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &raw, &size)) return std::nullopt;
  NavMeshData out;
  out.bytes.assign(raw, raw + size);
  dtFree(raw);
  out.polygons = p.polyCount;
  out.vertices = p.vertCount;
  rcVcopy(out.bmin, p.bmin);
  rcVcopy(out.bmax, p.bmax);
  return out;
}

// The one polygon of an open floor, with the bounds Recast's poly mesh would give it (the
// compact heightfield raises the top by the walker's height).
std::optional<NavMeshData> openFloorTile(const rcConfig& cfg, const NavBakeSettings& bake) {
  std::optional<std::array<unsigned short, 12>> corners = openFloorCorners(cfg, kFloorY);
  if (!corners) return std::nullopt;
  // Its four corners in order, no neighbours (every side a wall).
  std::vector<unsigned short> polys(2 * static_cast<size_t>(cfg.maxVertsPerPoly), RC_MESH_NULL_IDX);
  for (unsigned short i = 0; i < 4; ++i) polys[i] = i;
  const unsigned char areas[1] = {RC_WALKABLE_AREA};
  float bmax[3];
  rcVcopy(bmax, cfg.bmax);
  bmax[1] += static_cast<float>(cfg.walkableHeight) * cfg.ch;
  return detourTile(
      {corners->data(), 4, polys.data(), areas, 1, cfg.maxVertsPerPoly, cfg.bmin, bmax}, cfg, bake);
}

}  // namespace

std::optional<NavMeshData> buildNavMeshData(const ArenaSettings& arena,
                                            const NavBakeSettings& bake) {
  return buildNavMeshData(arena, bake, MeshBuild::Fastest);
}

std::optional<NavMeshData> buildNavMeshData(const ArenaSettings& arena, const NavBakeSettings& bake,
                                            MeshBuild how) {
  if (!(arena.cellSize > 0) || !(bake.cellHeight > 0)) return std::nullopt;
  // Recast's memory grows with the cells; past the limit a build would take the machine.
  if (arena.cellCount() > ArenaSettings::kMaxCells) return std::nullopt;
  if (arena.obstacles.size() > static_cast<size_t>(ArenaSettings::kMaxObstacles) ||
      arena.obstacleCells() > ArenaSettings::kMaxObstacleCells)
    return std::nullopt;
  std::vector<int> tris = triangulateOutline(arena.outline);
  if (tris.empty()) return std::nullopt;

  std::vector<float> verts;
  verts.reserve(arena.outline.size() * 3);
  for (Vec2 p : arena.outline) verts.insert(verts.end(), {p.x, kFloorY, p.y});
  const int nverts = static_cast<int>(arena.outline.size());

  rcConfig cfg{};
  cfg.cs = arena.cellSize;
  cfg.ch = bake.cellHeight;
  cfg.walkableSlopeAngle = 45;
  cfg.walkableHeight = std::max(1, static_cast<int>(std::ceil(bake.agentHeight / cfg.ch)));
  cfg.walkableClimb = std::max(0, static_cast<int>(std::floor(bake.maxClimb / cfg.ch)));
  cfg.walkableRadius = std::max(0, static_cast<int>(std::ceil(bake.agentRadius / cfg.cs)));
  cfg.maxEdgeLen = 0;  // long floor edges need no extra vertices
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
  cfg.bmin[1] = kFloorY - 1;
  cfg.bmax[1] = kFloorY + bake.agentHeight + 1;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // Detour stores vertices as 16-bit cell coordinates.
  if (cfg.width < 1 || cfg.height < 1 || cfg.width > 0xfffe || cfg.height > 0xfffe)
    return std::nullopt;

  if (how == MeshBuild::Fastest && arena.obstacles.empty() && openFloorFits(cfg) &&
      isOpenRectangle(arena.outline))
    return openFloorTile(cfg, bake);

  rcContext ctx(false);
  Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
  if (!solid ||
      !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return std::nullopt;
  const int ntris = static_cast<int>(tris.size() / 3);
  std::vector<unsigned char> areas(ntris, RC_WALKABLE_AREA);
  if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *solid))
    return std::nullopt;

  Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return std::nullopt;
  solid.reset();

  // An obstacle takes its footprint out of the floor when an agent cannot pass under or over
  // it; marking happens before erosion so that agents keep their radius from it too.
  for (const BoxObstacle& box : arena.obstacles) {
    float lowY = box.center.y - std::abs(box.size.y) / 2;
    float highY = box.center.y + std::abs(box.size.y) / 2;
    if (highY <= kFloorY || lowY >= kFloorY + bake.agentHeight) continue;
    // Cut to the heightfield in double: a box far out or huge in data would otherwise reach
    // Recast as an infinite float, which it turns into a cell index.
    auto cut = [](double v, float low, float high) {
      return static_cast<float>(std::clamp(v, static_cast<double>(low), static_cast<double>(high)));
    };
    const double hx = std::abs(static_cast<double>(box.size.x)) / 2;
    const double hz = std::abs(static_cast<double>(box.size.z)) / 2;
    float bmin[3] = {cut(box.center.x - hx, cfg.bmin[0], cfg.bmax[0]), cfg.bmin[1],
                     cut(box.center.z - hz, cfg.bmin[2], cfg.bmax[2])};
    float bmax[3] = {cut(box.center.x + hx, cfg.bmin[0], cfg.bmax[0]), cfg.bmax[1],
                     cut(box.center.z + hz, cfg.bmin[2], cfg.bmax[2])};
    if (!(bmin[0] < bmax[0] && bmin[2] < bmax[2])) continue;
    rcMarkBoxArea(&ctx, bmin, bmax, RC_NULL_AREA, *chf);
  }
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return std::nullopt;
  if (!rcBuildRegionsMonotone(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return std::nullopt;

  Owned<rcContourSet, rcFreeContourSet> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
    return std::nullopt;
  Owned<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return std::nullopt;
  if (pmesh->npolys == 0) return std::nullopt;
  chf.reset();
  cset.reset();

  return detourTile({pmesh->verts, pmesh->nverts, pmesh->polys, pmesh->areas, pmesh->npolys,
                     pmesh->nvp, pmesh->bmin, pmesh->bmax},
                    cfg, bake);
}

}  // namespace engine
