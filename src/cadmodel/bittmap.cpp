/*
 * Holds one picture on the drawing sheet: reads it from a raster, vector or PDF file, lets the
 * user place it, keeps it in a text record and paints it. ladedatei fills a tbildinhalt that hangs
 * on one of two shared pointers, so copies show the same content, and geladen tells whether there
 * is any. The box starts at the upper left corner rx, ry and has the width rb and the height rh,
 * with y growing upward. paint passes a loaded picture to malen, which serves the current output
 * device, and otherwise draws a placeholder. The dialog in positioniere can undo its changes from
 * a backup.
 */
#include "cadmodel/bittmap.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "cadmodel/ebenen.h"
#include "cadmodel/objekt.h"
#include "cadmodel/pdf2bitmap.h"
#include "dialogs/blattdialoge.h"
#include "dialogs/diavemo.h"
#include "platform/bild.h"
#include "platform/metafile.h"
#include "platform/pdfseite.h"
#include "plot/geraetestift.h"
#include "plot/kern.h"
#include "plot/lupe.h"
#include "plot/zeichenhilfen.h"
#include "util/dateidialoge.h"
#include "util/dateien.h"
#include "util/dateifelder.h"
#include "util/dateitext.h"
#include "util/globale.h"
#include "util/gutil.h"
#include "util/meldung.h"
#include "util/stifte.h"
#include "util/systemabfragen.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

// Start values for the next new picture: create reads them, a successful ladedatei sets the
// extension, and the dialog sets the other three when the user makes a standard.
std::string letztebildendung;
int32_t bildstandardrahmen = 6, bildstandardtransparent = 5;
double bildstandardbreite = 5.0;
// Has to stay below the variables above, because its constructor runs create, which reads them at
// program start.
tbittmap bittmapsicherung("*");

