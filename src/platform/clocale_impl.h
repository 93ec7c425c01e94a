// Runs a stretch of this thread under the C locale. The metafile libraries
// print their SVG numbers with the C library, which follows the process
// locale: under a German one they would get decimal commas.
#pragma once

#include <clocale>
#include <locale.h>

namespace plat::detail {

class ScopedCLocale {
 public:
  ScopedCLocale() : c_(newlocale(LC_ALL_MASK, "C", locale_t(0))), before_(c_ ? uselocale(c_) : locale_t(0)) {}
  ~ScopedCLocale() {
    if (c_) {
      uselocale(before_);
      freelocale(c_);
    }
  }
  ScopedCLocale(const ScopedCLocale&) = delete;
  ScopedCLocale& operator=(const ScopedCLocale&) = delete;

 private:
  locale_t c_;
  locale_t before_;
};

}  // namespace plat::detail
