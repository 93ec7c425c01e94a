/*
 * Turns kernel lines, polygons and texts into file records, either little-endian binary records on
 * the kernel's plot stream or text lines on the trace file. A table maps device numbers to device
 * objects; the drawing entry points look up the kernel's current device in it on each call and do
 * nothing when it is missing or not ready. The plot stream must be opened before binary records
 * are drawn, because opening writes the head and sets the flag that readiness tests. Pen colour,
 * pen width, dash state and current position are not passed in but read from shared globals when a
 * record is written.
 */
#include "plot/dateigeraete.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "platform/codec.h"
#include "plot/ausgabegeraet.h"
#include "plot/kern.h"
#include "util/geometrie.h"
#include "util/gutil.h"
#include "util/runden.h"
#include "util/schriftslots.h"
#include "util/meldung.h"
#include "util/stifte.h"
#include "util/zahltext.h"

int32_t metafilehoehe = 400;

namespace {

tkernzustand& k = kernzustand;

// The file the plot file replaces when it is complete.
std::string plotziel;

// Plot-file coordinates are shifted so that the sheet's kernel units fit
// 16-bit readers; the shift saturates instead of wrapping.
int32_t verschoben(int64_t v) {
  // The parameter is 64 bits wide so that the subtraction cannot overflow before the clamp. A
  // coordinate of 32766 becomes 0, 0 becomes -32766, and INT32_MIN stays INT32_MIN.
  return static_cast<int32_t>(std::clamp<int64_t>(v - 32766, INT32_MIN, INT32_MAX));
}

// One record of the plot file, little-endian whatever the host.
class satz {
 public:
  // Shifting the unsigned value, not copying memory, fixes the byte order: 2017 (0x7E1) is stored
  // as E1 07 00 00.
  satz& ganz(int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) b_.push_back(static_cast<char>(u >> (8 * i)));
    return *this;
  }
  // The bit pattern goes through ganz, not the numeric value, so 1.0f is stored as 00 00 80 3F.
  satz& einzel(float v) { return ganz(static_cast<int32_t>(std::bit_cast<uint32_t>(v))); }
  satz& reell(double v) {
    uint64_t u = std::bit_cast<uint64_t>(v);
    for (int i = 0; i < 8; ++i) b_.push_back(static_cast<char>(u >> (8 * i)));
    return *this;
  }
  satz& byte(uint8_t v) {
    b_.push_back(static_cast<char>(v));
    return *this;
  }
  satz& farbe(const rcolor_ext& c) { return byte(c.r).byte(c.g).byte(c.b); }
  // Failures only set the stream's status; plotdateischliessen reports them.
  void schreiben() {
    // The whole record goes out in one call. The buffer is emptied even without a stream, so
    // nothing of a dropped record leaks into the next one.
    if (k.plotstream && !b_.empty()) k.plotstream->write(b_.data(), static_cast<int32_t>(b_.size()));
    b_.clear();
  }

 private:
  std::string b_;
};

// Both are tested because a failed open leaves the flag set while the stream is null.
bool plotdateibereit() { return k.plotstream && k.plotstreamoffen; }

// The UTF-16 code units of a UTF-8 name; stray bytes count as Windows-1252.
std::u16string utf16(const std::string& s) {
  std::u16string r;
  size_t i = 0;
  while (i < s.size()) {
    uint8_t b = static_cast<uint8_t>(s[i]);
    // The lead byte gives the sequence length: 0xC3 shifted right by five is 6, so two bytes. Zero
    // marks a byte that cannot start a sequence.
    size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    uint32_t cp = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    bool gut = n > 0 && i + n <= s.size();
    for (size_t j = 1; gut && j < n; ++j) {
      uint8_t f = static_cast<uint8_t>(s[i + j]);
      if ((f & 0xC0) != 0x80) gut = false;
      cp = (cp << 6) | (f & 0x3F);
    }
    // Rejects overlong forms and values beyond Unicode. C0 80, for instance, decodes to 0, which
    // is below 0x80 and so not a legal two-byte sequence.
    if (gut && n > 1 && (cp < (n == 2 ? 0x80u : n == 3 ? 0x800u : 0x10000u) || cp > 0x10FFFF)) gut = false;
    if (!gut) {
      // One byte alone is converted and decoded by the recursive call, which relies on
      // cp1252ToUtf8 returning well-formed UTF-8. As i moves on by one, the bytes after a broken
      // lead byte are examined afresh.
      std::string t = plat::cp1252ToUtf8(std::string_view(s).substr(i, 1));
      std::u16string u = utf16(t);
      r += u;
      ++i;
      continue;
    }
    if (cp >= 0x10000) {
      // Beyond the basic plane a surrogate pair is needed: U+1F600 leaves 0xF600, which gives D83D
      // and DE00.
      cp -= 0x10000;
      r += static_cast<char16_t>(0xD800 + (cp >> 10));
      r += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      r += static_cast<char16_t>(cp);
    }
    i += n;
  }
  return r;
}

