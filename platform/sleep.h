#pragma once

// Holds the calling thread for at least the given number of milliseconds and as little longer
// as the system allows. The kernel's pause, so it lives outside any namespace.
void Sleep(int milliseconds);
