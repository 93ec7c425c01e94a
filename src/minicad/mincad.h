#pragma once
// The mini-CAD editor: one object owning a drawing (object list, undo and
// redo lists), the drawing mode, the templates of new objects, the layer sets,
// the mapping between model coordinates and the host window and a floating
// icon bar. The host drives it through the operations of its contract (paint,
// mouse, keys, save and load inside the host file, saved state, undo reset,
// show and hide); everything a subclass may replace is virtual.
//
// Routines that callers elsewhere know under other names keep one name here:
// allesdeselektieren, selektionpruefen, getes_ist_was_selektiert,
// modellxauspixel / modellyauspixel (pixel to model), ikonumschalten.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "cadmodel/nutzlast.h"
#include "cadmodel/objekt.h"
#include "cadmodel/objektliste.h"
#include "cadmodel/undoliste.h"
#include "platform/dc.h"
#include "platform/system.h"
#include "platform/textfile.h"
#include "platform/types.h"
#include "util/werttypen.h"

class tmytooltip;

// The drawing mode; the ordinals are those of the stored and reported modes.
enum MCtartcad : int32_t {
  MCnichts_ = 0,
  MCsololinie_ = 1,
  MCxlinie_ = 2,
  MCylinie_ = 3,
  MCrechteck_ = 4,
  MCtext_ = 5,
  MCbitmap_ = 6,
  MCkreis_ = 7,
  MCpolyline_ = 8,
  MCbewegen_ = 9,
  MCknotmove_ = 10,
  MCtabelle_ = 11,
  MCdiagramm_ = 12,
  MCspezial_ = 13,
  MCTrimmen_ = 14,
  MCKnacken_ = 15,
};

// The icon bar has at most this many buttons, ids 101..145.
inline constexpr int32_t mincadikonanzahl = 45;
// All twenty layers.
inline constexpr int32_t alleebenen = (1 << 20) - 1;
// What setzeartcad sends to the host of the stand-alone drawing program.
inline constexpr uint32_t mincadhostnachricht = 33791;

class tmincad {
 public:
  // An editor for the host window whose icon bar has nspalten columns. A name
  // holding "####" shares the bar's window class of an editor made earlier.
  tmincad(const std::string& pname, plat::Hwnd nhhwnd, int32_t nspalten);
  virtual ~tmincad();
  tmincad(const tmincad&) = delete;
  tmincad& operator=(const tmincad&) = delete;

