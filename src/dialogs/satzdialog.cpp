/*
 * Runs dialogs described by a tdialog record, by copying the record into a DialogBuilder engine
 * and taking the results back. A caller starts with dialoginit, adds items, lets dialoganordnen
 * compute the positions and calls dialogdoit, which goes on to dialogzeigen unless aufbaufehler is
 * set. While the dialog runs, dialogsatzproc finds the record through aktsatz, and okpruefung
 * writes texts and check marks back into it. A non-null mydialogproc marks a running record dialog
 * and keeps a second one from starting.
 */
#include "dialogs/satzdialog.h"

#include <algorithm>

#include "dialogs/diaralo.h"
#include "dialogs/diavemo.h"
#include "platform/msgbox.h"
#include "platform/system.h"
#include "util/ausdruck.h"
#include "util/globale.h"
#include "util/systemabfragen.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

tdialog* mydialog = new tdialog;
plat::DlgProc mydialogproc = nullptr;
std::string satzdialogtitel;
std::string satzdialogstandardtitel;

namespace {

constexpr size_t vorlagengrenze = 50000;
constexpr size_t maxtextlaenge = 1000;

// The dialog builder's engine, fed with a copy of the record: two radio
// groups (nn, kk), no list boxes.
class satzmaschine : public DialogBuilder {
 public:
  satzmaschine() : DialogBuilder(Variant{2, vorlagengrenze, false}) {}
};

// The running dialog's engine, and a second one that computes single items
// and layouts, so that building a record never disturbs a running dialog.
satzmaschine& maschine() {
  // The engine is never deleted, so the reference stays good until the program ends.
  static satzmaschine* m = new satzmaschine;
  return *m;
}
satzmaschine& rechner() {
  static satzmaschine* m = new satzmaschine;
  return *m;
}

tdialog* aktsatz = nullptr;

// The comma expression runs the registration during static initialisation; from then on the check
// reports an active dialog for as long as mydialogproc is set.
[[maybe_unused]] const bool registriert = (registerDialogActiveCheck([] { return mydialogproc != nullptr; }), true);

// Counts UTF-8 characters, not bytes: continuation bytes have the form 10xxxxxx and are left out.
// "groß" has 5 bytes and counts 4.
int32_t zeichen(const std::string& s) {
  return int32_t(
      std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Cuts at the lead byte of character n + 1, so a multi-byte character is never split: "größe" with
// n = 3 gives the 4 bytes of "grö". A text of n characters or fewer comes back whole.
std::string erstezeichen(const std::string& s, size_t n) {
  size_t gezaehlt = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (gezaehlt == n) return s.substr(0, i);
      ++gezaehlt;
    }
  }
  return s;
}

// The engine's kind for a record kind: edits shown only are edits, a button
// without action a plain button, every kind the record does not know marks
// a place (a colour field).
int32_t maschinenart(int32_t art) {
  switch (art) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 20:
    case 21:
    case 99:
      return art;
    case 12:
    case 13:
    case 14:
      return art - 10;
    case 17:
      return 9;
    default:
      return 10;
  }
}

bool istknopf(int32_t art) { return art == 7 || art == 8 || art == 9 || art == 17; }

