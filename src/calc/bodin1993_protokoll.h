#pragma once
// The result lines of one design as they are written: each goes into the
// object's legend lines at once and, with its place, into the result dialog
// that is built and run at the end when the design shows its results.
#include <cstdint>
#include <string>
#include <vector>

class t_bodin_en1993;

class bodinprotokoll {
 public:
  // Empties the object's result lines.
  explicit bodinprotokoll(t_bodin_en1993& o);

  // A static line. sc 0: the dialog translates it. extra: space above it
  // beyond the usual line distance of 20.
  void zeile(const std::string& text, int32_t sc = 1, int32_t extra = 0);
  // The next line comes dy below the last one instead of 20.
  void danach(int32_t dy);
  // A frame from the last frame's lower edge to the running y; weiter: the
  // next lines start 56 further down.
  void rahmen(const std::string& titel, bool weiter);
  // Closes with the frame "Bemessung"; when zeigen, the result dialog shows
  // the lines (the shell's, app/calcanzeige).
  void abschluss(bool zeigen);

  struct eintrag {
    int32_t y = 0;
    std::string text;
    int32_t sc = 1;
  };
  struct rahmeneintrag {
    int32_t oben = 0, unten = 0;
    std::string titel;
  };
  const std::vector<eintrag>& zeilen() const { return zeilen_; }
  const std::vector<rahmeneintrag>& rahmenliste() const { return rahmen_; }
  int32_t ende() const { return y_; }  // place of the next line
  t_bodin_en1993& objekt() const { return o_; }

 private:
  t_bodin_en1993& o_;
  std::vector<eintrag> zeilen_;
  std::vector<rahmeneintrag> rahmen_;
  int32_t y_ = 0;  // place of the next line at the usual distance
  int32_t v_ = 0;  // upper edge of the next frame
};

// The error box of the design (the platform's standard message dialog).
void bodinfehlerbox(const std::string& text);

// The value line of a profile as the profile file and the data file hold it
// (the tube's type number differs: 2 there, 1 here).
struct rbohltraeger_1993;
std::string bodinwertezeile(const rbohltraeger_1993& p, int32_t rohrkennung);
bool bodinwertelesen(const std::string& zeile, rbohltraeger_1993& p);
