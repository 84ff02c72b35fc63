/*
 * Turns a resource name into a file path under the content folder and reads it as text, lines or a
 * template. Names are checked before a path is built from them. Templates come from a cache when
 * possible; otherwise they are loaded while their name is held in a set of loads in progress,
 * which is how a template nested in itself is noticed.
 */
#include "engine/core/resources.h"

#include <sstream>

#include "engine/core/data.h"
#include "engine/core/file_text.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// Names from data stay names: a separator or a leading dot would reach outside the folder.
bool plainName(const std::string& name) {
  // The explicit length 3 keeps the null character in the searched set; without it the literal
  // would end there.
  return !name.empty() && name[0] != '.' &&
         name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}
}  // namespace

Resources::Resources(World& world, std::string contentDir)
    : world_(world), dir_(std::move(contentDir)) {}

std::string_view Resources::stripBom(std::string_view text) {
  // Plain char may be signed, and 0xEF would then compare as a negative number.
  if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
      static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF)
    text.remove_prefix(3);
  return text;
}

std::vector<std::string> Resources::splitLines(std::string_view text) {
  text = stripBom(text);
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || text[i] == '\r') {
      out.emplace_back(text.substr(start, i - start));
      // Steps over the second half of "\r\n" so that the pair ends one line: "a\r\n\r\nb" gives
      // "a", "" and "b".
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  if (start < text.size()) out.emplace_back(text.substr(start));
  return out;
}

std::optional<std::string> Resources::text(const std::string& name) {
  if (!plainName(name)) {
    world_.log().error("no resource named " + jsonPreview(Json(name)) + ": not a plain name");
    return std::nullopt;
  }
  std::string file = dir_ + "/resources/" + name + ".txt";
  std::string content;
  switch (readFileText(file, kMaxTextResourceBytes, content)) {
    case FileRead::CannotOpen:
      world_.log().error("missing resource \"" + name + "\" (" + file + ")");
      return std::nullopt;
    case FileRead::TooLarge:
      world_.log().error("resource \"" + name + "\" (" + file + ") is larger than " +
                         sizeLimitText(kMaxTextResourceBytes) + ": not read");
      return std::nullopt;
    case FileRead::Ok:
      break;
  }
  // Decoded as UTF-8: an ill-formed sequence reads as U+FFFD, so a line of them stays a line
  // with something in it.
  return validUtf8(std::string(stripBom(content)));
}

std::vector<std::string> Resources::lines(const std::string& name) {
  auto t = text(name);
  return t ? splitLines(*t) : std::vector<std::string>{};
}

TemplateRef Resources::loadTemplate(const std::string& name) {
  try {
    return requireTemplate(name);
  } catch (const DataError& e) {
    world_.log().error(std::string("cannot load template \"") + name + "\": " + e.what());
    return TemplateRef{name, {}};
  }
}

TemplateRef Resources::requireTemplate(const std::string& name) {
  auto it = templates_.find(name);
  // An entry whose root tests empty is not served but loaded again.
  if (it != templates_.end() && it->second.root) return it->second;
  if (!plainName(name)) {
    world_.log().error("no template named " + jsonPreview(Json(name)) + ": not a plain name");
    return TemplateRef{name, {}};
  }
  std::string file = dir_ + "/templates/" + name + ".json";
  // If A holds B and B holds A, the inner request for A finds the name still in the set and
  // throws, ending what would be endless recursion.
  if (loading_.count(name)) throw DataError(file + ": template \"" + name + "\" contains itself");
  // A limit of 0 reads at most one chunk: only whether the file opens counts here.
  if (std::string probe; readFileText(file, 0, probe) == FileRead::CannotOpen) {
    world_.log().error("missing resource \"" + name + "\" (" + file + ")");
    return TemplateRef{name, {}};
  }
  loading_.insert(name);
  TemplateRef ref{name, {}};
  try {
    ref.root = data::loadTemplateFile(world_, file, name, [&](GameObject& root) {
      if (adjust_) adjust_(name, root);
    });
  } catch (...) {
    // The name must leave the set on failure too, or the next request would be reported as a
    // template containing itself.
    loading_.erase(name);
    throw;
  }
  loading_.erase(name);
  // Reached only after a load that did not throw, so a missing or damaged template is tried
  // afresh, and logged again, at each request.
  templates_[name] = ref;
  return ref;
}

}  // namespace engine
