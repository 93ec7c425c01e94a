// File and colour dialogs through the platform's responder, and the colour
// table helpers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/commondlg.h"
#include "meldeprotokoll.h"
#include "testsupport.h"
#include "util/dateidialoge.h"
#include "util/globale.h"
#include "util/stifte.h"

using namespace std::string_literals;

namespace {

// Answers the common dialogs with the queued results and notes what each saw,
// including the dialog flags while it was open.
struct Wahl : tvktest::Responder {
  // One call as the caller set it up, copied while the dialog counts as open; the flags are
  // already cleared again by the time a test looks.
  struct Gesehen {
    plat::FileDialogRequest req;
    bool dialogoffen = false, systemdialogoffen = false;
    std::string farbname;
    plat::ColorRef farbe = 0;
    std::array<plat::ColorRef, 16> eigene{};
    std::string titel;  // the colour dialog's caption
  };
  std::string fileDialog(plat::FileDialogRequest& req) override {
    // Recorded before filterIndex is overwritten, so tests see the index the caller offered.
    gesehen.push_back({req, ::dialogoffen, ::systemdialogoffen, {}, 0, {}, {}});
    if (filterindex) req.filterIndex = filterindex;
    // An empty queue answers like Cancel, so a test that queues nothing gets false from the
    // chooser.
    std::string a = dateien.empty() ? std::string() : dateien.front();
    if (!dateien.empty()) dateien.erase(dateien.begin());
    return a;
  }
  bool colorDialog(plat::ColorRef& c, std::array<plat::ColorRef, 16>& custom, const std::string& caption) override {
    gesehen.push_back({{}, ::dialogoffen, ::systemdialogoffen, farbdialogname, c, custom, caption});
    // Changed even when the dialog is cancelled, but only after the old palette went into gesehen;
    // ColourDialog checks with it that the user's changes reach eigenefarben.
    custom[15] = plat::rgb(1, 1, 1);
    if (!farbeok) return false;
    c = plat::rgb(10, 20, 30);
    return true;
  }
  std::vector<std::string> dateien;  // empty text: Cancel
  int filterindex = 0;
  bool farbeok = true;
  std::vector<Gesehen> gesehen;
};

// The functions under test change process-wide state such as the working directory, the custom
// colours and the dialog flags. SetUp saves what a test may alter and TearDown puts it back, so
// that no test depends on the one before.
class Dateidialoge : public ::testing::Test {
 protected:
  void SetUp() override {
    ordner_ = std::filesystem::current_path();
    farben_ = eigenefarben;
    win7_ = windows7oderneuer;
  }
  void TearDown() override {
    std::filesystem::current_path(ordner_);
    eigenefarben = farben_;
    windows7oderneuer = win7_;
    dialogoffen = systemdialogoffen = false;
  }
  std::filesystem::path ordner_;
  std::array<plat::ColorRef, 16> farben_;
  bool win7_ = false;
  Wahl wahl;
};

}  // namespace

TEST_F(Dateidialoge, FilterFromThePathArgument) {
  struct Fall {
    std::string pfad, filter, erweiterung;
  };
  const Fall faelle[] = {
      {"C:\\data\\*.DAT", "(*.dat)|*.dat|Alle Dateien (*.*)|*.*|", "dat"},
      // Only the shown filter is padded; a typed name gets the real extension.
      {"/daten/*.c", "(*.c**)|*.c**|Alle Dateien (*.*)|*.*|", "c"},
      {"/daten/*.tvk_lsw", "(*.tvk_lsw)|*.tvk_lsw|Alle Dateien (*.*)|*.*|", "tvk_lsw"},
      {"/da.ten/*", "(*****)|*****|Alle Dateien (*.*)|*.*|", ""},
  };
  for (const Fall& f : faelle) {
    std::string pfad = f.pfad, name = "x";
    EXPECT_FALSE(dateispeichernunter(pfad, name));
    EXPECT_EQ(wahl.gesehen.back().req.filter, f.filter) << f.pfad;
    EXPECT_EQ(wahl.gesehen.back().req.defaultExt, f.erweiterung) << f.pfad;
    EXPECT_EQ(wahl.gesehen.back().req.filterIndex, 1);
  }
  // Shown text and pattern hold at most 40 characters each.
  std::string pfad = "/d/*." + std::string(60, 'x'), name;
  dateiwaehlen(pfad, name);
  const std::string& filter = wahl.gesehen.back().req.filter;
  // The text before the first bar is cut to 40 characters, although the default extension keeps
  // its 60.
  EXPECT_EQ(filter.find('|'), 40u);
  EXPECT_EQ(wahl.gesehen.back().req.defaultExt, std::string(60, 'x'));
}

