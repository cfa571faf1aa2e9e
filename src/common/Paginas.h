#pragma once
// A reader written as one loop over its rows that hands them on a page at a
// time: the loop is a coroutine that appends to the page it is given and
// waits (`co_await linhas.cheia()` between rows) once the page holds the rows
// asked; it resumes where it stopped when the next page is asked for.
#include <QStringList>

#include <coroutine>
#include <exception>
#include <utility>
#include <vector>

namespace zeko {

class Paginas {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Where the reader appends and how many rows make the page full.
    struct Destino {
        std::vector<QStringList>* linhas = nullptr;
        size_t alvo = 0;
        bool cheia() const { return linhas && linhas->size() >= alvo; }
    };

    struct promise_type {
        Destino destino;
        std::exception_ptr erro;
        Paginas get_return_object() { return Paginas(Handle::from_promise(*this)); }
        // The body runs first when the first page is asked for.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { erro = std::current_exception(); }
    };

    // Awaited after each row: suspends only when the page is full.
    struct Espera {
        Destino* destino;
        bool await_ready() const noexcept { return !destino->cheia(); }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    // What the reader appends to, taken once at its start:
    //   Paginas::Saida linhas{co_await Paginas::Inicio{}};
    // then `linhas.push_back(row)` as into a vector, and
    // `co_await linhas.cheia()` between rows.
    struct Saida {
        Destino* destino;
        void push_back(QStringList l) { destino->linhas->push_back(std::move(l)); }
        Espera cheia() const { return {destino}; }
    };
    struct Inicio {
        Destino* destino = nullptr;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Handle h) noexcept {
            destino = &h.promise().destino;
            return false;
        }
        Destino* await_resume() const noexcept { return destino; }
    };

    Paginas() = default;
    Paginas(Paginas&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Paginas& operator=(Paginas&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    ~Paginas() {
        if (h_) h_.destroy();
    }

    // Appends the next rows, at least `linhas` unless the end comes first;
    // false once the end is reached. The reader's exceptions propagate.
    bool proxima(std::vector<QStringList>& pagina, size_t linhas) {
        if (!h_ || h_.done()) return false;
        h_.promise().destino = {&pagina, pagina.size() + linhas};
        h_.resume();
        h_.promise().destino = {};
        if (h_.promise().erro) std::rethrow_exception(std::exchange(h_.promise().erro, nullptr));
        return !h_.done();
    }

    // Every row at once.
    std::vector<QStringList> todas() {
        std::vector<QStringList> r;
        while (proxima(r, 4096)) {
        }
        return r;
    }

private:
    explicit Paginas(Handle h) : h_(h) {}
    Handle h_;
};

} // namespace zeko