  // ---- virtual operations, in slot order (those of this build) ----
  virtual void setversion2(bool nsetzen, int32_t mynrstatusbar, bool mymitmincadzuerstzuletzt,
                           bool mymitmincad_ebenen_darstellen);
  virtual void setmitmincadzuerstzuletzt(bool mymincadzuerst);
  virtual bool getaktiv() const { return fbinaktiv; }
  // Every switch of the editor on or off passes here, and is told to the host.
  virtual void setaktiv(bool b);
  virtual bool getpolyline() const { return fpolyline; }
  virtual void setpolyline(bool b) { fpolyline = b && artcad == MCpolyline_; }
  virtual void createikons(int32_t sc);
  virtual void destroyfenster();
  virtual std::string objektname() const;
  virtual bool aktiv() const { return getaktiv(); }
  virtual void initgrundwerte(const std::string& plotname, int32_t welchegraphik, double xm1, double ym1, double xm2,
                              double ym2, double xp1, double yp1, double xp2, double yp2, double verhaeltnis, double pel,
                              double blattbreite, double blatthoehe, int32_t windschr, bool nmybaugrube_rechts);
  virtual void setzeundo(bool boll);
  virtual void nullsetzen();
  virtual void setzeartcad(MCtartcad nartcad);
  virtual int32_t getartcad() const;
  virtual void show(int32_t sc);
  virtual std::string getkoordtext() const { return koordtextx; }
  virtual std::string getkoordtextsum() const;
  virtual std::string getkoordtextx() const { return koordtextx; }
  virtual std::string getkoordtexty() const { return koordtexty; }
  virtual void settkoordtext(const std::string& nsx, const std::string& nsy);
  virtual void settkoordtextx(const std::string& ns) { koordtextx = ns; }
  virtual void settkoordtexty(const std::string& ns) { koordtexty = ns; }
  virtual void hide();
  virtual bool lbuttondown() const { return lbuttonunten; }
  virtual bool rbuttondown() const { return rbuttonunten; }
  // Mouse and keys: true when the message was consumed.
  virtual bool wmlbuttondown(int32_t xmo, int32_t ymo);
  virtual bool wmlbuttonup(int32_t xmo, int32_t ymo);
  virtual bool wmlbuttondblclk(int32_t xmo, int32_t ymo);
  virtual bool wmrbuttondown(int32_t xmo, int32_t ymo);
  virtual bool wmrbuttonup(int32_t xmo, int32_t ymo);
  virtual bool wmrbuttondblclk(int32_t xmo, int32_t ymo);
  virtual bool wmkeydown(uint32_t parameter, int32_t mynrstatusbar);
  virtual bool wmmousemove(int32_t xmo, int32_t ymo);
  // The host lost the mouse to something modal: a drag ends where it is, a
  // rubber line goes without an object.
  virtual void cancelmode();
  // The standard-value block of drawing and standard-value files.
  virtual void savestandardwerte(plat::TextFile& f);
  virtual void changerechteckzupoly(int32_t inr);
  virtual void changekreiszupoly(int32_t inr);
  // take false reads the block past. A pen count other than 3 raises plat::IoError.
  virtual void loadstandardwerte(plat::TextFile& f, bool take);
  // The drawing, or only the live objects of the drawing layer. True when the
  // whole drawing was written: once the file is closed and in place, the
  // caller marks it saved (gesichertsetzen); a save that fails later leaves
  // it unsaved with its undo steps.
  virtual bool save(plat::TextFile& f, bool nurzeichenebene);
  virtual void undoredoclearen();
  // Nothing unsaved, no undo or redo step.
  void gesichertsetzen();
  virtual void aktebenesave(plat::TextFile& f);
  // Reads a drawing from the open file into a fresh list that replaces (or
  // joins) the drawing only when the whole file was read; a refused file
  // leaves the drawing as it was. False when refused (the box was shown).
  virtual bool load(plat::TextFile& f, bool hinzu, bool aufebene, bool aufzeichenebene, bool mitbild);
  virtual void loadnochwas(plat::TextFile& f, bool ohnebits);
  virtual void savenochwas(plat::TextFile& f, bool zuerst, bool ohne);
  virtual bool gesichert();
  virtual bool keineobjekte() const;
  virtual bool keinelinienobjekte() const;
  virtual void paint(int32_t mode);
  virtual void paint_zuerst();
  virtual void paint_zuletzt();
  virtual bool getmitmincadzuerstzuletzt() const;
  virtual void getpaint_sel_umriss(bool mitgethdc);
  // Moves every live object; the scale-and-shift dialog (false: cancelled).
  virtual void verschiebeobjekte(double rx, double ry);
  virtual bool zoomeobjekte();
  // The mouse position (and while drawing its offsets) in the status bar.
  virtual void showkoord(int32_t xmo, int32_t ymo);
  virtual bool laden(bool hinzu, bool fuerebene);
  virtual void sichern();
  virtual bool geteinfangen() const { return einfangen; }
  virtual void meldungspeicherplatzmangel();
  virtual bool ebenevorhanden(int32_t ieb);
  virtual std::string getebenentext() const;
  virtual int32_t get_mincad_zuzerst_zuletzt_bits() const { return mincad_zuzerst_zuletzt_bits; }
  virtual void set_mincad_zuzerst_zuletzt_bits(int32_t nbits) { mincad_zuzerst_zuletzt_bits = nbits; }
  virtual int32_t get_mincad_ebenen_darstellen_bits() const { return mincad_ebenen_darstellen_bits; }
  virtual void set_mincad_ebenen_darstellen_bits(int32_t nbits);
  virtual void mincad_ebenen_darstellen_bits_allesetzen();
  virtual std::string getstd_extension() const { return "qrv_mcd_std"; }
  virtual std::string geteinst_extension() const { return "qrv_mcd_ini"; }
  virtual void getmincadzusertinfo();
  virtual std::string getmincadzusertinfo_zeile1() const;
  virtual std::string getmincadzusertinfo_zeile2() const;
  virtual void setxyraster(double dx, double dy);
  virtual void tue_nochwas_fuerxm1ym1_undo(double, double, double, double) {}
  virtual void tue_nochwas_fuerxm1ym1_redo(double, double, double, double) {}
  virtual void setze_x_datum();
  // zuerst: the visible layers behind the host graphic; else those in front
  // of it and the selection outline.
  virtual void paint_zuerstzuletzt(bool zuerst);
  virtual bool standardwerteladen(bool automatisch);
  virtual bool standardwertesichern();
  virtual bool einstellungenladen(bool automatisch);
  virtual bool einstellungensichern();
  virtual void ghostkreiszeichnen(double xm, double ym, double x2, double y2);
  virtual bool fusspunktberechnen(double& xf, double& yf, long double px, long double py, long double ax,
                                  long double ay, long double bx, long double by);
  // New text at model point (x, y) (neu) or text object nr (1-based); true
  // when it ended by OK, "fertig", "löschen" or a move in the order or onto a
  // layer; loeschen asks the caller to delete the text, abgebrochen tells a
  // cancel (also a new text left empty).
  virtual bool textdialog(bool neu, int32_t nr, double x, double y, bool& loeschen, bool& abgebrochen);

