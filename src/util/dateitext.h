#pragma once
// Texts that the program's files keep. Every file is Windows-1252, so a text
// is cut down to what its file will hold where it comes in (typed, pasted,
// imported), not silently at the next save: field, sheet, drawing and file
// then show the same, and the user is told which characters were replaced.
#include <cstdint>
#include <string>

// Collects the texts of one take (a dialog's OK, an import).
class tdateitexte {
 public:
  // s as its file will hold it: on one line (zeilentext) and in Windows-1252;
  // true when characters were replaced. Only those the code page lacks are
  // counted and named: a line break becomes the blank the field showed.
  bool nimm(std::string& s);
  // The texts changed so far, and the characters replaced, each once,
  // separated by blanks (the first ones only when there are many).
  int32_t geaendert() const { return anzahl; }
  std::string zeichenliste() const;
  // The box naming the replaced characters; none when nothing was replaced.
  void melden() const;
  // The line of an import's report; empty when nothing was replaced.
  std::string berichtzeile() const;

 private:
  std::string verloren;  // the characters replaced, each once
  int32_t anzahl = 0;
};

// A file's path (a picture's, a stroke font's) as a line of the program's
// files: the characters Windows-1252 lacks are kept as escapes, not lost.
std::string pfadzeile(const std::string& pfad);
// The path a stored line names: the line as it stands when such a file
// exists (an older file's path is kept so), else with its escapes decoded.
std::string pfadausdatei(const std::string& zeile);
