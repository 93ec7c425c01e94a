// Files written in place through symbolic links: every writer of the layer
// (text file, whole file, copy) replaces the file the links finally name and
// leaves the links as they were; a device is written, never replaced.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/textfile.h"
#include "testsupport.h"

using namespace plat;
namespace fs = std::filesystem;

namespace {

struct Schreiber {
  const char* name;
  std::function<void(const std::string& pfad, const std::string& inhalt)> schreiben;
};

std::vector<Schreiber> schreiber(const tvktest::TempDir& dir) {
  return {{"TextFile",
           [](const std::string& p, const std::string& t) {
             TextFile f;
             f.create(p);
             f.write(t);
             f.close();
           }},
          {"writeFileBytes", [](const std::string& p, const std::string& t) { writeFileBytes(p, t); }},
          {"copyFile", [&dir](const std::string& p, const std::string& t) {
             const std::string quelle = dir.file("quelle.bin");
             writeFileBytes(quelle, t);
             struct Weg {
               std::string p;
               ~Weg() { fs::remove(p); }
             } weg{quelle};
             copyFile(quelle, p);
           }}};
}

size_t eintraege(const fs::path& ordner) {
  return size_t(std::distance(fs::directory_iterator(ordner), {}));
}

}  // namespace

TEST(Schreibziel, LinksStayAndTheirTargetGetsTheContentWithItsPermissions) {
  tvktest::TempDir dir;
  const fs::path geteilt = dir.path() / "geteilt";
  fs::create_directory(geteilt);
  const std::string echt = (geteilt / "echt.txt").string();
  fs::create_symlink("geteilt/echt.txt", dir.path() / "relativ.txt");
  fs::create_symlink(echt, dir.path() / "absolut.txt");
  fs::create_symlink("relativ.txt", dir.path() / "kette.txt");
  fs::create_directory_symlink("geteilt", dir.path() / "ordnerlink");
  fs::create_symlink("../geteilt/echt.txt", geteilt / "zurueck.txt");
  struct Fall {
    const char* name;
    std::string pfad;
  };
  const Fall faelle[] = {{"relative link", dir.file("relativ.txt")},
                         {"absolute link", dir.file("absolut.txt")},
                         {"chain of links", dir.file("kette.txt")},
                         {"link in the folder path", dir.file("ordnerlink/echt.txt")},
                         {"relative link reached through a folder link", dir.file("ordnerlink/zurueck.txt")}};
  for (const Schreiber& s : schreiber(dir)) {
    for (const Fall& f : faelle) {
      SCOPED_TRACE(std::string(s.name) + ", " + f.name);
      writeFileBytes(echt, "alt");
      fs::permissions(echt, fs::perms(0640), fs::perm_options::replace);
      EXPECT_EQ(fs::canonical(writeTarget(f.pfad)), fs::canonical(echt));
      s.schreiben(f.pfad, std::string("neu ") + f.name);
      EXPECT_EQ(readFileBytes(echt), std::string("neu ") + f.name);
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(echt)));
      EXPECT_EQ(fs::status(echt).permissions(), fs::perms(0640));
      for (const char* link : {"relativ.txt", "absolut.txt", "kette.txt"})
        EXPECT_TRUE(fs::is_symlink(dir.path() / link)) << link;
      EXPECT_TRUE(fs::is_symlink(dir.path() / "ordnerlink"));
      EXPECT_TRUE(fs::is_symlink(geteilt / "zurueck.txt"));
      // Nothing left beside the target or the links.
      EXPECT_EQ(eintraege(geteilt), 2u);
      EXPECT_EQ(eintraege(dir.path()), 5u);
    }
  }
}

TEST(Schreibziel, ADanglingLinksTargetIsCreated) {
  tvktest::TempDir dir;
  fs::create_directory(dir.path() / "geteilt");
  for (const Schreiber& s : schreiber(dir)) {
    SCOPED_TRACE(s.name);
    const std::string ziel = dir.file("geteilt/neu.txt");
    fs::remove(ziel);
    fs::remove(dir.path() / "neu.txt");
    fs::create_symlink("geteilt/neu.txt", dir.path() / "neu.txt");
    s.schreiben(dir.file("neu.txt"), "erste Fassung");
    EXPECT_TRUE(fs::is_symlink(dir.path() / "neu.txt"));
    EXPECT_EQ(readFileBytes(ziel), "erste Fassung");
    // A new file can be read by others, as any file the program makes.
    EXPECT_EQ(fs::status(ziel).permissions(), fs::perms(0644));
  }
}

TEST(Schreibziel, ADeviceIsWrittenNotReplacedAndItsFailureReported) {
  tvktest::TempDir dir;
  const std::string voll = dir.file("voll.txt");
  fs::create_symlink("/dev/full", voll);
  for (const Schreiber& s : schreiber(dir)) {
    SCOPED_TRACE(s.name);
    try {
      s.schreiben(voll, std::string(10000, 'x'));
      ADD_FAILURE() << "a write to a full device succeeded";
    } catch (const IoError& e) {
      EXPECT_EQ(e.code(), ENOSPC);
      EXPECT_EQ(ioErrorReason(e.code()), "Datenträger ist voll !");
    }
    EXPECT_TRUE(fs::is_symlink(voll));
    EXPECT_EQ(fs::read_symlink(voll), "/dev/full");
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
  }
  // A fifo nobody reads is refused at once, and stays a fifo.
  const std::string fifo = dir.file("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_THROW(writeFileBytes(fifo, "x"), IoError);
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(eintraege(dir.path()), 2u);
}

TEST(Schreibziel, ALoopOfLinksAndAMissingFolderAreRefused) {
  tvktest::TempDir dir;
  fs::create_symlink("b", dir.path() / "a");
  fs::create_symlink("a", dir.path() / "b");
  try {
    writeFileBytes(dir.file("a"), "x");
    ADD_FAILURE() << "a loop of links was written";
  } catch (const IoError& e) {
    EXPECT_EQ(e.code(), ELOOP);
  }
  EXPECT_TRUE(fs::is_symlink(dir.path() / "a"));
  EXPECT_TRUE(fs::is_symlink(dir.path() / "b"));
  try {
    TextFile f;
    f.create(dir.file("fehlt/x.txt"));
    ADD_FAILURE() << "a file in a missing folder was created";
  } catch (const IoError& e) {
    EXPECT_EQ(ioErrorReason(e.code()), "Datei oder Ordner nicht gefunden !");
  }
  EXPECT_EQ(eintraege(dir.path()), 2u);
}