// Copies one way only. Callers fetch what they need afterwards: dialoganordnen the coordinates,
// dialogzeigen editakt.
void uebertragen(const tdialog& rec, DialogBuilder& m) {
  m.init(blattfenster, satzdialogtitel, 1);
  m.translate_me = false;
  m.edit_zusatzbreite = rec.edit_zusatzbreite;
  m.dgwparam = rec.dgwparam;
  m.vorbutton = rec.vorbutton;
  m.zurbutton = rec.zurbutton;
  m.deltaeditfirst = rec.deltaeditfirst;
  m.deltaeditlast = rec.deltaeditlast;
  m.deltaedit = rec.deltaedit;
  m.xb1 = rec.xb1;
  m.xb2 = rec.xb2;
  m.yb1 = rec.yb1;
  m.yb2 = rec.yb2;
  // Callers may write anz directly, so it is clamped to keep the loop inside items 1..150; a
  // negative count gives no items.
  m.anz = std::clamp(rec.anz, 0, tdialog::maxitems);
  for (int32_t i = 1; i <= m.anz; ++i) {
    const rdialog& q = rec.a[size_t(i)];
    rdiavemo& z = m.a[size_t(i)];
    z.null();
    z.stri = z.stri_fest = q.stri;
    z.sch = z.sch_fest = q.sch;
    z.istlang = q.istlang;
    z.lang_kurz_laenge = q.lang_kurz_laenge;
    z.r = q.r;
    z.g = q.g;
    z.b = q.b;
    z.kommastellen = q.kommastellen;
    z.myexpoformat = q.myexpoformat;
    z.laengestr = q.laengestr;
    z.x = q.x;
    z.y = q.y;
    z.x1 = q.x1;
    z.x2 = q.x2;
    z.y1 = q.y1;
    z.y2 = q.y2;
    z.art = maschinenart(q.art);
    z.verkn = q.verkn;
    z.verknoder = q.verknoder;
    z.invverknoder = q.invverknoder;
  }
  // Entry 0 is a placeholder, so that push_back puts frame k at index k, as in the record.
  m.umrahmung.assign(1, rumrahmungvemo{});
  int32_t rahmen = std::clamp(rec.anzumrahmung, 0, tdialog::maxumrahmung);
  for (int32_t k = 1; k <= rahmen; ++k) {
    const rumrahmung& r = rec.umrahmung[size_t(k)];
    m.umrahmung.push_back({r.txt, r.xl, r.yo, r.xr, r.yu});
  }
  m.anzumrahmung = rahmen;
  // nn and kk become the engine's radio groups 1 and 2; slot 0 is unused and not copied.
  for (size_t s = 1; s <= size_t(tdialog::maxgruppe); ++s) {
    m.nn[1][s] = rec.nn[s];
    m.nn[2][s] = rec.kk[s];
  }
}

void fehlerbox(plat::Hwnd dlg, const std::string& text, const std::string& caption) {
  plat::beep();
  plat::messageBox(dlg, text, caption, plat::MB_OK | plat::MB_ICONINFORMATION);
}

void nichtzeigen(tdialog& rec, int32_t& result) {
  plat::messageBox(blattfenster, uebersetzedialog("Dialog kann nicht angezeigt werden:") + "\r" + rec.aufbaufehler,
                   "Fehler", plat::MB_OK | plat::MB_ICONERROR);
  // Item numbers start at 1, so -1 cannot be mistaken for a button.
  result = -1;
}

// Stores every edit and check box and ends the dialog with n; a number that
// fails (or a formula just computed) keeps it open. Unlike the builder, every
// item takes part whether its control is enabled or not.
void okpruefung(tdialog& rec, plat::Hwnd dlg, int32_t n) {
  using namespace plat;
  // Counts edits only, because the message names a box by its place among the edits: with a label
  // followed by two edits, item 3 is box 2.
  int32_t k = 0;
  for (int32_t i = 1; i <= rec.anz; ++i) {
    rdialog& it = rec.a[size_t(i)];
    // A control's id is its item number plus 100, so item 1 is control 101; dialogsatzproc
    // reverses this.
    const int id = i + 100;
    if (it.art >= 2 && it.art <= 4) {
      ++k;
      std::string text = erstezeichen(getDlgItemText(dlg, id), maxtextlaenge);
      const std::string nr = "Eingabefehler in Eingabebox Nr. " + ganzzahltext(k, 0) + " !";
      if (it.art == 2) {
        // 0 accepts the text, 1 means it is no plain number but may be a formula, and any other
        // value is reported as too large.
        int pr = pruefeganzzahltext(text);
        if (pr == 0) {
          it.stri = text;
          continue;
        }
        if (pr == 1) {
          std::string formel = ausdruckauswerten(text, 0, false);
          if (!formel.empty() && pruefeganzzahltext(formel) == 0) {
            // The computed number replaces the formula and the dialog stays open, so the user sees
            // the value before the next OK stores it.
            setDlgItemText(dlg, id, formel);
            return;
          }
          fehlerbox(dlg, nr, "Ganze Zahl");
        } else {
          fehlerbox(dlg, nr + " Zahl ist zu groß (maximal 32767)", "Ganze Zahl");
        }
        // Items before this one are already stored in the record; the next OK stores them again.
        return;
      }
      if (it.art == 3) {
        int pr = pruefereelltext(text);
        if (pr == 0) {
          it.stri = text;
          continue;
        }
        if (pr == 1) {
          // A myexpoformat of -1 means no exponent format and must not reduce the decimals: with
          // kommastellen 3 the sum is 3, not 2.
          std::string formel = ausdruckauswerten(text, std::max(it.myexpoformat, 0) + it.kommastellen, false);
          if (!formel.empty() && pruefereelltext(formel) == 0) {
            double wert = 0;
            if (it.myexpoformat >= 0 && textzureell(formel, wert, false)) formel = exponenttext(it.kommastellen, wert);
            setDlgItemText(dlg, id, formel);
            // The caret goes behind the last character, counted in characters and not bytes; equal
            // start and end select nothing.
            int32_t ende = zeichen(formel);
            editSetSel(getDlgItem(dlg, id), ende, ende);
            return;
          }
          fehlerbox(dlg, nr, "Reelle Zahl");
        } else {
          fehlerbox(dlg, nr + " Zahl ist zu groß (maximal 1E38)", "Reelle Zahl");
        }
        return;
      }
      // Line feeds are dropped and carriage returns stay: "a\r\nb" is stored as "a\rb".
      it.stri.clear();
      for (char c : text)
        if (c != '\n') it.stri += c;
    } else if (it.art == 5 || it.art == 6) {
      it.sch = isDlgButtonChecked(dlg, id);
    }
  }
  // Reached only when every number has passed; n becomes the result in dialogzeigen.
  endDialog(dlg, n);
}

