// In a sanitizer build, lets go of the font stack's caches when the program
// exits, before the leak checker's scan.
//
// Fontconfig keeps a pattern's elements by their offset from the pattern,
// not by a pointer, so every pattern still alive at exit reads to the leak
// checker as a couple of thousand leaked blocks. The list in
// LeakSuppressions.cpp hides them, but matching a block against it reads the
// debug information of every loaded library first: about a second of
// processor time at the exit of every test process. With the caches gone
// there is nothing to match. The shipped program leaves them to the system.
//
// A namespace-scope object is built before any code of the program runs, so
// it is destroyed after whatever laid text out: the global queue's worker
// (RunLoop::main()) has been joined and the main thread's layout context
// released by then.

#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_LEAK_CHECKED 1
#endif
#endif

#ifdef VELMORA_LEAK_CHECKED

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

namespace {

struct FontCachesAtExit {
    ~FontCachesAtExit()
    {
        pango_cairo_font_map_set_default(nullptr); // the main thread's font map and the patterns it holds
        FcFini();                                  // fontconfig's configuration and caches
    }
} fontCachesAtExit;

} // namespace

#endif
