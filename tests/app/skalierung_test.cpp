// The program on a scaled screen. ctest runs this file's tests once per scale
// (QT_SCALE_FACTOR 1, 1.25, 1.5, 2): the program starts, paints the sheet in
// the screen's own pixels, and the picture is that of the unscaled screen,
// only finer. The unscaled run leaves its pictures as the others' reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/befehle.h"
#include "app/blattglobale.h"
#include "app/datendatei.h"
#include "app/talvernoskarde.h"
#include "bedienung.h"
#include "minicad/mincad.h"
#include "platform/bitmap.h"
#include "platform/clipboard.h"
#include "platform/dialog.h"
#include "platform/system.h"
#include "platform/window.h"
#include "testsupport.h"
#include "util/globale.h"
#include "util/stifte.h"

namespace {

using namespace plat;

// The scale ctest gave this run; 0 when the suite runs as usual.
double skala() {
  const char* s = std::getenv("QT_SCALE_FACTOR");
  return s && *s ? tvktest::zahlaus(s) : 0.0;
}

std::string skalatext(double s) {
  std::string t = std::to_string(int(std::lround(s * 100)));
  return t;
}

struct Bild {
  int breite = 0, hoehe = 0;
  std::vector<uint32_t> argb;
  bool lesen(const std::string& pfad) { return readImagePixels(pfad, breite, hoehe, argb); }
  int kanal(int x, int y, int k) const { return int((argb[size_t(y) * size_t(breite) + size_t(x)] >> (8 * k)) & 0xFF); }
};

// The picture scaled down to w × h by the mean of the pixels each target pixel covers.
Bild verkleinert(const Bild& b, int w, int h) {
  Bild r;
  r.breite = w;
  r.hoehe = h;
  r.argb.resize(size_t(w) * size_t(h));
  const double fx = double(b.breite) / w, fy = double(b.hoehe) / h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int x0 = int(x * fx), x1 = std::max(x0 + 1, int((x + 1) * fx));
      int y0 = int(y * fy), y1 = std::max(y0 + 1, int((y + 1) * fy));
      double summe[3] = {0, 0, 0};
      int n = 0;
      for (int yy = y0; yy < y1 && yy < b.hoehe; ++yy)
        for (int xx = x0; xx < x1 && xx < b.breite; ++xx, ++n)
          for (int k = 0; k < 3; ++k) summe[k] += b.kanal(xx, yy, k);
      uint32_t p = 0xFF000000u;
      for (int k = 0; k < 3; ++k) p |= uint32_t(std::lround(summe[k] / std::max(1, n))) << (8 * k);
      r.argb[size_t(y) * size_t(w) + size_t(x)] = p;
    }
  return r;
}

// The picture's top left w × h pixels (a window's inside without its scroll bars).
Bild ausschnitt(const Bild& b, int w, int h) {
  Bild r;
  r.breite = std::min(w, b.breite);
  r.hoehe = std::min(h, b.hoehe);
  for (int y = 0; y < r.hoehe; ++y)
    r.argb.insert(r.argb.end(), b.argb.begin() + std::ptrdiff_t(y) * b.breite,
                  b.argb.begin() + std::ptrdiff_t(y) * b.breite + r.breite);
  return r;
}

// The move (dx, dy) of b of up to 'weit' pixels that best lays its lines on
// a's, by the dark pixels per column and per row.
std::pair<int, int> versatz(const Bild& a, const Bild& b, int weit) {
  auto profil = [](const Bild& p, bool spalten) {
    std::vector<double> v(size_t(spalten ? p.breite : p.hoehe), 0.0);
    for (int y = 0; y < p.hoehe; ++y)
      for (int x = 0; x < p.breite; ++x)
        if (p.kanal(x, y, 1) < 128) v[size_t(spalten ? x : y)] += 1;
    return v;
  };
  auto bester = [weit](const std::vector<double>& u, const std::vector<double>& w) {
    int best = 0;
    double hoechst = -1;
    for (int d = -weit; d <= weit; ++d) {
      double summe = 0;
      for (size_t i = size_t(weit); i + size_t(weit) < u.size() && i + size_t(weit) < w.size(); ++i)
        summe += u[i] * w[size_t(std::ptrdiff_t(i) + d)];
      if (summe > hoechst) {
        hoechst = summe;
        best = d;
      }
    }
    return best;
  };
  return {bester(profil(a, true), profil(b, true)), bester(profil(a, false), profil(b, false))};
}

