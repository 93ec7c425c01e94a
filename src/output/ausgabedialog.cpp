/*
 * Offers the output targets for the current sheet and runs the chosen one. The file targets share
 * one pattern: the name is derived from the document, the user confirms it, and the normal sheet
 * paint runs with the kernel switched to a file device, so that the same paint routine serves each
 * format. dateigeraetmalen does the switching and restores the screen device even after an
 * exception; the caller opens or closes the file around it. Printing and the metafile targets are
 * passed on to their own functions.
 */
#include "output/ausgabedialog.h"

#include "cadmodel/ebenen.h"
#include "cadmodel/objekt.h"
#include "dialogs/diavemo.h"
#include "output/drucken.h"
#include "output/dxfschreiber.h"
#include "output/metadatei.h"
#include "platform/msgbox.h"
#include "platform/textfile.h"
#include "platform/window.h"
#include "plot/dateigeraete.h"
#include "plot/kern.h"
#include "util/dateidialoge.h"
#include "util/dateien.h"
#include "util/globale.h"
#include "util/gutil.h"
#include "util/meldung.h"
#include "util/schriftslots.h"
#include "util/stifte.h"
#include "util/systemabfragen.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

namespace {

std::string ud(const std::string& s) { return uebersetzedialog(s); }

// The part of a path after its last separator and the part up to it.
size_t namensanfang(const std::string& pfad) {
  size_t p = pfad.find_last_of("\\/");
  return p == std::string::npos ? 0 : p + 1;
}

// Replaces the extension, or appends one if the name has none. A dot inside a folder name must not
// count: "a.b\plan" with ".dxf" becomes "a.b\plan.dxf", while "plan.old" becomes "plan.dxf".
std::string mitendung(const std::string& name, const std::string& endung) {
  size_t anfang = namensanfang(name);
  size_t punkt = name.find_last_of('.');
  if (punkt == std::string::npos || punkt < anfang) return name + endung;
  return name.substr(0, punkt) + endung;
}

// The 23-character exponent form of the mini-CAD files.
std::string e(double w) { return reellzahltext(0, 0, w); }

// The number goes into the file ahead of the character sets, so the loaded ones are counted first;
// three of them give 13.
void fontsatzeintrag(plat::TextFile& f) {
  int32_t n = 0;
  for (const auto& v : schriftvektor)
    if (v && v->charsetgeladen) ++n;
  f.writeLine("6");
  f.writeLine(ganzzahltext(4 * n + 1, 0));
  zeichensaetzeschreiben(f);
}

// The standard-value block with fixed values: three pens, fill, hatch and
// outline pens, frame dashes, switches and hatch dashes.
void standardwerte(plat::TextFile& f) {
  f.writeLine("3");
  for (int i = 1; i <= 3; ++i) {
    f.writeLine(e(0.2 * i));
    f.writeLine(e(5.0));
    f.writeLine("0");
    f.writeLine("0");
    f.writeLine("0 0 0 0.2");
  }
  f.writeLine(" 0 0 0");
  f.writeLine("0 0 0 0.2");
  f.writeLine("0 0 0 0.2");
  f.writeLine("0 5.0");
  f.writeLine("5 0 5");
  f.writeLine("0 45 5.0 5.0 0");
}

// A notice before a copy of the screen; false: cancelled.
bool hinweisok(const std::string& text) { return dialogmeldung("Hinweis", text, "OK      |Abbruch  |", 1, 0) == 1; }

void blattzurueck() {
  if (!blattfenster) return;
  plat::enableWindow(blattfenster, true);
  plat::setFocus(blattfenster);
  plat::invalidateRect(blattfenster, true);
}

// Runs the sheet paint on a file device with the sheet window's context; the
// kernel and the window come back however the paint ends.
void dateigeraetmalen(ptrprocallesdarstellen paint, int32_t& welchegraphik, int32_t geraet) {
  tkernzustand& k = kernzustand;
  welchegraphik = geraet;
  k.ausgabegeraet = geraet;
  sanduhr(1);
  if (blattfenster) plat::enableWindow(blattfenster, false);
  // Fetched after the window is disabled and held in the global aktdc for the length of the paint.
  // The destructor below releases it for the same window and then clears aktdc, so nothing draws
  // on a released context later.
  aktdc = plat::getDC(blattfenster);
  struct zurueck {
    int32_t& wg;
    ~zurueck() {
      plat::releaseDC(blattfenster, aktdc);
      aktdc = nullptr;
      gdiaufraeumen();
      wg = 0;
      kernzustand.ausgabegeraet = geraet_bildschirm;
      if (blattfenster) plat::enableWindow(blattfenster, true);
    }
  } z{welchegraphik};
  if (paint) paint();
}

// The layer question of the mini-CAD targets; false: cancelled.
bool ebenenfrage() {
  // 6 means no and 5 yes, as with the dialog switches. The value is reset on each call, so an
  // earlier yes does not carry over when the question is skipped or cancelled.
  mincadebenenerhalten = 6;
  if (mincadversion <= 1) return true;
  const std::string text = ud("Ebenenzuordnung für eventuell vorhandene") + "\r" + ud("Mini-CAD-Elemente auch speichern ?");
  const int antwort = plat::messageBox(blattfenster, text, ud("Bestätigen"), plat::MB_YESNOCANCEL | plat::MB_ICONQUESTION);
  if (antwort == plat::IDCANCEL) return false;
  if (antwort == plat::IDYES) mincadebenenerhalten = 5;
  return true;
}

// Writes the header, lets the paint run while tracedatei is open, and ends with a line "0". The
// close belongs inside the try block because it can fail as well. I/O errors are reported here and
// go no further; other exceptions are passed on once the device and the sheet are restored.
void mincadausgabe(ptrprocallesdarstellen paint, int32_t& welchegraphik, const std::string& datei, bool qrv,
                   double breite, double hoehe) {
  tkernzustand& k = kernzustand;
  try {
    textdateineu(tracedatei, datei);
  } catch (const plat::IoError& e) {
    tracedatei.abandon();
    dialogmeldungton("Fehler", "Kann Datei |" + datei + "|" + "nicht öffnen !|" + fehlergrund(e.code(), datei),
                     "OK      |", 1, 0);
    blattzurueck();
    return;
  }
  try {
    // The two formats differ only in what precedes the drawing: this one starts with its own
    // header and the picture size, the other has the block of standard values instead. Both then
    // write the character sets.
    if (qrv) {
      tracedatei.writeLine("QRVMiniCad V 02");
      tracedatei.writeLine(e(breite));
      tracedatei.writeLine(e(hoehe));
      // plotfenster: nothing in the system sets it.
      for (int i = 0; i < 4; ++i) tracedatei.writeLine(e(0.0));
      tracedatei.writeLine("MINCAD0005");
      tracedatei.writeLine("1");
      sanduhr(1);
      fontsatzeintrag(tracedatei);
    } else {
      tracedatei.writeLine("MINCAD0005");
      standardwerte(tracedatei);
      tracedatei.writeLine("-9876");
      fontsatzeintrag(tracedatei);
    }
    dateigeraetmalen(paint, welchegraphik, geraet_mincad);
    tracedatei.writeLine("0");
    tracedatei.close();
  } catch (const plat::IoError& e) {
    // Opened, then a write, the sync or the replacement failed.
    tracedatei.abandon();
    dialogmeldungton("Fehler", "Kann Datei |" + datei + "|" + "nicht schreiben !|" + fehlergrund(e.code(), datei),
                     "OK      |", 1, 0);
  } catch (...) {
    tracedatei.abandon();
    k.ausgabegeraet = geraet_bildschirm;
    welchegraphik = 0;
    blattzurueck();
    throw;
  }
  blattzurueck();
}

}  // namespace

