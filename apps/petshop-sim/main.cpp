/*
 * Passes the arguments after the program name to SimProgram::Run and returns its result as the
 * exit code.
 */
#include "petshop-sim/SimProgram.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return Sim::SimProgram::Run(args, std::cout, std::cerr);
}
