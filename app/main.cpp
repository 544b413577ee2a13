/*
 * Passes the command line to runTarnic and returns its exit status.
 */
#include "Startup.h"

int main(int argc, char** argv)
{
    return runTarnic(argc, argv);
}