bool initdialog(tdialog& rec, plat::Hwnd dlg) {
  using namespace plat;
  maschine().haupthwnd = dlg;
  // Stays true only if all items are check boxes or buttons, kinds 5 to 9; a single label or edit
  // clears it.
  bool nurschalter = true;
  int32_t letzterok = 0;
  for (int32_t i = 1; i <= rec.anz; ++i) {
    const int32_t art = rec.a[size_t(i)].art;
    // The starting state comes from the kind alone, 5 checked and 6 unchecked; sch is not read
    // here.
    if (art == 6) checkDlgButton(dlg, i + 100, false);
    if (art == 5) checkDlgButton(dlg, i + 100, true);
    if (art < 5 || art > 9) nurschalter = false;
    if (art == 8) letzterok = i;
  }
  // The grid range is limited to existing items and written to the engine too, whose copy was made
  // before the dialog opened.
  rec.deltaeditfirst = std::max(rec.deltaeditfirst, 1);
  rec.deltaeditlast = std::min(rec.deltaeditlast, rec.anz);
  maschine().deltaeditfirst = rec.deltaeditfirst;
  maschine().deltaeditlast = rec.deltaeditlast;
  if (rec.deltaedit > 1)
    for (int32_t i = 1; i <= rec.anz; ++i) {
      const int32_t art = rec.a[size_t(i)].art;
      if (art >= 2 && art <= 4) subclassControl(getDlgItem(dlg, i + 100), dialogsatzeditproc);
    }
  // With nothing to type in, the last button of kind 8 gets the focus. Returning false tells the
  // system that the focus is already set, otherwise it would choose a control itself.
  if (nurschalter && letzterok > 0) {
    setFocus(getDlgItem(dlg, letzterok + 100));
    return false;
  }
  return true;
}

}  // namespace

void dialoginit(tdialog& rec) {
  rec.edit_zusatzbreite = 0;
  rec.keincancelbutton = false;
  rec.dgwparam = rec.anz = rec.anzumrahmung = 0;
  rec.xb1 = rec.xb2 = rec.yb1 = rec.yb2 = 0;
  rec.deltaedit = rec.deltaeditlast = 0;
  rec.vorbutton = rec.zurbutton = 0;
  rec.deltaeditfirst = 1;
  // dialoginit leaves the global flag alone, so it supplies the default for each new dialog.
  rec.darfnachwmpaint = rec.darfnachwmpaint_global;
  satzdialogtitel = satzdialogstandardtitel;
  rec.nn.fill(0);
  rec.kk.fill(0);
  // dialogadd does not write the links, istlang or the colours, so a reused item would keep those
  // of the previous dialog without this reset.
  for (rdialog& it : rec.a) {
    it.verkn = it.verknoder = it.invverknoder = 0;
    it.istlang = false;
    it.kommastellen = 0;
    it.myexpoformat = -1;
    it.r = it.g = it.b = 0;
  }
  rec.aufbaufehler.clear();
}

// The title is a global, not a field of the record. Set it after dialoginit, which puts the
// standard title back; an sc other than 0 takes the text untranslated.
void dialogtitel(tdialog&, const std::string& title, int32_t sc) {
  satzdialogtitel = sc != 0 ? title : uebersetzedialogteile(title);
}

