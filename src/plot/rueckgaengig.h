#pragma once
// The snapshot undo ring: copies of an owner's state file, one file per slot.
// The owner (a subclass) writes its state into the work file and reads it back.
// The program declares the global but creates no ring.
#include <cstdint>
#include <string>
#include <vector>

class trueckgaengig {
 public:
  // A ring of `anzahl` slots whose files are named after the work file
  // (work file + ".u1", ".r1", ...); the snapshot files are created empty.
  trueckgaengig(const std::string& arbeitsdatei, int32_t anzahl);
  // Deletes the work file and every snapshot file.
  virtual ~trueckgaengig();
  trueckgaengig(const trueckgaengig&) = delete;
  trueckgaengig& operator=(const trueckgaengig&) = delete;

  // The owner writes its state into the work file; false when it cannot.
  virtual bool zustandspeichern() = 0;
  // The owner reads its state back from the work file.
  virtual void zustandladen() = 0;

  // Takes a snapshot of the owner's state.
  void rueckgaengigmerken();
  // Drops the newest snapshot and gives the owner the one before it.
  void rueckgaengigmachen();

  bool bereit() const;
  // Equal when both files have the same length and bytes (read in blocks of 2048).
  static bool dateiengleich(const std::string& a, const std::string& b);
  static bool leeredateianlegen(const std::string& name);

  int32_t anzahlrueckgaengig() const { return anzundo; }
  const std::string& arbeitsdatei() const { return arbeitsname; }
  const std::string& schnappschuss(int32_t nr) const { return undonamen[static_cast<size_t>(nr)]; }

  bool an = true;

 private:
  // Snapshot push; reports false in every case.
  bool ablegen();
  void neuestenverwerfen();

  int32_t anzredo = 0;
  int32_t anzundo = 0;
  int32_t kapazitaet = 0;
  std::string arbeitsname;
  std::vector<std::string> undonamen;  // slots 1..kapazitaet
  std::vector<std::string> redonamen;
  bool fertig = false;
};

extern trueckgaengig* myrueckgaengig;
