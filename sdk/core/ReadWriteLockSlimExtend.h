#pragma once
// A reader-writer lock with an upgradeable read mode, and helpers that run an action while
// holding it. Readers share the lock; one upgradeable reader may hold it beside them and enter
// write mode from there; a writer holds it alone. Every helper releases the lock also when the
// action throws.
#include <condition_variable>
#include <mutex>
#include <thread>
#include <type_traits>

namespace com::vettle::larkspurs {

class ReaderWriterLock {
public:
    void EnterReadLock();
    void ExitReadLock();
    // Waits for the other readers to leave; may be entered from the upgradeable read mode.
    void EnterWriteLock();
    void ExitWriteLock();
    void EnterUpgradeableReadLock();
    void ExitUpgradeableReadLock();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int readers_ = 0;
    bool writer_ = false;
    bool upgradeable_ = false;
    std::thread::id upgradeableOwner_;
};

class ReadWriteLockSlimExtend {
public:
    template <class Fn>
    static auto PerformUsingReadLock(ReaderWriterLock& readerWriterLockSlim, Fn&& action) {
        return Perform(readerWriterLockSlim, &ReaderWriterLock::EnterReadLock, &ReaderWriterLock::ExitReadLock, action);
    }
    template <class Fn>
    static auto PerformUsingWriteLock(ReaderWriterLock& readerWriterLockSlim, Fn&& action) {
        return Perform(readerWriterLockSlim, &ReaderWriterLock::EnterWriteLock, &ReaderWriterLock::ExitWriteLock,
                       action);
    }
    template <class Fn>
    static auto PerformUsingUpgradeableReadLock(ReaderWriterLock& readerWriterLockSlim, Fn&& action) {
        return Perform(readerWriterLockSlim, &ReaderWriterLock::EnterUpgradeableReadLock,
                       &ReaderWriterLock::ExitUpgradeableReadLock, action);
    }

private:
    template <class Fn>
    static auto Perform(ReaderWriterLock& lock, void (ReaderWriterLock::*enter)(), void (ReaderWriterLock::*exit)(),
                        Fn& action) {
        (lock.*enter)();
        struct Release {
            ReaderWriterLock& lock;
            void (ReaderWriterLock::*exit)();
            ~Release() { (lock.*exit)(); }
        } release{lock, exit};
        return action();
    }
};

}  // namespace com::vettle::larkspurs
