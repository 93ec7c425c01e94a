#pragma once
// The run-time dialog builder: a caller adds numbered items, runs the dialog
// modally and reads the values back. Item n has the control id n + 100.
//
// DialogBuilder is the one engine behind tdiavemo and its twin tdiaralo
// (diaralo.h); the two differ only in the points of Variant and in the global
// that marks their running dialog.
//
// Declarations that would not fit the builder's fixed tables (more than 1000
// items, a radio group outside the table, a group member above 255, an item
// number outside 1..1000) are refused: the add returns 0, nothing is written,
// and the next doit shows an error box and returns -1 without opening the
// dialog, so a caller never reads back a half-built dialog. init clears the
// refusal.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/types.h"
#include "util/meldung.h"

class tmytooltip;

// One item.
struct rdiavemo {
  std::string stri;
  std::string stri_fest;
  std::string messagetext;
  bool istaktiv = true;
  bool sch = false;
  bool sch_fest = false;
  bool istlang = false;
  bool binlongint = false;
  bool dateitext = true;  // a text edit whose text a file keeps
  uint8_t lang_kurz_laenge = 0;
  uint8_t r = 0, g = 0, b = 0;
  plat::Hbitmap hhbitmap = nullptr;  // picture of a kind-11 item, not owned
  int32_t kommastellen = 0;
  int32_t myexpoformat = -1;
  int32_t anzmulti = 0;
  int32_t laengestr = 0;
  int32_t x = 0, y = 0;
  int32_t x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  int32_t art = 0;
  int32_t nrsel = 0;
  int32_t nrsel_fest = 0;
  int32_t verkn = 0;
  int32_t verknoder = 0;
  int32_t invverknoder = 0;
  std::string swaptxt;
  std::string tooltxt;
  std::string platztxt;  // a text item keeps room for this text too (see setzeplatz)
  // A number edit whose value the dialog refuses (see groessepruefen):
  // 0 none, 1 not above 0, 2 exactly 0; pruefname names it in the box.
  int32_t pruefung = 0;
  int32_t pruefstellen = -1;  // the decimals the edit shows (-1: not fixed)
  std::string pruefname;
  double hoechstwert = 0;     // the largest value the real edit takes (see hoechstwert)
  bool mithoechstwert = false;
  // The range a real edit takes (see bereich); bereichname names it in the box.
  double bereichvon = 0, bereichbis = 0;
  int32_t bereichstellen = -1;  // the decimals of the range; with bereichraster a value takes no more
  bool bereichraster = false;
  std::string bereichname;
  bool groessefrei = false;  // a button that ends without the size rule (groessefrei)
  bool tabstop = false;      // Tab reaches it, beside the edits (see tabstop)

  // Resets an item for reuse; text, check state, length, preselection and
  // rectangle are set by every add.
  void null();
};

// A group frame or horizontal rule.
struct rumrahmungvemo {
  std::string txt;
  int32_t xl = 0, yo = 0, xr = 0, yu = 0;
};

class DialogBuilder {
 public:
  static constexpr int32_t maxitems = 1000;
  static constexpr int32_t maxschalter = 1000;
  static constexpr int32_t maxswaptexte = 1000;
  static constexpr int32_t maxlistlinks = 26;
  static constexpr int32_t maxgruppenglieder = 26;

  struct Variant {
    int32_t radiogruppen;       // 6 for tdiavemo, 5 for the twin
    size_t vorlagengrenze;      // bytes of the dialog template
    bool listeohneauswahl;      // kind 31 is a list box (else a kind without class)
  };

  struct Link {  // switch link or swap-text link: switch, item
    int32_t sch = 0, nr = 0;
  };
  struct ListLink {  // list item, first and last selection, item
    int32_t sch = 0, von = 0, bis = 0, nr = 0;
  };

  virtual ~DialogBuilder() = default;
  DialogBuilder(const DialogBuilder&) = delete;
  DialogBuilder& operator=(const DialogBuilder&) = delete;

  bool init(plat::Hwnd nmyhwnd, const std::string& newname, int32_t sc);
  bool trinit(plat::Hwnd nmyhwnd, const std::string& newname);
  bool wasgeaendert() const;
  int32_t getanza() const { return anz; }
  void setnoclosebutton() { mitclosebutton = 6; }

  // Called by the builder's dialog and control procedures only.
  bool wmInitDialog(plat::Hwnd diahwnd, plat::WParam wparam, plat::LParam lparam);
  bool wmctlcolorstatic(plat::Hwnd diahwnd, plat::WParam wparam, plat::LParam lparam);
  bool wmbitmapstatic(plat::Hwnd diahwnd, plat::WParam wparam, plat::LParam lparam);
  bool wmrbuttondown(plat::Hwnd diahwnd, plat::WParam wparam, plat::LParam lparam);
  bool wmcommand(plat::Hwnd diahwnd, plat::WParam wparam, plat::LParam lparam);
  void mywillalletasten(plat::Hwnd controlwin, uint32_t umsg, plat::WParam wparam, plat::LParam lparam, int32_t item);

