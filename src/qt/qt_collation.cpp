/*
 * Compares texts with the system locale's collator, set case-sensitive, non-numeric and
 * punctuation-aware.
 */
#include "qt/qt_collation.h"

#include "qt/qt_text.h"

namespace vt {

QtCollation::QtCollation() : collator_(QLocale::system().collation()) {
  collator_.setCaseSensitivity(Qt::CaseSensitive);
  collator_.setNumericMode(false);
  collator_.setIgnorePunctuation(false);
}

int QtCollation::Compare(const Text& a, const Text& b) const {
  // With an empty side: both empty gives 0, only a empty gives -1, only b empty gives 1.
  if (a.empty() || b.empty()) return static_cast<int>(!a.empty()) - static_cast<int>(!b.empty());
  return collator_.compare(ToQString(a), ToQString(b));
}

}  // namespace vt
