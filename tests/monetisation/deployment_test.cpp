// Deployment settings: placeholders without a file, values from it never shown in the clear,
// bad entries reported by key; the browser opens only web addresses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/services/browser.h"
#include "engine/services/deployment.h"
#include "monetisation/ads_world.h"

namespace {

// Checks how deployment settings are loaded, masked and reported, and which addresses the browser
// agrees to open. The deployment tests write a small JSON file to the temporary folder, load it
// and compare the settings with their placeholders, which stand wherever no usable value was read.
// The helper replaces a file of the same name, and its unnamed stream closes at the end of the
// statement, so the text is written out before the path is returned.
std::string writeFile(const std::string& name, const std::string& text) {
  std::string path = (std::filesystem::temp_directory_path() / name).string();
  std::ofstream(path) << text;
  return path;
}

TEST(Deployment, MissingFileLeavesThePlaceholders) {
  engine::World world(adsTestContent());
  auto& d = world.system<engine::Deployment>();
  EXPECT_EQ(d.text("audience.appKey"), "YOUR_APP_KEY");
  EXPECT_EQ(d.text("adMediation.publisherId"), std::string(64, '0'));
  EXPECT_EQ(d.integer("audioAds.appId"), 0);
  // text() returns something either way, so isSet is how a caller tells a placeholder from a real
  // value.
  EXPECT_FALSE(d.isSet("audience.appKey"));
  EXPECT_TRUE(world.log().errors().empty());
}

TEST(Deployment, ValuesFromTheFileAreMaskedAndBadEntriesReportedByKey) {
  engine::World world(adsTestContent());
  // The sink swallows the error lines this test provokes; errors() still records them.
  world.log().setErrorSink([](const std::string&) {});
  auto& d = world.system<engine::Deployment>();
  std::string file = writeFile("arena-deployment-test.json", R"({
    "audience": {"appKey": "s3cr3t-k3y-42"},
    "audioAds": {"appId": 123456},
    "videoChannel": {"url": ["not", "text"]},
    "analytics": {"someOther": "x"}
  })");
  // Bad entries do not fail the load: the good ones apply, and the array given for
  // videoChannel.url leaves its placeholder in force.
  ASSERT_TRUE(d.load(file));
  EXPECT_EQ(d.text("audience.appKey"), "s3cr3t-k3y-42");
  EXPECT_EQ(d.integer("audioAds.appId"), 123456);
  EXPECT_EQ(d.text("videoChannel.url"), engine::Deployment::placeholders().at("videoChannel.url"));
  // The value is replaced inside a longer text by its key, so a reader can still tell which
  // setting stood there.
  EXPECT_EQ(d.mask("key=s3cr3t-k3y-42;"), "key=<deployment audience.appKey>;");
  // One error for the array where text was expected and one for the unknown analytics key.
  ASSERT_EQ(world.log().errors().size(), 2u);
  for (const std::string& e : world.log().errors())
    EXPECT_EQ(e.find("s3cr3t"), std::string::npos) << e;
  // This entry is last in the file but reported first, in line with key order, where analytics
  // precedes videoChannel.
  EXPECT_NE(world.log().errors()[0].find("analytics.someOther"), std::string::npos);

  // A failed load also drops what the earlier file had set, so the key is back at its placeholder
  // afterwards.
  EXPECT_FALSE(d.load(writeFile("arena-deployment-bad.json", "{ not json")));
  EXPECT_EQ(d.text("audience.appKey"), "YOUR_APP_KEY");
}

TEST(Deployment, TheAudienceKeyReachesTheSdkButNoDumpOrLog) {
  AdsWorld w;
  w.world.log().setErrorSink([](const std::string&) {});
  // Loaded before the scene, so that the key is in place when the audience SDK receives it during
  // start-up.
  w.world.system<engine::Deployment>().load(
      writeFile("arena-deployment-key.json", R"({"audience": {"appKey": "s3cr3t-k3y-42"}})"));
  w.world.loadSceneNow("Ads");
  w.world.step(0.02);
  ASSERT_EQ(w.records.audience.size(), 1u);
  EXPECT_EQ(w.records.audience[0].args[0], "s3cr3t-k3y-42");
  for (const std::string& line : w.world.log().lines())
    EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << line;
}

TEST(Browser, OpensOnlyPlainWebAddresses) {
  struct Cases {
    const char* url;
    bool opens;
  };
  for (auto [url, opens] : {
           Cases{"https://example.org/c?sub_confirmation=1", true},
           Cases{"HTTP://example.org", true}, Cases{"https://例子.中国/频道", true},
           Cases{"http://", false}, Cases{"file:///etc/passwd", false},
           Cases{"javascript:alert(1)", false}, Cases{"", false}, Cases{"https://a.org/x y", false},
           Cases{"https:///path", false}, Cases{"ftp://a.org", false},
           // Invisible or reordering characters anywhere: the address shown is not the one opened.
           Cases{"https://a.org/\u202Egpj.exe", false},  // right-to-left override
           Cases{"https://a.org/\u2066x\u2069", false},  // isolates
           Cases{"https://a.org\u200E/", false},         // left-to-right mark
           Cases{"https://a.org/\u2028x", false},        // line separator
           Cases{"https://a.org/\u0085x", false},        // next line, a C1 control
           Cases{"https://a.org/\x01", false}, Cases{"https://a.org/\x7f", false},
           Cases{"https://a\u200B.org/", false},  // zero-width space
           Cases{"https://a.org/\uFEFF", false},
           Cases{"https://a.org/\u00A0x", false},   // no-break space
           Cases{"https://a.org/\xC0\xAF", false},  // ill-formed UTF-8
       }) {
    SCOPED_TRACE(url);
    // A new world for each address starts the records and errors at zero, so the counts below
    // belong to this address alone.
    AdsWorld w;
    w.world.log().setErrorSink([](const std::string&) {});
    EXPECT_EQ(w.world.system<engine::Browser>().open(url), opens);
    EXPECT_EQ(w.records.browser.size(), opens ? 1u : 0u);
    // Refused with one line that leaves the address out (it may be a deployment setting).
    ASSERT_EQ(w.world.log().errors().size(), opens ? 0u : 1u);
    if (!opens) {
      // rfind from position 0 can match only at the start, so this is a prefix test.
      EXPECT_EQ(w.world.log().errors()[0].rfind("browser: not opened, ", 0), 0u);
      EXPECT_EQ(w.world.log().errors()[0].find("a.org"), std::string::npos);
    }
  }
}

}  // namespace
