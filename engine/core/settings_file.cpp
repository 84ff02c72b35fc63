/*
 * Turns a settings file into a map, and a map back into file text. Reading has two stages:
 * readBounded collects the raw bytes and tells a missing file from a damaged one, then the JSON
 * parser feeds those bytes to FlatObjectReader event by event, and the first event that does not
 * fit a flat object ends the parse. The reason for a failure travels up in `why`, and the caller's
 * map is assigned only after the whole text has passed. encodeSettings goes the other way and
 * touches no file.
 */
#include "engine/core/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/errno_text.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Builds the map straight from the parser's events, so a repeated key is seen (a document
// would keep only the last) and nothing nested is ever built.
class FlatObjectReader : public nlohmann::json_sax<Json> {
 public:
  SettingsMap values;
  std::string why;

  bool null() override { return refuse(); }
  bool boolean(bool) override { return refuse(); }
  // The parser reports numbers with a minus sign here and the others through number_unsigned, so
  // the range is split between the two: -2147483648 is taken here, 2147483648 is refused there.
  bool number_integer(number_integer_t v) override {
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
      return refuse();
    return take(static_cast<int32_t>(v));
  }
  bool number_unsigned(number_unsigned_t v) override {
    if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return refuse();
    return take(static_cast<int32_t>(v));
  }
  bool number_float(number_float_t, const string_t&) override { return refuse(); }
  bool string(string_t& v) override { return take(std::move(v)); }
  bool binary(binary_t&) override { return refuse(); }
  bool start_object(size_t) override {
    // A second object can only be a value inside the first, since strict parsing allows nothing
    // after the outer one; key_ then names the key that holds it.
    if (inObject_) return refuse();
    inObject_ = true;
    return true;
  }
  bool key(string_t& k) override {
    // The parser delivers a key's value before the next key, so every earlier key is already in
    // `values` when this looks.
    if (values.count(k)) {
      why = "key \"" + k + "\" appears more than once";
      return false;
    }
    key_ = std::move(k);
    return true;
  }
  bool end_object() override { return true; }
  bool start_array(size_t) override { return refuse(); }
  bool end_array() override { return true; }
  bool parse_error(size_t, const std::string&, const nlohmann::detail::exception& e) override {
    why = std::string("not valid JSON (") + e.what() + ")";
    return false;
  }

 private:
  bool take(SettingsValue v) {
    if (!inObject_) return refuse();
    values.emplace(key_, std::move(v));
    return true;
  }
  // Returning false from an event makes sax_parse stop and return false. Before the opening brace
  // there is no key to name, so `[1]` gives "not a JSON object", while `{"a": [1]}` names a.
  bool refuse() {
    why = inObject_ ? "key \"" + key_ + "\" holds neither a 32-bit integer nor a text"
                    : "not a JSON object";
    return false;
  }
  bool inObject_ = false;
  std::string key_;
};

// The file's bytes, if it is a regular file within the bound.
SettingsRead readBounded(const std::string& path, std::string& text, std::string& why) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for good.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return SettingsRead::kMissing;
    why = errnoText();
    return SettingsRead::kDamaged;
  }
  struct stat st;
  // Failures from here on set `result` instead of returning, so that each path reaches the one
  // close at the end.
  SettingsRead result = SettingsRead::kOk;
  if (::fstat(fd, &st) != 0) {
    why = errnoText();
    result = SettingsRead::kDamaged;
  } else if (!S_ISREG(st.st_mode)) {
    why = "not a regular file";
    result = SettingsRead::kDamaged;
  } else if (static_cast<uint64_t>(st.st_size) > kMaxSettingsFileBytes) {
    why = std::to_string(st.st_size) + " bytes, over the " +
          std::to_string(kMaxSettingsFileBytes >> 20) + " MiB a settings file may hold";
    result = SettingsRead::kDamaged;
  }
  char buf[8192];
  while (result == SettingsRead::kOk) {
    const ssize_t got = ::read(fd, buf, sizeof buf);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      why = errnoText();
      result = SettingsRead::kDamaged;
    } else if (got == 0) {
      break;
    } else if (text.size() + static_cast<size_t>(got) > kMaxSettingsFileBytes) {
      // fstat saw the size at one moment only; a file that grows while it is read is caught here,
      // before the chunk is appended. Exactly 16777216 bytes still pass.
      why = "grew past the " + std::to_string(kMaxSettingsFileBytes >> 20) + " MiB bound";
      result = SettingsRead::kDamaged;
    } else {
      text.append(buf, static_cast<size_t>(got));
    }
  }
  ::close(fd);
  return result;
}

}  // namespace

SettingsRead readSettingsFile(const std::string& path, SettingsMap& out, std::string& why) {
  std::string text;
  const SettingsRead read = readBounded(path, text, why);
  if (read != SettingsRead::kOk) return read;
  if (text.empty()) {
    why = "empty file";
    return SettingsRead::kDamaged;
  }
  // The parser takes a NUL byte for the end of its input; JSON has none outside escapes.
  if (const size_t nul = text.find('\0'); nul != std::string::npos) {
    why = "a NUL byte at offset " + std::to_string(nul);
    return SettingsRead::kDamaged;
  }
  FlatObjectReader reader;
  bool ok = false;
  try {
    ok = Json::sax_parse(text, &reader, Json::input_format_t::json, /*strict=*/true);
  } catch (const std::exception& e) {
    reader.why = e.what();
  }
  if (!ok) {
    why = reader.why.empty() ? "not valid JSON" : reader.why;
    return SettingsRead::kDamaged;
  }
  out = std::move(reader.values);
  return SettingsRead::kOk;
}

std::string encodeSettings(const SettingsMap& values) {
  // An empty map gives `{}` and a newline, which reads back as an empty map; an empty file would
  // count as damage.
  Json doc = Json::object();
  for (const auto& [key, value] : values) {
    if (const auto* i = std::get_if<int32_t>(&value)) {
      doc[key] = *i;
    } else {
      doc[key] = std::get<std::string>(value);
    }
  }
  // The store keeps every text valid UTF-8; replace only guards against a slip.
  return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace engine
