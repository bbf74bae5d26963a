// petshop: the game in a window.
#include "petshop/GameOptions.h"
#include "petshop/GameProgram.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    Petshop::GameOptions options;
    try
    {
        options = Petshop::GameOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    }
    catch (const Petshop::CommandLineError& error)
    {
        std::fprintf(stderr, "petshop: %s\n(petshop --help lists the options)\n", error.what());
        // Exit code 2 marks a bad command line; 1 marks a run that could not start or failed.
        return 2;
    }
    // Answered before the display check, so the help text also prints on a machine without a
    // screen.
    if (options.Help)
    {
        std::fputs(Petshop::GameOptions::USAGE, stdout);
        return 0;
    }
    if (!Petshop::GameProgram::CanRun(options))
    {
        std::fputs(Petshop::GameProgram::NEEDS_DISPLAY, stderr);
        return 1;
    }
    try
    {
        // Built inside the try because opening the game or its window can throw; the program is
        // destroyed before the handler prints.
        Petshop::GameProgram program(options);
        return program.Run();
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "petshop: %s\n", error.what());
        return 1;
    }
}
