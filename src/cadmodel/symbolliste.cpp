#include "cadmodel/symbolliste.h"



const tschraffsymbol* TSymbolliste::symbol(int32_t nr) const {
  if (nr < 1 || nr > count()) return nullptr;
  return &eintraege[static_cast<size_t>(nr - 1)].sym;
}

std::string TSymbolliste::name(int32_t nr) const {
  if (nr < 1 || nr > count()) return {};
  return eintraege[static_cast<size_t>(nr - 1)].name;
}