TEST_F(Dateidialoge, OpenAndSaveAs) {
  tvktest::TempDir dir;
  const std::string pfad0 = dir.path().string() + "/*.tvk_lsw";
  const std::string gewaehlt = dir.file("Wand.tvk_lsw");

  // Open: both flags set while it runs; the proposed name keeps its folder
  // (as on newer systems) or is the bare name.
  windows7oderneuer = true;
  std::string pfad = pfad0, name = "/alt/Vorschlag.tvk_lsw";
  // The first dialog returns the file, the second is cancelled.
  wahl.dateien = {gewaehlt, ""};
  ASSERT_TRUE(dateiwaehlen(pfad, name));
  EXPECT_EQ(pfad, gewaehlt);
  EXPECT_EQ(name, gewaehlt);
  // A reference into the vector gesehen: the next dialog appends to it and may invalidate o, so o
  // is read only before that call.
  const Wahl::Gesehen& o = wahl.gesehen.back();
  EXPECT_FALSE(o.req.save);
  EXPECT_TRUE(o.req.mustExist);
  EXPECT_EQ(o.req.file, "/alt/Vorschlag.tvk_lsw");
  EXPECT_EQ(o.req.folder, dir.path().string() + "/");
  EXPECT_TRUE(o.dialogoffen);
  EXPECT_TRUE(o.systemdialogoffen);
  EXPECT_FALSE(dialogoffen || systemdialogoffen);
  // A successful choice leaves the process in the folder of the chosen file, which is why TearDown
  // restores the old directory.
  EXPECT_EQ(std::filesystem::current_path(), dir.path());

  windows7oderneuer = false;
  pfad = pfad0;
  name = "/alt/Vorschlag.tvk_lsw";
  EXPECT_FALSE(dateiwaehlen(pfad, name));  // cancel leaves both
  EXPECT_EQ(wahl.gesehen.back().req.file, "Vorschlag.tvk_lsw");
  EXPECT_EQ(pfad, pfad0);
  EXPECT_EQ(name, "/alt/Vorschlag.tvk_lsw");

  // Save as: only the system-dialog flag, so the sheet keeps painting.
  wahl.dateien = {gewaehlt};
  // windows7oderneuer is still false, so the proposal shrinks to its bare name, and a path with
  // backslashes is split as well.
  name = "C:\\alt\\Vorschlag.tvk_lsw";
  ASSERT_TRUE(dateispeichernunter(pfad, name));
  EXPECT_EQ(name, gewaehlt);
  const Wahl::Gesehen& s = wahl.gesehen.back();
  EXPECT_TRUE(s.req.save);
  EXPECT_TRUE(s.req.overwritePrompt);
  EXPECT_EQ(s.req.file, "Vorschlag.tvk_lsw");
  EXPECT_FALSE(s.dialogoffen);
  EXPECT_TRUE(s.systemdialogoffen);
  EXPECT_FALSE(dialogoffen || systemdialogoffen);

  // A name that does not fit the 10000-character buffer counts as a failed dialog.
  wahl.dateien = {"/" + std::string(10000, 'n')};
  pfad = pfad0;
  EXPECT_FALSE(dateiwaehlen(pfad, name));
  EXPECT_EQ(pfad, pfad0);
}

