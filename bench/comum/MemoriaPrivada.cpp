/*
 * Takes the RssAnon figure from the kernel's status text and keeps its maximum in one atomic, fed
 * both by the sampling thread and by kb(); the destructor raises the stop flag under the mutex,
 * then wakes and joins the thread.
 */
#include "comum/MemoriaPrivada.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zeko::bench {

long PrivadaKb() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char linha[256];
    long kb = 0;
    while (std::fgets(linha, sizeof linha, f))
        if (std::strncmp(linha, "RssAnon:", 8) == 0) {
            kb = std::strtol(linha + 8, nullptr, 10);
            break;
        }
    std::fclose(f);
    return kb;
}

PicoPrivado::PicoPrivado() : t_([this] { corre(); }) {}

void PicoPrivado::corre() {
    std::unique_lock<std::mutex> l(m_);
    while (!fim_) {
        amostra();
        cv_.wait_for(l, std::chrono::milliseconds(1));
    }
}

PicoPrivado::~PicoPrivado() {
    {
        const std::lock_guard<std::mutex> l(m_);
        fim_ = true;
    }
    cv_.notify_one();
    t_.join();
}

void PicoPrivado::amostra() {
    const long agora = PrivadaKb();
    long antes = pico_.load();
    // A failed exchange reloads antes with the stored peak, so the loop ends once another thread
    // has stored a figure as high.
    while (agora > antes && !pico_.compare_exchange_weak(antes, agora)) {
    }
}

long PicoPrivado::kb() {
    amostra();
    return pico_.load();
}

} // namespace zeko::bench
