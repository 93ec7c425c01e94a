#include "app/legendenlage.h"

#include "app/blattglobale.h"
#include "app/legenden.h"
#include "app/systemlegende.h"

// Narrow sheet (inside 25..202 x 8..289 mm): input data and results side by
// side at the foot, the system drawing above them, the member design and the
// file name in the top band. Wide sheet: the system drawing on the right half,
// the boxes on the left, the member design above the drawing.
rlegendenort standardort(tlegendenplatz platz, bool breit) {
  switch (platz) {
    case tlegendenplatz::dateiname: return {35, 283};
    case tlegendenplatz::ergebnisse: return {100, 70};
    case tlegendenplatz::eingabedaten: return {35, 70};
    // The Summe V box is never drawn; it keeps the place of the design box.
    case tlegendenplatz::summev: return breit ? rlegendenort{215, 280, 25} : rlegendenort{35, 271, 25};
    case tlegendenplatz::bemessung: return breit ? rlegendenort{215, 280} : rlegendenort{35, 271, 25};
    // Only the wide sheet shows wind loads (M DADA mode).
    case tlegendenplatz::wind: return breit ? rlegendenort{35, 185} : rlegendenort{35, 271, 25};
  }
  return {35, 85};
}

rsystemort systemstandardort(bool breit) {
  return breit ? rsystemort{215, 18, 180, 200} : rsystemort{32.5, 80, 160, 140};
}

bool blattistbreit() { return blattbreite >= breitesblatt; }

void legendenstandardlage() {
  const bool breit = blattistbreit();
  auto setze = [breit](tdateinamenlegende* l, tlegendenplatz p) {
    if (!l) return;
    const rlegendenort o = standardort(p, breit);
    l->xleg = o.x;
    l->yleg = o.y;
    l->imag_leg = o.mag;
  };
  setze(mydateinamenlegende, tlegendenplatz::dateiname);
  setze(myergebnislegende, tlegendenplatz::ergebnisse);
  setze(myeingabedaten, tlegendenplatz::eingabedaten);
  setze(mysummevlegende, tlegendenplatz::summev);
  setze(mystahlbetonlegende, tlegendenplatz::bemessung);
  setze(mywindlegende, tlegendenplatz::wind);
  if (mysystemlegende) {
    const rsystemort s = systemstandardort(breit);
    mysystemlegende->xleg = s.x;
    mysystemlegende->yleg = s.y;
    mysystemlegende->bleg = s.b;
    mysystemlegende->hleg = s.h;
  }
}
