/*
 * Writes texts whose backslash codes raise or lower the characters or change their set, and
 * measures boxes and line steps for them. A text is translated unless it is raw, the position
 * moves back by half or all of its width for centred or right-aligned output, and then characters
 * and codes are taken in turn. All of it acts on the kernel's current position, size and character
 * set, so the shift must come before the writing.
 */
#include "plot/steuertext.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "plot/geraetestift.h"
#include "plot/texte.h"
#include "util/schriftslots.h"
#include "util/stifte.h"
#include "util/uebersetzer.h"

namespace {

tkernzustand& k = kernzustand;

// The kernel's boxed rich texts (richtextbox) write through this writer.
const bool angemeldet = [] {
  richtextschreiber = steuertextroh;
  return true;
}();

// Length in bytes of the UTF-8 character starting at i (1 for a stray byte).
size_t zeichenlaenge(const std::string& s, size_t i) {
  uint8_t b = uint8_t(s[i]);
  // The top bits of the first byte give the length: 0xC3 >> 5 is 6, so two bytes.
  size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
  // A character cut off by the end of the text counts as one byte.
  if (i + n > s.size()) return 1;
  for (size_t j = 1; j < n; ++j)
    if ((uint8_t(s[i + j]) & 0xC0) != 0x80) return 1;
  return n;
}

std::vector<std::string> zeichen(const std::string& s) {
  std::vector<std::string> r;
  for (size_t i = 0; i < s.size();) {
    size_t n = zeichenlaenge(s, i);
    r.push_back(s.substr(i, n));
    i += n;
  }
  return r;
}

bool istcode(char c) { return c == 'h' || c == 't' || c == 'e' || (c >= '1' && c <= '9'); }

enum class Ebene { normal, hoch, tief };

// A subscript's drop (in line feeds) and the size of sub- and superscripts.
constexpr double tiefversatz = 0.15, indexgroesse = 0.65;

// Keeps the size and character set found at the start, which "\e" goes back to, and the level,
// which tells how far to move the baseline back.
struct Schreiber {
  double groesse;
  int32_t slot;
  Ebene ebene = Ebene::normal;

  // "\e" and the end of the text.
  void normal() {
    if (std::abs(getctrmag() - groesse) > 0.1) ctrmag(groesse);
    if (k.aktzeichensatz != slot) choosecharset(slot);
    // The size is set back before this feed because hoch and tief, coming from the normal level,
    // feed before they shrink.
    if (ebene == Ebene::hoch) linefd(0.5);
    if (ebene == Ebene::tief) linefd(-tiefversatz);
    ebene = Ebene::normal;
  }
  void hoch() {
    if (ebene == Ebene::tief) linefd(-tiefversatz);
    linefd(-0.5);
    ctrmag(groesse * indexgroesse);
    ebene = Ebene::hoch;
  }
  void tief() {
    if (ebene == Ebene::hoch) linefd(0.5);
    linefd(tiefversatz);
    ctrmag(groesse * indexgroesse);
    ebene = Ebene::tief;
  }
};

void schreiben(const std::string& t) {
  if (t.find('\\') == std::string::npos) {
    typecs(t, 1);
    return;
  }
  Schreiber s{getctrmag(), k.aktzeichensatz};
  size_t i = 0;
  for (;;) {
    size_t naechster = t.find('\\', i);
    // In "H\t2\eO" the H and the 2 go out singly, as a backslash still follows; the O is the rest
    // and goes out in one call.
    if (naechster == std::string::npos) {
      if (i < t.size()) typecs(t.substr(i), 1);
      break;
    }
    // "\3" picks slot 3; a backslash without a code after it, as in "\0", falls through and is
    // written as a character.
    if (t[i] == '\\' && i + 1 < t.size() && istcode(t[i + 1])) {
      char c = t[i + 1];
      if (c == 'h')
        s.hoch();
      else if (c == 't')
        s.tief();
      else if (c == 'e')
        s.normal();
      else
        choosecharset(c - '0');
      i += 2;
      continue;
    }
    size_t n = zeichenlaenge(t, i);
    typecs(t.substr(i, n), 1);
    i += n;
  }
  // Brings back size, character set and baseline when the text ends without "\e".
  s.normal();
}

std::string text(const std::string& t, bool roh) { return roh ? t : uebersetzegraphik(t); }

// The white box around the text from the current point, then the text from there.
void weiss(const std::string& t) {
  double px, py;
  getposition(px, py);
  tfillpoly poly;
  initpoly(poly);
  auto ecke = [&] {
    double x, y;
    getposition(x, y);
    addpoly(poly, x, y);
  };
  // The box reaches 0.28 line feeds below the baseline and 1.45 - 0.28 = 1.17 above it, with a
  // quarter of a w spare on the left and half a w on the right.
  linefd(0.28);
  gspaceprop("w", -0.25);
  ecke();
  linefd(-1.45);
  ecke();
  gspaceprop("w", 0.25);
  richtextvorschub(t, 1.0);
  gspaceprop("w", 0.5);
  ecke();
  linefd(1.45);
  ecke();
  rcolor_ext alt = farbtabelle[1];
  // The fill is given entry 1, which turns white for this call alone and is set back before the
  // text is written.
  farbtabelle[1] = rcolor_ext{255, 255, 255};
  fuellepoly(poly, 1);
  farbtabelle[1] = alt;
  positn(px, py);
  schreiben(t);
}

}  // namespace

