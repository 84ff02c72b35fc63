// Resources by name from the content folder:
//   text      content/resources/NAME.txt (UTF-8; a leading byte-order mark is dropped, an
//             ill-formed sequence reads as U+FFFD)
//   template  content/templates/NAME.json, loaded once and cached for the world's life
// A missing resource, or a text larger than kMaxTextResourceBytes (engine/core/file_text.h), is
// logged with its name and file and gives an empty result. So is a damaged
// template asked for with loadTemplate: the game goes on without it. The loaders of scenes and
// templates use requireTemplate, which lets a damaged template stop the load (DataError).
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/assets.h"

namespace engine {

class World;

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
  // Drops the byte-order mark and splits into lines (exposed for tests).
  static std::vector<std::string> splitLines(std::string_view text);
  static std::string_view stripBom(std::string_view text);

 private:
  World& world_;
  std::string dir_;
  std::map<std::string, TemplateRef> templates_;
  std::set<std::string> loading_;
};

}  // namespace engine
