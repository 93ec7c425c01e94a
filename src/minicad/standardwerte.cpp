// The editor's standard-value file (pens and the style of new polygons) and
// settings file. Both readers take a file only whole: values are read into a
// copy and set when every line was good, so a damaged file changes nothing.
#include <algorithm>
#include <array>

#include "cadmodel/objekt.h"
#include "dialogs/statusbar.h"
#include "minicad/mincad.h"
#include "platform/system.h"
#include "util/dateidialoge.h"
#include "util/dateien.h"
#include "util/dateifelder.h"
#include "util/gutil.h"
#include "util/meldung.h"
#include "util/zahltext.h"

namespace {

constexpr const char* standardwertekennung = "MiniCad Standatderte 01";
constexpr const char* einstellungskennung = "MiniCad Einstellungen 02";

std::string ganz(int32_t v) { return ganzzahltext(v, 0); }

// The pens and the polygon style of the block.
struct tstandardblock {
  std::array<float, 4> rmag{}, strichel{};
  std::array<int32_t, 4> bits{}, art{};
  std::array<rstifttype_ext, 4> stifte{};
  rcolor_ext fuellfarbe{};
  rstifttype_ext schraff{}, umriss{};
  int32_t rahmartst = 0;
  float rahmlstrich = 0;
  uint8_t fuellen = 6, schraffieren = 0, mitumriss = 5;
  tschraffstrichelung strichelung{};
};

rstifttype_ext stiftwerte(const std::vector<std::string>& w, size_t i) {
  return {float(reellwort(w[i + 3], "Stiftbreite", -1e30, 1e30)), bytewort(w[i]), bytewort(w[i + 1]),
          bytewort(w[i + 2])};
}

tstandardblock blocklesen(plat::TextFile& f) {
  tstandardblock b;
  const int32_t n = ganzwort(trimmeleerzeichen(f.readLine()), "Anzahl der Stifte");
  // The editor has three pens; another count describes pens it does not have.
  if (n != 3) throw plat::IoError("Anzahl der Stifte " + ganz(n) + " (erwartet 3)");
  for (size_t i = 1; i <= 3; ++i) {
    b.rmag[i] = float(reellwort(trimmeleerzeichen(f.readLine()), "rmag", -1e30, 1e30));
    b.strichel[i] = float(reellwort(trimmeleerzeichen(f.readLine()), "Strichellänge", -1e30, 1e30));
    b.bits[i] = ganzwort(trimmeleerzeichen(f.readLine()), "Linienart");
    b.art[i] = ganzwort(trimmeleerzeichen(f.readLine()), "Strichelart");
    std::vector<std::string> w = zeilenwoerter(f, 4);
    b.stifte[i] = {float(reellwort(w[3], "Stiftbreite", -1e30, 1e30)), bytewort(w[0]), bytewort(w[1]),
                   bytewort(w[2])};
  }
  std::vector<std::string> w = zeilenwoerter(f, 3);
  b.fuellfarbe = {bytewort(w[0]), bytewort(w[1]), bytewort(w[2])};
  b.schraff = stiftwerte(zeilenwoerter(f, 4), 0);
  b.umriss = stiftwerte(zeilenwoerter(f, 4), 0);
  w = zeilenwoerter(f, 2);
  b.rahmartst = ganzwort(w[0], "Rahmenart");
  b.rahmlstrich = float(reellwort(w[1], "Rahmenstrich", -1e30, 1e30));
  w = zeilenwoerter(f, 3);
  b.fuellen = bytewort(w[0]);
  b.schraffieren = bytewort(w[1]);
  b.mitumriss = bytewort(w[2]);
  w = zeilenwoerter(f, 5);
  b.strichelung = {ganzwort(w[0], "Strichelart"), ganzwort(w[1], "Neigung"),
                   float(reellwort(w[2], "Strichlänge", -1e30, 1e30)), reellwort(w[3], "Abstand"),
                   reellwort(w[4], "Versatz")};
  return b;
}

std::string stifttext(const rstifttype_ext& s) {
  return ganz(s.r) + " " + ganz(s.g) + " " + ganz(s.b) + " " + dateireell(s.penwidth);
}

void ungeeignetmeldung(bool automatisch, const std::string& grund) {
  if (!automatisch) dialogmeldungton("Fehler", ablehnungstext("Datei ungeeignet !", grund), "OK      |", 1, 1);
}

// The open dialog (automatically the file itself when it exists), then the
// file opened at its second line; false when there is nothing to read or the
// first line is not exactly the magic (the box only from the dialog).
bool geoeffnet(plat::TextFile& f, bool automatisch, std::string& pfad, std::string& name, const char* kennung) {
  std::string p = pfad, n = name;
  if (automatisch ? !dateiexistiert(n) : !dateiwaehlen(p, n)) return false;
  if (!automatisch) pfad = name = n;
  try {
    textdateioeffnen(f, n, 1);
    if (f.readLine() == kennung) return true;
    ungeeignetmeldung(automatisch, "");
  } catch (const plat::IoError& e) {
    ungeeignetmeldung(automatisch, ablehnungsgrund(f, e));
  }
  return false;
}

// The save-as dialog, then the file with its magic and what schreib writes;
// a failed write leaves the old file and is reported.
template <class F>
void sichernunter(std::string& pfad, std::string& name, const char* kennung, F schreib) {
  std::string p = pfad, n = name;
  if (!dateispeichernunter(p, n)) return;
  pfad = name = n;
  try {
    plat::TextFile f;
    textdateineu(f, n);
    f.writeLine(kennung);
    schreib(f);
    f.close();
  } catch (const plat::IoError& e) {
    speicherfehler(n, e.code());
  }
}

}  // namespace

