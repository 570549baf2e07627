#include "worker_setup.h"

#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>

extern "C" {
#include <libavutil/log.h>
}
#include <taglib/tdebuglistener.h>

#include "picture_reading.h"

namespace lw {
namespace {

class SilentListener final : public TagLib::DebugListener {
public:
    void printMessage(const TagLib::String&) override {}
};

// A file that makes a library allocate without end meets this limit and costs only itself.
constexpr rlim_t kAddressSpaceBytes = rlim_t {4} << 30;

} // namespace

void prepareDetailsWorker(WorkerRole role)
{
    if (role == WorkerRole::Helper)
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const rlimit memory {kAddressSpaceBytes, kAddressSpaceBytes};
    ::setrlimit(RLIMIT_AS, &memory);
    av_log_set_level(AV_LOG_QUIET);
    static SilentListener silent;
    TagLib::setDebugListener(&silent);
    preparePictureLibraries();
}

} // namespace lw
