#pragma once
// Lets every file write of the process fail beyond `bytes` for the object's lifetime (as a
// full disk would, also for root): writes past the limit fail instead of raising SIGXFSZ.
#include <sys/resource.h>
#include <csignal>

namespace orvo::test {

class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &vorher_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit grenze = vorher_;
        grenze.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &grenze);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &vorher_);
        std::signal(SIGXFSZ, signal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit vorher_{};
    void (*signal_)(int) = nullptr;
};

}  // namespace orvo::test
