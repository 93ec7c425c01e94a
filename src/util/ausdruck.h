#pragma once
// Expression evaluator behind every numeric input field: a text that is not a
// plain number is computed as a formula (+ - * / ^, root "w"/"wurzel",
// reciprocal "k"/"kehrwert", functions, pi, hexadecimal "$ff"). Number texts
// always use "."; "," is accepted as well. An empty result means the
// expression could not be evaluated; nothing is ever raised to the caller.
#include <string>

// The value with that many decimals (at most 18), without thousands
// separators. With warnen set, a failure also shows a warning box.
void ausdruckauswerten(const std::string& ausdruck, int stellen, bool warnen, std::string& ergebnis);
std::string ausdruckauswerten(const std::string& ausdruck, int stellen, bool warnen = false);
void ausdruckberechnen(const std::string& ausdruck, int stellen, bool warnen, std::string& ergebnis);
// The evaluation proper, on an expression whose separator is already ".".
void ausdruckrechnen(int stellen, const std::string& ausdruck, std::string& ergebnis);

// A plain number or else an expression; on failure false, and x = 0.0 when
// nullbeifehler is set.
bool zahllesenformel(const std::string& text, double& x, bool nullbeifehler);
