/*
 * Sets the start values of the shell's globals and carries the settings between these globals and
 * a text file. A teinstellungen object stands between the two: jetzt() copies the globals into it,
 * felder() describes the lines after the first one for writing as well as reading, and anwenden()
 * copies the values back. The legend boxes take part through the slots of einstellungsbloecke,
 * which their owner fills. standardwerte has to run before the load and save routines, because it
 * sets the file names they offer and the reference height by which the sheet scale is divided.
 */
#include "app/einstellungen.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "app/blattfelder.h"
#include "app/blattglobale.h"
#include "app/shellglobale.h"
#include "calc/din1054.h"
#include "calc/laermwand.h"
#include "calc/nachweisverttrag.h"
#include "dialogs/diavemo.h"
#include "dialogs/satzdialog.h"
#include "dialogs/smartik.h"
#include "output/zeilendrucker.h"
#include "platform/dc.h"
#include "platform/window.h"
#include "plot/kern.h"
#include "plot/texte.h"
#include "util/dateidialoge.h"
#include "util/dateien.h"
#include "util/globale.h"
#include "util/gutil.h"
#include "util/schriftslots.h"
#include "util/stifte.h"
#include "util/systemabfragen.h"
#include "util/dateifelder.h"
#include "util/zahltext.h"

// Empty until legendenanlegen fills the slots; legendenfreigeben empties them again before it
// deletes the boxes they call.
std::array<teinstellungsblock, eb_anzahl> einstellungsbloecke{};

namespace {

// Everything the settings file holds. A file is read whole into one of these
// (starting from the values in use) and put in place only when it was read to
// the end, so a refused file changes nothing, the boxes' layout included.
struct teinstellungen {
  // Only the indices 1 to 3 go through the file. Index 0 comes from the globals in jetzt() and
  // goes back unchanged.
  std::array<int32_t, 4> strichart{};
  std::array<double, 4> strichlaenge{};
  std::string leistenkennung;
  int32_t symbolleiste = 0, spalten = 1;
  plat::LogFont schrift0;
  rcolor_ext blattfarbe, farbe_grau;
  int32_t farbig = 0, systemdarstellen = 0, mitschneidkanten = 0, windowsschriften = 0;
  double rand_links = 0, rand_rechts = 0, rand_unten = 0, rand_oben = 0;
  double blattzusatzwert = 0, blattbreite = 0, blatthoehe = 0;
  int32_t stiftzahl = einstellungsstifte;
  std::array<rstifttype_ext, 102> stifte{};
  // The boxes' layouts as read, to put in place.
  std::vector<std::function<void()>> layouts;

  static teinstellungen jetzt() {
    teinstellungen e;
    e.strichart = ::strichart;
    e.strichlaenge = ::strichlaenge;
    e.leistenkennung = "SMI_IKONKENNUNG01";
    // Without a tool bar the object still needs values for its lines: mode 2 and one column are
    // taken then.
    e.symbolleiste = mysmarty ? mysmarty->symbolleiste : 2;
    e.spalten = mysmarty ? mysmarty->spalten : 1;
    // Slot 0 may still be empty; it is filled first because the next line dereferences it.
    if (!schriftlogfont[0]) schriftslotstandard(0);
    e.schrift0 = *schriftlogfont[0];
    e.blattfarbe = ::blattfarbe;
    e.farbe_grau = ::farbe_grau;
    e.farbig = ::farbig;
    e.systemdarstellen = ::systemdarstellen;
    e.mitschneidkanten = ::mitschneidkanten;
    e.windowsschriften = ::windowsschriften;
    e.rand_links = ::rand_links;
    e.rand_rechts = ::rand_rechts;
    e.rand_unten = ::rand_unten;
    e.rand_oben = ::rand_oben;
    e.blattzusatzwert = ::blattzusatzwert;
    e.blattbreite = ::blattbreite;
    e.blatthoehe = ::blatthoehe;
    e.stifte = stifttabelle;
    return e;
  }

  // Runs only after a complete read. The sheet scale comes last, as it is derived from the height
  // just put in place.
  void anwenden() const {
    ::strichart = strichart;
    ::strichlaenge = strichlaenge;
    // Without a tool bar the mode and column count read are dropped. The file may hold 0 columns,
    // which becomes 1 here.
    if (mysmarty) {
      mysmarty->symbolleiste = symbolleiste;
      // The column count divides the icons into rows.
      mysmarty->spalten = std::max(spalten, 1);
    }
    if (!schriftlogfont[0]) schriftslotstandard(0);
    *schriftlogfont[0] = schrift0;
    ::blattfarbe = blattfarbe;
    ::farbe_grau = farbe_grau;
    ::farbig = farbig;
    ::systemdarstellen = systemdarstellen;
    ::mitschneidkanten = mitschneidkanten;
    ::windowsschriften = windowsschriften;
    ::rand_links = rand_links;
    ::rand_rechts = rand_rechts;
    ::rand_unten = rand_unten;
    ::rand_oben = rand_oben;
    ::blattzusatzwert = blattzusatzwert;
    ::blattbreite = blattbreite;
    ::blatthoehe = blatthoehe;
    stifttabelle = stifte;
    // Each entry carries the values its box has read and writes them into that box now, in file
    // order.
    for (const std::function<void()>& l : layouts) l();
    // The sheet height relative to the reference height: 297 / 297 gives 1.0, a sheet 594 high
    // would give 2.0.
    blattmassstab = blatthoehe / blatthoehe_bezug;
  }

