// The input form of the steel design as a dialog from a template: a fixed
// layout of group boxes, labels, edits, two drop-down lists, a check box and
// the two buttons.
#include "app/stahlformdialog.h"

#include "calc/bodin1993_formular.h"
#include "platform/dialog.h"
#include "util/globale.h"

namespace {

using plat::CtlClass;

// One control of the form: which it is, its window class and style, and its rectangle in dialog
// units.
struct platz {
  bodinsteuer s;
  CtlClass cls;
  uint32_t stil;
  int16_t x, y, cx, cy;
};

constexpr uint32_t sichtbar = plat::WS_CHILD | plat::WS_VISIBLE;
constexpr uint32_t gruppe = sichtbar | plat::BS_GROUPBOX;
constexpr uint32_t etikett = sichtbar | plat::SS_LEFT;
constexpr uint32_t feld = sichtbar | plat::WS_BORDER | plat::WS_TABSTOP | plat::ES_AUTOHSCROLL;
// For a drop-down list the height in the table, 200 or 100, includes the opened list and not just
// the closed field.
constexpr uint32_t liste = sichtbar | plat::WS_TABSTOP | plat::WS_VSCROLL | plat::CBS_DROPDOWNLIST;

// Dialog units; the form is 300 x 246 (about 450 x 400 pixels with Tahoma 8).
constexpr platz plaetze[] = {
    {bodinsteuer::GroupBox1, CtlClass::button, gruppe, 6, 4, 140, 32},
    {bodinsteuer::ProfilComboBox, CtlClass::combobox, liste, 12, 16, 128, 200},
    {bodinsteuer::GroupBox2, CtlClass::button, gruppe, 154, 4, 140, 32},
    {bodinsteuer::StahlComboBox, CtlClass::combobox, liste, 160, 16, 128, 100},
    {bodinsteuer::GroupBox5, CtlClass::button, gruppe, 6, 42, 288, 100},
    {bodinsteuer::MomLabel, CtlClass::statik, etikett, 12, 70, 96, 10},
    {bodinsteuer::QuerLabel, CtlClass::statik, etikett, 12, 86, 96, 10},
    {bodinsteuer::NormLabel, CtlClass::statik, etikett, 12, 102, 96, 10},
    {bodinsteuer::KnickLabel, CtlClass::statik, etikett, 12, 118, 96, 10},
    {bodinsteuer::MomEdit, CtlClass::edit, feld, 110, 68, 56, 12},
    {bodinsteuer::QuerEdit, CtlClass::edit, feld, 110, 84, 56, 12},
    {bodinsteuer::NormEdit, CtlClass::edit, feld, 110, 100, 56, 12},
    {bodinsteuer::KnickEdit, CtlClass::edit, feld, 110, 116, 56, 12},
    {bodinsteuer::GroupBox6, CtlClass::button, gruppe, 6, 148, 288, 30},
    {bodinsteuer::gamm0Label, CtlClass::statik, etikett, 12, 162, 60, 10},
    {bodinsteuer::gamm1Label, CtlClass::statik, etikett, 150, 162, 60, 10},
    {bodinsteuer::gamm0Edit, CtlClass::edit, feld, 80, 160, 56, 12},
    {bodinsteuer::gamm1Edit, CtlClass::edit, feld, 218, 160, 56, 12},
    {bodinsteuer::OKButton, CtlClass::button, sichtbar | plat::WS_TABSTOP | plat::BS_DEFPUSHBUTTON, 60, 222, 70, 16},
    {bodinsteuer::CanButton, CtlClass::button, sichtbar | plat::WS_TABSTOP | plat::BS_PUSHBUTTON, 170, 222, 70, 16},
    {bodinsteuer::Klasse2plastischCheckBox, CtlClass::button, sichtbar | plat::WS_TABSTOP | plat::BS_AUTOCHECKBOX, 12,
     200, 276, 12},
    {bodinsteuer::MomEdit1, CtlClass::edit, feld, 170, 68, 56, 12},
    {bodinsteuer::QuerEdit1, CtlClass::edit, feld, 170, 84, 56, 12},
    {bodinsteuer::NormEdit1, CtlClass::edit, feld, 170, 100, 56, 12},
    {bodinsteuer::KnickEdit1, CtlClass::edit, feld, 170, 116, 56, 12},
    {bodinsteuer::MomEdit2, CtlClass::edit, feld, 230, 68, 56, 12},
    {bodinsteuer::QuerEdit2, CtlClass::edit, feld, 230, 84, 56, 12},
    {bodinsteuer::NormEdit2, CtlClass::edit, feld, 230, 100, 56, 12},
    {bodinsteuer::KnickEdit2, CtlClass::edit, feld, 230, 116, 56, 12},
    {bodinsteuer::Label1, CtlClass::statik, etikett, 12, 54, 96, 10},
    {bodinsteuer::Label2, CtlClass::statik, etikett, 110, 54, 56, 10},
    {bodinsteuer::Label3, CtlClass::statik, etikett, 170, 54, 56, 10},
    {bodinsteuer::Label4, CtlClass::statik, etikett, 230, 54, 56, 10},
};

// The dialog now on the screen. The dialog procedure is a free function and finds its object here;
// zeigemodal saves and restores the pointer, so one form may open above another.
tbodinformdialog* laufend = nullptr;

plat::LResult formproc(plat::Hwnd dlg, uint32_t msg, plat::WParam wp, plat::LParam lp) {
  switch (msg) {
    case plat::WM_INITDIALOG:
      // The object arrives as the parameter that zeigemodal passed to the dialog box.
      laufend = reinterpret_cast<tbodinformdialog*>(lp);
      if (laufend) laufend->init(dlg.value());
      return 0;  // the form sets the focus itself
    case plat::WM_COMMAND:
      // Only clicks are passed on; change notices of edits and lists also arrive as WM_COMMAND and
      // are dropped. Enter and Esc come through here too, as IDOK and IDCANCEL with a notification
      // code of 0, which equals BN_CLICKED.
      if (laufend && plat::hiword(wp) == plat::BN_CLICKED) laufend->befehl(plat::loword(wp));
      return 1;
    default:
      return 0;
  }
}

plat::Hwnd h(uint64_t f) { return plat::Hwnd::fromValue(f); }

}  // namespace

