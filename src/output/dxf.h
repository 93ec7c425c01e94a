#pragma once
// The DXF reader: a DXF drawing in its text form becomes line, text and
// polygon records of the drawing model, handed one by one to the three hooks
// of a subclass. The reader keeps no drawing of its own, only the entities of
// the block definitions while one file is read. Two-dimensional: z values are
// ignored and entities outside the x-y plane are skipped.
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <cstdint>
#include <map>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cadmodel/objekt.h"
#include "util/dateitext.h"
#include "util/werttypen.h"

class TObjektliste;

class tdxf {
 public:
  // Entity flags handed on with every record.
  static constexpr int32_t eigenefarbe = 1;  // layer not "0" or colour number not 0
  static constexpr int32_t ueberspringen = 2;  // hidden layer, paper space or another plane
  // Copies that block insertions may make in one import, and objects that
  // block definitions may hold: beyond them the import is incomplete.
  static constexpr int64_t maxeinfuegekopien = 1000000;
  static constexpr int32_t maxblockobjekte = 250000;

  tdxf();
  virtual ~tdxf();
  tdxf(const tdxf&) = delete;
  tdxf& operator=(const tdxf&) = delete;

  // The settings dialog, the file dialog and the import; false when a dialog
  // was cancelled or the file cannot be opened.
  virtual bool dodxf();
  // The import of one file without the dialogs (progress dialog, reading,
  // result message); false when the file cannot be opened.
  bool dxflesen(const std::string& datei);
  // The import of one file without any dialog or message; false when the
  // file cannot be read.
  bool dxfdateilesen(const std::string& datei);
  // The import of file bytes already in memory (no file, no message about it).
  void dxfbyteslesen(std::string_view bytes);
  // A file is read in pieces of this size: only the pieces that the entity
  // being read lies in are kept, not the whole file.
  size_t lesestueck = size_t(1) << 20;

  // The receivers. The record is the reader's working copy, reused at once;
  // a record whose flags hold ueberspringen must be ignored. A receiver that
  // cannot keep a record sets vollstaendiggeladen to false.
  virtual void addieretext(const ttexte_mincad& p, int32_t meibits) = 0;
  virtual void addierelinie(const tlinie_mincad& p, int32_t meibits) = 0;
  virtual void addierepolygon(const tpolygon_mincad& p, int32_t meibits) = 0;
  // Called once at the end of every import that opened its file.
  virtual void dxfmeldung();

  int32_t getanzbefehle() const { return anzbefehle; }
  // What went wrong in the last import, for the result message: the file
  // ended early, a pair was out of step, entities lay beyond the drawing's
  // range, texts lost characters; lines joined by "|", empty when nothing did.
  std::string lesebericht() const;

  // Coordinates beyond this (and sizes) leave the drawing's range: such
  // entities are skipped and counted.
  static constexpr double zeichnungsbereich = 1.0e12;

  // Settings of the dialog, kept between imports.
  int32_t alsanifontlesen = 6;  // 5: texts of files before R2007 are in the OEM code page
  int32_t autocad_kreisteilung = 60;
  int32_t mitstandardfarbelinien = 5, mitstandardfarbetexte = 5, mitstandardfarbefuellung = 6;
  int32_t trace_und_solid_alslinien = 6;
  rcolor_ext stdline{0, 0, 0}, stdtext{0, 0, 0}, stdpoly{0, 0, 0};
  double standardstiftbreite = 0.2;
  double faktorschriftgroesse = 1.0;
  std::string dxfname, dxfpfad;

  // State of the last import.
  bool vollstaendiggeladen = true;
  bool globalfehler = false;
  bool abgebrochen = false;
  bool utf8texte = false;  // $ACADVER R2007 or later
  std::string codepage;  // iconv name of $DWGCODEPAGE; empty without it
  bool vorzeitigesende = false;  // the file ended before its "0"/"EOF"
  int64_t endezeile = 0;  // the line after the last one read
  int64_t fehlerzeile = 0;  // the code line of a pair out of step, 0: none
  int64_t ausserhalb = 0;  // entities skipped beyond the drawing's range
  tdateitexte ersetzt;  // texts with characters the drawing's file cannot hold
  // Entities of the kinds the reader does not read, by kind, as often as the
  // drawing would show them: once in the entities section, once for each
  // insertion of a block that holds them. Hidden ones are not counted.
  using tartenzahl = std::map<std::string, int64_t>;
  tartenzahl nichtgelesen;
  double dxfblattbreite = 0.0, dxfblatthoehe = 0.0;
  double dxfxmin = 1.0, dxfymin = 1.0, dxfxmax = -1.0, dxfymax = -1.0;
  double faktorpapierbereich = 1.0;
  bool pltscalegesetzt = false;
  int32_t anzbefehle = 0;