// The picture without its straight lines: every pixel of a horizontal or
// vertical dark run of 16 pixels or more, and its neighbours, made white.
// What stays are the texts (and slanted lines), whose ink tells their size
// whatever width the lines have.
Bild ohnelinien(const Bild& b) {
  std::vector<char> linie(b.argb.size(), 0);
  auto dunkel = [&](int x, int y) { return b.kanal(x, y, 1) < 160; };
  auto markiere = [&](int x, int y) {
    for (int yy = std::max(0, y - 1); yy <= std::min(b.hoehe - 1, y + 1); ++yy)
      for (int xx = std::max(0, x - 1); xx <= std::min(b.breite - 1, x + 1); ++xx)
        linie[size_t(yy) * size_t(b.breite) + size_t(xx)] = 1;
  };
  // The runs along one row or column, given by its pixels 0 .. anzahl - 1.
  auto laeufe = [&](int anzahl, auto punkt) {
    for (int i = 0, lauf = 0; i <= anzahl; ++i) {
      if (i < anzahl) {
        const auto [x, y] = punkt(i);
        if (dunkel(x, y)) {
          ++lauf;
          continue;
        }
      }
      for (int j = lauf >= 16 ? i - lauf : i; j < i; ++j) {
        const auto [x, y] = punkt(j);
        markiere(x, y);
      }
      lauf = 0;
    }
  };
  for (int y = 0; y < b.hoehe; ++y) laeufe(b.breite, [y](int i) { return std::pair{i, y}; });
  for (int x = 0; x < b.breite; ++x) laeufe(b.hoehe, [x](int i) { return std::pair{x, i}; });
  Bild r = b;
  for (size_t i = 0; i < r.argb.size(); ++i)
    if (linie[i]) r.argb[i] = 0xFFFFFFFFu;
  return r;
}

// Share of the pixels both pictures have, with b moved by (dx, dy), whose
// channels differ by more than 'grenze' somewhere; the least over moves of up
// to two pixels (the frame's layout may round a pixel differently per scale)
// from (x0, y0).
double abweichend(const Bild& a, const Bild& b, int grenze, int x0 = 0, int y0 = 0) {
  double best = 1.0;
  const int rand = 2 + std::max(std::abs(x0), std::abs(y0));
  for (int dy = y0 - 2; dy <= y0 + 2; ++dy)
    for (int dx = x0 - 2; dx <= x0 + 2; ++dx) {
      size_t n = 0, alle = 0;
      for (int y = rand; y + rand < std::min(a.hoehe, b.hoehe); ++y)
        for (int x = rand; x + rand < std::min(a.breite, b.breite); ++x) {
          // Only where either picture has ink: the white page would hide any fault.
          if ((a.argb[size_t(y) * size_t(a.breite) + size_t(x)] & 0xFFFFFF) == 0xFFFFFF &&
              (b.argb[size_t(y + dy) * size_t(b.breite) + size_t(x + dx)] & 0xFFFFFF) == 0xFFFFFF)
            continue;
          ++alle;
          for (int k = 0; k < 3; ++k)
            if (std::abs(a.kanal(x, y, k) - b.kanal(x + dx, y + dy, k)) > grenze) {
              ++n;
              break;
            }
        }
      best = std::min(best, double(n) / double(std::max<size_t>(1, alle)));
    }
  return best;
}

// The picture's ink: the darkness of every pixel summed, in pixels of full
// black. Lines keep theirs at any scale (their width scales with them); a
// text drawn smaller or thinner than at scale 1 loses ink.
double tinte(const Bild& b) {
  double summe = 0;
  for (int y = 0; y < b.hoehe; ++y)
    for (int x = 0; x < b.breite; ++x)
      summe += 255 - std::min({b.kanal(x, y, 0), b.kanal(x, y, 1), b.kanal(x, y, 2)});
  return summe / 255.0;
}

