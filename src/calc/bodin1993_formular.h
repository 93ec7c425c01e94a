#pragma once
// The input form of the steel design. The engine here fills the controls and
// checks the input; the window itself is a form of the platform's form
// library, reached only through the abstract view below.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The form's controls, in declaration order.
enum class bodinsteuer : int {
  GroupBox1,
  ProfilComboBox,
  GroupBox2,
  StahlComboBox,
  GroupBox5,
  MomLabel,
  QuerLabel,
  NormLabel,
  KnickLabel,
  MomEdit,
  QuerEdit,
  NormEdit,
  KnickEdit,
  GroupBox6,
  gamm0Label,
  gamm1Label,
  gamm0Edit,
  gamm1Edit,
  OKButton,
  CanButton,
  Klasse2plastischCheckBox,
  MomEdit1,
  QuerEdit1,
  NormEdit1,
  KnickEdit1,
  MomEdit2,
  QuerEdit2,
  NormEdit2,
  KnickEdit2,
  Label1,
  Label2,
  Label3,
  Label4,
};
inline constexpr int bodinsteueranzahl = static_cast<int>(bodinsteuer::Label4) + 1;

class TForm_BoDIN_1993;

// What the platform provides for the form: a fixed-size modal window with the
// controls above. zeigemodal shows it and returns when schliessen was called
// (or the window was closed, which counts as "Abbruch"); while it runs the
// view calls FormShow once after showing, OKButtonClick and CanButtonClick
// when the buttons are pressed (Enter presses OK, Escape "Abbruch").
class tbodinformansicht {
 public:
  virtual ~tbodinformansicht() = default;
  virtual void zeigemodal(TForm_BoDIN_1993& form) = 0;
  virtual void schliessen() = 0;
  virtual void setzetitel(const std::string& text) = 0;
  // Caption of a label, group box, button or check box; content of an edit.
  virtual void setzetext(bodinsteuer s, const std::string& text) = 0;
  virtual std::string text(bodinsteuer s) const = 0;
  // Drop-down lists: entries and selection (from 0, -1 none).
  virtual void setzeliste(bodinsteuer s, const std::vector<std::string>& eintraege) = 0;
  virtual void setzeauswahl(bodinsteuer s, int index) = 0;
  virtual int auswahl(bodinsteuer s) const = 0;
  virtual void setzehaken(bodinsteuer s, bool an) = 0;
  virtual bool haken(bodinsteuer s) const = 0;
  virtual void setzesichtbar(bodinsteuer s, bool sichtbar) = 0;
  virtual bool sichtbar(bodinsteuer s) const = 0;
  virtual void fokus(bodinsteuer s) = 0;
};

class TForm_BoDIN_1993 {
 public:
  // Without a view the form takes the one the shell provides (a dialog of the
  // platform, app/stahlformdialog).
  explicit TForm_BoDIN_1993(std::unique_ptr<tbodinformansicht> ansicht = nullptr);
  void setzeansicht(std::unique_ptr<tbodinformansicht> ansicht) { ansicht_ = std::move(ansicht); }
  tbodinformansicht* ansicht() const { return ansicht_.get(); }

  // Shows the form modally; true when it was left by a valid OK.
  bool showmodal();

  void FormCreate();
  void FormShow();
  void OKButtonClick();
  void CanButtonClick();

  bool mitOKverlassen = false;
  bool dialogboxfuerhilfe = false;

 private:
  std::unique_ptr<tbodinformansicht> ansicht_;
};

extern TForm_BoDIN_1993* myform_bodin_1993;
