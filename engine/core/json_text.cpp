/*
 * Turns JSON text into a value and a value back into short text. parseJson first scans the raw
 * text for depth, then lets the library build the value, then walks the text again as events to
 * find a key given twice, because the built value no longer shows the repeat. Problems found on
 * the way leave as a DataError that starts with the caller's `where`. jsonPreview serves such
 * messages, quoting a duplicate key here.
 */
#include "engine/core/json_text.h"

#include <set>
#include <vector>

#include "engine/core/data.h"
#include "engine/core/utf8.h"

namespace engine {

namespace {

// Line and column (from 1) of a byte offset, for messages.
std::string position(std::string_view text, size_t at) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < at && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The way to an object as an error quotes it: a deep or long one shows its start.
std::string shortPlace(const std::string& place) {
  constexpr int kShown = 120;
  const std::string cut = cutToCodePoints(place, kShown);
  return cut.size() == place.size() ? place : cut + "...";
}

// Deeper levels of a preview show as "..."; the budget ends it long before this matters.
constexpr int kPreviewDepth = 8;

// The budget covers the whole of `out`, not this call alone. The text may run past it, which is
// how jsonPreview learns that it has to cut.
void preview(const Json& v, std::string& out, size_t budget, int depth) {
  if (out.size() > budget) return;
  if (v.is_array() || v.is_object()) {
    const bool array = v.is_array();
    out += array ? '[' : '{';
    // An empty list or object at this depth still shows as [] or {}, since nothing is left out.
    if (depth >= kPreviewDepth && !v.empty()) {
      out += "...";
    } else {
      bool first = true;
      for (auto it = v.begin(); it != v.end() && out.size() <= budget; ++it) {
        if (!first) out += ',';
        first = false;
        if (!array)
          out += Json(it.key()).dump(-1, ' ', false, Json::error_handler_t::replace) + ':';
        preview(*it, out, budget, depth + 1);
      }
    }
    out += array ? ']' : '}';
    return;
  }
  // One byte more than the budget is kept so that the result still counts as too long. The cut may
  // split a UTF-8 sequence, which dump would throw on without the replace handler.
  if (v.is_string() && v.get_ref<const std::string&>().size() > budget) {
    // Only the start of a long text can show.
    out += Json(v.get_ref<const std::string&>().substr(0, budget + 1))
               .dump(-1, ' ', false, Json::error_handler_t::replace);
    return;
  }
  out += v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Walks the text as events with the keys seen in each open object, and the way down to it.
struct KeyWatch : nlohmann::json_sax<Json> {
  struct Level {
    bool object;
    std::set<std::string> keys;
    std::string key;   // an object's latest key
    size_t items = 0;  // an array's elements begun so far
  };
  std::vector<Level> open;
  std::optional<DuplicateKey> duplicate;

  // Has to run before a nested list or object is pushed, so that the new value counts in its
  // parent and not in itself.
  bool item() {
    if (!open.empty() && !open.back().object) ++open.back().items;
    return true;
  }
  // Stops before the innermost level, which is the object holding the repeated key. A list that
  // has begun two elements gives [1], as the element being walked is already counted.
  std::string place() const {
    std::string out;
    for (size_t i = 0; i + 1 < open.size(); ++i)
      out += open[i].object ? (out.empty() ? "" : ".") + open[i].key
                            : "[" + std::to_string(open[i].items - 1) + "]";
    return out;
  }
  bool key(string_t& k) override {
    Level& level = open.back();
    if (!level.keys.insert(k).second) {
      duplicate = DuplicateKey{k, place()};
      return false;  // stop at the first
    }
    level.key = k;
    return true;
  }
  bool start_object(std::size_t) override {
    item();
    open.push_back({true, {}, {}, 0});
    return true;
  }
  bool start_array(std::size_t) override {
    item();
    open.push_back({false, {}, {}, 0});
    return true;
  }
  bool end_object() override {
    open.pop_back();
    return true;
  }
  bool end_array() override { return end_object(); }
  bool null() override { return item(); }
  bool boolean(bool) override { return item(); }
  bool number_integer(number_integer_t) override { return item(); }
  bool number_unsigned(number_unsigned_t) override { return item(); }
  bool number_float(number_float_t, const string_t&) override { return item(); }
  bool string(string_t&) override { return item(); }
  bool binary(binary_t&) override { return item(); }
  // Ends the walk quietly; parseJson gets its syntax errors from Json::parse, which runs earlier.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }
};

}  // namespace

std::optional<DuplicateKey> firstDuplicateKey(std::string_view text) {
  KeyWatch watch;
  Json::sax_parse(text, &watch);
  return watch.duplicate;
}

// Counts brackets without checking that they match. For `[[1]]` and a limit of 1 it stops at the
// second bracket, sets `at` to 1 and returns 2. Within the limit `at` is left alone.
int jsonTextDepth(std::string_view text, int limit, size_t* at) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so that \" does not end the string.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
      if (depth > limit) {
        if (at) *at = i;
        return depth;
      }
    } else if ((c == ']' || c == '}') && depth > 0) {
      // A stray closing bracket must not take the depth below zero, or later nesting would be
      // undercounted.
      --depth;
    }
  }
  return deepest;
}

Json parseJson(std::string_view text, const std::string& where) {
  size_t at = 0;
  if (jsonTextDepth(text, kMaxJsonDepth, &at) > kMaxJsonDepth)
    throw DataError(where + ": nested deeper than " + std::to_string(kMaxJsonDepth) +
                    " levels at " + position(text, at));
  // out_of_range derives from the library's exception class, so its handler has to stand first.
  try {
    Json parsed = Json::parse(text);
    if (auto d = firstDuplicateKey(text))
      throw DataError(where + ": duplicate key " + jsonPreview(Json(d->key)) +
                      (d->in.empty() ? "" : " in " + shortPlace(d->in)));
    return parsed;
  } catch (const Json::out_of_range& e) {
    // The library's own words for a number like 1e999, which lack the file.
    throw DataError(where + ": a number too large: " + e.what());
  } catch (const Json::exception& e) {
    throw DataError(where + ": not valid JSON: " + e.what());
  }
}

std::string jsonPreview(const Json& value, size_t maxChars) {
  if (maxChars < 4) maxChars = 4;
  std::string out;
  preview(value, out, maxChars, 0);
  if (out.size() <= maxChars) return out;
  // Leaves room for the dots, then steps back while the first byte to be dropped continues a UTF-8
  // sequence. With 60 the cut starts at 57, and moves to 56 if bytes 56 and 57 form one character.
  size_t cut = maxChars - 3;
  while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
  out.resize(cut);
  return out + "...";
}

}  // namespace engine
