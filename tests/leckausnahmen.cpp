// The leak check's exceptions, compiled into every test program and fuzz
// harness of the sanitizer tree: a program run by hand reports what a run of
// the scripts does. The font library and the PDF library keep caches for the
// life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\nleak:libQt6Pdf\n"; }
