// Fontconfig, Pango, GLib and Cairo keep their font caches and type registry
// for the life of the process, and SDL keeps its session bus and X11 links
// until exit; the leak checker of sanitizer builds should not report them.
//
// Every program that links the UI layer gets this one list (see
// CMakeLists.txt). It is weak so that a program with a list of its own keeps
// that one instead of failing to link.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libpango\nleak:libglib\nleak:libgobject\nleak:libharfbuzz\nleak:libcairo\n"
           "leak:libdbus-1.so\nleak:libX11.so\nleak:libSDL2\n";
}
