#pragma once
// The magnifier: zooms the sheet by a dragged rectangle, a click or the mouse
// wheel (always within 0.4 to 16), and writes a marked part of the sheet as a
// metafile to the clipboard, to a numbered file or to the printer. The sheet
// window hands its mouse messages to the one instance `mylupe`.
#include <cstdint>
#include <string>

#include "platform/dc.h"
#include "platform/system.h"
#include "platform/types.h"
#include "platform/window.h"
#include "plot/ausgabegeraet.h"

// The printer of an area print: the printer object of the form library with
// its set-up dialog, filled in by the printing unit.
class tlupedrucker {
 public:
  virtual ~tlupedrucker() = default;
  // The printer set-up dialog; false when it was cancelled.
  virtual bool einrichten(plat::Hwnd owner) = 0;
  virtual std::string geraetename() = 0;
  virtual bool querformat() = 0;
  // HORZSIZE / VERTSIZE: the page in mm.
  virtual int32_t seitenbreitemm() = 0;
  virtual int32_t seitenhoehemm() = 0;
  // The printable page in pixels and the pixels per inch (LOGPIXELSY).
  virtual int32_t seitenbreitepx() = 0;
  virtual int32_t seitenhoehepx() = 0;
  virtual int32_t pixelprozoll() = 0;
  // Loads the metafile; false when it cannot be read.
  virtual bool metafileladen(const std::string& datei, int32_t& breite, int32_t& hoehe) = 0;
  virtual void metafilefreigeben() = 0;
  // Starts the job and returns the page's context; nullptr when it cannot start.
  virtual plat::Hdc beginndoc(const std::string& titel) = 0;
  // Plays the loaded metafile into the rectangle of the page.
  virtual void metafilezeichnen(plat::Hdc seite, int32_t x, int32_t y, int32_t breite, int32_t hoehe) = 0;
  virtual void enddoc() = 0;
};

// The printer of the area print; none until the printing unit sets it (an
// area print then fails as a failed print does).
extern tlupedrucker* lupedrucker;

class tlupe {
 public:
  tlupe();
  virtual ~tlupe() = default;
  tlupe(const tlupe&) = delete;
  tlupe& operator=(const tlupe&) = delete;

  // Help box; may arm the click zoom through the sheet's commands 9998 / 9997.
  virtual void info();
  virtual void setversion2(bool nvers);
  virtual void infoqrvcad();
  // Enters area mode, after its dialog when that is due.
  virtual void infozwischenablage();
  // Arms the click zoom (enlarge or reduce by 2); beeps at the limits.
  virtual void initautolupe(double aktzoom, bool vergroessern);
  // Mouse messages in client pixels of the sheet window; true when used.
  virtual bool wmlbuttondown(int32_t xmo, int32_t ymo);
  virtual bool wmmousemove(int32_t xmo, int32_t ymo);
  virtual bool wmlbuttonup(int32_t xmo, int32_t ymo, double& aktzoom);
  virtual bool wmlbuttonupfuerzwischenablage(int32_t xmo, int32_t ymo, ptrprocallesdarstellen procallesdarstellen,
                                             const std::string& plotname, double& aktzoom);
  virtual bool wmlbuttonupfuerzwischenablage2(int32_t xmo, int32_t ymo, ptrprocallesdarstellen procallesdarstellen,
                                              const std::string& plotname, double& aktzoom, double nblatthoehe,
                                              double nblattbreite);
  virtual void setzefuerzwischenablage(bool b);
  virtual bool bininzwischenablage() const;
  // The marked rectangle in world coordinates, in the view saved before the
  // area output (left, top, right, bottom).
  virtual plat::Rect getweltrect() const;
  virtual void domausrad(plat::Hwnd hhwnd, double& aktzoom, int32_t xmo, int32_t ymo, plat::WParam wparam,
                         bool binprotokoll, uint32_t MY_WM_UP, uint32_t MY_WM_DOWN, bool ohnewelt);

  // The first free "Image" + n + ".emf" in the folder of the name; past 999
  // the numbering goes on rather than overwrite Image0.emf.
  static std::string freierbildname(const std::string& name);
  // Sheet millimetres from the sheet's lower-left corner of a client pixel.
  bool pixelinblattmm(int32_t px, int32_t py, double& xmm, double& ymm) const;

  bool proportional = false;
  bool ichbinversion2 = false;
  bool limausunten = false;
  bool kannhoeheermitteln = false;
  bool fuerzwischenablage = false;
  double dxp_dyp = -1.0;
  int32_t artdruckteilbereich = 1;
  int32_t druckezentriert = 5;
  int32_t druckemitrahmen = 5;
  int32_t teilbereichdrucken = 6;
  int32_t nurlinksunten = 6;
  int32_t fuerautolupe = 0;
  int32_t infozwischenablageanzeigen = 5;
  int32_t alsdatei = 6;
  int32_t xmaus1 = 0, ymaus1 = 0, xmaus2 = 0, ymaus2 = 0;
  double tmpverg = 1.0;
  int32_t tmphori = 0, tmpverti = 0;
  int32_t tmpxlinksunten = 0, tmpylinksunten = 0;
  double myblatthoehe = 1.0, myblattbreite = 1.0;
  double zoomdruckteilbereich = 1.0;
  std::string myoldstatusbartext;
  std::string mystatusbartext;
  std::string myplname;
  // Cursors of the armed click zoom.
  plat::Cursor mypluscursor = plat::Cursor::zoomIn;
  plat::Cursor myminuscursor = plat::Cursor::zoomOut;

 protected:
  void setzecursor(plat::Cursor c);
  // Draws the band from the fixed corner to the free one, which it adjusts
  // to the aspect when proportional.
  void zeichnerahmen(int32_t xa, int32_t ya, int32_t& xb, int32_t& yb);
  void zeichnefadenkreuz(int32_t xa, int32_t ya);
  // The zoom step on a pixel rectangle (Y upward); the wheel form truncates
  // the new offsets.
  void zoomaufrechteck(double x1, double x2, double y1, double y2, double& aktzoom, bool rad);
  void autozoom(int32_t xmo, int32_t ymo, double& aktzoom);
  void bereichausgeben(ptrprocallesdarstellen procallesdarstellen, double& aktzoom);

 private:
  void ansichtzurueck(double& aktzoom, double altzoom);
  void dateiausgabemelden(bool ok);
  void druckteilbereich(const std::string& datei, bool ok, bool masse, double bm, double hm, double& aktzoom,
                        double altzoom);
};

extern tlupe* mylupe;
