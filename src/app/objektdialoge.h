#pragma once
// The dialogs that the drawing objects open sit above the drawing model; the
// shell installs them into its hooks at start-up (the test main does too).
void objektdialogeeinrichten();