  // ---- not virtual ----
  // Only while a live object is selected: the flag alone would outlive the
  // objects it was set for when the drawing is replaced.
  bool getes_ist_was_selektiert() const { return fes_ist_was_selektiert && istwasselektiert(); }
  void setes_ist_was_selektiert(bool b);
  void allesdeselektieren();
  void selektionpruefen();
  void objekteproebenezaehlen();
  // Pixel to model and back, through the current mapping.
  double modellxauspixel(int32_t px) const;
  double modellyauspixel(int32_t py) const;
  int32_t pixelausmodellx(double x) const;
  int32_t pixelausmodelly(double y) const;
  // Half the size of a grip in model units (4 pixels).
  double griffbreitex() const;
  double griffbreitey() const;
  bool zeichnenerlaubt() const;
  bool polylinieghostzeichnen();
  void bezierpolygonzeichnen(int32_t n);
  // The outline of the selection (mode 1 copy, 3 XOR), with 8-pixel grips.
  void paint_sel_umriss(bool fuerpaint, int32_t mode);
  // The rectangle of the selected objects into xsel1..ysel2; false when none.
  bool selektionsrechteck();
  // Erases the drawn selection outline from the host window (when selected).
  void umrissloeschen();
  // Prepares the kernel for drawing the editor's objects in its mapping.
  void initghost(bool fuertext);
  // Icon-bar helpers (ikonleiste.cpp).
  bool ikonzeichnen(int32_t id, const void* drawitem);
  void ikonumschalten(int32_t id);
  void aendereitems();
  static std::string ikontooltiptext(int32_t k);
  // Clears the drawing of every object in one undo step; false when empty.
  bool allesloeschen();
  // The drawing as it is; calling the result puts it back (a failed host load).
  std::function<void()> zustandsichern();
  // Edit commands and keys (bearbeiten.cpp). Undo and redo one step: true
  // when something was done.
  bool undoausfuehren();
  bool redoausfuehren();
  // Deletes the selection in one undo step; false outside the select mode
  // or without a selection.
  bool auswahlloeschen(bool& geloescht);
  bool loeschdialog();
  void objektedrehen();
  void vervielfaeltigen();
  void stileaendern();
  void infodialog();
  // A selected live object exists.
  bool istwasselektiert() const;
  // The property dialog of object nr (1-based) with its follow-ups: delete,
  // defaults either way, rectangle or circle into polygon, order and layer;
  // the edit is one undo step, dropped when nothing changed. Pictures get
  // their own dialog; one whose file is gone leaves as a delete step. True
  // when the dialog was not cancelled.
  bool objekteditieren(int32_t nr);
  // The host window painted again (when there is one).
  void hostneuzeichnen();
  // An object new or changed by the mouse shown: drawn straight onto the
  // screen where that is on top of everything, as a repaint puts it; one on
  // a layer that the sheet's drawing covers is shown by a repaint, so that
  // the screen shows it where every later repaint, the print and the copies do.
  void objektzeigen(tobjekt_mincad& o);
  // The object's layer is drawn before the sheet's drawing, which covers it.
  bool unterdemblatt(const tobjekt_mincad& o) const;

