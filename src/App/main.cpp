/*
 * Parses the command line and runs the game, unless parsing already yields an exit code.
 */
#include "App/AppOptions.h"
#include "App/GameApp.h"

int main(int argc, char** argv) {
    App::AppOptions options;
    if (auto exitCode = App::ParseOptions(argc, argv, options)) return *exitCode;
    return App::RunGame(options);
}