// Share of the 2 × 2 blocks that are not of one colour: none in a picture of
// half the resolution enlarged, many where it was drawn at the screen's.
double gemischt(const Bild& b) {
  size_t bloecke = 0, n = 0;
  for (int y = 0; y + 1 < b.hoehe; y += 2)
    for (int x = 0; x + 1 < b.breite; x += 2) {
      ++bloecke;
      const uint32_t p = b.argb[size_t(y) * size_t(b.breite) + size_t(x)];
      if (b.argb[size_t(y) * size_t(b.breite) + size_t(x + 1)] != p ||
          b.argb[size_t(y + 1) * size_t(b.breite) + size_t(x)] != p ||
          b.argb[size_t(y + 1) * size_t(b.breite) + size_t(x + 1)] != p)
        ++n;
    }
  return double(n) / double(std::max<size_t>(1, bloecke));
}

class Skalierung : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(programmanfang());
    processEvents();
    sendMessage(hauptfenster, WM_COMMAND, bef_neu, 0);
    // One window size in device-independent pixels for every scale, whatever
    // the (scaled) screen offers.
    moveWindow(hauptfenster, 0, 0, 900, 640);
    processEvents();
    // The sheet on the window's lower edge, at offset 0 at every scale: the
    // first view's offset to the sheet's top is whole device-independent
    // pixels, which fall between screen pixels at 125 %.
    sendMessage(blattfenster, WM_VSCROLL, WParam(SB_THUMBPOSITION) | (WParam(1000) << 16), 0);
    processEvents();
  }
  void TearDown() override { programmschluss(); }

  // The suite's usual run (no scale given) keeps its pictures apart from the
  // scaled runs', which ctest may run at the same time.
  std::string pfad(const std::string& name, double s) const {
    return std::string(TVK_TEST_OUTPUT) + "/skalierung_" + name + "_" + (skala() > 0 ? skalatext(s) : "ohne") + ".png";
  }

  // The sheet window painted anew, its picture saved under name and read back.
  void blattbild(const std::string& name, double s, Bild& b) const {
    invalidateRect(blattfenster, false);
    updateWindow(blattfenster);
    processEvents();
    const std::string datei = pfad(name, s);
    ASSERT_TRUE(saveWindowImage(blattfenster, datei));
    ASSERT_TRUE(b.lesen(datei));
  }

  shelltest::Bedienung nutzer;
};

TEST_F(Skalierung, BlattInBildschirmpixelnWieUnskaliert) {
  const double s = skala() > 0 ? skala() : 1.0;
  std::filesystem::create_directories(TVK_TEST_OUTPUT);
  ASSERT_TRUE(isWindow(blattfenster));
  Bild b;
  ASSERT_NO_FATAL_FAILURE(blattbild("blatt", s, b));

  // Drawn at the screen's resolution, not a coarse picture enlarged.
  if (s == 2.0) {
    EXPECT_GT(gemischt(b), 0.005);
  }

  // Against the unscaled run's picture (ctest runs that one first).
  const std::string referenz = pfad("blatt", 1.0);
  if (s == 1.0 || !std::filesystem::exists(referenz)) return;
  Bild eins;
  ASSERT_TRUE(eins.lesen(referenz));
  // The window's picture has the screen's pixels: the unscaled size times the scale.
  EXPECT_NEAR(b.breite, eins.breite * s, 3 * s);
  EXPECT_NEAR(b.hoehe, eins.hoehe * s, 3 * s);
  Bild klein = verkleinert(b, int(std::lround(b.breite / s)), int(std::lround(b.hoehe / s)));
  // Equal but for antialiasing: edges of lines and glyphs fall differently.
  const double grob = abweichend(klein, eins, 96), fein = abweichend(klein, eins, 24);
  std::printf("Skala %.2f: %.4f der Pixel mit Tinte weichen um mehr als 96 ab, %.4f um mehr als 24\n", s, grob, fein);
  EXPECT_LT(grob, 0.08);
  EXPECT_LT(fein, 0.2);
  // The sheet's texts as high and as heavy as at scale 1: texts drawn at
  // three quarters of their height, their letters spaced apart to fill the
  // kernel's advances, take a twentieth of this sheet's ink away.
  const double verhaeltnis = tinte(b) / (s * s) / tinte(eins);
  std::printf("Skala %.2f: Tinte %.3f der unskalierten\n", s, verhaeltnis);
  EXPECT_NEAR(verhaeltnis, 1.0, 0.03);
}

