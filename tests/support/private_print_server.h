#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

#include "support/temp_tree.h"

namespace lw::test {

// A CUPS scheduler of the test's own: configuration, spool and logs in a scratch folder,
// reached through a local socket only (no network port), serving one queue whose device is
// a file. It becomes the process's print server through CUPS_SERVER, which libcups reads
// once, on its first use: so it must be started before anything in the process prints or
// lists printers.
class PrivatePrintServer {
public:
    explicit PrivatePrintServer(const std::string& queue);
    ~PrivatePrintServer();
    PrivatePrintServer(const PrivatePrintServer&) = delete;
    PrivatePrintServer& operator=(const PrivatePrintServer&) = delete;

    // Why the server could not be started here; empty when it runs.
    const std::string& unavailable() const { return unavailable_; }
    const std::string& queue() const { return queue_; }
    // Where the queue's device writes each job as it prints it.
    std::string deviceFile() const { return folder_.path("device/printed"); }

    struct FinishedJob {
        int id = 0;
        std::string title;
    };
    // The jobs that have finished printing, from the server's page log.
    std::vector<FinishedJob> finishedJobs() const;
    // The document of a job as the server received and kept it.
    std::string spooledDocument(int job) const;

private:
    bool start();
    bool addQueue();

    TempTree folder_;
    std::string queue_;
    std::string unavailable_;
    pid_t scheduler_ = -1;
};

} // namespace lw::test
