/*
 * Counts the library's users in one atomic that threads can change concurrently.
 */
#include "dll/ServerLocks.h"

#include <atomic>

namespace torvik::win32 {

namespace {
std::atomic<long> users{0};
}

void ServerAddRef() { ++users; }
void ServerRelease() { --users; }
bool ServerInUse() { return users.load() != 0; }

}  // namespace torvik::win32