TEST_F(Dateidialoge, PresetCaptionIsUsedOnce) {
  std::string pfad = "/d/*.dat", name;
  dateidialogtexte("Profile laden", "Laden", "");
  dateiwaehlen(pfad, name);
  // Empty presets also empty the folder label, which was "Pfad:" while a title and a button text
  // were set.
  dateidialogtexte("", "", "");
  dateiwaehlen(pfad, name);
  ASSERT_EQ(wahl.gesehen.size(), 2u);
  EXPECT_EQ(wahl.gesehen[0].req.title, "Profile laden");
  EXPECT_EQ(wahl.gesehen[0].req.okText, "Laden");
  EXPECT_EQ(wahl.gesehen[0].req.folderLabel, "Pfad:");
  EXPECT_EQ(wahl.gesehen[1].req.title, "");
  EXPECT_EQ(wahl.gesehen[1].req.okText, "");
  EXPECT_EQ(wahl.gesehen[1].req.folderLabel, "");
  // The third text is for the cancel button and reaches the save dialog too.
  dateidialogtexte("", "", "Zurück");
  dateispeichernunter(pfad, name);
  EXPECT_EQ(wahl.gesehen[2].req.cancelText, "Zurück");
}

TEST_F(Dateidialoge, MultipleSelection) {
  struct Fall {
    std::string antwort;
    std::vector<std::string> liste;
    std::string pfad;
  };
  // Several files arrive as the folder, a zero and then the names, each ended by a zero; a single
  // file arrives as one full path. The s suffix keeps the embedded zeros, which would otherwise
  // end the text. A folder that already ends in a separator gets no second one, and the new path
  // keeps the old pattern's extension.
  const Fall faelle[] = {
      {"C:\\\0a\0b\0\0"s, {"C:\\a", "C:\\b"}, "C:\\*.dat"},
      {"C:\\daten\0a.dat\0b.dat\0\0"s, {"C:\\daten\\a.dat", "C:\\daten\\b.dat"}, "C:\\daten\\*.dat"},
      {"/home/u\0a.dat\0b.dat\0"s, {"/home/u/a.dat", "/home/u/b.dat"}, "/home/u/*.dat"},
      {"/\0a\0"s, {"/a"}, "/*.dat"},
      {"/home/u/x.dat"s, {"/home/u/x.dat"}, "/home/u/*.dat"},
      {"/home/u/x.dat\0\0"s, {"/home/u/x.dat"}, "/home/u/*.dat"},
  };
  for (const Fall& f : faelle) {
    std::string pfad = "/nirgends/*.dat";
    std::vector<std::string> liste = {"alt"};
    wahl.dateien = {f.antwort};
    ASSERT_TRUE(dateienwaehlen(pfad, liste));
    EXPECT_EQ(liste, f.liste);
    EXPECT_EQ(pfad, f.pfad);
    EXPECT_EQ(wahl.gesehen.back().req.file, "/nirgends/*.dat");
    EXPECT_EQ(wahl.gesehen.back().req.folder, "");
    EXPECT_TRUE(wahl.gesehen.back().req.multiSelect);
  }
  std::string pfad = "/nirgends/*.dat";
  std::vector<std::string> liste = {"alt"};
  EXPECT_FALSE(dateienwaehlen(pfad, liste));
  EXPECT_EQ(liste, std::vector<std::string>{"alt"});
  EXPECT_EQ(pfad, "/nirgends/*.dat");
}

// A selection longer than the 10000-character name buffer: the names whose
// ending zero still lies in the buffer are taken, in order; the others are
// counted in a message. A name that ends on the buffer's last character fits.
TEST_F(Dateidialoge, MultipleSelectionPastTheBuffer) {
  const std::string ordner = "/daten";
  // Folder and zero: 7 characters; each name and zero: 100.
  const std::string name(99, 'n');
  struct Fall {
    size_t verlaengerung;  // characters added to the folder
    size_t namen;          // names chosen
    size_t genommen;       // names expected in the list
  };
  // 7 + 99 * 100 = 9907: 99 names fit exactly with 93 more characters.
  const Fall faelle[] = {{0, 99, 99}, {0, 150, 99}, {93, 120, 99}, {94, 120, 98}, {10000, 3, 0}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.verlaengerung);
    const std::string o = ordner + std::string(f.verlaengerung, 'o');
    std::string antwort = o + '\0';
    for (size_t i = 0; i < f.namen; ++i) antwort += name + '\0';
    antwort += '\0';
    // Created anew for each row, so messages of an earlier row are not counted.
    tvktest::Meldeprotokoll meldungen;
    std::string pfad = "/nirgends/*.dat";
    std::vector<std::string> liste = {"alt"};
    wahl.dateien = {antwort};
    // With no name taken the call fails and keeps the old list, yet the message still appears.
    EXPECT_EQ(dateienwaehlen(pfad, liste), f.genommen > 0);
    if (f.genommen > 0) {
      EXPECT_EQ(liste, std::vector<std::string>(f.genommen, o + "/" + name));
      EXPECT_EQ(pfad, o + "/*.dat");
    } else {
      EXPECT_EQ(liste, std::vector<std::string>{"alt"});
    }
    const size_t fehlen = f.namen - f.genommen;
    ASSERT_EQ(meldungen.meldungen.size(), fehlen > 0 ? 1u : 0u);
    if (fehlen > 0) {
      const std::vector<std::string> z = meldungen.meldungen[0].zeilen();
      ASSERT_EQ(z.size(), 2u);
      EXPECT_EQ(z[0], "Zu viele Dateien auf einmal gewählt !");
      EXPECT_EQ(z[1], std::to_string(fehlen) + " Dateien wurden nicht übernommen.");
    }
  }
}

