#pragma once
// The input form of the steel design as a dialog of the platform.
#include "calc/bodin1993_formular.h"

// The view as a modal dialog of the platform's dialog templates: each control
// has the id bodinsteuerid; OK and "Abbruch" are IDOK and IDCANCEL.
int bodinsteuerid(bodinsteuer s);
class tbodinformdialog : public tbodinformansicht {
 public:
  void zeigemodal(TForm_BoDIN_1993& form) override;
  void schliessen() override;
  void setzetitel(const std::string& text) override;
  void setzetext(bodinsteuer s, const std::string& text) override;
  std::string text(bodinsteuer s) const override;
  void setzeliste(bodinsteuer s, const std::vector<std::string>& eintraege) override;
  void setzeauswahl(bodinsteuer s, int index) override;
  int auswahl(bodinsteuer s) const override;
  void setzehaken(bodinsteuer s, bool an) override;
  bool haken(bodinsteuer s) const override;
  void setzesichtbar(bodinsteuer s, bool sichtbar) override;
  bool sichtbar(bodinsteuer s) const override;
  void fokus(bodinsteuer s) override;

  // Called by the dialog procedure only.
  void init(uint64_t fenster);
  void befehl(int id);

 private:
  uint64_t fenster_ = 0;  // the running dialog's handle value
  TForm_BoDIN_1993* form_ = nullptr;
  bool unsichtbar_[bodinsteueranzahl] = {};
};

