#pragma once

// Glyphon without a window, for scripts and makefiles:
//   glyphon --build INPUT NAME [--no-line-split] [--lf-line-ends] [--output-dir DIR]
//   glyphon --help | --version
// Needs no display. Gives back the exit code: 0 when the calculator files
// were made, 1 when they were not (the reason on one line of standard
// error), 2 for a usage error.
int runCommandLine(int argc, char *argv[]);
