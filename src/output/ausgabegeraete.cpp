#include "output/ausgabegeraete.h"

#include <algorithm>
#include <string>

#include "minicad/ikonleiste.h"
#include "output/dxfschreiber.h"
#include "output/lupendrucker.h"
#include "output/minicaddxf.h"
#include "output/metadatei.h"
#include "plot/ausgabegeraet.h"
#include "plot/kern.h"
#include "util/runden.h"
#include "util/schriftslots.h"
#include "util/stifte.h"

namespace {

// Device 2: lines, areas and texts with the kernel's pen go to the DXF writer.
class tdxfgeraet : public tausgabegeraet {
 public:
  bool bereit() const override { return myoutdxf.getinit(); }
  // The segment is a dash already when the line is dashed: drawn solid, so
  // that a reader does not dash it a second time.
  void linie(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
    myoutdxf.DxfLinie(x1, y1, x2, y2, stiftfarbe.r, stiftfarbe.g, stiftfarbe.b, stiftbreite, 0);
  }
  void flaeche(tfillpoly& poly, const rcolor_ext& farbe) override { myoutdxf.DxfSolid(poly, farbe); }
  void text(const std::string& text) override {
    const tkernzustand& k = kernzustand;
    int n = std::clamp(k.aktzeichensatz, 0, schriftslotanzahl - 1);
    const t_char_vec* v = schriftvektor[n].get();
    std::string name =
        v && v->artset == 1 && v->charsetgeladen && schriftlogfont[n] ? schriftlogfont[n]->lfFaceName : std::string();
    myoutdxf.DxfTexte(static_cast<double>(k.aktposition.x), static_cast<double>(k.aktposition.y), text, name,
                      stiftfarbe.r, stiftfarbe.g, stiftfarbe.b,
                      static_cast<double>(teilesicher(0.1L * k.zeichengroesse, k.blattfaktor, 0.0L)), k.orientierung);
  }
};

// The metafile copy of the sheet: the screen path draws into a recording
// context, so nothing comes here line by line.
class tmetadateigeraet : public tausgabegeraet {
 public:
  bool bereit() const override { return false; }
  void linie(int32_t, int32_t, int32_t, int32_t) override {}
  void flaeche(tfillpoly&, const rcolor_ext&) override {}
  void text(const std::string&) override {}
  bool blattkopie(ptrprocallesdarstellen paint, const std::string& datei, int32_t modus) override {
    return metadateiausgabe(paint, datei, modus);
  }
};

tdxfgeraet dxfgeraet;
tmetadateigeraet metadateigeraet;

}  // namespace

void ausgabegeraeteeinrichten() {
  ausgabegeraetanmelden(geraet_dxf, &dxfgeraet);
  ausgabegeraetanmelden(geraet_metadatei, &metadateigeraet);
  lupendruckereinrichten();
  ikondxfimport = dxfladen;
}
