// scenario-tool diff: two compiled scenarios compared record by record.
#pragma once

#include <ostream>

#include "driver/file_names.h"
#include "platform/file_system.h"

namespace lorvenna {

// Prints each difference decoded, at most `limite` lines (0: all): a
// mark (a signal with its approach cells, a board, a stop) added, removed,
// moved or changed, as dump names it, and a field of the track changed over
// a stretch, in an author's units; with `grezzi`, each followed by the
// stored fields of the cells behind it. Returns 0 when the scenarios are the
// same, 1 when they differ; throws when a file cannot be read or is damaged.
int confronta_scenari(FileSystem& fs, const file_binari& a, const file_binari& b, size_t limite,
                      bool grezzi, std::ostream& uscita);

}  // namespace lorvenna
