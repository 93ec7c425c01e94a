#pragma once
// The icon tool bar of the main window and the tool tips of controls.
//
// tsmarty keeps up to 32 icons, each with a bitmap, a message, a wParam and an
// lParam; createikons shows them as owner-drawn buttons in a floating popup at
// the right edge of the main window or in a one-row bar across its top. A
// click sends the icon's message to the sheet window. The display mode and the
// column count travel in the settings file (read / write).
#include <array>
#include <cstdint>
#include <string>

#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/textfile.h"
#include "platform/types.h"
#include "platform/window.h"

// The tool tips of the controls of one window. The tool-tip window is a
// hidden window owned by that window; a tip is shown only while it exists.
class tmytooltip {
 public:
  tmytooltip();
  ~tmytooltip();
  tmytooltip(const tmytooltip&) = delete;
  tmytooltip& operator=(const tmytooltip&) = delete;

  bool DoCreateTooltip(plat::Hwnd hwndOwner);
  bool DoAddTooltip(plat::Hwnd hwndsubwindow, const std::string& sc);
  bool DoChangeTooltip(plat::Hwnd hwndsubwindow, const std::string& sc);
  // Enables or disables the control itself.
  bool DoAktiviereTooltip(plat::Hwnd hwndsubwindow, bool b);

  plat::Hwnd toolwindow = nullptr;

 private:
  bool bereit() const;
};

// A member of a toggle group.
struct rsmigroup {
  bool pressed = false;
  uint16_t nr = 0;
};

class tsmarty {
 public:
  static constexpr int32_t maxikons = 32;
  static constexpr int32_t maxgroups = 3;

  // Becomes the unit's current tool bar (the one the bar window works on).
  tsmarty(const std::string& name, plat::Hwnd nhhwnd, int32_t nspalten);
  // Deletes the bitmaps of all icons and destroys the bar window.
  virtual ~tsmarty();
  tsmarty(const tsmarty&) = delete;
  tsmarty& operator=(const tsmarty&) = delete;

  virtual void addgroup(int32_t ngr, int32_t nnr);
  virtual void handlegroup(int32_t wwparam);
  virtual void invertgroup(int32_t ctlid, plat::Hdc hhdc, const plat::Rect& rcitem);
  virtual void setnewpos(int32_t nx, int32_t ny);
  virtual void setnewikontext(int32_t nr, const std::string& txt);
  // The registration of an icon returns its number, or 0 when the table is
  // full (with an error box; bitmaps handed in are deleted then).
  virtual int32_t setikon(int32_t iikon, uint32_t nmsg, uint32_t nwparam, int32_t nlparam);
  virtual int32_t setikontxt(int32_t iikon, uint32_t nmsg, uint32_t nwparam, int32_t nlparam, const std::string& ntxt);
  virtual int32_t setikontext(int32_t iikon, uint32_t nmsg, uint32_t nwparam, int32_t nlparam, const std::string& nst);
  virtual int32_t setownikon(uint32_t nmsg, uint32_t nwparam, int32_t nlparam, plat::Hbitmap hbmp,
                             plat::Hbitmap hbmpdis);
  virtual void createikons();
  virtual void createdone() {}
  virtual void dochangealltooltips();
  virtual int32_t getmaxhoehe() const { return smartikonhoehe; }
  // The settings dialog.
  virtual void setikonleiste();
  virtual void setwparamoffset_grenze(int32_t no, int32_t ng);
  // The settings block; a malformed number raises plat::IoError.
  virtual void read(plat::TextFile& f);
  virtual void write(plat::TextFile& f);
  // What the sheet window leaves free at the top: 28 for the horizontal bar.
  virtual int32_t gethoehe() const;
  virtual void changebzeichnung(int32_t nr, const std::string& sc);
  virtual void aktivierebutton(int32_t nr, bool b);

  int32_t setownikontxt(uint32_t nmsg, uint32_t nwparam, int32_t nlparam, plat::Hbitmap hbmp, const std::string& nst,
                        plat::Hbitmap hbmpdis);
  int32_t getundobuttonnr() const { return nrikon_rlev; }
  int32_t getredobuttonnr() const { return nrikon_llev; }
  int32_t getprotokollbuttonnr() const { return nrikon_prot; }
  int32_t getvorherigeseitebuttonnr() const { return nrikon_vose; }
  int32_t getnaechsteseitebuttonnr() const { return nrikon_nase; }
  int32_t getseitewaehlenbuttonnr() const { return nrikon_sewa; }

  // One owner-draw request of a button of the bar; false when it is none of
  // the bar's buttons. Called by the bar window's procedure.
  bool wmdrawitem(const plat::DrawItemStruct& di);
  // The tool tip of icon n in the language now shown.
  std::string aktuellertooltip(int32_t n) const;

  plat::Hwnd hhwndmain = nullptr;
  plat::Hwnd hhwndback = nullptr;
  tmytooltip* ctooltip = nullptr;
  std::string fname;     // at most 25 characters
  std::string deskname;  // "RELKSMICLASS" + fname
  std::string kennung;
  int32_t nrikon_rlev = 0, nrikon_llev = 0, nrikon_prot = 0, nrikon_nase = 0, nrikon_vose = 0, nrikon_sewa = 0;
  int32_t anzikons = 0;
  int32_t x = 0, y = 0, width = 0, height = 0;
  int32_t spalten = 1;
  int32_t xakt = 0, yakt = 0;
  int32_t symbolleiste = 2;  // bit flags: 1 off, 2 horizontal, 4 popup
  int32_t wparamoffset = 0, wparamgrenze = 32000;
  int32_t smartikonhoehe = 0;
  std::array<int32_t, maxgroups + 1> anzgroups{};                               // groups 1..3
  std::array<std::array<rsmigroup, maxikons + 1>, maxgroups + 1> smigroups{};  // members 1..32
  std::array<std::array<std::string, 5>, maxikons + 1> smarttext;              // icons 1..32, languages 1..4
  std::array<plat::Hwnd, maxikons + 1> smarticon{};
  std::array<plat::Hbitmap, maxikons + 1> iconbt{};
  std::array<plat::Hbitmap, maxikons + 1> iconbtdis{};
  std::array<bool, maxikons + 1> iconbtdisaktiv{};
  std::array<uint32_t, maxikons + 1> msg{};
  std::array<uint32_t, maxikons + 1> wparam{};
  std::array<int32_t, maxikons + 1> lparam{};
  plat::DrawItemStruct itemstruct;
  plat::Hdc myitemStructhdc = nullptr;

 private:
  void fensterschliessen();
  void bitmapzeichnen(plat::Hdc dc, int32_t bx, int32_t by, plat::Hbitmap b);
  // The next free slot, or 0 with an error box when the table is full.
  int32_t neuesikon();
  void settexte(int32_t n, const std::string& deutsch);
  bool gueltig(int32_t nr) const { return nr >= 1 && nr <= anzikons; }
};

extern tsmarty* mysmarty;

// A tool-bar picture of the program folder (name + ".png"); nullptr when missing.
plat::Hbitmap smikonladen(const std::string& name);
// Registers the sixteen icons of the program's standard set and ends with createdone.
void standardsymbolleiste(tsmarty& s);
