/*
 * Hands jobs from any thread to one lasting worker thread, started at the first call. The caller
 * puts a pointer to its job in the slot, wakes the worker and sleeps until the job is done; a
 * caught exception travels back the same way.
 */
#include "engine/view3d/PictureThread.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <utility>

namespace ZEFA::KBX {

namespace {

// The thread and its one job slot; it waits for jobs until the program ends.
class Worker {
public:
    Worker() : thread_([this] { loop(); }) {}
    ~Worker() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void run(const std::function<void()>& job) {
        // Queued from its own thread, a job would wait for itself forever.
        if (std::this_thread::get_id() == thread_.get_id()) {
            job();
            return;
        }
        // Held until the job ends, so the slot, flag and failure belong to one caller, while
        // mutex_ is released during the wait.
        std::lock_guard<std::mutex> turn(turn_);
        std::unique_lock<std::mutex> lock(mutex_);
        job_ = &job;
        done_ = false;
        failure_ = nullptr;
        wake_.notify_one();
        finished_.wait(lock, [this] { return done_; });
        if (failure_)
            std::rethrow_exception(std::exchange(failure_, nullptr));
    }

private:
    void loop() {
        pthread_setname_np(pthread_self(), "picture");
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return job_ != nullptr || stopping_; });
            // A pending job is run before a stop is obeyed.
            if (!job_)
                return;
            const std::function<void()>* job = job_;
            // The job runs unlocked; its pointer stays valid because the caller is still waiting.
            lock.unlock();
            std::exception_ptr failure;
            try {
                (*job)();
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            job_ = nullptr;
            failure_ = failure;
            done_ = true;
            finished_.notify_all();
        }
    }

    std::mutex turn_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    const std::function<void()>* job_ = nullptr;
    std::exception_ptr failure_;
    bool done_ = false;
    bool stopping_ = false;
    // Declared last, so the members loop() uses exist before the thread starts.
    std::thread thread_;
};

} // namespace

void PictureThread::run(const std::function<void()>& job) {
    static Worker worker;
    worker.run(job);
}

} // namespace ZEFA::KBX
