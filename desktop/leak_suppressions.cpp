// Linked into every program and test of the sanitizer build. The desktop
// libraries below keep allocations for the life of the process and give them
// back only to the operating system; LeakSanitizer would report them at every
// exit, and a normal session would end with a failure status.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig\n"
           "leak:libdbus-1\n";
}

extern "C" const char *__lsan_default_options()
{
    return "print_suppressions=0";
}
