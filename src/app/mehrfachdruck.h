#pragma once
// The shell's side of printing several data files: which files are data
// files, loading and saving them for the print run, the sheet size, and a
// complete copy of the current data that is put back after the run.
#include <functional>
#include <string>

#include "output/allesdrucken.h"

class tmyallesdrucken : public tallesdrucken {
 public:
  using tallesdrucken::tallesdrucken;
  // The file exists and its first line is a data-file magic of 1.0 to 6.0.
  bool istgueltig(const std::string& name) override;
  void getbreitehoehe() override;
  // Loads the entry for printing; datendatei stays as it was.
  bool myeinlesen(int32_t nr) override;
  void myspeichern(const std::string& name) override;
  bool gesichert() override;
  std::function<void()> datensichern() override;
};

extern tmyallesdrucken* myallesdrucken;

// Command 108.
void mehreredateiendrucken();
