#include "util/dateidialoge.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/commondlg.h"
#include "util/dateien.h"
#include "util/globale.h"
#include "util/meldung.h"
#include "util/runden.h"
#include "util/stifte.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

plat::Hwnd dateidialogbesitzer = nullptr;
std::array<plat::ColorRef, 16> eigenefarben = {
    plat::rgb(255, 156, 0),   plat::rgb(255, 192, 0),   plat::rgb(255, 192, 192), plat::rgb(0, 255, 0),
    plat::rgb(0, 255, 192),   plat::rgb(192, 255, 192), plat::rgb(0, 0, 255),     plat::rgb(0, 192, 255),
    plat::rgb(192, 192, 255), plat::rgb(255, 255, 255), plat::rgb(222, 222, 222), plat::rgb(192, 192, 192),
    plat::rgb(0, 0, 0),       plat::rgb(192, 255, 255), plat::rgb(255, 192, 255), plat::rgb(255, 255, 192)};
std::string farbdialogname;
bool mitpdfbildern = false, mitdxfbildern = false;

namespace {

// The file-name buffer of the dialogs holds 10000 characters with the closing zero.
constexpr size_t namenpuffer = 10000;
// Display text and pattern of the type filter each hold at most 40 characters.
constexpr size_t filtertextlaenge = 40;

std::string vorgabetitel, vorgabeoktext, vorgabeabbruchtext;
int grafikfilterindex = 1;

bool trennzeichen(char c) { return c == '/' || c == '\\' || c == ':'; }

// Up to and including the last separator.
std::string ordnerteil(const std::string& pfad) {
  size_t i = pfad.size();
  while (i > 0 && !trennzeichen(pfad[i - 1])) --i;
  return pfad.substr(0, i);
}

std::string namensteil(const std::string& pfad) { return pfad.substr(ordnerteil(pfad).size()); }

// The extension with its point, from the last point of the name part.
std::string erweiterung(const std::string& pfad) {
  std::string n = namensteil(pfad);
  size_t p = n.rfind('.');
  return p == std::string::npos ? std::string() : n.substr(p);
}

std::string klein(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

void auffuellen(std::string& s, size_t laenge) {
  if (s.size() < laenge) s.append(laenge - s.size(), '*');
}

// The separator a folder is written with.
char ordnertrenner(const std::string& ordner) {
  return ordner.find('\\') != std::string::npos && ordner.find('/') == std::string::npos ? '\\' : '/';
}

// Folder and name joined; a folder that already ends in a separator (a drive
// root such as C:\ or /) gets none added.
std::string verbinden(const std::string& ordner, const std::string& name) {
  std::string o = trimmeleerzeichen(ordner);
  if (o.empty() || o.back() == '/' || o.back() == '\\') return ordner + name;
  return ordner + ordnertrenner(ordner) + name;
}

// While a file or colour dialog runs the flags tell the rest of the program
// that a modal system dialog is open; they are cleared whatever happens.
struct Dialogflags {
  Dialogflags(bool offen) {
    dialogoffen = offen;
    systemdialogoffen = true;
  }
  ~Dialogflags() {
    dialogoffen = false;
    systemdialogoffen = false;
  }
  Dialogflags(const Dialogflags&) = delete;
  Dialogflags& operator=(const Dialogflags&) = delete;
};

// The request of a file dialog from the path argument: the filter of its
// file type and "Alle Dateien", the real extension as the default one, and
// its folder as the initial and current folder.
plat::FileDialogRequest dateidialogvorbereiten(const std::string& pfad) {
  plat::FileDialogRequest req;
  std::string ext = klein(erweiterung(pfad));
  // Only the shown filter is padded; a name typed without extension gets the real one.
  std::string filterext = ext.substr(0, filtertextlaenge - 3);
  std::string anzeige = "(*" + filterext;
  auffuellen(anzeige, 6);
  anzeige += ")";
  std::string muster = "*" + filterext;
  auffuellen(muster, 5);
  req.filter = anzeige + "|" + muster + "|Alle Dateien (*.*)|*.*|";
  req.filterIndex = 1;
  req.defaultExt = ext.empty() ? std::string() : ext.substr(1);
  req.owner = dateidialogbesitzer ? dateidialogbesitzer : blattfenster;

  std::string ordner = ordnerteil(pfad);
  if (!ordner.empty() && ordner.back() == ':') ordner += '\\';
  if (!ordner.empty()) {
    std::error_code ec;
    std::filesystem::current_path(ordner, ec);
    req.folder = ordner;
  }
  // The presets are used up by this dialog. An OK text renames the folder
  // label too, as the button then no longer says what the dialog is for.
  if (!vorgabetitel.empty()) req.title = vorgabetitel;
  if (!vorgabeoktext.empty()) {
    req.okText = vorgabeoktext;
    req.folderLabel = "Pfad:";
  }
  req.cancelText = vorgabeabbruchtext;
  vorgabetitel.clear();
  vorgabeoktext.clear();
  vorgabeabbruchtext.clear();
  return req;
}

void vorschlag(plat::FileDialogRequest& req, const std::string& name) {
  if (name.size() < namenpuffer) req.file = name;
}

// The chosen name, or nothing on cancel and when it does not fit the buffer.
// A multiple selection is returned whole: its reader keeps what fits.
std::optional<std::string> ausfuehren(plat::FileDialogRequest& req, bool offen) {
  Dialogflags f(offen);
  std::optional<std::string> r = plat::fileDialog(req);
  if (!r || r->empty()) return std::nullopt;
  if (r->size() >= namenpuffer && !(req.multiSelect && r->find('\0') != std::string::npos)) return std::nullopt;
  return r;
}

// The zero-ended segments of a multiple selection up to the buffer's last
// character; a segment the buffer cuts off is counted in abgeschnitten.
std::vector<std::string> segmente(const std::string& puffer, size_t& abgeschnitten) {
  std::vector<std::string> teile;
  abgeschnitten = 0;
  size_t start = 0;
  while (start < puffer.size()) {
    const size_t ende = std::min(puffer.find('\0', start), puffer.size());
    if (ende == start) break;
    // The buffer holds namenpuffer characters with the zero that ends a name.
    if (ende >= namenpuffer) ++abgeschnitten;
    else teile.push_back(puffer.substr(start, ende - start));
    start = ende + 1;
  }
  return teile;
}

void nichtuebernommenmelden(size_t anzahl) {
  const std::string rest = anzahl == 1 ? "Datei wurde nicht übernommen." : "Dateien wurden nicht übernommen.";
  dialogmeldung("Hinweis",
                uebersetzedialog("Zu viele Dateien auf einmal gewählt !") + "|" +
                    ganzzahltext(int32_t(std::min<size_t>(anzahl, INT32_MAX)), 0) + " " + uebersetzedialog(rest) +
                    "|",
                "OK      |", 1, 1);
}

}  // namespace

void dateidialogtexte(const std::string& titel, const std::string& oktext, const std::string& abbruchtext) {
  if (!titel.empty()) vorgabetitel = titel;
  if (!oktext.empty()) vorgabeoktext = oktext;
  if (!abbruchtext.empty()) vorgabeabbruchtext = abbruchtext;
}

bool dateispeichernunter(std::string& pfad, std::string& name) {
  plat::FileDialogRequest req = dateidialogvorbereiten(pfad);
  req.save = true;
  req.overwritePrompt = true;
  vorschlag(req, namensteil(name));
  std::optional<std::string> r = ausfuehren(req, false);
  if (!r) return false;
  pfad = name = *r;
  return true;
}

bool dateiwaehlen(std::string& pfad, std::string& name) {
  plat::FileDialogRequest req = dateidialogvorbereiten(pfad);
  req.mustExist = true;
  vorschlag(req, windows7oderneuer ? name : namensteil(name));
  std::optional<std::string> r = ausfuehren(req, true);
  if (!r) return false;
  pfad = name = *r;
  return true;
}

bool dateienwaehlen(std::string& pfad, std::vector<std::string>& liste) {
  plat::FileDialogRequest req = dateidialogvorbereiten(pfad);
  req.mustExist = true;
  req.multiSelect = true;
  req.folder.clear();  // the multiple selection starts in the current folder
  vorschlag(req, pfad);
  std::optional<std::string> r = ausfuehren(req, true);
  if (!r) return false;

  // A folder followed by names, each ended by a zero, the whole ended by a
  // second zero; or one full path when a single file was chosen. The names
  // that fit the buffer are taken and the others said.
  size_t abgeschnitten = 0;
  std::vector<std::string> teile = segmente(*r, abgeschnitten);
  if (abgeschnitten > 0) {
    // With the folder cut off no name is left to count beside it.
    const size_t namen = teile.empty() ? abgeschnitten - 1 : abgeschnitten;
    if (namen > 0) nichtuebernommenmelden(namen);
    // The folder alone is no chosen file.
    if (teile.size() <= 1) return false;
  }
  if (teile.empty()) return false;

  liste.clear();
  std::string ordner;
  if (teile.size() == 1) {
    liste.push_back(teile[0]);
    ordner = ordnerteil(teile[0]);
  } else {
    ordner = teile[0];
    for (size_t i = 1; i < teile.size(); ++i) liste.push_back(verbinden(ordner, teile[i]));
  }
  pfad = verbinden(ordner, "*" + erweiterung(pfad));
  return true;
}

bool grafikdateiwaehlen(std::string& pfad, std::string& name) {
  struct Eintrag {
    const char* text;
    const char* muster;
  };
  static constexpr Eintrag eintraege[] = {
      {"JPEG (*.jpg;*.jpeg;*.jfif;*.jpe)", "*.jpg;*.jpeg;*.jfif;*.jpe"},
      {"Windows Bitmaps (*.bmp;*.dib;*.rle)", "*.bmp;*.dib;*.rle"},
      {"Tagged Image File Format (*.tif;*.tiff;*.fax)", "*.tif;*.tiff;*.fax"},
      {"Windows Metafile (*.wmf;*.emf)", "*.wmf;*.emf"},
      {"ZSoft Paintbrush (*.pcx;*.pcc;*.scr)", "*.pcx;*.pcc;*.scr"},
      {"Paintshop Pro (*.psp)", "*.psp"},
      {"Photoshop (*.pdd;*.psd)", "*.pdd;*.psd"},
      {"Truevision (*.tga;*.icb;*.vda;*.vst;*.win)", "*.tga;*.icb;*.vda;*.vst;*.win"},
      {"Encapsulated Postscript (*.eps)", "*.eps"},
      {"Dr. Halo (*.cut)", "*.cut"},
      {"Autodesk (*.cel;*.pic)", "*.cel;*.pic"},
      {"Alias/Wavefront (*.rla;*.rpf)", "*.rla;*.rpf"},
      {"Portable Map (*.ppm;*.pbm;*.pgm)", "*.pbm;*.pgm;*.ppm"},
      {"Portable Network graphic (*.png)", "*.png"},
      {"SGI (*.sgi;*.bw;*.rgb;*.rgba)", "*.bw;*.rgb;*.rgba;*.sgi"},
      {"Kodak Photo-CD (*.pcd)", "*.pcd"},
  };
  std::vector<Eintrag> liste(std::begin(eintraege), std::end(eintraege));
  if (mitpdfbildern || mitdxfbildern) liste.push_back({"Portable Document Format (*.pdf)", "*.pdf"});
  if (mitdxfbildern) liste.push_back({"AutoCAD (*.dxf;*.dwg)", "*.dxf;*.dwg"});

  std::string alle;
  for (const Eintrag& e : liste) {
    alle += e.muster;
    alle += ';';
    // The all-pictures entry has always named these two twice.
    if (std::string_view(e.muster) == "*.rla;*.rpf") alle += "*.rla;";
    if (std::string_view(e.muster) == "*.pcd") alle += "*.pcd;";
  }
  bool englisch = myuebersetzer && myuebersetzer->schalter_dialog_uebersetzengesetzt();
  std::string filter = std::string(englisch ? "All images" : "Alle Grafikformate") + "|" + alle;
  for (const Eintrag& e : liste) filter += std::string("|") + e.text + "|" + e.muster;
  filter += "|";

  plat::FileDialogRequest req;
  req.owner = dateidialogbesitzer ? dateidialogbesitzer : blattfenster;
  req.filter = filter;
  req.filterIndex = grafikfilterindex;
  req.mustExist = true;
  if (dateiexistiert(name)) {
    vorschlag(req, name);
  } else if (!namensteil(name).empty()) {
    // A picture whose file is gone is looked for where it was, by its name.
    std::error_code ec;
    const std::string ordner = ordnerteil(name);
    if (!ordner.empty() && std::filesystem::is_directory(ordner, ec)) req.folder = ordner;
    vorschlag(req, req.folder.empty() ? name : namensteil(name));
  }
  std::optional<std::string> r = ausfuehren(req, true);
  if (!r) return false;
  name = pfad = *r;
  grafikfilterindex = req.filterIndex;
  return true;
}

// ---------------------------------------------------------------- colours

namespace {

bool farbdialog(uint8_t& r, uint8_t& g, uint8_t& b, const std::string& titel) {
  plat::ColorRef c = plat::rgb(r, g, b);
  bool ok;
  {
    Dialogflags f(false);
    farbdialogname = titel;
    struct Aufraeumen {
      ~Aufraeumen() { farbdialogname.clear(); }
    } a;
    ok = plat::chooseColor(blattfenster, c, eigenefarben, titel.empty() ? std::string() : "Farbe: " + titel);
  }
  if (!ok) return false;
  r = static_cast<uint8_t>(c & 0xFF);
  g = static_cast<uint8_t>((c >> 8) & 0xFF);
  b = static_cast<uint8_t>((c >> 16) & 0xFF);
  return true;
}

uint8_t alsbyte(double v) {
  int32_t i = rundegeklemmt(static_cast<long double>(v));
  return static_cast<uint8_t>(std::clamp(i, 0, 255));
}

// Entry j (1..n) of the gradient from colour 1 to colour 2 before any reversal.
struct Verlauf {
  double h = 0, s = 0, v = 0, dh = 0, ds = 0, dv = 0;
  bool getauscht = false;

