// The include direction of the subsystems, read from the source tree: every
// include points down the order platform <- util <- dialogs <- plot <- (calc,
// cadmodel, imageformats, plots3d) <- minicad <- output <- app, calc includes
// nothing from dialogs, and no folders include each other in a cycle. The
// exceptions left are listed below; the list may only shrink.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The exceptions: "including file -> included file", paths below src/.
const std::set<std::string> ausnahmen = {
};

int rang(const std::string& ordner) {
  static const std::map<std::string, int> r = {
      {"platform", 0}, {"util", 1},         {"dialogs", 2}, {"plot", 3},   {"calc", 4}, {"cadmodel", 4},
      {"imageformats", 4}, {"plots3d", 4}, {"minicad", 5}, {"output", 6}, {"app", 7},
  };
  auto it = r.find(ordner);
  return it == r.end() ? -1 : it->second;
}

struct Include {
  std::string datei, ziel;  // below src/
};

// Every quoted include of a folder under src/ of the files below src/.
std::vector<Include> includes() {
  const fs::path src = TVK_SOURCE_DIR;
  const std::regex muster(R"(^\s*#\s*include\s*"([a-z0-9_]+/[^"]+)\")");
  std::vector<Include> alle;
  for (const auto& e : fs::recursive_directory_iterator(src)) {
    if (!e.is_regular_file()) continue;
    std::string ext = e.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    std::string datei = fs::relative(e.path(), src).generic_string();
    std::ifstream f(e.path());
    std::string zeile;
    std::smatch m;
    while (std::getline(f, zeile))
      if (std::regex_search(zeile, m, muster)) alle.push_back({datei, m[1].str()});
  }
  return alle;
}

std::string ordner(const std::string& pfad) {
  size_t p = pfad.find('/');
  return p == std::string::npos ? std::string() : pfad.substr(0, p);
}

// Why an include breaks the order, or empty.
std::string verstoss(const Include& i) {
  std::string von = ordner(i.datei), nach = ordner(i.ziel);
  if (von.empty() || von == nach) return {};  // main.cpp is above everything
  int a = rang(von), b = rang(nach);
  if (a < 0 || b < 0) return "folder outside the order";
  if (b > a) return "points up";
  if (von == "calc" && nach == "dialogs") return "the engine includes a dialog";
  return {};
}

std::string schluessel(const Include& i) { return i.datei + " -> " + i.ziel; }

TEST(Includes, PointDownTheSubsystemOrder) {
  std::vector<Include> alle = includes();
  ASSERT_GT(alle.size(), 100u) << "source tree not found at " << TVK_SOURCE_DIR;
  std::set<std::string> gesehen;
  for (const Include& i : alle) {
    std::string grund = verstoss(i);
    if (grund.empty()) continue;
    gesehen.insert(schluessel(i));
    EXPECT_TRUE(ausnahmen.count(schluessel(i))) << schluessel(i) << ": " << grund;
  }
  // An exception that no longer occurs leaves the list.
  for (const std::string& a : ausnahmen) EXPECT_TRUE(gesehen.count(a)) << a << " no longer occurs: remove it";
  std::cout << "include exceptions left: " << ausnahmen.size() << "\n";
}

// The folder graph without the listed exceptions has no cycle.
TEST(Includes, NoCycleBetweenFolders) {
  std::map<std::string, std::set<std::string>> kanten;
  std::map<std::pair<std::string, std::string>, std::string> beispiel;
  for (const Include& i : includes()) {
    std::string von = ordner(i.datei), nach = ordner(i.ziel);
    if (von.empty() || von == nach || ausnahmen.count(schluessel(i))) continue;
    kanten[von].insert(nach);
    beispiel.emplace(std::pair{von, nach}, schluessel(i));
  }
  std::map<std::string, int> farbe;  // 0 new, 1 on the path, 2 done
  std::vector<std::string> pfad;
  std::function<void(const std::string&)> besuche = [&](const std::string& v) {
    farbe[v] = 1;
    pfad.push_back(v);
    for (const std::string& w : kanten[v]) {
      if (farbe[w] == 1) {
        std::string kreis;
        auto it = std::find(pfad.begin(), pfad.end(), w);
        for (; it != pfad.end(); ++it) kreis += *it + " -> ";
        ADD_FAILURE() << "include cycle " << kreis << w << " (e.g. " << beispiel[{v, w}] << ")";
      } else if (farbe[w] == 0) {
        besuche(w);
      }
    }
    pfad.pop_back();
    farbe[v] = 2;
  };
  for (const auto& [v, _] : kanten)
    if (farbe[v] == 0) besuche(v);
}

}  // namespace
