// The dialogs of the 3D view: eye, tiles, settings, labels, picture box, and
// the ASCII export of the net's value on a rectangle grid.
#include <algorithm>
#include <cmath>

#include "dialogs/diavemo.h"
#include "platform/textfile.h"
#include "plots3d/dreid.h"
#include "util/dateidialoge.h"
#include "util/dateien.h"
#include "util/gutil.h"
#include "util/meldung.h"
#include "util/zahltext.h"

namespace {

// The two lines of a net's extent.
void ausdehnung(tdiavemo& d, int32_t y, int32_t dy, double xmin, double xmax, double ymin, double ymax) {
  d.add(0, y, "xmin / xmax =  " + reellzahltext(1, 3, xmin) + " / " + reellzahltext(1, 3, xmax), 1, 1);
  d.add(0, y + dy, "ymin / ymax =  " + reellzahltext(1, 3, ymin) + " / " + reellzahltext(1, 3, ymax), 1, 1);
}

// Only shows the message and returns; the caller decides whether to stop or carry on.
void fehler(const std::string& text, const std::string& knopf) { dialogmeldungton("Fehler", text, knopf, 1, 0); }

}  // namespace

// Each pass of the loop builds the dialog again from the members, so choosing the old values
// restores them and shows them for further editing. True means the user gave OK; every other way
// out returns false.
bool t3d::augdialog(bool netz) {
  tdiavemo& d = *mydiavemo;
  while (true) {
    const int32_t xe = netz ? 250 : 175;
    d.init(nullptr, wertname, 1);
    d.add(0, 0, "Einstellung 3D für " + wertname, 1, 1);
    d.add(0, 28, "Lage des \"Auges\" (x)", 1, 0);
    const int32_t ix = d.add(xe, 28, reellzahltext(12, 4, xaug), 3, 1);
    d.add(0, 56, "Lage des \"Auges\" (y)", 1, 0);
    const int32_t iy = d.add(xe, 56, reellzahltext(12, 4, yaug), 3, 1);
    d.add(0, 84, "Lage des \"Auges\" (z)", 1, 0);
    const int32_t iz = d.add(xe, 84, reellzahltext(12, 4, zaug), 3, 1);
    d.add(0, 112, "Projektionsart:", 1, 0);
    // A switch is 5 when set and 6 when not, and artproj uses the same numbers: 5 for perspective,
    // 6 for parallel. That is why the state of this one button can be stored as artproj below.
    const int32_t ip = d.add(140, 112, "&perspektivisch", artproj == 5 ? 5 : 6, 0);
    const int32_t ipar = d.add(netz ? 340 : 300, 112, "   pa&rallel   ", artproj == 6 ? 5 : 6, 0);
    d.verkn(ip, ipar);
    d.add(0, 140, netz ? "Nullebene des Systems =" : "Nullebene des Systems", 1, 0);
    const int32_t ih = d.add(netz ? 250 : 200, 140, reellzahltext(12, 4, hnull), 3, 1);
    const int32_t iok = d.add(0, netz ? 175 : 180, netz ? "&OK        " : "&OK         ", 8, 0);
    d.add(netz ? 150 : 130, netz ? 175 : 180, netz ? "&Abbruch   " : "&Abbruch    ", 7, 0);
    const int32_t ialt = d.add(netz ? 300 : 260, netz ? 175 : 180, netz ? "A&lte &Werte" : "Alte &Werte", 7, 0);
    const int32_t n = d.doit(false);
    if (n == ialt) {
      xaug = xaugalt;
      yaug = yaugalt;
      zaug = zaugalt;
      hnull = hnullalt;
      artproj = artprojalt;
      continue;
    }
    if (n != iok) return false;
    double x = xaug, y = yaug, z = zaug, h = hnull;
    d.getdoub(ix, x);
    d.getdoub(iy, y);
    d.getdoub(iz, z);
    d.getdoub(ih, h);
    const int32_t art = d.getbool56(ip);
    // Differences up to 0.001 count as no change, so a lone edit from 100 to 100.0005 is dropped.
    // Once one value or the projection differs, all five are taken over together.
    if (std::fabs(x - xaug) > 0.001 || std::fabs(y - yaug) > 0.001 || std::fabs(z - zaug) > 0.001 ||
        std::fabs(h - hnull) > 0.001 || art != artproj) {
      xaug = x;
      yaug = y;
      zaug = z;
      hnull = h;
      artproj = art;
      // This virtual call comes after the new values are in the members, so an override sees them.
      // artprojalt follows after it and still holds the previous projection during the call.
      putalteaugwerte();
      artprojalt = artproj;
    }
    return true;
  }
}

