/*
 * Builds the lock from one mutex, held only while the state changes, and one condition variable on
 * which blocked threads wait for their own condition.
 */
#include "sdk/core/ReadWriteLockSlimExtend.h"

namespace com::vettle::larkspurs {

void ReaderWriterLock::EnterReadLock() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !writer_; });
    ++readers_;
}

void ReaderWriterLock::ExitReadLock() {
    std::lock_guard lock(mutex_);
    --readers_;
    // Wakes all waiters, since threads with different conditions share the variable.
    changed_.notify_all();
}

void ReaderWriterLock::EnterWriteLock() {
    std::unique_lock lock(mutex_);
    // The upgradeable holder is not counted in readers_, so it can wait for zero readers; a thread
    // holding a plain read lock would wait for itself.
    bool upgrading = upgradeable_ && upgradeableOwner_ == std::this_thread::get_id();
    changed_.wait(lock, [&] { return !writer_ && readers_ == 0 && (upgrading || !upgradeable_); });
    writer_ = true;
}

void ReaderWriterLock::ExitWriteLock() {
    std::lock_guard lock(mutex_);
    writer_ = false;
    changed_.notify_all();
}

void ReaderWriterLock::EnterUpgradeableReadLock() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !writer_ && !upgradeable_; });
    upgradeable_ = true;
    upgradeableOwner_ = std::this_thread::get_id();
}

void ReaderWriterLock::ExitUpgradeableReadLock() {
    std::lock_guard lock(mutex_);
    upgradeable_ = false;
    upgradeableOwner_ = {};
    changed_.notify_all();
}

}  // namespace com::vettle::larkspurs
