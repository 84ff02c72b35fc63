#include "app/driver/duplicate_keys.h"

#include <set>
#include <vector>

#include "engine/core/data.h"

namespace driver {

namespace {

// Walks the text as events, with one set of keys per open object (arrays get an empty slot so
// the ends pair up).
struct KeyWatch : nlohmann::json_sax<engine::Json> {
  std::vector<std::set<std::string>> open;
  std::optional<std::string> duplicate;

  bool key(string_t& k) override {
    if (!open.back().insert(k).second) {
      duplicate = k;
      return false;  // stop at the first
    }
    return true;
  }
  bool start_object(std::size_t) override {
    open.emplace_back();
    return true;
  }
  bool end_object() override {
    open.pop_back();
    return true;
  }
  bool start_array(std::size_t) override {
    open.emplace_back();
    return true;
  }
  bool end_array() override {
    open.pop_back();
    return true;
  }
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }
};

}  // namespace

std::optional<std::string> firstDuplicateKey(const std::string& text) {
  KeyWatch watch;
  engine::Json::sax_parse(text, &watch);
  return watch.duplicate;
}

}  // namespace driver
