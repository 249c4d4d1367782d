// The start of a driver run as "DRIVER OUTPUT_FOLDER FILE": the program as
// main() runs it, with a Driver made over its window.
#pragma once

#include "program.h"
#include "window/mainwindow.h"

#include <QString>
#include <cstdio>

namespace e2e {

struct FolderAndFile {
    QString Output;
    QString File;
};

// Driver(TfmMain &, FolderAndFile) becomes a child of the window.
template <typename Driver>
int RunWithFolderAndFile(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER FILE\n", argv[0]);
        return 2;
    }
    FolderAndFile plan{QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2])};
    int programArgc = 1;
    return RunProgram(programArgc, argv, [&plan](TfmMain &w) { new Driver(w, plan); });
}

} // namespace e2e
