#include <gtest/gtest.h>

#include <atomic>
#include <dlfcn.h>
#include <grp.h>
#include <pwd.h>
#include <string>
#include <unistd.h>

#include "platform/account_names.h"

// Stand-ins for the C library's reentrant lookups in this test program, which the names
// cache linked into it calls instead: they count the calls and pass them on.
namespace {
std::atomic<int> lookups {0};
} // namespace

extern "C" int getpwuid_r(uid_t uid, struct passwd* entry, char* buffer, size_t size, struct passwd** found)
{
    ++lookups;
    using Real = int (*)(uid_t, struct passwd*, char*, size_t, struct passwd**);
    static const auto real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "getpwuid_r"));
    return real(uid, entry, buffer, size, found);
}

extern "C" int getgrgid_r(gid_t gid, struct group* entry, char* buffer, size_t size, struct group** found)
{
    ++lookups;
    using Real = int (*)(gid_t, struct group*, char*, size_t, struct group**);
    static const auto real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "getgrgid_r"));
    return real(gid, entry, buffer, size, found);
}

namespace {

// A catalogue names the owner and group of every file: each number is asked of the system
// once, whether it names someone or no one.
TEST(AccountNames, NamesWhatTheSystemKnowsAndAsksOncePerNumber)
{
    const struct passwd* me = ::getpwuid(::getuid());
    const struct group* myGroup = ::getgrgid(::getgid());
    ASSERT_NE(me, nullptr);
    ASSERT_NE(myGroup, nullptr);
    const std::string myName = me->pw_name;
    const std::string myGroupName = myGroup->gr_name;
    constexpr std::uint32_t kNoOne = 4000000000u;
    ASSERT_EQ(::getpwuid(kNoOne), nullptr);

    lw::AccountNames names;
    int firstFileLookups = 0;
    for (int file = 0; file < 1000; ++file) {
        const std::string* user = names.user(::getuid());
        const std::string* group = names.group(::getgid());
        ASSERT_NE(user, nullptr);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(*user, myName);
        EXPECT_EQ(*group, myGroupName);
        EXPECT_EQ(names.user(kNoOne), nullptr);
        EXPECT_EQ(names.group(kNoOne), nullptr);
        if (file == 0)
            firstFileLookups = lookups.exchange(0);
    }
    // A lookup may be asked again with more room (some name services say so even for no
    // one), but never again for the next file.
    EXPECT_GE(firstFileLookups, 4);
    EXPECT_EQ(lookups, 0);
}

} // namespace