// OK and Cancel carry the standard numbers, so that Enter and Esc work as usual. The others count
// from 1001 in the order of the enumeration, well away from 1 and 2: its first value gets 1001.
int bodinsteuerid(bodinsteuer s) {
  if (s == bodinsteuer::OKButton) return plat::IDOK;
  if (s == bodinsteuer::CanButton) return plat::IDCANCEL;
  return 1001 + static_cast<int>(s);
}

// Builds the template from the table and shows it; the call returns only after the dialog has been
// closed. The form is used through a pointer during that time and must live as long.
void tbodinformdialog::zeigemodal(TForm_BoDIN_1993& form) {
  plat::DlgTemplate t;
  t.style = plat::WS_POPUP | plat::WS_CAPTION | plat::WS_SYSMENU | plat::DS_MODALFRAME | plat::DS_SETFONT |
            plat::DS_CENTER;
  t.cx = 300;
  t.cy = 246;
  t.face = "Tahoma";
  t.pointSize = 8;
  // The order of the table is also the tab order, so moving a row changes how the user steps
  // through the form.
  for (const platz& p : plaetze) {
    plat::DlgItemTemplate it;
    it.style = p.stil;
    it.x = p.x;
    it.y = p.y;
    it.cx = p.cx;
    it.cy = p.cy;
    it.id = static_cast<uint16_t>(bodinsteuerid(p.s));
    it.cls = p.cls;
    t.items.push_back(it);
  }
  // Must be set before the box opens: WM_INITDIALOG arrives inside the call below and leads
  // through init to FormShow.
  form_ = &form;
  // Each showing creates the controls anew and visible, so marks from an earlier one no longer
  // hold.
  for (bool& u : unsichtbar_) u = false;
  tbodinformdialog* vorher = laufend;
  plat::dialogBoxIndirect(t, blattfenster, formproc, reinterpret_cast<plat::LParam>(this));
  laufend = vorher;
  // Without a window the setters do nothing and the readers give empty or default values. The form
  // must therefore fetch its entries before this point, in its button handler for instance.
  fenster_ = 0;
  form_ = nullptr;
}