  // Mouse editing with the left button (maus.cpp, mauszeichnen.cpp). The
  // snap of a pixel point to a line end, else to the raster: px, py follow
  // the snapped point; true when it moved.
  bool fangpunkt(int32_t& px, int32_t& py, bool constrain, double& x, double& y, bool& gefangen);
  // Ends a chain, polygon, Bezier curve or perpendicular under way (right
  // click or double click); true when one was under way.
  bool kettebeenden(int32_t xmo, int32_t ymo, bool doppelklick);

  // The right button and double clicks (mausrechts.cpp). The right-button
  // drag, run by wmmousemove while rbuttonunten.
  bool rechtsziehen(int32_t xmo, int32_t ymo);
  // aktbitmap := the topmost visible live picture whose frame holds the pixel point.
  bool bildfinden(int32_t px, int32_t py);

  // Constructions on lines (linienkonstruktion.cpp). Object numbers are
  // 1-based list positions, mouse points pixels of the host window.
  bool textanmausposition(int32_t x, int32_t y, bool nurfinden);
  bool linieanmausposition(int32_t x, int32_t y, bool auchflaechen);
  bool linientrimmen(int32_t zweite, int32_t erste, bool& aufflaeche);
  bool linienknacken(int32_t zweite, int32_t erste);
  bool linieanpolygontrimmen(int32_t polygon, int32_t linie, const std::string& wort, const std::string& aufwort);
  bool linieanpolygonknacken(int32_t polygon, int32_t linie);
  bool senkrechteerzeugen(int32_t objekt, int32_t teil);
  void neuertextanmausposition(int32_t x, int32_t y);
  bool objektanmausloeschen();

  // Special functions (spezial.cpp): north arrow, measuring staff and
  // foundation built from one base line. The menu of icon 142 and the three
  // parameter dialogs: true when confirmed (welchespezialfunktion is then set).
  bool spezialfunktionen();
  bool nordpfeildialog();
  bool messlattedialog();
  bool fundamentdialog();
  struct tpunkt {
    double x = 0.0, y = 0.0;
  };
  // The points of the constructions on the base line (x1, y1) -> (x2, y2) in
  // model units; r is mx_mx / my_my. False on an arithmetic failure. The
  // letter and label points use the kernel's current character size.
  bool nordpfeilpunkte(double x1, double y1, double x2, double y2, double r, tpunkt& spitze, tpunkt& links,
                       tpunkt& kerbe, tpunkt& rechts, tpunkt& buchstabe) const;
  // One staff segment starting at distance t along the line.
  bool messlattenabschnitt(double x1, double y1, double x2, double y2, double r, double t, tpunkt& a0, tpunkt& a1,
                           tpunkt& b1, tpunkt& b0, tpunkt& beschriftung1, tpunkt& beschriftung2) const;
  // The footing's corners (x1, y1), (x2, y2), (x2, y1 + h), (x1, y1 + h).
  bool fundamentpunkte(double x1, double y1, double x2, double y2, double r, std::array<tpunkt, 4>& ecken) const;
  // Builds the objects of welchespezialfunktion on the base line drawn in
  // MCspezial_ (model points, snapped as a plain line) in one undo step; true
  // when objects were made.
  bool spezialfunktionerzeugen(double x1, double y1, double x2, double y2);

  // Adding objects from code, the snap to line ends and the font sets
  // (objekthinzu.cpp). The adds record no undo step; false (after the
  // memory message) when nothing could be added. addLinie takes both x
  // values first.
  virtual bool linienendenfinden(double& xneu, double& yneu, double& abstd, double x, double y);
  virtual void zeichensaetzeladen();
  virtual bool addLinie(double nx1, double nx2, double ny1, double ny2, float npenw, uint8_t nro, uint8_t ngr,
                        uint8_t nbl, float nstrichellaenge, int32_t nartstrichel, int32_t nmybits1, float nrmag,
                        int32_t ntuep);
  virtual bool addText(double nx1, double ny1, float ngross, uint8_t nli_mi_re, uint8_t nro, uint8_t ngr, uint8_t nbl,
                       float nwink, const std::string& ns);
  virtual bool addPolygon(const tpolygon_mincad& a);
  virtual bool addFischerboot(double x, double y, double fak);