// The numbers go into anzux and anzuy unchecked; kachelnpruefen has to accept them before arrays
// are sized or filled from them. A cancel leaves both as they were.
bool t3d::kacheldialog() {
  tdiavemo& d = *mydiavemo;
  d.init(nullptr, wertname, 1);
  d.add(0, 0, "3D-Grafik Rechteckraster für " + wertname, 1, 1);
  ausdehnung(d, 28, 28, xminrect, xmaxrect, yminrect, ymaxrect);
  d.add(0, 84, "Anzahl Pflaster in x:", 1, 0);
  const int32_t ix = d.add(200, 84, ganzzahltext(anzux, 3), 2, 1);
  d.add(0, 112, "Anzahl Pflaster in y:", 1, 0);
  const int32_t iy = d.add(200, 112, ganzzahltext(anzuy, 3), 2, 1);
  const int32_t iok = d.add(0, 150, "&OK       ", 8, 0);
  d.add(150, 150, "&Abbruch  ", 7, 0);
  if (d.doit(false) != iok) return false;
  d.getint(ix, anzux);
  d.getint(iy, anzuy);
  return true;
}

// A refusal changes neither the remembered counts nor flag_sbrarect, and the refused numbers stay
// in anzux and anzuy.
bool t3d::kachelnpruefen() {
  if (anzux < 1 || anzuy < 1) {
    fehler("Fehlerhafte Eingabe !|", "OK     |");
    return false;
  }
  // Each tile gives two triangles, and the products are formed in 64 bits. 40 x 40 tiles need 1681
  // points and 3200 triangles; 87 x 87 fail with 15138 triangles. In a narrow strip the points are
  // the tighter limit: 1 x 7500 tiles have 15000 triangles but 15002 points.
  const int64_t punkte = int64_t(anzux + 1) * (anzuy + 1), dreiecke = 2 * int64_t(anzux) * anzuy;
  if (punkte > maxanzahl || dreiecke > maxanzahl) {
    fehler("Zu enge Teilung !|", "OK     |");
    return false;
  }
  // The comparison must come before the two assignments below, or a change of the division would
  // go unnoticed and the flag would stay set.
  if (anzux != anzuxalt || anzuy != anzuyalt) flag_sbrarect = false;
  anzuxalt = anzux;
  anzuyalt = anzuy;
  return true;
}