std::string ohneordner(const std::string& name) {
  size_t p = name.find_last_of("\\/");
  return p == std::string::npos ? name : name.substr(p + 1);
}

bool slotgeladen(int n) { return schriftvektor[n] && schriftvektor[n]->charsetgeladen; }

void plotdateikopf() {
  satz s;
  s.ganz(30).ganz(4).ganz(2017).ganz(1).byte(5);
  for (int i = 0; i < 19; ++i) s.ganz(0);
  int32_t anzahl = 0;
  for (int n = 1; n < schriftslotanzahl; ++n)
    if (slotgeladen(n)) ++anzahl;
  s.ganz(anzahl);
  for (int n = 0; n < schriftslotanzahl; ++n) {
    if (!slotgeladen(n)) continue;
    const t_char_vec& v = *schriftvektor[n];
    std::u16string name = utf16(ohneordner(v.charname));
    // The length counts UTF-16 units, and each unit then takes four bytes, so the name occupies
    // four times this number.
    s.ganz(n).ganz(static_cast<int32_t>(name.size()));
    for (char16_t c : name) s.ganz(c);
    s.ganz(v.artset);
    if (v.artset == 1) {
      // A slot without a stored font writes a default one, so that the record keeps its 28 bytes:
      // five integers and eight single bytes.
      plat::LogFont lf = schriftlogfont[n] ? *schriftlogfont[n] : plat::LogFont{};
      s.ganz(lf.lfHeight).ganz(lf.lfWidth).ganz(lf.lfEscapement).ganz(lf.lfOrientation).ganz(lf.lfWeight);
      s.byte(lf.lfItalic).byte(lf.lfUnderline).byte(lf.lfStrikeOut).byte(lf.lfCharSet);
      s.byte(lf.lfOutPrecision).byte(lf.lfClipPrecision).byte(lf.lfQuality).byte(lf.lfPitchAndFamily);
    }
  }
  s.ganz(1);
  s.reell(k.plotfenster.x1).reell(k.plotfenster.y1).reell(k.plotfenster.x2).reell(k.plotfenster.y2);
  s.schreiben();
}

// Reals of the mini-CAD records.
std::string e(double v) { return reellzahltext(0, 0, v); }
std::string fest(double v, int stellen) { return reellzahltext(0, stellen, v); }
std::string ganz(int32_t v) { return ganzzahltext(v); }
std::string farbe(const rcolor_ext& c) { return ganz(c.r) + " " + ganz(c.g) + " " + ganz(c.b); }

void mincadlinie(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  tracedatei.writeLine("1");
  tracedatei.writeLine("1");
  tracedatei.writeLine(e(mincadx(x1)) + " " + e(mincady(y1)) + " " + e(mincadx(x2)) + " " + e(mincady(y2)) + " " +
                       fest(stiftbreite, 5) + " " + farbe(stiftfarbe) + " 0 " + fest(k.musterlaenge, 2) + " " +
                       ganz(k.strichelart) + " 0 20");
  tracedatei.writeLine(" 1");
}

void plotlinie(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (!plotdateibereit()) return;
  satz s;
  s.ganz(2).ganz(0).ganz(verschoben(x1)).ganz(verschoben(y1)).ganz(verschoben(x2)).ganz(verschoben(y2));
  s.ganz(k.strichelart).einzel(static_cast<float>(k.musterlaenge)).farbe(stiftfarbe).einzel(stiftbreite);
  s.schreiben();
}

}  // namespace

void plotdateioeffnen() {
  // The flag is set even when the open fails, so a further grinit in the same output neither
  // reopens the file nor repeats the error message. plotdateischliessen clears it.
  if (k.plotstreamoffen) return;
  // A stream the last output left open is dropped with its unfinished file.
  k.plotstream.reset();
  // grinit overwrites k.dateiname on each call, so the name of the running file is kept apart for
  // the messages at closing.
  plotziel = k.dateiname;
  k.plotstream = std::make_unique<tbufstream>(plotziel, bufersetzen, 1024);
  k.plotstreamoffen = 1;
  if (plotziel.empty() || k.plotstream->status != bufok) {
    // The error code must be taken before reset destroys the stream that holds it.
    const int fehler = k.plotstream->fehler;
    k.plotstream.reset();
    dialogmeldungton("Fehler", "Datei " + plotziel + "|kann nicht geöffnet werden !|" + fehlergrund(fehler, plotziel),
                     "OK      |", 1, 0);
    return;
  }
  plotdateikopf();
}

