/*
 * Prints several data files in one run by loading each through the same globals the open sheet
 * uses. Loading and saving borrow datendatei for the file at hand, while datensichern captures the
 * open sheet's state and returns the function that puts it back. That capture has to be taken
 * before the first file is loaded.
 */
#include "app/mehrfachdruck.h"

#include <array>
#include <optional>

#include "app/blattglobale.h"
#include "app/blattzeichnen.h"
#include "app/datendatei.h"
#include "calc/datensatz.h"
#include "calc/laermwand.h"
#include "calc/winddruecke.h"
#include "platform/textfile.h"
#include "util/dateien.h"
#include "util/dateifelder.h"
#include "util/globale.h"
#include "util/schriftslots.h"

tmyallesdrucken* myallesdrucken = nullptr;

// The first line must match one of the six headings exactly, 1.0 to 6.0. A std::exception while
// opening or reading makes the file invalid instead of ending the selection.
bool tmyallesdrucken::istgueltig(const std::string& name) {
  if (!tallesdrucken::istgueltig(name)) return false;
  try {
    plat::TextFile f;
    f.openRead(name);
    const std::string zeile = f.readLine();
    f.close();
    for (int v = 1; v <= 6; ++v)
      if (zeile == "Talvernoskarde Dtstz " + std::to_string(v) + ".0") return true;
  } catch (const std::exception&) {
  }
  return false;
}

void tmyallesdrucken::getbreitehoehe() { setbreitehoehe(blattbreite, blatthoehe); }

bool tmyallesdrucken::myeinlesen(int32_t nr) {
  // The destructor puts the name back after datenladen has returned, and also when it throws.
  struct zurueck {
    std::string datei = datendatei;
    ~zurueck() { datendatei = datei; }
  } alt;
  datendatei = getname(nr);
  return datenladen(true, false, true);
}

void tmyallesdrucken::myspeichern(const std::string& name) {
  struct zurueck {
    std::string datei = datendatei;
    ~zurueck() { datendatei = datei; }
  } alt;
  datendatei = name;
  datenspeichern(false, true);
}

// Without a gesichert hook in datendateikopcad, geaendert alone decides.
bool tmyallesdrucken::gesichert() {
  return geaendert == 0 && (!datendateikopcad.gesichert || datendateikopcad.gesichert());
}

std::function<void()> tmyallesdrucken::datensichern() {
  // What a refused load puts back, and what lies beside the file: its name,
  // the changed state and what a load computes.
  tdatendateilokal l;
  const std::function<void()> felder = datendateifelder(l).sicherung();
  // The font slots: the files printed leave their font tables in them, which
  // the drawing block writes.
  std::array<std::optional<plat::LogFont>, schriftslotanzahl> schriften;
  for (size_t i = 0; i < schriften.size(); ++i)
    if (schriftlogfont[i]) schriften[i] = *schriftlogfont[i];
  // The captures are copies made now, so later loads cannot alter them.
  return [felder, schriften, satz = datensatz, datei = datendatei, maske = datendatei_maske, g = geaendert,
          massstab = blattmassstab] {
    felder();
    for (size_t i = 0; i < schriften.size(); ++i)
      if (schriften[i] && schriftlogfont[i]) *schriftlogfont[i] = *schriften[i];
    datensatz = satz;
    datendatei = datei;
    datendatei_maske = maske;
    geaendert = g;
    blattmassstab = massstab;
    // Comes last because the recalculation needs the restored values in place.
    if (modus_mebgs != 6 && mywinddruecke) mywinddruecke->edit_calc(false, false);
  };
}

void mehreredateiendrucken() {
  // Created on first use and kept for later calls.
  if (!myallesdrucken) myallesdrucken = new tmyallesdrucken("tvk_lsw");
  myallesdrucken->editmulti(blattzeichnen, welchegraphik, programmname + "MULTIPRINT", datendatei);
}
