// How the window picks its renderer without an OpenGL context where the platform tells: the
// clues that mean OpenGL could only run on the processor, and the renderer strings that say so
// once a context exists.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/gl_clues.h"
#include "platform/sdl/window_renderer.h"

namespace {

using platform::GlClues;
using Extensions = std::optional<std::vector<std::string>>;

// What Xvfb 21 offers: GLX, but no way to render on a GPU.
const std::vector<std::string> kXvfb = {
    "Generic Event Extension", "SHAPE", "MIT-SHM", "XTEST", "RANDR", "Present", "XVideo", "GLX"};

std::vector<std::string> with(std::vector<std::string> list, const std::string& extension) {
  list.push_back(extension);
  return list;
}

TEST(GlClues, SoftwareOnlyWhereThePlatformSaysSo) {
  struct Case {
    const char* name;
    GlClues clues;
    bool processorOnly;
  } cases[] = {
      {"Xvfb", {"x11", std::nullopt, kXvfb}, true},
      {"a server with no extensions at all",
       {"x11", std::nullopt, std::vector<std::string>{}},
       true},
      {"Mesa on a GPU (DRI3)", {"x11", std::nullopt, with(kXvfb, "DRI3")}, false},
      {"an older server (DRI2)", {"x11", std::nullopt, with(kXvfb, "DRI2")}, false},
      {"NVIDIA's driver", {"x11", std::nullopt, with(kXvfb, "NV-GLX")}, false},
      {"extensions not listed", {"x11", std::nullopt, std::nullopt}, false},
      {"another video driver", {"wayland", std::nullopt, std::nullopt}, false},
      {"an X list under another driver", {"wayland", std::nullopt, kXvfb}, false},
      {"LIBGL_ALWAYS_SOFTWARE=1", {"wayland", "1", std::nullopt}, true},
      {"LIBGL_ALWAYS_SOFTWARE=true over DRI3", {"x11", "true", with(kXvfb, "DRI3")}, true},
      {"LIBGL_ALWAYS_SOFTWARE=YES", {"x11", "YES", with(kXvfb, "DRI3")}, true},
      {"LIBGL_ALWAYS_SOFTWARE=y", {"x11", "y", with(kXvfb, "DRI3")}, true},
      {"LIBGL_ALWAYS_SOFTWARE=0", {"x11", "0", with(kXvfb, "DRI3")}, false},
      {"LIBGL_ALWAYS_SOFTWARE=false", {"x11", "false", with(kXvfb, "DRI3")}, false},
      {"LIBGL_ALWAYS_SOFTWARE empty", {"x11", "", with(kXvfb, "DRI3")}, false},
      // Readers of the variable disagree on other values: the renderer string decides.
      {"LIBGL_ALWAYS_SOFTWARE=2", {"x11", "2", with(kXvfb, "DRI3")}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string why = platform::processorOnlyGl(c.clues);
    EXPECT_EQ(!why.empty(), c.processorOnly) << why;
  }
}

TEST(GlClues, TheReasonNamesTheClue) {
  EXPECT_EQ(platform::processorOnlyGl({"x11", std::nullopt, kXvfb}),
            "the X server offers no DRI3, DRI2 or NV-GLX");
  EXPECT_EQ(platform::processorOnlyGl({"x11", "1", kXvfb}), "LIBGL_ALWAYS_SOFTWARE is 1");
}

TEST(WindowRenderer, RendererStringsOfProcessorRasterisers) {
  struct Case {
    const char* renderer;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.renderer ? c.renderer : "null");
    EXPECT_EQ(platform::isSoftwareGl(c.renderer), c.software);
  }
}

}  // namespace
