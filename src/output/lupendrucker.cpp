/*
 * Lets the magnifier print through the tlupedrucker interface. Page measures come from a printer
 * context made and deleted for each query, while the metafile is kept in memory as SVG. For a
 * printout the order is metafileladen, beginndoc, metafilezeichnen on the context returned, then
 * enddoc, which deletes that context.
 */
#include "output/lupendrucker.h"

#include <string>

#include "output/drucken.h"
#include "platform/metafile.h"
#include "platform/printer.h"
#include "util/systemabfragen.h"

namespace {

class tdruckerlupe : public tlupedrucker {
 public:
  bool einrichten(plat::Hwnd) override { return druckereinrichten(); }
  std::string geraetename() override {
    std::string name;
    druckernamelesen(name);
    return name;
  }
  // Without device settings the answer is false, so the page counts as upright.
  bool querformat() override { return druckerdevmode && druckerdevmode->orientation == 2; }
  int32_t seitenbreitemm() override { return kennwert(plat::HORZSIZE); }
  int32_t seitenhoehemm() override { return kennwert(plat::VERTSIZE); }
  int32_t seitenbreitepx() override { return kennwert(plat::HORZRES); }
  int32_t seitenhoehepx() override { return kennwert(plat::VERTRES); }
  int32_t pixelprozoll() override { return kennwert(plat::LOGPIXELSY); }
  bool metafileladen(const std::string& datei, int32_t& breite, int32_t& hoehe) override {
    int b = 0, h = 0;
    geladen = plat::readMetafileFile(datei, svg, b, h);
    breite = b;
    hoehe = h;
    return geladen;
  }
  void metafilefreigeben() override {
    svg.clear();
    geladen = false;
  }
  plat::Hdc beginndoc(const std::string& titel) override {
    // A job still open is ended first; otherwise its context would be lost when seite is
    // overwritten.
    enddoc();
    plat::Hdc dc = druckerdcerzeugen();
    if (!dc) return nullptr;
    if (plat::startDoc(dc, titel) < 0 || plat::startPage(dc) < 0) {
      plat::deleteDC(dc);
      return nullptr;
    }
    // Set only once document and page have both started, so enddoc does nothing after a failed
    // start.
    seite = dc;
    return dc;
  }
  void metafilezeichnen(plat::Hdc dc, int32_t x, int32_t y, int32_t breite, int32_t hoehe) override {
    if (geladen) plat::drawSvg(dc, svg, {x, y, x + breite, y + hoehe});
  }
  void enddoc() override {
    if (!seite) return;
    // The document is ended only when its page ended without error; the context is deleted either
    // way.
    if (plat::endPage(seite) >= 0) plat::endDoc(seite);
    plat::deleteDC(seite);
    seite = nullptr;
  }

 private:
  // A value of the current printer's page; 0 without a printer.
  static int32_t kennwert(int index) {
    plat::Hdc dc = druckerdcerzeugen();
    if (!dc) return 0;
    const int32_t w = plat::getDeviceCaps(dc, index);
    plat::deleteDC(dc);
    return w;
  }

  std::string svg;
  bool geladen = false;
  plat::Hdc seite = nullptr;
};

tdruckerlupe druckerlupe;

}  // namespace

void lupendruckereinrichten() { lupedrucker = &druckerlupe; }
