#pragma once
// A limit on the size of the files this process writes, for the length of a test.  Writing
// past it fails with EFBIG instead of killing the process.

#include <csignal>
#include <sys/resource.h>

struct FileSizeLimit {
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old);
    oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = old;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);
  }
  struct rlimit old {};
  void (*oldHandler)(int) = nullptr;
};
