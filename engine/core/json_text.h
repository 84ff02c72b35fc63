// JSON text as it enters the engine (scene and template files, the scene list, driver lines),
// and values echoed back in error messages.
//
// Nesting is bounded where the text comes in: the engine's readers and the JSON library walk
// values recursively, so a document nested deeper than kMaxJsonDepth is refused before it is
// built. The library keeps the last of two equal keys in one object without a word, so a key
// given twice (a pasted line, a slip) is refused too rather than one of its values dropped. Error
// messages quote a value through jsonPreview, which reads only its first few levels and characters,
// whatever its size or depth. Engine-internal: only engine/ and app/ include it.
#pragma once

#ifndef ARENA_ENGINE_INTERNAL
#error "engine-internal header: game code reaches the engine through engine/api/ only"
#endif

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::json;

// Arrays and objects inside each other, counting the outermost as 1.
inline constexpr int kMaxJsonDepth = 1024;

// The parsed text. Throws DataError "`where`: problem" when it is not valid JSON (with the
// library's position), nests deeper than kMaxJsonDepth (with the line and column), holds a
// number too large for a double, or gives one key twice in an object (with the key and where
// the object lies: `duplicate key "radius" in objects[0].components[1]`).
Json parseJson(std::string_view text, const std::string& where);

struct DuplicateKey {
  std::string key;
  std::string in;  // the object's place, as keys and indices from the root; empty: the root
};
// The first key given twice in one object of the text, at any depth. Invalid text gives
// nothing.
std::optional<DuplicateKey> firstDuplicateKey(std::string_view text);

// Nesting depth of the text's arrays and objects (strings skipped); stops counting at the first
// place that goes past `limit` and returns its byte offset in `at`.
int jsonTextDepth(std::string_view text, int limit, size_t* at = nullptr);

// The value as compact JSON, cut to at most `maxChars` bytes (ending in "..." when cut, never
// inside a UTF-8 sequence). Lists and objects are read only as far as the preview reaches.
std::string jsonPreview(const Json& value, size_t maxChars = 60);

}  // namespace engine
