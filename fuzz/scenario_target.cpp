// Fuzz target: the driver's scenario reader, on a fresh driver per input. The store line opens
// a scratch folder whatever it names, the deployment line reads the sample file, and lines
// asking for very long runs are dropped: a scenario may rightly run for hours, which is no fault.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/driver/driver.h"
#include "engine/core/log.h"
#include "engine/core/store.h"
#include "engine/services/deployment.h"
#include "fuzz/scratch.h"

namespace {

bool isLongRun(const std::string& text) {
  const driver::Json line = driver::Json::parse(text, nullptr, false);
  if (!line.is_object()) return false;
  double dt = 1.0 / 60.0;
  if (auto it = line.find("dt"); it != line.end() && it->is_number()) dt = it->get<double>();
  if (auto it = line.find("frames"); it != line.end() && it->is_number())
    return it->get<double>() > 60;
  if (auto it = line.find("seconds"); it != line.end() && it->is_number())
    return !(it->get<double>() / dt <= 60);
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::Scratch scratch("scenario");
  scratch.clear();
  std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
  std::string kept, text;
  while (std::getline(lines, text))
    if (!isLongRun(text)) kept += text + "\n";

  driver::Driver d(ARENA_CONTENT_DIR);
  d.world().log().setErrorSink([](const std::string&) {});
  d.addCommand("store", [](driver::Driver& drv, const driver::Json& v, const driver::Json&) {
    if (!v.is_string()) throw std::runtime_error("store: expected a folder");
    drv.world().store().open(scratch.dir());
  });
  d.addCommand("deployment", [](driver::Driver& drv, const driver::Json&, const driver::Json&) {
    drv.world().system<engine::Deployment>().load(ARENA_CONTENT_DIR "/deployment.sample.json");
  });
  std::istringstream in(kept);
  std::ostringstream out, err;
  d.run(in, out, err);
  return 0;
}