  void setzeparam(int32_t nwparam) { dgwparam = nwparam; }
  void darfwmpaint(bool darf) { darfnachwmpaint = darf; }
  void dgsetzefarbbutton(uint8_t nr, uint8_t ng, uint8_t nb);
  void setze_edit_zusatzbreite(int32_t dbreite) { edit_zusatzbreite = dbreite; }
  void defdeltaedit(int32_t first, int32_t last, int32_t delta);
  void deftabelle(int32_t first, int32_t last, int32_t zeilen, int32_t spalten, int32_t kopfzeilen);

  int32_t add(int32_t xd, int32_t yd, const std::string& dtext, int32_t artd, int32_t sc);
  int32_t tradd(int32_t xd, int32_t yd, const std::string& dtext, int32_t artd);
  int32_t addlongint(int32_t xd, int32_t yd, const std::string& dtext, int32_t artd);
  int32_t addlang(int32_t xd, int32_t yd, const std::string& dtext, int32_t artd, int32_t aktkastenlaengeinchars,
                  int32_t maxkastenlaengeinchars, int32_t sc);
  int32_t addmulti(int32_t xd, int32_t yd, const std::string& dtext, int32_t artd, int32_t aktkastenlaengeinchars,
                   int32_t maxkastenlaengeinchars, int32_t nanzmulti, int32_t sc);
  int32_t addfarbbutton(int32_t xd, int32_t yd, const std::string& dtext, int32_t artd, const std::string& breitetext,
                        uint8_t nr, uint8_t ng, uint8_t nb, int32_t sc);
  int32_t addcombo(int32_t xd, int32_t yd, const std::string& ncbtext, int32_t breite, int32_t hoehe,
                   int32_t newnrsel, int32_t sc);
  int32_t addcomboedit(int32_t xd, int32_t yd, const std::string& ncbtext, int32_t breite, int32_t hoehe,
                       int32_t artd, int32_t newnrsel, int32_t sc);
  int32_t addlistbox(int32_t xd, int32_t yd, const std::string& nlbtext, int32_t breite, int32_t hoehe,
                     int32_t newnrsel, int32_t sc);
  int32_t addbitmap(int32_t xd, int32_t yd, plat::Hbitmap nhhbitmap);
  int32_t addinfomessage(int32_t xd, int32_t yd, const std::string& buttontext, const std::string& mymessagetext,
                         int32_t sc);
  int32_t adderrormessage(int32_t xd, int32_t yd, const std::string& buttontext, const std::string& mymessagetext,
                          int32_t sc);
  int32_t addwarningmessage(int32_t xd, int32_t yd, const std::string& buttontext, const std::string& mymessagetext,
                            int32_t sc);
  void addtooltiptxt(int32_t nr, const std::string& txt, int32_t sc);

  void setzeaktiv(int32_t nr, bool b);
  void setzeswapaktiv(int32_t nr, int32_t isch, bool b);
  void setzeswaptext(int32_t nr, int32_t isch, const std::string& stext);
  // A text item that the caller changes while the dialog runs keeps room
  // for this text as well, whatever it shows at the start.
  void setzeplatz(int32_t nr, const std::string& text);
  // Columns (of the 8 layout units a character is given) that a text item
  // takes as the layout measures it on this screen; its characters where
  // nothing can be measured.
  int32_t textspalten(const std::string& text) const;
  // The text for an item of at most n columns: a longer one keeps its
  // beginning and its end (a path's file name) around "…".
  std::string inspalten(const std::string& text, int32_t n) const;
  void nureiner(int32_t nr, int32_t ianf, int32_t i1, int32_t i2);
  void swapaktiv(int32_t isch, int32_t iausan);
  void swapaktivlistcombo(int32_t isch, int32_t inr1, int32_t inr2, int32_t iausan);
  // The text edit nr holds no text that a file keeps (a number or a date
  // typed as text): its characters are taken as typed, without a word.
  void keindateitext(int32_t nr);
  // A size, width or height of a drawing object in the number edit nr:
  // while the edit is enabled, an OK-type button does not end the dialog on
  // a value not above 0 (nurnull: on exactly 0, where a negative value
  // mirrors the object) but shows the error box "<name> <= 0.0 !" ("<name>
  // = 0.0 !"), and the dialog stays open with what was typed. The value is
  // judged rounded to the decimals of the edit's first text (its shown
  // step): one it would show as 0 is refused as 0 is. Call it after the
  // edit's add, with the text the edit starts with.
  void groessepruefen(int32_t nr, const std::string& name, bool nurnull = false);
  // The real edit nr takes no value above max: while it is enabled, an
  // OK-type button does not end the dialog on a larger one but shows the
  // builder's box for a number too large, naming max, and the dialog stays
  // open with what was typed.
  void hoechstwert(int32_t nr, double max);
  // The real edit nr takes values from von to bis (with raster also no more
  // decimals than stellen): while it is enabled, an OK-type button does not
  // end the dialog on another one but shows the box "Fehlerhafte Eingabe !"
  // with "<name>: <von> – <bis>", and the dialog stays open with what was typed.
  void bereich(int32_t nr, const std::string& name, double von, double bis, int32_t stellen, bool raster = false);
  // The button nr deletes the object: it ends the dialog without the size
  // rule, so that an object stored with such a size can still be deleted.
  void groessefrei(int32_t nr);
  // Tab reaches item nr as it reaches the edits, in the order of the items:
  // a list, switch or button that a keyboard user must get to.
  void tabstop(int32_t nr);
  void verkn(int32_t i1, int32_t i2);
  void verknoder(int32_t i1, int32_t i2);
  void invverknoder(int32_t i1, int32_t i2);
  void setzevorbutton(int32_t nr) { vorbutton = nr; }
  void setzezurbutton(int32_t nr) { zurbutton = nr; }
  static int32_t setze56(bool bb) { return bb ? 5 : 6; }
  void addumrahmung(int32_t xli, int32_t yob, int32_t dxum, int32_t yun, const std::string& stri, int32_t sc);
  void addhoristrich(int32_t xli, int32_t yob, int32_t dxum);
  void traddumrahmung(int32_t xli, int32_t yob, int32_t dxum, int32_t yun, const std::string& stri);

