// Fontconfig, Pango and GLib keep their font caches and type registry for the
// life of the process (the widgets measure text); the leak checker of
// sanitizer builds should not report them.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libpango\nleak:libglib\nleak:libgobject\nleak:libharfbuzz\nleak:libcairo\n";
}
