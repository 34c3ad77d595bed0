// The system's D-Bus library keeps a connection buffer that the windowing layer opens and never frees;
// it is not ours to release, so the leak checker is told to ignore it.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
