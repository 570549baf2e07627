// Loaded with LD_PRELOAD into the program under test: each read of a file whose name begins
// with "grows-while-read" first appends a byte to that file, as a program writing to the
// file at the same moment would. The change lands inside the read every time, with no race.

// This file defines the C library's read functions itself: their inline checking wrappers
// must stay out of it.
#undef _FORTIFY_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include <climits>
#include <cstdio>

namespace {

void growIfWatched(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[PATH_MAX];
    const ssize_t length = ::readlink(link, path, sizeof path - 1);
    if (length <= 0)
        return;
    path[length] = '\0';
    const char* slash = ::strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    if (::strncmp(name, "grows-while-read", 16) != 0)
        return;
    const int appender = ::open(path, O_WRONLY | O_APPEND | O_CLOEXEC);
    if (appender >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(appender, "+", 1);
        ::close(appender);
    }
}

using PreadFunction = ssize_t (*)(int, void*, size_t, off_t);

PreadFunction realPread()
{
    static const auto real = reinterpret_cast<PreadFunction>(::dlsym(RTLD_NEXT, "pread64"));
    return real;
}

} // namespace

extern "C" ssize_t pread64(int fd, void* buffer, size_t count, off_t offset)
{
    growIfWatched(fd);
    return realPread()(fd, buffer, count, offset);
}

extern "C" ssize_t pread(int fd, void* buffer, size_t count, off_t offset)
{
    growIfWatched(fd);
    return realPread()(fd, buffer, count, offset);
}
