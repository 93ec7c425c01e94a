#pragma once
// The picture element: a picture placed in a drawing by file reference,
// loaded through the picture-format registry, the platform's picture loader
// (also Windows metafiles) or the PDF renderer, and painted stretched into a
// rectangle of world coordinates on the kernel's current device.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/bitmap.h"
#include "platform/textfile.h"
#include "plot/schraffmuster.h"

// A loaded picture. It never changes once loaded, so copies of a picture
// share it instead of reading the file again.
struct tbildinhalt {
  std::unique_ptr<plat::Bitmap> grafik;  // a reader's graphic or a rendered PDF page
  plat::Hbitmap bild = nullptr;          // what the devices draw of a raster picture
  std::string svg;                       // a metafile, drawn as vector picture
  int32_t breite = 0, hoehe = 0;
  tbildinhalt() = default;
  ~tbildinhalt();
  tbildinhalt(const tbildinhalt&) = delete;
  tbildinhalt& operator=(const tbildinhalt&) = delete;
};

// Asks the picture-format registry for the first reader that recognises the
// file's content and loads the file with it: that reader's graphic; nullptr
// when no reader recognises it. A recognised file that fails to load throws,
// plat::PictureTooLarge when its size alone is the reason.
using trasterleser = std::unique_ptr<plat::Bitmap> (*)(const std::string& name);
// Installs the registry's reader (nullptr: none); returns the previous one.
trasterleser setzerasterleser(trasterleser leser);

// Unit state.
extern std::string letztebildendung;
extern int32_t bildstandardrahmen, bildstandardtransparent;
extern double bildstandardbreite;

class tbittmap : public tschraffbild {
 public:
  double mymx = 1.0;
  double blattmy = 1.0;  // see setzeblattmassstab
  double rx = 150.0, ry = 250.0, rb = 5.0, rh = 5.0;
  double winkel = 0.0;
  double xci1 = 0.0, yci1 = 0.0, xci2 = 0.0, yci2 = 0.0;
  std::string dateiname, dateipfad;
  uint32_t stretchmodus = 0x008800C6;  // SRCAND
  int32_t dateigroesse = 0;
  int32_t aktx = 0, akty = 0, aktbreite = 0, akthoehe = 0;
  int32_t breite = 0, hoehe = 0;
  bool binwmf = false, fuerbopo = false, mitclippen = false, keinmalen = false, selek = false;
  bool bittmapsave = true;
  int32_t neuesbitmapformat = 1;
  int32_t dpi_dxf_dwg = 300;
  int32_t akt_pdf_page = 1;
  int32_t anz_pdf_pages = 0;
  int32_t mitrahmen = 6, bitmaptransparent = 5;
  // The rendered PDF page, or the holder of every other picture.
  std::shared_ptr<const tbildinhalt> Tovinrelk_Bitmap, Tovinrelk_Image;

  // All options from the unit state; the object list passes "*".
  explicit tbittmap(const std::string& name = "*");
  void create(const std::string& name);

