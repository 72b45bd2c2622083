/*
 * Keeps one process-wide list of faults, guarded by a mutex in each method; take serves the first
 * entry that matches, so faults for the same statement come out in the order they were added.
 */
#include "platform/sql/fault_injection.h"

#include <mutex>
#include <vector>

namespace {
std::mutex faultsMutex;
std::vector<InjectedFault> faults;
} // namespace

void FaultInjection::add(const InjectedFault& fault)
{
    std::lock_guard lock(faultsMutex);
    faults.push_back(fault);
}

void FaultInjection::clear()
{
    std::lock_guard lock(faultsMutex);
    faults.clear();
}

int FaultInjection::pending()
{
    std::lock_guard lock(faultsMutex);
    int n = 0;
    for (const auto& f : faults)
        n += f.times;
    return n;
}

std::optional<SqlError> FaultInjection::take(const QString& sql, bool connecting)
{
    std::lock_guard lock(faultsMutex);
    for (auto it = faults.begin(); it != faults.end(); ++it) {
        if (it->onConnect != connecting)
            continue;
        if (!connecting && !it->sqlContains.isEmpty() && !sql.contains(it->sqlContains, Qt::CaseInsensitive))
            continue;
        // Built before the erase, which ends the entry `it` refers to. With times = 2 the first
        // match leaves 1, the second removes the entry.
        SqlError error(it->errorNumber, it->message);
        if (--it->times <= 0)
            faults.erase(it);
        return error;
    }
    return std::nullopt;
}