// The file name comes from the document and the mask keeps its own path; only the extension is
// changed in both, so they agree when the save dialog opens.
void dateiendungsetzen(const std::string& endung, const std::string& dokument, std::string& maske,
                       std::string& dateiname) {
  dateiname = mitendung(dokument, endung);
  maske = mitendung(maske, endung);
}

void ausgabedialog(ptrprocallesdarstellen paint, int32_t& welchegraphik, std::string& maske, double breite,
                   double hoehe, std::string& dateiname, const std::string& dokument) {
  tkernzustand& k = kernzustand;
  // Covers every way out, including the early returns after a cancelled question: the screen is
  // the output device again when the dialog function ends.
  struct geraetzurueck {
    int32_t& wg;
    ~geraetzurueck() {
      wg = 0;
      kernzustand.ausgabegeraet = geraet_bildschirm;
    }
  } ende{welchegraphik};

  tdiavemo& d = *mydiavemo;
  d.init(blattfenster, ud("Ausgabe"), 1);
  d.add(0, 0, ud("Ausgabe"), 1, 1);
  int32_t y = 0;
  // y moves on before the element is placed, so the first button lies at 28 below the heading and
  // the ninth element at 252.
  auto knopf = [&](const char* text, int32_t art) {
    y += 28;
    return d.add(0, y, ud(text), art, 1);
  };
  const int32_t drucker = knopf("&Drucker          ", 8);
  const int32_t dxf = knopf("&DXF-Datei        ", 9);
  const int32_t cad = knopf("&QRVCAD-Datei     ", 9);
  const int32_t ablage = knopf("&Zwischenablage   ", 9);
  const int32_t meta = knopf("&Metadatei        ", 9);
  const int32_t mcd = knopf("Mini-&CAD         ", 9);
  const int32_t gmc = knopf("QRVM&iniCAD       ", 9);
  // The mini-CAD targets write the system drawing's world coordinates.
  const int32_t welt = knopf("Weltkoordinaten ausgeben", k.plotmodus == 5 ? 5 : 6);
  const int32_t abbruch = knopf("&Abbruch          ", 7);
  const int32_t wahl = d.doit(false);
  if (wahl <= 0 || wahl == abbruch) return;
  // Stored only after a target was chosen; cancelling leaves plotmodus as it was.
  k.plotmodus = d.getbool56(welt);

  auto speichern = [&](const char* endung) {
    dateiendungsetzen(endung, dokument, maske, dateiname);
    return dateispeichernunter(maske, dateiname);
  };

  if (wahl == drucker) {
    grafikdrucken(paint, welchegraphik, dateiname, breite, hoehe, dokument, false);
  } else if (wahl == dxf) {
    // Does not use the helper above because the DXF settings are asked between setting the names
    // and the save dialog.
    dateiendungsetzen(".dxf", dokument, maske, dateiname);
    if (!myoutdxf.dxfdodialog()) return;
    if (!dateispeichernunter(maske, dateiname)) return;
    if (!myoutdxf.Initplot(dateiname, breite, hoehe)) {
      blattzurueck();
      return;
    }
    try {
      dateigeraetmalen(paint, welchegraphik, geraet_dxf);
    } catch (...) {
      // The DXF file is closed on this way out too, before the exception goes on to the caller.
      myoutdxf.closeplot();
      blattzurueck();
      throw;
    }
    myoutdxf.closeplot();
    blattzurueck();
  } else if (wahl == cad) {
    if (!speichern(".cad")) return;
    k.plotstreamoffen = 0;
    try {
      dateigeraetmalen(paint, welchegraphik, geraet_plotdatei);
    } catch (...) {
      plotdateischliessen();
      blattzurueck();
      throw;
    }
    plotdateischliessen();
    blattzurueck();
  } else if (wahl == meta) {
    if (!hinweisok("Es wird der aktuelle Bildschirminhalt in die|Metadatei geschrieben !|Benutzen Sie "
                   "gegebenenfalls das Symbol \"Bereich kopieren\"|und aktivieren den Schalter \"In Datei "
                   "ausgeben\".|"))
      return;
    if (!speichern(".emf")) return;
    // The last argument tells the targets apart: 0 writes the file dateiname, 1 goes to the
    // clipboard, where no file name is asked for.
    metadateiausgabe(paint, dateiname, 0);
  } else if (wahl == ablage) {
    if (!hinweisok("Es wird der aktuelle Bildschirminhalt in die|Zwischenablage geschrieben !|Benutzen Sie "
                   "gegebenenfalls das Symbol \"Bereich kopieren\"|bei deaktiviertem Schalter \"In Datei "
                   "ausgeben\".|"))
      return;
    metadateiausgabe(paint, dateiname, 1);
  } else if (wahl == mcd || wahl == gmc) {
    // Asked before the names are touched, so that cancelling here leaves maske and dateiname
    // unchanged.
    if (!ebenenfrage()) return;
    if (!speichern(wahl == mcd ? ".mcd" : ".gmc")) return;
    mincadausgabe(paint, welchegraphik, dateiname, wahl == gmc, breite, hoehe);
  }
}
