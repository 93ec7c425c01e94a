// The design command: the choice between designing the chosen profile and
// searching the best one, the input form with the three situations, and the
// profile search.
#include <algorithm>
#include <cmath>

#include "calc/anzeige.h"
#include "calc/bodin1993.h"
#include "calc/bodin1993_formular.h"
#include "calc/bodin1993_protokoll.h"
#include "calc/laermwand.h"
#include "platform/msgbox.h"
#include "util/ausdruck.h"
#include "util/globale.h"
#include "util/meldesenke.h"
#include "util/meldung.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

// While this is null, bemessungsstart returns false without designing anything.
TForm_BoDIN_1993* myform_bodin_1993 = nullptr;

namespace {

std::string tr(const char* s) { return uebersetzedialog(s); }

// Forces k into the table's rows. The table must have been through tabellepruefen, because
// std::clamp needs an upper bound of at least 1.
const rbohltraeger_1993& zeile(const t_bodin_en1993& o, int32_t k) {
  return o.bohltraeger_1993[static_cast<size_t>(std::clamp(k, 1, o.anzbohltraeger_EN_1993))];
}

}  // namespace

// ---------------------------------------------------------------- the command


bool t_bodin_en1993::bemessungsstart(bool /*fuerhilfe*/) {
  // The form writes straight into this object, so the profile is kept here: a cancelled form puts
  // it back, and the comparison at the end tells whether the profile has changed.
  rbohltraeger_1993 kopie = aktbohltraeger_1993;
  // 6 declines the reduced yield strength. The form's OK sets 5 for class 4 situations once the
  // user has agreed.
  for (size_t i = 1; i <= 3; ++i) fyk_red_kl4_kl3_nehmen[i] = 6;
  if (!myform_bodin_1993 || !myform_bodin_1993->showmodal()) {
    aktbohltraeger_1993 = kopie;
    return false;
  }
  tabellepruefen(anzbohltraeger_EN_1993, bohltraeger_1993);
  nrprofil = std::clamp(nrprofil, 1, anzbohltraeger_EN_1993);
  const rbohltraeger_1993 profil = zeile(*this, nrprofil);
  auto k = [](int32_t i) { return static_cast<size_t>(i); };
  int32_t ergebnis[4] = {0, 0, 0, 0};
  double mu[4] = {0, 0, 0, 0};
  for (int32_t i = 1; i <= 3; ++i)
    ergebnis[i] = lastfallbemessen(i, false, profil, mu[i], moment_d_arr[k(i)], querkraft_d_arr[k(i)],
                                   normalkraftfuer(i, profil), knicklaenge_arr[k(i)]);
  int32_t p = 0;
  // A failure outranks any utilisation: the first situation with a nonzero result governs. Results
  // 0, 2, 3 give p = 2, whatever the values of mu are.
  for (int32_t i = 1; i <= 3 && p == 0; ++i)
    if (ergebnis[i] != 0) p = i;
  double maxmu = 0.0;
  bool allenull = p == 0;
  // With no failure the largest mu governs, the earlier situation winning a tie: 0.6, 0.9, 0.9
  // gives p = 2. If no mu is above 0, situation 1 is taken, so that p is a valid index below.
  if (allenull) {
    for (int32_t i = 1; i <= 3; ++i)
      if (mu[i] > maxmu) {
        maxmu = mu[i];
        p = i;
      }
    if (p == 0) p = 1;
  }
  std::string text = tr("Maßgebende Bemessungssituation") + "\r" + lastfalltext[k(p)];
  if (allenull && maxmu > 0) text += "\r" + std::string("max µ = ") + reellzahltext(1, 3, maxmu);
  bestaetigung(text, true);
  double mup = 0.0;
  // The governing situation is designed a second time, now with show set. This run's result and
  // the result lines present after it decide the value of bemessen.
  int32_t r = lastfallbemessen(p, true, profil, mup, moment_d_arr[k(p)], querkraft_d_arr[k(p)],
                               normalkraftfuer(p, profil), knicklaenge_arr[k(p)]);
  // A design that fails stays on the sheet with its failure lines, as its
  // result dialog shows them.
  bemessen = (r == 0 || getanztextzeilen() > 0) ? 5 : 6;
  // The forces now belong to the profile that was designed.
  normalkraefteauf(profil);
  if (!sindgleich(aktbohltraeger_1993, kopie)) geaendert = 1;
  return true;
}

// ---------------------------------------------------------------- the search