TEST_F(Dateidialoge, PictureDialogRemembersItsFilter) {
  tvktest::TempDir dir;
  std::string bild = dir.file("a.png");
  // The file must exist, because the second dialog below offers an existing proposal differently
  // from a missing one.
  std::ofstream(bild) << "x";
  std::string pfad, name = dir.file("fehlt.png");
  // Plays a user who picks entry 15 in the dialog.
  wahl.filterindex = 15;
  wahl.dateien = {bild};
  ASSERT_TRUE(grafikdateiwaehlen(pfad, name));
  EXPECT_EQ(name, bild);
  EXPECT_EQ(pfad, bild);
  const plat::FileDialogRequest& r = wahl.gesehen.back().req;
  // A proposed file that is gone is offered by its name in its folder.
  EXPECT_EQ(r.folder, dir.path().string() + "/");
  EXPECT_EQ(r.file, "fehlt.png");
  EXPECT_EQ(r.filter.rfind("Alle Grafikformate|*.jpg;*.jpeg;*.jfif;*.jpe;*.bmp;", 0), 0u);
  // The all-pictures entry names .rla and .pcd twice.
  std::string alle = r.filter.substr(0, r.filter.find("|JPEG"));
  auto zahl = [&](const std::string& m) {
    size_t n = 0;
    for (size_t p = alle.find(m); p != std::string::npos; p = alle.find(m, p + 1)) ++n;
    return n;
  };
  EXPECT_EQ(zahl("*.rla;"), 2u);
  EXPECT_EQ(zahl("*.pcd;"), 2u);
  EXPECT_EQ(zahl("*.png;"), 1u);
  EXPECT_NE(r.filter.find("*.pcd;*.pcd;|JPEG (*.jpg;*.jpeg;*.jfif;*.jpe)|*.jpg;*.jpeg;*.jfif;*.jpe|"),
            std::string::npos);
  EXPECT_NE(r.filter.find("|Kodak Photo-CD (*.pcd)|*.pcd|"), std::string::npos);
  EXPECT_EQ(r.filter.find("pdf"), std::string::npos);
  EXPECT_EQ(r.filter.find("dxf"), std::string::npos);

  // The responder now leaves the index alone, so the 15 seen below was remembered from the
  // previous call. The proposed file exists this time and is offered with its full path.
  wahl.filterindex = 0;
  EXPECT_FALSE(grafikdateiwaehlen(pfad, name));
  EXPECT_EQ(wahl.gesehen.back().req.filterIndex, 15);
  EXPECT_EQ(wahl.gesehen.back().req.file, bild);
}