  // The file after its first line, in order. The tool-bar block is its
  // three lines (name, mode, columns).
  tfelder felder() {
    // The block readers below capture this, so the returned description must not outlive the
    // object. Both callers use it up in the statement that creates it.
    tfelder t(true);
    for (size_t i = 1; i <= 3; ++i) linienart(t, strichart[i], strichlaenge[i]);
    t.text(leistenkennung, "Symbolleiste", 25)
        .ganz(symbolleiste, "Symbolleiste", 0, 15)
        .ganz(spalten, "Spalten der Symbolleiste", 0, 1000);
    // Writing takes the font from the live slot 0, reading goes into schrift0 only, so that a file
    // refused further down leaves the slot alone.
    t.block([](plat::TextFile& f) { schriftslotschreiben(f, 0); },
            [this](plat::TextFile& f) { schriftslotlesen(f, schrift0); });
    t.farbe(blattfarbe, "Blattfarbe").schalter(farbig, "Farbig").farbe(farbe_grau, "Farbe grau");
    raender(t, *this);
    t.schalter(systemdarstellen, "System darstellen");
    // The enum order is the file order. The blocks carry no number here, so a moved enum value, or
    // a slot filled when writing but empty when reading, puts the following lines out of step.
    for (size_t i = 0; i < eb_anzahl; ++i)
      t.block(
          [i](plat::TextFile& f) {
            if (einstellungsbloecke[i].schreiben) einstellungsbloecke[i].schreiben(f);
          },
          [this, i](plat::TextFile& f) {
            if (einstellungsbloecke[i].lesen) layouts.push_back(einstellungsbloecke[i].lesen(f));
          });
    t.schalter(mitschneidkanten, "Schneidkanten").schalter(windowsschriften, "Windows-Schriften");
    stiftliste(t, stiftzahl, stifte);
    return t;
  }
};

// Writes the first line too, whereas blatteinstellungenlesen expects that line to have been
// consumed by its caller.
void blatteinstellungenschreiben(plat::TextFile& f) {
  f.writeLine(einstellungskennung);
  teinstellungen e = teinstellungen::jetzt();
  e.felder().schreiben(f);
}

void blattmassenachladen() {
  blattmassstab = blatthoehe / blatthoehe_bezug;
  if (blattfenster) plat::invalidateRect(blattfenster, true);
}

}  // namespace

void blatteinstellungenlesen(plat::TextFile& f) {
  // Starts from the values in use. An exception from lesen leaves this routine before anwenden, so
  // the globals keep their values.
  teinstellungen e = teinstellungen::jetzt();
  e.felder().lesen(f);
  e.anwenden();
}

namespace {

// fremd: not opened, or another first line. beschaedigt: the first line was right and the rest
// failed. Only the second is reported at program start.
enum class tlesestand { gelesen, fremd, beschaedigt };

// grund: why a file was not read, with its line.
tlesestand einstellungenlesen(const std::string& name, std::string& grund) {
  // Declared outside the try block, because the handler still asks it whether it is open and takes
  // the reason from it.
  plat::TextFile f;
  bool kennung = false;
  try {
    textdateioeffnen(f, name, 1);
    if (f.readLine() != einstellungskennung) {
      grund = "Zeile 1: keine Einstellungsdatei";
      return tlesestand::fremd;
    }
    // From here on an exception means a damaged body and no longer a foreign file.
    kennung = true;
    blatteinstellungenlesen(f);
    return tlesestand::gelesen;
  } catch (const std::exception& e) {
    // A file that could not be opened has no line to name, so the reason stays empty.
    grund = f.isOpen() ? ablehnungsgrund(f, e) : std::string();
    return kennung ? tlesestand::beschaedigt : tlesestand::fremd;
  }
}

void ungeeignetmelden(const std::string& kopf, const std::string& grund) {
  dialogmeldungton("Fehler", ablehnungstext(kopf, grund), "  OK  |", 1, 0);
}

}  // namespace

bool einstellungendateilesen(const std::string& name, bool meldung) {
  // A silent call ends here for a missing file; with meldung the attempt to open it fails below
  // and leads to the error box.
  if (!meldung && !dateiexistiert(name)) return false;
  std::string grund;
  if (einstellungenlesen(name, grund) == tlesestand::gelesen) return true;
  if (meldung) ungeeignetmelden("Datei nicht vom geeigneten Typ !", grund);
  return false;
}

bool einstellungendateischreiben(const std::string& name) {
  plat::TextFile f;
  try {
    f.create(name);
    blatteinstellungenschreiben(f);
    // Closing belongs inside the try block: an IoError raised only here must also end in the error
    // box and in false.
    f.close();
    return true;
  } catch (const plat::IoError& e) {
    if (f.isOpen()) f.abandon();
    speicherfehler(name, e.code());
  }
  return false;
}