 protected:
  // A text as it goes into a record: decoded by the file's version and the
  // OEM switch, with \U+XXXX escapes (and, for entity texts, %% codes) replaced.
  std::string textdekodieren(std::string_view roh) const;

 private:
  struct tlayer {
    std::string name, ltypename;
    int32_t farbnr = 1, meibits = 0;
  };
  struct tltype {
    std::string name;
    int32_t art = 0;
    double laenge = 5.0;
  };
  // x' = a x + b y + tx, y' = c x + d y + ty
  struct tabbildung {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    void anwenden(double& x, double& y) const {
      const double nx = a * x + b * y + tx;
      y = c * x + d * y + ty;
      x = nx;
    }
    tabbildung nach(const tabbildung& i) const {  // this after i
      return {a * i.a + b * i.c, a * i.b + b * i.d, c * i.a + d * i.c, c * i.b + d * i.d,
              a * i.tx + b * i.ty + tx, c * i.tx + d * i.ty + ty};
    }
  };
  struct treclinietexte {
    int32_t objnr1 = 0, objnr2 = 0;
    double x = 0.0, y = 0.0;
    std::string mylayername, bezei;
    bool binsichtbar = true;
    // Nested references whose block was not defined yet when this one was
    // read: the referenced block's points, less its base point, go through
    // abb into this block's coordinates.
    struct verweis {
      std::string name;
      tabbildung abb;
      double dre = 0.0, hfaktor = 1.0;  // text angle added, text height factor
    };
    std::vector<verweis> verweise;
    tartenzahl nichtgelesen;  // as in the block's objects, for each copy
  };
  struct tpaar {
    int32_t code;
    std::string_view wert;
    std::string_view roh;  // the value line as it stands, blanks kept
  };
  // Placement of one INSERT (and of a nested reference).
  struct teinfuegung {
    double x10 = 0, y20 = 0, f41 = 1, f42 = 1, a44 = 0, a45 = 0, dre = 0;
    int32_t spalten = 1, zeilen = 1;
    bool gespiegelt = false;
  };
  enum class ende { weiter, abschnitt, abbruch, fehler };

  // Reading.
  bool paarlesen();
  bool lesenbis0(std::vector<tpaar>& paare);
  bool ist(int32_t code, std::string_view wert) const { return akt.code == code && akt.wert == wert; }
  bool abbruchfrage();
  void befehlzaehlen(std::string_view name);
  void fortschrittzeigen();
  void treiber();
  bool headerlesen();
  bool tableslesen();
  bool blockslesen();
  ende objektelesen();
  void blockschliessen();
  void aufraeumen();

  // Lookups.
  const tlayer* ebene(std::string_view name) const;
  bool ebenesichtbar(std::string_view name) const;
  void ebenenfarbe(std::string_view name, int32_t& artst, rcolor_ext& farbe, float& laenge) const;
  void linientyp(std::string_view name, int32_t& artst, float& laenge) const;
  const treclinietexte* blocksuchen(std::string_view name) const;

  // Entities; each starts at its "0"/name pair and leaves the next "0" pair current.
  bool entitaetlesen(std::string_view name, int32_t& polyflags);
  // An entity of a kind that is not read: passed over and counted; false
  // when the data end inside it.
  bool uebergehen(std::string_view name);
  void nichtgelesenzaehlen(const tartenzahl& arten, int64_t mal);
  std::vector<tpaar> paare1, paare2;
  void textlesen(const std::vector<tpaar>& p, bool attrib);
  void linielesen(const std::vector<tpaar>& p, bool punkt);
  void kreislesen(const std::vector<tpaar>& p);
  void bogenlesen(const std::vector<tpaar>& p);
  void ellipselesen(const std::vector<tpaar>& p);
  void splinelesen(const std::vector<tpaar>& p);
  void solidlesen(const std::vector<tpaar>& p, std::string_view name);
  void polylinelesen(const std::vector<tpaar>& p, int32_t& polyflags);
  bool vertexlesen(int32_t polyflags);
  void lwpolylinelesen(const std::vector<tpaar>& p);
  bool insertlesen(bool dimension);

  // Common rules of the entity readers.
  struct tgemein {
    int32_t flags = 0;
    rcolor_ext farbe{0, 0, 0};
    int32_t artst = 0;
    float laenge = 5.0f;
    std::string_view layername = "0";
    bool spiegeln = false;  // extrusion (0, 0, -1)
    bool farbegesetzt = false;  // colour number 62 other than BYLAYER
  };
  bool gemeinsam(tgemein& g, const tpaar& q, int32_t standard, const rcolor_ext& stdfarbe);
  void objektzuruecksetzen();
  bool zahl(std::string_view w, double& z);
  int32_t ganzzahl(std::string_view w);

