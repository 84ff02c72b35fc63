#include "engine/core/json_text.h"

#include "engine/core/data.h"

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

// Deeper levels of a preview show as "..."; the budget ends it long before this matters.
constexpr int kPreviewDepth = 8;

void preview(const Json& v, std::string& out, size_t budget, int depth) {
  if (out.size() > budget) return;
  if (v.is_array() || v.is_object()) {
    const bool array = v.is_array();
    out += array ? '[' : '{';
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
  if (v.is_string() && v.get_ref<const std::string&>().size() > budget) {
    // Only the start of a long text can show.
    out += Json(v.get_ref<const std::string&>().substr(0, budget + 1))
               .dump(-1, ' ', false, Json::error_handler_t::replace);
    return;
  }
  out += v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

int jsonTextDepth(std::string_view text, int limit, size_t* at) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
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
  try {
    return Json::parse(text);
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
  size_t cut = maxChars - 3;
  while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
  out.resize(cut);
  return out + "...";
}

}  // namespace engine
