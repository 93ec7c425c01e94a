// The file dialog as shown: its detail columns in the program's language
// whatever the process's locale, each wide enough for its entries; the
// names typed into it all taken.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/commondlg.h"
#include "platform/window.h"
#include "testsupport.h"

using namespace plat;

namespace {

struct Zeigen : tvktest::Responder {
  bool showFileDialog() const override { return true; }
  std::string fileDialogShown(const FileDialogView& v) override {
    gesehen.push_back(v);
    return antwort;
  }
  std::vector<FileDialogView> gesehen;
  std::string antwort;
};

// The open dialog for data files in folder, for one file or several.
FileDialogRequest oeffnen(const std::string& folder, bool mehrere) {
  FileDialogRequest r;
  r.title = "Öffnen";
  r.multiSelect = mehrere;
  r.mustExist = true;
  r.folder = folder;
  r.filter = "(*.tvk_lsw)|*.tvk_lsw|Alle Dateien (*.*)|*.*|";
  return r;
}

// A user who types text into the shown dialog's name field and presses Enter.
struct Tippen : Zeigen {
  std::string text;
  std::string fileDialogShown(const FileDialogView& v) override {
    gesehen.push_back(v);
    user::typeKeys(text);
    user::keyPress(VK_RETURN);
    return {};  // a dialog still open is cancelled
  }
};

// The row of the entry named name ({} when missing).
std::vector<std::string> zeile(const FileDialogView& v, const std::string& name) {
  for (const std::vector<std::string>& r : v.rows)
    if (!r.empty() && r[0] == name) return r;
  return {};
}

}  // namespace

TEST(Dateidialog, SpaltenInDerSpracheDesProgrammsUndBreitGenug) {
  tvktest::TempDir dir;
  std::filesystem::create_directory(dir.path() / "Unterordner");
  tvktest::schreibe(dir.file("notiz.txt"), {"Eine Notiz"});
  std::ofstream(dir.file("wand.tvk_lsw"), std::ios::binary) << std::string(2560, 'x');
  // A fixed time, written by an outside program in the time zone the dialog shows.
  const std::string touch = "touch -d '2024-03-05 14:07:00' '" + dir.file("wand.tvk_lsw") + "' '" +
                            dir.file("notiz.txt") + "'";
  ASSERT_EQ(std::system(touch.c_str()), 0);

  struct Fall {
    const char* sprache;
    std::vector<std::string> kopf;
    std::string groesse, datum;
  };
  for (const Fall& f : {Fall{"de", {"Name", "Größe", "Typ", "Änderungsdatum"}, "2,50 KiB", "05.03.24 14:07"},
                        Fall{"en", {"Name", "Size", "Type", "Date Modified"}, "2.50 KiB", "3/5/24 2:07 PM"}}) {
    SCOPED_TRACE(f.sprache);
    ASSERT_TRUE(setQtLanguage(f.sprache));
    Zeigen z;
    FileDialogRequest r;
    r.title = "Öffnen";
    r.folder = dir.path().string();
    r.filter = "Alle Dateien (*.*)|*|";
    EXPECT_FALSE(fileDialog(r).has_value());
    ASSERT_EQ(z.gesehen.size(), 1u);
    const FileDialogView& v = z.gesehen[0];
    EXPECT_EQ(v.headers, f.kopf);
    const std::vector<std::string> wand = zeile(v, "wand.tvk_lsw");
    ASSERT_EQ(wand.size(), 4u);
    EXPECT_EQ(wand[1], f.groesse);
    EXPECT_EQ(wand[3], f.datum);
    ASSERT_FALSE(zeile(v, "Unterordner").empty());
    ASSERT_FALSE(zeile(v, "notiz.txt").empty());
    for (const std::vector<std::string>& reihe : v.rows)
      std::cout << reihe[0] << " | " << reihe[1] << " | " << reihe[2] << " | " << reihe[3] << "\n";
    // Every detail column shows its entries whole.
    ASSERT_EQ(v.widths.size(), 4u);
    for (size_t c = 1; c < 4; ++c) EXPECT_GE(v.widths[c], v.needed[c]) << v.headers[c];
    // The dialog as wide as its columns: none is hidden to the right.
    EXPECT_LE(v.widths[0] + v.widths[1] + v.widths[2] + v.widths[3], v.shown);
  }
  ASSERT_TRUE(setQtLanguage("de"));
}