void standardeinstellungenlesen() {
  if (!dateiexistiert(alg_datei)) return;
  std::string grund;
  switch (einstellungenlesen(alg_datei, grund)) {
    case tlesestand::gelesen: blattmassenachladen(); break;
    // Also reached by an existing file that could not be opened, since the first line was never
    // checked.
    case tlesestand::fremd: break;
    case tlesestand::beschaedigt:
      // The user's own settings, which a save under the offered name would
      // overwrite with the defaults: named, the start goes on without them.
      ungeeignetmelden("Datei nicht vom geeigneten Typ !|" + pfadkuerzen(alg_datei, 70), grund);
      break;
  }
}

bool blatteinstellungenladen() {
  std::string pfad = alg_maske, name = alg_datei;
  if (!dateiwaehlen(pfad, name)) return false;
  if (!einstellungendateilesen(name, true)) return false;
  blattmassenachladen();
  return true;
}

void blatteinstellungenspeichern() {
  // The dialog works on copies, so the name chosen there does not replace alg_datei as the next
  // proposal.
  std::string pfad = alg_maske, name = alg_datei;
  if (!dateispeichernunter(pfad, name)) return;
  einstellungendateischreiben(name);
}

void standardwerte() {
  programmstart(true, true);
  kernzustand = tkernzustand{};
  // The picture dialog offers the raster formats only.
  mitpdfbildern = false;
  mitdxfbildern = false;

  // The data set's start values are those of its record.
  datensatz = tdatensatz{};

  versionstext = programmname + " / " + "Merkblatt-Version 1.00" + " / " + "02.10.2018";

  ec7 = stichtag2012erreicht() ? 5 : 6;

  kontextmenuetext.clear();  // the full menu fills it

  // 420 for M DADA, 210 for the other rule set. modus_mebgs must have its start value by now, and
  // the picture space and world window below use this width.
  blattbreite = modus_mebgs == 5 ? 420.0 : 210.0;
  blatthoehe = 297.0;
  welchegraphik = 0;

  satzdialogstandardtitel = programmname;

  clienthoehe = bildschirmhoehe;
  // Falls as the window gets higher: a height of 1080 gives trunc(11.82) + 2 = 13, a height of 768
  // gives trunc(16.63) + 2 = 18. A height of 0 or less counts as 1, which avoids the division by
  // zero.
  grundteiler = std::trunc(12768.0 / double(clienthoehe > 0 ? clienthoehe : 1)) + 2.0;

  druckeinstellungenladen(programmname, 80);

  geaendert = 0;

  // The data folder is the folder the program was started in.
  const std::string& daten = startordner;
  datendatei_maske = daten + "*.tvk_lsw";
  datendatei = freierdateiname(datendatei_maske);
  erg_maske = daten + "*.erg";
  erg_datei = daten + programmname + ".erg";
  cad_maske = daten + "*.cad";
  cad_datei = daten + programmname + ".cad";
  // Settings and text file lie in the program folder, unlike the data, result and CAD files above,
  // which follow the start folder.
  alg_maske = programmordner + "*.alg";
  alg_datei = programmordner + programmname + ".alg";
  txt_maske = programmordner + "*.txt";
  txt_datei = programmordner + programmname + ".txt";

  blatthoehe_bezug = 297.0;
  blattmassstab = blatthoehe / blatthoehe_bezug;
  bildzoom_alt = 1.0;
  bildzoom = bildzoom_alt;
  zoomteiler = grundteiler / bildzoom;

  bildraum_xmin = 0.0;
  // The picture space has height 1, so its width is the side ratio: 210 / 297 = 0.707 or 420 / 297
  // = 1.414.
  bildraum_xmax = blattbreite / blatthoehe;
  bildraum_ymin = 0.0;
  bildraum_ymax = 1.0;
  weltfenster_x1 = 0.0;
  weltfenster_x2 = blattbreite;
  weltfenster_y1 = 0.0;
  weltfenster_y2 = blatthoehe;

  scrolloffsetx = scrolloffsety = 0;
  xlinksunten = ylinksunten = 0;

  // The kernel's first picture needs a device to measure its fonts on.
  plat::Hdc vorher = aktdc;
  plat::Hdc bildschirm = plat::getDC(nullptr);
  aktdc = bildschirm;
  grinit(cad_datei, 0, true, blatthoehe_bezug, blattmassstab);
  setzeschriftart(2, "Symbol");
  // The former device is put back before the screen's is released, so aktdc does not go on naming
  // a released one.
  aktdc = vorher;
  if (bildschirm) plat::releaseDC(nullptr, bildschirm);

  stifttabelle[1] = {0.2f, 0, 0, 0};
  stifttabelle[3] = {0.2f, 0, 0, 200};
  stifttabelle[4] = {0.6f, 255, 0, 0};

  windowsschriften = 5;

  if (mydialog) mydialog->darfnachwmpaint_global = true;
}