// True says that OK was given and the box was taken over; it does not report whether a picture
// window could be formed from that box.
bool t3d::bild3daendern() {
  tdiavemo& d = *mydiavemo;
  d.init(nullptr, "3D-Bilddaten", 0);
  d.add(0, 0, "Editor 3D-Bilddaten ", 1, 0);
  const char* namen[3][2] = {{"x (min) [m]:", "x (max) [m]:"}, {"y (min) [m]:", "y (max) [m]:"},
                             {"z (min) [m]:", "z (max) [m]:"}};
  // Pointers to the members let the same row and column order serve for showing the values and for
  // writing them back; nr keeps the item number of each field in between.
  double* werte[3][2] = {{&xmin3d, &xmax3d}, {&ymin3d, &ymax3d}, {&zmin3d, &zmax3d}};
  int32_t nr[3][2] = {};
  for (int r = 0; r < 3; ++r)
    for (int s = 0; s < 2; ++s) {
      d.add(300 * s, 28 * (r + 1), namen[r][s], 1, 0);
      nr[r][s] = d.add(300 * s + 150, 28 * (r + 1), reellzahltext(10, 3, *werte[r][s]), 3, 1);
    }
  const int32_t iok = d.add(0, 130, "&OK       ", 8, 0);
  d.add(150, 130, "&Abbruch  ", 7, 0);
  if (d.doit(false) != iok) return false;
  for (int r = 0; r < 3; ++r)
    for (int s = 0; s < 2; ++s) d.getdoub(nr[r][s], *werte[r][s]);
  bildfensteraus(xmin3d, xmax3d, ymin3d, ymax3d, zmin3d, zmax3d);
  return true;
}

void t3d::rectbeschriftung() {
  tdiavemo& d = *mydiavemo;
  d.init(nullptr, "3D-Grafik", 0);
  d.add(0, 0, "Beschriftung", 1, 0);
  const int32_t iwerte = d.add(0, 28, "Pflaster&werte eintragen", pflarectbeschriften == 5 ? 5 : 6, 0);
  d.add(0, 56, "Schriftgröße [mm]", 1, 0);
  const int32_t igr1 = d.add(150, 56, reellzahltext(3, 1, imag_pflarect / 10.0), 3, 1);
  const int32_t inamen = d.add(0, 100, "Punkt&namen eintragen", wertrectbeschriften == 5 ? 5 : 6, 0);
  d.add(0, 128, "Schriftgröße [mm]", 1, 0);
  const int32_t igr2 = d.add(150, 128, reellzahltext(3, 1, imag_wertrect / 10.0), 3, 1);
  d.verkn(iwerte, inamen);
  const int32_t iok = d.add(0, 170, "&OK      ", 8, 0);
  d.add(150, 170, "&Abbruch ", 7, 0);
  if (d.doit(false) != iok) return;
  pflarectbeschriften = d.getbool56(iwerte);
  wertrectbeschriften = d.getbool56(inamen);
  double g = imag_pflarect / 10.0;
  d.getdoub(igr1, g);
  // Keeps the lettering between 0.5 and 5 mm: an entry of 7 becomes 70 and is cut to 50.
  imag_pflarect = std::clamp(g * 10.0, 5.0, 50.0);
  g = imag_wertrect / 10.0;
  d.getdoub(igr2, g);
  imag_wertrect = std::clamp(g * 10.0, 5.0, 50.0);
}

