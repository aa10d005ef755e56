// Start-up state of the design program: the position's file suffixes and the run's context,
// filled once by main and read by the core services.
#include "itools/position_context.h"

namespace {

PositionFileNames file_names{};
PositionContext context{};

}  // namespace

PositionFileNames *Position_File_Names(void) { return &file_names; }

PositionContext *Position_Context(void) { return &context; }