  // Read-back. A disabled item (or a number that names no item) leaves the
  // caller's variable unchanged.
  bool getbool(int32_t nr) const;
  uint8_t getbool56(int32_t nr) const;
  void getint(int32_t nr, int32_t& i) const;
  void getlint(int32_t nr, int32_t& i) const;
  void getdoub(int32_t nr, double& d) const;
  void getdoub_groessergleich_null(int32_t nr, double& d) const;
  void getdoub_groessergleich_min(int32_t nr, double& d, double min) const;
  void getdoub_grenzen(int32_t nr, double& d, double min, double max) const;
  void getextd(int32_t nr, long double& d) const;
  void getreal(int32_t nr, double& r) const;
  void getsing(int32_t nr, float& r) const;
  // As getdoub and getsing, but an edit whose text stands as it started
  // leaves the value as it is: the value the text was made from, which the
  // text may show rounded, comes back whole.
  void getdoub_geaendert(int32_t nr, double& d) const;
  void getsing_geaendert(int32_t nr, float& r) const;
  bool textgeaendert(int32_t nr) const;
  void getsing_grenzen(int32_t nr, float& r, float min, float max) const;
  void gettxt(int32_t nr, std::string& s) const;
  std::string gettxt(int32_t nr) const;  // empty for a disabled item
  int32_t getlistcombosel(int32_t nr) const;
  int32_t getcombo(int32_t nr) const { return getlistcombosel(nr); }

  static void settext(plat::Hwnd hhwnd, int32_t idnr, const std::string& s);
  static void enableid(plat::Hwnd hhwnd, int32_t idnr);
  static void disableid(plat::Hwnd hhwnd, int32_t idnr);
  bool nristaktiv(int32_t nr) const;
  plat::Hwnd gethhwnd() const { return haupthwnd; }
  // Hook of a kind-60 button; the dialog stays open.
  virtual void dosomething() {}
  // Called with the running dialog and the item's number when the user
  // changes the choice of a list or combo box, so that other items can
  // follow it at once; init clears it.
  std::function<void(plat::Hwnd, int32_t)> beiauswahl;

  // The layout step and the template as the run writes it (fitted to the
  // screen). Called by doit; open so that the layout can be checked.
  void anordnen();
  plat::DlgTemplate vorlage(bool arial);
  // dialogbasisx / the system's horizontal base unit.
  static double dialogbasisfaktor();
  // Why the dialog was refused; empty while it is sound.
  const std::string& aufbaufehler() const { return fehler; }

