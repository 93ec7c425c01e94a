#pragma once
// Printers and print jobs. The printer selection is kept in two records in
// place of the DEVMODE and DEVNAMES blocks: the device's settings that the
// program reads and writes, and the names of driver, device and port. Besides
// the system's printers a print-to-PDF printer is always offered; it asks for
// the file at the start of a job and writes it only when the job ends well.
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
};

// The device name of the print-to-PDF printer.
inline constexpr const char* pdfPrinterName = "PDF-Datei";

// The printers that can be chosen, the default one first.
std::vector<std::string> printerNames();
// The settings and names of a printer; false when there is no such printer.
bool printerSelection(const std::string& device, DevMode& mode, DevNames& names);
// The default printer; the PDF printer when the system has none.
bool defaultPrinter(DevMode& mode, DevNames& names);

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
// returns < 0 when the abort procedure said stop. A context deleted before
// endDoc throws its job away.
using AbortProc = bool (*)(Hdc dc, int code);  // false: stop the job
void setAbortProc(Hdc dc, AbortProc proc);
int startDoc(Hdc dc, const std::string& docName);
int startPage(Hdc dc);
int endPage(Hdc dc);
int endDoc(Hdc dc);
// The GETSCALINGFACTOR escape: result > 0 when the device answers.
int scalingFactor(Hdc dc, Point& factor);

}  // namespace plat
