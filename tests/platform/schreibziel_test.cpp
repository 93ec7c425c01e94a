// Files written in place through symbolic links: every writer of the layer
// (text file, whole file, copy) replaces the file the links finally name and
// leaves the links as they were; a device is written, never replaced. The
// replacement keeps what the user's system set on the file (rights, links,
// owner, attributes, the length of its name) and refuses a read-only file.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "platform/system.h"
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
    // A new file has the mode the user's umask gives.
    const mode_t maske = ::umask(0);
    ::umask(maske);
    EXPECT_EQ(fs::status(ziel).permissions(), fs::perms(0666 & ~maske));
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
    EXPECT_EQ(ioErrorReason(e.code()), "Zu viele symbolische Verknüpfungen !");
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

// ---------------------------------------------------------------- what the user's system set

namespace {

// The user nobody, whom the tests take where they run as root.
constexpr uid_t niemand = 65534;

// Runs pruefe as an unprivileged user: where the test runs as root, in a
// child process that becomes nobody; else here. pruefe returns what did not
// hold, empty when all did; "SKIP" when the machine has no such user.
std::string alsNutzer(const std::function<std::string()>& pruefe) {
  auto sicher = [&pruefe]() -> std::string {
    try {
      return pruefe();
    } catch (const std::exception& e) {
      return std::string("exception: ") + e.what();
    }
  };
  if (::geteuid() != 0) return sicher();
  int rohr[2];
  if (::pipe(rohr) != 0) return "no pipe";
  const pid_t kind = ::fork();
  if (kind < 0) return "no fork";
  if (kind == 0) {
    ::close(rohr[0]);
    const bool wurde = ::setgroups(0, nullptr) == 0 && ::setgid(niemand) == 0 && ::setuid(niemand) == 0;
    const std::string befund = wurde ? sicher() : "SKIP";
    (void)!::write(rohr[1], befund.data(), befund.size());
    ::_exit(0);
  }
  ::close(rohr[1]);
  std::string befund;
  char buf[512];
  for (;;) {
    const ssize_t n = ::read(rohr[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    befund.append(buf, size_t(n));
  }
  ::close(rohr[0]);
  int status = 0;
  while (::waitpid(kind, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) befund += " (the child ended abnormally)";
  return befund;
}

ino_t inode(const std::string& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  return st.st_ino;
}

}  // namespace

TEST(Schreibziel, AReadOnlyFileIsRefusedAndStaysAsItWas) {
  tvktest::TempDir dir;
  const fs::path ordner = dir.path() / "ziel";
  fs::create_directory(ordner);
  const std::string datei = (ordner / "nurlesen.txt").string();
  fs::create_symlink(datei, dir.path() / "verweis.txt");
  for (const Schreiber& s : schreiber(dir)) {
    for (const std::string& pfad : {datei, dir.file("verweis.txt")}) {
      SCOPED_TRACE(std::string(s.name) + ", " + pfad);
      fs::remove(datei);
      writeFileBytes(datei, "alt");
      const ino_t vorher = inode(datei);
      // No write bit for anyone: read-only also for root, who could write it.
      fs::permissions(datei, fs::perms(0444), fs::perm_options::replace);
      try {
        s.schreiben(pfad, "neu");
        ADD_FAILURE() << "a read-only file was written";
      } catch (const IoError& e) {
        EXPECT_EQ(e.code(), EACCES);
        EXPECT_EQ(ioErrorReason(e.code(), pfad), "Datei ist schreibgeschützt !");
      }
      EXPECT_EQ(readFileBytes(datei), "alt");
      EXPECT_EQ(inode(datei), vorher);
      EXPECT_EQ(fs::status(datei).permissions(), fs::perms(0444));
      EXPECT_EQ(eintraege(ordner), 1u);
      EXPECT_EQ(writeRefusal(datei), EACCES);
    }
  }
}

TEST(Schreibziel, TheReplacementKeepsWhatTheUsersSystemSet) {
  tvktest::TempDir dir;
  const fs::path ordner = dir.path() / "ziel";
  fs::create_directory(ordner);
  const std::string a = (ordner / "a.txt").string(), b = (ordner / "b.txt").string();
  for (const Schreiber& s : schreiber(dir)) {
    SCOPED_TRACE(s.name);
    // A new file takes the mode the umask gives.
    for (const mode_t maske : {mode_t(077), mode_t(027), mode_t(002)}) {
      const std::string neu = (ordner / "neu.txt").string();
      fs::remove(neu);
      const mode_t vorher = ::umask(maske);
      s.schreiben(neu, "neu");
      ::umask(vorher);
      EXPECT_EQ(fs::status(neu).permissions(), fs::perms(0666 & ~maske)) << std::oct << maske;
      fs::remove(neu);
    }

    // Two names of one file both see the save.
    fs::remove(a);
    fs::remove(b);
    writeFileBytes(a, "alter, längerer Inhalt");
    fs::create_hard_link(a, b);
    s.schreiben(b, "neu");
    EXPECT_EQ(readFileBytes(a), "neu");
    EXPECT_EQ(readFileBytes(b), "neu");
    EXPECT_EQ(inode(a), inode(b));
    EXPECT_EQ(fs::hard_link_count(a), 2u);
    fs::remove(b);

    // Owner and group stay where the saver may set them (root may), and the
    // extended attributes where the file system has them.
    if (::geteuid() == 0) {
      ASSERT_EQ(::chown(a.c_str(), niemand, niemand), 0);
    }
    const bool xattr = ::setxattr(a.c_str(), "user.tvk", "Wert", 4, 0) == 0;
    fs::permissions(a, fs::perms(0604), fs::perm_options::replace);
    struct stat vorher {};
    ::stat(a.c_str(), &vorher);
    s.schreiben(a, "wieder neu");
    struct stat nachher {};
    ::stat(a.c_str(), &nachher);
    EXPECT_EQ(readFileBytes(a), "wieder neu");
    EXPECT_EQ(nachher.st_uid, vorher.st_uid);
    EXPECT_EQ(nachher.st_gid, vorher.st_gid);
    EXPECT_EQ(nachher.st_mode, vorher.st_mode);
    if (xattr) {
      char wert[16] = {};
      EXPECT_EQ(::getxattr(a.c_str(), "user.tvk", wert, sizeof wert), 4);
      EXPECT_STREQ(wert, "Wert");
    }
    EXPECT_EQ(eintraege(ordner), 1u);
  }
}

TEST(Schreibziel, AnUnprivilegedUserWritesInPlaceWhereTheReplacementWouldLoseSomething) {
  tvktest::TempDir dir;
  const bool root = ::geteuid() == 0;
  // The child must pass through the test's folder to its own.
  fs::permissions(dir.path(), fs::perms(0711), fs::perm_options::replace);
  const fs::path eigen = dir.path() / "eigen", fremd = dir.path() / "fremd";
  fs::create_directory(eigen);
  fs::create_directory(fremd);
  fs::permissions(fremd, fs::perms(0777), fs::perm_options::replace);
  // root's file that all may write, in a folder the user may write: the saver cannot give a new file root's owner.
  const std::string fremddatei = (fremd / "geteilt.txt").string();
  if (root) {
    ASSERT_EQ(::chown(eigen.c_str(), niemand, niemand), 0);
    writeFileBytes(fremddatei, "alt");
    fs::permissions(fremddatei, fs::perms(0666), fs::perm_options::replace);
  }
  const std::string befund = alsNutzer([&]() -> std::string {
    std::string f;
    auto gilt = [&f](bool ok, const std::string& was) {
      if (!ok) f += was + "; ";
    };
    const std::string datei = (eigen / "datei.txt").string(), neu = (eigen / "neu.txt").string();
    writeFileBytes(datei, "alt");
    fs::permissions(datei, fs::perms(0666), fs::perm_options::replace);
    const ino_t vorher = inode(datei);
    fs::permissions(eigen, fs::perms(0555), fs::perm_options::replace);
    // The folder refuses the temporary file: the file itself is written, cut
    // to the new content.
    writeFileBytes(datei, "ein längerer neuer Inhalt");
    gilt(readFileBytes(datei) == "ein längerer neuer Inhalt", "longer content in place");
    TextFile t;
    t.create(datei);
    t.write("kurz");
    t.close();
    gilt(readFileBytes(datei) == "kurz", "shorter content in place: " + readFileBytes(datei));
    gilt(inode(datei) == vorher, "the file was replaced");
    gilt(eintraege(eigen) == 1, "a file was left beside it");
    // A new file there cannot be made: the reason names the folder.
    try {
      writeFileBytes(neu, "x");
      f += "a new file was made in a folder of mode 0555; ";
    } catch (const IoError& e) {
      gilt(ioErrorReason(e.code(), neu) == "Ordner " + eigen.string() +
                                               " ist schreibgeschützt !",
           "reason: " + ioErrorReason(e.code(), neu));
    }
    fs::permissions(eigen, fs::perms(0755), fs::perm_options::replace);
    if (fs::exists(fremddatei)) {
      // "Speichern" takes it as it is, without asking for another name.
      gilt(!isReadOnly(fremddatei) && touchAttributes(fremddatei), "another's writable file counts as not writable");
      const ino_t fremdvorher = inode(fremddatei);
      writeFileBytes(fremddatei, "vom Nutzer");
      struct stat st {};
      ::stat(fremddatei.c_str(), &st);
      gilt(readFileBytes(fremddatei) == "vom Nutzer", "another's file not written");
      gilt(st.st_uid == 0 && st.st_gid == 0, "another's file changed its owner");
      gilt(inode(fremddatei) == fremdvorher, "another's file was replaced");
      gilt(eintraege(fremd) == 1, "a file was left beside another's");
    }
    return f;
  });
  if (befund == "SKIP") GTEST_SKIP() << "no unprivileged user to take";
  EXPECT_EQ(befund, "");
  if (root) {
    EXPECT_EQ(readFileBytes(fremddatei), "vom Nutzer");
  }
}

TEST(Schreibziel, ANameAsLongAsTheSystemAllowsIsWritten) {
  tvktest::TempDir dir;
  const fs::path ordner = dir.path() / "ziel";
  fs::create_directory(ordner);
  std::string umlaute;
  for (int i = 0; i < 127; ++i) umlaute += "ä";  // 254 bytes
  for (const Schreiber& s : schreiber(dir)) {
    for (const std::string& name : {std::string(250, 'n'), std::string(255, 'm'), umlaute}) {
      SCOPED_TRACE(std::string(s.name) + ", " + std::to_string(name.size()) + " bytes");
      const std::string datei = (ordner / name).string();
      s.schreiben(datei, "erste");
      s.schreiben(datei, "zweite");
      EXPECT_EQ(readFileBytes(datei), "zweite");
      EXPECT_EQ(eintraege(ordner), 1u);
      fs::remove(datei);
    }
    // One byte more than the system takes: refused, with the reason in German.
    try {
      s.schreiben((ordner / std::string(256, 'n')).string(), "x");
      ADD_FAILURE() << "a name of 256 bytes was written";
    } catch (const IoError& e) {
      EXPECT_EQ(ioErrorReason(e.code()), "Dateiname ist zu lang !");
    }
    EXPECT_EQ(eintraege(ordner), 0u);
  }
}

TEST(Schreibziel, EveryReasonIsGerman) {
  for (int code = 1; code < 134; ++code) {
    const char* englisch = ::strerrordesc_np(code);
    if (!englisch) continue;
    SCOPED_TRACE(code);
    const std::string grund = ioErrorReason(code);
    EXPECT_FALSE(grund.empty());
    EXPECT_NE(grund, englisch);
    EXPECT_EQ(grund.back(), '!');
  }
  EXPECT_EQ(ioErrorReason(ENAMETOOLONG), "Dateiname ist zu lang !");
  EXPECT_EQ(ioErrorReason(ELOOP), "Zu viele symbolische Verknüpfungen !");
}

namespace {

// Every writer of the layer, each writing inhalt to pfad; a copy's source is
// written before, so that only the write to pfad meets the limits.
std::vector<Schreiber> grenzschreiber(const tvktest::TempDir& dir, const std::string& inhalt) {
  const std::string quelle = dir.file("quelle.bin");
  writeFileBytes(quelle, inhalt);
  return {{"TextFile",
           [](const std::string& p, const std::string& t) {
             TextFile f;
             f.create(p);
             for (size_t i = 0; i < t.size(); i += 100) f.write(t.substr(i, 100));
             f.close();
           }},
          {"writeFileBytes", [](const std::string& p, const std::string& t) { writeFileBytes(p, t); }},
          {"copyFile", [quelle](const std::string& p, const std::string&) { copyFile(quelle, p); }}};
}

// The write fails with the reason and leaves nothing of itself.
std::string scheitert(const Schreiber& s, const std::string& pfad, const std::string& inhalt, int code,
                      const std::string& grund) {
  try {
    s.schreiben(pfad, inhalt);
  } catch (const IoError& e) {
    std::string f;
    if (e.code() != code) f += "code " + std::to_string(e.code()) + "; ";
    if (ioErrorReason(e.code(), pfad) != grund) f += "reason: " + ioErrorReason(e.code(), pfad) + "; ";
    return f;
  }
  return "the write succeeded; ";
}

}  // namespace

// A write that does not fit, past the file-size limit or on a full disk,
// fails as a full disk does, and leaves the old content byte for byte with
// nothing beside it: a new file, a file replaced by a temporary one, and a
// file written in place because it has a second name, whose new content is
// longer than what the file takes.
TEST(Schreibziel, AWriteThatDoesNotFitLeavesTheOldContent) {
  tvktest::TempDir dir;
  const fs::path ordner = dir.path() / "ziel";
  fs::create_directory(ordner);
  const std::string alt(3000, 'a'), neu = std::string(9000, 'n');
  const std::string datei = (ordner / "datei.txt").string(), zweit = (ordner / "zweit.txt").string(),
                    neudatei = (ordner / "neu.txt").string();
  for (const Schreiber& s : grenzschreiber(dir, neu)) {
    SCOPED_TRACE(s.name);
    for (const auto& e : fs::directory_iterator(ordner)) fs::remove(e.path());
    writeFileBytes(datei, alt);
    {
      // The limit between the old and the new length.
      tvktest::Groessengrenze g(5000);
      ASSERT_TRUE(g.gesetzt());
      EXPECT_EQ(scheitert(s, neudatei, neu, EFBIG, "Datei ist zu groß !"), "") << "new file";
      EXPECT_EQ(scheitert(s, datei, neu, EFBIG, "Datei ist zu groß !"), "") << "replaced file";
      fs::create_hard_link(datei, zweit);
      EXPECT_EQ(scheitert(s, zweit, neu, EFBIG, "Datei ist zu groß !"), "") << "two names";
    }
    EXPECT_FALSE(fs::exists(neudatei));
    EXPECT_EQ(readFileBytes(datei), alt);
    EXPECT_EQ(readFileBytes(zweit), alt);
    EXPECT_EQ(eintraege(ordner), 2u);
    // Without the limit both names take the new content.
    s.schreiben(zweit, neu);
    EXPECT_EQ(readFileBytes(datei), neu);
    EXPECT_EQ(fs::hard_link_count(datei), 2u);
    EXPECT_EQ(eintraege(ordner), 2u);
  }

  // A disk with room for the old content, not for the new.
  tvktest::KleinePlatte platte(dir.file("platte"), 64);
  if (!platte.da) GTEST_SKIP() << "full disk: " << platte.warum;
  const std::string a = dir.file("platte/a.txt"), b = dir.file("platte/b.txt");
  for (const Schreiber& s : grenzschreiber(dir, neu)) {
    SCOPED_TRACE(std::string(s.name) + ", full disk");
    for (const auto& e : fs::directory_iterator(dir.path() / "platte")) fs::remove(e.path());
    writeFileBytes(a, alt);
    fs::create_hard_link(a, b);
    ASSERT_TRUE(platte.fuellen());
    EXPECT_EQ(scheitert(s, b, neu, ENOSPC, "Datenträger ist voll !"), "");
    EXPECT_EQ(readFileBytes(a), alt);
    EXPECT_EQ(readFileBytes(b), alt);
    EXPECT_EQ(eintraege(dir.path() / "platte"), 3u);
    fs::remove(dir.file("platte/fuellung"));
    s.schreiben(b, neu);
    EXPECT_EQ(readFileBytes(a), neu);
  }
}

// A writable file in a folder that refuses the temporary file is written in
// place: a new content that does not fit leaves the old one.
TEST(Schreibziel, AFileWrittenInPlaceKeepsItsContentWhenTheNewDoesNotFit) {
  tvktest::TempDir dir;
  fs::permissions(dir.path(), fs::perms(0711), fs::perm_options::replace);
  const fs::path eigen = dir.path() / "eigen";
  fs::create_directory(eigen);
  const std::string alt(3000, 'a'), neu = std::string(9000, 'n');
  const std::string datei = (eigen / "datei.txt").string();
  // The same on a full disk, where root can make one.
  tvktest::KleinePlatte platte(dir.file("platte"), 64);
  const std::string voll = dir.file("platte/datei.txt");
  const std::vector<Schreiber> alle = grenzschreiber(dir, neu);
  fs::permissions(dir.file("quelle.bin"), fs::perms(0644), fs::perm_options::replace);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(eigen.c_str(), niemand, niemand), 0);
    if (platte.da) {
      writeFileBytes(voll, alt);
      ASSERT_EQ(::chown(dir.file("platte").c_str(), niemand, niemand), 0);
      ASSERT_EQ(::chown(voll.c_str(), niemand, niemand), 0);
    }
  }
  const std::string befund = alsNutzer([&]() -> std::string {
    std::string f;
    for (const Schreiber& s : alle) {
      fs::permissions(eigen, fs::perms(0755), fs::perm_options::replace);
      fs::remove(datei);
      writeFileBytes(datei, alt);
      fs::permissions(eigen, fs::perms(0555), fs::perm_options::replace);
      {
        tvktest::Groessengrenze g(5000);
        if (!g.gesetzt()) return "no file-size limit";
        f += scheitert(s, datei, neu, EFBIG, "Datei ist zu groß !");
      }
      if (readFileBytes(datei) != alt) f += std::string(s.name) + ": the old content is gone; ";
      if (eintraege(eigen) != 1) f += std::string(s.name) + ": a file was left beside it; ";
      s.schreiben(datei, neu);
      if (readFileBytes(datei) != neu) f += std::string(s.name) + ": the new content was not written; ";
      if (fs::exists(voll)) {
        writeFileBytes(voll, alt);
        if (!platte.fuellen()) f += "the disk was not filled; ";
        fs::permissions(dir.file("platte"), fs::perms(0555), fs::perm_options::replace);
        f += scheitert(s, voll, neu, ENOSPC, "Datenträger ist voll !");
        if (readFileBytes(voll) != alt) f += std::string(s.name) + ": full disk: the old content is gone; ";
        fs::permissions(dir.file("platte"), fs::perms(0755), fs::perm_options::replace);
        fs::remove(dir.file("platte/fuellung"));
      }
    }
    return f;
  });
  if (befund == "SKIP") GTEST_SKIP() << "no unprivileged user to take";
  EXPECT_EQ(befund, "");
  if (!platte.da) std::cout << "[ SKIP     ] full disk: " << platte.warum << "\n";
}