bool plotdateischliessen() {
  // Moving the stream out makes the device unready at once and destroys the stream on every return
  // path. The flag is cleared before the null test, so a failed open is reset here too.
  const std::unique_ptr<tbufstream> s = std::move(k.plotstream);
  k.plotstreamoffen = 0;
  if (!s) return true;
  if (!s->abschliessen()) {
    // The file was not replaced: the old one stays as it was. Where a write
    // in place left it incomplete, the reason says so.
    dialogmeldungton("Fehler",
                     "Kann Datei |" + plotziel + "|" + "nicht schreiben !|" + fehlergrund(s->fehler, plotziel),
                     "OK      |", 1, 0);
    return false;
  }
  return true;
}

namespace {

// Device 4: the binary CAD plot file.
class tplotdateigeraet : public tausgabegeraet {
 public:
  bool bereit() const override { return plotdateibereit(); }
  void linie(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
    // While textplotaktiv is set lines are dropped; flaeche and text do not look at it.
    if (!k.textplotaktiv) plotlinie(x1, y1, x2, y2);
  }
  void flaeche(tfillpoly& poly, const rcolor_ext& f) override {
    if (!plotdateibereit()) return;
    const KBounds& g = k.bildgrenzen;
    // Clipping comes before the shift, since bildgrenzen is in unshifted kernel units. It can
    // change the point count, so the count is written afterwards.
    polygonabschneiden(poly, rundegeklemmt(g.xmin), rundegeklemmt(g.ymin), rundegeklemmt(g.xmax),
                       rundegeklemmt(g.ymax));
    if (poly.anz <= 0) return;
    satz s;
    s.ganz(4).ganz(0).ganz(poly.anz).farbe(f);
    for (int32_t i = 1; i <= poly.anz; ++i) {
      // Points are counted from 1. The shifted values are stored back, so after the call the
      // caller's polygon no longer holds kernel coordinates.
      poly.poly[i] = {verschoben(poly.poly[i].X), verschoben(poly.poly[i].Y)};
      s.ganz(poly.poly[i].X).ganz(poly.poly[i].Y);
    }
    s.schreiben();
  }
  void text(const std::string& text) override {
    if (!plotdateibereit()) return;
    // The length field below counts the converted bytes, so the conversion has to come first.
    std::string bytes = plat::utf8ToCp1252(text);
    satz s;
    s.ganz(7).ganz(0);
    s.ganz(verschoben(rundegeklemmt(k.aktposition.x))).ganz(verschoben(rundegeklemmt(k.aktposition.y)));
    s.ganz(k.aktzeichensatz).einzel(static_cast<float>(k.orientierung)).einzel(static_cast<float>(k.zeichengroesse));
    s.farbe(stiftfarbe).einzel(stiftbreite).ganz(static_cast<int32_t>(bytes.size()));
    for (char c : bytes) s.byte(static_cast<uint8_t>(c));
    s.schreiben();
  }
};

// Device 40: the mini-CAD text records of the trace file.
class tmincadgeraet : public tausgabegeraet {
 public:
  bool bereit() const override { return true; }
  void linie(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
    if (!k.textplotaktiv) mincadlinie(x1, y1, x2, y2);
  }
  void flaeche(tfillpoly& poly, const rcolor_ext& f) override {
    int32_t n = poly.anz;
    tracedatei.writeLine("4");
    // Announces the number of lines up to and including the empty one: seven fixed lines, n points
    // and the empty line. A triangle gives 11. Adding or removing a line here means changing the
    // 8.
    tracedatei.writeLine(ganz(n + 8));
    tracedatei.writeLine(farbe(f));
    tracedatei.writeLine("0 0 0 " + e(0.2));
    tracedatei.writeLine("0 0 0 " + e(0.2));
    tracedatei.writeLine(ganz(k.strichelart) + " " + e(k.musterlaenge));
    tracedatei.writeLine("5 0 6 " + e(20.0) + " a");
    tracedatei.writeLine("0 0 " + e(5.0) + " " + e(2.0) + " " + e(0.0));
    tracedatei.writeLine(ganz(n));
    for (int32_t i = 1; i <= n; ++i)
      tracedatei.writeLine(e(mincadx(poly.poly[i].X)) + " " + e(mincady(poly.poly[i].Y)));
    tracedatei.writeLine("");
    tracedatei.writeLine(" 1");
  }
  void text(const std::string& text) override {
    tracedatei.writeLine("2");
    tracedatei.writeLine("2");
    tracedatei.writeLine(fest(mincadx(k.aktposition.x), 4) + " " + fest(mincady(k.aktposition.y), 4) + " 0 " +
                         fest(0.1 * k.zeichengroesse, 2) + " " + ganz(rundegeklemmt(k.orientierung)) + " " +
                         farbe(stiftfarbe) + " " + ganz(k.aktzeichensatz));
    tracedatei.writeLine(text);
    tracedatei.writeLine("1");
  }
};

tplotdateigeraet plotdateigeraet;
tmincadgeraet mincadgeraet;

struct Eintrag {
  int32_t nr;
  tausgabegeraet* geraet;
};

std::vector<Eintrag>& geraete() {
  // Built on the first call, so a device registered during another unit's static initialisation
  // already finds the table.
  static std::vector<Eintrag> g = {{geraet_plotdatei, &plotdateigeraet}, {geraet_mincad, &mincadgeraet}};
  return g;
}

// The device the kernel draws on now, when it is a ready file device.
tausgabegeraet* dateigeraetbereit() {
  tausgabegeraet* g = ausgabegeraet(k.ausgabegeraet);
  return g && g->bereit() ? g : nullptr;
}

}  // namespace