  Verlauf(uint8_t r1, uint8_t g1, uint8_t b1, uint8_t r2, uint8_t g2, uint8_t b2, int32_t n) {
    double h2, s2, v2;
    rgbinhsv(r1, g1, b1, h, s, v);
    rgbinhsv(r2, g2, b2, h2, s2, v2);
    if (h > h2) {
      std::swap(h, h2);
      std::swap(s, s2);
      std::swap(v, v2);
      getauscht = true;
    }
    double schritte = n - 1;
    dh = (h2 - h) / schritte;
    ds = (s2 - s) / schritte;
    dv = (v2 - v) / schritte;
  }
  rcolor_ext eintrag(int32_t j) const {
    rcolor_ext c;
    double k = j - 1;
    hsvinrgb(c.r, c.g, c.b, h + k * dh, std::min(s + k * ds, 1.0), std::min(v + k * dv, 1.0));
    return c;
  }
};

void umkehren(int32_t n) {
  for (int32_t j = 1; j <= n / 2; ++j) std::swap(farbtabelle[size_t(j)], farbtabelle[size_t(n - j + 1)]);
}

constexpr int32_t farbenmax = 100;

}  // namespace

bool farbewaehlen(uint8_t& r, uint8_t& g, uint8_t& b, const std::string& name, int32_t sc) {
  return farbdialog(r, g, b, sc == 0 ? uebersetzedialog(name) : std::string());
}

bool farbewaehlen2(uint8_t& r, uint8_t& g, uint8_t& b, const std::string& name, int32_t sc) {
  return farbdialog(r, g, b, sc == 0 && !name.empty() ? uebersetzedialog(name) : std::string());
}

bool stiftfarbewaehlen(int32_t n, const std::string& name, int32_t sc) {
  if (n < 1 || n >= static_cast<int32_t>(stifttabelle.size())) return false;
  rstifttype_ext& s = stifttabelle[size_t(n)];
  return farbewaehlen(s.r, s.g, s.b, name, sc);
}

void farbentauschen(int32_t a, int32_t b) {
  if (a < 1 || a > farbenmax || b < 1 || b > farbenmax) return;
  std::swap(farbtabelle[size_t(a)], farbtabelle[size_t(b)]);
}

void farbtonskala(bool umgekehrt, int32_t n) {
  if (n < 2) return;
  n = std::min(n, farbenmax);
  for (int32_t i = 0; i < n; ++i) {
    double x = 240.0 / (n - 1) * i;
    int s = static_cast<int>(x / 60.0);
    double f = x / 60.0 - s;
    uint8_t auf = alsbyte(255.0 * f), ab = alsbyte(255.0 * (1.0 - f));
    rcolor_ext& c = farbtabelle[size_t(i + 1)];
    switch (s) {
      case 0: c = {255, auf, 0}; break;
      case 1: c = {ab, 255, 0}; break;
      case 2: c = {0, 255, auf}; break;
      case 3: c = {0, ab, 255}; break;
      default: c = {auf, 0, 255}; break;
    }
  }
  if (umgekehrt) umkehren(n);
}

void farbverlauf(bool umgekehrt, uint8_t r1, uint8_t g1, uint8_t b1, uint8_t r2, uint8_t g2, uint8_t b2, int32_t n) {
  if (n < 2) return;
  n = std::min(n, farbenmax);
  Verlauf v(r1, g1, b1, r2, g2, b2, n);
  for (int32_t k = 1; k <= n; ++k) farbtabelle[size_t(k)] = v.eintrag(k);
  if (v.getauscht != umgekehrt) umkehren(n);
}

void farbverlaufsfarbe(uint8_t r1, uint8_t g1, uint8_t b1, uint8_t r2, uint8_t g2, uint8_t b2, int32_t k, int32_t n,
                       rcolor_ext& farbe) {
  if (k <= 1) {
    farbe = {r1, g1, b1};
    return;
  }
  if (k >= n) {
    farbe = {r2, g2, b2};
    return;
  }
  Verlauf v(r1, g1, b1, r2, g2, b2, n);
  farbe = v.eintrag(v.getauscht ? n - k + 1 : k);
}

void rgbinhsv(uint8_t r, uint8_t g, uint8_t b, double& h, double& s, double& v) {
  double rs = r / 255.0, gs = g / 255.0, bs = b / 255.0;
  v = std::max({rs, gs, bs});
  double m = std::min({rs, gs, bs});
  double d = v - m;
  s = v == 0.0 ? 0.0 : d / v;
  if (s == 0.0) {
    h = 0.0;
    return;
  }
  double rc = (v - rs) / d, gc = (v - gs) / d, bc = (v - bs) / d;
  if (rs == v)
    h = gs != m ? 1.0 - gc : 5.0 + bc;
  else if (gs == v)
    h = bs != m ? 3.0 - bc : 1.0 + rc;
  else
    h = rs != m ? 5.0 - rc : 3.0 + gc;
  h *= 60.0;
  if (h >= 360.0) h = 0.0;
}

void hsvinrgb(uint8_t& r, uint8_t& g, uint8_t& b, double h, double s, double v) {
  s = std::min(s, 1.0);
  v = std::min(v, 1.0);
  if (s == 0.0) {
    r = g = b = alsbyte(255.0 * v);
    return;
  }
  if (!(h >= 0.0 && h < 360.0)) return;
  double x = h / 60.0;
  int i = static_cast<int>(x);
  double f = x - i;
  uint8_t p = alsbyte(255.0 * v * (1.0 - s));
  uint8_t q = alsbyte(255.0 * v * (1.0 - s * f));
  uint8_t t = alsbyte(255.0 * v * (1.0 - s * (1.0 - f)));
  uint8_t w = alsbyte(255.0 * v);
  switch (i) {
    case 0: r = w, g = t, b = p; break;
    case 1: r = q, g = w, b = p; break;
    case 2: r = p, g = w, b = t; break;
    case 3: r = p, g = q, b = w; break;
    case 4: r = t, g = p, b = w; break;
    default: r = w, g = p, b = q; break;
  }
}