  // Layers, pens and selection commands (ebenendialog.cpp, stiftdialog.cpp,
  // auswahlbefehle.cpp). The layer actions return true when the drawing or
  // its layer sets changed and the host window is to be painted again.
  virtual void ebenendialog();
  virtual bool ebenenreduzieren();
  virtual bool ebenenreihenfolge();
  virtual bool ebenenzuerstzuletztdarstellung();
  virtual bool ebenenauseinblenden();
  virtual bool ebeneloeschen();
  virtual bool auswahlumkehren();
  virtual bool bestimmteselektieren();
  virtual bool ebenenstatistik();
  virtual bool ebenensichern();
  bool ebeneladen();
  // The pen dialog and the icon-bar columns dialog.
  virtual void aenderestiftbreiten();
  virtual void setikonleiste();
  // The icon bar's caption.
  virtual std::string ikonleistentitel() const { return fname; }
  virtual bool rastereinstellen();
  // Selects every live object of the visible layers (of the selection layer
  // only when one is set) in the select mode.
  virtual void allesmarkieren();
  virtual void getschriftgroessenanpassen(double xm2_xm1, double ym2_ym1);
  // Text sizes follow a view window that changed from the one fixed last.
  virtual void schriftgroessenanpassen(double xm2_xm1, double ym2_ym1, bool binindomausrad);
  // Widens the bounds by every live object; the caller sets the start values.
  virtual void minmaxbestimmen(double& xmin, double& xmax, double& ymin, double& ymax, double abshoehe);
  // Pen icon 1..3: with a selection first the width and colour of the selected objects.
  void stiftwaehlen(int32_t stift);
  // A new selection starts in the select mode with the editing state reset
  // and nothing selected; afterwards the flag and outline follow what was
  // selected.
  void auswahlmodus();
  void auswahlabschliessen();

  // Left-button editing, its parts (maus.cpp, mauszeichnen.cpp). The click
  // selection; true when it consumed the click.
  bool selektieren(int32_t px, int32_t py);
  // The modes drawn with a rubber line (their points snap like the node mode's).
  static bool linienmodus(MCtartcad a);
  // The grip (1..9) whose box holds the model point s, p; 0 none. Its fixed
  // point goes to fx, fy.
  int32_t griffsuchen(double s, double p, double& fx, double& fy) const;
  void setzecursor(plat::Cursor c);
  // A model point rounded to the raster (with the raster on).
  void rasterrunden(double& x, double& y) const;
  // The ghost figure of the left drag at the current mouse points (drawn
  // twice it is gone again).
  void ziehfigur();
  // The selected live objects in the ghost.
  void auswahlgeist();
  // The ghost of a moved selection: drawn into a picture of the selection's
  // area (also beyond the window, within a margin), then shifted with the
  // selection. False when there is no window context to draw on.
  bool verschiebegeist();
  // Before the ghost is drawn at a new place: a new picture where the part
  // of the selection now in view lies outside the picture, and the next
  // portion of objects drawn into it (a large selection's picture grows
  // over several mouse moves).
  void geistbildvorbereiten();
  void geistbildbeginnen();
  void geistbildweiter();
  void geistbildfreigeben();
  // The shift of the selection since the picture was begun, in pixels.
  plat::Point geistversatz() const;
  // The selected objects once each, the XOR way: from list position `ab`
  // objects worth at most `anteil` (at least one); returns the position to
  // go on from, or -1 when all were drawn.
  int32_t auswahlgeistzeichnen(int32_t ab = 0, int32_t anteil = INT32_MAX);
  plat::Hdc geistbild = nullptr;
  // The selection's corner when the picture was begun, the picture's top
  // left corner and the selection's area then (window pixels), the next
  // object to draw into it and the texts drawn so far.
  double geistbildx = 0, geistbildy = 0;
  plat::Point geistecke;
  plat::Rect geistbereich;
  int32_t geistnaechstes = -1, geisttexte = 0;
  // Drawing modes: button down, rubber figure, button up.
  bool zeichnenbeginnen(int32_t xmo, int32_t ymo);
  void gummifigur(int32_t xmo, int32_t ymo);
  // The rubber figure at the current points (drawn twice it is gone).
  void gummizeichnen();
  // A released Bezier point; true when it completed the curve.
  bool bezierpunkt();
  bool zeichnenbeenden(int32_t xmo, int32_t ymo);
  // The line object from the rubber points (the chain's next segment);
  // false when nothing was made.
  bool objekterzeugen();
  // The polygon of a polygon chain from its segments (right click).
  void polygonabschliessen();
  // A left click that finishes the perpendicular under way.
  bool senkrechtebeenden();
  // Text, picture, table and diagram placed or edited by a click.
  bool textklick(int32_t xmo, int32_t ymo);
  bool bildklick(int32_t xmo, int32_t ymo);
  bool tabelleklick(int32_t xmo, int32_t ymo, bool diagramm);
  // The pen of the rubber drawings (pen 101, XOR) and back.
  void geiststiftan(bool schmal);
  void geiststiftaus();
  // The end of a click that opened a dialog: icons, repaint, button up.
  bool klickbeenden();
  int32_t geistalterstift = 1;
  // The ghost of the left drag is on the screen.
  bool geistsichtbar = false;
  // The node taken for a node drag, where it was (its undo step is made
  // when the drag moved it).
  double knotaltx = 0, knotalty = 0;