tausgabegeraet* ausgabegeraet(int32_t nr) {
  for (const Eintrag& e : geraete())
    if (e.nr == nr) return e.geraet;
  return nullptr;
}

// Registers, replaces or, with a null g, removes a device, and returns the previous one so that
// the caller can put it back. The table holds plain pointers: the device must outlive its entry.
tausgabegeraet* ausgabegeraetanmelden(int32_t nr, tausgabegeraet* g) {
  auto& liste = geraete();
  for (auto it = liste.begin(); it != liste.end(); ++it) {
    if (it->nr != nr) continue;
    tausgabegeraet* alt = it->geraet;
    if (g)
      it->geraet = g;
    else
      liste.erase(it);
    return alt;
  }
  if (g) liste.push_back({nr, g});
  return nullptr;
}

void dateigeraetlinie(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (tausgabegeraet* g = dateigeraetbereit()) g->linie(x1, y1, x2, y2);
}

void dateipolygon(tfillpoly& poly, int32_t farbnr) {
  const rcolor_ext f = farbenr(farbnr);
  // The devices loop up to anz over a fixed buffer, so the count is bounded before any of them
  // sees it.
  poly.anz = std::clamp(poly.anz, 0, tfillpoly::maxpunkte);
  if (tausgabegeraet* g = dateigeraetbereit()) g->flaeche(poly, f);
}

void dateigeraettext(const std::string& text) {
  if (text.empty()) return;
  if (tausgabegeraet* g = dateigeraetbereit()) g->text(text);
}

void textplottransformationsetzen(double px1, double px2, double py1, double py2, double wx1, double wx2, double wy1,
                                  double wy2) {
  // Millimetres per picture-space unit.
  long double mm = static_cast<long double>(k.bezugslaenge) * k.blattfaktor;
  long double bx = (static_cast<long double>(px2) - px1) * mm, by = (static_cast<long double>(py2) - py1) * mm;
  // With no extent or a non-finite one the previous transformation stays in force.
  if (bx == 0 || by == 0 || !std::isfinite(bx) || !std::isfinite(by)) return;
  KTextPlotTransform& t = k.textplottransformation;
  // With 200 mm per unit, px 0.1 to 0.6 spans 100 mm; a world range of 0 to 50 then gives skalax
  // 500 and ursprungx 20. mincadx(7000) is 70 mm, and (70 - 20) * 500 / 1000 gives 25.
  t.skalax = static_cast<double>(1000.0L * (static_cast<long double>(wx2) - wx1) / bx);
  t.skalay = static_cast<double>(1000.0L * (static_cast<long double>(wy2) - wy1) / by);
  t.ursprungx = static_cast<double>(px1 * mm);
  t.ursprungy = static_cast<double>(py1 * mm);
  t.offsetx = wx1;
  t.offsety = wy1;
}

namespace {

// A transformation nobody filled would put every point on the origin: the
// sheet millimetres are written unchanged then.
bool transformationleer() {
  const KTextPlotTransform& t = k.textplottransformation;
  return t.skalax == 0 && t.skalay == 0;
}

}  // namespace

double mincadx(long double x) {
  // grinit sets device 40 to a hundred kernel units per millimetre, hence the factor.
  long double mm = x * 0.01L;
  if (k.plotmodus != 5 || transformationleer()) return static_cast<double>(mm);
  const KTextPlotTransform& t = k.textplottransformation;
  return static_cast<double>((mm - t.ursprungx) * t.skalax / 1000.0L + t.offsetx);
}

double mincady(long double y) {
  long double mm = y * 0.01L;
  if (k.plotmodus != 5 || transformationleer()) return static_cast<double>(mm);
  const KTextPlotTransform& t = k.textplottransformation;
  return static_cast<double>((mm - t.ursprungy) * t.skalay / 1000.0L + t.offsety);
}
