#include "app/gui_module_loader.h"

#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/private_files.h"
#include "platform/shown_text.h"

namespace lw {
namespace {

void complain(const std::string& module, std::string_view reason)
{
    const std::string message = withArguments(translate("lw::CommandLine", "the window and the PDF output need %1, which cannot be loaded: %2"),
                                              {module, std::string(reason)});
    std::fprintf(stderr, "listwright: %s\n", message.c_str());
}

// dlerror() names the file first; the message names it already.
std::string_view withoutFileName(std::string_view reason, const std::string& module)
{
    if (reason.starts_with(module) && reason.substr(module.size()).starts_with(": "))
        reason.remove_prefix(module.size() + 2);
    return reason;
}

// The module's identity as the message shows it. A module older than the identity holds
// something else there, possibly without an end or printable characters.
std::string shownIdentity(const char (&identity)[kGuiBuildIdentitySize])
{
    std::string shown;
    for (const char c : identity) {
        if (c == '\0' && !shown.empty())
            return shown;
        if (c < ' ' || c > '~')
            break;
        shown += c;
    }
    return translate("lw::CommandLine", "unknown identity");
}

const GuiEntries* load()
{
    // Found from the executable's own path only: with no such path there is no module.
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        complain(std::string(kGuiModuleFile),
                 withArguments(translate("lw::CommandLine", "the executable's own path is unknown (/proc/self/exe: %1)"), {error.message()}));
        return nullptr;
    }
    // The first that exists is the one: a broken module beside the executable is reported as
    // such rather than passed over.
    const std::string module = privateFilePath(executable.parent_path().string(), kGuiModuleFile);
    // An absolute path: dlopen takes it as it is and searches nowhere. Bound at once, so that
    // a module that does not fit fails here, with a reason, rather than midway.
    void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = ::dlerror();
        complain(module, withoutFileName(reason ? reason : "unknown error", module));
        return nullptr;
    }
    const auto* entries = static_cast<const GuiEntries*>(::dlsym(handle, kGuiEntriesSymbol));
    if (!entries) {
        complain(module, withArguments(translate("lw::CommandLine", "it has no %1"), {kGuiEntriesSymbol}));
        return nullptr;
    }
    if (std::strncmp(entries->buildIdentity, kGuiBuildIdentity, kGuiBuildIdentitySize) != 0) {
        complain(module, withArguments(translate("lw::CommandLine", "it belongs to another build of listwright (%1)"),
                                       {shownIdentity(entries->buildIdentity)}));
        return nullptr;
    }
    if (entries->seamSizes != GuiSeamSizes {}) {
        complain(module, translate("lw::CommandLine", "it belongs to another build of listwright (the same headers built with other settings)"));
        return nullptr;
    }
    return entries;
}

} // namespace

const GuiEntries* loadGuiModule()
{
    static const GuiEntries* const entries = load();
    return entries;
}

} // namespace lw
