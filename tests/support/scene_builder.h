// Builds a test scene by hand: objects at a placement with a tag and a layer, colliders,
// template trees and the scene's settings. Tests build their worlds through this (or through
// scene files), never through the engine's loader internals.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/api/physics.h"
#include "engine/api/world.h"

class SceneBuilder {
 public:
  explicit SceneBuilder(engine::World& world) : world_(world) {}

  // The scene's settings, as a scene file's "settings" would set them. Call it before the
  // first collider exists: physics reads the layer matrix when it is first used.
  SceneBuilder& settings(const engine::SceneSettings& s);
  // Layer names by index and the pairs of layers that meet.
  SceneBuilder& layers(std::vector<std::string> names,
                       std::vector<std::pair<std::string, std::string>> meet = {});

  // Builds the navigation mesh of a walkable floor now, as a scene load would.
  SceneBuilder& floor(const engine::ArenaSettings& arena);

  engine::GameObject& object(std::string name, engine::Vec3 at = {}, engine::ObjectRef parent = {});
  engine::GameObject& tagged(std::string name, std::string tag, engine::Vec3 at = {});
  // Puts the object on a named layer of the scene's settings.
  engine::GameObject& onLayer(engine::GameObject& o, const std::string& layer);
  engine::SphereCollider& sphere(engine::GameObject& o, float radius, bool trigger = false);
  engine::BoxCollider& box(engine::GameObject& o, engine::Vec3 size, bool trigger = false);

  // An empty template tree kept apart from the scene (never active); World::instantiate copies
  // it.
  engine::TemplateRef templateTree(std::string name);
  // A template of the world's content folder.
  engine::TemplateRef loadTemplate(const std::string& name);

 private:
  engine::World& world_;
};
