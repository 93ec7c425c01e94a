#pragma once
// Printing of several data files: a list of up to 500 files, one page set-up
// for all of them, and one print job in which every file starts on a new
// page. The manager knows nothing of the files: validity, loading, saving and
// the picture size come from the host's overrides. The host's current data
// are put back after the run.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/dc.h"
#include "plot/ausgabegeraet.h"

// The file being printed while a run goes on, else empty (the sheet's
// file-name box shows it).
extern std::string multidruckdateiname;

// What a print run did with each used list entry.
struct tdruckbericht {
  enum stand { nichtgedruckt, gedruckt, fehlt, ungeeignet, nichtgeladen, teilweise };
  // The used entries in list order; empty when there is nothing to report
  // (no job, or one that failed and has said so).
  std::vector<std::pair<std::string, stand>> dateien;
  bool vollstaendig() const;
  // Some page was printed: the job wrote its pages (otherwise nothing at all).
  bool ausgegeben() const;
};

class tallesdrucken {
 public:
  static constexpr int32_t maxdateien = 500;

  explicit tallesdrucken(const std::string& ndateiendung);
  virtual ~tallesdrucken() = default;
  tallesdrucken(const tallesdrucken&) = delete;
  tallesdrucken& operator=(const tallesdrucken&) = delete;

  // The list dialog "Mehrere Dateien drucken" and, on "&Drucken", the run.
  // Always false.
  bool editmulti(ptrprocallesdarstellen procallesdarstellen, int32_t& welchegraphik, const std::string& szspmsg,
                 const std::string& naktname);
  // Entry nr (1..500); empty outside.
  std::string getname(int32_t nr) const;

  // The base test: the file exists (an empty name never does).
  virtual bool istgueltig(const std::string& name);
  virtual void setbreitehoehe(double nb, double nh);
  // After a load: setbreitehoehe with that file's picture size in mm.
  virtual void getbreitehoehe() = 0;
  // Loads entry nr as the current data; true on success. May throw.
  virtual bool myeinlesen(int32_t nr) = 0;
  // Saves the current data under the name without asking. May throw.
  virtual void myspeichern(const std::string& name) = 0;
  // True when the current data need no saving.
  virtual bool gesichert() = 0;
  // A complete copy of the current data taken before the run: calling the
  // result puts everything back as it was (data, file name, changed state).
  // A host without one (nullptr) has its data written to a file before the
  // run and read back from it afterwards.
  virtual std::function<void()> datensichern() { return nullptr; }

  // The list: used entries packed from 1 on.
  int32_t anzahl() const;
  // Takes the valid names behind the used entries; a refused name and a full
  // list are reported.
  void hinzufuegen(const std::vector<std::string>& namen);
  // Empties the entry of list line zeile (1-based; 0: nothing) and packs the list.
  void loeschen(int32_t zeile);
  void alleloeschen();

  // The page set-up for all files; true with the printer context in aktdc.
  bool einstellenfueralle();
  // The print run over the list. A listed file that has gone or changed is
  // left out; one that cannot be loaded ends the run, keeping the files
  // printed before it.
  tdruckbericht alledrucken(ptrprocallesdarstellen procallesdarstellen, int32_t& welchegraphik,
                            const std::string& szspmsg);
  // After a run that left out files: which were printed and which not, and why.
  void druckberichten(const tdruckbericht& bericht);
  // The run framed by saving and restoring the current data.
  void druckenmitwiederherstellen(ptrprocallesdarstellen procallesdarstellen, int32_t& welchegraphik,
                                  const std::string& szspmsg);

  std::array<std::string, maxdateien + 1> ts;  // 1..500; 0 unused
  std::string aktname;
  std::string mydateipfad;
  std::string dateiendung;
  int32_t mitansehen = 6;
  int32_t zoomfaktorauto = 5;
  double breite = -1.0;
  double hoehe = -1.0;

 private:
  // The job after the set-up: each entry's outcome in stand; beendet when the
  // job ended as a whole (its pages written, or none to write). A job the
  // user cancels ends after its current page with the pages printed so far.
  void auftragdrucken(ptrprocallesdarstellen procallesdarstellen, int32_t& welchegraphik, const std::string& szspmsg,
                      std::array<tdruckbericht::stand, maxdateien + 1>& stand, bool& beendet);
  // The pages of the file just loaded from entry p, counted in gedruckt;
  // false when the run stops (cancelled: druckabbruch).
  bool dateidrucken(int32_t p, plat::Hdc dc, ptrprocallesdarstellen procallesdarstellen, double& z,
                    int32_t& gedruckt);
};