void tmincad::savestandardwerte(plat::TextFile& f) {
  f.writeLine("3");
  for (size_t i = 1; i <= 3; ++i) {
    f.writeLine(dateireell(aktrmag[i]));
    f.writeLine(dateireell(aktstrichellaenge[i]));
    f.writeLine(ganz(aktmybits1[i]));
    f.writeLine(ganz(aktartstrichel[i]));
    f.writeLine(stifttext(stifte[i]));
  }
  const tpolygon_mincad& p = polygon_mincad;
  f.writeLine(ganz(p.fuellfarbe.r) + " " + ganz(p.fuellfarbe.g) + " " + ganz(p.fuellfarbe.b));
  f.writeLine(stifttext(p.myschraffstift));
  f.writeLine(stifttext(p.myumrisstift));
  f.writeLine(ganz(p.rahmartst) + " " + dateireell(p.rahmlstrich));
  f.writeLine(ganz(p.fuellen) + " " + ganz(p.schraffieren) + " " + ganz(p.mitumriss));
  // A symbol hatching of the style does not carry over to new polygons.
  if (polygon_mincad.schraffieren == 4) polygon_mincad.schraffieren = 0;
  const tschraffstrichelung& s = p.schraffstrichelung;
  f.writeLine(ganz(s.artst) + " " + ganz(s.neig) + " " + dateireell(s.lstrich) + " " + dateireell(s.abstd) + " " +
              dateireell(s.dabstd));
}

void tmincad::loadstandardwerte(plat::TextFile& f, bool take) {
  const tstandardblock b = blocklesen(f);
  if (!take) return;
  for (size_t i = 1; i <= 3; ++i) {
    aktrmag[i] = std::clamp(b.rmag[i], 0.0f, 100.0f);  // as the pens' dialog and the lines hold it
    aktstrichellaenge[i] = b.strichel[i];
    aktmybits1[i] = b.bits[i];
    aktartstrichel[i] = b.art[i];
    stifte[i] = b.stifte[i];
  }
  // The polygon lines are checked and read past: the style stays the editor's.
}

bool tmincad::standardwerteladen(bool automatisch) {
  plat::TextFile f;
  if (!geoeffnet(f, automatisch, stdpfad, stdname, standardwertekennung)) return false;
  try {
    loadstandardwerte(f, true);
  } catch (const plat::IoError& e) {
    ungeeignetmeldung(automatisch, ablehnungsgrund(f, e));
  }
  return false;
}

bool tmincad::standardwertesichern() {
  sichernunter(stdpfad, stdname, standardwertekennung, [this](plat::TextFile& f) { savestandardwerte(f); });
  return false;
}

bool tmincad::einstellungenladen(bool automatisch) {
  plat::TextFile f;
  if (!geoeffnet(f, automatisch, einstpfad, einstname, einstellungskennung)) return false;
  std::array<int32_t, 10> w{};
  try {
    static const char* const namen[10] = {"",
                                          "",
                                          "Koordinatenanzeige",
                                          "Koordinatenstellen",
                                          "Winkelstellen",
                                          "Einfügen und verschieben",
                                          "Bild immer neu aufbauen",
                                          "Grafik im Ordner suchen",
                                          "Auswahl folgt Zeichenebene",
                                          "ohne Shifttaste"};
    for (size_t i = 2; i <= 9; ++i) {
      // Switches are 5 or 6; digits of a display at most 15.
      const bool schalter = i >= 5;
      w[i] = ganzwort(trimmeleerzeichen(f.readLine()), namen[i], schalter ? 5 : 0, schalter ? 6 : (i == 2 ? 31 : 15));
    }
    f.close();
  } catch (const plat::IoError& e) {
    ungeeignetmeldung(automatisch, ablehnungsgrund(f, e));
    return false;
  }
  mitzusatzkoordangabe = w[2];
  anzkoordstellen = w[3];
  anzwinkstellen = w[4];
  einfuegenundverschieben = w[5];
  bildimmerneuaufbauen = w[6];
  grafikimcadordnersuchen = w[7];
  auswahlfolgtzeichenebene = w[8] == 5;
  if (auswahlfolgtzeichenebene) aktu_auswahlebene = aktu_zeichenebene;
  ohneshifttaste = w[9];
  if (mystatusbar && mincadstatusbarfeld > 0) mystatusbar->setzetext(getebenentext(), mincadstatusbarfeld, 1);
  ikonumschalten(140);
  return false;
}

bool tmincad::einstellungensichern() {
  sichernunter(einstpfad, einstname, einstellungskennung, [this](plat::TextFile& f) {
    for (int32_t v : {mitzusatzkoordangabe, anzkoordstellen, anzwinkstellen, einfuegenundverschieben,
                      bildimmerneuaufbauen, grafikimcadordnersuchen})
      f.writeLine(ganz(v));
    f.writeLine(auswahlfolgtzeichenebene ? "5" : "6");
    f.writeLine(ganz(ohneshifttaste));
  });
  return false;
}
