#include "app/objektdialoge.h"

#include "cadmodel/punktdialog.h"
#include "dialogs/koordinatendialoge.h"

void objektdialogeeinrichten() { setzepunktdialog(punktkoordinatendialog); }
