// The wind-load dialog of the wind loads.
#include "app/winddialog.h"

#include "calc/laermwand.h"
#include "calc/winddruecke.h"
#include "dialogs/diaralo.h"
#include "util/globale.h"
#include "util/zahltext.h"

// The hook of the wind dialog: the picture of the wall embedment.
void tmydgkelv::dosomething() {
  if (!mydiaralo) return;
  tdiaralo& d = *mydiaralo;
  d.init(gethhwnd(), "Info", 0);
  int32_t n = d.addbitmap(0, 0, bild);
  // The button goes 48 below the picture's lower edge; when addbitmap gives 0, no entry is read
  // and the button stands at y = 48.
  d.add(0, (n ? d.a[size_t(n)].y2 : 0) + 48, "OK        ", 8, 0);
  d.doit();
}

// The controls are filled from wd and the global wall, and both take the entered values after OK
// alone. mylaermwand is dereferenced at once, so it must be set before the call.
bool winddialog(twinddruecke& wd) {
  tlaermwand& w = *mylaermwand;
  // The pictures are read when the dialog first shows them, not at the program's start.
  if (!wd.hwindzonen_bitmap && !wd.hwandbereiche_bitmap && !wd.hwandeinbindung_bitmap) wd.bilderladen();
  tmydgkelv d;
  d.bild = wd.hwandeinbindung_bitmap;
  d.init(blattfenster, "Windlasten DIN EN 1991-1-4:2010-12", 0);

  // Left: the three radio groups and the geometry; right: the two pictures.
  // Zones and wall areas stand two to a row.
  int32_t y = 0;
  // The texts are read from index 1, so texte needs anzahl + 1 entries. y moves down 28 when a new
  // row starts: with 4 entries in 2 columns that is once, at i = 3.
  auto gruppe = [&](int32_t nr, const std::string* texte, int32_t anzahl, int32_t gewaehlt, int32_t spalten,
                    int32_t spaltenbreite) {
    const int32_t oben = y;
    int32_t erstes = 0;
    for (int32_t i = 1; i <= anzahl; ++i) {
      const int32_t spalte = (i - 1) % spalten;
      if (i > 1 && spalte == 0) y += 28;
      int32_t n = d.add(spalte * spaltenbreite, y, texte[i], i == gewaehlt ? 5 : 6, 1);
      if (i == 1) erstes = n;
    }
    // nureiner and the later getbool calls address the group as erstes to erstes + anzahl - 1, so
    // no other control may be added between its buttons.
    d.nureiner(nr, 1, erstes, erstes + anzahl - 1);
    d.addumrahmung(0, oben, 56, y, "", 1);
    y += 56;
    return erstes;
  };
  const int32_t zone1 = gruppe(1, wd.windzonentexte.data(), 4, wd.meinezone, 2, 220);
  const int32_t region1 = gruppe(2, wd.binnenland_kueste_nordsee_texte.data(), 3, wd.binnenland_kueste_nordsee, 1, 0);
  const int32_t bereich1 = gruppe(3, wd.wandbereichetexte.data(), 4, wd.wandbereiche, 2, 240);

  const int32_t oben = y;
  auto feld = [&](const char* text, long double wert) {
    d.add(0, y, text, 1, 0);
    int32_t n = d.add(250, y, reellzahltext(8, 2, static_cast<double>(wert)), 3, 0);
    y += 28;
    return n;
  };
  const int32_t ndamm = feld("Dammhöhe h,D [m]", w.dammhoehe);
  const int32_t nhoehe = feld("Wandhöhe h [m]", w.wandhoehe);
  const int32_t nabstand = feld("Pfahlabstand a [m]", w.pfahlabstand);
  const int32_t nlaenge = feld("Wandlänge / Wandhöhe [-]", w.wandlaenge_wandhoehe);
  const int32_t nsockel = feld("Sockelhöhe hs [m]", w.sockelhoehe);
  const int32_t ndhs = feld("OK Pfahl / UK Wand dhs [m]", w.abstd_UKsockel_OKpfahl);
  // feld has already moved y to the next row; stepping back puts the question mark and the frame's
  // end on the last field's row.
  y -= 28;
  d.add(345, y, "?", 60, 1);
  d.addumrahmung(0, oben, 56, y, "", 1);

  d.addbitmap(500, -16, wd.hwindzonen_bitmap);
  // The position comes from the entry at d.anz, so this call has to follow the first addbitmap
  // directly.
  d.addbitmap(500, d.a[size_t(d.anz)].y2 + 30, wd.hwandbereiche_bitmap);

  y += 48;
  const int32_t nok = d.add(0, y, "OK        ", 8, 0);
  d.add(150, y, "Abbruch   ", 7, 0);

  if (d.doit(false) != nok) return false;

  // The offset in the group counts from 0, the stored number from 1: zone1 + 2 set gives meinezone
  // 3. With no button set the old number stays.
  for (int32_t i = 0; i < 4; ++i)
    if (d.getbool(zone1 + i)) wd.meinezone = i + 1;
  for (int32_t i = 0; i < 3; ++i)
    if (d.getbool(region1 + i)) wd.binnenland_kueste_nordsee = i + 1;
  for (int32_t i = 0; i < 4; ++i)
    if (d.getbool(bereich1 + i)) wd.wandbereiche = i + 1;
  d.getextd(ndamm, w.dammhoehe);
  d.getextd(nhoehe, w.wandhoehe);
  d.getextd(nabstand, w.pfahlabstand);
  d.getextd(nlaenge, w.wandlaenge_wandhoehe);
  d.getextd(nsockel, w.sockelhoehe);
  d.getextd(ndhs, w.abstd_UKsockel_OKpfahl);
  return true;
}

