/*
 * Builds modal dialogs from numbered items, runs them and reads the entries back. A caller begins
 * with init, adds items (each add returns the item's number, 0 on refusal) and then links them.
 * ausfuehrendoit lays the items out, turns them into a template and shows it, or shows the first
 * refusal kept in fehler. While the dialog runs, its window procedure looks the builder up in
 * laufende and hands messages to the wm methods. okpruefung stores the entries in the items, where
 * the get methods find them after closing. A control's id is its item number plus 100.
 */
#include "dialogs/diavemo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "dialogs/diaralo.h"
#include "dialogs/smartik.h"
#include "platform/msgbox.h"
#include "platform/system.h"
#include "util/ausdruck.h"
#include "util/dateitext.h"
#include "util/globale.h"
#include "util/listen.h"
#include "util/systemabfragen.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"
#include "util/zeilentext.h"

// Built at static initialisation; the constructor touches no platform service.
tdiavemo* mydiavemo = new tdiavemo;
// Set while a doit of this builder runs. dialogmeldungzeigen goes by it to decide whether
// mydiavemo's items are free to be overwritten.
tdiavemo* aktdiavemo = nullptr;

namespace {

// Counted in characters. It bounds texts read from controls, list entries and measured texts, and
// addmulti derives its own limit from it.
constexpr int32_t maxtextlaenge = 1500;

// Every dialog that runs, innermost last: the procedures find their builder by
// its dialog window, so nested dialogs of any builder keep their own state.
std::vector<DialogBuilder*> laufende;

// haupthwnd is set in wmInitDialog, so a message that reaches the dialog window before that finds
// no builder, and the procedure answers it with 0.
DialogBuilder* builderzu(plat::Hwnd dlg) {
  for (auto it = laufende.rbegin(); it != laufende.rend(); ++it)
    if ((*it)->haupthwnd == dlg) return *it;
  return nullptr;
}

// Widened before the sign change, because -2147483648 has no positive counterpart in 32 bits.
int64_t betrag(int32_t v) { return v < 0 ? -int64_t(v) : int64_t(v); }

// Halves to the even neighbour (the default rounding mode).
int32_t rund(double v) {
  // Casting NaN, an infinity or a value beyond the integer range is undefined, so the first two
  // become 0 and the rest is clamped before the cast.
  if (!std::isfinite(v)) return 0;
  return int32_t(std::clamp(std::nearbyint(v), -2147483647.0, 2147483647.0));
}

// Saturates at the ends of the 16-bit range: 40000 becomes 32767, where a plain cast would turn it
// into a negative place.
int16_t dlgeinheit(double v) { return int16_t(std::clamp(rund(v), -32768, 32767)); }

// Lengths are counted in characters, as the user sees them.
int32_t zeichen(const std::string& s) {
  // Counts the bytes that do not continue a UTF-8 character: "größe" has 7 bytes but 5 characters.
  return int32_t(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Cuts where character n+1 begins, so a multi-byte character is never split. For "aöb" and n = 2
// the third character starts at byte 3, and the first three bytes "aö" are returned.
std::string erstezeichen(const std::string& s, int32_t n) {
  if (n <= 0) return {};
  int32_t gezaehlt = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (gezaehlt == n) return s.substr(0, i);
      ++gezaehlt;
    }
  }
  return s;
}

std::string ohnerechtsleer(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Changes ASCII letters only; the bytes of multi-byte characters lie outside A to Z and pass
// through unharmed.
std::string kleinbuchstaben(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

// The "|"-ended parts of a text; what follows the last "|" is no part.
std::vector<std::string> teile(const std::string& s) {
  std::vector<std::string> r;
  size_t anfang = 0;
  // Empty parts are kept, so that positions still count: "Rot||Blau|" gives "Rot", "" and "Blau",
  // while "Rot|Blau" gives "Rot" alone.
  for (size_t p = s.find('|'); p != std::string::npos; p = s.find('|', anfang)) {
    r.push_back(s.substr(anfang, p - anfang));
    anfang = p + 1;
  }
  return r;
}

std::string kontrolltext(plat::Hwnd dlg, int32_t id) { return erstezeichen(plat::getDlgItemText(dlg, id), maxtextlaenge); }

// Error box of the read-back: the dialog has closed, so it belongs to none.
void lesefehler(const std::string& text) { plat::messageBox(nullptr, text, "Fehler", plat::MB_OK | plat::MB_ICONERROR); }

// The builder arrives in lp of WM_INITDIALOG, where ausfuehren put it; later messages find it by
// the dialog window. A handled message is answered with -1, anything else with 0.
plat::LResult dialogfensterproc(plat::Hwnd dlg, uint32_t msg, plat::WParam wp, plat::LParam lp) {
  DialogBuilder* b = nullptr;
  if (msg == plat::WM_INITDIALOG) {
    b = reinterpret_cast<DialogBuilder*>(lp);
    if (!b) return 0;
    return b->wmInitDialog(dlg, wp, lp) ? -1 : 0;
  }
  b = builderzu(dlg);
  if (!b) return 0;
  switch (msg) {
    case plat::WM_PAINT:
      b->wmbitmapstatic(dlg, wp, lp);
      b->wmctlcolorstatic(dlg, wp, lp);
      return 0;
    case plat::WM_COMMAND:
      // Only the id from the low word goes on. wmcommand therefore cannot tell a click from any
      // other notification of the same control and has to cope with being called for each of them.
      return b->wmcommand(dlg, plat::loword(wp), lp) ? -1 : 0;
    case plat::WM_RBUTTONDOWN:
      return b->wmrbuttondown(dlg, wp, lp) ? -1 : 0;
  }
  return 0;
}

// Watches the keys of an edit or list and then passes the message to the control's former
// procedure, whatever mywillalletasten did with it. The item number is regained from the control
// id by taking off 100.
plat::LResult editfensterproc(plat::Hwnd ctrl, uint32_t msg, plat::WParam wp, plat::LParam lp) {
  if (DialogBuilder* b = builderzu(plat::getParent(ctrl)))
    b->mywillalletasten(ctrl, msg, wp, lp, plat::getDlgCtrlId(ctrl) - 100);
  return plat::callOldControlProc(ctrl, msg, wp, lp);
}

}  // namespace

// Clears the optional properties that an earlier dialog may have left in this slot. Kind, place
// and text are not touched, so whoever takes a slot through neuesitem has to fill them in directly
// afterwards.
void rdiavemo::null() {
  istaktiv = true;
  verkn = verknoder = invverknoder = nrsel = 0;
  istlang = binlongint = false;
  dateitext = true;
  lang_kurz_laenge = 0;
  anzmulti = kommastellen = 0;
  // -1 means "none" where 0 is a valid value: no exponent form here, no fixed decimals in
  // pruefstellen and no range rule in bereichstellen.
  myexpoformat = -1;
  r = g = b = 0;
  hhbitmap = nullptr;
  tooltxt.clear();
  messagetext.clear();
  swaptxt.clear();
  pruefung = 0;
  pruefstellen = -1;
  pruefname.clear();
  hoechstwert = 0;
  mithoechstwert = false;
  bereichvon = bereichbis = 0;
  bereichstellen = -1;
  bereichraster = false;
  bereichname.clear();
  groessefrei = false;
  tabstop = false;
  platztxt.clear();
}

// Slot 0 of the frames is a filler, so that frames count from 1 as the items do and anzumrahmung
// is also the last index.
DialogBuilder::DialogBuilder(const Variant& v) : umrahmung(1), variant(v) {}

// Converts a width measured with the system's base unit into layout units: with dialogbasisx 8 and
// a system unit of 10 the factor is 0.8. If the system reports no unit, widths stay as measured.
double DialogBuilder::dialogbasisfaktor() {
  int32_t system = plat::loword(plat::dialogBaseUnits());
  return system > 0 ? double(dialogbasisx) / system : 1.0;
}

// The first reason stays, because later ones may merely follow from it. Building goes on
// regardless; ausfuehrendoit shows the reason instead of the dialog, and init clears it.
void DialogBuilder::verweigere(const std::string& grund) {
  if (fehler.empty()) fehler = grund;
}

// A number above anz passes as long as the slot exists. Settings kept in the item itself must
// still follow its add, since neuesitem resets the slot and would wipe them out.
bool DialogBuilder::nummerpruefen(int32_t nr) {
  if (nr >= 1 && nr <= maxitems) return true;
  verweigere("Element Nr. " + ganzzahltext(nr, 0) + " gibt es nicht");
  return false;
}

// Kind 2 is a whole number, 3 a real number and 4 a text. A password edit, kind 99, counts only
// after vorlage has turned it into a 4.
bool DialogBuilder::istedit(int32_t nr) const {
  return gueltigesitem(nr) && a[size_t(nr)].art >= 2 && a[size_t(nr)].art <= 4;
}

bool DialogBuilder::istliste(int32_t art) const { return art == 30 || (art == 31 && variant.listeohneauswahl); }

// Membership is recorded only in nn, by group and place, so it has to be searched for; 0 marks a
// free place. vorlage decides by it between a radio button and a check box.
bool DialogBuilder::istfunkgruppe(int32_t nr) const {
  for (int32_t g = 1; g <= variant.radiogruppen; ++g)
    for (int32_t s = 1; s <= maxgruppenglieder; ++s)
      if (nn[size_t(g)][size_t(s)] != 0 && nn[size_t(g)][size_t(s)] == nr) return true;
  return false;
}

// ----- calling protocol and add operations -----

bool DialogBuilder::init(plat::Hwnd nmyhwnd, const std::string& newname, int32_t sc) {
  // A running dialog still reads its items.
  if (laeuftgerade) return false;
  // The screen is asked only while both values are still 0, so sizes set earlier stay in force.
  if (diamaxscreenx == 0 && diamaxscreeny == 0) {
    diamaxscreenx = plat::screenWidth();
    diamaxscreeny = plat::screenHeight();
  }
  if (dialogbasisx <= 0 || dialogbasisy <= 0) dialogbasiseinheiten();
  fehler.clear();
  myhwnd = nmyhwnd;
  // vorlage and wmcommand test for exactly this 5: it gives the dialog a system menu and lets
  // IDCANCEL close it.
  mitclosebutton = 5;
  translate_me = true;
  keincancelbutton = false;
  anzmultivorhanden = false;
  h_v_hv = 'b';
  // A nonzero sc says that the text is final, as when trinit passes on one it has translated
  // itself. The add operations read their sc in the same way.
  dialogname = sc != 0 ? newname : uebersetzedialogteile(newname);
  edit_zusatzbreite = anz = anzumrahmung = anzschalter = anzswaptexte = anzschalterlistcombo = 0;
  dgwparam = vorbutton = zurbutton = 0;
  beiauswahl = nullptr;
  umrahmung.assign(1, rumrahmungvemo{});
  xb1 = xb2 = yb1 = yb2 = 0;
  // A step below 2 switches the grid keys off in mywillalletasten; defdeltaedit has to be called
  // after init to turn them on.
  deltaedit = 1;
  deltaeditfirst = 1;
  deltaeditlast = 0;
  tabellefirst = tabellelast = tabellezeilen = tabellespalten = tabellekopfzeilen = 0;
  for (auto& g : nn) g.fill(0);
  txx.fill(Link{});
  bb.fill(Link{});
  for (ListLink& l : cc) l.sch = l.von = l.bis = 0;
  return true;
}

bool DialogBuilder::trinit(plat::Hwnd nmyhwnd, const std::string& newname) {
  return init(nmyhwnd, uebersetzedialog(newname), 1);
}

rdiavemo* DialogBuilder::neuesitem() {
  // The handlers of a running dialog walk over the items up to anz, so none may be added now. add
  // reports this to its caller as item number 0.
  if (laeuftgerade) return nullptr;
  if (anz >= maxitems) {
    verweigere("mehr als 1000 Elemente");
    return nullptr;
  }
  ++anz;
  rdiavemo* it = &a[size_t(anz)];
  it->null();
  return it;
}

// A diamaxscreeny of 299 gives 300 / 400 = 0.75; from 399 on nothing is reduced. vorlage applies
// the same factor to the text size, so that text and places shrink together.
double DialogBuilder::kleinfaktor() const { return diamaxscreeny < 399 ? (diamaxscreeny + 1) / 400.0 : 1.0; }

// Both directions shrink by the factor of the height, which keeps the proportions. It happens as
// an item is added, so x and y in the item are already reduced.
void DialogBuilder::kleinbildschirm(int32_t& xd, int32_t& yd) const {
  if (diamaxscreeny < 399) {
    double f = kleinfaktor();
    yd = rund(yd * f);
    xd = rund(xd * f);
  }
}

// The "&" that marks the access key is not drawn and takes no room: "&OK" counts as 2. One
// character is taken off, however many "&" the text holds.
int32_t DialogBuilder::textlaenge(const std::string& text) const {
  int32_t l = zeichen(text);
  if (text.find('&') != std::string::npos) --l;
  return l;
}

// Returns the width in layout units with three base widths of room added, or -1 when the text
// cannot be measured. With factor 1 and dialogbasisx 8, a text 50 wide gives 50 + 24 = 74.
int32_t DialogBuilder::gemessenebreite(const std::string& text) {
  const int w = plat::screenTextWidth(erstezeichen(text, maxtextlaenge));
  return w < 0 ? -1 : rund(dialogbasisfaktor() * w) + 3 * dialogbasisx;
}

// Rounds up to whole columns of 8: a width of 74 needs (74 + 7) / 8 = 10 columns. Without a
// measurement the character count has to do.
int32_t DialogBuilder::textspalten(const std::string& text) const {
  const int32_t w = gemessenebreite(text);
  return w < 0 ? textlaenge(text) : (w + 7) / 8;
}

// Each attempt shortens the original text anew instead of the previous result, so that the
// shortening is not applied on top of itself. It stops at three characters, even if these are
// still wider than n.
std::string DialogBuilder::inspalten(const std::string& text, int32_t n) const {
  std::string t = text;
  for (size_t z = zeichenzahl(text); z > 3 && textspalten(t) > n; --z) t = kurzfassung(text, z - 1);
  return t;
}

// Derives the control's box from the text's anchor. With factor 1 and no extra widths, "Name" at x
// = 40, y = 80 gives x1 = 32, x2 = 40 + 8 + 32 = 80, y1 = 58 and y2 = 83.
void DialogBuilder::setzetextregel(rdiavemo& it, const std::string& text, int32_t zusatz) {
  it.x1 = it.x - 8;
  it.x2 = it.x + 8 + edit_zusatzbreite + rund(dialogbasisfaktor() * textlaenge(text) * 8) + zusatz;
  it.y1 = it.y - 22;
  it.y2 = it.y + 3;
}

namespace {

// The decimals of a number text as an edit shows it; a text in the exponent
// form also gives its exponent's size (myexpoformat), else that stays.
int32_t zahlstellen(const std::string& text, int32_t* exponentstellen = nullptr) {
  std::string t = kleinbuchstaben(trimmeleerzeichen(text));
  std::string mantisse = t;
  size_t e = t.rfind('e');
  // For "1.25E-3" the part after the "e" gives exponent size 3, and the mantissa "1.25" leaves two
  // characters after its point, so the result is 2. Point and comma both count as the decimal
  // sign; "12" has 0 decimals.
  if (e != std::string::npos) {
    int32_t exponent = 0;
    textzuganzzahl(t.substr(e + 1), exponent, true);
    if (exponentstellen) *exponentstellen = exponent < 0 ? -exponent : exponent;
    mantisse = t.substr(0, t.find('e'));
  }
  size_t p = mantisse.find('.');
  if (p == std::string::npos) p = mantisse.find(',');
  return p == std::string::npos ? 0 : int32_t(mantisse.size() - p - 1);
}

}  // namespace

int32_t DialogBuilder::add(int32_t xd, int32_t yd, const std::string& dtext, int32_t artd, int32_t sc) {
  kleinbildschirm(xd, yd);
  rdiavemo* it = neuesitem();
  if (!it) return 0;
  bool edit = artd >= 2 && artd <= 4;
  // An edit's text is a value and not a caption, so it is never translated here, even with sc = 0.
  std::string text = (sc != 0 || !translate_me || edit) ? dtext : uebersetzedialogteile(dtext);
  it->art = artd;
  bool schalter = artd == 5 || artd == 6;
  // Kind 5 starts checked and kind 6 unchecked. The start state is also kept in sch_fest, by which
  // wasgeaendert recognises a change.
  if (schalter) {
    text = " " + trimmeleerzeichen(text);
    it->sch = artd == 5;
    it->sch_fest = it->sch;
  }
  it->stri = text;
  it->stri_fest = text;
  it->x = xd;
  it->y = yd;
  setzetextregel(*it, text, schalter ? 16 : 0);
  // The start text sets the format: okpruefung writes the result of a formula with the same
  // decimals and, if there was one, in the exponent form.
  if (artd == 3) it->kommastellen = zahlstellen(text, &it->myexpoformat);
  // An edit takes up to twice the characters of its start text, and wmcommand cuts a text edit at
  // that limit. A start text of 10 characters allows 20, so a short value is given room by padding
  // it with blanks; vorlage does not show them.
  it->laengestr = zeichen(text) * (edit ? 2 : 1);
  return anz;
}

int32_t DialogBuilder::tradd(int32_t xd, int32_t yd, const std::string& dtext, int32_t artd) {
  return add(xd, yd, uebersetzedialog(dtext), artd, 1);
}

// The flag selects the other check and limit for whole numbers, in edits of kind 2 as in combo
// boxes of kind 42. The text is taken as final.
int32_t DialogBuilder::addlongint(int32_t xd, int32_t yd, const std::string& dtext, int32_t artd) {
  int32_t nr = add(xd, yd, dtext, artd, 1);
  if (nr) a[size_t(nr)].binlongint = true;
  return nr;
}

int32_t DialogBuilder::addlang(int32_t xd, int32_t yd, const std::string& dtext, int32_t artd,
                               int32_t aktkastenlaengeinchars, int32_t maxkastenlaengeinchars, int32_t sc) {
  int32_t nr = add(xd, yd, dtext, artd, sc);
  if (!nr) return 0;
  rdiavemo& it = a[size_t(nr)];
  // Reckoned from the item's own x and not from xd, because add may have moved the item for a
  // small screen.
  it.x2 = it.x + 8 * aktkastenlaengeinchars + 8;
  // Kept in 8 bits, so the visible width must not exceed 255 characters. anordnen finds the
  // field's right edge with it, independently of how much text the field may hold.
  it.lang_kurz_laenge = uint8_t(aktkastenlaengeinchars);
  it.laengestr = std::min(maxkastenlaengeinchars, 253);
  it.istlang = true;
  return nr;
}

int32_t DialogBuilder::addmulti(int32_t xd, int32_t yd, const std::string& dtext, int32_t artd,
                                int32_t aktkastenlaengeinchars, int32_t maxkastenlaengeinchars, int32_t nanzmulti,
                                int32_t sc) {
  int32_t nr = add(xd, yd, dtext, artd, sc);
  if (!nr) return 0;
  rdiavemo& it = a[size_t(nr)];
  it.x2 = it.x + 8 * aktkastenlaengeinchars + 8;
  it.lang_kurz_laenge = uint8_t(aktkastenlaengeinchars);
  it.istlang = true;
  it.anzmulti = nanzmulti;
  // Two characters per line are set aside for the line breaks that vorlage makes of each "|". Ten
  // lines of 80 allow 800 characters; ten lines of 200 are held at 1500 - 20 = 1480.
  it.laengestr = std::min(maxkastenlaengeinchars * nanzmulti, maxtextlaenge - 2 * nanzmulti);
  return nr;
}

int32_t DialogBuilder::addfarbbutton(int32_t xd, int32_t yd, const std::string& dtext, int32_t artd,
                                     const std::string& breitetext, uint8_t nr, uint8_t ng, uint8_t nb, int32_t sc) {
  // Two items come into being: the painted colour field, as wide as breitetext, and the button to
  // its right. The button's number is returned, and the field has the number before it.
  int32_t feld = add(xd, yd, breitetext, 10, 0);
  if (!feld) return 0;
  a[size_t(feld)].r = nr;
  a[size_t(feld)].g = ng;
  a[size_t(feld)].b = nb;
  // A breitetext of 6 characters with dialogbasisx 8 puts the button (6 + 2) * 8 = 64 units to the
  // right of the field.
  return add(xd + (zeichen(breitetext) + 2) * dialogbasisx, yd + 7, dtext, artd, sc);
}

// Colours whatever item was added last, so the call has to come before the next add.
void DialogBuilder::dgsetzefarbbutton(uint8_t nr, uint8_t ng, uint8_t nb) {
  if (anz < 1) return;
  a[size_t(anz)].r = nr;
  a[size_t(anz)].g = ng;
  a[size_t(anz)].b = nb;
}

int32_t DialogBuilder::addcombo(int32_t xd, int32_t yd, const std::string& ncbtext, int32_t breite, int32_t hoehe,
                                int32_t newnrsel, int32_t sc) {
  int32_t nr = addcomboedit(xd, yd, ncbtext, breite, hoehe, 0, newnrsel, sc);
  if (nr) a[size_t(nr)].nrsel_fest = newnrsel;
  return nr;
}

int32_t DialogBuilder::addcomboedit(int32_t xd, int32_t yd, const std::string& ncbtext, int32_t breite,
                                    int32_t hoehe, int32_t artd, int32_t newnrsel, int32_t sc) {
  kleinbildschirm(xd, yd);
  rdiavemo* it = neuesitem();
  if (!it) return 0;
  std::string text = (sc != 0 || !translate_me) ? ncbtext : uebersetzedialogteile(ncbtext);
  // Kinds 42, 43 and 44 repeat the edit kinds 2, 3 and 4 for a combo box that can be typed into;
  // 40 only lets the user choose.
  it->art = 40 + artd;
  it->stri = text;
  it->stri_fest = text;
  it->x = xd;
  it->y = yd;
  it->x1 = xd - 8;
  it->x2 = xd + breite;
  it->y1 = yd - 26;
  it->y2 = yd + hoehe;
  // laengestr, a text length for other kinds, holds the entry to preselect here, counted from 1.
  // The entries themselves stand in stri, each ended by "|".
  it->laengestr = newnrsel;
  return anz;
}

int32_t DialogBuilder::addlistbox(int32_t xd, int32_t yd, const std::string& nlbtext, int32_t breite, int32_t hoehe,
                                  int32_t newnrsel, int32_t sc) {
  int32_t nr = addcombo(xd, yd, nlbtext, breite, hoehe, newnrsel, sc);
  if (nr) a[size_t(nr)].art = 30;
  return nr;
}

int32_t tdiavemo::addlistbox_ohne(int32_t xd, int32_t yd, const std::string& nlbtext, int32_t breite,
                                  int32_t hoehe, int32_t newnrsel, int32_t sc) {
  int32_t nr = addcombo(xd, yd, nlbtext, breite, hoehe, newnrsel, sc);
  // Kind 31 differs from 30 in that wmInitDialog selects no entry, so getlistcombosel can give 0.
  if (nr) a[size_t(nr)].art = 31;
  return nr;
}

int32_t DialogBuilder::addbitmap(int32_t xd, int32_t yd, plat::Hbitmap nhhbitmap) {
  kleinbildschirm(xd, yd);
  rdiavemo* it = neuesitem();
  if (!it) return 0;
  it->art = 11;
  it->stri.clear();
  it->stri_fest.clear();
  // Only the handle is kept. The picture has to exist as long as the dialog runs, since
  // wmbitmapstatic draws it again at each WM_PAINT.
  it->hhbitmap = nhhbitmap;
  it->laengestr = 0;
  it->x = it->x1 = it->x2 = xd;
  it->y = it->y1 = it->y2 = yd;
  if (nhhbitmap) {
    plat::Size groesse = plat::bitmapSize(nhhbitmap);
    // The item gets a width but no height, because its control only marks the picture's lower
    // edge. A picture of 100 by 40 gives x2 = xd + 135 and y1 = y2 = yd + 50.
    it->x2 = xd + rund(1.35 * groesse.cx);
    it->y1 = it->y2 = yd + rund(1.25 * groesse.cy);
  }
  return anz;
}

int32_t DialogBuilder::addinfomessage(int32_t xd, int32_t yd, const std::string& buttontext,
                                      const std::string& mymessagetext, int32_t sc) {
  int32_t nr = add(xd, yd, buttontext, 50, sc);
  if (nr)
    a[size_t(nr)].messagetext = (sc != 0 || !translate_me) ? mymessagetext : uebersetzedialogteile(mymessagetext);
  return nr;
}

int32_t DialogBuilder::adderrormessage(int32_t xd, int32_t yd, const std::string& buttontext,
                                       const std::string& mymessagetext, int32_t sc) {
  int32_t nr = addinfomessage(xd, yd, buttontext, mymessagetext, sc);
  if (nr) a[size_t(nr)].art = 51;
  return nr;
}

int32_t DialogBuilder::addwarningmessage(int32_t xd, int32_t yd, const std::string& buttontext,
                                         const std::string& mymessagetext, int32_t sc) {
  int32_t nr = addinfomessage(xd, yd, buttontext, mymessagetext, sc);
  if (nr) a[size_t(nr)].art = 52;
  return nr;
}

void DialogBuilder::addtooltiptxt(int32_t nr, const std::string& txt, int32_t sc) {
  if (!gueltigesitem(nr)) return;
  a[size_t(nr)].tooltxt = (sc != 0 || !translate_me) ? txt : uebersetzedialogteile(txt);
}

void DialogBuilder::addumrahmung(int32_t xli, int32_t yob, int32_t dxum, int32_t yun, const std::string& stri,
                                 int32_t sc) {
  if (laeuftgerade) return;
  std::string text = (sc != 0 || !translate_me) ? stri : uebersetzedialogteile(stri);
  rumrahmungvemo r;
  // The caller names the text places that the frame encloses, and the border goes around them: xli
  // 40, yob 80, dxum 20 and yun 160 give a frame from 23 to 208 across and from 36 to 170 down.
  r.xl = xli - 17;
  r.yo = yob - 44;
  r.xr = xli + 8 * dxum + 8;
  r.yu = yun + 10;
  // The blanks keep the frame's line clear of its title.
  r.txt = text.empty() ? std::string() : " " + trimmeleerzeichen(text) + " ";
  umrahmung.push_back(r);
  anzumrahmung = int32_t(umrahmung.size()) - 1;
}

void DialogBuilder::traddumrahmung(int32_t xli, int32_t yob, int32_t dxum, int32_t yun, const std::string& stri) {
  addumrahmung(xli, yob, dxum, yun, uebersetzedialog(stri), 1);
}

void DialogBuilder::addhoristrich(int32_t xli, int32_t yob, int32_t dxum) {
  if (laeuftgerade) return;
  // A rule is a frame without a title and only 10 units high, so layout, screen fit and template
  // treat it like the other frames.
  rumrahmungvemo r;
  r.xl = xli - 17;
  r.yo = yob - 4;
  r.xr = xli + 8 * dxum + 8;
  r.yu = yob + 6;
  umrahmung.push_back(r);
  anzumrahmung = int32_t(umrahmung.size()) - 1;
}

// ----- links, groups, table -----

void DialogBuilder::setzeaktiv(int32_t nr, bool b) {
  // 0 is what add returns for a refused item and is passed over quietly. Any other number out of
  // range keeps the whole dialog from opening.
  if (nr == 0 || !nummerpruefen(nr)) return;
  a[size_t(nr)].istaktiv = b;
}

bool DialogBuilder::nristaktiv(int32_t nr) const { return nr >= 1 && nr <= maxitems && a[size_t(nr)].istaktiv; }

// With a positive isch the item is enabled while that switch is checked, with a negative one while
// it is unchecked. wmcommand works through the links in the order in which they were added.
void DialogBuilder::swapaktiv(int32_t isch, int32_t iausan) {
  if (anzschalter >= maxschalter) return;
  ++anzschalter;
  bb[size_t(anzschalter)] = {isch, iausan};
}

void DialogBuilder::setzeswapaktiv(int32_t nr, int32_t isch, bool b) {
  if (nr == 0 || isch == 0 || !nummerpruefen(nr)) return;
  // Only an item that is still active takes the start state b, so a second link cannot enable what
  // an earlier one has disabled.
  if (a[size_t(nr)].istaktiv) setzeaktiv(nr, b);
  swapaktiv(isch, nr);
}

void DialogBuilder::setzeswaptext(int32_t nr, int32_t isch, const std::string& stext) {
  if (nr == 0 || isch == 0 || anzswaptexte >= maxswaptexte || !nummerpruefen(nr)) return;
  ++anzswaptexte;
  txx[size_t(anzswaptexte)] = {isch, nr};
  rdiavemo& it = a[size_t(nr)];
  // An item holds a single alternative text; a further call for the same nr replaces it for the
  // earlier link as well.
  it.swaptxt = stext;
  if (it.art == 1) it.laengestr = std::max(it.laengestr, zeichen(stext));
}

// Reserves room in a label for a longer text that it may show later. The box only ever grows, and
// anordnen measures both texts and takes the wider one.
void DialogBuilder::setzeplatz(int32_t nr, const std::string& text) {
  if (nr == 0 || !nummerpruefen(nr) || !gueltigesitem(nr) || a[size_t(nr)].art != 1) return;
  rdiavemo& it = a[size_t(nr)];
  it.platztxt = text;
  const int32_t x2 = it.x2;
  setzetextregel(it, text, 0);
  it.x2 = std::max(it.x2, x2);
}

// The item iausan is enabled while the entry selected in isch lies between inr1 and inr2, both
// included and counted from 1.
void DialogBuilder::swapaktivlistcombo(int32_t isch, int32_t inr1, int32_t inr2, int32_t iausan) {
  if (anzschalterlistcombo >= maxlistlinks) return;
  ++anzschalterlistcombo;
  cc[size_t(anzschalterlistcombo)] = {isch, inr1, inr2, iausan};
}

// Enters the items i1 to i2 into group nr, beginning at place ianf, so a group can be put together
// from separate runs: (1, 1, 5, 6) and then (1, 3, 9, 10) join the items 5, 6, 9 and 10. Place 1
// has to be filled, since wmcommand takes a group without it as unused.
void DialogBuilder::nureiner(int32_t nr, int32_t ianf, int32_t i1, int32_t i2) {
  if (i2 < i1) return;
  if (nr < 1 || nr > variant.radiogruppen) {
    verweigere("Gruppe Nr. " + ganzzahltext(nr, 0) + " gibt es nicht");
    return;
  }
  // Members are stored in 8 bits, which is why no item above 255 can belong to a group.
  if (ianf < 1 || i1 < 1 || i2 > 255) {
    verweigere("Gruppe Nr. " + ganzzahltext(nr, 0) + ": ungültige Elemente");
    return;
  }
  for (int32_t i = i1, s = ianf; i <= i2 && s <= maxgruppenglieder; ++i, ++s) nn[size_t(nr)][size_t(s)] = uint8_t(i);
}

void DialogBuilder::keindateitext(int32_t nr) {
  if (gueltigesitem(nr)) a[size_t(nr)].dateitext = false;
}

void DialogBuilder::groessepruefen(int32_t nr, const std::string& name, bool nurnull) {
  if (!gueltigesitem(nr) || !istedit(nr)) return;
  rdiavemo& it = a[size_t(nr)];
  // Rule 1 refuses zero and negative values, rule 2 only zero.
  it.pruefung = nurnull ? 2 : 1;
  it.pruefname = name;
  // The edit shows its value with the decimals of the text it starts with
  // (none fixed in the exponent form).
  const std::string t = kleinbuchstaben(it.stri);
  it.pruefstellen = t.find('e') == std::string::npos ? zahlstellen(t) : -1;
}

// The size rule of edit nr against the text it holds (stored by the OK
// check); a text that is no number is left to the caller's read-back.
bool DialogBuilder::groessegut(plat::Hwnd dlg, int32_t nr) const {
  const rdiavemo& it = a[size_t(nr)];
  double wert = 0;
  if (it.pruefung == 0 || !textzureell(trimmeleerzeichen(it.stri), wert, false)) return true;
  // Judged as the edit shows it: a value that it would show as 0 is 0, and
  // a value it takes shows as one it takes again.
  if (it.pruefstellen >= 0) wert = double(rundedezimal(wert, it.pruefstellen));
  // With two decimals an entry of 0.004 has become 0 by now and fails under both rules; -3 fails
  // rule 1 but passes rule 2.
  if (it.pruefung == 1 ? wert > 0 : wert != 0) return true;
  plat::beep();
  plat::messageBox(dlg, uebersetzedialog(it.pruefname) + (it.pruefung == 1 ? " <= 0.0 !" : " = 0.0 !"),
                   uebersetzedialog("Fehler"), plat::MB_OK | plat::MB_ICONERROR);
  plat::Hwnd ctrl = plat::getDlgItem(dlg, nr + 100);
  // The entry is selected from end to end, so that the next key typed replaces it.
  plat::setFocus(ctrl);
  plat::editSetSel(ctrl, 0, zeichen(it.stri));
  return false;
}

void DialogBuilder::hoechstwert(int32_t nr, double max) {
  if (!gueltigesitem(nr) || a[size_t(nr)].art != 3) return;
  a[size_t(nr)].hoechstwert = max;
  // A flag of its own is needed, because 0 and negative numbers are valid maxima.
  a[size_t(nr)].mithoechstwert = true;
}

// The maximum of edit nr against the text it holds (stored by the OK check),
// refused with the box of a number too large; kt is the edit's ordinal.
bool DialogBuilder::hoechstwertgut(plat::Hwnd dlg, int32_t nr, const std::string& kt) const {
  const rdiavemo& it = a[size_t(nr)];
  // An edit without a maximum, a text that is no number and a value equal to the maximum all pass.
  double wert = 0;
  if (!it.mithoechstwert || !textzureell(trimmeleerzeichen(it.stri), wert, false) || !(wert > it.hoechstwert))
    return true;
  editbox(dlg,
          uebersetzedialog("Eingabefehler in Eingabebox Nr. ") + kt + " !\r" +
              uebersetzedialog("Zahl ist zu groß (maximal") + " " + reellzahltextkurz(1, 6, it.hoechstwert) + ")",
          "Reelle Zahl");
  plat::Hwnd ctrl = plat::getDlgItem(dlg, nr + 100);
  plat::setFocus(ctrl);
  plat::editSetSel(ctrl, 0, zeichen(it.stri));
  return false;
}

// A negative stellen leaves the rule off, and an infinite bis means that there is no upper limit.
// With raster, an entry may not have more than stellen decimals.
void DialogBuilder::bereich(int32_t nr, const std::string& name, double von, double bis, int32_t stellen,
                            bool raster) {
  if (!gueltigesitem(nr) || a[size_t(nr)].art != 3) return;
  rdiavemo& it = a[size_t(nr)];
  it.bereichname = name;
  it.bereichvon = von;
  it.bereichbis = bis;
  it.bereichstellen = stellen;
  it.bereichraster = raster;
}

// The range of edit nr against the text it holds (stored by the OK check).
bool DialogBuilder::bereichgut(plat::Hwnd dlg, int32_t nr) const {
  const rdiavemo& it = a[size_t(nr)];
  double wert = 0;
  // A text left as it started is the value the object holds.
  if (it.bereichstellen < 0 || ohnerechtsleer(it.stri) == ohnerechtsleer(it.stri_fest) ||
      !textzureell(trimmeleerzeichen(it.stri), wert, false))
    return true;
  // With one decimal, 2.5 survives the rounding unchanged and lies on the grid; 2.55 becomes a
  // different number and is refused even inside the range.
  const bool imraster = !it.bereichraster || double(rundedezimal(wert, it.bereichstellen)) == wert;
  if (wert >= it.bereichvon && wert <= it.bereichbis && imraster) return true;
  plat::beep();
  const std::string von = reellzahltext(1, it.bereichstellen, it.bereichvon);
  const std::string bereich = std::isfinite(it.bereichbis)
                                  ? ": " + von + " – " + reellzahltext(1, it.bereichstellen, it.bereichbis)
                                  : " >= " + von;
  plat::messageBox(dlg, uebersetzedialog("Fehlerhafte Eingabe !") + "\r" + uebersetzedialog(it.bereichname) + bereich,
                   uebersetzedialog("Hinweis"), plat::MB_OK | plat::MB_ICONWARNING);
  plat::Hwnd ctrl = plat::getDlgItem(dlg, nr + 100);
  plat::setFocus(ctrl);
  plat::editSetSel(ctrl, 0, zeichen(it.stri));
  return false;
}

// nr is the button here, not an edit. When it closes the dialog, okpruefung skips the size and
// range rules; number format and maximum are still checked.
void DialogBuilder::groessefrei(int32_t nr) {
  if (gueltigesitem(nr)) a[size_t(nr)].groessefrei = true;
}

void DialogBuilder::tabstop(int32_t nr) {
  if (gueltigesitem(nr)) a[size_t(nr)].tabstop = true;
}

// Recorded on both sides, so that a click on either switch gives the other one the opposite state
// in wmcommand.
void DialogBuilder::verkn(int32_t i1, int32_t i2) {
  if (!nummerpruefen(i1) || !nummerpruefen(i2)) return;
  a[size_t(i1)].verkn = i2;
  a[size_t(i2)].verkn = i1;
}

// A click on either switch unchecks the other, whichever way the click went. Both can be off, but
// a click never leaves both on.
void DialogBuilder::verknoder(int32_t i1, int32_t i2) {
  if (!nummerpruefen(i1) || !nummerpruefen(i2)) return;
  a[size_t(i1)].verknoder = i2;
  a[size_t(i2)].verknoder = i1;
}

// The counterpart of verknoder: a click on either switch checks the other, so a click never leaves
// both off.
void DialogBuilder::invverknoder(int32_t i1, int32_t i2) {
  if (!nummerpruefen(i1) || !nummerpruefen(i2)) return;
  a[size_t(i1)].invverknoder = i2;
  a[size_t(i2)].invverknoder = i1;
}

// Describes a grid of items for the cursor keys, row by row: first 5, last 16 and delta 4 make
// three rows of four. wmInitDialog trims the ends to the items that exist.
void DialogBuilder::defdeltaedit(int32_t first, int32_t last, int32_t delta) {
  deltaeditfirst = first;
  deltaeditlast = last;
  deltaedit = delta;
}

// anordnen uses these numbers to close up the cells of a table. The cells are numbered row by row
// from first to last, and the heading rows are the items directly before first.
void DialogBuilder::deftabelle(int32_t first, int32_t last, int32_t zeilen, int32_t spalten, int32_t kopfzeilen) {
  tabellefirst = first;
  tabellelast = last;
  tabellezeilen = zeilen;
  tabellespalten = spalten;
  tabellekopfzeilen = kopfzeilen;
}

bool DialogBuilder::wasgeaendert() const {
  for (int32_t i = 1; i <= anz; ++i) {
    const rdiavemo& it = a[size_t(i)];
    if (it.art >= 2 && it.art <= 4) {
      // Trailing blanks do not count, because vorlage strips them from the text it shows: a padded
      // field that nobody touched would otherwise read back as changed.
      if (ohnerechtsleer(it.stri) != ohnerechtsleer(it.stri_fest)) return true;
    } else if (it.art == 5 || it.art == 6) {
      if (it.sch != it.sch_fest) return true;
    } else if (istliste(it.art) || it.art == 40) {
      if (it.nrsel != it.nrsel_fest) return true;
    }
  }
  return false;
}

// ----- layout and template -----

void DialogBuilder::anordnen() {
  // The table's numbers come from the caller: computed in 64 bits, and only
  // items that exist are moved.
  auto item = [this](int64_t i) -> rdiavemo* { return i >= 1 && i <= anz ? &a[size_t(i)] : nullptr; };
  const int64_t sp = tabellespalten, zeilen = tabellezeilen, first = tabellefirst, last = tabellelast;
  if (sp > 1 && zeilen > 1 && sp <= maxitems && zeilen <= maxitems) {
    // Each cell is drawn up to its left neighbour so that their borders overlap by one unit: a
    // neighbour ending at 80 moves a cell from 100 to 79. The columns go from left to right, since
    // each shift relies on the neighbour's final place.
    for (int64_t c = 2; c <= sp; ++c)
      for (int64_t i = first + c - 1; i <= last && i <= anz; i += sp) {
        rdiavemo *it = item(i), *links = item(i - 1);
        if (!it || !links) continue;
        int32_t d = links->x2 - 1 - it->x1;
        it->x1 += d;
        it->x2 += d;
      }
    // The rows close up in the same way, from top to bottom and with an overlap of two units. For
    // first = 5 and three columns, item 8 is placed under item 5.
    for (int64_t c = 1; c <= sp; ++c)
      for (int64_t r = 2; r <= zeilen; ++r) {
        int64_t i = first + (r - 1) * sp + c - 1;
        rdiavemo *it = item(i), *oben = item(i - sp);
        if (i > last || !it || !oben) continue;
        int32_t d = oben->y2 - 2 - it->y1;
        it->y1 += d;
        it->y2 += d;
      }
    // Headings follow once the columns have their final places. With first = 5 and three columns,
    // the items 2 to 4 form the heading row; each keeps its width and starts half a base width
    // inside the cell below it.
    for (int64_t h = 1; h <= tabellekopfzeilen && h <= maxitems; ++h)
      for (int64_t c = 1; c <= sp; ++c) {
        rdiavemo *kopf = item(first + c - h * sp - 1), *unten = item(last - sp + c);
        if (!kopf || !unten) continue;
        int32_t breite = kopf->x2 - kopf->x1;
        kopf->x1 = unten->x1 + dialogbasisx / 2;
        kopf->x2 = kopf->x1 + breite;
      }
  }

  // Marks the texts whose real width is known. Where measuring fails, the estimate made when the
  // item was added stays, and the right edge is reckoned from the character count.
  std::vector<bool> gemessen(size_t(anz) + 1, false);
  for (int32_t i = 1; i <= anz; ++i) {
    rdiavemo& it = a[size_t(i)];
    if (it.art != 1 && it.art != 5 && it.art != 6) continue;
    int32_t w = gemessenebreite(it.stri);
    if (w < 0) continue;
    if (!it.platztxt.empty()) w = std::max(w, gemessenebreite(it.platztxt));
    it.x2 = it.x + w;
    gemessen[size_t(i)] = true;
  }

  int32_t minx = diamaxscreenx, miny = diamaxscreeny, maxx = 0, maxy = 0;
  for (int32_t i = 1; i <= anz; ++i) {
    const rdiavemo& it = a[size_t(i)];
    minx = std::min(minx, it.x);
    int32_t rechts;
    if (gemessen[size_t(i)]) {
      rechts = it.x2;
    } else if (istliste(it.art) || it.art == 40 || it.art == 42 || it.art == 43 || it.art == 44) {
      rechts = it.x2;
      // Only a list box takes up its whole height. The y2 of a combo box includes the list that
      // drops down over the dialog and must not make the dialog taller.
      if (istliste(it.art)) maxy = std::max(maxy, it.y2);
    } else if (it.art == 11) {
      rechts = it.x2;
      miny = std::min(miny, it.y1);
      maxy = std::max(maxy, it.y2);
    } else if (it.istlang) {
      rechts = it.x + 8 * it.lang_kurz_laenge;
    } else {
      rechts = it.x + 8 * std::max(zeichen(it.stri), zeichen(it.platztxt));
    }
    maxx = std::max(maxx, rechts);
    miny = std::min(miny, it.y);
    maxy = std::max(maxy, it.y);
  }
  for (int32_t k = 1; k <= anzumrahmung; ++k) {
    const rumrahmungvemo& r = umrahmung[size_t(k)];
    minx = std::min(minx, r.xl);
    maxx = std::max(maxx, r.xr);
    miny = std::min(miny, r.yo + 16);
    maxy = std::max(maxy, r.yu);
  }
  // Sixteen units of margin go around everything. If the leftmost place is 32 and the rightmost
  // 300, minx becomes 16 and maxx 316, and xb2 is 316 - 16 + 20 = 320.
  minx -= 16;
  miny -= 16;
  maxx += 16;
  maxy += 16;
  xb1 = 20;
  yb1 = 20;
  xb2 = maxx - minx + 20;
  yb2 = maxy - miny + 20;
  // Only the boxes move; x and y keep the places given by the caller. A second run over the same
  // items would shift the boxes once more, so each run needs a new init and new items.
  for (int32_t i = 1; i <= anz; ++i) {
    rdiavemo& it = a[size_t(i)];
    it.x1 -= minx;
    it.x2 -= minx;
    it.y1 -= miny;
    it.y2 -= miny;
  }
  for (int32_t k = 1; k <= anzumrahmung; ++k) {
    rumrahmungvemo& r = umrahmung[size_t(k)];
    r.xl -= minx;
    r.xr -= minx;
    r.yo -= miny;
    r.yu -= miny;
  }
}

plat::DlgTemplate DialogBuilder::vorlage(bool arial) {
  using namespace plat;
  xb1 = std::max(xb1, 5);
  yb1 = std::max(yb1, 5);
  // A layout larger than the screen is drawn closer by these shares. The
  // template keeps the full places and the dialog applies the shares in one
  // step, so that rows spaced evenly here stay evenly spaced on the screen.
  const double fx = diamaxscreenx < xb2 && xb2 > 0 ? double(diamaxscreenx) / xb2 : 1.0;
  const double fy = diamaxscreeny < yb2 && yb2 > 0 ? double(diamaxscreeny) / yb2 : 1.0;
  anzmultivorhanden = false;
  for (int32_t i = 1; i <= anz; ++i)
    if (a[size_t(i)].anzmulti > 0) anzmultivorhanden = true;
  // The places came closer by the fit and, on a small screen, already as
  // they were added; the text shrinks by as much, so that rows keep it apart.
  const double textmass = std::min({fx, fy, 1.0}) * kleinfaktor();

  // Layout units are half dialog units, scaled by the dialog base units.
  auto sx = [](double v) { return dlgeinheit(v * dialogbasisx / 8.0); };
  auto sy = [](double v) { return dlgeinheit(v * dialogbasisy / 16.0); };

  DlgTemplate t;
  t.style = uint32_t(WS_POPUP) | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_CENTER | DS_SETFONT;
  if (mitclosebutton == 5) t.style |= WS_SYSMENU;
  t.x = sx(20);
  t.y = sy(20);
  // With xb1 = 20 and xb2 = 320 the width is (323 - 17 + 20) / 2 = 163 before the base unit is
  // applied.
  t.cx = sx(((xb2 + 3) - (xb1 - 3) + 20) / 2);
  t.cy = sy(((yb2 + 3) - (yb1 - 3) + 20) / 2);
  t.title = dialogname;
  t.textScale = textmass;
  t.fitX = fx;
  t.fitY = fy;
  if (arial || fremdsprachsystem()) {
    t.pointSize = 9;
    t.face = "arial";
  } else {
    t.pointSize = 8;
    t.face = "ms sans serif";
  }

  editakt = 0;
  for (int32_t i = 1; i <= anz && !editakt; ++i)
    if (istedit(i)) editakt = i;

  // Template places are kept by item number, slot 0 unused, as a fallback for ortimdialog when an
  // item has no control to ask.
  vorlagepos.assign(size_t(anz) + 1, Point{});
  for (int32_t n = 1; n <= anz; ++n) {
    rdiavemo& it = a[size_t(n)];
    int32_t x1 = it.x1, x2 = it.x2, y1 = it.y1, y2 = it.y2, e = 0;
    std::string text = ohnerechtsleer(it.stri);
    uint32_t stil = WS_CHILD | WS_VISIBLE;
    CtlClass klasse = CtlClass::statik;
    bool ohneklasse = false;
    switch (it.art) {
      case 1:
        break;
      case 2:
      case 3:
      case 4:
        klasse = CtlClass::edit;
        stil |= WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
        if (it.anzmulti > 0) stil |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
        e = 2;
        break;
      case 99:
        klasse = CtlClass::edit;
        stil |= WS_BORDER | WS_TABSTOP | ES_PASSWORD;
        if (it.istlang) stil |= ES_AUTOHSCROLL;
        // From here on the handlers treat the item as an ordinary text edit, so its entry is
        // stored and read back like one; the hiding of the characters lies in the control's style
        // alone.
        it.art = 4;
        e = 2;
        break;
      case 5:
      case 6:
        klasse = CtlClass::button;
        // A group's radio buttons do not switch themselves. wmcommand does it, because the members
        // of a group need not be neighbours; a check box toggles on its own.
        stil |= istfunkgruppe(n) ? BS_RADIOBUTTON : BS_AUTOCHECKBOX;
        break;
      case 7:
      case 9:
      case 50:
      case 51:
      case 52:
      case 60:
      case 8:
        klasse = CtlClass::button;
        // Kinds 8 and 9 both close by way of okpruefung, 8 being the default button. Kind 7
        // cancels, 50 to 52 show a message, and 60 calls dosomething.
        if (it.art == 8) stil |= BS_DEFPUSHBUTTON;
        y1 -= 2;
        y2 -= 2;
        break;
      case 10:
        ohneklasse = true;
        break;
      case 11:
        text.clear();
        y1 -= 16;
        y2 -= 16;
        break;
      case 20:
        klasse = CtlClass::scrollbar;
        stil |= SBS_HORZ;
        break;
      case 21:
        klasse = CtlClass::scrollbar;
        stil |= SBS_VERT;
        break;
      case 30:
      case 31:
        // Under a variant without this list kind, 31 becomes an empty marker and not a list box.
        if (!istliste(it.art)) {
          ohneklasse = true;
          break;
        }
        klasse = CtlClass::listbox;
        stil |= uint32_t(WS_VSCROLL) | WS_BORDER | LBS_NOTIFY;
        break;
      case 40:
        klasse = CtlClass::combobox;
        stil |= uint32_t(WS_VSCROLL) | CBS_DROPDOWNLIST;
        break;
      case 42:
      case 43:
      case 44:
        klasse = CtlClass::combobox;
        stil |= uint32_t(WS_VSCROLL) | CBS_DROPDOWN;
        break;
      default:
        ohneklasse = true;
        break;
    }
    if (ohneklasse) {
      // Only marks the place where the dialog procedure paints.
      text.clear();
      x2 = x1;
      y2 = y1;
    }
    if (klasse == CtlClass::edit && (stil & ES_MULTILINE)) {
      std::string zeilen;
      // A "|" in a multi-line field's text stands for a line break, which the edit control expects
      // as "\r\n".
      for (char c : text) zeilen += c == '|' ? std::string("\r\n") : std::string(1, c);
      text = zeilen;
    }
    if (it.tabstop && !ohneklasse && klasse != CtlClass::statik) stil |= WS_TABSTOP;
    DlgItemTemplate k;
    k.style = stil;
    // Two layout units make one dialog unit: with dialogbasisx 8, an x1 of 16 puts the control at
    // (16 + 20) / 2 = 18.
    k.x = sx((x1 + 20) / 2);
    // e raises an edit by two layout units against the label in its row.
    k.y = sy((y1 + 20 - e) / 2);
    k.cx = sx((x2 - x1) / 2);
    k.cy = sy((y2 - y1 + 8 * it.anzmulti) / 2);
    k.id = uint16_t(n + 100);
    k.cls = klasse;
    k.text = text;
    vorlagepos[size_t(n)] = {k.x, k.y};
    t.items.push_back(k);
  }
  for (int32_t k = 1; k <= anzumrahmung; ++k) {
    const rumrahmungvemo& r = umrahmung[size_t(k)];
    DlgItemTemplate f;
    f.style = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;
    f.x = sx(rund((r.xl + 20) / 2.0));
    f.y = sy(rund((r.yo + 20) / 2.0));
    f.cx = sx(rund((r.xr - r.xl) / 2.0));
    f.cy = sy(rund((r.yu - r.yo) / 2.0));
    // Above every item's id, so that no frame answers for an item.
    f.id = uint16_t(maxitems + 100 + k);
    f.cls = CtlClass::button;
    f.text = r.txt;
    t.items.push_back(f);
  }
  // The builder's own places read back as fitted to the screen.
  auto stauchen = [this](double f, int32_t rdiavemo::*von, int32_t rdiavemo::*bis, int32_t rumrahmungvemo::*rvon,
                         int32_t rumrahmungvemo::*rbis) {
    if (f >= 1) return;
    for (int32_t i = 1; i <= anz; ++i) {
      a[size_t(i)].*von = rund(a[size_t(i)].*von * f);
      a[size_t(i)].*bis = rund(a[size_t(i)].*bis * f);
    }
    for (int32_t k = 1; k <= anzumrahmung; ++k) {
      umrahmung[size_t(k)].*rvon = rund(umrahmung[size_t(k)].*rvon * f);
      umrahmung[size_t(k)].*rbis = rund(umrahmung[size_t(k)].*rbis * f);
    }
  };
  // This has to come after the template has taken its places. They go in unreduced, together with
  // fitX and fitY; reduced places would be shrunk a second time.
  if (fx < 1) xb2 = diamaxscreenx;
  if (fy < 1) yb2 = diamaxscreeny;
  stauchen(fx, &rdiavemo::x1, &rdiavemo::x2, &rumrahmungvemo::xl, &rumrahmungvemo::xr);
  stauchen(fy, &rdiavemo::y1, &rdiavemo::y2, &rumrahmungvemo::yo, &rumrahmungvemo::yu);
  return t;
}

int32_t DialogBuilder::ausfuehren(bool arial) {
  plat::DlgTemplate t = vorlage(arial);
  // The variant sets how many bytes a template may take. A larger one is refused with a message
  // before any window is created.
  if (t.byteSize() > variant.vorlagengrenze) {
    verweigere("Dialogvorlage zu groß");
    plat::messageBox(myhwnd, uebersetzedialog("Dialog kann nicht angezeigt werden:") + "\r" + fehler, "Fehler",
                     plat::MB_OK | plat::MB_ICONERROR);
    return -1;
  }
  // Cleared, so that no message finds this builder by the window of its previous run before
  // wmInitDialog has entered the new one.
  haupthwnd = nullptr;
  laufende.push_back(this);
  plat::LResult r = plat::dialogBoxIndirect(t, myhwnd, dialogfensterproc, reinterpret_cast<plat::LParam>(this));
  // laufende holds plain pointers. The entry has to go before the builder can, as the one in
  // dialogmeldungzeigen lives for a single box only.
  laufende.erase(std::find(laufende.begin(), laufende.end(), this));
  haupthwnd = nullptr;
  return int32_t(r);
}

int32_t DialogBuilder::ausfuehrendoit(bool arial) {
  if (laeuftgerade) verweigere("Dialog läuft bereits");
  // One refusal since init is enough to keep the dialog closed. The result -1 matches no item
  // number, so a caller that compares with its OK button takes it as not confirmed.
  if (!fehler.empty()) {
    plat::messageBox(myhwnd, uebersetzedialog("Dialog kann nicht angezeigt werden:") + "\r" + fehler, "Fehler",
                     plat::MB_OK | plat::MB_ICONERROR);
    return -1;
  }
  // An inner dialog must not clear what an outer one set.
  bool dialogoffenvorher = dialogoffen;
  dialogoffen = dialogoffenvorher || !darfnachwmpaint;
  laeuftgerade = true;
  anordnen();
  ctooltip = new tmytooltip;
  int32_t r = ausfuehren(arial);
  // wmInitDialog may have deleted the tooltip object and set the pointer to null already; deleting
  // null does nothing.
  delete ctooltip;
  ctooltip = nullptr;
  laeuftgerade = false;
  dialogoffen = dialogoffenvorher;
  return r;
}

// ----- the running dialog -----

bool DialogBuilder::schalteran(plat::Hwnd dlg, int32_t s) const {
  if (s > 0) return plat::isDlgButtonChecked(dlg, s + 100);
  // A negative number asks for the opposite state of the switch. Its size is capped so that adding
  // 100 cannot overflow; 0 stands for no switch and counts as off.
  if (s < 0) return !plat::isDlgButtonChecked(dlg, int(std::min<int64_t>(betrag(s), maxitems + 1)) + 100);
  return false;
}

bool DialogBuilder::wmInitDialog(plat::Hwnd diahwnd, plat::WParam, plat::LParam) {
  using namespace plat;
  // Tooltips are optional: if their window cannot be created, the dialog opens without them.
  if (ctooltip && !ctooltip->DoCreateTooltip(diahwnd)) {
    delete ctooltip;
    ctooltip = nullptr;
  }
  // From now on builderzu finds this builder, so commands set off by filling the controls below
  // already reach it.
  haupthwnd = diahwnd;
  for (int32_t i = 1; i <= anz; ++i) {
    const rdiavemo& it = a[size_t(i)];
    int id = i + 100;
    if (it.art == 6) checkDlgButton(diahwnd, id, false);
    if (it.art == 5) checkDlgButton(diahwnd, id, true);
    bool liste = istliste(it.art);
    bool combo = it.art == 40 || it.art == 42 || it.art == 43 || it.art == 44;
    if (!liste && !combo) continue;
    Hwnd ctrl = getDlgItem(diahwnd, id);
    std::vector<std::string> eintraege = teile(it.stri);
    for (const std::string& e : eintraege) listAddString(ctrl, erstezeichen(e, maxtextlaenge));
    // Brings the preselection into the list: 5 with three entries becomes 3, and 0, a negative
    // number or an empty list gives 1. The control itself counts from 0.
    int32_t p = it.laengestr;
    if (p > 0)
      p = std::min(p, int32_t(eintraege.size()));
    else
      p = 1;
    if (p == 0) p = 1;
    if (combo || it.art == 30) listSetCurSel(ctrl, p - 1);
  }
  if (ctooltip)
    for (int32_t i = 1; i <= anz; ++i)
      if (!a[size_t(i)].tooltxt.empty()) ctooltip->DoAddTooltip(getDlgItem(diahwnd, i + 100), a[size_t(i)].tooltxt);
  deltaeditfirst = std::max(deltaeditfirst, 1);
  deltaeditlast = std::min(deltaeditlast, anz);
  for (int32_t i = 1; i <= anz; ++i) {
    const rdiavemo& it = a[size_t(i)];
    bool edit = istedit(i);
    if ((edit && (deltaedit > 1 || (anzmultivorhanden && it.anzmulti > 0))) || it.art == 30)
      subclassControl(getDlgItem(diahwnd, i + 100), editfensterproc);
  }
  // Start states come from istaktiv as setzeaktiv and setzeswapaktiv left it; links added by
  // swapaktiv alone take effect with the first click on a switch.
  for (int32_t i = 1; i <= anz; ++i) enableDlgItem(diahwnd, i + 100, a[size_t(i)].istaktiv);
  for (int32_t k = 1; k <= anzswaptexte; ++k) {
    const Link& l = txx[size_t(k)];
    if (gueltigesitem(l.nr) && schalteran(diahwnd, l.sch)) setDlgItemText(diahwnd, l.nr + 100, a[size_t(l.nr)].swaptxt);
  }
  return true;
}

plat::Point DialogBuilder::ortimdialog(plat::Hwnd diahwnd, int32_t i) const {
  // The dialog may have moved a row down to give its frame room: its marker
  // control tells where the row is shown.
  if (plat::Hwnd c = plat::getDlgItem(diahwnd, i + 100)) {
    const plat::Rect r = plat::getWindowRect(c);
    return plat::screenToClient(diahwnd, {r.left, r.top});
  }
  // Without a marker control the template place is used, converted from dialog units to pixels.
  const plat::Point p = vorlagepos[size_t(i)];
  const plat::Rect px = plat::mapDialogRect(diahwnd, {p.x, p.y, p.x, p.y});
  return {px.left, px.top};
}

bool DialogBuilder::wmctlcolorstatic(plat::Hwnd diahwnd, plat::WParam, plat::LParam) {
  for (int32_t i = 1; i <= anz && size_t(i) < vorlagepos.size(); ++i) {
    const rdiavemo& it = a[size_t(i)];
    if (it.art != 10) continue;
    plat::Point px = ortimdialog(diahwnd, i);
    // The width follows the text that the field was added with: 6 characters at dialogbasisx 8
    // give 48 - 4 = 44 pixels. With dialogbasisy 16 the field reaches from 4 to 24 below its
    // marker.
    plat::Rect r{px.x, px.y + 4, px.x + it.laengestr * dialogbasisx - 4, px.y + dialogbasisy * 3 / 2};
    plat::dialogFillRect(diahwnd, r, plat::rgb(it.r, it.g, it.b));
  }
  return true;
}

bool DialogBuilder::wmbitmapstatic(plat::Hwnd diahwnd, plat::WParam, plat::LParam) {
  // The picture's lower-left corner lies at its control's position.
  for (int32_t i = 1; i <= anz && size_t(i) < vorlagepos.size(); ++i) {
    const rdiavemo& it = a[size_t(i)];
    if (!it.hhbitmap) continue;
    plat::Point px = ortimdialog(diahwnd, i);
    plat::dialogDrawBitmap(diahwnd, px.x, px.y - plat::bitmapSize(it.hhbitmap).cy, it.hhbitmap);
  }
  return true;
}

bool DialogBuilder::wmrbuttondown(plat::Hwnd diahwnd, plat::WParam, plat::LParam) {
  // A right click acts like pressing the item dgwparam; 0, set by init, leaves it without effect.
  if (dgwparam > 0) plat::sendMessage(diahwnd, plat::WM_COMMAND, plat::WParam(dgwparam + 100), 0);
  return true;
}

void DialogBuilder::editbox(plat::Hwnd dlg, const std::string& text, const std::string& caption) const {
  plat::beep();
  plat::messageBox(dlg, text, uebersetzedialog(caption), plat::MB_OK | plat::MB_ICONINFORMATION);
}

// Works in a fixed order. Cancelling and text edits are settled first and return. Then the lists
// and editable combo boxes are read into their items, so that everything after it sees current
// values. Last comes the reaction to the item itself: switch links, list links, messages or the OK
// check.
bool DialogBuilder::wmcommand(plat::Hwnd diahwnd, plat::WParam wparam, plat::LParam) {
  using namespace plat;
  int32_t id = int32_t(wparam);
  if (id == IDCANCEL) {
    if (mitclosebutton != 5) return false;
    // Closing the window counts as pressing the first button of kind 7. Without one the result is
    // 1, and keincancelbutton lets the caller tell that from a real item 1.
    for (int32_t i = 1; i <= anz; ++i)
      if (a[size_t(i)].art == 7) {
        endDialog(diahwnd, i);
        return true;
      }
    keincancelbutton = true;
    endDialog(diahwnd, 1);
    return true;
  }
  // Ids up to 100 belong to no item, and those of the frames lie above the last one; neither has a
  // reaction.
  if (id <= 100 || id - 100 > anz) return false;
  const int32_t n = id - 100;
  rdiavemo& item = a[size_t(n)];
  if (item.art == 7) {
    endDialog(diahwnd, n);
    return true;
  }
  if (item.art == 4) {
    std::string text = kontrolltext(diahwnd, id);
    // Cuts an entry that has grown too long and puts the cursor at its end. Setting the text may
    // bring another notification, but by then the text fits and nothing more happens.
    if (zeichen(text) > item.laengestr) {
      text = erstezeichen(text, item.laengestr);
      setDlgItemText(diahwnd, id, text);
      Hwnd ctrl = getDlgItem(diahwnd, id);
      int32_t ende = zeichen(text);
      editSetSel(ctrl, ende, ende);
      beep();
    }
    return true;
  }

  int32_t combonr = 0;
  for (int32_t i = 1; i <= anz; ++i) {
    rdiavemo& it = a[size_t(i)];
    if (istliste(it.art) || it.art == 40) {
      // The control answers -1 when nothing is selected, so nrsel becomes 0 then and otherwise
      // counts from 1.
      it.nrsel = listGetCurSel(getDlgItem(diahwnd, i + 100)) + 1;
    } else if (it.art == 42 || it.art == 43 || it.art == 44) {
      // Disabled boxes are counted as well, so that the number in an error message matches the
      // box's position in the dialog.
      ++combonr;
      if (!isDlgItemEnabled(diahwnd, i + 100)) continue;
      std::string text = kontrolltext(diahwnd, i + 100);
      if (it.art == 44) {
        it.stri = text;
        continue;
      }
      int pr = it.art == 42 ? (it.binlongint ? pruefeganzzahltextgrenze(text) : pruefeganzzahltext(text))
                            : pruefereelltext(text);
      // The checks answer 0 for a valid number, 1 for a text that is no number and another value
      // for a number that is too large.
      if (pr == 0) {
        it.stri = text;
        continue;
      }
      std::string k = ganzzahltext(combonr, 0);
      std::string was = uebersetzedialog("Eingabefehler in Combobox Nr. ") + k;
      if (it.art == 42) {
        if (pr == 1)
          editbox(diahwnd, was + " !", "Ganze Zahl");
        else
          editbox(diahwnd, was + "\r" + uebersetzedialog("Zahl ist zu groß (maximal") + " " +
                               ganzzahlgrenzetext(it.binlongint) + ")",
                  "Ganze Zahl");
      } else {
        if (pr == 1)
          editbox(diahwnd, was + " !", "Reelle Zahl");
        else
          editbox(diahwnd, was + "\r" + uebersetzedialog("Zahl ist zu groß (maximal") + " 1E38)", "Reelle Zahl");
      }
      // A bad combo entry ends the handling here, so neither OK nor any other reaction below takes
      // place until it is corrected. Cancelling still works, having returned further up.
      return true;
    }
  }

  if (item.art == 5 || item.art == 6) {
    bool an = isDlgButtonChecked(diahwnd, id);
    if (item.verkn > 0) checkDlgButton(diahwnd, item.verkn + 100, !an);
    if (item.invverknoder > 0 && !isDlgButtonChecked(diahwnd, item.invverknoder + 100))
      checkDlgButton(diahwnd, item.invverknoder + 100, true);
    if (item.verknoder > 0 && isDlgButtonChecked(diahwnd, item.verknoder + 100))
      checkDlgButton(diahwnd, item.verknoder + 100, false);
    for (int32_t g = 1; g <= variant.radiogruppen; ++g) {
      const auto& gruppe = nn[size_t(g)];
      if (gruppe[1] == 0) continue;
      bool mitglied = false;
      for (int32_t s = 1; s <= maxgruppenglieder; ++s)
        if (gruppe[size_t(s)] == n) mitglied = true;
      if (!mitglied) continue;
      for (int32_t s = 1; s <= maxgruppenglieder; ++s) {
        int32_t m = gruppe[size_t(s)];
        if (m != 0 && m != n && isDlgButtonChecked(diahwnd, m + 100)) checkDlgButton(diahwnd, m + 100, false);
      }
      // A radio button does not check itself, so the clicked one is checked here. Clicking it
      // again leaves it on, and a group that has been used keeps one choice.
      if (!isDlgButtonChecked(diahwnd, id)) checkDlgButton(diahwnd, id, true);
    }
    // A target keeps its state when an earlier link of this pass disabled its
    // own switch.
    TIntegerList liste;
    auto steht = [&liste](int64_t v) {
      for (int32_t k = 1; k <= liste.Count(); ++k)
        if (liste.MyGet(k) == v) return true;
      return false;
    };
    // Suppose switch 5 controls switch 6, and 6 controls item 7. When 5 goes off, 6 is disabled
    // and noted; the link from 6 to 7 then finds 6 noted and leaves 7 alone, although 6 is still
    // checked. This needs the outer link to have been added first.
    for (int32_t k = 1; k <= anzschalter; ++k) {
      const Link& l = bb[size_t(k)];
      if (!gueltigesitem(l.nr)) continue;
      if (!schalteran(diahwnd, l.sch)) {
        a[size_t(l.nr)].istaktiv = false;
        enableDlgItem(diahwnd, l.nr + 100, false);
        liste.MyAdd(l.sch);
        liste.MyAdd(l.nr);
      } else if (!steht(l.sch)) {
        a[size_t(l.nr)].istaktiv = true;
        enableDlgItem(diahwnd, l.nr + 100, true);
      }
    }
    liste.Clear();
    for (int32_t k = 1; k <= anzswaptexte; ++k) {
      const Link& l = txx[size_t(k)];
      if (!gueltigesitem(l.nr)) continue;
      if (schalteran(diahwnd, l.sch)) {
        setDlgItemText(diahwnd, l.nr + 100, a[size_t(l.nr)].swaptxt);
        liste.MyAdd(l.sch);
        liste.MyAdd(l.nr);
      } else if (!steht(betrag(l.sch))) {
        setDlgItemText(diahwnd, l.nr + 100, a[size_t(l.nr)].stri);
      }
    }
  }

  if (istliste(item.art) || item.art == 40) {
    for (int32_t k = 1; k <= anzschalterlistcombo; ++k) {
      const ListLink& l = cc[size_t(k)];
      if (l.sch == 0 || !gueltigesitem(l.nr) || betrag(l.sch) > anz) continue;
      bool geschaltet = false;
      // An item that also hangs on a check box is left to that box, so that two links do not
      // contradict each other about its state.
      for (int32_t j = 1; j <= anzschalter; ++j)
        if (betrag(bb[size_t(j)].nr) == l.nr) geschaltet = true;
      if (geschaltet) continue;
      int32_t sel = listGetCurSel(getDlgItem(diahwnd, int(betrag(l.sch)) + 100)) + 1;
      if (l.sch > 0) {
        // The range includes both ends: 2 to 3 enables the item for the second and third entries.
        bool an = l.von <= sel && sel <= l.bis;
        a[size_t(l.nr)].istaktiv = an;
        enableDlgItem(diahwnd, l.nr + 100, an);
      }
    }
    // Called once the links have set their states, so the callback can override them.
    if (beiauswahl) beiauswahl(diahwnd, n);
  }

  switch (item.art) {
    case 50:
      messageBox(nullptr, item.messagetext, "Informationen", MB_OK | MB_ICONINFORMATION);
      return true;
    case 51:
      messageBox(nullptr, item.messagetext, "Fehler", MB_OK | MB_ICONERROR);
      return true;
    case 52:
      messageBox(nullptr, item.messagetext, "Warnung", MB_OK | MB_ICONWARNING);
      return true;
    case 60:
      dosomething();
      return true;
    case 8:
    case 9:
      okpruefung(diahwnd, n);
      return true;
  }
  return false;
}

// Stores every enabled edit and check box and ends the dialog with n; a
// number that fails its check (or a formula just computed) keeps it open.
bool DialogBuilder::okpruefung(plat::Hwnd dlg, int32_t n) {
  using namespace plat;
  const bool groessen = !(gueltigesitem(n) && a[size_t(n)].groessefrei);
  // Numbers the edits for the error messages. It is raised before the test for disabled ones, so
  // the user can count the boxes as they stand in the dialog.
  int32_t k = 0;
  for (int32_t i = 1; i <= anz; ++i) {
    rdiavemo& it = a[size_t(i)];
    int id = i + 100;
    bool edit = it.art >= 2 && it.art <= 4;
    if (edit) ++k;
    // A disabled item keeps its former value and is not checked. The get methods of texts and
    // numbers likewise skip an item that is not active.
    if (!isDlgItemEnabled(dlg, id)) continue;
    if (edit) {
      std::string text = kontrolltext(dlg, id);
      std::string kt = ganzzahltext(k, 0);
      if (it.art == 2) {
        auto pruefe = [&it](const std::string& t) {
          return it.binlongint ? pruefeganzzahltextgrenze(t) : pruefeganzzahltext(t);
        };
        std::string grenze = uebersetzedialog("Zahl ist zu groß (maximal") + " " + ganzzahlgrenzetext(it.binlongint) + ")";
        int pr = pruefe(text);
        if (pr == 0) {
          it.stri = text;
        } else if (pr == 1) {
          // What is no number may be a formula. Its result replaces the entry and the dialog stays
          // open, so that the user sees it first: 2+3 turns into 5, and the next OK takes the 5.
          std::string formel = ausdruckauswerten(text, 0, false);
          if (!formel.empty() && pruefe(formel) == 0) {
            setDlgItemText(dlg, id, formel);
            return false;
          }
          // Not a number at all: saying it is too large would mislead.
          editbox(dlg, uebersetzedialog("Eingabefehler in Eingabebox Nr. ") + kt + " !\r" +
                           uebersetzedialog("Ganze Zahl erwartet !"),
                  "Ganze Zahl");
          return false;
        } else {
          editbox(dlg, uebersetzedialog("Eingabefehler in Eingabebox Nr. ") + kt + "!\r" + grenze, "Ganze Zahl");
          return false;
        }
      } else if (it.art == 3) {
        int pr = pruefereelltext(text);
        if (pr == 0) {
          // Stored before the three rules below, because they read the item and not the control. A
          // refused entry thus already stands in stri, so a caller may read back only after an OK
          // button ended the dialog.
          it.stri = text;
          if (!hoechstwertgut(dlg, i, kt)) return false;
          if (groessen && !groessegut(dlg, i)) return false;
          if (groessen && !bereichgut(dlg, i)) return false;
        } else if (pr == 1) {
          // A start text such as 1.25e-3 asks for 3 + 2 = 5 decimals, so that a small result keeps
          // its digits until exponenttext brings it back into the exponent form.
          std::string formel = ausdruckauswerten(text, std::max(it.myexpoformat, 0) + it.kommastellen, false);
          if (!formel.empty() && pruefereelltext(formel) == 0) {
            double wert = 0;
            if (it.myexpoformat >= 0 && textzureell(formel, wert, false)) formel = exponenttext(it.kommastellen, wert);
            setDlgItemText(dlg, id, formel);
            int32_t ende = zeichen(formel);
            editSetSel(getDlgItem(dlg, id), ende, ende);
            return false;
          }
          editbox(dlg,
                  uebersetzedialog("Eingabefehler in Eingabebox Nr. ") + kt + " !\r" +
                      uebersetzedialog("Reelle Zahl erwartet !"),
                  "Reelle Zahl");
          return false;
        } else {
          editbox(dlg,
                  uebersetzedialog("Eingabefehler in Eingabebox Nr. ") + kt + " !\r" +
                      uebersetzedialog("Zahl ist zu groß (maximal") + " 1E38)",
                  "Reelle Zahl");
          return false;
        }
      } else {
        it.stri = text;
        // In a text field the size rule applies only if the text can be read as a number.
        if (groessen && !groessegut(dlg, i)) return false;
      }
    } else if (it.art == 5 || it.art == 6) {
      it.sch = isDlgButtonChecked(dlg, id);
    }
  }
  // Only once every entry is sound: a refused number keeps the dialog open,
  // and the texts would change under the user's eyes without a word.
  tdateitexte ersetzt;
  for (int32_t i = 1; i <= anz; ++i) {
    rdiavemo& it = a[size_t(i)];
    if (it.art == 4 && it.dateitext && isDlgItemEnabled(dlg, i + 100) && ersetzt.nimm(it.stri))
      setDlgItemText(dlg, i + 100, it.stri);
  }
  ersetzt.melden();
  endDialog(dlg, n);
  return true;
}

void DialogBuilder::mywillalletasten(plat::Hwnd controlwin, uint32_t umsg, plat::WParam wparam, plat::LParam,
                                     int32_t item) {
  using namespace plat;
  // The keys work only in a grid of at least two columns and without multi-line fields, which need
  // the arrows themselves. With Shift held the keys go on selecting text.
  if (deltaedit < 2 || anzmultivorhanden || umsg != WM_KEYDOWN || shiftgedrueckt()) return;
  Hwnd dlg = haupthwnd;
  // The grid's numbers come from the caller: computed in 64 bits.
  const int64_t i = item, first = deltaeditfirst, last = deltaeditlast, d = deltaedit;
  // Jump targets have to be edits, and the vertical moves also want them enabled. springe selects
  // the whole entry, so that typing replaces it.
  auto edit = [this](int64_t p) { return p >= 1 && p <= anz && istedit(int32_t(p)); };
  auto aktiv = [&](int64_t p) { return p >= 1 && p <= anz && isDlgItemEnabled(dlg, int(p) + 100); };
  auto springe = [&](int64_t p) {
    Hwnd ctrl = getDlgItem(dlg, int(p) + 100);
    if (!ctrl) return;
    setFocus(ctrl);
    editSetSel(ctrl, 0, zeichen(kontrolltext(dlg, int(p) + 100)));
  };
  int64_t p = 0;
  switch (int(wparam)) {
    case VK_END: {
      // In a grid from 5 to 16 with four columns, item 6 gives r = 2 and p = 6 + 4 - 2 = 8, the
      // end of its row. In the last column r is 0 and nothing moves. If the target is no edit, the
      // search goes back to the left.
      int64_t r = (i - first + 1) % d;
      if (i + 1 > last || r <= 0) return;
      p = i + d - r;
      while (p > first && p <= anz && !edit(p)) --p;
      if (p <= last && edit(p)) springe(p);
      return;
    }
    case VK_HOME:
      if (i - 1 < first) return;
      // In the same grid item 7 goes to 7 - 2 = 5, the start of its row, and from there to the
      // right until an edit is found.
      p = i - ((i - first) % d);
      while (p < last && !edit(p)) ++p;
      if (p <= last && edit(p)) springe(p);
      return;
    case VK_NEXT:
      if (i + d > last) return;
      // Goes to the last row in the same column: from 6 over 10 and 14 to 18, which is past 16,
      // and one step back to 14.
      p = i + d;
      while (p <= last) p += d;
      p -= d;
      if (p >= first && edit(p)) springe(p);
      return;
    case VK_PRIOR:
      if (i - d < first) return;
      // The mirror image, up to the first row: from 14 over 10 and 6 to 2, which lies before 5,
      // and back to 6.
      p = i - d;
      while (p >= first) p -= d;
      p += d;
      if (p < last && edit(p)) springe(p);
      return;
    case VK_DOWN:
      if (i + d <= last) {
        // Rows whose item is disabled are skipped within the column first; then the search goes on
        // item by item to the next enabled edit.
        p = i + d;
        while (p < last && !aktiv(p)) p += d;
        while (p < last && !(edit(p) && aktiv(p))) ++p;
        if (edit(p)) springe(p);
      } else if (vorbutton > 0) {
        // Below the last row the key presses the button vorbutton, if there is one; above the
        // first row zurbutton takes that part.
        sendMessage(dlg, WM_COMMAND, WParam(vorbutton + 100), 0);
      }
      return;
    case VK_UP:
      if (i - d >= first) {
        p = i - d;
        while (p > first && !aktiv(p)) p -= d;
        while (p > first && !(edit(p) && aktiv(p))) --p;
        if (edit(p)) springe(p);
      } else if (zurbutton > 0) {
        sendMessage(dlg, WM_COMMAND, WParam(zurbutton + 100), 0);
      }
      return;
    case VK_LEFT: {
      int s = 0, e = 0;
      editGetSel(controlwin, s, e);
      // The key changes fields only when the cursor stands at the very start with nothing
      // selected; otherwise it moves within the text.
      if (i - 1 < first || s != 0 || e != 0) return;
      p = i - 1;
      while (p > first && !edit(p)) --p;
      if (edit(p)) springe(p);
      return;
    }
    case VK_RIGHT: {
      int s = 0, e = 0;
      editGetSel(controlwin, s, e);
      int32_t laenge = zeichen(kontrolltext(dlg, item + 100));
      // The cursor has to stand at the end, or the whole entry has to be selected. springe leaves
      // it selected, so repeated presses walk on through the grid.
      if (i + 1 > last || e != laenge || !(s == e || s == 0)) return;
      p = i + 1;
      while (p < last && !edit(p)) ++p;
      if (edit(p)) springe(p);
      return;
    }
  }
}

// ----- read-back -----

bool DialogBuilder::getbool(int32_t nr) const { return nr >= 1 && nr <= maxitems && a[size_t(nr)].sch && a[size_t(nr)].istaktiv; }

// Gives the item kind of a switch, 5 for on and 6 for off, so the result can be handed to add for
// the next dialog. A disabled switch counts as off.
uint8_t DialogBuilder::getbool56(int32_t nr) const { return getbool(nr) ? 5 : 6; }

// A disabled item leaves s as it was, as the number getters do with their variable. Line feeds are
// dropped, so the lines of a multi-line field come back separated by "\r" alone.
void DialogBuilder::gettxt(int32_t nr, std::string& s) const {
  if (!nristaktiv(nr)) return;
  s.clear();
  for (char c : a[size_t(nr)].stri)
    if (c != '\n') s += c;
}

// Gives an empty string for a disabled item, where the other form keeps the caller's text.
std::string DialogBuilder::gettxt(int32_t nr) const {
  std::string s;
  gettxt(nr, s);
  return s;
}

void DialogBuilder::getint(int32_t nr, int32_t& i) const {
  if (nristaktiv(nr)) textzuganzzahl(a[size_t(nr)].stri, i, true);
}

void DialogBuilder::getlint(int32_t nr, int32_t& i) const {
  if (nristaktiv(nr)) textzuganzzahlodernull(a[size_t(nr)].stri, i);
}

void DialogBuilder::getdoub(int32_t nr, double& d) const {
  if (nristaktiv(nr)) textzureell(a[size_t(nr)].stri, d, true);
}

void DialogBuilder::getextd(int32_t nr, long double& d) const {
  if (nristaktiv(nr)) textzuextended(a[size_t(nr)].stri, d, true);
}

void DialogBuilder::getreal(int32_t nr, double& r) const {
  if (nristaktiv(nr)) textzureellodernull(a[size_t(nr)].stri, r);
}

void DialogBuilder::getsing(int32_t nr, float& r) const {
  if (nristaktiv(nr)) textzusingle(a[size_t(nr)].stri, r, true);
}

bool DialogBuilder::textgeaendert(int32_t nr) const {
  return nristaktiv(nr) && ohnerechtsleer(a[size_t(nr)].stri) != ohnerechtsleer(a[size_t(nr)].stri_fest);
}

// Guards the precision of a value shown rounded: 1.23456 displayed as 1.23 would be read back as
// 1.23. As long as the text is unchanged, the caller's variable keeps all its digits.
void DialogBuilder::getdoub_geaendert(int32_t nr, double& d) const {
  if (textgeaendert(nr)) getdoub(nr, d);
}

void DialogBuilder::getsing_geaendert(int32_t nr, float& r) const {
  if (textgeaendert(nr)) getsing(nr, r);
}

void DialogBuilder::getdoub_groessergleich_null(int32_t nr, double& d) const {
  if (!nristaktiv(nr)) return;
  getdoub(nr, d);
  if (d < 0) {
    d = 0.0;
    lesefehler(uebersetzedialog("Wert < 0.0 !") + "\r");
  }
}

void DialogBuilder::getdoub_groessergleich_min(int32_t nr, double& d, double min) const {
  if (!nristaktiv(nr)) return;
  getdoub(nr, d);
  // Written as a negation so that NaN, for which each comparison is false, is also replaced by the
  // minimum.
  if (!(d >= min)) {
    d = min;
    lesefehler(uebersetzedialog("Wert zu klein !") + "\r" + uebersetzedialog("Neuer Wert = ") + reellzahltext(1, 3, d));
  }
}

void DialogBuilder::getdoub_grenzen(int32_t nr, double& d, double min, double max) const {
  if (!nristaktiv(nr)) return;
  if (min > max) std::swap(min, max);
  getdoub(nr, d);
  if (!(d >= min)) {
    d = min;
    lesefehler(uebersetzedialog("Wert zu klein !") + "\r" + uebersetzedialog("Neuer Wert = ") + reellzahltext(1, 3, d));
  }
  if (d > max) {
    d = max;
    lesefehler(uebersetzedialog("Wert zu groß !") + "\r" + uebersetzedialog("Neuer Wert = ") + reellzahltext(1, 3, d));
  }
}

// Like getdoub_grenzen, but corrects the value without a message.
void DialogBuilder::getsing_grenzen(int32_t nr, float& r, float min, float max) const {
  if (!nristaktiv(nr)) return;
  if (min > max) std::swap(min, max);
  getsing(nr, r);
  if (!(r >= min)) r = min;
  if (r > max) r = max;
}

// Answers even for a disabled list, unlike the text and number getters; 0 means no selection or no
// such item.
int32_t DialogBuilder::getlistcombosel(int32_t nr) const {
  return nr >= 1 && nr <= maxitems ? a[size_t(nr)].nrsel : 0;
}

// These three helpers expect a control id, that is the item number plus 100, and not the item
// number itself.
void DialogBuilder::settext(plat::Hwnd hhwnd, int32_t idnr, const std::string& s) { plat::setDlgItemText(hhwnd, idnr, s); }
void DialogBuilder::enableid(plat::Hwnd hhwnd, int32_t idnr) { plat::enableDlgItem(hhwnd, idnr, true); }
void DialogBuilder::disableid(plat::Hwnd hhwnd, int32_t idnr) { plat::enableDlgItem(hhwnd, idnr, false); }

// ----- tdiavemo -----

tdiavemo::tdiavemo() : DialogBuilder(Variant{6, 200000, true}) {}

// The former value is put back instead of null, so that after a nested run the outer dialog still
// counts as running.
int32_t tdiavemo::doit(bool arial) {
  tdiavemo* vorher = aktdiavemo;
  aktdiavemo = this;
  int32_t r = ausfuehrendoit(arial);
  aktdiavemo = vorher;
  return r;
}

bool tdiavemo::binaktiv() const { return aktdiavemo != nullptr; }

// ----- message box and number input -----

namespace {

constexpr size_t meldungszeichen = 100;

// Lays out a box of up to four text lines and three buttons, given as "|"-ended parts, and returns
// the position of the pressed button, or -1 if the dialog could not be shown. Bit 1 of flags says
// that the texts are already final.
template <class Builder, class Run>
int32_t meldungbauen(Builder& b, plat::Hwnd owner, std::string caption, std::string text, std::string buttons,
                     int32_t n, int32_t flags, Run run) {
  if (!(flags & 1)) {
    caption = uebersetzedialogteile(caption);
    text = uebersetzedialogteile(text);
    buttons = uebersetzedialogteile(buttons);
  }
  std::vector<std::string> zeilen = teile(text), knoepfe = teile(buttons);
  if (zeilen.size() > 4) zeilen.resize(4);
  // A line wider than a screen would stretch the box past it (or past what a
  // dialog template holds): it is shown shortened.
  for (std::string& z : zeilen) z = kurzfassung(z, meldungszeichen);
  if (knoepfe.size() > 3) knoepfe.resize(3);
  int32_t laengste = 0;
  for (const std::string& z : zeilen) laengste = std::max(laengste, zeichen(z));
  int32_t w = 8 * (laengste + 4);

  b.init(owner, caption, 0);
  // Has to follow init, which switches the translation on again.
  if (flags & 1) b.translate_me = false;
  int32_t y = 80;
  for (const std::string& z : zeilen) {
    if (z.empty()) continue;
    b.add(40, y, z, 1, 0);
    y += 20;
  }
  std::vector<std::string> texte;
  for (std::string k : knoepfe) {
    if (k.empty()) continue;
    if (k.find('&') == std::string::npos) {
      size_t leer = k.find_first_not_of(' ');
      if (leer == std::string::npos) leer = k.size();
      // Leading blanks move to the end, so that the access key falls on the first letter while the
      // length stays the same: "  Ja" becomes "&Ja  ".
      k = "&" + k.substr(leer) + std::string(leer, ' ');
    }
    texte.push_back(k);
  }
  const int32_t anzknoepfe = int32_t(texte.size());
  int32_t summe = 0;
  for (const std::string& k : texte) summe += zeichen(k);
  // Centres the buttons with a gap of four characters. Texts of 6 and 10 characters need 8 * (16 +
  // 4) = 160; a longest line of 30 makes w = 272, so the first button starts at 56 and the second
  // at 56 + 48 + 32 = 136.
  int32_t r = 8 * (summe + 4 * (anzknoepfe - 1));
  if (r > w) w = r + 32;
  int32_t x = (w - r) / 2;
  const int64_t m = betrag(n);
  for (int32_t k = 1; k <= anzknoepfe; ++k) {
    // Button |n| becomes the default. With two buttons the other one cancels; with three, the
    // third cancels unless it is the default, and the rest confirm like an OK button.
    int32_t art;
    if (k < 3)
      art = m == k ? 8 : (anzknoepfe < 3 ? 7 : 9);
    else
      art = m == 3 ? 8 : 7;
    const std::string& t = texte[size_t(k - 1)];
    b.add(x, y + 10, t, art, 0);
    x += 8 * zeichen(t) + 32;
  }
  int32_t ergebnis = run();
  if (b.keincancelbutton) return 1;
  // The buttons are the last items, so the number of lines is taken off: three lines and two
  // buttons make five items, and result 5 is button 2.
  int32_t ersterknopf = b.anz - anzknoepfe;
  if (ergebnis <= ersterknopf || ergebnis > b.anz) return -1;
  return ergebnis - ersterknopf;
}

}  // namespace

int32_t dialogmeldungzeigen(const std::string& caption, const std::string& text, const std::string& buttons,
                            int32_t n, int32_t flags) {
  if (!aktdiavemo) {
    tdiavemo& b = *mydiavemo;
    return meldungbauen(b, blattfenster, caption, text, buttons, n, flags, [&b] { return b.doit(false); });
  }
  // Inside a running builder dialog the box is built by a twin of its own, so
  // that no running dialog loses its items, and owned by the innermost dialog.
  plat::Hwnd owner = laufende.empty() ? blattfenster : laufende.back()->haupthwnd;
  auto b = std::make_unique<tdiaralo>();
  return meldungbauen(*b, owner, caption, text, buttons, n, flags, [&b] { return b->doit(); });
}

// max comes before min in the parameter list. value is both the start value and the result, and it
// changes only on OK with a number in range.
bool zahleingabe(plat::Hwnd owner, const std::string& title, const std::string& prompt, int32_t sc, int32_t max,
                 int32_t min, int32_t width, int32_t& value) {
  tdiavemo& b = *mydiavemo;
  // An entry out of range brings the dialog up again with the original value, and init makes the
  // items anew for each round.
  for (;;) {
    b.init(owner, title, sc);
    b.add(0, 0, prompt, 1, sc);
    int32_t edit = b.add(dialogbasisx * (zeichen(prompt) + 3), 0, ganzzahltext(value, width), 2, sc);
    int32_t ok = b.add(0, 40, "&OK       ", 8, sc);
    b.add(159, 40, "&Abbruch  ", 7, sc);
    // ok is 0 if the button could not be added; the second test keeps a dialog result of 0 from
    // passing as OK.
    if (b.doit(false) != ok || ok == 0) return false;
    int32_t v = 0;
    b.getint(edit, v);
    if (v < min) {
      lesefehler(uebersetzedialog("Zahl ist zu klein !") + "\r" + uebersetzedialog("minimal") + " = " +
                 ganzzahltext(min, 0));
      continue;
    }
    if (v > max) {
      lesefehler(uebersetzedialog("Zahl ist zu groß !") + "\r" + uebersetzedialog("maximal") + " = " +
                 ganzzahltext(max, 0));
      continue;
    }
    value = v;
    return true;
  }
}