int32_t t_bodin_en1993::profilsuche(std::vector<suchkandidat>& kandidaten) {
  // The search uses the object's own state as it goes: nrprofil runs through the table and stands
  // on the last row afterwards, and the consents to a reduced yield strength are cleared. A caller
  // has to choose the row it wants once the search is done.
  kandidaten.clear();
  tabellepruefen(anzbohltraeger_EN_1993, bohltraeger_1993);
  int32_t untersucht = 0;
  for (int32_t z = 1; z <= anzbohltraeger_EN_1993; ++z) {
    nrprofil = z;
    for (size_t i = 1; i <= 3; ++i) fyk_red_kl4_kl3_nehmen[i] = 6;
    const rbohltraeger_1993 p = bohltraeger_1993[static_cast<size_t>(z)];
    if (p.dpt_oder_rohr != optimal_bohl_oder_rohr) continue;
    // Only the count depends on availability here. A row the grade is not available in still goes
    // through the design below, whose result decides about it.
    if (istlieferbar(nrstahlguete, p)) ++untersucht;
    suchkandidat c;
    c.zeile = z;
    c.flaeche = p.flaeche;
    // Starting below 0 lets a utilisation of 0 count as well. With 0.4, 0.8 and 0.8 the candidate
    // ends with mu 0.8 and situation 2, since an equal later value does not replace it.
    c.mu = -1.0;
    bool gut = true;
    for (int32_t j = 1; j <= 3 && gut; ++j) {
      auto k = static_cast<size_t>(j);
      double mu = -1.0;
      // Each profile carries its own self-weight.
      int32_t e = lastfallbemessen(j, false, p, mu, moment_d_arr[k], querkraft_d_arr[k], normalkraftfuer(j, p),
                                   knicklaenge_arr[k]);
      // A utilisation of exactly 1.0 still passes. One failing situation drops the row and spares
      // it the remaining ones.
      if (e != 0 || mu > 1.0) {
        gut = false;
      } else if (mu > c.mu) {
        c.mu = mu;
        c.situation = j;
      }
    }
    if (gut) kandidaten.push_back(c);
  }
  return untersucht;
}

int32_t t_bodin_en1993::besterkandidat(const std::vector<suchkandidat>& kandidaten) const {
  // The result is an index into kandidaten, not a table row; the row number is in that candidate's
  // zeile.
  int32_t best = -1;
  // 5 looks for the smallest area, and on a tie the earlier candidate stays: areas of 80, 65 and
  // 65 give index 1.
  if (optimalesprofilfinden_uberflaeche == 5) {
    for (size_t i = 0; i < kandidaten.size(); ++i)
      if (best < 0 || kandidaten[i].flaeche < kandidaten[static_cast<size_t>(best)].flaeche)
        best = static_cast<int32_t>(i);
  } else {
    // Otherwise the profile used to the fullest wins: utilisations of 0.7, 0.95 and 0.9 give index
    // 1.
    double max = 0.0;
    for (size_t i = 0; i < kandidaten.size(); ++i)
      if (kandidaten[i].mu > max) {
        max = kandidaten[i].mu;
        best = static_cast<int32_t>(i);
      }
  }
  return best;
}


// ---------------------------------------------------------------- the form

TForm_BoDIN_1993::TForm_BoDIN_1993(std::unique_ptr<tbodinformansicht> ansicht) : ansicht_(std::move(ansicht)) {
  // A view handed in takes precedence over the installed display's. The pointer can still be null
  // after this, which showmodal answers like a cancelled form.
  if (!ansicht_) ansicht_ = calcanzeige().stahlformansicht();
  FormCreate();
}

void TForm_BoDIN_1993::FormCreate() { dialogboxfuerhilfe = false; }

// The answer is whatever mitOKverlassen holds once zeigemodal returns, and only a passed check in
// OKButtonClick sets it to true. Closing the form in another way therefore counts as cancelling.
bool TForm_BoDIN_1993::showmodal() {
  mitOKverlassen = false;
  if (!ansicht_ || !mybodin_en1993) return false;
  ansicht_->zeigemodal(*this);
  return mitOKverlassen;
}

namespace {

// The edit fields by situation and quantity: moment, shear force, normal force, buckling length.
// Row 0 is a filler so that the first index matches the 1..3 of the design arrays. FormShow and
// the check in OKButtonClick both rely on this order, so a change here must be made there too.
constexpr bodinsteuer spalten[4][4] = {
    {},
    {bodinsteuer::MomEdit, bodinsteuer::QuerEdit, bodinsteuer::NormEdit, bodinsteuer::KnickEdit},
    {bodinsteuer::MomEdit1, bodinsteuer::QuerEdit1, bodinsteuer::NormEdit1, bodinsteuer::KnickEdit1},
    {bodinsteuer::MomEdit2, bodinsteuer::QuerEdit2, bodinsteuer::NormEdit2, bodinsteuer::KnickEdit2},
};

std::string zahl(double v) { return reellzahltext(10, 2, v); }

}  // namespace

