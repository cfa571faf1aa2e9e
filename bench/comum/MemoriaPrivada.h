#pragma once
// The peak of the process's private memory (its anonymous pages: heap, stacks,
// the library's page cache) while one of these lives. The peak resident size
// (getrusage, /usr/bin/time) also counts the pages of a database file the
// books read through a mapping: clean pages of the kernel's file cache, as
// many as the file has, which say nothing of what the program itself holds.
// The kernel keeps no peak of the private part alone, so it is read from
// /proc/self/status every millisecond by a thread of its own (and once more at
// the end); what the program frees stays in its heap, so a peak lasts long
// enough to be seen.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace zeko::bench {

class PicoPrivado {
public:
    PicoPrivado();
    ~PicoPrivado();
    PicoPrivado(const PicoPrivado&) = delete;
    PicoPrivado& operator=(const PicoPrivado&) = delete;
    // The highest private figure read so far, in KB.
    long kb();

private:
    void corre();
    void amostra();
    std::atomic<long> pico_{0};
    std::mutex m_;
    std::condition_variable cv_;
    bool fim_ = false;
    std::thread t_;
};

// The process's private resident memory now, in KB (RssAnon); 0 where the
// system does not say.
long PrivadaKb();

} // namespace zeko::bench