TEST_F(Dateidialoge, ColourDialog) {
  uint8_t r = 1, g = 2, b = 3;
  // A last argument of 0 puts the name into the caption. As with saving, only the system-dialog
  // flag is set while the dialog runs.
  ASSERT_TRUE(farbewaehlen(r, g, b, "Pfahl", 0));
  EXPECT_EQ(std::vector<uint8_t>({r, g, b}), std::vector<uint8_t>({10, 20, 30}));
  const Wahl::Gesehen& s = wahl.gesehen.back();
  EXPECT_EQ(s.farbe, plat::rgb(1, 2, 3));
  EXPECT_EQ(s.farbname, "Pfahl");
  EXPECT_EQ(s.titel, "Farbe: Pfahl");
  EXPECT_FALSE(s.dialogoffen);
  EXPECT_TRUE(s.systemdialogoffen);
  // The palette as it stood before the responder changed slot 15.
  EXPECT_EQ(s.eigene[0], plat::rgb(255, 156, 0));
  EXPECT_EQ(s.eigene[12], plat::rgb(0, 0, 0));
  EXPECT_EQ(s.eigene[15], plat::rgb(255, 255, 192));
  EXPECT_EQ(eigenefarben[15], plat::rgb(1, 1, 1));  // the user's custom colours are kept
  EXPECT_EQ(farbdialogname, "");
  EXPECT_FALSE(dialogoffen || systemdialogoffen);

  // sc != 0 or an empty name: the standard caption. Cancel keeps the colour.
  wahl.farbeok = false;
  EXPECT_FALSE(farbewaehlen(r, g, b, "Pfahl", 1));
  EXPECT_EQ(wahl.gesehen.back().farbname, "");
  EXPECT_EQ(wahl.gesehen.back().titel, "");
  EXPECT_FALSE(farbewaehlen2(r, g, b, "", 0));
  EXPECT_EQ(wahl.gesehen.back().farbname, "");
  EXPECT_EQ(std::vector<uint8_t>({r, g, b}), std::vector<uint8_t>({10, 20, 30}));

  wahl.farbeok = true;
  // Saved and restored by hand, because the fixture does not cover stifttabelle.
  rstifttype_ext alt = stifttabelle[7];
  // The 0.3 must survive: choosing a colour replaces only the three colour bytes.
  stifttabelle[7] = {0.3f, 5, 6, 7};
  ASSERT_TRUE(stiftfarbewaehlen(7, "Stift 7", 0));
  EXPECT_EQ(wahl.gesehen.back().farbe, plat::rgb(5, 6, 7));
  EXPECT_EQ(stifttabelle[7], (rstifttype_ext{0.3f, 10, 20, 30}));
  stifttabelle[7] = alt;
  // Numbers 0 and 102 must be refused before a dialog opens, so the count of recorded calls stays
  // the same.
  size_t n = wahl.gesehen.size();
  EXPECT_FALSE(stiftfarbewaehlen(0, "", 0));
  EXPECT_FALSE(stiftfarbewaehlen(102, "", 0));
  EXPECT_EQ(wahl.gesehen.size(), n);
}

namespace {

// Copies the whole farbtabelle and puts it back, since the test overwrites its entries.
class Farbtabelle : public ::testing::Test {
 protected:
  void SetUp() override { alt_ = farbtabelle; }
  void TearDown() override { farbtabelle = alt_; }
  // Colours count from 1, so slot 0 is skipped; with 101 slots n may be at most 100.
  std::vector<rcolor_ext> eintraege(int n) const {
    return std::vector<rcolor_ext>(farbtabelle.begin() + 1, farbtabelle.begin() + 1 + n);
  }
  std::array<rcolor_ext, 101> alt_;
};

}  // namespace

