/*
 * Exercises the path, existence, open and folder helpers of util/dateien.h on real files in a
 * temporary folder that the file tests make for themselves. Normalised paths are compared as
 * strings, opened files through what can be read from them, and the folder queries by their last
 * character. The text-open test also watches the shared global letzterordner: textdateioeffnen
 * fills it on success and empties it on failure, so the order of its calls matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/system.h"
#include "testsupport.h"
#include "util/dateien.h"
#include "util/globale.h"

namespace fs = std::filesystem;

namespace {

// The unnamed stream closes at the end of the statement, so the content is on disk before the next
// line runs. Binary mode keeps a "\r\n" exactly as given.
void schreibe(const std::string& name, const std::string& inhalt) {
  std::ofstream(name, std::ios::binary) << inhalt;
}

}  // namespace

TEST(DateienTest, LangerPfadnameNormalisiertUndBehaeltFehlendesRest) {
  tvktest::TempDir tmp;
  fs::create_directories(tmp.path() / "Daten");
  std::string dir = tmp.path().string();
  schreibe(dir + "/Daten/mein Wall.tvk_lsw", "x");

  // ".." and "." are resolved, and a part that does not exist is kept as text. A relative name
  // gets the current folder put directly in front, so currentFolder() has to end in a separator.
  struct Fall {
    std::string name, erwartet;
  } faelle[] = {
      {dir + "/Daten/mein Wall.tvk_lsw", dir + "/Daten/mein Wall.tvk_lsw"},
      {dir + "/Daten/../Daten/./mein Wall.tvk_lsw", dir + "/Daten/mein Wall.tvk_lsw"},
      {dir + "/Daten/fehlt/Weiter.tvk", dir + "/Daten/fehlt/Weiter.tvk"},
      // Another case is another name here: kept as given, not swapped for "Daten".
      {dir + "/daten/mein Wall.tvk_lsw", dir + "/daten/mein Wall.tvk_lsw"},
      {"gibtsnicht_9c1/a.tvk", plat::currentFolder() + "gibtsnicht_9c1/a.tvk"},
  };
  for (const Fall& f : faelle) {
    std::string lang, schreib;
    langerpfadname(f.name, lang);
    pfadschreibweise(f.name, schreib);
    EXPECT_EQ(lang, f.erwartet) << f.name;
    EXPECT_EQ(schreib, f.erwartet) << f.name;
  }
}

TEST(DateienTest, DateiExistiertUndBeschreibbar) {
  tvktest::TempDir tmp;
  std::string datei = tmp.file("a.txt");
  schreibe(datei, "x");
  EXPECT_TRUE(dateiexistiert(datei));
  EXPECT_FALSE(dateiexistiert(""));
  EXPECT_FALSE(dateiexistiert("   "));
  EXPECT_FALSE(dateiexistiert(tmp.path().string()));  // a folder is no file
  EXPECT_FALSE(dateiexistiert(tmp.file("fehlt.txt")));

  EXPECT_TRUE(dateibeschreibbar(datei));
  // The question is about an existing file: a missing one gives false, although its folder would
  // let it be created.
  EXPECT_FALSE(dateibeschreibbar(tmp.file("fehlt.txt")));
  // Without write permission for anyone the file counts as read-only, also for root.
  fs::permissions(datei, fs::perms::owner_read, fs::perm_options::replace);
  EXPECT_FALSE(dateibeschreibbar(datei));
}

TEST(DateienTest, TextdateiOeffnenMerktOrdnerOderGibtFehlerWeiter) {
  tvktest::TempDir tmp;
  std::string datei = tmp.file("t.txt");
  schreibe(datei, "Zeile 1\r\n");

  plat::TextFile f;
  // The last argument 1 passes an open error on as IoError, while 0 keeps it back.
  textdateioeffnen(f, datei, 1);
  EXPECT_EQ(letzterordner, tmp.path().string() + "/");
  EXPECT_EQ(f.readLine(), "Zeile 1");
  f.close();

  // Swallowed: the file stays closed and the first read fails.
  textdateioeffnen(f, tmp.file("fehlt.txt"), 0);
  EXPECT_EQ(letzterordner, "");
  EXPECT_FALSE(f.isOpen());
  EXPECT_THROW(f.readLine(), plat::IoError);

  // The global is already empty here, so it gets a value first; otherwise the clearing before the
  // throw would not show.
  letzterordner = "x/";
  EXPECT_THROW(textdateioeffnen(f, tmp.file("fehlt.txt"), 1), plat::IoError);
  EXPECT_EQ(letzterordner, "");
}

TEST(DateienTest, TextdateiNeuAufOffenerVariableUndFehler) {
  tvktest::TempDir tmp;
  plat::TextFile f;
  textdateineu(f, tmp.file("eins.txt"));
  f.writeLine("eins");
  // The variable is still open: the first file is finished, the second made.
  textdateineu(f, tmp.file("zwei.txt"));
  f.writeLine("zwei");
  f.close();
  EXPECT_EQ(plat::readFileBytes(tmp.file("eins.txt")), "eins\r\n");
  EXPECT_EQ(plat::readFileBytes(tmp.file("zwei.txt")), "zwei\r\n");

  // Neither call creates folders, so the missing parent makes this one fail and leaves f closed.
  EXPECT_THROW(textdateineu(f, tmp.file("fehlt/drei.txt")), plat::IoError);
  EXPECT_FALSE(f.isOpen());
}

TEST(DateienTest, DateiOeffnenLiestBytesOderGibtFehlerWeiter) {
  tvktest::TempDir tmp;
  schreibe(tmp.file("b.bin"), std::string("\x01\xFF", 2));
  untypdatei f;
  dateioeffnen(f, tmp.file("b.bin"));
  unsigned char puffer[4] = {};
  // Four bytes are asked for and two arrive, so the file is read untranslated and to its real end.
  ASSERT_EQ(std::fread(puffer, 1, 4, f.get()), 2u);
  EXPECT_EQ(puffer[1], 0xFF);
  // f still holds b.bin at this point; the failed open must not leave the earlier handle in it.
  EXPECT_THROW(dateioeffnen(f, tmp.file("fehlt.bin")), plat::IoError);
  EXPECT_FALSE(f);
}

TEST(DateienTest, OrdnerEndenWieVereinbart) {
  std::string o;
  for (auto hole : {holewindowsordner, holeaktuellenordner, holeprogrammordner, holetempordner}) {
    hole(o);
    ASSERT_FALSE(o.empty());
    EXPECT_EQ(o.back(), '/');
  }
  // Unlike the four above, this folder comes without the closing separator, so callers have to add
  // one before a file name.
  holesystemordner(o);
  ASSERT_FALSE(o.empty());
  EXPECT_NE(o.back(), '/');
}
