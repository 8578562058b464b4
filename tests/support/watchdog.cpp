/*
 * A gtest listener that aborts the whole process when a single test runs past a limit. OnTestStart
 * records the test's name and a fresh deadline, then wakes a watcher thread. OnTestEnd clears the
 * running flag. The thread waits on the condition variable, either until a test starts or until
 * its deadline. One mutex guards every shared field, and the destructor sets m_stop and joins the
 * thread.
 */
#include "support/watchdog.h"

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace testenv {

namespace {
class Watchdog : public ::testing::EmptyTestEventListener {
public:
    explicit Watchdog(std::chrono::seconds limit) : m_limit(limit), m_thread([this] { watch(); }) {}

    ~Watchdog() override {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

    void OnTestStart(const ::testing::TestInfo& test) override {
        {
            std::lock_guard lock(m_mutex);
            m_test = std::string(test.test_suite_name()) + '.' + test.name();
            m_deadline = std::chrono::steady_clock::now() + m_limit;
            m_running = true;
        }
        m_wake.notify_one();
    }

    void OnTestEnd(const ::testing::TestInfo&) override {
        std::lock_guard lock(m_mutex);
        m_running = false;
    }

private:
    void watch() {
        std::unique_lock lock(m_mutex);
        while (!m_stop) {
            if (!m_running) {
                m_wake.wait(lock);
                continue;
            }
            const auto deadline = m_deadline;
            // A timeout alone does not decide it. If the test ended, or a later test started while
            // this wait was running, then m_running or m_deadline has changed, and the loop simply
            // waits again.
            if (m_wake.wait_until(lock, deadline) == std::cv_status::timeout && m_running &&
                m_deadline == deadline) {
                std::fprintf(stderr, "\n%s ran over its limit of %lld seconds; stopping the test run\n",
                             m_test.c_str(), static_cast<long long>(m_limit.count()));
                std::fflush(stderr);
                std::abort();
            }
        }
    }

    const std::chrono::seconds m_limit;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::string m_test;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_running = false;
    bool m_stop = false;
    std::thread m_thread;  // last: it starts once the rest is set up
};
}  // namespace

::testing::TestEventListener* makeWatchdog(std::chrono::seconds limit) {
    return new Watchdog(limit);
}

}  // namespace testenv