int32_t dialogadd(tdialog& rec, int32_t x, int32_t y, const std::string& text, int32_t art, int32_t sc) {
  if (rec.anz < 0 || rec.anz >= tdialog::maxitems) {
    // The first error is kept and later refusals do not overwrite it.
    if (rec.aufbaufehler.empty()) rec.aufbaufehler = "mehr als 150 Elemente";
    return 0;
  }
  std::string t = text;
  if (art == 15 || art == 16) {
    art -= 10;
    t.clear();
  }
  // The builder's add computes the text rule, the check-box text, the
  // translation and the decimals of a real edit.
  satzmaschine& h = rechner();
  h.init(nullptr, std::string(), 1);
  h.setze_edit_zusatzbreite(rec.edit_zusatzbreite);
  int32_t nr = h.add(x, y, t, art, sc);
  // The helper was initialised just before, so an accepted item has number 1 and any other value
  // is a refusal.
  if (nr != 1) {
    if (rec.aufbaufehler.empty()) rec.aufbaufehler = h.aufbaufehler();
    return 0;
  }
  const rdiavemo& q = h.a[1];
  // The count rises only after the helper has accepted the item, so a refusal changes nothing but
  // aufbaufehler.
  rdialog& it = rec.a[size_t(++rec.anz)];
  it.stri = q.stri;
  if (art == 5 || art == 6) it.sch = q.sch;
  it.x = q.x;
  it.y = q.y;
  it.x1 = q.x1;
  it.x2 = q.x2;
  it.y1 = q.y1;
  it.y2 = q.y2;
  it.art = art;
  it.kommastellen = q.kommastellen;
  it.myexpoformat = q.myexpoformat;
  it.lang_kurz_laenge = 0;
  it.laengestr = zeichen(q.stri);
  return rec.anz;
}

int32_t dialogaddlang(tdialog& rec, int32_t x, int32_t y, const std::string& text, int32_t art, int32_t visible,
                      int32_t maximum, int32_t sc) {
  int32_t nr = dialogadd(rec, x, y, text, art, sc);
  // Stops here on a refusal; number 0 would otherwise direct the writes below to the spare item.
  if (!nr) return 0;
  rdialog& it = rec.a[size_t(nr)];
  // Eight units for each visible character plus 8 for the edge: x = 50 and visible = 10 give x2 =
  // 138.
  it.x2 = it.x + 8 * visible + 8;
  it.lang_kurz_laenge = uint8_t(std::clamp(visible, 0, 255));
  // Replaces the length dialogadd took from the text; a maximum of 300 becomes 253.
  it.laengestr = std::min(maximum, 253);
  it.istlang = true;
  return nr;
}

// Only the coordinates of items, frames and the dialog's edges come back from the helper engine;
// texts, kinds and links in the record stay as they are.
void dialoganordnen(tdialog& rec, char) {
  satzmaschine& h = rechner();
  uebertragen(rec, h);
  h.anordnen();
  for (int32_t i = 1; i <= h.anz; ++i) {
    rdialog& it = rec.a[size_t(i)];
    const rdiavemo& q = h.a[size_t(i)];
    it.x1 = q.x1;
    it.x2 = q.x2;
    it.y1 = q.y1;
    it.y2 = q.y2;
  }
  for (int32_t k = 1; k <= h.anzumrahmung; ++k) {
    rumrahmung& r = rec.umrahmung[size_t(k)];
    const rumrahmungvemo& q = h.umrahmung[size_t(k)];
    r.xl = q.xl;
    r.yo = q.yo;
    r.xr = q.xr;
    r.yu = q.yu;
  }
  rec.xb1 = h.xb1;
  rec.xb2 = h.xb2;
  rec.yb1 = h.yb1;
  rec.yb2 = h.yb2;
}