TEST_F(Farbtabelle, HueScaleAndGradient) {
  const rcolor_ext rot{255, 0, 0}, gelb{255, 255, 0}, gruen{0, 255, 0}, cyan{0, 255, 255}, blau{0, 0, 255};
  // Hues run from 0 to 240 degrees, so five colours lie 60 apart: 0, 60, 120, 180 and 240.
  farbtonskala(false, 5);
  EXPECT_EQ(eintraege(5), (std::vector<rcolor_ext>{rot, gelb, gruen, cyan, blau}));
  farbtonskala(true, 5);
  EXPECT_EQ(eintraege(5), (std::vector<rcolor_ext>{blau, cyan, gruen, gelb, rot}));
  farbtonskala(false, 9);  // 30 degrees: half-way red to yellow, 127.5 to the even 128
  EXPECT_EQ(farbtabelle[2], (rcolor_ext{255, 128, 0}));

  // Blue to red: the hues are swapped for the steps and the result turned back.
  farbverlauf(false, 0, 0, 255, 255, 0, 0, 3);
  EXPECT_EQ(eintraege(3), (std::vector<rcolor_ext>{blau, gruen, rot}));
  farbverlauf(true, 0, 0, 255, 255, 0, 0, 3);
  EXPECT_EQ(eintraege(3), (std::vector<rcolor_ext>{rot, gruen, blau}));
  farbverlauf(false, 255, 0, 0, 0, 0, 255, 5);
  EXPECT_EQ(eintraege(5), (std::vector<rcolor_ext>{rot, gelb, gruen, cyan, blau}));

  // One colour of the gradient, the table untouched.
  farbverlauf(false, 0, 0, 255, 200, 100, 0, 7);
  auto tabelle = eintraege(7);
  // A marker: farbverlaufsfarbe must give the same colours as the table without writing to it.
  farbtabelle[1] = {9, 9, 9};
  for (int k = 1; k <= 7; ++k) {
    rcolor_ext c;
    farbverlaufsfarbe(0, 0, 255, 200, 100, 0, k, 7, c);
    EXPECT_EQ(c, tabelle[size_t(k - 1)]) << k;
  }
  EXPECT_EQ(farbtabelle[1], (rcolor_ext{9, 9, 9}));
  rcolor_ext c;
  // Index 0 lies before the first colour and gives the start colour; index 9 of 7 lies past the
  // last and gives the end colour.
  farbverlaufsfarbe(1, 2, 3, 4, 5, 6, 0, 7, c);
  EXPECT_EQ(c, (rcolor_ext{1, 2, 3}));
  farbverlaufsfarbe(1, 2, 3, 4, 5, 6, 9, 7, c);
  EXPECT_EQ(c, (rcolor_ext{4, 5, 6}));

  // The swap moves the marker to slot 2, where the calls below must leave it.
  farbentauschen(1, 2);
  EXPECT_EQ(farbtabelle[2], (rcolor_ext{9, 9, 9}));
  farbentauschen(0, 101);  // outside the table: nothing
  farbtonskala(false, 1);  // too few colours: nothing
  farbverlauf(false, 1, 2, 3, 4, 5, 6, 0);
  EXPECT_EQ(farbtabelle[2], (rcolor_ext{9, 9, 9}));
}

TEST(Farben, RgbAndHsv) {
  struct Fall {
    uint8_t r, g, b;
    double h, s, v;
  };
  // Hue is in degrees, saturation and value run from 0 to 1. For 51, 102, 204 the value is 204/255
  // = 0.8, the saturation (204-51)/204 = 0.75 and the hue 240 - 60*51/153 = 220. Grey and black
  // have no hue of their own and give 0.
  const Fall faelle[] = {
      {255, 0, 0, 0, 1, 1},          {255, 128, 0, 30.117647058823529, 1, 1}, {0, 255, 0, 120, 1, 1},
      {0, 255, 128, 150.11764705882354, 1, 1}, {0, 0, 255, 240, 1, 1},       {255, 0, 128, 329.88235294117646, 1, 1},
      {128, 128, 128, 0, 0, 128 / 255.0},      {0, 0, 0, 0, 0, 0},           {51, 102, 204, 220, 0.75, 0.8},
  };
  for (const Fall& f : faelle) {
    double h, s, v;
    rgbinhsv(f.r, f.g, f.b, h, s, v);
    EXPECT_NEAR(h, f.h, 1e-9) << int(f.r) << " " << int(f.g) << " " << int(f.b);
    EXPECT_NEAR(s, f.s, 1e-12);
    EXPECT_NEAR(v, f.v, 1e-12);
    uint8_t r = 0, g = 0, b = 0;
    // The way back must restore the exact bytes, not just close ones.
    hsvinrgb(r, g, b, h, s, v);
    EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({f.r, f.g, f.b}));
  }
  uint8_t r = 7, g = 8, b = 9;
  // These hues are outside what hsvinrgb accepts and leave the bytes as they were; 360 is not
  // folded back to 0.
  for (double h : {360.0, -30.0, 1e9}) {
    hsvinrgb(r, g, b, h, 1, 1);
    EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({7, 8, 9}));
  }
  hsvinrgb(r, g, b, 500, 0, 2);  // no saturation: grey, value cut to 1
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({255, 255, 255}));
}
