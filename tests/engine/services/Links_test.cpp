// Outside links: looked up by name, only web addresses accepted.
#include "engine/services/Links.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Fixture that gives a test its own asset folder with a links.json, a world rooted there, and the
// messages logged on the "links" channel.
class LinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side out of each other's folder; tests
    // within one process reuse the path, which TearDown empties.
    root = std::filesystem::temp_directory_path() / ("harbour-links-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // world is built. "plain" shows that the scheme may be in capitals; the entries after it are
    // refused for scheme, space, empty host or not being a string.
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
    // A fatal failure in SetUp keeps the test body from running, so no link is tried unless
    // headless mode is on.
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
    // Fatal on a wrong count, because lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u) << c.name << ": one log line either way";
    EXPECT_NE(lines[0].find(c.name), std::string::npos) << lines[0];
  }
}

TEST_F(LinksTest, AnAddressTooLongForTheOpenerIsRefused) {
  // 200,000 letters exceed the 131,072 bytes that Linux allows for a single program argument.
  std::ofstream(root / "links.json") << R"({"long": "https://example.com/)" + std::string(200000, 'a') + "\"}";
  EXPECT_FALSE(OpenLink("long"));
}

TEST_F(LinksTest, AFolderOrDamagedFileInPlaceOfTheLinksOnlyFailsTheLink) {
  // The file must go before a folder can take its name. The folder's error in the log shows that
  // links.json is read at the call, not kept from SetUp.
  std::filesystem::remove(root / "links.json");
  std::filesystem::create_directory(root / "links.json");
  EXPECT_FALSE(OpenLink("developerPage"));
  std::filesystem::remove(root / "links.json");
  // 1e400 is beyond the largest double, about 1.8e308, so the parser reports an overflow; the call
  // must turn that into false.
  std::ofstream(root / "links.json") << R"({"developerPage": 1e400})";
  EXPECT_FALSE(OpenLink("developerPage"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("is a directory"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("number overflow"), std::string::npos) << lines[1];
}

// With a window the link goes to the desktop's opener; it counts as opened only when one ran.
TEST_F(LinksTest, OpenedWithAWindowOnlyWhenTheOpenerStarts) {
  // Copied into a string, since the pointer from getenv need not stay valid once setenv changes
  // the variable.
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  std::filesystem::create_directories(root / "bin");
  std::ofstream(root / "bin" / "xdg-open") << "#!/bin/sh\nexit 0\n";
  std::filesystem::permissions(root / "bin" / "xdg-open", std::filesystem::perms::owner_all);
  Links::SetHeadless(false);

  setenv("PATH", (root / "nowhere").c_str(), 1);
  EXPECT_FALSE(OpenLink("developerPage")) << "no opener installed";
  setenv("PATH", (root / "bin").c_str(), 1);
  EXPECT_TRUE(OpenLink("developerPage"));

  // Headless mode and PATH hold for the whole process, so both are put back before the ASSERT,
  // which could leave early and let later tests start a browser.
  Links::SetHeadless(true);
  setenv("PATH", path.c_str(), 1);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("xdg-open did not start (No such file or directory)"), std::string::npos) << lines[0];
}

TEST(LinksFile, ShippedLinksAreAllAccepted) {
  World w(HARBOUR_DEFAULT_ASSETS);
  for (const char* name : {"developerPage", "socialPage", "videoChannel", "photoPage"})
    EXPECT_TRUE(OpenLink(name)) << name;
}

}  // namespace