namespace {

trasterleser rasterleser = nullptr;

// The extension with its point, as written in the name; empty when none.
std::string endungvon(const std::string& name) {
  const size_t punkt = name.find_last_of('.');
  const size_t trenner = name.find_last_of("/\\");
  if (punkt == std::string::npos || (trenner != std::string::npos && punkt < trenner)) return "";
  return name.substr(punkt);
}

std::string klein(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

// UTF-8 into UTF-16 code units; a malformed byte stands for itself.
std::vector<uint16_t> utf16von(const std::string& s) {
  std::vector<uint16_t> out;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    uint32_t cp = b;
    size_t n = 1;
    if (b >= 0xF0 && b < 0xF8) n = 4, cp = b & 0x07u;
    else if (b >= 0xE0) n = 3, cp = b & 0x0Fu;
    else if (b >= 0xC0) n = 2, cp = b & 0x1Fu;
    // A sequence cut off by the end of the text counts as malformed, so s[i + k] is not read past
    // the end. The bytes C3 A4 give 0xE4.
    bool gut = n > 1 && i + n <= s.size();
    for (size_t k = 1; gut && k < n; ++k) {
      const auto f = static_cast<unsigned char>(s[i + k]);
      gut = (f & 0xC0u) == 0x80u;
      cp = (cp << 6) | (f & 0x3Fu);
    }
    if (!gut) {
      cp = b;
      n = 1;
    }
    if (cp >= 0x10000) {
      // Code points from 0x10000 on take two units: 0x1F600 becomes 0xD83D and 0xDE00.
      cp -= 0x10000;
      out.push_back(uint16_t(0xD800 + (cp >> 10)));
      out.push_back(uint16_t(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(uint16_t(cp));
    }
    i += n;
  }
  return out;
}

// The kernel's current point, kept across a paint without drawing anything.
struct punktsicherung {
  // The destructor writes both points back, so they return even when painting throws; the object
  // must live as long as the paint.
  KPointLD akt = kernzustand.aktposition;
  KPointD welt = kernzustand.weltposition;
  ~punktsicherung() {
    kernzustand.aktposition = akt;
    kernzustand.weltposition = welt;
  }
};

// The reason of the error box for a PDF page that came out as no picture.
std::string pdfgrund(plat::PdfFailure f, int32_t seite) {
  const std::string renderer = std::string("PDF-Renderer (") + plat::pdfseite::programName + ")";
  switch (f) {
    case plat::PdfFailure::noRenderer: return "kann nicht dargestellt werden:|kein " + renderer + " vorhanden !|";
    case plat::PdfFailure::rendererFailed: return "kann nicht dargestellt werden:|der " + renderer + " ist ausgefallen !|";
    case plat::PdfFailure::unreadable: return "ist beschädigt oder keine PDF-Datei !|";
    case plat::PdfFailure::noSuchPage: return "hat keine Seite " + std::to_string(seite) + " !|";
    case plat::PdfFailure::pageTooLarge: return "Auflösung zu groß!|";
    case plat::PdfFailure::pageNotDrawn: return "Seite " + std::to_string(seite) + " ließ sich nicht darstellen !|";
    case plat::PdfFailure::none: break;
  }
  return "";
}

}  // namespace

tbildinhalt::~tbildinhalt() {
  // Copies of a tbittmap share this object, so the platform bitmap is released with the last of
  // them.
  if (bild) plat::deleteBitmap(bild);
}

// Gives back the reader set before, so that a caller can restore it. With none set, ladedatei goes
// straight to the platform's loader for files that are not PDF.
trasterleser setzerasterleser(trasterleser leser) {
  trasterleser alt = rasterleser;
  rasterleser = leser;
  return alt;
}

tbittmap::tbittmap(const std::string& name) { create(name); }

void tbittmap::create(const std::string& name) {
  std::error_code fehler;
  std::string ordner = std::filesystem::current_path(fehler).string();
  if (!ordner.empty() && ordner.back() != '/') ordner += '/';
  dateipfad = ordner + name + letztebildendung;
  // "*" is the picture without a file; the dialog starts at dateipfad.
  dateiname = name;
  rx = 150.0;
  ry = 250.0;
  rb = bildstandardbreite;
  rh = 5.0;
  winkel = 0.0;
  mymx = 1.0;
  stretchmodus = plat::SRCAND;
  dateigroesse = 0;
  bittmapsave = true;
  binwmf = fuerbopo = mitclippen = keinmalen = selek = false;
  bitmaptransparent = bildstandardtransparent;
  mitrahmen = bildstandardrahmen;
  anz_pdf_pages = 0;
  akt_pdf_page = 1;
  dpi_dxf_dwg = 300;
  neuesbitmapformat = 1;
  breite = hoehe = 0;
  deleteoldobjects();
}

// Corners, turned by winkel about the centre; the right edge is the painted one.
double tbittmap::getx1() const {
  if (winkel == 0.0) return rx;
  const double w = winkel * M_PI / 180.0, cx = (rx + rechterand()) / 2, cy = ry - rh / 2;
  // Turning keeps the centre: for a box of 0..4 by 0..2 and 90 degrees, the upper left corner (0,
  // 2) goes to (1, -1) and the lower right corner (4, 0) to (3, 3). The two corners lose their
  // order that way, which is why malen takes the minimum and maximum of them.
  return cx + (rx - cx) * std::cos(w) - (ry - cy) * std::sin(w);
}
double tbittmap::gety1() const {
  if (winkel == 0.0) return ry;
  const double w = winkel * M_PI / 180.0, cx = (rx + rechterand()) / 2, cy = ry - rh / 2;
  return cy + (rx - cx) * std::sin(w) + (ry - cy) * std::cos(w);
}
double tbittmap::getx2() const {
  if (winkel == 0.0) return rechterand();
  const double w = winkel * M_PI / 180.0, cx = (rx + rechterand()) / 2, cy = ry - rh / 2;
  return cx + (rechterand() - cx) * std::cos(w) - (ry - rh - cy) * std::sin(w);
}
double tbittmap::gety2() const {
  if (winkel == 0.0) return ry - rh;
  const double w = winkel * M_PI / 180.0, cx = (rx + rechterand()) / 2, cy = ry - rh / 2;
  return cy + (rechterand() - cx) * std::sin(w) + (ry - rh - cy) * std::cos(w);
}

// Drops this object's hold on the content; copies that share it keep it. breite and hoehe stay as
// they were, so geladen and not the size tells whether there is a picture.
void tbittmap::deleteoldobjects() {
  Tovinrelk_Bitmap.reset();
  Tovinrelk_Image.reset();
}

void tbittmap::loesche() {
  deleteoldobjects();
  dateiname.clear();
  dateigroesse = 0;
  bittmapsave = true;
}

// Judged by the extension in the name, not by the content; ladedatei chooses the PDF renderer by
// it.
bool tbittmap::binpdf(const std::string& filename) { return klein(endungvon(filename)) == ".pdf"; }

bool tbittmap::bindxfdwg(const std::string&) { return false; }

// Holds for one paint: paint clears mitclippen once it has drawn a loaded picture.
void tbittmap::setzecliprechteck(double nx1, double ny1, double nx2, double ny2) {
  xci1 = nx1;
  yci1 = ny1;
  xci2 = nx2;
  yci2 = ny2;
  mitclippen = true;
}

// A name that is empty or has no file returns before anything is dropped, so the old picture
// stays. Past that point the old content is gone and a failure leaves the object without a
// picture; name, path, page and pixel size are taken over on success alone. Each exit after
// sanduhr(1) has to call sanduhr(0).
bool tbittmap::ladedatei(const std::string& FileName, int32_t myakt_pdf_page, int32_t) {
  ladegrund.clear();
  if (FileName.empty() || !dateiexistiert(FileName)) return false;
  sanduhr(1);
  deleteoldobjects();
  // The page shown; it becomes the picture's page only when it is shown.
  int32_t seite = 1;
  try {
    auto in = std::make_shared<tbildinhalt>();
    if (binpdf(FileName)) {
      // One rendering answers the page count too; a later page of a document
      // of one page shows its first.
      seite = myakt_pdf_page >= 2 ? myakt_pdf_page : 1;
      in->grafik = std::make_unique<plat::Bitmap>();
      anz_pdf_pages = mypdf2bitmap.seiterendern(FileName, *in->grafik, 300, seite);
      if (seite >= 2 && anz_pdf_pages < 2) {
        seite = 1;
        anz_pdf_pages = mypdf2bitmap.seiterendern(FileName, *in->grafik, 300, seite);
      }
      if (in->grafik->empty()) ladegrund = pdfgrund(mypdf2bitmap.grund(), seite);
      binwmf = false;
    } else {
      anz_pdf_pages = 0;
      std::unique_ptr<plat::Bitmap> g = rasterleser ? rasterleser(FileName) : nullptr;
      if (g) {
        in->grafik = std::move(g);
      } else {
        // No reader of the registry knows the content: the platform's loader
        // picks one by the extension (metafiles among them).
        plat::FilePicture p;
        if (plat::loadPictureFile(FileName, p)) {
          in->breite = p.width;
          in->hoehe = p.height;
          // A vector picture is kept as its SVG text and gets no bitmap; malen tests svg first and
          // bild after it.
          if (!p.svg.empty())
            in->svg = std::move(p.svg);
          else
            in->bild = plat::createBitmapFromPixels(p.width, p.height, p.argb.data());
        }
      }
      const std::string e = klein(endungvon(FileName));
      binwmf = e == ".wmf" || e == ".emf";
    }
    if (in->grafik) {
      in->breite = in->grafik->width();
      in->hoehe = in->grafik->height();
      in->bild = in->grafik->toPicture();
    }
    // A picture without pixels (a page that rendered empty, a file no reader
    // could decode) is a failed load, never a picture of 0 x 0 pixels.
    if (in->breite <= 0 || in->hoehe <= 0 || (!in->bild && in->svg.empty())) {
      deleteoldobjects();
      sanduhr(0);
      return false;
    }
    breite = in->breite;
    hoehe = in->hoehe;
    if (binpdf(FileName))
      Tovinrelk_Bitmap = std::move(in);
    else
      Tovinrelk_Image = std::move(in);
    dateiname = dateipfad = FileName;
    // This is the page that was rendered, which can be 1 although a later one was asked for.
    akt_pdf_page = seite;
  } catch (const plat::PictureTooLarge& e) {
    ladegrund = "ist mit " + std::to_string(e.width) + " x " + std::to_string(e.height) + " Pixeln zu groß !|" +
                "Höchstens " + std::to_string(plat::maxPictureSide) + " Pixel je Seite und " +
                std::to_string(plat::maxPicturePixels) + " Pixel insgesamt.|";
    deleteoldobjects();
    sanduhr(0);
    return false;
  } catch (const plat::PdfPageTimedOut& e) {
    ladegrund = "ließ sich nicht in " + std::to_string(e.seconds) +
                " s darstellen !|Die Datei ist beschädigt oder zu aufwendig.|";
    deleteoldobjects();
    sanduhr(0);
    return false;
  } catch (...) {
    deleteoldobjects();
    sanduhr(0);
    return false;
  }
  sanduhr(0);
  letztebildendung = endungvon(FileName);
  bittmapsave = true;
  return true;
}

bool tbittmap::ladefuerklemmbrett() {
  dateipfad = dateiname;
  try {
    if (!dateiexistiert(dateiname)) return false;
    ladedatei(dateiname, akt_pdf_page, 100);
    return true;
  } catch (...) {
    return false;
  }
}

void tbittmap::mycopybitmap(tbittmap& dest, const tbittmap& source) {
  if (&dest == &source) return;
  dest.dateiname = source.dateiname;
  if (source.geladen()) {
    // The loaded picture never changes: the copy shows the same one.
    dest.Tovinrelk_Bitmap = source.Tovinrelk_Bitmap;
    dest.Tovinrelk_Image = source.Tovinrelk_Image;
    dest.breite = source.breite;
    dest.hoehe = source.hoehe;
    dest.binwmf = source.binwmf;
    dest.anz_pdf_pages = source.anz_pdf_pages;
  } else if (!dest.ladedatei(source.dateiname, source.akt_pdf_page, 100)) {
    // ladedatei returns early when the file is missing and leaves dest's old picture in place;
    // without this line dest would show it under the new name.
    dest.deleteoldobjects();
  }
  dest.dateiname = source.dateiname;
  dest.rx = source.rx;
  dest.ry = source.ry;
  dest.rh = source.rh;
  dest.rb = source.rb;
  dest.dateipfad = source.dateipfad;
  dest.mymx = source.mymx;
  dest.bitmaptransparent = source.bitmaptransparent;
  dest.mitrahmen = source.mitrahmen;
  // A copy that read the file itself keeps the page it shows.
  if (source.geladen() || !dest.geladen()) dest.akt_pdf_page = source.akt_pdf_page;
  dest.dpi_dxf_dwg = source.dpi_dxf_dwg;
}

bool tbittmap::sindgleich(const tbittmap& b) const {
  return dateiname == b.dateiname && rx == b.rx && ry == b.ry && rh == b.rh && rb == b.rb && mymx == b.mymx &&
         bitmaptransparent == b.bitmaptransparent && mitrahmen == b.mitrahmen && akt_pdf_page == b.akt_pdf_page;
}

// Limits width and height to the largest sheet at the scale blattmy. The sign is kept: with a
// limit of 100, -250 becomes -100. A scale that is 0 or not finite sets no limit, and a size that
// is not finite is left alone.
void tbittmap::groessehalten() {
  const double m = std::fabs(blattmy);
  if (!(m > 0.0) || !std::isfinite(m)) return;
  auto halten = [](double& w, double grenze) {
    if (std::isfinite(w)) w = std::clamp(w, -grenze, grenze);
  };
  halten(rb, groesstesblattbreite * m);
  halten(rh, groesstesblatthoehe * m);
}

// Widens the box it is given instead of replacing it, so the caller has to set start values and
// can gather several pictures in one box. Minimum and maximum also cover a negative rb or rh.
void tbittmap::getrahmen(double& xsel1, double& ysel1, double& xsel2, double& ysel2) const {
  for (double x : {rx, rechterand()}) {
    xsel1 = std::min(xsel1, x);
    xsel2 = std::max(xsel2, x);
  }
  for (double y : {ry, ry - rh}) {
    ysel1 = std::min(ysel1, y);
    ysel2 = std::max(ysel2, y);
  }
}

void tbittmap::rahmen() { verschieberahmen(0.0, 0.0, mymx); }

void tbittmap::verschieberahmen(double drx, double dry, double nmx) {
  // nmx stays stored after the call and is set before rechterand is asked; rahmen passes mymx
  // itself and so changes nothing.
  mymx = nmx;
  const double xr = rechterand() + drx, xl = rx + drx, yo = ry + dry, yu = ry - rh + dry;
  positn(xl, yo);
  join(xr, yo);
  join(xr, yu);
  join(xl, yu);
  join(xl, yo);
}

// ---------------------------------------------------------------- the record

void tbittmap::save(plat::TextFile& f) {
  if (!geladen()) {
    f.writeLine("0");
    return;
  }
  f.writeLine("3");
  f.writeLine(pfadzeile(dateiname));
  std::string z;
  // The order rx, ry, rb, rh, transparency, frame, page is the one load takes by word index 0 to
  // 6.
  for (double w : {rx, ry, rb, rh}) {
    if (!z.empty()) z += "  ";
    z += stapelreell(w);
  }
  f.writeLine(z + " " + ganzzahltext(bitmaptransparent, 0) + " " + ganzzahltext(mitrahmen, 0) + " " +
              ganzzahltext(akt_pdf_page, 0));
  bittmapsave = true;
}

void tbittmap::dummyload(plat::TextFile& f) {
  int32_t version = 0;
  textzuganzzahl(trimmeleerzeichen(f.readLine()), version, false);
  if (version > 0) {
    f.readLine();
    f.readLine();
  }
}

bool tbittmap::load(plat::TextFile& f, bool laden, double dx) {
  deleteoldobjects();
  int32_t version = 0;
  textzuganzzahl(trimmeleerzeichen(f.readLine()), version, false);
  if (version <= 0) return false;
  if (!laden) {
    f.readLine();
    f.readLine();
    return false;
  }
  dateiname = pfadausdatei(trimmeleerzeichen(f.readLine()));
  // Start values for what an older record lacks: the two switches are read from version 2 on, the
  // page from version 3 on.
  bitmaptransparent = 5;
  mitrahmen = 6;
  anz_pdf_pages = 0;
  akt_pdf_page = 1;
  dpi_dxf_dwg = 100;
  const std::vector<std::string> w = woerter(f.readLine());
  // A missing word, or one that gives no finite number, leaves the target's former value.
  auto reell = [&](size_t i, double& ziel) {
    double v = ziel;
    if (i < w.size() && textzureellodernull(w[i], v) && std::isfinite(v)) ziel = v;
  };
  auto ganz = [&](size_t i, int32_t& ziel) {
    double v = 0.0;
    // The limit keeps the rounded value inside int32_t, whose largest value is 2147483647.
    if (i < w.size() && textzureellodernull(w[i], v) && std::isfinite(v) && std::fabs(v) < 2.0e9)
      ziel = static_cast<int32_t>(std::lround(v));
  };
  reell(0, rx);
  reell(1, ry);
  reell(2, rb);
  reell(3, rh);
  if (version >= 2) {
    ganz(4, bitmaptransparent);
    ganz(5, mitrahmen);
    // Switches are 5 (on) or 6 (off), as every other reader takes them.
    bitmaptransparent = bitmaptransparent == 5 ? 5 : 6;
    mitrahmen = mitrahmen == 5 ? 5 : 6;
  }
  if (version >= 3) ganz(6, akt_pdf_page);
  if (akt_pdf_page < 1) akt_pdf_page = 1;
  rx += dx;
  dateipfad = dateiname;
  // paint returns at once while this is set, so a repaint during the message boxes would skip the
  // half-loaded picture. Exceptions are swallowed below so that the reset is reached.
  keinmalen = true;
  try {
    if (dateiexistiert(dateiname)) {
      if (!ladedatei(dateiname, akt_pdf_page, 100)) ladefehler(dateiname, binpdf(dateiname));
    } else if (dialogmeldung("Fehler",
                             mitgenannterdatei("Grafik-Datei|" + dateiname + "|nicht gefunden !") +
                                 "|Neues Verzeichnis ?|",
                             "ja      |nein     |", 1, 0) == 1) {
      std::string pfad = dateipfad, name = dateiname;
      if (grafikdateiwaehlen(pfad, name)) {
        dateipfad = pfad;
        // The replacement gets the box and the page of the record. If it cannot be read either,
        // its name is kept and the placeholder stands for it.
        if (!ladedatei(name, akt_pdf_page, 100)) {
          dateiname = name;
          ladefehler(name, binpdf(name));
        }
      }
    }
  } catch (...) {
  }
  keinmalen = false;
  return geladen();
}

bool tbittmap::ladefehler(const std::string& name, bool pdf) {
  const std::string grund = !ladegrund.empty() ? ladegrund
                            : pdf               ? "Auflösung zu groß!|"
                                                : "hat kein gültiges Grafikformat !|";
  dialogmeldungton("Fehler", name + "|" + grund, "OK      |", 1, 0);
  return false;
}

// ---------------------------------------------------------------- the dialog

bool tbittmap::positioniere(int32_t& hinvor, int32_t myebene) {
  // The result is true after OK or deletion, and false after a cancel or a first file that could
  // not be read. True with no picture loaded means deleted.
  hinvor = 0;
  mycopybitmap(bittmapsicherung, *this);
  bittmapsicherung.akt_pdf_page = akt_pdf_page;
  // A cancel gives a picture that showed nothing back as it was: a new one
  // stays empty, a placeholder keeps its file, page and box.
  const tbittmap vordialog = *this;
  bool neu = false;
  // The height-to-width ratio of the loaded picture; 0 without pixels.
  auto urverh = [&] { return breite > 0 && hoehe > 0 ? double(hoehe) / double(breite) : 0.0; };
  if (!geladen()) {
    std::string pfad = dateipfad, name = dateiname == "*" ? std::string() : dateiname;
    if (!grafikdateiwaehlen(pfad, name)) return false;
    dateipfad = pfad;
    const bool pdf = binpdf(name);
    if (!ladedatei(name, pdf ? akt_pdf_page : 1, 100)) {
      // A placeholder given a file that cannot be read stays as it was.
      const std::string grund = ladegrund;
      *this = vordialog;
      // The assignment above also put the old ladegrund back, but ladefehler needs the reason of
      // this failure.
      ladegrund = grund;
      return ladefehler(name, pdf);
    }
    if (urverh() > 0.0) rh = rb * urverh() * mymx;
    neu = true;
  }
  tdiavemo& d = *mydiavemo;
  // The dialog is built anew in each round, so a new file or ratio shows at once. OK, cancel and
  // deletion leave the loop; another button takes the entered values over and comes round again.
  while (true) {
    const bool mit = geladen();
    double verh = rb != 0.0 ? rh / rb : 1.0;
    std::string titel = "Grafik", e;
    ebenennummertext(myebene, e);
    d.init(blattfenster, titel + e, 1);
    int32_t y = 0;
    const int32_t idatei = mit ? d.add(0, y, pfadkuerzen(dateiname, 50), 9, 1) : d.add(0, y, "Grafik laden", 9, 0);
    // A frame reaches 44 units above its first row and 10 below its last:
    // rows are spaced so that no frame covers the file button or another frame.
    if (mit) {
      y += 80;
      d.add(0, y, uebersetzedialog("Anzahl Pixel: x = ") + ganzzahltext(breite, 0) + "  y = " + ganzzahltext(hoehe, 0),
            1, 1);
      d.addumrahmung(0, y, 54, y, "Grafik-Info", 0);
      y += 64;
    } else {
      y += 70;
    }
    const int32_t yrahmen = y;
    d.add(0, y, "x (links):", 1, 0);
    const int32_t ix = d.add(100, y, groessentext(10, 3, rx), 3, 1);
    d.add(250, y, "y (oben):", 1, 0);
    const int32_t iy = d.add(350, y, groessentext(10, 3, ry), 3, 1);
    y += 28;
    d.add(0, y, "Breite:", 1, 0);
    const int32_t ib = d.add(100, y, groessentext(10, 3, rb), 3, 1);
    y += 28;
    d.add(0, y, "Höhe/Breite: ", 1, 0);
    const int32_t iv = d.add(150, y, groessentext(12, 6, verh), 3, 1);
    d.groessepruefen(ib, "Breite");
    d.groessepruefen(iv, "Höhe/Breite");
    int32_t iueber = -100, irahmen = -100, itransp = -100;
    if (mit) {
      y += 28;
      d.add(0, y, uebersetzedialog("Höhe/Breite (Original) = ") + reellzahltext(1, 6, urverh()), 1, 1);
      iueber = d.add(250, y, "übe&rnehmen  ", 9, 0);
      y += 32;
      irahmen = d.add(0, y, "&mit Rahmen", mitrahmen == 5 ? 5 : 6, 0);
      itransp = d.add(200, y, "&transparent darstellen", bitmaptransparent == 5 ? 5 : 6, 0);
    }
    d.addumrahmung(0, yrahmen, 54, y, "Abmessungen", 0);
    y += 56;
    int32_t isetzen = -100, inehmen = -100, iliste = -100;
    if (mit) {
      isetzen = d.add(0, y, "als Standard set&zen", 6, 0);
      inehmen = d.add(200, y, "Stan&dard übernehmen", 6, 0);
      d.verknoder(isetzen, inehmen);
      y += 36;
      std::string ebenen;
      ebenenauswahlliste(ebenen);
      iliste = d.addcombo(0, y, uebersetzedialog("nicht bewegen|nach hinten|nach vorne|zurück|vor|") + ebenen, 150,
                          ebenenlistenhoehe(), 1, 1);
    }
    y += 36;
    const int32_t iok = d.add(0, y, "&OK      ", 8, 0);
    const int32_t iabbruch = d.add(150, y, "&Abbruch ", 7, 0);
    const int32_t iloesch = mit && !neu ? d.add(300, y, "&löschen ", 9, 0) : -100;
    d.groessefrei(iloesch);
    const int32_t r = d.doit(false);
    if (r == iabbruch || r < 1) {
      if (neu)
        *this = vordialog;
      else
        mycopybitmap(*this, bittmapsicherung);
      return false;
    }
    if (r == iloesch) {
      const std::string name = dateiname;
      loesche();
      dateiname = name;
      return true;
    }
    // The values 0 and 1 both give 0, the first list entry being no move; 2 gives 1, and so on
    // through the layers at the end of the list.
    if (iliste > 0) hinvor = std::max(d.getcombo(iliste) - 1, 0);
    bittmapsave = false;
    d.getdoub_geaendert(ix, rx);
    d.getdoub_geaendert(iy, ry);
    // The height follows only a typed width or ratio: the ratio shown is rounded.
    const bool neuegroesse = d.textgeaendert(ib) || d.textgeaendert(iv);
    d.getdoub_geaendert(ib, rb);
    d.getdoub_geaendert(iv, verh);
    if (!std::isfinite(verh)) verh = 1.0;
    // The width is limited before the height is derived from it, and the height afterwards: a
    // width cut to 100 and a ratio of 0.5 give the height 50.
    groessehalten();
    if (neuegroesse) rh = verh * rb;
    groessehalten();
    if (r == iueber && urverh() > 0.0) {
      const int32_t a = dialogmeldung("Bestätigen", "Was beibehalten ?|", "Breite    |Höhe      |Abbruch   |", 1, 0);
      const bool massstab =
          (a == 1 || a == 2) && std::fabs(mymx - 1.0) > 0.001 && mymx != 0.0 &&
          dialogmeldung("Bestätigen", "Unterschiedliche Maßstäbe berücksichtigen ?|", "ja      |nein    |", 1, 0) == 1;
      // A picture of 800 x 600 pixels has the ratio 0.75: keeping the width 8 gives the height 6,
      // keeping the height 3 gives the width 4. With mymx = 2 and the scales taken into account
      // these become 3 and 8.
      if (a == 1) {
        rh = rb * urverh();
        if (massstab) rh /= mymx;
      } else if (a == 2) {
        rb = rh / urverh();
        if (massstab) rb *= mymx;
      }
    }
    if (mit) {
      mitrahmen = d.getbool(irahmen) ? 5 : 6;
      bitmaptransparent = d.getbool(itransp) ? 5 : 6;
      // The first switch wins if both are on. Taking the standard width derives the height from
      // verh, so a standard changes the size but not that ratio.
      if (d.getbool(isetzen)) {
        bildstandardrahmen = mitrahmen;
        bildstandardtransparent = bitmaptransparent;
        bildstandardbreite = rb;
      } else if (d.getbool(inehmen)) {
        mitrahmen = bildstandardrahmen;
        bitmaptransparent = bildstandardtransparent;
        rb = bildstandardbreite;
        rh = verh * rb;
      }
    }
    groessehalten();
    if (r == idatei) {
      std::string pfad = dateipfad, name = dateiname;
      if (grafikdateiwaehlen(pfad, name)) {
        // A refused file changes nothing: the picture shown stays, with its box.
        const tbittmap vorher = *this;
        dateipfad = pfad;
        // ladedatei drops the old content before it knows that the new file is readable, hence the
        // copy in vorher; the shared content makes that copy cheap.
        if (!ladedatei(name, 1, 100)) {
          const std::string grund = ladegrund;
          *this = vorher;
          ladegrund = grund;
          ladefehler(name, binpdf(name));
          continue;
        }
        if (urverh() > 0.0 && mymx != 0.0) rh = rb * urverh() / mymx;
      }
    }
    if (r == iok) return true;
  }
}

// ---------------------------------------------------------------- painting

void tbittmap::paintfuerbopo(int32_t ebene) {
  // malen then leaves out the clip to the picture's own box, unless a clip rectangle was set.
  fuerbopo = true;
  paint(ebene);
  fuerbopo = false;
}

void tbittmap::paint(int32_t ebene) {
  if (keinmalen) return;
  if (!geladen()) {
    platzhaltermalen();
    return;
  }
  // Format 0 holds the width without the factor mymx. The mark is set to 1 so that the next paint
  // does not multiply again: a width of 4 with mymx = 2 becomes 8 and stays 8.
  if (neuesbitmapformat == 0) {
    neuesbitmapformat = 1;
    rb *= mymx;
  }
  punktsicherung punkt;
  try {
    positn(rx, ry);
    malen(ebene);
  } catch (...) {
    // Painting never reports: a picture that cannot be drawn is left out.
  }
  mitclippen = false;
}

void tbittmap::malen(int32_t ebene) {
  const int32_t geraet = kernzustand.ausgabegeraet;
  if (geraet == geraet_plotdatei) {
    plotsatzschreiben();
    return;
  }
  if (geraet == geraet_stapel) {
    stapelzeile("bitmap", stapelreelle({rx, ry, rb, rh}) + " " + dateiname);
    return;
  }
  if (geraet == geraet_mincad) {
    textplotschreiben(ebene);
    return;
  }
  if (geraet != geraet_bildschirm && geraet != geraet_drucker) return;
  if (geraet == geraet_bildschirm && metafileaktiv && mylupe) {
    // World y grows upward, so the top of the rectangle is the larger y. A picture that does not
    // touch the visible part is skipped.
    const plat::Rect r{int32_t(std::lround(std::min(getx1(), getx2()))), int32_t(std::lround(std::max(gety1(), gety2()))),
                       int32_t(std::lround(std::max(getx1(), getx2()))), int32_t(std::lround(std::min(gety1(), gety2())))};
    if (!rechteckeueberlappen(r, mylupe->getweltrect())) return;
  }
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (!weltzupixel(rx, ry, x1, y1) || !weltzupixel(rechterand(), ry - rh, x2, y2)) return;
  // The pixel corners can come in either order, hence minimum and absolute value; a size of at
  // least 4 pixels keeps a tiny picture visible. These members are set before the test for
  // switched-off drawing, so they are up to date even when nothing is drawn.
  aktx = std::min(x1, x2);
  akty = std::min(y1, y2);
  aktbreite = std::abs(x2 - x1);
  akthoehe = std::abs(y2 - y1);
  if (aktbreite <= 4) aktbreite = 4;
  if (akthoehe <= 4) akthoehe = 4;
  if (zeichnenaus || !aktdc) return;
  const tbildinhalt* in = inhalt();
  if (!in) return;
  tmycanvas canvas;
  // A clip rectangle that was set wins over the picture's own box. paintfuerbopo without one gets
  // no clip here, and then there is none to undo.
  const bool geclippt = mitclippen || !fuerbopo;
  if (mitclippen)
    canvas.setcliprect(xci1, yci1, xci2, yci2);
  else if (!fuerbopo)
    canvas.setcliprect(rx, ry, rechterand(), ry - rh);
  const plat::Rect ziel{aktx, akty, aktx + aktbreite, akty + akthoehe};
  if (!in->svg.empty()) {
    // An SVG need not cover its whole area, so an opaque picture gets a white ground first. The
    // raster branch makes the same choice by its operation: with SRCAND white pixels leave the
    // background as it is, while SRCCOPY replaces it.
    if (bitmaptransparent != 5) {
      plat::Hbrush weiss = plat::createSolidBrush(plat::rgb(255, 255, 255));
      plat::fillRect(aktdc, ziel, weiss);
      plat::deleteObject(weiss);
    }
    plat::drawSvg(aktdc, in->svg, ziel);
  } else if (in->bild) {
    plat::stretchBitmapRop(aktdc, aktx, akty, aktbreite, akthoehe, in->bild,
                           bitmaptransparent == 5 ? plat::SRCAND : plat::SRCCOPY);
  }
  if (geclippt) kernclipwiederherstellen();
  // Drawn after the clip is undone, so that the clip to the box does not cut into the frame line.
  // The pen is read first and put back for whatever is drawn next.
  if (mitrahmen == 5) {
    uint8_t r = 0, g = 0, b = 0;
    float w = 0.0f;
    holestiftwerte(r, g, b, w);
    setzestiftdirekt(0, 0, 0, 0.2f);
    rahmen();
    setzestiftdirekt(r, g, b, w);
  }
}

// A picture whose file is missing or unreadable keeps its place: a grey
// frame with its diagonals shows where it belongs.
void tbittmap::platzhaltermalen() {
  const int32_t geraet = kernzustand.ausgabegeraet;
  if ((geraet != geraet_bildschirm && geraet != geraet_drucker) || dateiname.empty() || dateiname == "*" ||
      zeichnenaus || !aktdc || rb == 0.0 || rh == 0.0)
    return;
  punktsicherung punkt;
  uint8_t r = 0, g = 0, b = 0;
  float w = 0.0f;
  holestiftwerte(r, g, b, w);
  setzestiftdirekt(160, 160, 160, 0.2f);
  rahmen();
  positn(rx, ry);
  join(rechterand(), ry - rh);
  positn(rx, ry - rh);
  join(rechterand(), ry);
  setzestiftdirekt(r, g, b, w);
}

void tbittmap::plotsatzschreiben() {
  tbufstream* s = kernzustand.plotstream.get();
  if (!s || !kernzustand.plotstreamoffen) return;
  const tkernzustand& k = kernzustand;
  const double xmin = std::min(k.weltfenster.x1, k.weltfenster.x2), ymin = std::min(k.weltfenster.y1, k.weltfenster.y2);
  s->intwrite(5);
  s->intwrite(0);
  s->doubwrite((rx - xmin) * k.weltmassstab.x + k.bildfenster.x1 - 32767.0);
  s->doubwrite((ry - ymin) * k.weltmassstab.y + k.bildfenster.y1 - 32767.0);
  // Width and height both use the y scale, and the width is divided by mymx: scale 10, rb 8 and
  // mymx 2 give 40. With mymx = 0 the width is written as 0.
  s->doubwrite(mymx != 0.0 ? k.weltmassstab.y * rb / mymx : 0.0);
  s->doubwrite(k.weltmassstab.y * rh);
  s->intwrite(bitmaptransparent);
  const std::vector<uint16_t> name = utf16von(dateiname);
  // The length counts UTF-16 units, not the bytes of dateiname: ä.pdf has 5 units but 6 bytes in
  // UTF-8. A unit is written low byte first.
  s->intwrite(static_cast<int32_t>(name.size()));
  for (uint16_t c : name) {
    const uint8_t b[2] = {uint8_t(c & 0xFF), uint8_t(c >> 8)};
    s->write(b, 2);
  }
  // Two more numbers follow for PDF files alone, so a reader has to look at the name just written
  // to know whether they come.
  if (binpdf(dateiname)) {
    s->intwrite(akt_pdf_page);
    s->intwrite(anz_pdf_pages);
  }
}

void tbittmap::textplotschreiben(int32_t ebene) {
  if (!tracedatei.isOpen()) return;
  const bool mitebene = mincadversion > 1 && mincadebenenerhalten == 5;
  const tkernzustand& k = kernzustand;
  const double xmin = std::min(k.weltfenster.x1, k.weltfenster.x2), ymin = std::min(k.weltfenster.y1, k.weltfenster.y2);
  double x = ((rx - xmin) * k.weltmassstab.x + k.bildfenster.x1) * 0.01;
  double y = ((ry - ymin) * k.weltmassstab.y + k.bildfenster.y1) * 0.01;
  if (k.plotmodus == 5) {
    const KTextPlotTransform& t = k.textplottransformation;
    x = (x - t.ursprungx) * t.skalax / 1000.0 + t.offsetx;
    y = (y - t.ursprungy) * t.skalay / 1000.0 + t.offsety;
  }
  auto f6 = [](double w) { return reellzahltext(1, 6, w); };
  // The record has five lines. The middle three have the shape load reads as version 2: four box
  // values and two switches, without a page. The layer number stands in the first and the last
  // line when mitebene holds; otherwise these lines are a plain 3 and 1.
  tracedatei.writeLine(mitebene ? "3 & " + ganzzahltext(ebene, 0) : std::string("3"));
  tracedatei.writeLine("2");
  tracedatei.writeLine(pfadzeile(getdateiname()));
  tracedatei.writeLine(f6(x) + " " + f6(y) + " " + f6(rb) + " " + f6(rh) + " " + ganzzahltext(bitmaptransparent, 0) +
                       " " + ganzzahltext(mitrahmen, 0));
  tracedatei.writeLine(mitebene ? ganzzahltext(ebene, 0) : std::string("1"));
}
