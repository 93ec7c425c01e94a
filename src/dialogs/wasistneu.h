#pragma once
// The what's-new pages: pages of text lines shown once after an update (until
// the user ticks "Nicht mehr anzeigen") and on demand from the menu. The
// acknowledged version is kept in the settings store.
#include <cstdint>
#include <string>
#include <vector>

class twasistneu {
 public:
  twasistneu(const std::string& nprogname, const std::string& nversionsnr);
  virtual ~twasistneu() = default;

  // A newer version than the running one exists unless aktuelleversion.
  void neueversionvorhanden(bool aktuelleversion);
  // Appends a line to the current page (page 1 is started when there is none).
  void myadd(const std::string& ns);
  // As myadd, but only while a Shift key is held down.
  void myaddqrv(const std::string& ns);
  // Starts a new, empty page.
  void neuer();
  // Shows the old-version notice and the pages; menue: chosen from the menu.
  void whatsnew(bool menue);

  std::string progname;
  std::string versionsnr;
  std::string regkennung;
  int32_t anza = 0;
  int32_t nichtmehr = 6;  // 5: this version's pages were acknowledged
  bool esgibteineneueversion = false;
  bool hinweis_esgibteineneueversion = false;
  bool tarskdateivorhanden = false;
  std::vector<std::vector<std::string>> liste;  // page n is entry n; entry 0 stays empty
};

extern twasistneu* mywasistneu;

// The addresses the old-version notice points to.
extern const char* const versionsinfoadresse;
extern const char* const downloadadresse;
