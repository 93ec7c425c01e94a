#include "app/blattzeichnen.h"

#include "app/blatt.h"
#include "app/blattglobale.h"
#include "app/systemlegende.h"
#include "calc/laermwand.h"
#include "output/dxfschreiber.h"
#include "plot/dateigeraete.h"
#include "plot/geraetestift.h"
#include "plot/kern.h"
#include "plot/texte.h"
#include "plot/zeichenhilfen.h"
#include "util/stifte.h"

tblatthooks blatthooks;

namespace {

void rufe(void (*f)()) {
  if (f) f();
}

// The page mini-CAD's set-up for the sheet, before each of its two passes.
void mincadvorbereiten(const std::string& plotname) {
  if (blatthooks.mincad_initgrundwerte) blatthooks.mincad_initgrundwerte(plotname);
}

bool mincadgeteilt() { return blatthooks.mincad_zuerstzuletzt && blatthooks.mincad_zuerstzuletzt(); }

// "Weltkoordinaten ausgeben" writes the mini-CAD records in the system
// drawing's world coordinates: its box on the sheet shows its world window.
// Set before anything is drawn, so the whole sheet shares the one mapping.
void weltkoordinatensetzen() {
  double bild[4], welt[4];
  if (mysystemlegende && mysystemlegende->zeichenfenster(bild, welt))
    textplottransformationsetzen(bild[0], bild[1], bild[2], bild[3], welt[0], welt[1], welt[2], welt[3]);
  else
    kernzustand.textplottransformation = {};
}

}  // namespace

bool blattzeichnen(const std::string& plotname, bool flag) {
  if (keinedaten != 0) return true;
  const double seite = blattbreite / blatthoehe;
  // A DXF export writes sheet millimetres.
  myoutdxf.uebergebewerteohne(0.0, 0.0, blattbreite, blatthoehe, 0.0, 0.0, seite, 1.0, blatthoehe);
  grinit(plotname, welchegraphik, flag, blatthoehe_bezug, blattmassstab);
  weltkoordinatensetzen();
  setwindowsschriften(windowsschriften == 5);
  setzestift(1);
  pspace(0.0, seite, 0.0, 1.0);
  cspace(0.0, seite, 0.0, 1.0);
  blattweltsetzen();
  dyp_strich(0.0, 1.0);
  blatteinrichten();

  if (mincadgeteilt()) {
    mincadvorbereiten(plotname);
    rufe(blatthooks.mincad_paint_zuerst);
  }

  rufe(blatthooks.windlegende);
  rufe(blatthooks.stahlbetonlegende);
  rufe(blatthooks.summevlegende);
  rufe(modus_mebgs == 5 ? blatthooks.systemlegende_neu : blatthooks.systemlegende_alt);
  rufe(blatthooks.dateinamenlegende);
  rufe(blatthooks.eingabedaten);
  rufe(blatthooks.ergebnislegende);

  setzestift(1);

  mincadvorbereiten(plotname);
  if (mincadgeteilt())
    rufe(blatthooks.mincad_paint_zuletzt);
  else if (blatthooks.mincad_paint)
    blatthooks.mincad_paint(1);

  // Whatever lies on the sheet's edges (a box or the system drawing left
  // beyond a smaller sheet, the page drawing), its border lines stay visible.
  blattrandzeichnen();
  plotende();
  return true;
}

void blattzeichnen() { blattzeichnen(cad_datei, true); }
