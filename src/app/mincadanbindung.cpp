/*
 * Creates the two editors for the sheet window and plugs the page editor into the shell through
 * callbacks: blatthooks for painting, datendateikopcad for loading, saving and emptying the data,
 * kopcadtitelhook for the title. The callbacks in the two tables use the global mykopcad without a
 * null check, so they may stand only while it exists; freeing therefore clears them first. The
 * entry points for mouse, keys, menu and commands test the pointers themselves and do nothing
 * without an editor.
 */
#include "app/mincadanbindung.h"

#include <string>

#include "app/blatt.h"
#include "app/blattglobale.h"
#include "app/blattzeichnen.h"
#include "app/datendatei.h"
#include "app/shellglobale.h"
#include "minicad/ikonleiste.h"
#include "minicad/kopcad.h"
#include "platform/window.h"
#include "util/globale.h"
#include "util/menue.h"
#include "util/schriftslots.h"

namespace {

// Hands the page editor the current sheet size, scale and fonts. It is reached from the paint hook
// and from mincadmaus, so both work with the same values. blatthoehe is a divisor here and must
// not be zero.
void grundwerte(const std::string& plotname) {
  mykopcad->initgrundwerte(plotname, welchegraphik, 0.0, 0.0, blattbreite, blatthoehe, 0.0, 0.0,
                           blattbreite / blatthoehe, 1.0, blattmassstab, blatthoehe_bezug, blattbreite, blatthoehe,
                           windowsschriften, false);
}

void titel(const std::string& t) {
  if (mykopcad) mykopcad->titel = t;
}

// The editor is brought back once per run, with the first data set.
bool wiederhergestellt = false;

}  // namespace

void mincadanlegen(plat::Hwnd blatt) {
  // A newly created sheet window gets its one restore again.
  wiederhergestellt = false;
  mymincad = new tmincad(programmname, blatt, 3);
  mymincad->setversion2(true, 3, true, true);
  mykopcad = new tkopcad(programmname, blatt, 3);
  // The check mark of "Mini-CAD" follows the editor however it is switched.
  mykopcad->aktivgeaendert = mincadmenuehaken;

  blatthooks.mincad_zuerstzuletzt = [] { return mykopcad->getmitmincadzuerstzuletzt(); };
  blatthooks.mincad_initgrundwerte = grundwerte;
  blatthooks.mincad_paint_zuerst = [] { mykopcad->paint_zuerst(); };
  blatthooks.mincad_paint_zuletzt = [] { mykopcad->paint_zuletzt(); };
  blatthooks.mincad_paint = [](int32_t modus) { mykopcad->paint(modus); };

  datendateikopcad.gesichert = [] { return mykopcad->gesichert(); };
  datendateikopcad.leeren = [] {
    mykopcad->nullsetzen();
    mykopcad->mincad_ebenen_darstellen_bits_allesetzen();
    // A file opens the same whatever was open before: the font table its
    // drawing lacks is the program's own.
    schrifttabellezurgrundstand([](int n) { return schriftslotgebraucht(n); });
  };
  datendateikopcad.zuerstbits = [] { return mykopcad->get_mincad_zuzerst_zuletzt_bits(); };
  datendateikopcad.setzezuerstbits = [](int32_t v) { mykopcad->set_mincad_zuzerst_zuletzt_bits(v); };
  datendateikopcad.darstellenbits = [] { return mykopcad->get_mincad_ebenen_darstellen_bits(); };
  datendateikopcad.setzedarstellenbits = [](int32_t v) { mykopcad->set_mincad_ebenen_darstellen_bits(v); };
  datendateikopcad.speichern = [](plat::TextFile& f) { mykopcad->datenblockschreiben(f); };
  datendateikopcad.gespeichert = [] { mykopcad->gesichertsetzen(); };
  datendateikopcad.laden = [](plat::TextFile& f) { mykopcad->datenblocklesen(f); };
  datendateikopcad.sichern = [] { return mykopcad->zustandsichern(); };
  kopcadtitelhook = titel;
}

void mincadfreigeben() {
  blatthooks.mincad_zuerstzuletzt = nullptr;
  blatthooks.mincad_initgrundwerte = nullptr;
  blatthooks.mincad_paint_zuerst = nullptr;
  blatthooks.mincad_paint_zuletzt = nullptr;
  blatthooks.mincad_paint = nullptr;
  // An empty table drops the callbacks at once; they must be gone before the delete below, because
  // they dereference mykopcad.
  datendateikopcad = {};
  kopcadtitelhook = nullptr;
  delete mykopcad;
  // Null again, so that the checks in the other functions hold after the release.
  mykopcad = nullptr;
  delete mymincad;
  mymincad = nullptr;
}

void mincadvorbefehl(bool mitdaten) {
  if (mykopcad) mykopcad->setzeundo(false);
  if (!mitdaten && mymincad) mymincad->setzeundo(false);
}

void mincadumschalten() {
  if (!mykopcad) return;
  if (mykopcad->aktiv())
    mykopcad->hide();
  else
    mykopcad->show(0);
  mincadmenuehaken();
}

void mincadwiederherstellen() {
  if (wiederhergestellt || !mykopcad) return;
  // Set before the test below: if the editor was left hidden, the next data set does not try
  // again.
  wiederhergestellt = true;
  // mincadumschalten toggles, so an editor that is already on must be skipped or it would be
  // hidden.
  if (!mykopcad->aktiv() && ikonleistewargezeigt(*mykopcad)) mincadumschalten();
}

void mincadmenuehaken() {
  if (mykopcad) menuehaken(hauptmenue, 5, 5, mykopcad->aktiv());
}

bool mincadaktiv() { return (mykopcad && mykopcad->aktiv()) || (mymincad && mymincad->aktiv()); }

bool mincadmaus(uint32_t msg, int32_t x, int32_t y) {
  if (!mykopcad) return false;
  // Refreshed before each message, so that the position is judged by the present sheet size and
  // scale.
  grundwerte(cad_datei);
  switch (msg) {
    case plat::WM_MOUSEMOVE: return mykopcad->wmmousemove(x, y);
    case plat::WM_LBUTTONDOWN: return mykopcad->wmlbuttondown(x, y);
    case plat::WM_LBUTTONUP: return mykopcad->wmlbuttonup(x, y);
    case plat::WM_LBUTTONDBLCLK: return mykopcad->wmlbuttondblclk(x, y);
    case plat::WM_RBUTTONDOWN: return mykopcad->wmrbuttondown(x, y);
    case plat::WM_RBUTTONUP: return mykopcad->wmrbuttonup(x, y);
    // cancelmode gives no result to pass on; the message counts as consumed.
    case plat::WM_CANCELMODE: mykopcad->cancelmode(); return true;
    default: return false;
  }
}

void mincadtaste(int32_t taste) {
  if (mykopcad) mykopcad->wmkeydown(uint32_t(taste), 0);
}
