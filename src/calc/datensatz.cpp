/*
 * Holds the one instance that the inline references bind to.
 */
#include "calc/datensatz.h"

tdatensatz datensatz;