  // Fields of the builder.
  bool keincancelbutton = false;
  bool translate_me = true;
  int32_t anz = 0;
  plat::Hwnd haupthwnd = nullptr;
  plat::Hwnd myhwnd = nullptr;
  tmytooltip* ctooltip = nullptr;  // tool tips of the running dialog
  int32_t anzumrahmung = 0;
  int32_t dgwparam = 0;
  int32_t mitclosebutton = 5;
  int32_t edit_zusatzbreite = 0;
  int32_t editakt = 0;
  int32_t vorbutton = 0, zurbutton = 0;
  int32_t deltaeditfirst = 1, deltaeditlast = 0, deltaedit = 1;
  int32_t tabellefirst = 0, tabellelast = 0, tabellezeilen = 0, tabellespalten = 0, tabellekopfzeilen = 0;
  int32_t anzschalter = 0;
  int32_t anzswaptexte = 0;
  int32_t anzschalterlistcombo = 0;
  int32_t diamaxscreenx = 0, diamaxscreeny = 0;  // taken at the first init
  int32_t xb1 = 0, xb2 = 0, yb1 = 0, yb2 = 0;
  bool anzmultivorhanden = false;
  bool darfnachwmpaint = true;
  char h_v_hv = 'b';
  // Items 1..1000, made on the first access: the builders live from the
  // program's start, and a thousand empty items are a quarter megabyte of
  // fresh pages that a start without a dialog would fault in for nothing.
  class Items {
   public:
    rdiavemo& operator[](size_t i) { return liste()[i]; }
    const rdiavemo& operator[](size_t i) const { return liste()[i]; }

   private:
    std::vector<rdiavemo>& liste() const {
      if (v.empty()) v.resize(size_t(maxitems) + 1);
      return v;
    }
    mutable std::vector<rdiavemo> v;
  };
  Items a;
  std::array<Link, maxswaptexte + 1> txx{};                  // swap-text links 1..1000
  std::array<Link, maxschalter + 1> bb{};                    // switch links 1..1000
  std::array<ListLink, maxlistlinks + 1> cc{};               // list links 1..26
  std::array<std::array<uint8_t, maxgruppenglieder + 1>, 7> nn{};  // radio groups 1..6 (1..5), slots 1..26
  std::vector<rumrahmungvemo> umrahmung;                     // frames 1..anzumrahmung
  std::string dialogname;

 protected:
  explicit DialogBuilder(const Variant& v);
  // doit without the running-dialog global of the derived builder.
  int32_t ausfuehrendoit(bool arial);
  bool laeuft() const { return laeuftgerade; }

 private:
  int32_t ausfuehren(bool arial);
  rdiavemo* neuesitem();
  void verweigere(const std::string& grund);
  bool gueltigesitem(int32_t nr) const { return nr >= 1 && nr <= anz; }
  bool nummerpruefen(int32_t nr);
  bool istedit(int32_t nr) const;
  bool istliste(int32_t art) const;
  bool istfunkgruppe(int32_t nr) const;
  bool schalteran(plat::Hwnd dlg, int32_t s) const;
  void editbox(plat::Hwnd dlg, const std::string& text, const std::string& caption) const;
  bool okpruefung(plat::Hwnd dlg, int32_t n);
  bool groessegut(plat::Hwnd dlg, int32_t nr) const;
  bool hoechstwertgut(plat::Hwnd dlg, int32_t nr, const std::string& kt) const;
  bool bereichgut(plat::Hwnd dlg, int32_t nr) const;
  int32_t textlaenge(const std::string& text) const;
  // Layout units of a text item's text as measured on this screen, its
  // margins included; -1 where nothing can be measured.
  static int32_t gemessenebreite(const std::string& text);
  void setzetextregel(rdiavemo& it, const std::string& text, int32_t zusatz);
  void kleinbildschirm(int32_t& xd, int32_t& yd) const;
  double kleinfaktor() const;  // the share of its places an item keeps on a small screen
  plat::Point ortimdialog(plat::Hwnd diahwnd, int32_t i) const;  // where item i is shown (pixels)

  Variant variant;
  std::string fehler;
  bool laeuftgerade = false;
  std::vector<plat::Point> vorlagepos;  // template position of each item (dialog units)
};

class tdiavemo : public DialogBuilder {
 public:
  tdiavemo();
  int32_t addlistbox_ohne(int32_t xd, int32_t yd, const std::string& nlbtext, int32_t breite, int32_t hoehe,
                          int32_t newnrsel, int32_t sc);
  // Runs the dialog; the number of the item that ended it, 1 for a close
  // without cancel button, -1 when the dialog could not be shown.
  int32_t doit(bool arial);
  // A tdiavemo dialog runs (any instance).
  bool binaktiv() const;
};

extern tdiavemo* mydiavemo;
extern tdiavemo* aktdiavemo;  // the innermost running tdiavemo dialog, or nullptr

// The builder's message box that the installed message sink shows for
// dialogmeldung (util/meldung.h): texts and buttons each ended by "|"; returns
// the number (1..3) of the button pressed. flags bit 0: texts are final.
int32_t dialogmeldungzeigen(const std::string& caption, const std::string& text, const std::string& buttons,
                            int32_t n, int32_t flags);
// Asks for an integer between min and max; false (value unchanged) on cancel.
bool zahleingabe(plat::Hwnd owner, const std::string& title, const std::string& prompt, int32_t sc, int32_t max,
                 int32_t min, int32_t width, int32_t& value);
