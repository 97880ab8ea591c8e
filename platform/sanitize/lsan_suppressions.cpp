// Leak suppressions built into every program and test of the sanitizer build, so that they hold
// also where a test starts a program with an environment of its own. Only leaks inside system
// libraries belong here: the font configuration keeps its caches until the process ends, Mesa's
// OpenGL drivers keep their screen and shader state, and the D-Bus library its connection data.
// Weak, because every target that links the platform layer carries its own copy.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:_dri.so\n"
           "leak:libdbus-1.so\n";
}