// A calculation's sheet in a window of the same screen pixels at every scale
// (a desktop scaled to 200 % on the same monitor): the kernel fits the sheet
// to fewer device-independent pixels, and its texts, subscripts included,
// must come out as high in the screen's pixels as at scale 1, not a whole
// device-independent pixel coarser.
TEST_F(Skalierung, BlattImSelbenSchirmWieUnskaliert) {
  const double s = skala() > 0 ? skala() : 1.0;
  std::filesystem::create_directories(TVK_TEST_OUTPUT);
  datendatei = std::string(TVK_TEST_DATA) + "/vnc_blatt.tvk_lsw";
  ASSERT_TRUE(datenladen(true, true, false));
  keinedaten = 0;
  // The sheet window's inside: 1800 × 900 screen pixels, whole
  // device-independent ones at each scale of the suite.
  const int breite = int(std::lround(1800 / s)), hoehe = int(std::lround(900 / s));
  for (int versuch = 0; versuch < 3; ++versuch) {
    const Rect a = getWindowRect(hauptfenster), c = getClientRect(blattfenster);
    if (c.right - c.left == breite && c.bottom - c.top == hoehe) break;
    moveWindow(hauptfenster, 0, 0, a.right - a.left + breite - (c.right - c.left),
               a.bottom - a.top + hoehe - (c.bottom - c.top));
    processEvents();
  }
  const Rect c = getClientRect(blattfenster);
  ASSERT_EQ(c.right - c.left, breite);
  ASSERT_EQ(c.bottom - c.top, hoehe);
  // The zoom the program takes on a screen of the same pixels at scale 1
  // (1080 high: the divisor 13).
  zoomteiler = 13.0 * s;
  scrolloffsetx = scrolloffsety = 0;
  Bild ganz;
  ASSERT_NO_FATAL_FAILURE(blattbild("blatt_gleich", s, ganz));
  const std::string referenz = pfad("blatt_gleich", 1.0);
  if (s == 1.0 || !std::filesystem::exists(referenz)) return;
  Bild einsganz;
  ASSERT_TRUE(einsganz.lesen(referenz));
  // The window's picture holds its scroll bars, which keep their
  // device-independent size: the inside alone is compared.
  const Bild b = ausschnitt(ganz, 1800, 900), eins = ausschnitt(einsganz, 1800, 900);
  ASSERT_EQ(b.breite, 1800);
  ASSERT_EQ(b.hoehe, 900);
  ASSERT_EQ(eins.breite, 1800);
  ASSERT_EQ(eins.hoehe, 900);
  // The sheet lies a few pixels apart (its margin is kept in
  // device-independent pixels) and its lines are as wide as one of those;
  // the texts are compared without the lines, where the lines lie.
  const auto [dx, dy] = versatz(eins, b, 12);
  const Bild texte = ohnelinien(b), texteeins = ohnelinien(eins);
  const double verhaeltnis = tinte(texte) / tinte(texteeins);
  const double grob = abweichend(texteeins, texte, 96, dx, dy);
  std::printf("Skala %.2f im selben Schirm, um (%d, %d) versetzt: Tinte der Texte %.3f der unskalierten, "
              "%.4f ihrer Pixel weichen um mehr als 96 ab\n",
              s, dx, dy, verhaeltnis, grob);
  // Rounded to whole device-independent pixels, the texts here came out 11 %
  // heavier at 200 % and 2.6 % lighter at 150 %, subscripts a pixel or two
  // high; in the screen's pixels they are within half a per cent.
  EXPECT_NEAR(verhaeltnis, 1.0, 0.02);
  // Where the margin's offset falls between pixels (125 %) the glyphs' edges
  // are shaded otherwise; elsewhere they are the same pixels.
  EXPECT_LT(grob, 0.15);
}

