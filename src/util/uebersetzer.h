#pragma once
// The translation of the German user interface. Pairs of German and foreign
// texts come from the translation files next to the program; every text shown
// is looked up in them. Until myuebersetzer exists every text stays German.
#include <cstdint>
#include <string>
#include <vector>

// A translation file read and whether it was read as UTF-8.
struct typunicode {
  std::string dname;
  bool bunicode = false;
};
// The translation files read, in order (the count is its size).
extern std::vector<typunicode> uebersetzungsdateien;

class ttranslate {
 public:
  // Reads the files name + ".qrv", "_es.qrv", "_ru.qrv".
  explicit ttranslate(const std::string& name);

  void init();  // empties the six text lists
  // Reads the translation files of dname (ineueinlesen 0) or re-reads entry
  // ineueinlesen of tarsk. True when a German/English file was read.
  bool lesen(const std::string& dname, int32_t ineueinlesen);
  // werbinich 1 graphics text, 2 dialog text; anz_c_sub > 0 also replaces
  // German parts of at least that many characters.
  void uebersetzen(const std::string& s, int32_t anz_c_sub, std::string& result, int32_t werbinich) const;

  bool vorhanden() const { return mytranslate; }
  bool aktiviert() const { return true; }
  bool schalter_dialog_uebersetzengesetzt() const;
  bool schalter_graphik_uebersetzengesetzt() const { return schalter_graphik_uebersetzen == 2; }
  int32_t welchespracheistaktiv() const;  // 1 German, 2 English, 3 Spanish, 4 Russian
  bool spanishavailable() const { return spanischvorhanden == 5; }
  bool russianavailable() const { return russischvorhanden == 5; }
  void set_spanishavailable_false() { spanischvorhanden = 6; }

  // The switches and the language in the settings store.
  void autoeinstlesen();
  void autoeinstspeichern();
  void boposvautoeinstlesen(int32_t& sc);
  void boposvautoeinstspeichern(int32_t sc);
  // The settings file Windows folder + nname + ".uxlatu"; errors are ignored.
  void einstspeichern(const std::string& nname);
  // The help file of the language shown: Hilfe.chm -> Hilfe-e.chm / Hilfe-d.chm.
  void gethelpname(const std::string& s, std::string& result) const;

  // The language or switch dialog; true on OK.
  bool edit();
  bool editdia();
  bool editboposv(int32_t& sc);

  bool mytranslate = false;
  bool tarskdateivorhanden = false;
  int32_t schalter_dialog_uebersetzen = 1;   // 1 on, 0 off
  int32_t schalter_graphik_uebersetzen = 2;  // 2 on, 0 off
  int32_t allesuebersetzen_de_uk_es_ru = 0;  // 0 none chosen, 1 de, 2 en, 3 es, 4 ru
  int32_t spanischvorhanden = 6;
  int32_t russischvorhanden = 6;
  std::vector<std::string> tarsk;
  std::vector<std::string> deutsch, english;
  std::vector<std::string> deutsch_es, spanish;
  std::vector<std::string> deutsch_ru, russisch;
  std::string kennung;
  std::string dateiname;
  std::string dateiname_es, dateiname_ru;

 private:
  // The Spanish and Russian files found together with each tarsk entry, so
  // that a re-read takes the same files again.
  std::vector<std::string> tarsk_es_, tarsk_ru_;
  bool fremdsprachvorhanden() const { return spanischvorhanden == 5 || russischvorhanden == 5; }
  // Empties the tables and reads every file of tarsk again.
  void allesneueinlesen();
};

extern ttranslate* myuebersetzer;

// The lookups through myuebersetzer; the text itself while it does not exist.
std::string uebersetzetext(const std::string& text, int32_t minimum, int32_t art);
std::string uebersetzedialog(const std::string& text);
// Dialog texts with replacement of German parts of at least 5 characters.
std::string uebersetzedialogteile(const std::string& text);
std::string uebersetzegraphik(const std::string& text);
// A dialog text in the given language whatever the settings.
std::string uebersetzeenglisch(const std::string& text);
std::string uebersetzespanisch(const std::string& text);
std::string uebersetzerussisch(const std::string& text);

// Qt's own dialogs follow the language the program's dialogs speak.
void qtsprachefolgen(const ttranslate& t);