// Carries the design object's values into the view; OKButtonClick is the way back. The table is
// checked and the row clamped first, because the profile list and its selection are built from
// them.
void TForm_BoDIN_1993::FormShow() {
  tbodinformansicht& a = *ansicht_;
  t_bodin_en1993& o = *mybodin_en1993;
  o.tabellepruefen(o.anzbohltraeger_EN_1993, o.bohltraeger_1993);
  o.nrprofil = std::clamp(o.nrprofil, 1, o.anzbohltraeger_EN_1993);
  a.setzetitel(tr("Bemessung") + " EC 3");
  a.setzetext(bodinsteuer::GroupBox1, tr("Profil wählen"));
  std::vector<std::string> namen;
  for (int32_t i = 1; i <= o.anzbohltraeger_EN_1993; ++i) namen.push_back(o.bohltraeger_1993[static_cast<size_t>(i)].name);
  a.setzeliste(bodinsteuer::ProfilComboBox, namen);
  // List entries count from 0 and table rows from 1: row 7 is entry 6. OKButtonClick adds the 1
  // again, for the steel grade as well.
  a.setzeauswahl(bodinsteuer::ProfilComboBox, o.nrprofil - 1);
  a.setzetext(bodinsteuer::GroupBox2, tr("Stahl wählen"));
  std::vector<std::string> gueten;
  for (int32_t g = 1; g <= 6; ++g) gueten.push_back(t_bodin_en1993::getstahlname(g));
  a.setzeliste(bodinsteuer::StahlComboBox, gueten);
  a.setzeauswahl(bodinsteuer::StahlComboBox, std::clamp(o.nrstahlguete, 1, 6) - 1);
  a.setzetext(bodinsteuer::GroupBox5, tr("Einwirkungen"));
  a.setzetext(bodinsteuer::MomLabel, tr("Moment M,Ed") + " [kN·m]:");
  a.setzetext(bodinsteuer::QuerLabel, tr("Querkraft V,Ed") + " [kN]:");
  a.setzetext(bodinsteuer::NormLabel, tr("Normalkraft N,Ed") + " [kN]:");
  a.setzetext(bodinsteuer::KnickLabel, tr("Knicklänge") + " [m]:");
  for (size_t i = 1; i <= 3; ++i) {
    a.setzetext(spalten[i][0], zahl(o.moment_d_arr[i]));
    a.setzetext(spalten[i][1], zahl(o.querkraft_d_arr[i]));
    a.setzetext(spalten[i][2], zahl(o.normalkraft_d_arr[i]));
    a.setzetext(spalten[i][3], zahl(o.knicklaenge_arr[i]));
    // With dialogboxfuerhilfe set only the first column is shown, in step with the single
    // situation that OKButtonClick then checks.
    for (bodinsteuer s : spalten[i]) a.setzesichtbar(s, i == 1 || !dialogboxfuerhilfe);
  }
  a.setzesichtbar(bodinsteuer::Label3, !dialogboxfuerhilfe);
  a.setzesichtbar(bodinsteuer::Label4, !dialogboxfuerhilfe);
  a.setzetext(bodinsteuer::GroupBox6, tr("Teilsicherheiten"));
  a.setzetext(bodinsteuer::gamm0Label, tr("gam,M0") + " [-]:");
  a.setzetext(bodinsteuer::gamm1Label, tr("gam,M1") + " [-]:");
  a.setzetext(bodinsteuer::gamm0Edit, zahl(o.gamma_m0));
  a.setzetext(bodinsteuer::gamm1Edit, zahl(o.gamma_m1));
  a.setzetext(bodinsteuer::OKButton, tr("&OK"));
  a.setzetext(bodinsteuer::CanButton, tr("Abbruch"));
  a.setzetext(bodinsteuer::Klasse2plastischCheckBox, tr("Querschnitts-Klassen 1 bzw. 2 plastisch bemessen"));
  a.setzehaken(bodinsteuer::Klasse2plastischCheckBox, o.klasse2profil_pl_el == 5);
  a.setzetext(bodinsteuer::Label1, tr("Bemessungssituation"));
  a.setzetext(bodinsteuer::Label2, o.lastfalltext[1]);
  a.setzetext(bodinsteuer::Label3, o.lastfalltext[2]);
  a.setzetext(bodinsteuer::Label4, o.lastfalltext[3]);
  mitOKverlassen = false;
  a.fokus(bodinsteuer::OKButton);
}