// The handle is stored first, because the setters that a form uses while showing need it to reach
// the controls.
void tbodinformdialog::init(uint64_t fenster) {
  fenster_ = fenster;
  if (form_) form_->FormShow();
}

// Only hands the click to the form. The dialog stays open until schliessen is called, so the form
// can refuse an entry and let the user correct it.
void tbodinformdialog::befehl(int id) {
  if (!form_) return;
  if (id == plat::IDOK) form_->OKButtonClick();
  else if (id == plat::IDCANCEL) form_->CanButtonClick();
}

// Ends the modal loop; the result value 0 is not used by zeigemodal.
void tbodinformdialog::schliessen() {
  if (fenster_) plat::endDialog(h(fenster_), 0);
}

void tbodinformdialog::setzetitel(const std::string& text) {
  if (fenster_) plat::setWindowText(h(fenster_), text);
}

void tbodinformdialog::setzetext(bodinsteuer s, const std::string& text) {
  if (fenster_) plat::setDlgItemText(h(fenster_), bodinsteuerid(s), text);
}

std::string tbodinformdialog::text(bodinsteuer s) const {
  return fenster_ ? plat::getDlgItemText(h(fenster_), bodinsteuerid(s)) : std::string();
}

void tbodinformdialog::setzeliste(bodinsteuer s, const std::vector<std::string>& eintraege) {
  if (!fenster_) return;
  plat::Hwnd c = plat::getDlgItem(h(fenster_), bodinsteuerid(s));
  // The dialog is built anew for every showing: the list is still empty.
  if (!c || plat::listCount(c) > 0) return;
  for (const std::string& e : eintraege) plat::listAddString(c, e);
}

void tbodinformdialog::setzeauswahl(bodinsteuer s, int index) {
  if (fenster_) plat::listSetCurSel(plat::getDlgItem(h(fenster_), bodinsteuerid(s)), index);
}

// -1 means no selection, and also that no window is open.
int tbodinformdialog::auswahl(bodinsteuer s) const {
  return fenster_ ? plat::listGetCurSel(plat::getDlgItem(h(fenster_), bodinsteuerid(s))) : -1;
}

void tbodinformdialog::setzehaken(bodinsteuer s, bool an) {
  if (fenster_) plat::checkDlgButton(h(fenster_), bodinsteuerid(s), an);
}

bool tbodinformdialog::haken(bodinsteuer s) const {
  return fenster_ && plat::isDlgButtonChecked(h(fenster_), bodinsteuerid(s));
}

// Records the wish besides showing or hiding the control, because sichtbar answers from this
// record. A mark set before zeigemodal is lost, since that clears them all.
void tbodinformdialog::setzesichtbar(bodinsteuer s, bool sichtbar_) {
  unsichtbar_[static_cast<int>(s)] = !sichtbar_;
  if (fenster_) plat::showWindow(plat::getDlgItem(h(fenster_), bodinsteuerid(s)), sichtbar_ ? plat::SW_SHOW : plat::SW_HIDE);
}

// Answers from the record and not from the window, so the result does not depend on whether the
// dialog itself is on the screen yet.
bool tbodinformdialog::sichtbar(bodinsteuer s) const { return !unsichtbar_[static_cast<int>(s)]; }

// A focus set while the dialog is being initialised stays, because formproc returns 0 for
// WM_INITDIALOG and the system then sets none of its own.
void tbodinformdialog::fokus(bodinsteuer s) {
  if (fenster_) plat::setFocus(plat::getDlgItem(h(fenster_), bodinsteuerid(s)));
}