void dialogzeigen(tdialog& rec, int32_t& result) {
  // A second dialog would overwrite the engine and aktsatz while the first still works with them,
  // so it is refused with -1.
  if (mydialogproc) {
    if (rec.aufbaufehler.empty()) rec.aufbaufehler = "Dialog läuft bereits";
    nichtzeigen(rec, result);
    return;
  }
  satzmaschine& m = maschine();
  uebertragen(rec, m);
  // The builder raises its buttons by 2 units; the record's stay where they are.
  for (int32_t i = 1; i <= m.anz; ++i)
    if (istknopf(rec.a[size_t(i)].art)) {
      m.a[size_t(i)].y1 += 2;
      m.a[size_t(i)].y2 += 2;
    }
  plat::DlgTemplate t = m.vorlage(false);
  // Tested before aktsatz and mydialogproc are set, so this exit has nothing to undo.
  if (t.byteSize() > vorlagengrenze) {
    rec.aufbaufehler = "Dialogvorlage zu groß";
    nichtzeigen(rec, result);
    return;
  }
  for (int32_t i = 1; i <= m.anz; ++i)
    if (rec.a[size_t(i)].art == 99) rec.a[size_t(i)].art = 4;
  rec.editakt = m.editakt;
  // Both must be set before the modal call, since messages arrive during it, and cleared after it,
  // or the next dialog would be refused.
  aktsatz = &rec;
  mydialogproc = dialogsatzproc;
  plat::LResult r = plat::dialogBoxIndirect(t, blattfenster, dialogsatzproc, reinterpret_cast<plat::LParam>(&rec));
  mydialogproc = nullptr;
  aktsatz = nullptr;
  m.haupthwnd = nullptr;
  result = int32_t(r);
}

void dialogdoit(tdialog& rec, int32_t& result, bool skip) {
  if (skip) return;
  if (!rec.aufbaufehler.empty()) {
    nichtzeigen(rec, result);
    return;
  }
  // An inner dialog must not clear what an outer one set.
  const bool vorher = dialogoffen;
  // The flag stays false only when no outer dialog has set it and darfnachwmpaint is true.
  dialogoffen = vorher || !rec.darfnachwmpaint;
  dialogzeigen(rec, result);
  dialogoffen = vorher;
  sanduhr(0);
}

plat::LResult dialogsatzproc(plat::Hwnd dlg, uint32_t msg, plat::WParam wp, plat::LParam lp) {
  using namespace plat;
  if (msg == WM_INITDIALOG) {
    // lp carries the record's address that dialogzeigen passed to dialogBoxIndirect.
    tdialog* rec = reinterpret_cast<tdialog*>(lp);
    if (!rec) return 0;
    return initdialog(*rec, dlg) ? 1 : 0;
  }
  if (!aktsatz) return 0;
  tdialog& rec = *aktsatz;
  satzmaschine& m = maschine();
  switch (msg) {
    case WM_COMMAND: {
      const int32_t id = loword(wp);
      if (id == IDCANCEL) {
        // Escape and the close box act as the first button of kind 7. Without one the result is 1,
        // and keincancelbutton lets the caller tell this from a real item 1.
        for (int32_t i = 1; i <= rec.anz; ++i)
          if (rec.a[size_t(i)].art == 7) {
            endDialog(dlg, i);
            return 1;
          }
        rec.keincancelbutton = true;
        endDialog(dlg, 1);
        return 1;
      }
      // Only ids 101 to 100 + anz belong to items; with three items these are 101 to 103.
      if (id <= 100 || id - 100 > rec.anz) return 0;
      const int32_t n = id - 100;
      switch (rec.a[size_t(n)].art) {
        case 7:
          endDialog(dlg, n);
          return 1;
        case 4:  // the length limit
        case 5:  // partners and radio groups
        case 6:
          // The engine gets the bare control id, without the notification code in the high word of
          // wp.
          return m.wmcommand(dlg, WParam(id), lp) ? 1 : 0;
        case 8:
        case 9:
          okpruefung(rec, dlg, n);
          return 1;
      }
      return 0;
    }
    case WM_PAINT:
      m.wmctlcolorstatic(dlg, wp, lp);
      return 0;
    case WM_RBUTTONDOWN:
      // A right click acts as the button named in dgwparam: 3 sends command 103, which comes back
      // through WM_COMMAND above. 0 turns this off.
      if (rec.dgwparam > 0) sendMessage(dlg, WM_COMMAND, WParam(rec.dgwparam + 100), 0);
      return 1;
  }
  return 0;
}

plat::LResult dialogsatzeditproc(plat::Hwnd ctrl, uint32_t msg, plat::WParam wp, plat::LParam lp) {
  // The engine gets to see the message first, with the item number recovered from the control id;
  // the old procedure receives it in any case.
  if (aktsatz && aktsatz->deltaedit > 0) maschine().mywillalletasten(ctrl, msg, wp, lp, plat::getDlgCtrlId(ctrl) - 100);
  return plat::callOldControlProc(ctrl, msg, wp, lp);
}