TEST_F(Skalierung, IkonleisteUndDialogeAufSkaliertemSchirm) {
  const double s = skala() > 0 ? skala() : 1.0;
  std::filesystem::create_directories(TVK_TEST_OUTPUT);
  // The editor on: its icon bar is painted in the screen's pixels.
  sendMessage(hauptfenster, WM_COMMAND, bef_mincad, 0);
  processEvents();
  ASSERT_NE(aktmincad, nullptr);
  ASSERT_TRUE(isWindow(aktmincad->hhwndback));
  const std::string datei = pfad("ikonleiste", s);
  ASSERT_TRUE(saveWindowImage(aktmincad->hhwndback, datei));
  Bild b;
  ASSERT_TRUE(b.lesen(datei));
  // The icons come in the screen's pixels too.
  if (s == 2.0) {
    const double g = gemischt(b);
    std::printf("Ikonleiste: %.4f der 2x2-Blöcke gemischt\n", g);
    EXPECT_GT(g, 0.05);
  }
  Bild eins;
  if (s != 1.0 && eins.lesen(pfad("ikonleiste", 1.0))) {
    EXPECT_NEAR(b.breite, eins.breite * s, 2.0);
    EXPECT_NEAR(b.hoehe, eins.hoehe * s, 2.0);
  }
  // Dialogs open, show and close on the scaled screen.
  nutzer.dialoge.clear();
  sendMessage(hauptfenster, WM_COMMAND, bef_systemdaten, 0);
  ASSERT_EQ(nutzer.dialoge.size(), 1u);
  sendMessage(hauptfenster, WM_COMMAND, bef_mincad, 0);
  processEvents();
}

// The value list of a diagram with 40 values, as the user fills it (the
// count typed, then 40 pairs pasted): two blocks of 21 and 19 lines, each
// under its own headings, and no control over another at any scale.
TEST_F(Skalierung, DiagrammwertlisteMitVierzigWertenOhneUeberdeckung) {
  std::string paare;
  for (int i = 1; i <= 40; ++i) paare += std::to_string(i) + "\t" + std::to_string(10 * i) + ".5\r\n";
  ASSERT_TRUE(clipboardSetText(paare));
  sendMessage(hauptfenster, WM_COMMAND, bef_mincad, 0);
  processEvents();
  ASSERT_NE(aktmincad, nullptr);
  std::filesystem::create_directories(TVK_TEST_OUTPUT);
  std::vector<std::vector<std::string>> fehler;
  auto liste = [&](Hwnd h) {
    fehler.push_back(dialogLayoutFaults(h));
    saveWindowImage(h, pfad("diagrammwerte" + std::to_string(fehler.size()), skala()));
  };
  using B = shelltest::Bedienung;
  nutzer.schritte = {B::knopf("Werte ändern"), B::knopf("0 Messwerte ändern"),
                     [](Hwnd h) {
                       user::typeText(getDlgItem(h, 102), "40");
                       user::enter(h);
                     },
                     [&](Hwnd h) {
                       liste(h);
                       B::klicke(h, "Klemmbrett lesen");
                     },
                     B::knopf("OK"),
                     [&](Hwnd h) {
                       liste(h);
                       B::klicke(h, "Abbruch");
                     },
                     B::knopf("Abbruch")};
  // The diagram icon and a click on the sheet.
  sendMessage(aktmincad->hhwndback, WM_COMMAND, WParam(125), 0);
  const Rect r = getClientRect(blattfenster);
  const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  sendMessage(blattfenster, WM_LBUTTONDOWN, MK_LBUTTON, makelparam(x, y));
  sendMessage(blattfenster, WM_LBUTTONUP, 0, makelparam(x, y));
  processEvents();
  EXPECT_TRUE(nutzer.schritte.empty());
  ASSERT_EQ(fehler.size(), 2u);
  for (const std::vector<std::string>& f : fehler) EXPECT_EQ(f, std::vector<std::string>{});
  // The lists after the count and after the paste (the first one held no
  // values): numbers 1..40, and the headings over each block.
  const std::vector<shelltest::Dialogbild> listen = nutzer.mit("Diagramm");
  ASSERT_EQ(listen.size(), 3u);
  for (const shelltest::Dialogbild& b : {listen[1], listen[2]}) {
    std::map<std::string, int> n;
    for (const auto& [id, t] : b.texte) ++n[shelltest::knopftext(t)];
    for (const char* kopf : {"Nr", "Tiefe", "Messwert"}) EXPECT_EQ(n[kopf], 2) << kopf;
    for (int i = 1; i <= 40; ++i) EXPECT_EQ(n[std::to_string(i)], 1) << i;
  }
  EXPECT_TRUE(listen[2].enthaelt("400.5000"));
  sendMessage(hauptfenster, WM_COMMAND, bef_mincad, 0);
  processEvents();
}

}  // namespace