TEST(Dateidialog, GezeigterDialogGibtDieWahlZurueck) {
  tvktest::TempDir dir;
  tvktest::schreibe(dir.file("wand.tvk_lsw"), {"x"});
  Zeigen z;
  z.antwort = dir.file("wand.tvk_lsw");
  FileDialogRequest r;
  r.folder = dir.path().string();
  r.filter = "Datendateien (*.tvk_lsw)|*.tvk_lsw|";
  EXPECT_EQ(fileDialog(r), std::optional<std::string>(dir.file("wand.tvk_lsw")));
  ASSERT_EQ(z.gesehen.size(), 1u);
}

// A key held with Alt that names nothing in the dialog does not type into
// its name edit: the proposed name stays.
TEST(Dateidialog, AltTipptNichtInDenNamen) {
  tvktest::TempDir dir;
  struct MitAlt : Zeigen {
    std::string vorher, nachher;
    std::string fileDialogShown(const FileDialogView& v) override {
      vorher = user::focusedEditText();
      user::keyDown(VK_MENU);
      user::keyPress('Q');
      user::keyUp(VK_MENU);
      nachher = user::focusedEditText();
      return Zeigen::fileDialogShown(v);
    }
  } t;
  FileDialogRequest r;
  r.title = "Speichern unter";
  r.save = true;
  r.folder = dir.path().string();
  r.file = "wand.tvk_lsw";
  r.filter = "Datendateien (*.tvk_lsw)|*.tvk_lsw|";
  EXPECT_FALSE(fileDialog(r).has_value());
  ASSERT_EQ(t.gesehen.size(), 1u);
  EXPECT_EQ(t.vorher, "wand.tvk_lsw");
  EXPECT_EQ(t.nachher, "wand.tvk_lsw");
}

// Names typed into the name field of a dialog that takes several files, in
// the form the dialog writes itself for marked files: every one is taken, and
// a name that matches no file is said and keeps the dialog open.
TEST(Dateidialog, GetippteNamenMehrererDateien) {
  tvktest::TempDir dir;
  for (const char* n : {"f1.tvk_lsw", "f2.tvk_lsw", "f3.tvk_lsw", "f4.tvk_lsw"}) tvktest::schreibe(dir.file(n), {"x"});
  const std::string ordner = std::filesystem::canonical(dir.path()).string();
  auto gewaehlt = [&](std::initializer_list<const char*> namen) {
    std::string r = ordner + '\0';
    for (const char* n : namen) r += std::string(n) + '\0';
    return r + '\0';
  };
  struct Fall {
    std::string text;
    std::optional<std::string> ergebnis;
    std::string fehlt;  // the name the box names
  };
  const Fall faelle[] = {
      {"\"f1.tvk_lsw\" \"f2.tvk_lsw\" \"f3.tvk_lsw\"", gewaehlt({"f1.tvk_lsw", "f2.tvk_lsw", "f3.tvk_lsw"}), ""},
      {"\"f1.tvk_lsw\" \"f2.tvk_lsw\" \"f3.tvk_lsw\" \"f4.tvk_lsw\"",
       gewaehlt({"f1.tvk_lsw", "f2.tvk_lsw", "f3.tvk_lsw", "f4.tvk_lsw"}), ""},
      {"\"f3.tvk_lsw\" \"f1.tvk_lsw\"", gewaehlt({"f3.tvk_lsw", "f1.tvk_lsw"}), ""},
      {"\"f1.tvk_lsw\" \"f9.tvk_lsw\" \"f3.tvk_lsw\"", std::nullopt, "f9.tvk_lsw"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text);
    Tippen t;
    t.text = f.text;
    FileDialogRequest r = oeffnen(ordner, true);
    EXPECT_EQ(fileDialog(r), f.ergebnis);
    ASSERT_EQ(t.gesehen.size(), 1u);
    if (f.fehlt.empty()) {
      EXPECT_TRUE(t.boxes.empty());
    } else {
      ASSERT_EQ(t.boxes.size(), 1u);
      EXPECT_EQ(t.boxes[0].caption, "Öffnen");
      EXPECT_EQ(t.boxes[0].text.rfind(f.fehlt + "\n", 0), 0u) << t.boxes[0].text;
    }
  }
}

