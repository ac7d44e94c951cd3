/*
 * Exercises vek::TaskQueue from the thread that owns it: tests add tasks, then take them with
 * iterate or flushAll, which run plain tasks on the caller and threaded ones on a thread of their
 * own. Delayed tasks wait in a separate list until a delayed thread moves them to the queue. Task
 * data counts its own destruction, so the tests can check reference handling as well as runs. The
 * closing stress tests give every task an id and compare runs and releases per id after several
 * producers have queued work concurrently.
 */
#include "vek_common/threads/vek_task_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <pthread.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "vek_test_threads.h"

namespace test_task_queue {

namespace {

using namespace vek_test;

// A delay no test waits for.
constexpr uint64_t FAR_DELAY_US = 60000000;

// Compared for equality with captured stdout, so the line break is part of the expected text and
// an additional warning would fail the test.
const char* const kCreateFailed = "WARN : Unable to start new thread, create failed\n";

// Task data running a test body; counts its own destruction.
class Probe : public vek::AsyncData {
public:
    Probe(std::function<void(vek::TaskQueue*)> p_body, std::atomic<uint32_t>* p_releases)
        : m_body(std::move(p_body)), m_releases(p_releases)
    {
    }
    // A null counter means the test does not track this probe's release.
    ~Probe() override
    {
        if (m_releases != nullptr) {
            ++*m_releases;
        }
    }

    // The cast holds only for tasks whose data is a Probe, which is why this callback is always
    // paired with one.
    static void run(vek::AsyncData* p_data, vek::TaskQueue* p_queue) { static_cast<Probe*>(p_data)->m_body(p_queue); }

    std::function<void(vek::TaskQueue*)> m_body;
    std::atomic<uint32_t>* m_releases;
};

// Gives up the creator's reference once the task is added, so the queue's side holds the remaining
// one. The release counter therefore rises exactly when the queue lets the task's data go.
void addProbe(vek::TaskQueue& p_queue, bool_t p_threaded, uint64_t p_delay, std::function<void(vek::TaskQueue*)> p_body,
              std::atomic<uint32_t>* p_releases = nullptr)
{
    Probe* probe = new Probe(std::move(p_body), p_releases);
    p_queue.addTask(&Probe::run, probe, p_threaded, p_delay);
    probe->release();
}

// A queue whose internal state the tests can look at.
class InspectableQueue : public vek::TaskQueue {
public:
    uint64_t taskThreadCount()
    {
        m_threadMutex.lock();
        uint64_t count = m_taskThreads.getSize();
        m_threadMutex.unlock();
        return count;
    }

    // Also returns true for an empty list, so a caller that needs a finished record must check
    // taskThreadCount as well.
    bool allTaskThreadsFinished()
    {
        bool finished = true;
        m_threadMutex.lock();
        for (vek::List<vek::ThreadTaskData*>::iterator it = m_taskThreads.begin(); it != m_taskThreads.end(); ++it) {
            finished = finished && (*it)->m_finished.load() == 1;
        }
        m_threadMutex.unlock();
        return finished;
    }

    bool hasDelayedThread()
    {
        m_delayedThreadMutex.lock();
        bool exists = m_delayedThread != nullptr;
        m_delayedThreadMutex.unlock();
        return exists;
    }

    uint64_t delayedTaskCount()
    {
        m_delayedMutex.lock();
        uint64_t count = m_delayedTasks.getSize();
        m_delayedMutex.unlock();
        return count;
    }

    // A successful timedWait takes the unit it finds, so a true result changes the queue. The
    // tests use it only where they expect false.
    bool taskSemaphoreHasUnits() { return m_taskSemaphore.timedWait(0) != 0; }
};

// Runs a lambda on a joinable vek::Thread.
class Runner {
public:
    // The thread starts in the constructor body, after both members are built, so run can use
    // m_body at once.
    explicit Runner(std::function<void()> p_body) : m_body(std::move(p_body)) { m_thread.start(&Runner::run, this, 0); }
    // Joining here keeps m_body and whatever the lambda captured by reference alive until the
    // thread is done. Tests also use the end of a Runner's scope as their join point.
    ~Runner() { m_thread.join(nullptr); }

private:
    static uint32_t run(void* p_self)
    {
        static_cast<Runner*>(p_self)->m_body();
        return 0;
    }