void steuertextschreiben(const std::string& t, bool roh) { schreiben(text(t, roh)); }
void steuertextroh(const std::string& t) { schreiben(t); }

void steuertextzentriert(const std::string& t, bool roh) {
  // Translated before the shift, so that the width measured is that of the string written.
  std::string s = text(t, roh);
  richtextvorschub(s, -0.5);
  schreiben(s);
}
void steuertextzentriertroh(const std::string& t) { steuertextzentriert(t, true); }

void steuertextrechts(const std::string& t, bool roh) {
  std::string s = text(t, roh);
  richtextvorschub(s, -1.0);
  schreiben(s);
}
void steuertextrechtsroh(const std::string& t) { steuertextrechts(t, true); }

void steuertextweiss(const std::string& t, bool roh) { weiss(text(t, roh)); }
void steuertextweissroh(const std::string& t) { weiss(t); }

void steuertextweisszentriert(const std::string& t, bool roh) {
  std::string s = text(t, roh);
  richtextvorschub(s, -0.5);
  weiss(s);
}
void steuertextweisszentriertroh(const std::string& t) { steuertextweisszentriert(t, true); }

void steuertextweissrechts(const std::string& t, bool roh) {
  std::string s = text(t, roh);
  richtextvorschub(s, -1.0);
  weiss(s);
}
void steuertextweissrechtsroh(const std::string& t) { steuertextweissrechts(t, true); }

double zeilenschritt(double mindestens) {
  const int slot = std::clamp<int>(k.aktzeichensatz, 0, schriftslotanzahl - 1);
  const t_char_vec* v = schriftvektor[slot].get();
  const int32_t g = k.ausgabegeraet;
  const bool textgeraet = g == 0 || g == 2 || g == 4 || g == 10 || g == 20 || g == 40;
  const tschriftmass* m = schriftbreiten[slot];
  const double a = schriftascent[slot];
  if (!v || v->artset != 1 || !textgeraet || zeichnenaus || !m || a <= 0) return mindestens;
  // Line feeds count in ascents; a subscript drops its own descenders lower.
  const double unten = std::max(m->tinteunten(), tiefversatz * a + indexgroesse * m->tinteunten());
  // With ascent 100 and ink 90 above and 25 below, a subscript reaches 15 + 16.25 = 31.25 down, so
  // the step is 1.2125 + 0.06 = 1.2725.
  return std::max(mindestens, (m->tinteoben() + unten) / a + 0.06);
}

double zeichengroessefaktor() {
  const int slot = std::clamp<int>(k.aktzeichensatz, 0, schriftslotanzahl - 1);
  const t_char_vec* v = schriftvektor[slot].get();
  const int32_t g = k.ausgabegeraet;
  const bool zeichengeraet = g == 0 || g == 2 || g == 4 || g == 10 || g == 20 || g == 40;
  long double hoehe = k.zeilenhoeheeinheit;
  if (v && v->artset == 1 && zeichengeraet && !zeichnenaus) {
    long double nenner =
        static_cast<long double>(k.bezugslaenge) * k.blattfaktor * 72.0L * schriftmassfaktor[slot];
    // A font not measured yet has no size of its own: the stroke height stands in.
    if (nenner != 0)
      hoehe = k.einheitenfaktor * 0.1L * k.zeichengroesse / nenner * schriftascent[slot];
  }
  if (k.weltmassstab.y == 0) return 0.0;
  long double r = k.plottertextfaktor * hoehe / std::abs(static_cast<long double>(k.weltmassstab.y));
  // An infinite or undefined quotient gives 0, as a zero scale does.
  return std::isfinite(r) ? double(r) : 0.0;
}

// Measures character by character without reading the codes, so a backslash and its letter count
// towards the width. Alignment 1 centres, 2 ends the text at x, and other values start it there.
void textrechteck(double x, double y, const std::string& t, int32_t ausrichtung, KPointD& start,
                  std::array<KPointD, 4>& ecken) {
  const std::vector<std::string> z = zeichen(t);
  positn(x, y);
  if (ausrichtung == 1 || ausrichtung == 2)
    for (const std::string& c : z) gspaceprop(c, ausrichtung == 1 ? -0.5 : -1.0);
  getposition(start.x, start.y);
  auto ecke = [&](KPointD& p) { getposition(p.x, p.y); };
  // The corners run lower left, upper left, upper right, lower right, and the current position
  // stays at the last one.
  linefd(0.3);
  gspaceprop("w", -0.5);
  ecke(ecken[0]);
  linefd(-1.4);
  ecke(ecken[1]);
  gspaceprop("w", 0.5);
  for (const std::string& c : z) gspaceprop(c, 1.0);
  gspaceprop("w", 0.5);
  ecke(ecken[2]);
  linefd(1.4);
  ecke(ecken[3]);
}
