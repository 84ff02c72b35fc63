// Resources by name from the content folder:
//   text      content/resources/NAME.txt (UTF-8; a leading byte-order mark is dropped, an
//             ill-formed sequence reads as U+FFFD)
//   template  content/templates/NAME.json, loaded once and cached for the world's life
// A missing resource, or a text larger than kMaxTextResourceBytes (engine/core/file_text.h), is
// logged with its name and file and gives an empty result. So is a damaged
// template asked for with loadTemplate: the game goes on without it. The loaders of scenes and
// templates use requireTemplate, which lets a damaged template stop the load (DataError).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "assets.h"

namespace engine {

class World;
class GameObject;

class Resources {
 public:
  Resources(World& world, std::string contentDir);
  std::optional<std::string> text(const std::string& name);
  // The text split into lines at "\n", "\r\n" or a lone "\r"; a final line break does not
  // start an empty line.
  std::vector<std::string> lines(const std::string& name);
  // Never throws: a template that is missing or damaged (bad JSON, bad fields, a copy of
  // itself) is logged with its file and gives an empty result.
  TemplateRef loadTemplate(const std::string& name);
  // As loadTemplate, but a damaged template throws DataError naming its file (a missing one is
  // still logged and empty).
  TemplateRef requireTemplate(const std::string& name);
  // Called with each template as it is loaded, after its own fields and before the first copy
  // of it is made, so every copy carries what it changes: copies nested in templates loaded
  // later, and copies made during play. A DataError it throws fails that template's load.
  // Templates already loaded stay as they are: set it before the first scene loads.
  using TemplateAdjuster = std::function<void(const std::string& name, GameObject& root)>;
  void setTemplateAdjuster(TemplateAdjuster adjust) { adjust_ = std::move(adjust); }
  // Drops the byte-order mark and splits into lines (exposed for tests).
  static std::vector<std::string> splitLines(std::string_view text);
  static std::string_view stripBom(std::string_view text);

 private:
  World& world_;
  std::string dir_;
  std::map<std::string, TemplateRef> templates_;
  std::set<std::string> loading_;
  TemplateAdjuster adjust_;
};

}  // namespace engine