  // Output.
  void bogensegmente(double cx, double cy, double rx, double ry, double a1, double a2, int32_t flags, bool spiegeln);
  bool ausbuchtungsbogen(bool breit, int32_t flags, double x1, double y1, double x2, double y2, double b, double w1,
                         double w2, const rcolor_ext& fuellfarbe, bool spiegeln);
  void breiterbogen(double cx, double cy, double r, double a1, double a2, double w1, double w2, bool spiegeln);
  void breitesegment(double x1, double y1, double x2, double y2, double w1, double w2, bool spiegeln);
  void segmentzeichnen(double x1, double y1, double x2, double y2, double w1, double w2, double b, int32_t flags,
                       const rcolor_ext& vertexfarbe, bool spiegeln);
  void solidausgeben(int32_t flags, const rcolor_ext& farbe, bool spiegeln);
  void polygonstil(bool gefuellt);
  void gibtext(const ttexte_mincad& t, int32_t flags);
  void giblinie(const tlinie_mincad& l, int32_t flags);
  void gibpolygon(const tpolygon_mincad& p, int32_t flags);
  void blockablegen(const tobjekt_mincad& o, int32_t flags);
  // One placement of a block's objects: the mapping, the text angle added,
  // the text height factor.
  struct tlage {
    tabbildung abb;
    double dre = 0.0, hfaktor = 1.0;
    bool gespiegelt = false;
  };
  std::vector<tlage> lagen(const teinfuegung& e, double bx, double by);
  bool einfuegen(size_t block, const std::vector<tlage>& l, const tgemein& g, std::vector<size_t>& pfad);
  bool objektekopieren(const treclinietexte& q, const std::vector<tlage>& l, const tgemein& g);

  // The data and the position of the pair reader: the bytes in memory, or
  // the piece of the file read last.
  std::string_view daten;
  size_t pos = 0;
  tpaar akt{-1, {}, {}};
  int64_t zeilennr = 0;  // lines read so far
  // Lines that held carriage returns inside or ran across two pieces.
  std::deque<std::string> ohnecr;
  std::FILE* quelle = nullptr;  // the file being read, or none
  bool lesefehler = false;
  std::deque<std::string> stuecke;  // the pieces of the file still referred to
  bool dateioeffnen(const std::string& datei);
  void dateiimport();
  bool nachladen();
  bool zeilelesen(std::string_view& roh, std::string_view& z);
  // Where no pair but the current one is referred to any more.
  void stueckefreigeben();

  std::vector<tlayer> layer;
  std::unordered_map<std::string, size_t> layerindex;
  std::vector<tltype> ltype;
  std::unordered_map<std::string, size_t> ltypeindex;
  std::vector<treclinietexte> bloecke;
  std::unordered_map<std::string, size_t> blockindex;
  int64_t offenerblock = -1;  // index of the block being defined
  std::unique_ptr<TObjektliste> MyDxfObjektListe;
  int64_t kopien = 0;
  int64_t verweiszahl = 0;  // references remembered in all blocks

  bool fuerinsert = false, binindoblocks = false;
  // Polyline state kept from the header to its vertices.
  bool polygongeschlossen = false;
  double stdanfdickepolyline_als_poly = 0.0, stdenddickepolyline_als_poly = 0.0;
  bool polyspiegeln = false;
  bool polyfarbeeigen = false;
  rcolor_ext polyfarbe{0, 0, 0};
  int32_t polyartst = 0;
  float polylaenge = 5.0f;

  // Working records.
  tlinie_mincad linie;
  ttexte_mincad texte;
  tpolygon_mincad mypolygon_mincad;
  tlinie_mincad tmpl;
  ttexte_mincad tmpt;
  tpolygon_mincad tmpy;
  double arcxm = 0, arcym = 0, arcrad = 1, arcanf = 0, arcend = 0;
  double solx[4] = {0, 0, 0, 0}, soly[4] = {0, 0, 0, 0};
  bool zahlfehler = false;  // a value of the current entity was not finite
  bool verworfen = false;  // the current entity left the drawing's range
  bool imbereich(double v) { return std::fabs(v) <= zeichnungsbereich; }
  bool bereichpruefen(std::initializer_list<double> werte);

  // Progress.
  int64_t naechsteabfrage = 0;  // steady-clock milliseconds of the next poll
  std::string letzterbefehl;
  bool fortschrittoffen = false;
};
