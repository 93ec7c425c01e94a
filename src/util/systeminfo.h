#pragma once
// System information: the facts about the computer that the "Info" box of the
// program's about box lists. The Windows facts the box was made for do not all
// exist here; systeminfo.cpp says which fact of this system stands in for each.
#include <cstdint>
#include <string>

#include "platform/system.h"

// The processor as the kernel describes it (its first entry in /proc/cpuinfo).
struct tprozessor {
  bool gelesen = false;        // the kernel lists a processor (in place of: CPUID present)
  bool mmx = false;            // feature bit 23
  int32_t herstellernr = 0;    // 1 Intel, 2 Cyrix, 3 AMD, 4 Transmeta, 0 other
  int32_t familie = 0, modell = 0, stepping = 0;
  int32_t typ = 0;             // not reported by the kernel: stays 0
  int32_t markenindex = 0;     // not reported by the kernel: stays 0
  uint32_t merkmale = 0;       // feature bits in their places of CPUID function 1, EDX
  int32_t l2cache = 0;         // KB
  std::string hersteller = "Unknown";  // "Intel", "Cyrix", "AMD", "Transmeta" or "Unknown"
  std::string name;
  int32_t rohmhz = 0;          // clock in MHz; 0 when the kernel reports none
  int32_t mhz = 0;             // the clock normalised to the usual steps
};

// Raw and normalised clock of a frequency in MHz: rounded, and the last two
// digits moved to the nearest of 0, 20, 33, 50, 60, 66, 80, 90, 100 (a tie
// goes to the larger). Both 0 for a frequency that is not a positive number.
struct ttakt {
  int32_t roh = 0, normal = 0;
};
ttakt taktnormalisieren(long double mhz);

// The processor's name when it reports no brand string; empty when the tables
// know none.
std::string prozessornamenstabelle(int32_t herstellernr, int32_t familie, int32_t modell, int32_t markenindex,
                                   int32_t l2cache);

// Fills the record from the text of /proc/cpuinfo; false when it lists no processor.
bool prozessorauscpuinfo(const std::string& text, tprozessor& p);
// The same from the running system.
bool prozessorinfo(tprozessor& p);

// The computer's name; empty when unknown.
std::string computername();
// A 32-bit build runs on a 64-bit kernel.
bool istwow64();
// Seconds since the system started, from the text of /proc/uptime; false when
// the text holds no such number.
bool laufzeitausuptime(const std::string& text, long double& sekunden);

// Everything the box shows.
struct tsystemfakten {
  std::string version;      // operating system as text
  bool wow64 = false;
  tprozessor cpu;
  std::string sprache;
  bool gestartetbekannt = false;
  plat::LocalTime gestartet{};
  std::string rechnername;
  std::string ordner_windows, ordner_system, ordner_temp, ordner_start, ordner_programm;
  int32_t breite = 0, nutzbreite = 0, hoehe = 0, nutzhoehe = 0;  // screen and usable size, pixels
  int32_t basisx = 0, basisy = 0;                                // dialog base units
};
tsystemfakten systemfaktenlesen();

