#pragma once
// A sweep of independent jobs spread over child processes (the engine keeps one random generator for the
// whole process, so jobs cannot share one): each child takes the next job not yet taken (a counter the
// processes share), writes each job's figures to a file of its own, and the parent reads them back in
// job order once every child has ended. A job whose child ended without writing it is missing from the
// answer.

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <optional>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace benchsupport {

// The processes a sweep runs in: QUOBEL_SWEEP_PROCESSES, else 6.
inline unsigned sweepProcesses() {
    const char* text = std::getenv("QUOBEL_SWEEP_PROCESSES");
    const int n = text ? std::atoi(text) : 6;
    return n > 0 ? static_cast<unsigned>(n) : 1u;
}

template <size_t N>
std::vector<std::optional<std::array<double, N>>>
forkedSweep(size_t jobs, unsigned processes, const std::function<std::array<double, N>(size_t)>& job) {
    struct Record {
        size_t index;
        std::array<double, N> figures;
    };
    static_assert(std::atomic<size_t>::is_always_lock_free, "the counter is shared between processes");
    std::vector<std::optional<std::array<double, N>>> out(jobs);
    void* shared =
        mmap(nullptr, sizeof(std::atomic<size_t>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED)
        return out;
    auto* next = new (shared) std::atomic<size_t>(0);
    std::vector<std::FILE*> files;
    std::vector<pid_t> children;
    std::fflush(nullptr);
    for (unsigned p = 0; p < processes; ++p) {
        std::FILE* file = std::tmpfile();
        if (!file)
            break;
        const pid_t child = fork();
        if (child == 0) {
            for (size_t i = next->fetch_add(1); i < jobs; i = next->fetch_add(1)) {
                const Record record{i, job(i)};
                std::fwrite(&record, sizeof record, 1, file);
                std::fflush(file);
            }
            std::fflush(nullptr);
            _exit(0);
        }
        if (child < 0) {
            std::fclose(file);
            break;
        }
        files.push_back(file);
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
    }
    for (std::FILE* file : files) {
        std::rewind(file);
        Record record{};
        while (std::fread(&record, sizeof record, 1, file) == 1)
            if (record.index < jobs)
                out[record.index] = record.figures;
        std::fclose(file);
    }
    munmap(shared, sizeof(std::atomic<size_t>));
    return out;
}

} // namespace benchsupport
