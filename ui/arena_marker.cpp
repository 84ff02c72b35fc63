#include "ui/arena_marker.h"

#include <algorithm>
#include <cmath>

#include "engine/api/math.h"
#include "engine/api/render.h"
#include "engine/api/services.h"
#include "weapons/match_port.h"

ENGINE_REGISTER(ArenaMarker, engine::Component)

namespace {

// How far from `from` along the unit `dir` the point stays inside [lo, hi] (`from` inside).
float reach(engine::Vec2 from, engine::Vec2 dir, engine::Vec2 lo, engine::Vec2 hi) {
  float t = 1e9f;
  if (dir.x > 0) t = std::min(t, (hi.x - from.x) / dir.x);
  if (dir.x < 0) t = std::min(t, (lo.x - from.x) / dir.x);
  if (dir.y > 0) t = std::min(t, (hi.y - from.y) / dir.y);
  if (dir.y < 0) t = std::min(t, (lo.y - from.y) / dir.y);
  return std::max(t, 0.0f);
}

}  // namespace

void ArenaMarker::awake() {
  image_ = engine::Ref<engine::Image>(gameObject().getComponent<engine::Image>());
}

void ArenaMarker::update() {
  engine::Image* image = image_.get();
  if (!image) return;
  const MatchPort* match = MatchPort::of(world());
  const engine::GameObject* player = match ? match->humanPlayer() : nullptr;
  const engine::ArenaSettings& arena = world().sceneSettings().arena;
  const engine::Vec3 at = player ? player->position() : engine::Vec3{};
  const engine::Vec2 home = arena.centre() - engine::Vec2{at.x, at.z};
  const float far = std::hypot(home.x, home.y);
  // Paused, a panel (pause, settings, an advertisement) covers the match: the marker waits.
  const bool lost = player && !player->isBeingRemoved() && arena.outline.size() >= 3 &&
                    !arena.contains({at.x, at.z}) && far > 1e-3f && std::isfinite(far) &&
                    world().time().timeScale > 0;
  image->setEnabled(lost);
  if (!lost) return;

  // World x is screen x and world z screen up: the way home on the floor is the way on screen.
  const engine::Vec2 dir{home.x / far, home.y / far};
  const engine::Screen& screen = world().screen();
  const auto w = static_cast<float>(screen.width()), h = static_cast<float>(screen.height());
  const engine::SafeArea& safe = screen.safeArea();
  const engine::Rect r = image->screenRect();
  const float keep = 0.5f * std::hypot(r.width, r.height) + 0.25f * std::max(r.width, r.height);
  engine::Vec2 lo{static_cast<float>(safe.left) + keep, static_cast<float>(safe.bottom) + keep};
  engine::Vec2 hi{w - static_cast<float>(safe.right) - keep,
                  h - static_cast<float>(safe.top) - keep};
  // A safe area too small for the marker: its middle.
  if (lo.x > hi.x) lo.x = hi.x = (lo.x + hi.x) / 2;
  if (lo.y > hi.y) lo.y = hi.y = (lo.y + hi.y) / 2;
  engine::Vec2 from{w / 2, h / 2};
  if (engine::Camera* camera = engine::Camera::main(world()))
    from = camera->worldToScreen(at, w, h);
  from = {std::clamp(from.x, lo.x, hi.x), std::clamp(from.y, lo.y, hi.y)};
  image->setScreenPosition(from + dir * reach(from, dir, lo, hi));
  gameObject().setLocalRotation(engine::Quat::euler(0, 0, engine::mathf::atan2Deg(dir.y, dir.x)));
}