void TForm_BoDIN_1993::CanButtonClick() {
  mitOKverlassen = false;
  if (ansicht_) ansicht_->schliessen();
}

// Reads the fields straight into the design object while checking them, because the classification
// further down works on the object's own values. The copies taken first undo this when a check
// fails, and the form then stays open for correction.
void TForm_BoDIN_1993::OKButtonClick() {
  tbodinformansicht& a = *ansicht_;
  t_bodin_en1993& o = *mybodin_en1993;
  const auto m = o.moment_d_arr, v = o.querkraft_d_arr, n = o.normalkraft_d_arr, l = o.knicklaenge_arr;
  const int32_t guete = o.nrstahlguete, nr = o.nrprofil;
  const uint8_t k2 = o.klasse2profil_pl_el;
  const double g0 = o.gamma_m0, g1 = o.gamma_m1;
  const int32_t anzahl = dialogboxfuerhilfe ? 1 : 3;

  // The first invalid field ends the check with its box.
  auto pruefen = [&]() -> bool {
    const char* namen[] = {"Moment", "Querkraft", "Normalkraft"};
    std::vector<double>* ziel[] = {&o.moment_d_arr, &o.querkraft_d_arr, &o.normalkraft_d_arr};
    for (int32_t i = 1; i <= anzahl; ++i) {
      const auto s = static_cast<size_t>(i);
      const std::string nummer = " (" + ganzzahltext(i, 0) + ")";
      for (int r = 0; r < 3; ++r) {
        double x = 0.0;
        if (!zahllesenformel(a.text(spalten[s][r]), x, false)) {
          bodinfehlerbox(tr(namen[r]) + nummer);
          return false;
        }
        (*ziel[r])[s] = x;
      }
      // The first column's field answers for all columns. When it is hidden, the stored buckling
      // lengths stay as they are.
      if (a.sichtbar(bodinsteuer::KnickEdit)) {
        double x = 0.0;
        if (!zahllesenformel(a.text(spalten[s][3]), x, false)) {
          bodinfehlerbox(tr("Knicklänge") + nummer);
          return false;
        }
        if (x <= 0) {
          bodinfehlerbox(tr("Knicklänge") + " <= 0.0" + nummer);
          return false;
        }
        o.knicklaenge_arr[s] = x;
      }
    }
    double x = 0.0;
    if (!zahllesenformel(a.text(bodinsteuer::gamm0Edit), x, false)) {
      bodinfehlerbox("gam,M0");
      return false;
    }
    if (x <= 0) {
      bodinfehlerbox("gam,M0 <= 0.0");
      return false;
    }
    o.gamma_m0 = x;
    if (!zahllesenformel(a.text(bodinsteuer::gamm1Edit), x, false)) {
      bodinfehlerbox("gam,M1");
      return false;
    }
    if (x <= 0) {
      bodinfehlerbox("gam,M1 <= 0.0");
      return false;
    }
    o.gamma_m1 = x;
    // Clamping also catches a list without a selection: an index of -1 becomes entry 1.
    o.nrstahlguete = std::clamp(a.auswahl(bodinsteuer::StahlComboBox) + 1, 1, 6);
    o.klasse2profil_pl_el = a.haken(bodinsteuer::Klasse2plastischCheckBox) ? 5 : 6;
    o.nrprofil = std::clamp(a.auswahl(bodinsteuer::ProfilComboBox) + 1, 1, o.anzbohltraeger_EN_1993);
    // This refers to the table row itself, not a copy, and klasseermitteln takes it as a
    // changeable argument. Anything written through it lands in the table and in the copy made at
    // the end.
    rbohltraeger_1993& p = o.bohltraeger_1993[static_cast<size_t>(o.nrprofil)];
    const int32_t g = o.nrstahlguete;
    // Availability depends on grade and profile together, so it can be tested only after both
    // selections have been read.
    if (!t_bodin_en1993::istlieferbar(g, p)) {
      bodinfehlerbox(tr("Das Profil") + " " + p.name + " " + tr("ist nicht lieferbar in der Stahlgüte") + ": " +
                     t_bodin_en1993::getstahlname(g) + "\n" + tr("Lieferbare Stahlgüten:") + "\r" + "\r" +
                     t_bodin_en1993::lieferbarestahlsorten(p));
      return false;
    }
    // Class 4 in any situation: the reduced yield strength only when the user agrees.
    bool klasse4[4] = {false, false, false, false};
    bool schub[4] = {false, false, false, false};
    bool eine4 = false;
    for (int32_t i = 1; i <= anzahl; ++i) {
      const auto s = static_cast<size_t>(i);
      int32_t ks = 0, kf = 0;
      // Withdraws a consent left from an earlier OK before the situation is classified anew.
      o.fyk_red_kl4_kl3_nehmen[s] = 6;
      // The normal force is corrected to the self-weight of the newly chosen profile, as in the
      // design run later, so both work with the same force.
      int32_t kl = o.klasseermitteln(i, g, schub[s], ks, kf, o.normalkraftfuer(i, p), o.moment_d_arr[s], p);
      klasse4[s] = kl == 4;
      eine4 = eine4 || klasse4[s];
    }
    if (eine4) {
      std::string text = tr("Das Profil") + " " + p.name + " " + tr("gehört mit der Stahlgüte") + " " +
                         t_bodin_en1993::getstahlname(g);
      std::string reduziert;
      // A tube shows one reduced value, read from situation 1, and no list of situations.
      if (p.dpt_oder_rohr == dpu_rohr) {
        text += "\r";
        reduziert = reellzahltext(1, 1, o.fyk_red_kl4_kl3[1]) + " N/mm²";
      } else {
        std::string situationen, fussnote;
        // Both texts grow in step, so values and situations keep the same order. If situations 1
        // and 3 are in class 4, situationen joins their two names with " + " and reduziert their
        // two strengths.
        for (int32_t i = 1; i <= anzahl; ++i) {
          const auto s = static_cast<size_t>(i);
          if (!klasse4[s]) continue;
          if (!situationen.empty()) {
            situationen += " + ";
            reduziert += " + ";
          }
          situationen += o.lastfalltext[s];
          if (schub[s]) {
            situationen += "(*)";
            // Assigned rather than appended, so the footnote appears once however many situations
            // carry the mark.
            fussnote = "(*) " + tr("wegen Schubbeulen") + "\r";
          }
          reduziert += reellzahltext(1, 1, o.fyk_red_kl4_kl3[s]) + " N/mm² (" + o.lastfalltext[s] + ")";
        }
        text += " " + tr("und der Belastungsituation:") + " " + situationen + "\r" + fussnote;
      }
      text += tr("in die Querschnittsklasse 4.") + "\r" + tr("Anderes Profil oder andere Stahlgüte wählen!") + "\r" +
              "\r" + tr("Alternativ besteht die Möglichkeit mit") + "\r" + tr("reduzierter Streckgrenze zu rechnen") +
              "\r" + tr("Vorhandene Streckgrenze") + " = " + reellzahltext(1, 1, t_bodin_en1993::nennfy(g)) +
              " N/mm²" + "\r" + tr("Reduzierte Streckgrenze") + " = " + reduziert + "\r" + "\r" +
              tr("Mit reduzierter Streckgrenze weitermachen ?");
      // Any answer but yes counts as a failed check, so the inputs are put back and the form stays
      // open.
      if (meldungbox(text, "Warnung", plat::MB_YESNO | plat::MB_ICONWARNING) != plat::IDYES)
        return false;
      for (int32_t i = 1; i <= anzahl; ++i) {
        const auto s = static_cast<size_t>(i);
        // The consent covers only the situations in class 4: classes 4, 2, 4 give 5, 6, 5.
        o.fyk_red_kl4_kl3_nehmen[s] = klasse4[s] ? 5 : 6;
      }
    }
    // Comes after the last check, so a refused input leaves the current profile untouched and it
    // needs no restoring below.
    o.aktbohltraeger_1993 = p;
    return true;
  };

  // The check stops at the first bad field, when earlier fields are already stored: a bad moment
  // in column 3 comes after columns 1 and 2 were taken over. Everything is therefore put back
  // together.
  if (!pruefen()) {
    o.moment_d_arr = m;
    o.querkraft_d_arr = v;
    o.normalkraft_d_arr = n;
    o.knicklaenge_arr = l;
    o.nrstahlguete = guete;
    o.klasse2profil_pl_el = k2;
    o.nrprofil = nr;
    o.gamma_m0 = g0;
    o.gamma_m1 = g1;
    mitOKverlassen = false;
    return;
  }
  // Set before closing, since showmodal returns this value as soon as the view is done.
  mitOKverlassen = true;
  a.schliessen();
}
