#pragma once
// The message sink of the program: the builder's box for dialogmeldung and the
// progress dialog myabbruchdialog for the progress of long work. Installed at
// start-up (and by the test main), as the platform's responder is.
#include "util/meldesenke.h"

class tdialogmeldesenke : public tmeldesenke {
 public:
  int32_t meldungdialog(const std::string& caption, const std::string& text, const std::string& buttons, int32_t n,
                        int32_t flags, bool ton) override;
  void fortschrittstarten(int32_t zeilen) override;
  void fortschrittfenstertext(const std::string& text, int32_t sc) override;
  void fortschritttext(const std::string& text, int32_t zeile, int32_t sc) override;
  bool fortschrittabgebrochen() override;
  void fortschrittbeenden() override;
};

// Installs the program's sink.
void meldeanzeigeeinrichten();