// The loop writes every entry straight into the members, so the values found on entry are saved
// first and put back on a cancel. A new setting in this dialog needs a place in both lists. The
// label settings made through rectbeschriftung are not among them and survive a cancel.
bool t3d::einstellungsdialog() {
  const double hmin0 = hminfarb, hmax0 = hmaxfarb;
  const uint8_t f0[9] = {rot1, gruen1, blau1, rot2, gruen2, blau2, rotrect, gruenrect, blaurect};
  const int32_t anz0 = anzcolfla, blau0 = startmitblau, netz0 = mitnetz, waende0 = mitwaende, quader0 = mitquader,
                schatten0 = mitschatten;
  tdiavemo& d = *mydiavemo;
  while (true) {
    d.init(nullptr, wertname, 1);
    d.add(0, 0, "Wert (minimal)", 1, 0);
    const int32_t imin = d.add(120, 0, reellzahltext(15, 4, hminfarb), 3, 1);
    d.add(0, 28, "Wert (maximal)", 1, 0);
    const int32_t imax = d.add(120, 28, reellzahltext(15, 4, hmaxfarb), 3, 1);
    const int32_t iextrem = d.add(0, 56, "E&xtremwerte ermitteln ...       ", 9, 0);
    d.addumrahmung(0, 0, 40, 56, "Isolinienwerte", 0);
    const int32_t iwand = d.addfarbbutton(0, 112, "&Wandfarbe         ", 9, "DDD", rotrect, gruenrect, blaurect, 0);
    const int32_t ifarbe1 = d.addfarbbutton(0, 144, "Farbe &1", 9, "DDD", rot1, gruen1, blau1, 0);
    const int32_t ifarbe2 = d.addfarbbutton(150, 144, "Farbe &2", 9, "DDD", rot2, gruen2, blau2, 0);
    d.add(0, 180, "Anzahl Farben (0 => weiß)", 1, 0);
    const int32_t ianz = d.add(200, 180, ganzzahltext(anzcolfla, 2), 2, 1);
    const int32_t iblau = d.add(0, 208, "&Farbfolge wechseln", startmitblau == 5 ? 5 : 6, 0);
    d.addumrahmung(0, 112, 40, 208, "Farbfüllungen", 0);
    const int32_t ibeschr = d.add(0, 264, "&Beschriftung einstellen", 9, 0);
    const int32_t inetz = d.add(0, 292, "mit &Netz", mitnetz == 5 ? 5 : 6, 0);
    const int32_t iwaende = d.add(100, 292, "mit Wän&den", mitwaende == 5 ? 5 : 6, 0);
    const int32_t iquader = d.add(0, 320, "mit umschließenden &Quader", mitquader == 5 ? 5 : 6, 0);
    const int32_t ischatten = d.add(0, 348, "S&chattieren von Farbe 1 nach 2", mitschatten == 5 ? 5 : 6, 0);
    d.addumrahmung(0, 264, 40, 348, "Weitere Einstellungen", 0);
    const int32_t iabbruch = d.add(150, 404, "&Abbruch ", 7, 0);
    const int32_t iok = d.add(0, 404, "&OK      ", 8, 0);
    const int32_t n = d.doit(false);
    if (n == iabbruch || n < 1) {
      hminfarb = hmin0;
      hmaxfarb = hmax0;
      rot1 = f0[0], gruen1 = f0[1], blau1 = f0[2], rot2 = f0[3], gruen2 = f0[4], blau2 = f0[5];
      rotrect = f0[6], gruenrect = f0[7], blaurect = f0[8];
      anzcolfla = anz0;
      startmitblau = blau0;
      mitnetz = netz0;
      mitwaende = waende0;
      mitquader = quader0;
      mitschatten = schatten0;
      return false;
    }
    // The fields are read whichever button ended the pass, before that button is acted on.
    // Otherwise the next pass, which fills the dialog from the members, would lose what was typed.
    d.getdoub(imin, hminfarb);
    d.getdoub(imax, hmaxfarb);
    d.getint(ianz, anzcolfla);
    startmitblau = d.getbool56(iblau);
    mitnetz = d.getbool56(inetz);
    mitwaende = d.getbool56(iwaende);
    mitquader = d.getbool56(iquader);
    mitschatten = d.getbool56(ischatten);
    if (n == iextrem) {
      hminfarb = 1e20;
      hmaxfarb = -1e20;
      // Goes over the corners of the triangles rather than over the point list, so a point that
      // belongs to no triangle does not widen the range.
      for (int32_t t = 1; t <= kelrect; ++t)
        for (int32_t j = 1; j <= 3; ++j) {
          hminfarb = std::min(hminfarb, zrect[size_t(ecke(t, j))]);
          hmaxfarb = std::max(hmaxfarb, zrect[size_t(ecke(t, j))]);
        }
      // Without triangles the start values 1e20 and -1e20 would remain. The next line then opens
      // an empty range, so this case ends as 0 to 0.0001, and a level surface at 5 as 5 to 5.0001.
      if (kelrect < 1) hminfarb = hmaxfarb = 0.0;
      if (hmaxfarb - hminfarb <= 0.000001) hmaxfarb = hminfarb + 0.0001;
    }
    // The bands matter when the surface is not shaded from colour 1 to colour 2. The messages do
    // not end the pass; the count is clamped below, so an entry of 120 is reported and becomes 99.
    if (mitschatten == 6) {
      if (anzcolfla < 4) fehler("Anzahl Farben < 4 !|", "  OK  |");
      if (anzcolfla >= maxfarben) fehler("Anzahl Farben >= " + ganzzahltext(maxfarben, 1) + " !|", "  OK  |");
      if (hmaxfarb <= hminfarb) fehler("Maximalwert <= Minimalwert !|", "  OK  |");
    }
    // The band and colour tables hold 99 bands; below 4 the surface is white.
    anzcolfla = std::clamp(anzcolfla, int32_t(0), maxbaender);
    if (n == iwand) farbewaehlen(rotrect, gruenrect, blaurect, "Wandfarbe", 0);
    if (n == ifarbe1) farbewaehlen(rot1, gruen1, blau1, "Farbe 1", 0);
    if (n == ifarbe2) farbewaehlen(rot2, gruen2, blau2, "Farbe 2", 0);
    // rectbeschriftung sets up the same dialog object anew, so the item numbers of this pass must
    // not be used for reading after it. The loop then rebuilds the settings dialog.
    if (n == ibeschr) rectbeschriftung();
    if (n != iok) continue;
    // The order matters: the boundary edges carry the walls and must be known before the face list
    // is built, and the faces are sorted only once the view could be set up. The picture window
    // comes last. A failure here returns false but, unlike a cancel, keeps the new settings.
    if (mitwaende == 5) polycheckrect();
    if (!koordwandeln() || !flaechensortieren()) return false;
    bild_ko_3d();
    return true;
  }
}

