#pragma once
// Lines of text between the program and the clipboard: the private record of
// one value per line (format 129), plain result lines, and rows of numbers
// pasted from a spreadsheet.
#include <cstdint>
#include <string>
#include <vector>

// The private clipboard format of the line record.
inline constexpr uint32_t klemmbrettformat = 129;
// Largest record (lines with CR LF and the closing zero byte) put on the clipboard.
inline constexpr size_t klemmbrettmaximum = 1000000;

class tklemmbrett {
 public:
  void init();
  void setcountaufnull() { mycount = 0; }

  bool plusstr(const std::string& s1);
  bool plusbyte(uint8_t i);
  bool pluschar(char32_t i);
  bool plusint(int32_t i);
  bool pluslint(int32_t i);
  bool plussint(int8_t i);
  bool plussing(float r);
  bool plusdoub(double r);

  // Each reads the line under the cursor and moves the cursor on, also when it
  // fails; false only when there is no line (or, for getchar, an empty one).
  // A line that is no number stores 0 and still gives true.
  bool getstr(std::string& s1);
  bool getbyte(uint8_t& b);
  bool getchar(char32_t& b);
  bool getint(int32_t& i);
  bool getlint(int32_t& i);
  bool getsint(int8_t& i);
  bool getsing(float& r);
  bool getdoub(double& r);

  bool istleer() const;     // nothing left to read
  bool nichtsdrin() const;  // no line at all

  // The lines as format 129 (Windows-1252) or, with nurtext, as plain text.
  // False when the record is too large or the clipboard cannot be written.
  bool schreiben(bool nurtext);
  // Replaces the lines by those of the format-129 record; false when there is none.
  bool lesen();

  std::vector<std::string> zeichenketten;
  int32_t mycount = 0;

 private:
  bool plus(std::string zeile);
  const std::string* naechste();
};

// Result or help lines copied to the clipboard as plain text.
class ttextklemmbrett {
 public:
  bool init();
  // sc != 0: translated as a dialog text. Both return the number of lines.
  int32_t add(const std::string& s, int32_t sc);
  int32_t nadd(const std::string& s);
  // Plain text on the clipboard; with mitinfo the box "Ins Klemmbrett kopiert.".
  bool kopieren(bool mitinfo);

  tklemmbrett ck;

 private:
  bool vorhanden = false;
};

// Rows of numbers (and optionally one date column) pasted as plain text.
class tklemmbrett_auslesen {
 public:
  tklemmbrett_auslesen();

  void add_delimiter(char c);
  void setdatumvorhanden() { datumvorhanden = true; }
  // Reads the clipboard's plain text: at most nmaxanzwerte - 1 rows of
  // nanzzahlenprozeile values. False (count unchanged) without plain text.
  bool lesen(int32_t& var_anzwertegelesen, int32_t nmaxanzwerte, int32_t nanzzahlenprozeile);
  // Row and column from 1; 0.0 outside the rows taken.
  double get_double(int32_t izeile, int32_t ispalte) const;
  int32_t get_datumistinspalte_nr() const { return datumistinspalte_nr; }

  std::vector<std::string> zeichenketten;
  bool datumvorhanden = false;
  int32_t anzzeilengelesen = 0;
  int32_t maxanzwerte = 0;
  int32_t anzzahlenprozeile = 0;
  int32_t datumistinspalte_nr = 0;
  int32_t anzdelimiter = 0;
  std::vector<char> delimiter;
  // A date as days since 30.12.1899 with the time of day as the fraction.
  std::vector<std::vector<double>> a_double;
};
