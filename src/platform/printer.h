#pragma once
// Printers and print jobs. The printer selection is kept in two records in
// place of the DEVMODE and DEVNAMES blocks: the device's settings that the
// program reads and writes, and the names of driver, device and port. Besides
// the system's printers a print-to-PDF printer is always offered; it asks for
// the file at the start of a job and writes it only when the job ends well.
// A job for a system printer is spooled to a file first and handed to the
// printer's queue only when it is complete, so a cancelled job prints nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/types.h"

namespace plat {

struct DevNames {
  std::string driver, device, port;
};

struct DevMode {
  std::string device;
  int16_t orientation = 1;  // 1 portrait, 2 landscape
  int16_t copies = 1;
  // The paper by name (one of printerPapers); empty: the printer's default.
  std::string paper;
  double paperWidth = 0, paperHeight = 0;  // mm, upright; the custom paper's size
  bool paperChosen = false;                // the user chose the paper in the set-up
};

// A paper a printer offers: upright size and the margins it cannot print on, in mm.
struct Paper {
  std::string name;
  double width = 0, height = 0;
  double left = 0, top = 0, right = 0, bottom = 0;
};

// The device name of the print-to-PDF printer.
inline constexpr const char* pdfPrinterName = "PDF-Datei";
// The PDF printer's paper of a size the user types.
inline constexpr const char* customPaperName = "Benutzerdefiniert";

// The printers that can be chosen, the default one first.
std::vector<std::string> printerNames();
// The settings and names of a printer; false when there is no such printer
// or its print service does not answer.
bool printerSelection(const std::string& device, DevMode& mode, DevNames& names);
// The default printer; the PDF printer when the system has none.
bool defaultPrinter(DevMode& mode, DevNames& names);
// The papers of a printer, its default paper first; empty when there is no
// such printer. While the print service does not answer, the papers a
// printer had when it was last chosen or asked for.
std::vector<Paper> printerPapers(const std::string& device);
// The paper a selection prints on (its own, else the printer's default); false
// when the printer does not exist.
bool selectedPaper(const DevMode& mode, Paper& paper);

// A printer context from the names and the settings (nullptr: the printer's
// own defaults); nullptr when the printer does not exist.
Hdc createPrinterDC(const DevNames& names, const DevMode* mode);

// Device capabilities (GetDeviceCaps) of any context; nullptr: the screen.
// Screens and images have 96 pixels per inch.
enum : int {
  TECHNOLOGY = 2,
  HORZSIZE = 4,
  VERTSIZE = 6,
  HORZRES = 8,
  VERTRES = 10,
  ASPECTX = 40,
  ASPECTY = 42,
  LOGPIXELSX = 88,
  LOGPIXELSY = 90,
};
enum : int { DT_PLOTTER = 0, DT_RASDISPLAY = 1, DT_RASPRINTER = 2 };
int getDeviceCaps(Hdc dc, int index);
// The copies the driver can make in one job (DC_COPIES); -1 for an unknown printer.
int deviceCopies(const std::string& device, const std::string& port);

// The job. startDoc returns a job number > 0, or < 0 when the job cannot
// start (also when the PDF printer's file dialog was cancelled). endPage
// returns < 0 when the abort procedure said stop. endDoc returns 0 for a job
// without a finished page, which writes and prints nothing. A context deleted
// before endDoc throws its job away.
using AbortProc = bool (*)(Hdc dc, int code);  // false: stop the job
void setAbortProc(Hdc dc, AbortProc proc);
int startDoc(Hdc dc, const std::string& docName);
// The folder the PDF printer's file dialog starts in, asked at each job's
// start; without a source, or with an empty answer, the current folder.
using PdfFolderSource = std::string (*)();
void setPdfFolderSource(PdfFolderSource source);
int startPage(Hdc dc);
int endPage(Hdc dc);
int endDoc(Hdc dc);
// The GETSCALINGFACTOR escape: result > 0 when the device answers.
int scalingFactor(Hdc dc, Point& factor);

// Why the last job that failed failed: the file could not be created
// (name: the file), could not be written completely (name: the file), or the
// printer's queue did not take the job (name: the printer). reason: the
// system's or the spooler's cause, where it gave one; service: the print
// service that could not be reached, when that is why. none also when the
// user cancelled the file dialog.
struct PrintFailure {
  enum Kind { none, fileOpen, fileWrite, queue } kind = none;
  std::string name, reason, service;
};
PrintFailure lastPrintFailure();

// The address of the system's print service when it does not answer (its
// socket or host and port); empty when it answers or the system has none.
std::string unreachablePrintService();

}  // namespace plat