    std::function<void()> m_body;
    vek::Thread m_thread;
};

// ---------------------------------------------------------------- draining

TEST(TaskQueue, DrainingAnEmptyQueueWaitsTheTimeOutAndSucceeds)
{
    vek::TaskQueue queue;
    for (bool flush : {false, true}) {
        uint64_t start = vek_getMonotonicTimeNanoseconds();
        EXPECT_TRUE(flush ? queue.flushAll(SHORT_WAIT_MS) : queue.iterate(SHORT_WAIT_MS));
        // The added 1 allows a millisecond of slack in the measured time.
        EXPECT_GE(elapsedMilliseconds(start) + 1, SHORT_WAIT_MS) << "flush " << flush;
        EXPECT_TRUE(flush ? queue.flushAll(0) : queue.iterate(0));
    }
}

TEST(TaskQueue, IterateRunsOneTaskFlushAllRunsTheRestInOrder)
{
    std::vector<int> order;
    std::atomic<uint32_t> releases{0};
    InspectableQueue queue;
    // Unthreaded tasks must run on the thread that calls iterate or flushAll, so each callback
    // compares its thread with this one. That also lets them append to order without a lock.
    long owner = vek_getCurrentThreadID();
    for (int id = 1; id <= 4; ++id) {
        addProbe(queue, 0, 0, [&, id](vek::TaskQueue* p_queue) {
            EXPECT_EQ(p_queue, &queue);
            EXPECT_EQ(vek_getCurrentThreadID(), owner);
            order.push_back(id);
        }, &releases);
    }
    EXPECT_TRUE(queue.iterate(0));
    EXPECT_EQ(order, (std::vector<int>{1}));
    EXPECT_EQ(releases.load(), 1u);

    EXPECT_TRUE(queue.flushAll(0));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(releases.load(), 4u);
    // Four tasks were queued and four taken, so no unit may remain. A leftover unit would wake a
    // later step that has no task to take.
    EXPECT_FALSE(queue.taskSemaphoreHasUnits());
    EXPECT_TRUE(queue.iterate(0));
    EXPECT_TRUE(queue.flushAll(0));
    EXPECT_EQ(order.size(), 4u);
}

// Starts as a non-null marker that is never dereferenced, so finding nullptr later proves that the
// callback ran and stored its argument.
vek::AsyncData* g_seenData = reinterpret_cast<vek::AsyncData*>(1);
vek::TaskQueue* g_seenQueue = nullptr;

void recordArguments(vek::AsyncData* p_data, vek::TaskQueue* p_queue)
{
    g_seenData = p_data;
    g_seenQueue = p_queue;
}

TEST(TaskQueue, NullCallbackOrNullData)
{
    vek::TaskQueue queue;

    // No callback: the task is taken and dropped, its data released.
    std::atomic<uint32_t> releases{0};
    Probe* probe = new Probe([](vek::TaskQueue*) { FAIL() << "must not run"; }, &releases);
    queue.addTask(nullptr, probe, 0, 0);
    probe->release();
    // The test's own reference is gone by now, so a count of 0 shows that the queued task still
    // holds the data.
    EXPECT_EQ(releases.load(), 0u);
    EXPECT_TRUE(queue.iterate(0));
    EXPECT_EQ(releases.load(), 1u);

    // No data: the callback gets a null pointer.
    queue.addTask(&recordArguments, nullptr, 0, 0);
    EXPECT_TRUE(queue.iterate(0));
    EXPECT_EQ(g_seenData, nullptr);
    EXPECT_EQ(g_seenQueue, &queue);
}

// ---------------------------------------------------------------- delays

TEST(TaskQueue, DelayedTaskRunsOnlyOnceItsDelayHasPassed)
{
    std::atomic<uint64_t> ranAt{0};
    Probe* probe = new Probe([&](vek::TaskQueue*) { ranAt = vek_getMonotonicTimeNanoseconds(); }, nullptr);
    // The task is built by hand instead of through addProbe so that the test keeps a reference and
    // can read its fields after the run. The delay is in microseconds: 5000 is the 5 ms, or
    // 5000000 ns, checked below.
    vek::AsyncTask* task = new vek::AsyncTask(&Probe::run, probe, 0, 5000);
    probe->release();
    {
        vek::TaskQueue queue;
        uint64_t start = vek_getMonotonicTimeNanoseconds();
        queue.pushTask(task);
        EXPECT_TRUE(queue.iterate(0));
        // On a slow machine the delay may already have passed when iterate returns, so "not run
        // yet" is checked only if less than 5 ms went by. The clock was read before pushTask, so
        // the measured time cannot understate the wait.
        if (elapsedMilliseconds(start) < 5) {
            EXPECT_EQ(ranAt.load(), 0u);
        }
        while (ranAt.load() == 0 && elapsedMilliseconds(start) < LONG_WAIT_MS) {
            EXPECT_TRUE(queue.iterate(LONG_WAIT_MS));
        }
        ASSERT_NE(ranAt.load(), 0u);
        EXPECT_GE(ranAt.load() - start, 5000000u);
        EXPECT_EQ(task->m_delay, 0u);
    }
    // The queue gave its reference up; this one is the last.
    EXPECT_EQ(task->getReferenceCount(), 0u);
    task->release();
}

TEST(TaskQueue, DelayedTasksReachTheQueueWhenDue)
{
    struct Case {
        std::vector<uint64_t> delays;
        std::vector<int> expectedOrder;
    };
    const Case cases[] = {
        {{2000, 2000, 2000}, {0, 1, 2}},  // same delay: queueing order
        {{40000, 1000}, {1, 0}},          // the shorter delay is due first
        {{1000, 0, 3000}, {1, 0, 2}},     // an undelayed task goes straight to the queue
    };
    for (const Case& c : cases) {
        std::vector<int> order;
        vek::TaskQueue queue;
        for (size_t i = 0; i < c.delays.size(); ++i) {
            int id = static_cast<int>(i);
            // id is captured by value because it changes with each pass. order can be shared by
            // reference without a lock, since these tasks all run on the test thread.
            addProbe(queue, 0, c.delays[i], [&order, id](vek::TaskQueue*) { order.push_back(id); });
        }
        uint64_t start = vek_getMonotonicTimeNanoseconds();
        // One iterate call runs a single task, so the loop goes on until all have run. The time
        // limit turns a lost task into a failed comparison instead of a hang.
        while (order.size() < c.delays.size() && elapsedMilliseconds(start) < LONG_WAIT_MS) {
            EXPECT_TRUE(queue.iterate(LONG_WAIT_MS));
        }
        EXPECT_EQ(order, c.expectedOrder);
    }
}

// ---------------------------------------------------------------- threaded tasks

TEST(TaskQueue, ThreadedTaskRecordStaysUntilTheNextTaskIsTaken)
{
    // Declared before the queue, and so destroyed after it: the captured objects are still there
    // while the queue's destructor deals with its task threads.
    vek::Semaphore ran(0);
    std::atomic<long> ranOn{0};
    std::atomic<uint32_t> releases{0};
    InspectableQueue queue;
    addProbe(queue, 1, 0, [&](vek::TaskQueue*) {
        ranOn = vek_getCurrentThreadID();
        ran.post();
    }, &releases);
    EXPECT_TRUE(queue.iterate(0));
    ASSERT_TRUE(ran.timedWait(LONG_WAIT_MS));
    EXPECT_NE(ranOn.load(), vek_getCurrentThreadID());

    // The callback posts before it returns, so the semaphore alone does not show that the thread
    // has finished. The record's flag has to be polled.
    ASSERT_TRUE(eventually([&] { return queue.allTaskThreadsFinished(); }));
    EXPECT_EQ(queue.taskThreadCount(), 1u);
    // The finished record still holds the task, and with it the data.
    EXPECT_EQ(releases.load(), 0u);
    // A step that finds no task leaves the record alone.
    EXPECT_TRUE(queue.iterate(0));
    EXPECT_TRUE(queue.flushAll(0));
    EXPECT_EQ(queue.taskThreadCount(), 1u);

    // This probe has no counter, so the single release seen below can only come from the threaded
    // task whose record was removed.
    addProbe(queue, 0, 0, [](vek::TaskQueue*) {});
    EXPECT_TRUE(queue.flushAll(0));
    EXPECT_EQ(queue.taskThreadCount(), 0u);
    EXPECT_EQ(releases.load(), 1u);
}

TEST(TaskQueue, ClearWaitsForRunningCallbacksAndDiscardsTheRest)
{
    vek::Semaphore started(0);
    vek::Semaphore release(0);
    std::atomic<bool> finished{false};
    std::atomic<uint32_t> discardedRuns{0};
    std::atomic<uint32_t> releases{0};
    InspectableQueue queue;

    // The callback blocks until it is released, which keeps one task running while the next three
    // are queued: one plain, one threaded and one with a far delay. None of those three is taken
    // before clear.
    addProbe(queue, 1, 0, [&](vek::TaskQueue*) {
        started.post();
        EXPECT_TRUE(release.timedWait(LONG_WAIT_MS));
        finished = true;
    }, &releases);
    EXPECT_TRUE(queue.iterate(0));
    ASSERT_TRUE(started.timedWait(LONG_WAIT_MS));
    addProbe(queue, 0, 0, [&](vek::TaskQueue*) { ++discardedRuns; }, &releases);
    addProbe(queue, 1, 0, [&](vek::TaskQueue*) { ++discardedRuns; }, &releases);
    addProbe(queue, 0, FAR_DELAY_US, [&](vek::TaskQueue*) { ++discardedRuns; }, &releases);
    ASSERT_TRUE(queue.hasDelayedThread());
    {
        // Lets the callback finish only once clear has stopped the delayed
        // thread, so clear has to wait for it.
        Runner releaser([&] {
            // The wait relies on clear stopping the delayed thread before it waits for task
            // threads. In the opposite order the callback would stay blocked until its own timed
            // wait ran out.
            EXPECT_TRUE(eventually([&] { return !queue.hasDelayedThread(); }));
            release.post();
        });
        queue.clear();
        EXPECT_TRUE(finished.load());
    }
    EXPECT_EQ(discardedRuns.load(), 0u);
    // One release for the task that ran and three for the discarded ones.
    EXPECT_EQ(releases.load(), 4u);
    EXPECT_EQ(queue.taskThreadCount(), 0u);
    EXPECT_EQ(queue.delayedTaskCount(), 0u);
    EXPECT_FALSE(queue.taskSemaphoreHasUnits());
    EXPECT_TRUE(queue.iterate(0));

    // The next delayed task starts a new delayed thread.
    std::atomic<bool> delayedRan{false};
    addProbe(queue, 0, 1000, [&](vek::TaskQueue*) { delayedRan = true; });
    EXPECT_TRUE(queue.hasDelayedThread());
    EXPECT_TRUE(queue.iterate(LONG_WAIT_MS));
    EXPECT_TRUE(delayedRan.load());
}

TEST(TaskQueue, DestructionJoinsEveryThreadAndReleasesEveryTask)
{
    std::atomic<uint32_t> runs{0};
    std::atomic<uint32_t> releases{0};
    vek::Semaphore ran(0);
    InspectableQueue* queue = new InspectableQueue();
    addProbe(*queue, 1, 0, [&](vek::TaskQueue*) {
        ++runs;
        ran.post();
    }, &releases);
    EXPECT_TRUE(queue->iterate(0));
    ASSERT_TRUE(ran.timedWait(LONG_WAIT_MS));
    addProbe(*queue, 0, 0, [&](vek::TaskQueue*) { ++runs; }, &releases);
    addProbe(*queue, 0, FAR_DELAY_US, [&](vek::TaskQueue*) { ++runs; }, &releases);
    // Drops the last reference, which destroys the queue. At this point it holds a thread record,
    // an untaken task and a delayed task, so each kind of leftover is covered.
    queue->release();
    EXPECT_EQ(runs.load(), 1u);
    EXPECT_EQ(releases.load(), 3u);
}

// ---------------------------------------------------------------- failures

TEST(TaskQueue, ThreadsThatCannotStartAreReported)
{
    std::atomic<uint32_t> runs{0};
    std::atomic<uint32_t> releases{0};
    InspectableQueue queue;
    // The general creation warning comes first, then the queue's own. Comparing the whole output
    // shows that each step dropped exactly one threaded task.
    const std::string dropped = std::string(kCreateFailed) + "WARN : Unable to start task thread, the task is dropped\n";

    // A threaded task whose thread cannot start is dropped and the step fails;
    // the rest of a batch still runs.
    addProbe(queue, 1, 0, [&](vek::TaskQueue*) { ++runs; }, &releases);
    addProbe(queue, 1, 0, [&](vek::TaskQueue*) { ++runs; }, &releases);
    addProbe(queue, 0, 0, [&](vek::TaskQueue*) { ++runs; }, &releases);
    std::string iterateOutput;
    std::string flushOutput;
    {
        ThreadCreationFailure failure;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(queue.iterate(0));
        iterateOutput = testing::internal::GetCapturedStdout();
        testing::internal::CaptureStdout();
        // This step takes both remaining tasks: the threaded one is dropped, which makes the
        // result false, and the plain one still runs. That gives 1 run and, with the task dropped
        // by iterate, 3 releases.
        EXPECT_FALSE(queue.flushAll(0));
        flushOutput = testing::internal::GetCapturedStdout();
    }
    EXPECT_EQ(iterateOutput, dropped);
    EXPECT_EQ(flushOutput, dropped);
    EXPECT_EQ(runs.load(), 1u);
    EXPECT_EQ(releases.load(), 3u);
    EXPECT_EQ(queue.taskThreadCount(), 0u);

    // A delayed task whose thread cannot start stays delayed; the next delayed
    // task starts the thread and both run.
    std::string delayedOutput;
    {
        ThreadCreationFailure failure;
        testing::internal::CaptureStdout();
        // Adding a delayed task is what tries to start the delayed thread, so the output is
        // captured around this call rather than around a later step.
        addProbe(queue, 0, 1000, [&](vek::TaskQueue*) { ++runs; }, &releases);
        delayedOutput = testing::internal::GetCapturedStdout();
    }
    EXPECT_EQ(delayedOutput, std::string(kCreateFailed) + "WARN : Unable to start delayed task thread\n");
    EXPECT_FALSE(queue.hasDelayedThread());
    EXPECT_EQ(queue.delayedTaskCount(), 1u);
    // With no delayed thread nothing moves the task to the queue, even though its 1 ms has passed.
    // The step just times out, which still counts as success.
    EXPECT_TRUE(queue.iterate(SHORT_WAIT_MS));
    EXPECT_EQ(runs.load(), 1u);

    addProbe(queue, 0, 1000, [&](vek::TaskQueue*) { ++runs; }, &releases);
    EXPECT_TRUE(queue.hasDelayedThread());
    uint64_t start = vek_getMonotonicTimeNanoseconds();
    while (runs.load() < 3 && elapsedMilliseconds(start) < LONG_WAIT_MS) {
        EXPECT_TRUE(queue.iterate(LONG_WAIT_MS));
    }
    // One run from the flushed batch plus the two delayed tasks, the first of which had been left
    // waiting.
    EXPECT_EQ(runs.load(), 3u);
    // The delayed list's reference may be given up just after the task ran.
    EXPECT_TRUE(eventually([&] { return releases.load() == 5; }));
}

TEST(TaskQueueDeathTest, NullTaskIsRefused)
{
    // EXPECT_EXIT matches its pattern against stderr, so the child process first redirects stdout
    // there to make the assertion message visible. The refusal is an exit with code 1, not an
    // abort signal.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            vek::TaskQueue queue;
            queue.pushTask(nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(p_task != NULL\\)");
}

// ---------------------------------------------------------------- stress

struct Ledger {
    // Both vectors get their final size here because atomics can be neither copied nor moved,
    // which rules out growing them later. Their counters start at zero.
    explicit Ledger(uint32_t p_count) : m_runs(p_count), m_releases(p_count) {}

    std::vector<std::atomic<uint32_t>> m_runs;
    std::vector<std::atomic<uint32_t>> m_releases;
    // Lets the owner poll one number instead of adding up every per-task counter.
    std::atomic<uint32_t> m_totalRuns{0};
};

class LedgerData : public vek::AsyncData {
public:
    LedgerData(Ledger* p_ledger, uint32_t p_id, uint32_t p_followUpId)
        : m_ledger(p_ledger), m_id(p_id), m_followUpId(p_followUpId)
    {
    }
    // Indexed by id, so a double release or a leak shows up at the task concerned.
    ~LedgerData() override { ++m_ledger->m_releases[m_id]; }

    // Records the run; a task with a follow-up queues it from its callback.
    static void run(vek::AsyncData* p_data, vek::TaskQueue* p_queue)
    {
        LedgerData* data = static_cast<LedgerData*>(p_data);
        // Id 0 stands for no follow-up. A follow-up is itself queued with 0, so a chain ends after
        // one step. Its delay is 0, 300 or 600 microseconds and it is threaded when the parent's
        // id is a multiple of 5: id 4 queues an unthreaded follow-up delayed by 300.
        if (data->m_followUpId != 0) {
            queueLedgerTask(p_queue, data->m_ledger, data->m_followUpId, 0, data->m_id % 5 == 0,
                            (data->m_id % 3) * 300);
        }
        ++data->m_ledger->m_runs[data->m_id];
        // Raised last, after the follow-up is queued and the per-id count is written. Once the
        // total reaches the expected number, every per-id run count is therefore in place.
        ++data->m_ledger->m_totalRuns;
    }

    static void queueLedgerTask(vek::TaskQueue* p_queue, Ledger* p_ledger, uint32_t p_id, uint32_t p_followUpId,
                                bool_t p_threaded, uint64_t p_delay)
    {
        LedgerData* data = new LedgerData(p_ledger, p_id, p_followUpId);
        p_queue->addTask(&LedgerData::run, data, p_threaded, p_delay);
        data->release();
    }

    Ledger* m_ledger;
    uint32_t m_id;
    uint32_t m_followUpId;
};

// Task i of a producer: one in 32 is threaded, a quarter are delayed by up to
// 3 ms, one in eight queues a follow-up task from its callback (threaded for
// one in four of them).
struct TaskPlan {
    bool_t threaded;
    uint64_t delay;
    bool followUp;
};

// The three traits never meet in one task, because they need index remainders modulo 4 of 0
// (threaded), 1 (delayed) and 3 (follow-up). The added 1 keeps a delayed task from getting delay
// 0: index 1 gives 38 microseconds and index 85 gives 1 + 3145 % 3000 = 146.
TaskPlan planTask(uint32_t p_index)
{
    TaskPlan plan = {p_index % 32 == 0, 0, p_index % 8 == 3};
    if (p_index % 4 == 1) {
        plan.delay = 1 + (p_index * 37) % 3000;
    }
    return plan;
}

// Ids: producer tasks 1..total, follow-ups total+1..2*total (id 0 unused).
void runProducers(vek::TaskQueue& p_queue, Ledger& p_ledger, uint32_t p_producers, uint32_t p_perProducer,
                  std::vector<bool>& p_expected, std::atomic<bool>* p_producing)
{
    const uint32_t total = p_producers * p_perProducer;
    // Filled in before any producer starts, as the elements of a vector<bool> share storage and
    // must not be written concurrently. With 4 producers of 2000 tasks, producer 1's task 3 has id
    // 2004 and its follow-up has id 10004.
    for (uint32_t p = 0; p < p_producers; ++p) {
        for (uint32_t i = 0; i < p_perProducer; ++i) {
            uint32_t id = 1 + p * p_perProducer + i;
            p_expected[id] = true;
            p_expected[id + total] = planTask(i).followUp;
        }
    }
    std::vector<std::unique_ptr<Runner>> producers;
    for (uint32_t p = 0; p < p_producers; ++p) {
        // p is captured by value because the loop changes it. The other captures may be
        // references, since the threads are joined before this function returns.
        producers.push_back(std::make_unique<Runner>([&, p] {
            for (uint32_t i = 0; i < p_perProducer; ++i) {
                uint32_t id = 1 + p * p_perProducer + i;
                TaskPlan plan = planTask(i);
                LedgerData::queueLedgerTask(&p_queue, &p_ledger, id, plan.followUp ? id + total : 0, plan.threaded,
                                            plan.delay);
                if (i % 8 == 0) {
                    vek_yieldThread();
                }
            }
        }));
    }
    // Destroying the runners joins the producer threads, so the flag below is cleared only after
    // every producer task has been queued. Follow-ups may still be added later, from callbacks.
    producers.clear();
    *p_producing = false;
}

TEST(TaskQueueStress, EveryTaskFromSeveralProducersRunsExactlyOnce)
{
    constexpr uint32_t kProducers = 4;
    constexpr uint32_t kPerProducer = 2000;
    constexpr uint32_t kTotal = kProducers * kPerProducer;
    Ledger ledger(2 * kTotal + 1);
    std::vector<bool> expected(2 * kTotal + 1, false);
    // 0 also means "not computed yet". The final value is 9000: 8000 producer tasks and 250
    // follow-ups for each of the 4 producers.
    uint32_t expectedRuns = 0;
    InspectableQueue queue;
    std::atomic<bool> producing{true};
    {
        Runner producers([&] { runProducers(queue, ledger, kProducers, kPerProducer, expected, &producing); });
        // The owner drains with both kinds of step until everything ran.
        uint64_t start = vek_getMonotonicTimeNanoseconds();
        uint32_t step = 0;
        for (;;) {
            // expected is read only after producing has turned false, because the producer side
            // fills it in without a lock.
            if (!producing.load() && expectedRuns == 0) {
                for (bool e : expected) {
                    expectedRuns += e;
                }
            }
            if (expectedRuns != 0 && ledger.m_totalRuns.load() == expectedRuns) {
                break;
            }
            if (elapsedMilliseconds(start) > 6 * LONG_WAIT_MS) {
                ADD_FAILURE() << "tasks left unrun: " << expectedRuns - ledger.m_totalRuns.load();
                break;
            }
            // Odd steps iterate and even steps flush. Each must succeed, so a task thread that
            // could not start would fail the test as well.
            EXPECT_TRUE(++step % 2 ? queue.iterate(1) : queue.flushAll(1));
        }
    }
    // Needed before the counts are compared: once all callbacks have run, finished thread records
    // can still hold task data, and clear gives it up.
    queue.clear();
    uint32_t wrong = 0;
    for (size_t id = 0; id < expected.size(); ++id) {
        uint32_t count = expected[id] ? 1 : 0;
        // Exactly one run and one release for each expected id, and none for the others, including
        // the unused id 0.
        wrong += ledger.m_runs[id].load() != count || ledger.m_releases[id].load() != count;
    }
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(queue.taskThreadCount(), 0u);
    EXPECT_FALSE(queue.hasDelayedThread());
}

// Producers keep queueing while the owner alternates steps and clears: every
// task either ran once or was discarded unrun, and each is released once.
TEST(TaskQueueStress, ClearingUnderLoadRunsOrDiscardsEachTaskOnce)
{
    constexpr uint32_t kProducers = 4;
    constexpr uint32_t kPerProducer = 2000;
    constexpr uint32_t kTotal = kProducers * kPerProducer;
    Ledger ledger(2 * kTotal + 1);
    std::vector<bool> expected(2 * kTotal + 1, false);
    InspectableQueue queue;
    std::atomic<bool> producing{true};
    uint32_t clears = 0;
    {
        Runner producers([&] { runProducers(queue, ledger, kProducers, kPerProducer, expected, &producing); });
        uint64_t start = vek_getMonotonicTimeNanoseconds();
        uint32_t step = 0;
        // Goes on for at least three clears even if the producers finish early, so clear is tested
        // more than once. The time limit keeps a stuck producer from looping here forever.
        while ((producing.load() || clears < 3) && elapsedMilliseconds(start) < 6 * LONG_WAIT_MS) {
            ++step;
            if (step % 4 == 0) {
                queue.clear();
                ++clears;
            } else {
                EXPECT_TRUE(step % 2 ? queue.iterate(1) : queue.flushAll(1));
            }
        }
    }
    // The producers were joined at the end of the scope above, so this last clear discards what
    // they left behind.
    queue.clear();
    uint32_t ran = 0;
    uint32_t wrong = 0;
    for (size_t id = 0; id < expected.size(); ++id) {
        uint32_t runs = ledger.m_runs[id].load();
        uint32_t releases = ledger.m_releases[id].load();
        ran += runs;
        // A follow-up is queued only when its task ran.
        bool queued = id <= kTotal ? expected[id] : expected[id] && ledger.m_runs[id - kTotal].load() == 1;
        // A queued task may have 0 runs if it was discarded, or 1, but must be released exactly
        // once. One that was never queued must show neither.
        wrong += runs > (queued ? 1u : 0u) || releases != (queued ? 1u : 0u);
    }
    EXPECT_EQ(wrong, 0u);
    EXPECT_GT(clears, 0u);
    // Without this check the test would also pass if every task had been discarded.
    EXPECT_GT(ran, 0u);
    EXPECT_EQ(queue.taskThreadCount(), 0u);
    EXPECT_EQ(queue.delayedTaskCount(), 0u);
    EXPECT_FALSE(queue.hasDelayedThread());
}

}  // namespace

}  // namespace test_task_queue
