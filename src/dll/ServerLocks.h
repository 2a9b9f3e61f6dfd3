// What keeps the library loaded: live objects and the class factory's locks.
#pragma once

namespace torvik::win32 {

void ServerAddRef();
void ServerRelease();
bool ServerInUse();

}  // namespace torvik::win32
