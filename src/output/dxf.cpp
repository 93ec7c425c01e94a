// The DXF reader: dialog, pair reader, sections, tables, blocks and the
// entity loop. The entity readers are in dxfelemente.cpp.
#include "output/dxf.h"

#include <chrono>
#include <cmath>
#include <charconv>
#include <cctype>
#include <cstring>

#include "cadmodel/objektliste.h"
#include "dialogs/abbruchdialog.h"
#include "dialogs/diavemo.h"
#include "output/acifarben.h"
#include "platform/codec.h"
#include "util/dateidialoge.h"
#include "util/globale.h"
#include "util/meldung.h"
#include "util/systemabfragen.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

namespace {

// The caller passes an unsigned char, so bytes from 0x80 up, which belong to accented or UTF-8
// characters, never count as blank.
bool leer(unsigned char c) { return c <= 0x20 || c == 0x7F; }

std::string_view getrimmt(std::string_view s) {
  size_t a = 0, e = s.size();
  while (a < e && leer(static_cast<unsigned char>(s[a]))) ++a;
  while (e > a && leer(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(a, e - a);
}

// A group code as the file writes it: digits without a leading zero (so "08"
// is no code); -1 for anything else.
int32_t gruppencode(std::string_view s) {
  // Five digits at most keep c at or below 99999, so the sum below cannot overflow. A lone "0"
  // passes, because the leading-zero test needs a second character.
  if (s.empty() || s.size() > 5 || (s[0] == '0' && s.size() > 1)) return -1;
  int32_t c = 0;
  for (char ch : s) {
    if (ch < '0' || ch > '9') return -1;
    c = c * 10 + (ch - '0');
  }
  return c;
}

// Digits, perhaps after a minus: a group code even where the reader does not
// know it ("08", "-1").
bool codeform(std::string_view s) {
  // A minus on its own leaves nothing and is no code. paarlesen uses this to tell an unknown code,
  // whose pair is read as -1, from a value that stands where a code belongs.
  if (!s.empty() && s[0] == '-') s.remove_prefix(1);
  if (s.empty()) return false;
  for (char ch : s)
    if (ch < '0' || ch > '9') return false;
  return true;
}

// The steady clock does not jump when the system time is set, so the polling interval of
// abbruchfrage stays true.
int64_t jetztms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int hexwert(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// \U+XXXX escapes of the file's texts as the characters they name.
std::string unicodeescapes(const std::string& s) {
  if (s.find("\\U+") == std::string::npos) return s;
  std::string r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    // The bound makes s[i + 6], the last of the four hex digits, a valid index. "\U+00E4" is seven
    // characters: six are skipped here and the seventh by the loop's own step.
    if (s[i] == '\\' && i + 6 < s.size() + 0 && s[i + 1] == 'U' && s[i + 2] == '+') {
      uint32_t c = 0;
      bool gut = true;
      for (size_t k = 3; k < 7; ++k) {
        int h = hexwert(s[i + k]);
        if (h < 0) {
          gut = false;
          break;
        }
        c = c * 16 + uint32_t(h);
      }
      // Zero and the surrogate range D800..DFFF name no character that could stand in a text; such
      // an escape stays in the text as written, as does one with a bad digit.
      if (gut && c != 0 && (c < 0xD800 || c > 0xDFFF)) {
        plat::appendUtf8(r, c);
        i += 6;
        continue;
      }
    }
    r += s[i];
  }
  return r;
}

// A kind of entity that the drawing shows on its own. The end of a polyline's
// or an insertion's attribute run and the attributes (read with their
// insertion) are not; nor, in a block, the attribute definitions, which the
// insertions' attributes stand for. Names that no entity has (section and
// table words, damaged names) are not counted either.
bool elementart(std::string_view name, bool imblock) {
  if (name.empty() || name.size() > 40 || name == "SEQEND" || name == "ATTRIB" || name == "ENDBLK" ||
      name == "ENDSEC" || name == "EOF" || name == "SECTION" || name == "BLOCK" || name == "TABLE" ||
      name == "ENDTAB" || (imblock && name == "ATTDEF"))
    return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

// The iconv name of a code page as $DWGCODEPAGE names it ("ANSI_1252",
// "DOS850", "ISO8859-1", ...); empty when there is none or iconv lacks it.
std::string zeichensatzname(std::string_view dxf) {
  std::string n;
  for (char c : dxf) n += char(std::toupper(static_cast<unsigned char>(c)));
  std::string name;
  // Gives "CP" and the digits from position ab on, or nothing when anything but digits follows:
  // "ANSI_1252" gives "CP1252", "DOS850" gives "CP850".
  auto nummer = [&](size_t ab) {
    const std::string r = n.substr(ab);
    return !r.empty() && r.find_first_not_of("0123456789") == std::string::npos ? "CP" + r : std::string();
  };
  if (n.rfind("ANSI_", 0) == 0) name = nummer(5);
  else if (n.rfind("DOS", 0) == 0) name = nummer(3);
  else if (n.rfind("ISO8859-", 0) == 0 || n.rfind("ISO8859_", 0) == 0) name = "ISO-8859-" + n.substr(8);
  else if (n == "MACINTOSH" || n == "UTF-8" || n == "UTF8") name = n == "MACINTOSH" ? n : "UTF-8";
  // CP1252 needs no test, since textdekodieren converts it with cp1252ToUtf8 and not by the name.
  // Every other name is tried once here, so that an unusable one is dropped before any text
  // depends on it.
  if (name.empty() || name == "CP1252") return name;
  std::string probe;
  return plat::charsetToUtf8("", name, probe) ? name : std::string();
}

}  // namespace

tdxf::tdxf()
    : dxfname(startordner + "NONAME.DXF"), dxfpfad(startordner + "NONAME.DXF") {
  linie_mincad_vorbelegen(linie);
  linie.penw = float(standardstiftbreite);
  texte_mincad_vorbelegen(texte);
  for (tpolygon_mincad* p : {&mypolygon_mincad, &tmpy}) {
    polygon_mincad_vorbelegen(*p);
    p->schraffieren = 0;
    p->fuellfarbe = {0, 0, 0};
    p->fuellen = 5;
    p->mitumriss = 6;
  }
}

tdxf::~tdxf() = default;

// ---------------------------------------------------------------- dialog

bool tdxf::dodxf() {
  // Each round builds the dialog anew from the members. A bad entry or a press on a colour button
  // therefore only has to store what was typed and continue; the next round shows it again.
  vollstaendiggeladen = true;
  tdiavemo& d = *mydiavemo;
  while (true) {
    d.init(blattfenster, "DXF-Import einstellen", 0);
    const int32_t noem = d.add(0, 0, "Texte in DXF-Datei im &OEM-Format", alsanifontlesen, 0);
    d.add(0, 32, "Faktor Schriftgröße [-]:", 1, 0);
    const int32_t nfaktor = d.add(200, 32, reellzahltext(7, 4, faktorschriftgroesse), 3, 1);
    d.add(0, 64, "Stiftbreite [mm]:", 1, 0);
    const int32_t nstift = d.add(200, 64, reellzahltext(7, 4, standardstiftbreite), 3, 1);
    const int32_t nsolid = d.add(0, 96, "&Befehle \"TRACE\" und \"SOLID\" ohne Füllung", trace_und_solid_alslinien, 0);
    struct farbwahl {
      const char* text;
      const char* name;
      rcolor_ext* farbe;
      int32_t* schalter;
      int32_t knopf = 0, haken = 0;
    };
    // Each row points at the members themselves, so the checkbox states and the chosen colours are
    // written straight into them, with no copying back.
    farbwahl f[3] = {{"Standard-Linienfarbe", "Linienfarbe", &stdline, &mitstandardfarbelinien},
                     {"Standard-Textfarbe  ", "Textfarbe", &stdtext, &mitstandardfarbetexte},
                     {"Standard-Füllfarbe  ", "Füllfarbe", &stdpoly, &mitstandardfarbefuellung}};
    int32_t y = 132;
    for (farbwahl& w : f) {
      w.knopf = d.addfarbbutton(0, y, w.text, 9, "DDD", w.farbe->r, w.farbe->g, w.farbe->b, 0);
      w.haken = d.add(250, y, "verwenden", *w.schalter, 0);
      d.verkn(w.haken, w.knopf);
      y += 32;
    }
    d.add(0, 244, "&OK      ", 8, 0);
    const int32_t nabbruch = d.add(150, 244, "&Abbruch ", 7, 0);
    const int32_t n = d.doit(false);
    // Left before any field is read: the settings stay as the round before stored them, which may
    // already include a colour chosen in this dialog.
    if (n == nabbruch || n < 1) return false;

    alsanifontlesen = d.getbool56(noem);
    trace_und_solid_alslinien = d.getbool56(nsolid);
    for (farbwahl& w : f) *w.schalter = d.getbool56(w.haken);
    double faktor = faktorschriftgroesse;
    d.getdoub(nfaktor, faktor);
    // Written as a negated comparison so that NaN is refused too, which a plain test for less than
    // zero would let through.
    if (!(faktor >= 0.0)) {
      dialogmeldungton("Fehler", "Faktor < 0.0 !|", "OK      |", 1, 0);
      continue;
    }
    faktorschriftgroesse = faktor;
    double stift = standardstiftbreite;
    d.getdoub(nstift, stift);
    // A width that is zero, negative or not finite becomes 0.0, without a message.
    standardstiftbreite = stift > 0.0 && std::isfinite(stift) ? stift : 0.0;
    // A width above 2.0 goes on only with the first button. With the other the dialog opens again,
    // and the value typed is still shown because it is stored already.
    if (standardstiftbreite > 2.0 &&
        dialogmeldung("Bestätigen", "Stiftbreite wirklich > 2.0 mm !|", "OK      |Abbruch|", 1, 0) != 1)
      continue;
    bool farbe = false;
    for (farbwahl& w : f) {
      if (n != w.knopf) continue;
      farbewaehlen(w.farbe->r, w.farbe->g, w.farbe->b, w.name, 0);
      farbe = true;
    }
    if (farbe) continue;
    break;
  }
  // Working on copies keeps the last path and name when the file choice is cancelled.
  std::string pfad = dxfpfad, name = dxfname;
  if (!dateiwaehlen(pfad, name)) return false;
  dxfpfad = pfad;
  dxfname = name;
  return dxflesen(dxfname);
}

// The "|" ends a line in the message box, so an empty report must not add one.
void tdxf::dxfmeldung() {
  const std::string b = lesebericht();
  dialogmeldung("DXF-Import", ganzzahltext(anzbefehle, 0) + " Befehle gelesen |" + (b.empty() ? "" : b + "|"),
                "OK      |", 1, 0);
}

std::string tdxf::lesebericht() const {
  std::string b;
  auto zeile = [&](const std::string& z) { b += (b.empty() ? "" : "|") + z; };
  // At most one of these two lines appears: a broken pair sequence takes precedence over an early
  // end.
  if (fehlerzeile > 0)
    zeile("Datei beschädigt: Zeile " + ganzzahltext(int32_t(std::min<int64_t>(fehlerzeile, INT32_MAX)), 0) +
          " ist kein Gruppencode !");
  else if (vorzeitigesende)
    zeile("Datei endet vorzeitig in Zeile " + ganzzahltext(int32_t(std::min<int64_t>(endezeile, INT32_MAX)), 0) +
          " !");
  if (ausserhalb > 0)
    zeile(ganzzahltext(int32_t(std::min<int64_t>(ausserhalb, INT32_MAX)), 0) +
          " Elemente außerhalb des Zeichnungsbereichs übergangen !");
  if (ersetzt.geaendert() > 0) zeile(ersetzt.berichtzeile());
  // The kinds not read, a few to a line, so that the box stays narrow.
  constexpr size_t artenjezeile = 5;
  std::string arten;
  size_t n = 0;
  // Seven kinds give two lines: when the sixth is reached, the first five are put out with a
  // comma, and the last two follow after the loop with " !". The heading stands only before the
  // very first kind, where n is 0.
  for (const auto& [art, anzahl] : nichtgelesen) {
    if (n > 0 && n % artenjezeile == 0) {
      zeile(arten + ",");
      arten.clear();
    }
    arten += (arten.empty() ? (n == 0 ? "Nicht gelesene Elemente: " : "") : ", ") +
             ganzzahltext(int32_t(std::min<int64_t>(anzahl, INT32_MAX)), 0) + " " + art;
    ++n;
  }
  if (n > 0) zeile(arten + " !");
  return b;
}

// ---------------------------------------------------------------- import

bool tdxf::dxflesen(const std::string& datei) {
  vollstaendiggeladen = true;
  if (!dateioeffnen(datei)) {
    dialogmeldungton("Fehler", "Kann Datei |" + datei + "|" + "nicht öffnen !|", "OK      |", 1, 0);
    return false;
  }
  // The dialog is made once and used again by later imports, hence the texts are set anew each
  // time.
  if (!myabbruchdialog) myabbruchdialog = new tabbruchdialog("DXF-Import", "", "");
  myabbruchdialog->starten(2);
  myabbruchdialog->setzefragetext("DXF-Import abbrechen ?", 0);
  myabbruchdialog->setzefenstertext("DXF-Import", 0);
  // Only while this flag is set does abbruchfrage touch the dialog. The zero in naechsteabfrage
  // makes its first call poll at once.
  fortschrittoffen = true;
  naechsteabfrage = 0;
  dateiimport();
  fortschrittoffen = false;
  myabbruchdialog->beenden();
  dxfmeldung();
  return true;
}

// The same import without dialog, progress window or report: the result is only whether the file
// could be opened; how the reading went is told by lesebericht.
bool tdxf::dxfdateilesen(const std::string& datei) {
  if (!dateioeffnen(datei)) return false;
  dateiimport();
  return true;
}

// The file is read piece by piece as the import goes; the first piece now,
// so that a file that cannot be read is told as one.
bool tdxf::dateioeffnen(const std::string& datei) {
  stuecke.clear();
  lesefehler = false;
  quelle = std::fopen(datei.c_str(), "rb");
  // An empty file counts as opened, as nachladen then returns false without a read error; the
  // import that follows reports its early end. Only a real read error on the first piece is
  // treated like a file that does not open.
  if (quelle && (nachladen() || !lesefehler)) return true;
  if (quelle) std::fclose(quelle);
  quelle = nullptr;
  stuecke.clear();
  return false;
}

void tdxf::dateiimport() {
  // The first piece was loaded by dateioeffnen, which must have succeeded before. The pieces are
  // dropped only after the import, because its views point into them.
  dxfbyteslesen(stuecke.empty() ? std::string_view() : std::string_view(stuecke.back()));
  std::fclose(quelle);
  quelle = nullptr;
  stuecke.clear();
}

// Everything an earlier import left is reset, so one object can read several files. The bytes may
// also come from memory: without an open quelle, nachladen returns false and the import ends with
// these bytes. They must outlive the call, as they are not copied.
void tdxf::dxfbyteslesen(std::string_view bytes) {
  vollstaendiggeladen = true;
  faktorpapierbereich = 1.0;
  globalfehler = abgebrochen = utf8texte = pltscalegesetzt = vorzeitigesende = false;
  codepage.clear();
  endezeile = fehlerzeile = ausserhalb = zeilennr = 0;
  ersetzt = {};
  nichtgelesen.clear();
  fuerinsert = binindoblocks = false;
  anzbefehle = 0;
  letzterbefehl.clear();
  layer.clear();
  layerindex.clear();
  ltype.clear();
  ltypeindex.clear();
  bloecke.clear();
  blockindex.clear();
  offenerblock = -1;
  kopien = verweiszahl = 0;
  MyDxfObjektListe = std::make_unique<TObjektliste>();
  daten = bytes;
  pos = 0;
  // Code -1 matches no test for a group code, so nothing is mistaken for a pair before the first
  // one is read.
  akt = {-1, {}, {}};
  treiber();
  aufraeumen();
}

// Blocks hold index ranges into the object list and are therefore dropped together with it. The
// counters and the list of kinds not read stay, since lesebericht needs them after the import.
void tdxf::aufraeumen() {
  bloecke.clear();
  blockindex.clear();
  offenerblock = -1;
  MyDxfObjektListe.reset();
  ohnecr.clear();
  daten = {};
  pos = 0;
  akt = {-1, {}, {}};
}

// ---------------------------------------------------------------- pairs

// The next piece of the file as the data; false at its end (or when it
// cannot be read: the import then ends early).
bool tdxf::nachladen() {
  // A read error is remembered, so no further read is tried after one.
  if (!quelle || lesefehler || lesestueck == 0) return false;
  std::string s(lesestueck, '\0');
  const size_t n = std::fread(s.data(), 1, s.size(), quelle);
  if (n == 0) {
    lesefehler = std::ferror(quelle) != 0;
    return false;
  }
  s.resize(n);
  // The piece is appended and the earlier ones are kept, because pairs already read still point
  // into them. They go only in stueckefreigeben.
  stuecke.push_back(std::move(s));
  daten = stuecke.back();
  pos = 0;
  return true;
}

// Views from earlier pairs, such as those lesenbis0 collected, may die here. Call it only between
// entities or sections, when nothing but akt is still needed.
void tdxf::stueckefreigeben() {
  // The current pair lies in the last piece or in the last line kept aside;
  // after an early end it may not, but nothing is read any more.
  if (vorzeitigesende || fehlerzeile > 0) return;
  if (stuecke.size() > 1) stuecke.erase(stuecke.begin(), stuecke.end() - 1);
  if (ohnecr.size() > 1) ohnecr.erase(ohnecr.begin(), ohnecr.end() - 1);
}

// One line up to its LF (or the end of the data); false when it has none.
bool tdxf::zeilelesen(std::string_view& roh, std::string_view& z) {
  // roh becomes the line without its line end, z the same line without blanks around it. Both are
  // views into the current piece or into ohnecr.
  const size_t rest = daten.size() - pos;
  const char* a = daten.data() + pos;
  const void* lf = std::memchr(a, '\n', rest);
  const size_t n = lf ? size_t(static_cast<const char*>(lf) - a) : rest;
  pos += lf ? n + 1 : n;
  ++zeilennr;
  roh = std::string_view(a, n);
  bool mitlf = lf != nullptr;
  // No LF in the rest of this piece. nachladen replaces daten and pos, but roh stays valid since
  // the old piece is kept. With "ENTI" at the end of one piece and "TIES" with its LF at the start
  // of the next, the joined line is "ENTITIES" and pos becomes 5. The loop also covers a line
  // longer than a whole piece.
  if (!mitlf && nachladen()) {
    // The line goes on in the next pieces: joined, it is kept aside.
    std::string ganz(roh);
    do {
      const void* e = std::memchr(daten.data(), '\n', daten.size());
      const size_t m = e ? size_t(static_cast<const char*>(e) - daten.data()) : daten.size();
      ganz.append(daten.data(), m);
      pos = e ? m + 1 : m;
      mitlf = e != nullptr;
    } while (!mitlf && nachladen());
    ohnecr.push_back(std::move(ganz));
    roh = ohnecr.back();
  }
  if (!roh.empty() && roh.back() == '\r') roh.remove_suffix(1);
  // Further CRs inside the line are taken out in a copy, which ohnecr owns so that the view stays
  // valid.
  if (std::memchr(roh.data(), '\r', roh.size())) {
    std::string ohne;
    for (char c : roh)
      if (c != '\r') ohne += c;
    ohnecr.push_back(std::move(ohne));
    roh = ohnecr.back();
  }
  z = getrimmt(roh);
  // False means that the data ended before a LF. paarlesen takes that as an early end for a code
  // line but accepts it for a value line.
  return mitlf;
}

bool tdxf::paarlesen() {
  std::string_view code, wert, roh;
  const bool da = pos < daten.size() || nachladen();
  // The last test loads the next piece before the value is read. So a value line must exist, and
  // it begins in the newest piece, on which stueckefreigeben relies.
  if (!da || !zeilelesen(roh, code) || !(pos < daten.size() || nachladen())) {
    // The data ended before the "0"/"EOF" pair, or inside a pair.
    globalfehler = vorzeitigesende = true;
    endezeile = zeilennr + 1;
    return false;
  }
  const int32_t c = gruppencode(code);
  // A code such as "08" or "-1" passes with c as -1. Its value line is still read, which keeps the
  // pairs in step.
  if (c < 0 && !codeform(code)) {
    // A value where a group code belongs: the pairs are out of step, and
    // nothing read from here on would mean what it says.
    globalfehler = true;
    fehlerzeile = zeilennr;
    return false;
  }
  // The result is ignored on purpose: the final "EOF" may stand in a last line without a LF.
  zeilelesen(roh, wert);
  akt = {c, wert, roh};
  return true;
}

// On true, akt holds the pair with code 0 that begins the next entity; it is not in paare. The
// entries are views and live only until the next stueckefreigeben.
bool tdxf::lesenbis0(std::vector<tpaar>& paare) {
  paare.clear();
  while (true) {
    if (!paarlesen()) return false;
    if (akt.code == 0) return true;
    paare.push_back(akt);
  }
}

bool tdxf::zahl(std::string_view w, double& z) {
  // std::from_chars takes no leading plus sign, so it is removed first.
  if (!w.empty() && w[0] == '+') w.remove_prefix(1);
  double v = 0.0;
  const auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  if (ec == std::errc::result_out_of_range || (ec == std::errc() && !std::isfinite(v))) {
    // Refused before it reaches any geometry: the entity is dropped.
    zahlfehler = true;
    z = 0.0;
    return false;
  }
  // The whole text must be a number: "12abc" is refused with z at 0. Unlike a number out of range,
  // this does not set zahlfehler.
  if (ec != std::errc() || p != w.data() + w.size() || w.empty()) {
    z = 0.0;
    return false;
  }
  z = v;
  return true;
}

// Gives 0 for anything that is not wholly an int32_t, so "70.0" and a number too large both read
// as 0. A caller that must tell these from a true 0 needs another function.
int32_t tdxf::ganzzahl(std::string_view w) {
  if (!w.empty() && w[0] == '+') w.remove_prefix(1);
  int32_t v = 0;
  const auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  return ec == std::errc() && p == w.data() + w.size() ? v : 0;
}

// ---------------------------------------------------------------- progress

bool tdxf::abbruchfrage() {
  if (!fortschrittoffen || !myabbruchdialog) return false;
  const int64_t t = jetztms();
  // Polled at most every 50 ms, because the readers ask before every entity and redrawing the
  // window each time would slow the import.
  if (t < naechsteabfrage) return false;
  naechsteabfrage = t + 50;
  fortschrittzeigen();
  if (myabbruchdialog->abbrechen()) abgebrochen = true;
  return abgebrochen;
}

// The name is copied, since the piece it points into may be released before the window shows it.
// Without a window the copy is saved.
void tdxf::befehlzaehlen(std::string_view name) {
  ++anzbefehle;
  if (fortschrittoffen && letzterbefehl != name) letzterbefehl = name;
}

void tdxf::fortschrittzeigen() {
  myabbruchdialog->setzetext(uebersetzedialog("Befehl-Nr. ") + ganzzahltext(anzbefehle, 0), 1, 1);
  myabbruchdialog->setzetext(uebersetzedialog("Befehl: ") + letzterbefehl, 2, 1);
}

// ---------------------------------------------------------------- sections

void tdxf::treiber() {
  // Finds each SECTION and hands it to its reader. Sections without a reader are passed over pair
  // by pair, as nothing in them matches until the next SECTION or the EOF.
  while (true) {
    stueckefreigeben();
    if (abbruchfrage()) return;
    if (!paarlesen()) return;
    if (ist(0, "EOF")) return;
    if (!ist(0, "SECTION")) continue;
    if (!paarlesen()) return;
    if (akt.code != 2) continue;
    if (akt.wert == "HEADER") {
      if (!headerlesen()) return;
    } else if (akt.wert == "TABLES") {
      if (!tableslesen()) return;
    } else if (akt.wert == "BLOCKS") {
      if (!blockslesen()) return;
    } else if (akt.wert == "ENTITIES") {
      // Both flags may still be set from the BLOCKS section; entities read here belong to no
      // block.
      fuerinsert = binindoblocks = false;
      if (objektelesen() != ende::abschnitt) return;
    }
  }
}

bool tdxf::headerlesen() {
  // Without limits in the header these values give a sheet of -1 - 1 = -2 in both directions, a
  // negative size that no proper pair of limits yields. Limits of 0 and 420 give 420.
  dxfxmax = dxfymax = -1.0;
  dxfxmin = dxfymin = 1.0;
  if (!paarlesen()) return false;
  while (!ist(0, "ENDSEC")) {
    // The view outlives the pairs read below only because no piece is released while the header is
    // read.
    const std::string_view v = akt.wert;
    if (akt.code == 9 && (v == "$LIMMIN" || v == "$LIMMAX" || v == "$PSLTSCALE" || v == "$LTSCALE" ||
                          v == "$ACADVER" || v == "$DWGCODEPAGE")) {
      while (true) {
        if (!paarlesen()) return false;
        // The pair that ends this variable may be the next variable or the ENDSEC. It stays in
        // akt, and the outer loop looks at it without reading on.
        if (akt.code == 0 || akt.code == 9) break;
        double z = 0.0;
        const bool limmin = v == "$LIMMIN", limmax = v == "$LIMMAX";
        if ((limmin || limmax) && (akt.code == 10 || akt.code == 20)) {
          // The result need not be tested, since zahl leaves 0 in z when it fails.
          zahl(akt.wert, z);
          (akt.code == 10 ? (limmin ? dxfxmin : dxfxmax) : (limmin ? dxfymin : dxfymax)) = z;
        } else if (v == "$PSLTSCALE" && akt.code == 70) {
          // The flag is set when the value is 0, not when it is 1.
          pltscalegesetzt = ganzzahl(akt.wert) == 0;
        } else if (v == "$LTSCALE" && akt.code == 40) {
          faktorpapierbereich = zahl(akt.wert, z) ? z : 1.0;
        } else if (v == "$ACADVER" && akt.code == 1) {
          // Texts of release 2007 (AC1021) and later are UTF-8.
          const std::string_view s = akt.wert;
          // "AC1021" gives 1021 and switches to UTF-8; "AC1015" gives 1015 and leaves the code
          // page to decide.
          utf8texte = s.size() >= 6 && s.substr(0, 2) == "AC" && ganzzahl(s.substr(2)) >= 1021;
        } else if (v == "$DWGCODEPAGE" && akt.code == 3) {
          codepage = zeichensatzname(akt.wert);
        }
      }
      // A bad number in the header must not make the first entity count as faulty.
      zahlfehler = false;
      if (v != "$ACADVER" && v != "$DWGCODEPAGE") befehlzaehlen(v);
      continue;
    }
    if (!paarlesen()) return false;
  }
  dxfblattbreite = dxfxmax - dxfxmin;
  dxfblatthoehe = dxfymax - dxfymin;
  return true;
}

bool tdxf::tableslesen() {
  if (!paarlesen()) return true;
  while (!ist(0, "ENDSEC")) {
    if (ist(0, "LTYPE") || ist(0, "LAYER")) {
      const bool lt = akt.wert == "LTYPE";
      const std::string_view eintrag = akt.wert;
      bool offen = false;
      while (true) {
        if (!paarlesen()) {
          befehlzaehlen(eintrag);
          return true;
        }
        // A further entry of the same kind continues this loop. Its pairs are ignored until its
        // name comes, or they would change the entry before it.
        if (akt.code == 0) {
          if (akt.wert != eintrag) break;
          offen = false;
          continue;
        }
        if (akt.code == 2) {
          const std::string name(akt.wert);
          if (lt) {
            // With a name given twice, emplace keeps the index of the first entry. The second is
            // still appended and takes its own values, so it cannot alter the first.
            ltype.push_back({name, 0, 5.0});
            ltypeindex.emplace(name, ltype.size() - 1);
          } else {
            layer.push_back({name, "", 1, 0});
            layerindex.emplace(name, layer.size() - 1);
          }
          offen = true;
          continue;
        }
        if (!offen) continue;
        if (lt) {
          tltype& t = ltype.back();
          if (akt.code == 3) {
            const std::string_view s = akt.wert;
            // The order of the tests decides: two dots in a row win over everything, then dashes
            // with gaps, then dash and dot. "__ __ __" gives 1, "__ . __ . __" gives 2, and a
            // description without a known pattern 0.
            t.art = s.find("..") != s.npos                                        ? 3
                    : (s.find("_ _") != s.npos || s.find("- -") != s.npos)       ? 1
                    : (s.find("__ .") != s.npos || s.find("-- .") != s.npos)     ? 2
                                                                                  : 0;
          } else if (akt.code == 40) {
            double z = 0.0;
            // The length is held to 5..10: 3.2 becomes 5, 7.5 stays, 25.4 becomes 10, and an
            // unreadable value counts as 5.
            if (!zahl(akt.wert, z) || !(z > 5.0)) z = 5.0;
            t.laenge = z >= 10.0 ? 10.0 : z;
          }
        } else {
          tlayer& l = layer.back();
          if (akt.code == 6) {
            l.ltypename = std::string(akt.wert);
          } else if (akt.code == 62) {
            int32_t n = 0;
            l.farbnr = textzuganzzahl(std::string(akt.wert), n, true) ? n : 250;
          } else if (akt.code == 70) {
            l.meibits = ganzzahl(akt.wert);
          }
        }
      }
      zahlfehler = false;
      befehlzaehlen(eintrag);
      continue;  // the pair that ended the table is looked at again
    }
    if (!paarlesen()) return true;
  }
  return true;
}

bool tdxf::blockslesen() {
  fuerinsert = true;
  if (!paarlesen()) return true;
  while (true) {
    if (ist(0, "ENDSEC")) return true;
    if (!ist(0, "BLOCK")) {
      if (!paarlesen()) return true;
      continue;
    }
    treclinietexte b;
    // The block's objects are those added to the list from here on. Both marks start equal, so a
    // block without contents is an empty range; blockschliessen moves the second.
    b.objnr1 = b.objnr2 = MyDxfObjektListe->Count();
    bool attdefs = false;
    while (true) {
      if (!paarlesen()) return false;
      if (akt.code == 0) break;
      double z = 0.0;
      switch (akt.code) {
        case 2:
        // Codes 2 and 3 both set the name; the one that comes later in the file stays.
        case 3: b.bezei = std::string(akt.wert); break;
        case 8: b.mylayername = std::string(akt.wert); break;
        case 10: b.x = zahl(akt.wert, z) ? z : 0.0; break;
        case 20: b.y = zahl(akt.wert, z) ? z : 0.0; break;
        case 67:
          if (ganzzahl(akt.wert) & 1) b.binsichtbar = false;
          break;
        case 70:
          if (ganzzahl(akt.wert) & 2) attdefs = true;
          break;
      }
    }
    zahlfehler = false;
    while (attdefs && ist(0, "ATTDEF")) {
      while (true) {
        if (!paarlesen()) return false;
        if (akt.code == 0) break;
        if (akt.code == 70 && (ganzzahl(akt.wert) & 1)) b.binsichtbar = false;
      }
    }
    bloecke.push_back(std::move(b));
    // Kept as an index for blockschliessen, which needs it when the contents have been read.
    offenerblock = int64_t(bloecke.size()) - 1;
    // The first definition of a name counts; an empty name is never found.
    if (!bloecke.back().bezei.empty()) blockindex.emplace(bloecke.back().bezei, bloecke.size() - 1);
    binindoblocks = true;
    // akt already holds the pair that follows the block's head. When ENDBLK is met, objektelesen
    // has closed the block itself; for the other results it is closed here, with the objects read
    // so far.
    const ende e = objektelesen();
    if (e == ende::abbruch || e == ende::fehler) {
      blockschliessen();
      return false;
    }
    if (e == ende::abschnitt) {
      blockschliessen();
      return true;
    }
    if (!paarlesen()) return true;
  }
}

void tdxf::blockschliessen() {
  // With 40 objects at the start and 55 now, the block owns the 15 added between. A second call
  // changes nothing, as offenerblock is then -1.
  if (offenerblock >= 0) bloecke[size_t(offenerblock)].objnr2 = MyDxfObjektListe->Count();
  offenerblock = -1;
  binindoblocks = false;
}

tdxf::ende tdxf::objektelesen() {
  // Lives across the entities of one block or section, as entitaetlesen gets it by reference and
  // can carry flags from a POLYLINE to the entities after it.
  int32_t polyflags = 0;
  while (true) {
    stueckefreigeben();
    if (abbruchfrage()) return ende::abbruch;
    if (ist(0, "ENDSEC")) return ende::abschnitt;
    if (akt.code == 0) {
      // Outside a block an ENDBLK ends nothing; it is passed over like any other pair that is no
      // entity.
      if (akt.wert == "ENDBLK" && binindoblocks) {
        blockschliessen();
        return ende::weiter;
      }
      const std::string_view name = akt.wert;
      if (name == "TEXT" || name == "POLYLINE" || name == "LWPOLYLINE" || name == "VERTEX" || name == "CIRCLE" ||
          name == "ELLIPSE" || name == "SPLINE" || name == "ARC" || name == "LINE" || name == "POINT" ||
          name == "SOLID" || name == "TRACE" || name == "INSERT" || name == "DIMENSION") {
        // No pair is read before the next round, so entitaetlesen, like uebergehen below, must
        // leave akt on the pair that follows the entity. Otherwise the same entity would be taken
        // again.
        if (!entitaetlesen(name, polyflags)) return abgebrochen ? ende::abbruch : ende::fehler;
        continue;
      }
      if (elementart(name, binindoblocks)) {
        if (!uebergehen(name)) return ende::fehler;
        continue;
      }
    }
    if (!paarlesen()) return ende::fehler;
  }
}

// ---------------------------------------------------------------- lookups

const tdxf::tlayer* tdxf::ebene(std::string_view name) const {
  // The stored names were trimmed when read, so the name sought is trimmed as well. Upper and
  // lower case count as different.
  const auto it = layerindex.find(std::string(getrimmt(name)));
  return it == layerindex.end() ? nullptr : &layer[it->second];
}

bool tdxf::ebenesichtbar(std::string_view name) const {
  const tlayer* l = ebene(name);
  // An unknown layer is shown. A negative colour number or bit 1 of meibits hides one: colour -7
  // is hidden, and meibits 4 alone is not.
  return !l || (l->farbnr >= 0 && !(l->meibits & 1));
}

void tdxf::linientyp(std::string_view name, int32_t& artst, float& laenge) const {
  // These defaults remain for an unknown name: type 0 and length 5.
  artst = 0;
  laenge = 5.0f;
  const auto it = ltypeindex.find(std::string(getrimmt(name)));
  if (it == ltypeindex.end()) return;
  const tltype& t = ltype[it->second];
  artst = t.art;
  laenge = float(t.laenge <= 5.0 ? 5.0 : t.laenge > 10.0 ? 10.0 : t.laenge);
}

// For an unknown layer the result is black with the defaults of linientyp.
void tdxf::ebenenfarbe(std::string_view name, int32_t& artst, rcolor_ext& farbe, float& laenge) const {
  artst = 0;
  laenge = 5.0f;
  farbe = {0, 0, 0};
  const tlayer* l = ebene(name);
  if (!l) return;
  farbe = acifarbe(l->farbnr);
  linientyp(l->ltypename, artst, laenge);
}

const tdxf::treclinietexte* tdxf::blocksuchen(std::string_view name) const {
  // The name is not trimmed here, unlike in ebene, so it must come trimmed. The pointer holds only
  // while bloecke does not grow and until aufraeumen.
  if (name.empty()) return nullptr;
  const auto it = blockindex.find(std::string(name));
  return it == blockindex.end() ? nullptr : &bloecke[it->second];
}

// ---------------------------------------------------------------- texts

std::string tdxf::textdekodieren(std::string_view roh) const {
  // Pure ASCII reads the same in all the encodings handled here, so most of the work is saved for
  // such texts.
  bool ascii = true;
  for (char c : roh)
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
  std::string s;
  if (ascii) {
    s = std::string(roh);
  } else if (utf8texte) {
    // Bytes that are no UTF-8 are kept as Windows-1252 characters.
    s = plat::isValidUtf8(roh) ? std::string(roh) : plat::cp1252ToUtf8(roh);
  } else if (codepage == "CP1252") {
    s = plat::cp1252ToUtf8(roh);
  } else if (!codepage.empty()) {
    // A text with bytes that the code page does not allow is read as Windows-1252 instead of being
    // lost.
    if (!plat::charsetToUtf8(roh, codepage, s)) s = plat::cp1252ToUtf8(roh);
  } else {
    // Without $DWGCODEPAGE the OEM switch says what the bytes are.
    s = plat::cp1252ToUtf8(roh);
    // The switch of the dialog counts only here, for files that are not UTF-8 and name no usable
    // code page.
    if (alsanifontlesen == 5) {
      std::string t;
      oemzuansi(s, t);
      s = std::move(t);
    }
  }
  // Done last, on text that is already UTF-8, because the characters are inserted as UTF-8 and a
  // conversion afterwards would garble them.
  return unicodeescapes(s);
}
