// The print manager's restore without a copy from the host: data that never
// had a file are written to a free "Noname" file of the temporary folder,
// read back from it after the run, and the file goes; the list stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "meldeprotokoll.h"
#include "output/allesdrucken.h"
#include "platform/textfile.h"
#include "testsupport.h"
#include "util/dateien.h"

namespace {

struct Wirt : tallesdrucken {
  Wirt() : tallesdrucken("tst") {}
  void getbreitehoehe() override { setbreitehoehe(210, 297); }
  bool myeinlesen(int32_t nr) override {
    gelesen.push_back(getname(nr));
    gelesenda = std::filesystem::exists(getname(nr));
    return true;
  }
  void myspeichern(const std::string& name) override {
    gespeichert.push_back(name);
    tvktest::schreibe(name, {"Daten"});
  }
  bool gesichert() override { return true; }
  std::vector<std::string> gelesen, gespeichert;
  bool gelesenda = false;
};

TEST(Allesdrucken, OhneKopieUeberEineDatei) {
  tvktest::Meldeprotokoll meldungen;
  Wirt w;
  w.aktname = "";  // never saved
  int32_t wg = 0;
  // Without a file in the list nothing is printed; the data come back all the same.
  w.druckenmitwiederherstellen(nullptr, wg, "x");
  ASSERT_EQ(w.gespeichert.size(), 1u);
  std::string ordner;
  holetempordner(ordner);
  EXPECT_EQ(std::filesystem::path(w.gespeichert[0]).parent_path(), std::filesystem::path(ordner).parent_path());
  EXPECT_EQ(std::filesystem::path(w.gespeichert[0]).filename().string().substr(0, 6), "Noname");
  EXPECT_TRUE(w.gespeichert[0].ends_with(".tst"));
  ASSERT_EQ(w.gelesen, w.gespeichert);
  EXPECT_TRUE(w.gelesenda);
  EXPECT_FALSE(std::filesystem::exists(w.gespeichert[0]));
  EXPECT_EQ(w.getname(1), "");
  ASSERT_EQ(meldungen.meldungen.size(), 1u);
  EXPECT_EQ(meldungen.meldungen[0].text, "Keine Datei ausgewählt !|");

  // A data file that exists is read back from itself and stays.
  tvktest::TempDir tmp;
  const std::string eigen = tmp.file("eigen.tst");
  tvktest::schreibe(eigen, {"Daten"});
  w.aktname = eigen;
  w.gelesen.clear();
  w.gespeichert.clear();
  w.druckenmitwiederherstellen(nullptr, wg, "x");
  EXPECT_TRUE(w.gespeichert.empty());
  EXPECT_EQ(w.gelesen, std::vector<std::string>{eigen});
  EXPECT_TRUE(std::filesystem::exists(eigen));
  EXPECT_FALSE(w.istgueltig(""));
  EXPECT_TRUE(w.istgueltig(eigen));
}

}  // namespace
