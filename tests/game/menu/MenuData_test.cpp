// Menu and ship-screen data that cannot work stops the game at load with the file, the
// object and the field, and the usual exit status for bad data.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/app/Runner.h"
#include "game/Game.h"

namespace {

// A game folder holding only the given scenes.
std::filesystem::path Assets(const std::string& name, const std::vector<std::pair<std::string, std::string>>& scenes) {
  // The process id and the case name keep test processes that run side by side out of each other's
  // folders.
  auto root = std::filesystem::path(::testing::TempDir()) / ("menu-data-" + std::to_string(::getpid()) + "-" + name);
  // Clears what an aborted run may have left. Deleting the folder removes the link to the
  // resources but not the files behind it.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "scenes");
  // The game's own resources (its overlays, sounds and pictures) as they are.
  std::filesystem::create_directory_symlink(std::filesystem::path(HARBOUR_DEFAULT_ASSETS) / "resources",
                                            root / "resources");
  std::string list;
  for (auto& [scene, text] : scenes) {
    // The stream is a temporary that closes at the end of the statement, so the scene is fully on
    // disk before the game reads it.
    std::ofstream(root / "scenes" / (scene + ".json")) << text;
    // The first name gets no comma before it; two scenes A and B give "A", "B".
    list += (list.empty() ? "\"" : ", \"") + scene + "\"";
  }
  std::ofstream(root / "build.json") << "{\"scenes\": [" << list
                                     << "], \"layers\": {\"0\": \"Default\", \"5\": \"UI\"}}";
  return root;
}

struct Outcome {
  int status;
  std::string message;
};

Outcome Start(const std::filesystem::path& assets) {
  std::string errFile = (assets / "stderr.txt").string();
  // The run is limited to 2 frames, so a scene that loads against expectation ends by itself and
  // shows up as a wrong status instead of a hang.
  std::vector<std::string> args = {"harbour", "--headless", "--memory-store", "--frames",
                                   "2",       "--assets",   assets.string()};
  std::vector<const char*> argv;
  // The pointers lead into the strings of args, which must stay unchanged until RunGame returns.
  for (auto& a : args) argv.push_back(a.c_str());
  // The runner reports on stderr: catch it for the message.
  fflush(stderr);
  // The game runs inside this process, so the real stderr is kept as a duplicate and put back
  // afterwards; otherwise later test output would also land in the file.
  int saved = dup(fileno(stderr));
  FILE* file = std::fopen(errFile.c_str(), "w");
  dup2(fileno(file), fileno(stderr));
  int status = engine::RunGame(int(argv.size()), argv.data(), harbour::MakeGameSetup());
  // Flushed before the switch back, so that buffered text reaches the file and not the real
  // stderr.
  fflush(stderr);
  dup2(saved, fileno(stderr));
  close(saved);
  std::fclose(file);
  std::ifstream in(errFile);
  return {status, std::string(std::istreambuf_iterator<char>(in), {})};
}

TEST(MenuData, AMissingPageOrAShortPriceListStopsTheLoadNamingFileObjectAndField) {
  // A menu complete but for LvlSel_SetupP, so that one absent field is the only thing the load can
  // complain about.
  const std::string pages = R"("totalscoretext": "coins", "Menu_Setup": "main", "LvlSel_Setup": "page",
      "Sett_Setup": "page", "DailyBonusPage": "page", "FreeCoinsPage": "page", "ThemeSelectionPage": "page",
      "menu_Bg": "bg", "shipMenu": "page", "watereff": "page", "SoundOn": "page", "SoundOff": "page",
      "Menuu_Btns": ["page", "page", "page", "page", "page", "page"],
      "Sett_Btns": ["page", "page", "page", "page", "page", "page", "page"])";
  // The objects that the ids above point to. They carry the Text and Image components, so those
  // references resolve and the missing page is what gets reported.
  const std::string objects = R"({"name": "Coins", "id": "coins", "components": [{"type": "Text"}]},
      {"name": "Main", "id": "main"}, {"name": "Page", "id": "page"},
      {"name": "Bg", "id": "bg", "components": [{"type": "Image"}]})";
  // Each row is a scene with a single mistake: a page not set, four ships against three prices,
  // and one ship where the screen shows ten.
  struct Case {
    const char* scene;
    std::string text;
    const char* message;
  } cases[] = {
      {"MenuScene",
       R"({"objects": [)" + objects + R"(, {"name": "Menu", "components": [{"type": "MenuManager", )" + pages + "}]}]}",
       "MenuScene.json: object \"Menu\": field \"MenuManager.LvlSel_SetupP\": the menu needs the passenger level page"},
      {"ShipSelectT",
       R"({"objects": [{"name": "S1", "id": "s1"}, {"name": "S2", "id": "s2"}, {"name": "S3", "id": "s3"},
           {"name": "S4", "id": "s4"}, {"name": "Screen", "components": [{"type": "shipSelectionTransport",
           "Allbus": ["s1", "s2", "s3", "s4"], "carsPrice": [0, 1500, 4500]}]}]})",
       "ShipSelectT.json: object \"Screen\": field \"shipSelectionTransport.carsPrice\": 4 ships but only 3 prices"},
      {"ShipSelectP",
       R"({"objects": [{"name": "S1", "id": "s1"}, {"name": "Screen", "components": [{"type": "shipSelectionPassenger",
           "Allbus": ["s1"], "carsPrice": [0]}]}]})",
       "field \"shipSelectionPassenger.Allbus\": this screen shows 10 ships; 1 are listed"},
  };
  for (const Case& c : cases) {
    // The case's scene is the only one in build.json, so it is the one the game starts with.
    auto assets = Assets(c.scene, {{c.scene, c.text}});
    Outcome r = Start(assets);
    EXPECT_EQ(r.status, engine::kExitData) << c.scene;
    // Searched as a part of the output, since other lines may surround the message. The whole
    // captured text is printed if it is not found.
    EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
    std::filesystem::remove_all(assets);
  }
}

}  // namespace
