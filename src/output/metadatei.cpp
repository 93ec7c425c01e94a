#include "output/metadatei.h"

#include <cmath>

#include "dialogs/diavemo.h"
#include "platform/clipboard.h"
#include "platform/metafile.h"
#include "platform/printer.h"
#include "platform/textfile.h"
#include "plot/kern.h"
#include "util/globale.h"
#include "util/gutil.h"
#include "util/runden.h"
#include "util/stifte.h"
#include "util/systemabfragen.h"

// Height of the marked area for the clipboard picture; the magnifier sets it.

namespace {

// The recording flags are set back however the paint ends.
struct aufnahme {
  aufnahme() {
    metafileaktiv = true;
    dialogoffen = true;
  }
  ~aufnahme() {
    dialogoffen = false;
    metafileaktiv = false;
  }
};

// a * b / c rounded, as the system's MulDiv; -1 when c is 0.
int muldiv(int a, int b, int c) {
  if (c == 0) return -1;
  return static_cast<int>(std::llround(static_cast<long double>(a) * b / c));
}

void hinweis(const std::string& text) { dialogmeldung("Hinweis", text, "OK      |", 1, 0); }

}  // namespace

void metadateiausgabe(ptrprocallesdarstellen paint, const std::string& dateiname, int32_t modus, bool& ok) {
  tkernzustand& k = kernzustand;
  gdiaufraeumen();
  ok = false;
  if (modus < 2) {
    k.metafilefaktor = 1.0;
    metafilehoehe = 400;
  }
  const int32_t breite = rundegeklemmt(static_cast<long double>(clientbreite) * k.metafilefaktor);
  const int32_t hoehe = modus < 2 ? clienthoehe : aufnahmehoehe();
  // A file takes only the metafile; the clipboard also its SVG and PNG forms.
  const bool nurdatei = modus == 0 || modus == 3;
  plat::Hdc dc = breite > 0 && hoehe > 0 ? plat::createMetafileDC(breite, hoehe, "QRV", nurdatei) : nullptr;
  if (!dc) {
    hinweis("Kann Metadatei nicht erzeugen !|");
    return;
  }
  aktdc = dc;
  k.ausgabegeraet = geraet_bildschirm;
  sanduhr(1);
  // The clipboard picture is 30 x metafilehoehe hundredths of a millimetre
  // high and as wide as the recorded area's proportions give. A marked area
  // written to a file states that size too: the same mark is the same picture
  // wherever it goes, whatever magnification recorded it.
  int rahmenhoehe = 0, rahmenbreite = 0;
  auto schliessen = [&] {
    if (modus != 0) {
      rahmenhoehe = 30 * metafilehoehe;
      rahmenbreite = rundegeklemmt(static_cast<long double>(rahmenhoehe) * breite / hoehe);
    } else {
      // The whole window's file: the recorded area in the screen's millimetres.
      rahmenbreite = muldiv(breite, plat::getDeviceCaps(nullptr, plat::HORZSIZE) * 100,
                            plat::getDeviceCaps(nullptr, plat::HORZRES));
      rahmenhoehe = muldiv(hoehe, plat::getDeviceCaps(nullptr, plat::VERTSIZE) * 100,
                           plat::getDeviceCaps(nullptr, plat::VERTRES));
    }
    plat::MetafilePicture b = plat::closeMetafileDC(dc, rahmenbreite, rahmenhoehe);
    aktdc = nullptr;
    gdiaufraeumen();
    k.ausgabegeraet = geraet_bildschirm;
    return b;
  };
  try {
    aufnahme a;
    if (paint) paint();
  } catch (...) {
    schliessen();
    throw;
  }
  plat::MetafilePicture bild = schliessen();

  if (modus == 1 || modus == 2) {
    if (!plat::clipboardSetPicture(bild.emf, bild.svg, bild.png)) {
      hinweis("Zwischenablage-Fehler !|");
      return;
    }
  } else {
    try {
      plat::writeFileBytes(dateiname, bild.emf);
    } catch (const plat::IoError& e) {
      hinweis("Kann Metadatei nicht erzeugen !|" + dateiname + "|" + fehlergrund(e.code(), dateiname));
      return;
    }
  }
  ok = true;
  if (modus < 2 && blattfenster) plat::invalidateRect(blattfenster, true);
}

bool metadateiausgabe(ptrprocallesdarstellen paint, const std::string& dateiname, int32_t modus) {
  bool ok = false;
  metadateiausgabe(paint, dateiname, modus, ok);
  return ok;
}
