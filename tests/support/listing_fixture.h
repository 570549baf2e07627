#pragma once

#include <string>
#include <vector>

#include "listing/detail_line.h"
#include "listing/listing_run.h"
#include "listing/listing_writer.h"
#include "listing/run_host.h"
#include "platform/file_search.h"
#include "support/test_locales.h"

namespace lw::test {

// A host that never cancels, or cancels once `cancelAfter` check points have passed, or
// from the first check point after the status was `cancelAtStatus` (the writer waiting for
// a worker makes check points of its own, so only the latter marks a fixed place).
class ScriptedHost : public RunHost {
public:
    explicit ScriptedHost(long cancelAfter = -1) : cancelAfter_(cancelAfter) {}
    explicit ScriptedHost(std::string cancelAtStatus) : cancelAfter_(-1), cancelAtStatus_(std::move(cancelAtStatus)) {}
    void setStatus(const std::string& text) override
    {
        status = text;
        statusSeen_ |= !cancelAtStatus_.empty() && text == cancelAtStatus_;
    }
    void offerCancel(bool offered) override { cancelOffered = offered; }
    void handlePendingInput() override { ++checkPoints; }
    bool cancelRequested() const override { return statusSeen_ || (cancelAfter_ >= 0 && checkPoints > cancelAfter_); }
    void reportReadError(const std::string& message) override { readErrors.push_back(message); }

    long checkPoints = 0;
    std::string status;
    bool cancelOffered = false;
    std::vector<std::string> readErrors;

private:
    long cancelAfter_;
    std::string cancelAtStatus_;
    bool statusSeen_ = false;
};

// Type names by extension, standing in for the desktop's database.
std::string fakeTypeName(const FoundFile& file);

// A run prepared as the commands prepare it, with a fixed "now".
ListingRun preparedRun(const ListingOptions& options, const std::string& folder, const LocaleInfo& locale = usLocale());

} // namespace lw::test
