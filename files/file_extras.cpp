#include "files/file_extras.h"

namespace kviral {

FileExtras extrasOf(const FileExtras& extras, AutomatonId id) {
  FileExtras kept = extras;
  if (!extras.statesOf || enteredOf(*extras.statesOf) != id) {
    kept.statesOf.reset();
    kept.stateNames.clear();
    kept.places.clear();
  }
  return kept;
}

}  // namespace kviral
