// instfinder: lists one plug-in module's automatable parameters into a file and answers
// only through its exit code.

#include "../base/platform/Faults.h"
#include "FinderDriver.h"

int main(int argc, char** argv) {
    // Nothing may wait for a person, and a module that breaks must not end the run with an
    // exit code that the editor reads as an outcome of the scan.
    Ostrel::Platform::suppressErrorDialogs();
    Ostrel::Platform::exitOnFault(Ostrel::kExitModuleFault);
    const int code = Ostrel::runInstFinder(argc, argv);
    Ostrel::Platform::ownExit();
    return code;
}