// A name typed with a path comes back as the plain path it stands for, without
// "." and ".." steps, in a dialog for several files as in one for one file. A
// ".." after a linked folder leads where the link's target lies, as the system
// opens it, not where the typed text would lead without the link.
TEST(Dateidialog, GetippterPfadKommtOhneSchritteZurueck) {
  tvktest::TempDir dir;
  const std::filesystem::path ordner = std::filesystem::canonical(dir.path());
  std::filesystem::create_directories(ordner / "files");
  std::filesystem::create_directories(ordner / "tief" / "unten");
  std::filesystem::create_directory_symlink(ordner / "tief" / "unten", ordner / "verweis");
  for (const char* n : {"a.tvk_lsw", "b.tvk_lsw", "tief/c.tvk_lsw", "files/x.tvk_lsw", "tief/unten/y.tvk_lsw"})
    tvktest::schreibe((ordner / n).string(), {"x"});
  const std::string o = ordner.string();
  auto gewaehlt = [&](const std::string& in, std::initializer_list<const char*> namen) {
    std::string r = in + '\0';
    for (const char* n : namen) r += std::string(n) + '\0';
    return r + '\0';
  };
  struct Fall {
    bool mehrere;
    std::string text, ergebnis;
  };
  const Fall faelle[] = {
      {true, "files/../a.tvk_lsw", o + "/a.tvk_lsw"},
      {true, "./files/./../a.tvk_lsw", o + "/a.tvk_lsw"},
      {true, o + "/files/../a.tvk_lsw", o + "/a.tvk_lsw"},
      {true, "\"files/../a.tvk_lsw\" \"b.tvk_lsw\"", gewaehlt(o, {"a.tvk_lsw", "b.tvk_lsw"})},
      {true, "\"b.tvk_lsw\" \"files/../a.tvk_lsw\"", gewaehlt(o, {"b.tvk_lsw", "a.tvk_lsw"})},
      {true, "verweis/../c.tvk_lsw", o + "/tief/c.tvk_lsw"},
      {true, "a.tvk_lsw", o + "/a.tvk_lsw"},
      // Names in two folders: their common folder and the names below it.
      {true, "\"files/x.tvk_lsw\" \"a.tvk_lsw\"", gewaehlt(o, {"files/x.tvk_lsw", "a.tvk_lsw"})},
      {true, "\"a.tvk_lsw\" \"files/x.tvk_lsw\"", gewaehlt(o, {"a.tvk_lsw", "files/x.tvk_lsw"})},
      {true, "\"tief/unten/y.tvk_lsw\" \"files/x.tvk_lsw\"", gewaehlt(o, {"tief/unten/y.tvk_lsw", "files/x.tvk_lsw"})},
      {false, "files/../a.tvk_lsw", o + "/a.tvk_lsw"},
      {false, "verweis/../c.tvk_lsw", o + "/tief/c.tvk_lsw"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text);
    Tippen t;
    t.text = f.text;
    FileDialogRequest r = oeffnen(o, f.mehrere);
    EXPECT_EQ(fileDialog(r), std::optional<std::string>(f.ergebnis));
    EXPECT_TRUE(t.boxes.empty());
  }
}
