#pragma once
// The dialogs that the drawing objects open, and the picture-format registry
// that pictures load through, sit above the drawing model; the shell installs
// them into their hooks at start-up (the test main does too).
void objektdialogeeinrichten();