  // ---- fields, in declaration order ----
  std::string kennung_mincad01 = "MINCAD0001", kennung_mincad02 = "MINCAD0002", kennung_mincad03 = "MINCAD0003",
              kennung_mincad04 = "MINCAD0004", kennung_mincad05 = "MINCAD0005";
  std::string kennungkpfalt;
  std::string titel;
  std::string fname;     // title of the bar window
  std::string deskname;  // "MINCADCLASS" + name
  std::unique_ptr<TObjektliste> CObjektliste;
  std::unique_ptr<TUndoliste> CRedoliste, CUndoliste;
  plat::Hwnd hhwndmain = nullptr;
  plat::Hwnd hhwndback = nullptr;
  std::string datname, datpfad;
  std::array<rstifttype_ext, 4> stifte{};  // pens 1..3
  std::array<plat::Hwnd, mincadikonanzahl + 1> smarticon{};
  std::array<plat::Hbitmap, mincadikonanzahl + 1> iconbtdisable{};
  std::array<plat::Hbitmap, mincadikonanzahl + 1> iconbt{};
  bool ikonengeladen = false;
  std::array<float, 4> aktrmag{};
  std::array<float, 4> aktstrichellaenge{};
  std::array<int32_t, 4> aktmybits1{};
  std::array<int32_t, 4> aktartstrichel{};
  int32_t aktu_zeichenebene = 1;
  int32_t aktu_ladeneebene = 1;
  int32_t ohneshifttaste = 5;
  int32_t firstdxfnr = 0;
  int32_t spalten = 1;
  int32_t x = 0, y = 0, width = 0, height = 0;
  int32_t aktrechtecktuep = 1, aktkreistuep = 3;
  int32_t aktlinie = 0, akttext = 0, aktbitmap = 0, aktpolygon = 0, aktbezier = 0, akttabelle = 0, aktdiagramm = 0;
  int32_t aktstift = 1;
  int32_t x_oder_y = 3;
  int32_t zoomchar = 5;
  int32_t aktikongrp1 = 0, aktikongrp2 = 0, aktikongrp3 = 0, aktikongrp4 = 0;
  int32_t aktlmytbis1 = 0;
  MCtartcad artcad = MCnichts_;
  double xmove = 0, ymove = 0, zoomfaktor = 1.0, zoomx = 0, zoomy = 0;
  double aktgross = 3.0, aktwink = 0.0;
  double mx_mx = 1.0, my_my = 1.0;
  double breiteinmm = 0, hoeheinmm = 0;
  double breiteoffset = 0;
  int32_t mincad_zuzerst_zuletzt_bits = alleebenen;
  int32_t mincad_ebenen_darstellen_bits = alleebenen;
  int32_t datenaufzeichenebeneladen = 5;
  int32_t einfuegenundverschieben = 6;
  int32_t mitzusatzkoordangabe = 3;
  bool arbeitefuerQRVmincad = false;
  // The host's view of the editor's state (a menu's check mark) follows it:
  // called after each change of getaktiv, whatever switched it (the host's
  // command, the bar's close box, the bar switched off in its own dialog).
  std::function<void()> aktivgeaendert;
  bool binindxfdia = false;
  bool objektesave = true;
  bool lbuttonunten = false, rbuttonunten = false;
  tlinie_mincad linie_mincad;
  ttexte_mincad texte_mincad;
  std::unique_ptr<tbittmap> cladebittmap;
  tpolygon_mincad polygon_mincad;
  tucollectabstyledaten tabstyledaten;
  tucollecdiagrammstyledaten diastyledaten;
  tbezier_mincad bezier_mincad;
  std::string standardbitmapverzeichnis;
  std::string plotnamen;
  std::string koordtextx = "[m]", koordtexty = "[m]";
  bool war_in_domausrad = false;
  bool mybaugrube_rechts = false;
  bool shifttastewargedrueckt = false, horizontalverschieben = false, vertikalverschieben = false;
  bool fes_ist_was_selektiert = false;
  bool binpolygongeschlossen = false;
  bool kommeausladen = false;
  bool fpolyline = false;
  bool einfangen = false;
  bool fbinaktiv = false;
  bool linieanfendx = false, linieanfendy = false, neuzeichnen = false, verschieben = false;
  int32_t welchespezialfunktion = 1;
  int32_t aktu_auswahlebene = 0;
  int32_t aktu_reduzebene = 2, aktu_reihenfolgeebene = 1, combo_reihenfolgeebene = 1;
  int32_t wosenkrechteansetzen = 4;
  int32_t btrimmeninnenaussen = 6;
  int32_t bwaswieknacken = 3;
  int32_t beitrimmendialogzeigen = 5;
  int32_t MiniCADSchriftgroessenanpassen = 5;
  int32_t neuebildkoordinatenabfragen = 5;
  int32_t seleklinie = 6, selektext = 6, selekpolygon = 6, selekbezier = 6, selekbitmap = 6, selektabelle = 6,
          selekdiagramm = 6;
  int32_t sel_auswahlebene = 0;
  int32_t my_anzikons = mincadikonanzahl;
  int32_t bildimmerneuaufbauen = 5;
  int32_t alleimtrimfensterloeschen = 6;
  int32_t binintrimmenknacken = 0;
  int32_t bininsenkrechte = 0;
  int32_t nordpfeilmitN = 5, messlattenbeschriften = 5, artmesslatte = 3, messlatteoriginalhoehe = 5,
          fundamentschraffieren = 5;
  int32_t mitraster = 6;
  int32_t zoomobjektmitte = 5;
  int32_t windschrift = 0;
  int32_t welchegraph = 0;
  int32_t oldstrich = 0;
  int32_t xyfang = 9;
  int32_t farbpolynr = -1;
  int32_t MoveSelKn = -1, MoveSelKn_Move = -1, KNobjektnr = -1, KNknotnr = -1, AktBeziernr = -1;
  int32_t aktchsetnr = 1;
  int32_t anzkoordstellen = 2, anzwinkstellen = 1;
  int32_t xmaus1 = 0, ymaus1 = 0, xmaus2 = 0, ymaus2 = 0;
  int32_t anzverv = 1;
  int32_t x_als_datum = 6;
  std::array<double, 51> mdmy{};  // mdmy02 .. mdmy50 at index 2..50
  double hilfsenkx1 = 0, hilfsenky1 = 0, hilfsenkx2 = 0, hilfsenky2 = 0;
  double laengesenkrechte = 1.0, winkelsenkrechte = 90.0;
  double messlattenbreite = 0.2, messlattenlaenge = 1.0, messlattenschriftgroesse = 2.0, messlattenoffset = 0.0;
  double nordpfeilverhaeltnis = 0.33, nordpfeileinbuchtung = 0.2, nordpfeilschriftgroesse = 15.0;
  double fundamenthoehe = 0.8, fundamentwandbreite = 0.2;
  double MoveSelZoomFaktorX = 0, MoveSelZoomFaktorY = 0, Seldxundo = 0, Seldyundo = 0, MoveSelKnX = 0,
         MoveSelKnY = 0;
  double verhaelt = 1.0;
  double pel_pel = 0;
  double xma = 0, yma = 0, xmb = 1, ymb = 1;
  double xpa = 0, ypa = 0, xpb = 1, ypb = 1;
  double xraster = 2.0, yraster = 2.0;
  double drehwinkel = 45.0;
  double neigungderlinie = 0;
  double x1old = 0, y1old = 0, x2old = 0, y2old = 0, xbeweg = 0, ybeweg = 0, xbewegpos1 = 0, ybewegpos1 = 0;
  double xsel1 = 0, xsel2 = 0, ysel1 = 0, ysel2 = 0;
  double xakttext = 0, yakttext = 0, xaktlinie1 = 0, yaktlinie1 = 0, xaktlinie2 = 0, yaktlinie2 = 0;
  double fakx = 1, faky = 1;
  double dxverv = 1.0, dyverv = 1.0;
  double dxschriftgroesse = 1.0, dyschriftgroesse = 1.0;
  double xmaus1double = 0, xmaus2double = 0, ymaus1double = 0, ymaus2double = 0;
  double xpp1 = 0, ypp1 = 0, xpp2 = 1, ypp2 = 1;
  rcolor_ext fundamentfarbe{192, 192, 192}, messlattenfarbe1{0, 0, 0}, messlattenfarbe2{255, 255, 255},
      nordpfeilfarbe1{0, 0, 0}, nordpfeilfarbe2{255, 255, 255};
  float fundamentpenwidth = 0.2f, norpfeilpenwidth = 0.2f;
  std::array<std::array<int32_t, 6>, 2> bezwi4{};  // x, then y, points 1..5
  std::array<int32_t, 21> anzobjekteproebene{};   // layers 1..20
  std::array<uint8_t, 21> aktu_loeschebenen{};    // layers 1..20, 5/6
  plat::Hdc myitemStructhdc = nullptr;
  std::unique_ptr<tmytooltip> ctooltip;
  std::string stdname, stdpfad;
  // load: without its box (the reason stays in ladefehler), and only the
  // current format (the block inside a host file).
  bool ladenstumm = false, nuraktuellesformat = false;
  std::string ladefehler;
  std::string einstname, einstpfad;

