#pragma once
// Where the engine reports: message boxes and the progress of long work.
// Calculation and file code call the functions below; the shell installs the
// sink that shows the boxes and the progress dialog (dialogs/), a test may
// install one that records and answers. Without an installed sink the
// platform's message box is shown and progress goes nowhere.
#include <cstdint>
#include <string>

class tmeldesenke {
 public:
  virtual ~tmeldesenke() = default;
  // A message box of the platform owned by hauptfenster (MB_* type); returns
  // the id of the button pressed (IDOK, IDYES, ...).
  virtual int32_t meldungbox(const std::string& text, const std::string& caption, uint32_t typ);
  // The dialog builder's box: texts and buttons each ended by "|"; returns the
  // number of the button pressed. ton: a beep comes first.
  virtual int32_t meldungdialog(const std::string& caption, const std::string& text, const std::string& buttons,
                                int32_t n, int32_t flags, bool ton);
  // Progress of long work, as the progress dialog offers it: open with up to
  // four lines, caption, line texts (sc <> 0: as they stand, else translated),
  // the poll for the cancel button (pumps the pending messages) and close.
  virtual void fortschrittstarten(int32_t zeilen);
  virtual void fortschrittfenstertext(const std::string& text, int32_t sc);
  virtual void fortschritttext(const std::string& text, int32_t zeile, int32_t sc);
  virtual bool fortschrittabgebrochen();
  virtual void fortschrittbeenden();
};

// Installs a sink (nullptr: the plain one); returns the previous one.
tmeldesenke* setzemeldesenke(tmeldesenke* s);
tmeldesenke& meldesenke();

// A platform message box through the sink.
int32_t meldungbox(const std::string& text, const std::string& caption, uint32_t typ);

// Progress through the sink. The first poll after a start is passed on at
// once (the dialog shows and pending input is handled), later texts and polls
// at most once per tact of 50 milliseconds: the lines keep the latest text,
// and a poll in between answers "not cancelled" without pumping. A tact of 0
// passes every poll on.
int32_t setzefortschrittstakt(int32_t ms);  // returns the previous tact
void fortschrittstarten(int32_t zeilen);
void fortschrittfenstertext(const std::string& text, int32_t sc);
void fortschritttext(const std::string& text, int32_t zeile, int32_t sc);
bool abgebrochen();
void fortschrittbeenden();
