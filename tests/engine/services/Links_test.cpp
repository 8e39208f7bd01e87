// Outside links: looked up by name, only web addresses accepted.
#include "engine/services/Links.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

class LinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() / ("harbour-links-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    std::ofstream(root / "links.json") << R"json({
      "developerPage": "https://developer.example.com/",
      "plain": "HTTP://example.org/a?b=c",
      "script": "javascript:alert(1)",
      "local": "file:///etc/passwd",
      "spaced": "https://example.com/a b",
      "noHost": "https:///path",
      "number": 5})json";
    world = std::make_unique<World>(root);
    log::SetSink([this](log::Level, std::string_view channel, std::string_view message) {
      if (channel == "links") lines.emplace_back(message);
    });
    ASSERT_TRUE(Links::headless()) << "headless by default: tests never start a browser";
  }
  void TearDown() override {
    log::SetSink({});
    world.reset();
    std::filesystem::remove_all(root);
  }
  std::filesystem::path root;
  std::unique_ptr<World> world;
  std::vector<std::string> lines;
};

TEST_F(LinksTest, OnlyNamedWebAddressesOpen) {
  struct Case {
    const char* name;
    bool opens;
  };
  for (const Case& c : {Case{"developerPage", true}, Case{"plain", true}, Case{"script", false}, Case{"local", false},
                        Case{"spaced", false}, Case{"noHost", false}, Case{"number", false}, Case{"missing", false}}) {
    lines.clear();
    EXPECT_EQ(OpenLink(c.name), c.opens) << c.name;
    ASSERT_EQ(lines.size(), 1u) << c.name << ": one log line either way";
    EXPECT_NE(lines[0].find(c.name), std::string::npos) << lines[0];
  }
}

TEST(LinksFile, ShippedLinksAreAllAccepted) {
  World w(HARBOUR_DEFAULT_ASSETS);
  for (const char* name : {"developerPage", "socialPage", "videoChannel", "photoPage"})
    EXPECT_TRUE(OpenLink(name)) << name;
}

}  // namespace