 protected:
  // For subclasses with their own file extensions (a virtual call in the
  // constructor would reach this class's).
  tmincad(const std::string& pname, plat::Hwnd nhhwnd, int32_t nspalten, const std::string& stdext,
          const std::string& einstext);

 private:
  void anlegen(const std::string& pname, plat::Hwnd nhhwnd, int32_t nspalten, const std::string& stdext,
               const std::string& einstext);
  enum : int32_t { malealle, malezuerst, malezuletzt };
  void ebenengemalt(int32_t mode, int32_t schritt);
  void ikonenladen();
  void ikonenfreigeben();
};

// The editor shown (nullptr while none is).
extern tmincad* aktmincad;
// The shell's two editors: the plain one and the page editor the user sees.
extern tmincad* mymincad;

// A text of an editor (in its drawing or its undo and redo steps) or an
// editor's current font needs font slot n.
bool schriftslotgebraucht(int32_t n);

// A text in a field of the status bar (while there is one; field 0: none).
void mincadstatustext(int32_t feld, const std::string& text);

// The nine grips (w x h pixels) around a model rectangle, on the screen
// through the mapping of the editor shown; the pen is left black.
void umrissgriffezeichnen(int32_t w, int32_t h, double hoehe, double breite, double y, double x);

// Pen width of an old drawing-file pen number (0 -1.0, 1 0.1, 2 0.35, 3 0.5, else 0).
float altestiftbreite(int32_t nr);

// The picture dialog of a picture object (placing a new one or editing one):
// true on OK; hinvor asks for a move in the order (1..4) or onto a layer
// (above 4), geladen tells that the picture holds a loaded file afterwards.
// The picture's own dialog; tests put a script in its place.
extern std::function<bool(tbittmap& bild, int32_t& hinvor, int32_t ebene, bool& geladen)> bildpositionieren;
