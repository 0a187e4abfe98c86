#pragma once
#include "App/AppOptions.h"

namespace App {

// Builds the runtime for the chosen backend, runs the frame loop and returns the exit code:
// 0 done, 2 no display for a windowed run, 3 broken content.
int RunGame(const AppOptions& options);

}  // namespace App