// Takes the extent from all points of the net, asks for the grid and the output form, and leaves
// the writing to schreibeexport. The test of kkn protects the reads of point 1 below.
void t3d::scigraph(int32_t newkel, int32_t newkkn, int32_t* pinz, double* px_, double* py_, double* pot_) {
  if (!netzbinden(newkel, newkkn, pinz, px_, py_, pot_) || kkn < 1) return;
  flaechenrect();
  double xmin = x_[1], xmax = x_[1], ymin = y_[1], ymax = y_[1];
  for (int32_t k = 2; k <= kkn; ++k) {
    xmin = std::min(xmin, x_[k]);
    xmax = std::max(xmax, x_[k]);
    ymin = std::min(ymin, y_[k]);
    ymax = std::max(ymax, y_[k]);
  }
  tdiavemo& d = *mydiavemo;
  d.init(nullptr, "ASCII-Ausgabe", 0);
  d.add(0, 0, "ASCII-Datenausgabe in einem Rechteckraster", 1, 0);
  d.add(0, 20, "zur Weiterverarbeitung z.B. für EXCEL (c)", 1, 0);
  ausdehnung(d, 48, 20, xmin, xmax, ymin, ymax);
  d.add(0, 96, "Anzahl Unterteilungen x = ", 1, 0);
  const int32_t inx = d.add(200, 96, ganzzahltext(anzuexlx, 3), 2, 1);
  d.add(0, 124, "Anzahl Unterteilungen y = ", 1, 0);
  const int32_t iny = d.add(200, 124, ganzzahltext(anzuexly, 3), 2, 1);
  d.add(0, 152, "Missing value = ", 1, 0);
  const int32_t imiss = d.add(200, 152, reellzahltext(14, 4, missingvalue), 3, 1);
  const int32_t ixy = d.add(0, 188, "x/y Koordinaten ausgeben", xy_ausgeben == 5 ? 5 : 6, 0);
  const int32_t iname = d.add(0, 216, "Name ausgeben", name_ausgeben == 5 ? 5 : 6, 0);
  const int32_t izusatz = d.addlang(170, 220, name_zusatz, 4, 5, 10, 1);
  // The boxes' links, starting from the stored switches so that what is
  // enabled always matches box 11.
  const bool xy = xy_ausgeben == 5, name = name_ausgeben == 5;
  // The missing value can be edited while coordinates are off, the name switch while they are on,
  // and the name's text when both are on.
  d.setzeswapaktiv(imiss, -ixy, !xy);
  d.setzeswapaktiv(iname, ixy, xy);
  d.setzeswapaktiv(izusatz, ixy, xy && name);
  d.setzeswapaktiv(izusatz, iname, xy && name);
  const int32_t iok = d.add(0, 264, "&OK       ", 8, 0);
  d.add(150, 264, "&Abbruch  ", 7, 0);
  if (d.doit(false) != iok) return;
  d.getint(inx, anzuexlx);
  d.getint(iny, anzuexly);
  d.getdoub(imiss, missingvalue);
  xy_ausgeben = d.getbool56(ixy);
  // A disabled name switch counts as off whatever it shows, so names are never written without
  // coordinates. Switching the coordinates off therefore always gives the matrix form.
  name_ausgeben = d.nristaktiv(iname) && d.getbool(iname) ? 5 : 6;
  if (name_ausgeben == 5) d.gettxt(izusatz, name_zusatz);
  // Leaves without a message and before a file is chosen. It also guarantees schreibeexport
  // divisors of at least 2.
  if (anzuexlx <= 1 || anzuexly <= 1) return;
  if (!dateispeichernunter(scigpfad, scigname)) return;
  try {
    schreibeexport(xmin, xmax, ymin, ymax);
  } catch (const plat::IoError& e) {
    dialogmeldungton("Fehler", "Kann Datei |" + scigname + "|" + "nicht schreiben !|" + fehlergrund(e.code(), scigname),
                     "OK      |", 1, 0);
  }
}

