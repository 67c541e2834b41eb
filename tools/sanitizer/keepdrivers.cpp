// Put before the programs of the sanitizer build (LD_PRELOAD) by the smoke
// tests alone: keeps the OpenGL driver libraries loaded to the end of the
// process. Mesa unloads its driver when the X connection closes, before the
// leak check at exit; what the driver kept for the whole run is then reported
// from "<unknown module>", which no suppression can name. Kept loaded, its
// frames carry the driver's file name, and cmake/lsan.supp names that.
#include <cstring>
#include <dlfcn.h>

namespace {

bool openGlDriver(const char *file)
{
    return file && (std::strstr(file, "_dri.so") || std::strstr(file, "libGLX_") || std::strstr(file, "libgallium"));
}

} // namespace

extern "C" __attribute__((visibility("default"))) void *dlopen(const char *file, int mode)
{
    using Open = void *(*)(const char *, int);
    static const auto next = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "dlopen"));
    if (openGlDriver(file))
        mode |= RTLD_NODELETE;
    return next(file, mode);
}
