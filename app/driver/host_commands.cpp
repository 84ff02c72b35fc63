// Scenario lines for the host activity, the service SDKs, the browser and the deployment
// settings. The driver's world runs with recording stand-ins behind every one of them.
#include <memory>

#include "app/driver/driver.h"
#include "app/driver/scenario_error.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/services/deployment.h"
#include "engine/services/host.h"
#include "platform/standin/recording_host.h"
#include "platform/standin/recording_sdks.h"

namespace driver {

namespace {

// State shared by the host commands and dumps. The raw pointer is good only while the Host service
// keeps this backend, so the backend must not be replaced while those commands are registered.
struct StandIns {
  standin::RecordingHost* host = nullptr;  // owned by the world's Host service
  standin::StandInRecords records;
};

// Values that may carry a deployment setting are masked before they are printed.
Json masked(Driver& d, const std::string& text) {
  return d.world().system<engine::Deployment>().mask(text);
}

// Turns one record into a list of {"call": name, "args": [...]} entries in recorded order. Each
// argument goes through masked, so a new dump of SDK calls should be built on this function too.
Json calls(Driver& d, const standin::SdkRecord& record) {
  Json list = Json::array();
  for (const standin::SdkCall& c : record) {
    Json args = Json::array();
    for (const std::string& a : c.args) args.push_back(masked(d, a));
    list.push_back({{"call", c.call}, {"args", args}});
  }
  return list;
}

void host(StandIns& s, const Json& v) {
  // null unplugs the host, and an object plugs it in before its fields are set. An empty object
  // therefore just plugs it in.
  if (v.is_null()) {
    s.host->setPlugged(false);
    return;
  }
  s.host->setPlugged(true);
  for (const auto& [field, value] : objectArg(v, "host").items())
    s.host->setField(field, textArg(value, "host " + field));
}

void hostReply(Driver& d, StandIns& s, const Json& v, const Json& line) {
  // The operation used when the line does not name one.
  std::string operation = "ReceiveRewardFromAndroid";
  if (line.contains("operation")) operation = textArg(line["operation"], "host_reply operation");
  // A dropped reply is only a note, so a scenario can go on past it and look at what follows.
  if (!s.host->reply(operation, textArg(v, "host_reply")))
    d.note("the host's reply was dropped (too long, or too many waiting)");
}

void sdk(Driver& d, const Json& v, const Json& line) {
  // The tag goes with every interstitial and rewarded report on the line; audio_ads takes a number
  // and does not use it.
  std::string tag = "default";
  if (line.contains("tag")) tag = textArg(line["tag"], "sdk tag");
  // One line may report several states, for example an interstitial and a rewarded one, and they
  // are delivered one after another without a frame between them.
  for (const auto& [which, state] : objectArg(v, "sdk").items()) {
    if (which == "interstitial") {
      d.world().system<engine::AdMediation>().reportInterstitial(textArg(state, "sdk " + which),
                                                                 tag);
    } else if (which == "rewarded") {
      d.world().system<engine::AdMediation>().reportRewarded(textArg(state, "sdk " + which), tag);
    } else if (which == "audio_ads") {
      d.world().system<engine::AudioAdsSdk>().report(
          static_cast<int32_t>(integerArg(state, "sdk audio_ads", 0, 1000)));
    } else {
      throw ScenarioError("sdk: expected interstitial, rewarded or audio_ads, got " + which);
    }
  }
}

void screen(Driver& d, const Json& v) {
  if (!v.is_array() || v.size() != 2) throw ScenarioError("screen: expected [width, height]");
  // Both sizes start at 1, so a scenario cannot ask for a screen without width or height.
  d.world().screen().setSize(static_cast<int>(integerArg(v[0], "screen width", 1, 100000)),
                             static_cast<int>(integerArg(v[1], "screen height", 1, 100000)));
}

}  // namespace

void addHostCommands(Driver& d) {
  // Each lambda below that needs this state holds its own shared pointer to it, so it lives as
  // long as any of those commands or dumps is registered.
  auto s = std::make_shared<StandIns>();
  auto backend = std::make_unique<standin::RecordingHost>();
  // The pointer has to be taken before the move on the next line, which leaves backend empty.
  s->host = backend.get();
  d.world().system<engine::Host>().setBackend(std::move(backend));
  s->records.install(d.world());

  d.addCommand("host", [s](Driver&, const Json& v, const Json&) { host(*s, v); });
  d.addCommand("host_reply",
               [s](Driver& d, const Json& v, const Json& l) { hostReply(d, *s, v, l); },
               {"operation"});
  d.addCommand("sdk", sdk, {"tag"});
  d.addCommand("screen", [](Driver& d, const Json& v, const Json&) { screen(d, v); });
  // A root copy of a template, as a scene that places it would make (the publisher bridge
  // belongs to the first scene of the build).
  d.addCommand("instantiate", [](Driver& d, const Json& v, const Json&) {
    // Unlike spawn, this gives no position, rotation or parent, so the copy is made with whatever
    // instantiate(t) uses by itself.
    std::string name = textArg(v, "instantiate");
    engine::TemplateRef t = d.world().resources().requireTemplate(name);
    if (!t) throw ScenarioError("instantiate: no template " + name);
    d.world().instantiate(t);
  });
  d.addCommand("deployment", [](Driver& d, const Json& v, const Json&) {
    // The path is used exactly as written in the line, and a failed load ends the run instead of
    // continuing without the settings.
    if (!d.world().system<engine::Deployment>().load(textArg(v, "deployment")))
      throw ScenarioError("deployment: cannot read " + v.get<std::string>());
  });

  d.addDump("host_calls", [s](Driver& d) {
    Json list = Json::array();
    for (const standin::HostCall& c : s->host->calls())
      list.push_back({{"method", c.method}, {"arg", c.arg ? masked(d, *c.arg) : Json(nullptr)}});
    return list;
  });
  // This dump and the four after it differ only in the record they read. They go through s at the
  // time of the dump and do not copy anything at registration.
  d.addDump("ad_mediation_calls", [s](Driver& d) { return calls(d, s->records.adMediation); });
  d.addDump("analytics_calls", [s](Driver& d) { return calls(d, s->records.analytics); });
  d.addDump("audio_ads_calls", [s](Driver& d) { return calls(d, s->records.audioAds); });
  d.addDump("audience_calls", [s](Driver& d) { return calls(d, s->records.audience); });
  d.addDump("browser_calls", [s](Driver& d) { return calls(d, s->records.browser); });
  d.addDump("errors", [](Driver& d) { return Json(d.world().log().errors()); });
}

}  // namespace driver
