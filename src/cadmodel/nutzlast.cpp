#include "cadmodel/nutzlast.h"

#include <algorithm>

#include "plot/kern.h"
#include "plot/zeichenhilfen.h"

// ---------------------------------------------------------------- picture

namespace {
tbildlader bildlader = nullptr;
}

tbildlader setzebildlader(tbildlader lader) {
  tbildlader alt = bildlader;
  bildlader = lader;
  return alt;
}

bool tbittmap::ladedatei(const std::string& name, int32_t page, int32_t dpi) {
  return bildlader && bildlader(*this, name, page, dpi);
}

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

void tbittmap::paint(int32_t) {}

void tbittmap::rahmen() { verschieberahmen(0.0, 0.0, mymx); }

void tbittmap::verschieberahmen(double drx, double dry, double nmx) {
  mymx = nmx;
  double xr = rechterand() + drx, xl = rx + drx, yo = ry + dry, yu = ry - rh + dry;
  positn(xl, yo);
  join(xr, yo);
  join(xr, yu);
  join(xl, yu);
  join(xl, yo);
}

bool tbittmap::sindgleich(const tbittmap& b) const {
  return rx == b.rx && ry == b.ry && rb == b.rb && rh == b.rh && dateiname == b.dateiname &&
         bitmaptransparent == b.bitmaptransparent && mitrahmen == b.mitrahmen &&
         aktpdfpage == b.aktpdfpage && aktdpi_dxf_dwg == b.aktdpi_dxf_dwg;
}

// ---------------------------------------------------------------- table

void tucollectabelle::paint() {}

double tucollectabelle::gettabellenhoehe() const {
  if (a.tiefenorientiert == 5) {
    int32_t n = anzzeilen < 0 ? 0 : (anzzeilen > 20 ? 20 : anzzeilen);
    return tabzeile[static_cast<size_t>(n)].tiefe;
  }
  return anzzeilen * mygetzeilenhoehe;
}

void tucollectabelle::rahmen() { verschieberahmen(0.0, 0.0); }

void tucollectabelle::verschieberahmen(double drx, double dry) {
  rechteckzeichnen(0, xleg + drx, xleg + mybreite + drx, getoben() + dry, yleg - gettabellenhoehe() + dry);
}

bool tucollectabelle::gleich(const tucollectabelle& b) const {
  return a == b.a && myname == b.myname && anzspalten == b.anzspalten && anzzeilen == b.anzzeilen &&
         xleg == b.xleg && yleg == b.yleg && mybreite == b.mybreite && mysumhoehe == b.mysumhoehe &&
         myhoehe == b.myhoehe && rmagueb == b.rmagueb && rmagtab == b.rmagtab && tmptabzeile == b.tmptabzeile &&
         breiten == b.breiten && tabuberschrift1 == b.tabuberschrift1 && tabuberschrift2 == b.tabuberschrift2 &&
         tabzeile == b.tabzeile;
}

// ---------------------------------------------------------------- diagram

void tucollecmesswert::paint() {}

void tucollecmesswert::rahmen() { verschieberahmen(0.0, 0.0); }

void tucollecmesswert::verschieberahmen(double drx, double dry) {
  rechteckzeichnen(0, links + drx, links + breite + drx, oben + dry, oben - tiefe + dry);
}

bool tucollecmesswert::gleich(const tucollecmesswert& b) const {
  return a == b.a && min_xmesswert == b.min_xmesswert && max_xmesswert == b.max_xmesswert &&
         d_xmesswert == b.d_xmesswert && min_xlogmesswert == b.min_xlogmesswert &&
         min_ymesswert == b.min_ymesswert && max_ymesswert == b.max_ymesswert && d_ymesswert == b.d_ymesswert &&
         min_ylogmesswert == b.min_ylogmesswert && links == b.links && oben == b.oben && breite == b.breite &&
         tiefe == b.tiefe && dtiefe == b.dtiefe && anzwerte == b.anzwerte && myname == b.myname &&
         ymessname == b.ymessname && xmessname == b.xmessname && mwy == b.mwy && mwx == b.mwx;
}