// Writes one of two forms. As a matrix, each x gives one line with the values along y. Otherwise
// each point found in the net gets its own line with the optional name, the coordinates and the
// value.
void t3d::schreibeexport(double xmin, double xmax, double ymin, double ymax) {
  const double dx = (xmax - xmin) / anzuexlx, dy = (ymax - ymin) / anzuexly;
  auto text = [](double v) { return reellzahltext(1, 6, v) + " "; };
  const bool matrix = name_ausgeben == 6 && xy_ausgeben == 6;
  plat::TextFile f;
  textdateineu(f, scigname);
  int32_t n = 0;
  // Sums of the steps, as the grid has always been laid; the counts keep a
  // step lost in rounding from running on for ever.
  double x = xmin + 0.000001;
  // The small offset moves the first point just inside the extent and the last one just past it.
  // With x from 0 to 15 in 15 parts the lines stand at 0.000001 to 14.000001, and 15.000001 ends
  // the loop, giving 15 lines rather than 16.
  for (int32_t i = 0; i <= anzuexlx && x <= xmax; ++i, x += dx) {
    std::string zeile;
    double y = ymin + 0.000001;
    for (int32_t j = 0; j <= anzuexly && y <= ymax; ++j, y += dy) {
      double h = missingvalue;
      if (matrix) {
        // This lookup returns no success flag, so h goes in holding the missing value and is
        // printed as it comes back. Every line thus keeps the same number of columns.
        datenscirect2(x, y, h);
        zeile += text(h);
        continue;
      }
      // Points without a value are left out before n is raised, so the names run on without gaps:
      // N_1, N_2 and so on with the default text.
      if (!datenscirect1(x, y, h)) continue;
      std::string z;
      if (name_ausgeben == 5) z += name_zusatz + "_" + ganzzahltext(++n, 1) + " ";
      if (xy_ausgeben == 5) z += text(x) + text(y);
      f.writeLine(z + text(h));
    }
    if (matrix) f.writeLine(zeile);
  }
  // Still inside the try block of scigraph, so an IoError raised on closing would be reported
  // there too.
  f.close();
}
