// Gives the running application its icon, version and desktop entry.
#pragma once

namespace pintaro {

// The icon every window of the application shows, from the copy built into the program.
constexpr const char* ApplicationIconPath = ":/pintaro/pintaro.png";

// Call once the application object exists.
void SetApplicationIdentity();

} // namespace pintaro
