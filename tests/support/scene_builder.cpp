/*
 * Turns short calls into world objects, colliders, settings and templates for a test. The builder
 * holds no state beyond its world reference, so every call acts on that world at once; setup calls
 * return the builder for chaining, object calls the thing they made.
 */
#include "support/scene_builder.h"

// The one place where tests reach the world's loader calls and the navigation system: a scene
// file's settings, a template's root and the floor's mesh are made the way a scene load makes
// them.
#include "engine/core/world.h"
#include "engine/core/world_internals.h"
#include "engine/nav/navigation.h"

#include <stdexcept>

SceneBuilder& SceneBuilder::settings(const engine::SceneSettings& s) {
  engine::WorldInternals::applySceneSettings(world_, s);
  return *this;
}

SceneBuilder& SceneBuilder::layers(std::vector<std::string> names,
                                   std::vector<std::pair<std::string, std::string>> meet) {
  // Starts from a copy of the current settings, so that only the layer names and pairs change. Old
  // pairs are dropped, not added to: leaving out `meet` ends with no pair listed.
  engine::SceneSettings s = world_.sceneSettings();
  s.layers = std::move(names);
  s.collide.clear();
  for (auto& [a, b] : meet) s.collide.push_back({a, b});
  return settings(s);
}

SceneBuilder& SceneBuilder::floor(const engine::ArenaSettings& arena) {
  engine::WorldInternals::system<engine::Navigation>(world_).build(arena);
  return *this;
}

engine::GameObject& SceneBuilder::object(std::string name, engine::Vec3 at,
                                         engine::ObjectRef parent) {
  // Resolved in this world by its id, whichever world was made last.
  engine::GameObject& o =
      *engine::WorldInternals::resolve(world_, world_.create(std::move(name), parent).id());
  o.setPosition(at);
  return o;
}

engine::GameObject& SceneBuilder::tagged(std::string name, std::string tag, engine::Vec3 at) {
  engine::GameObject& o = object(std::move(name), at);
  o.setTag(std::move(tag));
  return o;
}

engine::GameObject& SceneBuilder::onLayer(engine::GameObject& o, const std::string& layer) {
  const int index = world_.sceneSettings().layerIndex(layer);
  // A misspelt or undeclared layer stops the test here, so layers() or settings() has to name it
  // beforehand.
  if (index < 0) throw std::invalid_argument("the scene has no layer " + layer);
  o.setLayer(index);
  return o;
}

engine::SphereCollider& SceneBuilder::sphere(engine::GameObject& o, float radius, bool trigger) {
  // Size and trigger flag are set after the component has been added, so the collider exists with
  // its defaults until then.
  auto* c = o.addComponent<engine::SphereCollider>();
  c->radius = radius;
  c->isTrigger = trigger;
  return *c;
}

engine::BoxCollider& SceneBuilder::box(engine::GameObject& o, engine::Vec3 size, bool trigger) {
  auto* c = o.addComponent<engine::BoxCollider>();
  c->size = size;
  c->isTrigger = trigger;
  return *c;
}

engine::TemplateRef SceneBuilder::templateTree(std::string name) {
  // The name is needed twice, in the reference and on the root, and each use moves its own string
  // away.
  std::string n = name;
  return engine::TemplateRef{std::move(n),
                             engine::WorldInternals::createTemplateRoot(world_, std::move(name))};
}

engine::TemplateRef SceneBuilder::loadTemplate(const std::string& name) {
  return world_.resources().loadTemplate(name);
}