  double getrx() const { return rx; }
  double getry() const { return ry; }
  double getx1() const;
  double gety1() const;
  double getx2() const;
  double gety2() const;
  void putrx(double n) override { rx = n; }
  void putry(double n) override { ry = n; }
  void putrb(double n) { rb = n; }
  void putrh(double n) { rh = n; }
  double getrb() override { return rb; }
  double getrh() override { return rh; }
  int32_t geturbreite() const { return breite; }
  int32_t geturhoehe() const { return hoehe; }
  double getwinkel() const { return winkel; }
  void putwinkel(double w) { winkel = w; }
  const std::string& getdateiname() const { return dateiname; }
  void setzedateiname(const std::string& n) { dateiname = n; }
  const std::string& getdateipfad() const { return dateipfad; }
  void setzedateipfad(const std::string& n) { dateipfad = n; }
  int32_t getdateigroesse() const { return dateigroesse; }
  void xaendern(double dx) { rx += dx; }
  void deleteoldobjects();
  // The picture dialog; true when the picture was placed or deleted.
  bool positioniere(int32_t& hinvor, int32_t myebene);
  void setmxmy(double n) { mymx = n; }
  // The showing editor's model units (y) per sheet millimetre.
  void setzeblattmassstab(double my) { blattmy = my; }
  // Width and height, each at most the largest sheet's at that scale: a
  // larger picture cannot be shown on any sheet, and the dialog cuts it to
  // that as the text dialog cuts a text's size.
  void groessehalten();
  double getmymx() const { return mymx; }
  double getmxmy() const { return mymx; }
  bool gesichert() const { return !geladen() || bittmapsave; }
  // Loads a file: a PDF at the page given (page 1 when the document has only
  // one), anything else through the registry or the platform's loader; the
  // page shown becomes akt_pdf_page. False, nothing loaded and the page kept,
  // when the file does not exist or yields no picture (also a PDF page that
  // renders empty).
  bool ladedatei(const std::string& FileName, int32_t myakt_pdf_page, int32_t mydpi_dxf_dwg);
  // The error box after a failed load of name: why, where it is known
  // (a picture beyond the size limits), else that it is no picture. False.
  bool ladefehler(const std::string& name, bool pdf);
  bool ladefuerklemmbrett();
  // The self-contained picture record of older drawing files.
  bool load(plat::TextFile& f, bool laden, double dx);
  void dummyload(plat::TextFile& f);
  void save(plat::TextFile& f);
  bool geladen() const { return Tovinrelk_Bitmap || Tovinrelk_Image; }
  void loesche();
  void paint(int32_t ebene) override;
  void paintfuerbopo(int32_t ebene);
  void verschieberahmen(double drx, double dry, double nmx);
  void rahmen();

  bool istselektiert() const { return geladen() && selek; }
  void setzeselektiert(bool ns) { selek = ns; }
  // Widens the box by the picture when it is selected and loaded.
  void getrahmen(double& xsel1, double& ysel1, double& xsel2, double& ysel2) const;
  int32_t getbitmaptransparent() const { return bitmaptransparent; }
  void setzebitmaptransparent(int32_t n) { bitmaptransparent = n; }
  int32_t getmitrahmen() const { return mitrahmen; }
  void setzemitrahmen(int32_t n) { mitrahmen = n; }
  int32_t getaktpdfpage() const { return akt_pdf_page; }
  void setzeaktpdfpage(int32_t n) { akt_pdf_page = n; }
  int32_t getaktdpi_dxf_dwg() const { return dpi_dxf_dwg; }
  void setzeaktdpi_dxf_dwg(int32_t n) { dpi_dxf_dwg = n; }
  void setzecliprechteck(double nx1, double ny1, double nx2, double ny2);
  void setzeneuesbitmapformat(int32_t n) { neuesbitmapformat = n; }
  // dest shows the same picture as source, at source's PDF page.
  static void mycopybitmap(tbittmap& dest, const tbittmap& source);
  bool sindgleich(const tbittmap& b) const;
  static bool binpdf(const std::string& filename);
  static bool bindxfdwg(const std::string& filename);

  // The painted right edge; grips, ghost and frame use it too, so all agree.
  double rechterand() const { return rx + rb * mymx; }
  // The loaded picture (nullptr when none).
  const tbildinhalt* inhalt() const { return Tovinrelk_Bitmap ? Tovinrelk_Bitmap.get() : Tovinrelk_Image.get(); }

 private:
  void malen(int32_t ebene);
  void platzhaltermalen();
  void plotsatzschreiben();
  void textplotschreiben(int32_t ebene);
  // Why the last load failed, when more is known than that it failed.
  std::string ladegrund;
};

// The picture being edited in the dialog, for the undo of a cancel.
extern tbittmap bittmapsicherung;
